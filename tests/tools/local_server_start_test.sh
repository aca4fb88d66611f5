#!/usr/bin/env bash
# ./play's local server is waited for until it says where it listens, however long a busy machine takes to start
# it: a server that is slow to start is played against, what it says first is shown, and one that ends without
# listening is told as such, with what it said. A stand-in for node plays each server.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

# A copy of the scripts, whose server needs nothing installed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools" "$work/server" "$work/bin"
cp tools/setup.sh "$work/tools/"
printf '#!/bin/sh\n' >"$work/server/install.sh"
chmod +x "$work/server/install.sh"
passed=0 failed=0

# started HOW SERVER WORDS...: with SERVER as what node runs, the local server's start prints each of WORDS.
started() {
  local how=$1 server=$2 shown word missing=()
  shift 2
  printf '#!/bin/bash\n%s\n' "$server" >"$work/bin/node"
  chmod +x "$work/bin/node"
  shown=$(cd "$work" && PATH="$work/bin:$PATH" bash -c '
    source tools/setup.sh
    start_local_server "$1" && echo "playing against $server_url"' _ "$work/data" 2>&1) || true
  for word in "$@"; do
    grep -qF -- "$word" <<<"$shown" || missing+=("$word")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "$how" "did not print: ${missing[*]}; printed:" "$shown"
  fi
}

# Each server sleeps last in its own process, so that the shell's end ends it.
#       how                          what node runs, and what is printed
started "a server slow to start" \
  'sleep 16; echo "listening on http://127.0.0.1:4321"; exec sleep 600' \
  "playing against ws://127.0.0.1:4321"
started "a server that says something first" \
  'echo "opening the database"; echo "listening on http://127.0.0.1:4322"; exec sleep 600' \
  "opening the database" "playing against ws://127.0.0.1:4322"
started "a server that ends without listening" \
  'echo "server: listen EADDRINUSE: address already in use 127.0.0.1:25502" >&2; exit 1' \
  "EADDRINUSE" "The local server did not start."

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
