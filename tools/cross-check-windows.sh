#!/usr/bin/env bash
# Builds the engine and varnex-cli for Windows with MinGW-w64, to prove that
# the pure code needs nothing beyond the C++ standard library (and zlib for
# the picture writer), and the floppy layer with its Windows driver backend.
# Installs the cross compiler when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S . -B build-win -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DVARNEX_BUILD_GUI=OFF -DVARNEX_BUILD_TESTS=OFF -DVARNEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-win -j"$(nproc)" --target varnex-cli floppy
echo "cross-check-windows: engine, floppy layer and varnex-cli.exe built"
