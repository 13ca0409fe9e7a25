#!/usr/bin/env bash
# Takes the README's screenshots from Kelvra running under Xvfb with openbox: the Link
# Properties dialog of the standard map and of switching images, the editor with a
# picture and three linked areas, editing one of them, its Options tab, and the main
# window with the inserted map. Each is
# kept as a small 8-bit PNG.
#
#   screenshots.sh PROGRAM OUT_DIR        (for example build/kelvra/kelvra docs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/desktop/xsession.sh"

program=$(readlink -f "${1:?usage: screenshots.sh PROGRAM OUT_DIR}")
out=${2:?usage: screenshots.sh PROGRAM OUT_DIR}
x_require convert
mkdir -p "$out"
out=$(cd "$out" && pwd)
x_start
X_FAIL_SHOT="$out/failure.png"
work="$x_tmp/work"
mkdir -p "$work"

# Keeps a window's picture as an 8-bit PNG.
keep() {
  import -frame -window "$1" "$work/shot.png"
  convert "$work/shot.png" -colors 256 -define png:compression-level=9 PNG8:"$out/$2.png"
  echo "$out/$2.png: $(identify -format '%wx%h' "$out/$2.png"), $(du -k "$out/$2.png" | cut -f1) KB"
}

# A small harbour: sea, sky, a pier, a lighthouse and a boat, framed in a colour of its
# own so the test finds the picture on the screen.
picture="$work/harbour.gif"
convert -size 320x220 gradient:'#9cc8ef-#eaf4fc' \
  -fill '#2f78b7' -draw 'rectangle 0,140 319,219' \
  -fill '#8a6a44' -draw 'rectangle 20,120 150,134' \
  -fill '#f4f1e8' -draw 'polygon 230,130 246,40 262,130' \
  -fill '#d2433a' -draw 'rectangle 240,40 252,58' \
  -fill '#f2c14e' -draw 'circle 110,60 110,34' \
  -fill '#ffffff' -draw 'polygon 40,170 130,170 115,195 55,195' \
  -fill none -stroke '#c03cf0' -strokewidth 2 -draw 'rectangle 1,1 318,218' \
  "$picture"

cd "$work"
"$program" >"$work/kelvra.log" 2>&1 &
X_PID=$!
x_track "$X_PID"
splash=$(x_wait_window '' 90)
main=$(x_wait_new_window '^Kelvra$' "$splash")
x_wait_gone "$splash"

x_key "$main" ctrl+i
editor=$(x_wait_new_window '^Kelvra$' "$main")

x_key "$editor" alt+f o
dialog=$(x_wait_new_window '' "$main" "$editor")
x_key "$dialog" ctrl+a
x_type "$dialog" "$picture"
x_key "$dialog" Return
x_wait_gone "$dialog"
read -r ox oy pw ph <<<"$(x_locate_colour '#c03cf0')"
# The frame's colour starts one pixel inside the picture.
ox=$((ox - 1)) oy=$((oy - 1))
echo "picture at $ox,$oy"

# The standard map's dialog for a rectangle over the pier; Close discards the figure.
x_key "$editor" alt+t r
x_drag $((ox + 20)) $((oy + 116)) $((ox + 152)) $((oy + 138))
link=$(x_wait_window '^Standard Image Map$')
x_type "$link" "pier.html"
keep "$link" link-standard
x_key "$link" Tab Tab Tab space
x_wait_gone "$link"

# Switching images, chosen while the map is empty: two options down, then OK.
x_key "$editor" alt+j o
options=$(x_wait_window '^Java Script Options$')
x_key "$options" Down Down Tab space
x_wait_gone "$options"

# The link, the default image (kept from the first area on) and the area's image.
fill_switching() {
  local dialog=$1 url=$2 image=$3
  x_type "$dialog" "$url"
  x_key "$dialog" Tab Tab ctrl+a
  x_type "$dialog" "images/harbour-off.gif"
  x_key "$dialog" Tab Tab
  x_type "$dialog" "images/$image.gif"
}
confirm() {
  x_key "$1" Tab Tab space
  x_wait_gone "$1"
}

x_drag $((ox + 20)) $((oy + 116)) $((ox + 152)) $((oy + 138))
link=$(x_wait_window '^Image Map - Switching Images$')
fill_switching "$link" pier.html pier
keep "$link" link-switching
confirm "$link"

x_key "$editor" alt+t i
x_drag $((ox + 110)) $((oy + 60)) $((ox + 136)) $((oy + 60))
link=$(x_wait_window '^Image Map - Switching Images$')
fill_switching "$link" sun.html sun
confirm "$link"

# The boat's hull as a polygon: three clicks, the right button at the fourth corner.
x_key "$editor" alt+t l
for point in "40 170" "130 170" "115 195"; do
  read -r px py <<<"$point"
  x_click $((ox + px)) $((oy + py))
done
x_click $((ox + 55)) $((oy + 195)) 3
link=$(x_wait_window '^Image Map$')
fill_switching "$link" boat.html boat
confirm "$link"
xdotool mousemove 5 5
keep "$editor" editor

# Editing after drawing: the cursor tool, the picture zoomed to 150 %, the boat's hull
# selected with its handles and its last corner dragged further out.
x_key "$editor" alt+t c
x_key "$editor" alt+v i
x_click $((ox + 85 * 3 / 2)) $((oy + 180 * 3 / 2))
x_drag $((ox + 55 * 3 / 2)) $((oy + 195 * 3 / 2)) $((ox + 30 * 3 / 2)) $((oy + 205 * 3 / 2))
xdotool mousemove 5 5
keep "$editor" editor-editing
x_key "$editor" ctrl+0

# The Options tab, with Modern HTML (HTML5) and Scale with the picture ticked. The tab
# sits at a fixed place from the picture's corner.
x_click $((ox + 104)) $((oy + 402))
x_click $((ox + 519)) $((oy + 551))
x_click $((ox + 519)) $((oy + 577))
sleep 0.5
xdotool mousemove 5 5
keep "$editor" editor-options
# Off again, so Insert writes the classic markup the main window's picture shows.
x_click $((ox + 519)) $((oy + 551))
# Insert, then close the editor (it asks before discarding its map) to show the main
# window with the inserted code.
x_key "$editor" alt+f i
x_key "$editor" alt+f x
question=$(x_wait_new_window '' "$main" "$editor")
x_key "$question" Return
x_wait_gone "$editor"
# A larger main window, the caret to the top of the document (a click in the pane first).
xdotool windowsize "$main" 900 620
eval "$(xdotool getwindowgeometry --shell "$main")"
x_click $((X + WIDTH * 3 / 4)) $((Y + HEIGHT / 2))
x_key "$main" ctrl+Home
xdotool mousemove 5 5
keep "$main" main-window
echo "screenshots in $out"
