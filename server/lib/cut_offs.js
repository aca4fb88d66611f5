// The network addresses whose connections were cut off for passing a bound, and how long each must wait before
// it may connect again. An address that sent messages that never end, or more than it may, would
// otherwise come straight back, hundreds of times a second, and the objects of every connection made and cut
// would grow the heap far past what the bounds hold. The first cut costs `firstMilliseconds` and each later one
// doubles the wait, up to `longestMilliseconds`, from that cut, so that an address whose many connections are
// cut one after another soon waits the longest; one not cut for a longest wait after its own starts again. By
// the wall clock, since a test's calendar may stand still.
'use strict';

// The addresses remembered at once: past it, the one cut longest ago is forgotten.
const ADDRESSES_KEPT = 10000;

class CutOffs {
  #rule;
  #now;
  // address -> {steps, until}, the address cut longest ago first.
  #waits = new Map();

  // `rule()` returns {firstMilliseconds, longestMilliseconds}; a first wait of 0 makes no address wait.
  constructor(rule, now = () => performance.now()) {
    this.#rule = rule;
    this.#now = now;
  }

  // One of the address's connections was cut off. Returns the milliseconds that it now waits, when it was not
  // waiting already, and 0 otherwise.
  cut(address) {
    const {firstMilliseconds, longestMilliseconds} = this.#rule();
    if (firstMilliseconds <= 0) return 0;
    const now = this.#now();
    const last = this.#waits.get(address);
    this.#waits.delete(address);
    const waiting = last !== undefined && now < last.until;
    const steps = last !== undefined && now < last.until + longestMilliseconds ? last.steps + 1 : 0;
    const milliseconds = Math.min(longestMilliseconds, firstMilliseconds * 2 ** Math.min(30, steps));
    this.#waits.set(address, {steps, until: now + milliseconds});
    if (this.#waits.size > ADDRESSES_KEPT) this.#waits.delete(this.#waits.keys().next().value);
    return waiting ? 0 : milliseconds;
  }

  // The milliseconds that the address must still wait before it may connect.
  waitOf(address) {
    const wait = this.#waits.get(address);
    return wait === undefined ? 0 : Math.max(0, wait.until - this.#now());
  }
}

module.exports = {CutOffs};
