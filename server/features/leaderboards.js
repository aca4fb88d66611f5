// The leaderboards, computed from the profiles that the server holds. A board type names a league and a
// circle of players: world, the asker's country, or the asker's friends. Each entry is a whole profile,
// but its saved game carries only what a profile popup shows.
'use strict';
const {Status} = require('../lib/session');
const {int} = require('../lib/shape');
const {KeptReads} = require('../lib/kept_reads');
const {entryListBytes} = require('../lib/accounts');

// What is read of a league's profile to order it, best first.
const LEAGUES = [
  {types: [0, 1, 2], score: (player) => player.playerLevel?.elo ?? 0},
  {types: [3, 4, 5], score: (player) => BigInt(player.levelValue ?? 0)},
  {types: [6, 7, 8], score: (player) => player.megaPlayerLevel?.elo ?? 0},
  {types: [9, 10, 11], score: (player) => player.pvP2vs2SeasonData?.score ?? 0},
];
const WORLD = 0;
const LOCAL = 1;
const FRIENDS = 2;

const TOP = 100;
// The first TOP entries kept written, of as many world's and countries' boards: the four leagues' of the world
// and of some sixty countries each, about 150 KB a board. Fewer were written again at nearly every asking
// once players came from more countries than they held. Past the setting boardsKeptBytes too, the one read
// longest ago goes, since a board of players who show all that they may holds some 5 MB.
const BOARDS_KEPT = 256;
// The orders are made afresh when a saved game has changed, at most this often, and else every five times this.
const ORDER_LIFETIME_MS = 2000;
// The next orders are begun this long before the kept ones expire, and made a page of profiles at a time.
const MADE_AHEAD_MS = ORDER_LIFETIME_MS;
const PAGE = 50;
// The saved games are counted at most this often, to see whether the orders must be made again.
const SAVES_COUNTED_MS = 250;

module.exports = (server) => {
  const {accounts} = server;
  // A level value may be beyond a double's precision. The profiles are read a page at a time, in the order
  // of their codes, so that a pass over them can pause between pages. They are read from an index that holds
  // all that a pass needs, so that no pass reads a saved game: each level value is read from its save once,
  // when the save is written.
  const LEVEL_VALUE = `coalesce(json_extract(save, '$.levelValue'), 0)`;
  server.db.exec(`CREATE INDEX IF NOT EXISTS accounts_ranked ON accounts (code, ${LEVEL_VALUE}, country, sequence)`);
  const playersAfter = server.db
    .prepare(`SELECT code, country, sequence, ${LEVEL_VALUE} AS levelValue FROM accounts WHERE code > ? ORDER BY code LIMIT ?`)
    .safeIntegers(true);
  const onePlayer = server.db
    .prepare(`SELECT code, country, sequence, ${LEVEL_VALUE} AS levelValue FROM accounts WHERE code = ?`)
    .safeIntegers(true);
  // Read from an index of its own: a scan of the accounts would read every saved game on the way.
  server.db.exec('CREATE INDEX IF NOT EXISTS accounts_changes ON accounts (lastUpdate, sequence)');
  const savesChanged = server.db
    .prepare(`SELECT count(*) || ':' || total(sequence) || ':' || max(lastUpdate) FROM accounts`)
    .pluck();
  // Whether an account was written: by this server, whose accounts are all written through `accounts`, or
  // by another connection since this one last read.
  const dataVersion = server.db.prepare('PRAGMA data_version').pluck();
  // Counting the saves reads every account: it is done again only once an account has been written, and at
  // most every SAVES_COUNTED_MS, since a busy server writes one at many a request.
  let counted = {writes: undefined, saves: undefined, at: -Infinity};
  function saves() {
    // By the server's calendar, as the orders' age.
    const since = server.calendar.now() - counted.at;
    if (since >= 0 && since < SAVES_COUNTED_MS) return counted.saves;
    const writes = `${accounts.writes}:${dataVersion.get()}`;
    if (writes !== counted.writes) counted = {writes, saves: savesChanged.get(), at: server.calendar.now()};
    return counted.saves;
  }

  // The practice pilots who have fought: a match writes a pilot's league and 2v2 season as it writes a
  // player's, and from then on his profile shows them. Read once for each pass, by each pilot's keys.
  let foughtQuery;
  const foughtPilots = () => {
    foughtQuery ??= server.db.prepare(`SELECT code FROM practice_pilots p
      WHERE EXISTS (SELECT 1 FROM pvp_levels l WHERE l.code = p.code) OR EXISTS (SELECT 1 FROM coop_seasons s WHERE s.code = p.code)`).pluck();
    return new Set(foughtQuery.all());
  };

  const compare = (a, b) => (a > b) - (a < b);
  const inOrder = (at) => (a, b) => compare(b.scores[at], a.scores[at]) || a.code - b.code;
  function ranked({code, country, sequence, levelValue}, fought) {
    // A practice pilot who never fought has only the figures that he was made with: the cheap way for the
    // many of them.
    const pilot = fought?.has(Number(code)) ? undefined : server.practice.figures(Number(code));
    const figures = pilot ?? accounts.figures(Number(code));
    const player = {levelValue, ...figures};
    return {code: Number(code), country, sequence, scores: LEAGUES.map(({score}) => score(player)), places: [], localPlaces: []};
  }

  // Every player in each league's order, and in that of his country, with the little that the circles need;
  // each player knows his places in them. All are made in one pass over the profiles, which pauses after each
  // page and each league. The orders count from the pass's start: any change since may be missing from them.
  function* pass() {
    const madeAt = server.calendar.now();
    const savesAtStart = saves();
    const fought = foughtPilots();
    const players = [];
    let page = playersAfter.all(Number.MIN_SAFE_INTEGER, PAGE);
    while (page.length > 0) {
      players.push(...page.map((row) => ranked(row, fought)));
      yield;
      page = playersAfter.all(page.at(-1).code, PAGE);
    }
    const byCode = new Map(players.map((player) => [player.code, player]));
    const orders = [];
    const locals = [];
    for (let at = 0; at < LEAGUES.length; ++at) {
      const order = inLastOrder(at, players, byCode).sort(inOrder(at));
      const byCountry = new Map();
      for (const player of order) {
        if (!byCountry.has(player.country)) byCountry.set(player.country, []);
        byCountry.get(player.country).push(player);
      }
      number(order, at, 'places');
      for (const local of byCountry.values()) number(local, at, 'localPlaces');
      orders.push(order);
      locals.push(byCountry);
      yield;
    }
    return {orders, locals, byCode, saves: savesAtStart, madeAt};
  }
  // The players as the kept orders of league `at` have them, those new since at the end: the next order
  // differs little from the last, and a sort begun from it has little to do.
  function inLastOrder(at, players, byCode) {
    if (!kept) return [...players];
    const order = [];
    for (const {code} of kept.orders[at]) {
      const player = byCode.get(code);
      if (player) order.push(player);
    }
    for (const player of players) if (!kept.byCode.has(player.code)) order.push(player);
    return order;
  }
  // Each player's place in `order` of league `at`, from `from` on.
  function number(order, at, places, from = 0) {
    for (let place = from; place < order.length; ++place) order[place][places][at] = place;
  }
  function finish(making) {
    for (;;) {
      const {done, value} = making.next();
      if (done) return value;
    }
  }

  // The orders shown are remade once they are ORDER_LIFETIME_MS old and a saved game has changed, or five
  // times that old. The next ones are made between requests, so that no request waits for a pass: until
  // they are done, the kept ones are shown. Only the very first are made at once.
  let kept;
  let coming;
  function isStale(orders) {
    // By the server's calendar, which a headless player's clock may drive; one set back makes them afresh.
    const age = orders ? server.calendar.now() - orders.madeAt : Infinity;
    return age >= ORDER_LIFETIME_MS * 5 || age < 0 || (age >= ORDER_LIFETIME_MS && orders.saves !== saves());
  }
  function makeAhead() {
    const making = pass();
    coming = making;
    const step = () => {
      if (coming !== making) return;
      const {done, value} = making.next();
      if (!done) return setImmediate(step);
      kept = value;
      coming = undefined;
    };
    setImmediate(step);
  }
  // A pass under way stops with the server.
  server.on('close', () => (coming = undefined));
  // Resolves once the orders under way are kept, for a test or a bench that waits on them.
  server.leaderboards = {settled: () => new Promise((resolve) => {
    const wait = () => (coming ? setImmediate(wait) : resolve());
    wait();
  })};

  function orders() {
    if (!kept) kept = finish(pass());
    const age = server.calendar.now() - kept.madeAt;
    if (!coming && (isStale(kept) || age >= ORDER_LIFETIME_MS * 5 - MADE_AHEAD_MS)) makeAhead();
    return kept;
  }

  // A player new since the orders were made takes his place in them, rather than having all remade.
  function placed(asker) {
    const known = kept.byCode.get(asker);
    if (known) return known;
    const row = onePlayer.get(asker);
    if (!row) return undefined;
    const player = ranked(row);
    kept.byCode.set(player.code, player);
    kept.orders.forEach((order, at) => {
      if (!kept.locals[at].has(player.country)) kept.locals[at].set(player.country, []);
      for (const [list, places] of [[order, 'places'], [kept.locals[at].get(player.country), 'localPlaces']]) {
        const before = inOrder(at);
        let low = 0;
        let high = list.length;
        while (low < high) {
          const middle = (low + high) >> 1;
          if (before(list[middle], player) < 0) low = middle + 1;
          else high = middle;
        }
        list.splice(low, 0, player);
        number(list, at, places, low);
      }
    });
    return player;
  }

  // An entry shown: the player's profile as the accounts keep it ready, as the JSON that goes out, which a
  // board of a hundred would otherwise write anew for every asker; then its place and presence.
  const entryFields = (code, at) => ({ranking: at + 1, offline: !server.isOnline(code)});
  const entry = (code, place) => accounts.publicEntry(code, entryFields(code, place));

  // The board as the asker sees it: its players in order and the asker's place among them, and under `key`
  // the board's first TOP entries are kept. A circle's order is read where it is kept: only the friends are
  // sorted, by their places.
  function board(type, asker) {
    const at = LEAGUES.findIndex(({types}) => types.includes(type));
    const circle = type % 3;
    const {orders: world, locals, byCode} = orders();
    const me = placed(asker);
    if (circle === WORLD) return {members: world[at], own: me.places[at], key: String(type)};
    if (circle === LOCAL) return {members: locals[at].get(me.country), own: me.localPlaces[at], key: `${type}:${me.country}`};
    const friends = new Set([asker, ...server.friends.of(asker)]);
    const members = [...friends].map((code) => byCode.get(code)).filter(Boolean).sort((a, b) => a.places[at] - b.places[at]);
    return {members, own: members.indexOf(me)};
  }

  // The first TOP entries of the world's and the countries' boards, as they go out: each is written again
  // only once its players, their places or presence, or what one of them shows, have changed. A friends'
  // board is the asker's own, and is written for each asking.
  const topsKept = new KeptReads(BOARDS_KEPT, server.settings.boardsKeptBytes);
  function topRankingOf({members, key}) {
    const codes = members.slice(0, TOP).map(({code}) => code);
    const top = accounts.entryList(codes, entryFields, topsKept.get(key));
    if (key !== undefined) topsKept.set(key, top, entryListBytes(top));
    return top.json;
  }

  // The best TOP, and the asker below them when he ranks lower.
  server.handle('leaderboard', {type: int}, ({code}, {type}) => {
    if (type < 0 || type > 11) return {status: Status.ERROR};
    const shown = board(type, code);
    const player = entry(code, shown.own);
    const top = topRankingOf(shown);
    const topRanking = shown.own >= TOP ? top.withElement(player.json) : top;
    return {leaderboard: {type, player, topRanking}};
  });

  // Two older ranking exchanges, which the game no longer sends: they get the same boards in their form.
  server.handle('ranking', {type: int, from: int, to: int}, ({code}, {type, from, to}) => {
    if (type < 0 || type > 11) return {status: Status.ERROR};
    const {members, own} = board(type, code);
    const topRanking = members.slice(0, TOP).map((player, place) => entry(player.code, place));
    if (own >= TOP) topRanking.push(entry(code, own));
    return {type, players: topRanking.slice(Math.max(0, from), Math.max(0, to))};
  });
  server.handle('my ranking', {type: int}, ({code}, {type}) => {
    if (type < 0 || type > 11) return {status: Status.ERROR};
    return {type, ranking: board(type, code).own + 1};
  });
};
