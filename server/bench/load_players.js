// A worker thread of load.js: its share of the players, who log in, then beat and ask until told to stop.
'use strict';
const {parentPort, workerData} = require('node:worker_threads');
const {Player} = require('./common');

const JOINING_AT_ONCE = 50;
const HEARTBEAT_MS = 5000;
// As a player who browses: a profile every two seconds, and a board as often as the game lets him reload one.
const PROFILE_EVERY_MS = 2000;
const BOARD_EVERY_MS = 10000;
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
  const asks = [['profile', PROFILE_EVERY_MS, () => ['player_info', {code: pick(codes)}]]];
  if (Number.isFinite(probe.ms)) {
    asks.push(['board', BOARD_EVERY_MS, () => ['leaderboard', {type: Math.floor(Math.random() * BOARD_TYPES)}]]);
  }
  parentPort.postMessage({
    connected: players.filter(({code}) => code).length,
    features: asks.map(([kind, every]) => `${kind}s every ${every / 1000} s`),
  });

  const duration = await new Promise((resolve) => parentPort.once('message', ({go}) => resolve(go)));
  const end = performance.now() + duration;
  const times = {heartbeat: [], ...Object.fromEntries(asks.map(([kind]) => [kind, []]))};
  // Every answer to the players who browse, their heartbeats too.
  const busiest = [];
  const isBusy = new Set(players.slice(0, active));

  async function beat(player) {
    await pause(Math.random() * HEARTBEAT_MS);
    while (performance.now() < end) {
      const {ms} = await player.ask('ping_', {}, PATIENCE_MS, 'pong_');
      times.heartbeat.push(ms);
      if (isBusy.has(player)) busiest.push(ms);
      await pause(HEARTBEAT_MS);
    }
  }

  async function keepAsking(player, [kind, every, request]) {
    await pause(Math.random() * every);
    while (performance.now() < end) {
      const [event, fields] = request();
      const {ms} = await player.ask(event, fields, PATIENCE_MS);
      times[kind].push(ms);
      busiest.push(ms);
      await pause(every);
    }
  }

  const askers = players.slice(0, active).flatMap((player) => asks.map((ask) => keepAsking(player, ask)));
  await Promise.all([...players.map(beat), ...askers]);
  players.forEach((player) => player.close());
  parentPort.postMessage({times, busiest});
}

main().catch((error) => parentPort.postMessage({error: error.stack}));
