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

module.exports = (server) => {
  const {accounts} = server;
  // A level value may be beyond a double's precision.
  const allPlayers = server.db
    .prepare(
      `SELECT code, country, sequence, coalesce(json_extract(save, '$.levelValue'), 0) AS levelValue FROM accounts`,
    )
    .safeIntegers(true);
  const onePlayer = server.db
    .prepare(`SELECT code, country, sequence, coalesce(json_extract(save, '$.levelValue'), 0) AS levelValue
              FROM accounts WHERE code = ?`)
    .safeIntegers(true);
  const savesChanged = server.db
    .prepare(`SELECT count(*) || ':' || total(sequence) || ':' || max(lastUpdate) FROM accounts`)
    .pluck();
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
  // over the profiles, and kept a while: a board shown is at most ORDER_LIFETIME_MS old.
  let kept;
  function orderOf(league, asker) {
    // By the server's calendar, which a headless player's clock may drive; one set back makes them afresh.
    const age = kept ? server.calendar.now() - kept.madeAt : Infinity;
    // Counting the saves reads every account: only once the orders may be remade.
    const isStale =
      age >= ORDER_LIFETIME_MS * 5 || age < 0 || (age >= ORDER_LIFETIME_MS && kept.saves !== savesChanged.get());
    if (!kept || isStale) {
      const players = allPlayers.all().map(ranked);
      const orders = LEAGUES.map((_, at) => [...players].sort(inOrder(at)));
      const sequences = new Map(players.map(({code, sequence}) => [code, sequence]));
      kept = {orders, sequences, saves: savesChanged.get(), madeAt: server.calendar.now()};
    } else if (!kept.sequences.has(asker)) {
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
