'use strict';
const assert = require('node:assert/strict');
const {mock} = require('node:test');
const {MATCH_WAITS, TEST_START, encodedDuring, fakeIntervals, moveCalendar, owedAtPvpScene, players, putInLeague, test, until, waitFor, withAddressesOfQuery, withServer} = require('./harness');

const search = {goldBet: 100, spaceship: 1, waveCacheIndex: 0, waveCacheData: '1,2,3', type: 0};

// Two players search and are matched; both fly until the room starts.
async function matched(a, b) {
  const waiting = await a.ask('find_opponent', search);
  assert.deepEqual([waiting.status, waiting.timeout, waiting.bet], [2, MATCH_WAITS.pvpSearchSeconds, 100]);
  b.received = [];
  await b.ask('find_opponent', {...search, waveCacheIndex: 5, waveCacheData: '9'});
  for (const player of [a, b]) {
    const found = await waitFor(player, 'find_opponent', ({status}) => status === 0);
    assert.equal(found.bet, 100);
    assert.deepEqual(found.players.map(({code}) => code).sort(), [a.code, b.code].sort());
    assert.ok(found.winEloPoint > 0 && found.loseEloPoint < 0);
  }
  const rooms = await Promise.all([a, b].map((player) => waitFor(player, 'wait_for_ready')));
  assert.equal(rooms[0].roomId, rooms[1].roomId);
  // The one who waited first proposed the waves that both fly.
  assert.deepEqual([rooms[1].waveCacheIndex, rooms[1].waveCacheData, rooms[1].map], [0, '1,2,3', 1]);
  await a.ask('player_ready', {});
  assert.equal(a.received.some(({event}) => event === 'start_game'), false);
  await b.ask('player_ready', {});
  for (const player of [a, b]) assert.equal((await waitFor(player, 'start_game')).info.playerResults.length, 2);
  return rooms[0].roomId;
}

// Each kind of way into a match, and the ships that its two sides name: a ranked or friendly match shows a ship
// that the pilot's stored save owns, else the one that the save has chosen; the tournament lends any that flies.
const SHIP_WAYS = [
  {name: 'search', named: [12, 3], shown: [2, 3]},
  {name: 'duel', named: [3, 1], shown: [2, 1]},
  {name: 'tournament search', named: [12, 4], shown: [12, 3]},
];
async function meet(way, [a, b], [shipOfA, shipOfB]) {
  if (way === 'duel') {
    await a.ask('pvp_invite', {code: b.code, spaceship: shipOfA, waveCacheIndex: 1, waveCacheData: ''});
    await b.ask('pvp_invite_confirm', {confirm: 0, code: a.code, spaceship: shipOfB, waveCacheIndex: 1, waveCacheData: ''});
  } else {
    const type = way === 'search' ? 0 : 1;
    await a.ask('find_opponent', {goldBet: 0, spaceship: shipOfA, waveCacheIndex: 1, waveCacheData: '', type});
    await b.ask('find_opponent', {goldBet: 0, spaceship: shipOfB, waveCacheIndex: 1, waveCacheData: '', type});
  }
  await Promise.all([a, b].map((player) => waitFor(player, 'wait_for_ready')));
  for (const player of [a, b]) await player.ask('player_ready', {});
  return (await waitFor(a, 'start_game')).info.playerResults;
}

test('a match shows the ship that each side names only where the server knows that he may fly it', () =>
  withServer(async ({register, operator}) => {
    await operator('tournament', {text: 'open', days: '2'});
    const pilots = [];
    for (const [device, ships, selectedShip] of [['a', [1, 1], 2], ['b', [1, 1, 1], 3]]) {
      const player = await register(device);
      await player.upload(1, {name: device, data: JSON.stringify({listAirCraft: ships, selectedShip})});
      pilots.push(player);
    }
    for (const {name, named, shown} of SHIP_WAYS) {
      const results = await meet(name, pilots, named);
      const shipOf = (player) => results.find(({code}) => code === player.code).spaceship;
      assert.deepEqual(pilots.map(shipOf), shown, name);
      await operator('time-out', {text: 'matches'});
      await waitFor(pilots[1], 'end_game');
    }
  }, {practice: false}));

const verdictOf = (player, code) => player.last('end_game').infos.find((info) => info.code === code).result;

test('two players are matched, see each other score, and a death ends the match with one verdict for both', () =>
  withServer(async ({register}) => {
    const [a, b] = await players(register, 2);
    await matched(a, b);
    b.received = [];
    await a.ask('score', {score: 500, scoreBonus: 25, wave: -1, datas: '3'});
    await b.settle();
    const {code, score, scoreBonus, datas} = b.last('score');
    assert.deepEqual({code, score, scoreBonus, datas}, {code: a.code, score: 500, scoreBonus: 25, datas: '3'});
    assert.equal((await a.ask('score', {score: 1, datas: 'three'})).status, 2);

    await b.ask('player_died', {});
    for (const player of [a, b]) {
      await waitFor(player, 'end_game');
      assert.deepEqual([verdictOf(player, a.code), verdictOf(player, b.code)], [1, -1]);
    }
    assert.equal((await waitFor(a, 'player_died')).code, b.code);
    const winner = (await a.ask('player_info', {code: a.code})).player;
    assert.deepEqual([winner.win, winner.lose], [1, 0]);
    assert.ok(winner.playerLevel.elo > 1000);
    // The room is gone: nothing more is settled.
    assert.equal((await b.ask('player_out', {})).status, 3);
    assert.equal((await a.ask('player_info', {code: b.code})).player.lose, 1);
  }, {practice: false, ...MATCH_WAITS}));

test('a player who quits or disconnects loses, once, and the other wins', () =>
  withServer(async ({register}) => {
    const [a, b, c] = await players(register, 3);
    await matched(a, b);
    await b.ask('score', {score: 900, scoreBonus: 0, wave: -1, datas: '3'});
    await b.ask('player_out', {});
    assert.equal((await waitFor(a, 'player_out')).status, 5);
    await waitFor(a, 'end_game');
    assert.deepEqual([verdictOf(a, a.code), verdictOf(a, b.code)], [1, -1]);

    await matched(a, c);
    c.socket.disconnect();
    await waitFor(a, 'end_game', ({infos}) => infos.some((info) => info.code === c.code));
    assert.equal(verdictOf(a, a.code), 1);
    const profile = (await a.ask('player_info', {code: a.code})).player;
    assert.deepEqual([profile.win, profile.lose], [2, 0]);
  }, {practice: false, ...MATCH_WAITS}));

// An acceptance, a search or a duel's invitation sent again after its answer was lost or late, while the match that
// it began loads, is answered as the first was: the invitation, the offer or the room is used up, the search is a
// match, and refusing it would tell the game that no match came.
test("a duel's, an offer's or a room's acceptance, a search or an invitation, sent again while its match loads is answered as the first", () =>
  withServer(async ({register, server}) => {
    const wave = {spaceship: 1, waveCacheIndex: 1, waveCacheData: ''};
    const ways = [
      {name: 'a search', accept: async ([waiter, searcher]) => {
        await waiter.ask('find_opponent', search);
        return [search, await searcher.ask('find_opponent', search), 'find_opponent'];
      }},
      {name: "a duel's invitation", accept: async ([invited, inviter]) => {
        const fields = {code: invited.code, ...wave};
        const first = await inviter.ask('pvp_invite', fields);
        await invited.ask('pvp_invite_confirm', {confirm: 0, code: inviter.code, ...wave});
        return [fields, first, 'pvp_invite'];
      }},
      {name: 'a duel', accept: async ([inviter, invited]) => {
        await inviter.ask('pvp_invite', {code: invited.code, ...wave});
        const fields = {confirm: 0, code: inviter.code, ...wave};
        return [fields, await invited.ask('pvp_invite_confirm', fields), 'pvp_invite_confirm'];
      }},
      {name: "a friend's offer", accept: async ([waiter, friend]) => {
        const since = server.calendar.now();
        server.db.prepare('INSERT INTO friends VALUES (?, ?, ?), (?, ?, ?)').run(waiter.code, friend.code, since, friend.code, waiter.code, since);
        await waiter.ask('find_opponent', search);
        const offer = await waitFor(friend, 'opponent_finding_notify', ({flag}) => flag === 0);
        const fields = {confirm: 0, gold: search.goldBet, token: offer.token, ...wave, type: 0};
        return [fields, await friend.ask('confirm_opponent_finding_notify', fields), 'confirm_opponent_finding_notify'];
      }},
      {name: 'a private room', accept: async ([maker, guest]) => {
        await maker.ask('create_room', {name: 'Den', password: '4242'});
        const fields = {name: 'den ', password: '4242'};
        return [fields, await guest.ask('join_room', fields), 'join_room'];
      }},
    ];
    for (const {name, accept} of ways) {
      const sides = await players(register, 2);
      const [fields, first, event] = await accept(sides);
      const [{roomId}] = await Promise.all(sides.map((player) => waitFor(player, 'wait_for_ready')));
      assert.deepEqual(await sides[1].ask(event, fields), first, name);
      assert.deepEqual([server.pvp.rooms.size, server.pvp.rooms.has(roomId)], [1, true], name);
      for (const player of sides) player.socket.disconnect();
      await until(() => server.pvp.rooms.size === 0);
    }
  }, {practice: false, ...MATCH_WAITS}));

// The end of a match whose message is lost with a side's connection, in the moment after the settlement, comes
// again when his PvP scene next loads, or a tournament's at his tournament lobby, once its result screen has not
// loaded since: his game pays the stake back, and counts the day's quests and the event's medals, from that screen,
// a loss's and a duel's or a tournament's too. One who left the match sees no result, and is not told it again. The end told again says how long its
// match ran, which the restarted game did not time.
test("a match's end lost with the connection of a side who flew to it comes again at his PvP scene or tournament lobby, until his result screen shows it", () =>
  withServer(async ({register, connect, server, operator}) => {
    await operator('tournament', {text: 'open', days: '2'});
    const free = {spaceship: 1, waveCacheIndex: 1, waveCacheData: ''};
    const ways = {
      search: (sides) => matched(...sides),
      async duel([a, b]) {
        await a.ask('pvp_invite', {code: b.code, ...free});
        await b.ask('pvp_invite_confirm', {confirm: 0, code: a.code, ...free});
      },
      async tournament([a, b]) {
        for (const player of [a, b]) await player.ask('find_opponent', {goldBet: 0, ...free, type: 1});
      },
    };
    const rows = [
      {name: 'a win', cut: 0, result: 1, stake: 100, end: ([, b]) => b.ask('player_died', {})},
      {name: 'a draw', cut: 1, result: 0, stake: 100, end: () => operator('time-out', {text: 'matches'})},
      {name: 'a loss', cut: 1, result: -1, stake: 100, end: async ([a]) => {
        await a.ask('score', {score: 500, scoreBonus: 0, wave: -1, datas: '3'});
        return operator('time-out', {text: 'matches'});
      }},
      {name: "a duel's win", way: 'duel', cut: 0, result: 1, stake: 0, end: ([, b]) => b.ask('player_died', {})},
      {name: "a tournament's win", way: 'tournament', type: 1, cut: 0, result: 1, stake: 0, end: ([, b]) => b.ask('player_died', {})},
      // Its connection ends with its end, before the leave's barrier.
      {name: 'a leave', cut: 1, end: ([, b]) => b.socket.emit('player_out', {})},
    ];
    for (const {name, way = 'search', type = 0, cut, result, stake, end} of rows) {
      const sides = await players(register, 2);
      await ways[way](sides);
      if (way !== 'search') {
        await Promise.all(sides.map((player) => waitFor(player, 'wait_for_ready')));
        for (const player of sides) await player.ask('player_ready', {});
        await Promise.all(sides.map((player) => waitFor(player, 'start_game')));
      }
      const lost = sides[cut];
      const session = server.online(Number(lost.code)).find(({connectionId}) => connectionId === lost.socket.id);
      const send = session.send.bind(session);
      session.send = (event, fields) => (event === 'end_game' ? session.close() : send(event, fields));
      moveCalendar(server, 42);
      await end(sides);
      const {roomId, playedSeconds} = await waitFor(sides[1 - cut], 'end_game');
      assert.equal(playedSeconds, 42, name);
      // The other's result screen shows his end as it came.
      await sides[1 - cut].ask('scene_loaded', {sceneIndex: 4});
      await until(() => lost.ended);

      const again = await connect();
      assert.equal((await again.ask('validate_token', {token: lost.token, code: lost.code})).status, 0, name);
      const told = async (sceneIndex) => {
        await again.ask('scene_loaded', {sceneIndex});
        return again.received.find(({event}) => event === 'end_game')?.fields;
      };
      const lobby = way === 'tournament' ? 6 : 3;
      if (lobby !== 3) assert.equal(await told(3), undefined, `${name}, at the PvP scene`);
      const first = await told(lobby);
      const own = first?.infos.find((info) => info.code === lost.code);
      assert.deepEqual([first?.roomId, own?.result], result === undefined ? [undefined, undefined] : [roomId, result], name);
      if (result !== undefined) assert.deepEqual([first.status, first.type, own.goldBet, first.playedSeconds], [0, type, stake, 42], name);
      assert.equal(await told(4), undefined, name);
      assert.equal(await told(lobby), undefined, `${name}, once its result screen has loaded`);
      again.socket.disconnect();
      sides[1 - cut].socket.disconnect();
    }
  }, {practice: false, ...MATCH_WAITS}));

// A player keeps his newest ends unshown, whatever the calendar did: one that ended under a calendar since set back
// is the oldest, and goes first past the bound.
test("the ends kept for a player past their bound are his newest, though the calendar was set back", () =>
  withServer(async ({register, server}) => {
    const [a, b] = await players(register, 2);
    const rooms = [];
    for (let match = 0; match < 9; match++) {
      server.calendar.set(match === 0 ? '2029-05-09T13:00:00' : TEST_START);
      a.received = [];
      rooms.push(await matched(a, b));
      await b.ask('player_died', {});
      await waitFor(a, 'end_game');
    }
    const told = [];
    for (;;) {
      a.received = [];
      await a.ask('scene_loaded', {sceneIndex: 3});
      const end = a.received.find(({event}) => event === 'end_game');
      if (!end) break;
      told.push(end.fields.roomId);
      await a.ask('scene_loaded', {sceneIndex: 4});
    }
    assert.deepEqual(told, rooms.slice(1));
  }, {practice: false, ...MATCH_WAITS}));

// An end told to a game that is still connected is that game's to show: the account's other device is told
// it only once that game has gone without showing it.
test("a match's end is told again to the account's other device only once the game that flew it has gone", () =>
  withServer(async ({register, connect, server}) => {
    const [a, b] = await players(register, 2);
    await matched(a, b);
    await b.ask('player_died', {});
    const {roomId} = await waitFor(a, 'end_game');
    const other = await connect();
    await other.ask('validate_token', {token: a.token, code: a.code});
    const told = async () => {
      await other.ask('scene_loaded', {sceneIndex: 3});
      return other.received.find(({event}) => event === 'end_game')?.fields.roomId;
    };
    assert.equal(await told(), undefined);
    a.socket.disconnect();
    await until(() => server.online(Number(a.code)).length === 1);
    assert.equal(await told(), roomId);
  }, {practice: false, ...MATCH_WAITS}));

// A saved game that names a match's end as credited holds its stake and its counts, as a result screen that
// loaded tells: the end is told no more. Told again once newer matches had pushed its name out of a copy's list,
// as a tournament's at its lobby after many a duel, it was credited a second time.
test("a match's end that an upload of the saved game names as credited is told no more", () =>
  withServer(async ({register, connect, server}) => {
    const [a, b] = await players(register, 2);
    await matched(a, b);
    await b.ask('player_died', {});
    const {roomId} = await waitFor(a, 'end_game');
    await a.upload(3, {name: 'P0', data: JSON.stringify({matchesSettled: [roomId]})});
    a.socket.disconnect();
    await until(() => server.online(Number(a.code)).length === 0);
    const other = await connect();
    await other.ask('validate_token', {token: a.token, code: a.code});
    await other.ask('scene_loaded', {sceneIndex: 3});
    assert.equal(other.received.find(({event}) => event === 'end_game'), undefined);
  }, {practice: false, ...MATCH_WAITS}));

// A connection that comes to play another account, as by a second login, leaves the old one as a disconnection
// would when no other game of it is online: no one is matched with its search, its match is lost at once, and a
// duel invitation to it lapses for its inviter.
test('the search, the match and the invitations of an account go with its last connection, when that comes to play another', () =>
  withServer(async ({register}) => {
    const rows = [
      ['a search', (mover) => mover.ask('find_opponent', search), async (other) => {
        assert.equal((await other.ask('find_opponent', search)).status, 2, 'the other searcher waits');
        await other.ask('cancel_find_opponent', {type: 0});
      }],
      ['a match', async (mover, other) => {
        await mover.ask('find_opponent', search);
        await other.ask('find_opponent', search);
        for (const player of [mover, other]) await waitFor(player, 'wait_for_ready');
        for (const player of [mover, other]) await player.ask('player_ready', {});
        for (const player of [mover, other]) await waitFor(player, 'start_game');
        other.received = [];
      }, async (other, left) => {
        await other.settle();
        assert.equal(other.last('player_out')?.player.code, left);
        assert.ok(other.last('end_game'), 'the match ended');
        assert.deepEqual([verdictOf(other, left), verdictOf(other, other.code)], [-1, 1]);
      }],
      ['a duel invitation, its invited', async (mover, other) => {
        assert.equal((await other.ask('pvp_invite', {code: mover.code})).status, 2);
        await waitFor(mover, 'pvp_invite', ({status}) => status === 3);
        other.received = [];
      }, async (other) => {
        await other.settle();
        assert.equal(other.last('pvp_invite')?.status, 9, 'the invitation lapsed');
      }],
    ];
    for (const [name, leave, check] of rows) {
      const [mover, other] = [await register(`${name} mover`), await register(`${name} other`)];
      for (const player of [mover, other]) await player.upload(2, {name: 'P', gold: 1000});
      await leave(mover, other);
      const left = mover.code;
      const {code} = await mover.ask('get_token', {deviceId: `${name} elsewhere`});
      assert.notEqual(code, left, name);
      await check(other, left).catch((error) => assert.fail(`${name}: ${error.message}`));
    }
  }, {practice: false, ...MATCH_WAITS}));

// A friend's invitation, a duel's or a 2v2 one's, is the inviting game's: once that game goes, by disconnecting or
// by coming to play another account, no answer can start its match, so the invited hears it lapse, by a lapse that
// names its inviter, whether or not another device of the inviter's stays, and his answer finds none.
// An acceptance asked again after its match has ended is told so while its acceptance is among those kept, one a
// player: past them, the oldest of the address that holds the most goes, so that the accounts of one address, each
// ending a match after it, push out only each other's, where the oldest of all went.
test('an ended match\'s acceptance stays known to its player however many matches of one address end after it', () =>
  withAddressesOfQuery(() =>
    withServer(async ({register}) => {
      const playerFrom = async (name, from) => {
        const player = await register(name, {from});
        await player.upload(2, {name: 'P', gold: 1000});
        return player;
      };
      // A duel that the invited accepts and the inviter leaves: the answer to the acceptance asked again.
      const duel = async (inviter, invited) => {
        await inviter.ask('pvp_invite', {code: invited.code});
        await waitFor(invited, 'pvp_invite', ({player}) => player?.code === inviter.code);
        const acceptance = {confirm: 0, code: inviter.code};
        assert.equal((await invited.ask('pvp_invite_confirm', acceptance)).status, 0);
        await waitFor(invited, 'wait_for_ready');
        await inviter.ask('player_out', {});
        await waitFor(invited, 'end_game');
        return () => invited.ask('pvp_invite_confirm', acceptance).then(({status}) => status);
      };
      const askedAgain = await duel(await playerFrom('inviter', '198.51.100.1'), await playerFrom('invited', '198.51.100.2'));
      const crowd = [];
      for (let at = 0; at < 3; at++) {
        crowd.push(await duel(await playerFrom(`crowd inviter ${at}`, '203.0.113.7'), await playerFrom(`crowd ${at}`, '203.0.113.7')));
      }
      const MATCH_ENDED = 8;
      const NO_INVITATION = 6;
      assert.equal(await askedAgain(), MATCH_ENDED, 'the honest player is told that his match has ended');
      assert.deepEqual(await Promise.all(crowd.map((again) => again())), [NO_INVITATION, MATCH_ENDED, MATCH_ENDED]);
    }, {practice: false, ...MATCH_WAITS, endedAcceptancesKept: 3})));

test("a friend's invitation lapses for the invited once the game that sent it goes, whoever else of its account stays", () =>
  withServer(async ({register, server}) => {
    const kinds = [
      ['a duel', 'pvp_invite', 'pvp_invite_confirm', search],
      ['a 2v2', 'coop_pvp_invite', 'coop_pvp_confirm', {...search, goldBet: 200}],
    ];
    const ways = [
      ['disconnects', (game) => game.socket.disconnect()],
      ['plays another account', (game) => game.ask('get_token', {deviceId: `${game.code} elsewhere`})],
    ];
    for (const [kind, invite, confirm, proposal] of kinds) {
      for (const [way, go] of ways) {
        for (const stays of [false, true]) {
          const name = `${kind}, its inviting game ${way}${stays ? ' beside another' : ''}`;
          const [inviter, invited] = [await register(`${name} inviter`), await register(`${name} invited`)];
          for (const player of [inviter, invited]) await player.upload(2, {name: 'P', gold: 1000});
          if (stays) await register(`${name} inviter`);
          assert.equal((await inviter.ask(invite, {...proposal, code: invited.code})).status, 2, name);
          await waitFor(invited, invite, ({status}) => status === 3);
          invited.received = [];
          await go(inviter);
          await until(() => server.online(Number(inviter.code)).length === (stays ? 1 : 0));
          await invited.settle();
          const lapse = invited.last(invite);
          assert.deepEqual([lapse?.status, lapse?.code], [9, inviter.code], `${name}: the lapse names its inviter`);
          const answer = await invited.ask(confirm, {...proposal, code: inviter.code, confirm: 0});
          assert.equal(answer.status, 6, `${name}: the answer finds no invitation`);
        }
      }
    }
  }, {practice: false, ...MATCH_WAITS}));

test('the clock ends the match on the scores; a search without anyone times out without pilots', () =>
  withServer(async ({register, operator}) => {
    const [a, b] = await players(register, 2);
    await matched(a, b);
    await a.ask('score', {score: 100, scoreBonus: 5, wave: -1, datas: '2'});
    await b.ask('score', {score: 100, scoreBonus: 5, wave: -1, datas: '3'});
    // The match's own time, which the test ends rather than a busy machine.
    assert.equal(await operator('time-out', {text: 'matches'}), '1 match timed out');
    await waitFor(b, 'end_game');
    assert.deepEqual([verdictOf(b, a.code), verdictOf(b, b.code)], [0, 0]);

    a.received = [];
    await a.ask('find_opponent', search);
    assert.equal(await operator('time-out', {text: 'searches'}), '1 search timed out');
    const timedOut = await waitFor(a, 'find_opponent', ({status}) => status === 3);
    assert.equal(timedOut.bet, 100);
    await a.upload(3, {name: 'P0', gold: 400});
    assert.equal((await a.ask('find_opponent', {...search, goldBet: 500})).status, 4);
  }, {practice: false, ...MATCH_WAITS}));

// A waiting search binds at its stake only while its player still holds it: his gold may have gone since he asked
// (another device's upload). Each row is a way that a waiting search meets its other side; the waiter who no longer
// holds the stake is taken out of the search and told so, no room opens, and the other side goes on as it was.
test('a waiter who no longer holds his stake is taken out of the search, whatever way it binds', () =>
  withServer(async ({register, server, operator}) => {
    const rows = [
      ["another player's search", async ({other}) => {
        const answer = await other.ask('find_opponent', search);
        const waits = server.pvp.searches.has(Number(other.code));
        await other.ask('cancel_find_opponent', {type: 0});
        return [answer.status, waits];
      }, [2, true]],
      ['a friend who takes his offer', async ({waiter, other}) => {
        const offer = await waitFor(other, 'opponent_finding_notify', ({flag}) => flag === 0);
        await waiter.upload(3, {name: 'W', gold: 10});
        const answer = await other.ask('confirm_opponent_finding_notify',
          {confirm: 0, gold: search.goldBet, token: offer.token, spaceship: 1, waveCacheIndex: 1, waveCacheData: '', type: 0});
        return [answer.status];
      }, [3]],
      ['the time-out to a practice pilot', async () => [await operator('time-out', {text: 'searches'})], ['1 search timed out']],
    ];
    for (const [name, act, expected] of rows) {
      const [waiter, other] = [await register(`${name} waiter`), await register(`${name} other`)];
      for (const player of [waiter, other]) await player.upload(2, {name: 'P', gold: 1000});
      const since = server.calendar.now();
      server.db.prepare('INSERT INTO friends VALUES (?, ?, ?), (?, ?, ?)').run(waiter.code, other.code, since, other.code, waiter.code, since);
      assert.equal((await waiter.ask('find_opponent', search)).status, 2, name);
      // The offer to the friend leaves with the gold still held; the other rows lose it at once.
      if (!name.startsWith('a friend')) await waiter.upload(3, {name: 'W', gold: 10});
      assert.deepEqual(await act({waiter, other}), expected, name);
      const told = await waitFor(waiter, 'find_opponent', ({status}) => status !== 2);
      assert.deepEqual([told.status, told.bet, told.message], [4, 100, 'You need more gold for that stake.'], name);
      assert.equal(server.pvp.searches.has(Number(waiter.code)), false, name);
      assert.equal(server.pvp.rooms.size, 0, `${name}: no room opened`);
      for (const player of [waiter, other]) player.socket.disconnect();
    }
  }, {pvpSearchSeconds: 600, practicePilots: 10}));

// A room that has filled waits for its ships before it starts, and the game takes the stake at the start: a player
// whose gold went in those seconds (another device's upload) would fly for a stake that he no longer holds. Each
// row is a kind of room, filled at its stake; at the start the one who no longer holds it is told so, the room is
// called off for all, and nobody flies it, pays for it or has a result of it.
test('a player whose gold went while his filled room waited for the ships calls it off at the start, and nobody pays', () =>
  withServer(async ({register, server}) => {
    const rows = [
      ['1v1', 2, async (all) => {
        for (const player of all) await player.ask('find_opponent', search);
        for (const player of all) await waitFor(player, 'wait_for_ready');
        return {ready: 'player_ready', started: ({event}) => event === 'start_game', ended: 'room_destroy',
          told: 'find_opponent', answer: [4, 100, 'You need more gold for that stake.']};
      }],
      ['2v2', 4, async (all) => {
        for (const player of all) await player.ask('coop_pvp_matching', {...search, goldBet: 200});
        for (const player of all) await waitFor(player, 'coop_pvp_room_info', ({data}) => data.state === 1);
        return {ready: 'coop_pvp_player_ready', started: ({event, fields}) => event === 'coop_pvp_room_info' && fields.data.state === 2,
          ended: 'coop_pvp_room_info', told: 'coop_pvp_matching', answer: [1, undefined, 'You need more gold for that stake.']};
      }],
    ];
    for (const [name, count, fill] of rows) {
      const all = [];
      for (let at = 0; at < count; at++) all.push(await register(`${name} ${at}`));
      for (const player of all) await player.upload(2, {name: 'P', gold: 1000});
      const {ready, started, ended, told, answer} = await fill(all);
      const [short, ...others] = all;
      await short.upload(3, {name: 'S', gold: 10});
      for (const player of all) player.received = [];
      for (const player of all) await player.ask(ready, {});
      for (const player of all) await player.settle();
      const words = short.received.find(({event}) => event === told)?.fields;
      assert.deepEqual([words?.status, words?.bet, words?.message], answer, name);
      for (const player of others) assert.equal(player.received.some(({event}) => event === told), false, `${name}: only he is told why`);
      for (const player of all) {
        assert.equal(player.received.some(started), false, `${name}: the match does not start`);
        assert.ok(player.last(ended), `${name}: the room ends for all`);
        assert.equal(server.pvp.isBusy(Number(player.code)), false, `${name}: nobody is left in it`);
      }
      const results = server.db.prepare('SELECT (SELECT count(*) FROM pvp_matches) + (SELECT count(*) FROM coop_matches)').pluck().get();
      assert.equal(results, 0, `${name}: no result is kept`);
      for (const player of all) player.socket.disconnect();
    }
  }, {practice: false, pvpSearchSeconds: 600, coopSearchSeconds: 600, pvpReadySeconds: 600}));

// Every message of an account reaches all its devices, but a search and its match are the one device's that asked:
// another device's search replaces it, and the device that searched hears so; the match goes to the device that
// searched last, for one ticket, and the other, which neither flies it nor acts in it, cannot end it. The device
// that flies it losing its connection loses the match, though the account's other device stays.
test("one account's search and match are the device's that searched: its other device's search replaces it, and flies alone", () =>
  withServer(async ({register, server, operator}) => {
    await operator('tournament', {text: 'open', days: '2'});
    const mega = {...search, goldBet: 0, type: 1};
    const [first, second, other] = [await register('device'), await register('device'), await register('other')];
    assert.equal(first.code, second.code);
    for (const player of [first, other]) await player.upload(2, {name: 'P', gold: 1000});
    assert.equal((await first.ask('find_opponent', mega)).status, 2);
    assert.equal((await second.ask('find_opponent', mega)).status, 2);
    await first.settle();
    const replaced = first.last('find_opponent');
    assert.deepEqual([replaced?.status, replaced?.message], [1, 'You searched from another device: this search has ended.']);
    await first.ask('cancel_find_opponent', {type: 1});
    assert.ok(server.pvp.searches.has(Number(first.code)), "the other device's search waits on");
    first.received = [];
    await other.ask('find_opponent', mega);
    for (const player of [second, other]) await waitFor(player, 'wait_for_ready');
    for (const player of [first, second, other]) await player.ask('player_ready', {});
    for (const player of [second, other]) await waitFor(player, 'start_game');
    const acts = [['score', {score: 10, scoreBonus: 0, wave: -1, datas: '3'}], ['player_died', {}], ['player_out', {}]];
    for (const [request, fields] of acts) {
      assert.notEqual((await first.ask(request, fields))?.status ?? 0, 0, `${request} of the device that does not fly`);
    }
    assert.equal(server.pvp.rooms.size, 1, 'the match flies on');
    await other.ask('player_died', {});
    await waitFor(second, 'end_game');
    await first.settle();
    const heard = first.received.map(({event}) => event).filter((event) => event !== 'player_ready');
    assert.deepEqual(heard.filter((event) => ['find_opponent', 'wait_for_ready', 'start_game', 'end_game'].includes(event)), []);
    assert.equal((await first.ask('mega_tournament_info', {})).info.ticket, 4, 'one ticket for the match');

    await first.ask('find_opponent', mega);
    await other.ask('find_opponent', mega);
    await waitFor(other, 'wait_for_ready', ({roomId}) => roomId !== other.last('end_game')?.roomId);
    other.received = [];
    first.socket.disconnect();
    const ended = await waitFor(other, 'end_game');
    assert.equal(ended.infos.find(({code}) => code === other.code).result, 1, 'the device that flew it is gone');
    assert.equal(server.pvp.isBusy(Number(second.code)), false);
  }, {practice: false, ...MATCH_WAITS}));

// The account's other games online hear each change of its tournament standing that one game makes, as the
// standing alone, which answers none of theirs: the tickets bought and those that a match takes, its win, the
// bonus unlocked and a step claimed. Its lobby showed the tickets that it last asked for.
test("one account's other device hears the tournament standing that a device's purchase, match or claim changes", () =>
  withServer(async ({register, operator}) => {
    await operator('tournament', {text: 'open', days: '2'});
    const mega = {...search, goldBet: 0, type: 1};
    const [first, second, other] = [await register('device'), await register('device'), await register('other')];
    for (const player of [first, other]) await player.upload(2, {name: 'P', gold: 1000, diamond: 500});
    const heard = async () => {
      await second.settle();
      const standings = second.received.filter(({event}) => event === 'mega_tournament_info').map(({fields}) => fields);
      second.received = [];
      assert.ok(standings.every((standing) => standing.ticketBought === undefined && standing.purchaseId === undefined));
      const {ticket, win, unlocked, rewards} = standings.at(-1)?.info ?? {};
      return {ticket, win, unlocked, claimed: rewards?.filter((reward) => reward.rewarded).length};
    };
    await second.ask('mega_tournament_info', {});
    second.received = [];
    await first.ask('mega_tournament_buy_ticket', {ticket: 5, purchaseId: 'five'});
    assert.deepEqual(await heard(), {ticket: 10, win: 0, unlocked: false, claimed: 0});
    await first.ask('find_opponent', mega);
    await other.ask('find_opponent', mega);
    for (const player of [first, other]) await waitFor(player, 'wait_for_ready');
    for (const player of [first, other]) await player.ask('player_ready', {});
    await waitFor(first, 'start_game');
    assert.deepEqual(await heard(), {ticket: 9, win: 0, unlocked: false, claimed: 0});
    await other.ask('player_died', {});
    await waitFor(first, 'end_game');
    assert.deepEqual(await heard(), {ticket: 9, win: 1, unlocked: false, claimed: 0});
    await first.ask('mega_tournament_unlock_bonus', {purchaseId: 'unlock'});
    assert.deepEqual(await heard(), {ticket: 9, win: 1, unlocked: true, claimed: 0});
    await first.ask('mega_tournament_claim', {key: 1, bonus: false, purchaseId: 'step'});
    assert.deepEqual(await heard(), {ticket: 9, win: 1, unlocked: true, claimed: 1});
    // Asked again, a purchase changes nothing, and nothing is heard.
    await first.ask('mega_tournament_buy_ticket', {ticket: 5, purchaseId: 'five'});
    assert.deepEqual(await heard(), {ticket: undefined, win: undefined, unlocked: undefined, claimed: undefined});
  }, {practice: false, ...MATCH_WAITS}));

// A private room is its maker's device's too: the account's other device neither asks for it again nor closes it,
// by leaving it or by a search, which would close it unheard by the device that waits in it, and the pilot who joins
// it meets the device that made it.
test("one account's private room is the device's that made it: its other device neither takes it as its own nor closes it", () =>
  withServer(async ({register}) => {
    const [first, second, guest] = [await register('device'), await register('device'), await register('guest')];
    assert.equal((await first.ask('create_room', {name: 'Den', password: ''})).status, 0);
    assert.deepEqual(await second.ask('create_room', {name: 'Den', password: ''}).then(({status, message}) => [status, message]),
      [2, 'You are in a room or a match already.']);
    assert.equal((await second.ask('leave_room', {})).status, 2);
    assert.deepEqual(await second.ask('find_opponent', {...search, goldBet: 0}).then(({status, message}) => [status, message]),
      [1, 'You are in a room or a match already.']);
    second.received = [];
    assert.equal((await guest.ask('join_room', {name: 'den', password: ''})).status, 0);
    const found = await waitFor(first, 'find_opponent', ({status}) => status === 0);
    assert.deepEqual(found.players.map(({code}) => code).sort(), [first.code, guest.code].sort());
    await second.settle();
    assert.equal(second.last('find_opponent'), undefined, 'the other device is not taken to the match');
  }, {practice: false, ...MATCH_WAITS}));

// A room's name and password take the 20 characters of the game's fields, as it counts them: an emoji or a
// combining accent is one, so that a password of them is taken and two names that differ only past their tenth
// emoji name two rooms. A name is folded whole, so two that differ in their last character name two rooms though
// a ligature or a capital's folding spell them longer.
test("a room's name and password count the characters of the game's fields, in any script", () =>
  withServer(async ({register}) => {
    const of = (sample, count) => [...sample.repeat(count)].slice(0, count).join('');
    for (const sample of ['x', 'ñ', '中', '🚀', 'e\u0301', '\ufb03', '\u0130']) {
      const [host, other, guest] = [await register(`${sample} host`), await register(`${sample} other`), await register(`${sample} guest`)];
      const name = of(sample, 20);
      const password = of(sample, 20);
      assert.equal((await host.ask('create_room', {name, password})).status, 0, sample);
      assert.equal((await other.ask('create_room', {name: `${of(sample, 19)}z`, password: ''})).status, 0, sample);
      assert.equal((await guest.ask('join_room', {name, password})).status, 0, sample);
      await waitFor(host, 'find_opponent', ({status}) => status === 0);
    }
  }, {practice: false, ...MATCH_WAITS}));

// The game pays a stake as its match starts, and the result pays it back: one who leaves a room before its start,
// by quitting or by losing his connection, loses it, and the one who stayed wins it, but neither paid a stake, so
// the results carry none, which would pay the winner twice what he never put.
test('a match that its opponent left before the start pays the one who stayed no stake', () =>
  withServer(async ({register}) => {
    const rows = [
      ['quits', (leaver) => leaver.ask('player_out', {})],
      ['disconnects', (leaver) => leaver.socket.disconnect()],
    ];
    for (const [name, leave] of rows) {
      const [stayer, leaver] = [await register(`${name} stayer`), await register(`${name} leaver`)];
      for (const player of [stayer, leaver]) await player.upload(2, {name: 'P', gold: 1000});
      for (const player of [stayer, leaver]) await player.ask('find_opponent', search);
      for (const player of [stayer, leaver]) await waitFor(player, 'wait_for_ready');
      await leave(leaver);
      const {infos} = await waitFor(stayer, 'end_game');
      const own = infos.find(({code}) => code === stayer.code);
      assert.deepEqual([own.result, own.goldBet], [1, 0], name);
      stayer.socket.disconnect();
      leaver.socket.disconnect();
    }
  }, {practice: false, ...MATCH_WAITS}));

// A lone player whose search a practice pilot took, waiting for the ships: the player and the pilot's code.
async function metPilot(register) {
  const [a] = await players(register, 1);
  await a.ask('find_opponent', search);
  const found = await waitFor(a, 'find_opponent', ({status}) => status === 0);
  const pilot = found.players.find(({code}) => code !== a.code).code;
  await waitFor(a, 'wait_for_ready');
  return {a, pilot};
}

// The player readies and the match starts with the intervals faked, for `fly` to play its seconds; real again after,
// whatever it does.
async function flyWithFakedIntervals(a, fly) {
  fakeIntervals();
  try {
    await a.ask('player_ready', {});
    await waitFor(a, 'start_game');
    await fly();
  } finally {
    mock.timers.reset();
  }
}

test('alone, a player meets a practice pilot whose score rises', () =>
  withServer(async ({register, server}) => {
    const [a] = await players(register, 1);
    // That the pilot waits for the search's time, and not for a busy machine, is the ten seconds' test below.
    await a.ask('find_opponent', search);
    const found = await waitFor(a, 'find_opponent', ({status}) => status === 0);
    const pilot = found.players.find(({code}) => code !== a.code);
    assert.ok(pilot);
    await waitFor(a, 'wait_for_ready');
    await a.ask('player_ready', {});
    await waitFor(a, 'start_game');
    // The pilot scores the second that the match's clock has played.
    moveCalendar(server, 1);
    const scored = await waitFor(a, 'score', ({code}) => code === pilot.code);
    assert.ok(scored.score > 0);
    await waitFor(a, 'end_game');
    assert.equal(a.last('end_game').infos.length, 2);
  }, {pvpSearchSeconds: 1, pvpMatchSeconds: 3, practicePilots: 10}));

test('a practice pilot now and then loses a life, and loses the match with his last', () =>
  withServer(async ({register, server}) => {
    const {a, pilot} = await metPilot(register);
    // The pilot's seconds pass at once: at one chance in forty a second, three lives last minutes.
    await flyWithFakedIntervals(a, async () => {
      for (let second = 0; second < 1200 && !a.received.some(({event}) => event === 'end_game'); second++) {
        moveCalendar(server, 1);
        mock.timers.tick(1000);
        if (second % 50 === 0) await a.settle();
      }
    });
    const scores = a.received.filter(({event, fields}) => event === 'score' && fields.code === String(pilot));
    const lives = scores.map(({fields}) => Number(fields.datas));
    assert.ok(lives.includes(2) && lives.at(-1) === 0, `lives ${[...new Set(lives)]}`);
    assert.ok(scores.at(-1).fields.score > scores[0].fields.score);
    assert.equal((await waitFor(a, 'player_died')).code, pilot);
    assert.deepEqual([verdictOf(a, a.code), verdictOf(a, pilot)], [1, -1]);
  }, {pvpSearchSeconds: 1, pvpMatchSeconds: 3600, practicePilots: 10}));

// The pilot scores the seconds that the match's clock has played, whenever his turn comes: a turn that a server held
// by others' work brought late scored one second's worth, and the wall's seconds scored under a calendar that stood.
test('a practice pilot scores by the seconds that the match has played, however late his turn comes', () =>
  withServer(async ({register, server}) => {
    const {a, pilot} = await metPilot(register);
    await flyWithFakedIntervals(a, async () => {
      const scores = () => a.received.filter(({event, fields}) => event === 'score' && fields.code === String(pilot)).map(({fields}) => fields.score);
      for (const [seconds, turns, least, most] of [[0, 3, 0, 0], [5, 1, 5 * 28 * 0.7, 5 * 28 * 1.3], [1, 1, 6 * 28 * 0.7, 6 * 28 * 1.3]]) {
        moveCalendar(server, seconds);
        for (let turn = 0; turn < turns; turn++) mock.timers.tick(1000);
        await a.settle();
        const score = scores().at(-1) ?? 0;
        assert.ok(score >= least && score <= most, `${score} after ${seconds} s in ${turns} turns`);
      }
      assert.equal(scores().length, 2, 'a score for each turn that had a second to score');
    });
  }, {pvpSearchSeconds: 1, pvpMatchSeconds: 3600, practicePilots: 10}));

test('by default a lone search waits ten seconds, as its answer says, before a practice pilot takes it', () =>
  withServer(async ({register, operator}) => {
    const [a] = await players(register, 1);
    // The waits set while the search is asked for; the test then ends the search's rather than a busy machine.
    const delays = [];
    const {setTimeout: set} = globalThis;
    globalThis.setTimeout = (work, milliseconds, ...rest) => (delays.push(milliseconds), set(work, milliseconds, ...rest));
    let waiting;
    try {
      waiting = await a.ask('find_opponent', search);
    } finally {
      globalThis.setTimeout = set;
    }
    assert.deepEqual([waiting.status, waiting.timeout], [2, 10]);
    assert.ok(delays.includes(10000), `waits of ${delays} ms`);
    assert.equal(a.received.some(({event, fields}) => event === 'find_opponent' && fields.status === 0), false);
    assert.equal(await operator('time-out', {text: 'searches'}), '1 search timed out');
    await waitFor(a, 'find_opponent', ({status}) => status === 0);
  }, {practicePilots: 10}));

test('a friend duel is accepted or declined, and an invitation unanswered times out', () =>
  withServer(async ({register, server, operator}) => {
    const [a, b, c] = await players(register, 3);
    // The inviter's league has the second wave set, which he proposes.
    putInLeague(server, a, 'SILVER');
    assert.equal((await a.ask('pvp_invite', {code: b.code, spaceship: 1, waveCacheIndex: 1, waveCacheData: 'x'})).status, 2);
    assert.equal((await a.ask('pvp_invite', {code: b.code})).status, 8);
    const invited = await waitFor(b, 'pvp_invite');
    assert.deepEqual([invited.status, invited.player.code], [3, a.code]);
    a.received = [];
    await b.ask('pvp_invite_confirm', {confirm: 0, code: a.code, spaceship: 2, waveCacheIndex: 4, waveCacheData: 'y'});
    assert.equal(b.last('pvp_invite_confirm').status, 0);
    const found = await waitFor(a, 'find_opponent');
    assert.deepEqual([found.status, found.bet], [0, 0]);
    const room = await waitFor(b, 'wait_for_ready');
    assert.deepEqual([room.waveCacheIndex, room.map], [1, 2]);
    assert.equal((await c.ask('pvp_invite', {code: a.code})).status, 6);
    await a.ask('player_out', {});
    await waitFor(b, 'end_game');
    // A friend duel moves no elo.
    assert.equal((await b.ask('player_info', {code: b.code})).player.playerLevel.elo, 1000);

    await c.ask('pvp_invite', {code: b.code});
    await waitFor(b, 'pvp_invite', ({player}) => player?.code === c.code);
    c.received = [];
    await b.ask('pvp_invite_confirm', {confirm: 1, code: c.code});
    assert.equal(b.last('pvp_invite_confirm'), undefined);
    assert.equal((await waitFor(c, 'pvp_invite_confirm')).status, 7);
    assert.equal((await b.ask('pvp_invite_confirm', {confirm: 0, code: c.code})).status, 6);

    // An invitation whose player has gone lapses for the inviter at once, and none is left to time out.
    await c.ask('pvp_invite', {code: b.code});
    b.socket.disconnect();
    assert.equal((await waitFor(c, 'pvp_invite', ({status}) => status === 9)).status, 9);
    assert.equal(await operator('time-out', {text: 'invitations'}), '0 invitations timed out');
    assert.equal((await c.ask('pvp_invite', {code: b.code})).status, 5);
  }, {practice: false, ...MATCH_WAITS}));

// Each kind of wait ends when the operator says so, whatever its time: a script decides, not the machine.
test("the operator's time-out ends the waits of one kind now, as their time would, and only those", () =>
  withServer(async ({register, operator}) => {
    const [a, b, c] = await players(register, 3);
    await a.ask('pvp_invite', {code: b.code});
    await c.ask('find_opponent', search);
    assert.equal(await operator('time-out', {text: 'invitations'}), '1 invitation timed out');
    assert.equal((await waitFor(a, 'pvp_invite', ({status}) => status === 9)).status, 9);
    assert.equal(c.received.some(({event, fields}) => event === 'find_opponent' && fields.status === 0), false);
    assert.equal((await b.ask('pvp_invite_confirm', {confirm: 0, code: a.code})).status, 6);
    assert.equal(await operator('time-out', {text: 'searches'}), '1 search timed out');
    const found = await waitFor(c, 'find_opponent', ({status}) => status === 0);
    assert.ok(found.players.some(({code}) => code !== c.code));
    await waitFor(c, 'wait_for_ready');
    await c.ask('player_ready', {});
    await waitFor(c, 'start_game');
    assert.equal(await operator('time-out', {text: 'matches'}), '1 match timed out');
    assert.equal((await waitFor(c, 'end_game')).infos.length, 2);
    assert.equal(await operator('time-out', {text: 'matches'}), '0 matches timed out');
    await assert.rejects(operator('time-out', {text: 'everything'}), /searches, invitations, ready, matches, rematches/);
  }, {pvpSearchSeconds: 600, pvpInviteSeconds: 600, pvpMatchSeconds: 600, practicePilots: 10}));

test('medals climb divisions and leagues, and fall back', () =>
  withServer(async ({server}) => {
    const {levelAfter} = server.pvp;
    const cases = [
      [{code: 'BRONZE', name: 'III', medal: 0, elo: 1000}, 16, {code: 'BRONZE', name: 'III', medal: 1, elo: 1016}],
      [{code: 'BRONZE', name: 'I', medal: 3, elo: 1095}, 10, {code: 'SILVER', name: 'III', medal: 0, elo: 1105}],
      [{code: 'SILVER', name: 'III', medal: 0, elo: 1105}, -10, {code: 'BRONZE', name: 'I', medal: 3, elo: 1095}],
      [{code: 'BRONZE', name: 'III', medal: 0, elo: 1000}, -30, {code: 'BRONZE', name: 'III', medal: 0, elo: 970}],
      [{code: 'NOBODY', name: '?', medal: 0, elo: 1000}, 10, {code: 'BRONZE', name: 'III', medal: 1, elo: 1010}],
    ];
    for (const [before, change, after] of cases) {
      const got = levelAfter({exp: 0, ...before}, change);
      assert.deepEqual({code: got.code, name: got.name, medal: got.medal, elo: got.elo}, after);
    }
  }, {practice: false}));

// Others decide how many matches run, and a 2v2 room carries each of its players' entries twice (up to some
// 135 KB): a list of them all would pass the game's 4 MiB limit of a message at a few dozen. The live score
// lists a hundred 1v1 rooms or twenty 2v2 rooms, those that opened last by each one's place among its players'
// address's, so that the players of one address who open room after room leave a room of others listed; a push
// of one not listed changes nothing in the game, which asks for the list again on Refresh and every two minutes.
for (const [kind, type, perRoom, listed, search] of [
  ['1v1', 0, 2, 100, async (player) => player.ask('find_opponent', {goldBet: 100, spaceship: 1, waveCacheIndex: 2, waveCacheData: '', type: 0})],
  ['2v2', 2, 4, 20, async (player) => player.ask('coop_pvp_matching', {goldBet: 200, spaceship: 1, waveCacheIndex: 3, waveCacheData: ''})],
]) {
  test(`the live score lists the ${listed} ${kind} rooms that opened last, and one of another address before those of one address`, () =>
    withAddressesOfQuery(() =>
      withServer(async ({register}) => {
        const others = [];
        for (let at = 0; at < perRoom; at++) {
          others.push(await register(`other-${at}`, {from: '192.0.2.7'}));
          await others.at(-1).upload(2, {name: `O${at}`, gold: 1000});
        }
        const all = [...others, ...(await players(register, perRoom * listed + 1))];
        const watcher = all.pop();
        for (const player of all) await search(player);
        for (const player of all) player.socket.emit(type === 0 ? 'player_ready' : 'coop_pvp_player_ready', {});
        await Promise.all(all.map((player) => player.settle()));
        const started = (player) => (type === 0 ? player.last('start_game')?.info.roomId : player.last('coop_pvp_room_info')?.data.id);
        const opened = [...new Set(all.map(started))];
        assert.equal(opened.length, listed + 1);
        const answer = await watcher.ask('live_score_join', {type});
        const shown = type === 0 ? answer.rooms.map(({roomId}) => roomId) : answer.roomDatas.map(({id}) => id);
        assert.deepEqual(shown, [opened[0], ...opened.slice(2)]);
      }, {practice: false, accountsPerAddressPerHour: 500, connectionsPerAddress: 500, pvpReadySeconds: 3600})));
}

test('a third player follows a running match in the live score until he leaves it', () =>
  withServer(async ({register}) => {
    const [a, b, c, d, e] = await players(register, 5);
    assert.deepEqual((await c.ask('live_score_join', {type: 0})).rooms, []);
    const roomId = await matched(a, b);
    const joined = await c.ask('live_score_join', {type: 0});
    assert.deepEqual(joined.rooms.map((room) => [room.roomId, room.state, room.playerResults.length]), [[roomId, 1, 2]]);
    c.received = [];
    // A match that starts after his list, and its scores, are no news to him: his list holds the other alone.
    await matched(d, e);
    await d.ask('score', {score: 300, scoreBonus: 0, wave: -1, datas: '3'});
    await c.settle();
    assert.equal(c.last('live_score'), undefined, 'a room that his list does not hold');
    await a.ask('score', {score: 700, scoreBonus: 0, wave: -1, datas: '3'});
    const live = await waitFor(c, 'live_score');
    assert.equal(live.room.playerResults.find((result) => result.code === a.code).score, 700);
    await b.ask('player_died', {});
    const ended = await waitFor(c, 'live_score', ({room}) => room.state === 2);
    assert.equal(ended.room.playerResults.find((result) => result.code === a.code).result, 1);
    await c.ask('live_score_leave', {type: 0});
    await matched(a, b);
    c.received = [];
    // A score reaches both sides written once.
    const encoded = await encodedDuring(async () => {
      await a.ask('score', {score: 5, scoreBonus: 0, wave: -1, datas: '3'});
      await Promise.all([b, c].map((player) => player.settle()));
    });
    assert.equal(encoded('score', ({score}) => score === 5), 1);
    assert.equal(b.last('score').score, 5);
    assert.equal(c.last('live_score'), undefined);
  }, {practice: false, ...MATCH_WAITS}));

test('the end of a match reads only what others see of the saved games, for the watchers too, written once for them', () =>
  withServer(async ({register}) => {
    const [a, b, c, d] = await players(register, 4);
    // A long saved game: its ship and ranks are all that a result shows of it.
    const filler = 'x'.repeat(40000);
    for (const [player, ship] of [[a, 3], [b, 6]]) {
      await player.upload(3, {name: player === a ? 'Ana' : 'Bo', gold: 1000, data: JSON.stringify({filler, selectedShip: ship, listRankPlane: [ship, 1]})});
    }
    await matched(a, b);
    await Promise.all([c, d].map((watcher) => watcher.ask('live_score_join', {type: 0})));
    const {parse} = JSON;
    let longestRead = 0;
    JSON.parse = (text, ...rest) => {
      longestRead = Math.max(longestRead, String(text).length);
      return parse(text, ...rest);
    };
    await Promise.all([c, d].map((watcher) => watcher.settle()));
    for (const watcher of [c, d]) watcher.received = [];
    let liveScores;
    try {
      const encoded = await encodedDuring(async () => {
        await a.ask('score', {score: 700, scoreBonus: 0, wave: -1, datas: '3'});
        await b.ask('player_died', {});
        await waitFor(a, 'end_game');
        await Promise.all([c, d].map((watcher) => waitFor(watcher, 'live_score', ({room}) => room.state === 2)));
      });
      liveScores = encoded('live_score');
    } finally {
      JSON.parse = parse;
    }
    assert.ok(longestRead < filler.length, `a text of ${longestRead} characters was read`);
    // Each change of the room, once for both watchers.
    const heard = [c, d].map((watcher) => watcher.received.filter(({event}) => event === 'live_score').length);
    assert.deepEqual(heard, [liveScores, liveScores]);
    const shown = Object.fromEntries(a.last('end_game').infos.map(({code, selectedShip, listRankPlane}) => [code, [selectedShip, listRankPlane]]));
    assert.deepEqual(shown, {[a.code]: [3, [3, 1]], [b.code]: [6, [6, 1]]});
  }, {practice: false, ...MATCH_WAITS}));

test('a tournament: closed at first, tickets bought and spent, wins reach steps claimed once each', () =>
  withServer(async ({register, operator}) => {
    const [a, b] = await players(register, 2);
    assert.deepEqual(await a.ask('mega_tournament', {}).then(({tournament}) => tournament), undefined);
    assert.equal((await a.ask('mega_tournament_info', {})).status, 31);
    const mega = {...search, goldBet: 0, type: 1};
    assert.equal((await a.ask('find_opponent', mega)).status, 1);
    await operator('tournament', {text: 'open', days: '2'});
    const info = (await a.ask('mega_tournament_info', {})).info;
    assert.deepEqual([info.ticket, info.win, info.unlocked, info.nextRewardIn], [5, 0, false, 1]);
    // A purchase is answered once, with the tickets bought; without the gems it is refused.
    await a.ask('mega_tournament_buy_ticket', {ticket: 5});
    assert.equal(a.last('mega_tournament_info').status, 1);
    await a.upload(3, {name: 'P0', gold: 1000, diamond: 500});
    await a.ask('mega_tournament_buy_ticket', {ticket: 5});
    const bought = a.last('mega_tournament_info');
    assert.deepEqual([bought.ticketBought, bought.info.ticket], [{ticket: 5, gem: 90}, 10]);
    assert.equal((await a.ask('mega_tournament_info', {})).ticketBought, undefined);

    await a.ask('find_opponent', mega);
    b.received = [];
    await b.ask('find_opponent', mega);
    await Promise.all([a, b].map((player) => waitFor(player, 'wait_for_ready')));
    await a.ask('player_ready', {});
    await b.ask('player_ready', {});
    await waitFor(a, 'start_game');
    await b.ask('player_died', {});
    const ended = await waitFor(a, 'end_game');
    assert.equal(ended.type, 1);
    assert.deepEqual(ended.infos.find(({code}) => code === a.code).tournamentInfo.win, 1);
    assert.equal((await b.ask('mega_tournament_info', {})).info.ticket, 4);
    const after = (await a.ask('mega_tournament_info', {})).info;
    assert.deepEqual([after.ticket, after.win, after.nextRewardIn], [9, 1, 2]);
    // The step that the win reached is listed, unclaimed.
    assert.deepEqual(after.rewards.map(({win, rewarded, bonusRewarded}) => [win, rewarded, bonusRewarded]), [[1, false, false]]);
    // Elo stays with the 1v1 league.
    assert.equal((await a.ask('player_info', {code: a.code})).player.playerLevel.elo, 1000);

    assert.equal((await a.ask('mega_tournament_claim', {key: 3, bonus: false})).status, 32);
    assert.equal((await a.ask('mega_tournament_claim', {key: 1, bonus: true})).status, 32);
    // A claim and the unlock name their tournament, whose standing the game marks with them.
    assert.deepEqual(await a.ask('mega_tournament_claim', {key: 1, bonus: false}).then(({status, key, id}) => [status, key, id]), [0, 1, after.id]);
    assert.equal((await a.ask('mega_tournament_claim', {key: 1, bonus: false})).status, 33);
    assert.deepEqual(await a.ask('mega_tournament_unlock_bonus', {}).then(({status, id}) => [status, id]), [0, after.id]);
    assert.equal((await a.ask('mega_tournament_unlock_bonus', {})).status, 1);
    assert.equal((await a.ask('mega_tournament_claim', {key: 1, bonus: true})).status, 0);
    const claimed = (await a.ask('mega_tournament_info', {})).configRewards[0];
    assert.deepEqual([claimed.rewarded, claimed.bonusRewarded], [true, true]);

    await operator('tournament', {text: 'close'});
    assert.equal((await a.ask('mega_tournament_unlock_bonus', {})).status, 31);
  }, {practice: false, ...MATCH_WAITS}));

test('a private room is made by a name or refused with why; one who joins it by that name meets its maker', () =>
  withServer(async ({register}) => {
    const [a, b, c] = await players(register, 3);
    assert.equal((await a.ask('create_room', {name: '  '})).status, 1);
    const made = await a.ask('create_room', {name: 'Den'});
    assert.equal(made.status, 0);
    assert.equal(typeof made.message, 'string');
    assert.equal((await a.ask('create_room', {name: 'Other'})).status, 2, 'one room a pilot');
    assert.equal((await b.ask('create_room', {name: 'DEN'})).status, 3, 'names differ in more than case');
    assert.equal((await b.ask('join_room', {name: 'Nowhere'})).status, 3);
    assert.equal((await c.ask('leave_room', {})).status, 2);
    assert.equal((await b.ask('join_room', {name: 'den'})).status, 0);
    const rooms = await Promise.all([a, b].map((player) => waitFor(player, 'wait_for_ready')));
    assert.equal(rooms[0].roomId, rooms[1].roomId);
    // Both learn whom they face, with no stake; the room is gone, and its name free again.
    for (const player of [a, b]) {
      const found = await waitFor(player, 'find_opponent', ({status}) => status === 0);
      assert.deepEqual(found.players.map(({code}) => code).sort(), [a.code, b.code].sort());
      assert.equal(found.bet, 0);
    }
    assert.equal((await c.ask('join_room', {name: 'Den'})).status, 3);
    assert.equal((await c.ask('create_room', {name: 'Den'})).status, 0);
    assert.equal((await c.ask('leave_room', {})).status, 0);
    assert.equal((await a.ask('join_room', {name: 'Den'})).status, 2, 'a pilot in a match joins nothing');
  }, MATCH_WAITS));

// A maker who asks for his room again, as a game does whose answer was lost after the server opened it, is
// answered as the first time; another name or another password is refused as a second room is. Either way the
// room stays as it was opened, and a guest who gives its first password meets its maker.
for (const [again, first, repeat, status] of [
  ['by its name in other case', {name: 'Den'}, {name: ' den'}, 0],
  ['by its name with an accented letter in its other form', {name: 'Águila'}, {name: 'A\u0301GUILA'}, 0],
  ['with its password', {name: 'Vault', password: '4242'}, {name: 'vault', password: '4242'}, 0],
  ['by another name', {name: 'Den'}, {name: 'Other'}, 2],
  ['with another password', {name: 'Vault', password: '4242'}, {name: 'Vault', password: '4243'}, 2],
  ['with a password that it has not', {name: 'Den'}, {name: 'Den', password: '4242'}, 2],
  ['without its password', {name: 'Vault', password: '4242'}, {name: 'Vault'}, 2],
]) {
  test(`a room asked for again ${again} by its maker is answered ${status}`, () =>
    withServer(async ({register}) => {
      const [a, b] = await players(register, 2);
      assert.equal((await a.ask('create_room', first)).status, 0);
      assert.equal((await a.ask('create_room', repeat)).status, status);
      assert.equal((await b.ask('join_room', first)).status, 0);
      const rooms = await Promise.all([a, b].map((player) => waitFor(player, 'wait_for_ready')));
      assert.equal(rooms[0].roomId, rooms[1].roomId);
    }, MATCH_WAITS));
}

// Wrong passwords earn the sign-in's waits, for the room and the address that guesses together and for the
// address alone: the first few are free, each later one doubles the wait, in which no password is looked at.
const GUESS_WAITS = {signInFreeFailures: 3, signInFreeFailuresPerAddress: 6, signInFirstWaitSeconds: 10, signInLongestWaitSeconds: 40};
const join = (player, name, password) => player.ask('join_room', {name, password});

test('a guesser waits longer each time at a room, even with the right password, and the guest who knows it walks in', () =>
  withAddressesOfQuery(() =>
    withServer(async ({register, operator}) => {
      await operator('calendar', {text: '2030-01-01T10:00:00'});
      const [a, b] = await players(register, 2);
      const guest = await register('guest', {from: '192.0.2.7'});
      assert.equal((await a.ask('create_room', {name: 'Vault', password: '4242'})).status, 0);
      for (const guess of ['0000', '0001', '0002']) assert.equal((await join(b, 'vault', guess)).status, 4, guess);
      const refused = await join(b, 'Vault', '4242');
      assert.deepEqual([refused.status, refused.waitSeconds], [1, 10]);
      await operator('calendar', {text: '2030-01-01T10:00:15'});
      assert.equal((await join(b, 'Vault', '0003')).status, 4);
      assert.equal((await join(b, 'Vault', '4242')).waitSeconds, 20);
      assert.equal((await join(guest, 'Vault', '4242')).status, 0, 'the guesser shut the room to its guest');
      await Promise.all([a, guest].map((player) => waitFor(player, 'wait_for_ready')));
    }, {practice: false, ...MATCH_WAITS, ...GUESS_WAITS})));

test('guesses in parallel all count, and one address that guesses at many rooms waits too', () =>
  withAddressesOfQuery(() => withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-01-01T10:00:00'});
    // An address of the world: the loopback is no address that guesses.
    const [a, b, c, neighbour, ...guessers] = await players((device) => register(device, {from: '198.51.100.4'}), 9);
    assert.equal((await a.ask('create_room', {name: 'Vault', password: '4242'})).status, 0);
    const answers = await Promise.all(guessers.map((guesser, at) => join(guesser, 'Vault', `000${at}`)));
    assert.deepEqual(answers.map(({status}) => status).sort(), [1, 1, 4, 4, 4]);
    // Three failures of the room and three more at another reach the address's six, whose wait holds the
    // accounts that have guessed wrong, but not one that never did.
    assert.equal((await b.ask('create_room', {name: 'Loft', password: 'key'})).status, 0);
    for (const guess of ['k', 'ke', 'kee']) assert.equal((await join(guessers[0], 'Loft', guess)).status, 4);
    const wrong = guessers.find((guesser, at) => at > 0 && answers[at].status === 4);
    assert.equal((await join(wrong, 'Loft', 'key')).status, 1);
    assert.equal((await c.ask('create_room', {name: 'Den', password: 'door'})).status, 0);
    assert.equal((await join(neighbour, 'Den', 'door')).status, 0);
    await operator('calendar', {text: '2030-01-01T10:00:15'});
    assert.equal((await join(wrong, 'Loft', 'key')).status, 0);
  }, {practice: false, ...MATCH_WAITS, ...GUESS_WAITS})));

test('a room opened with a password takes only the pilot who gives it, and the password goes nowhere', () =>
  withServer(async ({register}) => {
    const [a, b, c, d] = await players(register, 4);
    const logged = [];
    const error = console.error;
    console.error = (...line) => logged.push(line.join(' '));
    try {
      assert.equal((await a.ask('create_room', {name: 'Vault', password: 'Open Sesame'})).status, 0);
      for (const password of ['', 'open sesame', 'Open Sesame ', 'x'.repeat(20)])
        assert.equal((await b.ask('join_room', {name: 'vault', password})).status, 4, JSON.stringify(password));
      // A password beyond the field's length is no request at all.
      assert.equal((await b.ask('join_room', {name: 'vault', password: 'x'.repeat(21)})).status, 1);
      assert.equal((await b.ask('join_room', {name: 'Vault', password: 'Open Sesame'})).status, 0);
      await Promise.all([a, b].map((player) => waitFor(player, 'wait_for_ready')));
      // A room without one takes any.
      assert.equal((await c.ask('create_room', {name: 'Porch'})).status, 0);
      assert.equal((await d.ask('join_room', {name: 'Porch', password: 'anything'})).status, 0);
    } finally {
      console.error = error;
    }
    const everything = JSON.stringify([a, b, c, d].map((player) => player.received)) + logged.join('\n');
    assert.ok(!everything.includes('Sesame'), 'the password reached a player or the log');
  }, MATCH_WAITS));

// A room's password is hashed off the thread, and the game that asked may go meanwhile: held here, each hash runs
// once the test lets it go, and resolves once the handler that awaited it has gone on.
function heldHashes() {
  const crypto = require('node:crypto');
  const hash = crypto.scrypt;
  const held = [];
  const scrypt = mock.method(crypto, 'scrypt', (...args) => held.push(args));
  const release = () => {
    const [password, salt, length, options, done] = held.shift();
    return new Promise((resolve) => hash(password, salt, length, options, (error, key) => {
      done(error, key);
      setImmediate(resolve);
    }));
  };
  return {held, release, restore: () => scrypt.mock.restore()};
}

// The maker or the guest goes while the password is hashed: what he asked for is not opened for his gone game, so
// that his account is free to open a room when he comes back, and the maker waits on for another guest.
for (const goes of ['maker', 'guest']) {
  test(`a private room's ${goes} who goes while its password is hashed leaves nothing open for his gone game`, async () => {
    const hashes = heldHashes();
    try {
      await withServer(async ({server, register}) => {
        const [maker, guest, other] = await players(register, 3);
        const leaver = goes === 'maker' ? maker : guest;
        const vault = {name: 'Vault', password: '4242'};
        if (goes === 'guest') {
          maker.socket.emit('create_room', vault);
          await until(() => hashes.held.length === 1);
          await hashes.release();
          await maker.settle();
          assert.equal(maker.last('create_room').status, 0);
        }
        leaver.socket.emit(goes === 'maker' ? 'create_room' : 'join_room', vault);
        await until(() => hashes.held.length === 1);
        leaver.socket.disconnect();
        await until(() => server.online(leaver.code).length === 0);
        await hashes.release();
        const back = await register(`device-${goes === 'maker' ? 0 : 1}`);
        assert.equal(back.code, leaver.code);
        assert.equal((await back.ask('create_room', {name: 'Den'})).status, 0, 'his account is held by a room of his gone game');
        if (goes === 'guest') {
          other.socket.emit('join_room', vault);
          await until(() => hashes.held.length === 1);
          await hashes.release();
          await other.settle();
          assert.equal(other.last('join_room').status, 0, 'the maker was taken by the gone guest');
          const found = await waitFor(maker, 'find_opponent', ({status}) => status === 0);
          assert.deepEqual(found.players.map(({code}) => code).sort(), [maker.code, other.code].sort());
        }
      }, MATCH_WAITS);
    } finally {
      hashes.restore();
    }
  });
}

// A tournament search is asked its refusal again when its wait runs out: what the search was let in on may
// have gone meanwhile, and a practice pilot then takes no side of a match that the tournament does not hold.
test('a tournament search that waited while its tournament or its tickets went meets no practice pilot', async () => {
  const rows = [
    {meanwhile: 'the tournament closes', change: (operator) => operator('tournament', {text: 'close'}), refusal: /No tournament/},
    {meanwhile: 'his tickets are gone', change: (operator, code) => operator('tournament', {text: 'tickets', to: code, tickets: '0'}), refusal: /no tickets/},
  ];
  for (const {meanwhile, change, refusal} of rows) {
    await withServer(async ({register, operator}) => {
      const [a] = await players(register, 1);
      await operator('tournament', {text: 'open', days: '2'});
      assert.equal((await a.ask('find_opponent', {...search, goldBet: 0, type: 1})).status, 2, meanwhile);
      await change(operator, a.code);
      assert.equal(await operator('time-out', {text: 'searches'}), '1 search timed out');
      await a.settle();
      const answer = a.last('find_opponent');
      assert.deepEqual([answer.status, answer.type], [1, 1], meanwhile);
      assert.match(answer.message, refusal, meanwhile);
      assert.equal(a.last('wait_for_ready'), undefined, meanwhile);
    }, {...MATCH_WAITS, practicePilots: 10});
  }
});

// A server that stops ends its connections, and its matches with them, as no player has left any: a running
// match counts for nobody, and the tickets that a tournament match took come back at the next start.
test('the matches that run as the server stops count for nobody, and their tickets come back', async () => {
  const coop = {goldBet: 0, spaceship: 1, waveCacheIndex: 3, waveCacheData: '1,2,3'};
  const rows = [
    {match: '1v1', count: 2, fly: async (all) => {
      for (const player of all) await player.ask('find_opponent', search);
      await Promise.all(all.map((player) => waitFor(player, 'wait_for_ready')));
      for (const player of all) await player.ask('player_ready', {});
      await Promise.all(all.map((player) => waitFor(player, 'start_game')));
    }},
    {match: 'tournament', count: 2, fly: async (all, operator) => {
      await operator('tournament', {text: 'open', days: '2'});
      for (const player of all) await player.ask('find_opponent', {...search, goldBet: 0, type: 1});
      await Promise.all(all.map((player) => waitFor(player, 'wait_for_ready')));
      for (const player of all) await player.ask('player_ready', {});
      await Promise.all(all.map((player) => waitFor(player, 'start_game')));
    }},
    {match: '2v2', count: 4, fly: async (all) => {
      for (const player of all) await player.ask('coop_pvp_matching', coop);
      await Promise.all(all.map((player) => waitFor(player, 'coop_pvp_room_info', ({data}) => data.state === 1)));
      for (const player of all) await player.ask('coop_pvp_player_ready', {});
      await Promise.all(all.map((player) => waitFor(player, 'coop_pvp_room_info', ({data}) => data.state === 2)));
    }},
  ];
  for (const {match, count, fly} of rows) {
    await withServer(async ({register, operator, restart}) => {
      await fly(await players(register, count), operator);
      await restart();
      for (let at = 0; at < count; at++) {
        const player = await register(`device-${at}`);
        const {win, lose, playerLevel, pvP2vs2SeasonData} = (await player.ask('player_info', {code: player.code})).player;
        assert.deepEqual([win, lose, playerLevel.elo], [0, 0, 1000], `${match}: ${at}`);
        assert.deepEqual([pvP2vs2SeasonData.win, pvP2vs2SeasonData.lose], [0, 0], `${match}: ${at}`);
        if (match === 'tournament') assert.deepEqual(await player.ask('mega_tournament_info', {}).then(({info}) => [info.ticket, info.win, info.lose]), [5, 0, 0]);
      }
    }, {practice: false, pvpMatchSeconds: 600, coopMatchSeconds: 600});
  }
});

// A tournament match counts in the tournament that took its tickets, and in no other: one that the operator
// opens while the match runs, after closing the match's own, does not get its result.
test('a tournament match that ends after its tournament was closed counts in none that opened since', () =>
  withServer(async ({register, operator}) => {
    const [a, b] = await players(register, 2);
    await operator('tournament', {text: 'open', days: '2'});
    for (const player of [a, b]) await player.ask('find_opponent', {...search, goldBet: 0, type: 1});
    await Promise.all([a, b].map((player) => waitFor(player, 'wait_for_ready')));
    for (const player of [a, b]) await player.ask('player_ready', {});
    await Promise.all([a, b].map((player) => waitFor(player, 'start_game')));
    await operator('tournament', {text: 'close'});
    await operator('tournament', {text: 'open', days: '2'});
    await b.ask('player_died', {});
    const ended = await waitFor(a, 'end_game');
    assert.equal(ended.type, 1);
    for (const player of [a, b]) {
      const {info} = await player.ask('mega_tournament_info', {});
      assert.deepEqual([info.ticket, info.win, info.lose], [5, 0, 0]);
    }
  }, {practice: false, ...MATCH_WAITS}));

// A player in a 2v2 room, from its search on, is busy for every way into a 1v1 match, as one in a 1v1 match is:
// else he would fly two matches at once, and the other side would wait for a ship that never comes. Each row
// does its first part while he is free, then joins a 2v2 search, then asks.
test('a player in a 2v2 room is busy for every way into a 1v1 match', () =>
  withServer(async ({register, server, operator}) => {
    await operator('tournament', {text: 'open', days: '2'});
    const OWN = 'You are in a match or a search already.';
    const answer = ({status, message}) => [status, message];
    const statusOf = ({status}) => status;
    const duel = {spaceship: 1, waveCacheIndex: 1, waveCacheData: ''};
    const offered = (player) => player.received.some(({event, fields}) => event === 'opponent_finding_notify' && fields.flag === 0);
    const rows = [
      ['his 1v1 search', undefined, ({busy}) => busy.ask('find_opponent', search).then(answer), [1, 'You are in a match already.']],
      ['his tournament search', undefined, ({busy}) => busy.ask('find_opponent', {...search, type: 1}).then(answer), [1, 'You are in a match already.']],
      ['a duel he is invited to', undefined, ({busy, other}) => other.ask('pvp_invite', {...duel, code: busy.code}).then(statusOf), 6],
      ['a duel he invites to', undefined, ({busy, other}) => busy.ask('pvp_invite', {...duel, code: other.code}).then(answer), [1, OWN]],
      ['a duel that he was invited to before', ({busy, other}) => other.ask('pvp_invite', {...duel, code: busy.code}),
        ({busy, other}) => busy.ask('pvp_invite_confirm', {...duel, confirm: 0, code: other.code}).then(answer), [1, OWN]],
      ['a duel that he invited to before', ({busy, other}) => busy.ask('pvp_invite', {...duel, code: other.code}),
        ({busy, other}) => other.ask('pvp_invite_confirm', {...duel, confirm: 0, code: busy.code}).then(statusOf), 4],
      ["a friend's search", undefined, async ({busy, other, free}) => {
        await other.ask('find_opponent', search);
        await waitFor(free, 'opponent_finding_notify');
        await busy.settle();
        return offered(busy);
      }, false],
      ["a friend's search offered to him before", async ({busy, other}) => {
        await other.ask('find_opponent', search);
        busy.offer = await waitFor(busy, 'opponent_finding_notify');
      }, ({busy}) => busy.ask('confirm_opponent_finding_notify', {...duel, confirm: 0, gold: search.goldBet, token: busy.offer.token, type: 0})
        .then(answer), [1, OWN]],
      ['a private room that he joins', ({other}) => other.ask('create_room', {name: `room of ${other.code}`}),
        ({busy, other}) => busy.ask('join_room', {name: `room of ${other.code}`}).then(answer), [2, 'You are in a room or a match already.']],
      ['a private room that he opens', undefined, ({busy}) => busy.ask('create_room', {name: `room of ${busy.code}`}).then(answer),
        [2, 'You are in a room or a match already.']],
      ['the private room that he opened before', ({busy}) => busy.ask('create_room', {name: `room of ${busy.code}`}),
        ({busy, other}) => other.ask('join_room', {name: `room of ${busy.code}`}).then(answer), [3, 'No room has that name.']],
      ['the name of the private room that he opened before', ({busy}) => busy.ask('create_room', {name: `room of ${busy.code}`}),
        ({busy, other}) => other.ask('create_room', {name: `room of ${busy.code}`}).then(statusOf), 0],
    ];
    for (const [at, [name, before, act, expected]] of rows.entries()) {
      // A stake of each row's own keeps its 2v2 room apart from the other rows', as a server's config may offer it.
      server.clientConfig.listGoldBet2vs2 = [at];
      const [busy, other, free] = [await register(`${name} busy`), await register(`${name} other`), await register(`${name} free`)];
      for (const player of [busy, other, free]) await player.upload(2, {name: 'P', gold: 1000});
      const since = server.calendar.now();
      for (const friend of [busy, free]) {
        server.db.prepare('INSERT INTO friends VALUES (?, ?, ?), (?, ?, ?)').run(other.code, friend.code, since, friend.code, other.code, since);
      }
      const players = {busy, other, free};
      await before?.(players);
      assert.equal((await busy.ask('coop_pvp_matching', {...search, goldBet: at})).status, 0, name);
      assert.deepEqual(await act(players), expected, name);
      assert.equal(server.pvp.rooms.size, 0, `${name}: no 1v1 room opened`);
      for (const player of [busy, other, free]) player.socket.disconnect();
    }
  }, {practice: false, pvpSearchSeconds: 600, pvpInviteSeconds: 600, coopSearchSeconds: 600, accountsPerAddressPerHour: 100}));

// An answer's BUSY, in both kinds of match, is what the game shows as the friend's: a refusal for the asker's own
// match or search, or his own stake, says so in words (those of a 2v2 room for the 1v1 are the rows above). Each
// row does its first part while both are free, then the asker goes into a match or a search, then asks.
test("a refusal for the asker's own match or search says so in words, where BUSY would blame the other", () =>
  withServer(async ({register, server}) => {
    const OWN = 'You are in a match or a search already.';
    const answer = ({status, message}) => [status, message];
    const duel = {spaceship: 1, waveCacheIndex: 1, waveCacheData: ''};
    const team = {spaceship: 1, waveCacheIndex: -1, waveCacheData: ''};
    // Each row's stake keeps its searches and rooms apart from the other rows'.
    const engaged = {
      'a 1v1 search': ({me}, bet) => me.ask('find_opponent', {...search, goldBet: bet}),
      'a 1v1 match': async ({me, rival}, bet) => {
        for (const player of [me, rival]) await player.ask('find_opponent', {...search, goldBet: bet});
        await waitFor(me, 'wait_for_ready');
      },
      'a 2v2 room': ({me}, bet) => me.ask('coop_pvp_matching', {...team, goldBet: bet}),
    };
    const rows = [
      ['a duel he invites to', 'a 1v1 match', undefined, ({me, other}) => me.ask('pvp_invite', {...duel, code: other.code}), [1, OWN]],
      ['a duel he invites to', 'a 1v1 search', undefined, ({me, other}) => me.ask('pvp_invite', {...duel, code: other.code}), [1, OWN]],
      ['a duel that he accepts', 'a 1v1 match', ({me, other}) => other.ask('pvp_invite', {...duel, code: me.code}),
        ({me, other}) => me.ask('pvp_invite_confirm', {...duel, confirm: 0, code: other.code}), [1, OWN]],
      ['a teammate he invites', 'a 1v1 search', undefined, ({me, other}, bet) => me.ask('coop_pvp_invite', {...team, goldBet: bet, code: other.code}), [1, OWN]],
      ['a teammate he invites', 'a 2v2 room', undefined, ({me, other}, bet) => me.ask('coop_pvp_invite', {...team, goldBet: bet, code: other.code}), [1, OWN]],
      ['a team that he accepts', 'a 1v1 search', ({me, other}, bet) => other.ask('coop_pvp_invite', {...team, goldBet: bet, code: me.code}),
        ({me, other}, bet) => me.ask('coop_pvp_confirm', {...team, goldBet: bet, confirm: 0, code: other.code}), [1, OWN]],
      ['a team that he accepts without its stake', undefined, async ({me, other}, bet) => {
        await other.ask('coop_pvp_invite', {...team, goldBet: bet, code: me.code});
        await me.upload(3, {name: 'P', gold: 0});
      }, ({me, other}, bet) => me.ask('coop_pvp_confirm', {...team, goldBet: bet, confirm: 0, code: other.code}),
      [1, 'You need more gold for that stake.']],
      ["a friend's 2v2 room that he joins", 'a 1v1 search', async ({me, other}, bet) => {
        await other.ask('coop_pvp_matching', {...team, goldBet: bet});
        me.notice = await waitFor(me, 'coop_pvp_notify', ({flag}) => flag === 0);
      }, ({me}, bet) => me.ask('coop_pvp_notify_confirm', {...team, roomId: me.notice.roomId, confirm: 0, gold: bet}), [1, OWN]],
    ];
    const stakes = rows.map((_, at) => at + 1);
    for (const [at, [name, engage, before, act, expected]] of rows.entries()) {
      // Each row's stake, as a server's config may offer it.
      Object.assign(server.clientConfig, {listGoldBet: [stakes[at]], listGoldBet2vs2: [stakes[at]]});
      const row = `${name}, in ${engage ?? 'nothing'}`;
      const [me, other, rival] = [await register(`${row} me`), await register(`${row} other`), await register(`${row} rival`)];
      for (const player of [me, other, rival]) await player.upload(2, {name: 'P', gold: 1000});
      const since = server.calendar.now();
      server.db.prepare('INSERT INTO friends VALUES (?, ?, ?), (?, ?, ?)').run(me.code, other.code, since, other.code, me.code, since);
      const players = {me, other, rival};
      const bet = stakes[at];
      await before?.(players, bet);
      await engaged[engage]?.(players, bet);
      assert.deepEqual(answer(await act(players, bet)), expected, row);
      for (const player of [me, other, rival]) player.socket.disconnect();
    }
  }, {practice: false, pvpSearchSeconds: 600, pvpInviteSeconds: 600, pvpReadySeconds: 600, coopSearchSeconds: 600,
    accountsPerAddressPerHour: 100}));

// A duel refused to the invited while his own match holds him has taken nothing: the invitation stands, and he
// takes it once that match is gone.
test('a duel accepted while the invited is in a match of his own stands, to be accepted after it', () =>
  withServer(async ({register}) => {
    const [inviter, invited] = await players(register, 2);
    const wave = {spaceship: 1, waveCacheIndex: 0, waveCacheData: ''};
    await inviter.ask('pvp_invite', {...wave, code: invited.code});
    assert.equal((await invited.ask('coop_pvp_matching', {...wave, goldBet: 200})).status, 0);
    const confirm = () => invited.ask('pvp_invite_confirm', {...wave, confirm: 0, code: inviter.code});
    assert.equal((await confirm()).status, 1);
    await invited.ask('coop_pvp_player_out', {});
    assert.equal((await confirm()).status, 0);
    await waitFor(inviter, 'find_opponent', ({status}) => status === 0);
  }, {practice: false, ...MATCH_WAITS}));

// A duel refused to the invited as its inviter has moved on, to a search or a match of his own, has ended for both:
// the inviter's game, whose invitation no answer can start now, hears it lapse, as at its time's end.
test('a duel refused as its inviter has moved on lapses for him', () =>
  withServer(async ({register}) => {
    const wave = {spaceship: 1, waveCacheIndex: 0, waveCacheData: ''};
    const movesOn = {
      'a 1v1 search': (inviter) => inviter.ask('find_opponent', search),
      'a 2v2 search': (inviter) => inviter.ask('coop_pvp_matching', {...wave, goldBet: 200}),
    };
    for (const [name, moveOn] of Object.entries(movesOn)) {
      const [inviter, invited] = [await register(`${name} inviter`), await register(`${name} invited`)];
      for (const player of [inviter, invited]) await player.upload(2, {name: 'P', gold: 1000});
      await inviter.ask('pvp_invite', {...wave, code: invited.code});
      assert.equal((await moveOn(inviter)).status, name === 'a 1v1 search' ? 2 : 0, name);
      inviter.received = [];
      assert.equal((await invited.ask('pvp_invite_confirm', {...wave, confirm: 0, code: inviter.code})).status, 4, name);
      await inviter.settle();
      assert.equal(inviter.last('pvp_invite')?.status, 9, name);
      for (const player of [inviter, invited]) player.socket.disconnect();
    }
  }, {practice: false, accountsPerAddressPerHour: 100, ...MATCH_WAITS}));

// A duel invitation whose time runs out lapses for both, as a 2v2 one does: the invited's game, which shows it until
// it hears otherwise, would offer a duel that no tap can start any more.
test('a duel invitation lapses at its time for the invited as for its inviter', () =>
  withServer(async ({register, operator}) => {
    const [inviter, invited] = await players(register, 2);
    await inviter.ask('pvp_invite', {spaceship: 1, waveCacheIndex: 0, waveCacheData: '', code: invited.code});
    await waitFor(invited, 'pvp_invite', ({status}) => status === 3);
    assert.equal(await operator('time-out', {text: 'invitations'}), '1 invitation timed out');
    for (const player of [inviter, invited]) await player.settle();
    const lapses = [inviter, invited].map((player) => player.received.find(({event, fields}) => event === 'pvp_invite' && fields.status === 9));
    assert.deepEqual(lapses.map((lapse) => lapse?.fields.code), [undefined, String(inviter.code)]);
  }, {practice: false, ...MATCH_WAITS}));

// An inviter's oldest invitation that goes as he sends one past his bound lapses for the invited who was told of it,
// of a duel and of a 2v2 team alike: his game would go on offering what no tap could take.
test("an inviter's oldest invitation that his bound takes lapses for its invited", () =>
  withServer(async ({register, server}) => {
    const wave = {spaceship: 1, waveCacheIndex: 0, waveCacheData: ''};
    const kinds = [
      ['a duel', 'pvp_invite', {...wave}],
      ['a 2v2 team', 'coop_pvp_invite', {...wave, goldBet: 200}],
    ];
    for (const [name, event, fields] of kinds) {
      const inviter = await register(`${name} inviter`);
      await inviter.upload(2, {name: 'P', gold: 1000});
      const invited = [];
      for (let at = 0; at <= server.pvp.MOST_INVITATIONS_OF_ONE; at++) {
        const player = await register(`${name} invited ${at}`);
        await player.upload(2, {name: 'P', gold: 1000});
        invited.push(player);
      }
      const [first, ...others] = invited;
      await inviter.ask(event, {...fields, code: first.code});
      await waitFor(first, event, ({status}) => status === 3);
      for (const player of others) assert.equal((await inviter.ask(event, {...fields, code: player.code})).status, 2, name);
      await first.settle();
      assert.equal(first.last(event)?.status, 9, name);
      assert.equal(first.last(event)?.code, String(inviter.code), name);
      for (const player of [inviter, ...invited]) player.socket.disconnect();
    }
  }, {practice: false, accountsPerAddressPerHour: 100, ...MATCH_WAITS}));

// A private room is its maker's game's, which shows it open until it is closed there: while another device of his
// account flies a match, the room meets nobody and keeps its name, and once that match is over it meets the next
// who joins. It closed as a join came meanwhile, without a word to the game that waited in it. The pilot who would
// join meanwhile hears that its maker is busy, not that no room has that name, which another then could not take.
test("a private room waits for its maker's game through a match of his other device", () =>
  withServer(async ({register, connect}) => {
    const [maker, friend, guest, namer] = await players(register, 4);
    const wave = {spaceship: 1, waveCacheIndex: 0, waveCacheData: ''};
    const other = await connect();
    await other.ask('validate_token', {token: maker.token, code: maker.code});
    assert.equal((await maker.ask('create_room', {name: 'Den'})).status, 0);
    await friend.ask('pvp_invite', {...wave, code: maker.code});
    assert.equal((await other.ask('pvp_invite_confirm', {...wave, confirm: 0, code: friend.code})).status, 0);
    await waitFor(other, 'wait_for_ready');
    const refused = await guest.ask('join_room', {name: 'Den'});
    assert.deepEqual([refused.status, refused.message], [1, 'The pilot of that room is busy: try again in a moment.']);
    assert.equal((await namer.ask('create_room', {name: 'den'})).status, 3);
    await other.ask('player_out', {});
    assert.equal((await guest.ask('join_room', {name: 'Den'})).status, 0);
    await waitFor(maker, 'wait_for_ready');
  }, {practice: false, ...MATCH_WAITS}));

// The lapse of an invitation, duel or 2v2, is told to the inviting game alone, which shows it as its own: the
// account's other device sent nothing, and would say that an invitation of its own was not answered.
test('an invitation lapses for the inviting game alone of its inviter', () =>
  withServer(async ({register, connect, operator}) => {
    const wave = {spaceship: 1, waveCacheIndex: 0, waveCacheData: ''};
    const kinds = [
      ['a duel', 'pvp_invite', {...wave}],
      ['a 2v2 team', 'coop_pvp_invite', {...wave, goldBet: 200}],
    ];
    for (const [name, event, fields] of kinds) {
      const [inviter, invited] = [await register(`${name} inviter`), await register(`${name} invited`)];
      for (const player of [inviter, invited]) await player.upload(2, {name: 'P', gold: 1000});
      const other = await connect();
      await other.ask('validate_token', {token: inviter.token, code: inviter.code});
      await inviter.ask(event, {...fields, code: invited.code});
      assert.equal(await operator('time-out', {text: 'invitations'}), '1 invitation timed out', name);
      for (const player of [inviter, other]) await player.settle();
      const lapsed = (player) => player.received.some((message) => message.event === event && message.fields.status === 9);
      assert.deepEqual([lapsed(inviter), lapsed(other)], [true, false], name);
      for (const player of [inviter, invited, other]) player.socket.disconnect();
    }
  }, {practice: false, accountsPerAddressPerHour: 100, ...MATCH_WAITS}));

// A friend's no to an invitation, duel or 2v2, is told to the inviting game alone, as its lapse is: the account's
// other device sent nothing, and would say that a pilot had declined an invitation of its own.
test('a friend declines an invitation to the inviting game alone of its inviter', () =>
  withServer(async ({register, connect}) => {
    const wave = {spaceship: 1, waveCacheIndex: 0, waveCacheData: ''};
    const kinds = [
      ['a duel', 'pvp_invite', 'pvp_invite_confirm', {...wave}],
      ['a 2v2 team', 'coop_pvp_invite', 'coop_pvp_confirm', {...wave, goldBet: 200}],
    ];
    for (const [name, event, answer, fields] of kinds) {
      const [inviter, invited] = [await register(`${name} inviter`), await register(`${name} invited`)];
      for (const player of [inviter, invited]) await player.upload(2, {name: 'P', gold: 1000});
      const other = await connect();
      await other.ask('validate_token', {token: inviter.token, code: inviter.code});
      await inviter.ask(event, {...fields, code: invited.code});
      await waitFor(invited, event, ({status}) => status === 3);
      await invited.ask(answer, {...fields, confirm: 1, code: inviter.code});
      const no = await waitFor(inviter, answer, ({status}) => status === 7);
      // A 2v2 team's names its inviter, which the answer to his own acceptance of another's does not.
      if (answer === 'coop_pvp_confirm') assert.equal(no.code, inviter.code, name);
      await other.settle();
      assert.equal(other.last(answer), undefined, name);
      for (const player of [inviter, invited, other]) player.socket.disconnect();
    }
  }, {practice: false, accountsPerAddressPerHour: 100, ...MATCH_WAITS}));

// A side whose game never said that its ship was ready when the wait for the ships started the match without it
// heard that start, took the stake and flies, slow to load, until its ready comes a few seconds after take-off:
// the other's death or leaving meanwhile loses the match to him, as to any side that flies, and he is owed his end.
// One still unready when the clock ends flew nothing, and loses as a leaver, owed no end.
const UNREADY_ENDS = [
  {name: 'the other dies', readies: [true, false], end: (a) => a.ask('player_died', {}), results: [-1, 1], owed: 1},
  {name: 'neither readied and one goes', readies: [false, false], end: (a) => a.socket.disconnect(), results: [-1, 1], owed: 1},
  {name: 'the clock ends', readies: [true, false], end: (a, operator) => operator('time-out', {text: 'matches'}), results: [1, -1], owed: 0},
];
for (const {name, readies, end, results, owed} of UNREADY_ENDS) {
  test(`a 1v1 side that has not readied when ${name}: ${results[1] > 0 ? 'wins, owed his end' : 'loses as a leaver, owed none'}`, () =>
    withServer(async ({register, connect, operator}) => {
      const [a, b] = await players(register, 2);
      await a.ask('find_opponent', search);
      await b.ask('find_opponent', search);
      for (const player of [a, b]) await waitFor(player, 'wait_for_ready');
      for (const [at, player] of [a, b].entries()) if (readies[at]) await player.ask('player_ready', {});
      await operator('time-out', {text: 'ready'});
      for (const player of [a, b]) await waitFor(player, 'start_game');
      await end(a, operator);
      const {infos} = await waitFor(b, 'end_game');
      assert.deepEqual(infos.map(({code, result}) => [code, result]), [[a.code, results[0]], [b.code, results[1]]]);
      assert.equal((await owedAtPvpScene(connect, b)).length, owed);
    }, {practice: false, ...MATCH_WAITS}));
}
