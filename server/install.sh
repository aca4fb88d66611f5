#!/usr/bin/env bash
# Gives the server its node_modules. They are built once for each lock file and Node version in the
# user's cache folder and linked from there, so a further checkout is ready at once. The link names this
# machine's cache, so it is the checkout's own and never committed.
set -euo pipefail
[ $# -eq 0 ] || { echo "Usage: server/install.sh (it takes no options)" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)

for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "server: $tool is not installed" >&2; exit 1; }
done
# Debian 12's own Node is 18, the oldest that the server and its tests are made for.
if [ "$(node -p 'process.versions.node.split(".")[0]')" -lt 18 ]; then
  echo "server: Node $(node --version) is older than 18, which the server needs" >&2
  exit 1
fi

key=$( (cat "$here/package-lock.json"; node --version) | sha256sum | cut -c1-16)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/korvane/server-$key"
mkdir -p "$cache"

install_packages() {
  echo "server: installing its packages (SQLite is compiled, which takes a minute or two)"
  cp "$here/package.json" "$here/package-lock.json" "$here/.npmrc" "$cache"
  # The SQLite module is compiled against this Node's own headers, so that npm fetches nothing else.
  local prefix
  prefix=$(dirname "$(dirname "$(readlink -f "$(command -v node)")")")
  if [ ! -f "$prefix/include/node/node.h" ]; then
    echo "server: Node's headers are missing from $prefix/include/node (Debian: libnode-dev)" >&2
    return 1
  fi
  if ! (cd "$cache" && npm_config_nodedir="$prefix" npm_config_build_from_source=true JOBS=2 \
    npm ci --no-audit --no-fund >install.log 2>&1); then
    tail -n 20 "$cache/install.log" >&2
    echo "server: the installation failed (see $cache/install.log)" >&2
    return 1
  fi
  touch "$cache/complete"
}

(
  flock 9
  [ -f "$cache/complete" ] || install_packages
) 9>"$cache/lock"

[ -L "$here/node_modules" ] || rm -rf "$here/node_modules"
ln -sfn "$cache/node_modules" "$here/node_modules"
