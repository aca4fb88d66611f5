'use strict';
// The attacks that the server must stand, each scaled down against a server with small bounds, from
// addresses of their own: an honest player on the loopback keeps being answered within a bound and stays
// connected, a new player can still come in, what waits stays within its bounds, the buffers that the
// process holds within them too, those that only wait for a collection among them, and the log within its own.
const assert = require('node:assert/strict');
const {once} = require('node:events');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const v8 = require('node:v8');
const vm = require('node:vm');
const {io} = require('socket.io-client');
const {DEVICES_KEPT} = require('../lib/accounts');
const {SHARES_OF_SITE} = require('../lib/open_connections');
const {startedClock} = require('../lib/match_clock');
const {moveCalendar, test, withServer, withWorldAddresses, worldAddresses, worldAddressOf} = require('./harness');

const KIB = 1024;
const BOUNDS = {
  practice: false,
  connectionsPerAddress: 10,
  connections: 64,
  // The server's own time for a first request, which the idle attacks wait out. The loopback's games keep it too:
  // a busy machine can hold the process for a second between the server's opening of a game's connection and the
  // game's join, which then came too late.
  firstRequestMilliseconds: 5000,
  payloadBytes: 128 * KIB,
  queuedBytesPerAddress: 256 * KIB,
  queuedBytes: 1024 * KIB,
  quietQueuedBytes: 64 * KIB,
  unsentBytesPerConnection: 64 * KIB,
  unsentBytesPerAddress: 256 * KIB,
  unsentBytes: 1024 * KIB,
  logLinesPerAddressPerMinute: 20,
  logBytesPerMinute: 32 * KIB,
  trelonPlayersPerAddressPerHour: 30,
  relayDatagramsPerSecond: 100,
  endedAcceptancesKept: 4,
};
// What one read of the system brings before a bound is looked at again, and the slack of a message's frame.
const READ = 64 * KIB;
const ATTACK_MS = 3000;
// The honest player's longest wait for an answer, less the time that the process waited meanwhile for a core,
// and how often he asks. The server's own work counts whole, but an answer held on a timer counts only in the
// share of its time that the process got while it served the attackers: a hold of 1.6 s crosses the bound on a
// machine that gives the process a third of a core, and a busy machine leaves tens of ms. A wait in which the
// process was stopped by a signal is left out: the system counts that time as no wait for a core.
const HONEST_WAIT_MS = 500;
const HONEST_EVERY_MS = 25;
// How long an attacker waits for an answer before he goes on, and how long the honest player does, counted as his
// waits are, before he gives up on one.
const ANSWER_MS = 5000;
// The relay's time that a step of its flood takes.
const RELAY_STEP_MS = 20;
// How long the server's closing of a connection on its own clock is waited for: far past its own time.
const CLOSE_PATIENCE_MS = 30000;
// An event that no feature handles, for a line of the log that an address other than the attackers' causes.
const OTHER_LINE = 'a line of another address, as long as a line shows its event'.padEnd(64, '.');

// A line that another address causes while a flood is under way is written, once the flood is over.
async function anotherAddressIsLogged(flooding, {register, opened, log}) {
  const other = await register('other');
  opened.push(other.socket);
  other.socket.emit(OTHER_LINE, {});
  await other.socket.emitWithAck('barrier');
  await flooding;
  assert.ok(log.some((line) => line.includes(OTHER_LINE)), "another address's line was not logged");
}

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
// Resolves after the events that have come meanwhile, the system's signals among them, have been handled.
const nextTurn = () => new Promise((resolve) => setImmediate(resolve));

v8.setFlagsFromString('--expose-gc');
const collectGarbage = vm.runInNewContext('gc');

// The bytes of the buffers that the process keeps alive. Buffers are freed a moment after the collection
// that finds them dead, so it collects twice with a turn between.
async function liveBytes() {
  collectGarbage();
  await new Promise((resolve) => setImmediate(resolve));
  collectGarbage();
  return process.memoryUsage().arrayBuffers;
}

// The bytes of the buffers that the process holds now, dead ones that wait for a collection among them: the
// collector may come only once tens of MiB more are held, so they cost as much as live ones.
const heldBytes = () => process.memoryUsage().arrayBuffers;
const HELD_EVERY_MS = 10;
// Where the attack's requests are handled, each one's buffers die as it is, at the pace that the server lets
// them through, and the collector, which such buffers call in once they add up, frees them: what the process
// holds is what is left after a collection, looked at as often as this.
const LIVE_EVERY_MS = 50;

// Tells `seen` of the buffers held, every HELD_EVERY_MS, or where the attack's requests are `handled`, of those
// live after a collection, until stop() has resolved.
function sample(handled, seen) {
  if (!handled) {
    const timer = setInterval(() => seen(heldBytes()), HELD_EVERY_MS);
    return {stop: async () => clearInterval(timer)};
  }
  let sampling = true;
  const looking = (async () => {
    while (sampling) {
      seen(await liveBytes());
      await pause(LIVE_EVERY_MS);
    }
  })();
  return {stop: () => ((sampling = false), looking)};
}

// The attackers connect from loopback addresses that the server sees as addresses of the world; the honest
// player stays on 127.0.0.1, the loopback.
const {inSixtyFour, ipv4, elsewhere, ofNetwork} = worldAddresses;

// A game's connection from `localAddress`, as the client library makes it; `opened` resolves once the server
// has it, to whether it does: true once it has answered the game's barrier, false once it has closed or refused
// the connection, however long a busy machine takes for either.
function gameFrom(url, localAddress) {
  const socket = io(url, {transports: ['websocket'], reconnection: false, forceNew: true, localAddress});
  const ended = new Promise((resolve) => socket.once('disconnect', () => resolve(false)));
  const refused = new Promise((resolve) => socket.once('connect_error', () => resolve(false)));
  refused.then(() => socket.close());
  const opened = Promise.race([socket.emitWithAck('barrier').then(() => true), ended, refused]);
  return {socket, opened};
}

// A raw WebSocket of Socket.IO from `localAddress`, with which a frame can be sent in part: `ready` resolves
// once the server's Socket.IO has the connection, or, where it does not `join`, once the WebSocket is open; to
// false once it closes, or once ANSWER_MS have passed less the process's waits for a core meanwhile, so that a
// busy machine, which holds the server's answer with the rest of the process, never reads as a server that does
// not answer.
function rawFrom(port, localAddress, join = true) {
  const start = performance.now();
  const waitedBefore = waitedForCore();
  const socket = net.connect({port, host: '127.0.0.1', localAddress});
  socket.on('error', () => {});
  const key = Buffer.from('hostile-test-key').toString('base64');
  socket.write(`GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
  let heard = '';
  const heardEnough = new Promise((resolve) => {
    let asked = false;
    socket.on('data', (chunk) => {
      heard += chunk.toString('latin1');
      // Only a switch of protocols opens the WebSocket: an address that must wait is answered otherwise.
      const open = heard.startsWith('HTTP/1.1 101 ') && heard.includes('\r\n\r\n');
      if (!join && open) return resolve(true);
      if (!asked && open) socket.write(frame(Buffer.from('40')));
      asked ||= open;
      if (heard.includes('40{')) resolve(true);
    });
    socket.once('close', () => resolve(false));
  });
  const ready = answeredWithin(heardEnough, ANSWER_MS, start, waitedBefore);
  // Whether the server answered the upgrade with anything but a switch of protocols, as a 503.
  const refusedAloud = () => heard !== '' && !heard.startsWith('HTTP/1.1 101 ');
  return {socket, ready, refusedAloud};
}

// A masked text frame of `payload`, of which only `sent` bytes are given (all by default), with a mask of
// zeros so that the bytes are as they stand.
function frame(payload, length = payload.length) {
  const header = length < 126 ? Buffer.from([0x81, 0x80 | length]) : Buffer.alloc(10);
  if (length >= 126) {
    header[0] = 0x81;
    header[1] = 0x80 | 127;
    header.writeBigUInt64BE(BigInt(length), 2);
  }
  return Buffer.concat([header, Buffer.alloc(4), payload]);
}

// The milliseconds that the process's main thread, where the server, the attackers and the honest player all
// run, has waited for a core so far, as the system counts them: what a busy machine adds to a wait, whatever
// the server does.
function waitedForCore() {
  return Number(fs.readFileSync(`/proc/self/task/${process.pid}/schedstat`, 'utf8').split(' ')[1]) / 1e6;
}

// Resolves to true once `answer` has, or to false once the wait since `start`, less the process's waits for a core
// since `waitedBefore` (the ms of waitedForCore() then), has passed `limit`: on a machine that gives the process a
// tenth of a core, a wait that the honest bound allows takes ten times as long on the wall.
function answeredWithin(answer, limit, start, waitedBefore) {
  let timer;
  const gaveUp = new Promise((resolve) => {
    const look = () => {
      const left = limit - (performance.now() - start - (waitedForCore() - waitedBefore));
      if (left <= 0) resolve(false);
      else timer = setTimeout(look, left);
    };
    look();
  });
  return Promise.race([answer, gaveUp]).finally(() => clearTimeout(timer));
}

// How many times the process has been let go on after a stop (a signal's, as a shell's Ctrl-Z): a stopped
// process waits for no core, so the system counts none of that time, and a wait across it says nothing of
// the server.
let continuations = 0;
process.on('SIGCONT', () => ++continuations);

// Resolves once the server has closed each of `sockets`, however late a busy machine brings that; fails
// past CLOSE_PATIENCE_MS, so that the test goes on to close what it opened.
async function closing(sockets) {
  let timer;
  const stayed = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error('the server did not close the idle connections')), CLOSE_PATIENCE_MS);
  });
  try {
    await Promise.race([Promise.all(sockets.map((socket) => socket.closed || once(socket, 'close'))), stayed]);
  } finally {
    clearTimeout(timer);
  }
}

// Rejects once the runner has stopped the test at its limit, so that a wait for an attack that never ends
// gives up and the test closes what it opened.
function stopping(signal) {
  const stopped = new Promise((resolve, reject) => {
    signal.addEventListener('abort', () => reject(new Error('the runner stopped the test at its limit')), {once: true});
  });
  stopped.catch(() => {});
  return stopped;
}

// Runs `attack` while the honest player asks for the time every HONEST_EVERY_MS, and resolves to the
// honest player's waits, each less the time that the process waited meanwhile for a core, and the count of
// those left out because the process was stopped in them. Once the runner has stopped the test (`signal`),
// the honest player asks no more, so that no timer of his keeps it running.
async function honestDuring(player, attack, signal) {
  const waits = [];
  let acrossStops = 0;
  let attacking = true;
  // Each wait is judged after the pause that follows it, by then the continuation's signal has been handled,
  // which may come turns after the answer that the stop held up; a stop in the pause leaves it out too.
  let last;
  const judge = () => {
    if (!last) return;
    if (continuations === last.continuedBefore) waits.push(last.wait);
    else ++acrossStops;
  };
  const asking = (async () => {
    while (attacking && !signal.aborted) {
      await nextTurn();
      judge();
      const start = performance.now();
      const waitedBefore = waitedForCore();
      const continuedBefore = continuations;
      const answer = new Promise((resolve) => player.socket.once('get_system_time', () => resolve(true)));
      player.socket.emit('get_system_time', {});
      const answered = await answeredWithin(answer, ANSWER_MS, start, waitedBefore);
      last = {wait: answered ? performance.now() - start - (waitedForCore() - waitedBefore) : Infinity, continuedBefore};
      await pause(HONEST_EVERY_MS);
    }
    await nextTurn();
    judge();
  })();
  try {
    await Promise.race([attack(), stopping(signal)]);
  } finally {
    attacking = false;
    await asking;
  }
  return {waits, acrossStops};
}

const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * share))];

// The senders of large requests past their rate at once, of which three more than the bytes of all hold.
const ATTACKERS_PAST_RATE = 12;

// Each attack gets {url, port, server, folder, operator, register, opened, log} and resolves once it has run;
// `opened` collects what it opens, to be closed whatever happens, and `log` holds the lines logged so far. An attack without `run` is one still to come.
// One whose requests are `handled` has its memory looked at after collections (see sample), and one that keeps
// `unread` connections sending at once may hold a read of each.
const ATTACKS = [
  {
    name: 'never-reading connections of one /64 that ask for large answers',
    async run({url, server, opened}) {
      const readers = [];
      for (let host = 1; host <= 4; host++) {
        const {socket, opened: open} = gameFrom(url, inSixtyFour(1, host));
        opened.push(socket);
        assert.ok(await open);
        const {code} = await answerOf(socket, 'get_token', {deviceId: `reader ${host}`});
        readers.push({socket, code});
      }
      server.transaction(() => {
        for (const {code} of readers) for (let at = 0; at < 60; at++) server.mail.send(Number(code), {message: `${at} ${'x'.repeat(1000)}`});
      })();
      for (const {socket} of readers) {
        socket.io.engine.transport.ws._socket.pause();
        for (let at = 0; at < 200; at++) socket.emit('korvane_mail', {});
      }
      await pause(ATTACK_MS);
    },
  },
  // [what, from where, the address of sender number N, whether it joins, the frame's length past payloadBytes]
  ...[
    ['messages that never end', '5 /64s', (at) => inSixtyFour(1 + (at % 5), 1 + (Math.floor(at / 5) % 2)), true, -64],
    ['messages that never end', '10 IPv4 addresses', (at) => ipv4(1 + (at % 10)), true, -64],
    ['messages that never end before their connections join', '10 IPv4 addresses', (at) => ipv4(1 + (at % 10)), false, -64],
    ['frames longer than a message may be', '10 IPv4 addresses', (at) => ipv4(1 + (at % 10)), true, 1],
  ].map(([what, where, from, join, beyond]) => ({
    name: `${what}, from ${where}, coming back when cut off`,
    async run({port, server, opened}) {
      const length = server.settings.payloadBytes + beyond;
      const part = frame(Buffer.alloc(Math.floor(length * 0.9), 'x'), length);
      const started = performance.now();
      const until = started + ATTACK_MS;
      // The WebSockets that the server made for each address, its connections that it answered with a refusal,
      // and the senders of each.
      const made = new Map();
      const refused = new Map();
      const senders = new Map();
      const sender = async (at) => {
        const address = worldAddressOf(from(at)).replace(/::\d+$/, '::');
        senders.set(address, (senders.get(address) ?? 0) + 1);
        while (performance.now() < until) {
          const {socket, ready, refusedAloud} = rawFrom(port, from(at), join);
          opened.push(socket);
          if (await ready) {
            made.set(address, (made.get(address) ?? 0) + 1);
            socket.write(part);
          }
          if (!socket.closed) await new Promise((resolve) => socket.once('close', resolve).setTimeout(Math.max(1, until - performance.now()), resolve));
          if (refusedAloud()) refused.set(address, (refused.get(address) ?? 0) + 1);
        }
      };
      await Promise.all(Array.from({length: 40}, (_, at) => sender(at)));
      // An address cut off waits before it comes back, twice as long each time: in the attack's time each of
      // its senders is let in once, and once more after each wait that could end by then. Its connections
      // that come while it waits are closed before anything is made for them, unanswered; only one let in
      // just before a cut is answered, with a refusal.
      const first = server.settings.cutOffWaitMilliseconds;
      const waits = Math.floor(Math.log2((performance.now() - started) / first + 1));
      for (const [address, count] of senders) {
        assert.ok((made.get(address) ?? 0) <= count * (1 + waits), `${made.get(address)} WebSockets of ${address}, which has ${count} senders`);
        assert.ok((refused.get(address) ?? 0) <= count * (1 + waits), `${refused.get(address)} refusals answered to ${address}, which has ${count} senders`);
      }
      console.log(`WebSockets made: ${[...made.values()].join(', ')}; refusals answered: ${[...refused.values()].join(', ') || 'none'}`);
    },
  })),
  {
    // Requests that wait for their connections' rate, from addresses of their own, which hold the bytes of all past
    // their bound: they are freed only at their senders' pace. Each round, the attackers' first two requests take
    // their bursts, and their third, of a size that leaves the bytes of all past the bound and within the margin of
    // the quiet ones once those past it are cut back, waits for the rate. A player of another address who has just
    // spent most of his burst, as a game does with the requests of its login, and asks once the bound is passed, is
    // answered within the honest player's bound.
    name: 'large requests past their rate from a dozen IPv4 addresses, beside a player who has spent most of his burst',
    handled: true,
    unread: ATTACKERS_PAST_RATE,
    async run({url, port, server, opened}) {
      const {queuedBytes: all, quietQueuedBytes: margin, messageBurst} = server.settings;
      const holders = ATTACKERS_PAST_RATE - 3;
      // One frame for every request of every attacker, so that the attackers' own sending holds no copies of it.
      const filler = 'x'.repeat(Math.floor((all + margin / 2) / holders));
      const large = frame(Buffer.from(`42${JSON.stringify(['get_system_time', {id: 0, filler}])}`));
      const spender = gameFrom(url, elsewhere(3));
      opened.push(spender.socket);
      assert.ok(await spender.opened, 'the player who spends his burst is let in');
      const answers = (count) => new Promise((resolve) => {
        let answered = 0;
        const counted = () => ++answered === count && resolve(true);
        spender.socket.on('get_system_time', counted);
      }).finally(() => spender.socket.off('get_system_time'));
      const until = performance.now() + ATTACK_MS;
      const waits = [];
      // Each round from addresses of its own, within the harness's IPv4 addresses of the world.
      for (let round = 0; round < 8 && performance.now() < until; round++) {
        const attackers = Array.from({length: ATTACKERS_PAST_RATE}, (_, at) => rawFrom(port, ipv4(100 + 16 * round + at)));
        opened.push(...attackers.map(({socket}) => socket));
        assert.ok((await Promise.all(attackers.map(({ready}) => ready))).every(Boolean), 'the attackers are let in');
        const spent = Math.ceil((2 * messageBurst) / 3);
        const spending = answers(spent);
        for (let at = 0; at < spent; at++) spender.socket.emit('get_system_time', {});
        assert.ok(await answeredWithin(spending, ANSWER_MS, performance.now(), waitedForCore()), 'the player spent his burst');
        for (const {socket} of attackers) for (let at = 0; at < 3; at++) socket.write(large);
        await waitFor(() => server.queuedBytes().now > all, 'the bytes of all past their bound');
        const start = performance.now();
        const waitedBefore = waitedForCore();
        const continuedBefore = continuations;
        const answered = answers(1);
        spender.socket.emit('get_system_time', {});
        const wait = (await answeredWithin(answered, ANSWER_MS, start, waitedBefore)) ? performance.now() - start - (waitedForCore() - waitedBefore) : Infinity;
        if (continuations === continuedBefore) waits.push(wait);
        for (const {socket} of attackers) socket.destroy();
      }
      const longest = Math.max(...waits);
      console.log(`the player who spent his burst: longest ${longest.toFixed(1)} ms of ${waits.length}`);
      assert.ok(longest <= HONEST_WAIT_MS, `the player who spent his burst waited ${longest} ms besides the process's waits for a core`);
    },
  },
  {
    // The same requests past their rate, beside a player of another address whose request comes in two pieces, as
    // a phone on a slow network sends its saved game: its first piece came before the bytes of all passed their
    // bound, and its second is read and answered within the honest player's bound, where every connection that
    // held part of a message waited until the attackers' requests had been handled at their rate.
    name: 'large requests past their rate from a dozen IPv4 addresses, beside a player whose request comes in pieces',
    handled: true,
    unread: ATTACKERS_PAST_RATE,
    async run({port, server, opened}) {
      const {queuedBytes: all, quietQueuedBytes: margin} = server.settings;
      const holders = ATTACKERS_PAST_RATE - 3;
      const filler = 'x'.repeat(Math.floor((all + margin / 2) / holders));
      const large = frame(Buffer.from(`42${JSON.stringify(['get_system_time', {id: 0, filler}])}`));
      const request = frame(Buffer.from(`42${JSON.stringify(['get_system_time', {id: 1, save: 'y'.repeat(8 * KIB)}])}`));
      const half = Math.floor(request.length / 2);
      const until = performance.now() + ATTACK_MS;
      const waits = [];
      for (let round = 0; round < 4 && performance.now() < until; round++) {
        await waitFor(() => server.queuedBytes().now === 0, 'nothing waits');
        const player = rawFrom(port, elsewhere(10 + round));
        opened.push(player.socket);
        assert.ok(await player.ready, 'the player is let in');
        let heard = '';
        const answered = new Promise((resolve) => player.socket.on('data', (chunk) => {
          heard += chunk.toString('latin1');
          if (heard.includes('42["get_system_time"')) resolve(true);
        }));
        player.socket.write(request.subarray(0, half));
        await waitFor(() => server.queuedBytes().now > 0, "the player's first piece read");
        const attackers = Array.from({length: ATTACKERS_PAST_RATE}, (_, at) => rawFrom(port, ipv4(100 + 16 * round + at)));
        opened.push(...attackers.map(({socket}) => socket));
        assert.ok((await Promise.all(attackers.map(({ready}) => ready))).every(Boolean), 'the attackers are let in');
        for (const {socket} of attackers) for (let at = 0; at < 3; at++) socket.write(large);
        await waitFor(() => server.queuedBytes().now > all, 'the bytes of all past their bound');
        const start = performance.now();
        const waitedBefore = waitedForCore();
        const continuedBefore = continuations;
        player.socket.write(request.subarray(half));
        const wait = (await answeredWithin(answered, ANSWER_MS, start, waitedBefore)) ? performance.now() - start - (waitedForCore() - waitedBefore) : Infinity;
        if (continuations === continuedBefore) waits.push(wait);
        for (const {socket} of [...attackers, player]) socket.destroy();
      }
      const longest = Math.max(...waits);
      console.log(`the player whose request comes in pieces: longest ${longest.toFixed(1)} ms of ${waits.length}`);
      assert.ok(longest <= HONEST_WAIT_MS, `the player whose request comes in pieces waited ${longest} ms besides the process's waits for a core`);
    },
  },
  ...[
    ['', (port, from) => {
      const socket = net.connect({port, host: '127.0.0.1', localAddress: from});
      socket.on('error', () => {});
      return socket;
    }],
    [', open WebSockets that never join', (port, from) => rawFrom(port, from, false).socket],
  ].map(([what, open]) => ({
    name: `idle connections that fill their address${what}`,
    async run({url, port, server, opened}) {
      const from = ipv4(20);
      const idle = Array.from({length: 2 * server.settings.connectionsPerAddress}, () => open(port, from));
      opened.push(...idle);
      await Promise.all([pause(ATTACK_MS), closing(idle)]);
      const game = gameFrom(url, from);
      opened.push(game.socket);
      assert.ok(await game.opened, 'a game of the address is let in once its idle connections are closed');
    },
  })),
  // Each address within its own limit, together past the server's, some addresses with many each, many
  // addresses of one network (an IPv6 /48) with one each, or as many networks with one each. Where the
  // attackers' networks have more than another's, a game of that network still comes in, and a school's players
  // behind one address of it keep their places. The loopback's local games and operator, this machine's, keep
  // theirs and get one whatever the world holds.
  ...[
    ['many addresses', Math.ceil(BOUNDS.connections / BOUNDS.connectionsPerAddress) + 2, BOUNDS.connectionsPerAddress, (at, addresses) => ipv4(50 + (at % addresses))],
    ['the /64s of one /48', BOUNDS.connections + 6, 1, (at) => inSixtyFour(100 + at, 1)],
    ['as many networks', BOUNDS.connections + 6, 1, (at) => ofNetwork(at + 1), false],
  ].map(([what, addresses, each, from, outnumbered = true]) => ({
    name: `idle games of ${what} that fill the server's connections`,
    async run({url, server, operator, opened}) {
      const school = outnumbered ? BOUNDS.connectionsPerAddress - 2 : 0;
      const kept = [...Array(3).fill('127.0.0.1'), ...Array(school).fill(elsewhere(2))].map((from) => gameFrom(url, from));
      opened.push(...kept.map(({socket}) => socket));
      assert.ok((await Promise.all(kept.map(({opened: open}) => open))).every(Boolean), 'the local games and the school are let in');
      const games = Array.from({length: addresses * each}, (_, at) => gameFrom(url, from(at, addresses)));
      opened.push(...games.map(({socket}) => socket));
      await Promise.all(games.map(({opened: open}) => open));
      if (outnumbered) {
        const late = gameFrom(url, elsewhere(1));
        opened.push(late.socket);
        assert.ok(await late.opened, 'a game of another network is let in');
      }
      const closed = kept.filter(({socket}) => !socket.connected).length;
      assert.equal(closed, 0, 'local games or school players were closed for the attackers');
      assert.equal(typeof (await operator('logs', {event: 'none'})), 'string', 'the operator is answered');
      await waitFor(() => server.connections() <= BOUNDS.connections, `at most ${BOUNDS.connections} connections open`);
    },
  })),
  {
    name: 'HTTP clients that pipeline and never read',
    async run({port, folder, operator, opened}) {
      const file = path.join(folder, 'bundle.json');
      fs.writeFileSync(file, JSON.stringify({filler: 'x'.repeat(512 * KIB)}));
      await operator('tables', {text: file});
      for (let at = 0; at < 20; at++) {
        const socket = net.connect({port, host: '127.0.0.1', localAddress: ipv4(30 + (at % 2))});
        socket.on('error', () => {});
        socket.pause();
        socket.write('GET /tables.json HTTP/1.1\r\nHost: x\r\n\r\n'.repeat(6));
        opened.push(socket);
      }
      await pause(ATTACK_MS);
    },
  },
  {
    name: 'many addresses of one /64 that flood messages',
    async run({url, server, opened}) {
      const games = Array.from({length: 3 * server.settings.connectionsPerAddress}, (_, at) => gameFrom(url, inSixtyFour(9, 1 + at)));
      opened.push(...games.map(({socket}) => socket));
      const open = (await Promise.all(games.map(({opened: open}) => open))).filter(Boolean).length;
      assert.ok(open <= server.settings.connectionsPerAddress, `${open} connections of one /64 open`);
      const until = performance.now() + ATTACK_MS;
      while (performance.now() < until) {
        for (const {socket} of games) for (let at = 0; at < 20; at++) socket.emit('get_system_time', {});
        await pause(20);
      }
    },
  },
  // [what, what each connection sends, the address of flooder N's connection number M, the addresses' lines of a
  // minute that the log may hold]
  ...[
    ['that asks nothing', () => {}, (host) => inSixtyFour(7, host), 0],
    ['of unknown events', unknownEvents, (host) => inSixtyFour(7, host), BOUNDS.logLinesPerAddressPerMinute],
    // Each connection of a /64 of its own: a /48's holder has thousands.
    ['of unknown events from the /64s of one /48', unknownEvents, (host, round) => inSixtyFour(1 + ((host * 31 + round) % 250), 1),
      SHARES_OF_SITE * BOUNDS.logLinesPerAddressPerMinute],
  ].map(([what, send, from, linesOfMinute]) => ({
    name: `a reconnecting flood ${what}`,
    async run({url, register, opened, log}) {
      const until = performance.now() + ATTACK_MS;
      const flooder = async (host) => {
        for (let round = 0; performance.now() < until; round++) {
          const game = gameFrom(url, from(host, round));
          opened.push(game.socket);
          if (await game.opened) send(game.socket);
          await game.socket.timeout(ANSWER_MS).emitWithAck('barrier').catch(() => {});
          game.socket.close();
        }
      };
      // As many at once as the address may open, so that its lines would fill the log many times over.
      const flooding = Promise.all(Array.from({length: BOUNDS.connectionsPerAddress - 1}, (_, at) => flooder(1 + at)));
      // Midway, a line that another address causes is still logged: the flood has not spent the log's allowance.
      await pause(ATTACK_MS / 2);
      await anotherAddressIsLogged(flooding, {register, opened, log});
      const minutes = (performance.now() - until + ATTACK_MS) / 60000;
      const flooded = log.filter((line) => line.startsWith('no feature handles "unknown')).length;
      assert.ok(flooded <= linesOfMinute * (1 + minutes), `${flooded} lines of the flood logged`);
    },
  })),
  {
    // Addresses that come one after another, each within its lines of a minute and all of them together many
    // times the addresses' share of the log: another address's line, longer than theirs, is still written.
    name: 'a flood of unknown events from 48 IPv4 addresses in turn',
    async run({url, register, opened, log}) {
      const flooders = Array.from({length: 48}, (_, at) => ipv4(101 + at));
      const every = ATTACK_MS / flooders.length;
      let started = 0;
      const flooding = Promise.all(flooders.map(async (address, at) => {
        await pause(at * every);
        const game = gameFrom(url, address);
        opened.push(game.socket);
        if (!(await game.opened)) return;
        started++;
        unknownEvents(game.socket);
        await game.socket.emitWithAck('barrier');
      }));
      // Once half of them have come, while the others still come.
      await waitFor(() => started >= flooders.length / 2, 'half of the flooders');
      await anotherAddressIsLogged(flooding, {register, opened, log});
    },
  },
  {
    name: "a flood of the sample match endpoint's accounts",
    async run({url, server, opened}) {
      const until = performance.now() + ATTACK_MS;
      const flooder = async () => {
        while (performance.now() < until) {
          const socket = io(url, {path: '/korvane-trelon/', transports: ['websocket'], reconnection: false, forceNew: true, localAddress: ipv4(40)});
          opened.push(socket);
          await Promise.race([answerOf(socket, 'get_token', {}), pause(ANSWER_MS)]);
          socket.close();
        }
      };
      await Promise.all([1, 2, 3, 4].map(flooder));
      const made = server.db.prepare('SELECT COUNT(*) FROM trelon_players').pluck().get();
      assert.ok(made <= server.settings.trelonPlayersPerAddressPerHour, `${made} sample players made by one address`);
    },
  },
  {
    // A player's list of friend requests holds a hundred, a clan's leaders see sixty join requests, a social
    // account is answered a hundred of its requests, and a player without a clan sees fifty clans' invitations:
    // strangers of a dozen addresses, and of the /64s of one /48, who ask first, and whose clans invite first, leave
    // a request and an invitation of another address listed in each.
    name: "strangers of a dozen addresses and /64s who fill a player's requests of every kind",
    async run({url, server, register, opened}) {
      const wanted = await register('wanted');
      opened.push(wanted.socket);
      await wanted.upload(1, {name: 'Wanted', diamond: 100, levelValue: 30 * 1e15});
      const {id: clanId} = (await wanted.ask('clan_create', {avatar: 0, name: 'Wanted', type: 0, requiredLevel: 0})).info;
      const {socialToken} = await wanted.ask('social_sign_up', {name: 'Wanted', password: 'a-password'});
      const invitee = await register('invitee');
      opened.push(invitee.socket);
      const answered = async (socket, event, fields) => (await answerOf(socket, event, fields)).status === 0;
      // The game's code and the social name of a new player of `address` who asked all three, and the clan that his
      // second account founded and that invited the invitee, or undefined.
      const ask = async (address, name) => {
        const game = gameFrom(url, address);
        opened.push(game.socket);
        if (!(await game.opened)) return undefined;
        const {socket} = game;
        const {code} = await answerOf(socket, 'get_token', {deviceId: name});
        const social = await answerOf(socket, 'social_sign_up', {name, password: 'a-password'});
        const asked = code !== undefined && (await answered(socket, 'request_friend', {type: 0, code: wanted.code})) &&
          (await answered(socket, 'clan_join_request', {id: clanId})) &&
          (await answered(socket, 'social_befriend', {socialToken: social.socialToken, name: 'Wanted'}));
        await answerOf(socket, 'get_token', {deviceId: `${name}-founder`});
        await answerOf(socket, 'update_player', {sequence: 1, player: {data: '{}', name, diamond: 100, levelValue: 30 * 1e15}});
        const founded = (await answerOf(socket, 'clan_create', {avatar: 0, name, type: 0, requiredLevel: 0})).info?.id;
        const invited = founded !== undefined && (await answered(socket, 'clan_invitation', {member: invitee.code}));
        socket.close();
        return asked && invited ? {code, name, clanId: founded} : undefined;
      };
      const strangersOf = async (addressAt, count, prefix) => {
        const asked = [];
        for (let at = 0; at < count; at++) asked.push(await ask(addressAt(at), `${prefix}x${at}`));
        return asked.filter(Boolean);
      };
      const strangers = (await Promise.all([
        ...Array.from({length: 13}, (_, number) => strangersOf(() => ipv4(50 + number), 8, `Four${number}`)),
        strangersOf((at) => inSixtyFour(200 + at, 1), 8, 'Six'),
      ])).flat();
      assert.ok(strangers.length > 100, `${strangers.length} strangers asked`);
      // The server's calendar stands still here: the applicant asks after them all by it too.
      moveCalendar(server, 1);
      const applicant = await ask(elsewhere(5), 'Applicant');
      assert.notEqual(applicant, undefined, 'the applicant of another address asked');
      const friends = await wanted.ask('my_requests', {});
      assert.deepEqual([friends.total, friends.players.length], [strangers.length + 1, 100]);
      assert.ok(friends.players.some(({code}) => code === applicant.code), "the applicant is listed in the player's friend requests");
      const joins = (await wanted.ask('clan_member_request', {clanId})).players;
      assert.equal(joins.length, 60);
      assert.ok(joins.some(({code}) => code === applicant.code), "the applicant is listed in the clan's join requests");
      const socials = await wanted.ask('social_requests', {socialToken});
      assert.deepEqual([socials.total, socials.askers.length], [strangers.length + 1, 100]);
      assert.ok(socials.askers.some(({name}) => name === applicant.name), "the applicant is answered in the social account's requests");
      const invitations = (await invitee.ask('my_clan_invitation', {})).clans;
      assert.equal(invitations.length, 50);
      assert.ok(invitations.some(({id}) => id === applicant.clanId), "the applicant's clan is listed in the invitee's invitations");
    },
  },
  {
    // The acceptances that began the players' last matches are kept, one a player, so that one asked again after
    // its answer was lost is told that its match has ended: the accounts of one address that each end a duel after
    // an honest player's push out their own acceptances, not his.
    name: "one address's accounts that end duel after duel after an honest player's",
    async run({url, register, opened}) {
      const duel = async (inviter, invited) => {
        const invitation = new Promise((resolve) => invited.socket.once('pvp_invite', resolve));
        assert.equal((await answerOf(inviter.socket, 'pvp_invite', {code: invited.code})).status, 2, 'the duel is asked');
        await invitation;
        const acceptance = {confirm: 0, code: inviter.code};
        const ready = new Promise((resolve) => invited.socket.once('wait_for_ready', resolve));
        assert.equal((await answerOf(invited.socket, 'pvp_invite_confirm', acceptance)).status, 0, 'the duel is accepted');
        await ready;
        const ended = new Promise((resolve) => invited.socket.once('end_game', resolve));
        inviter.socket.emit('player_out', {});
        await ended;
        return async () => (await answerOf(invited.socket, 'pvp_invite_confirm', acceptance)).status;
      };
      const playerFrom = async (address, name) => {
        const game = gameFrom(url, address);
        opened.push(game.socket);
        assert.ok(await game.opened, `${name} is let in`);
        const {code} = await answerOf(game.socket, 'get_token', {deviceId: name});
        await answerOf(game.socket, 'update_player', {sequence: 1, player: {data: '{}', name}});
        return {socket: game.socket, code};
      };
      const [inviter, invited] = [await register('duel inviter'), await register('duel invited')];
      opened.push(inviter.socket, invited.socket);
      const askedAgain = await duel(inviter, invited);
      for (let at = 0; at < 2 * BOUNDS.endedAcceptancesKept; at++) {
        const pair = [await playerFrom(ipv4(70), `Inviter${at}`), await playerFrom(ipv4(70), `Invited${at}`)];
        await duel(...pair);
        for (const {socket} of pair) socket.close();
      }
      const MATCH_ENDED = 8;
      assert.equal(await askedAgain(), MATCH_ENDED, "the honest player's acceptance asked again is told that its match has ended");
    },
  },
  {
    name: 'a flood of device ids bound to one account',
    async run({server, register, opened}) {
      const flooder = await register('device flooder');
      opened.push(flooder.socket);
      const until = performance.now() + ATTACK_MS;
      for (let round = 0; performance.now() < until; round++) {
        for (let at = 0; at < 50; at++) flooder.socket.emit('update_device_id', {deviceId: `device ${round} ${at}`});
        await flooder.settle();
      }
      const kept = server.db.prepare('SELECT count(*) FROM devices WHERE code = ?').pluck().get(Number(flooder.code));
      assert.ok(kept <= DEVICES_KEPT, `${kept} device ids kept for one account`);
    },
  },
  // Counts, not times: each step of the flood is read by the relay before the next is sent, so that what is
  // dropped is the relay's own doing; what it passed on is at most its rate over the flood's time on the relay's
  // clock, which moves on by a step at a time however long the machine takes for one. A flooder that
  // reconnects between steps, with a ticket and a port new each time, brings back none of what he has spent.
  ...[['', false], [' that reconnects', true]].map(([what, reconnects]) => ({
    name: `a relay flood from one sender${what}`,
    async run({server, register, opened}) {
      const links = [];
      for (const name of ['listener', 'pilot', 'wingman', 'flooder']) {
        const link = await relayLink(await register(`relay ${name}`));
        opened.push(link.socket, link.player.socket);
        links.push(link);
      }
      const [listener, pilot, wingman] = links;
      let flooder = links[3];
      const clock = {state: 2, playTime: 90, endsAt: server.calendar.now() + 90000, clock: startedClock(server.calendar), waveCacheIndex: -1,
        practice: new Set()};
      const rooms = [
        {id: 'flooded', teams: [[listener.code, flooder.code], []], ...clock},
        {id: 'other', teams: [[pilot.code, wingman.code], []], ...clock},
      ];
      server.coopRooms = {roomOfCode: (code) => rooms.find((room) => room.teams.flat().includes(code))};
      for (const link of links) link.handshake();
      flooder.send(move(flooder.code, 0));
      pilot.send(move(pilot.code, 0));
      await waitFor(() => listener.received.length === 1 && wingman.received.length === 1, 'the first moves');
      // The relay's clock moves on by a step of the flood, in which the pilot sends one move and may send two.
      let relayClock = performance.now();
      server.relay.clock = () => relayClock;
      const started = performance.now();
      let sent = 0;
      let heard = 1;
      let steps = 0;
      while (performance.now() < started + ATTACK_MS) {
        relayClock += RELAY_STEP_MS;
        steps++;
        if (reconnects) {
          flooder.player.socket.close();
          flooder = await relayLink(await register('relay flooder'));
          opened.push(flooder.socket, flooder.player.socket);
          const before = server.relay.taken;
          flooder.handshake();
          await waitFor(() => server.relay.taken > before, 'the relay to read a handshake');
        }
        const before = server.relay.taken;
        for (let at = 0; at < 50; at++) flooder.send(move(flooder.code, ++sent));
        pilot.send(move(pilot.code, ++heard));
        await waitFor(() => server.relay.taken >= before + 51, 'the relay to read a step');
      }
      const passed = () => listener.received.length - 1;
      await waitFor(() => wingman.received.length === heard && passed() + server.relay.overRate === sent, "every one of the other match's moves, and the flood passed or dropped");
      const seconds = (steps * RELAY_STEP_MS) / 1000;
      const rate = server.settings.relayDatagramsPerSecond;
      assert.ok(passed() <= rate * (1 + seconds), `${passed()} of ${sent} passed in ${seconds.toFixed(2)} s of the relay's clock`);
    },
  })),
];

// More events that no feature handles than an address may have lines logged in a minute.
function unknownEvents(socket) {
  for (let at = 0; at < 21; at++) socket.emit(`unknown ${at}`, {});
}

// A game's side of the relay: its UDP socket, bound by the ticket of its login.
async function relayLink(player) {
  const dgram = require('node:dgram');
  const socket = dgram.createSocket('udp4');
  const {ticket, port} = player.last('coop_relay');
  const link = {socket, player, code: Number(player.code), received: []};
  socket.on('message', (bytes) => link.received.push(bytes));
  await new Promise((resolve) => socket.bind(0, '127.0.0.1', resolve));
  link.send = (bytes) => socket.send(bytes, port, '127.0.0.1');
  link.handshake = () => link.send(Buffer.concat([header(0, link.code), Buffer.from(ticket, 'hex')]));
  return link;
}

function header(type, code) {
  const bytes = Buffer.alloc(8);
  bytes.writeInt32BE(type, 0);
  bytes.writeInt32BE(code, 4);
  return bytes;
}

// A ship's move, numbered.
const move = (code, number) => Buffer.concat([header(4, code), Buffer.from([0, 0, 0, number & 0x7f])]);

async function waitFor(condition, what) {
  for (let tries = 0; tries < 1000; tries++) {
    if (condition()) return;
    await pause(10);
  }
  throw new Error(`never came: ${what}`);
}

async function answerOf(socket, event, fields) {
  const answer = new Promise((resolve) => socket.once(event, resolve));
  socket.emit(event, fields);
  return answer;
}

for (const {name, run, handled = false, unread = 0} of ATTACKS) {
  test(`hostile: ${name}`, {todo: run === undefined, timeout: 60000}, async ({signal}) => {
    if (!run) return;
    const log = [];
    const {error} = console;
    console.error = (...words) => {
      log.push(words.join(' '));
      error(...words);
    };
    const underAttack = async ({url, server, folder, register, operator}) => {
      const {port} = new URL(url);
      const honest = await register('honest');
      let disconnected = false;
      honest.socket.on('disconnect', () => (disconnected = true));
      const {waits: quiet} = await honestDuring(honest, () => pause(500), signal);
      const opened = [];
      const before = await liveBytes();
      let most = before;
      const sampling = sample(handled, (bytes) => (most = Math.max(most, bytes)));
      try {
        const waitedBefore = waitedForCore();
        const {waits, acrossStops} = await honestDuring(honest, () => run({url, port: Number(port), server, folder, operator, register, opened, log}), signal);
        const waited = waitedForCore() - waitedBefore;
        await sampling.stop();
        const grown = most - before;
        assert.ok(waits.length > 0, `each of the honest player's ${acrossStops} waits had a stop of the process in it`);
        const {p99, longest} = {p99: percentile(waits, 0.99), longest: Math.max(...waits)};
        console.log(`${name}: honest p99 ${percentile(quiet, 0.99).toFixed(1)} -> ${p99.toFixed(1)} ms, longest ${longest.toFixed(1)} ms of ${waits.length}, each less the process's waits for a core (${waited.toFixed(0)} ms in the attack), ${acrossStops} left out for a stop of the process; ${(grown / KIB).toFixed(0)} KiB more held`);
        assert.ok(longest <= HONEST_WAIT_MS, `the honest player waited ${longest} ms besides the process's waits for a core`);
        assert.ok(!disconnected, 'the honest player was disconnected');
        const newcomer = await register('newcomer');
        assert.notEqual(newcomer.code, undefined, 'a new player was not let in');
        const queued = server.queuedBytes().most;
        const unsent = server.unsentBytes().most;
        assert.ok(queued <= BOUNDS.queuedBytes + BOUNDS.quietQueuedBytes + BOUNDS.payloadBytes + 2 * READ, `${queued} bytes waited to be handled`);
        assert.ok(unsent <= BOUNDS.unsentBytes + BOUNDS.payloadBytes + READ, `${unsent} bytes waited to be written`);
        // What the process holds: what may wait to be handled and to be written, and a read beside each, and one of
        // each of the `unread` connections that the attack keeps sending at once, which the system had read before
        // the server stopped reading it.
        const keptMost = BOUNDS.queuedBytes + BOUNDS.quietQueuedBytes + BOUNDS.unsentBytes + BOUNDS.payloadBytes + (2 + unread) * READ;
        assert.ok(grown <= keptMost, `${grown} bytes more held`);
      } finally {
        await sampling.stop();
        for (const socket of opened) socket.destroy?.() ?? socket.close();
      }
    };
    const start = performance.now();
    try {
      await withWorldAddresses(() =>
        withServer(
          // The runner's stop at the limit ends the wait for the body, so that the server closes whatever it waits on.
          (context) => Promise.race([underAttack(context), stopping(signal)]),
          BOUNDS,
        ),
      );
    } finally {
      console.error = error;
    }
    // The log's bytes a minute, over the minutes that the attack took, and the line that says what it dropped.
    const minutes = (performance.now() - start) / 60000;
    const logged = log.reduce((sum, line) => sum + Buffer.byteLength(line) + 1, 0);
    assert.ok(logged <= BOUNDS.logBytesPerMinute * (1 + minutes) + 200, `${logged} bytes logged, ${log.length} lines`);
  });
}
