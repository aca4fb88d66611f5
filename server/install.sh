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

# While npm installs, the step that its SQLite module's build is at, and how long the install has taken: the
# compiling of SQLite alone takes a minute or two, in which npm itself says nothing. A line every ten seconds on a
# terminal, which each overwrites, else every thirty.
show_install() {
  local log=$1 npm=$2 every=30 started=$SECONDS ticks=0 step steps
  [ -t 1 ] && every=10
  while sleep 1 && kill -0 "$npm" 2>/dev/null; do
    [ $((++ticks % every)) -eq 0 ] || continue
    steps=$(grep -cE '^  [A-Z_]+\(target\) ' "$log" || true)
    step=$(grep -oE '^  (CC|CXX|SOLINK_MODULE)\(target\) .*' "$log" | tail -n 1 | sed -E 's/^  ([A-Z_]+)\(target\) .*\/([^/]+)$/\1 \2/' || true)
    step=${step/#CC /compiling }
    step=${step/#CXX /compiling }
    step=${step/#SOLINK_MODULE /linking }
    local line="server: installing its packages, $((SECONDS - started)) s"
    [ -z "$step" ] || line+=": the SQLite module at step $steps, $step"
    if [ -t 1 ]; then printf '\r%s\033[K' "$line"; else echo "$line"; fi
  done
  [ ! -t 1 ] || echo
}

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
  # The install scripts in the foreground, so that their steps reach the log as they go.
  (cd "$cache" && exec env npm_config_nodedir="$prefix" npm_config_build_from_source=true JOBS=2 \
    npm ci --no-audit --no-fund --foreground-scripts >install.log 2>&1) &
  local npm=$!
  show_install "$cache/install.log" "$npm"
  if ! wait "$npm"; then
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
