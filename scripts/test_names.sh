#!/usr/bin/env bash
# Fails when a test name in BUILD_DIR (default build/) is not readable: only letters, digits and
# _ . / are allowed, and a parameterised case must not be named by its index (give
# INSTANTIATE_TEST_SUITE_P a name generator; tests/support/TestNames.h has the pieces).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
names=$(ctest --test-dir "$dir" -N | sed -n -E 's/^ *Test +#[0-9]+: //p')
if [ -z "$names" ]; then
  echo "no tests listed in $dir"
  exit 1
fi
bad=$(grep -vE '^[A-Za-z0-9_./]+$' <<<"$names" || true)
bad+=$(grep -E '/[0-9]+$' <<<"$names" || true)
if [ -n "$bad" ]; then
  echo "test names that are not readable:"
  echo "$bad"
  exit 1
fi
