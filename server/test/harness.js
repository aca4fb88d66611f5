// A server on a fresh folder, and players that talk to it through the real client library.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {io} = require('socket.io-client');
const {GameServer} = require('../lib/game_server');
const {Session} = require('../lib/session');
const {sendCommand} = require('../lib/operator_channel');
const {HoldingWrites} = require('./kept_answers');

class Player {
  received = [];

  // `query` goes with the connection's handshake.
  constructor(url, query) {
    this.socket = io(url, {transports: ['websocket'], reconnection: false, forceNew: true, query});
    this.socket.onAny((event, fields) => this.received.push({event, fields}));
  }

  // Resolves once the server has handled all that was sent.
  settle() {
    return this.socket.timeout(10000).emitWithAck('barrier');
  }

  last(event) {
    return this.received.findLast((message) => message.event === event)?.fields;
  }

  // Resolves to the answer, or to undefined if there is none.
  async ask(event, fields) {
    this.received = [];
    this.socket.emit(event, fields);
    await this.settle();
    return this.last(event);
  }

  upload(sequence, player) {
    return this.ask('update_player', {sequence, player: {data: '{"spinTickets":1}', ...player}});
  }
}

// A test's server, whose calendar stands still but where the test sets it: what a busy machine slows (a
// password's hash, a turn of the server's own clock) moves none of the times that the test sets between.
function openServer(folder, options = {}) {
  return new GameServer(folder, {stillCalendar: true, ...options});
}

// Sets the calendar of `server` to the second that begins `seconds` after where it stands.
function moveCalendar(server, seconds) {
  const second = (Math.ceil(server.calendar.now() / 1000) + seconds) * 1000;
  const local = new Date(second - new Date(second).getTimezoneOffset() * 60000);
  server.calendar.set(local.toISOString().slice(0, 19));
}

// Runs body({url, folder, server, connect, register, operator, restart}) against a server of its own, made
// by openServer with these options of GameServer, and fails when a request that keeps no answer changed what a
// player holds (kept_answers.js). restart() stops the server and starts another on the same folder, which later
// connections reach, and resolves to it; `between`, if given, runs while no server is open.
async function withServer(body, given = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-server-'));
  const holdings = new HoldingWrites();
  const statementLog = (sql, event) => {
    given.statementLog?.(sql, event);
    holdings.record(sql, event);
  };
  const options = {...given, statementLog};
  let server = openServer(folder, options);
  let url = await server.listen(0, '127.0.0.1');
  const restart = async (between) => {
    await server.close();
    await between?.();
    server = openServer(folder, options);
    url = await server.listen(0, '127.0.0.1');
    return server;
  };
  const connect = async (query) => {
    const player = new Player(url, query);
    await player.settle();
    return player;
  };
  const register = async (deviceId, query) => {
    const player = await connect(query);
    const {token, code} = await player.ask('get_token', {deviceId});
    return Object.assign(player, {token, code});
  };
  const operator = (command, options = {}) => sendCommand(folder, command, options);
  try {
    await body({url, folder, server, connect, register, operator, restart});
    assert.deepEqual(holdings.unkept(server), [], 'requests that change what a player holds and keep no answer');
  } finally {
    await server.close();
    fs.rmSync(folder, {recursive: true});
  }
}

// Every test player comes from the loopback range, which the limits count as one address. Within `body`, a
// player whose connection names an address in its query (`{from}`) counts as coming from there.
async function withAddressesOfQuery(body) {
  const described = Object.getOwnPropertyDescriptor(Session.prototype, 'address');
  Object.defineProperty(Session.prototype, 'address', {
    configurable: true,
    get() {
      return this.query.from ?? described.get.call(this);
    },
  });
  try {
    await body();
  } finally {
    Object.defineProperty(Session.prototype, 'address', described);
  }
}

// Runs `body` and resolves to what counts the messages that the server encoded meanwhile, of an event and
// whose fields fit: a message to many is encoded once.
async function encodedDuring(body) {
  const {Encoder} = require('../lib/wire').parser;
  const {encode} = Encoder.prototype;
  const messages = [];
  Encoder.prototype.encode = function (packet) {
    messages.push(packet.data ?? []);
    return encode.call(this, packet);
  };
  try {
    await body();
  } finally {
    Encoder.prototype.encode = encode;
  }
  return (event, fits = () => true) => messages.filter(([name, fields]) => name === event && fits(fields)).length;
}

module.exports = {encodedDuring, moveCalendar, openServer, withAddressesOfQuery, withServer};
