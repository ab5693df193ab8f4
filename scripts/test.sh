#!/usr/bin/env bash
# Builds and runs every test. BUILD_DIR and extra cmake arguments as for build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh "$@"
dir=$(bash scripts/build_dir.sh)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 600
