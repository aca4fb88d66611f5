// Practice clans play their boss rounds: a few of their pilots each fly one run at a time drawn for the
// round, so their damage rises over the day. The draw is seeded, so every start of the server plays the
// same runs, and a run is written once its time has come. Practice never kills a boss: that is left to
// the players.
'use strict';
const {SeededRandom} = require('../../lib/practice');
const {RUNES} = require('./tables');
const {weekMs, BREAK_ROUNDS, COLLECTION_ROUNDS} = require('./schedule');

// The list in an order drawn from `random`, in place.
function shuffle(list, random) {
  for (let at = list.length - 1; at > 0; --at) {
    const other = random.between(0, at);
    [list[at], list[other]] = [list[other], list[at]];
  }
  return list;
}

function practiceRounds(server, store, {closeRun, stageNow}) {
  const {settings} = server;

  function plan(team, round, hp, roundStart, roundMs) {
    const random = new SeededRandom(`${settings.practiceSeed}:clan-war-practice:${team.id}:${round}`);
    const pilots = shuffle(store.membersOfTeam.all(team.id).map(({code}) => code), random);
    const flying = pilots.slice(0, Math.min(pilots.length, random.between(3, 8)));
    const share = random.between(10, 22) / 100;
    const weights = flying.map(() => random.between(5, 15));
    const total = weights.reduce((sum, weight) => sum + weight, 0);
    return flying
      .map((code, at) => ({
        code, time: roundStart + Math.floor((roundMs * random.between(3, 97)) / 100),
        damage: Math.floor((hp * share * weights[at]) / total), rune: random.chance(0.4) ? random.pick(RUNES) : '',
      }))
      .sort((a, b) => a.time - b.time || a.code - b.code);
  }

  // The runs of a fight's practice clans that are due by `now`, in its rounds up to `lastRound`.
  function playFight(fight, season, lastRound, now) {
    const roundMs = season.roundSeconds * 1000;
    const warStart = season.startTime + (fight.weekIndex - 1) * weekMs(season) + BREAK_ROUNDS * roundMs;
    for (const team of store.teamsOfFight.all(fight.id).filter((team) => team.practice)) {
      for (let round = 1; round <= lastRound; ++round) {
        const runs = plan(team, round, fight.hp, warStart + (COLLECTION_ROUNDS + round - 1) * roundMs, roundMs);
        for (const run of runs.slice(store.runsOfRound.get(team.id, round)).filter((run) => run.time <= now)) {
          const boss = store.round.get(fight.id, round);
          const damage = boss.killerRun === null ? Math.max(0, Math.min(run.damage, fight.hp - boss.damage - 1)) : 0;
          const {changes, lastInsertRowid} = store.addRun.run({fightId: fight.id, round, teamId: team.id, clanId: team.clanId,
            seasonId: season.id, weekIndex: fight.weekIndex, code: run.code, rune: run.rune, aircraft: 0, startTime: run.time, damage, endedAt: null});
          if (changes === 0) continue;
          store.addDamage.run(damage, fight.id, round);
          closeRun(store.runById.get(Number(lastInsertRowid)), run.time);
        }
      }
    }
  }

  function play() {
    const {now, season, stage} = stageNow();
    if (stage.stage !== 'war' || stage.phase !== 2) return;
    for (const fight of store.fightsOfWeek.all(season.id, stage.weekIndex)) playFight(fight, season, stage.round, now);
  }

  return {play, playFight};
}

module.exports = {practiceRounds, shuffle};
