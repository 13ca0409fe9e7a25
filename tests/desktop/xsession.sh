# A private X display for Kelvra's window tests: Xvfb on a free display, the openbox
# window manager, and xdotool to find windows and to type and click as a user does.
# Sourced by the test scripts; every wait has a bound and none is a fixed sleep.
#
#   x_require               SKIPPED line and exit 77 (CTest's skip) when a tool is missing
#   x_start                 starts Xvfb and openbox, exports DISPLAY, removes both on exit
#                           (X_DISPLAY=:N: on display N, which the caller chose; a display
#                           already running there is used as it is, and left running)
#   x_wait_window RE [s]    prints the id of the first visible window whose name matches RE
#                           (only the windows of the process X_PID, when it is set)
#   x_wait_new_window RE KNOWN... [s]  the same, ignoring the windows listed in KNOWN
#   x_wait_gone ID [s]      waits until the window is no longer visible
#   x_key ID KEYS...        activates the window, then presses the keys
#   x_type ID TEXT          activates the window, then types the text
#   x_shot ID FILE          saves a picture of the window (root: the whole screen)

X_TIMEOUT=${X_TIMEOUT:-60}
# The screen at a failure is kept here (outside the session's folder, which goes).
X_FAIL_SHOT=${X_FAIL_SHOT:-${TMPDIR:-/tmp}/kelvra-$(basename "$0" .sh)-failure.png}
x_pids=()
x_tmp=$(mktemp -d "${TMPDIR:-/tmp}/kelvra-x.XXXXXX")

x_cleanup() {
  local i pid
  set +e
  for ((i = ${#x_pids[@]} - 1; i >= 0; i--)); do
    pid=${x_pids[i]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$x_tmp"
}
trap x_cleanup EXIT

x_fail() {
  echo "FAILED: $*" >&2
  if [ -n "${DISPLAY:-}" ] && [ -n "${X_FAIL_SHOT:-}" ]; then
    import -window root "$X_FAIL_SHOT" 2>/dev/null && echo "screen at the failure: $X_FAIL_SHOT" >&2
  fi
  exit 1
}

x_require() {
  local tool missing=()
  for tool in Xvfb openbox xdotool import "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # CI's set-up installs them, so there a missing tool is a fault, not a skip.
  if [ "${CI:-}" = true ]; then
    echo "FAILED: missing ${missing[*]} (Debian packages xvfb, openbox, xdotool, imagemagick)"
    exit 1
  fi
  echo "SKIPPED: no display can be made here: missing ${missing[*]}" \
       "(Debian packages xvfb, openbox, xdotool, imagemagick)"
  exit 77
}

x_start() {
  if [ -n "${X_DISPLAY:-}" ]; then
    x_start_on ":${X_DISPLAY#:}"
  else
    mkfifo "$x_tmp/displayfd"
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$x_tmp/displayfd" \
        >"$x_tmp/xvfb.log" 2>&1 &
    x_pids+=($!)
    local number
    read -r -t "$X_TIMEOUT" number <"$x_tmp/displayfd" || { cat "$x_tmp/xvfb.log" >&2; x_fail "Xvfb did not start"; }
    export DISPLAY=":$number"
  fi
  # A fresh user: no settings from the machine's account, no desktop platform theme (so Qt
  # shows its own file dialogs), the X platform of Qt.
  export HOME="$x_tmp/home" XDG_CONFIG_HOME="$x_tmp/home/.config" XDG_RUNTIME_DIR="$x_tmp/run"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  # A window manager already there (openbox publishes its desktops on the root window).
  xdotool get_num_desktops >/dev/null 2>&1 && return 0
  openbox --sm-disable >"$x_tmp/openbox.log" 2>&1 &
  x_pids+=($!)
  local deadline=$((SECONDS + X_TIMEOUT))
  until xdotool get_num_desktops >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || x_fail "openbox did not start"
    sleep 0.1
  done
}

# The display the caller chose: taken as it is when an X server answers there, else Xvfb is
# started on it.
x_start_on() {
  export DISPLAY=$1
  xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
  Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp -noreset >"$x_tmp/xvfb.log" 2>&1 &
  x_pids+=($!)
  local deadline=$((SECONDS + X_TIMEOUT))
  until xdotool getdisplaygeometry >/dev/null 2>&1; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "${x_pids[-1]}" 2>/dev/null; then
      cat "$x_tmp/xvfb.log" >&2
      x_fail "Xvfb did not start on $DISPLAY"
    fi
    sleep 0.1
  done
}

# Adds a background process to what x_cleanup ends.
x_track() { x_pids+=("$1"); }

# The visible windows whose name matches the pattern, of X_PID's process when it is set.
x_windows() {
  if [ -n "${X_PID:-}" ]; then
    xdotool search --all --onlyvisible --pid "$X_PID" --name "$1" 2>/dev/null
  else
    xdotool search --onlyvisible --name "$1" 2>/dev/null
  fi
}

x_wait_window() {
  local pattern=$1 seconds=${2:-$X_TIMEOUT} id deadline
  deadline=$((SECONDS + seconds))
  until id=$(x_windows "$pattern" | head -n 1) && [ -n "$id" ]; do
    [ $SECONDS -lt $deadline ] || x_fail "no window named '$pattern' within ${seconds}s"
    sleep 0.1
  done
  echo "$id"
}

x_wait_new_window() {
  local pattern=$1 seconds=$X_TIMEOUT known id deadline
  shift
  known=" $* "
  deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    for id in $(x_windows "$pattern"); do
      case $known in *" $id "*) ;; *) echo "$id"; return 0 ;; esac
    done
    sleep 0.1
  done
  x_fail "no new window named '$pattern' within ${seconds}s"
}

x_wait_gone() {
  local id=$1 seconds=${2:-$X_TIMEOUT} deadline
  deadline=$((SECONDS + seconds))
  while x_windows '' | grep -qx "$id"; do
    [ $SECONDS -lt $deadline ] || x_fail "window $id still shown after ${seconds}s"
    sleep 0.1
  done
}

x_activate() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"
}

x_key() {
  local id=$1
  shift
  x_activate "$id"
  xdotool key --clearmodifiers --delay 60 "$@"
}

x_type() {
  x_activate "$1"
  xdotool type --clearmodifiers --delay 20 -- "$2"
}

x_shot() {
  if [ "$1" = root ]; then
    import -window root "$2"
  else
    import -window "$1" "$2"
  fi
}


# Where a colour is on the screen, as "LEFT TOP WIDTH HEIGHT" in screen pixels: the
# bounding box of the pixels of exactly that colour, once any show (a window may be mapped
# before it has painted).
x_locate_colour() {
  local colour=$1 found w h x y deadline=$((SECONDS + X_TIMEOUT))
  while :; do
    import -window root "$x_tmp/locate.png" 2>/dev/null || true
    found=$(convert "$x_tmp/locate.png" -fill black +opaque "$colour" -fill white -opaque "$colour" \
            -format '%[fx:maxima.r] %@' info: 2>/dev/null || true)
    case $found in 1\ *) break ;; esac
    [ $SECONDS -lt $deadline ] || x_fail "the screen shows no $colour"
    sleep 0.2
  done
  # %@ is the trim box: WIDTHxHEIGHT+LEFT+TOP.
  read -r w h x y <<<"$(echo "${found#* }" | tr 'x+' '  ')"
  echo "$x $y $w $h"
}

# Presses a button at the first point, moves to the second in steps, releases there.
x_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 button=${5:-1} step
  xdotool mousemove "$x1" "$y1"
  xdotool mousedown "$button"
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $((x1 + (x2 - x1) * step / 6)) $((y1 + (y2 - y1) * step / 6))
  done
  xdotool mouseup "$button"
}

# Moves to the point in a few steps and clicks there.
x_click() {
  local x=$1 y=$2 button=${3:-1}
  xdotool mousemove $((x - 3)) $((y - 2)) mousemove "$x" "$y" click "$button"
}
