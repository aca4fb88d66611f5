// The frame that the features hang in. Every module of features/ is a function that is given this
// server and registers its requests, commands and tables. The server emits "connect", "login" and
// "disconnect", each with the session.
'use strict';
const {EventEmitter, once} = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const Database = require('better-sqlite3');
const socketIo = require('socket.io');
const {Accounts} = require('./accounts');
const {Calendar} = require('./calendar');
const {OperatorChannel} = require('./operator_channel');
const {Session, originOf} = require('./session');
const {BadRequest, isObject, record} = require('./shape');
const {parser} = require('./wire');

const MAX_MESSAGE_BYTES = 1024 * 1024;
const FEATURES_FOLDER = path.join(__dirname, '..', 'features');

class GameServer extends EventEmitter {
  calendar = new Calendar();

  #sessions = new Set();
  #handlers = new Map();
  #pages = new Map();
  #operator = new OperatorChannel();
  #http = http.createServer((request, response) => this.#answer(request, response));
  #io = new socketIo.Server(this.#http, {
    parser,
    transports: ['websocket'],
    serveClient: false,
    maxHttpBufferSize: MAX_MESSAGE_BYTES,
    // Browsers name an origin and the game does not: web pages cannot reach the server.
    allowRequest: (request, answer) => answer(null, request.headers.origin === undefined),
  });

  constructor(dataFolder) {
    super();
    this.setMaxListeners(0);
    this.dataFolder = dataFolder;
    fs.mkdirSync(dataFolder, {recursive: true, mode: 0o700});
    this.db = new Database(path.join(dataFolder, 'server.db'));
    this.db.pragma('journal_mode = WAL');
    this.accounts = new Accounts(this.db, this.calendar);
    for (const file of fs.readdirSync(FEATURES_FOLDER).sort()) require(path.join(FEATURES_FOLDER, file))(this);
    this.#io.on('connection', (socket) => this.#accept(socket));
  }

  // Resolves to the address that games connect to.
  async listen(port, host) {
    await once(this.#http.listen(port, host), 'listening');
    const url = `http://${host.includes(':') ? `[${host}]` : host}:${this.#http.address().port}`;
    this.#operator.publish(this.dataFolder, url);
    return url;
  }

  async close() {
    await this.#io.close();
    this.db.close();
  }

  // A request of a logged-in player; before the login it is ignored. The handler gets the session and
  // the checked fields, runs in one transaction, and what it returns is the answer.
  handle(event, fields, handler) {
    this.handleGuest(event, fields, (session, request) => session.code && handler(session, request));
  }

  // The same for a request that needs no login.
  handleGuest(event, fields, handler) {
    if (this.#handlers.has(event)) throw new Error(`two features handle "${event}"`);
    this.#handlers.set(event, {shape: record(fields), run: this.db.transaction(handler)});
  }

  // A command of the operator. It gets the options and returns the text to print.
  command(name, run) {
    this.#operator.add(name, run);
  }

  // A text that anybody may download. `read` gets the address under which the server was reached, and
  // returns nothing where there is no such text.
  serve(pathName, read) {
    this.#pages.set(pathName, read);
  }

  logIn(session, code) {
    session.code = code;
    session.provenCode = code;
    this.emit('login', session);
  }

  // The logged-in sessions of one player, or of all.
  online(code) {
    return [...this.#sessions].filter((session) => session.code && (code === undefined || session.code === code));
  }

  #answer(request, response) {
    if (request.method !== 'GET') return this.#operator.serve(request, response);
    const page = this.#pages.get(request.url.split('?')[0])?.(originOf(request.headers));
    response.writeHead(page === undefined ? 404 : 200, {'content-type': 'text/plain; charset=utf-8'}).end(page);
  }

  #accept(socket) {
    const session = new Session(socket, this.calendar);
    this.#sessions.add(session);
    socket.onAny((event, payload) => {
      // Requests are handled in order, so this acknowledgement tells that all earlier ones are done.
      if (event === 'barrier' && typeof payload === 'function') return payload();
      if (this.#handlers.has(event)) guarded(event, () => this.#dispatch(session, event, payload));
    });
    socket.on('disconnect', () => {
      this.#sessions.delete(session);
      guarded('disconnect', () => this.emit('disconnect', session));
    });
    guarded('connect', () => this.emit('connect', session));
  }

  #dispatch(session, event, payload) {
    if (!isObject(payload)) throw new BadRequest('the request is not an object');
    const {shape, run} = this.#handlers.get(event);
    const answer = run(session, shape(payload, 'the request'));
    if (answer) session.send(event, answer);
  }
}

// A failure costs only the one message.
function guarded(event, work) {
  try {
    work();
  } catch (error) {
    console.error(`dropped "${event}": ${error instanceof BadRequest ? error.message : error.stack}`);
  }
}

module.exports = {GameServer};
