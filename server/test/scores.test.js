'use strict';
const assert = require('node:assert/strict');
const dgram = require('node:dgram');
const {MATCH_WAITS, moveCalendar, putInLeague, test, until, waitFor, withServer} = require('./harness');
const {startedClock} = require('../lib/match_clock');

const INT32_MAX = 2 ** 31 - 1;
const SCORE = 5;
const ENEMY_DIE = 2;
// Wave set 2, the gold league's, gives a good player 32 a second: a ship may have 3 times that over the seconds
// played and 10 more, 960 at the start.
const WAVE_SET = 2;
const AT_START = 960;

async function runningMatch({register, server}) {
  const players = [];
  for (const device of ['a', 'b']) {
    const player = await register(device);
    await player.upload(2, {name: device, gold: 1000});
    putInLeague(server, player, 'GOLD');
    players.push(player);
  }
  const search = {goldBet: 0, spaceship: 1, waveCacheIndex: WAVE_SET, waveCacheData: '1', type: 0};
  for (const player of players) await player.ask('find_opponent', search);
  await Promise.all(players.map((player) => waitFor(player, 'wait_for_ready')));
  for (const player of players) await player.ask('player_ready', {});
  await Promise.all(players.map((player) => waitFor(player, 'start_game')));
  return players;
}

test('a 1v1 score beyond what the match has given so far, or a bonus beyond the score, is refused and not relayed', () =>
  withServer(async ({register, server, operator}) => {
    const [a, b] = await runningMatch({register, server});
    b.received = [];
    const cases = [
      [{score: INT32_MAX, scoreBonus: 0}, 2],
      // Past the start's by a little.
      [{score: AT_START + 200, scoreBonus: 0}, 2],
      [{score: 500, scoreBonus: 501}, 2],
      // An accepted score comes back as the room relays it.
      [{score: 500, scoreBonus: 25}, 0],
      [{score: AT_START - 10, scoreBonus: 40}, 0],
    ];
    for (const [score, status] of cases) {
      assert.equal((await a.ask('score', {...score, wave: -1, datas: '3'})).status, status, JSON.stringify(score));
    }
    await b.settle();
    assert.deepEqual(b.received.filter(({event}) => event === 'score').map(({fields}) => fields.score), [500, AT_START - 10]);
    // The refused score won nothing: the other's higher one wins.
    await b.ask('score', {score: AT_START - 5, scoreBonus: 45, wave: -1, datas: '3'});
    await operator('time-out', {text: 'matches'});
    await waitFor(a, 'end_game');
    assert.deepEqual(a.last('end_game').infos.map(({code, result}) => [code, result]).sort(), [[a.code, -1], [b.code, 1]].sort());
  }, {practice: false, ...MATCH_WAITS}));

test('a 1v1 score names no more lives than its ship has left, and the room passes on no wave, which it cannot check', () =>
  withServer(async ({register, server}) => {
    const [a, b] = await runningMatch({register, server});
    b.received = [];
    // A ship starts a match with three lives, and none come back in it.
    const cases = [['4', 2], ['-1', 2], ['3', 0], ['2', 0], ['3', 2], ['0', 0]];
    const statuses = [];
    for (const [lives] of cases) statuses.push((await a.ask('score', {score: 100, scoreBonus: 0, wave: 7, datas: lives})).status);
    assert.deepEqual(statuses, cases.map(([, status]) => status));
    await b.settle();
    const relayed = b.received.filter(({event}) => event === 'score').map(({fields}) => [fields.datas, fields.wave]);
    assert.deepEqual(relayed, [['3', -1], ['2', -1], ['0', -1]]);
  }, {practice: false, ...MATCH_WAITS}));

// 20 s into the match a ship may have 3 times 32 a second over 30 s.
const AT_TWENTY_SECONDS = 2880;

test('a 1v1 match keeps the seconds it has played when the calendar is set back or forward under it', () =>
  withServer(async ({register, server}) => {
    const [a] = await runningMatch({register, server});
    const rows = [
      ['2030-01-01T10:00:20', AT_TWENTY_SECONDS, 0],
      ['2030-01-01T10:00:20', AT_TWENTY_SECONDS + 1, 2],
      // A day back: the match has still played its 20 s.
      ['2029-12-31T10:00:20', AT_TWENTY_SECONDS, 0],
      ['2029-12-31T10:00:20', AT_TWENTY_SECONDS + 1, 2],
      ['2029-12-31T10:00:30', AT_TWENTY_SECONDS + 960, 0],
      ['2029-12-31T10:00:30', AT_TWENTY_SECONDS + 961, 2],
    ];
    for (const [time, score, status] of rows) {
      server.calendar.set(time);
      assert.equal((await a.ask('score', {score, scoreBonus: 0, wave: -1, datas: '3'})).status, status, `${score} at ${time}`);
    }
  }, {practice: false, ...MATCH_WAITS, calendar: '2030-01-01T10:00:00'}));

test('a 1v1 live score shows the time that its match has left when the calendar is set back under it', () =>
  withServer(async ({register, server}) => {
    await runningMatch({register, server});
    const watcher = await register('watcher');
    const rows = [
      ['2030-01-01T10:00:20', 580],
      // A day back: the match has still played its 20 s.
      ['2029-12-31T10:00:20', 580],
      ['2029-12-31T10:00:30', 570],
    ];
    for (const [time, left] of rows) {
      server.calendar.set(time);
      const [room] = (await watcher.ask('live_score_join', {type: 0})).rooms;
      assert.equal(room.timeRemaining, left, `at ${time}`);
    }
  }, {practice: false, ...MATCH_WAITS, calendar: '2030-01-01T10:00:00'}));

function packet(type, code, ...fields) {
  const bytes = Buffer.alloc(4 * (2 + fields.length));
  bytes.writeInt32BE(type, 0);
  bytes.writeInt32BE(code, 4);
  fields.forEach((value, at) => bytes.writeInt32BE(value, 8 + 4 * at));
  return bytes;
}

// A game's end of the relay, bound by its ticket.
async function relayLink(player) {
  const {ticket, port} = player.last('coop_relay');
  const socket = dgram.createSocket('udp4');
  const link = {socket, code: Number(player.code), received: []};
  socket.on('message', (bytes) => link.received.push(bytes));
  await new Promise((resolve) => socket.bind(0, '127.0.0.1', resolve));
  link.send = (bytes) => socket.send(bytes, port, '127.0.0.1');
  link.send(Buffer.concat([packet(0, link.code), Buffer.from(ticket, 'hex')]));
  link.scores = () => link.received.filter((bytes) => bytes.readInt32BE(0) === SCORE).map((bytes) => [bytes.readInt32BE(8), bytes.readInt32BE(12)]);
  return link;
}

test('the 2v2 relay counts no enemy beyond the table and no team total beyond the match, and one room keeps its faults', () =>
  withServer(async ({register, server}) => {
    const links = [];
    for (const device of ['a', 'b', 'e', 'f']) links.push(await relayLink(await register(device)));
    const [a, b, e, f] = links;
    try {
      const endsAt = server.calendar.now() + 90000;
      const room = (id, [one, other], pilots) => ({id, state: 2, teams: [[one, other], pilots], practice: new Set(pilots), endsAt, playTime: 90,
        clock: startedClock(server.calendar), waveCacheIndex: WAVE_SET});
      const rooms = [room('room-1', [a.code, b.code], [11, 12]), room('room-2', [e.code, f.code], [21, 22])];
      server.coopRooms = {roomOfCode: (code) => rooms.find((one) => one.teams.flat().includes(code))};
      await until(() => server.relay.taken >= links.length);
      // The team total may reach twice what one ship makes on these waves so far.
      a.send(packet(ENEMY_DIE, a.code, 1, INT32_MAX, 0, 0));
      a.send(packet(ENEMY_DIE, a.code, 2, 8800, 0, 8801));
      a.send(packet(ENEMY_DIE, a.code, 3, 1500, 0, 0));
      a.send(packet(ENEMY_DIE, a.code, 4, 700, 0, 0));
      b.send(packet(ENEMY_DIE, b.code, 5, 1, 0, 0));
      // The pilots of both rooms go on scoring, the seconds that their rooms' clocks play.
      await until(() => a.scores().some(([own]) => own === 1501));
      moveCalendar(server, 1);
      await until(() => e.scores().some(([, pilots]) => pilots > 0) && a.scores().some(([, pilots]) => pilots > 0));
      assert.deepEqual([...new Set(a.scores().map(([own]) => own))], [1500, 1501]);
    } finally {
      for (const link of links) link.socket.close();
    }
  }, {practice: false}));

// A 2v2 match of `playTime` seconds whose team sends each row's points at the row's time, [time, points, the
// team's score after it].
const playTeamRows = (playTime, rows) =>
  withServer(async ({register, server}) => {
    const [a, b] = [await relayLink(await register('a')), await relayLink(await register('b'))];
    try {
      const room = {id: 'room-1', state: 2, teams: [[a.code, b.code], [11, 12]], practice: new Set(), playTime, waveCacheIndex: WAVE_SET};
      room.endsAt = server.calendar.now() + playTime * 1000;
      room.clock = startedClock(server.calendar);
      server.coopRooms = {roomOfCode: (code) => (room.teams.flat().includes(code) ? room : undefined)};
      let total = 0;
      server.on('coop_team_score', (id, team, score) => (total = team === 0 ? score : total));
      await until(() => server.relay.taken >= 2);
      for (const [at, [time, points, expected]] of rows.entries()) {
        server.calendar.set(time);
        a.send(packet(ENEMY_DIE, a.code, at, points, 0, 0));
        await until(() => server.relay.taken >= 3 + at);
        assert.equal(total, expected, `${points} more at ${time}`);
      }
    } finally {
      for (const link of [a, b]) link.socket.close();
    }
  }, {practice: false, calendar: '2030-01-01T10:00:00'});

// Two ships on these waves may make 2 × 2,880 by 20 s in, and 2 × 3,840 by 30 s.
test('a 2v2 team keeps the seconds its match has played when the calendar is set back under it', () =>
  playTeamRows(90, [
    ['2030-01-01T10:00:20', 1500, 1500], ['2030-01-01T10:00:20', 1500, 3000], ['2030-01-01T10:00:20', 1500, 4500],
    ['2030-01-01T10:00:20', 1500, 4500],
    ['2029-12-31T10:00:20', 1200, 5700], ['2029-12-31T10:00:20', 100, 5700],
    ['2029-12-31T10:00:30', 1500, 7200], ['2029-12-31T10:00:30', 1500, 7200],
  ]));

// The relay hears of a match at its first report: one that comes only after the calendar was set back under the
// match counts from there as if the set back came at the start, never as less than nothing played. Two ships on
// these waves may make 2 × 960 at the start, and 2 × 2,880 by 20 s in.
test("a 2v2 team's scores count from its match's start when the calendar was set back a day under it before the relay heard of it", () =>
  playTeamRows(600, [
    ['2029-12-31T10:00:20', 1500, 1500], ['2029-12-31T10:00:20', 1500, 1500],
    ['2029-12-31T10:00:40', 1500, 3000], ['2029-12-31T10:00:40', 1500, 4500], ['2029-12-31T10:00:40', 1500, 4500],
  ]));
