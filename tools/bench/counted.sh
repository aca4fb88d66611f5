#!/usr/bin/env bash
# Counts what each fight's frames and the scenes' loads (those that `bench --parts` names) cost on a simulated CPU
# with caches of a fixed size and shape, the same on every machine: its instructions and its cache misses, which no
# other work on the machine moves, where a frame's CPU time moves by half beside sixteen busy loops. docs/speed.md
# tells more.
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: tools/bench/counted.sh --check | --keep

  --check  count the cost of each fight and of the scenes' loads, and fail if one is more than 1.2 times the
           cost kept in tools/bench/counted.txt, or the fights or the loads together more than 1.1 times
  --keep   count them and keep the costs, after a change that makes the game do more or less on purpose
TEXT
}

# One option, alone.
case $#:${1:-} in
  1:--check | 1:--keep) mode=$1 ;;
  1:--help | 1:-h) usage && exit ;;
  *) usage >&2 && exit 2 ;;
esac

cd "$(dirname "$0")/../.."
kept=tools/bench/counted.txt
most=1.2
most_together=1.1
# A load kept below this cost (LoadStart's, a tenth of a million) is held as if kept at it, and left out of the
# loads together: a few lines of code more would double it.
least_kept=10000000
# The simulated caches: size in bytes, ways, line. A desktop core's first levels, and a last level of 8 MB,
# which a fight's frames fit in and a walk through a larger ring does not.
caches="--I1=32768,8,64 --D1=32768,8,64 --LL=8388608,16,64"
# The cost: an instruction 1, a miss of the first level 10 more, a miss of the last level 300 more, about what
# each costs on a machine of the project's kind (an instruction 0.15 ns, a read from memory 60-70 ns).
first_miss=10
last_miss=300

started=$SECONDS
# The simulator cannot read the compiler's debug information, so it runs a copy without it, beside the bench
# and of this run alone: two runs in one tree would otherwise remove each other's.
stripped=$(mktemp build/bin/bench-counted.XXXXXX)
objcopy --strip-debug build/bin/bench "$stripped"
counts=$(mktemp -d)
trap 'rm -rf "$counts" "$stripped"' EXIT
# What stops the counting from outside (the check's time limit for its step, or a kill) is named, so that a
# count cut short is not read as the game's failure.
for signal in TERM INT HUP; do
  trap "echo 'counted.sh: stopped by SIG$signal from outside, before comparing the costs' >&2; exit 1" "$signal"
done

# count KIND NAME: the part's cost and what it is made of, into $counts/KIND-NAME.cost. Only the frames or the
# load are counted (tools/bench/counted.h); the simulator starts at the first of them, with empty caches.
count() {
  local kind=$1 name=$2 status=0
  local out=$counts/$kind-$name
  # shellcheck disable=SC2086 # the caches are words of their own
  valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no --cache-sim=yes $caches \
    --callgrind-out-file="$out.out" "$stripped" --count "$kind" "$name" >"$out.log" 2>&1 || status=$?
  if [ "$status" -gt 128 ]; then
    echo "$kind $name was stopped by SIG$(kill -l "$status") from outside, before its end"
    return 1
  elif [ "$status" -ne 0 ]; then
    echo "$kind $name could not be counted:" && tail -5 "$out.log"
    return 1
  fi
  # Callgrind names its events on one line and gives their totals on another.
  awk -v first="$first_miss" -v last="$last_miss" '
    /^events:/ { for (i = 2; i <= NF; ++i) column[$i] = i }
    /^summary:/ {
      firsts = $column["I1mr"] + $column["D1mr"] + $column["D1mw"]
      lasts = $column["ILmr"] + $column["DLmr"] + $column["DLmw"]
      printf "%.0f %.0f %.0f %.0f\n", $column["Ir"] + first * firsts + last * lasts, $column["Ir"], firsts, lasts
    }' "$out.out" >"$out.cost"
  [ -s "$out.cost" ] || { echo "$kind $name left no count" && return 1; }
}
export -f count
export counts stripped caches first_miss last_miss

build/bin/bench --parts >"$counts/parts"
# The longest first, by their kept costs, so that the last to end is not one started late.
longest_first() {
  if [ -f "$kept" ]; then sort -k3,3nr "$kept" | cut -d' ' -f1,2 | grep -Fxf "$counts/parts" || true; fi
  cat "$counts/parts"
}
longest_first | awk '!seen[$0]++' | xargs -P "$(nproc)" -L1 bash -c 'count "$@"' count

if [ "$mode" = --keep ]; then
  while read -r kind name; do
    echo "$kind $name $(cut -d' ' -f1 "$counts/$kind-$name.cost")"
  done <"$counts/parts" >"$kept"
  echo "kept the costs of $(wc -l <"$kept") parts in $kept, counted in $((SECONDS - started)) s"
  exit
fi

crossed=()
# Each kind's parts together: the geometric mean of their growths, with those past the bound of one.
declare -A logs=() counted=() grown=() named=()
# The line of those together names at most this many.
most_named=12
while read -r kind name; do
  read -r cost instructions firsts lasts <"$counts/$kind-$name.cost"
  before=$(awk -v kind="$kind" -v name="$name" '$1 == kind && $2 == name { print $3 }' "$kept")
  if [ -z "$before" ]; then
    crossed+=("$kind $name has no kept cost: run tools/bench/counted.sh --keep")
    continue
  fi
  held=$before
  [ "$kind" = load ] && [ "$before" -lt "$least_kept" ] && held=$least_kept
  line=$(awk -v now="$cost" -v held="$held" -v before="$before" -v part="$kind $name" -v most="$most" \
    -v instructions="$instructions" -v firsts="$firsts" -v lasts="$lasts" 'BEGIN {
      printf "%s: %.4f times its kept cost (%.0f: %.0f instructions, %.0f and %.0f misses; kept %.0f), at most %s",
        part, now / held, now, instructions, firsts, lasts, before, most }')
  if awk -v now="$cost" -v held="$held" -v most="$most" 'BEGIN { exit !(now > most * held) }'; then
    crossed+=("$line")
  else
    echo "within $line"
  fi
  [ "$before" -ge "$least_kept" ] || [ "$kind" = fight ] || continue
  growth=$(awk -v now="$cost" -v before="$before" 'BEGIN { printf "%.6f", now / before }')
  logs[$kind]=$(awk -v sum="${logs[$kind]:-0}" -v growth="$growth" 'BEGIN { printf "%.9f", sum + log(growth) }')
  counted[$kind]=$((${counted[$kind]:-0} + 1))
  if awk -v growth="$growth" -v most="$most_together" 'BEGIN { exit !(growth > most) }'; then
    named[$kind]=$((${named[$kind]:-0} + 1))
    if [ "${named[$kind]}" -le "$most_named" ]; then
      grown[$kind]+="${grown[$kind]:+, }$name $(printf '%.2f' "$growth")"
    fi
  fi
done <"$counts/parts"

for kind in fight load; do
  [ -n "${counted[$kind]:-}" ] || continue
  more=$((${named[$kind]:-0} - most_named))
  [ "$more" -le 0 ] || grown[$kind]+=", and $more more"
  line=$(awk -v logs="${logs[$kind]}" -v count="${counted[$kind]}" -v kind="$kind" -v most="$most_together" \
    -v grown="${grown[$kind]:-}" -v past="$most_together" 'BEGIN {
      printf "the %d %ss together, the geometric mean of their costs over the kept ones%s: %.4f, at most %s",
        count, kind, grown == "" ? "" : ", those past " past ": " grown, exp(logs / count), most }')
  if awk -v logs="${logs[$kind]}" -v count="${counted[$kind]}" -v most="$most_together" \
    'BEGIN { exit !(exp(logs / count) > most) }'; then
    crossed+=("$line")
  else
    echo "within $line"
  fi
done

echo "counted $(wc -l <"$counts/parts") parts in $((SECONDS - started)) s"
[ ${#crossed[@]} -eq 0 ] && exit
echo
echo "FAIL speed: crossed:"
printf '  %s\n' "${crossed[@]}"
exit 1
