// The lists that strangers fill for a player, or for everyone, and that show only so many: their items are taken by
// each one's place among its site's (siteOf: an address, an IPv6 /48), every site's first before any site's second,
// and each place by age. Taken by age alone, strangers of a few sites who came first, or last, filled the list and
// kept everyone else's out; this way a site's first is taken until as many sites as the list holds came before it.
'use strict';
const {Tally, siteOf} = require('./open_connections');

// The SQL of a row's place among its site's, by `order`, over the rows of one list. A row that names no site, of an
// older server or of the operator, is among the first.
const placeAmongSite = (order) => `iif(site = '', 1, row_number() OVER (PARTITION BY site ORDER BY ${order}))`;

// The `most` of `items`, which come the most wanted first, by each one's place among its site's (`siteOfItem`, ''
// for none), in the order that they came.
function firstBySite(items, siteOfItem, most) {
  const taken = new Map(); // site -> items placed of it
  const placed = items.map((item, at) => {
    const site = siteOfItem(item);
    const place = site === '' ? 0 : (taken.get(site) ?? 0);
    if (site !== '') taken.set(site, place + 1);
    return {item, at, place};
  });
  const chosen = placed.sort((a, b) => a.place - b.place || a.at - b.at).slice(0, most);
  return chosen.sort((a, b) => a.at - b.at).map(({item}) => item);
}

// The site of what the first of `sessions` that is a player's (not undefined) names, or none: a match's, by its
// players' sessions.
const siteOfSessions = (sessions) => {
  const first = sessions.find((session) => session !== undefined);
  return first === undefined ? '' : siteOf(first.address);
};

// Keeps the newest `kept` rows of a table that strangers fill (an `id` in the order made, the writer's `code` and
// `site`): past them, the oldest of the account that holds the most, of the site that holds the most, go, and of
// sites or accounts that hold as many, the one whose oldest is oldest. By account alone, the thirty accounts an
// hour that one address makes, each filling its share, pushed out everyone else's. A row that names no site, of
// an older server, counts with the others that name none.
function keepNewestBySite(db, table) {
  // Read at each row past them: the rows themselves, a report's or a text's, would be read whole.
  db.exec(`CREATE INDEX IF NOT EXISTS ${table}_of_site ON ${table} (site, code, id)`);
  const count = db.prepare(`SELECT count(*) FROM ${table}`).pluck();
  const mostHeld = db.prepare(`
    SELECT site, code FROM ${table}
    WHERE site = (SELECT site FROM ${table} GROUP BY site ORDER BY count(*) DESC, min(id) LIMIT 1)
    GROUP BY code ORDER BY count(*) DESC, min(id) LIMIT 1`);
  const pruneOldestOf = db.prepare(
    `DELETE FROM ${table} WHERE id = (SELECT id FROM ${table} WHERE site = @site AND code IS @code ORDER BY id LIMIT 1)`);
  return (kept) => {
    for (let excess = count.get() - kept; excess > 0; excess--) pruneOldestOf.run(mostHeld.get());
  };
}

// Of what `items` hold (`held(item)`, each of an address, `addressOf(item)`), the item that holds the most of the
// address that holds the most, of the site (an IPv6 /48) that holds the most, or undefined where none holds any:
// what goes past a bound of all. Taken by item alone, the many connections of one address, or of the many /64s of
// one /48, each holding a little, made the one cut a player of another who held more than any one of them (a phone
// on a slow network sending its saved game, or reading a board's answer).
function mostOfSite(items, held, addressOf) {
  const ofAddress = new Map();
  const ofSite = new Map();
  for (const item of items) {
    const bytes = held(item);
    if (bytes <= 0) continue;
    const address = addressOf(item);
    ofAddress.set(address, (ofAddress.get(address) ?? 0) + bytes);
    ofSite.set(siteOf(address), (ofSite.get(siteOf(address)) ?? 0) + bytes);
  }
  const site = largestKey(ofSite);
  const address = largestKey(ofAddress, (one) => siteOf(one) === site);
  let most;
  for (const item of items) if (addressOf(item) === address && held(item) > (most === undefined ? 0 : held(most))) most = item;
  return most;
}

function largestKey(sums, among = () => true) {
  let largest;
  for (const [key, sum] of sums) if (among(key) && (largest === undefined || sum > sums.get(largest))) largest = key;
  return largest;
}

// What OneBySite holds at the least before it lets go of what has gone.
const LET_GO_LEAST = 16;

// Of what came for a player while his game read nothing, where it shows one at a time (an invitation), the one
// that he is told once it reads: the newest that still stands of the site that sent fewest of those that stand.
// Taken newest alone, strangers of one site who went on sending kept everyone else's from him. `siteOfStanding(key)`
// is the site of a key that still stands, or undefined for one that has gone.
class OneBySite {
  #siteOfStanding;
  #keys = new Set(); // in the order that they came, the newest last
  #standing = 0; // the keys that stood as those gone were last let go

  constructor(siteOfStanding) {
    this.#siteOfStanding = siteOfStanding;
  }

  add(key) {
    this.#keys.delete(key);
    this.#keys.add(key);
    // Those gone are let go as the keys double, so that a game that reads nothing for long holds only what stands.
    if (this.#keys.size > 2 * this.#standing + LET_GO_LEAST) {
      for (const one of this.#keys) if (this.#siteOfStanding(one) === undefined) this.#keys.delete(one);
      this.#standing = this.#keys.size;
    }
    return this;
  }

  // The key to tell, or undefined where none stands.
  chosen() {
    const ofSite = new Map(); // site -> {count, newest, at: the newest's place among all}
    let at = 0;
    for (const key of this.#keys) {
      const site = this.#siteOfStanding(key);
      if (site === undefined) continue;
      const sent = ofSite.get(site) ?? {count: 0};
      Object.assign(sent, {count: sent.count + 1, newest: key, at: at++});
      ofSite.set(site, sent);
    }
    let chosen;
    for (const sent of ofSite.values()) {
      if (!chosen || sent.count < chosen.count || (sent.count === chosen.count && sent.at > chosen.at)) chosen = sent;
    }
    return chosen?.newest;
  }
}

// A value for each key (a player), each of a site, of which the newest `kept()` stay: past them, the oldest of the
// site that holds the most goes, and while every site holds one, the oldest of all. By age alone, the accounts that
// one address makes, each adding one after an honest player's, pushed his out; this way they push out their own.
// A value of no site ('') counts with the others of none.
class NewestBySite {
  #kept;
  #values = new Map(); // key -> {value, site}, the oldest first
  #ofSite = new Map(); // site -> Set of keys, the oldest first
  #sites = new Tally();

  constructor(kept) {
    this.#kept = kept;
  }

  get size() {
    return this.#values.size;
  }

  get(key) {
    return this.#values.get(key)?.value;
  }

  set(key, value, site) {
    this.delete(key);
    this.#values.set(key, {value, site});
    if (!this.#ofSite.has(site)) this.#ofSite.set(site, new Set());
    this.#ofSite.get(site).add(key);
    this.#sites.add(site);
    if (this.#values.size <= this.#kept()) return this;
    const most = this.#sites.most();
    const [oldest] = this.#sites.of(most) > 1 ? this.#ofSite.get(most) : this.#values.keys();
    this.delete(oldest);
    return this;
  }

  delete(key) {
    const held = this.#values.get(key);
    if (held === undefined) return false;
    this.#values.delete(key);
    const keys = this.#ofSite.get(held.site);
    keys.delete(key);
    if (keys.size === 0) this.#ofSite.delete(held.site);
    this.#sites.delete(held.site);
    return true;
  }
}

module.exports = {NewestBySite, OneBySite, firstBySite, keepNewestBySite, mostOfSite, placeAmongSite, siteOfSessions};
