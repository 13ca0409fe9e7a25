#!/usr/bin/env bash
# Kelvra in a real window, used as a user would: start the program, see the splash and
# then the main window "Kelvra", open the image map editor with Ctrl+I, open a picture
# through the file dialog, drag a rectangle on it, confirm its link, Insert, save the
# document through the Save dialog, close the program and find the map in the saved file.
#
#   smoke.sh PROGRAM [SHOTS_DIR]
# PROGRAM is the kelvra executable (in its program folder); with SHOTS_DIR the screens
# along the way are kept there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"

program=$(readlink -f "${1:?usage: smoke.sh PROGRAM [SHOTS_DIR]}")
shots=${2:-}
x_require convert
[ -x "$program" ] || x_fail "no program at $program"

x_start
work="$x_tmp/work"
mkdir -p "$work"
[ -n "$shots" ] && mkdir -p "$shots" && X_FAIL_SHOT="$shots/failure.png"
shot() { [ -z "$shots" ] || x_shot "$1" "$shots/$2.png"; }

# The picture: one colour that nothing else on the screen has, so it can be found.
picture="$work/harbour.gif"
convert -size 240x160 xc:'#c03cf0' "$picture"
saved="$work/harbour.htm"

"$program" >"$work/kelvra.log" 2>&1 &
kelvra=$!
X_PID=$kelvra
x_track "$kelvra"

# The splash comes first, the main window about three seconds later.
splash=$(x_wait_window '')
shot "$splash" splash
main=$(x_wait_new_window '^Kelvra$' "$splash")
x_wait_gone "$splash"
echo "main window $main"
shot "$main" main

# Insert > Image Maps... (Ctrl+I): the editor, also captioned "Kelvra".
x_key "$main" ctrl+i
editor=$(x_wait_new_window '^Kelvra$' "$main")
echo "editor window $editor"

# File > Open an Image: Qt's own file dialog; the file name box has the focus.
x_key "$editor" alt+f o
dialog=$(x_wait_new_window '' "$main" "$editor")
x_key "$dialog" ctrl+a
x_type "$dialog" "$picture"
x_key "$dialog" Return
x_wait_gone "$dialog"

# Tools > Rectangle, then drag from (30, 25) to (140, 95) of the picture.
x_key "$editor" alt+t r
# Where the picture is: the box of its colour in the editor's window.
read -r ox oy pw ph <<<"$(x_locate_colour '#c03cf0')"
[ "$pw" = 240 ] && [ "$ph" = 160 ] || x_fail "the picture is not shown whole (found ${pw}x${ph})"
x_drag $((ox + 30)) $((oy + 25)) $((ox + 140)) $((oy + 95))

# The Link Properties dialog of the standard map: the link, then OK (past the target).
link=$(x_wait_window '^Standard Image Map$')
x_type "$link" "harbour-tour.html"
shot "$link" link
x_key "$link" Tab Tab space
x_wait_gone "$link"
shot "$editor" editor

# File > Insert puts the map into the document.
x_key "$editor" alt+f i

# File > Save (Ctrl+S) in the main window: the Save dialog proposes newmap.htm.
x_key "$main" ctrl+s
dialog=$(x_wait_new_window '' "$main" "$editor")
x_key "$dialog" ctrl+a
x_type "$dialog" "$saved"
x_key "$dialog" Return
x_wait_gone "$dialog"

# File > Exit (Ctrl+E). The editor still holds the map, which the close discards after
# telling so: "Your Image Map must be deleted".
x_key "$main" ctrl+e
notice=$(x_wait_new_window '^Kelvra$' "$main" "$editor")
x_key "$notice" Return

deadline=$((SECONDS + X_TIMEOUT))
while kill -0 "$kelvra" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || x_fail "Kelvra did not end after File > Exit"
  sleep 0.1
done
wait "$kelvra" || x_fail "Kelvra ended with status $?"

[ -f "$saved" ] || x_fail "no document saved at $saved"
grep -q '<MAP NAME="MyImageMap">' "$saved" || x_fail "the saved document holds no map"
grep -q '<AREA SHAPE=RECT COORDS="30, 25, 140, 95" HREF="harbour-tour.html">' "$saved" \
    || { cat "$saved" >&2; x_fail "the saved map lacks the rectangle's area"; }
echo "saved $saved with the map:"
grep -a -E '<(IMG|MAP|AREA)' "$saved"
echo "PASSED: splash, main window, editor, picture, rectangle, link, Insert, Save, Exit"
