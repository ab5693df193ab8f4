#!/usr/bin/env bash
# Builds and opens the game in a window. Arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/varnel "$@"
