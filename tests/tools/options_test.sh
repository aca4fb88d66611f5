#!/usr/bin/env bash
# The entry scripts refuse an option given twice, one without its value, an unknown one, and options that exclude
# each other, with a line that names it and status 2, before they install or build anything.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

# A copy of the scripts alone, so that one which took its options after all finds nothing to install or build.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools"
cp play check "$work/"
cp tools/setup.sh "$work/tools/"
cd "$work"
passed=0 failed=0

# refused WORDS COMMAND...: COMMAND ends with status 2 and prints WORDS.
refused() {
  local words=$1 shown ended=0
  shift
  shown=$("$@" 2>&1 </dev/null) || ended=$?
  if [ "$ended" -eq 2 ] && grep -qF -- "$words" <<<"$shown"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "$*" "ended $ended, printed:" "$shown"
  fi
}

#       what is said                                    the command
refused "./play: --server is given twice"               ./play --server ws://127.0.0.1:1 --server ws://127.0.0.1:2
refused "./play: --offline is given twice"              ./play --offline --offline
refused "./play: --data is given twice"                 ./play --data /tmp/a --build-only --data /tmp/b
refused "./play: --offline --server cannot be given"    ./play --offline --server ws://127.0.0.1:1
refused "./play: --offline --server cannot be given"    ./play --server ws://127.0.0.1:1 --offline
refused "./play: --server needs a value"                ./play --server --offline
refused "./play: --data needs a value"                  ./play --data
refused "./play: unknown option --fast"                 ./play --fast
refused "./play: unknown option --"                     ./play -- --offline
refused "./check: --help is given twice"                ./check --help --help
refused "./check: unknown option extra"                 ./check --help extra

# A step's own options, as the check and CI give them.
# shellcheck disable=SC2016
refused 'step twice: --limit is given twice' bash -c 'source tools/setup.sh && step twice --limit 1 --limit 2 -- true'

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
