#!/usr/bin/env node
// Registrations a second on two servers of their own, side by side: one whose data folder holds a few
// accounts and one that holds many, each account with its device and its tokens. Each round registers the
// same number of new players on each, a few connections at a time, the two servers taking turns, so that
// the machine's load falls on both alike. Prints each server's rate over all its rounds, and their ratio.
// Bounded: fixed rounds of fixed counts.
//   node server/bench/registrations.js [--few N] [--many N] [--rounds N] [--count N]
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {parseArgs} = require('node:util');
const {GameServer} = require('../lib/game_server');
const {Player, startServer} = require('./common');

const PARALLEL = 8;
const TOKENS_EACH = 8;
const hash = (secret) => crypto.createHash('sha256').update(secret).digest('hex');

// A data folder with `accounts` accounts, written straight into the server's own tables.
async function folderWith(accounts) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-bench-'));
  const server = new GameServer(folder, {practice: false});
  const {db} = server;
  const account = db.prepare('INSERT INTO accounts (code, country, createDate) VALUES (?, ?, ?)');
  const device = db.prepare('INSERT INTO devices VALUES (?, ?)');
  const token = db.prepare('INSERT INTO tokens VALUES (?, ?)');
  db.transaction(() => {
    for (let at = 0; at < accounts; at++) {
      const code = 100000 + at * 7;
      account.run(code, 'US', Date.now());
      device.run(hash(`device-${code}`), code);
      for (let one = 0; one < TOKENS_EACH; one++) token.run(hash(`token-${code}-${one}`), code);
    }
  })();
  await server.close();
  return folder;
}

// Registers `count` new players, PARALLEL at a time, each on a connection of its own; resolves to the
// seconds that took.
async function register(url, prefix, count) {
  let next = 0;
  const start = performance.now();
  const one = async () => {
    while (next < count) {
      const player = new Player(url);
      const deviceId = `${prefix}-${next++}`;
      try {
        await player.register(deviceId);
        if (!player.code) throw new Error(`${deviceId} was not registered`);
      } finally {
        player.close();
      }
    }
  };
  await Promise.all(Array.from({length: PARALLEL}, one));
  return (performance.now() - start) / 1000;
}

async function main() {
  const {values} = parseArgs({
    options: {
      few: {type: 'string', default: '200'},
      many: {type: 'string', default: '50000'},
      rounds: {type: 'string', default: '6'},
      count: {type: 'string', default: '300'},
    },
  });
  const sizes = [Number(values.few), Number(values.many)];
  const [rounds, count] = [Math.min(50, Number(values.rounds)), Math.min(5000, Number(values.count))];
  const limits = {accountsPerAddressPerHour: 1000000, connectionsPerAddress: 1000};
  const servers = [];
  try {
    for (const accounts of sizes) servers.push(await startServer(limits, {practice: false, folder: await folderWith(accounts)}));
    const seconds = [0, 0];
    for (let round = 0; round < rounds; round++) {
      for (const at of round % 2 === 0 ? [0, 1] : [1, 0]) seconds[at] += await register(servers[at].url, `round-${round}`, count);
    }
    const rates = seconds.map((spent) => (rounds * count) / spent);
    sizes.forEach((accounts, at) => console.log(`${accounts} accounts: ${rates[at].toFixed(0)} registrations a second`));
    console.log(`the few against the many: ${(rates[0] / rates[1]).toFixed(2)}x`);
  } finally {
    for (const server of servers) await server.stop();
  }
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error);
    process.exit(1);
  },
);
