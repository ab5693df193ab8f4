# Sourced by the web scripts. emcc's optimising passes load the acorn module: Debian's node-acorn
# puts it in Debian's node module folder, which a node from elsewhere does not search by itself.
# EM_CACHE stays unset: Debian's emscripten ships its libraries prebuilt in a frozen cache.
acorn_json=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$' || true)
node_modules=$(dirname "$(dirname "${acorn_json:-/usr/share/nodejs/acorn/package.json}")")
case ":${NODE_PATH:-}:" in
  *":$node_modules:"*) ;;
  *) export NODE_PATH="$node_modules${NODE_PATH:+:$NODE_PATH}" ;;
esac
unset acorn_json node_modules
