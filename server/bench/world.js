#!/usr/bin/env node
// The server under a realistic world, in turns with its floor, in one run. For each count of players a world
// is made: saved games of 9 to 11 KB with cards to give, 20 friends and a few letters each, clans of 3 to 60
// that hold 60% of the players (one of exactly 60) with as many lines in their rooms as a room keeps, and the
// practice pilots: at 2,000 players a board's answer is 97 KB on average, a clan's record 41 KB, a friend list
// 29 KB and a room's history 21 KB. The answers' sizes are printed by kind. Every player logs in, reads the
// letters that wait and says that his game holds them, and beats every 5 s, and acts every 4 s, each +/-50%,
// by the weights of --weights: a profile, the friend list, a board, a clan's record, the mailbox (whose letters
// he says he holds, as the game does), a PvP search; for a member a line in the clan's chat or a card request
// or gift; and for a plain member a join (he leaves, his master invites him back and he accepts, and joins the
// clan's room again, as the game does, its history timed apart). The weights
// "review" (the default) search and call the search off; "bench", the older ones, fly the match that a
// search finds and take joins on a clock of their own: a member of each clan leaves and is invited back
// every 20 s, and some clanless players ask to join practice clans; "review-clock-joins" are the first with
// the joins of the second. The floor is the same Socket.IO server answering every request at once with the
// answer that the server gave to it: for a board, that of its type, and for a clan's record, that clan's, so
// that the two write answers of the same sizes. The same load plays against the server, then the floor, then
// again each; each stretch counts after 10 s, and the CPU time of each one's thread, and of its whole process,
// is read over it. With --burst, a last stretch on the server has 500 members who left their clans accept
// their invitations at the same moment, under the whole load, and counts the others' answers of the seconds
// after it apart. Then, on the quiet server, a member of the clan of 60 rejoins it five times while all its
// members are online, and its thread's time for each join is measured, and over as long a stretch without
// one. Bounded: at most 5,000 players, 60 s a stretch.
//   node server/bench/world.js [--players 500,1000,2000,4000] [--seconds N] [--turns N] [--burst] [--boards]
//                              [--weights review|bench|review-clock-joins[,kind=N...]] [--mix all|beats|PARTS]
//                              [--cores LIST] [--against DIR]
// --weights takes a table by name, and changes to its weights (such as review,pvp=0). --mix plays only
// those parts of the acts, beside the heartbeats, as a list of browse, chat, joins and pvp, or none
// (beats); --boards plays, in place of the acts, 500 players who each ask for a board once a second; --cores
// runs the server and the floor each on those cores alone (taskset's list, such as 2,3), and the load on all
// the cores that the bench is given. --against DIR plays another server too (the `server` folder of another
// version, with its node_modules), in each turn beside this one, the two going first in turn, each on a copy
// of one world that DIR's code makes and this one reads as an older database: both against the same floor.
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {parseArgs} = require('node:util');
const {parseJson, writeJson} = require('../lib/wire');
const {Player, playerThread, startServer, percentile, ms} = require('./common');

const MOST_PLAYERS = 5000;
const MOST_SECONDS = 60;
const MOST_TURNS = 4;
// The players play from this many threads: a thread of a thousand players falls behind on a busy machine.
const THREADS = 8;
const FRIENDS = 20;
const LETTERS = 5;
const CARDS = 12;
const IN_CLANS = 0.6;
const CLAN_SIZES = {least: 3, most: 60};
// As many lines as a clan's room keeps. Rooms that began empty were nearly full by the load's second turn (at
// 2,000 players, a history of 17.9 KB in the median, 21.4 KB the most) and grew from turn to turn, while the
// floor's, taken before the load, was empty: full from the start, each is as long in every turn as the floor's.
const ROOM_LINES = 100;
const JOINS_MEASURED = 5;
const BURST = 500;
const BURST_SECONDS = 5;
const BOARD_ASKERS = 500;
const BOARD_TYPES = 12;
// The load runs this long before its answers are counted.
const WARM_SECONDS = 10;
const CLOSE_MS = 10000;
const PRACTICE_JOINS_EVERY = 16;
const FLOOR = path.join(__dirname, 'floor.js');
const MASTER = 2;
const VICE_MASTER = 1;
const PARTS = ['browse', 'chat', 'joins', 'pvp'];
// The weights of each kind of act, how a search goes on, and whether joins keep a clock of their own.
const REVIEW = {profile: 24, friends: 10, board: 8, clan: 12, mail: 8, pvp: 6, chat: 14, donation: 8, join: 6};
const WEIGHTS = {
  review: {weights: REVIEW, searches: 'cancel', clockJoins: false},
  bench: {weights: {profile: 3, friends: 1, board: 1, clan: 1, mail: 1, pvp: 0.5, chat: 1, donation: 0.5}, searches: 'match', clockJoins: true},
  'review-clock-joins': {weights: {...REVIEW, join: 0}, searches: 'cancel', clockJoins: true},
};

// The world's players, the clan of 60 first, as {device, code, clanId, isMaster, isViceMaster, rejoins,
// joinsPractice}
// in the order of their clans, made by the code of the server in `serverFolder`.
async function makeWorld(folder, count, serverFolder = path.join(__dirname, '..')) {
  const {GameServer} = require(path.join(serverFolder, 'lib', 'game_server'));
  const {generatePilot, SeededRandom} = require(path.join(serverFolder, 'lib', 'practice'));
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
      accounts.update(code, {name: `${account.name} ${at}`, save: withCards(account.save), sequence: 1, lastUpdate: now});
      players.push({device: `world-${at}`, code: String(code)});
      for (let letter = 0; letter < LETTERS; ++letter) server.mail.send(code, {message: `Letter ${letter} of the world`});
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
    const addMember = db.prepare('INSERT INTO clan_members (code, clanId, role, score, joined) VALUES (?, ?, ?, ?, ?)');
    const addLine = db.prepare(`INSERT INTO chat_messages (room, id, type, code, name, facebookId, appCenterId, contentType, content, time)
                                VALUES (?, ?, 0, ?, ?, '', '', 0, ?, ?)`);
    let next = 0;
    for (let size = CLAN_SIZES.most; next + size <= count * IN_CLANS; size = random.between(CLAN_SIZES.least, CLAN_SIZES.most)) {
      const clanId = Number(addClan.run(`World ${next}`, 'US', now, now).lastInsertRowid);
      players.slice(next, next + size).forEach((player, place) => {
        const role = place === 0 ? MASTER : place <= 2 && size > 8 ? VICE_MASTER : 0;
        addMember.run(player.code, clanId, role, random.between(0, 4000), now + place);
        Object.assign(player, {clanId, isMaster: role === MASTER, isViceMaster: role === VICE_MASTER, rejoins: place === size - 1});
      });
      for (let line = 0; line < ROOM_LINES; ++line) {
        const {code} = players[next + (line % size)];
        // The room as the clans name it.
        addLine.run(`clan:${clanId}`, crypto.randomUUID(), code, accounts.get(Number(code)).name, `hello ${line}`, now - ROOM_LINES + line);
      }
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
    player.joinsPractice = !player.clanId && at % PRACTICE_JOINS_EVERY === 0;
  });
  return {players, world};
}

// The saved game with cards of every ship, so that its player can give them.
function withCards(upload) {
  const save = parseJson(upload);
  const data = JSON.parse(save.data);
  data.listSpaceShipCard = Array(CARDS).fill(50);
  return writeJson({...save, data: JSON.stringify(data)});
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

// The members of the burst: of every clan but the clan of 60, all but the master and the one who rejoins.
function burstOf(players) {
  const [first] = players;
  return players.filter((player) => player.clanId && player.clanId !== first.clanId && !player.isMaster && !player.rejoins)
    .slice(0, BURST).map(({device}) => device);
}

// One stretch of the load on one server: the threads log their players in, play, and log out. Resolves to
// the answers as [kind, asked, ms, bytes], the requests asked and the thread's CPU time in the counted time, the
// players logged in and those dropped, and, on the server, what its quiet measures give.
async function stretch(target, {players, world}, {play, seconds, burst, boards, measureJoins, pinned}) {
  // The servers take two of the cores that the load may use, unless they have cores of their own.
  const threads = Math.max(1, Math.min(THREADS, os.availableParallelism() - (pinned ? 0 : 2)));
  const workers = shares(players, threads).map((part) => playerThread('world_players.js', {url: target.url, players: part, world}));
  const total = (messages, name) => messages.reduce((sum, message) => sum + message[name], 0);
  const all = () => Promise.all(workers.map((one) => one.next()));
  try {
    const logins = await all();
    const start = Date.now();
    const counted = start + WARM_SECONDS * 1000;
    const until = counted + seconds * 1000;
    const order = {...play, until, counted, boards};
    if (burst) order.burst = {devices: burstOf(players), at: counted + (seconds * 1000) / 2};
    for (const one of workers) one.send(order);
    await new Promise((resolve) => setTimeout(resolve, counted - Date.now()));
    const before = target.threadTimes();
    const results = await all();
    const after = target.threadTimes();
    const cpu = after.ran - before.ran;
    const ended = Date.now();
    const drops = await all();
    const figures = {
      answers: results.flatMap(({answers}) => answers),
      asked: total(results, 'asked'),
      cpuSeconds: cpu / 1e6,
      processSeconds: (after.process - before.process) / 1e6,
      waitedSeconds: (after.waited - before.waited) / 1e6,
      writeCalls: after.writeCalls - before.writeCalls,
      written: after.written - before.written,
      seconds: (Date.now() - counted) / 1000,
      connected: total(logins, 'connected'),
      dropped: total(drops, 'dropped'),
      burstAt: order.burst?.at,
      turns: await target.turns(counted, ended),
    };
    if (measureJoins) {
      figures.online = JSON.parse(await target.operator('status')).playersOnline;
      figures.joinCpu = await joinsOfClanOf60(target, workers[0], players.find(({rejoins}) => rejoins));
    }
    return figures;
  } finally {
    // A thread that failed closes nothing: it is stopped after a while all the same.
    for (const one of workers) {
      one.send({close: true});
      await Promise.race([one.next().catch(() => {}), new Promise((resolve) => setTimeout(resolve, CLOSE_MS))]);
      await one.stop();
    }
  }
}

// The thread's time for each of the joins of the clan of 60's last member, all its members online, and its
// time over as long a stretch without a join after each: the members hear of it only once their notices'
// window ends, while the server's own clocks run.
async function joinsOfClanOf60(server, first, member) {
  const costs = [];
  const quiet = [];
  for (let round = 0; round < JOINS_MEASURED; ++round) {
    first.send({leave: member.device});
    await first.next();
    const before = server.threadCpu();
    const started = performance.now();
    first.send({accept: member.device});
    const {heard} = await first.next();
    if (heard !== CLAN_SIZES.most - 1) throw new Error(`only ${heard} members heard of the join`);
    costs.push((server.threadCpu() - before) / 1000);
    const quietFrom = server.threadCpu();
    await new Promise((resolve) => setTimeout(resolve, performance.now() - started));
    quiet.push((server.threadCpu() - quietFrom) / 1000);
  }
  return {costs, quiet};
}

// One answer of the server to each request of the load, for the floor to give.
async function cannedAnswers(url, {players, world}) {
  const outside = await new Player(url).register(players.find((player) => !player.clanId).device);
  const rejoining = players.find((player) => player.rejoins && player.clanId !== players[0].clanId);
  const member = await new Player(url).register(rejoining.device);
  const master = await new Player(url).register(players.find((player) => player.clanId === rejoining.clanId && player.isMaster).device);
  const canned = {get_token: {event: 'get_token', fields: {token: 'x'.repeat(64), code: outside.code}}};
  const ask = async (probe, event, fields, answerEvent = event) => {
    const {answer} = await probe.ask(event, fields, 10000, answerEvent);
    canned[event] = {event: answerEvent, fields: answer};
  };
  // A board and a clan's record are as long as the board or the clan asked for: the floor answers each type
  // and each clan with its own.
  const askEach = async (probe, event, by, keys) => {
    const answers = {};
    for (const key of keys) answers[key] = (await probe.ask(event, {[by]: key}, 10000)).answer;
    canned[event] = {event, by, answers, fields: answers[keys[0]]};
  };
  await ask(outside, 'ping_', {}, 'pong_');
  await ask(outside, 'player_info', {code: world.codes[0]});
  await askEach(outside, 'leaderboard', 'type', Array.from({length: BOARD_TYPES}, (_, type) => type));
  await ask(outside, 'my_friends', {});
  await askEach(outside, 'clan_info', 'id', world.clanIds);
  // The mailbox as the load's players mostly find it: their games have said that they hold the letters that
  // waited, and letters come only with invitations.
  const {answer: letters} = await outside.ask('korvane_mail', {}, 10000);
  outside.socket.emit('korvane_mail_received', {ids: (letters?.listMailbox ?? []).map(({id}) => id)});
  await ask(outside, 'korvane_mail', {});
  await ask(outside, 'find_opponent', {goldBet: 0, spaceship: 1, waveCacheIndex: -1, waveCacheData: '', type: 0});
  await ask(outside, 'cancel_find_opponent', {type: 0});
  await ask(outside, 'clan_join_request', {id: world.practiceClanIds[0]});
  await outside.ask('clan_destroy_join_request', {});
  await ask(member, 'clan_join_chat', {type: 0});
  await ask(member, 'clan_chat', {type: 0, content: 'hello'});
  await ask(member, 'donate_request', {planeId: 10});
  await ask(member, 'donate', {chatId: 'none'});
  // The join of the load: he leaves, his master invites him back and he accepts.
  await ask(member, 'clan_leave', {});
  await ask(master, 'clan_invitation', {member: member.code});
  await ask(member, 'clan_invitation_accept', {clanId: rejoining.clanId});
  for (const player of [outside, member, master]) player.close();
  return canned;
}

// The kinds whose answers are read and whose status other than 0 is a refusal, and the refusals' names.
const REFUSABLE = ['chat', 'join'];
const REFUSED = {chat: {2: 'not in the room', 3: 'too soon'}, join: {2: 'no invitation', 3: 'no clan', 4: 'clan full', 5: 'in a clan'}};
function refusals({answers}, kind) {
  const statuses = answers.filter(([named, , , , status]) => named === kind && status !== undefined && status !== 0).map(([, , , , status]) => status);
  const named = [...new Set(statuses)].sort().map((status) => `${statuses.filter((one) => one === status).length} ${REFUSED[kind][status] ?? `status ${status}`}`);
  return named.length === 0 ? '0' : `${statuses.length} (${named.join(', ')})`;
}
const p99 = (list) => percentile(list.map((time) => (Number.isFinite(time) ? time : 1e9)), 0.99);
const unanswered = (list) => list.filter((time) => !Number.isFinite(time)).length;
const timesOf = (answers, keep = () => true) => answers.filter(keep).map(([, , time]) => time);
const cpuPerRequest = ({cpuSeconds, asked}) => (cpuSeconds * 1000) / Math.max(1, asked);
const sum = (list, field) => list.reduce((total, one) => total + one[field], 0);
const percentOf = (part, whole) => `${((part / whole) * 100).toFixed(0)}%`;
const longest = ({longest: turns}) => (turns.length === 0 ? 'none over 20 ms' : `${turns.slice(0, 5).join(', ')} ms (${turns.length} over 20 ms)`);
const loadAverage = () => os.loadavg().map((load) => load.toFixed(1)).join(' ');

async function step(count, {play, name, seconds, turns, burst, boards, cores, against}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-world-'));
  // With --against, the other server's code makes the world, and this one reads a copy of it as it reads an
  // older database.
  const world = await makeWorld(folder, count, against);
  const otherFolder = against && fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-world-'));
  if (otherFolder) fs.cpSync(folder, otherFolder, {recursive: true});
  // Every player comes from this one address.
  const settings = {clanPracticeSeconds: 2, pvpSearchSeconds: 3, connectionsPerAddress: count + 10, accountsPerAddressPerHour: count + 10};
  const korvane = await startServer(settings, {folder, cores});
  let other;
  let floorServer;
  const runs = {server: [], floor: [], other: []};
  const plan = {play: boards ? {...play, parts: []} : play, seconds, pinned: cores !== undefined, boards: boards ? world.players.slice(0, BOARD_ASKERS).map(({device}) => device) : []};
  try {
    if (otherFolder) other = await startServer(settings, {folder: otherFolder, main: path.join(against, 'main.js'), cores});
    const canned = await cannedAnswers(korvane.url, world);
    const floorFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-floor-'));
    fs.writeFileSync(path.join(floorFolder, 'canned.json'), JSON.stringify(canned));
    floorServer = await startServer({}, {folder: floorFolder, main: FLOOR, cores});
    for (let turn = 0; turn < turns; ++turn) {
      // The two servers take turns at going first.
      const others = () => (other ? stretch(other, world, plan).then((figures) => runs.other.push({...figures, load: loadAverage()})) : undefined);
      if (turn % 2 === 1) await others();
      runs.server.push({...(await stretch(korvane, world, {...plan, measureJoins: turn === turns - 1 && !boards})), load: loadAverage()});
      if (turn % 2 === 0) await others();
      runs.floor.push({...(await stretch(floorServer, world, plan)), load: loadAverage()});
    }
    if (burst) runs.burst = {...(await stretch(korvane, world, {...plan, burst: true})), load: loadAverage()};
  } finally {
    await korvane.stop();
    if (other) await other.stop();
    else if (otherFolder) fs.rmSync(otherFolder, {recursive: true, force: true});
    await floorServer?.stop();
  }
  report(count, boards ? 'boards' : name, runs, against);
}

function report(count, name, runs, against) {
  console.log(`${count} players, ${name === 'boards' ? `${BOARD_ASKERS} asking for a board every second` : name}:`);
  runs.server.forEach((server, turn) => {
    const floor = runs.floor[turn];
    const [mine, theirs] = [server, floor].map(({answers}) => timesOf(answers));
    const [perServer, perFloor] = [server, floor].map(cpuPerRequest);
    console.log(
      `  turn ${turn + 1}: the server p99 ${ms(p99(mine))} (p50 ${ms(percentile(mine, 0.5))}), the floor ${ms(p99(theirs))} ` +
        `(p50 ${ms(percentile(theirs, 0.5))}); the thread ${((server.cpuSeconds / server.seconds) * 100).toFixed(0)}% of a core, ` +
        `${perServer.toFixed(3)} ms a request, the floor ${((floor.cpuSeconds / floor.seconds) * 100).toFixed(0)}%, ` +
        `${perFloor.toFixed(3)} ms: ${(perServer / perFloor).toFixed(2)} times; ${server.asked} and ${floor.asked} requests; ` +
        `load average ${server.load} / ${floor.load}; ready but waiting for a core ${percentOf(server.waitedSeconds, server.seconds)} ` +
        `and ${percentOf(floor.waitedSeconds, floor.seconds)} of the time`,
    );
    const [wholeServer, wholeFloor] = [server, floor].map(({processSeconds, asked}) => cpuPerRequest({cpuSeconds: processSeconds, asked}));
    console.log(`    the whole process, all its threads: ${wholeServer.toFixed(3)} ms a request, the floor ${wholeFloor.toFixed(3)}: ` +
      `${(wholeServer / wholeFloor).toFixed(2)} times`);
    const [writesServer, writesFloor] = [server, floor].map(({writeCalls, written, asked}) => `${(writeCalls / asked).toFixed(2)} calls and ${(written / asked / 1024).toFixed(1)} KB`);
    console.log(`    the thread's writes a request: ${writesServer}, the floor ${writesFloor}`);
    console.log(
      `    logged in ${server.connected} and ${floor.connected}, dropped ${server.dropped} and ${floor.dropped}; ` +
        `unanswered ${unanswered(mine)} and ${unanswered(theirs)}`,
    );
    console.log(`    the loop's busiest second: ${percentOf(server.turns.busiest, 1)} and ${percentOf(floor.turns.busiest, 1)}; ` +
      `its longest turns: ${longest(server.turns)} and ${longest(floor.turns)}`);
    const paused = ({turns: {collector, full}, cpuSeconds}) => `${collector.toFixed(0)} ms (full collections ${full.toFixed(0)} ms), ${percentOf(collector / 1000, cpuSeconds)} of its time`;
    console.log(`    the collector paused the thread ${paused(server)}, and the floor's ${paused(floor)}`);
    const counts = ({answers}) => answers.reduce((byKind, [kind]) => byKind.set(kind, (byKind.get(kind) ?? 0) + 1), new Map());
    const [asked, floorAsked] = [server, floor].map(counts);
    console.log(`    requests by kind, server / floor: ${[...asked].map(([kind, count]) => `${kind} ${count} / ${floorAsked.get(kind) ?? 0}`).join(', ')}`);
    console.log(`    refused, server / floor: ${REFUSABLE.map((kind) => `${kind} ${refusals(server, kind)} / ${refusals(floor, kind)} of ${asked.get(kind) ?? 0} / ${floorAsked.get(kind) ?? 0}`).join(', ')}`);
  });
  const last = runs.server.at(-1);
  const kinds = [...new Set(last.answers.map(([kind]) => kind))];
  console.log(`  by kind, the last turn's p99 (server / floor): ${kinds.map((kind) => {
    const [mine, theirs] = [last, runs.floor.at(-1)].map(({answers}) => timesOf(answers, ([named]) => named === kind));
    return `${kind} ${ms(p99(mine))} / ${ms(p99(theirs))} of ${mine.length}`;
  }).join(', ')}`);
  const kb = (bytes) => `${(bytes / 1024).toFixed(1)}`;
  const sizes = (list) => `${kb(list.reduce((total, bytes) => total + bytes, 0) / Math.max(1, list.length))} (${kb(percentile(list, 0.5))}, ${kb(Math.max(0, ...list))})`;
  console.log(`  answer sizes by kind, the last turn's mean (median, largest) in KB, server / floor: ${kinds.map((kind) => {
    const [mine, theirs] = [last, runs.floor.at(-1)].map(({answers}) => answers.filter(([named, , time]) => named === kind && Number.isFinite(time)).map(([, , , bytes]) => bytes));
    return `${kind} ${sizes(mine)} / ${sizes(theirs)}`;
  }).join('; ')}`);
  runs.other.forEach((other, turn) => {
    const floor = runs.floor[turn];
    const times = timesOf(other.answers);
    const perOther = cpuPerRequest(other);
    console.log(`  turn ${turn + 1}, ${against}: p99 ${ms(p99(times))} (p50 ${ms(percentile(times, 0.5))}); the thread ` +
      `${((other.cpuSeconds / other.seconds) * 100).toFixed(0)}% of a core, ${perOther.toFixed(3)} ms a request: ` +
      `${(perOther / cpuPerRequest(floor)).toFixed(2)} times the floor, ${(perOther / cpuPerRequest(runs.server[turn])).toFixed(2)} times ` +
      `this server; ${other.asked} requests; load average ${other.load}; dropped ${other.dropped}, unanswered ${unanswered(times)}; ` +
      `writes a request ${(other.writeCalls / other.asked).toFixed(2)} calls and ${(other.written / other.asked / 1024).toFixed(1)} KB`);
  });
  const [allServer, allFloor] = [runs.server, runs.floor].map((list) => ({cpuSeconds: sum(list, 'cpuSeconds'), asked: sum(list, 'asked')}));
  const [wholeServer, wholeFloor] = [runs.server, runs.floor].map((list) => ({cpuSeconds: sum(list, 'processSeconds'), asked: sum(list, 'asked')}));
  console.log(`  over all turns: ${cpuPerRequest(allServer).toFixed(3)} ms of the thread a request, the floor ${cpuPerRequest(allFloor).toFixed(3)}: ` +
    `${(cpuPerRequest(allServer) / cpuPerRequest(allFloor)).toFixed(2)} times; of the whole process ${cpuPerRequest(wholeServer).toFixed(3)} ` +
    `and ${cpuPerRequest(wholeFloor).toFixed(3)}: ${(cpuPerRequest(wholeServer) / cpuPerRequest(wholeFloor)).toFixed(2)} times`);
  if (runs.other.length > 0) {
    const allOther = {cpuSeconds: sum(runs.other, 'cpuSeconds'), asked: sum(runs.other, 'asked')};
    console.log(`  over all turns, ${against}: ${cpuPerRequest(allOther).toFixed(3)} ms of the thread a request: ` +
      `${(cpuPerRequest(allOther) / cpuPerRequest(allFloor)).toFixed(2)} times the floor`);
  }
  if (runs.burst) {
    const {answers, burstAt, load} = runs.burst;
    const during = timesOf(answers, ([kind, asked]) => kind !== 'burst' && asked >= burstAt && asked < burstAt + BURST_SECONDS * 1000);
    const before = timesOf(answers, ([kind, asked]) => kind !== 'burst' && asked < burstAt);
    const joins = timesOf(answers, ([kind]) => kind === 'burst');
    const lost = answers.filter(([kind, asked, time]) => kind !== 'burst' && asked >= burstAt && asked < burstAt + BURST_SECONDS * 1000 && !Number.isFinite(time));
    const lostKinds = [...new Set(lost.map(([kind]) => kind))].map((kind) => `${lost.filter(([named]) => named === kind).length} ${kind}`);
    console.log(`  a burst of ${joins.length} joins at once: the others' p99 in the ${BURST_SECONDS} s after it ${ms(p99(during))} of ${during.length} ` +
      `(${lost.length === 0 ? 'all answered' : `unanswered: ${lostKinds.join(', ')}`}) ` +
      `(before it ${ms(p99(before))}); the joins' own p99 ${ms(p99(joins))}, ${unanswered(joins)} unanswered; load average ${load}; ` +
      `the loop's busiest second ${percentOf(runs.burst.turns.busiest, 1)}, its longest turns ${longest(runs.burst.turns)}`);
  }
  if (last.joinCpu) {
    const inMs = (list) => list.map((cost) => cost.toFixed(1)).join(', ');
    console.log(`  ${last.online} still online at the end; a join into the clan of 60: ` +
      `${inMs(last.joinCpu.costs)} ms of the server's thread (as long without a join: ${inMs(last.joinCpu.quiet)} ms)`);
  }
}

// What the players play, from --weights (a table by name, then changes as kind=N) and --mix.
function playOf(weightsOption, mixOption) {
  const [name, ...changes] = weightsOption.split(',');
  const table = WEIGHTS[name];
  if (!table) throw new Error(`--weights starts with one of ${Object.keys(WEIGHTS).join(', ')}`);
  const weights = {...table.weights};
  for (const change of changes) {
    const [kind, weight] = change.split('=');
    if (!(kind in REVIEW) || !(Number(weight) >= 0)) throw new Error(`--weights changes a kind of ${Object.keys(REVIEW).join(', ')} to a weight of 0 or more`);
    weights[kind] = Number(weight);
  }
  const parts = mixOption === 'all' ? PARTS : mixOption === 'beats' ? [] : mixOption.split(',');
  if (parts.some((part) => !PARTS.includes(part))) throw new Error(`--mix is all, beats, or a list of ${PARTS.join(', ')}`);
  return {...table, weights, parts};
}

async function main() {
  const {values} = parseArgs({
    options: {
      players: {type: 'string', default: '500,1000,2000,4000'},
      seconds: {type: 'string', default: '20'},
      mix: {type: 'string', default: 'all'},
      weights: {type: 'string', default: 'review'},
      turns: {type: 'string', default: '2'},
      burst: {type: 'boolean', default: false},
      boards: {type: 'boolean', default: false},
      cores: {type: 'string'},
      against: {type: 'string'},
    },
  });
  const play = playOf(values.weights, values.mix);
  const counts = values.players.split(',').map((count) => Math.min(MOST_PLAYERS, Math.max(60, Number(count) || 0)));
  const seconds = Math.min(MOST_SECONDS, Math.max(5, Number(values.seconds) || 20));
  const turns = Math.min(MOST_TURNS, Math.max(1, Number(values.turns) || 2));
  const name = `the weights "${values.weights}", the mix "${values.mix}"`;
  if (values.cores !== undefined && !/^\d+(-\d+)?(,\d+(-\d+)?)*$/.test(values.cores)) throw new Error('--cores is a list of cores, such as 2,3');
  const against = values.against === undefined ? undefined : path.resolve(values.against);
  if (against !== undefined && !fs.existsSync(path.join(against, 'main.js'))) throw new Error('--against is the folder of another server, which holds its main.js');
  for (const count of counts) await step(count, {play, name, seconds, turns, burst: values.burst, boards: values.boards, cores: values.cores, against});
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error);
    process.exit(1);
  },
);
