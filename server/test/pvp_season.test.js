'use strict';
const assert = require('node:assert/strict');
const {test} = require('node:test');
const {withServer} = require('./harness');

const DAY = 24 * 3600 * 1000;

test("a data folder of an older server still pays the season of the matches that it holds", () =>
  withServer(async ({server, register, connect, restart}) => {
    const a = await register('device-old');
    // The matches as an older server kept them, without each player's list of his own.
    server.db.exec('DROP TABLE pvp_match_players');
    const results = [{code: a.code, playerLevel: {code: 'GOLD'}}, {code: '123456', playerLevel: {code: 'BRONZE'}}];
    server.db.prepare('INSERT INTO pvp_matches VALUES (?, 0, ?, ?)').run('old-room', Date.now() - 40 * DAY, JSON.stringify(results));
    await restart();
    const game = await connect();
    await game.ask('validate_token', {token: a.token, code: a.code});
    game.socket.emit('scene_loaded', {sceneIndex: 3});
    await game.settle();
    assert.equal(game.last('pvp_session_rewarded_info')?.gold, 15000);
    assert.equal((await game.ask('pvp_session_rewarded_claim', {})).status, 0);
  }, {practice: false}));

// A season's reward is found from the last match of each season that the player played, however many he played:
// one whose thousands of matches were all in seasons paid held the server at each of his PvP scenes while it read
// them all. Timed against a player of one match a season, each the quickest of a few tries in this run.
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
    const quickest = async (player) => {
      let best = Infinity;
      for (let tries = 0; tries < 5; tries++) {
        const started = performance.now();
        player.received = [];
        player.socket.emit('scene_loaded', {sceneIndex: 3});
        await player.settle();
        best = Math.min(best, performance.now() - started);
        assert.equal(player.last('pvp_session_rewarded_info')?.gold, 15000, 'January, in gold');
      }
      return best;
    };
    const [few, many] = [await quickest(one), await quickest(thousands)];
    assert.ok(many < 10 * few, `${many.toFixed(1)} ms after thousands of matches, ${few.toFixed(1)} ms after one`);
  }, {practice: false}));
