// The open connections of each network address, their count, and the address that has the most, found at once
// however many addresses there are: a server that holds as many connections as it may looks for it at each new
// one, which addresses of the world could send thousands of a second.
'use strict';

class OpenConnections {
  #ofAddress = new Map(); // address -> Set of sockets, oldest first
  // The addresses by their count of connections, and the largest count.
  #byCount = new Map(); // count -> Set of addresses
  #most = 0;
  #size = 0;

  get size() {
    return this.#size;
  }

  // The connections of the address, none if it has none.
  of(address) {
    return this.#ofAddress.get(address)?.size ?? 0;
  }

  add(address, socket) {
    const open = this.#ofAddress.get(address) ?? new Set();
    this.#ofAddress.set(address, open);
    this.#move(address, open.size, open.size + 1);
    open.add(socket);
    this.#size++;
  }

  delete(address, socket) {
    const open = this.#ofAddress.get(address);
    if (!open?.delete(socket)) return;
    this.#size--;
    this.#move(address, open.size + 1, open.size);
    if (open.size === 0) this.#ofAddress.delete(address);
  }

  // The address that has the most connections, other than `except`, and the newest of them.
  mostOpen(except) {
    for (let count = this.#most; count > 0; count--) {
      for (const address of this.#byCount.get(count) ?? []) {
        if (address === except) continue;
        let newest;
        for (const socket of this.#ofAddress.get(address)) newest = socket;
        return {address, count, newest};
      }
    }
    return {count: 0};
  }

  #move(address, from, to) {
    const left = this.#byCount.get(from);
    left?.delete(address);
    if (left?.size === 0) this.#byCount.delete(from);
    if (to > 0) {
      if (!this.#byCount.has(to)) this.#byCount.set(to, new Set());
      this.#byCount.get(to).add(address);
    }
    // A count moves by one: the largest is the new one, or one less once none is left at it.
    if (to > this.#most) this.#most = to;
    else if (from === this.#most && !this.#byCount.has(from)) this.#most = to;
  }
}

// The network that an address (as addressOf gives it) is part of, for what many addresses of one holder share: an
// IPv4 address's /24, an IPv6 /64's /48, which one site is commonly given whole.
function networkOf(address) {
  const ipv4 = /^(\d+\.\d+\.\d+)\.\d+$/.exec(address);
  if (ipv4) return `${ipv4[1]}.0/24`;
  const ipv6 = /^([0-9a-f]+:[0-9a-f]+:[0-9a-f]+):[0-9a-f]+::\/64$/.exec(address);
  return ipv6 ? `${ipv6[1]}::/48` : address;
}

// The site that an address's shares are also counted to: an IPv6 /64's /48, which one holder is commonly given
// whole. An IPv4 address's /24 holds other households, whom one of them must not shut out: it counts alone.
const siteOf = (address) => (address.endsWith('::/64') ? networkOf(address) : address);
// The shares of one address that the addresses of one site have together: the many /64s of one /48, each
// within its share, would otherwise have as many shares as the holder takes /64s.
const SHARES_OF_SITE = 8;

module.exports = {OpenConnections, SHARES_OF_SITE, networkOf, siteOf};
