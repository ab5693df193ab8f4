#!/usr/bin/env bash
# Installs what the browser build and its tests need, all from Debian's packages, when missing:
#   emscripten (3.1.6, with Debian's clang/lld/llvm 14 and binaryen) and node-acorn, which its
#   optimising builds load; chromium for the headless browser tests; dpkg-dev for `apt-get source`,
#   with a deb-src entry added when none is configured (build_libs.sh compiles Debian's sources);
#   fonttools' pyftsubset cuts the page's fonts; python3-brotli for the test server's and the bench's brotli.
# Emscripten's own "ports" download at build time and are never used here.
# Then source scripts/web/env.sh before emcc (NODE_PATH for acorn).
set -euo pipefail
packages=(emscripten node-acorn chromium dpkg-dev fonts-noto-core fonts-noto-cjk fonts-dejavu-core fonttools python3-brotli)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt_get() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 "$@"; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  updated=1
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# `apt-get source` needs a deb-src entry for the same suites as the binary ones.
has_src() {
  grep -rqsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
    grep -rqsE '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources
}
if ! has_src; then
  . /etc/os-release
  src=/etc/apt/sources.list.d/debian-src.sources
  echo "Adding $src for apt-get source"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$VERSION_CODENAME" "$VERSION_CODENAME" | $sudo tee "$src" >/dev/null
  updated=0
fi
# The source lists arrive with an update; fetch them once when they are not there yet.
if [ $updated -eq 0 ] && ! apt-cache showsrc pugixml 2>/dev/null | grep -q '^Package:'; then
  apt_get update -qq
fi
