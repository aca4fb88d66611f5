// Every request that spends gold, gems, medals or tickets, or claims a reward, carries the game's id of the
// purchase: asked again under that id, as a game does after hearing nothing, it is answered as the first time
// and charged or granted once.
'use strict';
const assert = require('node:assert/strict');
const {WIRE} = require('../lib/game_events');
const {moveCalendar, test, withServer} = require('./harness');
const {LETTERS_KEPT, NOTICES_KEPT, ORDERS_KEPT, PURCHASES_KEPT, PURCHASERS_KEPT} = require('../lib/purchases');
const {CARDS, PASSED, PURCHASES, clanOf, gemsOf, join, medalled, medalsOf, playerOf} = require('./purchase_cases');

// A second device of the account of `player`, logged in with a token of its own.
async function secondDevice(context, player, deviceId) {
  await player.ask('update_device_id', {deviceId});
  const device = await context.connect();
  const {token} = await device.ask('validate_device_id', {deviceId});
  assert.equal((await device.ask('validate_token', {token, code: player.code})).status, 0);
  return Object.assign(device, {token});
}
// A request whose answer, if any, the test reads from the server.
async function send(device, event, fields) {
  device.socket.emit(event, fields);
  await device.settle();
}

// What the server adds to every message as it leaves.
const answerOf = ({timeServer: _time, localTimeString: _local, ...answer}) => answer;

// Asked again on the same connection, and by the game's login after the server has restarted.
for (const purchase of PURCHASES) {
  test(`${purchase.event} asked again under its id gets its first answer and charges or grants once`, () =>
    withServer(async (context) => {
      let {buyer, fields} = await purchase.setUp(context);
      const ask = async (purchaseId) => {
        buyer.received = [];
        buyer.socket.emit(purchase.event, {...fields, purchaseId});
        await buyer.settle();
        return answerOf(buyer.last(purchase.answerEvent ?? purchase.event));
      };
      const before = await purchase.spent(context, buyer);
      const first = await ask('purchase-1');
      assert.equal(first.status, 0, first.message);
      assert.equal(first.purchaseId, 'purchase-1');
      const charged = await purchase.spent(context, buyer);
      assert.notDeepEqual(charged, before, 'the purchase charged nothing');
      // A claim's answer names what it grants, so that the game grants it from the answer alone.
      if (purchase.granted) assert.ok(purchase.granted(first), JSON.stringify(first));
      assert.deepEqual(await ask('purchase-1'), first);
      assert.deepEqual(await purchase.spent(context, buyer), charged);

      // A restarted server's calendar stands where the test had set it.
      const restarted = {...context, server: await context.restart()};
      buyer = Object.assign(await context.connect(), {code: buyer.code, token: buyer.token});
      assert.equal((await buyer.ask('validate_token', {token: buyer.token, code: buyer.code})).status, 0);
      const again = await ask('purchase-1');
      assert.deepEqual([again.status, again.purchaseId], [0, 'purchase-1'], 'after a restart');
      if (purchase.granted) assert.ok(purchase.granted(again), JSON.stringify(again));
      assert.deepEqual(await purchase.spent(restarted, buyer), charged, 'after a restart');
      if (purchase.refusedAfter !== undefined) {
        assert.equal((await ask('purchase-2')).status, purchase.refusedAfter, 'a new tap after a claim is refused');
        assert.deepEqual(await purchase.spent(restarted, buyer), charged);
      }
    }, {practice: false, ...purchase.options}));
}

// A kept answer asked for again shows what the player holds as it stands: another device may have played since
// (`meanwhile`), and the game takes the figures of the answer that settles its purchase. `shown` reads them
// from the answer, and `now` from the server.
const soldOut = (shop) => shop.shopItems.filter((item) => item.soldOut).map(({id}) => id);
const clanShopNow = async (buyer) => {
  const {shop} = await buyer.ask('my_shop', {});
  return [shop.medal, soldOut(shop)];
};
const REPLAYS = [
  {
    event: 'mega_tournament_buy_ticket',
    meanwhile: (context, buyer) => context.operator('tournament', {text: 'tickets', to: buyer.code, tickets: '2'}),
    shown: (answer) => answer.info.ticket,
    now: async (buyer) => (await buyer.ask('mega_tournament_info', {})).info.ticket,
  },
  {
    event: 'donate',
    meanwhile: (context, buyer) => context.operator('clan-points', {to: buyer.code, medals: '777'}),
    shown: (answer) => answer.medal,
    now: medalsOf,
  },
  {
    event: 'shop_buy_item',
    meanwhile: async (context, buyer) => buyer.ask('shop_buy_item', {itemId: (await buyer.ask('my_shop', {})).shop.shopItems[8].id, purchaseId: 'another'}),
    shown: (answer) => [answer.shop.medal, soldOut(answer.shop)],
    now: clanShopNow,
  },
  // A reset draws another stock, which may lack the offer: the answer then keeps the one that the game grants
  // from.
  {
    event: 'shop_buy_item',
    after: 'a reset',
    meanwhile: (context, buyer) => buyer.ask('shop_reset', {purchaseId: 'another'}),
    shown: (answer) => [answer.shop.medal, answer.shop.shopItems.some(({id}) => id === answer.itemId)],
    now: async (buyer) => [(await buyer.ask('my_shop', {})).shop.medal, true],
  },
  {
    event: 'random_shop_buy_item',
    after: 'a reset',
    meanwhile: (context, buyer) => buyer.ask('random_shop_reset', {purchaseId: 'another'}),
    shown: (answer) => [answer.randomShop.resetRemain, answer.randomShop.shopItems.some(({id}) => id === answer.itemId)],
    now: async (buyer) => [(await buyer.ask('my_random_shop', {})).shop.resetRemain, true],
  },
  {
    event: 'shop_reset',
    meanwhile: async (context, buyer) => buyer.ask('shop_buy_item', {itemId: (await buyer.ask('my_shop', {})).shop.shopItems[8].id, purchaseId: 'another'}),
    shown: (answer) => [answer.shop.medal, soldOut(answer.shop)],
    now: clanShopNow,
  },
  {
    event: 'random_shop_buy_item',
    meanwhile: async (context, buyer) => buyer.ask('random_shop_buy_item', {itemId: (await buyer.ask('my_random_shop', {})).shop.shopItems.at(-1).id, purchaseId: 'another'}),
    shown: (answer) => soldOut(answer.randomShop),
    now: async (buyer) => soldOut((await buyer.ask('my_random_shop', {})).shop),
  },
  {
    event: 'random_shop_reset',
    meanwhile: async (context, buyer) => buyer.ask('random_shop_buy_item', {itemId: (await buyer.ask('my_random_shop', {})).shop.shopItems.at(-1).id, purchaseId: 'another'}),
    shown: (answer) => soldOut(answer.shop),
    now: async (buyer) => soldOut((await buyer.ask('my_random_shop', {})).shop),
  },
  {
    event: 'clan_create',
    async meanwhile(context, buyer) {
      const member = await playerOf(context, 'member');
      await join(buyer, member, (await buyer.ask('my_clan', {})).info.id);
    },
    shown: (answer) => answer.info.members.map(({code}) => code),
    now: async (buyer) => (await buyer.ask('my_clan', {})).info.members.map(({code}) => code),
  },
  // The game takes its founder's role from the clan that the answer names: he may have handed it over, or left it.
  {
    event: 'clan_create',
    after: 'a handover',
    async meanwhile(context, buyer) {
      const member = await playerOf(context, 'member');
      await join(buyer, member, (await buyer.ask('my_clan', {})).info.id);
      await buyer.ask('clan_grant_master', {member: member.code});
    },
    shown: (answer) => [answer.info?.id, answer.info?.master.code],
    now: async (buyer) => (({info}) => [info?.id, info?.master.code])(await buyer.ask('my_clan', {})),
  },
  {
    event: 'clan_create',
    after: 'its founder left',
    async meanwhile(context, buyer) {
      const member = await playerOf(context, 'member');
      await join(buyer, member, (await buyer.ask('my_clan', {})).info.id);
      await buyer.ask('clan_grant_master', {member: member.code});
      await buyer.ask('clan_leave', {});
    },
    shown: (answer) => [answer.info?.id, answer.info?.master.code],
    now: async (buyer) => (({info}) => [info?.id, info?.master.code])(await buyer.ask('my_clan', {})),
  },
  {
    event: 'summer_holiday_event_ticket',
    meanwhile: (context, buyer) => buyer.ask('summer_holiday_event_ticket', {purchaseId: 'another'}),
    shown: (answer) => answer.ticket,
    now: async (buyer) => (await buyer.ask('summer_holiday_event_detail', {})).info.ticket,
  },
];

for (const replay of REPLAYS) {
  test(`${replay.event} asked again after ${replay.after ?? 'another purchase'} shows the figures as they stand`, () => {
    const purchase = PURCHASES.find(({event}) => event === replay.event);
    return withServer(async (context) => {
      const {buyer, fields} = await purchase.setUp(context);
      const ask = async () => {
        buyer.received = [];
        buyer.socket.emit(purchase.event, {...fields, purchaseId: 'purchase-1'});
        await buyer.settle();
        return buyer.last(purchase.answerEvent ?? purchase.event);
      };
      const first = await ask();
      assert.equal(first.status, 0, first.message);
      await replay.meanwhile(context, buyer);
      const now = await replay.now(buyer);
      assert.notDeepEqual(replay.shown(first), now, 'the figures did not change');
      const again = await ask();
      assert.equal(again.purchaseId, 'purchase-1');
      assert.deepEqual(replay.shown(again), now);
      assert.deepEqual(await replay.now(buyer), now, 'charged again');
    }, {practice: false, ...purchase.options});
  });
}

// A stock drawn since (a reset, the next period) without the offer bought: the answer asked for again keeps the
// stock that the offer was bought from, which the game grants from, and says that it stands no more, where the
// game showed it as the shop's, its offers gone and their prices of before.
const DRAWN_WITHOUT = [
  {event: 'shop_buy_item', table: 'clan_shops', stockOf: (answer) => answer.shop},
  {event: 'random_shop_buy_item', table: 'random_shops', stockOf: (answer) => answer.randomShop},
];
for (const {event, table, stockOf} of DRAWN_WITHOUT) {
  test(`${event} asked again after a stock without its offer is drawn says that its stock is gone`, () => {
    const purchase = PURCHASES.find((one) => one.event === event);
    return withServer(async (context) => {
      const {buyer, fields} = await purchase.setUp(context);
      const ask = async () => {
        buyer.received = [];
        buyer.socket.emit(event, {...fields, purchaseId: 'purchase-1'});
        await buyer.settle();
        return buyer.last(event);
      };
      const first = await ask();
      assert.deepEqual([first.status, first.stockGone], [0, undefined]);
      const {db} = context.server;
      const {items} = db.prepare(`SELECT items FROM ${table} WHERE code = ?`).get(buyer.code);
      const drawn = JSON.parse(items).filter(({id}) => id !== fields.itemId);
      db.prepare(`UPDATE ${table} SET items = ? WHERE code = ?`).run(JSON.stringify(drawn), buyer.code);
      const again = await ask();
      assert.deepEqual([again.stockGone, stockOf(again).shopItems], [true, stockOf(first).shopItems]);
    }, {practice: false, ...purchase.options});
  });
}

// Tickets asked for again once their tournament has ended: the answer tells what they cost, and that the
// tournament has ended, where it gave its standing as it was when they were bought, which the game took as the
// tournament's, open with the time that it had left then.
test('tickets asked for again after their tournament has ended say so, with what they cost and no standing', () =>
  withServer(async (context) => {
    const purchase = PURCHASES.find(({event}) => event === 'mega_tournament_buy_ticket');
    const {buyer, fields} = await purchase.setUp(context);
    const ask = async () => {
      buyer.received = [];
      buyer.socket.emit(purchase.event, {...fields, purchaseId: 'purchase-1'});
      await buyer.settle();
      const {timeServer: _time, localTimeString: _local, ...answer} = buyer.last(purchase.answerEvent);
      return answer;
    };
    const {ticketBought} = await ask();
    const gems = gemsOf(context.server, buyer);
    await context.operator('tournament', {text: 'close'});
    assert.deepEqual(await ask(), {status: 0, message: 'Success', ticketBought, tournamentEnded: true, purchaseId: 'purchase-1'});
    assert.equal(gemsOf(context.server, buyer), gems);
  }, {practice: false}));

// The game names a purchase with the field that the server reads it by.
test('every purchase of the server is in the table above, and the game names each', () =>
  withServer(({server}) => {
    const purchases = WIRE.requests.map(({event}) => event).filter((event) => server.isPurchase(event));
    assert.deepEqual(purchases.sort(), PURCHASES.map(({event}) => event).sort());
    const named = WIRE.requests.filter(({fields}) => 'purchaseId' in fields).map(({event}) => event);
    assert.deepEqual(named.sort(), purchases);
  }, {practice: false}));

test('tickets bought again after a restart are the same purchase, and an older game without ids buys each time', () =>
  withServer(async (context) => {
    await context.operator('tournament', {text: 'open'});
    const buyer = await playerOf(context, 'buyer');
    const buy = async (player, fields) => {
      player.received = [];
      player.socket.emit('mega_tournament_buy_ticket', {ticket: 1, ...fields});
      await player.settle();
      return player.last('mega_tournament_info');
    };
    const tickets = async (player) => (await player.ask('mega_tournament_info', {})).info.ticket;
    assert.equal((await buy(buyer, {purchaseId: 'before-the-kill'})).info.ticket, 6);

    const server = await context.restart();
    const again = await context.connect();
    await again.ask('validate_token', {token: buyer.token, code: buyer.code});
    const repeated = await buy(again, {purchaseId: 'before-the-kill'});
    assert.deepEqual([repeated.info.ticket, repeated.purchaseId, gemsOf(server, buyer)], [6, 'before-the-kill', 480]);
    assert.equal(await tickets(again), 6);

    // A new id is a new purchase; so is each request without one.
    await buy(again, {purchaseId: 'another'});
    await buy(again, {});
    await buy(again, {});
    assert.deepEqual([await tickets(again), gemsOf(server, buyer)], [9, 420]);
  }, {practice: false}));

// The game gives up an id once it has named as many purchases after it as the server keeps answers of: until
// then the server must still know it, refusals and all, and never charge it twice.
test('a purchase is answered as the first time while fewer than the kept number came after it', () =>
  withServer(async (context) => {
    await context.operator('tournament', {text: 'open'});
    const buyer = await playerOf(context, 'buyer');
    const ask = async (event, fields) => {
      buyer.received = [];
      buyer.socket.emit(event, fields);
      await buyer.settle();
      return buyer.last(event === 'mega_tournament_buy_ticket' ? 'mega_tournament_info' : event);
    };
    const ticket = {ticket: 1, purchaseId: 'the-ticket'};
    await ask('mega_tournament_buy_ticket', ticket);
    // Refused offers, each kept under its id.
    for (let later = 1; later < PURCHASES_KEPT; ++later) await ask('random_shop_buy_item', {itemId: 999, purchaseId: `later-${later}`});
    assert.equal((await ask('mega_tournament_buy_ticket', ticket)).purchaseId, 'the-ticket');
    assert.equal(gemsOf(context.server, buyer), 480);
    await ask('random_shop_buy_item', {itemId: 999, purchaseId: `later-${PURCHASES_KEPT}`});
    await ask('mega_tournament_buy_ticket', ticket);
    assert.equal(gemsOf(context.server, buyer), 460, 'forgotten, as the game has given it up');
  }, {practice: false}));

// Each game gives up only after naming as many of its own, so one device's purchases never push out another's:
// a game killed while it bought, whose owner then buys on his other device, is answered as the first time when
// it comes back. An account keeps the answers of its few tokens that bought last, each token's newest.
test("another device's purchases do not make a purchase sent again after the login a new one", () =>
  withServer(async (context) => {
    await context.operator('tournament', {text: 'open'});
    const killed = await playerOf(context, 'killed');
    let owner = killed;
    const deviceOf = async (deviceId) => {
      await owner.ask('update_device_id', {deviceId});
      const other = await context.connect();
      const {token} = await other.ask('validate_device_id', {deviceId});
      assert.equal((await other.ask('validate_token', {token, code: killed.code})).status, 0);
      return other;
    };
    const buy = async (player, event, fields) => {
      player.received = [];
      player.socket.emit(event, fields);
      await player.settle();
      return player.last(event === 'mega_tournament_buy_ticket' ? 'mega_tournament_info' : event);
    };
    const ticket = {ticket: 1, purchaseId: 'lost-in-the-kill'};
    await buy(killed, 'mega_tournament_buy_ticket', ticket);
    const other = await deviceOf('other');
    killed.socket.close();
    owner = other;
    for (let later = 0; later < PURCHASES_KEPT; ++later) await buy(other, 'random_shop_buy_item', {itemId: 999, purchaseId: `other-${later}`});
    const back = await context.connect();
    assert.equal((await back.ask('validate_token', {token: killed.token, code: killed.code})).status, 0);
    assert.equal((await buy(back, 'mega_tournament_buy_ticket', ticket)).purchaseId, 'lost-in-the-kill');
    assert.equal(gemsOf(context.server, killed), 480, 'charged once');

    // The tokens that bought last keep theirs; the one that bought longest ago goes first.
    for (let device = 2; device < PURCHASERS_KEPT; ++device) {
      await buy(await deviceOf(`device-${device}`), 'random_shop_buy_item', {itemId: 999, purchaseId: `device-${device}`});
    }
    const purchasers = () => context.server.db.prepare('SELECT count(DISTINCT purchaser) FROM purchases WHERE code = ?').pluck().get(killed.code);
    assert.equal(purchasers(), PURCHASERS_KEPT);
    await buy(back, 'mega_tournament_buy_ticket', ticket);
    assert.equal(gemsOf(context.server, killed), 480);
    await buy(await deviceOf('one-more'), 'random_shop_buy_item', {itemId: 999, purchaseId: 'one-more'});
    assert.equal(purchasers(), PURCHASERS_KEPT);
    await buy(back, 'mega_tournament_buy_ticket', ticket);
    assert.equal(gemsOf(context.server, killed), 460, 'forgotten with its token');
  }, {practice: false}));

// A device that takes over the account of its social identity buys under the token that the takeover gives it,
// as after a login with that token: two devices that took it over never push out each other's purchases.
test("a takeover's purchases are kept under the token that it gives", () =>
  withServer(async (context) => {
    await context.operator('tournament', {text: 'open'});
    const owner = await playerOf(context, 'owner');
    const {user, socialToken} = await owner.ask('social_sign_up', {name: 'Owner', password: 'a-password'});
    const link = {facebookId: user.id, facebookToken: socialToken, dataSyncType: 1, name: 'Owner', deviceId: ''};
    assert.equal((await owner.ask('facebook_connect', link)).status, 0);
    const takeOver = async (device) => {
      const player = await context.register(device);
      const signedIn = await player.ask('social_sign_in', {name: 'Owner', password: 'a-password'});
      const {token} = await player.ask('facebook_connect', {...link, facebookToken: signedIn.socialToken, dataSyncType: 2, deviceId: device});
      return Object.assign(player, {token});
    };
    const buy = async (player, event, fields) => {
      player.socket.emit(event, fields);
      await player.settle();
    };
    const ticket = {ticket: 1, purchaseId: 'lost-in-the-kill'};
    const killed = await takeOver('killed');
    await buy(killed, 'mega_tournament_buy_ticket', ticket);
    killed.socket.close();
    const other = await takeOver('other');
    for (let later = 0; later < PURCHASES_KEPT; ++later) await buy(other, 'random_shop_buy_item', {itemId: 999, purchaseId: `other-${later}`});
    const back = await context.connect();
    assert.equal((await back.ask('validate_token', {token: killed.token, code: owner.code})).status, 0);
    await buy(back, 'mega_tournament_buy_ticket', ticket);
    assert.equal(gemsOf(context.server, owner), 480, 'charged once');
  }, {practice: false}));

// A request that does not fit, or whose handler fails, changes nothing: its refusal names its id, so that the
// game forgets it, and is not kept, so that the id is charged once it is asked for as it should be.
test('a purchase refused by the frame names its id and keeps nothing', () =>
  withServer(async (context) => {
    await context.operator('tournament', {text: 'open'});
    const buyer = await playerOf(context, 'buyer');
    buyer.received = [];
    buyer.socket.emit('mega_tournament_buy_ticket', {ticket: 'one', purchaseId: 'malformed'});
    await buyer.settle();
    assert.deepEqual([buyer.last('mega_tournament_info').status, buyer.last('mega_tournament_info').purchaseId], [1, 'malformed']);
    buyer.received = [];
    buyer.socket.emit('mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'malformed'});
    await buyer.settle();
    assert.equal(gemsOf(context.server, buyer), 480);
  }, {practice: false}));

// An id names one tap's request: another request under it, of another event or for another offer, is refused and
// charged nothing, where it was given the first one's answer, which told of a purchase that it did not ask for
// (or failed in the replay of one whose answer has other fields), and the first asked again is answered as before.
const OTHER_REQUESTS_UNDER_AN_ID = [
  {other: 'another event', event: 'random_shop_buy_item', fields: (random) => ({itemId: random.shopItems[0].id})},
  {other: "another event of another shop's", event: 'shop_buy_item', fields: (random, clan) => ({itemId: clan.shopItems[0].id})},
  {other: 'another offer', event: 'random_shop_buy_item', fields: (random) => ({itemId: random.shopItems[0].id}),
    first: (random) => ({event: 'random_shop_buy_item', fields: {itemId: random.shopItems[1].id}})},
];
for (const {other, event, fields, first: firstOf} of OTHER_REQUESTS_UNDER_AN_ID) {
  test(`a purchase id asked for by ${other} is refused, charges nothing, and keeps its own answer`, () =>
    withServer(async (context) => {
      const buyer = await medalled(context);
      const stocks = async () => [(await buyer.ask('my_random_shop', {})).shop, (await buyer.ask('my_shop', {})).shop];
      const first = firstOf?.(...(await stocks())) ?? {event: 'random_shop_reset', fields: {}};
      const asked = async (request) => answerOf(await buyer.ask(request.event, {...request.fields, purchaseId: 'the tap'}));
      const answered = await asked(first);
      assert.equal(answered.status, 0, answered.message);
      const before = [await stocks(), gemsOf(context.server, buyer)];
      const refusal = await asked({event, fields: fields(...(await stocks()))});
      assert.deepEqual(refusal, {status: 1, message: 'That purchase id names another request.', purchaseId: 'the tap'});
      assert.deepEqual([await stocks(), gemsOf(context.server, buyer)], before);
      assert.equal((await asked(first)).status, 0);
      assert.deepEqual([await stocks(), gemsOf(context.server, buyer)], before);
    }, {practice: false}));
}

// The game's whole upload carries the purse that it holds. One sent before the game has taken a purchase
// whose answer was lost carries the gems that the server charged, and the server takes it as the newer save:
// for a moment the ticket is free. The purchase sent again after the login is answered as the first time and
// charged nothing; the game takes that answer, and its next upload carries the charge. Both sides then hold
// one ticket for 20 gems.
test('a whole upload before a lost purchase is taken gives its gems back until the game takes the answer', () =>
  withServer(async (context) => {
    await context.operator('tournament', {text: 'open'});
    const buyer = await playerOf(context, 'buyer');
    const tickets = async () => (await buyer.ask('mega_tournament_info', {})).info.ticket;
    const buy = async () => {
      buyer.received = [];
      buyer.socket.emit('mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'lost'});
      await buyer.settle();
      return buyer.last('mega_tournament_info');
    };
    const first = await buy();
    assert.deepEqual([gemsOf(context.server, buyer), await tickets()], [480, 6]);
    await buyer.upload(2, {name: 'buyer', diamond: 500, levelValue: PASSED, data: CARDS});
    assert.deepEqual([gemsOf(context.server, buyer), await tickets()], [500, 6], 'the upload gave the gems back');
    assert.deepEqual(answerOf(await buy()), answerOf(first));
    assert.deepEqual([gemsOf(context.server, buyer), await tickets()], [500, 6], 'asked again, charged again');
    await buyer.upload(3, {name: 'buyer', diamond: 500 - first.ticketBought.gem, levelValue: PASSED, data: CARDS});
    assert.deepEqual([gemsOf(context.server, buyer), await tickets()], [480, 6]);
  }, {practice: false}));

// The saved game names the purchases whose charge and grant it holds: the game's upload names those that it
// took, and a purchase that charged the stored save names itself there, so that a game that takes this copy
// at its login does not take the answer sent again a second time. An upload replaces the names with its own,
// and one from an older game, which names none, leaves none: the game that awaits the answer then takes it.
test('the stored save names the purchases whose charge it holds', () =>
  withServer(async (context) => {
    await context.operator('tournament', {text: 'open'});
    const buyer = await playerOf(context, 'buyer');
    const stored = () => JSON.parse(JSON.parse(context.server.accounts.get(buyer.code).save).data).purchasesSettled;
    const ask = async (event, fields) => {
      buyer.received = [];
      buyer.socket.emit(event, fields);
      await buyer.settle();
    };
    await ask('mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket-1'});
    assert.deepEqual([stored(), gemsOf(context.server, buyer)], [['ticket-1'], 480]);
    // Asked again, a purchase changes nothing; one that charges no stored gems names nothing there.
    await ask('mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket-1'});
    await context.operator('event-start', {text: 'halloween', days: '3'});
    await ask('summer_holiday_event_ticket', {purchaseId: 'event-1'});
    assert.deepEqual(stored(), ['ticket-1']);

    const saved = (settled) => JSON.stringify({...JSON.parse(CARDS), purchasesSettled: settled});
    await buyer.upload(2, {name: 'buyer', diamond: 480, levelValue: PASSED, data: saved(['ticket-1', 'event-1'])});
    await ask('mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket-2'});
    assert.deepEqual([stored(), gemsOf(context.server, buyer)], [['ticket-1', 'event-1', 'ticket-2'], 460]);
    await buyer.upload(3, {name: 'buyer', diamond: 460, levelValue: PASSED, data: CARDS});
    assert.equal(stored(), undefined);
    await ask('mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket-3'});
    assert.deepEqual([stored(), gemsOf(context.server, buyer)], [['ticket-3'], 440]);

    // The newest are named, as many as the server keeps answers of.
    const many = Array.from({length: PURCHASES_KEPT}, (_, at) => `old-${at}`);
    await buyer.upload(4, {name: 'buyer', diamond: 440, levelValue: PASSED, data: saved(many)});
    await ask('mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket-4'});
    assert.deepEqual(stored(), [...many.slice(1), 'ticket-4']);
  }, {practice: false}));

// The game's own figure of what a purchase charged the stored save (its gems, the count of the card that a
// donation took), sent as a small update, replaces the handler's, and holds the charge where its game was
// answered: the purchase stays named, and another device that takes this copy and uploads it is charged
// nothing again. A game whose answer was lost reported a figure without it, and asks for the purchase again:
// the name then goes, and that device's upload of the copy is charged it. A figure that the handler did not
// charge changes nothing. Each row buys (`buy`), reads the figure (`figure`) and reports it (`report`).
const REPORTED_CHARGES = [
  {
    purchase: 'a ticket',
    async setUp(context) {
      await context.operator('tournament', {text: 'open'});
      const buyer = await playerOf(context, 'buyer');
      return {
        buyer,
        buy: () => send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'bought'}),
        figure: () => gemsOf(context.server, buyer),
        report: (value, sequence) => send(buyer, 'update_resources', {type: 1, value, sequence, why: '', where: ''}),
        unrelated: (sequence) => send(buyer, 'update_resources', {type: 0, value: 7000, sequence, why: '', where: ''}),
      };
    },
  },
  {
    purchase: 'a donation',
    async setUp(context) {
      const [master, buyer] = [await playerOf(context, 'master'), await playerOf(context, 'donor')];
      await join(master, buyer, await clanOf(master, 'Givers'));
      await master.ask('clan_join_chat', {type: 0});
      await master.ask('donate_request', {planeId: 10});
      const card = (index, value, sequence) => send(buyer, 'update_plane', {type: 1, action: 7, index, value, sequence, why: '', where: ''});
      return {
        buyer,
        buy: () => send(buyer, 'donate', {chatId: master.last('clan_chat').chat.id, purchaseId: 'bought'}),
        figure: () => JSON.parse(JSON.parse(context.server.accounts.get(buyer.code).save).data).listSpaceShipCard[0],
        report: (value, sequence) => card(1, value, sequence),
        unrelated: (sequence) => card(2, 4, sequence),
      };
    },
  },
];
for (const {purchase, setUp} of REPORTED_CHARGES) {
  for (const answered of [true, false]) {
    test(`the buyer's figure of ${purchase} that ${answered ? 'it was answered' : 'it was not answered'} keeps it named while it holds it`, () =>
      withServer(async (context) => {
        const {buyer, buy, figure, report, unrelated} = await setUp(context);
        const stale = await secondDevice(context, buyer, 'stale');
        const stored = () => JSON.parse(JSON.parse(context.server.accounts.get(buyer.code).save).data).purchasesSettled;
        const before = figure();
        await buy();
        const after = figure();
        assert.ok(after < before);
        await unrelated(2);
        assert.deepEqual([stored(), figure()], [['bought'], after]);
        await report(answered ? after : before, 3);
        assert.deepEqual(stored(), ['bought']);
        if (!answered) {
          await buy();
          assert.deepEqual(stored(), []);
        }
        const copy = JSON.parse(context.server.accounts.get(buyer.code).save);
        await stale.upload(4, {name: 'buyer', diamond: copy.diamond, levelValue: PASSED, data: copy.data});
        assert.deepEqual([stored(), figure()], [['bought'], after]);
      }, {practice: false}));
  }
}

// A game killed while it waited for a purchase that charged the stored save takes the answer sent again as
// settled when the copy that it takes at its login names it. Another device that took the charged copy, and
// so uploaded it, and settled as many purchases since has pushed the name out of its list, which holds only
// newer ones: the stored save still holds the charge and names it again, in the room of the uploader's own
// purchases, also of those that charged the stored save. A device that uploads without having uploaded that
// copy never held it, whatever its list names, however full: the charge is taken from its upload again and
// named. So is one whose gems, reported before it uploaded, had the charge counted in. A small update of the
// gems after an upload is the uploader's figure, and no charge of the server's: it changes no name.
const HELD = 3700;
const CHARGED_AGAIN = HELD - 20;
const UPLOADS_AFTER_A_CHARGE = [
  {upload: 'a copy that names it', settled: ({later}) => [['the-ticket', ...later.slice(1)]], gems: HELD},
  {upload: 'a copy that names it, then one that pushed it out', settled: ({later}) => [['the-ticket', ...later.slice(0, 3)], later], gems: HELD},
  {upload: 'a copy that names it, then one that pushed it out with tickets of its own', settled: ({later}) => [['the-ticket', ...later.slice(0, 3)], later], gems: HELD, tickets: true},
  {upload: 'a save that pushed it out with newer ones', settled: ({later}) => [later], gems: CHARGED_AGAIN},
  {upload: 'a save that pushed it out with tickets of its own', settled: ({later}) => [later], gems: CHARGED_AGAIN, tickets: true},
  {upload: 'a save that names one from before it', settled: ({later, before}) => [[before, ...later.slice(1)]], gems: CHARGED_AGAIN},
  {upload: 'a save with fewer', settled: ({later}) => [later.slice(1)], gems: CHARGED_AGAIN},
  {upload: 'a save that names one never answered', settled: ({later}) => [['unknown', ...later.slice(1)]], gems: CHARGED_AGAIN},
  {upload: 'a save that pushed it out after its gems counted the charge', settled: ({later}) => [later], gems: CHARGED_AGAIN, gemsFirst: true},
];
for (const {upload, settled, gems, tickets = false, gemsFirst = false} of UPLOADS_AFTER_A_CHARGE) {
  test(`the stored save holds and names a charged purchase after uploads of ${upload}`, () =>
    withServer(async (context) => {
      await context.operator('tournament', {text: 'open'});
      const killed = await playerOf(context, 'killed');
      await killed.upload(2, {name: 'killed', diamond: 5000, levelValue: PASSED, data: CARDS});
      const other = await secondDevice(context, killed, 'other');
      const before = 'bought-before';
      await send(other, 'random_shop_buy_item', {itemId: 999, purchaseId: before});
      await send(killed, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'the-ticket'});
      killed.socket.close();
      const later = Array.from({length: PURCHASES_KEPT}, (_, at) => `later-${at}`);
      for (const id of later) {
        if (tickets) await send(other, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: id});
        else await send(other, 'random_shop_buy_item', {itemId: 999, purchaseId: id});
      }
      const spend = (value, sequence) => send(other, 'update_resources', {type: 1, value, sequence, why: '', where: ''});
      if (gemsFirst) await spend(HELD, 3);
      for (const [at, ids] of settled({later, before}).entries()) {
        const data = JSON.stringify({...JSON.parse(CARDS), purchasesSettled: ids});
        await other.upload(4 + at, {name: 'killed', diamond: HELD, levelValue: PASSED, data});
      }
      assert.equal(gemsOf(context.server, killed), gems);
      await spend(HELD - 100, 10);
      assert.equal(gemsOf(context.server, killed), gems - 100);
      const stored = JSON.parse(JSON.parse(context.server.accounts.get(killed.code).save).data).purchasesSettled;
      assert.ok(stored.includes('the-ticket'), stored.join(' '));
      assert.ok(stored.length <= PURCHASES_KEPT);
    }, {practice: false}));
}

// A claim taken at a login, granted long before (told there, where another device's token claimed it, or sent
// again by the game that claimed it, whose answer was lost), is settled there after that game took a copy that
// names another device's charged purchase: its name in a full list is no sign that the list's other names all
// came after that purchase, which the list pushed out. The stored save names the purchase again, or the buyer's
// game, which takes this copy and awaits its answer, pays for it a second time.
const CLAIMS_TAKEN_AT_A_LOGIN = [
  {claim: "another device's claim told at a login", claimer: 'lost'},
  {claim: "the uploader's own claim sent again after a login", claimer: 'other'},
];
for (const {claim: taken, claimer} of CLAIMS_TAKEN_AT_A_LOGIN) {
  test(`${taken} does not keep a full list from naming another device's charged purchase again`, () =>
    withServer(async (context) => {
      await context.operator('tournament', {text: 'open'});
      await context.operator('giftcode', {text: 'CLAIMONCE', item: ['2:50'], uses: '5'});
      const killed = await playerOf(context, 'killed');
      await killed.upload(2, {name: 'killed', diamond: 5000, levelValue: PASSED, data: CARDS});
      const logIn = async (deviceId, token) => {
        const device = await context.connect();
        token ??= (await device.ask('validate_device_id', {deviceId})).token;
        assert.equal((await device.ask('validate_token', {token, code: killed.code})).status, 0);
        await device.settle();
        return {device, token};
      };
      await killed.ask('update_device_id', {deviceId: claimer});
      await killed.ask('update_device_id', {deviceId: 'other'});
      const first = await logIn(claimer);
      const claim = {giftcode: 'CLAIMONCE', action: 'check', purchaseId: 'the-claim'};
      await send(first.device, 'giftcode', claim);
      first.device.socket.close();
      await send(killed, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'the-ticket'});
      killed.socket.close();
      const {device: other} = await logIn('other', claimer === 'other' ? first.token : undefined);
      assert.deepEqual(other.last('claims_unsettled')?.claims.map(({purchaseId}) => purchaseId), ['the-claim']);
      const data = (ids) => JSON.stringify({...JSON.parse(CARDS), purchasesSettled: ids});
      const copy = JSON.parse(context.server.accounts.get(killed.code).save);
      const upload = (sequence, ids) => other.upload(sequence, {name: 'killed', diamond: copy.diamond, levelValue: PASSED, data: data(ids)});
      await upload(3, ['the-ticket']);
      await send(other, 'giftcode', claim);
      const later = Array.from({length: PURCHASES_KEPT - 1}, (_, at) => `later-${at}`);
      for (const id of later) await send(other, 'random_shop_buy_item', {itemId: 999, purchaseId: id});
      await upload(4, ['the-ticket', 'the-claim', ...later.slice(0, -1)]);
      await upload(5, ['the-claim', ...later]);
      const stored = JSON.parse(JSON.parse(context.server.accounts.get(killed.code).save).data).purchasesSettled;
      assert.ok(stored.includes('the-ticket'), stored.join(' '));
      assert.equal(stored.length, PURCHASES_KEPT);
    }, {practice: false}));
}

// A purchase that the game settled itself (an event's ticket), a letter claimed, a store's order granted and a
// notice paid, which the game alone keeps, are named by the copies that hold them. Another device that uploaded
// such a copy and has settled, claimed, been granted or paid as many of its own since pushes the name out of its
// list, while its copy still holds the ticket, the letter's reward, the order's goods or the notice's: the stored
// save names it again, or the buyer's game, which takes that copy and awaits the ticket, finds the letter
// unclaimed, the order lacking or the notice unpaid, and a game that holds the notice told while it was offline,
// are granted it twice. A device whose uploads never named it, or whose
// copy taken since lacks it (the stored save no longer named it), never held it.
const NAMED_LISTS = [
  {
    list: 'purchasesSettled',
    // Each of the other device's later purchases is refused, unless `buy` buys it.
    async settle(context, buyer, other, buy = (id) => send(other, 'random_shop_buy_item', {itemId: 999, purchaseId: id})) {
      await context.operator('event-start', {text: 'halloween', days: '3'});
      await send(buyer, 'summer_holiday_event_ticket', {purchaseId: 'first'});
      const later = Array.from({length: PURCHASES_KEPT}, (_, at) => `later-${at}`);
      for (const [at, id] of later.entries()) await buy(id, at);
      return later;
    },
  },
  {list: 'lettersClaimed', settle: async () => Array.from({length: LETTERS_KEPT}, (_, at) => `later-${at}`)},
  {list: 'ordersGranted', settle: async () => Array.from({length: ORDERS_KEPT}, (_, at) => `later-${at}`)},
  {list: 'noticesPaid', settle: async () => Array.from({length: NOTICES_KEPT}, (_, at) => `later-${at}`)},
];
const UPLOADS_AFTER_A_SETTLEMENT = [
  {upload: 'a copy that named it, then one that pushed it out', named: (later) => [['first', ...later.slice(1)], later], held: true},
  {upload: 'a save that pushed it out, never having named it', named: (later) => [later.slice(1), later], held: false},
  {upload: 'a copy that named it, then a copy taken without it', named: (later) => [['first'], later], taken: true, held: false},
];
for (const {list, settle} of NAMED_LISTS) {
  for (const {upload, named, taken = false, held} of UPLOADS_AFTER_A_SETTLEMENT) {
    test(`the stored save's ${list} names what its game settled after uploads of ${upload}`, () =>
      withServer(async (context) => {
        const buyer = await playerOf(context, 'buyer');
        const other = await secondDevice(context, buyer, 'other');
        const third = await secondDevice(context, buyer, 'third');
        const later = await settle(context, buyer, other);
        const data = (ids) => JSON.stringify({...JSON.parse(CARDS), [list]: ids});
        await buyer.upload(2, {name: 'buyer', diamond: 500, levelValue: PASSED, data: data(['first'])});
        const [first, last] = named(later);
        await other.upload(3, {name: 'buyer', diamond: 500, levelValue: PASSED, data: data(first)});
        if (taken) await third.upload(4, {name: 'buyer', diamond: 500, levelValue: PASSED, data: data(last)});
        await other.upload(5, {name: 'buyer', diamond: 500, levelValue: PASSED, data: data(last)});
        const stored = JSON.parse(JSON.parse(context.server.accounts.get(buyer.code).save).data)[list];
        assert.equal(stored.includes('first'), held, stored.join(' '));
        assert.equal(stored.length, later.length);
      }, {practice: false}));
  }
}

// A device whose list is full claims, is granted or pays one or two more before its next upload, which names them
// newest: the stored save keeps its newest named. In its room an older name of its last upload left that game,
// once it took the stored copy (a login that takes it), finding its newest lacking and each claim since, which
// it paid again.
const OWN_PAST_A_FULL_LIST = [
  {list: 'lettersClaimed', kept: LETTERS_KEPT},
  {list: 'ordersGranted', kept: ORDERS_KEPT},
  {list: 'noticesPaid', kept: NOTICES_KEPT},
];
// The names that the newer ones pushed out are named again in the room of those before the newest, as far as
// they go: another device may hold one unclaimed or unpaid. One more alone leaves no such room, and the one
// that it pushed out goes; a list of its bound cannot name both, so that case waits for a mend.
for (const {list, kept} of OWN_PAST_A_FULL_LIST) {
  for (const since of [['newest'], ['newer', 'newest']]) {
    const storedAfter = async (context) => {
      const buyer = await playerOf(context, 'buyer');
      const data = (ids) => JSON.stringify({...JSON.parse(CARDS), [list]: ids});
      const full = Array.from({length: kept}, (_, at) => `claim-${at}`);
      await buyer.upload(2, {name: 'buyer', diamond: 500, levelValue: PASSED, data: data(full)});
      await buyer.upload(3, {name: 'buyer', diamond: 500, levelValue: PASSED, data: data([...full.slice(since.length), ...since])});
      return JSON.parse(JSON.parse(context.server.accounts.get(buyer.code).save).data)[list];
    };
    test(`the stored save's ${list} names its game's newest of ${since.length} past a full list`, () =>
      withServer(async (context) => {
        const stored = await storedAfter(context);
        assert.equal(stored.at(-1), 'newest', stored.join(' '));
        assert.equal(stored.length, kept);
      }, {practice: false}));
    const todo = since.length === 1 ? 'a full list names the newest or the one that it pushed out' : undefined;
    test(`the stored save's ${list} names again what ${since.length} past a full list pushed out`, {todo}, () =>
      withServer(async (context) => {
        const stored = await storedAfter(context);
        assert.ok(stored.includes(`claim-${since.length - 1}`), stored.join(' '));
      }, {practice: false}));
  }
}

// A rewarded notice or link offer paid on one device, and as many newer ones paid there before any upload named
// it, which push it out of the list: the device's answers reported each paid, and the stored save names it again, or
// another device that held it offline took that copy on its return and paid it a second time. A list that
// names one that the device did not report paid after it, or a notice declined or that rewards nothing, says
// nothing of it.
const NOTICES_PAID_UNUPLOADED = [
  {name: 'as many paid after it', held: true},
  {name: 'a list that names one not reported after it', held: false, foreign: true},
  {name: 'a notice declined', held: false, ok: 0},
  {name: 'a notice that rewards nothing', held: false, item: []},
  {name: 'a link offer accepted', held: true, linkOffer: true},
  // The game pays a link offer of no gold into the list as it does any other.
  {name: 'as many paid after it, a link offer of nothing among them', held: true, laterOffer: '0'},
  // A notice to one player is kept among his own: those that the operator sends one by one to many others (a
  // compensation to each), told before his answer came, leave it rewarded.
  {name: 'many notices told to another before its answer', held: true, toAnother: 1100},
];
for (const {name, held, foreign = false, ok = 1, item = ['2:1'], linkOffer = false, laterOffer, toAnother = 0} of NOTICES_PAID_UNUPLOADED) {
  test(`the stored save names a notice paid and pushed out before any upload, after ${name}, as ${held ? 'paid' : 'nothing'}`, () =>
    withServer(async (context) => {
      const buyer = await playerOf(context, 'buyer');
      const other = await secondDevice(context, buyer, 'other');
      const told = async (items) => {
        other.received = [];
        await context.operator('notice', {text: 'A gift', item: items, to: buyer.code});
        await other.settle();
        return String(other.last('notify_message').id);
      };
      // A link offer of `amount`, taken.
      const offerTaken = async (amount) => {
        other.received = [];
        await context.operator('link-offer', {text: 'Open it', to: buyer.code, ...amount});
        await other.settle();
        const id = String(other.last('rating_app').id);
        await send(other, 'rating_app', {type: 1, id: Number(id)});
        return id;
      };
      let first;
      if (linkOffer) {
        first = await offerTaken({gem: '30'});
      } else {
        first = await told(item);
        if (toAnother > 0) {
          const neighbour = await playerOf(context, 'neighbour');
          for (let at = 0; at < toAnother; ++at) await context.operator('notice', {text: 'Sorry', item: ['2:1'], to: neighbour.code});
        }
        await send(other, 'notify_click', {id: Number(first), ok, clientTime: 0});
      }
      const later = [];
      for (let at = 0; at < NOTICES_KEPT; ++at) {
        if (laterOffer !== undefined && at === 1) {
          later.push(await offerTaken({gold: laterOffer}));
          continue;
        }
        later.push(await told(['2:1']));
        await send(other, 'notify_click', {id: Number(later.at(-1)), ok: 1, clientTime: 0});
      }
      const named = foreign ? ['elsewhere', ...later.slice(1)] : later;
      await other.upload(3, {name: 'buyer', diamond: 500, levelValue: PASSED, data: JSON.stringify({...JSON.parse(CARDS), noticesPaid: named})});
      const stored = JSON.parse(JSON.parse(context.server.accounts.get(buyer.code).save).data).noticesPaid;
      assert.equal(stored.includes(first), held, stored.join(' '));
      assert.equal(stored.at(-1), later.at(-1));
      assert.equal(stored.length, NOTICES_KEPT);
    }, {practice: false}));
}

// The room in which a full list names such a purchase again: a refusal's name first, since asked for again it
// is refused again, which charges and grants nothing, and only then the uploader's own oldest, whose goods the
// stored save holds and whose answer is still kept. The uploader's game still awaits that one should a copy lack
// it: once it takes a copy of the stored save (another device uploaded one since), it asks for that purchase
// again and is granted it a second time. A list of 64 cannot name both, so that case waits for a mend.
const ROOM_IN_A_FULL_LIST = [
  {room: "a refusal's", later: 'a ticket, then refusals', tickets: 1, kept: 'later-0', left: 'later-1'},
  {room: "the uploader's own granted purchase's", later: 'tickets', tickets: PURCHASES_KEPT, kept: 'later-0', todo: 'a list of 64 holds one of the two'},
];
for (const {room, later: bought, tickets, kept, left, todo} of ROOM_IN_A_FULL_LIST) {
  test(`a full list of ${bought} names another device's purchase again in the room of ${room} name`, {todo}, () =>
    withServer(async (context) => {
      await context.operator('tournament', {text: 'open'});
      const buyer = await playerOf(context, 'buyer');
      await buyer.upload(2, {name: 'buyer', diamond: 5000, levelValue: PASSED, data: CARDS});
      const other = await secondDevice(context, buyer, 'other');
      const later = await NAMED_LISTS[0].settle(context, buyer, other, async (id, at) => {
        if (at < tickets) await send(other, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: id});
        else await send(other, 'random_shop_buy_item', {itemId: 999, purchaseId: id});
      });
      const data = (ids) => JSON.stringify({...JSON.parse(CARDS), purchasesSettled: ids});
      await buyer.upload(3, {name: 'buyer', diamond: 4000, levelValue: PASSED, data: data(['first'])});
      await other.upload(4, {name: 'buyer', diamond: 4000, levelValue: PASSED, data: data(['first', ...later.slice(1)])});
      await other.upload(5, {name: 'buyer', diamond: 4000, levelValue: PASSED, data: data(later)});
      const stored = JSON.parse(JSON.parse(context.server.accounts.get(buyer.code).save).data).purchasesSettled;
      assert.ok(stored.includes('first') && stored.includes(kept), stored.join(' '));
      if (left) assert.ok(!stored.includes(left), stored.join(' '));
    }, {practice: false}));
}

// A device whose view is out of date reports a figure that lacks the other device's charges of the stored save:
// the server counts those into it, so that neither purchase is free. A buys (`purchase`), then A2, which never
// heard of it, buys a ticket, and one of them reports its gems: A2 as it stands, A without A2's ticket, or A2
// after it uploaded the copy that held A's purchase, whose figure holds it already.
const TICKET = {ticket: 1};
const CHARGES_OF_THE_STORED_SAVE = [
  {event: 'mega_tournament_buy_ticket', fields: async () => TICKET},
  {event: 'mega_tournament_unlock_bonus', fields: async () => ({})},
  {event: 'random_shop_buy_item', fields: async (buyer) => ({itemId: (await buyer.ask('my_random_shop', {})).shop.shopItems[0].id})},
  {event: 'random_shop_reset', fields: async () => ({})},
  {event: 'clan_create', fields: async () => ({avatar: 0, name: 'Star Wolves', type: 0, requiredLevel: 0})},
];
// A game that names the purchases whose charge its saved game holds, its own.
const NAMING_ITS_OWN = JSON.stringify({...JSON.parse(CARDS), purchasesSettled: ['second']});
const REPORTERS = [
  {reporter: 'the device that did not hear of it', reports: ({stale}) => stale},
  {reporter: 'the device that bought it', reports: ({buyer}) => buyer},
  {reporter: 'the device that took the copy that holds it', reports: ({stale}) => stale, tookCopy: true},
  {reporter: 'the whole upload of the device that did not hear of it', reports: ({stale}) => stale, wholeUpload: true},
];
for (const {event, fields} of CHARGES_OF_THE_STORED_SAVE) {
  for (const {reporter, reports, tookCopy = false, wholeUpload = false} of REPORTERS) {
    test(`the gems of ${reporter} count ${event} of another device and its own once`, () =>
      withServer(async (context) => {
        await context.operator('tournament', {text: 'open'});
        const buyer = await playerOf(context, 'buyer');
        await buyer.upload(2, {name: 'buyer', diamond: 5000, levelValue: PASSED, data: CARDS});
        const stale = await secondDevice(context, buyer, 'stale');
        const views = new Map([[buyer, 5000], [stale, 5000]]);
        const buy = async (device, name, request, purchaseId) => {
          const was = gemsOf(context.server, buyer);
          await send(device, name, {...request, purchaseId});
          assert.ok(gemsOf(context.server, buyer) < was, `${name} charged nothing`);
          views.set(device, views.get(device) - (was - gemsOf(context.server, buyer)));
        };
        const report = (device, value, sequence) =>
          (wholeUpload
            ? device.upload(sequence, {name: 'buyer', diamond: value, levelValue: PASSED, data: NAMING_ITS_OWN})
            : send(device, 'update_resources', {type: 1, value, sequence, why: '', where: ''}));
        await buy(buyer, event, await fields(buyer), 'first');
        if (tookCopy) {
          const copy = JSON.parse(context.server.accounts.get(buyer.code).save);
          await stale.upload(3, {name: 'buyer', diamond: copy.diamond, levelValue: PASSED, data: copy.data});
          views.set(stale, copy.diamond);
        }
        await buy(stale, 'mega_tournament_buy_ticket', TICKET, 'second');
        const charged = gemsOf(context.server, buyer);
        const device = reports({buyer, stale});
        await report(device, views.get(device), 9);
        assert.equal(gemsOf(context.server, buyer), charged);
        // What the device spends after it counts once too.
        await report(device, views.get(device) - 7, 10);
        assert.equal(gemsOf(context.server, buyer), charged - 7);
      }, {practice: false}));
  }
}

// A donor who gave one of his cards to a member's request from one device, and his second device, which did not
// hear of it; and the count of that card in the stored save.
async function donatedUnheard(context) {
  const [master, donor] = [await playerOf(context, 'master'), await playerOf(context, 'donor')];
  await join(master, donor, await clanOf(master, 'Givers'));
  const stale = await secondDevice(context, donor, 'stale');
  await master.ask('clan_join_chat', {type: 0});
  await master.ask('donate_request', {planeId: 10});
  assert.equal((await donor.ask('donate', {chatId: master.last('clan_chat').chat.id, purchaseId: 'gift'})).status, 0);
  const cards = () => JSON.parse(JSON.parse(context.server.accounts.get(donor.code).save).data).listSpaceShipCard[0];
  return {stale, cards};
}

// So does a card that a donation took from the stored save, which the other device's count of it lacks.
test("a card count of a device that did not hear of a donation counts the donation's card", () =>
  withServer(async (context) => {
    const {stale, cards} = await donatedUnheard(context);
    assert.equal(cards(), 2);
    // The stale device, which still holds 3, opened a box with one more.
    await send(stale, 'update_plane', {type: 1, action: 7, index: 1, value: 4, sequence: 2, why: '', where: ''});
    assert.equal(cards(), 3);
  }, {practice: false}));

// Cards bought from the card shop are added to the stored save that the purchase charged and names, so that
// a game that never heard the answer and takes that copy has them; a device that did not hear of the sale
// has them added to its upload, as it has the gems taken.
test('cards bought from the card shop are in the stored save that names the sale, and in a stale upload', () =>
  withServer(async (context) => {
    const buyer = await playerOf(context, 'buyer');
    await buyer.upload(2, {name: 'buyer', diamond: 5000, levelValue: PASSED, data: CARDS});
    const stale = await secondDevice(context, buyer, 'stale');
    const saved = () => JSON.parse(JSON.parse(context.server.accounts.get(buyer.code).save).data);
    const cardsIn = (data) => Object.entries(data)
      .filter(([name]) => /Card$/.test(name))
      .reduce((sum, [, value]) => sum + (Array.isArray(value) ? value.reduce((a, b) => a + b, 0) : value), 0);
    const [item] = (await buyer.ask('my_random_shop', {})).shop.shopItems;
    const bought = item.sale ? item.quantity + item.extraAmount : item.quantity;
    await send(buyer, 'random_shop_buy_item', {itemId: item.id, purchaseId: 'cards'});
    assert.deepEqual([saved().purchasesSettled, cardsIn(saved()), gemsOf(context.server, buyer)], [['cards'], 3 + bought, 5000 - item.price]);
    const staleData = JSON.stringify({listSpaceShipCard: [1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]});
    await stale.upload(3, {name: 'buyer', diamond: 5000, levelValue: PASSED, data: staleData});
    assert.deepEqual([saved().purchasesSettled, cardsIn(saved()), gemsOf(context.server, buyer)], [['cards'], 1 + bought, 5000 - item.price]);
  }, {practice: false}));

// A buyer whose stored save holds 500 gems, in an open tournament, and the account's second device `name`.
async function buyerAndDevice(context, name = 'other') {
  await context.operator('tournament', {text: 'open'});
  const buyer = await playerOf(context, 'buyer');
  await buyer.upload(2, {name: 'buyer', diamond: 500, levelValue: PASSED, data: CARDS});
  return {buyer, device: await secondDevice(context, buyer, name)};
}

// A charge of the stored save by one device's purchase leaves the stored sequence as the last upload set it: a
// login by the account's other token is told a sequence past every change that its game made and the server
// heard of, so that a game whose copy has the stored sequence takes the charged copy rather than keep its purse
// from before. The buyer's own logins, and any once an upload has settled the charge, are told the stored one.
test("a login by another device after a charge of the stored save is told it as newer than its own copy", () =>
  withServer(async (context) => {
    const {buyer, device: other} = await buyerAndDevice(context);
    const told = async (device, sequence) => (await device.ask('validate_token', {token: device.token, code: buyer.code, sequence})).sequence;
    other.token = (await other.ask('validate_device_id', {deviceId: 'other'})).token;
    assert.equal(await told(other, 2), 2, 'nothing charged');

    await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
    assert.equal(gemsOf(context.server, buyer), 480);
    const copy = await other.ask('validate_token', {token: other.token, code: buyer.code, sequence: 2});
    assert.deepEqual([copy.sequence, copy.player.diamond], [3, 480], 'the other copy had the stored sequence');
    assert.equal(await told(buyer, 2), 2, "the buyer's own login");
    // A change that the other game reported, whether the stored save took it or not, is in its copy.
    await send(other, 'update_resources', {type: 0, value: 1000, sequence: 7, why: '', where: ''});
    assert.equal(await told(other, 7), 8);
    // Its upload of the copy taken names the charge: the stored sequence is all there is.
    await other.upload(9, {name: 'buyer', diamond: 480, levelValue: PASSED, data: JSON.stringify({...JSON.parse(CARDS), purchasesSettled: ['ticket']})});
    assert.deepEqual([await told(other, 9), await told(buyer, 2), gemsOf(context.server, buyer)], [9, 9, 480]);
  }, {practice: false}));

// Two devices of one account that each changed one copy offline reach one sequence: the stored save is the one
// that uploaded first, and the other's login, which names that sequence with changes that the server never heard
// from it, is told one past, so that its game takes the stored save rather than keep its own beside it, whose
// next upload would replace the first's changes. A game that only took the stored save is told its sequence.
test('a login at the stored sequence with changes never heard from its token is told the stored save as newer', () =>
  withServer(async (context) => {
    const {buyer, device: other} = await buyerAndDevice(context);
    other.token = (await other.ask('validate_device_id', {deviceId: 'other'})).token;
    const told = async (sequence) => (await other.ask('validate_token', {token: other.token, code: buyer.code, sequence})).sequence;
    assert.equal(await told(2), 2, 'the copy taken by its id');
    await other.upload(3, {name: 'buyer', diamond: 500, levelValue: PASSED, data: CARDS});
    assert.equal(await told(3), 3, 'its own upload');
    await buyer.upload(6, {name: 'buyer', diamond: 450, levelValue: PASSED, data: CARDS});
    const login = await other.ask('validate_token', {token: other.token, code: buyer.code, sequence: 6});
    assert.deepEqual([login.sequence, login.player.diamond], [7, 450]);
    assert.equal(await told(7), 7, 'once it took that copy');
  }, {practice: false}));

// An upload or a small update at the stored sequence, which another device's upload reached first, is not
// taken: a game killed before the stored save reached it, or whose answer was lost, holds its own by the same
// count, and its next login is told one past, so that it takes the stored save rather than keep its own beside
// it; a game with a change since is newer, and uploads. The stored save's own token asking again is no other.
for (const {sent, send: sendAt} of [
  {sent: 'an upload', send: (device, sequence) => device.upload(sequence, {name: 'buyer', diamond: 300, levelValue: PASSED, data: CARDS})},
  {sent: 'a small update', send: (device, sequence) => send(device, 'update_resources', {type: 1, value: 300, sequence, why: '', where: ''})},
]) {
  test(`a login after ${sent} at the stored sequence that another device's upload passed is told the stored save as newer`, () =>
    withServer(async (context) => {
      const {buyer, device: other} = await buyerAndDevice(context);
      const login = async (device, sequence) => device.ask('validate_token', {token: device.token, code: buyer.code, sequence});
      await other.upload(3, {name: 'buyer', diamond: 500, levelValue: PASSED, data: CARDS});
      await buyer.upload(6, {name: 'buyer', diamond: 450, levelValue: PASSED, data: CARDS});
      await sendAt(other, 6);
      assert.equal((await login(other, 7)).sequence, 6, 'a change since');
      const told = await login(other, 6);
      assert.deepEqual([told.sequence, told.player.diamond], [7, 450]);
      assert.equal((await login(other, 7)).sequence, 7, 'once it took that copy');
      await sendAt(buyer, 6);
      assert.equal((await login(buyer, 6)).sequence, 6, 'the stored save\'s own token');
    }, {practice: false}));
}

// A game whose upload is answered with the stored copy has sent on, before that answer came, the small
// updates of the save that it gives up: they go with it, and so do its selection's, whatever sequence they
// name, until the game uploads the copy that it took, as it does at once. A tie at the stored sequence and a
// game behind it alike; the stored save keeps the other device's purse.
for (const {upload, update} of [
  {upload: 6, update: 7},
  {upload: 4, update: 7},
]) {
  test(`updates that a game sent after its upload at ${upload}, answered with the stored copy at 6, go with the save that it gives up`, () =>
    withServer(async (context) => {
      const {buyer, device: other} = await buyerAndDevice(context);
      await other.upload(3, {name: 'buyer', diamond: 500, levelValue: PASSED, data: CARDS});
      await buyer.upload(6, {name: 'buyer', diamond: 450, levelValue: PASSED, data: CARDS});
      const answer = await other.upload(upload, {name: 'buyer', diamond: 300, levelValue: PASSED, data: CARDS});
      assert.deepEqual([answer.forceUpdate, answer.sequence, answer.player.diamond], [true, 6, 450]);
      await send(other, 'update_resources', {type: 1, value: 290, sequence: update, why: '', where: ''});
      await send(other, 'update_selected', {selectedShip: 3, chosenEngines: []});
      const selected = () => JSON.parse(JSON.parse(context.server.accounts.get(buyer.code).save).data).selectedShip;
      assert.deepEqual([gemsOf(context.server, buyer), selected()], [450, undefined]);
      // Its upload of the copy, and what it reports after, are taken.
      await other.upload(7, {name: 'buyer', diamond: 450, levelValue: PASSED, data: CARDS});
      await send(other, 'update_resources', {type: 1, value: 440, sequence: 8, why: '', where: ''});
      assert.equal(gemsOf(context.server, buyer), 440);
    }, {practice: false}));
}

// The copy that such a login takes holds the told sequence until its game uploads it, which it cannot do in a
// level: a change of the stored save since (an upload of the buyer's, or another charge) is newer than that copy,
// and the next login is told so, rather than the stored sequence that the copy's own equals or passes, whose game
// would keep the copy and upload it over the buyer's change.
test('a login whose game took a charged copy that it has not uploaded is told the stored save as newer once it changes', () =>
  withServer(async (context) => {
    const {buyer, device: other} = await buyerAndDevice(context);
    other.token = (await other.ask('validate_device_id', {deviceId: 'other'})).token;
    const told = async () => (await other.ask('validate_token', {token: other.token, code: buyer.code})).sequence;
    await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
    assert.equal(await told(), 3, 'the charged copy, taken at 3');
    assert.equal(await told(), 3, 'nothing changed since');
    await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket-2'});
    assert.equal(await told(), 4, 'charged again');
    // The buyer's change, past his own sequence, replaces the stored save and settles its charges.
    const settled = JSON.stringify({...JSON.parse(CARDS), purchasesSettled: ['ticket', 'ticket-2']});
    await buyer.upload(3, {name: 'changed', diamond: 460, levelValue: PASSED, data: settled});
    assert.equal(context.server.accounts.get(buyer.code).name, 'changed');
    assert.equal(await told(), 5, "the buyer's upload");
    // Once the game uploads the copy that it took, the stored sequence is all there is.
    await other.upload(6, {name: 'changed', diamond: 460, levelValue: PASSED, data: settled});
    assert.deepEqual([await told(), context.server.accounts.get(buyer.code).sequence], [6, 6]);
  }, {practice: false}));

// A login names its game's sequence. One past every change of its own that the server heard has changes that the
// server never heard (made offline, or lost on the way): told the stored sequence, below its own, it uploads
// them, and the upload is charged again. Told one past the heard, a game with exactly one such change found the
// two equal, did nothing, and kept the purse from before the charge. A game that took the charged copy holds it
// at the sequence that it was told, and one change on it is past that. An older game names none.
for (const {own, told, name, took = false} of [
  {told: 8, name: 'an older game, which names none'},
  {own: 7, told: 8, name: 'a game whose changes the server all heard'},
  {own: 8, told: 2, name: 'a game with one change that the server never heard'},
  {own: 12, told: 2, name: 'a game with several'},
  {took: true, own: 8, told: 8, name: 'a game that took the charged copy'},
  {took: true, own: 9, told: 2, name: 'a game that changed the charged copy once'},
]) {
  test(`a login after another device's charge by ${name} is told ${told}`, () =>
    withServer(async (context) => {
      const {buyer, device: other} = await buyerAndDevice(context);
      await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
      await send(other, 'update_resources', {type: 0, value: 1000, sequence: 7, why: '', where: ''});
      if (took) assert.equal((await other.ask('validate_token', {token: other.token, code: buyer.code, sequence: 7})).sequence, 8);
      const login = await other.ask('validate_token', {token: other.token, code: buyer.code, sequence: own});
      assert.equal(login.sequence, told);
      if (own === undefined || own < told) return;
      // Its upload, one past its own, is charged the ticket and answered with the stored copy.
      const answer = await other.upload(own + 1, {name: 'buyer', diamond: 500, levelValue: PASSED, data: CARDS});
      assert.deepEqual([answer.forceUpdate, answer.player.diamond, gemsOf(context.server, buyer)], [true, 480, 480]);
    }, {practice: false}));
}

// The buyer's whole upload holds his purchase, but not the copy of another device that took none since: that
// device's login is told the stored save as newer than its own copy, and its upload or its report of the figure
// is charged the purchase again, where the stored save took its figure and the purchase was free.
for (const {name, stale, gems} of [
  {name: 'a login', stale: async (other, code) => assert.equal((await other.ask('validate_token', {token: other.token, code, sequence: 5})).sequence, 6), gems: 480},
  {name: 'an upload', stale: (other) => other.upload(31, {name: 'other', diamond: 500, levelValue: PASSED, data: CARDS}), gems: 480},
  {name: 'a report of its gems', stale: (other) => send(other, 'update_resources', {type: 1, value: 495, sequence: 30, why: '', where: ''}), gems: 475},
]) {
  test(`${name} of a device that took no copy since the buyer's upload lacks his purchase`, () =>
    withServer(async (context) => {
      const {buyer, device: other} = await buyerAndDevice(context);
      await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
      const settled = JSON.stringify({...JSON.parse(CARDS), purchasesSettled: ['ticket']});
      await buyer.upload(5, {name: 'buyer', diamond: 480, levelValue: PASSED, data: settled});
      await stale(other, buyer.code);
      assert.equal(gemsOf(context.server, buyer), gems);
      // Once it uploads a copy that names the purchase, it holds it.
      await other.upload(40, {name: 'other', diamond: 470, levelValue: PASSED, data: settled});
      await send(other, 'update_resources', {type: 1, value: 465, sequence: 41, why: '', where: ''});
      assert.equal(gemsOf(context.server, buyer), 465);
    }, {practice: false}));
}

// An upload from a device that never heard of another device's charge of the stored save is answered with the
// stored copy, so that its game shows the purse that the server holds: charged again where its purse pays the
// charge, and refused, the stored save left as it was, where it spent what the server no longer held.
for (const {uploaded, stored, name, refused = false} of [
  {uploaded: 500, stored: 480, name: 'its purse pays the charge'},
  {uploaded: 10, stored: 480, name: 'it spent the gems charged', refused: true},
]) {
  test(`a stale device's upload where ${name} is answered with the stored copy`, () =>
    withServer(async (context) => {
      const {buyer, device: stale} = await buyerAndDevice(context, 'stale');
      await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
      const answer = await stale.upload(5, {name: 'stale', diamond: uploaded, levelValue: PASSED, data: CARDS});
      assert.deepEqual([answer.forceUpdate, answer.player.diamond, gemsOf(context.server, buyer)], [true, stored, stored]);
      assert.equal(answer.sequence, 5);
      assert.equal(context.server.accounts.get(buyer.code).name, refused ? 'buyer' : 'stale', 'the upload stored');
      // The game uploads the copy that it takes, which names the charge.
      const taken = JSON.stringify({...JSON.parse(CARDS), purchasesSettled: ['ticket']});
      const again = await stale.upload(6, {name: 'stale', diamond: stored, levelValue: PASSED, data: taken});
      assert.deepEqual([again.forceUpdate, gemsOf(context.server, buyer)], [false, stored]);
    }, {practice: false}));
}

// The same for a card that a donation took: an upload whose count has not the card left is refused.
test("a stale device's upload that used a card that its donation gave is refused", () =>
  withServer(async (context) => {
    const {stale, cards} = await donatedUnheard(context);
    const spent = JSON.stringify({listSpaceShipCard: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]});
    const answer = await stale.upload(5, {name: 'donor', diamond: 500, levelValue: PASSED, data: spent});
    assert.deepEqual([answer.forceUpdate, JSON.parse(answer.player.data).listSpaceShipCard[0], cards()], [true, 2, 2]);
  }, {practice: false}));

// An older game names no purchases in its saved game, and takes the stored copy that its upload or its login is
// answered with at the sequence told: what it names past that comes from the copy, which holds the charge, and is
// charged it no more, through a restart, where each of its uploads was charged it again until its purse could not
// pay. The stored save names it still, for the buyer's game that awaits it. A newer game's upload that lacks it is
// charged it once, as is each later purchase on the older game.
test("another device's purchase is charged once on each of three devices, one an older game, through a restart", () =>
  withServer(async (context) => {
    const {buyer, device: newer} = await buyerAndDevice(context, 'newer');
    let older = await secondDevice(context, buyer, 'older');
    await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
    const upload = (device, sequence, diamond, data = CARDS) => device.upload(sequence, {name: 'buyer', diamond, levelValue: PASSED, data});
    let server = context.server;
    const named = () => JSON.parse(JSON.parse(server.accounts.get(buyer.code).save).data).purchasesSettled;
    const first = await upload(older, 31, 500);
    assert.deepEqual([first.forceUpdate, first.player.diamond, first.sequence, gemsOf(server, buyer)], [true, 480, 31, 480]);

    server = await context.restart();
    older = Object.assign(await context.connect(), {token: older.token});
    const login = await older.ask('validate_token', {token: older.token, code: buyer.code});
    assert.equal(login.sequence, 32, 'told past what it named');
    for (const [sequence, diamond] of [[33, 480], [34, 470]]) {
      const answer = await upload(older, sequence, diamond);
      assert.deepEqual([answer.forceUpdate, gemsOf(server, buyer)], [false, diamond], `at ${sequence}`);
      assert.deepEqual(named(), ['ticket']);
    }
    await send(older, 'update_resources', {type: 1, value: 460, sequence: 35, why: '', where: ''});
    assert.equal(gemsOf(server, buyer), 460);
    assert.equal((await older.ask('validate_token', {token: older.token, code: buyer.code})).sequence, 34, 'the stored one: it holds the charge');

    // The newer game never took a copy, and changed its own offline: its upload lacks the ticket, and is charged
    // it once.
    const again = Object.assign(await context.connect(), {token: newer.token});
    assert.equal((await again.ask('validate_token', {token: again.token, code: buyer.code, sequence: 40})).sequence, 34);
    const lacking = await upload(again, 40, 500, JSON.stringify({...JSON.parse(CARDS), purchasesSettled: []}));
    assert.deepEqual([lacking.forceUpdate, gemsOf(server, buyer)], [true, 480]);
    await upload(again, 41, 480, JSON.stringify({...JSON.parse(CARDS), purchasesSettled: ['ticket']}));
    // The newer device's own purchase is one that the older game lacks, and is charged once.
    await send(again, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket-2'});
    assert.equal(gemsOf(server, buyer), 460);
    for (const [sequence, diamond, stored] of [[42, 480, 460], [43, 460, 460], [44, 450, 450]]) {
      const answer = await upload(older, sequence, diamond);
      assert.deepEqual([answer.forceUpdate, gemsOf(server, buyer)], [sequence === 42, stored], `at ${sequence}`);
    }
    assert.deepEqual(named(), ['ticket', 'ticket-2']);
  }, {practice: false}));

// The copy that answers an older game's upload that lacked the charge comes a moment later: an upload that the game
// sent meanwhile, past the first, is still from the purse before the charge, and pays it as the first did. Only
// the copy, uploaded as the game takes it, holds the charge.
test("an older game's upload sent before the copy that answered its first came pays another device's charge", () =>
  withServer(async (context) => {
    const {buyer, device: older} = await buyerAndDevice(context, 'older');
    await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
    const upload = (sequence, diamond) => older.upload(sequence, {name: 'older', diamond, levelValue: PASSED, data: CARDS});
    const first = await upload(31, 500);
    assert.deepEqual([first.forceUpdate, gemsOf(context.server, buyer)], [true, 480]);
    const meanwhile = await upload(32, 500);
    assert.deepEqual([meanwhile.forceUpdate, gemsOf(context.server, buyer)], [true, 480]);
    // The game takes the copy at the sequence told with it, and uploads it, and what it changes, from there.
    for (const [sequence, diamond] of [[meanwhile.sequence + 1, 480], [meanwhile.sequence + 2, 470]]) {
      const answer = await upload(sequence, diamond);
      assert.deepEqual([answer.forceUpdate, gemsOf(context.server, buyer)], [false, diamond], `at ${sequence}`);
    }
  }, {practice: false}));

// An older game's login after another device's charge is told past what it named, and takes the charged copy
// unless it has changes that the server never heard, which it uploads instead, past the told sequence too: only
// the copy, uploaded as its game takes it, holds the charge. Each other upload lacks it, and is charged it once.
for (const {name, sequence, diamond, charged} of [
  {name: 'that took the copy', sequence: 1, diamond: 480, charged: false},
  {name: 'with changes of its own offline', sequence: 3, diamond: 500, charged: true},
  {name: 'with one change of its own offline', sequence: 1, diamond: 500, charged: true},
]) {
  test(`an older game's login after another device's charge, ${name}, is charged it once`, () =>
    withServer(async (context) => {
      const {buyer, device: older} = await buyerAndDevice(context, 'older');
      await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
      const told = (await older.ask('validate_token', {token: older.token, code: buyer.code})).sequence;
      assert.equal(told, 3);
      const upload = (at, gems) => older.upload(at, {name: 'older', diamond: gems, levelValue: PASSED, data: CARDS});
      const first = await upload(told + sequence, diamond);
      assert.deepEqual([first.forceUpdate, gemsOf(context.server, buyer)], [charged, 480]);
      for (const [at, gems] of [[told + sequence + 1, 480], [told + sequence + 2, 470]]) {
        assert.deepEqual([(await upload(at, gems)).forceUpdate, gemsOf(context.server, buyer)], [false, gems], `at ${at}`);
      }
    }, {practice: false}));
}

// A device online at another device's charge of the stored save is asked at once for its copy, which the charge
// is taken from and whose answer is the stored copy: its game shows the server's purse for the rest of its
// session, where it showed the purse from before and spent what the server no longer held. Its small updates
// meanwhile count the charge, a purse that it overspent held at nothing and then short of what it spent.
test("a device online at another device's charge is asked for its copy, and answered with the charged one", () =>
  withServer(async (context) => {
    const {buyer, device: online} = await buyerAndDevice(context, 'online');
    online.received = [];
    buyer.received = [];
    await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
    await online.settle();
    assert.deepEqual(answerOf(online.last('force_update') ?? {}), {status: 0, message: 'Success', vipPoint: -1, gold: -1, gem: -1, data: '', sequence: 0});
    assert.equal(buyer.last('force_update'), undefined, 'the buyer holds it');
    await send(online, 'update_resources', {type: 1, value: 10, sequence: 7, why: '', where: ''});
    assert.equal(gemsOf(context.server, buyer), 0);
    await send(online, 'update_resources', {type: 1, value: 40, sequence: 8, why: '', where: ''});
    assert.equal(gemsOf(context.server, buyer), 20);
    const answer = await online.upload(9, {name: 'buyer', diamond: 40, levelValue: PASSED, data: JSON.stringify({...JSON.parse(CARDS), purchasesSettled: []})});
    assert.deepEqual([answer.forceUpdate, answer.player.diamond, gemsOf(context.server, buyer)], [true, 20, 20]);
  }, {practice: false}));

// An older game's upload no newer than the stored save (as one online at another device's charge uploads when
// asked, where the buyer's game uploaded more often) is answered with the stored copy, which holds the charge:
// the game takes it at the answer's sequence and uploads it, one past, and holds it from there, where its next
// upload was charged the purchase a second time.
test("an older game online at another device's charge takes the charged copy and pays the charge once", () =>
  withServer(async (context) => {
    const {buyer, device: older} = await buyerAndDevice(context, 'older');
    await buyer.upload(5, {name: 'buyer', diamond: 500, levelValue: PASSED, data: CARDS});
    const upload = (at, diamond) => older.upload(at, {name: 'older', diamond, levelValue: PASSED, data: CARDS});
    await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
    const answer = await upload(3, 500);
    assert.deepEqual([answer.sequence, answer.forceUpdate, answer.player.diamond], [5, true, 480]);
    for (const [at, diamond] of [[6, 480], [7, 470]]) {
      assert.deepEqual([(await upload(at, diamond)).forceUpdate, gemsOf(context.server, buyer)], [false, diamond], `at ${at}`);
    }
  }, {practice: false}));

// What the server keeps of a token's copy of another device's charge goes with the token: a game that logs in by
// its device's id each time, under a new token, and never uploads, left a row for each of its logins; so did an
// older game that takes its token by its device's id and uploads an older copy, naming no sequence.
const TOKENS_GONE = [
  {
    name: 'logs in by each',
    login: async (context, buyer, device) => {
      const {token} = await device.ask('validate_device_id', {deviceId: 'device'});
      assert.equal((await device.ask('validate_token', {token, code: buyer.code})).sequence, 3);
    },
  },
  {
    name: 'uploads an older copy under each',
    login: async (context, buyer, device) => {
      assert.equal((await device.ask('get_token', {deviceId: 'device', requestId: ''})).code, String(buyer.code));
      assert.equal((await device.upload(0, {name: 'older', diamond: 500, levelValue: PASSED, data: CARDS})).forceUpdate, true);
    },
  },
];
for (const {name, login} of TOKENS_GONE) {
  test(`the copies of a charge told to tokens long gone are not kept, by a game that ${name}`, () =>
    withServer(async (context) => {
      const {buyer} = await buyerAndDevice(context, 'device');
      await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
      for (let at = 0; at < PURCHASERS_KEPT + 8; ++at) {
        const device = await context.connect();
        await login(context, buyer, device);
        device.socket.disconnect();
      }
      const kept = context.server.db.prepare('SELECT count(*) FROM purchases_holders WHERE code = ?').pluck().get(buyer.code);
      assert.ok(kept <= PURCHASERS_KEPT, `${kept} kept`);
    }, {practice: false}));
}

// A game told past its sequence at its login after another device's charge takes the charged copy at the told
// sequence, and a copy that cannot go back at once (taken in a level, or by an older game that reports before it
// uploads) leaves small updates past that sequence which come from it. Nothing tells them apart from a game whose
// login's answer was lost and which made one change since (its sequence is the told one, and the next past it):
// both are charged the purchase, which the copy's own small updates pay a second time until its upload.
const DOUBTFUL = 'a copy taken is not told apart from one lost and a change since';
for (const {name, sequence, reported, held, todo} of [
  {name: 'that took the copy in a level', sequence: 2, reported: 490, held: 490, todo: DOUBTFUL},
  {name: 'of an older game that took the copy', sequence: undefined, reported: 470, held: 470, todo: DOUBTFUL},
  {name: "whose login's answer was lost", sequence: 2, reported: 510, held: 490},
]) {
  test(`a game's small update after its login after another device's charge, ${name}, pays it once`, {todo}, () =>
    withServer(async (context) => {
      const {buyer, device} = await buyerAndDevice(context, 'device');
      await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
      const told = (await device.ask('validate_token', {token: device.token, code: buyer.code, sequence})).sequence;
      assert.equal(told, 3);
      await send(device, 'update_resources', {type: 1, value: reported, sequence: todo ? told + 1 : told, why: '', where: ''});
      assert.equal(gemsOf(context.server, buyer), held);
    }, {practice: false}));
}

// An older game takes the copy that answers its upload, which holds the charge, wherever it is; taken in a level it
// cannot go back at once, and the upload that ends the level comes from it with the level's gains. Nothing tells
// that upload apart from one that the game sent after that answer was lost, with gains of its own: both pay the
// purchase, which the first holds already.
test("an older game's upload at a level's end, from the copy that it took in the level, pays another device's charge once", {todo: DOUBTFUL}, () =>
  withServer(async (context) => {
    const {buyer, device: older} = await buyerAndDevice(context, 'older');
    await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
    const upload = (sequence, diamond) => older.upload(sequence, {name: 'older', diamond, levelValue: PASSED, data: CARDS});
    const answer = await upload(3, 500);
    assert.deepEqual([answer.sequence, answer.forceUpdate, answer.player.diamond], [3, true, 480]);
    await upload(answer.sequence + 2, 490);
    assert.equal(gemsOf(context.server, buyer), 490);
  }, {practice: false}));

// Two games online at another device's charge, a newer one and an older one, are asked for their copies; their
// uploads cross, and the server stops before either answer goes. Each logs in again, takes the charged copy that
// it is told, uploads it, and reports from it: the purchase is paid once on each.
test("two games asked for their copies at another device's charge, whose answers were lost, pay it once", () =>
  withServer(async (context) => {
    const {buyer, device: newer} = await buyerAndDevice(context, 'newer');
    const older = await secondDevice(context, buyer, 'older');
    const names = (settled) => JSON.stringify({...JSON.parse(CARDS), purchasesSettled: settled});
    const upload = (device, sequence, diamond, data = CARDS) => device.upload(sequence, {name: 'buyer', diamond, levelValue: PASSED, data});
    newer.received = [];
    older.received = [];
    await send(buyer, 'mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
    await Promise.all([newer.settle(), older.settle()]);
    assert.ok(newer.last('force_update') && older.last('force_update'), 'both were asked');
    await upload(newer, 3, 500, names([]));
    await upload(older, 3, 500);
    assert.equal(gemsOf(context.server, buyer), 480);

    const server = await context.restart();
    for (const [name, token, own, data] of [['newer', newer.token, 3, names(['ticket'])], ['older', older.token, undefined, CARDS]]) {
      const again = Object.assign(await context.connect(), {token});
      const told = (await again.ask('validate_token', {token, code: buyer.code, sequence: own})).sequence;
      const answer = await upload(again, told + 1, 480, data);
      assert.deepEqual([answer.forceUpdate, gemsOf(server, buyer)], [false, 480], `the ${name} game's copy`);
      await send(again, 'update_resources', {type: 1, value: 470, sequence: told + 2, why: '', where: ''});
      assert.equal(gemsOf(server, buyer), 470, `the ${name} game's report`);
      await upload(again, told + 3, 480, data);
    }
  }, {practice: false}));
