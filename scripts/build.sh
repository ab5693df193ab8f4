#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/) with JOBS parallel jobs (default: one a
# core): every target, or only TARGETS (names separated by spaces). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=${BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
targets=()
for target in ${TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$dir" -j"${JOBS:-$(nproc)}" "${targets[@]}"
