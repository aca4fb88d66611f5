#!/usr/bin/env bash
# The wording check reads every text of our own that a play script shows, in either language, though no line of
# the script looks at it, whether it fits its label and whether the screen's texts lie clear of each other, and
# every sentence of the server's, and what the monkey's screens show: each planted fault is named with its label
# or its sentence, and a text that reads right passes.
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
  "English|Win 1 matches first|counts 1 in the plural \"matches\""
  "Spanish|Has recibido: +270 gema|counts 270 in the singular \"gema\""
  "Spanish|Visita la Shop|reads English: \"Shop\""
  "Spanish|Gema: 2.000|captions 2.000 by the singular \"gema\""
  "English|Level: 41, Stars: 123, Gems: 2.000|"
  "English|Infinity pack : + 1.000 gold|has a space before a colon"
  "Spanish|Misiles guiados+ 1|has \"+\" against the word before it"
  "English|Ends in %{time}|shows the placeholder \"%{time}\""
  "Spanish|Misiles guiados + 1, Paquete infinito: +1.000 oro|"
  "English|You have received: +270 gems|"
  "Spanish|Victorias: 66.67%|shows \"66.67\" with the decimal mark \".\" where Spanish writes \",\""
  "English|Win rate: 66,67%|shows \"66,67\" with the decimal mark \",\" where English writes \".\""
  "Spanish|Victorias: 66,67%, oro: 1.500|"
  "English|Win rate: 66.67%, gold: 1.500|"
  "Spanish|Has recibido: +270 gemas|"
  "Spanish|Rango 𓀀 máximo|holds U+13000, which no font draws"
  # A text too long for its label, or a word too wide, shown where no line of the script looks at the screen.
  "English|Fly through every level of the campaign and win every match against the best pilots of the world to earn the rewards of the season, the chests of the clan war and the cards of the shop, week after week, until your ship is the strongest of all the ships that have ever flown|does not fit its label"
  "Spanish|Hipervelocidadvelocidadvelocidadvelocidadvelocidadvelocidadvelocidadvelocidadvelocidadvelocidadvelocidadvelocidadvelocidadvelocidad|has a word wider than its label"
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

# Where a text settles, the screen's layout is judged as `expect tidy` judges it: a label that overlaps another
# for half a second is named, and one that a tween carries off it as a screen opens is not. NAME|LABELS|FLAW.
layout_cases=(
  "held|Still: {position: [0, 300], Label: {text: \"Hold the line\"}}, Over: {position: [20, 300], Label: {text: \"Hold the line\"}}|UI Root/Planted/Over \"Hold the line\" overlaps UI Root/Planted/Still \"Hold the line\""
  "passing|Still: {position: [0, 300], Label: {text: \"Hold the line\"}}, Over: {position: [20, 300], PositionTween: {from: [20, 300, 0], to: [600, 300, 0], delay: 0.3, duration: 0.1}, Label: {text: \"Hold the line\"}}|"
  # A text of the screen behind a popup that shows in part beside a button of the popup standing outside its
  # frame is named, as the end of a word between the popup's buttons reads as another word; what the frame hides
  # is the popup's, and so is what a button on the frame's corner hides, as a close button is set, and a popup
  # without a frame sets its buttons on its veil.
  "behind a popup's button|Caption: {position: [0, 300], Label: {text: \"Hold the line\"}}, Popup: {Panel: {depth: 10}, children: {Dim: {Image: {mode: Flat, color: 06061a, size: 2560}}, Frame: {Image: {sprite: panel, size: [400, 400], touchable: true}}, Back: {position: [40, 300], Image: {sprite: btn_green_on, size: [120, 60]}, Button: {}}}}|UI Root/Planted/Caption \"Hold the line\" shows in part behind the button UI Root/Planted/Popup/Back"
  "under a popup's frame|Caption: {position: [0, 300], Label: {text: \"Hold the line\"}}, Popup: {Panel: {depth: 10}, children: {Dim: {Image: {mode: Flat, color: 06061a, size: 2560}}, Frame: {position: [0, 300], Image: {sprite: panel, size: [400, 200], touchable: true}}, Back: {position: [40, 300], Image: {sprite: btn_green_on, size: [120, 60]}, Button: {}}}}|"
  "behind a popup's corner|Caption: {position: [170, 300], Label: {text: \"Hold the line\"}}, Popup: {Panel: {depth: 10}, children: {Dim: {Image: {mode: Flat, color: 06061a, size: 2560}}, Frame: {position: [0, 150], Image: {sprite: panel, size: [400, 200], touchable: true}}, Close: {position: [200, 280], Image: {sprite: btn_green_on, size: [80, 80]}, Button: {}}}}|"
  "behind a popup without a frame|Caption: {position: [0, 300], Label: {text: \"Hold the line\"}}, Popup: {Panel: {depth: 10}, children: {Dim: {Image: {mode: Flat, color: 06061a, size: 2560}}, Back: {position: [40, 300], Image: {sprite: btn_green_on, size: [120, 60]}, Button: {}}}}|"
)
for case in "${layout_cases[@]}"; do
  IFS='|' read -r name labels flaw <<<"$case"
  script="start Range
spawn under \"UI Root\" {name: Planted, children: {$labels}}
wait 1"
  shown=$(build/bin/drive run - <<<"$script" 2>&1 || true)
  if [ -n "$flaw" ] && grep -qF "shown: $flaw" <<<"$shown"; then
    passed=$((passed + 1))
  elif [ -z "$flaw" ] && grep -q "^1 passed, 0 failed" <<<"$shown"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "the layout of the $name labels" "expected ${flaw:-no flaw}; drive printed:" "$shown"
  fi
done

# `drive content` judges the server's sentences too, English keys with their Spanish words, a part that the server
# puts in standing as "{}", which the Spanish holds as often as the English. ENGLISH|SPANISH|LANGUAGE|TEXT|FLAW:
# the text of the pair that is flawed, in that language, and how; all three empty for a pair that reads right.
toast_long=$(printf 'Fly on, pilot, fly on. %.0s' {1..80})
toast_long=${toast_long% }
toast_long_es=$(printf 'Vuela, piloto, vuela. %.0s' {1..80})
toast_long_es=${toast_long_es% }
server_cases=(
  "This gift code has expired.|Este gift code ha caducado.|Spanish|Este gift code ha caducado.|reads English: \"gift code\""
  "You have {} ticket left.|Te quedan {} entradas.|English|You have {} ticket left.|counts 12 in the singular \"ticket\""
  "You have {} gems.|Tienes {} gema.|Spanish|Tienes {} gema.|counts 12 in the singular \"gema\""
  "Your clan has {} members.|Tu clan tiene {} miembros.|||"
  "{} has left {}.|Ha salido {}.|Spanish|Ha salido {}.|has 1 \"{}\" where the English has 2"
  "Wait {} s.|Espera {} s, {} s.|Spanish|Espera {} s, {} s.|has 2 \"{}\" where the English has 1"
  "Top rank.|Rango 𓀀 máximo.|Spanish|Rango 𓀀 máximo.|holds U+13000, which no font draws"
  # Each is laid out in the labels that show it, here a refusal's toast, which holds ten lines.
  "${toast_long}|Vuela.|English|${toast_long}|does not fit the toast (toast/lNotifiButton)"
  "Fly on.|${toast_long_es}|Spanish|${toast_long_es}|does not fit the toast (toast/lNotifiButton)"
)
planted=$(mktemp -d)
trap 'rm -rf "$planted"' EXIT
table=$planted/words.json
pairs=()
for case in "${server_cases[@]}"; do
  IFS='|' read -r english spanish _ <<<"$case"
  pairs+=("\"$english\": \"$spanish\"")
done
(IFS=,; echo "{${pairs[*]}}") >"$table"
# The rest of the content is judged in the same run: only the lines of the planted table are read.
judged=$(build/bin/drive content --server-words "$table" 2>&1 | grep -F "$table: " || true)
for case in "${server_cases[@]}"; do
  IFS='|' read -r english spanish language text flaw <<<"$case"
  if [ -n "$flaw" ] && grep -qF "$table: the $language \"$text\" $flaw" <<<"$judged"; then
    passed=$((passed + 1))
  elif [ -z "$flaw" ] && ! grep -qF -e "\"$english\"" -e "\"$spanish\"" <<<"$judged"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "the server's \"$english\": \"$spanish\"" "expected ${flaw:-no flaw}; drive judged:" "${judged:-nothing}"
  fi
done

# The monkey's screens are read as a script's, since it reaches what no script shows, but those of a hostile
# server, whose spoiled answers the game need only survive. A copy of the tree whose home screen's Campaign
# reads with two spaces in a row fails the monkey's seed that shows it, and a hostile one passes.
tree=$planted/tree
mkdir -p "$tree/build/bin"
cp build/bin/drive "$tree/build/bin/"
ln -s "$PWD/build/baked" "$tree/build/baked"
ln -s "$PWD/tests" "$tree/tests"
ln -s "$PWD/server" "$tree/server"
cp -r content "$tree/content"
sed -i 's|^home_campaign: "Campaign"$|home_campaign: "Campaign  now"|' "$tree/content/text/en/home.yaml"
# WHAT|OPTIONS|FLAW: FLAW empty for a run that passes.
monkey_cases=(
  "the monkey|--save veteran|\"Campaign  now\" has two spaces in a row"
  "the hostile monkey|--save veteran --hostile|"
)
for case in "${monkey_cases[@]}"; do
  IFS='|' read -r name options flaw <<<"$case"
  # shellcheck disable=SC2086 # the options are words
  shown=$("$tree/build/bin/drive" monkey --minutes 1 $options 2>&1 || true)
  if [ -n "$flaw" ] && grep -q "^FAIL seed 1 (veteran): shown: .*$flaw" <<<"$shown"; then
    passed=$((passed + 1))
  elif [ -z "$flaw" ] && grep -q "^1 passed, 0 failed" <<<"$shown"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "$name on a planted Campaign" "expected ${flaw:-no flaw}; drive printed:" "$shown"
  fi
done

# `drive content` lays every template and scene out as it first shows, and judges the terms of its labels in each
# language, so that a screen that no script reaches fits its texts too: a Spanish tag planted too long for its
# label is named with its template, and the same tree's English passes.
# So is a text whose words the code writes over in part, which each language must hold as it stands: a Spanish
# lucky offer's words without the "x2" that its x4 replaces are named.
sed -i 's|^live_win: "Ganó"$|live_win: "Ya ganó él"|' "$tree/content/text/es/live_score.yaml"
sed -i 's|^x2Gold: "Oro x2"$|x2Gold: "Oro doble"|' "$tree/content/text/es/battle_popups.yaml"
# And a popup's buttons set below its frame, on the veil, where the screen behind shows between them.
sed -i 's|^        position: \[0, -172\]$|        position: [0, -300]|' "$tree/content/templates/popups/exit_game.yaml"
content=$("$tree/build/bin/drive" content 2>&1 || true)
judged=$(grep -F "texts that fit their labels" <<<"$content" || true)
planted_fit='live_score/row: row/pvp1v1/gWinP1/Label "Ya ganó él" does not fit its label in Spanish'
if grep -qF "$planted_fit" <<<"$judged" && ! grep -q "in English" <<<"$judged"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  report_failure "a planted tag too long for its label" "expected: $planted_fit; drive judged:" "${judged:-nothing}"
fi
planted_outside='popups/exit_game: exit_game/Window/Choice/Accept stands outside its popup'"'"'s frame'
# Only the planted popup's.
others=$(grep -F "popups' buttons within their frames: " <<<"$content" | grep -vF ": popups/exit_game: " || true)
if grep -qF "$planted_outside" <<<"$content" && [ -z "$others" ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  report_failure "a popup's buttons planted below its frame" "expected: $planted_outside; drive printed:" "$content"
fi
planted_part='The Spanish "Oro doble" (x2Gold) holds no "x2" for the lucky offer'"'"'s x4'
if grep -qF "$planted_part" <<<"$content"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  report_failure "a planted lucky offer without its x2" "expected: $planted_part; drive printed:" "$content"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
