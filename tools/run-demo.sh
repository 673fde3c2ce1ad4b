#!/usr/bin/env bash
# Installs what is missing, builds Varnex and opens the bundled demo disk.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G "Unix Makefiles" >/dev/null
cmake --build build -j"$(nproc)" --target varnex-cli
./build/cli/varnex-cli catalog samples/demo.opd
