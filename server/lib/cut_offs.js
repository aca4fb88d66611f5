// The network addresses whose connections were cut off for passing a bound, and how long each must wait before
// it may connect again. An address that sent messages that never end, or more than it may, would
// otherwise come straight back, hundreds of times a second, and the objects of every connection made and cut
// would grow the heap far past what the bounds hold. The first cut costs `firstMilliseconds` and each later one
// doubles the wait, up to `longestMilliseconds`, from that cut, so that an address whose many connections are
// cut one after another soon waits the longest; one not cut for a longest wait after its own starts again. An
// IPv6 /64's first cut of a run counts to its /48 too, whose first few cost nothing, as many as a few addresses'
// first: its holder has thousands of /64s, each of which would come back at once after its own first cut. Its
// later cuts are its own, so that one /64 whose fifty connections are cut together makes only itself wait, and
// not the others of its /48. By the wall clock, since a test's calendar may stand still.
'use strict';
const {SHARES_OF_SITE, siteOf} = require('./open_connections');

// The addresses remembered at once: past it, the one cut longest ago is forgotten.
const ADDRESSES_KEPT = 10000;

class CutOffs {
  #rule;
  #now;
  // address or site -> {steps, until}, the one cut longest ago first.
  #waits = new Map();

  // `rule()` returns {firstMilliseconds, longestMilliseconds}; a first wait of 0 makes no address wait.
  constructor(rule, now = () => performance.now()) {
    this.#rule = rule;
    this.#now = now;
  }

  // One of the address's connections was cut off. Returns the waits that this starts, as [address or site,
  // milliseconds], for those that were not waiting already.
  cut(address) {
    const {firstMilliseconds, longestMilliseconds} = this.#rule();
    if (firstMilliseconds <= 0) return [];
    const started = [];
    const cutOne = (key, freeSteps) => {
      const {steps, milliseconds} = this.#cutOne(key, freeSteps, firstMilliseconds, longestMilliseconds);
      if (milliseconds > 0) started.push([key, milliseconds]);
      return steps;
    };
    const site = siteOf(address);
    if (cutOne(address, 0) === 0 && site !== address) cutOne(site, SHARES_OF_SITE - 1);
    return started;
  }

  // The milliseconds that the address must still wait before it may connect, or its site.
  waitOf(address) {
    return Math.max(this.#waitOfOne(address), this.#waitOfOne(siteOf(address)));
  }

  // A cut of `key`, whose first `freeSteps` cuts in a row cost nothing: its place in the row, from 0, and the
  // wait that it starts, or 0.
  #cutOne(key, freeSteps, firstMilliseconds, longestMilliseconds) {
    const now = this.#now();
    const last = this.#waits.get(key);
    this.#waits.delete(key);
    const waiting = last !== undefined && now < last.until;
    const steps = last !== undefined && now < last.until + longestMilliseconds ? last.steps + 1 : 0;
    const costly = steps - freeSteps;
    const milliseconds = costly < 0 ? 0 : Math.min(longestMilliseconds, firstMilliseconds * 2 ** Math.min(30, costly));
    this.#waits.set(key, {steps, until: now + milliseconds});
    if (this.#waits.size > ADDRESSES_KEPT) this.#waits.delete(this.#waits.keys().next().value);
    return {steps, milliseconds: waiting ? 0 : milliseconds};
  }

  #waitOfOne(key) {
    const wait = this.#waits.get(key);
    return wait === undefined ? 0 : Math.max(0, wait.until - this.#now());
  }
}

module.exports = {CutOffs};
