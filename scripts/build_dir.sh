#!/usr/bin/env bash
# The build folder of a run: BUILD_DIR when set, else the folder of the preset PRESET (build/ for
# the default one, build-NAME for the others, as CMakePresets.json names them).
preset=${PRESET:-default}
if [ -n "${BUILD_DIR:-}" ]; then
  echo "$BUILD_DIR"
elif [ "$preset" = default ]; then
  echo build
else
  echo "build-$preset"
fi
