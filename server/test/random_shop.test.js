'use strict';
const assert = require('node:assert/strict');
const {askBeforeHeld, test, withServer} = require('./harness');

const shopOf = async (player) => (await player.ask('my_random_shop', {})).shop;
// A player whose stored save holds these gems, as his game uploads it before each order.
async function holding(register, device, diamond) {
  const player = await register(device);
  await player.upload(1, {name: device, diamond});
  return player;
}
const gemsOf = (server, player) => JSON.parse(server.accounts.get(player.code).save).diamond;

test('an item of the card shop is sold once, to its own player', () =>
  withServer(async ({register}) => {
    const [buyer, other] = [await holding(register, 'buyer', 1000), await register('other')];
    const {shopItems} = await shopOf(buyer);
    assert.equal(new Set(shopItems.map(({id}) => id)).size, 6);

    const buy = async (itemId) => (await buyer.ask('random_shop_buy_item', {itemId})).status;
    assert.deepEqual([await buy(shopItems[0].id), await buy(shopItems[0].id), await buy(999)], [0, 4, 3]);
    assert.deepEqual((await shopOf(buyer)).shopItems, [{...shopItems[0], soldOut: true}, ...shopItems.slice(1)]);
    assert.ok((await shopOf(other)).shopItems.every(({soldOut}) => !soldOut));
  }));

test('resets grow dearer, run out, and return with the next stock, also after a calendar set back', () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-01-01T12:10:00'});
    const player = await holding(register, 'player', 1000);
    for (const price of [10, 20, 40]) {
      assert.equal((await shopOf(player)).resetPrice, price);
      assert.equal((await player.ask('random_shop_reset', {})).status, 0);
    }
    assert.equal((await player.ask('random_shop_reset', {})).status, 3);

    // A period back, the stock is the one used up, until the next period from there.
    const usedUp = await shopOf(player);
    await operator('calendar', {text: '2030-01-01T04:10:00'});
    assert.deepEqual(await shopOf(player), usedUp);
    assert.equal((await player.ask('random_shop_reset', {})).status, 3);
    await operator('calendar', {text: '2030-01-01T12:10:00'});
    assert.equal((await shopOf(player)).resetRemain, 3);

    await operator('calendar', {text: '2030-01-01T20:10:00'});
    const {resetRemain, timeToReset} = await shopOf(player);
    assert.equal(resetRemain, 3);
    assert.ok(timeToReset > 0 && timeToReset <= 8 * 3600);
  }));

test('the card shop takes its prices from the stored save, and sells nothing that its gems do not pay', () =>
  withServer(async ({register, server}) => {
    const buyer = await holding(register, 'buyer', 30);
    assert.equal((await buyer.ask('random_shop_reset', {})).status, 0);
    assert.equal(gemsOf(server, buyer), 20);
    const {shopItems} = await shopOf(buyer);
    const dear = shopItems.find(({price}) => price > 20);
    const refused = await buyer.ask('random_shop_buy_item', {itemId: dear.id});
    assert.deepEqual([refused.status, refused.message, refused.randomShop], [1, 'You need more gems.', undefined]);
    assert.equal((await shopOf(buyer)).shopItems.find(({id}) => id === dear.id).soldOut, false);
    assert.equal((await buyer.ask('random_shop_reset', {})).status, 0);
    assert.equal(gemsOf(server, buyer), 0);
    const {shopItems: restocked} = await shopOf(buyer);
    assert.deepEqual([(await buyer.ask('random_shop_reset', {})).status, (await buyer.ask('random_shop_buy_item', {itemId: restocked[0].id})).status], [1, 1]);

    await buyer.upload(2, {name: 'buyer', diamond: 1000});
    assert.equal((await buyer.ask('random_shop_buy_item', {itemId: restocked[0].id})).status, 0);
    assert.equal(gemsOf(server, buyer), 1000 - restocked[0].price);
  }));

// An order sent a second before the stock's eight hours ran out, which a server held by others' work reads after
// them, buys from the stock that it was shown: the next period's, drawn anew, need not offer the card.
test('a card ordered just before its stock ran out is sold from that stock, though a server held meanwhile reads the order after', () =>
  withServer(async ({register, server}) => {
    const buyer = await holding(register, 'buyer', 1000);
    const {shopItems} = await shopOf(buyer);
    const [item] = shopItems;
    const period = 8 * 3600 * 1000;
    const ends = (Math.floor(server.calendar.now() / period) + 1) * period;
    const order = {itemId: item.id, price: item.price, cards: item.sale ? item.quantity + item.extraAmount : item.quantity};
    const bought = await askBeforeHeld(server, buyer, ends, 'random_shop_buy_item', order);
    assert.deepEqual([bought.status, bought.randomShop?.shopItems], [0, [{...item, soldOut: true}, ...shopItems.slice(1)]]);
    assert.equal(gemsOf(server, buyer), 1000 - item.price);
    const next = await shopOf(buyer);
    assert.deepEqual([next.resetRemain, next.shopItems.some(({soldOut}) => soldOut)], [3, false]);
  }, {stillCalendar: false}));

// A restock asked for a second before the stock's eight hours ran out, which a server held by others' work reads
// after them, restocks that stock at the price that it was shown: the next period's comes whole, with its
// restocks from the first price.
test('a restock asked for just before its stock ran out counts in that stock, though a server held meanwhile reads it after', () =>
  withServer(async ({register, server}) => {
    const buyer = await holding(register, 'buyer', 1000);
    const shown = await shopOf(buyer);
    const period = 8 * 3600 * 1000;
    const ends = (Math.floor(server.calendar.now() / period) + 1) * period;
    const reset = await askBeforeHeld(server, buyer, ends, 'random_shop_reset', {price: shown.resetPrice});
    assert.deepEqual([reset.status, reset.price, reset.shop?.resetRemain], [0, shown.resetPrice, shown.resetRemain - 1]);
    assert.equal(gemsOf(server, buyer), 1000 - shown.resetPrice);
    const next = await shopOf(buyer);
    assert.deepEqual([next.resetRemain, next.resetPrice], [shown.resetRemain, shown.resetPrice]);
  }, {stillCalendar: false}));

// The game grants the card and pays the price of the offer that an answer names in its stock. Asked again after
// a stock drawn anew (a reset, the next period) that offers the same card in another quantity, the answer keeps
// the stock that it was bought from: the game grants and pays what the server charged.
test('a card bought again under its id after a stock that offers it otherwise grants it as it was bought', () =>
  withServer(async ({register, server}) => {
    const buyer = await holding(register, 'buyer', 1000);
    const [item] = (await shopOf(buyer)).shopItems;
    const buy = async () => {
      buyer.received = [];
      buyer.socket.emit('random_shop_buy_item', {itemId: item.id, purchaseId: 'the-card'});
      await buyer.settle();
      const {randomShop} = buyer.last('random_shop_buy_item');
      return randomShop.shopItems.find(({id}) => id === item.id);
    };
    const bought = await buy();
    const {items} = server.db.prepare('SELECT items FROM random_shops WHERE code = ?').get(buyer.code);
    const otherwise = {...item, quantity: item.quantity + 1, price: item.price + 7};
    const drawn = JSON.parse(items).map((offer) => (offer.id === item.id ? otherwise : offer));
    server.db.prepare('UPDATE random_shops SET items = ? WHERE code = ?').run(JSON.stringify(drawn), buyer.code);
    assert.deepEqual(await buy(), bought);
    assert.equal(gemsOf(server, buyer), 1000 - item.price);
  }));

// The price of an order is the one that the game showed: a stock that another device restocked or bought from
// since asks another for the card or the restock, and the order at the price shown is refused, taking no gems,
// where it was charged the stock's price. An older game, which names no price, pays the stock's as before.
test('an order of the card shop at a price that its stock no longer asks is refused and takes no gems', () =>
  withServer(async ({register, server}) => {
    const buyer = await holding(register, 'buyer', 1000);
    const [card] = (await shopOf(buyer)).shopItems;
    const rows = [
      ['random_shop_buy_item', {itemId: card.id, price: card.price + 1}, 3, 0],
      ['random_shop_reset', {price: 20}, 4, 0],
      ['random_shop_buy_item', {itemId: card.id, price: card.price}, 0, card.price],
      ['random_shop_reset', {price: 10}, 0, 10],
      ['random_shop_reset', {}, 0, 20],
    ];
    let gems = 1000;
    for (const [event, fields, status, paid] of rows) {
      const what = `${event} ${JSON.stringify(fields)}`;
      assert.equal((await buyer.ask(event, fields)).status, status, what);
      gems -= paid;
      assert.equal(gemsOf(server, buyer), gems, what);
    }
  }));

// A card's price is its quantity's, so a stock drawn anew can offer the same card and quantity at the same price
// with or without a sale's bonus: the order names the cards shown and is refused where the stock grants others,
// taking no gems; an older game, which names none, takes the stock's as before.
test('an order of the card shop for cards that its stock no longer grants is refused and takes no gems', () =>
  withServer(async ({register, server}) => {
    const buyer = await holding(register, 'buyer', 1000);
    const [card] = (await shopOf(buyer)).shopItems;
    const onSale = {...card, sale: true, extraAmount: Math.ceil(card.quantity / 2)};
    const stocked = (item) => {
      const {items} = server.db.prepare('SELECT items FROM random_shops WHERE code = ?').get(buyer.code);
      const drawn = JSON.parse(items).map((offer) => (offer.id === card.id ? item : offer));
      server.db.prepare('UPDATE random_shops SET items = ? WHERE code = ?').run(JSON.stringify(drawn), buyer.code);
    };
    const rows = [
      [{...card, sale: false, extraAmount: 0}, {cards: onSale.quantity + onSale.extraAmount}, 3, 0],
      [onSale, {cards: card.quantity}, 3, 0],
      [onSale, {cards: onSale.quantity + onSale.extraAmount}, 0, card.price],
      [{...card, sale: false, extraAmount: 0}, {}, 0, card.price],
    ];
    let gems = 1000;
    for (const [item, fields, status, paid] of rows) {
      const what = `${JSON.stringify(item)} ${JSON.stringify(fields)}`;
      stocked(item);
      const answer = await buyer.ask('random_shop_buy_item', {itemId: card.id, price: card.price, ...fields});
      assert.equal(answer.status, status, what);
      gems -= paid;
      assert.equal(gemsOf(server, buyer), gems, what);
    }
  }));
