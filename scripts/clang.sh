#!/usr/bin/env bash
# Builds everything (benchmarks included) with clang++ and warnings as errors into build-clang,
# then runs every test there: the two compilers warn about different things and optimise
# differently, and the tree must pass with both.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET=clang bash scripts/test.sh "$@"
