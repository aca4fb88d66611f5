#!/usr/bin/env node
// Holds 2,000 players on a server of its own, on the loopback address: each logs in and sends a heartbeat
// every 5 s, and 500 of them browse: a profile every 2 s, and a board every 10 s, as often as the game
// reloads one. Prints the p50 and p99 of the answer times and the server's memory. Bounded: a fixed number
// of players for a fixed time. With --figures it also prints, as `name value` lines for bench, the p99 of
// every answer and that of the answers to the busiest players (those who browse); an unanswered request
// counts as an endless answer.
//   node server/bench/load.js [--players N] [--active N] [--seconds N] [--figures]
'use strict';
const os = require('node:os');
const path = require('node:path');
const {parseArgs} = require('node:util');
const Database = require('better-sqlite3');
const {playerThread, startServer, percentile, ms} = require('./common');

const MOST_PLAYERS = 5000;
const MOST_SECONDS = 120;

async function main() {
  const {values} = parseArgs({
    options: {
      players: {type: 'string', default: '2000'},
      active: {type: 'string', default: '500'},
      seconds: {type: 'string', default: '30'},
      figures: {type: 'boolean', default: false},
    },
  });
  const players = Math.min(MOST_PLAYERS, Number(values.players));
  const active = Math.min(players, Number(values.active));
  const seconds = Math.min(MOST_SECONDS, Number(values.seconds));

  // Every player comes from this machine's one address.
  const server = await startServer({accountsPerAddressPerHour: players + 10, connectionsPerAddress: players + 10});
  try {
    const db = new Database(path.join(server.folder, 'server.db'), {readonly: true});
    const pilots = db.prepare('SELECT code FROM practice_pilots').pluck().all().map(String);
    db.close();

    const threads = Math.max(1, Math.min(4, os.availableParallelism() - 2));
    const workers = Array.from({length: threads}, (_, at) => {
      const from = Math.floor((players * at) / threads);
      const to = Math.floor((players * (at + 1)) / threads);
      const activeFrom = Math.floor((active * at) / threads);
      const activeTo = Math.floor((active * (at + 1)) / threads);
      return playerThread('load_players.js', {url: server.url, from, count: to - from, active: activeTo - activeFrom, pilots});
    });
    const connectStart = performance.now();
    const joined = await Promise.all(workers.map((worker) => worker.next()));
    const features = joined[0].features;
    console.log(
      `${joined.reduce((sum, {connected}) => sum + connected, 0)} players logged in in ` +
        `${((performance.now() - connectStart) / 1000).toFixed(1)} s; the active ones ask for ${features.join(', ')}`,
    );

    workers.forEach((worker) => worker.send({go: seconds * 1000}));
    await new Promise((resolve) => setTimeout(resolve, (seconds * 1000) / 2));
    const status = JSON.parse(await server.operator('status'));
    const results = await Promise.all(workers.map((worker) => worker.next()));
    workers.forEach((worker) => worker.stop());

    const byKind = {};
    for (const {times} of results) {
      for (const [kind, list] of Object.entries(times)) (byKind[kind] ??= []).push(...list);
    }
    for (const [kind, list] of Object.entries(byKind)) {
      const missing = list.filter((time) => !Number.isFinite(time)).length;
      const answered = list.filter(Number.isFinite);
      console.log(
        `${kind}: ${answered.length} answers, p50 ${ms(percentile(answered, 0.5))}, p99 ${ms(percentile(answered, 0.99))}` +
          (missing ? `, ${missing} unanswered` : ''),
      );
    }
    if (values.figures) {
      const p99 = (list) => percentile(list.map((time) => (Number.isFinite(time) ? time : 1e9)), 0.99);
      console.log(`server_answer_p99_ms ${p99(Object.values(byKind).flat()).toFixed(1)}`);
      console.log(`server_busiest_p99_ms ${p99(results.flatMap(({busiest}) => busiest)).toFixed(1)}`);
    }
    console.log(
      `the server, half-way: ${status.playersOnline} players online on ${status.connections} connections, ` +
        `${status.memoryMiB} MiB of memory (${status.heapMiB} MiB of heap)`,
    );
  } finally {
    await server.stop();
  }
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error);
    process.exit(1);
  },
);
