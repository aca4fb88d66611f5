#!/usr/bin/env node
// The server under a realistic world, beside the floor, in one run. For each count of players a world is
// made: saved games of 8 KB, 20 friends each, clans of 3 to 60 that hold 60% of the players (one of exactly
// 60), and the practice pilots. Every player logs in and beats every 5 s; a quarter of them browse (a profile
// every 2 s, a board, the friend list and a clan's record every 10 s); a member of each clan leaves and is
// invited back every 20 s, and some clanless browsers ask to join practice clans. The floor is the same
// Socket.IO server answering every request with the answer that the server gave to it, and the same load
// runs against it at the same time, from threads of its own, so that the machine's other work weighs on both
// alike; each counts after 10 s of the load. Then, on the quiet server, a member of the clan of 60 rejoins it
// five times while all of its members are online, and the server's CPU time for each join is measured.
// Bounded: at most 5,000 players, 60 s a step.
//   node server/bench/world.js [--players 500,1000,2000,4000] [--seconds N]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {parseArgs} = require('node:util');
const {GameServer} = require('../lib/game_server');
const {generatePilot, SeededRandom} = require('../lib/practice');
const {Player, playerThread, startServer, percentile, ms} = require('./common');

const MOST_PLAYERS = 5000;
const MOST_SECONDS = 60;
const FRIENDS = 20;
const IN_CLANS = 0.6;
const CLAN_SIZES = {least: 3, most: 60};
const BROWSING_EVERY = 4;
const JOINS_MEASURED = 5;
// The load runs this long before its answers are counted.
const WARM_SECONDS = 10;
const FLOOR = path.join(__dirname, 'floor.js');
const MASTER = 2;
const VICE_MASTER = 1;

// The world's players, the clan of 60 first, as {device, code, clanId, isMaster} in the order of their clans.
async function makeWorld(folder, count) {
  const server = new GameServer(folder);
  const {db, accounts} = server;
  const now = server.calendar.now();
  const random = new SeededRandom(`world:${count}`);
  const players = [];
  db.transaction(() => {
    for (let at = 0; at < count; ++at) {
      const {account} = generatePilot('world', at, now);
      const code = accounts.create(account.country);
      accounts.bindDevice(code, `world-${at}`);
      accounts.update(code, {name: `${account.name} ${at}`, save: account.save, sequence: 1, lastUpdate: now});
      players.push({device: `world-${at}`, code: String(code)});
    }
    const befriend = db.prepare('INSERT OR IGNORE INTO friends VALUES (?, ?, ?)');
    for (let at = 0; at < count; ++at) {
      for (let step = 1; step <= FRIENDS / 2; ++step) {
        const other = players[(at + step * 7) % count];
        befriend.run(players[at].code, other.code, now);
        befriend.run(other.code, players[at].code, now);
      }
    }
    const addClan = db.prepare('INSERT INTO clans (name, avatar, type, requiredLevel, country, createDate, lastUpdate) VALUES (?, 0, 0, 0, ?, ?, ?)');
    const addMember = db.prepare('INSERT INTO clan_members VALUES (?, ?, ?, ?, ?)');
    let next = 0;
    for (let size = CLAN_SIZES.most; next + size <= count * IN_CLANS; size = random.between(CLAN_SIZES.least, CLAN_SIZES.most)) {
      const clanId = Number(addClan.run(`World ${next}`, 'US', now, now).lastInsertRowid);
      players.slice(next, next + size).forEach((player, place) => {
        const role = place === 0 ? MASTER : place <= 2 && size > 8 ? VICE_MASTER : 0;
        addMember.run(player.code, clanId, role, random.between(0, 4000), now + place);
        Object.assign(player, {clanId, isMaster: place === 0, rejoins: place === size - 1});
      });
      next += size;
    }
  })();
  const practiceClanIds = db.prepare(`SELECT m.clanId FROM clan_members m JOIN accounts a ON a.code = m.code
                                      WHERE m.role = ${MASTER} AND a.practice = 1`).pluck().all();
  const world = {
    codes: [...players.map(({code}) => code), ...server.practice.codes().map(String)],
    clanIds: db.prepare('SELECT id FROM clans').pluck().all(),
    practiceClanIds,
  };
  await server.close();
  players.forEach((player, at) => {
    player.browses = at % BROWSING_EVERY === 0;
    player.joinsPractice = player.browses && !player.clanId && at % (BROWSING_EVERY * 4) === 0;
  });
  return {players, world};
}

// Whole clans to each worker, the least loaded first; the clan of 60 to the first.
function shares(players, threads) {
  const groups = [];
  for (const player of players) {
    if (player.clanId && groups.at(-1)?.[0].clanId === player.clanId) groups.at(-1).push(player);
    else groups.push([player]);
  }
  const parts = Array.from({length: threads}, () => []);
  for (const group of groups) parts.reduce((least, part) => (part.length < least.length ? part : least)).push(...group);
  return parts;
}

// The same load on each server at the same time, so that whatever else the machine runs weighs on both: by
// server, the answer times by kind, the players logged in and those dropped. Then, once both are quiet, the
// players still online at the first server and its CPU time for each measured join into the clan of 60.
async function loads(servers, {players, world}, seconds) {
  const threads = Math.max(1, Math.min(4, Math.floor((os.availableParallelism() - 2) / servers.length)));
  const runs = servers.map((server) =>
    shares(players, threads).map((part) => playerThread('world_players.js', {url: server.url, players: part, world})),
  );
  // By server, the next message of each of its threads.
  const nextOfEach = () => Promise.all(runs.map((workers) => Promise.all(workers.map((one) => one.next()))));
  const total = (messages, name) => messages.reduce((sum, message) => sum + message[name], 0);
  try {
    const logins = await nextOfEach();
    for (const one of runs.flat()) one.send({go: seconds * 1000, warm: WARM_SECONDS * 1000});
    const results = await nextOfEach();
    const figures = results.map((ofServer, at) => {
      const times = {};
      for (const result of ofServer) for (const [kind, list] of Object.entries(result.times)) (times[kind] ??= []).push(...list);
      return {connected: total(logins[at], 'connected'), dropped: total(ofServer, 'dropped'), times};
    });
    const [first] = servers;
    figures[0].online = JSON.parse(await first.operator('status')).playersOnline;
    figures[0].joinCpu = await measureJoins(first, runs[0][0], players.find(({rejoins}) => rejoins));
    return figures;
  } finally {
    for (const one of runs.flat()) {
      one.send({close: true});
      await one.next().catch(() => {});
      await one.stop();
    }
  }
}

async function measureJoins(server, first, member) {
  const cpu = async () => JSON.parse(await server.operator('status')).cpuMicroseconds;
  const costs = [];
  for (let round = 0; round < JOINS_MEASURED; ++round) {
    first.send({leave: true, device: member.device});
    await first.next();
    const idle = -(await cpu()) + (await cpu());
    const before = await cpu();
    first.send({device: member.device});
    const {heard} = await first.next();
    const after = await cpu();
    if (heard !== CLAN_SIZES.most - 1) throw new Error(`only ${heard} members heard of the join`);
    costs.push((after - before - idle) / 1000);
  }
  return costs;
}

// One answer of the server to each request of the load, for the floor to give.
async function cannedAnswers(url, {players, world}) {
  const probe = await new Player(url).register(players.at(-1).device);
  const mid = players.find(({clanId, rejoins}) => rejoins && clanId !== players[0].clanId);
  const canned = {get_token: {event: 'get_token', fields: {token: 'x'.repeat(64), code: probe.code}}};
  const ask = async (event, fields, answerEvent = event) => {
    const {answer} = await probe.ask(event, fields, 10000, answerEvent);
    canned[event] = {event: answerEvent, fields: answer};
  };
  await ask('ping_', {}, 'pong_');
  await ask('player_info', {code: world.codes[0]});
  await ask('leaderboard', {type: 3});
  await ask('my_friends', {});
  await ask('clan_info', {id: mid?.clanId ?? world.clanIds[0]});
  await ask('clan_join_request', {id: world.practiceClanIds[0]});
  await ask('clan_leave', {});
  await ask('clan_invitation', {member: probe.code});
  await ask('clan_invitation_accept', {clanId: world.practiceClanIds[0]});
  probe.close();
  return canned;
}

const everything = (times) => Object.values(times).flat();
const p99 = (list) => percentile(list.map((time) => (Number.isFinite(time) ? time : 1e9)), 0.99);
const unanswered = (list) => list.filter((time) => !Number.isFinite(time)).length;

async function step(count, seconds) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-world-'));
  const world = await makeWorld(folder, count);
  // Every player comes from this one address.
  const korvane = await startServer({clanPracticeSeconds: 2, connectionsPerAddress: count + 10}, {folder});
  let floorServer;
  let canned;
  let server;
  let floor;
  try {
    canned = await cannedAnswers(korvane.url, world);
    const floorFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-floor-'));
    fs.writeFileSync(path.join(floorFolder, 'canned.json'), JSON.stringify(canned));
    floorServer = await startServer({}, {folder: floorFolder, main: FLOOR});
    [server, floor] = await loads([korvane, floorServer], world, seconds);
  } finally {
    await korvane.stop();
    await floorServer?.stop();
  }
  const all = everything(server.times);
  const floorAll = everything(floor.times);
  console.log(
    `${count} players: the server p50 ${ms(percentile(all.filter(Number.isFinite), 0.5))}, p99 ${ms(p99(all))}; ` +
      `the floor p50 ${ms(percentile(floorAll.filter(Number.isFinite), 0.5))}, p99 ${ms(p99(floorAll))}; ` +
      `${(p99(all) / p99(floorAll)).toFixed(2)} times the floor`,
  );
  console.log(
    `  by kind: ${Object.entries(server.times).map(([kind, list]) => `${kind} ${ms(p99(list))} of ${list.length}`).join(', ')}` +
      `; ${unanswered(all)} unanswered (the floor ${unanswered(floorAll)})`,
  );
  console.log(
    `  ${server.connected} logged in, ${server.online} still online at the end, ${server.dropped} dropped; ` +
      `a join into the clan of 60: ${server.joinCpu.map((cost) => cost.toFixed(1)).join(', ')} ms of the server's thread`,
  );
  const canned_bytes = Object.fromEntries(Object.entries(canned).map(([event, {fields}]) => [event, JSON.stringify(fields).length]));
  console.log(`  answer bytes: ${Object.entries(canned_bytes).map(([event, bytes]) => `${event} ${bytes}`).join(', ')}`);
}

async function main() {
  const {values} = parseArgs({options: {players: {type: 'string', default: '500,1000,2000,4000'}, seconds: {type: 'string', default: '20'}}});
  const counts = values.players.split(',').map((count) => Math.min(MOST_PLAYERS, Math.max(60, Number(count) || 0)));
  const seconds = Math.min(MOST_SECONDS, Math.max(5, Number(values.seconds) || 20));
  for (const count of counts) await step(count, seconds);
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error);
    process.exit(1);
  },
);
