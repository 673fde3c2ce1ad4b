#!/usr/bin/env bash
# Start-up of the real program, whole process, in a real X server: from the
# command to the main window shown with the demo disk listed. The floppy
# layer's simulated drive is given so that no driver warning stands between.
#   tools/bench-startup.sh [RUNS]      (default 9; prints each run and the median)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
source tools/packages.sh
varnex_need_packages bench-startup xvfb xauth xdotool
varnex=${VARNEX:-build/windows/app/varnex}
[ -x "$varnex" ] || { echo "build the program first (cmake --build build --target varnex)"; exit 1; }
if [ -z "${BENCH_INSIDE_X:-}" ]; then
  BENCH_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
times=()
for i in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  "$varnex" --floppy-image samples/demo.opd samples/demo.opd >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "Varnex v2\.0\.0 - \[" >/dev/null 2>&1; do :; done
  end=$(date +%s%N)
  kill $pid; wait $pid 2>/dev/null || true
  ms=$(( (end - start) / 1000000 ))
  times+=("$ms")
  echo "run $i: ${ms} ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
echo "start to main window shown (median of $runs): ${median} ms"
