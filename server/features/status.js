// What the operator can ask of the running server itself.
'use strict';

const MIB = 1024 * 1024;

module.exports = (server) => {
  server.command('status', () => {
    const {rss, heapUsed} = process.memoryUsage();
    const players = new Set(server.online().map(({code}) => code));
    return JSON.stringify({
      playersOnline: players.size,
      connections: server.connections(),
      memoryMiB: Math.round(rss / MIB),
      heapMiB: Math.round(heapUsed / MIB),
    });
  });
};
