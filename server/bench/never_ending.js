#!/usr/bin/env node
// Messages that never end, from many addresses of the world, against a server of its own with its default
// settings. The attackers live in a network namespace of their own, joined to the server's by a pair of
// virtual interfaces, with 10 IPv4 addresses and 5 IPv6 /64s of 5 addresses each; from each address (an
// IPv4 address, or a /64) 45 connections each send 900 KB of a 1 MiB frame and then nothing, and come back
// as soon as they are cut off. Three honest players on the loopback ask for their profile every 25 ms, and a
// new player comes every 3 s, first alone for as long as the attack will last and then beside it. Prints, for
// each kind of source, the honest players' p99 and longest wait before and during the attack, how many were
// disconnected, and the server's peak RSS, heap and buffers during the attack against their peaks under the
// honest players alone, plus the bounds of what may wait to be handled. The server's young generation is at
// its full size from its start, as any steady load makes it within a minute: a baseline taken while it still
// grows would count that growth as the attack's.
// With --unjoined, the attackers send their frame as soon as the WebSocket is open, before they join.
//   sudo node server/bench/never_ending.js [--seconds N] [--from ipv4|sixty-fours] [--cores LIST] [--unjoined]
// It needs root for the namespace, which it removes whatever happens, with its interfaces and its attackers.
'use strict';
const {spawn, execFileSync} = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const {parseArgs} = require('node:util');
const {Worker} = require('node:worker_threads');
const {DEFAULTS} = require('../lib/settings');
const {LOOPBACK, Player, startServer, percentile, ms, mib} = require('./common');

const CONNECTIONS_PER_SOURCE = 45;
const SENT_BYTES = 900 * 1000;
// A frame as long as the largest message, less room for its header.
const FRAME_BYTES = DEFAULTS.payloadBytes - 64;
const HONEST_PLAYERS = 3;
const HONEST_EVERY_MS = 25;
const NEWCOMER_EVERY_MS = 3000;
const NEWCOMER_PATIENCE_MS = 5000;
const SAMPLE_EVERY_MS = 50;
// The server's own figures are asked for less often: each asking is a connection.
const STATUS_EVERY_MS = 250;
// What the process may hold beyond its baseline: every byte that may wait to be handled, and the copy of one
// whole message as it is read.
const BOUNDS_BYTES = DEFAULTS.queuedBytes + DEFAULTS.quietQueuedBytes + DEFAULTS.payloadBytes;
const MIB = 1024 * 1024;
// The server's young generation is given from its start the size that any steady load grows it to: the honest
// players alone take it from a few MiB to 32 MiB in their first minute, and in phases of half a minute that
// growth falls to the attack's.
const YOUNG_GENERATION_FLAGS = ['--min-semi-space-size=16', '--max-semi-space-size=16'];

// The server's side of the pair and the attackers' addresses.
const SERVER_IPV4 = '198.18.0.1';
const SERVER_IPV6 = 'fd6b:7276:616e::1';
const SOURCES = {
  ipv4: {
    what: '10 IPv4 addresses',
    server: SERVER_IPV4,
    groups: Array.from({length: 10}, (_, at) => [`198.18.0.${11 + at}`]),
  },
  'sixty-fours': {
    what: '5 IPv6 /64s of 5 addresses',
    server: SERVER_IPV6,
    groups: Array.from({length: 5}, (_, network) => Array.from({length: 5}, (_, host) => `fd6b:7276:616e:${network + 1}::${host + 1}`)),
  },
};

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const run = (...command) => execFileSync(command[0], command.slice(1), {stdio: ['ignore', 'ignore', 'pipe']});

// The namespace and its addresses; remove() undoes all of it and may be called more than once.
function makeNamespace() {
  const name = `korvane-ne-${process.pid}`;
  const outside = `kvh${process.pid}`;
  const inside = `kvn${process.pid}`;
  const netns = (...command) => run('ip', 'netns', 'exec', name, ...command);
  const remove = () => {
    for (const command of [['ip', 'netns', 'del', name], ['ip', 'link', 'del', outside]]) {
      try {
        run(...command);
      } catch {
        // Already gone.
      }
    }
  };
  try {
    run('ip', 'netns', 'add', name);
    run('ip', 'link', 'add', outside, 'type', 'veth', 'peer', 'name', inside, 'netns', name);
    run('ip', 'addr', 'add', `${SERVER_IPV4}/24`, 'dev', outside);
    run('ip', '-6', 'addr', 'add', `${SERVER_IPV6}/48`, 'dev', outside, 'nodad');
    run('ip', 'link', 'set', outside, 'up');
    netns('ip', 'link', 'set', 'lo', 'up');
    netns('ip', 'link', 'set', inside, 'up');
    for (const {groups} of Object.values(SOURCES)) {
      for (const address of groups.flat()) {
        if (address.includes(':')) netns('ip', '-6', 'addr', 'add', `${address}/128`, 'dev', inside, 'nodad');
        else netns('ip', 'addr', 'add', `${address}/24`, 'dev', inside);
      }
    }
    netns('ip', '-6', 'route', 'add', 'fd6b:7276:616e::/48', 'dev', inside);
  } catch (error) {
    remove();
    throw new Error(`the network namespace could not be made (it needs root): ${error.stderr ?? error.message}`);
  }
  return {name, remove};
}

// The attackers' process, inside the namespace: it prints a line of figures when its time is up.
function startAttack(namespace, cores, {server, port, groups, seconds, unjoined}) {
  const options = JSON.stringify({server, port, groups, seconds, unjoined});
  const child = spawn('ip', ['netns', 'exec', namespace, 'taskset', '--cpu-list', cores, process.execPath, __filename, '--attack', options], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  let output = '';
  child.stdout.on('data', (chunk) => (output += chunk));
  const done = new Promise((resolve, reject) => {
    child.once('exit', (code) => (code === 0 ? resolve(JSON.parse(output)) : reject(new Error(`the attackers stopped with ${code}`))));
  });
  return {done, stop: () => child.exitCode === null && child.kill('SIGKILL')};
}

// A masked text frame's header for `length` bytes, with a mask of zeros, so that the bytes are as they stand.
function frameHeader(length) {
  const header = Buffer.alloc(length < 126 ? 6 : 14);
  header[0] = 0x81;
  if (length < 126) {
    header[1] = 0x80 | length;
  } else {
    header[1] = 0x80 | 127;
    header.writeBigUInt64BE(BigInt(length), 2);
  }
  return header;
}

// In the namespace: each group's connections, spread over its addresses, open a game's WebSocket, join the
// namespace of Socket.IO (unless `unjoined`), send the start of a frame that they never finish and wait; when
// cut off they come again, until the time is up.
async function attack({server, port, groups, seconds, unjoined}) {
  const part = Buffer.concat([frameHeader(FRAME_BYTES), Buffer.alloc(SENT_BYTES, 'x')]);
  const join = Buffer.concat([frameHeader(2), Buffer.from('40')]);
  const until = performance.now() + seconds * 1000;
  const sockets = new Set();
  const figures = {opened: 0, sent: 0, closedEarly: 0, heardNothing: 0};
  const once = (localAddress) =>
    new Promise((resolve) => {
      const socket = net.connect({port, host: server, localAddress});
      sockets.add(socket);
      figures.opened++;
      let heard = '';
      let joined = false;
      const timer = setTimeout(() => socket.destroy(), Math.max(1, until - performance.now()));
      socket.on('error', () => {});
      socket.once('close', () => {
        clearTimeout(timer);
        sockets.delete(socket);
        if (!joined && performance.now() < until) figures.closedEarly++;
        if (heard === '' && performance.now() < until) figures.heardNothing++;
        resolve();
      });
      socket.on('data', (chunk) => {
        if (joined) return;
        heard += chunk.toString('latin1');
        const open = heard.includes('\r\n\r\n');
        if (open && !unjoined && !heard.includes('40{')) {
          if (!socket.asked) socket.write(join);
          socket.asked = true;
        }
        if (open && (unjoined || heard.includes('40{'))) {
          joined = true;
          figures.sent++;
          socket.write(part);
        }
      });
      const key = crypto.randomBytes(16).toString('base64');
      socket.write(`GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
    });
  const sender = async (localAddress) => {
    while (performance.now() < until) {
      const started = performance.now();
      await once(localAddress);
      // One that was refused at once tries again a moment later rather than at once.
      if (performance.now() - started < 100) await pause(100);
    }
  };
  const senders = groups.flatMap((addresses) => Array.from({length: CONNECTIONS_PER_SOURCE}, (_, at) => sender(addresses[at % addresses.length])));
  await Promise.all(senders);
  for (const socket of sockets) socket.destroy();
  return figures;
}

// An honest player in a thread of its own (probe.js): stop() resolves to its waits and whether it was
// disconnected.
function startHonest(url, name) {
  const worker = new Worker(path.join(__dirname, 'probe.js'), {workerData: {url, deviceId: name, every: HONEST_EVERY_MS}});
  const ready = new Promise((resolve, reject) => {
    worker.once('message', (message) => (message.error ? reject(new Error(message.error)) : resolve()));
    worker.once('error', reject);
  });
  const stop = () =>
    new Promise((resolve, reject) => {
      worker.once('message', (message) => {
        worker.terminate();
        if (message.error) reject(new Error(message.error));
        else resolve(message);
      });
      worker.postMessage('stop');
    });
  return {ready, stop, terminate: () => worker.terminate()};
}

// The honest players' waits over `phase()`.
async function honestDuring(url, phase) {
  const players = Array.from({length: HONEST_PLAYERS}, (_, at) => startHonest(url, `honest ${at}`));
  try {
    await Promise.all(players.map(({ready}) => ready));
    const figures = await phase();
    const results = await Promise.all(players.map(({stop}) => stop()));
    const times = results.flatMap(({times}) => times);
    const disconnected = results.filter(({disconnected}) => disconnected).length;
    return {...figures, times, disconnected, p99: percentile(times, 0.99), longest: Math.max(...times)};
  } finally {
    for (const {terminate} of players) terminate();
  }
}

// A new player every few seconds until `until`: the time that each took to be given an account.
async function newcomers(url, until) {
  const waits = [];
  for (let at = 0; performance.now() < until; at++) {
    const started = performance.now();
    const player = new Player(url);
    try {
      const answer = await Promise.race([
        player.connected().then(() => player.ask('get_token', {deviceId: `newcomer ${at}`}, NEWCOMER_PATIENCE_MS)),
        pause(NEWCOMER_PATIENCE_MS).then(() => ({ms: Infinity})),
      ]);
      waits.push(answer.answer?.code ? performance.now() - started : Infinity);
    } catch {
      waits.push(Infinity);
    } finally {
      player.close();
    }
    await pause(Math.max(0, started + NEWCOMER_EVERY_MS - performance.now()));
  }
  return waits;
}

// The process's resident bytes now, and the most since the peak was last reset (resetPeak).
function residentBytes(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  const kib = (field) => Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(status)[1]) * 1024;
  return {now: kib('VmRSS'), peak: kib('VmHWM')};
}
const resetPeak = (pid) => fs.writeFileSync(`/proc/${pid}/clear_refs`, '5');

// The server's peak RSS, heap, buffers and open connections while `phase()` runs, beside what it resolves to,
// and the RSS at its start.
async function peaksDuring(server, phase) {
  const held = async () => {
    const {buffersMiB, heapHeldMiB, connections} = JSON.parse(await server.operator('status'));
    return {buffers: buffersMiB * MIB, heap: heapHeldMiB * MIB, connections};
  };
  const start = residentBytes(server.pid).now;
  resetPeak(server.pid);
  let rss = start;
  let {buffers, heap, connections} = await held();
  const sampling = setInterval(() => (rss = Math.max(rss, residentBytes(server.pid).now)), SAMPLE_EVERY_MS);
  let asking = true;
  const askingStatus = (async () => {
    for (; asking; await pause(STATUS_EVERY_MS)) {
      const now = await held();
      buffers = Math.max(buffers, now.buffers);
      heap = Math.max(heap, now.heap);
      connections = Math.max(connections, now.connections);
    }
  })();
  try {
    const figures = await phase();
    return {...figures, start, peak: Math.max(rss, residentBytes(server.pid).peak), buffersPeak: buffers, heapPeak: heap, connectionsPeak: connections};
  } finally {
    clearInterval(sampling);
    asking = false;
    await askingStatus;
  }
}

async function attackOnce(kind, {seconds, cores, namespace, unjoined}) {
  const source = SOURCES[kind];
  const server = await startServer({}, {cores, host: '::', flags: YOUNG_GENERATION_FLAGS});
  const running = [];
  try {
    const port = Number(new URL(server.url).port);
    const url = `http://${LOOPBACK}:${port}`;
    const before = await honestDuring(url, () => peaksDuring(server, async () => ({newcomers: await newcomers(url, performance.now() + seconds * 1000)})));
    const during = await honestDuring(url, () =>
      peaksDuring(server, async () => {
        const attackers = startAttack(namespace, cores, {server: source.server, port, groups: source.groups, seconds, unjoined});
        running.push(attackers);
        try {
          const [figures, waits] = await Promise.all([attackers.done, newcomers(url, performance.now() + seconds * 1000)]);
          return {...figures, newcomers: waits};
        } finally {
          attackers.stop();
        }
      }),
    );
    return {what: `${source.what}${unjoined ? ', before they join' : ''}`, before, during};
  } finally {
    for (const attackers of running) attackers.stop();
    await server.stop();
  }
}

// Whether the honest players were all answered and the server's buffers and RSS stayed within the bounds
// above their peaks under the honest players alone. Beside the buffers, the RSS holds the collector's heap,
// which connections made and cut grow.
function report({what, before, during}, seconds) {
  const grown = during.peak - before.peak;
  const buffersGrown = during.buffersPeak - before.buffersPeak;
  const within = (bytes) => (bytes <= BOUNDS_BYTES ? 'within' : `BEYOND by ${mib(bytes - BOUNDS_BYTES)}`);
  const lateNewcomers = during.newcomers.filter((wait) => !Number.isFinite(wait)).length;
  console.log(`from ${what}, ${CONNECTIONS_PER_SOURCE} connections each, ${seconds} s: ${during.opened} connections, ${during.sent} sent ${SENT_BYTES / 1000} KB of a ${mib(FRAME_BYTES + 64)} frame; ${during.closedEarly} closed before they could send (${during.heardNothing} before any answer)`);
  console.log(`  honest players: before p99 ${ms(before.p99)}, longest ${ms(before.longest)}; during p99 ${ms(during.p99)}, longest ${ms(during.longest)} (${during.times.length} answers); ${during.disconnected} of ${HONEST_PLAYERS} disconnected`);
  console.log(`  new players: ${during.newcomers.length - lateNewcomers} of ${during.newcomers.length} let in within ${NEWCOMER_PATIENCE_MS / 1000} s, the longest ${ms(Math.max(...during.newcomers))}`);
  console.log(`  the bounds (queuedBytes + quietQueuedBytes + payloadBytes): ${mib(BOUNDS_BYTES)}`);
  console.log(`  the server's buffers: peak ${mib(before.buffersPeak)} with the honest players alone, ${mib(during.buffersPeak)} under the attack, ${mib(buffersGrown)} more: ${within(buffersGrown)}`);
  console.log(`  the server's RSS: ${mib(before.start)} at the start, peak ${mib(before.peak)} with the honest players alone, ${mib(during.peak)} under the attack, ${mib(grown)} more: ${within(grown)}; ${mib(grown - buffersGrown)} more than the buffers`);
  console.log(`  the collector's heap: peak ${mib(before.heapPeak)} with the honest players alone, ${mib(during.heapPeak)} under the attack, ${mib(during.heapPeak - before.heapPeak)} more`);
  console.log(`  the most connections open at once: ${before.connectionsPeak} with the honest players alone, ${during.connectionsPeak} under the attack`);
  return grown <= BOUNDS_BYTES && buffersGrown <= BOUNDS_BYTES && during.disconnected === 0 && lateNewcomers === 0 && Number.isFinite(during.longest);
}

async function main() {
  const {values} = parseArgs({
    options: {
      seconds: {type: 'string', default: '30'},
      from: {type: 'string'},
      cores: {type: 'string', default: '8-10'},
      attack: {type: 'string'},
      unjoined: {type: 'boolean', default: false},
    },
  });
  if (values.attack) {
    process.stdout.write(JSON.stringify(await attack(JSON.parse(values.attack))));
    return true;
  }
  const seconds = Number(values.seconds);
  if (!(seconds > 0 && seconds <= 600)) throw new Error('--seconds: from 1 to 600');
  const kinds = values.from ? [values.from] : ['sixty-fours', 'ipv4'];
  for (const kind of kinds) if (!SOURCES[kind]) throw new Error(`--from: one of ${Object.keys(SOURCES).join(', ')}`);
  const namespace = makeNamespace();
  const removeOnSignal = () => {
    namespace.remove();
    process.exit(130);
  };
  process.once('SIGINT', removeOnSignal);
  process.once('SIGTERM', removeOnSignal);
  let sound = true;
  try {
    for (const kind of kinds) sound = report(await attackOnce(kind, {seconds, cores: values.cores, namespace: namespace.name, unjoined: values.unjoined}), seconds) && sound;
  } finally {
    namespace.remove();
  }
  return sound;
}

main().then(
  (sound) => process.exit(sound === false ? 1 : 0),
  (error) => {
    console.error(error);
    process.exit(2);
  },
);
