// Where a season stands at a moment. A season is a run of weeks; each week is a break of two rounds in
// which clans register, then five rounds of war: two collection rounds (phase 1) and three boss rounds
// (phase 2). A round is `roundSeconds` long; the season row keeps its own length, so that a changed
// setting never moves a running season.
'use strict';
const {withFields} = require('../../lib/records');

const BREAK_ROUNDS = 2;
const WAR_ROUNDS = 5;
const COLLECTION_ROUNDS = 2;
const WEEK_ROUNDS = BREAK_ROUNDS + WAR_ROUNDS;

const weekMs = (season) => WEEK_ROUNDS * season.roundSeconds * 1000;
const weekIdOf = (seasonId, weekIndex) => seasonId * 100 + weekIndex;

// `stage` is "break" (registration for `weekIndex`), "war", or "ended". Times are calendar milliseconds.
function stageAt(season, now) {
  const round = season.roundSeconds * 1000;
  const base = {seasonId: season.id, seasonEnd: season.endTime};
  if (now >= season.endTime) return withFields(base, {stage: 'ended'});
  const since = Math.max(0, now - season.startTime);
  const index = Math.floor(since / weekMs(season));
  const weekStart = season.startTime + index * weekMs(season);
  const warStart = weekStart + BREAK_ROUNDS * round;
  const warEnd = Math.min(weekStart + weekMs(season), season.endTime);
  const week = withFields(base, {weekIndex: index + 1, weekId: weekIdOf(season.id, index + 1), warStart, warEnd});
  if (now < warStart) return withFields(week, {stage: 'break', roundEnd: warStart});
  const day = Math.floor((now - warStart) / round);
  const phase = day < COLLECTION_ROUNDS ? 1 : 2;
  return withFields(week, {
    stage: 'war', phase, round: phase === 1 ? day + 1 : day - COLLECTION_ROUNDS + 1,
    roundEnd: Math.min(warStart + (day + 1) * round, warEnd),
  });
}

// The moment at which the stage after `now` begins: the end of the break or of the round.
function nextBoundary(season, now) {
  const stage = stageAt(season, now);
  return stage.stage === 'ended' ? now : stage.roundEnd;
}

module.exports = {stageAt, nextBoundary, weekMs, weekIdOf, WEEK_ROUNDS, BREAK_ROUNDS, COLLECTION_ROUNDS};
