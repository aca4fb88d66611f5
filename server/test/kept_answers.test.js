// Every test's server fails its test when a request that keeps no answer changes what a player holds
// (kept_answers.js). This is that check's own test, and the list of those excused.
'use strict';
const assert = require('node:assert/strict');
const {HoldingWrites, UNKEPT} = require('./kept_answers');
const {test, withServer} = require('./harness');

test('a request that changes what a player holds fails the check unless it keeps its answer or is excused', () => {
  const server = {isPurchase: (event) => event === 'shop_buy_item'};
  const writes = new HoldingWrites();
  const cases = [
    ['shop_buy_item', 'UPDATE clan_medals SET medal = ? WHERE code = ?'],
    ['update_player', 'UPDATE accounts SET name = @name, save = @save WHERE code = @code'],
    ['clan_chat', 'INSERT INTO chat_messages (room, line) VALUES (?, ?)'],
    ['home_ok', 'UPDATE accounts SET lastUpdate = @lastUpdate WHERE code = @code'],
    ['a_new_claim', 'INSERT OR IGNORE INTO pvp_season_claims VALUES (?, ?)'],
    ['a_new_sale', 'UPDATE accounts SET save = @save WHERE code = @code'],
    ['a_new_sale', 'REPLACE INTO random_shops VALUES (:code, :period, :resets, :items)'],
    [undefined, 'DELETE FROM clan_medals WHERE code = ?'],
  ];
  for (const [event, sql] of cases) writes.record(sql, event);
  assert.deepEqual(writes.unkept(server), ['a_new_claim: pvp_season_claims', 'a_new_sale: accounts, random_shops']);
});

test('each request excused handles a request of the game, keeps no answer and says why', () =>
  withServer(({server}) => {
    for (const [event, reason] of Object.entries(UNKEPT)) {
      assert.ok(server.handles(event), `nothing handles ${event}`);
      assert.ok(!server.isPurchase(event), `${event} keeps its answer`);
      assert.ok(reason.length > 20, `${event} says too little why`);
    }
  }, {practice: false}));
