#!/usr/bin/env bash
# Whole-process time of `varnex-cli list` against Debian's listbasic
# (fuse-emulator-utils) on the same 45 KB BASIC program: the benchmark
# program written once as an Opus disk and once as a tape.
#   tools/compare-listbasic.sh [RUNS] [BUILD_DIR]   (defaults 50, build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-50}"
build="${2:-build}"
source tools/packages.sh
varnex_need_packages compare-listbasic fuse-emulator-utils cmake make g++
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

# Mean wall-clock and CPU (user + system) time of one run. On a busy machine
# the wall time mostly measures waiting for a core; the CPU time does not.
time_runs() {
  local TIMEFORMAT='%R %U %S' t real user sys
  t=$({ time (for ((i = 0; i < runs; i++)); do "$@" >/dev/null; done); } 2>&1)
  read -r real user sys <<<"$t"
  awk -v r="$real" -v u="$user" -v s="$sys" -v n="$runs" \
    'BEGIN { printf "%.2f ms wall, %.2f ms CPU per run", r * 1000 / n, (u + s) * 1000 / n }'
}

"$cli" list "$work/bench.opd" 1 >/dev/null # warm the caches for both
listbasic "$work/bench.tap" >/dev/null
echo "varnex-cli list: $(time_runs "$cli" list "$work/bench.opd" 1) (mean of $runs)"
echo "listbasic:       $(time_runs listbasic "$work/bench.tap") (mean of $runs)"
