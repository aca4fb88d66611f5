// The open connections of each network address and of each network (networkOf), their counts, and the address
// or network that has the most, found at once however many there are: a server that holds as many connections
// as it may looks for them at each new one, which addresses of the world could send thousands of a second.
'use strict';

// Counts by key, and the key with the most.
class Tally {
  #counts = new Map(); // key -> count
  #byCount = new Map(); // count -> Set of keys
  #most = 0;

  get size() {
    return this.#counts.size;
  }

  of(key) {
    return this.#counts.get(key) ?? 0;
  }

  add(key) {
    const count = this.of(key);
    this.#counts.set(key, count + 1);
    this.#move(key, count, count + 1);
  }

  delete(key) {
    const count = this.of(key);
    if (count === 1) this.#counts.delete(key);
    else this.#counts.set(key, count - 1);
    this.#move(key, count, count - 1);
  }

  // The key with the most, other than `except`, or undefined if there is none. Only the counts under
  // `except`'s, which is bounded, are passed over on the way down.
  most(except) {
    for (let count = this.#most; count > 0; count--) {
      for (const key of this.#byCount.get(count) ?? []) if (key !== except) return key;
    }
    return undefined;
  }

  #move(key, from, to) {
    const left = this.#byCount.get(from);
    left?.delete(key);
    if (left?.size === 0) this.#byCount.delete(from);
    if (to > 0) {
      if (!this.#byCount.has(to)) this.#byCount.set(to, new Set());
      this.#byCount.get(to).add(key);
    }
    // A count moves by one: the largest is the new one, or one less once none is left at it.
    if (to > this.#most) this.#most = to;
    else if (from === this.#most && !this.#byCount.has(from)) this.#most = to;
  }
}

class OpenConnections {
  #ofAddress = new Map(); // address -> Set of sockets, oldest first
  #addresses = new Tally();
  #networks = new Tally();
  #addressesOfNetwork = new Map(); // network -> Tally of its addresses
  #size = 0;

  get size() {
    return this.#size;
  }

  // The connections of the address, none if it has none.
  of(address) {
    return this.#addresses.of(address);
  }

  // The connections of the address's network.
  ofNetwork(address) {
    return this.#networks.of(networkOf(address));
  }

  add(address, socket) {
    const open = this.#ofAddress.get(address) ?? new Set();
    this.#ofAddress.set(address, open);
    open.add(socket);
    this.#size++;
    this.#addresses.add(address);
    const network = networkOf(address);
    this.#networks.add(network);
    const ofNetwork = this.#addressesOfNetwork.get(network) ?? new Tally();
    this.#addressesOfNetwork.set(network, ofNetwork);
    ofNetwork.add(address);
  }

  delete(address, socket) {
    const open = this.#ofAddress.get(address);
    if (!open?.delete(socket)) return;
    if (open.size === 0) this.#ofAddress.delete(address);
    this.#size--;
    this.#addresses.delete(address);
    const network = networkOf(address);
    this.#networks.delete(network);
    const ofNetwork = this.#addressesOfNetwork.get(network);
    ofNetwork.delete(address);
    if (ofNetwork.size === 0) this.#addressesOfNetwork.delete(network);
  }

  // The address that has the most connections, other than `except`, or undefined if none has any.
  mostOpen(except) {
    return this.#addresses.most(except);
  }

  // The address that has the most connections of the network that has the most, other than `except`'s: the
  // one that filled it, rather than a neighbour who came after.
  mostOpenOfNetwork(except) {
    const network = this.#networks.most(networkOf(except));
    return network === undefined ? undefined : this.#addressesOfNetwork.get(network).most();
  }

  // The newest connection of the address: its connections are bounded by its limit.
  newestOf(address) {
    let newest;
    for (const socket of this.#ofAddress.get(address) ?? []) newest = socket;
    return newest;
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

module.exports = {OpenConnections, SHARES_OF_SITE, Tally, networkOf, siteOf};
