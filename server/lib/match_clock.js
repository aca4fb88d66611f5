// The time that a running 1v1 or 2v2 match, or a clan-war boss run, has played by the server's calendar,
// against which its scores or hits are held.
'use strict';

// The seconds played of a match that ends at `endsAt` after `playTime` seconds; none before its clock starts.
// `clock` is kept with the match: it counts how far the calendar has been set back under it, so that the
// time played goes on from where it stood rather than from before the start. A clock that nothing has read
// yet was last read at the start, so that one first read after a set back counts it too.
function playedSeconds(calendar, clock, {endsAt, playTime}) {
  if (endsAt === undefined) return 0;
  const now = calendar.now();
  const readAt = clock.readAt ?? endsAt - playTime * 1000;
  if (now < readAt) clock.back = (clock.back ?? 0) + readAt - now;
  clock.readAt = now;
  return Math.min(playTime, (now + (clock.back ?? 0) - (endsAt - playTime * 1000)) / 1000);
}

module.exports = {playedSeconds};
