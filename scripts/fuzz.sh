#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan on) into build-fuzz/ and runs each for
# SECONDS (the first argument, default 20) from its seed corpus in tests/fuzz/corpus/<target>/.
# New inputs go to build-fuzz/corpus/<target>/, never into the repository; a failing input is
# kept as build-fuzz/crash-<target>-* and the run stops with its report.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
bash scripts/deps.sh
dir=${BUILD_DIR:-build-fuzz}
cmake --preset fuzz -B "$dir" >/dev/null
targets=$(cd tests/fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
cmake --build "$dir" --target $targets -j"${JOBS:-$(nproc)}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in $targets; do
  name=${t#fuzz_}
  mkdir -p "$dir/corpus/$name"
  echo "== $t: ${seconds} s"
  status=0
  "$dir/tests/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$dir/crash-$name-" \
    "$dir/corpus/$name" "tests/fuzz/corpus/$name" >"$dir/fuzz-$name.log" 2>&1 || status=$?
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units)" "$dir/fuzz-$name.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$dir/fuzz-$name.log"
    echo "$t failed; the input is in $dir/crash-$name-*"
    exit 1
  fi
done
