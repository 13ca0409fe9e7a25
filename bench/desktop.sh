#!/usr/bin/env bash
# The image map editor end to end on a real X display, and side by side with a peer.
#
#   bench/desktop.sh [BUILD_DIR] [MOVES]
#
# 1. bench_endtoend of BUILD_DIR under Xvfb and openbox: the CPU per rubber-band move
#    of each shape (and with the grid and snapping on beside off) and per full expose of
#    the editor, measured inside the process.
# 2. Side by side, measured the same way for each program from outside: the built
#    kelvra and KImageMapEditor (Debian package kimagemapeditor), each started as a user
#    starts it, the rectangle tool picked, MOVES pointer moves (200 unless given) sent
#    by xdotool with the left button held over a 3000 x 2000 and a 6000 x 4000 JPEG, and
#    full exposes of the editor window (another window comes over it and goes again, so
#    the active window changes too), for Kelvra with no figures and with 500. The CPU
#    is the program's own (every thread, from /proc), less what the same program spends
#    idle over a period of the same length. bench_qtfloor, a bare Qt window that does the
#    least a rubber band needs, is measured the same way: the floor of any Qt program.
#
# Without Xvfb, openbox, xdotool or ImageMagick only bench_endtoend runs, offscreen.
# ENDTOEND=0 leaves bench_endtoend out.
# A missing peer is left out and said so. Nothing here is a test: it prints figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(readlink -f "${1:-$root/build}")
moves=${2:-200}
pace=0.01 # seconds between two moves: a mouse reporting at 100 Hz
bench=$build/bench/bench_endtoend
program=$build/kelvra/kelvra
[ -x "$bench" ] && [ -x "$program" ] || { echo "no build in $build (bench_endtoend, kelvra)" >&2; exit 1; }

endtoend() {
  "$bench" 2>&1 | sed -n 's/^QINFO *: bench_EndToEnd::\([A-Za-z]*\)\(([^)]*)\)\? */  /p; /^FAIL/p'
}

missing=()
for tool in Xvfb openbox xdotool import convert display; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "No display can be made here (missing ${missing[*]}; Debian packages xvfb, openbox,"
  echo "xdotool, imagemagick): bench_endtoend runs offscreen, the side-by-side is left out."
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

# CPU per event in ms: busy CPU less the idle rate over the busy period's wall time.
per_event() { # BUSY_NS BUSY_WALL_NS IDLE_NS IDLE_WALL_NS EVENTS
  awk -v b="$1" -v bw="$2" -v i="$3" -v iw="$4" -v n="$5" \
      'BEGIN { printf "%.3f", (b - i * bw / iw) / n / 1e6 }'
}

# Measures MOVES paced moves with the left button held, starting at X Y; prints ms/move.
measure_drag() {
  local pid=$1 x0=$2 y0=$3 i chain=() c0 c1 w0 w1 idle idle_wall busy busy_wall
  for ((i = 1; i <= moves; i++)); do
    chain+=(mousemove $((x0 + 20 + (i * 7) % 300)) $((y0 + 20 + (i * 5) % 200)) sleep "$pace")
  done
  xdotool mousemove "$x0" "$y0" mousedown 1 mousemove $((x0 + 10)) $((y0 + 10))
  sleep 0.5
  # Idle, the button held, for as long as the moves take.
  w0=$(now_ns); c0=$(cpu_ns "$pid")
  sleep "$(awk -v n="$moves" -v p="$pace" 'BEGIN { print n * p + 0.5 }')"
  c1=$(cpu_ns "$pid"); w1=$(now_ns)
  idle=$((c1 - c0)); idle_wall=$((w1 - w0))
  w0=$(now_ns); c0=$(cpu_ns "$pid")
  xdotool "${chain[@]}"
  sleep 0.5 # what is still queued is handled
  c1=$(cpu_ns "$pid"); w1=$(now_ns)
  busy=$((c1 - c0)); busy_wall=$((w1 - w0))
  xdotool mouseup 1
  per_event "$busy" "$busy_wall" "$idle" "$idle_wall" "$moves"
}

# Brings the target window forward over the cover and back behind it CYCLES times;
# prints ms per cycle (one full expose, two changes of the active window).
measure_expose() {
  local pid=$1 target=$2 cover=$3 cycles=${4:-40} i c0 c1 w0 w1 idle idle_wall busy busy_wall
  x_activate "$cover"
  sleep 0.5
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
  sleep 0.3
  c1=$(cpu_ns "$pid"); w1=$(now_ns)
  busy=$((c1 - c0)); busy_wall=$((w1 - w0))
  per_event "$busy" "$busy_wall" "$idle" "$idle_wall" "$cycles"
}

# A window of another program that covers the screen, for the exposes.
convert -size 1280x900 xc:'#404850' "$work/cover.png"
display -geometry +0+0 -title cover "$work/cover.png" >/dev/null 2>&1 &
cover_pid=$!
x_track "$cover_pid"
cover=$(X_PID= x_wait_window '^cover$')

# Kelvra as a user starts it: the main window, Ctrl+I, Open an Image, Tools > Rectangle.
start_kelvra() {
  local picture=$1
  "$program" >"$work/kelvra.log" 2>&1 &
  kelvra=$!
  x_track "$kelvra"
  local splash
  splash=$(X_PID=$kelvra x_wait_window '')
  main=$(X_PID=$kelvra x_wait_new_window '^Kelvra$' "$splash")
  X_PID=$kelvra x_wait_gone "$splash"
  x_key "$main" ctrl+i
  editor=$(X_PID=$kelvra x_wait_new_window '^Kelvra$' "$main")
  x_key "$editor" alt+f o
  local dialog
  dialog=$(X_PID=$kelvra x_wait_new_window '' "$main" "$editor")
  x_key "$dialog" ctrl+a
  x_type "$dialog" "$picture"
  x_key "$dialog" Return
  X_PID=$kelvra x_wait_gone "$dialog"
  x_key "$editor" alt+t r
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$editor")"
  # The picture fills the top of the editor, below its menu and toolbar.
  drag_x=$((X + 60)) drag_y=$((Y + 110))
}

stop_program() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# KImageMapEditor with the picture, as large as Kelvra's editor, its rectangle tool (R).
start_kime() {
  local picture=$1
  kimagemapeditor "$picture" >"$work/kime.log" 2>&1 &
  kime=$!
  x_track "$kime"
  local deadline=$((SECONDS + X_TIMEOUT))
  until kime_window=$(xdotool search --onlyvisible --pid "$kime" --class kimagemapeditor 2>/dev/null \
                      | head -n 1) && [ -n "$kime_window" ]; do
    [ $SECONDS -lt $deadline ] || x_fail "KImageMapEditor shows no window"
    sleep 0.2
  done
  xdotool windowsize --sync "$kime_window" 1000 700 windowmove --sync "$kime_window" 140 100
  sleep 2
  x_key "$kime_window" r
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$kime_window")"
  # The picture's view lies right of the docks on the left.
  drag_x=$((X + 400)) drag_y=$((Y + 140))
}

# The picture files: noise, so that no program can take short cuts over plain colour.
for size in 3000x2000 6000x4000; do
  convert -size "$size" xc:gray50 +noise Random -blur 0x2 -quality 85 "$work/photo-$size.jpg"
done

have_kime=false
command -v kimagemapeditor >/dev/null && have_kime=true

echo "== side by side: CPU per pointer move, $moves moves ${pace}s apart, rectangle tool"
"$build/bench/bench_qtfloor" >/dev/null 2>&1 &
floor=$!
x_track "$floor"
floor_window=$(X_PID=$floor x_wait_window '^Qt floor$')
sleep 1
eval "$(xdotool getwindowgeometry --shell "$floor_window")"
echo "  a bare Qt window (bench_qtfloor): $(measure_drag "$floor" $((X + 100)) $((Y + 100))) ms"
stop_program "$floor"
for size in 3000x2000 6000x4000; do
  start_kelvra "$work/photo-$size.jpg"
  echo "  $size JPEG: Kelvra $(measure_drag "$kelvra" "$drag_x" "$drag_y") ms"
  # The finished rectangle's Link Properties dialog: Escape discards the figure.
  link=$(X_PID=$kelvra x_wait_new_window '' "$main" "$editor")
  x_key "$link" Escape
  X_PID=$kelvra x_wait_gone "$link"
  if [ "$size" = 6000x4000 ]; then
    expose0=$(measure_expose "$kelvra" "$editor" "$cover")
    # 500 figures: a polygon of 500 edges, clicked together with the line tool.
    x_key "$editor" alt+t l
    sleep 0.3
    chain=()
    for ((i = 0; i < 500; i++)); do
      chain+=(mousemove $((drag_x + (i * 37) % 700)) $((drag_y + (i * 23) % 290)) click 1)
    done
    x_activate "$editor"
    xdotool "${chain[@]}" mousemove $((drag_x + 351)) $((drag_y + 151)) click 3
    link=$(X_PID=$kelvra x_wait_new_window '' "$main" "$editor")
    x_type "$link" "area.htm"
    x_key "$link" Return
    X_PID=$kelvra x_wait_gone "$link"
    expose500=$(measure_expose "$kelvra" "$editor" "$cover")
  fi
  stop_program "$kelvra"
  if $have_kime; then
    start_kime "$work/photo-$size.jpg"
    echo "  $size JPEG: KImageMapEditor $(measure_drag "$kime" "$drag_x" "$drag_y") ms"
    # Its area dialog for the finished rectangle: Escape drops the area.
    area=$(X_PID=$kime x_wait_new_window '' "$kime_window")
    x_key "$area" Escape
    X_PID=$kime x_wait_gone "$area"
    if [ "$size" = 6000x4000 ]; then
      expose_kime=$(measure_expose "$kime" "$kime_window" "$cover")
    fi
    stop_program "$kime"
  fi
done
echo "== side by side: CPU per full expose of the editor window (6000 x 4000 JPEG)"
echo "  Kelvra, no figures: $expose0 ms"
echo "  Kelvra, 500 figures: $expose500 ms"
if $have_kime; then
  echo "  KImageMapEditor, no areas: $expose_kime ms"
else
  echo "  KImageMapEditor is not installed (Debian package kimagemapeditor): no peer figures"
fi
