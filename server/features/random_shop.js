// The random card shop. Each player has a stock of their own, which renews every eight hours and can be
// redrawn a few times in between. The game pays the gems and takes the cards from the answer, and the server
// takes the gems from its copy of the save as it sells, as it does for the tournament's tickets, so that one
// uploaded purse pays once, and adds the cards there.
// A beginner's game reports no gems before level 4, so it uploads its save just before each order.
'use strict';
const {withFields} = require('../lib/records');
const {Status} = require('../lib/session');
const {count, int} = require('../lib/shape');

const PERIOD_MS = 8 * 60 * 60 * 1000;
const STOCK_SIZE = 6;
const RESET_PRICES = [10, 20, 40];
const QUANTITIES = [3, 5, 8];
const ONE_SALE_IN = 4;

const NOT_ENOUGH_RESET_QUOTA = 3;
const ITEM_NOT_IN_SHOP = 3;
const ITEM_SOLD_OUT = 4;
const RESET_PRICE_CHANGED = 4;
const NOT_ENOUGH_GEMS = 'You need more gems.';
// The price and the cards that the game showed for the order, which it is sold at or not at all: a stock that
// another device restocked or bought from since asks another price, or offers the same card and quantity at the
// same price without the sale's bonus. An older game names neither (undefined), and takes the stock's.
const shown = (value, name) => (value === undefined || value === null ? undefined : count(value, name));
const isShown = (shownValue, value) => shownValue === undefined || shownValue === value;
// What the game grants and pays for an offer of a stock.
const OFFER_FIELDS = ['id', 'name', 'quantity', 'price', 'extraAmount', 'sale'];

// Gems for one card. An item's id is its place here, counted from 1, so new cards go at the end.
const CARD_PRICES = Object.entries({
  AircraftGeneralCard: 20, Aircraft1Card: 10, Aircraft2Card: 12, Aircraft3Card: 14, Aircraft6Card: 18,
  Aircraft7Card: 18, Aircraft8Card: 22, Aircraft9Card: 26, Aircraft10Card: 26, Aircraft11Card: 32,
  Aircraft12Card: 36,
  DroneGeneralCard: 12, Drone1Card: 6, Drone2Card: 6, Drone3Card: 8, Drone4Card: 8, Drone5Card: 10,
  Drone6Card: 10, Drone7Card: 14, Drone8Card: 18, Drone9Card: 18,
  WingGeneralCard: 24, Wing1Card: 14, Wing2Card: 16, Wing3Card: 18, Wing4Card: 24, Wing5Card: 28,
});

function drawItem(draws, id) {
  const [name, cardPrice] = CARD_PRICES[id - 1];
  const quantity = QUANTITIES[draws.int(0, QUANTITIES.length)];
  const sale = draws.int(0, ONE_SALE_IN) === 0;
  const extraAmount = sale ? Math.ceil(quantity / 2) : 0;
  return {id, name, quantity, price: quantity * cardPrice, extraAmount, sale, soldOut: false};
}

// Where the saved game counts each kind's cards: a type's in its list, from type 1, and the general ones.
const CARD_KINDS = {
  Aircraft: {list: 'listSpaceShipCard', general: 'spaceShipGeneralCard'},
  Drone: {list: 'listWingmanCard', general: 'wingmanGeneralCard'},
  Wing: {list: 'listWingCard', general: 'wingGeneralCard'},
};
const CARD_NAME = /^(Aircraft|Drone|Wing)(General|\d+)Card$/;

// The cards that an item grants, its sale's bonus included.
const cardsOf = ({quantity, extraAmount, sale}) => (sale ? quantity + extraAmount : quantity);

// Adds an item's cards to a saved game, as the game does when it is answered.
function addCards(data, item) {
  const [, kind, type] = CARD_NAME.exec(item.name) ?? [];
  if (!kind || Object.keys(data).length === 0) return false;
  const cards = cardsOf(item);
  const {list, general} = CARD_KINDS[kind];
  if (type === 'General') {
    data[general] = (Number.isSafeInteger(data[general]) ? data[general] : 0) + cards;
    return undefined;
  }
  const counts = Array.isArray(data[list]) ? data[list] : [];
  while (counts.length < Number(type)) counts.push(0);
  counts[type - 1] = (Number.isSafeInteger(counts[type - 1]) ? counts[type - 1] : 0) + cards;
  data[list] = counts;
  return undefined;
}

function drawStock(draws) {
  const ids = new Set();
  while (ids.size < STOCK_SIZE) ids.add(1 + draws.int(0, CARD_PRICES.length));
  return [...ids].map((id) => drawItem(draws, id));
}

module.exports = (server) => {
  const {db, calendar} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS random_shops (
      code INTEGER PRIMARY KEY REFERENCES accounts,
      period INTEGER NOT NULL,
      resets INTEGER NOT NULL,
      items TEXT NOT NULL)`);

  function store(shop) {
    db.prepare('REPLACE INTO random_shops VALUES (:code, :period, :resets, :items)').run(withFields(shop, {items: JSON.stringify(shop.items)}));
    return shop;
  }

  // The stock of the period that `came` falls in, by default now's: an order that came before its period ended,
  // which a server held by others' work reads after, buys from the stock that it was shown, unless a later
  // request (another device's) has drawn the next since.
  function shopOf(code, came = Infinity) {
    const now = calendar.now();
    const row = db.prepare('SELECT * FROM random_shops WHERE code = ?').get(code);
    let period = Math.floor(Math.min(now, came) / PERIOD_MS);
    if (row?.period > period && row.period <= Math.floor(now / PERIOD_MS)) period = row.period;
    if (row?.period === period) return withFields(row, {items: JSON.parse(row.items)});
    // A stock of a later period is one of a calendar since set back: it stays, resets and sales as they were,
    // until the next period from here, rather than a fresh stock giving them all again.
    if (row?.period > period) return store(withFields(row, {period, items: JSON.parse(row.items)}));
    return store({code, period, resets: 0, items: drawStock(server.draws)});
  }

  const asRecord = ({period, resets, items}) => ({
    shopItems: items,
    resetPrice: RESET_PRICES[resets] ?? 0,
    timeToReset: Math.max(0, Math.ceil(((period + 1) * PERIOD_MS - calendar.now()) / 1000)),
    resetRemain: RESET_PRICES.length - resets,
  });

  server.handle('my_random_shop', {}, ({code}) => ({shop: asRecord(shopOf(code))}));

  // A restock that came before its stock's period ended restocks that stock, at the price that it was shown.
  server.handle('random_shop_reset', {price: shown}, ({code, cameAt}, request) => {
    const shop = shopOf(code, cameAt);
    if (shop.resets >= RESET_PRICES.length) return {status: NOT_ENOUGH_RESET_QUOTA};
    // The answer says what the restock cost, so that a game that hears of it late pays that.
    const price = RESET_PRICES[shop.resets];
    if (!isShown(request.price, price)) return {status: RESET_PRICE_CHANGED, message: 'The restock\'s price has changed.'};
    if (!server.takeGems(code, price)) return {status: Status.ERROR, message: NOT_ENOUGH_GEMS};
    return {shop: asRecord(store(withFields(shop, {resets: shop.resets + 1, items: drawStock(server.draws)}))), price};
  }, {purchase: true, replayed: ({code}, kept) => withFields(kept, {shop: asRecord(shopOf(code))})});

  const order = {itemId: int, price: shown, cards: shown};
  server.handle('random_shop_buy_item', order, ({code, cameAt}, {itemId, price, cards}) => {
    const shop = shopOf(code, cameAt);
    const item = shop.items.find(({id}) => id === itemId);
    const isOffered = item && isShown(price, item.price) && isShown(cards, cardsOf(item));
    if (!isOffered) return {status: ITEM_NOT_IN_SHOP, itemId};
    if (item.soldOut) return {status: ITEM_SOLD_OUT, itemId};
    if (!server.takeGems(code, item.price)) return {status: Status.ERROR, itemId, message: NOT_ENOUGH_GEMS};
    // The stored save that pays holds the cards too: a copy that names this purchase, which a game that never
    // heard its answer takes as settled, has them.
    server.accounts.editUnseenSave(code, (data) => addCards(data, item));
    item.soldOut = true;
    return {itemId, randomShop: asRecord(store(shop))};
  }, {
    purchase: true,
    // As the clan shop's: the stock that it was bought from, where another has been drawn since, which the answer
    // says is gone. A card's quantity and price are drawn with each stock, so one that offers the same card
    // otherwise is another.
    replayed: ({code}, kept) => {
      const shop = asRecord(shopOf(code));
      const bought = kept.randomShop.shopItems.find(({id}) => id === kept.itemId);
      const isBought = (item) => OFFER_FIELDS.every((field) => item[field] === bought?.[field]);
      if (shop.shopItems.some(isBought)) return withFields(kept, {randomShop: shop});
      return withFields(kept, {randomShop: withFields(shop, {shopItems: kept.randomShop.shopItems}), stockGone: true});
    },
  });
};
