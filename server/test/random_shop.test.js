'use strict';
const assert = require('node:assert/strict');
const {test} = require('node:test');
const {withServer} = require('./harness');

const shopOf = async (player) => (await player.ask('my_random_shop', {})).shop;

test('an item of the card shop is sold once, to its own player', () =>
  withServer(async ({register}) => {
    const [buyer, other] = [await register('buyer'), await register('other')];
    const {shopItems} = await shopOf(buyer);
    assert.equal(new Set(shopItems.map(({id}) => id)).size, 6);

    const buy = async (itemId) => (await buyer.ask('random_shop_buy_item', {itemId})).status;
    assert.deepEqual([await buy(shopItems[0].id), await buy(shopItems[0].id), await buy(999)], [0, 4, 3]);
    assert.deepEqual((await shopOf(buyer)).shopItems, [{...shopItems[0], soldOut: true}, ...shopItems.slice(1)]);
    assert.ok((await shopOf(other)).shopItems.every(({soldOut}) => !soldOut));
  }));

test('resets grow dearer, run out, and return with the next stock', () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-01-01T12:10:00'});
    const player = await register('player');
    for (const price of [10, 20, 40]) {
      assert.equal((await shopOf(player)).resetPrice, price);
      assert.equal((await player.ask('random_shop_reset', {})).status, 0);
    }
    assert.equal((await player.ask('random_shop_reset', {})).status, 3);

    await operator('calendar', {text: '2030-01-01T20:10:00'});
    const {resetRemain, timeToReset} = await shopOf(player);
    assert.equal(resetRemain, 3);
    assert.ok(timeToReset > 0 && timeToReset <= 8 * 3600);
  }));
