#!/bin/bash
# Builds the portable Windows package of Varnex and checks it under Wine.
#
#   tools/package-windows.sh [--update-docs] [--no-check]
#
# Cross-builds varnex.exe, varnex-cli.exe and the two control libraries with
# MinGW-w64 against the Windows Qt in ../shared/qt6-mingw (or $VARNEX_QT_MINGW),
# packs them with the Qt and runtime DLLs they need as
# build-win-pkg/varnex-VERSION-windows-x64.zip (every executable and DLL
# stripped of its debug information), then checks the zip the way a
# user would meet it: unpacked into a folder whose name holds ’ and Cyrillic
# letters, the CLI lists, dumps and exports the demo disk to names with ’, €
# and Cyrillic letters, and the program is started on the demo disk under Xvfb
# with the windows platform plugin and its window grabbed to
# build-win-pkg/windows-main.png (and to docs/windows-main.png with
# --update-docs). Installs what it lacks. Prints the time of each
# step.
# The test file names hold typographic quotes on purpose; the Xvfb part is a
# script of its own, expanded when it runs.
# shellcheck disable=SC1111,SC1112,SC2016
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNEX_WIN_PKG_BUILD:-$root/build-win-pkg}
source "$root/tools/packages.sh"
source "$root/tools/windows-qt.sh"
varnex_find_windows_qt "$root"
varnex_find_windows_giflib "$root"
update_docs=0
check=1
for arg in "$@"; do
  case $arg in
    --update-docs) update_docs=1 ;;
    --no-check) check=0 ;;
    *) echo "usage: $0 [--update-docs] [--no-check]" >&2; exit 1 ;;
  esac
done

started=$SECONDS
step_started=$SECONDS
step() {
  echo "== $1 (after $((SECONDS - started)) s; last step $((SECONDS - step_started)) s)"
  step_started=$SECONDS
}
fail() {
  echo "package-windows: $*" >&2
  exit 1
}

# --- what the build and the check need -------------------------------------
step "tools"
needed=(cmake make g++-mingw-w64-x86-64-posix libz-mingw-w64-dev qt6-base-dev zip)
if [ $check = 1 ]; then
  needed+=(wine64 fonts-wine imagemagick xvfb xauth xdotool)
fi
varnex_need_packages package-windows "${needed[@]}"
[ -n "$qt" ] || fail "no Windows Qt found: set VARNEX_QT_MINGW, or put shared/qt6-mingw beside the checkout"

version=$(sed -n 's/^project(Varnex VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
name=varnex-$version-windows-x64

# --- the cross build --------------------------------------------------------
step "configure"
varnex_configure_windows "$root" "$build" -DVARNEX_BUILD_TESTS=OFF

step "build"
cmake --build "$build" -j"$(nproc)" --target varnex varnex-cli Pixmosa_v103 VorEditableGrid_v104 \
  >"$build/build.log" 2>&1 || { tail -40 "$build/build.log"; fail "build failed"; }

# --- the package ------------------------------------------------------------
step "pack"
stage=$build/$name
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/samples" "$stage/licenses/qt"
cp "$build/windows/app/varnex.exe" "$build/cli/varnex-cli.exe" \
   "$build/zxscreen/Pixmosa_v103.dll" "$build/editgrid/VorEditableGrid_v104.dll" "$stage/"
for m in Core Gui Widgets PrintSupport; do cp "$qt/bin/Qt6$m.dll" "$stage/"; done
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-libgcc-file-name)")
cp "$gcc_runtime/libgcc_s_seh-1.dll" "$gcc_runtime/libstdc++-6.dll" \
   /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll /usr/x86_64-w64-mingw32/lib/zlib1.dll "$stage/"
cp "$root/samples/demo.opd" "$stage/samples/"
cp "$qt"/LICENSES/*.txt "$stage/licenses/qt/"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64-winpthreads.txt"
cp /usr/share/doc/libz-mingw-w64/copyright "$stage/licenses/zlib.txt"
if [ -n "${VARNEX_GIFLIB_MINGW:-}" ]; then
  cp "$VARNEX_GIFLIB_MINGW/share/licenses/giflib-COPYING" "$stage/licenses/giflib.txt"
fi
sed "s/@VERSION@/$version/g" "$root/packaging/windows/README.txt.in" |
  sed 's/$/\r/' >"$stage/README.txt"

# Both executables carry the icon, the version resource and the manifest
# (of one resource script); what Explorer and Windows read must be there.
for exe in varnex.exe varnex-cli.exe; do
  for text in "<longPathAware" PerMonitorV2 supportedOS asInvoker; do
    grep -q "$text" "$stage/$exe" || fail "$exe carries no manifest with $text"
  done
  strings -el "$stage/$exe" | grep -qx "$exe" || fail "$exe carries no version resource naming it"
  strings -el "$stage/$exe" | grep -qx "$version" || fail "$exe carries no version $version"
done

# The debug information of the executables and DLLs (the project's, Qt's
# and the compiler runtime's) is of no use to a user and about a third of
# the package; the exports, imports and resources stay.
before=$(du -sk "$stage" | cut -f1)
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
echo "stripped: $before KiB before, $(du -sk "$stage" | cut -f1) KiB after"

# Every DLL an executable or library of the package imports must be in the
# package or be part of Windows.
system_dll='^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|winspool\.drv|version|msvcrt|ws2_32|winmm|imm32|dwmapi|uxtheme|shcore|shlwapi|wtsapi32|authz|mpr|netapi32|userenv|d3d9|d3d11|dxgi|api-ms-win-.*)(\.dll)?$'
while IFS= read -r -d '' f; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p'); do
    lower=$(echo "$dll" | tr '[:upper:]' '[:lower:]')
    if ! echo "$lower" | grep -Eq "$system_dll" && [ ! -f "$stage/$dll" ]; then
      fail "${f#"$stage"/} needs $dll, which is not in the package"
    fi
  done
done < <(find "$stage" \( -name '*.exe' -o -name '*.dll' \) -print0)

(cd "$build" && zip -qr9 "$name.zip" "$name")
echo "made $build/$name.zip ($(du -k "$build/$name.zip" | cut -f1) KiB)"

[ $check = 1 ] || { step "done"; exit 0; }

# --- the check under Wine ---------------------------------------------------
step "wine prefix"
source "$root/tools/wine.sh"
varnex_wine_fresh_prefix "$build/wine"
# Xvfb runs no window manager; Wine then draws the windows' own frames and
# captions, so the grab shows the title bar as Windows would.
wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1

step "unpack into a folder with ’ and Cyrillic letters"
outside=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$outside"' EXIT
home="$outside/Вarnex’s тест"
mkdir -p "$home"
(cd "$home" && unzip -q "$build/$name.zip")
app="$home/$name"
cd "$app"

step "varnex-cli under Wine"
disk='Диск’€.opd'
txt='Программа – €’s.txt'
bin='Графика “udg” €.bin'
png='Экран’s €.png'
tap='Лента €’.tap'
cp samples/demo.opd "$disk"
cli() { wine64 ./varnex-cli.exe "$@" </dev/null; }
shown_version=$(cli --version | tr -d '\r')
[ "$shown_version" = "Varnex v$version" ] ||
  fail "varnex-cli --version says '$shown_version', not what its version resource holds"
cli catalog "$disk" | tr -d '\r' >catalog.txt
cat catalog.txt
grep -q "screen" catalog.txt || fail "catalog of the demo disk lists no screen"
[ "$(grep -c . catalog.txt)" -ge 5 ] || fail "catalog of the demo disk is short"
cli list "$disk" 1 | tr -d '\r' >listing.txt
grep -q "PRINT\|REM\|LET" listing.txt || fail "listing of file 1 holds no BASIC"
cli dump "$disk" 5 | tr -d '\r' >dump.txt
[ "$(grep -c . dump.txt)" -gt 100 ] || fail "dump of file 5 is short"
cli export "$disk" 1 "$txt"
cli export "$disk" 4 "$bin"
cli export "$disk" 5 "$png" --zoom 2
cli export-all "$disk" "$tap"
for f in "$txt" "$bin" "$png" "$tap"; do
  [ -s "$f" ] || fail "export did not write $f"
done
[ "$(stat -c %s "$bin")" = 32 ] || fail "the UDG export is not 32 bytes"
[ "$(identify -format "%m %wx%h" "$png")" = "PNG 512x384" ] || fail "the screen export is no 512x384 PNG"
leftovers=$(find . -name '*.tmp')
[ -z "$leftovers" ] || fail "side files left behind: $leftovers"
echo "exported: $txt, $bin, $png, $tap"

step "varnex.exe under Xvfb"
# Wine's desktop process keeps the display of the program that started it;
# the one started by the commands above has none. A new server, started
# within the X server below, starts a desktop on that display.
varnex_wine_stop
shot=$build/windows-main.png
rm -f "$shot"
export VARNEX_SHOT=$shot VARNEX_APP=$app
# The main window follows the warning that no floppy driver is present; the
# warning is answered with Return, then the main window is grabbed.
timeout 180 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  cd "$VARNEX_APP"
  export QT_QPA_PLATFORM=windows
  wine64 ./varnex.exe samples/demo.opd >"$VARNEX_APP/varnex.out" 2>&1 &
  wait_window() { # wait_window NAME COUNT: the newest of at least COUNT windows so named
    for _ in $(seq 1 120); do
      ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)
      if [ "$(echo "$ids" | grep -c .)" -ge "$2" ]; then echo "$ids" | tail -1; return 0; fi
      sleep 0.5
    done
    return 1
  }
  box=$(wait_window "Varnex v" 1) || {
    echo "no window appeared in $SECONDS s; the program said:"
    tail -20 "$VARNEX_APP/varnex.out"
    exit 1
  }
  echo "warning box: $box after $SECONDS s"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key --clearmodifiers Return
  for _ in $(seq 1 60); do
    main=$(xdotool search --onlyvisible --name "Varnex v" 2>/dev/null | tail -1 || true)
    if [ -n "$main" ] && [ "$main" != "$box" ]; then break; fi
    sleep 0.5
  done
  [ -n "$main" ] && [ "$main" != "$box" ] || { echo "no main window appeared"; exit 1; }
  sleep 3 # the catalogue fills and paints
  echo "main window: $main after $SECONDS s"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$VARNEX_SHOT"
  wineserver -k
'
[ -s "$shot" ] || fail "no picture of the main window"
colours=$(convert "$shot" -format %k info:)
echo "grabbed $(identify -format '%wx%h' "$shot"), $colours colours"
[ "$colours" -ge 16 ] || fail "the grabbed window looks blank ($colours colours)"
if [ $update_docs = 1 ]; then
  cp "$shot" "$root/docs/windows-main.png"
  echo "updated docs/windows-main.png"
fi

step "done"
echo "package: $build/$name.zip"
