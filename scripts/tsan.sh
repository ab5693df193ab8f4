#!/usr/bin/env bash
# Builds the service and game-logic tests with ThreadSanitizer into build-tsan and runs them: the
# HTTP worker, work posted from other threads, the host's entry points and the catalogue's worker
# must show no data race; of the scene tests, those of the solver's worker and of the game that
# uses it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=${BUILD_DIR:-build-tsan}
cmake --preset tsan -B "$dir" "$@" >/dev/null
cmake --build "$dir" --target test_services test_game test_progress test_promo test_scene -j"${JOBS:-$(nproc)}"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export TSAN_OPTIONS=halt_on_error=1
"$dir/tests/test_services"
# The solver's own searches run on one thread (its worker is tested in test_scene).
"$dir/tests/test_game" --gtest_filter=-BoardSolver.*
"$dir/tests/test_progress"
"$dir/tests/test_promo"
"$dir/tests/test_scene" --gtest_filter='SolverWorker*:SolverPlay*'
