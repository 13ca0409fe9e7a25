# The main window side by side with a peer on a real X display: what findbench.sh and
# typingbench.sh share. Sourced, after `here` and `root` are set.
#
#   sbs_missing             the tools missing for that, on one line
#   sbs_session             the display: the caller's when KELVRA_BENCH_DISPLAY_GIVEN=1
#                           (DISPLAY exported, a window manager running on it), else
#                           tests/desktop/xsession.sh's x_start (a private Xvfb and openbox);
#                           sets work, a folder that goes at exit
#   sbs_page FILE MB        makes the benchmarks' page (htmlpage.py); sets page_lines and
#                           page_middle (the first empty line at or after the middle)
#   cpu_ns PID, now_ns, median (bench/proccpu.sh), sbs_quiet PID, measure PID EVENTS COMMAND...
#   start NAME COMMAND...   starts a program on $page (sets pid); place_window; stop
#   open_kelvra [PROGRAM], open_featherpad   start one and wait for its window (sets window)
#   kelvra_line N, featherpad_line N         the caret to the start of line N
#
# Every figure is the program's own CPU, every thread's, less what it spends idle over as
# long, from the first key of a step until it is quiet again.

# The tools the side by side needs that are missing, on one line; empty when none is.
sbs_missing() {
  local tool needed=(xdotool python3) missing=()
  [ "${KELVRA_BENCH_DISPLAY_GIVEN:-0}" = 1 ] || needed+=(Xvfb openbox)
  for tool in "${needed[@]}"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  echo "${missing[*]}"
}

sbs_session() {
  source "$root/tests/desktop/xsession.sh"
  trap 'exit 130' INT TERM # the session's clean-up runs on exit
  if [ "${KELVRA_BENCH_DISPLAY_GIVEN:-0}" = 1 ]; then
    [ -n "${DISPLAY:-}" ] || { echo "KELVRA_BENCH_DISPLAY_GIVEN=1, but no DISPLAY is exported" >&2; exit 1; }
    xdotool get_num_desktops >/dev/null 2>&1 \
        || { echo "no window manager answers on DISPLAY=$DISPLAY" >&2; exit 1; }
    export QT_QPA_PLATFORM=xcb
    unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE WAYLAND_DISPLAY
  else
    x_start
  fi
  work="$x_tmp/work"
  mkdir -p "$work"
  # The programs' settings start fresh here, whoever's display it is.
  export XDG_CONFIG_HOME="$work/config"
  mkdir -p "$XDG_CONFIG_HOME"
}

sbs_page() {
  page=$1
  read -r page_lines page_middle < <(python3 "$here/htmlpage.py" "$page" "$2")
}

source "$here/proccpu.sh"
# Waits until the process spends less than 3 ms of CPU in half a second (at most 180 s).
sbs_quiet() { wait_quiet "$1" 3000000 0.5 180; }

# The idle rate of the process over a second, as "CPU_NS WALL_NS".
idle_rate() {
  local pid=$1 c0 w0
  w0=$(now_ns); c0=$(cpu_ns "$pid")
  sleep 1
  echo "$(($(cpu_ns "$pid") - c0)) $(($(now_ns) - w0))"
}

# Runs a step (the command line given) on the program PID, waits until the program is
# quiet again and prints its CPU in ms, less its idle rate over the step's wall time,
# divided by EVENTS.
measure() {
  local pid=$1 events=$2 idle idle_wall c0 w0 busy wall
  shift 2
  sleep 4 # a step before may leave work for later (a recovery copy a few seconds on)
  sbs_quiet "$pid"
  read -r idle idle_wall <<<"$(idle_rate "$pid")"
  w0=$(now_ns); c0=$(cpu_ns "$pid")
  "$@"
  sbs_quiet "$pid"
  busy=$(($(cpu_ns "$pid") - c0)); wall=$(($(now_ns) - w0))
  # The last half second of quiet is idle time of the step too.
  awk -v b="$busy" -v w="$wall" -v i="$idle" -v iw="$idle_wall" -v n="$events" \
      'BEGIN { v = (b - i * w / iw) / n / 1e6; if (v < 0) v = 0; printf "%.2f", v }'
}

keys() { xdotool key --clearmodifiers --delay 60 "$@"; }
typed() { xdotool type --clearmodifiers --delay 30 -- "$1"; }

# Starts a program on the page; sets pid.
start() {
  local name=$1
  shift
  "$@" "$page" >"$work/$name.log" 2>&1 &
  pid=$!
  x_track "$pid"
}
# The window 1200 x 700 at 40,40, active; text_x, text_y a point in its text.
place_window() {
  xdotool windowsize --sync "$window" 1200 700 windowmove --sync "$window" 40 40
  x_activate "$window"
  sbs_quiet "$pid"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  text_x=$((X + 400)) text_y=$((Y + 250))
}
stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# Kelvra as a user starts it on the page, past its splash. A state folder of each start's
# own: the recovery copy of the one before (killed with its changes unsaved) is not offered.
sbs_starts=0
open_kelvra() {
  local program=${1:-$program} splash
  sbs_starts=$((sbs_starts + 1))
  start kelvra env XDG_STATE_HOME="$work/state-$sbs_starts" "$program"
  splash=$(X_PID=$pid x_wait_window '' 90)
  window=$(X_PID=$pid x_wait_new_window '^Kelvra$' "$splash")
  X_PID=$pid x_wait_gone "$splash"
  place_window
}

# FeatherPad (Debian package featherpad) on the page. Its syntax highlighting is off for
# a file as large as these; Kelvra's is on.
open_featherpad() {
  start featherpad featherpad
  local deadline=$((SECONDS + X_TIMEOUT))
  until window=$(xdotool search --onlyvisible --pid "$pid" --class featherpad 2>/dev/null \
                 | head -n 1) && [ -n "$window" ]; do
    [ $SECONDS -lt $deadline ] || x_fail "FeatherPad shows no window"
    sleep 0.2
  done
  place_window
}

# Go to Line: Kelvra's Ctrl+G bar, which gives the pane the focus after the jump.
kelvra_line() {
  keys ctrl+g; typed "$1"; keys Return
}
# FeatherPad's jump bar (Ctrl+J), closed before; it stays open after the jump, and Escape
# gives the text the focus, the caret where the jump left it.
featherpad_line() {
  keys ctrl+j ctrl+a; typed "$1"; keys Return Escape
}

