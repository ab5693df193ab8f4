#!/usr/bin/env bash
# Builds the browser page into build-web/game/page/ (index.html, varnel.js, varnel.wasm, varnel.data):
# the browser toolchain and the libraries from Debian's sources (deps.sh, build_libs.sh), the
# page's font table from this machine's fontconfig (the native build's varnel-font-table), then
# the game with emcmake in build-web/game; the fonts are cut to the game's characters (subset_fonts.py). Serve build-web/game/page/ on 127.0.0.1 and open index.html.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
bash scripts/web/deps.sh
bash scripts/web/build_libs.sh
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8

# The fonts the native build draws each font name with, so that labels measure the same.
bash scripts/deps.sh
native=${BUILD_DIR:-build}
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$native" --target varnel-font-table -j"$jobs"
"$native/varnel-font-table" "$root/build-web/fonts" /fonts
# The page's fonts: those cut to the characters of the game's texts (a few hundred kB, not 21 MB).
/usr/bin/python3 scripts/web/subset_fonts.py "$root/build-web/fonts" "$root/build-web/page-fonts"

. scripts/web/env.sh
emcmake cmake -S . -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEL_BENCH=OFF \
  -DVARNEL_WEB_FONTS="$root/build-web/page-fonts" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build-web/game -j"$jobs"
ls -l build-web/game/page
