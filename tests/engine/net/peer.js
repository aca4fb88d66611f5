// A Socket.IO server that misbehaves on request, with a few web pages beside it.
// Usage: node peer.js [--held] [KEY CERTIFICATE]
// The peer pings every 100 ms, counts the pongs as they come, and ends a connection whose pong is a minute late,
// longer than a busy machine holds either side off its core. The held one tells a client to expect a ping each
// second but never pings and never ends a connection itself, so that only the client's clock can end one.
'use strict';
const fs = require('node:fs');
const {Server} = require('../../../server/node_modules/socket.io');

const PICTURE = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==',
  'base64',
);

function serve(request, response) {
  console.log(`GET ${request.url}`);
  if (request.url === '/text') return response.end('hello');
  if (request.url === '/to-file') return response.writeHead(302, {location: 'file:///etc/passwd'}).end();
  if (request.url.startsWith('/ann/picture')) return response.end(PICTURE);
  // Match waves newer than any game, whose bundle is missing or is not a bundle of wave sets.
  if (request.url === '/lost/pvpversion' || request.url === '/unreadable/pvpversion') return response.end('4000000000\n');
  if (request.url === '/unreadable/pvpdata') return response.end('a: {extends: ui/button}\n');
  // A page that a client which names its ETag already has.
  if (request.url === '/tagged') {
    const has = request.headers['if-none-match'] === '"v1"';
    return response.writeHead(has ? 304 : 200, {etag: '"v1"'}).end(has ? undefined : 'tagged');
  }
  if (request.url !== '/never') response.writeHead(404).end();
}

const held = process.argv[2] === '--held';
const [key, cert] = process.argv.slice(held ? 3 : 2).map((file) => fs.readFileSync(file));
const web = key ? require('node:https').createServer({key, cert}, serve) : require('node:http').createServer(serve);

const io = new Server(web, {transports: ['websocket'], pingInterval: 100, pingTimeout: held ? 900 : 60000});
// Before the first ping is due: the connection's heartbeat is stopped where it is started.
if (held) {
  io.engine.on('connection', (connection) => {
    clearTimeout(connection.pingIntervalTimer);
    connection.schedulePing = connection.resetPingTimeout = () => {};
  });
}
io.on('connection', (socket) => {
  socket.emit('query', socket.handshake.query);
  let pongs = 0;
  socket.conn.on('packet', ({type}) => type === 'pong' && console.log(`pong ${++pongs}`));
  // A barrier may carry the game's clock before its acknowledgement, and a word of the clock has none.
  let clock = '';
  socket.on('barrier', (...fields) => {
    if (typeof fields[0] === 'string') clock = fields[0];
    if (typeof fields.at(-1) === 'function') fields.at(-1)();
  });
  socket.on('clock', () => socket.emit('echo', clock));
  socket.on('raw', (packet) => socket.conn.write(packet));
  socket.on('huge', () => socket.emit('echo', 'x'.repeat(5 << 20)));
  // Echoes of 3 MiB each, numbered.
  socket.on('flood', (count) => {
    for (let at = 0; at < count; at++) socket.emit('echo', `${at} `.padEnd(3 << 20, 'x'));
  });
  socket.on('echo', (payload) => socket.emit('echo', payload));
  socket.on('hang-up', () => socket.conn.close());
  socket.on('freeze', () => Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0));
  // As a process held off its core: it reads nothing for that long, and then what it holds.
  socket.on('stall', (milliseconds) => Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, milliseconds));
});

web.listen(0, key ? '127.0.0.2' : '127.0.0.1', () => console.log(`listening on ${web.address().port}`));
