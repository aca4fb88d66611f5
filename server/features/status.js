// What the operator can ask of the running server itself.
'use strict';
const fs = require('node:fs');

const MIB = 1024 * 1024;
// Where the system counts the main thread's own time on a core, in nanoseconds; elsewhere the whole
// process's time stands in for it.
const SCHEDULER_FIGURES = `/proc/self/task/${process.pid}/schedstat`;

function threadCpuMicroseconds() {
  try {
    return Math.round(Number(fs.readFileSync(SCHEDULER_FIGURES, 'utf8').split(' ')[0]) / 1000);
  } catch {
    const {user, system} = process.cpuUsage();
    return user + system;
  }
}

module.exports = (server) => {
  server.command('status', () => {
    const {rss, heapTotal, heapUsed, arrayBuffers} = process.memoryUsage();
    const players = new Set(server.online().map(({code}) => code));
    return JSON.stringify({
      playersOnline: players.size,
      connections: server.connections(),
      memoryMiB: Math.round(rss / MIB),
      heapMiB: Math.round(heapUsed / MIB),
      // What the collector holds for its heap, the dead objects that it has yet to collect among them.
      heapHeldMiB: Math.round(heapTotal / MIB),
      // Buffers, outside the heap: most are what was read of messages and what waits to be written.
      buffersMiB: Math.round(arrayBuffers / MIB),
      // The bytes of the messages that wait to be handled, and the most that ever waited.
      queuedBytes: server.queuedBytes().now,
      mostQueuedBytes: server.queuedBytes().most,
      // The same of what waits to be written to the connections.
      unsentBytes: server.unsentBytes().now,
      mostUnsentBytes: server.unsentBytes().most,
      // The CPU time of the thread that serves the games so far, for a bench that measures what one request
      // costs it.
      cpuMicroseconds: threadCpuMicroseconds(),
    });
  });
};
