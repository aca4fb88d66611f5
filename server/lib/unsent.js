// What waits to be written to the connections: the answers and pushes that a game has not yet read. It is
// bounded for each connection, for each network address and for all together. Past its own bound, a
// connection's requests wait until it has read what it was sent (Inbox's `answering`); past the bound of its
// address or of all, the connection under it with the most unsent is cut off (of all, the one of the address,
// of the site, that holds the most: mostOfSite), since one that never reads would hold its pushes for ever.
//
// Over a game's socket, the frames of one turn of the loop also go out together, as one write (watchWrites),
// and a notice to many (a chat line, a change in a clan) waits a moment for the others that follow it: a
// member of a busy clan hears of several in one write, where each write costs the server's thread more than
// the making of what it carries.
'use strict';
const {mostOfSite} = require('./site_places');
const {piecesOf} = require('./wire');

class UnsentBytes {
  #perConnection;
  #perAddress;
  #all;
  #total = 0;
  #most = 0;
  #ofAddress = new Map(); // address -> {address, bytes, writers}

  constructor({unsentBytesPerConnection, unsentBytesPerAddress, unsentBytes}) {
    this.#perConnection = unsentBytesPerConnection;
    this.#perAddress = unsentBytesPerAddress;
    this.#all = unsentBytes;
  }

  // The bytes unsent now, and the most that ever were.
  get total() {
    return this.#total;
  }

  get most() {
    return this.#most;
  }

  // The count of one connection from `address`: `cutOff()` closes it, `drained()` runs when it is within its
  // own bound again, and `overflowed()` when it passes it.
  open(address, cutOff, drained = () => {}, overflowed = () => {}) {
    const entry = this.#ofAddress.get(address) ?? {address, bytes: 0, writers: new Set()};
    this.#ofAddress.set(address, entry);
    const writer = new Writer(this, entry, cutOff, drained, overflowed);
    entry.writers.add(writer);
    return writer;
  }

  // For Writer alone.
  change(writer, entry, bytes) {
    const wasOver = writer.isOver();
    writer.bytes += bytes;
    entry.bytes += bytes;
    this.#total += bytes;
    this.#most = Math.max(this.#most, this.#total);
    if (!wasOver && writer.isOver()) writer.overflowed();
    if (bytes > 0) return this.#enforce(entry);
    if (wasOver && !writer.isOver()) writer.drained();
    if (writer.bytes === 0) writer.written();
  }

  isOver(writer) {
    return writer.bytes > this.#perConnection;
  }

  close(writer, entry) {
    entry.writers.delete(writer);
    this.change(writer, entry, -writer.bytes);
    if (entry.writers.size === 0) this.#ofAddress.delete(entry.address);
  }

  #enforce(entry) {
    while (entry.bytes > this.#perAddress) largestOf(entry.writers).cut(`its address has ${entry.bytes} unsent`);
    while (this.#total > this.#all) {
      const writers = [...this.#ofAddress.values()].flatMap(({address, writers: some}) => [...some].map((writer) => ({writer, address})));
      mostOfSite(writers, ({writer}) => writer.bytes, ({address}) => address).writer.cut(`${this.#total} are unsent in all`);
    }
  }
}

class Writer {
  bytes = 0;
  #closed = false;
  #bound;
  #entry;
  #cutOff;
  // What waits for all that the connection was given to be written (afterWritten).
  #afterWritten = [];

  constructor(bound, entry, cutOff, drained, overflowed) {
    this.#bound = bound;
    this.#entry = entry;
    this.#cutOff = cutOff;
    this.drained = drained;
    this.overflowed = overflowed;
  }

  // `bytes` more wait to be written (fewer, when negative; never below none).
  add(bytes) {
    if (bytes !== 0 && !this.#closed) this.#bound.change(this, this.#entry, Math.max(bytes, -this.bytes));
  }

  isOver() {
    return this.#bound.isOver(this);
  }

  // Runs `work` once all that the connection was given has been written to the system, at once when nothing
  // waits, and never once the connection has closed.
  afterWritten(work) {
    if (this.#closed) return;
    if (this.bytes === 0) return work();
    this.#afterWritten.push(work);
  }

  // For UnsentBytes alone: nothing waits any longer.
  written() {
    if (this.#afterWritten.length === 0) return;
    const works = this.#afterWritten;
    this.#afterWritten = [];
    for (const work of works) work();
  }

  close() {
    if (this.#closed) return;
    this.#afterWritten = [];
    this.#bound.close(this, this.#entry);
    this.#closed = true;
  }

  cut(reason) {
    const bytes = this.bytes;
    this.close();
    this.#cutOff(`${bytes} bytes unsent, and ${reason}`);
  }
}

function largestOf(writers) {
  let largest;
  for (const writer of writers) if (!largest || writer.bytes > largest.bytes) largest = writer;
  return largest;
}

// What writes the frames that an Engine.IO connection holds, by connection, and what writes them at once when
// they wait for notices.
const releases = new WeakMap();
const hurries = new WeakMap();
const gatherers = new WeakMap();

// The notice being made for its connections, while it is (asNotice).
let noticing;

// Makes the frames that `emit` makes notices, which may wait (Gathering).
function asNotice(emit) {
  noticing = {};
  try {
    emit();
  } finally {
    noticing = undefined;
  }
}

// How long a connection's notices wait for the others that follow them: `windowMs()` from the first. The
// connections that a notice finds with nothing waiting share its clock, one for each notice rather than
// for each connection. Anything else that a connection is sent, such as an answer, takes them along at once.
// The writes of the windows that end together (a clan's members told of a change, or many clans after a
// burst of joins) take at most RELEASE_SLICE_MS of each turn, so that requests are answered between them.
const RELEASE_SLICE_MS = 1;

class Gathering {
  #windowMs;
  #waiting = new Map(); // timer -> the releases of one notice's connections
  #due = [];
  // The notice whose connections #batch holds.
  #notice;
  #batch;

  constructor(windowMs) {
    this.#windowMs = windowMs;
  }

  // Whether `release`, of a connection that the notice being made finds with nothing waiting, waits for the
  // window; if not, its frames leave at the end of the turn.
  wait(release) {
    const windowMs = this.#windowMs();
    if (windowMs <= 0) return false;
    if (this.#notice !== noticing) {
      this.#notice = noticing;
      this.#batch = [];
      const batch = this.#batch;
      const timer = setTimeout(() => {
        this.#waiting.delete(timer);
        this.#due.push(...batch);
        if (this.#due.length === batch.length) setImmediate(() => this.#releaseDue());
      }, windowMs).unref();
      this.#waiting.set(timer, batch);
    }
    this.#batch.push(release);
    return true;
  }

  #releaseDue() {
    const until = performance.now() + RELEASE_SLICE_MS;
    let released = 0;
    while (released < this.#due.length && (released === 0 || performance.now() < until)) this.#due[released++]();
    this.#due.splice(0, released);
    if (this.#due.length > 0) setImmediate(() => this.#releaseDue());
  }

  releaseAll() {
    const waiting = [...this.#due, ...[...this.#waiting.values()].flat()];
    for (const timer of this.#waiting.keys()) clearTimeout(timer);
    this.#waiting.clear();
    this.#due = [];
    for (const release of waiting) release();
  }
}

// Past this many bytes of notices waiting for the window, a connection's leave at the end of the turn.
const GATHERED_MOST = 64 * 1024;

// Counts what an Engine.IO connection `conn` has been given to send and not yet written to the system, into
// `writer`, and groups its frames: the first of a turn of the loop holds the transport until the turn's code
// has run, or a notice until the window of `gathering` ends, and all that gathered meanwhile is written at
// once, in one call of the system.
function watchWrites(conn, writer, gathering) {
  const {transport} = conn;
  const socket = transport.socket?._socket;
  let inFlight = 0;
  let holding = false;
  // The bytes of the notices that wait for the window, while they wait. They count among the unsent once
  // they stop waiting: until then it is the server that holds them, not a game that does not read.
  let gathered;
  // Which window the connection's notices wait for: a window that ends after an answer took them along
  // must not end the next one.
  let windows = 0;
  const framing = typeof socket?.write === 'function' && typeof transport.socket?._sender?.sendFrame === 'function';
  // Over a WebSocket, the frames of the notices that wait, in their order, and their bytes: they are written
  // as they stand when the window ends, ahead of whatever the flush then brings, rather than each passing
  // Engine.IO's list and the WebSocket's sending, a packet for each member told of each line. While they
  // wait nothing else is listed, since anything else ends the window.
  let noticeFrames = [];
  let noticeBytes = 0;
  const stopGathering = () => {
    const bytes = gathered;
    gathered = undefined;
    windows += 1;
    writer.add(bytes);
  };
  const writeNotices = () => {
    if (noticeFrames.length === 0) return;
    const frames = noticeFrames;
    const bytes = noticeBytes;
    noticeFrames = [];
    noticeBytes = 0;
    if (socket.destroyed) return void writer.add(-bytes);
    // Runs of bytes are joined into one piece; a text made beforehand is written as it stands.
    const pieces = [];
    let run = [];
    for (const parts of frames) {
      for (const part of parts) {
        if (typeof part !== 'string') {
          run.push(part);
          continue;
        }
        if (run.length > 0) pieces.push(Buffer.concat(run));
        run = [];
        pieces.push(part);
      }
    }
    if (run.length > 0) pieces.push(Buffer.concat(run));
    for (let at = 0; at < pieces.length - 1; ++at) socket.write(pieces[at]);
    socket.write(pieces.at(-1), () => writer.add(-bytes));
  };
  const release = () => {
    if (!holding) return;
    holding = false;
    if (gathered !== undefined) stopGathering();
    transport.writable = true;
    socket?.cork();
    writeNotices();
    conn.flush();
    socket?.uncork();
  };
  const hurry = () => {
    if (gathered === undefined) return;
    stopGathering();
    process.nextTick(release);
  };
  // A notice that finds nothing waiting holds the transport until the window ends.
  const startWindow = () => {
    const window = windows;
    if (!gathering.wait(() => window === windows && release())) return;
    holding = true;
    transport.writable = false;
    gathered = 0;
  };
  // Whether a notice's frame of `bytes` waits with the others, in noticeFrames.
  const gather = (parts, bytes) => {
    if (gathered === undefined || gathered + bytes > GATHERED_MOST) return false;
    gathered += bytes;
    noticeFrames.push(parts);
    noticeBytes += bytes;
    return true;
  };
  // The bytes of the packets made since the last flush: those that Engine.IO's list holds, which a flush hands
  // to the transport whole.
  let listed = 0;
  // Whether the packet, a notice, left Engine.IO's list to wait in noticeFrames. Without a WebSocket's frames
  // a notice waits in the list itself.
  const take = (packet) => {
    const bytes = (framing && frame(packet)) || bytesOf(packet);
    if (noticing && !holding && transport.writable) startWindow();
    if (noticing && framing) {
      const parts = packet.options?.wsPreEncodedFrame;
      if (parts !== undefined && gather(parts, bytes)) return true;
    } else if (noticing && gathered !== undefined && gathered + bytes <= GATHERED_MOST) {
      gathered += bytes;
      listed += bytes;
      return false;
    }
    listed += bytes;
    hurry();
    writer.add(bytes);
    if (holding || !transport.writable) return false;
    holding = true;
    transport.writable = false;
    process.nextTick(release);
    return false;
  };
  // A notice's frame made once for many (writeToAll) waits here without passing Engine.IO at all, where the
  // connection can hold it; otherwise it takes the common way.
  gatherers.set(conn, (parts) => {
    if (!framing || conn.readyState !== 'open') return false;
    if (!holding && transport.writable && conn.writeBuffer.length === 0) startWindow();
    let bytes = 0;
    for (const part of parts) bytes += part.length;
    return gather(parts, bytes);
  });
  // Engine.IO lists each packet that it makes and flushes at once: the packets listed since the last look are
  // taken there, before the flush, which finds the transport held. A listener of each packet's "packetCreate"
  // cost its emit more than the taking itself, a packet for every answer and for every notice to each member.
  // A flush lists anew, so a list not seen before is taken from its start.
  const flush = conn.flush;
  let seenList;
  let seen = 0;
  conn.flush = () => {
    const list = conn.writeBuffer;
    if (list !== seenList || seen > list.length) {
      seenList = list;
      seen = 0;
    }
    while (seen < list.length) {
      if (take(list[seen])) list.splice(seen, 1);
      else seen += 1;
    }
    return flush.call(conn);
  };
  // Before a cut: what a write still in flight holds back is listed to follow it, and is written too.
  releases.set(conn, () => {
    if (!holding && conn.writeBuffer.length > 0 && socket?.destroyed === false) {
      transport.writable = true;
      conn.flush();
    }
    release();
  });
  hurries.set(conn, hurry);
  // The WebSocket writes a frame of a header and one text; one of more pieces is written the same way, each
  // piece in turn, all in one call of the system.
  if (framing) {
    const sender = transport.socket._sender;
    const sendFrame = sender.sendFrame;
    sender.sendFrame = (list, done) => {
      if (list.length <= 2) return sendFrame.call(sender, list, done);
      socket.cork();
      for (let at = 0; at < list.length - 1; ++at) socket.write(list[at]);
      socket.write(list.at(-1), done);
      socket.uncork();
    };
  }
  // Engine.IO makes a connection's list of packets anew at each flush, and a player is idle for seconds
  // between two, so the list has aged into the old generation by the time it is filled: dropped, it still
  // reaches its packets for the young collections until a full one, and each answer's text was kept and
  // promoted with it, a board of some 150 KB at every asking. Once the transport has taken them (its
  // writes copy or hold what they need), the list lets them go. The transport's own send sees each flush,
  // where listeners of the connection's "flush" and "drain" would be called at each one besides.
  const send = transport.send;
  transport.send = (packets) => {
    inFlight += listed;
    listed = 0;
    send.call(transport, packets);
    packets.length = 0;
  };
  // A batch is written to the system when the transport drains; the next then leaves. The WebSocket's transport
  // tells so from its write's callback, which is taken here where it has one: a second listener of its "drain"
  // would make each drain's emit copy its listeners.
  const drained = () => {
    writer.add(-inFlight);
    inFlight = 0;
  };
  const sentLast = transport._onSentLast;
  if (typeof sentLast === 'function') {
    transport._onSentLast = (error) => {
      if (!error) drained();
      sentLast(error);
    };
  } else {
    transport.on('drain', drained);
  }
}

// A message's own WebSocket frame, its header and its text as Engine.IO would send it, made as it is created:
// the WebSocket would count the text's bytes again as it sent it, and join it to its type anew, copying it
// whole, where a board is some 150 KB. The type goes in the header, and the text stays a text, written by the
// system call as the WebSocket's own frame would be; where the encoder wrote it in pieces, around a long text
// made beforehand (wire.js, piecesOf), each piece is written as it stands, and the long one's bytes are those
// counted when it was made. A message to many has the frame that Socket.IO made once for all of them. Returns
// the frame's bytes, or undefined for a packet that it leaves as it is.
const TEXT_FRAME = 0x81;
const MESSAGE_TYPE = '4'.charCodeAt(0);

function frame(packet) {
  if (packet.type !== 'message' || typeof packet.data !== 'string' || packet.options?.wsPreEncodedFrame !== undefined) return undefined;
  const pieces = piecesOf(packet.data) ?? [packet.data];
  // The message's type, one byte, and then its text.
  let bytes = 1;
  for (const piece of pieces) bytes += typeof piece === 'string' ? Buffer.byteLength(piece) : piece.bytes;
  const lengthBytes = bytes < 126 ? 0 : bytes < 65536 ? 2 : 8;
  const header = Buffer.allocUnsafe(3 + lengthBytes);
  header[0] = TEXT_FRAME;
  if (lengthBytes === 0) {
    header[1] = bytes;
  } else if (lengthBytes === 2) {
    header[1] = 126;
    header.writeUInt16BE(bytes, 2);
  } else {
    header[1] = 127;
    header.writeBigUInt64BE(BigInt(bytes), 2);
  }
  header[2 + lengthBytes] = MESSAGE_TYPE;
  const frameParts = [header];
  for (const piece of pieces) frameParts.push(typeof piece === 'string' ? piece : piece.json);
  // Of the packet's options, the WebSocket's transport reads only the frame once there is one. Each answer's
  // options were spread into a record of a new shape, which made V8 make a new hidden class for every one.
  packet.options = {compress: packet.options?.compress, wsPreEncodedFrame: frameParts};
  return header.length - 1 + bytes;
}

// The bytes of a packet that frame() left as it was: of the frame that Socket.IO made beforehand, as it does
// for a message to many, else of its data, text or binary, whose characters may take up to three bytes each.
// A message to many without its frame is the same text for each of its connections, so the last one's count
// is kept.
let lastText;
let lastTextBytes = 0;

function bytesOf(packet) {
  const {data, options} = packet;
  const preEncoded = options?.wsPreEncodedFrame;
  if (preEncoded !== undefined) {
    let bytes = 0;
    for (const part of preEncoded) bytes += part.length;
    return bytes;
  }
  if (typeof data !== 'string') return data?.byteLength ?? 0;
  if (data !== lastText) {
    lastText = data;
    lastTextBytes = Buffer.byteLength(data);
  }
  return lastTextBytes;
}

// Whether the frame `parts` of a notice to many, made once for all of them, waits for the window of the
// connection `conn`; if not, it is sent as any other packet.
const gatherNotice = (conn, parts) => noticing !== undefined && parts !== undefined && (gatherers.get(conn)?.(parts) ?? false);

// Writes at once what a connection holds, or has listed behind a write in flight, as before it is cut off.
const writeHeld = (conn) => releases.get(conn)?.();

// Writes by the end of the turn what a connection holds for notices: a request's asker hears at once what it
// made, its own chat line among the others.
const writeSoon = (conn) => hurries.get(conn)?.();

module.exports = {UnsentBytes, Gathering, asNotice, gatherNotice, watchWrites, writeHeld, writeSoon};
