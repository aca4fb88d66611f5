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
  {types: [3, 4, 5], score: (player) => Number(player.levelValue ?? 0)},
  {types: [6, 7, 8], score: (player) => player.megaPlayerLevel?.elo ?? 0},
  {types: [9, 10, 11], score: (player) => player.pvP2vs2SeasonData?.score ?? 0},
];
const WORLD = 0;
const LOCAL = 1;
const FRIENDS = 2;

const TOP = 100;
// An order is kept this long, or until a saved game changes: other features' scores may lag this much.
const ORDER_LIFETIME_MS = 2000;

module.exports = (server) => {
  const {accounts} = server;
  const allCodes = server.db.prepare('SELECT code FROM accounts').pluck();
  const savesChanged = server.db
    .prepare(`SELECT count(*) || ':' || total(sequence) || ':' || max(lastUpdate) FROM accounts`)
    .pluck();
  // The friendships are kept by features/friends.js, which is loaded before this file.
  const friendsOf = server.db.prepare('SELECT friend FROM friends WHERE code = ?').pluck();

  // Per league: every player in order, with the little that the circles need.
  const orders = new Map();
  function orderOf(league) {
    const kept = orders.get(league);
    const saves = savesChanged.get();
    if (kept && kept.saves === saves && Date.now() - kept.madeAt < ORDER_LIFETIME_MS) return kept.players;
    const players = allCodes
      .all()
      .map((code) => {
        const profile = accounts.profile(code);
        return {code, country: profile.country, score: league.score(profile)};
      })
      .sort((a, b) => b.score - a.score || a.code - b.code);
    orders.set(league, {players, saves, madeAt: Date.now()});
    return players;
  }

  function entry(code, ranking) {
    const profile = accounts.profile(code);
    return {...profile, data: publicSave(profile.data), ranking, offline: server.online(code).length === 0};
  }

  // The board as the asker sees it: the best TOP, and the asker below them when he ranks lower.
  function board(type, asker) {
    const league = LEAGUES.find(({types}) => types.includes(type));
    const circle = type % 3;
    const country = accounts.get(asker).country;
    const friends = new Set(circle === FRIENDS ? friendsOf.all(asker) : []);
    const members = orderOf(league).filter(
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
