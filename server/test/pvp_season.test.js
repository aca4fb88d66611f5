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
