// The messages of one connection, handled in order and at a bounded rate. A game's bursts (the requests of
// a login, a screen that opens) pass at once; beyond the burst, messages wait and are handled at the rate,
// a few at a time, so that a flooding client costs the others little; a connection whose queue overflows
// is cut off. A message whose handling returns a promise holds the ones after it until it settles.
'use strict';

const BATCH = 20;

class Inbox {
  #rate;
  #burst;
  #queueLimit;
  #handle;
  #overflow;
  #tokens;
  #refilledAt = performance.now();
  #queue = [];
  #timer;
  #busy = false;
  #closed = false;

  // `handle(message)` runs each message; `overflow()` runs once when the queue is full.
  constructor({messagesPerSecond, messageBurst, queuedMessages}, handle, overflow) {
    this.#rate = messagesPerSecond;
    this.#burst = Math.max(1, messageBurst);
    this.#queueLimit = queuedMessages;
    this.#tokens = this.#burst;
    this.#handle = handle;
    this.#overflow = overflow;
  }

  // A free message (the acknowledgement that tests wait for) takes its place in the order but no share of
  // the rate.
  add(message, free = false) {
    if (this.#closed) return;
    if (this.#queue.length === 0 && !this.#busy && this.#take(free)) return this.#run(message);
    if (this.#queue.length >= this.#queueLimit) {
      this.close();
      return this.#overflow();
    }
    this.#queue.push({message, free});
    this.#schedule();
  }

  close() {
    this.#closed = true;
    this.#queue = [];
    clearTimeout(this.#timer);
  }

  #run(message) {
    const done = this.#handle(message);
    if (typeof done?.then !== 'function') return;
    this.#busy = true;
    done.finally(() => {
      this.#busy = false;
      if (this.#queue.length > 0 && !this.#closed) this.#schedule();
    });
  }

  // A rate of 0 sets no limit.
  #take(free) {
    if (free || this.#rate === 0) return true;
    const now = performance.now();
    this.#tokens = Math.min(this.#burst, this.#tokens + ((now - this.#refilledAt) / 1000) * this.#rate);
    this.#refilledAt = now;
    if (this.#tokens < 1) return false;
    this.#tokens -= 1;
    return true;
  }

  #schedule() {
    if (this.#timer !== undefined || this.#busy) return;
    const wait = this.#rate === 0 ? 1 : Math.max(1, ((1 - this.#tokens) / this.#rate) * 1000);
    this.#timer = setTimeout(() => this.#drain(), wait);
  }

  #drain() {
    this.#timer = undefined;
    for (let handled = 0; handled < BATCH && this.#queue.length > 0 && !this.#closed && !this.#busy; handled++) {
      if (!this.#take(this.#queue[0].free)) break;
      this.#run(this.#queue.shift().message);
    }
    if (this.#queue.length > 0 && !this.#closed) this.#schedule();
  }
}

module.exports = {Inbox};
