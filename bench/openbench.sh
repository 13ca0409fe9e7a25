#!/usr/bin/env bash
# The first key typed into a large page the moment its text shows, in the real window,
# side by side with a peer.
#
#   bench/openbench.sh [--on-display] [BUILD_DIR] [ROUNDS]
#
# Each program (the built kelvra, and FeatherPad, Debian package featherpad) is started
# on a 50 MB and on a 200 MB page as a user starts it, at the size it opens with, and
# watched from outside by bench_keyshown (bench/keyshown.cpp), which takes pictures of the
# window as the X server holds them and compares them with a picture of the same
# program's window without a document:
#   shown  from the start to the text first showing in the window;
#   key    a key typed with xdotool as soon as the text shows (once its first lines look
#          the same in two pictures 30 ms apart), from xdotool's start to the key's
#          character showing there. A picture of those lines takes well under a
#          millisecond; the figure holds xdotool's own run (a few milliseconds, shown
#          too: a key shown sooner is seen once xdotool has ended), the rest is the
#          program's: what it does before it handles the key, and the paint showing it.
# Kelvra's figure for the text holds its splash screen, shown for a fixed time at its
# start; FeatherPad opens no file over 100 MiB, so it has no 200 MB figures.
# ROUNDS rounds (3 unless given), the programs taking turns; the median of the rounds is
# shown with every round's figure.
#
# With --on-display the programs open on the caller's DISPLAY, where a window manager
# runs already (bench/desktop.sh's session); without it the script starts its own Xvfb
# and openbox (tests/desktop/xsession.sh). Either way the programs run as a fresh user:
# a HOME, settings and state of their own in a folder that goes at the end. A missing
# peer is left out and said so; without Xvfb, openbox or xdotool nothing can be measured.
# OPENBENCH_SHOTS=FOLDER keeps a picture of the screen after each key. Nothing here is a
# test: it prints figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
on_display=false
if [ "${1:-}" = --on-display ]; then
  on_display=true
  shift
fi
build=$(readlink -f "${1:-$root/build}")
rounds=${2:-3}
program=$build/kelvra/kelvra
watch=$build/bench/bench_keyshown
[ -x "$program" ] && [ -x "$watch" ] || { echo "no build in $build (kelvra, bench_keyshown)" >&2; exit 1; }

missing=()
for tool in xdotool python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
$on_display || for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "No display can be used here (missing ${missing[*]}; Debian packages xvfb, openbox,"
  echo "xdotool, python3): nothing measured."
  exit 0
fi

source "$root/tests/desktop/xsession.sh"
trap 'exit 130' INT TERM # the session's clean-up runs on exit
if $on_display; then
  [ -n "${DISPLAY:-}" ] || x_fail "--on-display without a DISPLAY"
  xdotool get_num_desktops >/dev/null 2>&1 || x_fail "no window manager on $DISPLAY"
  export HOME="$x_tmp/home" XDG_CONFIG_HOME="$x_tmp/home/.config" XDG_RUNTIME_DIR="$x_tmp/run"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
else
  x_start
fi
work="$x_tmp/work"
mkdir -p "$work"

# The pages: HTML in CR LF lines as bench/findbench.sh's, SIZE bytes; the first lines are
# plain text, so the key typed at the start of the first moves a line of letters.
make_page() {
  python3 - "$1" "$2" <<'EOF'
import sys
path, size = sys.argv[1], int(sys.argv[2])
head = [b'<HTML>\r\n', b'<BODY>\r\n']
lines = [b'<TR><TD CLASS="name">Kelvra image map</TD><TD>300 x 200</TD></TR>\r\n',
         b'<P>Point at a part of the picture to see where it leads.</P>\r\n',
         b'<AREA SHAPE=RECT COORDS="10, 10, 60, 50" HREF="page.html">\r\n',
         b'\r\n',
         b'<A HREF="https://www.example.org/maps/index.html">Maps</A> &amp; more\r\n']
first = b'Opening a large page: the first lines are words, 0123456789 and more words.\r\n'
out = [first] * 30 + head
length = sum(len(piece) for piece in out)
n = 0
while length < size:
    piece = lines[n % 5]
    out.append(piece)
    length += len(piece)
    n += 1
out.append(b'</BODY>\r\n</HTML>\r\n')
open(path, 'wb').write(b''.join(out))
EOF
}
sizes=(50 200)
for mb in "${sizes[@]}"; do
  make_page "$work/page$mb.htm" $((mb * 1000 * 1000))
done

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

source "$here/proccpu.sh"

# Kelvra's main window, not its splash screen (which takes the same name).
main_window() {
  local id WIDTH=0
  for id in $(xdotool search --all --onlyvisible --pid "$1" --name '^Kelvra$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    [ "$WIDTH" -ge 500 ] && { echo "$id"; return 0; }
  done
  return 0
}

# Starts a program, on a page if one is given; sets pid and window (activated: a window
# manager may not give a new window the keys at once).
start() {
  local who=$1 deadline
  shift
  case $who in
    kelvra) env XDG_STATE_HOME="$work/state-$RANDOM$RANDOM" "$program" "$@" >"$work/$who.log" 2>&1 & ;;
    featherpad) featherpad "$@" >"$work/$who.log" 2>&1 & ;;
  esac
  pid=$!
  x_track "$pid"
  window=''
  deadline=$((SECONDS + X_TIMEOUT))
  until [ -n "$window" ]; do
    [ $SECONDS -lt $deadline ] || x_fail "$who shows no window"
    case $who in
      kelvra) window=$(main_window "$pid") ;;
      featherpad) window=$(xdotool search --onlyvisible --pid "$pid" --class featherpad 2>/dev/null | head -n 1 || true) ;;
    esac
    [ -n "$window" ] || sleep 0.01
  done
  xdotool windowactivate "$window" >/dev/null 2>&1 || xdotool windowfocus "$window" >/dev/null 2>&1 || true
}

# The picture of each program's window with no document, at the size it opens with.
empty_picture() {
  start "$1"
  wait_quiet "$pid"
  "$watch" --save "$window" "$work/$1-empty.png" || x_fail "$1: no picture of its window"
  stop
}

# Starts a program on a page and watches it; sets shown_ms and key_ms.
measure() {
  local who=$1 page=$2 started figures
  started=$(date +%s%N)
  start "$who" "$page"
  figures=$("$watch" "$window" "$work/$who-empty.png" "$started" W) \
    || x_fail "$who: $(tail -n 3 "$work/$who.log")"
  read -r shown_ms key_ms xdotool_ms <<<"$figures"
  if [ -n "${OPENBENCH_SHOTS:-}" ]; then
    mkdir -p "$OPENBENCH_SHOTS"
    import -window root "$OPENBENCH_SHOTS/$round-$who-$(basename "$page" .htm).png" 2>/dev/null || true
  fi
  stop
}

have_peer=false
command -v featherpad >/dev/null && have_peer=true
declare -A figures
empty_picture kelvra
$have_peer && empty_picture featherpad
for ((round = 1; round <= rounds; round++)); do
  for mb in "${sizes[@]}"; do
    for who in kelvra featherpad; do
      [ "$who" = featherpad ] && ! $have_peer && continue
      # FeatherPad opens no file over 100 MiB: it says so in an empty window.
      [ "$who" = featherpad ] && [ "$mb" -gt 100 ] && continue
      measure "$who" "$work/page$mb.htm"
      figures[$who.$mb.shown]+="$shown_ms "
      figures[$who.$mb.key]+="$key_ms "
      figures[$who.$mb.xdotool]+="$xdotool_ms "
    done
  done
done

echo "== the first key on a large page, from outside: ms, median of $rounds rounds"
for mb in "${sizes[@]}"; do
  for what in shown key; do
    case $what in
      shown) label="$mb MB: its text first shows" ;;
      key) label="$mb MB: a key typed then shows" ;;
    esac
    peer=$have_peer
    [ "$mb" -gt 100 ] && peer=false
    line="  $label: Kelvra $(median "${figures[kelvra.$mb.$what]}")"
    $peer && line+=", FeatherPad $(median "${figures[featherpad.$mb.$what]}")"
    line+="   (rounds: Kelvra ${figures[kelvra.$mb.$what]}"
    $peer && line+="; FeatherPad ${figures[featherpad.$mb.$what]}"
    $have_peer && ! $peer && line+="; FeatherPad opens no file over 100 MiB"
    echo "$line)"
  done
done
echo "  xdotool's own run in those figures: $(median "${figures[kelvra.${sizes[0]}.xdotool]}") ms (median)"
$have_peer || echo "  FeatherPad is not installed (Debian package featherpad): no peer figures"
