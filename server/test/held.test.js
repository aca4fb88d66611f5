// A server held by others' work (a burst of joins, a large board, the collector) runs its due timers before it
// reads what came meanwhile: a wait's end must not overtake a request that came before it.
'use strict';
const assert = require('node:assert/strict');
const {io} = require('socket.io-client');
const {MATCH_WAITS, askBeforeHeld, moveCalendar, players, test, until, waitFor, withServer} = require('./harness');

// Runs `ask()` and returns the work of the one timer of `milliseconds` that it set, which still runs at its own
// time unless the test runs it first.
async function timerSetBy(ask, milliseconds) {
  const set = globalThis.setTimeout;
  const works = [];
  globalThis.setTimeout = (work, delay, ...rest) => {
    if (delay === milliseconds) works.push(work);
    return set(work, delay, ...rest);
  };
  try {
    await ask();
  } finally {
    globalThis.setTimeout = set;
  }
  assert.equal(works.length, 1, `timers of ${milliseconds} ms`);
  return works[0];
}

// The timer's time ends while what was sent already waits to be read: the process is held past it, and its
// next turn finds the timer due before it reads.
function endWhileHeld(work) {
  setTimeout(work, 0);
  const until = performance.now() + 5;
  while (performance.now() < until);
}

const WAITS = {...MATCH_WAITS, pvpMatchSeconds: 601};
const accept = (player, inviter) => player.socket.emit('pvp_invite_confirm', {confirm: 0, code: inviter.code});
const search = {goldBet: 0, spaceship: 1, waveCacheIndex: 0, waveCacheData: '1', type: 0};

// A duel invited to, and the work of its invitation's end.
async function invited(a, b) {
  const end = await timerSetBy(() => a.ask('pvp_invite', {code: b.code}), WAITS.pvpInviteSeconds * 1000);
  await waitFor(b, 'pvp_invite', ({status}) => status === 3);
  return end;
}

// A 1v1 match that runs, of the search's type, and the work of its end.
async function running(a, b, type = search.type) {
  await a.ask('find_opponent', {...search, type});
  await b.ask('find_opponent', {...search, type});
  await Promise.all([a, b].map((player) => waitFor(player, 'wait_for_ready')));
  await a.ask('player_ready', {});
  const end = await timerSetBy(() => b.ask('player_ready', {}), WAITS.pvpMatchSeconds * 1000);
  await Promise.all([a, b].map((player) => waitFor(player, 'start_game')));
  return end;
}
const scored = (player) => player.socket.emit('score', {score: 50, scoreBonus: 0, wave: -1, datas: '3'});
const endedScore = async (player, of) => (await waitFor(player, 'end_game')).infos.find(({code}) => code === of.code).score;

// Each row: the wait, what the player sends about its end, and what comes of it. Sent before the end, the server
// takes it; sent once the end was told, it is refused, as the bound asks.
const CASES = [
  ["an accept that came before an invitation's end is taken", invited, (a, b, end) => {
    accept(b, a);
    endWhileHeld(end);
  }, async (a, b) => (await waitFor(b, 'pvp_invite_confirm')).status, 0],
  ['an accept sent once the invitation lapsed is refused', invited, async (a, b, end) => {
    endWhileHeld(end);
    await waitFor(a, 'pvp_invite', ({status}) => status === 9);
    accept(b, a);
  }, async (a, b) => (await waitFor(b, 'pvp_invite_confirm')).status, 6],
  ["a score that came before a match's end counts in its result", running, (a, b, end) => {
    scored(a);
    endWhileHeld(end);
  }, (a, b) => endedScore(b, a), 50],
  ['a score sent once the match ended is not counted', running, async (a, b, end) => {
    endWhileHeld(end);
    await waitFor(a, 'end_game');
    scored(a);
    await a.settle();
  }, (a, b) => endedScore(b, a), 0],
];

for (const [name, open, act, outcome, expected] of CASES) {
  test(`a wait that ends while the server is held: ${name}`, () =>
    withServer(async ({register}) => {
      const [a, b] = await players(register, 2);
      const end = await open(a, b);
      a.received = [];
      b.received = [];
      await act(a, b, end);
      assert.equal(await outcome(a, b), expected);
    }, {practice: false, ...WAITS}));
}

// A match that its clock ended a few seconds before an edge of the calendar counts on its side of it, though a server
// held meanwhile settles it after: a duel's win in the clan tournament's six days, where it counted toward no week,
// and a tournament match in the tournament, where it counted in none; its record is of that end, whose month's
// season it counts in. Each row: the kind, the edge, and what counted on either side of it.
const [DAY, WEEK] = [24 * 3600 * 1000, 7 * 24 * 3600 * 1000];
const clanWeek = (server) => Math.floor((server.calendar.now() - 4 * DAY) / WEEK);
const EDGES = [
  ["a duel won just before the clan tournament ended counts for the winner's clan in it", 0, async ({server}) => 4 * DAY + clanWeek(server) * WEEK + 6 * DAY,
    async ({server, a}) => {
      await a.upload(3, {name: 'P0', gold: 1000, diamond: 500, levelValue: 30 * 1e15});
      assert.equal((await a.ask('clan_create', {avatar: 0, name: 'Duelists', type: 0, requiredLevel: 0})).status, 0);
      const period = clanWeek(server);
      const wins = server.db.prepare('SELECT coalesce(sum(current), 0) FROM clan_achievements WHERE item = 0 AND period = ?').pluck();
      return () => [wins.get(period), wins.get(period + 1)];
    }, [1, 0]],
  ['a tournament match won just before the tournament closed counts in it', 1, async ({server, operator}) => {
    await operator('tournament', {text: 'open', days: '1'});
    return server.db.prepare('SELECT endTime FROM mega_tournaments').pluck().get();
  }, async ({server, a}) => () => [server.db.prepare('SELECT win FROM mega_standings WHERE code = ?').pluck().get(Number(a.code))], [1]],
];
for (const [name, type, edgeOf, watch, counted] of EDGES) {
  test(name, () =>
    withServer(async (context) => {
      const {register, server} = context;
      const [a, b] = await players(register, 2);
      const edge = await edgeOf(context);
      const seen = await watch({...context, a});
      moveCalendar(server, Math.round((edge - server.calendar.now()) / 1000) - WAITS.pvpMatchSeconds - 5);
      const end = await running(a, b, type);
      scored(a);
      await a.settle();
      // The match's time and a few seconds more have passed: the server runs its end only now.
      moveCalendar(server, WAITS.pvpMatchSeconds + 10);
      endWhileHeld(end);
      await waitFor(b, 'end_game');
      assert.deepEqual(seen(), counted);
      assert.equal(server.db.prepare('SELECT ended FROM pvp_matches').pluck().get(), edge - 5000);
    }, {practice: false, ...WAITS}));
}

// So does one that a death ended, reported a second before the edge and read after it: its win counted in neither
// tournament, and the month's last duel so ended was kept as the next month's.
for (const [name, type, edgeOf, watch, counted] of EDGES) {
  test(`${name}, also where a death reported just before the edge ended it`, () =>
    withServer(async (context) => {
      const {register, server} = context;
      const [a, b] = await players(register, 2);
      const edge = await edgeOf(context);
      const seen = await watch({...context, a});
      moveCalendar(server, Math.round((edge - server.calendar.now()) / 1000) - 60);
      await running(a, b, type);
      await askBeforeHeld(server, b, edge, 'player_died', {});
      await waitFor(a, 'end_game');
      assert.deepEqual(seen(), counted);
      assert.ok(server.db.prepare('SELECT ended FROM pvp_matches').pluck().get() < edge, 'the match is recorded as ended before the edge');
    }, {practice: false, stillCalendar: false, ...WAITS}));
}

// A death that the same hold kept ends the match no sooner than its start: a duel that a ready read after the clan
// tournament's six days started, whose death came with it, counted its win in the week that had ended before it.
test("a duel started after the clan tournament ended counts in no week, though its death was held with its start", () =>
  withServer(async (context) => {
    const {register, server} = context;
    const [a, b] = await players(register, 2);
    const [, , edgeOf, watch] = EDGES[0];
    const edge = await edgeOf(context);
    const seen = await watch({...context, a});
    moveCalendar(server, Math.round((edge - server.calendar.now()) / 1000) - 60);
    await a.ask('find_opponent', search);
    await b.ask('find_opponent', search);
    await Promise.all([a, b].map((player) => waitFor(player, 'wait_for_ready')));
    await a.ask('player_ready', {});
    b.socket.emit('player_ready', {});
    await askBeforeHeld(server, b, edge, 'player_died', {});
    await waitFor(a, 'end_game');
    assert.deepEqual(seen(), [0, 0]);
    assert.ok(server.db.prepare('SELECT ended FROM pvp_matches').pluck().get() >= edge, 'the match is recorded as ended after its start');
  }, {practice: false, stillCalendar: false, ...WAITS}));

// A player of the sample match protocol, who keeps what he hears.
function trelonPlayer(url) {
  const socket = io(url, {path: '/korvane-trelon/', transports: ['websocket'], reconnection: false, forceNew: true});
  const received = [];
  socket.onAny((event, fields) => received.push({event, fields}));
  const next = async (event) => {
    await until(() => received.some((message) => message.event === event));
    return received.find((message) => message.event === event).fields;
  };
  return {socket, received, next, ask: (event, fields) => (socket.emit(event, fields), next(event))};
}

// The other's death that came before the wait that the first one's began had ended ends the match by the scores,
// as two deaths do, where the wait's end took him for the survivor.
test('a sample match whose wait after a death ends while the server is held counts the death that came before', () =>
  withServer(async ({url}) => {
    const [a, b] = [trelonPlayer(url), trelonPlayer(url)];
    try {
      const [idA] = [(await a.ask('get_token')).player.id, await b.ask('get_token')];
      await a.ask('find_opponent', {goldBet: 0});
      await b.ask('find_opponent', {goldBet: 0});
      for (const player of [a, b]) await player.next('wait_for_ready');
      for (const player of [a, b]) await player.ask('player_ready');
      for (const player of [a, b]) await player.next('start_game');
      a.socket.emit('score', {score: 500, wave: 2});
      await b.next('score');
      const end = await timerSetBy(() => a.ask('player_died'), 5000);
      b.socket.emit('player_died');
      endWhileHeld(end);
      const {infos} = await a.next('end_game');
      assert.equal(infos.find(({accountId}) => accountId === idA).result, 1);
    } finally {
      for (const player of [a, b]) player.socket.close();
    }
  }));

// A search ended and begun again at the same bet while its first wait's end was due is a search of its own: the
// first wait's end, which came once its time had passed, ends nothing of it, and the next searcher meets it.
test('a sample match search begun again while the first one\'s end was due is met by the next searcher', () =>
  withServer(async ({url}) => {
    const [a, b] = [trelonPlayer(url), trelonPlayer(url)];
    try {
      for (const player of [a, b]) await player.ask('get_token');
      const end = await timerSetBy(() => a.ask('find_opponent', {goldBet: 0}), 30000);
      a.received.length = 0;
      a.socket.emit('cancel_find_opponent');
      a.socket.emit('find_opponent', {goldBet: 0});
      endWhileHeld(end);
      await a.next('find_opponent');
      assert.equal((await b.ask('find_opponent', {goldBet: 0})).status, 0);
    } finally {
      for (const player of [a, b]) player.socket.close();
    }
  }));

// A ping's pong as it comes while the server is held: its time runs out in the held turn, and the server's next
// turn finds the timer due before it reads the pong that waits. The pings come often, and their time is long
// enough that no machine reaches it; the one ping's end is run by the test as the pong leaves.
test('a server held past a ping\'s time keeps the player whose pong came before it, and lets go one whose pong never came', async () => {
  const timers = require('node:timers');
  const socketIo = require('socket.io');
  const {Server} = socketIo;
  const PING_TIMEOUT = 599999;
  socketIo.Server = class extends Server {
    constructor(http, options) {
      super(http, {...options, pingInterval: 20, pingTimeout: PING_TIMEOUT});
    }
  };
  const [globalSet, timersSet] = [globalThis.setTimeout, timers.setTimeout];
  // Holds the server past the time of the next ping that the player reads, as he has answered it, or not.
  const holdAtPing = (engine) =>
    new Promise((resolve) => {
      const ends = [];
      const capture = (set) => (work, delay, ...rest) => {
        if (delay === PING_TIMEOUT) ends.push(work);
        return set(work, delay, ...rest);
      };
      globalThis.setTimeout = capture(globalSet);
      timers.setTimeout = capture(timersSet);
      const ping = () => {
        if (ends.length === 0) return;
        engine.off('ping', ping);
        globalThis.setTimeout = globalSet;
        timers.setTimeout = timersSet;
        endWhileHeld(ends.at(-1));
        resolve();
      };
      // The client answers a ping as it reads it, before it tells of it: the pong has left, unread, by then.
      engine.on('ping', ping);
    });
  try {
    await withServer(async ({register}) => {
      socketIo.Server = Server;
      const [a] = await players(register, 1);
      const {engine} = a.socket.io;
      await holdAtPing(engine);
      // Later pings come and go: the player stays.
      let pings = 0;
      engine.on('ping', () => (pings += 1));
      await until(() => pings >= 3 || a.ended !== undefined);
      assert.equal(a.ended, undefined);
      await a.settle();
      const send = engine._sendPacket.bind(engine);
      engine._sendPacket = (type, ...rest) => type !== 'pong' && send(type, ...rest);
      await holdAtPing(engine);
      await until(() => a.ended !== undefined);
    }, {practice: false});
  } finally {
    globalThis.setTimeout = globalSet;
    timers.setTimeout = timersSet;
    socketIo.Server = Server;
  }
});
