#!/usr/bin/env bash
# Builds every libFuzzer program (tests/fuzz/<name>_fuzz.cpp) with clang++ in build-fuzz and runs
# each for a short time over its seed corpus tests/fuzz/corpus/<name>/.
# Usage: scripts/fuzz.sh [seconds per program, default 20] [name ...]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-20}
shift || true

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=Release -DKL_FUZZ=ON -DKL_BUILD_TESTS=OFF -DKL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_all

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in tests/fuzz/*_fuzz.cpp; do
    [ -e "$src" ] || continue
    n=$(basename "$src" _fuzz.cpp)
    names+=("$n")
  done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for n in "${names[@]}"; do
  seeds=tests/fuzz/corpus/$n
  work=build-fuzz/corpus/$n  # new inputs go here; the checked-in seeds stay untouched
  mkdir -p "$work" "$seeds"
  echo "== $n (${secs}s)"
  build-fuzz/fuzz/"${n}_fuzz" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/${n}-" "$work" "$seeds"
done
