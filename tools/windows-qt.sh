# Sourced by the Windows scripts: sets `qt` to the Windows (MinGW) build of Qt.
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
