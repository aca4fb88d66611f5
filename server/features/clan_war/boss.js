// A hit on a round's boss. Many arrive each second from several players, so a hit reads a few rows by
// their keys and writes two. The boss whose hit points reach 0 dies on the next hit that anybody lands:
// that player is its killer, whose later hits count nothing, and the others hear that it died.
'use strict';
const {Status} = require('../../lib/session');
const {playedSeconds, startedClock} = require('../../lib/match_clock');
const {stageAt} = require('./schedule');
const {RUNE_VALUES} = require('./tables');

// The runes whose value is a percent of the ship's damage.
const DAMAGE_RUNES = ['might', 'dimension', 'intelligent'];

const TAKE = {SEASON_ENDED: 2, CLAN_NOT_JOINED: 3, WEEK_NOT_GOING_ON: 4, PHASE_END: 5, MEMBER_NOT_JOINED: 6, MEMBER_LEFT: 7,
  BOSS_DIED: 8, SEASON_NOT_GOING_ON: 9, TIMEOUT: 10};
// The killer's game lets the boss die for a moment after the last hit, slowed down or not; its hits
// meanwhile count nothing, and only then is the won fight over. A time-out then would turn the win into
// a loss on the killer's screen.
const KILL_GRACE_MS = 30000;

function bossHits(server, store, {membership, closeRun}) {
  const {calendar, settings} = server;
  const answer = (status, damageRemain, damageAmount, message) => ({status, damageRemain, gold: 0, medal: 0, damageAmount, ...(message ? {message} : {})});

  // The seconds that each open run has fought, by the time that passes: a step of the server's clock, forward or
  // back, neither ends a run nor gives it its length again. A clock begins at the run's start, or, for a run of an
  // earlier run of the server, at its first read, from the run's start on the calendar; it goes when its run closes.
  const clocks = new Map();
  function foughtSeconds(run) {
    if (!clocks.has(run.id)) clocks.set(run.id, {});
    const fightSeconds = settings.clanWarFightSeconds;
    return Math.max(0, playedSeconds(calendar, clocks.get(run.id), {endsAt: run.startTime + fightSeconds * 1000, playTime: fightSeconds}));
  }

  // The killer's grace after the boss died, by the time that passes as a run's seconds are: a step of the clock
  // forward would time out the won fight on the killer's screen, and one back would stretch the grace. A clock
  // begins at the kill, or, for a kill of an earlier run of the server, at its first read, from the kill on the
  // calendar; it goes once the grace has passed, and those of killers who never hit again go at a later kill.
  const graces = new Map();
  const GRACE_SECONDS = KILL_GRACE_MS / 1000;
  function graceSeconds(run, killedAt) {
    if (!graces.has(run.id)) graces.set(run.id, {});
    // Counted past the grace, so that a read held by others' work is told apart from one after it.
    const seconds = playedSeconds(calendar, graces.get(run.id), {endsAt: killedAt + 2 * KILL_GRACE_MS, playTime: 2 * GRACE_SECONDS});
    if (seconds >= 2 * GRACE_SECONDS) graces.delete(run.id);
    return seconds;
  }
  function graceBegins(run, now) {
    for (const [id, clock] of graces) if (calendar.steadyNow() - clock.steadyAt + clock.played >= 2 * KILL_GRACE_MS) graces.delete(id);
    // From when the killing hit came, which a server held by others' work reads later.
    graces.set(run.id, {...startedClock(calendar), played: Math.max(0, calendar.now() - now)});
  }

  // A hit is at most what the strongest ship lands at once, and a run's hits at most what it deals a second
  // since the run began and a few seconds more, each raised by the run's damage rune.
  function withinShipPower(run, damageAmount, fought) {
    const percent = 100 + (DAMAGE_RUNES.includes(run.rune) ? RUNE_VALUES[run.rune] : 0);
    const seconds = fought + settings.bossGraceSeconds;
    return (
      damageAmount * 100 <= settings.bossHitMost * percent &&
      (run.damage + damageAmount) * 100 <= settings.bossDamagePerSecondMost * seconds * percent
    );
  }

  // A hit counts by when it came (`came`, on the calendar), which a server held by others' work reads later: one
  // sent before its run's time, its round's or its season's ran out is not refused as after it. It came after
  // its run began, whatever the hold: the earliest that a held read may have come can lie before a run begun
  // just before the hold, or before the round that it fights in.
  function take(code, {damageAmount, startTime}, came = Infinity) {
    const run = store.run.get(code, Number(startTime));
    if (!run) return answer(Status.ERROR, 0, 0, 'There is no such boss fight.');
    const now = Math.min(calendar.now(), Math.max(came, run.startTime));
    const season = store.latestSeason.get();
    if (season.id !== run.seasonId || now >= season.endTime) return answer(TAKE.SEASON_NOT_GOING_ON, 0, 0, 'The season is over.');
    const stage = stageAt(season, now);
    if (stage.stage !== 'war' || stage.weekIndex !== run.weekIndex) return answer(TAKE.WEEK_NOT_GOING_ON, 0, 0, 'The war week is over.');
    if (stage.phase !== 2 || stage.round !== run.round) return answer(TAKE.PHASE_END, 0, 0, 'The round is over.');
    if (membership(code)?.clanId !== run.clanId) return answer(TAKE.MEMBER_LEFT, 0, 0, 'You have left the clan that fights.');
    const round = store.round.get(run.fightId, run.round);
    if (round.killerRun !== null) {
      if (round.killerRun !== run.id) {
        closeRun(run, now);
        return answer(TAKE.BOSS_DIED, 0, 0);
      }
      const inGrace = graceSeconds(run, round.killedAt) - (calendar.now() - now) / 1000 < GRACE_SECONDS;
      return inGrace ? answer(0, 0, 0) : answer(TAKE.TIMEOUT, 0, 0);
    }
    // A closed run stays closed, also when the calendar is set back to before its end.
    if (run.endedAt !== null) return answer(TAKE.TIMEOUT, 0, 0);
    const fought = Math.max(0, foughtSeconds(run) - (calendar.now() - now) / 1000);
    if (fought >= settings.clanWarFightSeconds) return answer(TAKE.TIMEOUT, 0, 0);
    if (damageAmount < 0) return answer(Status.ERROR, 0, 0, 'A hit takes no hit points back.');
    const remaining = store.fight.get(run.fightId).hp - round.damage;
    if (!withinShipPower(run, damageAmount, fought)) return answer(Status.ERROR, Math.max(remaining, 0), 0, 'That is more than a ship deals.');
    if (remaining <= 0) {
      store.kill.run(run.id, now, run.fightId, run.round);
      closeRun(run, now);
      graceBegins(run, now);
      return answer(0, 0, 0);
    }
    const counted = Math.min(damageAmount, remaining);
    store.addDamage.run(counted, run.fightId, run.round);
    store.runDamage.run(counted, run.id);
    return answer(0, remaining - counted, counted);
  }

  return {
    take,
    begin: (runId) => clocks.set(runId, startedClock(calendar)),
    // Whether the run has fought its whole length.
    isOver: (run) => foughtSeconds(run) >= settings.clanWarFightSeconds,
    forget: (run) => clocks.delete(run.id),
  };
}

module.exports = {bossHits};
