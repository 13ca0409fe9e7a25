#!/usr/bin/env bash
# Draws Kelvra's pictures from their SVG sources: each NAME.svg beside this script becomes
# NAME.png at the size the SVG states and NAME@2x.png at twice that size, which Qt takes
# on screens scaled by 1.5 and more. Run it after changing a picture's SVG, and commit the
# pictures it drew. It draws with ImageMagick's own SVG renderer, as the pictures were
# always drawn (Debian packages imagemagick and libmagickcore-6.q16-6-extra).
#
#   make-icons.sh [SVG...]     (default: every SVG under resources/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v convert >/dev/null || { echo "convert not found (Debian package imagemagick)" >&2; exit 1; }
convert -list format | grep -qE '^ +M?SVG' \
    || { echo "ImageMagick reads no SVG here (Debian package libmagickcore-6.q16-6-extra)" >&2; exit 1; }

if [ $# -eq 0 ]; then
  mapfile -t sources < <(find "$here" -name '*.svg' | sort)
else
  sources=("$@")
fi
# No time stamps: a picture drawn again from the same SVG is the same file.
png=(-define png:exclude-chunks=date,time)
for svg in "${sources[@]}"; do
  base=${svg%.svg}
  # 96 pixels an inch is the size the SVG states; 192 is twice that.
  convert -background none -density 96 "$svg" "${png[@]}" "$base.png"
  convert -background none -density 192 "$svg" "${png[@]}" "$base@2x.png"
  echo "$(identify -format '%wx%h' "$base.png") and $(identify -format '%wx%h' "$base@2x.png"): ${base#"$here"/}"
done
