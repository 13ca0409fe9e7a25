#!/usr/bin/env bash
# The main window's find bar, Go to Line and typing on a 50 MB page, inside Kelvra and side
# by side with a peer.
#
#   bench/findbench.sh [BUILD_DIR] [ROUNDS]
#
# 1. bench_find of BUILD_DIR on the X display: the figures measured inside the
#    process (the first match of a word near the end, Replace All of a word with 100,000
#    matches and its undo, Go to Line to the last line, a key typed with the find bar's
#    highlights shown).
# 2. Side by side, measured the same way for each program from outside: the built kelvra
#    and FeatherPad (Debian package featherpad), each started on the same 50 MB page as a
#    user starts it, its window 1200 x 700, then driven by xdotool through the same steps:
#    a word near the end typed into the find bar and Enter, from the top; Go to Line to the
#    last line; 100 keys typed, 30 ms apart, into an empty line near the top (wide enough
#    for them in both windows: a line that wraps as it grows costs Qt's plain text layout a
#    sweep over every block, whichever program shows it) with the find bar open and the
#    matches of a word highlighted around it; Replace All of that word (100,000 matches)
#    and Undo.
#    Each figure is the program's CPU (every thread, from /proc) from the first key of the
#    step until the program is quiet again, less what it spends idle over the same time:
#    every event the step queued is handled. ROUNDS rounds (3 unless given), the two
#    programs taking turns; the median of the rounds is shown.
#
# The display is a private Xvfb with openbox (X_DISPLAY=:N takes that one, as
# tests/desktop/xsession.sh does), or with KELVRA_BENCH_DISPLAY_GIVEN=1 the caller's own:
# DISPLAY exported, a window manager running on it. Without the tools for a display only
# bench_find runs, offscreen. A missing peer is left out and said so. FINDBENCH_SHOTS=FOLDER
# keeps a picture of the screen after each step, to see that each program did what the
# step asks. FINDBENCH_ALSO=BUILD_DIR measures another build of Kelvra in the same rounds,
# taking its turn after this one, shown as "Kelvra (also)". Nothing here is a test: it
# prints figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(readlink -f "${1:-$root/build}")
rounds=${2:-3}
bench=$build/bench/bench_find
program=$build/kelvra/kelvra
[ -x "$bench" ] && [ -x "$program" ] || { echo "no build in $build (bench_find, kelvra)" >&2; exit 1; }

inside() {
  "$bench" 2>&1 | sed -n 's/^QINFO *: bench_Find::\([A-Za-z]*\)() */  /p; /^FAIL/p'
}

source "$here/sidebyside.sh"
missing=$(sbs_missing)
if [ -n "$missing" ]; then
  echo "No display can be had here (missing $missing; Debian packages xvfb, openbox,"
  echo "xdotool, python3): bench_find runs offscreen, the side-by-side is left out."
  QT_QPA_PLATFORM=offscreen inside
  exit 0
fi
sbs_session

echo "== bench_find under X ($DISPLAY)"
inside

# ---- Side by side ----

sbs_page "$work/fifty.htm" 50
last_line=$((page_lines + 1)) # the empty line after the last line break

shot() {
  [ -n "${FINDBENCH_SHOTS:-}" ] || return 0
  mkdir -p "$FINDBENCH_SHOTS"
  import -window root "$FINDBENCH_SHOTS/$1.png"
}
hundred_keys() {
  local chain=() i
  for ((i = 0; i < 100; i++)); do chain+=(a); done
  xdotool key --clearmodifiers --delay 30 "${chain[@]}"
}

# Kelvra: Ctrl+F, Ctrl+G, Ctrl+H; in the replace row Alt+P goes to the replacement and
# Alt+A is Replace All.
run_kelvra() {
  local shown_as=${2:-kelvra}
  open_kelvra "${1:-$program}"
  find_ms=$(measure "$pid" 1 eval 'keys ctrl+f; typed lighthouse; keys Return')
  shot "$round-$shown_as-1-find"
  line_ms=$(measure "$pid" 1 eval "keys Escape ctrl+g; typed $last_line; keys Return")
  shot "$round-$shown_as-2-line"
  keys ctrl+f; typed harbour; keys Return
  keys ctrl+g; typed 6; keys Return
  type_ms=$(measure "$pid" 100 hundred_keys)
  shot "$round-$shown_as-3-typed"
  keys ctrl+h; typed harbour; keys alt+p; typed seaport
  replace_ms=$(measure "$pid" 1 keys alt+a)
  shot "$round-$shown_as-4-replaced"
  xdotool mousemove "$text_x" "$text_y" click 1
  undo_ms=$(measure "$pid" 1 keys ctrl+z)
  shot "$round-$shown_as-5-undone"
  stop
}

# FeatherPad: Ctrl+F and Enter, Ctrl+J (its jump bar), Ctrl+R (its replace dock: the
# text, Tab, the replacement, F10 Replace All).
run_featherpad() {
  open_featherpad
  find_ms=$(measure "$pid" 1 eval 'keys ctrl+f; typed lighthouse; keys Return')
  shot "$round-featherpad-1-find"
  line_ms=$(measure "$pid" 1 eval "keys ctrl+j; typed $last_line; keys Return")
  shot "$round-featherpad-2-line"
  keys ctrl+f ctrl+a; typed harbour; keys Return
  # Its jump bar stays open after a jump, and Ctrl+J there closes it: it opens again.
  # Escape gives the text the focus, the caret where the jump left it.
  keys ctrl+j ctrl+j ctrl+a; typed 6; keys Return Escape
  type_ms=$(measure "$pid" 100 hundred_keys)
  shot "$round-featherpad-3-typed"
  keys ctrl+r ctrl+a; typed harbour; keys Tab ctrl+a; typed seaport
  replace_ms=$(measure "$pid" 1 keys F10)
  shot "$round-featherpad-4-replaced"
  xdotool mousemove "$text_x" "$text_y" click 1
  undo_ms=$(measure "$pid" 1 keys ctrl+z)
  shot "$round-featherpad-5-undone"
  stop
}

run_also() { run_kelvra "$also" also; }

also=
if [ -n "${FINDBENCH_ALSO:-}" ]; then
  also=$(readlink -f "$FINDBENCH_ALSO")/kelvra/kelvra
  [ -x "$also" ] || { echo "no build in $FINDBENCH_ALSO (kelvra)" >&2; exit 1; }
fi
have_peer=false
command -v featherpad >/dev/null && have_peer=true
steps=(find line type replace undo)
declare -A figures
for ((round = 1; round <= rounds; round++)); do
  for who in kelvra also featherpad; do
    [ "$who" = featherpad ] && ! $have_peer && continue
    [ "$who" = also ] && [ -z "$also" ] && continue
    "run_$who"
    for step in "${steps[@]}"; do
      value="${step}_ms"
      figures[$who.$step]+="${!value} "
    done
  done
done

label() {
  case $1 in
    find) echo "the first match of a word 99 % down, found from the top" ;;
    line) echo "Go to Line to the last line ($last_line)" ;;
    type) echo "a key typed with the find bar's highlights shown" ;;
    replace) echo "Replace All of a word with 100,000 matches" ;;
    undo) echo "the undo of that Replace All" ;;
  esac
}
echo "== side by side on a 50 MB page: CPU ms, median of $rounds rounds"
for step in "${steps[@]}"; do
  line="  $(label "$step"): Kelvra $(median "${figures[kelvra.$step]}")"
  rounds_shown="Kelvra ${figures[kelvra.$step]% }"
  if [ -n "$also" ]; then
    line+=", Kelvra (also) $(median "${figures[also.$step]}")"
    rounds_shown+="; also ${figures[also.$step]% }"
  fi
  if $have_peer; then
    line+=", FeatherPad $(median "${figures[featherpad.$step]}")"
    rounds_shown+="; FeatherPad ${figures[featherpad.$step]% }"
  fi
  echo "$line   (rounds: $rounds_shown)"
done
$have_peer || echo "  FeatherPad is not installed (Debian package featherpad): no peer figures"
