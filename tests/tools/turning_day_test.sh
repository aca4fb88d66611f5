#!/usr/bin/env bash
# A run on the turning day (on_a_turning_day) gives each of its processes the turning day's calendar and the
# machine's steady clock, and a process of the run killed in the first moments of its start, as a server that a
# test kills as soon as it has started, holds none of the run's other processes: one stopped by a debugger where
# its start waits for anything shared and killed there leaves the next process of the run to start and end.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

work=$(mktemp -d)
run=
trap '[ -z "$run" ] || kill -KILL -- "-$run" 2>/dev/null; rm -rf "$work"' EXIT
passed=0 failed=0

# The run, in a session of its own so that a run held for good is ended whole: a debugger starts a process of
# the run, stops it at the first wait on a semaphore that it takes (the preload's start, where it takes one) and
# kills it there; then the next process of the run prints the calendar's date and the steady clock's seconds.
setsid bash -c '
  source tools/setup.sh
  on_a_turning_day bash -c "
    gdb -q -batch -ex \"set startup-with-shell off\" -ex \"set breakpoint pending on\" -ex \"break sem_wait\" -ex run -ex finish -ex kill \
      --args /bin/true >\"\$1/debugger.log\" 2>&1
    date -u +%F; python3 -c \"import time; print(int(time.monotonic()))\"" _ "$1" >"$1/next.log" 2>&1
' _ "$work" &
run=$!
steady=$(python3 -c 'import time; print(int(time.monotonic()))')
for ((tenths = 0; tenths < 600; tenths++)); do
  kill -0 "$run" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$run" 2>/dev/null; then
  failed=$((failed + 1))
  report_failure "a process killed as it starts" "the run's next process was still waiting a minute later" \
    "$(cat "$work/debugger.log" 2>/dev/null)"
else
  run=
  passed=$((passed + 1))
fi

# The calendar is the turning day's, the steady clock the machine's (within the minute that the run may take).
mapfile -t shown <"$work/next.log"
if [ "${shown[0]:-}" = 2032-10-31 ] && [ "${shown[1]:-0}" -ge "$steady" ] && [ "${shown[1]:-0}" -le $((steady + 61)) ]; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  report_failure "the run's clocks" "printed: ${shown[*]:-nothing}" "$(cat "$work/next.log")"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
