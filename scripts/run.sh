#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmarks) and opens it in a window. Arguments go to the
# game (see README). Without a display it says how to run headless and ends without an error.
set -euo pipefail
cd "$(dirname "$0")/.."
TARGETS=varnel bash scripts/build.sh
headless=false
for arg in "$@"; do
    case "$arg" in
    --headless | --help | -h) headless=true ;;
    esac
done
if ! $headless && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    cat <<'TEXT'
varnel: no display to open a window on. Without a window, for example a dealt game as a picture:
  make run ARGS="--headless --data-dir $(mktemp -d) --start classic --quit-after 4 --screenshot /tmp/varnel.png"
or the game in a virtual window:
  xvfb-run make run
(build/varnel --help lists the options)
TEXT
    exit 0
fi
exec "${BUILD_DIR:-build}/varnel" "$@"
