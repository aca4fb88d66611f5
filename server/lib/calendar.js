// The server's clock. It runs like the machine's, but can be set to any date; a test's stands still. Beside it,
// the clock that durations run by (steadyNow), which neither the machine's clock nor a setting moves.
'use strict';

function parseLocalTime(localTime) {
  const time = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/.test(localTime) ? Date.parse(localTime) : NaN;
  if (Number.isNaN(time)) throw new Error(`"${localTime}" is not a time like 2030-01-31T23:59:00`);
  return time;
}

class Calendar {
  #offset = 0;
  // For a calendar that follows a game's clock: where that stood at its last word, and how far the
  // calendar has been set ahead of it since.
  #followed;
  #ahead = 0;
  // Every message carries the local time: the text of the last second asked for, and that second.
  #localText = '';
  #localSecond;
  // The last time read, the latest, and where the calendar stood just after it last went back.
  #lastRead = -Infinity;
  #latestRead = -Infinity;
  #wentBackTo;
  // The machine's time at which the process's own monotonic clock stood at 0.
  #startedAt = Date.now() - performance.now();

  // Milliseconds since 1970.
  now() {
    const time = this.#followed === undefined ? Date.now() + this.#offset : this.#followed + this.#ahead;
    // Set, followed or run by a machine's clock that stepped back.
    if (time < this.#lastRead) this.#wentBackTo = time;
    this.#lastRead = time;
    this.#latestRead = Math.max(this.#latestRead, time);
    return time;
  }

  // Milliseconds by which a duration is counted (a wait, a ban, a share of an hour): the process's own monotonic
  // clock, which a step of the machine's clock, or the operator's setting of the calendar, moves neither way, so
  // that neither ends a wait at once nor stretches it. It starts at the machine's time, so that what is stored of it
  // compares across a restart; one that stands after now is of a machine's clock since put back. A calendar that
  // stands still or follows a game is the only clock of its test or game, which set it as time passes: durations
  // run by it.
  steadyNow() {
    return this.#followed === undefined ? this.#startedAt + performance.now() : this.now();
  }

  // The steady clock goes on from `time`, where a server before this one last read it, with what the machine's
  // clock has moved on since it stood at `machineTime` then, if that is later than where it stands: a machine's
  // clock put back while no server ran then neither begins a wait again nor loses a refill's progress, and one
  // that ran ahead of the machine's, as after it was put back while the server ran, counts the time that none
  // did. One put forward meanwhile counts as time passed, which it cannot be told from.
  resumeSteady(time, machineTime = Infinity) {
    if (!Number.isFinite(time) || this.#followed !== undefined) return;
    const since = Math.max(0, Date.now() - machineTime);
    this.#startedAt += Math.max(0, time + since - this.steadyNow());
  }

  // The machine's time, which a steady clock that runs by it is kept beside (resumeSteady); none where the
  // calendar is the only clock.
  machineNow() {
    return this.#followed === undefined ? Date.now() : undefined;
  }

  // Where a span that began at `time` starts: there, or, for a time after now that the calendar has been at,
  // where it last went back to, so that a refill or a wait goes on from the set-back rather than waiting for
  // its old time. A time that it has never been at (of another run of the server) starts now.
  startOf(time) {
    const now = this.now();
    if (time <= now) return time;
    return time <= this.#latestRead ? this.#wentBackTo : now;
  }

  // Where a span of steady time stored as begun at `time` starts: there, or now for a time after now, which is
  // of a machine's clock since put back (as while the server was down), so that a wait never outlasts its length.
  // A calendar that stands still or follows a game runs durations by its own time, which startOf follows.
  steadyStartOf(time) {
    return this.#followed === undefined ? Math.min(time, this.steadyNow()) : this.startOf(time);
  }

  // The calendar's time at a moment of the steady clock, for a game that counts by the server's calendar.
  calendarAt(steadyTime) {
    return this.now() - (this.steadyNow() - steadyTime);
  }

  // The steady clock's time at a moment of the calendar that has passed, such as when a request came.
  steadyAt(time) {
    return this.steadyNow() - (this.now() - time);
  }

  set(localTime) {
    this.#moveTo(parseLocalTime(localTime));
  }

  // As set, but never back: a time that the calendar has passed leaves it where it is.
  advance(localTime) {
    const time = parseLocalTime(localTime);
    if (time > this.now()) this.#moveTo(time);
  }

  #moveTo(time) {
    if (this.#followed === undefined) this.#offset = time - Date.now();
    else this.#ahead = time - this.#followed;
    this.now();
  }

  // From now on the calendar moves only when it is set, as a test's does, standing at `localTime` if one is given: a
  // busy machine, which slows what the test waits for between two times that it sets, then moves none of the
  // server's times.
  standStill(localTime) {
    this.#followed = localTime === undefined ? this.now() : parseLocalTime(localTime);
    this.#ahead = 0;
    this.now();
  }

  // From now on the calendar moves only with the clock of a game that runs faster than real time, which
  // says where it stands, such as "2030-01-31T23:59:00.250"; so its answers depend on the game's frames and
  // not on the machine's speed. A text that is not such a time is ignored.
  follow(localTime) {
    const time =
      typeof localTime === 'string' && /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$/.test(localTime) ? Date.parse(localTime) : NaN;
    if (Number.isNaN(time)) return;
    this.#followed = time;
    this.now();
  }

  // "dd/MM/yyyy HH:mm:ss": the game dates its daily features by this text.
  localTimeString() {
    const second = Math.floor(this.now() / 1000);
    if (second !== this.#localSecond) {
      this.#localSecond = second;
      this.#localText = localText(new Date(second * 1000));
    }
    return this.#localText;
  }
}

function localText(now) {
  const twoDigits = (number) => String(number).padStart(2, '0');
  const date = [now.getDate(), now.getMonth() + 1, now.getFullYear()];
  const time = [now.getHours(), now.getMinutes(), now.getSeconds()];
  return `${date.map(twoDigits).join('/')} ${time.map(twoDigits).join(':')}`;
}

module.exports = {Calendar};
