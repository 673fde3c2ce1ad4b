#!/bin/sh
# Regenerates varnex.ico from the Linux icon's drawing, so the two never
# differ. Needs ImageMagick (with its SVG reader). The .ico is checked in,
# so a build needs neither this script nor ImageMagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
svg=$here/../linux/varnex.svg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 16 24 32 48 64 128 256; do
  convert -background none -density 384 "$svg" -resize "${size}x${size}" -depth 8 "$tmp/$size.png"
done
convert "$tmp/16.png" "$tmp/24.png" "$tmp/32.png" "$tmp/48.png" "$tmp/64.png" \
        "$tmp/128.png" "$tmp/256.png" "$here/varnex.ico"
