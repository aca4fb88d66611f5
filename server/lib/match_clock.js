// The time that a running 1v1 or 2v2 match, or a clan-war boss run, has played, against which its scores or hits
// are held: the time that passes (the calendar's steady clock), which no step of the machine's clock nor setting
// of the calendar plays, forward or back.
'use strict';

// The clock of a match that starts now.
const startedClock = (calendar) => ({steadyAt: calendar.steadyNow(), played: 0});

// The seconds played of a match that ends at `endsAt` on the calendar after `playTime` seconds; none before its
// clock starts. `clock` is kept with the match, from startedClock: it adds the time that passes between its
// reads, so that a set back leaves the time played where it stood. One that nothing has read, made for a match
// that began before it (a boss run of an earlier run of the server), first counts by the calendar from the start.
function playedSeconds(calendar, clock, {endsAt, playTime}) {
  if (endsAt === undefined) return 0;
  const steady = calendar.steadyNow();
  if (clock.steadyAt === undefined) clock.played = Math.max(0, calendar.now() - (endsAt - playTime * 1000));
  else clock.played += Math.max(0, steady - clock.steadyAt);
  clock.steadyAt = steady;
  return Math.min(playTime, clock.played / 1000);
}

module.exports = {playedSeconds, startedClock};
