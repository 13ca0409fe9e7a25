#!/usr/bin/env bash
# Kelvra installed like a desktop program: cmake --install into a fresh prefix lays out
# the program folder under lib/kelvra, the launcher in bin, the desktop entry and the
# icons under share; then a new user opens a picture with Kelvra the way a file manager
# does, from the entry's Exec line with the file for its %F, and the main window opens
# from the installed program folder with the image map editor over it.
#
#   install.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"

build=${1:?usage: install.sh BUILD_DIR}
prefix="$x_tmp/prefix with space"
cmake --install "$build" --prefix "$prefix" >"$x_tmp/install.log" || { cat "$x_tmp/install.log"; x_fail "cmake --install failed"; }

folder="$prefix/lib/kelvra"
[ -x "$folder/kelvra" ] && [ -f "$folder/kelvra" ] || x_fail "no executable in $folder"
[ -d "$folder/Data" ] && [ -w "$folder/Data" ] || x_fail "no writable Data folder in $folder"
[ -d "$folder/Temp" ] && [ -w "$folder/Temp" ] || x_fail "no writable Temp folder in $folder"
[ -s "$folder/DodavEdaz.hlp" ] || x_fail "no help file in $folder"
[ -x "$prefix/bin/kelvra" ] || x_fail "no launcher in $prefix/bin"
icons="$prefix/share/icons/hicolor"
for icon in 64x64/apps/kelvra.png 128x128/apps/kelvra.png scalable/apps/kelvra.svg; do
  [ -s "$icons/$icon" ] || x_fail "no icon at $icons/$icon"
done
if command -v identify >/dev/null; then
  size=$(identify -format '%wx%h' "$icons/128x128/apps/kelvra.png")
  [ "$size" = 128x128 ] || x_fail "the 128 x 128 icon is $size pixels"
fi
grep -q '<svg' "$icons/scalable/apps/kelvra.svg" || x_fail "the scalable icon is no SVG"
entry="$prefix/share/applications/example.kelvra.Kelvra.desktop"
[ -f "$entry" ] || x_fail "no desktop entry at $entry"
grep -qx 'Name=Kelvra' "$entry" && grep -qx 'Icon=kelvra' "$entry" && grep -qx 'Type=Application' "$entry" \
    || x_fail "the desktop entry does not name Kelvra, its icon and its type"
# "Open With Kelvra" for pages and for every kind of picture the editor opens.
mime_types='text/html;image/jpeg;image/gif;image/png;image/webp;image/bmp;image/tiff;image/svg+xml;'
grep -qxF "MimeType=$mime_types" "$entry" \
    || x_fail "the desktop entry's types are '$(sed -n 's/^MimeType=//p' "$entry")', not $mime_types"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || x_fail "desktop-file-validate rejects $entry"
else
  echo "desktop-file-validate not found (Debian package desktop-file-utils); entry not validated"
fi
# Exec="<prefix>/bin/kelvra" %F: the quoted launcher path, escapes undone, then the files.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
exec_program=${exec_line% %F}
[ "$exec_program" != "$exec_line" ] || x_fail "Exec '$exec_line' does not end in ' %F'"
launcher=$(printf '%s' "$exec_program" | sed -e 's/^"//' -e 's/"$//' -e 's/\\\(.\)/\1/g' -e 's/%%/%/g')
[ "$launcher" = "$prefix/bin/kelvra" ] || x_fail "Exec names '$launcher', not $prefix/bin/kelvra"
# The installed program answers from a terminal, without a display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$launcher" --version)" = "Kelvra 4.0" ] \
    || x_fail "the installed program does not answer --version with 'Kelvra 4.0'"
echo "installed layout and desktop entry are right: $prefix"

x_require xprop
x_start
# A new user opens a picture from a file manager: from a folder of their own, with the
# program and the picture's path (spaces and all) as the entry's Exec line gives them.
picture="$x_tmp/my pictures/map.png"
mkdir -p "$(dirname "$picture")"
convert -size 200x120 xc:steelblue "$picture"
cd "$HOME"
"$launcher" "$picture" >"$x_tmp/kelvra.log" 2>&1 &
kelvra=$!
X_PID=$kelvra
x_track "$kelvra"
splash=$(x_wait_window '' 90)
first=$(x_wait_new_window '^Kelvra$' "$splash")
second=$(x_wait_new_window '^Kelvra$' "$splash" "$first")
# The image map editor stays above the main window: it is the one transient for another.
main=$first editor=$second
if xprop -id "$first" WM_TRANSIENT_FOR | grep -q 'window id'; then main=$second editor=$first; fi
xprop -id "$editor" WM_TRANSIENT_FOR | grep -q 'window id' \
    || x_fail "neither window is the image map editor over the main window"
echo "main window $main and image map editor $editor of the installed program"
# The editor shows the picture: its colour is on the screen.
read -r _ _ width height <<<"$(x_locate_colour '#4682B4')"
[ "$width" -ge 200 ] && [ "$height" -ge 120 ] || x_fail "the editor shows ${width}x${height} of the 200x120 picture"
# Start-up makes the saved URL list in the installed program folder's Data.
[ -f "$folder/Data/Links.dra" ] || x_fail "the installed program did not create Data/Links.dra"
x_key "$main" ctrl+e
deadline=$((SECONDS + X_TIMEOUT))
while kill -0 "$kelvra" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || x_fail "Kelvra did not end after File > Exit"
  sleep 0.1
done
wait "$kelvra" || x_fail "Kelvra ended with status $?"
echo "PASSED: installed into a prefix, opened a picture from its desktop entry, closed"
