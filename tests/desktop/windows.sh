#!/usr/bin/env bash
# Kelvra's windows under a real window manager, where the offscreen tests cannot look:
# the Preferences dialog and the image map editor stay above the main window (they carry
# the transient-for hint), help opened from the modal JavaScript options can be used while
# they are open, help opens whole on the screen, a new document's Save dialog opens at home
# (a FIFO there holds nothing up), and Ctrl+E exits while the URL box has the focus.
#
#   windows.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"

program=$(readlink -f "${1:?usage: windows.sh PROGRAM}")
x_require xprop xwininfo
[ -x "$program" ] || x_fail "no program at $program"

# The window a window is transient for, as xdotool numbers it; empty when it has none.
transient_for() {
  local hex
  hex=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
  [ -z "$hex" ] || printf '%d\n' "$hex"
}

# Whether the first window is stacked above the second.
stacked_above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//' | tr ',' '\n' | tr -d ' ' \
          | while read -r hex; do printf '%d\n' "$hex"; done)
  [ "$(grep -nx "$1" <<<"$order" | cut -d: -f1)" -gt "$(grep -nx "$2" <<<"$order" | cut -d: -f1)" ]
}

# Whether the window with its frame lies on the 1280 x 900 screen. (xwininfo, not xdotool,
# which counts the frame twice under a reparenting window manager.)
whole_on_screen() {
  local x y w h left right top bottom
  x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')
  read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //' | tr -d ',')"
  echo "window $1 at $x,$y size ${w}x$h, frame $left $right $top $bottom"
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] \
      && [ $((x + w + right)) -le 1280 ] && [ $((y + h + bottom)) -le 900 ]
}

x_start
# A new user's home, with a FIFO no one writes to.
mkfifo "$HOME/pipe"
"$program" >"$x_tmp/kelvra.log" 2>&1 &
kelvra=$!
X_PID=$kelvra
x_track "$kelvra"
splash=$(x_wait_window '')
main=$(x_wait_new_window '^Kelvra$' "$splash")
x_wait_gone "$splash"
xdotool windowmove --sync "$main" 100 100

# Tools > Preferences... (Ctrl+P) stays above the main window.
x_key "$main" ctrl+p
prefs=$(x_wait_window '^Options$')
[ "$(transient_for "$prefs")" = "$main" ] || x_fail "the Preferences dialog is not transient for the main window"
x_activate "$main"
stacked_above "$prefs" "$main" || x_fail "the Preferences dialog fell behind the main window"
x_key "$prefs" Escape
x_wait_gone "$prefs"
echo "PASSED: the Preferences dialog stays above the main window"

# Insert > Image Maps... (Ctrl+I): the editor stays above the main window. A failure here
# is told at the end, after the other checks.
failures=()
x_key "$main" ctrl+i
editor=$(x_wait_new_window '^Kelvra$' "$main")
if [ "$(transient_for "$editor")" != "$main" ]; then
  failures+=("the image map editor is not transient for the main window")
else
  x_activate "$main"
  if stacked_above "$editor" "$main"; then
    echo "PASSED: the image map editor stays above the main window"
  else
    failures+=("the image map editor fell behind the main window")
  fi
fi

# Java Script > Java Script Options... is modal; its Help button opens help that takes a
# close from the window manager (Alt+F4) while the dialog is still open.
x_key "$editor" alt+j o
options=$(x_wait_window '^Java Script Options$')
x_activate "$options"
xdotool mousemove --window "$options" 275 409 click 1
help=$(x_wait_window '^Kelvra Help$')
whole_on_screen "$help" || x_fail "the help window is not whole on the screen"
x_key "$help" alt+F4
x_wait_gone "$help" 10
x_windows '^Java Script Options$' | grep -qx "$options" || x_fail "the JavaScript options closed with their help"
x_key "$options" Escape
x_wait_gone "$options"
echo "PASSED: help from the modal JavaScript options can be used while they are open"
# File > Exit of the editor: it would cover the main window's controls below.
x_key "$editor" alt+f x
x_wait_gone "$editor"

# Help > Contents (F1) of a main window that runs off the screen's corner opens whole.
xdotool windowmove --sync "$main" 900 650
x_key "$main" F1
help=$(x_wait_window '^Kelvra Help$')
whole_on_screen "$help" || x_fail "the help window runs off the screen"
x_key "$help" alt+F4
x_wait_gone "$help"
xdotool windowmove --sync "$main" 100 100
echo "PASSED: help opens whole on the screen"

# File > Save (Ctrl+S) of a new document opens at home, not in the program folder.
x_type "$main" "<P>at home</P>"
x_key "$main" ctrl+s
dialog=$(x_wait_new_window '' "$main")
x_key "$dialog" Return
x_wait_gone "$dialog"
[ -f "$HOME/newmap.htm" ] || x_fail "the new document was not saved at home"
[ ! -e "$(dirname "$program")/newmap.htm" ] || x_fail "the new document went into the program folder"
echo "PASSED: a new document is saved at home"

# Ctrl+E (File > Exit) while the URL box of the " Links " tab has the focus.
xdotool mousemove --window "$main" 85 86 click 1
xdotool mousemove --window "$main" 76 131 click 1
x_type "$main" "http://kelvra.example/"
x_key "$main" ctrl+e
deadline=$((SECONDS + 10))
while kill -0 "$kelvra" 2>/dev/null; do
  if [ $SECONDS -ge $deadline ]; then
    x_windows '^Kelvra$' | grep -vx "$main" >/dev/null \
        && x_fail "the URL went into the document, not the URL box (Kelvra asks to save it)"
    x_fail "Kelvra did not end after Ctrl+E in the URL box"
  fi
  sleep 0.1
done
wait "$kelvra" || x_fail "Kelvra ended with status $?"
echo "PASSED: Ctrl+E exits while the URL box has the focus"
[ ${#failures[@]} -eq 0 ] || x_fail "$(IFS=';'; echo "${failures[*]}")"
