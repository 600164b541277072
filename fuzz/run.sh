#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for the
# given number of seconds (default 60), one after the other, each starting
# from its corpus (fuzz/corpus/<target>/, a few valid inputs) and its saved
# regressions (fuzz/regressions/<target>/). What a run adds to the corpus
# goes to build-fuzz/corpus/<target>/, kept for the next run, so the
# sources hold only the seeds.
#
#   fuzz/run.sh        # 60 s per target
#   fuzz/run.sh 20     # 20 s per target
#
# A target that finds a crash, a hang, a leak or a broken invariant stops
# with the fuzzer's report and leaves the input as build-fuzz/findings/
# <target>/crash-... (or timeout-..., leak-..., oom-...); the script goes on
# with the next target and exits 1 at the end. Minimise a finding with
#   build-fuzz/fuzz/fuzz_<target> -minimize_crash=1 -runs=10000 <input>
# and keep it under fuzz/regressions/<target>/.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:-60}"
# The layer needs clang 16's std::source_location (clang 14 has none).
compiler="${RECIO_FUZZ_CXX:-clang++-16}"
targets=(list_input_amber list_input_cobalt list_input_slate format binary_records console)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRECIO_FUZZ=ON -DRECIO_BUILD_TESTS=OFF -DRECIO_BUILD_BENCHMARKS=OFF >/dev/null || exit 1
cmake --build build-fuzz -j 2 --target "${targets[@]/#/fuzz_}" || exit 1

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  findings="build-fuzz/findings/$target"
  mkdir -p "$corpus" "$findings"
  regressions=()
  [ -d "fuzz/regressions/$target" ] && regressions=("fuzz/regressions/$target")
  echo "fuzz: $target for ${seconds}s"
  if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=4096 -print_final_stats=1 -artifact_prefix="$findings/" \
      "$corpus" "fuzz/corpus/$target" "${regressions[@]}" 2>"build-fuzz/findings/$target.log"; then
    failed+=("$target")
    tail -n 60 "build-fuzz/findings/$target.log"
  else
    grep -E "^stat::number_of_executed_units|^Done" "build-fuzz/findings/$target.log" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (see build-fuzz/findings/)"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a finding"
