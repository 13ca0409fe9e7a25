#!/usr/bin/env bash
# Kelvra installed like a desktop program: cmake --install into a fresh prefix lays out
# the program folder under lib/kelvra, the launcher in bin, the desktop entry and the
# icon under share; then a new user starts it the way the menu does, from the entry's
# Exec line, and the main window opens from the installed program folder.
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
icon="$prefix/share/icons/hicolor/64x64/apps/kelvra.png"
[ -s "$icon" ] || x_fail "no icon at $icon"
entry="$prefix/share/applications/kelvra.desktop"
[ -f "$entry" ] || x_fail "no desktop entry at $entry"
grep -qx 'Name=Kelvra' "$entry" && grep -qx 'Icon=kelvra' "$entry" && grep -qx 'Type=Application' "$entry" \
    || x_fail "the desktop entry does not name Kelvra, its icon and its type"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || x_fail "desktop-file-validate rejects $entry"
else
  echo "desktop-file-validate not found (Debian package desktop-file-utils); entry not validated"
fi
# Exec="<prefix>/bin/kelvra": the quoted launcher path, escapes undone.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
launcher=$(printf '%s' "$exec_line" | sed -e 's/^"//' -e 's/"$//' -e 's/\\\(.\)/\1/g' -e 's/%%/%/g')
[ "$launcher" = "$prefix/bin/kelvra" ] || x_fail "Exec names '$launcher', not $prefix/bin/kelvra"
echo "installed layout and desktop entry are right: $prefix"

x_require
x_start
# A new user's start: from a folder of their own, with the program found through the entry.
cd "$HOME"
"$launcher" >"$x_tmp/kelvra.log" 2>&1 &
kelvra=$!
X_PID=$kelvra
x_track "$kelvra"
splash=$(x_wait_window '' 90)
main=$(x_wait_new_window '^Kelvra$' "$splash")
echo "main window $main of the installed program"
# Start-up makes the saved URL list in the installed program folder's Data.
[ -f "$folder/Data/Links.dra" ] || x_fail "the installed program did not create Data/Links.dra"
x_key "$main" ctrl+e
deadline=$((SECONDS + X_TIMEOUT))
while kill -0 "$kelvra" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || x_fail "Kelvra did not end after File > Exit"
  sleep 0.1
done
wait "$kelvra" || x_fail "Kelvra ended with status $?"
echo "PASSED: installed into a prefix, started from its desktop entry, closed"
