#!/usr/bin/env bash
# Typing in the main window on a large page, side by side with a peer.
#
#   bench/typingbench.sh [BUILD_DIR] [ROUNDS]
#
# The built kelvra and FeatherPad (Debian package featherpad), each started on a 50 MB and
# a 10 MB page (bench/htmlpage.py) as a user starts it, its window 1200 x 700, the caret
# taken by Go to Line to an empty line in the middle of the page. There 200 keys are typed,
# 50 ms apart: five times a line of 39 characters (letters and spaces) and Enter, short
# enough not to wrap in either window. Kelvra highlights the page's HTML; FeatherPad's
# highlighting is off for a file this large.
#
# For each program and page: the CPU per key (every thread's, from /proc, from the first
# key until the program is quiet again, less what it spends idle over as long, divided by
# the keys) and the slowest key and the median key, each key being what the program
# spends until the next one (bench/keycosts.py). ROUNDS rounds (3 unless given), the
# programs taking turns; the median of the rounds is shown, each round in brackets.
#
# TYPINGBENCH_ALSO=BUILD_DIR measures another build of Kelvra in the same rounds, taking its
# turn after this one (a build from before a change, say), shown as "Kelvra (also)".
#
# The display is a private Xvfb with openbox (X_DISPLAY=:N takes that one, as
# tests/desktop/xsession.sh does), or with KELVRA_BENCH_DISPLAY_GIVEN=1 the caller's own:
# DISPLAY exported, a window manager running on it. A missing peer is left out and said
# so. TYPINGBENCH_SHOTS=FOLDER keeps a picture of the screen after each run, to see where
# the keys went. Nothing here is a test: it prints figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(readlink -f "${1:-$root/build}")
rounds=${2:-3}
program=$build/kelvra/kelvra
[ -x "$program" ] || { echo "no build in $build (kelvra)" >&2; exit 1; }
also=
if [ -n "${TYPINGBENCH_ALSO:-}" ]; then
  also=$(readlink -f "$TYPINGBENCH_ALSO")/kelvra/kelvra
  [ -x "$also" ] || { echo "no build in $TYPINGBENCH_ALSO (kelvra)" >&2; exit 1; }
fi

source "$here/sidebyside.sh"
missing=$(sbs_missing)
if [ -n "$missing" ]; then
  echo "No display can be had here (missing $missing; Debian packages xvfb, openbox,"
  echo "xdotool, python3): nothing is measured."
  exit 0
fi
sbs_session

sizes=(50 10)
for size in "${sizes[@]}"; do
  sbs_page "$work/page-$size.htm" "$size"
  middle[$size]=$page_middle
done

# The keys: five lines of 39 characters, each ended by Enter.
line="the harbour lights at dusk seen from it"
typing=()
for ((n = 0; n < 5; n++)); do
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    [ "$c" = " " ] && typing+=(space) || typing+=("$c")
  done
  typing+=(Return)
done

shot() {
  [ -n "${TYPINGBENCH_SHOTS:-}" ] || return 0
  mkdir -p "$TYPINGBENCH_SHOTS"
  import -window root "$TYPINGBENCH_SHOTS/$1.png"
}

# Types the keys into the program shown; sets per_key, slowest and median_key.
type_keys() {
  read -r per_key slowest median_key _ < <(python3 "$here/keycosts.py" "$pid" 50 "${typing[@]}")
}

have_peer=false
command -v featherpad >/dev/null && have_peer=true
declare -A figures
for ((round = 1; round <= rounds; round++)); do
  for size in "${sizes[@]}"; do
    page="$work/page-$size.htm"
    for who in kelvra also featherpad; do
      if [ "$who" = kelvra ]; then
        open_kelvra
        kelvra_line "${middle[$size]}"
      elif [ "$who" = also ]; then
        [ -n "$also" ] || continue
        open_kelvra "$also"
        kelvra_line "${middle[$size]}"
      else
        $have_peer || continue
        open_featherpad
        featherpad_line "${middle[$size]}"
      fi
      type_keys
      shot "$round-$size-$who"
      stop
      figures[$who.$size.key]+="$per_key "
      figures[$who.$size.slowest]+="$slowest "
      figures[$who.$size.median]+="$median_key "
    done
  done
done

echo "== typing into the middle of a page, 200 keys 50 ms apart: CPU ms, median of $rounds rounds"
for size in "${sizes[@]}"; do
  for figure in key slowest median; do
    case $figure in
      key) label="per key" ;;
      slowest) label="the slowest key" ;;
      median) label="the median key" ;;
    esac
    out="  $size MB, $label: Kelvra $(median "${figures[kelvra.$size.$figure]}")"
    [ -n "$also" ] && out+=", Kelvra (also) $(median "${figures[also.$size.$figure]}")"
    $have_peer && out+=", FeatherPad $(median "${figures[featherpad.$size.$figure]}")"
    out+="   (rounds: Kelvra ${figures[kelvra.$size.$figure]% }"
    [ -n "$also" ] && out+="; also ${figures[also.$size.$figure]% }"
    $have_peer && out+="; FeatherPad ${figures[featherpad.$size.$figure]% }"
    echo "$out)"
  done
done
$have_peer || echo "  FeatherPad is not installed (Debian package featherpad): no peer figures"
