#!/usr/bin/env bash
# Counts the instructions that each fight's process runs, from launch to the fight's end, on a simulated CPU. The
# same seed plays the same frames, so the count is the game's alone: beside sixteen busy loops it moves by about
# one part in ten thousand, where a frame's CPU time moves by half. docs/speed.md tells more.
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: tools/bench/instructions.sh --check | --keep

  --check  count each fight's instructions and fail if one is more than 1.2 times the count kept in
           tools/bench/instructions.txt
  --keep   count them and keep the counts, after a change that makes the game do more or less on purpose
TEXT
}

# One option, alone.
case $#:${1:-} in
  1:--check | 1:--keep) mode=$1 ;;
  1:--help | 1:-h) usage && exit ;;
  *) usage >&2 && exit 2 ;;
esac

cd "$(dirname "$0")/../.."
kept=tools/bench/instructions.txt
most=1.2
# The heaviest levels, and every level or scene with a boss's wave: the fights that bench measures.
fights() {
  printf '%s\n' Level70 Level77 Level112 Level119 Level125 Level126
  grep -rl "waves/bosses/" content/levels content/scenes | xargs -n1 basename | sed 's/\.yaml$//'
}

# The simulator cannot read the compiler's debug information, so it runs a copy without it.
objcopy --strip-debug build/bin/drive build/bin/drive-counted
counts=$(mktemp -d)
trap 'rm -rf "$counts" build/bin/drive-counted' EXIT
# What stops the counting from outside (the check's time limit for its step, or a kill) is named, so that a
# count cut short is not read as the game's failure.
for signal in TERM INT HUP; do
  trap "echo 'instructions.sh: stopped by SIG$signal from outside, before comparing the counts' >&2; exit 1" "$signal"
done

count() {
  local fight=$1 status=0
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file="$counts/$fight.out" \
    build/bin/drive-counted level "$fight" --difficulty Hell --loadout max >"$counts/$fight.log" 2>&1 || status=$?
  if [ "$status" -gt 128 ]; then
    echo "$fight was stopped by SIG$(kill -l "$status") from outside, before its end"
    return 1
  elif [ "$status" -ne 0 ]; then
    echo "$fight could not be played:" && tail -5 "$counts/$fight.log"
    return 1
  fi
  awk '/^summary:/ { print $2 }' "$counts/$fight.out" >"$counts/$fight.count"
}
export -f count
export counts

fights | sort -u >"$counts/fights"
# The longest first, by their kept counts, so that the last to end is not one started late.
longest_first() {
  if [ -f "$kept" ]; then sort -k2,2nr "$kept" | cut -d' ' -f1 | grep -Fxf "$counts/fights" || true; fi
  cat "$counts/fights"
}
longest_first | awk '!seen[$0]++' | xargs -P "$(nproc)" -I{} bash -c 'count {}'

if [ "$mode" = --keep ]; then
  while read -r fight; do
    echo "$fight $(cat "$counts/$fight.count")"
  done <"$counts/fights" >"$kept"
  echo "kept the instructions of $(wc -l <"$kept") fights in $kept"
  exit
fi

crossed=()
while read -r fight; do
  counted=$(cat "$counts/$fight.count")
  before=$(awk -v fight="$fight" '$1 == fight { print $2 }' "$kept")
  if [ -z "$before" ]; then
    crossed+=("$fight has no kept count: run tools/bench/instructions.sh --keep")
    continue
  fi
  line=$(awk -v now="$counted" -v before="$before" -v fight="$fight" -v most="$most" \
    'BEGIN { printf "%s: %.4f times its kept instructions (%.0f, kept %.0f), at most %s", fight, now / before, now, before, most }')
  if awk -v now="$counted" -v before="$before" -v most="$most" 'BEGIN { exit !(now > most * before) }'; then
    crossed+=("$line")
  else
    echo "within $line"
  fi
done <"$counts/fights"

[ ${#crossed[@]} -eq 0 ] && exit
echo
echo "FAIL speed: crossed:"
printf '  %s\n' "${crossed[@]}"
exit 1
