#!/bin/bash
# Cross-builds the Qt Test suites of the two controls and of the program's
# windows for Windows (MinGW-w64, the Windows Qt in ../shared/qt6-mingw or
# $VARNEX_QT_MINGW) and runs each under Wine on the offscreen platform. The
# suites are those the build labels "wine-qt" (every Qt suite that does not
# say why not: see varnex_add_qttest in tests/CMakeLists.txt). Ends with what
# it did not test: the suites left out, with their reasons, and each test a
# suite skipped, with its reason; the same lines are added to the file
# $VARNEX_NOT_TESTED names, when set.
# Exit status 1 when a suite fails or does not finish.
#
#   tools/test-windows-qt.sh            build in build-win-qttest and run
# Installs what it lacks.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNEX_WIN_QTTEST_BUILD:-$root/build-win-qttest}
source "$root/tools/packages.sh"
# The Linux Qt gives the host tools (moc, uic) of the cross build; Wine's
# own fonts stand in for Windows' UI fonts.
varnex_need_packages test-windows-qt cmake make g++-mingw-w64-x86-64-posix libz-mingw-w64-dev \
  qt6-base-dev googletest wine64 fonts-wine
source "$root/tools/windows-qt.sh"
varnex_find_windows_qt "$root"
varnex_find_windows_giflib "$root"
if [ -z "$qt" ]; then
  echo "test-windows-qt: no Windows Qt found: set VARNEX_QT_MINGW, or put shared/qt6-mingw beside the checkout" >&2
  exit 1
fi

started=$SECONDS
varnex_configure_windows "$root" "$build" -DVARNEX_BUILD_TESTS=ON

# CTest's listing of the build: "run NAME" for each suite labelled wine-qt
# (its program is the target of the same name), "left-out NAME: REASON" for
# each Qt suite that gives a reason instead.
listing=$(ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    labels = [l for p in test.get("properties", []) if p["name"] == "LABELS" for l in p["value"]]
    if "wine-qt" in labels:
        print("run", test["name"])
    for label in labels:
        if label.startswith("no-wine: "):
            print("left-out %s: %s" % (test["name"], label[len("no-wine: "):]))
')
mapfile -t suites < <(sed -n 's/^run //p' <<<"$listing")
mapfile -t left_out < <(sed -n 's/^left-out //p' <<<"$listing")
if [ ${#suites[@]} = 0 ]; then
  echo "test-windows-qt: the build labels no suite wine-qt" >&2
  exit 1
fi
cmake --build "$build" -j"$(nproc)" --target "${suites[@]}" >"$build/build.log" 2>&1 ||
  { tail -40 "$build/build.log"; echo "test-windows-qt: build failed" >&2; exit 1; }
echo "built in $((SECONDS - started)) s"

source "$root/tools/wine.sh"
varnex_wine_fresh_prefix "$build/wine"
# The DLLs the suites import: Qt, the MinGW runtime, zlib and the controls.
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-libgcc-file-name)")
export WINEPATH="Z:$qt/bin;Z:$gcc_runtime;Z:/usr/x86_64-w64-mingw32/lib;Z:$build/zxscreen;Z:$build/editgrid"
# Wine hands a program no Unix variable whose name starts with QT_ (so that a
# host's Qt settings cannot reach Windows programs); WINEQT_X reaches it as
# QT_X. Without this the suites run on the windows platform plugin with no
# display, where no window can be made: they then fail or hang.
export WINEQT_QPA_PLATFORM=offscreen WINEQT_PLUGIN_PATH="Z:$qt/plugins"

echo "Wine ready after $((SECONDS - started)) s"

logs=$build/qttest-logs
rm -rf "$logs"
mkdir -p "$logs"
failed=()
while IFS= read -r exe; do
  name=$(basename "$exe" .exe)
  t=$SECONDS
  # Qt Test's own output goes to a file: what a Windows program writes to a
  # pipe under Wine is not always flushed before it ends.
  # Rarely, a suite ends at once with status 1, not a word and no log (seen
  # once, in a CI run; a hundred runs since did not repeat it): Wine failed
  # to start it, or Qt Test could not make its log file, which it does
  # before any test. Either way no test ran: only such a run is tried
  # again, once, and the output says so. A suite that ran and failed is
  # never run twice.
  for attempt in 1 2; do
    rm -f "$logs/$name.txt"
    status=0
    (cd "$(dirname "$exe")" &&
      timeout 300 wine64 "./$name.exe" -o "Z:$logs/$name.txt,txt" </dev/null >"$logs/$name.out" 2>&1) || status=$?
    [ $status != 0 ] && [ ! -e "$logs/$name.txt" ] && [ $attempt = 1 ] || break
    echo "$name: did not start (status $status, said: $(head -c 300 "$logs/$name.out")); trying again"
  done
  totals=$(grep -h '^Totals' "$logs/$name.txt" 2>/dev/null || echo "no totals")
  echo "$name: status $status, $((SECONDS - t)) s, $totals"
  if [ $status != 0 ]; then
    grep -h -A3 '^FAIL' "$logs/$name.txt" 2>/dev/null || tail -20 "$logs/$name.out"
    failed+=("$name")
  fi
done < <(for s in "${suites[@]}"; do find "$build/tests" -name "$s.exe"; done)
# A suite that was not built must not pass unnoticed.
for s in "${suites[@]}"; do
  [ -n "$(find "$build/tests" -name "$s.exe")" ] || { echo "$s: not built"; failed+=("$s"); }
done

echo "test-windows-qt: ${#suites[@]} suites in $((SECONDS - started)) s"
# What was not tested, in Qt Test's words: "SKIP   : Class::test() reason".
not_tested=()
for s in "${left_out[@]}"; do not_tested+=("Qt suite not run under Wine: $s"); done
for s in "${suites[@]}"; do
  while IFS= read -r line; do
    not_tested+=("$s under Wine skipped ${line#SKIP*: }")
  done < <(tr -d '\r' <"$logs/$s.txt" 2>/dev/null | grep '^SKIP')
done
for line in "${not_tested[@]}"; do echo "test-windows-qt: not tested: $line"; done
if [ -n "${VARNEX_NOT_TESTED:-}" ] && [ ${#not_tested[@]} -gt 0 ]; then
  printf '%s\n' "${not_tested[@]}" >>"$VARNEX_NOT_TESTED"
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "test-windows-qt: failed: ${failed[*]}" >&2
  exit 1
fi
