'use strict';
const assert = require('node:assert/strict');
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {io} = require('socket.io-client');
const {sendCommand} = require('../lib/operator_channel');
const {askBeforeHeld, assertRefillAcrossSetBack, closeOnce, test, until, withServer} = require('./harness');

const MAIN = path.join(__dirname, '..', 'main.js');

// A server in a process of its own, so that it can be killed: nothing runs after its last commit. Its calendar
// starts at the minute given of a set day, each start's a minute past the last's, far from where a day turns and
// from a ticket's hour: neither the machine's date nor a slow machine then refills a ticket between two counts.
// Its games are this process's, which a busy machine can hold off its core between a connection and its join
// past the server's short time for one: the server gives them all the time they take.
async function startServer(folder, minute) {
  const calendar = `2030-03-04T10:${String(minute).padStart(2, '0')}:00`;
  const args = [MAIN, '--data', folder, '--port', '0', '--no-practice', '--calendar', calendar, '--setting', 'firstRequestMilliseconds=0'];
  const child = spawn(process.execPath, args, {stdio: ['ignore', 'pipe', 'inherit']});
  // Listened for from the start, so that a second kill, as at the test's end, has the exit that came.
  const exited = new Promise((resolve) => child.once('exit', resolve));
  let killed;
  const kill = () => (killed ??= (child.kill('SIGKILL'), exited));
  let output = '';
  child.stdout.setEncoding('utf8');
  for await (const chunk of child.stdout) {
    output += chunk;
    const url = output.match(/listening on (\S+)/)?.[1];
    if (url) return {url, kill};
  }
  throw new Error(`the server did not start: ${output}`);
}

// A game that asks and waits for the answer, or for a push that comes later.
async function gameOf(url, deviceId, name) {
  const socket = io(url, {transports: ['websocket'], reconnection: false, forceNew: true});
  const received = [];
  socket.onAny((event, fields) => received.push({event, fields}));
  const ask = async (event, fields) => {
    const from = received.length;
    socket.emit(event, fields);
    await socket.emitWithAck('barrier');
    return received.slice(from).findLast((message) => message.event === event)?.fields;
  };
  const waitFor = async (event) => {
    const from = received.length;
    const found = () => received.slice(from).find((message) => message.event === event);
    await until(found);
    return found().fields;
  };
  const {code} = await ask('get_token', {deviceId});
  await ask('update_player', {sequence: 1, player: {name, data: '{}'}});
  return {code, ask, waitFor, tickets: async () => (await ask('mega_tournament_info', {})).info.ticket, close: () => socket.close()};
}

const MEGA = {goldBet: 0, spaceship: 1, waveCacheIndex: 2, waveCacheData: '1,2,3', type: 1};
async function openMatch(a, b) {
  const ready = [a.waitFor('wait_for_ready'), b.waitFor('wait_for_ready')];
  await a.ask('find_opponent', MEGA);
  await b.ask('find_opponent', MEGA);
  await Promise.all(ready);
}

test('the tickets of a tournament match that a killed server left open come back at the next start, once', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-tournament-'));
  let server = await startServer(folder, 0);
  const games = [];
  const closeAll = closeOnce(async () => {
    for (const game of games) game.close();
    await server.kill();
    fs.rmSync(folder, {recursive: true});
  });
  const join = async () => {
    for (const game of games.splice(0)) game.close();
    games.push(await gameOf(server.url, 'device-a', 'Ana'), await gameOf(server.url, 'device-b', 'Bo'));
    return games;
  };
  try {
    await sendCommand(folder, 'tournament', {text: 'open', days: '2'});
    let [a, b] = await join();
    // A match played to its end keeps its tickets.
    await openMatch(a, b);
    const ended = a.waitFor('end_game');
    await a.ask('player_ready', {});
    await b.ask('player_ready', {});
    await b.ask('player_died', {});
    await ended;
    await openMatch(a, b);
    assert.deepEqual([await a.tickets(), await b.tickets()], [3, 3]);

    await server.kill();
    server = await startServer(folder, 1);
    [a, b] = await join();
    assert.deepEqual([await a.tickets(), await b.tickets()], [4, 4]);
    await server.kill();
    server = await startServer(folder, 2);
    [a, b] = await join();
    assert.deepEqual([await a.tickets(), await b.tickets()], [4, 4]);
  } finally {
    await closeAll();
  }
});

test("a calendar set back or forward under a tournament's refill gives its next ticket an hour after the set back, not after its old time", () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-03-04T10:00:00'});
    await operator('tournament', {text: 'open', days: '3'});
    const player = await register('tickets');
    await operator('calendar', {text: '2030-03-04T13:00:00'});
    await operator('tournament', {text: 'tickets', to: player.code, tickets: '3'});
    await assertRefillAcrossSetBack(operator, async () => (await player.ask('mega_tournament_info', {})).info);
  }, {practice: false}));

// A claim sent a second before the tournament closed, which a server held by others' work reads after the close,
// is judged by when it came.
test('a reward claimed just before the tournament closed is paid, though a server held meanwhile reads the claim after', () =>
  withServer(async ({server, register, operator}) => {
    await operator('tournament', {text: 'open', days: '1'});
    const player = await register('claimer');
    await operator('tournament', {text: 'wins', to: player.code, wins: '1'});
    const {endTime} = server.db.prepare('SELECT endTime FROM mega_tournaments').get();
    const claim = await askBeforeHeld(server, player, endTime, 'mega_tournament_claim', {key: 1, bonus: false});
    assert.deepEqual([claim.status, claim.key], [0, 1]);
  }, {practice: false, stillCalendar: false}));

// The operator's tickets and wins of a player stay a 32-bit count, which the game reads: past one it dropped the
// tournament's record, and its lobby showed no rewards and that the server had not answered.
test("the operator's tickets and wins of a player stay within what the game reads", () =>
  withServer(async ({register, operator}) => {
    await operator('tournament', {text: 'open', days: '1'});
    const player = await register('counted');
    for (const [name, value] of [['tickets', '2147483648'], ['wins', '2147483648'], ['tickets', '9007199254740991'], ['wins', '-1']]) {
      await assert.rejects(operator('tournament', {text: name, to: player.code, [name]: value}), /from 0 to 2147483647/, `${name} ${value}`);
    }
    await operator('tournament', {text: 'tickets', to: player.code, tickets: '2147483647'});
    await operator('tournament', {text: 'wins', to: player.code, wins: '2147483647'});
    const {info} = await player.ask('mega_tournament_info', {});
    assert.deepEqual([info.ticket, info.win], [2147483647, 2147483647]);
  }, {practice: false}));
