// The frame that the features hang in. Every module of features/ is a function that is given this
// server and registers its requests, commands and tables. The server emits "connect", "login" and
// "disconnect", each with the session, "logout" with the session and the code of the account that it was
// logged in as, when it logs in as another, "forget" with the codes of accounts that are removed, "listening"
// with the port and host once games can connect, "rollback" when a transaction is undone, and "close" when
// it stops.
'use strict';
const {EventEmitter, once} = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {MessageChannel, Worker} = require('node:worker_threads');
const Database = require('better-sqlite3');
const socketIo = require('socket.io');
const {counted} = require('./counts');
const {Accounts} = require('./accounts');
const {SpentBursts} = require('./bursts');
const {Calendar} = require('./calendar');
const {CutOffs} = require('./cut_offs');
const {Draws} = require('./draws');
const {IGNORED} = require('./game_events');
const {Inbox, QueuedBytes, comeSince, messagesWaiting, messagesWaitingForRate} = require('./inbox');
const {Log, quoted} = require('./log');
const {OpenConnections} = require('./open_connections');
const {OperatorChannel} = require('./operator_channel');
const {Pages} = require('./pages');
const {PracticePilots} = require('./practice');
const {Purchases} = require('./purchases');
const {LOOPBACK_ADDRESS, Session, Status, addressOf, messageOf, writeToAll} = require('./session');
const {loadSettings} = require('./settings');
const {SocialNetwork} = require('./social');
const {BadRequest, isObject, record} = require('./shape');
const {Gathering, UnsentBytes, asNotice, watchWrites} = require('./unsent');
const {packetBytes, parserWith} = require('./wire');

const FEATURES_FOLDER = path.join(__dirname, '..', 'features');
const DATABASE_FILE = 'server.db';
// SQLite's write-ahead log is cut back to this after each checkpoint, but on a serving server: cutting a file
// waits for the disk, so its serving thread leaves the log as long as it grew, to be written again from its
// start once it has been copied; it never grows much past the pages at which a commit copies it.
const WAL_BYTES_KEPT = 4 * 1024 * 1024;
// A serving server copies its log into the database this often, from a thread of its own; past this many
// pages the log is copied at a commit all the same, so that a flood of writes cannot outrun the copies. A copy
// that leaves nothing uncopied lets the next commit start the log again, with a flush of its header on the
// serving thread: copies every 200 ms started it three times a second at 2,000 players.
const CHECKPOINT_MILLISECONDS = 500;
const CHECKPOINT_PAGES_AT_COMMIT = 4000;
// A message costs one of its connection's share of the rate for each of these bytes, so that large
// messages come more slowly than small ones.
const BYTES_PER_MESSAGE = 2048;
// The files that the server keeps open for itself, beside its connections: the database and its log, those of
// its copying thread, the relay's socket, the listening socket, the standard streams and the runtime's own.
const OWN_FILES = 64;

// A ping's time is judged after the reads of the turn in which it ran out (afterReads): a server held past it, by
// others' work or a machine that gave it no core, runs its due timers before it reads what came meanwhile, and
// would drop a player whose pong came in time and waits unread. Engine.IO's own check, which this one replaces,
// closes at once.
function judgePingAfterReads(connection) {
  connection.resetPingTimeout = function resetPingTimeout() {
    clearTimeout(this.pingTimeoutTimer);
    const {pingInterval, pingTimeout} = this.server.opts;
    const timer = afterReads(this.protocol === 3 ? pingInterval + pingTimeout : pingTimeout, () => {
      if (this.pingTimeoutTimer === timer && this.readyState !== 'closed') this.onClose('ping timeout');
    });
    this.pingTimeoutTimer = timer;
  };
  // An older game's first wait began as it opened.
  if (connection.pingTimeoutTimer) connection.resetPingTimeout();
}

class GameServer extends EventEmitter {
  calendar = new Calendar();

  #sessions = new Set();
  // The logged-in sessions by code.
  #sessionsOf = new Map();
  #handlers = new Map();
  #pages;
  // Open connections (TCP sockets), sockets and HTTP alike, by network address and by its network (networkOf),
  // their bound, and those beyond their address's limit, which are closed at their first request.
  #open = new OpenConnections();
  #connectionsBound;
  #refused = new WeakSet();
  // By socket, the timer that closes it if its first request does not come in time.
  #firstRequest = new WeakMap();
  // Of each Engine.IO connection that has yet to join, what stops the count of its bytes (see #untilJoined).
  #joining = new WeakMap();
  // The Engine.IO connections whose time to join runs (see #awaitJoin).
  #unjoined = new WeakSet();
  // The paths whose upgrades an endpoint takes.
  #upgradePaths = [];
  // By socket, what takes it off its address's count, once: at its close, or as soon as its game's session ends.
  #uncount = new WeakMap();
  #operator = new OperatorChannel();
  #http = http.createServer((request, response) => this.#answer(request, response));
  #io;
  #channels = [];
  // What the running transaction sends, while one runs.
  #outbox;
  #onOwnClock = false;
  #closing = false;
  #queuedBytes;
  #unsentBytes;
  #spentBursts;
  // The addresses that wait before they may connect again, since one of theirs was cut off.
  #cutOffs = new CutOffs(() => ({
    firstMilliseconds: this.settings.cutOffWaitMilliseconds,
    longestMilliseconds: this.settings.cutOffLongestWaitMilliseconds,
  }));
  #gathering;
  #checkpoints;
  #log;
  // A test's server that holds answers (settings.answerHolds): whether it holds them now, the messages that
  // wait, in order, and the session whose request's handler runs while it holds.
  #holding = false;
  #heldAnswers = [];
  #holdings = new Map();
  #answering;
  // The event whose handler runs, for a test's statement log.
  #handling;

  // `options` are the settings that main.js was given (see settings.js), `practice: false` for a world
  // without practice pilots, `calendar` for a calendar that starts at that local time, and, for tests,
  // `stillCalendar: true` for a calendar that moves only when it is set, and `statementLog`, which is given the
  // text of each statement that a player's request or a connection's coming and going runs (not the rounds of
  // the server's own clock, which cost the same whoever asks), with the event of the request whose handler runs it.
  constructor(dataFolder, {practice = true, calendar, stillCalendar = false, statementLog, ...settings} = {}) {
    super();
    // A still calendar stands where it is set: set and then stood still, it stood as far on as the machine took
    // between the two.
    if (stillCalendar) this.calendar.standStill(calendar);
    else if (calendar) this.calendar.set(calendar);
    this.setMaxListeners(0);
    this.dataFolder = dataFolder;
    fs.mkdirSync(dataFolder, {recursive: true, mode: 0o700});
    this.settings = loadSettings(dataFolder, settings);
    this.#connectionsBound = this.settings.connections || openFilesLimit() - OWN_FILES;
    this.#log = new Log(this.settings);
    // The loopback's connections are this machine's local games, which one of them cut off takes none of.
    this.#queuedBytes = new QueuedBytes(this.settings, (address) => address !== LOOPBACK_ADDRESS);
    this.#unsentBytes = new UnsentBytes(this.settings);
    this.#spentBursts = new SpentBursts(this.settings);
    // A server that follows a game's clock sends notices at once: its wall clock does not move with the game's.
    this.#gathering = new Gathering(() => (this.settings.followGameClock === 1 ? 0 : this.settings.noticeGatherMilliseconds));
    this.#pages = new Pages(
      this.settings,
      this.#unsentBytes,
      (text, address) => this.log(text, address),
      (address) => this.#cutOffAt(address),
    );
    this.#http.on('connection', (socket) => this.#count(socket, addressOf(socket.remoteAddress)));
    this.#http.on('upgrade', (request, socket) => this.#upgrade(request, socket));
    // Until the game's first word, a calendar that follows it stands where it starts.
    if (calendar && this.settings.followGameClock === 1) this.calendar.follow(`${calendar}.000`);
    this.db = openDatabase(path.join(dataFolder, DATABASE_FILE), statementLog && ((sql) => this.#onOwnClock || statementLog(sql, this.#handling)));
    this.draws = new Draws(this.settings.drawSeed);
    this.accounts = new Accounts(this.db, this.calendar, this.draws);
    this.practice = new PracticePilots(this.db);
    this.social = new SocialNetwork(this.db, this.calendar);
    this.purchases = new Purchases(this.db, this.accounts, (session) => this.online(session.code));
    this.on('forget', (codes) => this.purchases.forget(codes));
    // After the login's own answer, which the game handles first.
    this.on('login', (session) => {
      setImmediate(() => {
        if (this.db.open && session.code) this.purchases.tellUnsettled(session);
      });
    });
    this.command('holding', ({text, to}) => this.#holdingOf(text, Number(to)));
    this.accounts.extendProfile((code) => this.practice.figures(code) ?? {});
    // What was read inside a transaction that is undone may never have been stored.
    this.on('rollback', () => this.accounts.forgetAll());
    // The pilots come first, so that the features find them when they set up their own tables.
    if (practice) this.practice.populate(this.settings.practicePilots, this.settings.practiceSeed, this.calendar);
    // A feature's own folder holds its parts, which it requires itself.
    for (const file of fs.readdirSync(FEATURES_FOLDER).filter((name) => name.endsWith('.js')).sort()) require(path.join(FEATURES_FOLDER, file))(this);
    if (!practice) {
      const removed = this.practice.remove((codes) => {
        this.emit('forget', codes);
        this.accounts.forget(codes);
      });
      // A removal that failed was undone, and with it what the features' forgetting wrote and kept.
      if (removed === 0 && this.practice.codes().length > 0) this.emit('rollback');
    }
    // Outside a transaction, since what it releases must leave in the order in which it was held.
    if (this.settings.answerHolds === 1) this.#operator.add('answers', ({text}) => this.#holdAnswers(text));

    this.#io = this.#attach(this.#socketOptions());
    this.#io.on('connection', (socket) => this.#accept(socket));
  }

  // A Socket.IO server on the HTTP server. It takes the plain requests of its path for itself, and would answer
  // them apart from every limit; games reach it only by upgrading to a WebSocket, so all plain requests go
  // back to #answer.
  #attach(options) {
    const io = new socketIo.Server(this.#http, {...options, destroyUpgrade: false});
    io.engine.on('connection', (connection) => {
      judgePingAfterReads(connection);
      this.#untilJoined(connection);
    });
    io.on('connection', (socket) => this.#unjoined.delete(socket.conn));
    this.#upgradePaths.push(`${(options.path ?? '/socket.io').replace(/\/$/, '')}/`);
    this.#http.removeAllListeners('request');
    this.#http.on('request', (request, response) => this.#answer(request, response));
    return io;
  }

  #socketOptions() {
    return {
      parser: parserWith({maxDepth: this.settings.payloadDepth}),
      transports: ['websocket'],
      serveClient: false,
      maxHttpBufferSize: this.settings.payloadBytes,
      // Browsers name an origin and the game does not: web pages cannot reach the server. An upgrade that
      // #upgrade has refused goes no further.
      allowRequest: (request, answer) => answer(null, request.headers.origin === undefined && request.socket.writable),
    };
  }

  // A Socket.IO endpoint of its own under `pathName`, for a feature that speaks a protocol apart from the
  // game's sessions. It has the same limits, its messages take turns with the game's, and it is closed with
  // the server.
  channel(pathName) {
    const io = this.#attach({...this.#socketOptions(), path: pathName});
    io.on('connection', (socket) => {
      const session = new Session(socket, this.calendar);
      if (!this.#admit(socket, session)) return;
      // The address as the limits count it, for the feature's own limits.
      socket.data.address = session.address;
      const take = this.#limit(socket, session, (next) => next());
      socket.use((args, next) => take(next, args, args[0] === 'barrier' ? 0 : 1));
    });
    this.#channels.push(io);
    return io;
  }

  // Resolves to the address that games connect to. From then on the log is copied into the database by a
  // thread of its own (see checkpoints.js).
  async listen(port, host) {
    await once(this.#http.listen(port, host), 'listening');
    this.#refuseWaiting(this.#http._handle);
    this.#startCheckpoints();
    await Promise.all(this.listeners('listening').map((listener) => listener(this.#http.address().port, host, port)));
    const url = `http://${host.includes(':') ? `[${host}]` : host}:${this.#http.address().port}`;
    this.#operator.publish(this.dataFolder, url);
    return url;
  }

  // From the start of close() on: the connections that it ends are no players' leaving.
  get closing() {
    return this.#closing;
  }

  async close() {
    this.#closing = true;
    this.#gathering.releaseAll();
    for (const session of this.#sessions) session.close();
    this.emit('close');
    const closing = [this.#io, ...this.#channels].map((io) => io.close());
    this.#http.closeAllConnections();
    await Promise.all(closing);
    await this.#stopCheckpoints();
    this.db.close();
    this.#log.flush();
  }

  // A line of the server's log, bounded (log.js): one that a network address caused names it, and counts
  // to its lines; `serversFault` marks one of the server's own fault met in the address's request.
  log(text, address, serversFault = false) {
    this.#log.line(text, address, serversFault);
  }

  #startCheckpoints() {
    if (this.#checkpoints) return;
    this.db.pragma(`wal_autocheckpoint = ${CHECKPOINT_PAGES_AT_COMMIT}`);
    this.db.pragma('journal_size_limit = -1');
    this.#checkpoints = new Worker(path.join(__dirname, 'checkpoints.js'), {
      workerData: {file: this.db.name, everyMilliseconds: CHECKPOINT_MILLISECONDS, pagesAtCommit: CHECKPOINT_PAGES_AT_COMMIT},
    });
    this.#checkpoints.unref();
    this.#checkpoints.on('error', (error) => this.log(`the log's copying thread stopped: ${error.stack}`));
  }

  async #stopCheckpoints() {
    const thread = this.#checkpoints;
    if (!thread) return;
    this.#checkpoints = undefined;
    // A copy under way is left to the log, which the database reads as it stands.
    await thread.terminate();
  }

  // Runs a step of the server's own clock: a round of the clan war, of the practice pilots.
  onOwnClock(step) {
    this.#onOwnClock = true;
    try {
      return step();
    } finally {
      this.#onOwnClock = false;
    }
  }

  // A request of a logged-in player. The handler gets the session and the checked fields, runs in one
  // transaction, and what it returns is the answer; it returns nothing for a request without one. A
  // request that does not fit `fields`, that comes before the login, or whose handler fails is answered
  // with status 1, unless `answers: false` says that the request has no answer at all.
  //
  // An async handler (one that must wait, such as for a password's hash) is not wrapped in a transaction:
  // it wraps its own writes in db.transaction. The connection's later requests wait for it.
  //
  // `cost` is the share of the connection's rate that one such message takes: a request that a game sends
  // many times a second in play (the hits of a fight) costs less than one. `purchase: true` marks a request
  // that spends gold, gems, medals or tickets, or claims a reward: it carries the game's id of the purchase,
  // and is charged or granted once for each (purchases.js); `replayed(session, kept)` gives its kept answer, asked
  // for again, with the figures that it shows as they stand now. `answerEvent` names the event of the answer, where it is not the request's own.
  // `paced: true` marks a request whose work reaches many others, such as a join that a whole clan hears of:
  // a burst of them takes only a share of each turn while others wait (inbox.js). `stored: false` marks one whose
  // handler reads and writes nothing in the database, such as the heartbeat, which comes most often of all:
  // it runs without a transaction.
  handle(event, fields, handler, {guest = false, answers = true, cost = 1, purchase = false, replayed, paced = false, stored = true, answerEvent = event} = {}) {
    if (this.#handlers.has(event)) throw new Error(`two features handle "${event}"`);
    const async = handler[Symbol.toStringTag] === 'AsyncFunction';
    if (purchase && (async || !answers || !stored)) throw new Error(`the purchase "${event}" has one answer, in its transaction`);
    const checked = purchase ? {...fields, ...Purchases.fields} : fields;
    const run = async || !stored ? handler : this.transaction(purchase ? this.purchases.once(event, handler, replayed) : handler);
    this.#handlers.set(event, {fields: checked, shape: record(checked), run, guest, answers, cost, purchase, paced, stored, answerEvent});
  }

  // A figure that the server keeps of each player and a purchase or a claim changes (his gems in the stored
  // save, his tickets, his medals), which the operator's "holding NAME --to CODE" prints: a test reads the
  // server's side beside what the game shows.
  holding(name, read) {
    if (this.#holdings.has(name)) throw new Error(`two features keep the holding "${name}"`);
    this.#holdings.set(name, read);
  }

  #holdingOf(name, code) {
    const read = this.#holdings.get(name);
    if (!read) throw new Error(`holding: one of ${[...this.#holdings.keys()].sort().join(', ')}`);
    if (!this.accounts.get(code)) throw new Error('holding: --to names no account');
    return String(read(code));
  }

  // Whether the event's request is a purchase, charged once for each of the game's ids.
  isPurchase(event) {
    return this.#handlers.get(event)?.purchase === true;
  }

  // Whether the event's handler may use the database: all but those marked `stored: false`.
  isStored(event) {
    return this.#handlers.get(event)?.stored !== false;
  }

  // `work` in one transaction, as db.transaction makes it, whose messages to the games leave once it has
  // committed: nobody hears of a change that is rolled back, nor before it is stored.
  transaction(work) {
    const run = this.db.transaction(work);
    return (...args) => {
      const outer = this.#outbox === undefined;
      if (outer) this.#outbox = [];
      const kept = this.#outbox.length;
      let result;
      try {
        result = run(...args);
      } catch (error) {
        this.#outbox.length = kept;
        this.emit('rollback');
        throw error;
      } finally {
        if (outer) {
          const sent = this.#outbox;
          this.#outbox = undefined;
          for (const emit of sent) this.#guarded('a message', emit);
        }
      }
      return result;
    };
  }

  // Whether a feature handles the event.
  handles(event) {
    return this.#handlers.has(event);
  }

  // Every event that a feature handles, for a check that must name each.
  handledEvents() {
    return [...this.#handlers.keys()];
  }

  // The event of the handler's answer, or none for a request that has no answer.
  answerOf(event) {
    const handler = this.#handlers.get(event);
    return handler?.answers ? handler.answerEvent : undefined;
  }

  // The names of the fields that the event's handler reads.
  fieldsOf(event) {
    return Object.keys(this.#handlers.get(event)?.fields ?? {});
  }

  // The same for a request that needs no login.
  handleGuest(event, fields, handler, options = {}) {
    this.handle(event, fields, handler, {...options, guest: true});
  }

  // A command of the operator. It gets the options and returns the text to print; it runs in one
  // transaction, as a request does, so that a server killed in its middle has done all of it or nothing.
  command(name, run) {
    this.#operator.add(name, this.transaction(run));
  }

  // A text that anybody may download. `read` gets the address under which the server was reached, and
  // returns nothing where there is no such text.
  serve(pathName, read) {
    this.#pages.serve(pathName, read);
  }

  // A text that anybody may download, as it stands until it is published again (undefined takes it away): it
  // is kept encoded, and a game that has it already is told so.
  publish(pathName, text) {
    this.#pages.publish(pathName, text);
  }

  // A session that was logged in as another account is no longer that account's: "logout" tells the features,
  // once the session is the new account's, which account it has left.
  logIn(session, code) {
    const before = session.code;
    this.#unlist(session);
    session.code = code;
    session.provenCode = code;
    session.purchaser = '';
    // The login settles which save the game holds.
    session.givesUpSave = false;
    // What the game named of its save at its login, and the figures that it reported past another device's
    // upload, are of the account that it played then.
    if (before !== code) {
      session.savedAtLogin = 0;
      session.figuresPastOthersUpload.clear();
    }
    // The stored save that its game holds, or will hold from the login's answer, its own or the copy.
    session.storedKnown = this.accounts.sequenceOf(code);
    if (!this.#sessionsOf.has(code)) this.#sessionsOf.set(code, new Set());
    this.#sessionsOf.get(code).add(session);
    if (before !== undefined && before !== code) this.emit('logout', session, before);
    this.emit('login', session);
  }

  // The logged-in sessions of one player, or of all.
  online(code) {
    if (code === undefined) return [...this.#sessions].filter((session) => session.code);
    return [...(this.#sessionsOf.get(code) ?? [])];
  }

  // A message to every connection in a room (Session.join), encoded and framed once, and reached through the
  // room rather than by a walk over the players online; a notice, which may wait a moment for others. While a
  // test's server holds answers, the requester's copy is held.
  sendToRoom(room, event, fields = {}) {
    const message = messageOf(this.calendar, fields);
    // Only a server that holds looks for the room's sessions among all.
    const held = this.#holding ? this.#heldOf([...this.#sessions].filter((session) => session.inRoom(room))) : [];
    if (held.length === 0) return this.#afterCommit(() => asNotice(() => this.#writeToRoom(room, event, message)));
    this.#afterCommit(() => {
      asNotice(() => this.#io.to(room).except(held.map((session) => session.connectionId)).emit(event, message));
      for (const session of held) this.#hold(session, () => session.send(event, fields));
    });
  }

  #writeToRoom(room, event, message) {
    const nsp = this.#io.sockets;
    const ids = nsp.adapter.rooms.get(room);
    if (ids) writeToAll(nsp, ids, event, message);
  }

  // Whether a player has a session logged in: for the lists of many players, which show each one's presence.
  isOnline(code) {
    return this.#sessionsOf.has(code);
  }

  #unlist(session) {
    const others = this.#sessionsOf.get(session.code);
    others?.delete(session);
    if (others?.size === 0) this.#sessionsOf.delete(session.code);
  }

  // Whether requests wait to be handled: a push that gathers many changes waits for a moment when none does.
  requestsWaiting() {
    return messagesWaiting();
  }

  // The requests, of games and of HTTP clients, that wait for their connection's or their address's rate.
  requestsWaitingForRate() {
    return messagesWaitingForRate();
  }

  // Open connections, logged in or not.
  connections() {
    return this.#sessions.size;
  }

  // The bytes of the messages that wait to be handled now, and the most that ever waited together.
  queuedBytes() {
    return {now: this.#queuedBytes.total, most: this.#queuedBytes.most};
  }

  // The same of what waits to be written to the connections.
  unsentBytes() {
    return {now: this.#unsentBytes.total, most: this.#unsentBytes.most};
  }

  // The operator's commands come with its key, and are answered at once, even on a connection beyond its
  // address's limit: he shares the loopback with every local game, which would otherwise shut him out by
  // playing. Everything else is a download, or is not found.
  #answer(request, response) {
    this.#asked(request.socket);
    if (this.#operator.isAuthorised(request)) return this.#operator.serve(request, response);
    if (this.#refused.has(request.socket)) return response.writeHead(503, {connection: 'close'}).end();
    this.#pages.add(request, response, (...exchange) => {
      if (request.method === 'GET') return this.#pages.answer(...exchange);
      response.writeHead(404).end();
      return 0;
    });
  }

  // A connection of an address that waits, since one of its connections was cut off, is closed as the listening
  // socket hands it over, before any object is made for it: such an address comes back thousands of times a
  // second, and the socket, parser and streams of each connection made only to be closed doubled the old
  // generation that the attack grew. Where the handle is not as expected, nothing is done, and such a
  // connection is answered 503 at its upgrade (#upgrade).
  #refuseWaiting(handle) {
    const accept = handle?.onconnection;
    if (typeof accept !== 'function') return;
    const peer = {};
    handle.onconnection = (error, client) => {
      if (!error && client?.getpeername?.(peer) === 0 && this.#cutOffs.waitOf(addressOf(peer.address)) > 0) return client.close();
      accept.call(handle, error, client);
    };
  }

  // Every connection counts to its address, and one beyond the limit is refused. As many again are held to be
  // told so at their first request; more are closed at once, since a connection that never asks would hold its
  // descriptor until the HTTP server's time for its request runs out. One past the server's bound makes room for
  // itself, or is closed (#makeRoom).
  #count(socket, address) {
    const others = this.#open.of(address);
    this.#open.add(address, socket);
    const uncount = () => {
      if (!this.#uncount.delete(socket)) return;
      this.#open.delete(address, socket);
    };
    this.#uncount.set(socket, uncount);
    socket.once('close', uncount);
    if (this.#open.size > this.#connectionsBound && !this.#makeRoom(address)) return closeCounted(socket, uncount);
    this.#awaitFirstRequest(socket, address);
    if (others < this.settings.connectionsPerAddress) return;
    if (others === this.settings.connectionsPerAddress) this.log(`refusing connections to ${address}: it has ${others} open`, address);
    if (others >= 2 * this.settings.connectionsPerAddress) return socket.destroy();
    this.#refused.add(socket);
  }

  // A connection of `address` has come past the server's bound: a connection of the network with the most open
  // is closed for it, if that network has more than this one's, or else one of the address with the most, if
  // that has more than this one's and its network as many, and then it returns true. Of a network, the address
  // with the most gives up its newest, not a neighbour who came after it. The many addresses of one network,
  // each with a few, thus yield to another network's, and addresses whose connections are many, even each within
  // its limit, to one with few of their network's size; but a school's players behind one address yield nothing
  // to a network that holds more. The loopback is this machine, its local games and operator, held to its own
  // limit: it yields to none of the world, and the world's most yield to it.
  #makeRoom(address) {
    const isLocal = address === LOOPBACK_ADDRESS;
    const open = this.#open;
    const yields = [
      [() => open.mostOpenOfNetwork(LOOPBACK_ADDRESS), (most) => open.ofNetwork(most) > open.ofNetwork(address)],
      [() => open.mostOpen(LOOPBACK_ADDRESS), (most) => open.of(most) > open.of(address) && open.ofNetwork(most) >= open.ofNetwork(address)],
    ];
    for (const [busiest, outnumbers] of yields) {
      const most = busiest();
      if (most === undefined || !(isLocal || outnumbers(most))) continue;
      this.log(`closed a connection of ${most}, which has the most of the ${this.#connectionsBound} that the server may hold, for one of another`, most);
      const newest = open.newestOf(most);
      closeCounted(newest, this.#uncount.get(newest));
      return true;
    }
    this.log(`refusing a connection of ${address}: the server holds the ${this.#connectionsBound} that it may`, address);
    return false;
  }

  // A connection that sends nothing would hold its place in the count until the HTTP server's own times run
  // out, a minute or more: it has a short time for its first request.
  #awaitFirstRequest(socket, address) {
    const waitMs = this.settings.firstRequestMilliseconds;
    if (waitMs === 0) return;
    const timer = afterReads(waitMs, () => {
      if (!this.#firstRequest.has(socket) || socket.destroyed) return;
      this.log(`closed a connection of ${address}: no request in ${waitMs} ms`, address);
      socket.destroy();
    });
    this.#firstRequest.set(socket, timer);
    socket.once('close', () => clearTimeout(timer));
  }

  // A WebSocket's join is its first request: one that never joins would hold its place in its address's count
  // as long as an idle connection. Socket.IO's own time for it, which would close a join that came while the
  // server was held, is left at its far default.
  #awaitJoin(connection) {
    const waitMs = this.settings.firstRequestMilliseconds;
    if (waitMs === 0) return;
    this.#unjoined.add(connection);
    const timer = afterReads(waitMs, () => this.#unjoined.has(connection) && connection.close());
    connection.once('close', () => clearTimeout(timer));
  }

  // Each endpoint takes the upgrades of its own path and leaves the rest, which it would otherwise close only a
  // second later, holding all that the connection had brought: one of no endpoint's path is closed now. An
  // address that has come to wait, since one of its connections was cut off, after this connection was let in is
  // told so, before any WebSocket is made.
  #upgrade(request, socket) {
    this.#asked(socket);
    if (!this.#upgradePaths.some((prefix) => request.url.startsWith(prefix))) return socket.destroy();
    const wait = this.#cutOffs.waitOf(addressOf(socket.remoteAddress));
    if (wait === 0) return;
    const seconds = Math.ceil(wait / 1000);
    socket.end(`HTTP/1.1 503 Service Unavailable\r\nRetry-After: ${seconds}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
    socket.destroy();
  }

  // A connection of the address was cut off for passing a bound: the address waits before it may come back, and
  // so does an IPv6 /64's /48 once a few of its /64s were.
  // The loopback waits for none: it is this machine, whose operator and local games all share its one address,
  // and a wait would stop every one of them for one connection's fault. It keeps every other bound.
  #cutOffAt(address) {
    if (address === LOOPBACK_ADDRESS) return;
    for (const [waiter, wait] of this.#cutOffs.cut(address)) {
      this.log(`refusing connections of ${waiter} for ${wait} ms: a connection of ${address} was cut off`, address);
    }
  }

  // A WebSocket's bytes count among those that wait once it has joined, under #limit; until then it may send no
  // more than joinBytes, and one that sends more is cut off at once, with what it had read.
  #untilJoined(connection) {
    this.#awaitJoin(connection);
    const webSocket = connection.transport?.socket;
    const socket = webSocket?._socket;
    if (!socket) return;
    let bytes = 0;
    const reading = (chunk) => {
      bytes += chunk.length;
      if (bytes <= this.settings.joinBytes) return;
      socket.off('data', reading);
      const address = addressOf(socket.remoteAddress);
      this.log(`cut off a connection of ${address}: it sent ${bytes} bytes before it joined`, address);
      this.#cutOffAt(address);
      webSocket.terminate();
      freeUnfinished(webSocket);
    };
    socket.on('data', reading);
    // The WebSocket's own errors are frames that break its rules, as one longer than payloadBytes.
    webSocket.once('error', () => this.#cutOffAt(addressOf(socket.remoteAddress)));
    this.#joining.set(connection, () => socket.off('data', reading));
    // Once the connection is closed, as when its time to join ran out, its WebSocket goes at once rather than
    // wait half a minute for the peer's close (see #limit), after what the close itself writes.
    connection.once('close', () =>
      process.nextTick(() => {
        if (webSocket.readyState !== webSocket.CLOSED) webSocket.terminate();
        freeUnfinished(webSocket);
      }),
    );
  }

  #asked(socket) {
    clearTimeout(this.#firstRequest.get(socket));
    this.#firstRequest.delete(socket);
  }

  #accept(socket) {
    const session = new Session(socket, this.calendar, (emit, to) => this.#post(emit, to));
    if (!this.#admit(socket, session)) return;
    this.#sessions.add(session);
    const take = this.#limit(socket, session, ({event, payload, ack, read, earliest, sentSince}) => {
      session.readAt = read;
      session.cameAt = earliest;
      session.sentSince = sentSince ?? earliest;
      return this.#receive(session, event, payload, ack);
    });
    // A middleware that never goes on: every message goes to the inbox, and Socket.IO has no listeners of its
    // own to call for it in another tick. Each takes the calendar's time of its read, and the earliest that it
    // may have come by then (comeSince), for a handler that judges a pause between a player's requests by when
    // they came rather than by when their turn came.
    socket.use((args) => {
      const [event, payload, ack] = args;
      const handler = this.#handlers.get(event);
      const cost = event === 'barrier' ? 0 : (handler?.cost ?? 1);
      const read = this.calendar.now();
      take({event, payload, ack, read, earliest: read - comeSince()}, args, cost, handler?.paced === true);
    });
    socket.on('disconnect', () => {
      this.#sessions.delete(session);
      this.#unlist(session);
      this.#guarded('disconnect', () => this.emit('disconnect', session));
    });
    // A game's first word of its clock comes with the handshake, as this connection's first message names the
    // server's time.
    if (this.settings.followGameClock === 1) this.calendar.follow(socket.handshake.query.clock);
    this.#guarded('connect', () => this.emit('connect', session));
  }

  // Closes a Socket.IO connection beyond its address's limit. One that stays leaves the count when it ends.
  #admit(socket, session) {
    const connection = socket.request.socket;
    socket.once('disconnect', () => this.#uncount.get(connection)?.());
    if (!this.#refused.has(connection)) return true;
    session.close();
    return false;
  }

  // The limits of a Socket.IO connection: its messages go to `handle` through an Inbox, at its rate and under
  // the bounds of what waits to be handled and what waits to be written. Returns what takes each message, with
  // its list of arguments as decoded, the share of the rate that its kind costs and whether its kind is paced.
  #limit(socket, session, handle) {
    this.#joining.get(socket.conn)?.();
    const webSocket = socket.conn?.transport?.socket;
    // Once the connection is gone, cut off or let go by Socket.IO (as when a ping had no answer), its WebSocket
    // goes too, rather than wait half a minute for the peer's close, reading on, and what it had read of a
    // message is freed.
    const release = () => {
      if (socket.conn.readyState === 'closed' && webSocket && webSocket.readyState !== webSocket.CLOSED) webSocket.terminate();
      freeUnfinished(webSocket);
    };
    const cutOff = (reason) => {
      this.log(`cut off ${session.describe()}: ${reason}`, session.address);
      this.#cutOffAt(session.address);
      session.close();
      release();
    };
    const unsent = this.#unsentBytes.open(session.address, cutOff, () => inbox.wake(), () => inbox.recount());
    session.writer = unsent;
    watchWrites(socket.conn, unsent, this.#gathering);
    // A connection of an address of the world takes over what its closed ones had spent of their burst; the
    // loopback's are this machine's local games, which take none of each other's.
    const {address} = session;
    const ofWorld = address !== LOOPBACK_ADDRESS;
    // While the connection is not read, what it sends waits unread: the reads after it is read again may bring
    // what was sent at any time since it stopped (cameSince), as the reads after a hold of the whole server may.
    // That counts only for a pause between the player's own requests (`sentSince`): a connection stays unread
    // as long as its sender or its address likes, sending more than its rate or reading none of its answers, so
    // that an end judged by it would let a claim sent long after it count as before it.
    let unreadSince;
    let cameSince;
    const flow = (reading) => {
      if (reading) {
        cameSince ??= unreadSince;
        unreadSince = undefined;
        webSocket?.resume?.();
      } else {
        unreadSince ??= performance.now();
        webSocket?.pause?.();
      }
    };
    const inbox = new Inbox(
      this.settings,
      handle,
      () => cutOff(`more than ${this.settings.queuedMessages} messages waited`),
      flow,
      {queuedBytes: this.#queuedBytes, address, answering: () => !unsent.isOver(), cutOff, spent: ofWorld ? this.#spentBursts.take(address) : 0},
    );
    // What has come of a message that is not finished yet counts as waiting, and so do the messages that a read
    // finished, which Socket.IO hands on a tick later (see Inbox.receiving): what the read brought, less what
    // the receiver holds of it and before it, once the last of its messages' ticks has passed.
    let unfinishedBefore = 0;
    let reads = 0;
    webSocket?._socket?.on('data', (chunk) => {
      const unfinished = unfinishedBytes(webSocket);
      inbox.receiving(unfinished, Math.max(0, unfinishedBefore + chunk.length - unfinished));
      unfinishedBefore = unfinished;
      const read = ++reads;
      process.nextTick(() => read === reads && inbox.handedOn());
      // After the messages of the first read since the connection was read again.
      if (cameSince !== undefined && unreadSince === undefined) setImmediate(() => unreadSince === undefined && (cameSince = undefined));
    });
    socket.on('disconnect', () => {
      if (ofWorld) this.#spentBursts.keep(address, inbox.spent());
      inbox.close();
      unsent.close();
      release();
    });
    webSocket?.once('close', release);
    return (message, args, cost, paced = false) => {
      if (cameSince !== undefined && message.earliest !== undefined) {
        message.sentSince = Math.min(message.earliest, message.read - (performance.now() - cameSince));
      }
      const bytes = packetBytes(args);
      inbox.add(message, Math.ceil(bytes / BYTES_PER_MESSAGE) * cost, bytes, unfinishedBytes(webSocket), paced);
    };
  }

  #receive(session, event, payload, ack) {
    // Requests are handled in order, so this acknowledgement tells that all earlier ones are done. It carries
    // the game's clock, which the calendar may follow.
    if (event === 'barrier') {
      if (this.settings.followGameClock === 1) this.calendar.follow(payload);
      const answer = typeof payload === 'function' ? payload : ack;
      return typeof answer === 'function' && answer();
    }
    const handler = this.#handlers.get(event);
    if (!handler && IGNORED.has(event)) return;
    if (!handler) {
      this.log(`no feature handles ${quoted(event)} of ${session.describe()}`, session.address);
      return;
    }
    // A server that holds answers still answers the login at once, so that the game comes online; a logged-in
    // player's other requests that need no login (the social network's) wait as his others do.
    const holds = this.#holding && (!handler.guest || Boolean(session.code));
    const reply = (answer) => {
      if (!answer || !handler.answers) return;
      const send = () => session.send(handler.answerEvent, answer);
      if (holds) this.#hold(session, send);
      else send();
    };
    // A purchase refused as it failed charged nothing, and its answer says which, so that the game forgets it.
    const refuse = (error) => reply({...this.#refusal(session, event, error), ...(handler.purchase ? Purchases.idOf(payload) : {})});
    if (holds) this.#answering = session;
    this.#handling = event;
    try {
      const answer = this.#dispatch(session, payload, handler);
      if (typeof answer?.then !== 'function') return reply(answer);
      return answer.then(reply, refuse);
    } catch (error) {
      refuse(error);
    } finally {
      this.#answering = undefined;
      this.#handling = undefined;
      session.writeSoon();
    }
  }

  // A message leaves after the commit of the running transaction. While a test's server holds answers, what
  // a handler sends to the player whose request it handles is an answer too, and waits as its returned
  // answer does.
  #post(emit, to) {
    if (!this.#holding) return this.#afterCommit(emit);
    const held = this.#heldOf(to);
    let send = emit;
    if (held.length > 0) {
      const others = to.filter((session) => !held.includes(session));
      send = () => {
        if (others.length > 0) emit(others);
        for (const session of held) this.#hold(session, () => emit([session]));
      };
    }
    this.#afterCommit(send);
  }

  // Of these sessions, those whose message a holding server holds: the requester whose handler runs, and
  // anyone for whom an earlier message still waits, since each player's messages keep their order.
  #heldOf(sessions) {
    if (!this.#holding) return [];
    return sessions.filter((session) => session === this.#answering || this.#heldAnswers.some((held) => held.session === session));
  }

  #afterCommit(send) {
    if (this.#outbox) this.#outbox.push(send);
    else send();
  }

  #hold(session, send) {
    this.#heldAnswers.push({session, send});
  }

  // The operator's "answers hold" and "answers release", on a test's server: a script holds answers as a slow
  // server would, sees the game give up waiting by its own clock, and then releases them, in order, when it
  // chooses, so that no wall clock decides which comes first.
  #holdAnswers(word) {
    if (word === 'hold') {
      this.#holding = true;
      return 'holding answers';
    }
    if (word !== 'release') throw new Error('answers: expected hold or release');
    this.#holding = false;
    const released = this.#heldAnswers;
    this.#heldAnswers = [];
    for (const held of released) this.#guarded('a held message', held.send);
    return `released ${counted(released.length, 'message')}`;
  }

  #dispatch(session, payload, {shape, run, guest}) {
    if (!isObject(payload)) throw new BadRequest('the request is not an object');
    const request = shape(payload, 'the request');
    if (!guest && !session.code) return {status: Status.ERROR};
    return run(session, request);
  }

  // A request that is not as it should be is the asker's fault; any other failure is the server's.
  #refusal(session, event, error) {
    const asked = error instanceof BadRequest;
    const line = `refused "${event}" of ${session.describe()}: ${asked ? error.message : error.stack}`;
    this.log(line, session.address, !asked);
    return {status: Status.ERROR};
  }

  // A failure costs only the one message.
  #guarded(event, work) {
    try {
      work();
    } catch (error) {
      this.log(`dropped "${event}": ${error instanceof BadRequest ? error.message : error.stack}`);
    }
  }
}

// Closes a connection and takes it off the counts at once, rather than at its close in a later turn, so that the
// connections that come meanwhile find its place free.
function closeCounted(socket, uncount) {
  uncount?.();
  socket.destroy();
}

// The files that the process may open, as the system tells it where it does (Linux), or else no bound.
function openFilesLimit() {
  try {
    const line = fs.readFileSync('/proc/self/limits', 'utf8').split('\n').find((each) => each.startsWith('Max open files'));
    const soft = Number(line?.split(/\s+/)[3]);
    return Number.isSafeInteger(soft) ? soft : Infinity;
  } catch {
    return Infinity;
  }
}

// A timer of a connection's short time, whose end is looked at only once the turn's reads have run: a server
// held past the time, by a long request or a machine that gave it no core, runs its due timers before it reads
// what came meanwhile, and would close a connection that asked in time. clearTimeout stops it until it ends.
function afterReads(milliseconds, look) {
  return setTimeout(() => setImmediate(look), milliseconds).unref();
}

// The database and its write-ahead files are the owner's alone, whatever folder they are in. SQLite gives
// its -wal and -shm files the mode of the database file.
function openDatabase(file, statementLog) {
  fs.closeSync(fs.openSync(file, 'a', 0o600));
  for (const name of [file, `${file}-wal`, `${file}-shm`]) {
    if (fs.existsSync(name)) fs.chmodSync(name, 0o600);
  }
  const db = new Database(file, {verbose: statementLog});
  db.pragma('journal_mode = WAL');
  // A killed server keeps every commit; only a power cut may lose the last ones, and the file stays whole.
  db.pragma('synchronous = NORMAL');
  db.pragma(`journal_size_limit = ${WAL_BYTES_KEPT}`);
  return db;
}

// The bytes that a WebSocket has read of a message that it has not finished: a frame whose end has not come,
// and the frames before it of a message in parts.
function unfinishedBytes(webSocket) {
  const receiver = webSocket?._receiver;
  return (receiver?._bufferedBytes ?? 0) + (receiver?._messageLength ?? 0);
}

// Buffers transferred over a closed port are freed at once: the message that takes them is made, as the
// rules of HTML ask of a closed port, and dropped. ArrayBuffer's own transfer() would do as well, but Node 18 and 20
// have none.
const freeing = new MessageChannel().port1;
freeing.close();

// Frees what the WebSocket of a closed connection had read of a message that never finished. Left to the
// collector, such buffers wait for a full collection, which comes only once tens of MiB more are held outside
// its heap: connections that each send most of a large message and come back when cut off would hold that much
// beyond the bounds. The WebSocket library offers no way to drop what it holds, so this reaches for its
// receiver's own fields, as unfinishedBytes does, and does nothing where they are not as expected. Nothing but
// the receiver holds these reads any longer: a text message was copied as it was handed on, a binary one is
// refused by the parser (wire.js), a header is read and let go, and a pong that was being written of a ping's
// bytes is never written once the socket is destroyed. A buffer is freed only where it is a read's own or larger
// than a pool of small buffers can be, so that no other buffer's bytes go with it.
function freeUnfinished(webSocket) {
  const receiver = webSocket?._receiver;
  if (webSocket?._socket?.destroyed !== true || !Array.isArray(receiver?._buffers) || !Array.isArray(receiver._fragments)) return;
  const held = [...receiver._buffers.slice(receiver._headIndex ?? 0), ...receiver._fragments];
  receiver._buffers = [];
  receiver._headIndex = 0;
  receiver._fragments = [];
  receiver._bufferedBytes = 0;
  receiver._messageLength = 0;
  const owned = new Set();
  for (const {buffer, byteOffset, length} of held) {
    if (buffer.byteLength > Buffer.poolSize || (byteOffset === 0 && length === buffer.byteLength)) owned.add(buffer);
  }
  if (owned.size > 0) freeing.postMessage(undefined, [...owned]);
}

module.exports = {GameServer};
