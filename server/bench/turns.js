// Loaded into a bench's server before its own script (node --require): notes in turns.log of its data folder,
// once a second, how busy its thread's loop was in that second, each turn of the loop that held a timer
// back longer than LONG_MS, and the pauses of the collector that began in it, so that a bench can tell a
// thread that stalls now and then from one that is busy for whole seconds, and the collector's share of its
// time. One line a second: {at, busy, long: [[at, ms], ...], collector: ms, full: ms}, `at` by the wall clock in
// ms, `full` the part of `collector` that full collections took.
// A worker thread of the server (the one that copies the log) is given the same options, and notes nothing:
// failing to find the data folder there once ended that thread.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {PerformanceObserver, constants, performance} = require('node:perf_hooks');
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
  let collector = 0;
  let full = 0;
  new PerformanceObserver((entries) => {
    for (const {duration, detail} of entries.getEntries()) {
      collector += duration;
      if (detail?.kind === constants.NODE_PERFORMANCE_GC_MAJOR) full += duration;
    }
  }).observe({entryTypes: ['gc']});
  let counted = performance.eventLoopUtilization();
  setInterval(() => {
    const now = performance.eventLoopUtilization();
    const busy = performance.eventLoopUtilization(now, counted).utilization;
    counted = now;
    const line = {at: Math.round(wallClock()), busy: Number(busy.toFixed(2)), long, collector: Number(collector.toFixed(1)), full: Number(full.toFixed(1))};
    fs.appendFileSync(file, `${JSON.stringify(line)}\n`);
    long = [];
    collector = 0;
    full = 0;
  }, 1000).unref();
}

if (isMainThread) noteTurns();
