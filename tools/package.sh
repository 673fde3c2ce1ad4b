#!/usr/bin/env bash
# Builds the .deb of Varnex (in build-package/, without tests and benchmarks)
# and checks that it holds the program, the command-line tool, both control
# libraries and the desktop integration files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
build=build-package
cmake -S . -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
  -DVARNEX_BUILD_TESTS=OFF -DVARNEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -B package >/dev/null)
deb=$(ls "$build"/package/varnex_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
missing=0
for want in \
  ./usr/bin/varnex ./usr/bin/varnex-cli \
  "libPixmosa_v103.so" "libVorEditableGrid_v104.so" \
  ./usr/share/applications/varnex.desktop \
  ./usr/share/icons/hicolor/scalable/apps/varnex.svg \
  ./usr/share/mime/packages/varnex.xml; do
  if ! grep -q -- "$want" <<<"$contents"; then
    echo "package: $want is missing from $deb"
    missing=1
  fi
done
[ "$missing" = 0 ] || exit 1
echo "package: $deb holds the program, the CLI, both libraries and the desktop files"
dpkg-deb -f "$deb" Depends
