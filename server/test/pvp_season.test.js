'use strict';
const assert = require('node:assert/strict');
const {MATCH_WAITS, test, waitFor, withServer} = require('./harness');

const DAY = 24 * 3600 * 1000;

// Thousands of them, of which the player keeps his newest once the season is paid, ended in a season before the
// server's: a season on the machine's date may be one that the server's calendar has yet to reach.
test("a data folder of an older server still pays the season of the matches that it holds", () =>
  withServer(async ({server, register, connect, restart}) => {
    const a = await register('device-old');
    // The matches as an older server kept them, without each player's list of his own.
    server.db.exec('DROP TABLE pvp_match_players');
    const addMatch = server.db.prepare('INSERT INTO pvp_matches VALUES (?, 0, ?, ?)');
    server.db.transaction(() => {
      for (let at = 0; at < 3000; at++) {
        const results = [{code: a.code, playerLevel: {code: at === 2999 ? 'GOLD' : 'SILVER'}}, {code: '123456', playerLevel: {code: 'BRONZE'}}];
        addMatch.run(`old-room-${at}`, server.calendar.now() - 40 * DAY + at, JSON.stringify(results));
      }
    })();
    const restarted = await restart();
    const game = await connect();
    await game.ask('validate_token', {token: a.token, code: a.code});
    game.socket.emit('scene_loaded', {sceneIndex: 3});
    await game.settle();
    assert.equal(game.last('pvp_session_rewarded_info')?.gold, 15000);
    assert.equal((await game.ask('pvp_session_rewarded_claim', {})).status, 0);
    const kept = restarted.db.prepare('SELECT count(*) FROM pvp_match_players WHERE code = ?').pluck().get(a.code);
    assert.equal(kept, restarted.settings.pvpMatchesPerPlayer);
  }, {practice: false}));

// A season's reward is found from the last match of each season that the player played, however many he played:
// one whose thousands of matches were all in seasons paid held the server at each of his PvP scenes while it read
// them all. Timed against a player of one match a season, the two asking in turn in this run, each the quickest of
// a few tries, with every match kept, as a setting may keep them.
test("a season's reward is found as quickly after thousands of matches as after one", () =>
  withServer(async ({server, register, operator}) => {
    await operator('calendar', {text: '2030-04-10T12:00:00'});
    const addMatch = server.db.transaction((code, ended, league) => {
      const roomId = `${code}-${ended}`;
      const results = [{code: String(code), playerLevel: {code: league}}, {code: '123456', playerLevel: {code: 'BRONZE'}}];
      server.db.prepare('INSERT INTO pvp_matches VALUES (?, 0, ?, ?)').run(roomId, ended, JSON.stringify(results));
      server.db.prepare('INSERT INTO pvp_match_players VALUES (?, 0, ?, ?)').run(code, ended, roomId);
    });
    const [one, thousands] = [await register('device-one'), await register('device-thousands')];
    for (const [player, played] of [[one, 1], [thousands, 30000]]) {
      addMatch(Number(player.code), new Date(2030, 0, 20).getTime(), 'GOLD');
      server.db.transaction(() => {
        for (let at = 0; at < played; at++) addMatch(Number(player.code), new Date(2030, 2, 1).getTime() + at * 60000, 'SILVER');
      })();
      assert.equal((await player.ask('pvp_session_rewarded_claim', {})).gold, 10000, 'March, in silver');
    }
    // The two take turns, so that a busy moment of the machine slows both alike, and each counts its quickest.
    const quickest = new Map([[one, Infinity], [thousands, Infinity]]);
    for (let tries = 0; tries < 5; tries++) {
      for (const player of quickest.keys()) {
        const started = performance.now();
        player.received = [];
        player.socket.emit('scene_loaded', {sceneIndex: 3});
        await player.settle();
        quickest.set(player, Math.min(quickest.get(player), performance.now() - started));
        assert.equal(player.last('pvp_session_rewarded_info')?.gold, 15000, 'January, in gold');
      }
    }
    const [few, many] = [quickest.get(one), quickest.get(thousands)];
    assert.ok(many < 10 * few, `${many.toFixed(1)} ms after thousands of matches, ${few.toFixed(1)} ms after one`);
  }, {practice: false, pvpMatchesPerPlayer: 100000}));

// A player keeps his newest matches of each kind, and of the 1v1 matches before them the last of each season that
// is not paid, however many he flies: every match settled was kept for good. Each month he flies duels in a league
// of his own, each won on the operator's time-out, then claims what is paid, the latest season first; the rewards
// are those of all his matches, and the tournament counts each of its own.
const KEPT = 2;
const MONTHS = [
  // When, his league, the gold of each claim after the month's duels, and his 1v1 matches kept after them.
  {at: '2030-01-10T12:00:00', league: 'GOLD', claims: [], kept: KEPT},
  {at: '2030-02-10T12:00:00', league: 'SILVER', claims: [15000], kept: KEPT},
  {at: '2030-03-10T12:00:00', league: 'PLATINUM', claims: [], kept: KEPT + 1},
  {at: '2030-04-10T12:00:00', league: 'BRONZE', claims: [20000, 10000], kept: KEPT},
];
const DUEL = {spaceship: 1, waveCacheIndex: 1, waveCacheData: ''};
async function fly(operator, pilots, meet) {
  for (const player of pilots) player.received = [];
  await meet();
  for (const player of pilots) await waitFor(player, 'wait_for_ready');
  for (const player of pilots) await player.ask('player_ready', {});
  await waitFor(pilots[0], 'start_game');
  await pilots[0].ask('score', {score: 10, scoreBonus: 0, wave: -1, datas: '3'});
  await operator('time-out', {text: 'matches'});
  for (const player of pilots) await waitFor(player, 'end_game');
}

test("a player's matches kept are his newest and the last of each season unpaid, and pay as all did", () =>
  withServer(async ({server, operator, register}) => {
    const [a, b] = [await register('device-a'), await register('device-b')];
    const count = (sql, ...values) => server.db.prepare(sql).pluck().get(...values);
    const unkept = () => count('SELECT count(*) FROM pvp_matches WHERE roomId NOT IN (SELECT roomId FROM pvp_match_players)');
    for (const {at, league, claims, kept} of MONTHS) {
      await operator('calendar', {text: at});
      server.db.prepare('REPLACE INTO pvp_levels VALUES (?, 0, 0, ?)').run(a.code, JSON.stringify({code: league, name: 'III', medal: 0, exp: 0, elo: 1000}));
      for (let duel = 0; duel < KEPT + 2; duel++) {
        await fly(operator, [a, b], async () => {
          await a.ask('pvp_invite', {code: b.code, ...DUEL});
          await b.ask('pvp_invite_confirm', {confirm: 0, code: a.code, ...DUEL});
        });
      }
      for (const gold of claims) assert.equal((await a.ask('pvp_session_rewarded_claim', {})).gold, gold, at);
      if (claims.length > 0) assert.equal((await a.ask('pvp_session_rewarded_claim', {})).status, 2, `${at}: nothing more to claim`);
      assert.equal(count('SELECT count(*) FROM pvp_match_players WHERE code = ? AND type = 0', a.code), kept, at);
      assert.equal(unkept(), 0, `${at}: a match that nobody keeps goes`);
    }
    await operator('tournament', {text: 'open', days: '2'});
    for (let match = 0; match < KEPT + 2; match++) {
      await fly(operator, [a, b], async () => {
        for (const player of [a, b]) await player.ask('find_opponent', {...DUEL, goldBet: 0, type: 1});
      });
    }
    assert.equal((await b.ask('mega_tournament_info', {})).info.lose, KEPT + 2);
    assert.equal(count('SELECT count(*) FROM pvp_match_players WHERE code = ? AND type = 1', b.code), KEPT);
    assert.equal(unkept(), 0);
  }, {practice: false, ...MATCH_WAITS, pvpMatchesPerPlayer: KEPT}));
