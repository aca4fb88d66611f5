#!/usr/bin/env node
// Floods a server of its own, with its default settings, on the loopback address: 10,000 messages from one
// client, 1,000 account creations from one address and 10,000 reports of 20 KB, while an ordinary player
// asks for his profile every 25 ms. Prints how long that player waited during each flood, and the size of
// the server's files. Bounded: every flood is a fixed count, and each waits at most 120 s. The reports come
// at the rate that their size allows, so that flood takes a minute or so.
//   node server/bench/flood.js [--reports N]
'use strict';
const path = require('node:path');
const {Worker} = require('node:worker_threads');
const Database = require('better-sqlite3');
const {Player, startServer, percentile, ms, mib} = require('./common');

const MESSAGES = 10000;
const CREATIONS = 1000;
const CREATING_CONNECTIONS = 10;
const REPORTERS = 25;
const MOST_REPORTS = 10000;
const PROBE_EVERY_MS = 25;
const PATIENCE_MS = 120000;
const FLOODING_MS = 10000;

const REPORT = {condition: 'x'.repeat(4000), stacktrace: 'y'.repeat(16000)};

const settle = (player) => player.socket.timeout(PATIENCE_MS).emitWithAck('barrier').catch(() => undefined);
const closed = (player) =>
  player.socket.connected ? new Promise((resolve) => player.socket.once('disconnect', resolve)) : undefined;

function startProbe(url) {
  const worker = new Worker(path.join(__dirname, 'probe.js'), {
    workerData: {url, deviceId: 'probe', every: PROBE_EVERY_MS},
  });
  const ready = new Promise((resolve, reject) => {
    worker.once('message', (message) => (message.error ? reject(new Error(message.error)) : resolve()));
  });
  return {
    ready,
    stop() {
      return new Promise((resolve, reject) => {
        worker.once('message', (message) => {
          worker.terminate();
          if (message.error) reject(new Error(message.error));
          else resolve(message.times);
        });
        worker.postMessage('stop');
      });
    },
  };
}

// Runs `flood` while the probe plays, and returns what the probe waited.
async function measured(url, flood) {
  const probe = startProbe(url);
  await probe.ready;
  const figures = await flood();
  const times = await probe.stop();
  return {...figures, times, p50: percentile(times, 0.5), p99: percentile(times, 0.99), max: Math.max(...times)};
}

// The flooder is cut off, or slowed to its rate; after FLOODING_MS it gives up.
async function floodMessages(url) {
  const flooder = await new Player(url).register('flooder');
  const gone = closed(flooder);
  let answered = 0;
  flooder.socket.on('player_info', () => answered++);
  const start = performance.now();
  for (let message = 0; message < MESSAGES; message++) flooder.socket.emit('player_info', {code: flooder.code});
  await Promise.race([gone, settle(flooder), new Promise((resolve) => setTimeout(resolve, FLOODING_MS))]);
  const seconds = (performance.now() - start) / 1000;
  const cutOff = !flooder.socket.connected;
  flooder.close();
  return {
    what: `${MESSAGES} messages from one client`,
    result: `${answered} answered in ${seconds.toFixed(1)} s, ${cutOff ? 'then cut off' : 'slowed'}`,
    answered,
    seconds,
  };
}

async function floodCreations(url) {
  const players = Array.from({length: CREATING_CONNECTIONS}, () => new Player(url));
  await Promise.all(players.map((player) => player.connected()));
  const perConnection = CREATIONS / CREATING_CONNECTIONS;
  const answers = await Promise.all(
    players.flatMap((player, at) =>
      Array.from({length: perConnection}, (_, index) => player.ask('get_token', {deviceId: `made-${at}-${index}`}, PATIENCE_MS)),
    ),
  );
  players.forEach((player) => player.close());
  const devices = answers.flatMap(({answer}, at) =>
    answer?.code ? [`made-${Math.floor(at / perConnection)}-${at % perConnection}`] : [],
  );
  const refused = answers.filter(({answer}) => answer?.status === 1).length;
  return {what: `${CREATIONS} account creations from one address`, result: `${devices.length} made, ${refused} refused`, devices};
}

async function floodReports(url, devices, reports) {
  const reporters = await Promise.all(devices.slice(0, REPORTERS).map((device) => new Player(url).register(device)));
  const perReporter = Math.ceil(reports / reporters.length);
  for (const reporter of reporters) {
    for (let report = 0; report < perReporter; report++) reporter.socket.emit('log_exception', REPORT);
  }
  await Promise.all(reporters.map((reporter) => Promise.race([closed(reporter), settle(reporter)])));
  const cutOff = reporters.filter((reporter) => !reporter.socket.connected).length;
  reporters.forEach((reporter) => reporter.close());
  return {
    what: `${perReporter * reporters.length} reports of 20 KB from ${reporters.length} accounts`,
    result: `${cutOff} of the senders cut off`,
  };
}

function storedReports(folder) {
  const db = new Database(path.join(folder, 'server.db'), {readonly: true, fileMustExist: true});
  try {
    return db.prepare("SELECT count(*) AS reports, count(DISTINCT code) AS accounts FROM logs WHERE event = 'log_exception'").get();
  } finally {
    db.close();
  }
}

// Resolves to the figures; `print` gets each line as it is known.
async function runFloods({reports = MOST_REPORTS, print = () => {}} = {}) {
  const server = await startServer();
  try {
    const phases = [];
    const run = async (flood) => {
      const phase = await measured(server.url, flood);
      phases.push(phase);
      print(
        `${phase.what}: ${phase.result}; another player's answers: ` +
          `p50 ${ms(phase.p50)}, p99 ${ms(phase.p99)}, max ${ms(phase.max)} (${phase.times.length} answers)`,
      );
      return phase;
    };
    await run(() => floodMessages(server.url));
    const {devices} = await run(() => floodCreations(server.url));
    await run(() => floodReports(server.url, devices, Math.min(reports, MOST_REPORTS)));
    const stored = storedReports(server.folder);
    const files = server.files();
    print(`reports kept: ${stored.reports} of ${stored.accounts} accounts; the server's files: ${mib(files)}`);
    return {phases, stored, files, accountsMade: devices.length};
  } finally {
    await server.stop();
  }
}

module.exports = {runFloods};

if (require.main === module) {
  const {values} = require('node:util').parseArgs({options: {reports: {type: 'string', default: String(MOST_REPORTS)}}});
  runFloods({reports: Number(values.reports), print: console.log}).then(
    () => process.exit(0),
    (error) => {
      console.error(error);
      process.exit(1);
    },
  );
}
