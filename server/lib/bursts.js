// What the closed connections of each network address had spent of their burst and not yet got back, so that a
// new connection of the address takes it over: one that closed after its burst and came straight back was given
// a whole burst each time, and went before every player who had spent some of his. Each closed connection's share
// comes back at the rate, as it would have in its own inbox; a new connection takes the largest share left, and
// an address keeps at most as many as it may have connections open.
'use strict';

class SpentBursts {
  #settings;
  #ofAddress = new Map(); // address -> [{spent, at}]
  #forgotAt = -Infinity;

  // `settings` are the server's: messagesPerSecond, and connectionsPerAddress.
  constructor(settings) {
    this.#settings = settings;
  }

  // A connection of the address closed with `spent` of its burst used.
  keep(address, spent) {
    const now = performance.now();
    this.#forgetWhole(now);
    if (spent <= 0 || this.#settings.messagesPerSecond === 0) return;
    const shares = this.#sharesOf(address, now);
    shares.push({spent, at: now});
    if (shares.length > this.#settings.connectionsPerAddress) shares.splice(this.#largest(shares, now, -1), 1);
    this.#ofAddress.set(address, shares);
  }

  // The largest share of the address that has not come back yet, which the caller's new connection takes over.
  take(address) {
    const now = performance.now();
    const shares = this.#sharesOf(address, now);
    if (shares.length === 0) return 0;
    const [share] = shares.splice(this.#largest(shares, now), 1);
    if (shares.length === 0) this.#ofAddress.delete(address);
    return this.#left(share, now);
  }

  #left({spent, at}, now) {
    return spent - ((now - at) / 1000) * this.#settings.messagesPerSecond;
  }

  // The shares of the address that have not come back whole.
  #sharesOf(address, now) {
    const shares = (this.#ofAddress.get(address) ?? []).filter((share) => this.#left(share, now) > 0);
    if (shares.length === 0) this.#ofAddress.delete(address);
    else this.#ofAddress.set(address, shares);
    return shares;
  }

  // The index of the largest share, or of the smallest for an `order` of -1.
  #largest(shares, now, order = 1) {
    let found = 0;
    for (const [index, share] of shares.entries()) {
      if (order * (this.#left(share, now) - this.#left(shares[found], now)) > 0) found = index;
    }
    return found;
  }

  // At most once a second, the addresses whose shares have all come back are forgotten.
  #forgetWhole(now) {
    if (now - this.#forgotAt < 1000) return;
    this.#forgotAt = now;
    for (const address of [...this.#ofAddress.keys()]) this.#sharesOf(address, now);
  }
}

module.exports = {SpentBursts};
