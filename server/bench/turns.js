// Loaded into a bench's server before its own script (node --require): notes in turns.log of its data folder,
// once a second, how busy its thread's loop was in that second and each turn of the loop that held a timer
// back longer than LONG_MS, so that a bench can tell a thread that stalls now and then from one that is
// busy for whole seconds. One line a second: {at, busy, long: [[at, ms], ...]}, `at` by the wall clock in ms.
// A worker thread of the server (the one that copies the log) is given the same options, and notes nothing:
// failing to find the data folder there once ended that thread.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {performance} = require('node:perf_hooks');
const {isMainThread} = require('node:worker_threads');

const TICK_MS = 5;
const LONG_MS = 20;
const data = process.argv[process.argv.indexOf('--data') + 1];
const file = path.join(data, 'turns.log');
const wallClock = () => performance.timeOrigin + performance.now();

function noteTurns() {
  let long = [];
  let last = performance.now();
  setInterval(() => {
    const now = performance.now();
    if (now - last > LONG_MS) long.push([Math.round(performance.timeOrigin + last), Math.round(now - last)]);
    last = now;
  }, TICK_MS).unref();
  let counted = performance.eventLoopUtilization();
  setInterval(() => {
    const now = performance.eventLoopUtilization();
    const busy = performance.eventLoopUtilization(now, counted).utilization;
    counted = now;
    fs.appendFileSync(file, `${JSON.stringify({at: Math.round(wallClock()), busy: Number(busy.toFixed(2)), long})}\n`);
    long = [];
  }, 1000).unref();
}

if (isMainThread) noteTurns();
