// A worker thread that plays one ordinary player while the main thread floods or loads the server: it asks
// for its profile every `every` ms and sends back how long each answer took, and whether it was disconnected.
// It has an event loop of its own, so the flooders' work on this side does not count against the server.
'use strict';
const {parentPort, workerData} = require('node:worker_threads');
const {Player} = require('./common');

async function main() {
  const {url, deviceId, every} = workerData;
  const player = await new Player(url).register(deviceId);
  const times = [];
  let disconnected = false;
  player.socket.once('disconnect', (reason) => (disconnected = reason !== 'io client disconnect'));
  let running = true;
  parentPort.on('message', () => {
    running = false;
  });
  parentPort.postMessage({ready: true});
  while (running) {
    const started = performance.now();
    const {ms} = await player.ask('player_info', {code: player.code}, 5000);
    times.push(ms);
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, every - (performance.now() - started))));
  }
  player.close();
  parentPort.postMessage({times, disconnected});
}

main().catch((error) => parentPort.postMessage({error: error.stack}));
