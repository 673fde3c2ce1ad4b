#!/usr/bin/env bash
# Regenerates varnex.ico from the Linux icon's drawing, so the two never
# differ. Installs ImageMagick with its SVG reader when they are missing. The
# .ico is checked in, so a build needs neither this script nor ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/packages.sh"
varnex_need_packages make-icon imagemagick libmagickcore-6.q16-6-extra
svg=$here/../linux/varnex.svg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 16 24 32 48 64 128 256; do
  convert -background none -density 384 "$svg" -resize "${size}x${size}" -depth 8 "$tmp/$size.png"
done
convert "$tmp/16.png" "$tmp/24.png" "$tmp/32.png" "$tmp/48.png" "$tmp/64.png" \
        "$tmp/128.png" "$tmp/256.png" "$here/varnex.ico"
