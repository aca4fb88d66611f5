'use strict';
const assert = require('node:assert/strict');
const {MATCH_WAITS, players, test, waitFor, withServer} = require('./harness');

const search = {goldBet: 0, spaceship: 1, waveCacheIndex: 2, waveCacheData: '1,2,3', type: 0};

// The next run of the statement whose text begins with `sql` fails, as on a full disk, and the transaction
// around it is undone. Returns what puts the statements back, for a test whose failure never came.
function failNext(server, sql) {
  const statements = Object.getPrototypeOf(server.db.prepare('SELECT 1'));
  const {run} = statements;
  statements.run = function (...args) {
    if (!this.source.trimStart().startsWith(sql)) return run.apply(this, args);
    statements.run = run;
    throw new Error('database or disk is full');
  };
  return () => (statements.run = run);
}

// Two players meet in a 1v1 match of that type and both say ready.
async function matched([a, b], type = 0) {
  assert.equal((await a.ask('find_opponent', {...search, type})).status, 2);
  await b.ask('find_opponent', {...search, type});
  await Promise.all([a, b].map((player) => waitFor(player, 'wait_for_ready')));
  await a.ask('player_ready', {});
  await b.ask('player_ready', {});
  await Promise.all([a, b].map((player) => waitFor(player, 'start_game')));
}

// A match whose settlement fails is undone whole: it still runs, and its clock ends it, with one result for
// all, after which they are free to search again.
test('a match whose end is undone runs on, and its clock ends it', async () => {
  const died = (all) => all[1].ask('player_died', {});
  const rows = [
    {kind: '1v1', ends: 'a death', failing: 'INSERT INTO pvp_matches', count: 2, play: matched, end: died},
    {kind: '1v1', ends: 'a player who quits', failing: 'INSERT INTO pvp_matches', count: 2, play: matched,
      end: (all) => all[1].ask('player_out', {})},
    {kind: 'tournament', ends: 'a death', failing: 'DELETE FROM mega_open_tickets', count: 2, play: (all) => matched(all, 1), end: died},
    {kind: '2v2', ends: 'a team that quits', failing: 'INSERT INTO coop_matches', count: 4, play: flown,
      end: async (all) => {
        await all[0].ask('coop_pvp_player_out', {});
        return all[1].ask('coop_pvp_player_out', {});
      }},
  ];
  for (const {kind, ends, failing, count, play, end} of rows) {
    const name = `${kind}, ${ends}`;
    const coop = kind === '2v2';
    const [ended, isEnd] = coop ? ['coop_pvp_room_info', ({data}) => data.state === 3] : ['end_game', () => true];
    await withServer(async ({register, server, operator}) => {
      await operator('tournament', {text: 'open', days: '2'});
      const all = await players(register, count);
      await play(all);
      const witness = all.at(-1);
      const restore = failNext(server, failing);
      try {
        assert.equal((await end(all))?.status, 1, name);
      } finally {
        restore();
      }
      assert.equal(witness.received.some(({event, fields}) => event === ended && isEnd(fields)), false, name);
      assert.equal(await operator('time-out', {text: 'matches'}), '1 match timed out', name);
      await waitFor(witness, ended, isEnd);
      const again = coop ? await witness.ask('coop_pvp_matching', {...search, goldBet: 200}) : await witness.ask('find_opponent', search);
      assert.equal(again.status, coop ? 0 : 2, name);
    }, {practice: false, ...MATCH_WAITS});
  }
});

// Four players fill a 2v2 room and all say ready.
async function flown(all) {
  for (const player of all) assert.equal((await player.ask('coop_pvp_matching', {...search, goldBet: 200})).status, 0);
  await Promise.all(all.map((player) => waitFor(player, 'coop_pvp_room_info', ({data}) => data.state === 1)));
  for (const player of all) player.socket.emit('coop_pvp_player_ready', {});
  await Promise.all(all.map((player) => waitFor(player, 'coop_pvp_room_info', ({data}) => data.state === 2)));
}

// A search or a friend's taking of an offer that meets another whose room cannot be opened leaves the other
// searching, as it was.
test('a tournament room that cannot be opened leaves the one who waited searching', async () => {
  const tournament = {...search, type: 1};
  const rows = [
    {meets: 'a search', before: () => {}, meet: (taker) => taker.ask('find_opponent', tournament)},
    {meets: "a friend's offer", before: async (server, waiter, taker) => {
      server.db.prepare('INSERT INTO friends VALUES (?, ?, 0), (?, ?, 0)').run(waiter.code, taker.code, taker.code, waiter.code);
      return waitFor(taker, 'opponent_finding_notify');
    }, meet: (taker, {token}) => taker.ask('confirm_opponent_finding_notify', {...tournament, confirm: 0, gold: 0, token})},
  ];
  for (const {meets, before, meet} of rows) {
    await withServer(async ({register, server, operator}) => {
      await operator('tournament', {text: 'open', days: '2'});
      const [a, b, c] = await players(register, 3);
      const waited = before(server, a, b);
      assert.equal((await a.ask('find_opponent', tournament)).status, 2, meets);
      const offer = await waited;
      const restore = failNext(server, 'INSERT INTO mega_open_tickets');
      try {
        assert.equal((await meet(b, offer)).status, 1, meets);
      } finally {
        restore();
      }
      assert.equal(a.last('wait_for_ready'), undefined, meets);
      assert.equal(server.pvp.rooms.size, 0, `${meets}: a room kept that never opened`);
      assert.equal((await c.ask('find_opponent', tournament)).status, 0, `${meets}: met at once`);
      const rooms = await Promise.all([a, c].map((player) => waitFor(player, 'wait_for_ready')));
      assert.equal(rooms[0].roomId, rooms[1].roomId, meets);
    }, {practice: false, ...MATCH_WAITS});
  }
});

// A connection takes an account only with the token that its answer brings: one whose token cannot be stored is
// refused, and stays as it was, on no account or on its own.
test('a sign-in whose token cannot be stored leaves the connection on the account it had', async () => {
  const rows = [
    {signs: 'a new device', before: async ({connect}) => ({player: await connect(), online: []}),
      ask: ({player}) => player.ask('get_token', {deviceId: 'device-new'})},
    {signs: 'a device that takes its social account over', before: async ({register}) => {
      const owner = await register('device-a');
      const {socialToken, user} = await owner.ask('social_sign_up', {name: 'Owner', password: 'secret-1'});
      const link = {facebookId: user.id, facebookToken: socialToken, dataSyncType: 2, name: '', deviceId: 'device-b'};
      assert.equal((await owner.ask('facebook_connect', link)).status, 0);
      const player = await register('device-b');
      return {player, link, online: [owner.code, player.code]};
    }, ask: ({player, link}) => player.ask('facebook_connect', link)},
  ];
  for (const {signs, before, ask} of rows) {
    await withServer(async (opened) => {
      const signing = await before(opened);
      const restore = failNext(opened.server, 'INSERT INTO tokens');
      try {
        assert.equal((await ask(signing)).status, 1, signs);
      } finally {
        restore();
      }
      const codes = opened.server.online().map((session) => String(session.code));
      assert.deepEqual(codes.sort(), signing.online.sort(), signs);
    }, {practice: false});
  }
});
