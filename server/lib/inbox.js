// The messages of each connection, handled in order, at a bounded rate, and fairly between connections.
// - A game's bursts (the requests of a login, a screen that opens) pass at once; beyond its burst a
//   connection's messages wait and are handled at its rate, and while many wait, its socket is not read,
//   so that the sender is slowed. A connection whose queue still overflows is cut off.
// - All connections take turns, one message each, and a turn of the server ends after a few milliseconds,
//   so that one busy connection delays the others by one message, never by its whole burst. Those that
//   have used little of their rate go first: many busy connections together do not hold up a quiet one.
// - A message whose handling returns a promise holds the connection's later ones until it settles.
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
  #paused = false;
  #closed = false;

  // `handle(message)` runs each message; `overflow()` runs once when the queue is full; `flow(reading)`
  // stops and starts the reading of the connection.
  constructor({messagesPerSecond, messageBurst, queuedMessages}, handle, overflow, flow = () => {}) {
    this.#rate = messagesPerSecond;
    this.#burst = Math.max(1, messageBurst);
    this.#queueLimit = queuedMessages;
    this.#tokens = this.#burst;
    this.#handle = handle;
    this.#overflow = overflow;
    this.#flow = flow;
  }

  // A message costs `cost` of the rate, at most a whole burst. One that costs nothing (the acknowledgement
  // that tests wait for) still takes its place in the order.
  add(message, cost = 1) {
    if (this.#closed) return;
    if (this.#queue.length >= this.#queueLimit) {
      this.close();
      return this.#overflow();
    }
    this.#queue.push({message, cost: Math.min(cost, this.#burst)});
    if (this.#queue.length >= PAUSE_AT && !this.#paused) {
      this.#paused = true;
      this.#flow(false);
    }
    this.#wake();
  }

  close() {
    this.#closed = true;
    this.#queue = [];
    clearTimeout(this.#timer);
  }

  // Runs the first message, if its turn has come.
  step() {
    this.#isReady = false;
    if (this.#closed || this.#busy || this.#queue.length === 0) return;
    if (!this.#take(this.#queue[0].cost)) return this.#waitForToken(this.#queue[0].cost);
    const {message} = this.#queue.shift();
    if (this.#paused && this.#queue.length <= RESUME_AT) {
      this.#paused = false;
      this.#flow(true);
    }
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

module.exports = {Inbox};
