#!/usr/bin/env bash
# The wording check reads every text of our own that a play script shows, in either language, though no line of
# the script looks at it: each planted fault is named with its label, and a text that reads right passes.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh
passed=0 failed=0

# LANGUAGE TEXT FLAW: FLAW empty for a text that reads right.
cases=(
  "English|The name needs at least 3 character.|counts 3 in the singular \"character\""
  "English|Reach 15 Level|counts 15 in the singular \"Level\""
  "English|Finish 3 Quest|counts 3 in the singular \"Quest\""
  "English|You have received:  +270 gems|has two spaces in a row"
  "Spanish|Has recibido: +270 gema|counts 270 in the singular \"gema\""
  "Spanish|Visita la Shop|reads English: \"Shop\""
  "English|You have received: +270 gems|"
  "Spanish|Has recibido: +270 gemas|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r language text flaw <<<"$case"
  script="start Range
spawn under \"UI Root\" {name: Planted, position: [0, 300], Label: {text: \"$text\", size: [600, 40]}}
wait 1"
  shown=$(build/bin/drive --language "$language" run - <<<"$script" 2>&1 || true)
  if [ -n "$flaw" ] && grep -qF "shown: UI Root/Planted \"$text\" $flaw" <<<"$shown"; then
    passed=$((passed + 1))
  elif [ -z "$flaw" ] && grep -q "^1 passed, 0 failed" <<<"$shown"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "$language \"$text\"" "expected ${flaw:-no flaw}; drive printed:" "$shown"
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
