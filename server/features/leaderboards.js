// The leaderboards, computed from the profiles that the server holds. A board type names a league and a
// circle of players: world, the asker's country, or the asker's friends. Each entry is a whole profile,
// but its saved game carries only what a profile popup shows.
'use strict';
const {Status} = require('../lib/session');
const {int} = require('../lib/shape');
const {publicSave} = require('../lib/public_save');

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

module.exports = (server) => {
  const {accounts} = server;
  // A level value may be beyond a double's precision.
  const allPlayers = server.db
    .prepare(`SELECT code, country, coalesce(json_extract(save, '$.levelValue'), 0) AS levelValue FROM accounts`)
    .safeIntegers(true);
  const savesChanged = server.db
    .prepare(`SELECT count(*) || ':' || total(sequence) || ':' || max(lastUpdate) FROM accounts`)
    .pluck();
  // The friendships are kept by features/friends.js, which is loaded before this file.
  const friendsOf = server.db.prepare('SELECT friend FROM friends WHERE code = ?').pluck();

  // Every player in each league's order, with the little that the circles need. All four are made in one pass
  // over the profiles, and kept a while: a board shown is at most ORDER_LIFETIME_MS old.
  let kept;
  // A player who is not in the kept orders yet has them made afresh.
  function orderOf(league, asker) {
    const saves = savesChanged.get();
    // By the server's calendar, which a headless player's clock may drive; one set back makes them afresh.
    const age = kept ? server.calendar.now() - kept.madeAt : Infinity;
    const isStale = (kept?.saves !== saves && age >= ORDER_LIFETIME_MS) || age >= ORDER_LIFETIME_MS * 5 || age < 0;
    if (!kept || isStale || !kept.codes.has(asker)) {
      const players = allPlayers.all().map(({code, country, levelValue}) => {
        // A practice pilot's figures are all his own: the cheap way for the many of them.
        const figures = server.practice.figures(Number(code)) ?? accounts.figures(Number(code));
        const ranked = {levelValue, ...figures};
        return {code: Number(code), country, scores: LEAGUES.map(({score}) => score(ranked))};
      });
      const compare = (a, b) => (a > b) - (a < b);
      const orders = LEAGUES.map((_, at) =>
        [...players].sort((a, b) => compare(b.scores[at], a.scores[at]) || a.code - b.code),
      );
      const codes = new Set(players.map(({code}) => code));
      kept = {orders, codes, entries: new Map(), saves, madeAt: server.calendar.now()};
    }
    return kept.orders[LEAGUES.indexOf(league)];
  }

  // Entries are kept with the orders; only the presence is read afresh.
  function entry(code, ranking) {
    let shown = kept.entries.get(code);
    if (!shown) {
      const profile = accounts.profile(code);
      shown = {...profile, data: publicSave(profile.data)};
      kept.entries.set(code, shown);
    }
    return {...shown, ranking, offline: server.online(code).length === 0};
  }

  // The board as the asker sees it: the best TOP, and the asker below them when he ranks lower.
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
    return {type, player, topRanking};
  }

  server.handle('leaderboard', {type: int}, ({code}, {type}) => {
    if (type < 0 || type > 11) return {status: Status.ERROR};
    return {leaderboard: board(type, code)};
  });

  // Two older ranking exchanges, which the game no longer sends: they get the same boards in their form.
  server.handle('ranking', {type: int, from: int, to: int}, ({code}, {type, from, to}) => {
    if (type < 0 || type > 11) return {status: Status.ERROR};
    const {topRanking} = board(type, code);
    return {type, players: topRanking.slice(Math.max(0, from), Math.max(0, to))};
  });
  server.handle('my ranking', {type: int}, ({code}, {type}) => {
    if (type < 0 || type > 11) return {status: Status.ERROR};
    return {type, ranking: board(type, code).player.ranking};
  });
};
