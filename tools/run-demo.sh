#!/usr/bin/env bash
# Installs what is missing, builds Varnex and opens the bundled demo disk in
# the program. Without a display it says so, draws the program's windows
# offscreen to PNG files under build/snapshots/ and prints the catalogue
# with varnex-cli instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G "Unix Makefiles" >/dev/null
cmake --build build -j"$(nproc)" --target varnex varnex-cli
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/windows/app/varnex samples/demo.opd
fi
echo "run-demo: no display here; drawing the windows to build/snapshots/ and printing the catalogue."
QT_QPA_PLATFORM=offscreen ./build/windows/app/varnex --snapshot build/snapshots samples/demo.opd 2>&1 |
  grep '^wrote ' || true
./build/cli/varnex-cli catalog samples/demo.opd
