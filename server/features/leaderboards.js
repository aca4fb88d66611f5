// The leaderboards, computed from the profiles that the server holds. A board type names a league and a
// circle of players: world, the asker's country, or the asker's friends. Each entry is a whole profile,
// but its saved game carries only what a profile popup shows.
'use strict';
const {Status} = require('../lib/session');
const {int} = require('../lib/shape');
const {publicSave} = require('../lib/public_save');
const {JsonText, messageJson} = require('../lib/wire');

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
// The orders are made afresh when a saved game has changed, at most this often, and else every five times this.
const ORDER_LIFETIME_MS = 2000;
// An entry shown is at most this old, and past this many kept entries the expired ones go.
const ENTRY_LIFETIME_MS = ORDER_LIFETIME_MS * 5;
const ENTRIES_KEPT = 4000;
// The next orders are begun this long before the kept ones expire, and made a page of profiles at a time.
const MADE_AHEAD_MS = ORDER_LIFETIME_MS;
const PAGE = 200;

module.exports = (server) => {
  const {accounts} = server;
  // A level value may be beyond a double's precision. The profiles are read a page at a time, in the order
  // of their codes, so that a pass over them can pause between pages.
  const playersAfter = server.db
    .prepare(
      `SELECT code, country, sequence, coalesce(json_extract(save, '$.levelValue'), 0) AS levelValue
       FROM accounts WHERE code > ? ORDER BY code LIMIT ?`,
    )
    .safeIntegers(true);
  const onePlayer = server.db
    .prepare(`SELECT code, country, sequence, coalesce(json_extract(save, '$.levelValue'), 0) AS levelValue
              FROM accounts WHERE code = ?`)
    .safeIntegers(true);
  const savesChanged = server.db
    .prepare(`SELECT count(*) || ':' || total(sequence) || ':' || max(lastUpdate) FROM accounts`)
    .pluck();
  // Whether anything at all was written: by this connection, or by another one since this one last read.
  const totalChanges = server.db.prepare('SELECT total_changes()').pluck();
  const dataVersion = server.db.prepare('PRAGMA data_version').pluck();
  // Counting the saves reads every account: it is done again only once something has been written.
  let counted = {writes: undefined, saves: undefined};
  function saves() {
    const writes = `${totalChanges.get()}:${dataVersion.get()}`;
    if (writes !== counted.writes) counted = {writes, saves: savesChanged.get()};
    return counted.saves;
  }
  // The friendships are kept by features/friends.js, which is loaded before this file.
  const friendsOf = server.db.prepare('SELECT friend FROM friends WHERE code = ?').pluck();

  const compare = (a, b) => (a > b) - (a < b);
  const inOrder = (at) => (a, b) => compare(b.scores[at], a.scores[at]) || a.code - b.code;
  function ranked({code, country, sequence, levelValue}) {
    // A practice pilot's figures are all his own: the cheap way for the many of them.
    const figures = server.practice.figures(Number(code)) ?? accounts.figures(Number(code));
    const player = {levelValue, ...figures};
    return {code: Number(code), country, sequence, scores: LEAGUES.map(({score}) => score(player))};
  }

  // Every player in each league's order, with the little that the circles need. All four are made in one pass
  // over the profiles, which pauses after each page. The orders count from the pass's start: any change
  // since may be missing from them.
  function* pass() {
    const madeAt = server.calendar.now();
    const savesAtStart = saves();
    const players = [];
    let page = playersAfter.all(Number.MIN_SAFE_INTEGER, PAGE);
    while (page.length > 0) {
      players.push(...page.map(ranked));
      yield;
      page = playersAfter.all(page.at(-1).code, PAGE);
    }
    const orders = LEAGUES.map((_, at) => [...players].sort(inOrder(at)));
    const sequences = new Map(players.map(({code, sequence}) => [code, sequence]));
    return {orders, sequences, saves: savesAtStart, madeAt};
  }
  function finish(making) {
    for (;;) {
      const {done, value} = making.next();
      if (done) return value;
    }
  }

  // The orders shown are at most ORDER_LIFETIME_MS old once a saved game has changed, else five times that.
  // Shortly before they expire, the next ones are made between requests, so that no request waits for a
  // whole pass; one that finds them expired first finishes the pass under way.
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

  function orderOf(league, asker) {
    if (isStale(kept)) {
      if (coming) kept = finish(coming);
      coming = undefined;
      if (isStale(kept)) kept = finish(pass());
    } else if (!coming && server.calendar.now() - kept.madeAt >= ORDER_LIFETIME_MS * 5 - MADE_AHEAD_MS) {
      makeAhead();
    }
    if (!kept.sequences.has(asker)) {
      // A player new since the orders were made takes his place in them, rather than having all remade.
      const row = onePlayer.get(asker);
      if (row) {
        const player = ranked(row);
        kept.sequences.set(player.code, player.sequence);
        kept.orders.forEach((order, at) => {
          const before = inOrder(at);
          let low = 0;
          let high = order.length;
          while (low < high) {
            const middle = (low + high) >> 1;
            if (before(order[middle], player) < 0) low = middle + 1;
            else high = middle;
          }
          order.splice(low, 0, player);
        });
      }
    }
    return kept.orders[LEAGUES.indexOf(league)];
  }

  // The entries shown, each kept a while of its own so that they are not all made again at once, and
  // made again as soon as the orders show that its saved game has changed. Only the presence is read afresh.
  // An entry is kept as the JSON that goes out, which a board of a hundred would otherwise write anew for
  // every asker: all but its closing brace, which follow its ranking and presence.
  const entries = new Map();
  function entry(code, ranking) {
    let shown = entries.get(code);
    const now = server.calendar.now();
    const isStale = !shown || shown.until <= now || shown.until - now > ENTRY_LIFETIME_MS;
    if (isStale || shown.sequence !== kept.sequences.get(code)) {
      // The fields added below come last.
      const {ranking: _ranking, offline: _offline, ...profile} = accounts.profile(code);
      shown = {
        json: messageJson({...profile, data: publicSave(profile.data)}).slice(0, -1),
        sequence: kept.sequences.get(code),
        until: now + ENTRY_LIFETIME_MS * (0.5 + 0.5 * server.draws.fraction()),
      };
      entries.set(code, shown);
      if (entries.size > ENTRIES_KEPT) {
        for (const [kept, {until}] of entries) if (until <= now) entries.delete(kept);
      }
    }
    const offline = server.online(code).length === 0;
    return new JsonText(`${shown.json},"ranking":${ranking},"offline":${offline}}`);
  }

  // The board as the asker sees it: the best TOP, and the asker below them when he ranks lower; and the
  // asker's ranking.
  function board(type, asker) {
    const league = LEAGUES.find(({types}) => types.includes(type));
    const circle = type % 3;
    const country = accounts.get(asker).country;
    const friends = new Set(circle === FRIENDS ? friendsOf.all(asker) : []);
    const members = orderOf(league, asker).filter(
      ({code, country: theirs}) =>
        circle === WORLD || (circle === LOCAL && theirs === country) || code === asker || friends.has(code),
    );
    const own = members.findIndex(({code}) => code === asker);
    const topRanking = members.slice(0, TOP).map(({code}, place) => entry(code, place + 1));
    const player = entry(asker, own + 1);
    if (own >= TOP) topRanking.push(player);
    return {type, player, topRanking, ranking: own + 1};
  }

  server.handle('leaderboard', {type: int}, ({code}, {type}) => {
    if (type < 0 || type > 11) return {status: Status.ERROR};
    const {player, topRanking} = board(type, code);
    return {leaderboard: {type, player, topRanking}};
  });

  // Two older ranking exchanges, which the game no longer sends: they get the same boards in their form.
  server.handle('ranking', {type: int, from: int, to: int}, ({code}, {type, from, to}) => {
    if (type < 0 || type > 11) return {status: Status.ERROR};
    const {topRanking} = board(type, code);
    return {type, players: topRanking.slice(Math.max(0, from), Math.max(0, to))};
  });
  server.handle('my ranking', {type: int}, ({code}, {type}) => {
    if (type < 0 || type > 11) return {status: Status.ERROR};
    return {type, ranking: board(type, code).ranking};
  });
};
