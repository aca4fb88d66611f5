'use strict';
const assert = require('node:assert/strict');
const {test, until, withServer} = require('./harness');

// A Normal campaign at this next level, as the game writes it: the first of six three-digit groups.
const atLevel = (level) => level * 1e15;

// The lists in which `reader` finds `player`'s entry, each read as the game reads it. The boards that are
// kept written come first, before another list has made the entry again.
function viewsOf(reader, player) {
  const onBoard = async (type) => (await reader.ask('leaderboard', {type})).leaderboard.topRanking.find(({code}) => code === player.code);
  return {
    "world's board": () => onBoard(3),
    "country's board": () => onBoard(4),
    "friends' board": () => onBoard(5),
    profile: async () => (await reader.ask('player_info', {code: player.code})).player,
    friend: async () => (await reader.ask('my_friends', {})).players.find(({code}) => code === player.code),
  };
}

// Each player's profile is kept ready for the others, so each change that it shows must reach the next
// read of it by another player at once, through every list that carries it.
test("another player's profile, his friend-list entry and his board entry show each change at once", () =>
  withServer(
    async ({register, operator}) => {
      await operator('calendar', {text: '2030-01-08T10:00:00'});
      const [a, b, c] = [await register('device-a'), await register('device-b'), await register('device-c')];
      await a.upload(1, {name: 'Ana', diamond: 500, levelValue: atLevel(30)});
      await b.upload(1, {name: 'Bo', levelValue: atLevel(10)});
      // C reads B through the three lists that hold whole profiles.
      await c.ask('request_friend', {type: 0, code: b.code});
      await b.ask('request_friend', {type: 1, code: c.code});
      const views = viewsOf(c, b);
      let clanId;
      const steps = [
        ['an upload', () => b.upload(2, {name: 'Bo', levelValue: atLevel(20)}), (shown) => shown.levelValue, atLevel(20)],
        ['a new name', () => b.ask('change_profile', {name: 'Bee'}), (shown) => shown.name, 'Bee'],
        ['a friend request', () => a.ask('request_friend', {type: 0, code: b.code}), (shown) => shown.friendshipStats.numRequested, 1],
        ['a follower', () => a.ask('follow', {type: 0, code: b.code}), (shown) => shown.friendshipStats.numFollower, 1],
        [
          'a clan joined',
          async () => {
            clanId = (await a.ask('clan_create', {name: 'Star Wolves', avatar: 3, type: 0, requiredLevel: 0})).info.id;
            await b.ask('clan_join_request', {id: clanId});
            await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
          },
          (shown) => shown.playerClan?.name,
          'Star Wolves',
        ],
        ['a clan renamed', () => a.ask('clan_edit', {id: clanId, name: 'Moon Wolves', avatar: 3, type: 0, requiredLevel: 0}), (shown) => shown.playerClan?.name, 'Moon Wolves'],
        ['a promotion', () => a.ask('clan_grant_vice_master', {member: b.code}), (shown) => shown.playerClan?.type, 1],
        ["the week's glory", () => operator('clan-points', {to: b.code, points: 7, medals: 3}), (shown) => [shown.playerClan?.scoreTournament, shown.medal], [7, 3]],
        ['a new week', () => operator('calendar', {text: '2030-01-15T10:00:00'}), (shown) => shown.playerClan?.scoreTournament, 0],
        ['2v2 points', () => operator('coop-season', {to: b.code, points: 40}), (shown) => shown.pvP2vs2SeasonData.score, 40],
        ['a clan left', () => b.ask('clan_leave', {}), (shown) => shown.playerClan, undefined],
      ];
      for (const [change, act, read, expected] of steps) {
        // Each view has been read, and kept, before the change.
        for (const view of Object.values(views)) await view();
        await act();
        for (const [name, view] of Object.entries(views)) assert.deepEqual(read(await view()), expected, `${change}, in the ${name}`);
      }
    },
    {practice: false},
  ));

test('each list shows at once whether a player is online', () =>
  withServer(
    async ({register, connect, server}) => {
      const [b, c] = [await register('device-b'), await register('device-c')];
      await c.ask('request_friend', {type: 0, code: b.code});
      await b.ask('request_friend', {type: 1, code: c.code});
      const views = viewsOf(c, b);
      let game = b;
      const steps = [
        ['B leaves', async () => {
          game.socket.disconnect();
          await until(() => !server.isOnline(Number(b.code)));
        }, true],
        ['B comes back', async () => {
          game = await connect();
          await game.ask('validate_token', {token: b.token, code: b.code});
        }, false],
      ];
      for (const [change, act, offline] of steps) {
        for (const view of Object.values(views)) await view();
        await act();
        for (const [name, view] of Object.entries(views)) assert.equal((await view()).offline, offline, `${change}, in the ${name}`);
      }
    },
    {practice: false},
  ));

// A clan's record keeps its members' entries written while none of them changes: each change of a member,
// and each time one comes or goes, reaches the next record that another player reads.
test("a clan's record shows each change of a member at once", () =>
  withServer(
    async ({register, connect, server}) => {
      const [a, b, c] = [await register('device-a'), await register('device-b'), await register('device-c')];
      await a.upload(1, {name: 'Ana', diamond: 500, levelValue: atLevel(30)});
      await b.upload(1, {name: 'Bo', levelValue: atLevel(10)});
      const {id} = (await a.ask('clan_create', {name: 'Star Wolves', avatar: 3, type: 0, requiredLevel: 0})).info;
      await b.ask('clan_join_request', {id});
      await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
      const view = async () => (await c.ask('clan_info', {id})).info.members.find(({code}) => code === b.code);
      let game = b;
      const steps = [
        ['an upload', () => b.upload(2, {name: 'Bo', levelValue: atLevel(20)}), (shown) => shown.levelValue, atLevel(20)],
        ['a new name', () => b.ask('change_profile', {name: 'Bee'}), (shown) => shown.name, 'Bee'],
        ['a friend request', () => c.ask('request_friend', {type: 0, code: b.code}), (shown) => shown.friendshipStats.numRequested, 1],
        ['B leaves', async () => {
          game.socket.disconnect();
          await until(() => !server.isOnline(Number(b.code)));
        }, (shown) => shown.offline, true],
        ['B comes back', async () => {
          game = await connect();
          await game.ask('validate_token', {token: b.token, code: b.code});
        }, (shown) => shown.offline, false],
      ];
      for (const [change, act, read, expected] of steps) {
        // Read twice, so that the record is kept as it was written.
        await view();
        await view();
        await act();
        assert.deepEqual(read(await view()), expected, change);
      }
    },
    {practice: false},
  ));

// The game reports each change of an engine slot; the stored save holds it before the next whole upload,
// and others see the equipped one. A slot or type out of bounds, a text too long, or a report older than the
// upload, changes nothing.
test('an engine that the game reports reaches the stored save, within its bounds', () =>
  withServer(async ({register, server}) => {
    const [a, b] = [await register('device-a'), await register('device-b')];
    await a.upload(2, {name: 'Ana', levelValue: atLevel(30)});
    const stored = (type) => JSON.parse(JSON.parse(server.accounts.get(a.code).save).data)[`listEnginesType${type}`];
    const report = (fields) => a.ask('update_engine', {why: '', where: '', ...fields});
    await report({type: 2, index: 3, value: '8_4_2_3_2', sequence: 3});
    assert.deepEqual(stored(2), ['', '', '8_4_2_3_2']);
    await a.ask('update_selected', {selectedShip: 1, chosenEngines: [0, 3, 0, 0, 0, 0]});
    const seen = JSON.parse((await b.ask('player_info', {code: a.code})).player.data);
    assert.deepEqual(seen.listEnginesType2, ['', '', '8_4_2_3_2']);
    await report({type: 2, index: 1, value: '2_1_1_1_2', sequence: 4});
    await report({type: 2, index: 3, value: '', sequence: 5});
    assert.deepEqual(stored(2), ['2_1_1_1_2', '', '']);
    for (const refused of [{type: 0, index: 1}, {type: 7, index: 1}, {type: 2, index: 0}, {type: 2, index: 101},
      {type: 2, index: 2, value: 'x'.repeat(65)}, {type: 2, index: 2, sequence: 1}]) {
      await report({value: '9_9_9_9_2', sequence: 6, ...refused});
    }
    assert.deepEqual(stored(2), ['2_1_1_1_2', '', '']);
    assert.equal(stored(1), undefined);
  }, {practice: false}));
