# shellcheck shell=bash
# Sourced by the Windows scripts: finds the Windows (MinGW) builds of Qt and
# giflib, and configures a cross build the one way they all share.

# varnex_find_windows_qt ROOT: sets `qt` to the Windows (MinGW) build of Qt.
# It is $VARNEX_QT_MINGW when set, else shared/qt6-mingw in the folder beside
# this checkout, else the one beside the repository this checkout was cloned
# from (a clean clone made for CI lives elsewhere). Empty when there is none.
varnex_find_windows_qt() {
  local root=$1 origin candidate
  if [ -n "${VARNEX_QT_MINGW:-}" ]; then
    qt=$VARNEX_QT_MINGW
    return
  fi
  origin=$(git -C "$root" config --get remote.origin.url 2>/dev/null || true)
  qt=
  for candidate in "$root/../shared/qt6-mingw" "${origin:+$origin/../shared/qt6-mingw}"; do
    if [ -n "$candidate" ] && [ -f "$candidate/lib/cmake/Qt6/Qt6Config.cmake" ]; then
      qt=$(cd "$candidate" && pwd)
      return
    fi
  done
}

# Likewise the MinGW build of giflib (shared/giflib-mingw), exported as
# VARNEX_GIFLIB_MINGW for CMake, which also looks beside the checkout itself.
# A Windows build without it leaves the .gif export out.
varnex_find_windows_giflib() {
  local root=$1 origin candidate
  [ -n "${VARNEX_GIFLIB_MINGW:-}" ] && { export VARNEX_GIFLIB_MINGW; return; }
  origin=$(git -C "$root" config --get remote.origin.url 2>/dev/null || true)
  for candidate in "$root/../shared/giflib-mingw" "${origin:+$origin/../shared/giflib-mingw}"; do
    if [ -n "$candidate" ] && [ -f "$candidate/include/gif_lib.h" ] && [ -f "$candidate/lib/libgif.a" ]; then
      VARNEX_GIFLIB_MINGW=$(cd "$candidate" && pwd)
      export VARNEX_GIFLIB_MINGW
      return
    fi
  done
}

# varnex_compiler_launcher: sets `launcher` to the CMake arguments that put
# ccache before both compilers, or to none where there is no ccache.
varnex_compiler_launcher() {
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
}

# varnex_configure_windows ROOT BUILD [CMAKE_ARGUMENT...]
# Configures BUILD as a Release cross build of the checkout ROOT for Windows
# (MinGW-w64), without benchmarks, through ccache where there is one; with
# `qt` set, against that Windows Qt, whose host tools (moc, uic) come from
# the Linux Qt. The arguments given come last, so they win.
varnex_configure_windows() {
  local root=$1 build=$2 launcher
  shift 2
  varnex_compiler_launcher
  local qt_args=()
  if [ -n "${qt:-}" ]; then
    qt_args=(-DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
  fi
  cmake -S "$root" -B "$build" -G "Unix Makefiles" --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" "${qt_args[@]}" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DVARNEX_BUILD_BENCHMARKS=OFF "$@" >/dev/null
}
