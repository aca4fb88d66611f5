// A server on a fresh folder, and players that talk to it through the real client library.
'use strict';
const assert = require('node:assert/strict');
const {AsyncLocalStorage} = require('node:async_hooks');
const {once} = require('node:events');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const {mock, test: nodeTest} = require('node:test');
const {io} = require('socket.io-client');
const {GameServer} = require('../lib/game_server');
const {Session} = require('../lib/session');
const {sendCommand} = require('../lib/operator_channel');
const {HoldingWrites} = require('./kept_answers');
const {BEAT_MS} = require('../lib/inbox');

// A test whose waits wait on events rather than times: one whose event never comes hangs until this limit,
// where the runner names it, well inside the server step's own limit, which names no test.
const HANG_MILLISECONDS = 300000;

// The context of the test that runs, for what its body opens and waits on (closeOnce, until).
const runningTest = new AsyncLocalStorage();

// node:test's test(name, [options], body), with the limit above unless the options give one.
function test(name, options, body) {
  if (typeof options === 'function') [options, body] = [{}, options];
  const running = body && ((context) => runningTest.run(context, () => body(context)));
  return nodeTest(name, {timeout: HANG_MILLISECONDS, ...options}, running);
}

// Returns a function that runs `close` once, which the running test runs at its end at the latest: a body that
// waits for ever past its test's limit never reaches its own close, and what it opened (a server, a process)
// would hold its file open until the server step's limit.
function closeOnce(close) {
  let closing;
  const closeNow = () => (closing ??= close());
  runningTest.getStore()?.after(closeNow);
  return closeNow;
}

// Resolves once `condition()` holds, checked every few milliseconds for as long as it takes: for what has no
// event of its own to wait on. Fails once the running test has ended, so that a wait past its limit stops.
async function until(condition) {
  const ended = runningTest.getStore()?.signal;
  while (!condition()) {
    if (ended?.aborted) throw new Error('the test ended before the condition held');
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

// The server's clock, which a test stands still and moves on, so that what a rate lets pass is counted against
// the clock that the rate reads, however long a busy machine takes. Let go, it runs on from where it stood, never
// back. Until mock.restoreAll(). It stands on a whole millisecond, so that the seconds it is moved by come back
// whole from the differences that a rate takes (a token short of a second's by the rounding of a fraction would wait
// for a clock that never moves).
function heldClock() {
  // The inbox's beat keeps the time of its last beat, which a beat under a clock moved on leaves ahead of the
  // machine's once the mock is restored: until it caught up, the next test's holds would go untold. The test ends
  // after a beat on the machine's clock, since timers run in the order they fall due and this one falls after it.
  runningTest.getStore()?.after(() => new Promise((resolve) => setTimeout(resolve, 2 * BEAT_MS)));
  const wall = performance.now.bind(performance);
  let standing;
  let ahead = 0;
  const now = () => standing ?? wall() + ahead;
  mock.method(performance, 'now', now);
  return {
    stand() {
      standing = Math.ceil(now());
    },
    move(milliseconds) {
      standing += milliseconds;
    },
    go() {
      ahead = standing - wall();
      standing = undefined;
    },
  };
}

// The server's intervals, faked until mock.timers.reset(). Node 20.11 and later take the list of timers in an
// object. Node 18, which Debian 12 ships, takes the list itself, and its fake setInterval gives a bare number,
// without the unref() that the server calls on its timers.
const [major, minor] = process.versions.node.split('.').map(Number);
function fakeIntervals() {
  if (major > 20 || (major === 20 && minor >= 11)) return mock.timers.enable({apis: ['setInterval']});
  mock.timers.enable(['setInterval']);
  const [fakeSet, fakeClear] = [globalThis.setInterval, globalThis.clearInterval];
  globalThis.setInterval = (...args) => ({id: fakeSet(...args), unref() { return this; }, ref() { return this; }});
  globalThis.clearInterval = (timer) => fakeClear(timer?.id ?? timer);
}

class Player {
  received = [];
  // Why the connection ended, once it has.
  ended;

  // `query` goes with the connection's handshake.
  constructor(url, query) {
    this.socket = io(url, {transports: ['websocket'], reconnection: false, forceNew: true, query});
    this.socket.onAny((event, fields) => this.received.push({event, fields}));
    this.socket.once('disconnect', (reason) => (this.ended = reason));
  }

  // Resolves once the server has handled all that was sent, however long a busy machine takes; fails once the
  // connection ends or cannot be made. One that ends before it has joined keeps the barrier for a join that
  // never comes without reconnection, so the end itself fails the wait.
  settle() {
    if (this.ended) return Promise.reject(new Error(`no barrier: the connection ended (${this.ended})`));
    return new Promise((resolve, reject) => {
      const failed = (error) => reject(error);
      const ended = (reason) => reject(new Error(`no barrier: the connection ended (${reason})`));
      this.socket.once('connect_error', failed);
      this.socket.once('disconnect', ended);
      this.socket.emitWithAck('barrier').then(resolve, reject).finally(() => {
        this.socket.off('connect_error', failed);
        this.socket.off('disconnect', ended);
      });
    });
  }

  last(event) {
    return this.received.findLast((message) => message.event === event)?.fields;
  }

  // Resolves to the answer, or to undefined if there is none.
  async ask(event, fields) {
    this.received = [];
    this.socket.emit(event, fields);
    await this.settle();
    return this.last(event);
  }

  upload(sequence, player) {
    return this.ask('update_player', {sequence, player: {data: '{"spinTickets":1}', ...player}});
  }

  // Ends the connection at once, its socket too: one that a test paused never reads the server's close, and
  // its WebSocket would wait for a close frame that cannot come, holding the test's process open for a minute.
  close() {
    this.socket.io.engine?.transport?.ws?._socket?.destroy();
    this.socket.close();
  }
}

// The matches' waits, a search's, the wait for ready, a match's and an invitation's, as long as any test: a test
// that needs one's end times it out by the operator, so that a busy machine, which can hold a test off for
// seconds, ends none of them.
const MATCH_WAITS = {
  pvpSearchSeconds: 600,
  pvpReadySeconds: 600,
  pvpMatchSeconds: 600,
  pvpInviteSeconds: 600,
  coopSearchSeconds: 600,
  coopMatchSeconds: 600,
};

// A test's server, whose calendar stands still but where the test sets it: what a busy machine slows (a
// password's hash, a turn of the server's own clock) moves none of the times that the test sets between. It
// starts at one day of every run, a Wednesday's noon early in a 2v2 season, so that no test finds the day that
// it runs on (a season's close, a midnight, a month's end).
const TEST_START = '2029-05-09T12:00:00';
function openServer(folder, options = {}) {
  return new GameServer(folder, {stillCalendar: true, calendar: TEST_START, ...options});
}

// Sets the calendar of `server` to the second that begins `seconds` after where it stands.
function moveCalendar(server, seconds) {
  const second = (Math.ceil(server.calendar.now() / 1000) + seconds) * 1000;
  const local = new Date(second - new Date(second).getTimezoneOffset() * 60000);
  server.calendar.set(local.toISOString().slice(0, 19));
}

// Sends `event` from `player` a second or so before `time` on the calendar of `server`, which runs as a machine's
// ({stillCalendar: false}), and holds the process until half a second past it, as others' work holds a server:
// the server reads the request after `time`. Resolves to its answer.
async function askBeforeHeld(server, player, time, event, fields) {
  const at = Math.ceil((time - 1500) / 1000) * 1000;
  const local = new Date(at - new Date(at).getTimezoneOffset() * 60000);
  server.calendar.set(local.toISOString().slice(0, 19));
  player.received = [];
  player.socket.emit(event, fields);
  // A calendar that stands still never passes the time: the wall bound ends the hold, and the test fails.
  const bound = performance.now() + 3000;
  while (server.calendar.now() < time + 500 && performance.now() < bound);
  assert.ok(server.calendar.now() >= time + 500, 'the calendar runs as a machine\'s ({stillCalendar: false})');
  await player.settle();
  return player.last(event);
}

// The tickets and time left that an hour's refill shows as the calendar goes back two hours under it, on, and
// forward, from 13:00 of 2030-03-04 with three tickets of five: a set-back starts the refill again from there,
// whenever the player looks next, rather than waiting until the calendar comes back to its old time, and takes
// none. `look()` resolves to the {ticket, refillRemain} that the player is shown; a row without them is not looked at.
async function assertRefillAcrossSetBack(operator, look) {
  const rows = [
    ['2030-03-04T13:00:00', 3, 3600],
    // Back, and first looked at a quarter of an hour later.
    ['2030-03-04T11:00:00'],
    ['2030-03-04T11:15:00', 3, 2700],
    ['2030-03-04T11:30:00', 3, 1800],
    ['2030-03-04T12:00:00', 4, 3600],
    // Forward: the hours passed refill, up to the most.
    ['2030-03-04T15:00:00', 5, 0],
  ];
  for (const [time, ticket, refillRemain] of rows) {
    await operator('calendar', {text: time});
    if (ticket === undefined) continue;
    const info = await look();
    assert.deepEqual([info.ticket, info.refillRemain], [ticket, refillRemain], `at ${time}`);
  }
}

// Runs body({url, folder, server, connect, register, operator, restart}) against a server of its own, made
// by openServer with these options of GameServer, and fails when a request that keeps no answer changed what a
// player holds (kept_answers.js). restart() stops the server and starts another on the same folder and
// calendar, which later connections reach, and resolves to it; `between`, if given, runs while no server is open.
async function withServer(body, given = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-server-'));
  const holdings = new HoldingWrites();
  // The requests that ran a statement: one that runs without a transaction must run none.
  const stating = new Set();
  const statementLog = (sql, event) => {
    given.statementLog?.(sql, event);
    holdings.record(sql, event);
    if (event) stating.add(event);
  };
  const options = {...given, statementLog};
  let server;
  let listening;
  const players = [];
  // From here on the folder, the players, and the server while one is open, go with the test however it ends:
  // one that it ends while the server starts is closed once it listens.
  const closeServer = closeOnce(async () => {
    await listening?.catch(() => undefined);
    await server?.close();
    for (const player of players) player.close();
    fs.rmSync(folder, {recursive: true});
  });
  // `prepare(server)` runs before the server listens.
  const open = (prepare) => {
    server = openServer(folder, options);
    prepare?.(server);
    listening = server.listen(0, '127.0.0.1');
    return listening;
  };
  try {
    let url = await open();
    const restart = async (between) => {
      const stood = server.calendar.now();
      await server.close();
      // Closed: a test that ends here has nothing left open.
      server = undefined;
      await between?.();
      // However long the restart took, the calendar goes on from the second at or after where it stood: one
      // rounded to the nearest could go back past what the test had begun there, as an event's start.
      url = await open((opened) => moveCalendar(opened, Math.ceil(stood / 1000) - Math.ceil(opened.calendar.now() / 1000)));
      return server;
    };
    const connect = async (query) => {
      const player = new Player(url, query);
      players.push(player);
      await player.settle();
      return player;
    };
    const register = async (deviceId, query) => {
      const player = await connect(query);
      const {token, code} = await player.ask('get_token', {deviceId});
      return Object.assign(player, {token, code});
    };
    const operator = (command, commandOptions = {}) => sendCommand(folder, command, commandOptions);
    await body({url, folder, server, connect, register, operator, restart});
    assert.deepEqual(holdings.unkept(server), [], 'requests that change what a player holds and keep no answer');
    assert.deepEqual([...stating].filter((event) => !server.isStored(event)), [], 'requests without a transaction that use the database');
  } finally {
    await closeServer();
  }
}

// Every test player comes from the loopback range, which the limits count as one address. Within `body`, a
// player whose connection names an address in its query (`{from}`) counts as coming from there.
async function withAddressesOfQuery(body) {
  const described = Object.getOwnPropertyDescriptor(Session.prototype, 'address');
  Object.defineProperty(Session.prototype, 'address', {
    configurable: true,
    get() {
      return this.query.from ?? described.get.call(this);
    },
  });
  try {
    await body();
  } finally {
    Object.defineProperty(Session.prototype, 'address', described);
  }
}

// The loopback addresses whose connections reach a server within withWorldAddresses as the world's: host M of
// the IPv6 /64 number N (all of one /48), the IPv4 address number N (all of one /24), the IPv4 address number N
// of another /24, and an IPv4 address of the /24 number N. 127.0.0.1 stays the loopback.
const worldAddresses = {
  inSixtyFour: (network, host) => `127.0.${network}.${host}`,
  ipv4: (number) => `127.1.${number}.1`,
  elsewhere: (number) => `127.2.${number}.1`,
  ofNetwork: (number) => `127.3.${number}.1`,
};

// The address of the world that a connection from `address` is seen from (worldAddresses).
function worldAddressOf(address) {
  const [, a, b, c] = /^(?:::ffff:)?127\.(\d+)\.(\d+)\.(\d+)$/.exec(address ?? '') ?? [];
  if (a === '0' && b !== '0') return `2001:db8:0:${b}::${c}`;
  if (a === '1') return `198.51.100.${b}`;
  if (a === '2') return `203.0.113.${b}`;
  if (a === '3') return `100.64.${b}.1`;
  return address;
}

// The peer of the system's TCP handles, which the server reads as a connection is handed to it, before any
// socket is made, and which the sockets' remoteAddress reads.
async function withWorldAddresses(body) {
  const listening = net.createServer();
  await once(listening.listen(0, '127.0.0.1'), 'listening');
  const handles = Object.getPrototypeOf(listening._handle);
  listening.close();
  const {getpeername: peerOf} = handles;
  handles.getpeername = function (peer) {
    const error = peerOf.call(this, peer);
    if (error === 0 && peer.address) peer.address = worldAddressOf(peer.address);
    return error;
  };
  try {
    return await body();
  } finally {
    handles.getpeername = peerOf;
  }
}

// Runs `body` and resolves to what counts the messages that the server encoded meanwhile, of an event and
// whose fields fit: a message to many is encoded once.
async function encodedDuring(body) {
  const {Encoder} = require('../lib/wire').parser;
  const {encode} = Encoder.prototype;
  const messages = [];
  Encoder.prototype.encode = function (packet) {
    messages.push(packet.data ?? []);
    return encode.call(this, packet);
  };
  try {
    await body();
  } finally {
    Encoder.prototype.encode = encode;
  }
  return (event, fits = () => true) => messages.filter(([name, fields]) => name === event && fits(fields)).length;
}

// Resolves to the fields of the first message of `event` that has come to `player`, or comes, and fits: the
// message itself is waited for, however late a busy machine brings it; the wait fails once the connection ends.
function waitFor(player, event, fits = () => true) {
  const found = player.received.find((message) => message.event === event && fits(message.fields));
  if (found) return Promise.resolve(found.fields);
  if (player.ended) return Promise.reject(new Error(`no "${event}" came: the connection ended (${player.ended})`));
  const {socket} = player;
  return new Promise((resolve, reject) => {
    const heard = (name, fields) => {
      try {
        if (name !== event || !fits(fields)) return;
        stop();
        resolve(fields);
      } catch (error) {
        stop();
        reject(error);
      }
    };
    const lost = (reason) => {
      stop();
      reject(new Error(`no "${event}" came: the connection ended (${reason})`));
    };
    const stop = () => {
      socket.offAny(heard);
      socket.off('disconnect', lost);
    };
    socket.onAny(heard);
    socket.once('disconnect', lost);
  });
}

// Players registered one after the other, each with a saved game of `gold`: the sides of the matches' tests.
async function players(register, count, gold = 1000) {
  const made = [];
  for (let at = 0; at < count; at++) {
    const player = await register(`device-${at}`);
    await player.upload(2, {name: `P${at}`, gold});
    made.push(player);
  }
  return made;
}

// A player's 1v1 league, as his matches would have left it: the wave sets that his searches may propose are those of
// his league and below.
function putInLeague(server, player, league) {
  const level = {code: league, name: 'III', medal: 0, exp: 0, elo: 1000};
  server.db.prepare('REPLACE INTO pvp_levels VALUES (?, 0, 0, ?)').run(player.code, JSON.stringify(level));
}

// The ends owed to a player whose connection has gone, as his game hears them when it logs in again and its PvP
// scene loads.
async function owedAtPvpScene(connect, player) {
  player.socket.disconnect();
  await until(() => player.ended);
  const again = await connect();
  try {
    await again.ask('validate_token', {token: player.token, code: player.code});
    again.received = [];
    await again.ask('scene_loaded', {sceneIndex: 3});
    return again.received.filter(({event}) => event === 'end_game' || event === 'coop_pvp_room_info');
  } finally {
    again.socket.disconnect();
  }
}

module.exports = {
  TEST_START,
  MATCH_WAITS,
  owedAtPvpScene,
  askBeforeHeld,
  assertRefillAcrossSetBack,
  closeOnce,
  encodedDuring,
  fakeIntervals,
  heldClock,
  moveCalendar,
  openServer,
  players,
  putInLeague,
  test,
  until,
  waitFor,
  withAddressesOfQuery,
  withServer,
  withWorldAddresses,
  worldAddressOf,
  worldAddresses,
};
