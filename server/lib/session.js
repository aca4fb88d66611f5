// One connection of one game, and who is behind it.
'use strict';
const {PacketType} = require('socket.io-parser');
const {ENGLISH, inLanguage, languageOf} = require('./languages');
const {asNotice, gatherNotice, writeHeld, writeSoon} = require('./unsent');

const Status = {SUCCESS: 0, ERROR: 1};

// The server's address as a client has reached it, perhaps through a proxy that speaks TLS.
const originOf = (headers) => `${headers['x-forwarded-proto'] === 'https' ? 'https' : 'http'}://${headers.host}`;

// The network address that a connection came from, as its limits count it: the loopback range is one machine,
// so a process that binds 127.0.0.2 and more gets no more than one address, and an IPv6 /64 is one host's, so
// it is counted as one too. An IPv4 address that arrives in IPv6's form is the IPv4 address.
const LOOPBACK = /^(?:::ffff:)?127\.|^::1$/;
const MAPPED_IPV4 = /^::ffff:(\d+\.\d+\.\d+\.\d+)$/i;
const NETWORK_GROUPS = 4;
// The address of every connection of the loopback range.
const LOOPBACK_ADDRESS = 'loopback';

function addressOf(address = '') {
  if (LOOPBACK.test(address)) return LOOPBACK_ADDRESS;
  const mapped = MAPPED_IPV4.exec(address);
  if (mapped) return mapped[1];
  if (!address.includes(':')) return address;
  // The groups before "::" and after it, with the zeros that it stands for between them.
  const [head, tail = ''] = address.toLowerCase().split('%')[0].split('::');
  const before = head ? head.split(':') : [];
  const after = tail ? tail.split(':') : [];
  const zeros = address.includes('::') ? Array(8 - before.length - after.length).fill('0') : [];
  const network = [...before, ...zeros, ...after].slice(0, NETWORK_GROUPS);
  return `${network.map((group) => Number.parseInt(group, 16).toString(16)).join(':')}::/64`;
}

class Session {
  // The account that is logged in, if any. Handlers take the player from here, never from a request.
  code;
  // The account whose token or device id this connection has shown.
  provenCode;
  // The key of the token that this connection logged in with, under which its purchases' answers are kept
  // (purchases.js); empty for a login without one.
  purchaser = '';
  // The sequence of the save that the game named at its token login where it is newer than the one that it was
  // told, which it uploads then: what it kept offline is in the save that the account keeps. 0 where it takes
  // the stored copy.
  savedAtLogin = 0;
  // Whether the game has uploaded since its login, whose first upload carries the copy that the login gave it.
  uploaded = false;
  // The stored sequence of the last save that the game holds, as its login or its upload left it, or as it was
  // sent (save_updates.js): a stored save past it is another device's, which the game never had.
  storedKnown = 0;
  // Where the game was sent the stored copy: the highest sequence that another token's changes named then, past
  // the stored one (profiles.js).
  othersKnown;
  // The device (a hash of its id) that the game's login named, where it named one (login.js).
  device = '';
  // By currency, the last figure that this connection reported past another device's upload, for the price that
  // follows it (save_updates.js).
  figuresPastOthersUpload = new Map();
  // Whether the game's upload was refused and answered with the stored copy, which it takes in place of its
  // save, and it has not uploaded that copy since, as it does at once: the small updates that it sent before
  // the answer came are of the save that it gave up.
  givesUpSave = false;
  // The device whose id this connection has shown, as a key that opens nothing, with the account it found.
  provenDevice;
  // The ids of the test social network that this connection has signed in to, or shown a token of.
  socialIds = new Set();
  // The game's language, in which it is told the server's words: its connection names it, and the player
  // may choose another as he plays (languages.js).
  language;
  // What counts the bytes that wait to be written to the connection (unsent.js), once the server limits it.
  writer;
  // When the request being handled came, on the calendar: its read, and the earliest that it may have come by
  // then, which is sooner where the server was held as it came (inbox.js, comeSince).
  readAt;
  cameAt;
  // The earliest that it may have been sent, sooner still where the server had stopped reading its connection:
  // for a pause between the player's own requests alone, since the connection can keep itself unread.
  sentSince;

  #socket;
  #calendar;
  #post;

  // `post(emit, to)` sends a message now, or after the commit of the transaction that is running. `to` are
  // its sessions, and `emit(some)` sends it to some of them alone.
  constructor(socket, calendar, post = (emit) => emit()) {
    this.#socket = socket;
    this.#calendar = calendar;
    this.#post = post;
    this.language = languageOf(socket?.handshake?.query?.language_alpha2);
  }

  get query() {
    return this.#socket.handshake.query;
  }

  get origin() {
    return originOf(this.#socket.handshake.headers);
  }

  // The network address that the connection came from, as its limits count it (see addressOf).
  get address() {
    return addressOf(this.#socket.handshake.address);
  }

  // For the log: the account, or else the address. Never a token.
  describe() {
    return this.code ? `player ${this.code}` : `a guest at ${this.address}`;
  }

  // Ends the connection at once: its reading may be paused, so it would not hear a close handshake. What it
  // was sent goes first, and then the word that the server closed it.
  close() {
    writeHeld(this.#socket.conn);
    this.#socket.disconnect(true);
    writeHeld(this.#socket.conn);
    this.#socket.conn?.transport?.socket?.terminate?.();
  }

  send(event, fields = {}) {
    const message = this.#message(fields);
    this.#post(() => this.#socket.emit(event, message), [this]);
  }

  // The same message to many sessions, encoded and framed once: a large record for all the members of a clan.
  // A `notice` may wait a moment for others to the same sessions (see unsent.js).
  static sendToAll(sessions, event, fields = {}, {notice = false} = {}) {
    const [first] = sessions;
    if (!first) return;
    // A message to many carries no words of the server's own, only the operator's, which go as he wrote them:
    // none is given in the first one's language.
    const message = messageOf(first.#calendar, fields);
    const {nsp} = first.#socket;
    const emitNow = (to) => writeToAll(nsp, new Set(to.map((session) => session.#socket.id)), event, message);
    const emit = (to = sessions) => (notice ? asNotice(() => emitNow(to)) : emitNow(to));
    first.#post(emit, sessions);
  }

  // What waits for notices leaves at the end of this turn.
  writeSoon() {
    writeSoon(this.#socket.conn);
  }

  // A room gathers connections for the messages that all of them get (GameServer.sendToRoom). The
  // connection enters or leaves it after the commit of the running transaction, with its messages.
  join(room) {
    this.#post(() => this.#socket.join(room), []);
  }

  leave(room) {
    this.#post(() => this.#socket.leave(room), []);
  }

  inRoom(room) {
    return this.#socket.rooms.has(room);
  }

  // The name by which a message to a room passes this connection by.
  get connectionId() {
    return this.#socket.id;
  }

  #message(fields) {
    const message = messageOf(this.#calendar, fields);
    // The defaults, "Success" and "Error", are words that the game reads, not shows.
    if (this.language !== ENGLISH && fields.message !== undefined) message.message = inLanguage(this.language, message.message);
    return message;
  }
}

// Writes one message to the sockets of a namespace under `ids`, encoded and framed once, as Socket.IO's broadcast
// does, and passes by those no longer connected; but where its walk looks each one up in four sets of its
// own, here the ids are known. Each hears it once, in the order of `ids`.
function writeToAll(nsp, ids, event, message) {
  const options = {preEncoded: true, volatile: undefined, compress: undefined};
  const encoded = nsp.adapter._encode({type: PacketType.EVENT, data: [event, message], nsp: nsp.name}, options);
  for (const id of ids) {
    const client = nsp.sockets.get(id)?.client;
    if (client !== undefined && !gatherNotice(client.conn, options.wsPreEncodedFrame)) client.writeToEngine(encoded, options);
  }
}

// Every message carries its status, a message, and the server's time: a field left undefined keeps the default.
function messageOf(calendar, fields) {
  const status = fields.status ?? Status.SUCCESS;
  const message = {
    status,
    message: status === Status.SUCCESS ? 'Success' : 'Error',
    timeServer: calendar.now(),
    localTimeString: calendar.localTimeString(),
  };
  for (const name of Object.keys(fields)) {
    const value = fields[name];
    if (value !== undefined) message[name] = value;
  }
  message.status = status;
  return message;
}

// What others' requests tell a player, such as a follower's change or a join request to his clan: each of his
// connections is told at once while it has nothing waiting to be written, and otherwise once it has none, of
// all that came meanwhile together, as things then stand. Each such request costs its sender his rate, but the
// player the bytes of its news, and a stranger who floods them would otherwise fill his connection until what
// waits for it cut him off. The news is gathered by the account that it is for and told to the account that the
// connection plays once it reads: one that has come to play another meanwhile, by a second login or a social
// sign-in's takeover, is told none of the first one's, unless it has come back to it.
class TellWhenRead {
  #tell;
  #gather;
  #failed;
  #waiting = new WeakMap(); // session -> Map(account -> the news gathered for it while the session waits)

  // `tell(sessions, news)` sends them the news; `gather(kept, more)` is the news of both, where `kept` is what a
  // session gathered so far for its account, or undefined for its first: it may add `more` to `kept`, which is
  // the session's own, but must copy what it keeps of `more`, which other sessions share. Adding in place keeps
  // a news that many strangers add to while the player reads nothing from being copied whole at each. A telling
  // that waited runs apart from any request, and what it throws goes to `failed(error)`.
  constructor(tell, gather, failed) {
    this.#tell = tell;
    this.#gather = gather;
    this.#failed = failed;
  }

  tell(sessions, news) {
    const now = [];
    for (const session of sessions) {
      let waiting = this.#waiting.get(session);
      if (waiting === undefined && session.writer?.bytes > 0) {
        waiting = new Map();
        this.#waiting.set(session, waiting);
        session.writer.afterWritten(() => this.#release(session));
      }
      if (waiting === undefined) now.push(session);
      else waiting.set(session.code, this.#gather(waiting.get(session.code), news));
    }
    if (now.length > 0) this.#tell(now, news);
  }

  #release(session) {
    const news = this.#waiting.get(session).get(session.code);
    this.#waiting.delete(session);
    if (news === undefined) return;
    try {
      this.#tell([session], news);
    } catch (error) {
      this.#failed(error);
    }
  }
}

module.exports = {Session, Status, TellWhenRead, LOOPBACK_ADDRESS, addressOf, messageOf, originOf, writeToAll};
