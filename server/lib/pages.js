// The texts that anybody may download over HTTP, served under the limits of the game's sockets:
// - the requests of one connection are answered one at a time, each once the answer before has been written,
//   so that a client that pipelines and never reads holds one answer; one that pipelines more than a few is
//   cut off, since a game never does;
// - those of one network address are handled at the rate of one socket, taking turns with the sockets'
//   messages (an Inbox of the address, kept a while after its last connection has gone);
// - what waits to be written counts under the bounds of unsent bytes (unsent.js).
// A published text, such as a bundle of tables, is kept encoded with its ETag, so that the database is not
// read for it and a game that has it is answered 304 without it.
'use strict';
const crypto = require('node:crypto');
const {Inbox} = require('./inbox');
const {addressOf, originOf} = require('./session');

const PIPELINED_MOST = 8;
const TYPE = 'text/plain; charset=utf-8';

class Pages {
  #settings;
  #unsent;
  #log;
  #cutOff;
  #texts = new Map(); // path -> read(origin), or {body, etag} of a published text
  // By address: its inbox and its open connections.
  #ofAddress = new Map(); // address -> {inbox, connections}
  #connections = new WeakMap(); // TCP socket -> {address, waiting, writing, writer}

  // `log(text, address)` writes a line of the log.
  // `cutOff(address)` hears of each connection cut off.
  constructor(settings, unsent, log, cutOff = () => {}) {
    this.#settings = settings;
    this.#unsent = unsent;
    this.#log = log;
    this.#cutOff = cutOff;
  }

  // `read` gets the address under which the server was reached, and returns the text, or nothing where there
  // is none.
  serve(pathName, read) {
    this.#texts.set(pathName, read);
  }

  // A text that stays as it is until it is published again; undefined takes it away.
  publish(pathName, text) {
    if (text === undefined) return this.#texts.delete(pathName);
    const body = Buffer.from(text);
    const etag = `"${crypto.createHash('sha256').update(body).digest('base64url').slice(0, 27)}"`;
    this.#texts.set(pathName, {body, etag});
  }

  // A request, which `serve(request, response)` answers in its turn, returning the bytes of its answer that
  // count as unsent until it has been written.
  add(request, response, serve) {
    const connection = this.#connectionOf(request.socket);
    if (connection.waiting.length >= PIPELINED_MOST) {
      this.#log(`cut off a client at ${connection.address}: it pipelined more than ${PIPELINED_MOST} requests`, connection.address);
      this.#cutOff(connection.address);
      return request.socket.destroy();
    }
    connection.waiting.push({request, response, serve});
    this.#next(connection);
  }

  // Answers a GET, and returns the bytes of the answer that are its own: a published text is one body for all.
  answer(request, response) {
    const page = this.#texts.get(request.url.split('?')[0]);
    if (typeof page === 'function') {
      const text = page(originOf(request.headers));
      return text === undefined ? notFound(response) : write(response, 200, {}, Buffer.from(text));
    }
    if (page === undefined) return notFound(response);
    if (matches(request.headers['if-none-match'], page.etag)) return write(response, 304, {etag: page.etag});
    write(response, 200, {etag: page.etag}, page.body);
    return 0;
  }

  #connectionOf(socket) {
    let connection = this.#connections.get(socket);
    if (connection) return connection;
    const address = addressOf(socket.remoteAddress);
    const writer = this.#unsent.open(address, (reason) => {
      this.#log(`cut off an HTTP client at ${address}: ${reason}`, address);
      this.#cutOff(address);
      socket.destroy();
    });
    connection = {address, waiting: [], writing: false, writer};
    this.#connections.set(socket, connection);
    const entry = this.#ofAddress.get(address) ?? this.#openAddress(address);
    entry.connections++;
    clearTimeout(entry.forget);
    socket.once('close', () => {
      writer.close();
      connection.waiting = [];
      if (--entry.connections > 0) return;
      entry.forget = setTimeout(() => this.#forgetAddress(address, entry), this.#keptMilliseconds()).unref();
    });
    return connection;
  }

  #openAddress(address) {
    // A connection has one request at a time in it, so the connections of an address bound it.
    const settings = {...this.#settings, queuedMessages: Infinity};
    const inbox = new Inbox(settings, (request) => this.#handle(request), () => {});
    const entry = {inbox, connections: 0, forget: undefined};
    this.#ofAddress.set(address, entry);
    return entry;
  }

  // An address whose last connection has gone keeps its inbox, and what it has spent of its rate, until its
  // burst would have come back: a client that opened a connection for each request, and let go of it before the
  // next, was given a whole burst each time.
  #keptMilliseconds() {
    const {messageBurst, messagesPerSecond} = this.#settings;
    return messagesPerSecond === 0 ? 0 : (1000 * messageBurst) / messagesPerSecond;
  }

  #forgetAddress(address, entry) {
    if (entry.connections > 0) return;
    // The timer counts the machine's time and the rate its own clock: by that clock the burst must be whole.
    const spent = entry.inbox.spent();
    if (spent > 0) {
      const untilWhole = Math.max(1, (1000 * spent) / this.#settings.messagesPerSecond);
      entry.forget = setTimeout(() => this.#forgetAddress(address, entry), untilWhole).unref();
      return;
    }
    entry.inbox.close();
    this.#ofAddress.delete(address);
  }

  #next(connection) {
    if (connection.writing || connection.waiting.length === 0) return;
    connection.writing = true;
    this.#ofAddress.get(connection.address).inbox.add({...connection.waiting.shift(), connection});
  }

  #handle({request, response, serve, connection}) {
    if (request.socket.destroyed) return;
    let unsent = 0;
    response.once('close', () => {
      connection.writer.add(-unsent);
      connection.writing = false;
      this.#next(connection);
    });
    unsent = serve(request, response);
    connection.writer.add(unsent);
  }
}

function write(response, status, headers, body) {
  const length = body && {'content-length': body.length};
  response.writeHead(status, {'content-type': TYPE, ...length, ...headers}).end(body);
  return body?.length ?? 0;
}

const notFound = (response) => write(response, 404, {}, Buffer.alloc(0));

// Whether an If-None-Match header names the ETag (or any).
function matches(header, etag) {
  if (typeof header !== 'string') return false;
  return header.split(',').some((tag) => {
    const trimmed = tag.trim();
    return trimmed === '*' || trimmed.replace(/^W\//, '') === etag;
  });
}

module.exports = {Pages};
