#!/usr/bin/env bash
# The installed Kelvra used by a normal user in a real window, under Xvfb with openbox and
# driven with xdotool like the other window tests: a URL typed on the " Links " tab, Add
# and Save, which must write the list into the user's own data folder; then the image map
# editor with a picture, a rectangle drawn, the Link dialog offering that saved URL and
# taking it, Insert, Save and Exit, and the saved page linking the area to it.
#
#   window.sh PROGRAM          (run by run.sh as the user it made: /usr/bin/kelvra)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"

program=${1:?usage: window.sh PROGRAM}
x_require convert
[ "$(id -u)" -ne 0 ] || x_fail "window.sh runs as a normal user, not as root"
x_start
# The user's own home rather than the fresh one of the X session: Kelvra's files land
# where this user's files land.
HOME=$(getent passwd "$(id -un)" | cut -d: -f6)
export HOME XDG_CONFIG_HOME="$HOME/.config"
unset XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
links="$HOME/.local/share/kelvra/Links.dra"
url="http://intranet.example/harbour-tour.html"
work="$x_tmp/work"
mkdir -p "$work"
picture="$work/harbour.gif"
convert -size 240x160 xc:'#c03cf0' "$picture"
saved="$HOME/harbour.htm"

cd "$HOME"
"$program" >"$work/kelvra.log" 2>&1 &
kelvra=$!
X_PID=$kelvra
x_track "$kelvra"
splash=$(x_wait_window '' 90)
main=$(x_wait_new_window '^Kelvra$' "$splash")
x_wait_gone "$splash"
echo "main window $main of $program"

# The " Links " tab, its URL box, the URL; then Add and Save, the buttons after the box.
xdotool mousemove --window "$main" 85 86 click 1
xdotool mousemove --window "$main" 76 131 click 1
x_type "$main" "$url"
x_key "$main" Tab space
x_key "$main" Tab Tab space
deadline=$((SECONDS + X_TIMEOUT))
until [ -f "$links" ] && grep -qaF "$url" "$links"; do
  [ $SECONDS -lt $deadline ] || x_fail "Save on the Links tab wrote no $links holding $url"
  sleep 0.1
done
echo "the saved URL is in $links"

# Insert > Image Maps... (Ctrl+I), File > Open an Image, Tools > Rectangle, a drag.
x_key "$main" ctrl+i
editor=$(x_wait_new_window '^Kelvra$' "$main")
x_key "$editor" alt+f o
dialog=$(x_wait_new_window '' "$main" "$editor")
x_key "$dialog" ctrl+a
x_type "$dialog" "$picture"
x_key "$dialog" Return
x_wait_gone "$dialog"
x_key "$editor" alt+t r
read -r ox oy pw ph <<<"$(x_locate_colour '#c03cf0')"
[ "$pw" = 240 ] && [ "$ph" = 160 ] || x_fail "the picture is not shown whole (found ${pw}x${ph})"
x_drag $((ox + 30)) $((oy + 25)) $((ox + 140)) $((oy + 95))

# The Link dialog lists the user's saved URLs: Down takes the first, then OK.
link=$(x_wait_window '^Standard Image Map$')
x_key "$link" Down
x_key "$link" Tab Tab space
x_wait_gone "$link"

# Insert, File > Save to the home folder, File > Exit (the editor's map is discarded
# after the notice).
x_key "$editor" alt+f i
x_key "$main" ctrl+s
dialog=$(x_wait_new_window '' "$main" "$editor")
x_key "$dialog" ctrl+a
x_type "$dialog" "$saved"
x_key "$dialog" Return
x_wait_gone "$dialog"
x_key "$main" ctrl+e
notice=$(x_wait_new_window '^Kelvra$' "$main" "$editor")
x_key "$notice" Return
deadline=$((SECONDS + X_TIMEOUT))
while kill -0 "$kelvra" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || x_fail "Kelvra did not end after File > Exit"
  sleep 0.1
done
wait "$kelvra" || x_fail "Kelvra ended with status $?"

grep -qF "<AREA SHAPE=RECT COORDS=\"30, 25, 140, 95\" HREF=\"$url\">" "$saved" \
    || { cat "$saved" >&2; x_fail "the saved page does not link the area to the saved URL"; }
echo "PASSED: the saved URL went to $links and the Link dialog offered it"
