#!/usr/bin/env bash
# Builds Kelvra's Debian package, kelvra_<version>_<arch>.deb, from the checkout, the
# Debian way (debian/, dpkg-buildpackage, debhelper), then checks it: lintian with no
# error and no warning, appstreamcli on the AppStream data and desktop-file-validate on
# the menu entry.
#
#   package.sh [OUT_DIR]        (build-package/ by default)
#
# The checkout's files are copied to OUT_DIR/kelvra-<version>/ and built there, so the
# package is made from the sources alone (no build folder, no node_modules) and its
# results land in OUT_DIR: the package, its -dbgsym package, .buildinfo and .changes.
# KELVRA_PACKAGE_JOBS sets how many compilers run at once (all cores by default).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build-package}
jobs=${KELVRA_PACKAGE_JOBS:-$(nproc)}
bash "$here/tools/deps.sh" package

# One version in CMake's project, the Debian changelog and the AppStream release
# (tests/package/run.sh holds the installed program's --version to the package's).
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
cmake_version=$(sed -n 's/^project(Kelvra VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
metainfo=$(ls "$here"/data/*.metainfo.xml)
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
if [ "$version" != "$cmake_version" ] || [ "$version" != "$release" ]; then
  echo "versions differ: debian/changelog $version, CMakeLists.txt $cmake_version," \
       "$(basename "$metainfo") $release" >&2
  exit 1
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage="$out/kelvra-$version"
rm -rf "$stage" "$out"/kelvra_"$version"_* "$out"/kelvra-dbgsym_"$version"_*
mkdir -p "$stage"
# The files of the checkout as they stand in the work tree (new ones too, less what git
# ignores); outside a git checkout, the folder less its build folders.
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$here" && git ls-files -z --cached --others --exclude-standard \
     | while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done \
     | tar --null --no-recursion -T - -cf -) | tar -xf - -C "$stage"
else
  tar -C "$here" --exclude='./build*' --exclude='./node_modules' --exclude='./tests/browser/node_modules' \
      -cf - . | tar -xf - -C "$stage"
fi

echo "building the package in $stage with $jobs jobs"
start=$SECONDS
(cd "$stage" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
   dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1) \
  || { tail -n 60 "$out/build.log" >&2; echo "dpkg-buildpackage failed; the whole log: $out/build.log" >&2; exit 1; }
echo "built in $((SECONDS - start)) s"

arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb="$out/kelvra_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "no package at $deb" >&2; exit 1; }

# lintian on what was built (the package, its debug symbols and the .buildinfo): every
# error and warning fails.
lintian --fail-on error,warning --info --display-info "$out/kelvra_${version}_${arch}.changes"

# The AppStream data and the menu entry, as the package installs them.
unpacked="$out/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
echo "package: $deb"
