#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Varnex need
# (only those that are missing).
set -euo pipefail
source "$(dirname "$0")/packages.sh"

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-tools-dev libqt6opengl6-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libgif-dev
  clang libclang-rt-14-dev
  fuse-emulator-utils zmakebas libz80ex-dev
  poppler-utils xvfb xauth xdotool imagemagick
)
varnex_need_packages setup "${packages[@]}"
