'use strict';
const assert = require('node:assert/strict');
const {spawn} = require('node:child_process');
const {once} = require('node:events');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const Database = require('better-sqlite3');
const {sendCommand} = require('../lib/operator_channel');
const {closeOnce, test, TEST_START, withServer} = require('./harness');

const MAIN = path.join(__dirname, '..', 'main.js');
const CLANS = 12;
const KILLS = 8;
const LAST_ROUND = /^week 1, phase 2, round 3$/;

// The server in a process of its own on `folder`, which the test can kill, on the day of the test's world.
async function startProcess(folder) {
  const options = ['--data', folder, '--port', '0', '--no-practice', '--calendar', TEST_START];
  const child = spawn(process.execPath, [MAIN, ...options], {stdio: ['ignore', 'pipe', 'ignore']});
  const exited = once(child, 'exit');
  const listening = new Promise((resolve, reject) => {
    exited.then(([code]) => reject(new Error(`the server stopped with ${code}`)));
    readline.createInterface({input: child.stdout}).on('line', (line) => line.startsWith('listening on ') && resolve());
  });
  try {
    await listening;
  } catch (error) {
    child.kill('SIGKILL');
    throw error;
  }
  return {
    child,
    async kill() {
      child.kill('SIGKILL');
      if (child.exitCode === null && child.signalCode === null) await exited;
    },
  };
}

// A world whose clans have fought the first week up to its last round, so that the next round settles it.
async function worldBeforeTheWeekEnds(folder) {
  await withServer(async ({register, operator, server}) => {
    for (let at = 0; at < CLANS; at++) {
      const master = await register(`device-${at}`);
      await master.upload(1, {name: `Master ${at}`, diamond: 500, levelValue: 30e15});
      assert.equal((await master.ask('clan_create', {avatar: 1, name: `Clan ${at}`, type: 0, requiredLevel: 0})).status, 0);
      assert.equal((await master.ask('clan_war_join', {})).status, 0);
      master.socket.close();
    }
    let stage = '';
    for (let round = 0; round < 10 && !LAST_ROUND.test(stage); round++) stage = await operator('clanwar', {text: 'next-round'});
    assert.match(stage, LAST_ROUND);
    // Copied through the server's own connection, write-ahead log and all: a checkpoint before a file copy
    // can be refused while the server's checkpoint thread holds the log, and the copy then lacks the week.
    fs.mkdirSync(folder, {mode: 0o700});
    server.db.prepare('VACUUM INTO ?').run(path.join(folder, 'server.db'));
  }, {practice: false});
}

// Each clan of the week has been paid its trophies once, and every fight is settled.
function weekPaidOnce(folder) {
  const db = new Database(path.join(folder, 'server.db'), {readonly: true, fileMustExist: true});
  try {
    const teams = db.prepare(`SELECT t.clanId, t.trophyBefore, t.trophyReward, t.settled, c.trophy
      FROM clan_war_teams t LEFT JOIN clan_war_trophies c USING (clanId) WHERE t.weekIndex = 1 ORDER BY t.clanId`).all();
    assert.equal(teams.length, CLANS);
    assert.deepEqual(teams.map(({settled}) => settled), Array(CLANS).fill(1), 'a team is left unsettled');
    assert.deepEqual(teams.map(({trophy}) => trophy), teams.map(({trophyBefore, trophyReward}) => trophyBefore + trophyReward));
    assert.equal(db.prepare('SELECT count(*) FROM clan_war_fights WHERE settled = 0').pluck().get(), 0);
    assert.equal(db.prepare('SELECT count(*) FROM clan_war_week_rewards').pluck().get(), CLANS);
    return teams.map(({trophy}) => trophy);
  } finally {
    db.close();
  }
}

// The round that ends the week pays each clan once however the server is killed while it moves: on half the
// runs at the first sight of a settled team in the database, on the others a few milliseconds after the
// command was sent, settled or not. A command that got no answer is given again, as the operator would.
test('a server killed during the operator\'s clan-war move pays the week once', {timeout: 120000}, async () => {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-kills-'));
  const prepared = path.join(base, 'prepared');
  const running = [];
  const nextRound = (folder) => sendCommand(folder, 'clanwar', {text: 'next-round'}).catch(() => undefined);
  const closeAll = closeOnce(async () => {
    for (const server of running) await server.kill();
    fs.rmSync(base, {recursive: true, force: true});
  });
  try {
    await worldBeforeTheWeekEnds(prepared);
    const paid = [];
    for (let kill = 0; kill < KILLS; kill++) {
      const folder = path.join(base, `run-${kill}`);
      fs.cpSync(prepared, folder, {recursive: true});
      const server = await startProcess(folder);
      running.push(server);
      const db = new Database(path.join(folder, 'server.db'), {readonly: true, fileMustExist: true});
      const settledTeams = db.prepare('SELECT count(*) FROM clan_war_teams WHERE settled = 1').pluck();
      const sentAt = performance.now();
      const onSight = kill % 2 === 0;
      const killAt = sentAt + (onSight ? 5000 : kill);
      const moving = nextRound(folder);
      // The database is watched closely 2 ms at a time; between those the command's request, which leaves from
      // this thread, gets its turn.
      let due = false;
      while (!due) {
        const turnEnd = performance.now() + 2;
        while (!due && performance.now() < turnEnd) due = performance.now() >= killAt || (onSight && settledTeams.get() > 0);
        if (!due) await new Promise(setImmediate);
      }
      await server.kill();
      db.close();
      const answered = await moving;

      const again = await startProcess(folder);
      running.push(again);
      if (answered === undefined) await nextRound(folder);
      await sendCommand(folder, 'clanwar', {text: 'status'});
      await again.kill();
      paid.push(weekPaidOnce(folder));
    }
    assert.deepEqual(new Set(paid.map(String)).size, 1, 'the runs paid differently');
  } finally {
    await closeAll();
  }
});

// The tool's help names every command that the server runs, and only those: a command left out is one that an
// operator never learns of, and one named that the server lacks is refused as unknown.
test("the operator's help names each command that the server has, and none that it lacks", async () => {
  const root = path.join(__dirname, '..');
  const sources = (folder) => fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) => {
    const full = path.join(folder, entry.name);
    return entry.isDirectory() ? sources(full) : entry.name.endsWith('.js') ? [full] : [];
  });
  const registered = new Set([...sources(path.join(root, 'features')), ...sources(path.join(root, 'lib'))].flatMap((file) =>
    [...fs.readFileSync(file, 'utf8').matchAll(/(?:\.command|#operator\.add)\('([a-z][a-z-]*)'/g)].map(([, name]) => name)));
  assert.ok(registered.size > 30, `only ${registered.size} commands found: the search has lost its way`);
  const help = await new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(root, 'operator.js'), '--help'], {stdio: ['ignore', 'pipe', 'inherit']});
    let out = '';
    child.stdout.on('data', (chunk) => (out += chunk));
    child.on('error', reject);
    child.on('exit', () => resolve(out));
  });
  const named = new Set([...help.matchAll(/^ {2}([a-z][a-z-]*)/gm)].map(([, name]) => name));
  assert.deepEqual([...registered].filter((name) => !named.has(name)).sort(), [], 'commands that the help leaves out');
  assert.deepEqual([...named].filter((name) => !registered.has(name)).sort(), [], 'commands in the help that the server lacks');
});

// What the operator's commands answer counts in words that agree with the count: one of a thing, not "1 players".
test("the operator's answers of one thing name it in the singular", () =>
  withServer(async ({register, operator}) => {
    const player = await register('device-one');
    await player.upload(1, {name: 'Bo', diamond: 500, levelValue: 30e15});
    await player.ask('clan_create', {name: 'Los Lobos', avatar: 3, type: 0, requiredLevel: 0});
    const {socialToken} = await player.ask('social_sign_up', {name: 'Bo Social', password: 'secret-1'});
    await player.ask('social_share', {socialToken, link: 'https://korvane.test/', shareId: '9b2e4c1a-7d3f-4e8b-a1c2-5f6e7d8c9b0a'});
    const code = String(player.code);
    const cases = [
      ['social-posts', {text: 'Bo Social'}, /^1 post$/],
      ['giftcode', {text: 'ONEUSE', item: ['2:10'], uses: '1'}, /^gift code made for 1 player$/],
      ['tournament', {text: 'open', days: '1'}, /^tournament \d+ runs for 1 day$/],
      ['tournament', {text: 'tickets', to: code, tickets: '1'}, new RegExp(`^${code} holds 1 ticket$`)],
      ['tournament', {text: 'wins', to: code, wins: '1'}, new RegExp(`^${code} holds 1 win$`)],
      ['vip', {to: code, points: '1'}, /^1 point$/],
      ['coop-season', {to: code, points: '1'}, new RegExp(`^${code}: 1 point, `)],
      ['clan-points', {to: code, medals: '1'}, /, 1 medal$/],
    ];
    for (const [command, options, said] of cases) assert.match(await operator(command, options), said, command);
  }, {practice: false}));
