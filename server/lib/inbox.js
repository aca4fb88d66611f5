// The messages of each connection, handled in order, at a bounded rate, and fairly between connections.
// - A game's bursts (the requests of a login, a screen that opens) pass at once; beyond its burst a
//   connection's messages wait and are handled at its rate, and while many wait, its socket is not read,
//   so that the sender is slowed. A connection whose queue still overflows is cut off.
// - All connections take turns, one message each, and a turn of the server ends after a few milliseconds,
//   so that one busy connection delays the others by one message, never by its whole burst. Those that
//   have used little of their rate go first: many busy connections together do not hold up a quiet one.
// - A message whose handling returns a promise holds the connection's later ones until it settles.
// - The bytes of the messages that wait are bounded for one network address and for all together: past either
//   bound, a connection that it covers and that has a message waiting is not read, until the bytes are within
//   the bound again or its own messages have been handled. One that has none waiting is still read, so that a
//   quiet player beside a flood is not held up by it.
'use strict';

const TURN_MS = 4;
// While this many messages wait, the connection is not read; it is read again once few wait.
const PAUSE_AT = 8;
const RESUME_AT = 2;

// Inboxes with a message that may run now, in the order they became ready: those that have most of their
// burst left, and the others.
const light = [];
const heavy = [];
let turnPending = false;

function requestTurn() {
  if (turnPending) return;
  turnPending = true;
  setImmediate(runTurn);
}

function runTurn() {
  turnPending = false;
  const end = performance.now() + TURN_MS;
  while (light.length + heavy.length > 0 && performance.now() < end) (light.shift() ?? heavy.shift()).step();
  if (light.length + heavy.length > 0) requestTurn();
}

// The bytes of the messages that wait in the inboxes, by network address and in all, and the inboxes that
// read while they are within the bounds.
class QueuedBytes {
  #perAddress;
  #all;
  #total = 0;
  #most = 0;
  #ofAddress = new Map(); // address -> {bytes, inboxes}

  constructor({queuedBytesPerAddress, queuedBytes}) {
    this.#perAddress = queuedBytesPerAddress;
    this.#all = queuedBytes;
  }

  // The bytes that wait now, and the most that ever waited.
  get total() {
    return this.#total;
  }

  get most() {
    return this.#most;
  }

  isOver(address) {
    return this.#total > this.#all || (this.#ofAddress.get(address)?.bytes ?? 0) > this.#perAddress;
  }

  enter(address, inbox) {
    const entry = this.#ofAddress.get(address) ?? {bytes: 0, inboxes: new Set()};
    entry.inboxes.add(inbox);
    this.#ofAddress.set(address, entry);
  }

  leave(address, inbox) {
    const entry = this.#ofAddress.get(address);
    entry?.inboxes.delete(inbox);
    if (entry?.inboxes.size === 0) this.#ofAddress.delete(address);
  }

  // `bytes` more wait for the address (fewer, when negative). Each inbox that a crossed bound covers
  // looks again at whether it reads.
  add(address, bytes) {
    const entry = this.#ofAddress.get(address);
    if (!entry) return;
    const wasOver = {all: this.#total > this.#all, address: entry.bytes > this.#perAddress};
    entry.bytes += bytes;
    this.#total += bytes;
    this.#most = Math.max(this.#most, this.#total);
    if (wasOver.all !== this.#total > this.#all) {
      for (const {inboxes} of this.#ofAddress.values()) for (const inbox of inboxes) inbox.checkReading();
    } else if (wasOver.address !== entry.bytes > this.#perAddress) {
      for (const inbox of entry.inboxes) inbox.checkReading();
    }
  }
}

class Inbox {
  #rate;
  #burst;
  #queueLimit;
  #handle;
  #overflow;
  #flow;
  #tokens;
  #refilledAt = performance.now();
  #queue = [];
  #isReady = false;
  #timer;
  #busy = false;
  // Whether many messages wait, the bytes that wait, and whether the connection is read.
  #full = false;
  #bytes = 0;
  #reading = true;
  #closed = false;
  #queuedBytes;
  #address;

  // `handle(message)` runs each message; `overflow()` runs once when the queue is full; `flow(reading)`
  // stops and starts the reading of the connection. `queuedBytes` (a QueuedBytes) counts the bytes that
  // wait under the connection's `address`.
  constructor({messagesPerSecond, messageBurst, queuedMessages}, handle, overflow, flow = () => {}, {queuedBytes, address} = {}) {
    this.#rate = messagesPerSecond;
    this.#burst = Math.max(1, messageBurst);
    this.#queueLimit = queuedMessages;
    this.#tokens = this.#burst;
    this.#handle = handle;
    this.#overflow = overflow;
    this.#flow = flow;
    this.#queuedBytes = queuedBytes;
    this.#address = address;
    queuedBytes?.enter(address, this);
  }

  // A message costs `cost` of the rate, at most a whole burst, and holds `bytes` while it waits. One that
  // costs nothing (the acknowledgement that tests wait for) still takes its place in the order.
  add(message, cost = 1, bytes = 0) {
    if (this.#closed) return;
    if (this.#queue.length >= this.#queueLimit) {
      this.close();
      return this.#overflow();
    }
    this.#queue.push({message, cost: Math.min(cost, this.#burst), bytes});
    if (this.#queue.length >= PAUSE_AT) this.#full = true;
    this.#bytes += bytes;
    this.#queuedBytes?.add(this.#address, bytes);
    this.checkReading();
    this.#wake();
  }

  close() {
    if (this.#closed) return;
    this.#closed = true;
    this.#queue = [];
    clearTimeout(this.#timer);
    this.#queuedBytes?.add(this.#address, -this.#bytes);
    this.#bytes = 0;
    this.#queuedBytes?.leave(this.#address, this);
  }

  // Reads the connection while few of its messages wait, and while none does or the bytes are within their
  // bounds.
  checkReading() {
    const heldBack = this.#bytes > 0 && this.#queuedBytes?.isOver(this.#address);
    const reading = !this.#closed && !this.#full && !heldBack;
    if (reading === this.#reading) return;
    this.#reading = reading;
    this.#flow(reading);
  }

  // Runs the first message, if its turn has come.
  step() {
    this.#isReady = false;
    if (this.#closed || this.#busy || this.#queue.length === 0) return;
    if (!this.#take(this.#queue[0].cost)) return this.#waitForToken(this.#queue[0].cost);
    const {message, bytes} = this.#queue.shift();
    if (this.#full && this.#queue.length <= RESUME_AT) this.#full = false;
    this.#bytes -= bytes;
    this.#queuedBytes?.add(this.#address, -bytes);
    this.checkReading();
    const done = this.#handle(message);
    if (typeof done?.then === 'function') {
      this.#busy = true;
      done.finally(() => {
        this.#busy = false;
        this.#wake();
      });
    }
    this.#wake();
  }

  #wake() {
    if (this.#isReady || this.#closed || this.#busy || this.#timer !== undefined || this.#queue.length === 0) return;
    this.#isReady = true;
    (this.#tokens >= this.#burst / 2 ? light : heavy).push(this);
    requestTurn();
  }

  #waitForToken(cost) {
    const wait = Math.max(1, ((cost - this.#tokens) / this.#rate) * 1000);
    this.#timer = setTimeout(() => {
      this.#timer = undefined;
      this.#wake();
    }, wait);
  }

  // A rate of 0 sets no limit.
  #take(cost) {
    if (cost === 0 || this.#rate === 0) return true;
    const now = performance.now();
    this.#tokens = Math.min(this.#burst, this.#tokens + ((now - this.#refilledAt) / 1000) * this.#rate);
    this.#refilledAt = now;
    if (this.#tokens < cost) return false;
    this.#tokens -= cost;
    return true;
  }
}

// Whether a connection has a message that may be handled now: work that can wait for a quiet moment waits.
const messagesWaiting = () => light.length + heavy.length > 0;

module.exports = {Inbox, QueuedBytes, messagesWaiting};
