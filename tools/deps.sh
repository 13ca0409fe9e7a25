#!/usr/bin/env bash
# Installs the Debian 12 packages that Kelvra's build, tests and window tests need; with
# "sanitize", those of the checked builds of tools/sanitize.sh as well: clang, its
# sanitizer and libFuzzer runtimes, and llvm's symbolizer for readable reports; with
# "package", those of tools/package.sh: debhelper and fakeroot to build the Debian
# package, lintian and appstream to check it.
set -euo pipefail

# qt6-image-formats-plugins reads WebP and TIFF pictures and libqt6svg6 SVG pictures; both
# are needed when Kelvra runs and by its tests, not to build it. tidy checks the modern
# pages of the browser test as HTML5. zlib1g-dev (which qt6-base-dev brings as well)
# inflates compressed SVG pictures within Kelvra's limit.
packages=(build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools libgl-dev zlib1g-dev
          qt6-image-formats-plugins libqt6svg6
          xvfb xdotool openbox x11-apps x11-utils imagemagick chromium nodejs npm fonts-liberation
          desktop-file-utils tidy)
case "${1:-}" in
  sanitize) packages+=(clang libclang-rt-14-dev llvm) ;;
  package) packages+=(debhelper dpkg-dev fakeroot lintian appstream) ;;
esac

missing=()
for p in "${packages[@]}"; do
  # NodeSource's nodejs carries its own npm and conflicts with Debian's npm package.
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
