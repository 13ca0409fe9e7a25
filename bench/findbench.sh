#!/usr/bin/env bash
# The main window's find bar, Go to Line and typing on a 50 MB page, inside Kelvra and side
# by side with a peer.
#
#   bench/findbench.sh [BUILD_DIR] [ROUNDS]
#
# 1. bench_find of BUILD_DIR under Xvfb and openbox: the figures measured inside the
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
# Without Xvfb, openbox or xdotool only bench_find runs, offscreen. A missing peer is left
# out and said so. FINDBENCH_SHOTS=FOLDER keeps a picture of the screen after each step,
# to see that each program did what the step asks. Nothing here is a test: it prints
# figures.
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

missing=()
for tool in Xvfb openbox xdotool python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "No display can be made here (missing ${missing[*]}; Debian packages xvfb, openbox,"
  echo "xdotool, python3): bench_find runs offscreen, the side-by-side is left out."
  QT_QPA_PLATFORM=offscreen inside
  exit 0
fi

source "$root/tests/desktop/xsession.sh"
trap 'exit 130' INT TERM # the session's clean-up runs on exit
x_start
work="$x_tmp/work"
mkdir -p "$work"

echo "== bench_find under Xvfb and openbox ($DISPLAY)"
inside

# ---- Side by side ----

# The page of bench_find: 50 MB of HTML in CR LF lines, "harbour" on 100,000 of them spread
# over the whole page (line 3 the first), "lighthouse" once, 99 % of the way down; line 6
# is empty.
page="$work/fifty.htm"
python3 - "$page" <<'EOF'
import sys
size, matches = 50 * 1000 * 1000, 100000
lines = [b'<TR><TD CLASS="name">Kelvra image map</TD><TD>300 x 200</TD></TR>\r\n',
         b'<P>Point at a part of the picture to see where it leads.</P>\r\n',
         b'<AREA SHAPE=RECT COORDS="10, 10, 60, 50" HREF="page.html">\r\n',
         b'\r\n',
         b'<A HREF="https://www.example.org/maps/index.html">Maps</A> &amp; more\r\n']
marked = b'<P>The harbour at dusk, seen from the pier.</P>\r\n'
every = (size // 62) // matches
out, length, marks, near, n = [b'<HTML>\r\n<BODY>\r\n'], 16, 0, False, 0
while length < size:
    if not near and length > size // 100 * 99:
        piece, near = b'<P>The lighthouse.</P>\r\n', True
    elif n % every == 0 and marks < matches:
        piece, marks = marked, marks + 1
    else:
        piece = lines[n % 5]
    out.append(piece)
    length += len(piece)
    n += 1
out.append(b'</BODY>\r\n</HTML>\r\n')
open(sys.argv[1], 'wb').write(b''.join(out))
EOF
last_line=$(($(wc -l <"$page") + 1))

# The CPU time of a process in nanoseconds: every thread's time on the processor.
cpu_ns() {
  local total=0 task t
  for task in /proc/"$1"/task/*/schedstat; do
    read -r t _ <"$task" 2>/dev/null || continue
    total=$((total + t))
  done
  echo "$total"
}
now_ns() { date +%s%N; }

# Waits until the process spends less than 3 ms of CPU in half a second (at most 180 s).
wait_quiet() {
  local pid=$1 c0 c1 deadline=$((SECONDS + 180))
  while [ $SECONDS -lt $deadline ]; do
    c0=$(cpu_ns "$pid")
    sleep 0.5
    c1=$(cpu_ns "$pid")
    [ $((c1 - c0)) -lt 3000000 ] && return 0
  done
}

# The idle rate of the process over a second, as "CPU_NS WALL_NS".
idle_rate() {
  local pid=$1 c0 w0
  w0=$(now_ns); c0=$(cpu_ns "$pid")
  sleep 1
  echo "$(($(cpu_ns "$pid") - c0)) $(($(now_ns) - w0))"
}

# Runs a step (the command line given) on the program PID, waits until the program is
# quiet again and prints its CPU in ms, less its idle rate over the step's wall time,
# divided by EVENTS (1 unless given).
measure() {
  local pid=$1 events=$2 idle idle_wall c0 w0 busy wall
  shift 2
  sleep 4 # a step before may leave work for later (a recovery copy a few seconds on)
  wait_quiet "$pid"
  read -r idle idle_wall <<<"$(idle_rate "$pid")"
  w0=$(now_ns); c0=$(cpu_ns "$pid")
  "$@"
  wait_quiet "$pid"
  busy=$(($(cpu_ns "$pid") - c0)); wall=$(($(now_ns) - w0))
  # The last half second of quiet is idle time of the step too.
  awk -v b="$busy" -v w="$wall" -v i="$idle" -v iw="$idle_wall" -v n="$events" \
      'BEGIN { v = (b - i * w / iw) / n / 1e6; if (v < 0) v = 0; printf "%.1f", v }'
}

keys() { xdotool key --clearmodifiers --delay 60 "$@"; }
shot() {
  [ -n "${FINDBENCH_SHOTS:-}" ] || return 0
  mkdir -p "$FINDBENCH_SHOTS"
  import -window root "$FINDBENCH_SHOTS/$1.png"
}
typed() { xdotool type --clearmodifiers --delay 30 -- "$1"; }
hundred_keys() {
  local chain=() i
  for ((i = 0; i < 100; i++)); do chain+=(a); done
  xdotool key --clearmodifiers --delay 30 "${chain[@]}"
}

# Starts a program on the page; sets pid and window, the window 1200 x 700 at 40,40.
start() {
  local name=$1
  shift
  "$@" "$page" >"$work/$name.log" 2>&1 &
  pid=$!
  x_track "$pid"
}
place_window() {
  xdotool windowsize --sync "$window" 1200 700 windowmove --sync "$window" 40 40
  x_activate "$window"
  wait_quiet "$pid"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # A point in the text, left of the middle.
  text_x=$((X + 400)) text_y=$((Y + 250))
}
stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Kelvra: Ctrl+F, Ctrl+G, Ctrl+H; in the replace row Alt+P goes to the replacement and
# Alt+A is Replace All.
run_kelvra() {
  # A state folder of each run's own: the recovery copy of the run before (killed with
  # its changes unsaved) is not offered.
  start kelvra env XDG_STATE_HOME="$work/state-$round" "$program"
  local splash
  splash=$(X_PID=$pid x_wait_window '' 90)
  window=$(X_PID=$pid x_wait_new_window '^Kelvra$' "$splash")
  X_PID=$pid x_wait_gone "$splash"
  place_window
  find_ms=$(measure "$pid" 1 eval 'keys ctrl+f; typed lighthouse; keys Return')
  shot "$round-kelvra-1-find"
  line_ms=$(measure "$pid" 1 eval "keys Escape ctrl+g; typed $last_line; keys Return")
  shot "$round-kelvra-2-line"
  keys ctrl+f; typed harbour; keys Return
  keys ctrl+g; typed 6; keys Return
  type_ms=$(measure "$pid" 100 hundred_keys)
  shot "$round-kelvra-3-typed"
  keys ctrl+h; typed harbour; keys alt+p; typed seaport
  replace_ms=$(measure "$pid" 1 keys alt+a)
  shot "$round-kelvra-4-replaced"
  xdotool mousemove "$text_x" "$text_y" click 1
  undo_ms=$(measure "$pid" 1 keys ctrl+z)
  shot "$round-kelvra-5-undone"
  stop
}

# FeatherPad: Ctrl+F and Enter, Ctrl+J (its jump bar), Ctrl+R (its replace dock: the
# text, Tab, the replacement, F10 Replace All). Its syntax highlighting is off for a file
# this large; Kelvra's is on.
run_featherpad() {
  start featherpad featherpad
  local deadline=$((SECONDS + X_TIMEOUT))
  until window=$(xdotool search --onlyvisible --pid "$pid" --class featherpad 2>/dev/null \
                 | head -n 1) && [ -n "$window" ]; do
    [ $SECONDS -lt $deadline ] || x_fail "FeatherPad shows no window"
    sleep 0.2
  done
  place_window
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

have_peer=false
command -v featherpad >/dev/null && have_peer=true
steps=(find line type replace undo)
declare -A figures
for ((round = 1; round <= rounds; round++)); do
  for who in kelvra featherpad; do
    [ "$who" = featherpad ] && ! $have_peer && continue
    "run_$who"
    for step in "${steps[@]}"; do
      value="${step}_ms"
      figures[$who.$step]+="${!value} "
    done
  done
done

median() { tr ' ' '\n' <<<"$1" | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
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
  $have_peer && line+=", FeatherPad $(median "${figures[featherpad.$step]}")"
  echo "$line   (rounds: Kelvra ${figures[kelvra.$step]}$($have_peer && echo "; FeatherPad ${figures[featherpad.$step]}"))"
done
$have_peer || echo "  FeatherPad is not installed (Debian package featherpad): no peer figures"
