#!/usr/bin/env bash
# A short, bounded fuzzing run of every libFuzzer target the build produces
# (fuzz/<folder>/). Built with clang in build-fuzz/, the engine libraries
# instrumented too. Fails on the first crash, leak or hang; the input that
# caused it is left in build-fuzz/crashes/ to be kept as a regression case.
#   tools/fuzz-smoke.sh [SECONDS_PER_TARGET]   (default 30)
# VARNEX_FUZZ_BUILD names another build folder, so that several people
# sharing one checkout do not build over each other.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${VARNEX_FUZZ_SECONDS:-30}}"
build="${VARNEX_FUZZ_BUILD:-build-fuzz}"
source tools/packages.sh
varnex_need_packages fuzz-smoke clang libclang-rt-14-dev cmake make

cmake -S . -B "$build" -G "Unix Makefiles" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DVARNEX_FUZZ=ON -DVARNEX_BUILD_GUI=OFF -DVARNEX_BUILD_TESTS=OFF \
  -DVARNEX_BUILD_BENCHMARKS=OFF >/dev/null
# Only the fuzz targets (fuzz_*) and what they link are built.
mapfile -t names < <(cmake --build "$build" --target help |
  sed -n 's/^\.\.\. \(fuzz_[A-Za-z0-9_]*\).*/\1/p' | sort -u)
if [ "${#names[@]}" -eq 0 ]; then
  echo "fuzz-smoke: no fuzz targets are defined" >&2
  exit 1
fi
cmake --build "$build" -j"$(nproc)" --target "${names[@]}"

mapfile -t targets < <(find "$build/fuzz" -type f -perm -u+x -name 'fuzz_*' | sort)
if [ "${#targets[@]}" -eq 0 ]; then
  echo "fuzz-smoke: no fuzz targets were built" >&2
  exit 1
fi

mkdir -p "$build/crashes"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # Seed inputs kept beside the target's sources, when there are any.
  seeds=()
  src_dir=$(dirname "${target#"$build"/}")
  [ -d "$src_dir/seeds" ] && seeds+=("$src_dir/seeds")
  echo "fuzz-smoke: $name for ${seconds}s"
  log="$build/$name.log"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -len_control=0 \
      -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 \
      "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz-smoke: $name failed; the input is kept in $build/crashes/" >&2
    exit 1
  fi
  tail -n 6 "$log"
done
echo "fuzz-smoke: ${#targets[@]} target(s) ran without a crash"
