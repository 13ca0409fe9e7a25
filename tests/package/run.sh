#!/usr/bin/env bash
# Kelvra's Debian package on this machine, as an administrator and a user meet it:
# apt-get installs the package and what it depends on; the installed /usr/bin/kelvra
# answers --version; its menu entry, icons, AppStream data, manual page and copyright
# are where the desktop looks, and its program folder has no Data/ or Temp/; a normal
# user, made for the test, uses Kelvra in a real window (window.sh) and finds the saved
# URLs in their own data folder, while nothing under /usr changes; apt-get purge then
# leaves no file of the package behind.
#
#   run.sh PACKAGE          (for example build-package/kelvra_4.0_amd64.deb), as root
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deb=$(readlink -f "${1:?usage: run.sh PACKAGE}")

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
installed() { dpkg-query -W -f='${Status}' kelvra 2>/dev/null | grep -q ' installed$'; }

[ "$(id -u)" -eq 0 ] || fail "run.sh installs a package and makes a user: run it as root"
[ -f "$deb" ] || fail "no package at $deb"
if installed; then
  # A CI run that was stopped half-way may have left it; anywhere else it is someone's.
  [ "${CI:-}" = true ] || fail "kelvra is installed on this machine already; remove it first"
  echo "removing the kelvra package a stopped run left"
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o Dpkg::Use-Pty=0 kelvra >/dev/null
fi

user=kelvra-package-test
work=$(mktemp -d /tmp/kelvra-package.XXXXXX)
chmod 755 "$work"
cleanup() {
  set +e
  installed && apt-get purge -y -q -o Dpkg::Use-Pty=0 kelvra >/dev/null
  id "$user" >/dev/null 2>&1 && userdel -r "$user" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -y -q -o Dpkg::Use-Pty=0)

# A copy apt's own user can read.
cp "$deb" "$work/"
"${apt[@]}" install --no-install-recommends "$work/$(basename "$deb")"
installed || fail "apt-get did not install kelvra"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/kelvra --version)
[ "$version" = "Kelvra $(dpkg-query -W -f='${Version}' kelvra)" ] \
    || fail "/usr/bin/kelvra --version answers '$version'"
echo "installed: $version"

id=example.kelvra.Kelvra
for file in /usr/lib/kelvra/kelvra /usr/lib/kelvra/DodavEdaz.hlp \
            /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
            /usr/share/icons/hicolor/64x64/apps/kelvra.png \
            /usr/share/icons/hicolor/128x128/apps/kelvra.png \
            /usr/share/icons/hicolor/scalable/apps/kelvra.svg \
            /usr/share/man/man1/kelvra.1.gz /usr/share/doc/kelvra/copyright; do
  [ -s "$file" ] || fail "the package installed no $file"
done
for folder in Data Temp; do
  [ ! -e "/usr/lib/kelvra/$folder" ] || fail "the shared program folder has a $folder folder"
done
if command -v man >/dev/null; then
  [ "$(man -w kelvra)" = /usr/share/man/man1/kelvra.1.gz ] || fail "man finds no kelvra page"
fi
# "Open With" in the file managers: the MIME cache renewed by the desktop's trigger.
grep -q "^text/html=.*$id.desktop" /usr/share/applications/mimeinfo.cache \
    || fail "the MIME cache does not offer Kelvra for HTML pages"
echo "the program, menu entry, icons, AppStream data, manual page and copyright are in place"

# A normal user in a real window; the scripts are copied where that user can read them.
id "$user" >/dev/null 2>&1 && userdel -r "$user" 2>/dev/null
useradd --create-home --shell /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
cp "$here/desktop/xsession.sh" "$here/package/window.sh" "$work/"
chmod 644 "$work/xsession.sh" "$work/window.sh"
touch "$work/before-window-test"
runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" USER="$user" \
    LOGNAME="$user" LANG=C.UTF-8 CI="${CI:-}" bash "$work/window.sh" /usr/bin/kelvra

links="$home/.local/share/kelvra/Links.dra"
[ "$(stat -c %U "$links")" = "$user" ] || fail "$links is not the user's own"
changed=$(find /usr -xdev \( -newer "$work/before-window-test" -o -cnewer "$work/before-window-test" \) -print)
[ -z "$changed" ] || fail "the user's run changed files under /usr: $changed"
verified=$(dpkg --verify kelvra)
[ -z "$verified" ] || fail "the package's files changed: $verified"
echo "the user's saved URLs are in $links; nothing under /usr changed"

# Purge: every file of the package goes; a folder that stays belongs to another package.
dpkg-query -L kelvra >"$work/files"
"${apt[@]}" purge kelvra
installed && fail "kelvra is still installed after apt-get purge"
while IFS= read -r path; do
  [ "$path" != /. ] || continue
  [ -e "$path" ] || [ -L "$path" ] || continue
  if [ -d "$path" ] && [ ! -L "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then
    continue
  fi
  fail "apt-get purge left $path"
done <"$work/files"
echo "PASSED: installed, used by $user with their own files, purged without a trace"
