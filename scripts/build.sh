#!/usr/bin/env bash
# Configures with the CMake preset PRESET (default: default; see CMakePresets.json) and builds
# into BUILD_DIR (default: the preset's folder) with JOBS parallel jobs (default: one a core):
# every target, or only TARGETS (names separated by spaces). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=$(bash scripts/build_dir.sh)
cmake --preset "${PRESET:-default}" -B "$dir" ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE=$BUILD_TYPE} "$@" >/dev/null
targets=()
for target in ${TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$dir" -j"${JOBS:-$(nproc)}" "${targets[@]}"
