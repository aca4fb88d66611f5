// What waits to be written to the connections: the answers and pushes that a game has not yet read. It is
// bounded for each connection, for each network address and for all together. Past its own bound, a
// connection's requests wait until it has read what it was sent (Inbox's `answering`); past the bound of its
// address or of all, the connection under it with the most unsent is cut off, since one that never reads
// would hold its pushes for ever.
//
// Over a game's socket, the frames of one turn of the loop also go out together, as one write (watchWrites).
'use strict';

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
  // own bound again.
  open(address, cutOff, drained = () => {}) {
    const entry = this.#ofAddress.get(address) ?? {address, bytes: 0, writers: new Set()};
    this.#ofAddress.set(address, entry);
    const writer = new Writer(this, entry, cutOff, drained);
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
    if (bytes > 0) return this.#enforce(entry);
    if (wasOver && !writer.isOver()) writer.drained();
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
      const writers = [...this.#ofAddress.values()].flatMap(({writers: some}) => [...some]);
      largestOf(writers).cut(`${this.#total} are unsent in all`);
    }
  }
}

class Writer {
  bytes = 0;
  #closed = false;
  #bound;
  #entry;
  #cutOff;

  constructor(bound, entry, cutOff, drained) {
    this.#bound = bound;
    this.#entry = entry;
    this.#cutOff = cutOff;
    this.drained = drained;
  }

  // `bytes` more wait to be written (fewer, when negative; never below none).
  add(bytes) {
    if (bytes !== 0 && !this.#closed) this.#bound.change(this, this.#entry, Math.max(bytes, -this.bytes));
  }

  isOver() {
    return this.#bound.isOver(this);
  }

  close() {
    if (this.#closed) return;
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

// What writes the frames that an Engine.IO connection holds, by connection.
const releases = new WeakMap();

// Counts what an Engine.IO connection `conn` has been given to send and not yet written to the system, into
// `writer`, and groups its frames: the first of a turn of the loop holds the transport until the turn's code
// has run, and all that gathered meanwhile is written at once, in one call of the system.
function watchWrites(conn, writer) {
  const {transport} = conn;
  const socket = transport.socket?._socket;
  let inFlight = 0;
  let holding = false;
  const release = () => {
    if (!holding) return;
    holding = false;
    transport.writable = true;
    socket?.cork();
    conn.flush();
    socket?.uncork();
  };
  conn.on('packetCreate', ({data}) => {
    writer.add(data?.length ?? 0);
    if (holding || !transport.writable) return;
    holding = true;
    transport.writable = false;
    process.nextTick(release);
  });
  releases.set(conn, release);
  conn.on('flush', (packets) => {
    for (const {data} of packets) inFlight += data?.length ?? 0;
  });
  // A batch is written to the system when the transport drains; the next then leaves.
  transport.on('drain', () => {
    writer.add(-inFlight);
    inFlight = 0;
  });
}

// Writes at once what a connection holds, as before it is cut off.
const writeHeld = (conn) => releases.get(conn)?.();

module.exports = {UnsentBytes, watchWrites, writeHeld};
