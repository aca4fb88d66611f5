'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {mock} = require('node:test');
const {askBeforeHeld, heldClock, moveCalendar, test, until, withServer} = require('./harness');
const {comeSince} = require('../lib/inbox');
const {SHIP_TYPES, isFlownShip} = require('../lib/ships');

const atLevel = (level) => level * 1e15;
// Every ship but the last.
const SHIPS = JSON.stringify({listAirCraft: [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0]});
async function pilotOf(context, device, name) {
  const player = await context.register(device);
  await player.upload(1, {name, diamond: 500, levelValue: atLevel(30), data: SHIPS});
  return player;
}
const nextRound = (context) => context.operator('clanwar', {text: 'next-round'});
// Ana's clan registered, and the war on to its boss fights' first round.
const toBossRounds = async (context) => {
  await context.a.ask('clan_war_join', {});
  for (let round = 0; round < 3; round++) await nextRound(context);
};
const info = async (player) => (await player.ask('clan_war_info', {})).info;

// A clan of two players, master Ana and member Bo, and Cy without a clan, in a world with practice clans.
const warTest = (name, body, options = {}) =>
  test(name, () =>
    withServer(async (context) => {
      const a = await pilotOf(context, 'device-a', 'Ana');
      const b = await pilotOf(context, 'device-b', 'Bo');
      const c = await pilotOf(context, 'device-c', 'Cy');
      const {info: clan} = await a.ask('clan_create', {avatar: 3, name: 'Star Wolves', type: 0, requiredLevel: 0});
      await b.ask('clan_join_request', {id: clan.id});
      await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
      await body({...context, a, b, c, clanId: clan.id});
    }, {practicePilots: 60, ...options}),
  );

warTest('only a master or vice master registers, between weeks, a clan that is large enough', async (context) => {
  const {a, b, c} = context;
  const before = await info(a);
  assert.equal(before.teamJoined, false);
  assert.ok(before.timeToNextWar > 0);
  assert.equal(before.timeToEndWar, 0);
  for (const player of [b, c]) assert.equal((await player.ask('clan_war_join', {})).status, 2);
  await a.ask('clan_grant_vice_master', {member: b.code});
  assert.equal((await b.ask('clan_war_join', {})).status, 0);
  assert.equal((await a.ask('clan_war_join', {})).status, 0);
  assert.deepEqual(await info(b).then(({teamJoined, memberJoined}) => [teamJoined, memberJoined]), [true, true]);
  assert.equal((await info(c)).teamJoined, false);

  // The war begins: every answer keeps its shape, and registering waits for the next break.
  await nextRound(context);
  const state = await info(a);
  assert.equal(state.timeToNextWar, 0);
  assert.ok(state.timeToEndRound >= 1 && state.timeToEndWar > 0);
  assert.deepEqual([state.phase, state.round, state.memberJoined, state.totalMember], [1, 1, true, 2]);
  for (const key of ['runes', 'runeConfigs']) assert.deepEqual(state[key].map(({name}) => name), ['might', 'dimension', 'reality', 'intelligent', 'eternal', 'spirit']);
  for (const key of ['bosses', 'listBossHps', 'listBossDamage', 'collectionDayRewards']) assert.equal(state[key].length, 3, key);
  assert.equal(new Set(state.bosses).size, 3);
  assert.equal(state.clanWarTeamInfos.length, 3);
  for (const team of state.clanWarTeamInfos) assert.deepEqual([team.bossDamages.length, team.points.length], [3, 3]);
  assert.equal(state.clanWarTeamInfos[0].clanName, 'Star Wolves');
  assert.equal((await a.ask('clan_war_join', {})).status, 5);
  const stranger = await info(c);
  assert.deepEqual([stranger.teamJoined, stranger.memberJoined, stranger.clanWarTeamInfos.length], [false, false, 0]);
}, {});

// A registration sent in the break's last second, which a server held by others' work reads after the war
// began, counts by when it came: the clan is in the week that the break was for.
warTest('a registration sent just before the war began enters its week, though a server held meanwhile reads it after', async (context) => {
  const {a, server} = context;
  await context.operator('clanwar', {text: 'start'});
  const season = server.db.prepare('SELECT startTime, roundSeconds FROM clan_war_seasons ORDER BY id DESC LIMIT 1').get();
  const warStart = season.startTime + 2 * season.roundSeconds * 1000;
  const joined = await askBeforeHeld(server, a, warStart, 'clan_war_join', {});
  assert.equal(joined.status, 0);
  const state = await info(a);
  assert.deepEqual([state.timeToNextWar, state.teamJoined, state.memberJoined], [0, true, true]);
  assert.equal(state.clanWarTeamInfos[0]?.clanName, 'Star Wolves');
}, {stillCalendar: false});

warTest("a registration reaches the clan's other games online as their war's state, and only a new one", async (context) => {
  const {a, b, c} = context;
  await context.operator('clanwar', {text: 'start'});
  const phone = await context.connect();
  await phone.ask('validate_token', {token: a.token, code: a.code});
  for (const player of [a, b, c, phone]) player.received = [];
  await a.ask('clan_war_join', {});
  // Each is told in the registration's turn, before anything that it asks after.
  await Promise.all([b, c, phone].map((player) => player.settle()));
  const told = [b, phone].map((player) => player.last('clan_war_info')?.info);
  assert.deepEqual(told.map((state) => [state?.teamJoined, state?.memberJoined]), [[true, true], [true, true]]);
  assert.equal(a.last('clan_war_info'), undefined, 'the registering game asks for the state itself');
  assert.equal(c.last('clan_war_info'), undefined, 'a pilot of no clan');

  // Registered again, as after a lost answer: nothing changed, and nobody is told.
  b.received = [];
  await a.ask('clan_war_join', {});
  await b.settle();
  assert.equal(b.last('clan_war_info'), undefined);
});

test('a clan below the least members, or with no season running, is refused', () =>
  withServer(async (context) => {
    const a = await pilotOf(context, 'device-a', 'Ana');
    await a.ask('clan_create', {avatar: 3, name: 'Lone Wolf', type: 0, requiredLevel: 0});
    assert.equal((await a.ask('clan_war_join', {})).status, 4);
    await context.operator('clanwar', {text: 'start'});
    assert.equal((await a.ask('clan_war_join', {})).status, 3);
    assert.equal((await info(a)).seasonId, 1);
    // A new season ends the running one at once; without practice clans a clan fights alone.
    const b = await pilotOf(context, 'device-b', 'Bo');
    await b.ask('clan_join_request', {id: (await a.ask('my_clan', {})).info.id});
    await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
    assert.equal((await a.ask('clan_war_join', {})).status, 0);
    await nextRound(context);
    assert.equal((await info(a)).clanWarTeamInfos.length, 1);
    assert.match(await context.operator('clanwar', {text: 'start'}), /season 2/);
    const fresh = await info(a);
    assert.deepEqual([fresh.seasonId, fresh.teamJoined, fresh.trophy], [2, false, 15]);
    assert.ok(fresh.seasonReward);
    assert.equal((await a.ask('my_clan', {})).history.teams.length, 1);
  }, {practice: false, clanWarSeasons: 0, clanWarLeastMembers: 2}),
);

// Hits sent at once by several players; resolves to each player's answers, in order.
async function hitTogether(hitters, hits, damageAmount) {
  for (const player of hitters) player.received = [];
  for (let at = 0; at < hits; ++at) {
    for (const player of hitters) player.socket.emit('clan_war_take_damage', {damageAmount, startTime: player.fight.startTime});
  }
  await Promise.all(hitters.map((player) => player.settle()));
  return hitters.map((player) => player.received.filter(({event}) => event === 'clan_war_take_damage').map(({fields}) => fields));
}
const startBoss = async (player, rune = '', airCraft = 1) =>
  Object.assign(player, {fight: await player.ask('clan_war_start_kill_boss', {rune, airCraft})});
const complete = (player, state, level, airCraft) =>
  player.ask('clan_war_level_complete', {seasonId: state.seasonId, weekId: state.weekId, weekIndex: state.weekIndex, level, airCraft});
const medalsOf = async (player) => (await player.ask('my_shop', {})).shop.medal;
// The time that a collection level takes at least, flown since its start.
const fly = ({server}) => moveCalendar(server, server.settings.collectionLevelLeastSeconds);

// A hit sent a second before its run's time ran out, which a server held by others' work reads after it: the
// server's turn of the war, due meanwhile, comes after the reads, and the hit counts by when it came. The calendar
// runs as a machine's, the run's time is the process's own clock, moved on to a second before its end, and the hold
// holds the process.
warTest('a hit sent before its run\'s time ran out counts, though a server held meanwhile reads it after', async (context) => {
  const {a, server} = context;
  await toBossRounds(context);
  assert.deepEqual(await info(a).then(({phase, round}) => [phase, round]), [2, 1]);
  const clock = heldClock();
  try {
    clock.stand();
    await startBoss(a, '', 1);
    clock.move((server.settings.clanWarFightSeconds - 1) * 1000);
    clock.go();
    a.received = [];
    a.socket.emit('clan_war_take_damage', {damageAmount: 5, startTime: a.fight.startTime});
    const until = performance.now() + 2500;
    while (performance.now() < until);
    await a.settle();
  } finally {
    mock.restoreAll();
  }
  assert.deepEqual([a.last('clan_war_take_damage').status, a.last('clan_war_take_damage').damageAmount], [0, 5]);
}, {stillCalendar: false});

// A step of the server's clock is no time fought: on a server that runs by the machine's clock, the operator's
// setting of the calendar past a boss run's length neither times the run out nor lets the server's turn close it;
// the run ends once its own length has passed. The process's own clock stands meanwhile.
warTest('a boss run goes on across a step of the clock forward, for its own length', async (context) => {
  const {a, server, operator} = context;
  const clock = heldClock();
  try {
    clock.stand();
    await toBossRounds(context);
    await startBoss(a, '', 1);
    const hit = async () => (await a.ask('clan_war_take_damage', {damageAmount: 5, startTime: a.fight.startTime})).status;
    moveCalendar(server, server.settings.clanWarFightSeconds + 60);
    await operator('clanwar', {text: 'tick'});
    assert.equal(await hit(), 0, 'past the run\'s length on the calendar');
    clock.move(server.settings.clanWarFightSeconds * 1000);
    await operator('clanwar', {text: 'tick'});
    assert.equal(await hit(), 10, 'past its own length');
  } finally {
    mock.restoreAll();
  }
}, {stillCalendar: false});

// The killer's grace after the boss died is time that passes too: a step of the server's clock forward, by the
// machine's clock or the operator's setting of the calendar, ends it no sooner, so that the killer's game, which
// lets the boss die for a moment, is not told that its won fight timed out. The process's own clock stands.
for (const [step, stepOn] of [
  ['the machine\'s clock steps', () => {
    const wall = Date.now;
    mock.method(Date, 'now', () => wall() + 60 * 1000);
  }],
  ['the operator sets the calendar', (server) => moveCalendar(server, 60)],
]) {
  warTest(`the killer's grace after the boss died lasts its length across a step of the clock forward: ${step}`, async (context) => {
    const {a, server, operator} = context;
    const clock = heldClock();
    try {
      clock.stand();
      await toBossRounds(context);
      await operator('clanwar', {text: 'boss-hp 10'});
      await startBoss(a, '', 1);
      let killer = a;
      const hit = async () => (await killer.ask('clan_war_take_damage', {damageAmount: 10, startTime: a.fight.startTime})).status;
      assert.deepEqual([await hit(), await hit()], [0, 0], 'the hit that takes the last hit points, and the one that kills');
      // The game connects again after the step, since the client's own ping would end on a clock that jumped.
      a.close();
      stepOn(server);
      killer = await context.register('device-a');
      assert.equal(await hit(), 0, 'in the grace, past it on the calendar');
      // The process's clock moved on is a hold of the server to its beat, under which a hit may have come at any
      // time since: the hits after it wait for the next beat.
      const move = async (milliseconds) => {
        clock.move(milliseconds);
        await until(() => comeSince() === 0);
      };
      await move(29 * 1000);
      assert.equal(await hit(), 0, 'at the grace\'s last second');
      await move(2 * 1000);
      assert.equal(await hit(), 10, 'past the grace');
    } finally {
      mock.restoreAll();
    }
  }, {stillCalendar: false});
}

// A collection level won in the collection days' last second, whose report a server held by others' work reads
// after the boss rounds began, is credited by when it came: its pay was lost as the days being over.
warTest('a collection level won just before the collection days ended pays, though a server held meanwhile reads it after', async (context) => {
  const {a, server} = context;
  await a.ask('clan_war_join', {});
  await nextRound(context);
  await nextRound(context);
  const state = await info(a);
  assert.deepEqual([state.phase, state.round], [1, 2]);
  // Two rounds of break, then two collection days.
  const season = server.db.prepare('SELECT startTime, roundSeconds FROM clan_war_seasons ORDER BY id DESC LIMIT 1').get();
  const phaseEnd = season.startTime + 4 * season.roundSeconds * 1000;
  moveCalendar(server, state.timeToEndRound - server.settings.collectionLevelLeastSeconds - 5);
  assert.equal((await a.ask('clan_war_start_collection_level', {level: 1, airCraft: 3})).status, 0);
  // The level is flown for its least time on the process's own clock, which then runs on from there: the hold
  // of that move is over by the next beat.
  const clock = heldClock();
  try {
    clock.stand();
    clock.move(server.settings.collectionLevelLeastSeconds * 1000);
    clock.go();
    await until(() => comeSince() === 0);
    const won = await askBeforeHeld(server, a, phaseEnd, 'clan_war_level_complete',
      {seasonId: state.seasonId, weekId: state.weekId, weekIndex: state.weekIndex, level: 1, airCraft: 3});
    assert.deepEqual([won.status, won.gold, won.level], [0, 2000, 1]);
  } finally {
    mock.restoreAll();
  }
}, {stillCalendar: false});

// A level's start and its report sent together, which a server held meanwhile reads in one turn: the earliest
// that the report may have come lies before the start that the server stamped as it handled it, and the report
// still came after it, too soon for the level to have been flown.
warTest('a collection level reported with its start, both read after a hold, is not won so soon', async (context) => {
  const {a, server} = context;
  await a.ask('clan_war_join', {});
  await nextRound(context);
  moveCalendar(server, 10);
  const state = await info(a);
  a.received = [];
  a.socket.emit('clan_war_start_collection_level', {level: 1, airCraft: 3});
  a.socket.emit('clan_war_level_complete', {seasonId: state.seasonId, weekId: state.weekId, weekIndex: state.weekIndex, level: 1, airCraft: 3});
  const until = performance.now() + 1000;
  while (performance.now() < until);
  await a.settle();
  assert.equal(a.last('clan_war_start_collection_level').status, 0);
  assert.notEqual(a.last('clan_war_level_complete').status, 0);
  assert.deepEqual((await info(a)).levelCompleted, []);
  assert.equal(await medalsOf(a), 0);
}, {stillCalendar: false});

// The least time that a collection level takes is time that passes too: a step of the clock, the machine's or the
// operator's setting of the calendar, forward past it or back, credits no level reported at once after its start.
// The process's own clock stands, and the report is credited once that clock has passed the least time.
for (const [step, stepOn] of [
  ['the machine\'s clock steps', (server) => {
    const wall = Date.now;
    mock.method(Date, 'now', () => wall() + (server.settings.collectionLevelLeastSeconds + 60) * 1000);
  }],
  ['the operator sets the calendar', (server) => moveCalendar(server, server.settings.collectionLevelLeastSeconds + 60)],
  ['the operator sets the calendar back', (server) => moveCalendar(server, -60)],
]) {
  warTest(`a collection level takes its least time across a step of the clock: ${step}`, async (context) => {
    const {a, server} = context;
    const clock = heldClock();
    try {
      clock.stand();
      await a.ask('clan_war_join', {});
      await nextRound(context);
      moveCalendar(server, 120);
      const state = await info(a);
      assert.equal((await a.ask('clan_war_start_collection_level', {level: 1, airCraft: 3})).status, 0);
      // The game connects again after the step, since the client's own ping would end on a clock that jumped.
      a.close();
      stepOn(server);
      const again = await context.register('device-a');
      assert.equal((await complete(again, state, 1, 3)).status, 1, 'at once after its start');
      // A second past it: the machine's clock runs on meanwhile, a few milliseconds between a read and its turn.
      clock.move((server.settings.collectionLevelLeastSeconds + 1) * 1000);
      await until(() => comeSince() === 0);
      assert.equal((await complete(again, state, 1, 3)).status, 0, 'after the least time');
    } finally {
      mock.restoreAll();
    }
  }, {stillCalendar: false});
}

warTest('a week: collection levels pay once, two players kill the shared boss once, practice clans fight, and the week pays once', async (context) => {
  const {a, b, server} = context;
  await a.ask('clan_war_join', {});
  await nextRound(context);

  // Day 1: levels in order, each once, each with a ship of its own; only a started level pays.
  let state = await info(a);
  assert.equal((await complete(a, state, 1, 3)).status, 1);
  assert.equal((await a.ask('clan_war_start_collection_level', {level: 2, airCraft: 3})).status, 1);
  assert.equal((await a.ask('clan_war_start_collection_level', {level: 1, airCraft: 3})).status, 0);
  assert.equal((await complete(a, state, 1, 6)).status, 1);
  fly(context);
  const won = await complete(a, state, 1, 3);
  assert.deepEqual([won.status, won.gold, won.medal, won.rune], [0, 2000, 10, state.collectionDayRewards[0].rune]);
  // It names the level, the ship and the week that it credits, which the game marks.
  assert.deepEqual([won.seasonId, won.weekId, won.level, won.airCraft], [state.seasonId, state.weekId, 1, 3]);
  assert.equal((await complete(a, state, 1, 3)).status, 1);
  assert.equal((await a.ask('clan_war_start_collection_level', {level: 1, airCraft: 6})).status, 8);
  assert.equal((await a.ask('clan_war_start_collection_level', {level: 2, airCraft: 3})).status, 9);
  state = await info(a);
  assert.deepEqual([state.levelCompleted, state.airCraftUsed], [[1], [3]]);
  assert.equal(state.runes.find(({name}) => name === won.rune).amount, 1);
  assert.equal(await medalsOf(a), 10);

  // Day 2: the second level; the third is left for a later day that never comes.
  await nextRound(context);
  state = await info(a);
  assert.deepEqual([state.phase, state.round], [1, 2]);
  await a.ask('clan_war_start_collection_level', {level: 2, airCraft: 6});
  fly(context);
  assert.equal((await complete(a, state, 2, 6)).status, 0);

  // Day 3, the first boss round: the collection levels are closed.
  await nextRound(context);
  state = await info(a);
  assert.deepEqual([state.phase, state.round, state.airCraftUsed], [2, 1, []]);
  assert.equal((await a.ask('clan_war_start_collection_level', {level: 3, airCraft: 7})).status, 5);
  assert.equal((await complete(a, state, 2, 6)).status, 5);
  const {name: rune, amount: held} = state.runes.find(({amount}) => amount > 0);
  const unheld = state.runes.find(({amount}) => amount === 0).name;
  assert.equal((await a.ask('clan_war_start_kill_boss', {rune: unheld, airCraft: 1})).status, 10);
  await startBoss(a, rune, 1);
  await startBoss(b, '', 1);
  assert.equal(a.fight.status, 0);
  assert.deepEqual(a.fight.reward, {levelCode: 'BRONZE', gold: 3000, medal: 15});
  assert.equal((await info(a)).runes.find(({name}) => name === rune).amount, held - 1);
  assert.equal((await a.ask('clan_war_start_kill_boss', {rune: '', airCraft: 1})).status, 8);
  await startBoss(a, '', 2);

  // Both hit at once: together they deal exactly the boss's hit points, and the boss dies once.
  const [fromA, fromB] = await hitTogether([a, b], 40, 700);
  const all = [...fromA, ...fromB];
  assert.ok(all.every(({status}) => status === 0 || status === 8));
  assert.equal(all.reduce((sum, {damageAmount}) => sum + damageAmount, 0), 20000);
  const remains = fromA.filter(({status}) => status === 0).map(({damageRemain}) => damageRemain);
  assert.deepEqual(remains, [...remains].sort((x, y) => y - x));
  const [killer, other] = fromA.at(-1).status === 0 ? [a, b] : [b, a];
  const killerAnswers = killer === a ? fromA : fromB;
  assert.ok(killerAnswers.at(-1).damageRemain === 0 && killerAnswers.at(-1).damageAmount === 0);
  assert.equal((await other.ask('clan_war_take_damage', {damageAmount: 5, startTime: other.fight.startTime})).status, 8);
  assert.deepEqual(await killer.ask('clan_war_take_damage', {damageAmount: 5, startTime: killer.fight.startTime}).then(({status, damageRemain, damageAmount}) =>
    [status, damageRemain, damageAmount]), [0, 0, 0]);
  assert.equal((await startBoss(other, '', 3)).fight.status, 9);
  const live = await a.ask('clan_war_get_live_info', {type: 1});
  assert.deepEqual([live.totalBossHp, live.totalBossDamage], [20000, 20000]);
  // It names the week and round that it is of.
  const day = await info(a);
  assert.deepEqual([live.seasonId, live.weekId, live.round], [day.seasonId, day.weekId, day.round]);
  assert.equal(live.clanWarTeamInfos[0].bossDamages[0], 20000);
  // One line for each run, A's first one (left for another ship) too.
  assert.deepEqual(live.logs.map(({code}) => code).sort(), [a.code, a.code, b.code].sort());
  assert.equal(live.logs.reduce((sum, {damage}) => sum + damage, 0), 20000);
  assert.deepEqual(live.logs.map(({time}) => time), live.logs.map(({time}) => time).sort((x, y) => y - x));

  // Round 2: the practice clans play their runs through the day, and a boss dies only by a player.
  await nextRound(context);
  server.clanWarTick();
  const early = (await a.ask('clan_war_get_live_info', {type: 0})).clanWarTeamInfos.map(({bossDamages}) => bossDamages[1]);
  assert.deepEqual(early, [0, 0, 0]);
  await startBoss(a, '', 6);
  await nextRound(context);
  assert.equal((await a.ask('clan_war_take_damage', {damageAmount: 5, startTime: a.fight.startTime})).status, 5);
  assert.match(await context.operator('clanwar', {text: 'tick'}), /practice clans have played/);
  state = await info(a);
  assert.deepEqual([state.phase, state.round], [2, 3]);
  const practiceDamage = state.clanWarTeamInfos.slice(1).map(({bossDamages}) => bossDamages[1]);
  assert.ok(practiceDamage.every((damage) => damage > 0), `practice damage ${practiceDamage}`);
  assert.ok(state.listBossDamage[1] < state.listBossHps[1]);
  assert.deepEqual(state.clanWarTeamInfos[0].points.slice(0, 1), [3]);

  // The week ends: the result waits in the own clan's answer until it is claimed, once.
  assert.equal((await a.ask('clan_war_claim_week_reward', {})).status, 1);
  await nextRound(context);
  await b.settle();
  assert.ok(b.last('my_clan').rankBattleReward);
  const myClan = await a.ask('my_clan', {});
  assert.equal(myClan.history.teams.length, 3);
  assert.ok(myClan.rankBattleReward.medal > 0 && myClan.contributionReward.fromRank >= 1);
  const medals = await medalsOf(a);
  // The claim names its week's fight, as the result does.
  assert.deepEqual(await a.ask('clan_war_claim_week_reward', {}).then(({status, teamId}) => [status, teamId]), [0, myClan.history.teamId]);
  assert.equal(await medalsOf(a), medals + myClan.rankBattleReward.medal);
  assert.equal((await a.ask('clan_war_claim_week_reward', {})).status, 1);
  assert.equal((await a.ask('my_clan', {})).rankBattleReward, undefined);
  const next = await info(a);
  assert.deepEqual([next.weekIndex, next.teamJoined, next.trophy], [2, false, myClan.history.levelTrophy]);
}, {clanWarBossHp: 20000});

warTest('a collection level is credited only once it could have been flown since its start', async (context) => {
  const {a, server} = context;
  await a.ask('clan_war_join', {});
  await nextRound(context);
  const state = await info(a);
  moveCalendar(server, 0);
  await a.ask('clan_war_start_collection_level', {level: 1, airCraft: 3});
  // Seconds since the start, and the completion's status: one too soon pays nothing and leaves the level open.
  const completions = [[0, 1], [1, 1], [59, 1], [60, 0], [61, 1]];
  let since = 0;
  const statuses = [];
  for (const [seconds] of completions) {
    moveCalendar(server, seconds - since);
    since = seconds;
    statuses.push((await complete(a, state, 1, 3)).status);
  }
  assert.deepEqual(statuses, completions.map(([, status]) => status));
  assert.equal(await medalsOf(a), 10);
  assert.deepEqual((await info(a)).levelCompleted, [1]);
});

warTest('a restart in the middle of a week loses nothing and pays nothing twice', async (context) => {
  const {a, restart, register} = context;
  await a.ask('clan_war_join', {});
  await nextRound(context);
  // The operator gives the running fights' bosses their hit points, for good, up to as many as the game's labels
  // show (the settings' most).
  const {MOST} = require('../lib/settings');
  await assert.rejects(context.operator('clanwar', {text: `boss-hp ${MOST.clanWarBossHp + 1}`}), /from 1 to/);
  assert.match(await context.operator('clanwar', {text: 'boss-hp 20000'}), /20000/);
  let state = await info(a);
  await a.ask('clan_war_start_collection_level', {level: 1, airCraft: 3});
  fly(context);
  assert.equal((await complete(a, state, 1, 3)).status, 0);
  await nextRound(context);
  await nextRound(context);
  await startBoss(a, state.collectionDayRewards[0].rune, 1);
  assert.equal((await a.ask('clan_war_take_damage', {damageAmount: 1234, startTime: a.fight.startTime})).damageRemain, 20000 - 1234);
  const before = await info(a);
  const medals = await medalsOf(a);

  // The game is killed with the server: the same fight goes on after both come back, on the same calendar.
  a.socket.close();
  await restart();
  const again = await register('device-a');
  const after = await info(again);
  for (const key of ['seasonId', 'weekId', 'phase', 'round', 'teamId', 'weekFightId', 'listBossDamage', 'levelCompleted', 'runes', 'clanWarTeamInfos', 'bosses']) {
    assert.deepEqual(after[key], before[key], key);
  }
  assert.equal(await medalsOf(again), medals);
  assert.equal((await complete(again, state, 1, 5)).status, 5);
  const hit = await again.ask('clan_war_take_damage', {damageAmount: 66, startTime: a.fight.startTime});
  assert.deepEqual([hit.status, hit.damageRemain], [0, 20000 - 1300]);
  // A fight that its player left is over.
  again.socket.emit('clan_war_player_died_when_kill_boss', {startTime: a.fight.startTime});
  assert.equal((await again.ask('clan_war_take_damage', {damageAmount: 66, startTime: a.fight.startTime})).status, 10);
  state = await info(again);
  assert.equal(state.listBossDamage[0], 1300);
});

// Plays one registered week in which the clan's master deals this damage to each boss, in ten hits.
async function playWeek(context, player, damage) {
  assert.equal((await player.ask('clan_war_join', {})).status, 0);
  for (let day = 0; day < 3; ++day) await nextRound(context);
  for (let round = 1; round <= 3; ++round) {
    await startBoss(player, '', round);
    for (let hit = 0; hit < 10; ++hit) {
      assert.equal((await player.ask('clan_war_take_damage', {damageAmount: damage / 10, startTime: player.fight.startTime})).status, 0);
    }
    await nextRound(context);
  }
}

warTest('three weeks make the history, the rankings and a season reward that is claimed once', async (context) => {
  const {a, b, c, clanId} = context;
  // Practice clans deal at most 22% of a boss each: the clan wins every round.
  for (let week = 0; week < 3; ++week) await playWeek(context, a, 50000);
  const {history} = await b.ask('clan_war_history', {});
  assert.deepEqual(history.map(({weekIndex}) => weekIndex), [3, 2, 1]);
  for (const week of history) {
    assert.equal(week.teams.length, 3);
    assert.equal(week.teams.find((team) => team.clanId === clanId).score, 9);
    // The games take a clan's rank from its place: the winner first, and the scores fall from there.
    assert.equal(week.teams[0].clanId, clanId);
    assert.deepEqual(week.teams.map(({score}) => score), week.teams.map(({score}) => score).sort((x, y) => y - x));
  }
  assert.equal(history[0].levelTrophy, 90);
  assert.deepEqual((await c.ask('clan_war_history', {})).history, []);
  const detail = await c.ask('clan_war_history_detail', {clanId, seasonId: history[0].seasonId, weekId: history[0].weekId,
    weekIndex: history[0].weekIndex, weekFightId: history[0].weekFightId, teamId: 0});
  assert.deepEqual(detail.members.map(({code, damages}) => [code, damages]), [[a.code, [50000, 50000, 50000]], [b.code, [0, 0, 0]]]);

  // The clan climbed: first of the world, and of its country.
  // The rankings go by trophies; the local one holds the clans of the player's country.
  const world = await c.ask('clan_war_ranking', {type: 0});
  const trophies = world.clans.map(({clanWarLevelInfo}) => clanWarLevelInfo.trophy);
  assert.deepEqual(trophies, [...trophies].sort((x, y) => y - x));
  assert.deepEqual(world.clans.find(({id}) => id === clanId).clanWarLevelInfo, {code: 'BRONZE', name: 'I', trophy: 45});
  const local = await c.ask('clan_war_ranking', {type: 1});
  assert.equal(local.type, 1);
  assert.ok(local.clans.some(({id}) => id === clanId));
  assert.ok(local.clans.length < world.clans.length);

  // Week 3 was the season's last: both members get the season reward of their league, once each.
  const state = await info(b);
  assert.deepEqual(state.seasonReward, {seasonId: 1, gold: 19000, gem: 55, goldChest: 2, diamondChest: 0});
  assert.equal(state.seasonId, 2);
  assert.equal(state.trophy, 45);
  for (const player of [a, b]) {
    assert.equal((await player.ask('clan_war_claim_season_reward', {})).status, 0);
    assert.equal((await player.ask('clan_war_claim_season_reward', {})).status, 1);
  }
  assert.equal((await info(b)).seasonReward ?? null, null);
  assert.equal((await c.ask('clan_war_claim_season_reward', {})).status, 1);
}, {clanWarBossHp: 100000, clanWarSeasonWeeks: 3});

// The week's result names a contribution band that begins at one of the first three places by that place
// alone, so each of those bands is one place: the third of a clan must not read that he was second.
warTest('a member among a clan\'s first three is paid a contribution band of his own place', async (context) => {
  const {a, b, c, clanId} = context;
  await c.ask('clan_join_request', {id: clanId});
  await a.ask('clan_confirm_join_request', {action: 0, code: c.code});
  await playWeek(context, a, 50000);
  const places = [];
  for (const player of [a, b, c]) {
    const {contributionReward} = await player.ask('my_clan', {});
    places.push([contributionReward.fromRank, contributionReward.toRank]);
  }
  // B and C dealt nothing, and stand in the order of their codes.
  assert.deepEqual(places.sort(([x], [y]) => x - y), [[1, 1], [2, 2], [3, 3]]);
}, {clanWarBossHp: 100000});

warTest('a fight\'s hits take a quarter of the rate, so a burst of them passes at once, and a run that nobody ends times out', async (context) => {
  const {a} = context;
  await a.ask('clan_war_join', {});
  for (let day = 0; day < 3; ++day) await nextRound(context);
  await startBoss(a, '', 1);
  // The rate's clock stands still through the burst, once the connection's share has filled: at the rate of
  // other requests the hits would wait for it for good, where at a quarter all sixty pass.
  const clock = heldClock();
  let answers;
  try {
    clock.stand();
    clock.move(2000);
    [answers] = await hitTogether([a], 60, 1);
  } finally {
    mock.restoreAll();
  }
  assert.equal(answers.length, 60);
  assert.ok(answers.every(({status}) => status === 0));

  // A run that nobody ended times out, and its line reaches the log.
  const later = new Date(context.server.calendar.now() + 601 * 1000);
  const two = (number) => String(number).padStart(2, '0');
  await context.operator('calendar', {text: `${later.getFullYear()}-${two(later.getMonth() + 1)}-${two(later.getDate())}T${two(later.getHours())}:${two(later.getMinutes())}:${two(later.getSeconds())}`});
  assert.equal((await a.ask('clan_war_take_damage', {damageAmount: 1, startTime: a.fight.startTime})).status, 10);
  context.server.clanWarTick();
  assert.deepEqual((await a.ask('clan_war_get_live_info', {type: 0})).logs.map(({code, damage}) => [code, damage]), [[a.code, 60]]);
}, {messagesPerSecond: 10, messageBurst: 20});

// A pilot who has chosen no name, or whose account is gone, goes by his ID, as the game names him elsewhere:
// his line read "[Star Wolves]  dealt 5 damage", with nobody before the damage, in either language.
warTest("a nameless pilot's line in the war's log names him by his ID", async (context) => {
  const {a, clanId, server} = context;
  const nameless = await context.register('device-d');
  await nameless.upload(1, {diamond: 500, levelValue: atLevel(30), data: SHIPS});
  await nameless.ask('clan_join_request', {id: clanId});
  await a.ask('clan_confirm_join_request', {action: 0, code: nameless.code});
  await toBossRounds(context);
  for (const pilot of [nameless, a]) {
    await startBoss(pilot);
    await pilot.ask('clan_war_take_damage', {damageAmount: 5, startTime: pilot.fight.startTime});
    await pilot.ask('clan_war_player_died_when_kill_boss', {startTime: pilot.fight.startTime});
  }
  const named = async () => (await a.ask('clan_war_get_live_info', {type: 0})).logs.map(({code, name}) => [code, name]);
  assert.deepEqual(await named(), [[a.code, 'Ana'], [nameless.code, nameless.code]]);
  // A line kept of a name that is gone since.
  server.db.prepare("UPDATE clan_war_logs SET name = '' WHERE code = ?").run(a.code);
  assert.deepEqual(await named(), [[a.code, a.code], [nameless.code, nameless.code]]);
});

warTest('a boss run starts only with a ship that the stored save owns, and pays once for each', async (context) => {
  const {a} = context;
  await a.ask('clan_war_join', {});
  await nextRound(context);
  const collection = (airCraft) => a.ask('clan_war_start_collection_level', {level: 1, airCraft});
  assert.equal((await collection(12)).status, 1);
  assert.equal((await collection(1)).status, 0);
  await nextRound(context);
  await nextRound(context);
  assert.equal((await info(a)).phase, 2);
  const before = await medalsOf(a);
  const statuses = [];
  for (const airCraft of [12, 13, 0, -1, 1000, 2 ** 31 - 1, 1, 1, 2]) statuses.push((await startBoss(a, '', airCraft)).fight.status);
  assert.deepEqual(statuses, [1, 1, 1, 1, 1, 1, 0, 8, 0]);
  assert.equal(await medalsOf(a), before + 2 * 15);
});

test('the server\'s ships are the rows of the game\'s ship table that have power', () => {
  const sheet = fs.readFileSync(path.join(__dirname, '../../content/tables/AircraftSheet.yaml'), 'utf8');
  const rows = sheet.split('\n  - [').slice(1).map((row) => {
    const powers = row.trim().split('\n').at(-1).replace(/[\]\s]/g, '').split(',').map(Number);
    return {type: Number(row.split(',')[0]), flown: powers.some((power) => power > 0)};
  });
  assert.equal(rows.length, SHIP_TYPES);
  for (const {type, flown} of rows) assert.equal(isFlownShip(type), flown, `ship ${type}`);
});

warTest('a boss run takes only one of the game\'s own ships, however long the uploaded list, and pays once a run', async (context) => {
  const {a} = context;
  await a.ask('clan_war_join', {});
  for (let day = 0; day < 3; ++day) await nextRound(context);
  await a.upload(2, {data: JSON.stringify({listAirCraft: Array(300).fill(1)})});
  const before = await medalsOf(a);
  const started = [];
  for (let airCraft = 1; airCraft <= 300; ++airCraft) {
    if ((await startBoss(a, '', airCraft)).fight.status === 0) started.push(airCraft);
  }
  assert.deepEqual(started, [1, 2, 3, 6, 7, 8, 9, 10, 11, 12]);
  assert.equal(await medalsOf(a), before + started.length * 15);
});

warTest('a hit beyond what a ship deals, or hits beyond what a run deals in its time, are refused and count nothing', async (context) => {
  const {a, b, server, operator} = context;
  await a.ask('clan_war_join', {});
  for (let day = 0; day < 3; ++day) await nextRound(context);
  const hit = async (player, damageAmount) => {
    const {status, damageAmount: counted} = await player.ask('clan_war_take_damage', {damageAmount, startTime: player.fight.startTime});
    return [status, counted];
  };
  await startBoss(a, '', 1);
  assert.deepEqual(await hit(a, 3000000), [1, 0]);
  assert.deepEqual(await hit(a, 1001), [1, 0]);
  // In its first five seconds a run deals at most 5,000, then 1,000 more each second (the calendar is set
  // to whole seconds, so at least one and a half more).
  for (let at = 0; at < 5; ++at) assert.deepEqual(await hit(a, 1000), [0, 1000]);
  assert.deepEqual(await hit(a, 1000), [1, 0]);
  const later = new Date(server.calendar.now() + 2500);
  const local = new Date(later.getTime() - later.getTimezoneOffset() * 60000).toISOString().slice(0, 19);
  await operator('calendar', {text: local});
  assert.deepEqual(await hit(a, 1000), [0, 1000]);
  // A damage rune raises both by its share.
  const rune = (await info(b)).runes.find(({name, amount}) => ['might', 'dimension', 'intelligent'].includes(name) && amount > 0);
  await startBoss(b, rune?.name ?? '', 1);
  if (rune) assert.deepEqual(await hit(b, 1100), [0, 1100]);
  assert.deepEqual(await hit(b, 1101), [1, 0]);
  const live = await a.ask('clan_war_get_live_info', {type: 1});
  assert.equal(live.totalBossDamage, 6000 + (rune ? 1100 : 0));
}, {bossHitMost: 1000, bossDamagePerSecondMost: 1000, bossGraceSeconds: 5});

warTest('a boss run set back under by the calendar goes on from the seconds it had fought, for its own length', async (context) => {
  const {a, server} = context;
  await a.ask('clan_war_join', {});
  for (let day = 0; day < 3; ++day) await nextRound(context);
  moveCalendar(server, 100);
  await startBoss(a, '', 1);
  const hits = async (count) => {
    const answers = [];
    for (let at = 0; at < count; ++at) answers.push((await a.ask('clan_war_take_damage', {damageAmount: 1000, startTime: a.fight.startTime})).status);
    return answers;
  };
  // [the calendar's move, the hits then, their answers]: 5,000 in the grace, 1,000 more each second fought.
  const rows = [
    [0, 6, [0, 0, 0, 0, 0, 1]],
    [-50, 1, [1]],
    [3, 4, [0, 0, 0, 1]],
    [593, 1, [0]],
    [4, 1, [10]],
  ];
  for (const [seconds, count, answers] of rows) {
    moveCalendar(server, seconds);
    assert.deepEqual(await hits(count), answers, `${count} hits after the calendar moved ${seconds} s`);
  }
  // A run that its player died in stays over when the calendar goes back to before his death.
  await startBoss(a, '', 2);
  moveCalendar(server, 10);
  await a.ask('clan_war_player_died_when_kill_boss', {startTime: a.fight.startTime});
  moveCalendar(server, -5);
  assert.deepEqual(await hits(1), [10]);
}, {bossHitMost: 1000, bossDamagePerSecondMost: 1000, bossGraceSeconds: 5});
