#!/usr/bin/env bash
# Installs what is missing, builds Varnex with its tests and runs them.
#   tools/test.sh            normal build in build/
#   tools/test.sh --sanitize AddressSanitizer + UBSan build in build-asan/
# The tests skipped, each with its reason, are added to the file
# $VARNEX_NOT_TESTED names, when set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

build=build
flags=()
what="tests"
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  what="sanitizer tests"
  flags=(-DVARNEX_SANITIZE=ON -DVARNEX_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
fi

cmake -S . -B "$build" -G "Unix Makefiles" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
junit=$PWD/$build/ctest-results.xml
rm -f "$junit"
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600 --output-junit "$junit" ||
  status=$?
if [ -n "${VARNEX_NOT_TESTED:-}" ] && [ -f "$junit" ]; then
  python3 tools/skipped-tests.py "$junit" | sed "s/^/$what skipped /" >>"$VARNEX_NOT_TESTED"
fi
exit $status
