'use strict';

// The 1v1 season is the calendar month (modes.js tells the game when it ends). A player who played a 1v1
// match in a season that is over is paid once for the league he ended it in: the PvP scene hears it when it
// says that it has loaded, and the claim popup takes it.
const {int} = require('../lib/shape');
const {parseJson} = require('../lib/wire');

const TYPE_PVP = 0;
const SCENE_PVP_MAIN = 3;
const LEAGUES = ['BRONZE', 'SILVER', 'GOLD', 'PLATINUM', 'DIAMOND', 'MASTER', 'CHALLENGER', 'LEGEND'];
const NOTHING_TO_CLAIM = 2;

// By league, from bronze up: gold, gems and general ship cards.
const rewardOf = (code) => {
  const rank = Math.max(0, LEAGUES.indexOf(code));
  return {gold: 5000 * (rank + 1), gem: 10 * (rank + 1), card: 5 * (rank + 1)};
};

module.exports = (server) => {
  const {db, calendar, settings} = server;
  db.exec(`CREATE TABLE IF NOT EXISTS pvp_season_claims (
    code INTEGER NOT NULL,
    season TEXT NOT NULL,
    PRIMARY KEY (code, season))`);
  const query = {
    // The player's own latest match before a time.
    latest: db.prepare(`SELECT m.ended, m.results FROM pvp_match_players p JOIN pvp_matches m ON m.roomId = p.roomId
                        WHERE p.code = ? AND p.type = ? AND p.ended < ? ORDER BY p.ended DESC LIMIT 1`),
    claimed: db.prepare('SELECT 1 FROM pvp_season_claims WHERE code = ? AND season = ?').pluck(),
    claim: db.prepare('INSERT INTO pvp_season_claims VALUES (?, ?)'),
    // A player's matches of a kind from the newest, past so many.
    past: db.prepare(`SELECT ended, roomId FROM pvp_match_players WHERE code = ? AND type = ?
                      ORDER BY ended DESC, roomId DESC LIMIT -1 OFFSET ?`),
    forget: db.prepare('DELETE FROM pvp_match_players WHERE code = ? AND type = ? AND ended = ? AND roomId = ?'),
    forgetAll: db.prepare('DELETE FROM pvp_match_players WHERE code = ? RETURNING roomId').pluck(),
    forgetUnkept: db.prepare('DELETE FROM pvp_matches WHERE roomId = ? AND NOT EXISTS (SELECT 1 FROM pvp_match_players WHERE roomId = ?)'),
  };

  // "2030-03" for a time in the calendar's local month.
  const seasonOf = (time) => {
    const date = new Date(time);
    return `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, '0')}`;
  };
  const seasonStartOf = (time) => {
    const date = new Date(time);
    return new Date(date.getFullYear(), date.getMonth()).getTime();
  };

  // The latest season that is over, that the player played in and was not paid for, with his league at
  // the end of his last match in it. Only the last match of each season is read, one season after another:
  // a player's thousands of matches would otherwise be read at each of his PvP scenes, holding the server.
  function unpaid(code) {
    let before = seasonStartOf(calendar.now());
    for (let match = query.latest.get(code, TYPE_PVP, before); match; match = query.latest.get(code, TYPE_PVP, before)) {
      const own = (parseJson(match.results) ?? []).find((info) => Number(info.code) === code);
      const season = seasonOf(match.ended);
      if (own && !query.claimed.get(code, season)) return {season, ...rewardOf(own.playerLevel?.code)};
      // A match that does not name him leaves the season's earlier ones to look at.
      before = own ? seasonStartOf(match.ended) : match.ended;
    }
    return undefined;
  }

  // A player keeps of each kind of match his newest pvpMatchesPerPlayer, and of the 1v1 matches before them the last
  // of each season that he has not been paid for, which alone its reward reads: every match settled was kept for
  // good, so that a busy player, or one who flew pilot after pilot, grew the tables without end. A practice pilot
  // is never paid. A match goes once none of its players keeps it.
  function forgetPastMatches(code, type) {
    const newest = settings.pvpMatchesPerPlayer;
    const paid = type !== TYPE_PVP || server.practice.isPilot(code);
    // From the oldest of the newest, which tells whether the one before it is the last of its season.
    const rows = query.past.all(code, type, Math.max(0, newest - 1));
    let newer = newest > 0 ? rows.shift() : undefined;
    for (const row of rows) {
      const season = seasonOf(row.ended);
      const lastOfSeason = newer === undefined || seasonOf(newer.ended) !== season;
      if (paid || !lastOfSeason || query.claimed.get(code, season)) {
        query.forget.run(code, type, row.ended, row.roomId);
        query.forgetUnkept.run(row.roomId, row.roomId);
      }
      newer = row;
    }
  }
  server.on('pvp_settled', (codes, type) => {
    for (const code of codes) forgetPastMatches(code, type);
  });

  // The one handler of the notice; other features follow it as the server's event of the same name.
  server.handle('scene_loaded', {sceneIndex: int}, (session, {sceneIndex}) => {
    if (sceneIndex === SCENE_PVP_MAIN) {
      const reward = unpaid(session.code);
      if (reward) session.send('pvp_session_rewarded_info', {status: 0, gold: reward.gold, gem: reward.gem, card: reward.card});
    }
    server.emit('scene_loaded', session, sceneIndex);
  }, {answers: false});

  server.handle('pvp_session_rewarded_claim', {}, ({code}) => {
    const reward = unpaid(code);
    if (!reward) return {status: NOTHING_TO_CLAIM, message: 'There is no season reward to claim.'};
    query.claim.run(code, reward.season);
    forgetPastMatches(code, TYPE_PVP);
    return {gold: reward.gold, gem: reward.gem, card: reward.card};
  }, {purchase: true});

  server.on('forget', (codes) => {
    for (const code of codes) {
      db.prepare('DELETE FROM pvp_season_claims WHERE code = ?').run(code);
      for (const roomId of query.forgetAll.all(code)) query.forgetUnkept.run(roomId, roomId);
    }
  });
};
