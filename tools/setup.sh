# Sourced by ./play and ./check from the project's root: installs what is missing and builds.

missing_packages() {
  local package command
  while read -r package command; do
    case $package in '' | '#'*) continue ;; esac
    if [ -n "$command" ] && command -v "$command" >/dev/null; then continue; fi
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || echo "$package"
  done <packages.txt
}

install_packages() {
  if ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system: make sure that the equivalents of packages.txt are installed."
    return
  fi
  local missing as_root=()
  mapfile -t missing < <(missing_packages)
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Installing: ${missing[*]}"
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
build() {
  [ -f "$2/build.ninja" ] || cmake --preset "$1" >/dev/null
  ninja -C "$2" "${@:3}"
}

# The check's steps. After begin_check, each step's output goes to a log of its own in build/check, and the
# step prints one summary line; a step that fails prints what failed, and one still running after its time
# limit (seconds, the second argument, 20 minutes unless given) is stopped with a message that names it.
check_logs=build/check
default_step_limit=1200

begin_check() {
  mkdir -p "$check_logs"
  rm -f "$check_logs/timed-out"
  checking=1 passed_in_all=0 failed_in_all=0
  exec 3>&1 4>&2
  trap end_check EXIT
}

step() {
  if [ -z "${checking:-}" ]; then
    printf '\n== %s\n' "$1"
    return
  fi
  finish_step
  step_name=$1
  step_log="$check_logs/$(echo "$1" | tr -cs 'A-Za-z0-9' '-' | sed 's/-$//').log"
  step_started=$SECONDS
  printf '\n== %s\n' "$step_name" >&3
  exec >"$step_log" 2>&1
  watch_step "${2:-$default_step_limit}"
}

# Ends the watch on the step that ran, and prints its summary.
finish_step() {
  [ -n "${step_name:-}" ] || return 0
  stop_watching
  if [ -e "$check_logs/timed-out" ]; then
    report_failure
    exit 124
  fi
  local counts
  counts=$(step_counts "$step_log")
  if [ -n "$counts" ]; then
    set -- $counts
    passed_in_all=$((passed_in_all + $1)) failed_in_all=$((failed_in_all + $2))
    echo "$1 passed, $2 failed in $((SECONDS - step_started)) s"
  else
    echo "done in $((SECONDS - step_started)) s"
  fi
  step_name=
}

stop_watching() {
  kill "$step_watch" 2>/dev/null || true
  wait "$step_watch" 2>/dev/null || true
  exec 1>&3 2>&4
}

report_failure() {
  what_failed "$step_log"
  if [ -e "$check_logs/timed-out" ]; then
    echo "$step_name: stopped after $(cat "$check_logs/timed-out") s, its time limit (its output is in $step_log)"
  else
    echo "$step_name: failed (its output is in $step_log)"
  fi
  step_name=
}

end_check() {
  local status=$?
  [ -n "${step_name:-}" ] || return 0
  if [ "$status" -eq 0 ]; then
    finish_step
    echo
    echo "all: $passed_in_all passed, $failed_in_all failed"
  else
    stop_watching
    report_failure
  fi
}

# A watcher that, once the step has run for $1 seconds, stops every process that the check has started
# below it, which fails the step.
watch_step() {
  local limit=$1 check=$$
  (
    # Short sleeps, so that the watcher leaves nothing behind when the step ends in time.
    until [ "$SECONDS" -ge $((step_started + limit)) ]; do sleep 1; done
    echo "$limit" >"$check_logs/timed-out"
    local watcher=$BASHPID signal
    for signal in TERM KILL; do
      kill -s "$signal" $(processes_below "$check" "$watcher") 2>/dev/null
      sleep 10
    done
  ) </dev/null >/dev/null 2>&1 &
  step_watch=$!
}

# processes_below PID SKIP: the processes that PID started, and theirs, leaves first, but for SKIP's own.
processes_below() {
  local child
  for child in $(pgrep -P "$1"); do
    [ "$child" = "$2" ] && continue
    processes_below "$child" "$2"
    echo "$child"
  done
}

# "PASSED FAILED" over the runners of a log: the closing lines of the game's runners, and the counts of
# node's test runner; nothing for a step that runs none.
step_counts() {
  awk '
    /^([A-Za-z]+: )?[0-9]+ passed, [0-9]+ failed/ { sub(/^[A-Za-z]+: /, ""); passed += $1; failed += $3; seen = 1 }
    /^# pass [0-9]+$/ { passed += $3; seen = 1 }
    /^# (fail|cancelled) [0-9]+$/ { failed += $3; seen = 1 }
    END { if (seen) print passed, failed }
  ' "$1"
}

# What failed, from a log: a build's first failure on, the failures that the game's runners report, node's
# failed tests with their details, or else the end of the log.
what_failed() {
  local found
  found=$(awk '
    /^FAILED: / { build = 1 }
    build { print; next }
    /^([A-Z]: )?FAIL / { inside = 1; print; next }
    inside && /^ / { print; next }
    { inside = 0 }
    /^ *not ok / && !/# SKIP/ { tap = 1; print; next }
    tap { print; if ($0 ~ /^ *\.\.\.$/) tap = 0 }
  ' "$1" | head -n 200)
  if [ -n "$found" ]; then
    echo "$found"
  else
    tail -n 60 "$1"
  fi
}

# run_unit_tests FOLDER: one shard for each core; only a failed shard's output is shown.
run_unit_tests() {
  local shards shard pids=()
  shards=$(nproc)
  for ((shard = 0; shard < shards; shard++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "$1/bin/tests" >"$1/tests-$shard.log" 2>&1 &
    pids+=($!)
  done
  local failed_shards=0
  for shard in "${!pids[@]}"; do
    wait "${pids[$shard]}" && continue
    grep -vE '^\[ +(RUN|OK) +\]|^\[-+\]|^$' "$1/tests-$shard.log"
    failed_shards=$((failed_shards + 1))
  done
  local started passed
  started=$(cat "$1"/tests-*.log | grep -cE '^\[ RUN +\]' || true)
  passed=$(cat "$1"/tests-*.log | grep -cE '^\[ +OK \]' || true)
  echo "$passed passed, $((started - passed)) failed"
  [ "$failed_shards" -eq 0 ]
}
