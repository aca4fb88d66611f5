'use strict';
const assert = require('node:assert/strict');
const {test} = require('node:test');
const {withServer} = require('./harness');

const atLevel = (level) => level * 1e15;
async function pilotOf(context, device, name) {
  const player = await context.register(device);
  await player.upload(1, {name, diamond: 500, levelValue: atLevel(30)});
  return player;
}
const nextRound = (context) => context.operator('clanwar', {text: 'next-round'});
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

test('a clan below the least members, or with no season running, is refused', () =>
  withServer(async (context) => {
    const a = await pilotOf(context, 'device-a', 'Ana');
    await a.ask('clan_create', {avatar: 3, name: 'Lone Wolf', type: 0, requiredLevel: 0});
    assert.equal((await a.ask('clan_war_join', {})).status, 4);
    await context.operator('clanwar', {text: 'start'});
    assert.equal((await a.ask('clan_war_join', {})).status, 3);
  }, {practice: false, clanWarSeasons: 0, clanWarLeastMembers: 2}),
);
