// A worker thread of load.js: its share of the players, who log in, then beat and ask until told to stop.
'use strict';
const {parentPort, workerData} = require('node:worker_threads');
const {Player} = require('./common');

const JOINING_AT_ONCE = 50;
const HEARTBEAT_MS = 5000;
const ASK_EVERY_MS = 1000;
const PATIENCE_MS = 10000;
const BOARD_TYPES = 12;

const pause = (wait) => new Promise((resolve) => setTimeout(resolve, wait));
const pick = (list) => list[Math.floor(Math.random() * list.length)];

async function main() {
  const {url, from, count, active, pilots} = workerData;
  const players = [];
  for (let at = 0; at < count; at += JOINING_AT_ONCE) {
    const group = Array.from({length: Math.min(JOINING_AT_ONCE, count - at)}, (_, index) =>
      new Player(url).register(`load-${from + at + index}`),
    );
    players.push(...(await Promise.all(group)));
  }
  const codes = [...pilots, ...players.map(({code}) => code).filter(Boolean)];

  // Boards are asked for only where a feature answers them.
  const probe = await players[0].ask('leaderboard', {type: 3}, 2000);
  const asks = [['profile', () => ['player_info', {code: pick(codes)}]]];
  if (Number.isFinite(probe.ms)) asks.push(['board', () => ['leaderboard', {type: Math.floor(Math.random() * BOARD_TYPES)}]]);
  parentPort.postMessage({connected: players.filter(({code}) => code).length, features: asks.map(([kind]) => kind)});

  const duration = await new Promise((resolve) => parentPort.once('message', ({go}) => resolve(go)));
  const end = performance.now() + duration;
  const times = {heartbeat: [], ...Object.fromEntries(asks.map(([kind]) => [kind, []]))};

  async function beat(player) {
    await pause(Math.random() * HEARTBEAT_MS);
    while (performance.now() < end) {
      times.heartbeat.push((await player.ask('ping_', {}, PATIENCE_MS, 'pong_')).ms);
      await pause(HEARTBEAT_MS);
    }
  }

  async function askAround(player) {
    await pause(Math.random() * ASK_EVERY_MS);
    for (let turn = 0; performance.now() < end; turn++) {
      const [kind, request] = asks[turn % asks.length];
      const [event, fields] = request();
      times[kind].push((await player.ask(event, fields, PATIENCE_MS)).ms);
      await pause(ASK_EVERY_MS / asks.length);
    }
  }

  await Promise.all([...players.map(beat), ...players.slice(0, active).map(askAround)]);
  players.forEach((player) => player.close());
  parentPort.postMessage({times});
}

main().catch((error) => parentPort.postMessage({error: error.stack}));
