#!/usr/bin/env bash
# However a check ends (a TERM, a Ctrl-C, a HUP, its step's time limit, or its step's end), nothing that it
# started is left running: neither the step's watcher nor the step's own processes, not even one that ignores a
# TERM and an INT, one whose parent has gone before it, or one started while the step was being stopped. A check
# of one step that only sleeps is stopped each way, alone or inside a run that runs it as CI's run does, and the
# processes of its session are looked for once it has ended.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
source tools/setup.sh

work=$(mktemp -d)
check=
trap '[ -z "$check" ] || pkill -KILL -s "$check"; rm -rf "$work"' EXIT
# Opened both ways, so that waiting for the step to start is bound by the read alone, not held in the open.
mkfifo "$work/started"
exec {started}<>"$work/started"
# check LIMIT SLEEPER: a check of one step, of LIMIT seconds, that sleeps well past every bound of this test, in a
# process that SLEEPER starts, and says that it runs once SLEEPER has set up what the case stops (with `ready`),
# or as it starts. The step's limit runs from that word, so that a start held off its core does not use it up.
cat >"$work/check" <<TEXT
#!/usr/bin/env bash
set -euo pipefail
source "$repo/tools/setup.sh"
check_logs="$work/logs"
# A check that holds this many bytes takes some milliseconds to start each child, so that a signal sent as its step
# starts comes while the step's watcher is being started.
[ -z "\${check_weight:-}" ] || printf -v ballast '%*s' "\$check_weight" ''
step_clock_start="$work/clock"
rm -f "\$step_clock_start"
mkfifo "\$step_clock_start"
exec {clock}<>"\$step_clock_start"
ready() {
  echo started >"$work/started"
  echo started >"$work/clock"
}
export -f ready
sleeper() {
  [[ \$1 == *ready* ]] || ready
  bash -c "\$1"
}
begin_check
step "Sleeping" --limit "\$1" -- sleeper "\$2"
TEXT
# run LIMIT SLEEPER: the check above, run and waited for as CI's run runs ./check.
cat >"$work/run" <<TEXT
#!/usr/bin/env bash
set -euo pipefail
source "$repo/tools/setup.sh"
check_logs="$work/logs"
begin_check
apart "the check" bash "$work/check" "\$@"
wait_for_step
TEXT
passed=0 failed=0

# stopped HOW SCRIPT LIMIT SLEEPER [SIGNAL [TARGET]]: SCRIPT (check or run) with a step of LIMIT seconds, sent
# SIGNAL once its step runs (to the script, or to its whole group as a terminal sends a Ctrl-C), leaves nothing of
# its session running within 5 s of its end (but for the dead that wait for the system to collect them), and
# ends within a minute. With `weight` set, the check holds that many bytes.
stopped() {
  local how=$1 script=$2 limit=$3 sleeper=$4 signal=${5:-} target=${6:-script} left='' tenth
  # A session of its own, whose id is the script's, so that what it leaves is found, and ended here, even in
  # groups of their own; with the signals of a command typed at a terminal, since this test may itself have
  # been started with a Ctrl-C or a HUP ignored.
  setsid env --default-signal=HUP,INT,QUIT,TERM check_weight="${weight:-}" bash "$work/$script" "$limit" "$sleeper" \
    >"$work/output" 2>&1 &
  check=$!
  if ! read -r -t 60 -u "$started" _; then
    pkill -KILL -s "$check" || true
    wait "$check" 2>/dev/null || true
    check=
    failed=$((failed + 1))
    report_failure "$how" "the step never ran; the check printed:" "$(cat "$work/output")"
    return
  fi
  # A script that has already ended is judged by what it left.
  case $target in
    script) [ -z "$signal" ] || kill -s "$signal" "$check" 2>/dev/null || true ;;
    group) kill -s "$signal" -- "-$check" 2>/dev/null || true ;;
  esac
  for ((tenth = 0; tenth < 600; tenth++)); do
    kill -0 "$check" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$check" 2>/dev/null; then
    pkill -KILL -s "$check" || true
    wait "$check" 2>/dev/null || true
    check=
    failed=$((failed + 1))
    printf 'FAIL %s: the script had not ended a minute on; it printed:\n%s\n' "$how" "$(cat "$work/output")"
    return
  fi
  wait "$check" 2>/dev/null || true
  for ((tenth = 0; tenth < 50; tenth++)); do
    left=$(ps -s "$check" -o pid=,stat=,args= | awk '$2 !~ /^Z/' || true)
    [ -n "$left" ] || break
    sleep 0.1
  done
  pkill -KILL -s "$check" || true
  check=
  if [ -z "$left" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    report_failure "$how" "left running:" "$left"$'\n'"the check printed:"$'\n'"$(cat "$work/output")"
  fi
}

sleeps="exec sleep 600"
ignores_term="trap '' TERM; ready; exec sleep 600"
# A server whose parent has gone, as a test's server is left when the test's own process ends first, waited for
# until it ignores what would end it.
server="{ (bash -c \"trap '' INT TERM; echo up; exec sleep 600 >/dev/null\" &) | read -r _; } && ready"
# A player that starts a new game every tenth of a second, stopped or not.
spawner="trap '' TERM; ready; while :; do sleep 600 & sleep 0.1; done"
#       how                                              script  limit  sleeper                    signal  target
stopped "a TERM from outside"                            check   600    "$sleeps"                  TERM
stopped "a Ctrl-C"                                       check   600    "$sleeps"                  INT     group
stopped "a HUP (the terminal closed)"                    check   600    "$sleeps"                  HUP
stopped "a TERM, to a step that ignores it"              check   600    "$ignores_term"            TERM
stopped "the step's time limit"                          check   1      "$sleeps"
stopped "the time limit, to a step that ignores a TERM"  check   1      "$ignores_term"
stopped "a TERM to a run that runs the check"            run     600    "$sleeps"                  TERM
stopped "a Ctrl-C to a run that runs the check"          run     600    "$sleeps"                  INT     group
stopped "a Ctrl-C, to a step whose server outlives it"   check   600    "$server; $sleeps"         INT     group
stopped "the time limit, to a step's orphaned server"    check   1      "$server; $sleeps"
stopped "the end of a step that leaves its server"       check   600    "$server"
stopped "a TERM to a run, to a step that keeps starting" run     600    "$spawner"                 TERM
stopped "a Ctrl-C to a run, to a step that keeps starting" run   600    "$spawner"                 INT     group
# Sent as the step's watcher is being started, before the check has its id.
weight=100000000 stopped "a HUP, to a check that starts its children slowly"  check 600 "$sleeps" HUP
weight=100000000 stopped "a TERM, to a check that starts its children slowly" check 600 "$sleeps" TERM

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
