// The server's log, bounded: each network address may bring a few lines a minute, however many connections
// it opens and closes, the /64s of an IPv6 /48 a few addresses' lines together, and the log as a whole a number
// of bytes a minute, of which the lines that addresses cause take at most a share: what the server says of
// itself (a failure's stack) is not crowded out by many addresses. Within a share, an address (an IPv6 /48 as
// one) brings a line only while the share has left many times what it spent lately, so that as the share runs
// low the addresses that spent most stop first, and one that spent little is still written. What is dropped
// is counted, and said in one line a minute after the first drop, for each address and for all.
'use strict';
const {counted} = require('./counts');
const {SHARES_OF_SITE, siteOf} = require('./open_connections');

const MINUTE_MS = 60 * 1000;
// Addresses whose allowance is used up are remembered, so that reconnecting does not renew it; past this
// many, those that have theirs back are forgotten, then the IPv6 /64s, whose /48s still hold their lines, and
// if none is, the rest share one allowance: the /64s of a few /48s would otherwise fill them within a minute.
const ADDRESSES_KEPT = 4096;
const OTHERS = 'other addresses';
// Of the whole log's bytes, the share that the addresses' lines may take.
const WORLD_SHARE = 0.75;
// An address brings a line while its share has left this many times the bytes that it spent lately: one
// address alone spends a 33rd of its share in a minute, and as many addresses as this, each spending all it
// may in turn, leave a quarter of the share.
const SPENT_PARTS = 32;
// What a client sent is shown up to this many characters (see quoted), and a line that an address causes up to
// this many bytes, whatever its writer put in it: one line must not take the log's allowance of a minute.
const QUOTED_LENGTH = 64;
const CAUSED_LINE_BYTES = 2048;

// A value that a client sent, as a line of the log shows it: short, and quoted, so that its line breaks and
// quotes are escaped and it cannot pass for a line of its own.
const quoted = (value) => JSON.stringify(String(value).slice(0, QUOTED_LENGTH));

// What comes back at `perMinute` up to `perMinute`, as the calendar of the process runs.
class Allowance {
  #perMinute;
  #left;
  #at = performance.now();

  constructor(perMinute) {
    this.#perMinute = perMinute;
    this.#left = perMinute;
  }

  // Whether `amount` is allowed now, which it then takes.
  take(amount) {
    if (!this.allows(amount)) return false;
    this.#left -= amount;
    return true;
  }

  // Whether `amount` is allowed now, taking nothing.
  allows(amount) {
    return this.#perMinute === 0 || this.#refilled() >= amount;
  }

  // What is left now, Infinity when unbounded.
  left() {
    return this.#perMinute === 0 ? Infinity : this.#refilled();
  }

  isWhole() {
    return this.#perMinute === 0 || this.#refilled() >= this.#perMinute;
  }

  #refilled() {
    const now = performance.now();
    this.#left = Math.min(this.#perMinute, this.#left + ((now - this.#at) / MINUTE_MS) * this.#perMinute);
    this.#at = now;
    return this.#left;
  }
}

// The bytes that an address spent lately, each weighing less as a minute goes by, so that a bound on them
// bounds the address's rate too.
class Spent {
  #bytes = 0;
  #at = performance.now();

  bytes() {
    const now = performance.now();
    this.#bytes *= Math.exp((this.#at - now) / MINUTE_MS);
    this.#at = now;
    return this.#bytes;
  }

  add(bytes) {
    this.#bytes = this.bytes() + bytes;
  }
}

class Log {
  #linesPerAddress;
  #write;
  #all;
  #world;
  // address -> {allowance, spent: {caused, faults}, dropped}: what it spent of each share, as a line of its own
  // or as the server's fault met in its request.
  #ofAddress = new Map();
  #dropped = {lines: 0, bytes: 0};
  #timer;
  #forgotAt = -Infinity;

  // `write(text)` writes one line.
  constructor({logLinesPerAddressPerMinute, logBytesPerMinute}, write = (text) => console.error(text)) {
    this.#linesPerAddress = logLinesPerAddressPerMinute;
    this.#all = new Allowance(logBytesPerMinute);
    this.#world = new Allowance(Math.ceil(logBytesPerMinute * WORLD_SHARE));
    this.#write = write;
  }

  // A line caused by `address`, or by the server itself when there is none. A line of an IPv6 /64 counts to its
  // /48 too: the holder of one has thousands of /64s, each of which would bring its own lines. The /48 is looked
  // at first, so that a /64 whose /48 has spent its lines is not remembered for itself: thousands of them would
  // fill the addresses kept. A line of the server's own fault met in the address's request, such as a failure's
  // stack, counts to the address's lines but is written in the server's share, which many addresses' lines
  // cannot crowd out.
  line(text, address, serversFault = false) {
    if (address === undefined) return this.#writeWithin(text);
    const line = cut(text);
    const bytes = Buffer.byteLength(line) + 1;
    const [share, spentOf] = serversFault ? [this.#all, 'faults'] : [this.#world, 'caused'];
    const site = siteOf(address);
    const counted = site === address ? [[address, 1]] : [[site, SHARES_OF_SITE], [address, 1]];
    const entries = new Set();
    for (const [key, shares] of counted) {
      const entry = this.#ofAddressEntry(key, shares);
      if (!entry.allowance.allows(1)) {
        entry.dropped++;
        return this.#noteDropped();
      }
      entries.add(entry);
    }
    // The /64s of a /48 spend together, as the /48's.
    const [ofSite] = entries;
    const spent = ofSite.spent[spentOf];
    if (SPENT_PARTS * spent.bytes() + bytes > share.left()) {
      ofSite.dropped++;
      return this.#noteDropped();
    }
    for (const entry of entries) entry.allowance.take(1);
    spent.add(bytes);
    this.#writeWithin(line, !serversFault);
  }

  // Says what was dropped, as at the end of the minute.
  flush() {
    clearTimeout(this.#timer);
    this.#timer = undefined;
    // Each address's count is its own line, in the addresses' share: many of them must not crowd out the server's.
    for (const [address, entry] of this.#ofAddress) {
      if (entry.dropped === 0) continue;
      this.#writeWithin(`${counted(entry.dropped, 'more line')} of ${address} ${entry.dropped === 1 ? 'was' : 'were'} not logged`, true);
      entry.dropped = 0;
    }
    const {lines, bytes} = this.#dropped;
    if (lines > 0) {
      this.#write(`the log was full: ${counted(lines, 'line')} of ${counted(bytes, 'byte')} ${lines === 1 ? 'was' : 'were'} not logged`);
    }
    this.#dropped = {lines: 0, bytes: 0};
  }

  // `caused`: an address caused the line, which then fits in the addresses' share too.
  #writeWithin(text, caused = false) {
    const bytes = Buffer.byteLength(text) + 1;
    if ((!caused || this.#world.allows(bytes)) && this.#all.take(bytes)) {
      if (caused) this.#world.take(bytes);
      return this.#write(text);
    }
    this.#dropped.lines++;
    this.#dropped.bytes += bytes;
    this.#noteDropped();
  }

  #noteDropped() {
    this.#timer ??= setTimeout(() => this.flush(), MINUTE_MS).unref();
  }

  // The entry of an address, or of a site that has `shares` of an address's lines.
  #ofAddressEntry(address, shares) {
    const entry = this.#ofAddress.get(address);
    if (entry) return entry;
    if (this.#ofAddress.size >= ADDRESSES_KEPT) this.#makeRoom();
    const kept = this.#ofAddress.size >= ADDRESSES_KEPT ? OTHERS : address;
    const perMinute = kept === OTHERS ? this.#linesPerAddress : shares * this.#linesPerAddress;
    if (!this.#ofAddress.has(kept)) {
      const spent = {caused: new Spent(), faults: new Spent()};
      this.#ofAddress.set(kept, {allowance: new Allowance(perMinute), spent, dropped: 0});
    }
    return this.#ofAddress.get(kept);
  }

  // At most once a second, since many addresses may come while none has its allowance back. A /64's count of
  // dropped lines goes to its /48's.
  #makeRoom() {
    const now = performance.now();
    if (now - this.#forgotAt < 1000) return;
    this.#forgotAt = now;
    for (const [address, {allowance, spent, dropped}] of this.#ofAddress) {
      const spentNothing = spent.caused.bytes() < 1 && spent.faults.bytes() < 1;
      if (dropped === 0 && allowance.isWhole() && spentNothing) this.#ofAddress.delete(address);
    }
    if (this.#ofAddress.size < ADDRESSES_KEPT) return;
    for (const [address, {dropped}] of this.#ofAddress) {
      const site = siteOf(address);
      if (site === address) continue;
      const ofSite = this.#ofAddress.get(site);
      if (ofSite) ofSite.dropped += dropped;
      this.#ofAddress.delete(address);
    }
  }
}

// The line within its bytes, cut between characters.
function cut(text) {
  const bytes = Buffer.byteLength(text);
  if (bytes <= CAUSED_LINE_BYTES) return text;
  const {read, written} = new TextEncoder().encodeInto(text, new Uint8Array(CAUSED_LINE_BYTES));
  return `${text.slice(0, read)}... (${bytes - written} more bytes)`;
}

module.exports = {Log, quoted};
