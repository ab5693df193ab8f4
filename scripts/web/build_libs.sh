#!/usr/bin/env bash
# Compiles the libraries the game needs that have no browser form on this machine from Debian's
# sources with emcc: pugixml (property lists), jsoncpp (the catalogue and node records), and the
# text stack the native backends measure and draw labels with, so that a label has the same size
# in the browser: FreeType, HarfBuzz, SDL2 (only its surfaces and files: no video, audio or
# events) and SDL2_ttf. Into WEB_LIBS (default build-web/libs): <name>/include, <name>/lib/*.a,
# <name>/lib/pkgconfig or cmake; each library finds the ones listed before it.
# The version is the one of the native -dev package when that is installed, so both builds use
# the same library. A stamp per library skips the work when version and flags are unchanged.
# Link the page with the same flags family: built single-threaded (no -pthread), no exceptions
# caught (emcc's default), no Emscripten ports.
# Usage: scripts/web/build_libs.sh [--force]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=${WEB_LIBS:-$root/build-web/libs}
srcdir=$root/build-web/src
cflags=${WEB_LIB_CFLAGS:--O2}
force=0
[ "${1:-}" = "--force" ] && force=1

# One line each: name, Debian source package, native -dev package, cmake options. The text stack
# is configured as Debian configures it where that changes glyph metrics (HarfBuzz shaping in
# SDL2_ttf, FreeType's default hinting), and without what the page never reads (compressed or
# colour fonts, threads, SDL's devices).
sdl_off="-DSDL_AUDIO=OFF -DSDL_VIDEO=OFF -DSDL_RENDER=OFF -DSDL_EVENTS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF
 -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_THREADS=OFF -DSDL_TIMERS=OFF -DSDL_LOADSO=OFF -DSDL_SENSOR=OFF
 -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_PTHREADS=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF"
libs=(
  "pugixml pugixml libpugixml-dev -DPUGIXML_BUILD_TESTS=OFF"
  "jsoncpp libjsoncpp libjsoncpp-dev -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DJSONCPP_WITH_EXAMPLE=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF"
  "freetype freetype libfreetype-dev -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  "harfbuzz harfbuzz libharfbuzz-dev -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF"
  "sdl2 libsdl2 libsdl2-dev -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON ${sdl_off//$'\n'/}"
  "sdl2_ttf libsdl2-ttf libsdl2-ttf-dev -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF"
)

# The wanted version: the native package's source version, else what apt offers.
wanted_version() {
  local src=$1 dev=$2 v
  v=$(dpkg-query -W -f='${source:Package}=${source:Version}' "$dev" 2>/dev/null || true)
  case $v in "$src="?*) echo "${v#*=}" && return ;; esac
  apt-cache showsrc "$src" 2>/dev/null | sed -n 's/^Version: //p' | head -n1
}

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
bash "$root/scripts/web/deps.sh"
. "$root/scripts/web/env.sh"
emver=$(emcc -dumpversion)
built=()
for entry in "${libs[@]}"; do
  read -r -a f <<<"$entry"
  name=${f[0]} src=${f[1]} dev=${f[2]}
  opts=("${f[@]:3}")
  dest=$out/$name
  stamp=$dest/.built
  version=$(wanted_version "$src" "$dev")
  if [ -z "$version" ]; then
    echo "build_libs: no source of $src is known to apt (run scripts/web/deps.sh)" >&2
    exit 1
  fi
  want="$src $version emcc $emver flags $cflags ${opts[*]} after ${built[*]}"
  prefixes=$(IFS=';' && echo "${built[*]}")
  built+=("$dest")
  if [ $force -eq 0 ] && [ "$(cat "$stamp" 2>/dev/null)" = "$want" ]; then
    echo "build_libs: $name $version up to date"
    continue
  fi
  echo "build_libs: building $name $version"
  upstream=${version#*:}
  upstream=${upstream%-*}
  tree=$srcdir/$src-$upstream
  if [ ! -d "$tree" ] || [ "$(cat "$tree/.version" 2>/dev/null)" != "$version" ]; then
    rm -rf "$tree"
    mkdir -p "$srcdir"
    (cd "$srcdir" && apt-get source -qq "$src=$version" >/dev/null 2>&1) || {
      echo "build_libs: apt-get source $src=$version failed" >&2
      exit 1
    }
    echo "$version" >"$tree/.version"
  fi
  work=$root/build-web/obj/$name
  rm -rf "$work" "$dest"
  mkdir -p "$work"
  emcmake cmake -S "$tree" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$cflags -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$cflags -DNDEBUG" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_PREFIX_PATH="$prefixes" -DCMAKE_FIND_ROOT_PATH="$prefixes" \
    -DCMAKE_INSTALL_PREFIX="$dest" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include \
    "${opts[@]}" >"$work.log" 2>&1 || {
    echo "build_libs: configuring $name failed, see $work.log" >&2
    exit 1
  }
  cmake --build "$work" -j"$jobs" >>"$work.log" 2>&1 && cmake --install "$work" >>"$work.log" 2>&1 || {
    echo "build_libs: building $name failed, see $work.log" >&2
    exit 1
  }
  echo "$want" >"$stamp"
done
