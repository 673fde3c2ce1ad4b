#!/usr/bin/env bash
# Whole-process time of `varnex-cli list` against Debian's listbasic
# (fuse-emulator-utils) on the same 45 KB BASIC program: the benchmark
# program written once as an Opus disk and once as a tape.
#   tools/compare-listbasic.sh [RUNS] [BUILD_DIR]   (defaults 50, build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-50}"
build="${2:-build}"

if ! command -v listbasic >/dev/null; then
  echo "compare-listbasic: listbasic is not installed (Debian package fuse-emulator-utils)" >&2
  exit 1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G "Unix Makefiles" >/dev/null
fi
cmake --build "$build" --target varnex-cli mkbenchfiles >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/basic/mkbenchfiles" "$work/bench.opd" "$work/bench.tap"
cli="$build/cli/varnex-cli"

# Both must list the same number of lines, or the comparison means nothing.
ours=$("$cli" list "$work/bench.opd" 1 | wc -l)
theirs=$(listbasic "$work/bench.tap" | wc -l)
echo "lines listed: varnex-cli $ours, listbasic $theirs"

# Mean wall time of one run in microseconds.
time_runs() {
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

"$cli" list "$work/bench.opd" 1 >/dev/null # warm the caches for both
listbasic "$work/bench.tap" >/dev/null
ours_us=$(time_runs "$cli" list "$work/bench.opd" 1)
theirs_us=$(time_runs listbasic "$work/bench.tap")
echo "varnex-cli list: ${ours_us} us per run (mean of $runs)"
echo "listbasic:       ${theirs_us} us per run (mean of $runs)"
