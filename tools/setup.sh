# Sourced by ./play, ./check and CI's run from the project's root: installs what is missing, builds, starts a local
# server, and runs the check's steps.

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
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  # Two checks started together on a new machine would both find the packages missing, and the second apt-get
  # would fail on the first's lock: one installs at a time, and the next asks again what is still missing.
  # apt waits for its lock too, for other programs that hold it.
  (
    flock 9
    mapfile -t missing < <(missing_packages)
    [ ${#missing[@]} -gt 0 ] || exit 0
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout=600 install -qq -y --no-install-recommends "${missing[@]}"
  ) 9>"${TMPDIR:-/tmp}/korvane-install.lock"
}

# read_options WHO SPEC ARGUMENT...: an entry script's options, into the array `options` (each given option's name
# to its value, or to "yes"). SPEC names the options taken, with a trailing `=` on those that take a value
# ("--help -h --data="); where SPEC has `--`, the words after it are left in `rest`. An option unknown, given twice,
# or without its value (a missing word, or one that is itself an option) is refused with a line that names it after
# WHO, on the error output, and status 2.
read_options() {
  local who=$1 spec=" $2 " name value
  shift 2
  declare -gA options=()
  rest=()
  while [ $# -gt 0 ]; do
    name=$1
    shift
    if [ "$name" = -- ] && [[ $spec == *" -- "* ]]; then
      rest=("$@")
      return
    elif [[ $spec == *" $name= "* ]]; then
      if [ $# -eq 0 ] || [[ $1 == -* ]]; then
        echo "$who: $name needs a value" >&2
        return 2
      fi
      value=$1
      shift
    elif [[ $spec == *" $name "* ]]; then
      value=yes
    else
      echo "$who: unknown option $name" >&2
      return 2
    fi
    if given "$name"; then
      echo "$who: $name is given twice" >&2
      return 2
    fi
    options[$name]=$value
  done
}

given() {
  [ -n "${options[$1]+given}" ]
}

# only_one WHO OPTION...: refuses, as read_options does, more than one of these options in the same command.
only_one() {
  local who=$1 name together=()
  shift
  for name in "$@"; do given "$name" && together+=("$name"); done
  [ ${#together[@]} -le 1 ] && return
  echo "$who: ${together[*]} cannot be given together" >&2
  return 2
}

# build PRESET FOLDER [TARGET...]
build() {
  [ -f "$2/build.ninja" ] || cmake --preset "$1" >/dev/null
  ninja -C "$2" "${@:3}"
}

# start_local_server FOLDER: a local server on a free port, its data in FOLDER, ended with the shell; sets
# server_url, or says why it cannot. Its word that it listens is waited for, however long a busy machine takes to
# start it, until it ends or has said nothing for five minutes; what it says before is shown.
start_local_server() {
  local line port=''
  server/install.sh || { echo "The local server's packages could not be installed." && return 1; }
  exec {server_output}< <(exec node server/main.js --port 0 --data "$1")
  server_pid=$!
  trap 'kill $server_pid 2>/dev/null || true' EXIT
  while read -r -t 300 -u "$server_output" line; do
    if [[ $line =~ ^listening\ on\ .*:([0-9]+) ]]; then
      port=${BASH_REMATCH[1]}
      break
    fi
    echo "$line"
  done
  if [ -z "$port" ]; then
    echo "The local server did not start."
    return 1
  fi
  server_url=ws://127.0.0.1:$port
  cat <&"$server_output" >/dev/null &
  echo "The local server is at $server_url. A second player: ./play --data OTHER_FOLDER --server $server_url"
}

# The check's steps: `step NAME [--limit SECONDS] [--needed] -- COMMAND...` runs COMMAND as the step, with
# errexit, its output in a log of its own in build/check, and prints one summary line. A step that fails prints
# what failed, and one still running after its time limit (20 minutes unless given) is stopped with a message that
# names it. Every step runs whatever the earlier ones did, but for a `--needed` one (the build), after whose
# failure none could. The check ends with the counts and the list of the steps that failed. Each step runs in a
# process group of its own, which is ended once the step has: a check stopped from outside stops its running
# step first, and however it ends, it leaves nothing running.
check_logs=build/check
default_step_limit=1200

begin_check() {
  mkdir -p "$check_logs"
  passed_in_all=0 failed_in_all=0 failed_steps=() step_run='' step_watch='' starting='' stop_pending=''
  # The seconds that a step stopped has to end before it is killed; a check that runs as a step of another, as
  # ./check in CI's run, has half its runner's, so that it has ended its own step by the time that its runner
  # would kill it.
  stop_grace=${check_stop_grace:-10}
  export check_stop_grace=$((stop_grace / 2))
  trap end_check EXIT
  local signal
  for signal in TERM INT HUP; do
    # shellcheck disable=SC2064
    trap "stopped_from_outside $signal" "$signal"
  done
}

step() {
  local name=$1
  shift
  read_options "step $name" "--limit= --needed --" "$@" || exit
  local limit=${options[--limit]:-$default_step_limit} needed=false
  given --needed && needed=true
  set -- "${rest[@]}"
  step_log="$check_logs/$(echo "$name" | tr -cs 'A-Za-z0-9' '-' | sed 's/-$//').log"
  rm -f "$check_logs/timed-out"
  printf '\n== %s\n' "$name"
  step_started=$SECONDS
  apart "$name" "$@" </dev/null >"$step_log" 2>&1
  watch_step "$limit" "$step_run"
  wait_for_step
  local status=$step_status
  stop_watching
  if [ -e "$check_logs/timed-out" ]; then
    what_failed "$step_log"
    echo "$name: stopped after $(cat "$check_logs/timed-out") s, its time limit (its output is in $step_log)"
    failed_steps+=("$name")
  elif [ "$status" -ne 0 ]; then
    what_failed "$step_log"
    echo "$name: failed (its output is in $step_log)"
    failed_steps+=("$name")
  fi
  step_summary "$step_log" $((SECONDS - step_started))
  [ "$status" -eq 0 ] || ! $needed || exit "$status"
}

# The step's counts and time, added to the check's.
step_summary() {
  local counts
  counts=$(step_counts "$1")
  if [ -n "$counts" ]; then
    set -- $counts "$2"
    passed_in_all=$((passed_in_all + $1)) failed_in_all=$((failed_in_all + $2))
    echo "$1 passed, $2 failed in $3 s"
  else
    echo "done in $2 s"
  fi
}

# apart NAME COMMAND...: runs COMMAND in the background with errexit, as the step NAME, in a process group of its
# own, whose id (its first process's) is left in `step_run`. What the step starts stays in that group even once
# its parent has gone, so that ending the group ends it all; and a Ctrl-C to the check's group reaches the check
# alone, which stops the step as it stops it for every other signal. The step itself starts no groups.
apart() {
  step_name=$1
  shift
  set -m
  starting=yes
  (
    set +m -e
    "$@"
  ) &
  step_run=$!
  set +m
  child_noted
}

# child_noted: the child started last has its id noted, so a stop from outside that came while it was being
# started, and waited (see stopped_from_outside), is handled now.
child_noted() {
  starting=''
  [ -z "${stop_pending:-}" ] || stopped_from_outside "$stop_pending"
}

# wait_for_step: waits for the step that apart started, with its status left in `step_status`, and then ends what
# is left of its group. The check waits in the `wait` builtin rather than on a command in front, so that a signal
# to it is handled at once.
wait_for_step() {
  step_status=0
  wait "$step_run" || step_status=$?
  end_group "$step_run"
  step_run=
}

# A watcher that has begun to stop the step is let finish, so that what ignored its TERM still gets its KILL.
stop_watching() {
  [ -n "$step_watch" ] || return 0
  [ -e "$check_logs/timed-out" ] || kill "$step_watch" 2>/dev/null || true
  wait "$step_watch" 2>/dev/null || true
  step_watch=
}

# The check's handler of SIGNAL: it stops the running step as its time limit does, and ends once it has. Further
# signals are ignored meanwhile, so that a second Ctrl-C cannot cut the stop short. The watcher is killed, since
# the stop here does what it would, and nothing is waited for: a wait in a handler can miss an end that came
# before it, and hang.
stopped_from_outside() {
  # Between a child's start and the noting of its id the stop would not know of it, and leave it running.
  if [ -n "${starting:-}" ]; then
    stop_pending=$1
    return
  fi
  trap '' TERM INT HUP
  echo
  echo "The check was stopped by SIG$1${step_run:+, during the step \"$step_name\"}"
  [ -z "$step_watch" ] || kill -s KILL "$step_watch" 2>/dev/null || true
  step_watch=
  if [ -n "$step_run" ]; then
    failed_steps+=("$step_name (stopped by SIG$1)")
    end_group "$step_run"
  fi
  exit $((128 + $(kill -l "$1")))
}

end_check() {
  local status=$?
  stop_watching
  echo
  # A command of the check's own that failed ended it between its steps' reports: it names where it stood.
  [ "$status" -eq 0 ] || [ ${#failed_steps[@]} -gt 0 ] ||
    failed_steps+=("${step_name:-its start} (the check itself ended there, with status $status)")
  echo "all: $passed_in_all passed, $failed_in_all failed"
  if [ ${#failed_steps[@]} -gt 0 ]; then
    echo "${#failed_steps[@]} of the steps failed:"
    printf '  %s\n' "${failed_steps[@]}"
    [ "$status" -ne 0 ] || status=1
  fi
  exit "$status"
}

# watch_step LIMIT GROUP: a watcher that, once the step has run for LIMIT seconds, ends the step's GROUP, which
# fails the step. It waits in a read rather than in a child, so that the TERM that the check sends it once the
# step has ended leaves nothing behind. With `step_clock_start` naming a pipe that the check holds open, the LIMIT
# runs from the step's first line on it instead, so that the check's own tests can give a step a short limit that
# a slow start does not use up.
watch_step() {
  local limit=$1 group=$2
  starting=yes
  (
    [ -z "${step_clock_start:-}" ] || read -r _ <"$step_clock_start"
    nap "$limit"
    echo "$limit" >"$check_logs/timed-out"
    end_group "$group"
  ) </dev/null >/dev/null 2>&1 &
  step_watch=$!
  child_noted
}

# nap SECONDS: a wait in a read that nothing answers, so that a TERM to the shell that naps leaves no child behind.
nap() {
  [ -n "${never_answered-}" ] || exec {never_answered}<> <(:)
  read -r -t "$1" -u "$never_answered" _ || true
}

# end_group GROUP: ends every process of the process group GROUP: a TERM, and a KILL to the whole group, which
# also takes what was started meanwhile, to what is left of it after the check's grace.
end_group() {
  local group=$1 tenth
  kill -s TERM -- "-$group" 2>/dev/null || return 0
  for ((tenth = 0; tenth < stop_grace * 10; tenth++)); do
    kill -0 -- "-$group" 2>/dev/null || return 0
    nap 0.1
  done
  kill -s KILL -- "-$group" 2>/dev/null || true
}

# replays DRIVE: each seeded run of tests/replay played twice by DRIVE, the second against the first, and the
# first's digest against the one kept in the script. Every script runs, so that one run names every changed
# digest, and a second run that differs is named with the lines that differ.
replays() {
  local script status=0
  for script in tests/replay/*.drive; do
    if ! "$1" run "$script" >build/replay.log; then
      cat build/replay.log
      status=1
      continue
    fi
    if ! "$1" run "$script" | diff build/replay.log - >build/replay.diff; then
      report_failure "$script" "its second run differs from its first:" "$(cat build/replay.diff)"
      status=1
    fi
  done
  return "$status"
}

# report_failure NAME REASON [DETAILS]: a failed case of one of the check's own tests, as the game's runners print
# one: "FAIL NAME: REASON", and the lines of DETAILS indented, so that what_failed shows them on the console.
report_failure() {
  echo "FAIL $1: $2"
  [ $# -lt 3 ] || sed 's/^/  /' <<<"$3"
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

# What failed, from a log: a build's first failure on, the failures that the game's runners report with
# their indented reasons, each failed unit test with where it failed and the first lines of why (an exception's
# message, the values compared), one that crashed with where it began, the tests and scripts that a crash left
# unrun, node's failed tests with their details, or else the end of the log.
what_failed() {
  local found
  # Its first 200 lines, counted by awk itself: a reader that stopped there would end awk as it wrote on, and
  # with it the check's own shell, which takes a failed command for its end.
  found=$(awk '
    function out(line) { print line; if (++shown == 200) exit }
    /^FAILED: / { build = 1 }
    build { out($0); next }
    /^([A-Z]: )?FAIL / { inside = 1; out($0); next }
    inside && /^ / { out($0); next }
    { inside = 0 }
    /^\[ RUN +\] / { unit_test = $0; next }
    /^[^ ].*: Failure$/ { out($0); details = 12; next }
    details && /^(\[|$)/ { details = 0 }
    details { out($0); details--; next }
    /^\[ +FAILED +\] / || /^\((shard [0-9]+|drive: )/ { out($0); next }
    /^\(it ended here\)$/ { out(unit_test); out($0); next }
    /^ *not ok / && !/# SKIP/ { tap = 1; out($0); next }
    tap { out($0); if ($0 ~ /^ *\.\.\.$/) tap = 0 }
  ' "$1")
  if [ -n "$found" ]; then
    echo "$found"
  else
    tail -n 60 "$1"
  fi
}

# on_a_turning_day COMMAND...: COMMAND with the machine's clock started where the calendars turn, as it may stand on
# any run: Sunday 31 October 2032 at 23:59:50 UTC, in the Halloween event and a 2v2 season's closed last day, past
# the day where a test's server starts, ten seconds before a Monday that begins a month and a season. A test that
# reads the machine's date where it means its own calendar's fails here on every run, not on one day of the year.
# The sanitizer's allocator reads the steady clock as it first maps memory of each size, to time its returns of
# memory to the system, and a library's start-up allocates before the preload has looked up the clock that it
# stands in for: the look-up frees memory, whose allocator reads the clock again, and a sanitized program died of a
# double free before its first line. The allocator is told to return none, which leaves its checks as they are.
# The wrapper names its shared objects by its own process id and refuses to start where a killed run left one under
# that id: it runs as this subshell, whose id exec hands on, so that what stands under the id is nobody's.
# The preload moves the times of files that a stat reads under one semaphore that every process of the run shares,
# so that a server killed by a test in the middle of a stat left it taken, and every other process of the run
# waited at its next stat for good: no check reads a file's time, so stat is left as it is.
# Each process's start takes it too, and a process killed in its first moments held every later start of the run
# for good. What it guards there, the run's start time, an offset from the machine's clock never reads: the run's
# first process gives the semaphore many more turns than a run has processes, so that no start waits on it.
on_a_turning_day() {
  local offset
  offset=$(($(date -u -d '2032-10-31 23:59:50' +%s) - $(date +%s)))
  (
    rm -f "/dev/shm/sem.faketime_sem_$BASHPID" "/dev/shm/faketime_shm_$BASHPID"
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_release_to_os_interval_ms=-1 NO_FAKE_STAT=1 \
      exec faketime -m --exclude-monotonic -f "$(printf '%+d' "$offset")s" \
      bash -c 'python3 -c "$1" && shift && exec "$@"' _ '
import _multiprocessing, os
shared = _multiprocessing.SemLock._rebuild(0, 1, 2**31 - 1, os.environ["FAKETIME_SHARED"].split()[0])
for _ in range(1000000):
    shared.release()' "$@"
  )
}

# unit_tests_on_a_turning_day FOLDER: run_unit_tests FOLDER on a day where the calendars turn.
unit_tests_on_a_turning_day() {
  on_a_turning_day bash -c 'source tools/setup.sh && run_unit_tests "$1"' _ "$1"
}

# run_unit_tests FOLDER: one shard for each core (or $unit_test_shards). A test that crashes ends its shard, so
# the shard's tests that had not run are named and run again past it, until each has ended or crashed; a crash
# fails the step. Of a shard that failed, only its failed tests' own output is shown: a passing test's expected
# error lines would read like the cause.
run_unit_tests() {
  local shards shard pids=()
  shards=${unit_test_shards:-$(nproc)}
  rm -f "$1"/tests-*.log
  for ((shard = 0; shard < shards; shard++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard "$1/bin/tests" >"$1/tests-$shard.log" 2>&1 &
    pids+=($!)
  done
  local failed_shards=0 status
  never_ran=0
  for shard in "${!pids[@]}"; do
    status=0
    wait "${pids[$shard]}" || status=$?
    [ "$status" -eq 0 ] && continue
    failed_tests_output "$1/tests-$shard.log"
    echo "(shard $shard of $shards exited with status $status; its whole output is in $1/tests-$shard.log)"
    failed_shards=$((failed_shards + 1))
    run_past_crashes "$1" "$shard" "$shards"
  done
  local started passed skipped
  started=$(cat "$1"/tests-*.log | grep -cE '^\[ RUN +\]' || true)
  passed=$(cat "$1"/tests-*.log | grep -cE '^\[ +OK \]' || true)
  skipped=$(cat "$1"/tests-*.log | grep -cE '^\[ +SKIPPED \] .* \([0-9]+ ms\)$' || true)
  echo "$((passed + skipped)) passed, $((started - passed - skipped + never_ran)) failed"
  [ "$failed_shards" -eq 0 ]
}

# play_scripts COMMAND...: the play scripts of COMMAND, a `drive ... run ...`, each named in a file as it ends. A
# crash of drive itself ends the scripts that it was playing with it and leaves the rest unplayed, and prints no
# count: the scripts that had not ended are named and played again past those that had, as long as a run ends
# some of them, and each crashed run gets the count that it would have printed, its crash a failure among them.
play_scripts() {
  local ended unrun left='' status=0 crashes=0 counted=0 since
  ended=$(mktemp)
  "$@" --ended "$ended" || status=$?
  while [ "$status" -gt 1 ]; do
    crashes=$((crashes + 1))
    unrun=$(comm -23 <("$@" --list | sort) <(cut -d' ' -f2- "$ended" | sort))
    echo "FAIL drive: exited with status $status before $(grep -c . <<<"$unrun") of its scripts had ended"
    # What the crashed run ended: the file's lines since the run before.
    since=$(tail -n +$((counted + 1)) "$ended")
    counted=$(wc -l <"$ended")
    echo "drive: $(grep -c '^passed ' <<<"$since") passed, $(($(grep -c '^failed ' <<<"$since") + 1)) failed"
    [ -n "$unrun" ] || break
    if [ "$unrun" = "$left" ]; then
      echo "(drive: $(wc -l <<<"$unrun") of its scripts never ran: $(tr '\n' ' ' <<<"$unrun"))"
      echo "drive: 0 passed, $(wc -l <<<"$unrun") failed"
      break
    fi
    left=$unrun
    echo "(drive: $(wc -l <<<"$unrun") of its scripts had not ended, and play again: $(tr '\n' ' ' <<<"$unrun"))"
    status=0
    "$@" --ended "$ended" || status=$?
  done
  rm -f "$ended"
  [ "$crashes" -eq 0 ] || return 1
  return "$status"
}

# run_past_crashes FOLDER SHARD SHARDS: the tests of a shard that ended early that had not started, run again
# as long as some are left, each run past the one that crashed in the run before. Those that a run that started
# none of them leaves are counted in `never_ran`, as failed.
run_past_crashes() {
  local listed unrun left='' again=0 status
  listed=$("$1/bin/tests" --gtest_list_tests | listed_tests "$2" "$3")
  while :; do
    unrun=$(comm -23 <(sort <<<"$listed") <(cat "$1/tests-$2.log" "$1/tests-$2"-again-*.log 2>/dev/null | started_tests | sort))
    [ -n "$unrun" ] || return 0
    if [ "$unrun" = "$left" ]; then
      echo "(shard $2 of $3: $(wc -l <<<"$unrun") of its tests never ran: $(tr '\n' ' ' <<<"$unrun"))"
      never_ran=$((never_ran + $(wc -l <<<"$unrun")))
      return 0
    fi
    left=$unrun again=$((again + 1))
    echo "(shard $2 of $3: $(wc -l <<<"$unrun") of its tests had not run, and run again: $(tr '\n' ' ' <<<"$unrun"))"
    status=0
    "$1/bin/tests" --gtest_filter="$(paste -sd: <<<"$unrun")" >"$1/tests-$2-again-$again.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] && return 0
    failed_tests_output "$1/tests-$2-again-$again.log"
    echo "(shard $2's run again exited with status $status; its whole output is in $1/tests-$2-again-$again.log)"
  done
}

# listed_tests SHARD SHARDS: the full names of the tests of SHARD, from the list of all that the tests print
# (`--gtest_list_tests`, which shards nothing): every SHARDS-th of those that run, the disabled left out.
listed_tests() {
  awk -v shard="$1" -v shards="$2" '
    /^[^ ]/ { suite = $1; next }
    /^  / && (suite $1) !~ /(^|[.\/])DISABLED_/ && runnable++ % shards == shard { print suite $1 }
  '
}

# The names of the tests that a test log saw start.
started_tests() {
  sed -nE 's/^\[ RUN +\] ([^ ]+).*/\1/p'
}

# From a test log: each failed test from its start to its verdict, one that never ended (it crashed) to the end
# of the log, and what was printed outside every test, but for the runner's own lines.
failed_tests_output() {
  awk '
    /^\[ RUN +\] / { test = $0 "\n"; inside = 1; next }
    inside && /^\[ +OK \] / { inside = 0; next }
    inside && /^\[ +FAILED +\] / { printf "%s%s\n", test, $0; inside = 0; next }
    inside { test = test $0 "\n"; next }
    /^\[[ =-]+(\]|[A-Z]+ +\])/ || /^$/ || /^(YOU HAVE|Note: )/ { next }
    { print }
    END { if (inside) printf "%s(it ended here)\n", test }
  ' "$1"
}
