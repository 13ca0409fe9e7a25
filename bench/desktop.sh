#!/usr/bin/env bash
# The image map editor end to end on a real X display, and side by side with a peer.
#
#   [X_DISPLAY=:N] [ROUNDS=3] [MAINWINDOW=1] bench/desktop.sh [BUILD_DIR]
#
# 1. bench_endtoend of BUILD_DIR under Xvfb and openbox: the CPU per rubber-band move
#    of each shape (and with the grid and snapping on beside off), per move of a pointer
#    reporting at 1000 Hz, and per full expose of the editor, measured inside the process.
# 2. Side by side, measured the same way for each program from outside: the built
#    kelvra and KImageMapEditor (Debian package kimagemapeditor), each started as a user
#    starts it over a 3000 x 2000 JPEG, the rectangle tool picked, then
#    - a rubber band with the left button held, the pointer moved at 50 Hz (MOVES moves,
#      200 unless given) and at 1000 Hz (MOVES_FAST, 2000 unless given), sent through
#      XTest with a fixed spacing;
#    - full exposes of the editor window: another program's window comes over it and
#      goes again, so the active window changes too; Kelvra's with no figures and with
#      500, after the drags (the picture has the focus, as it has while a user draws).
#    The CPU is the program's own (every thread, from /proc) until it is quiet again,
#    less what the same program spends idle over a period of the same length. Each
#    figure is the median of ROUNDS rounds, the programs taking turns. bench_qtfloor, a
#    bare Qt window that does the least a rubber band needs, is measured the same way:
#    the floor of any Qt program.
# 3. With MAINWINDOW=1, the main window's benchmarks on the same display, ROUNDS rounds
#    each: bench/findbench.sh, bench/typingbench.sh and bench/openbench.sh, where present.
#
# X_DISPLAY=:N runs everything on display N, chosen by the caller: an X server already
# running there is used as it is (with its window manager; openbox is started when it has
# none), else Xvfb is started on it. Without X_DISPLAY a free display is taken.
# ENDTOEND=0 leaves bench_endtoend out.
# Without Xvfb, openbox, xdotool, ImageMagick or python3 only bench_endtoend runs,
# offscreen. A missing peer is left out and said so. Nothing here is a test: it prints
# figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(readlink -f "${1:-$root/build}")
moves=${MOVES:-200}
fast_moves=${MOVES_FAST:-2000}
rounds=${ROUNDS:-3}
bench=$build/bench/bench_endtoend
program=$build/kelvra/kelvra
[ -x "$bench" ] && [ -x "$program" ] || { echo "no build in $build (bench_endtoend, kelvra)" >&2; exit 1; }

endtoend() {
  "$bench" 2>&1 | sed -n 's/^QINFO *: bench_EndToEnd::\([A-Za-z]*\)\(([^)]*)\)\? */  /p; /^FAIL/p'
}

missing=()
for tool in Xvfb openbox xdotool import convert display python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "No display can be made here (missing ${missing[*]}; Debian packages xvfb, openbox,"
  echo "xdotool, imagemagick, python3): bench_endtoend runs offscreen, the side-by-side is left out."
  QT_QPA_PLATFORM=offscreen endtoend
  exit 0
fi

source "$root/tests/desktop/xsession.sh"
trap 'exit 130' INT TERM # the session's clean-up runs on exit
x_start
work="$x_tmp/work"
mkdir -p "$work"

if [ "${ENDTOEND:-1}" != 0 ]; then
  echo "== bench_endtoend under Xvfb and openbox ($DISPLAY)"
  endtoend
fi

# ---- Side by side ----

source "$here/proccpu.sh"
# Waits until the process spends less than 2 ms of CPU in 0.3 s (at most 60 s).
quiet() { wait_quiet "$1" 2000000 0.3 60; }

# The net CPU in ns: busy CPU less the idle rate over the busy period's wall time.
net_ns() { # BUSY_NS BUSY_WALL_NS IDLE_NS IDLE_WALL_NS
  awk -v b="$1" -v bw="$2" -v i="$3" -v iw="$4" 'BEGIN { printf "%.0f", b - i * bw / iw }'
}

# Pointer moves through XTest at a fixed rate, each deadline kept from the start so that
# no delay adds up: python3 with the X libraries through ctypes, no module needed.
cat >"$work/pace.py" <<'EOF'
import ctypes, ctypes.util, sys, time
x0, y0, count, rate = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
xlib = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
xtst = ctypes.CDLL(ctypes.util.find_library('Xtst') or 'libXtst.so.6')
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit('no X display')
start = time.perf_counter()
for i in range(1, count + 1):
    due = start + i / rate
    while True:
        left = due - time.perf_counter()
        if left <= 0:
            break
        time.sleep(left if left > 0.0005 else 0)
    xtst.XTestFakeMotionEvent(display, -1, x0 + 20 + (i * 7) % 300, y0 + 20 + (i * 5) % 200, 0)
    xlib.XFlush(display)
print('%.6f' % (time.perf_counter() - start))
EOF

# A rubber band: COUNT moves at RATE Hz with the left button held, starting at X Y. Prints
# "MS_PER_MOVE MS_PER_SECOND_OF_DRAGGING RATE_REACHED".
measure_drag() {
  local pid=$1 x0=$2 y0=$3 count=$4 rate=$5 c0 c1 w0 w1 idle idle_wall busy busy_wall seconds net
  xdotool mousemove "$x0" "$y0" mousedown 1 mousemove $((x0 + 10)) $((y0 + 10))
  quiet "$pid"
  # Idle, the button held, for as long as the moves take.
  w0=$(now_ns); c0=$(cpu_ns "$pid")
  sleep "$(awk -v n="$count" -v r="$rate" 'BEGIN { print n / r }')"
  c1=$(cpu_ns "$pid"); w1=$(now_ns)
  idle=$((c1 - c0)); idle_wall=$((w1 - w0))
  w0=$(now_ns); c0=$(cpu_ns "$pid")
  seconds=$(python3 "$work/pace.py" "$x0" "$y0" "$count" "$rate")
  quiet "$pid" # what is still queued is handled
  c1=$(cpu_ns "$pid"); w1=$(now_ns)
  busy=$((c1 - c0)); busy_wall=$((w1 - w0))
  xdotool mouseup 1
  net=$(net_ns "$busy" "$busy_wall" "$idle" "$idle_wall")
  awk -v n="$net" -v c="$count" -v s="$seconds" \
      'BEGIN { printf "%.3f %.0f %.0f", n / c / 1e6, n / s / 1e6, c / s }'
}

# Brings the target window forward over the cover and back behind it CYCLES times;
# prints ms per cycle (one full expose, two changes of the active window).
measure_expose() {
  local pid=$1 target=$2 cover=$3 cycles=${4:-40} i c0 c1 w0 w1 idle idle_wall busy busy_wall
  x_activate "$cover"
  quiet "$pid"
  w0=$(now_ns); c0=$(cpu_ns "$pid")
  for ((i = 0; i < cycles; i++)); do
    x_activate "$cover"; sleep 0.05
    x_activate "$cover"; sleep 0.05
  done
  c1=$(cpu_ns "$pid"); w1=$(now_ns)
  idle=$((c1 - c0)); idle_wall=$((w1 - w0))
  w0=$(now_ns); c0=$(cpu_ns "$pid")
  for ((i = 0; i < cycles; i++)); do
    x_activate "$target"; sleep 0.05
    x_activate "$cover"; sleep 0.05
  done
  quiet "$pid"
  c1=$(cpu_ns "$pid"); w1=$(now_ns)
  busy=$((c1 - c0)); busy_wall=$((w1 - w0))
  awk -v n="$(net_ns "$busy" "$busy_wall" "$idle" "$idle_wall")" -v c="$cycles" \
      'BEGIN { printf "%.3f", n / c / 1e6 }'
}

# A window of another program that covers the screen, for the exposes.
convert -size 1280x900 xc:'#404850' "$work/cover.png"
display -geometry +0+0 -title cover "$work/cover.png" >/dev/null 2>&1 &
cover_pid=$!
x_track "$cover_pid"
cover=$(X_PID= x_wait_window '^cover$')

# The picture: noise, so that no program can take short cuts over plain colour.
picture="$work/photo-3000x2000.jpg"
convert -size 3000x2000 xc:gray50 +noise Random -blur 0x2 -quality 85 "$picture"

# Kelvra as a user starts it: the main window, Ctrl+I, Open an Image, Tools > Rectangle.
start_kelvra() {
  "$program" >"$work/kelvra.log" 2>&1 &
  pid=$!
  x_track "$pid"
  local splash dialog
  splash=$(X_PID=$pid x_wait_window '')
  main=$(X_PID=$pid x_wait_new_window '^Kelvra$' "$splash")
  X_PID=$pid x_wait_gone "$splash"
  x_key "$main" ctrl+i
  window=$(X_PID=$pid x_wait_new_window '^Kelvra$' "$main")
  x_key "$window" alt+f o
  dialog=$(X_PID=$pid x_wait_new_window '' "$main" "$window")
  x_key "$dialog" ctrl+a
  x_type "$dialog" "$picture"
  x_key "$dialog" Return
  X_PID=$pid x_wait_gone "$dialog"
  x_key "$window" alt+t r
  quiet "$pid"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The picture fills the top of the editor, below its menu and toolbar.
  drag_x=$((X + 60)) drag_y=$((Y + 110))
  known=("$main" "$window")
}

# KImageMapEditor with the picture, as large as Kelvra's editor, its rectangle tool (R).
start_kime() {
  kimagemapeditor "$picture" >"$work/kime.log" 2>&1 &
  pid=$!
  x_track "$pid"
  local deadline=$((SECONDS + X_TIMEOUT))
  until window=$(xdotool search --onlyvisible --pid "$pid" --class kimagemapeditor 2>/dev/null \
                 | head -n 1) && [ -n "$window" ]; do
    [ $SECONDS -lt $deadline ] || x_fail "KImageMapEditor shows no window"
    sleep 0.2
  done
  xdotool windowsize --sync "$window" 1000 700 windowmove --sync "$window" 140 100
  quiet "$pid"
  x_key "$window" r
  quiet "$pid"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The picture's view lies right of the docks on the left.
  drag_x=$((X + 400)) drag_y=$((Y + 140))
  known=("$window")
}

stop_program() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# The dialog a finished rectangle opens (Kelvra's Link Properties, KImageMapEditor's area
# dialog): Escape discards the figure.
discard_figure() {
  local dialog
  dialog=$(X_PID=$pid x_wait_new_window '' "${known[@]}")
  x_key "$dialog" Escape
  X_PID=$pid x_wait_gone "$dialog"
}

# Both drags of a round, each with the rectangle tool picked again; sets slow (ms per move)
# and fast (ms per second, and the rate reached). KImageMapEditor keeps the first
# rectangle when its dialog is left with Escape, and a press inside it would take the
# area: its second drag starts below the first.
drags() {
  local a b c
  $rectangle_tool
  read -r a b c <<<"$(measure_drag "$pid" "$drag_x" "$drag_y" "$moves" 50)"
  slow=$a
  discard_figure
  $rectangle_tool
  read -r a b c <<<"$(measure_drag "$pid" "$drag_x" $((drag_y + second_drag)) "$fast_moves" 1000)"
  fast=$b fast_rate=$c
  discard_figure
}
kelvra_rectangle() { x_key "$window" alt+t r; quiet "$pid"; }
kime_rectangle() { x_key "$window" r; quiet "$pid"; }

run_floor() {
  "$build/bench/bench_qtfloor" >/dev/null 2>&1 &
  pid=$!
  x_track "$pid"
  window=$(X_PID=$pid x_wait_window '^Qt floor$')
  quiet "$pid"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local a b c
  read -r a b c <<<"$(measure_drag "$pid" $((X + 100)) $((Y + 100)) "$moves" 50)"
  slow=$a
  read -r a b c <<<"$(measure_drag "$pid" $((X + 100)) $((Y + 100)) "$fast_moves" 1000)"
  fast=$b fast_rate=$c
  stop_program
}

run_kelvra() {
  start_kelvra
  rectangle_tool=kelvra_rectangle second_drag=0
  drags
  expose0=$(measure_expose "$pid" "$window" "$cover")
  # 500 figures: a polygon of 500 edges, clicked together with the line tool.
  x_key "$window" alt+t l
  quiet "$pid"
  local chain=() i link
  for ((i = 0; i < 500; i++)); do
    chain+=(mousemove $((drag_x + (i * 37) % 700)) $((drag_y + (i * 23) % 290)) click 1)
  done
  x_activate "$window"
  xdotool "${chain[@]}" mousemove $((drag_x + 351)) $((drag_y + 151)) click 3
  link=$(X_PID=$pid x_wait_new_window '' "${known[@]}")
  x_type "$link" "area.htm"
  x_key "$link" Return
  X_PID=$pid x_wait_gone "$link"
  expose500=$(measure_expose "$pid" "$window" "$cover")
  stop_program
}

run_kime() {
  start_kime
  rectangle_tool=kime_rectangle second_drag=250
  drags
  expose0=$(measure_expose "$pid" "$window" "$cover")
  expose500=
  stop_program
}

have_kime=false
command -v kimagemapeditor >/dev/null && have_kime=true
declare -A figures
for ((round = 1; round <= rounds; round++)); do
  for who in floor kelvra kime; do
    [ "$who" = kime ] && ! $have_kime && continue
    slow= fast= fast_rate= expose0= expose500=
    "run_$who"
    figures[$who.slow]+="$slow "
    figures[$who.fast]+="$fast "
    figures[$who.rate]+="$fast_rate "
    figures[$who.expose0]+="$expose0 "
    figures[$who.expose500]+="$expose500 "
  done
done

# One line of figures: the label, then each program's median with its rounds.
row() { # LABEL KEY UNIT
  local line="  $1:" who name
  for who in floor kelvra kime; do
    [ "$who" = kime ] && ! $have_kime && continue
    [ -n "${figures[$who.$2]// /}" ] || continue
    case $who in floor) name="Qt floor" ;; kelvra) name=Kelvra ;; kime) name=KImageMapEditor ;; esac
    line+=" $name $(median "${figures[$who.$2]}") $3 (${figures[$who.$2]% });"
  done
  echo "${line%;}"
}
echo "== side by side, 3000 x 2000 JPEG, rectangle tool: medians of $rounds rounds (each round's figure in brackets)"
row "rubber band, CPU per move at 50 Hz" slow ms
row "rubber band, CPU per second of dragging at 1000 Hz" fast ms
row "  the rate the pointer reached" rate Hz
row "full expose of the editor window, no figures" expose0 ms
row "full expose of the editor window, 500 figures" expose500 ms
$have_kime || echo "  KImageMapEditor is not installed (Debian package kimagemapeditor): no peer figures"

# ---- The main window's benchmarks, on the same display ----
# Each takes this session's display as the caller's own (a window manager runs on it).
if [ "${MAINWINDOW:-0}" = 1 ]; then
  for script in findbench.sh typingbench.sh openbench.sh; do
    if [ ! -f "$here/$script" ]; then
      echo "== bench/$script is not there: left out"
      continue
    fi
    echo "== bench/$script on $DISPLAY"
    case $script in
      openbench.sh) bash "$here/$script" --on-display "$build" "$rounds" ;;
      *) KELVRA_BENCH_DISPLAY_GIVEN=1 bash "$here/$script" "$build" "$rounds" ;;
    esac
  done
fi
