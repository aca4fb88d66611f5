// A claim whose answer is lost with its device (lost, or its game reinstalled) is not lost for the account: the
// server keeps the grant until an upload of the saved game names it as settled, and tells it to the account's
// next game that logs in, which sends the claim again under its id and is answered as the first time.
'use strict';
const assert = require('node:assert/strict');
const {DEVICES_KEPT, TOKENS_KEPT} = require('../lib/accounts');
const {CLAIMS, GRANTS_KEPT} = require('../lib/grants');
const {PURCHASES_KEPT} = require('../lib/purchases');
const {moveCalendar, test, withServer} = require('./harness');
const {CARDS, PASSED, PURCHASES} = require('./purchase_cases');

const CASES = PURCHASES.filter(({event}) => CLAIMS.has(event));

// A device of the account of `player` that logs in with a token of its own, with what it was told of the claims
// that await a game (none where it was told nothing). `between` runs once `player` has named it.
async function deviceOf(context, player, deviceId, between = () => {}) {
  await player.ask('update_device_id', {deviceId});
  between();
  const device = await context.connect();
  const {token} = await device.ask('validate_device_id', {deviceId});
  device.token = token;
  device.received = [];
  device.socket.emit('validate_token', {token, code: player.code});
  await device.settle();
  // What the server tells after the login's answer has left by the next request's answer.
  await device.settle();
  assert.equal(device.last('validate_token').status, 0);
  return {device: Object.assign(device, {code: player.code}), told: device.last('claims_unsettled')?.claims ?? []};
}
async function send(device, event, fields) {
  device.received = [];
  device.socket.emit(event, fields);
  await device.settle();
  return device.last(event);
}
// The game's upload once it has taken the claims `settled`.
const uploadSettling = (device, sequence, settled) =>
  device.upload(sequence, {name: 'buyer', diamond: 500, levelValue: PASSED, data: JSON.stringify({...JSON.parse(CARDS), purchasesSettled: settled})});

test('every claim of the server has a case', () => {
  assert.deepEqual(CASES.map(({event}) => event).sort(), [...CLAIMS].sort());
});

for (const claim of CASES) {
  test(`${claim.event} whose answer is lost is told to the account's next game, once, until one settles it`, () =>
    withServer(async (context) => {
      const {buyer, fields} = await claim.setUp(context);
      const first = await send(buyer, claim.event, {...fields, purchaseId: 'lost-claim'});
      assert.equal(first.status ?? 0, 0);
      // The tapping device is gone with its answer.
      const {device: other, told} = await deviceOf(context, buyer, 'other', () => buyer.socket.close());
      assert.deepEqual(told, [{event: claim.event, fields, purchaseId: 'lost-claim'}]);
      const again = await send(other, claim.event, {...fields, purchaseId: 'lost-claim'});
      assert.equal(again.status ?? 0, 0);
      if (claim.granted) assert.ok(claim.granted(again), JSON.stringify(again));
      await uploadSettling(other, 5, ['lost-claim']);
      // The first device's game back, and a third, are told nothing: the stored save holds the grant.
      for (const deviceId of ['back', 'third']) assert.deepEqual((await deviceOf(context, other, deviceId)).told, []);
    }, claim.options ?? {practice: false}));
}

test('a claim that its own game took is told to no other, a refusal is never told, and an account keeps its newest', () =>
  withServer(async (context) => {
    const [giftcodes, kept] = [GRANTS_KEPT + 2, []];
    for (let at = 0; at < giftcodes; ++at) await context.operator('giftcode', {text: `GIFTS${String(at).padStart(2, '0')}`, item: ['2:50'], uses: '5'});
    const {buyer} = await CASES.find(({event}) => event === 'giftcode').setUp(context);
    await send(buyer, 'giftcode', {giftcode: 'UNKNOWN', action: 'check', purchaseId: 'refused'});
    await send(buyer, 'giftcode', {giftcode: 'GIFTS00', action: 'check', purchaseId: 'taken'});
    await uploadSettling(buyer, 5, ['taken']);
    for (let at = 1; at < giftcodes; ++at) {
      await send(buyer, 'giftcode', {giftcode: `GIFTS${String(at).padStart(2, '0')}`, action: 'check', purchaseId: `lost-${at}`});
      kept.push(`lost-${at}`);
    }
    const {told} = await deviceOf(context, buyer, 'other');
    assert.deepEqual(told.map(({purchaseId}) => purchaseId), kept.slice(-GRANTS_KEPT));
  }, {practice: false, giftcodeTriesPerMinute: 100}));

// A claim granted under one login whose answer that login's newer purchases have pushed out stays the account's
// while no stored save names it: the other device that took it and whose copy a device's older one replaced
// since, which lacks it, sends it again, as does a game whose answer was lost again, told again at its login. It
// is answered as the first time, and charges and grants nothing anew: asked for as a new one, a clan shop's offer
// was bought and paid again once a later day's stock held it again, and refused, the reward was gone from the copy.
// Once an upload names it, the stored save holds it, and the id sent again gets no answer that pays.
const LATER_STOCK = {
  // The days go by until the offer is in the shop again, unsold.
  async shop_buy_item(context, device, {itemId}) {
    const offered = async () => (await device.ask('my_shop', {})).shop.shopItems.some(({id, soldOut}) => id === itemId && !soldOut);
    for (let day = 0; day < 30 && !(await offered()); ++day) moveCalendar(context.server, 24 * 3600);
    assert.ok(await offered());
  },
};
for (const claim of CASES) {
  test(`${claim.event} whose answer is no longer kept is answered as the first time while no stored save names it`, () =>
    withServer(async (context) => {
      const {buyer, fields} = await claim.setUp(context);
      const first = await send(buyer, claim.event, {...fields, purchaseId: 'told-claim'});
      assert.equal(first.status ?? 0, 0);
      const spent = await claim.spent?.(context, buyer);
      // The buyer's game lost it, and the other device takes it as told at its login.
      const {device: other, told} = await deviceOf(context, buyer, 'other');
      const named = JSON.parse(JSON.parse(context.server.accounts.get(buyer.code).save).data).purchasesSettled ?? [];
      assert.deepEqual(told.map(({purchaseId}) => purchaseId), named.includes('told-claim') ? [] : ['told-claim']);
      assert.equal((await send(other, claim.event, {...fields, purchaseId: 'told-claim'})).status ?? 0, 0);
      for (let at = 0; at < PURCHASES_KEPT; ++at) await send(buyer, 'clan_tournament_claim', {reward: true, purchaseId: `newer-${at}`});
      await LATER_STOCK[claim.event]?.(context, other, fields);
      await uploadSettling(buyer, 3, []);
      // The other device's copy is replaced by the buyer's, taken before the grant, and the claim goes again;
      // its answer lost, it goes again at the next login, where the server tells of it again.
      for (const time of ['dropped', 'lost again']) {
        const again = await send(other, claim.event, {...fields, purchaseId: 'told-claim'});
        assert.equal(again.purchaseId, 'told-claim', time);
        assert.equal(again.status ?? 0, named.includes('told-claim') ? again.status : 0, `${time}: ${JSON.stringify(again)}`);
        if (!named.includes('told-claim') && claim.granted) assert.ok(claim.granted(again), `${time}: ${JSON.stringify(again)}`);
        assert.deepEqual(await claim.spent?.(context, other), spent, time);
      }
      const {told: toldAgain} = await deviceOf(context, buyer, 'again');
      assert.deepEqual(toldAgain.map(({purchaseId}) => purchaseId), named.includes('told-claim') ? [] : ['told-claim']);
      // Its upload names it: the stored save holds the reward, and the id sent again grants nothing (a clan
      // shop's offer on a later day's stock is a purchase of its own, and paid).
      await uploadSettling(other, 5, ['told-claim']);
      assert.deepEqual((await deviceOf(context, buyer, 'third')).told, []);
      const replayed = await send(other, claim.event, {...fields, purchaseId: 'told-claim'});
      assert.ok(replayed.status || !claim.granted?.(replayed), JSON.stringify(replayed));
      if (!LATER_STOCK[claim.event]) assert.deepEqual(await claim.spent?.(context, other), spent);
    }, claim.options ?? {practice: false}));
}

// A game gives a claim up once it has named as many purchases after it as the server keeps answers of its login
// (online/session/purchases.h), whether it took the claim or not, and its saved game names it no more: told of it
// at a login by that token, it took it as new and added the reward a second time. So the game that tapped it, and
// one that took it as told at its login, are told of it and answered only until their own purchases pass it;
// another device's game is still told of the claim, and takes it once.
async function loginAgain(context, device) {
  const back = Object.assign(await context.connect(), {code: device.code});
  back.socket.emit('validate_token', {token: device.token, code: device.code});
  await back.settle();
  await back.settle();
  assert.equal(back.last('validate_token').status, 0);
  return {back, told: back.last('claims_unsettled')?.claims ?? []};
}
const GIVEN_UP_BY = [
  {name: 'the tapping game', taker: async (context, buyer) => buyer},
  {
    name: 'a game that took it as told',
    taker: async (context, buyer, claim, fields) => {
      const {device, told} = await deviceOf(context, buyer, 'taker');
      assert.deepEqual(told.map(({purchaseId}) => purchaseId), ['given-up']);
      assert.equal((await send(device, claim.event, {...fields, purchaseId: 'given-up'})).status ?? 0, 0);
      return device;
    },
  },
];
// The buyer claims, and the taker, once it holds the claim, makes as many purchases of its own as an upload names.
async function giveUp(context, claim, taker) {
  const {buyer, fields} = await claim.setUp(context);
  assert.equal((await send(buyer, claim.event, {...fields, purchaseId: 'given-up'})).status ?? 0, 0);
  const spent = await claim.spent?.(context, buyer);
  const game = await taker(context, buyer, claim, fields);
  for (let at = 0; at < PURCHASES_KEPT; ++at) await send(game, 'random_shop_buy_item', {itemId: 999, purchaseId: `newer-${at}`});
  return {buyer, fields, spent, game};
}
// Asked again by the game that gave it up, the claim grants nothing and spends nothing more, while another device
// is still told of it.
async function heldFromItsTaker(context, claim, {buyer, fields, spent}, back) {
  const again = await send(back, claim.event, {...fields, purchaseId: 'given-up'});
  assert.ok(again.status || !claim.granted?.(again), JSON.stringify(again));
  assert.deepEqual(await claim.spent?.(context, back), spent);
  const {told: toOther} = await deviceOf(context, buyer, 'other');
  assert.deepEqual(toOther.map(({purchaseId}) => purchaseId), ['given-up']);
}
for (const claim of CASES) {
  for (const {name, taker} of GIVEN_UP_BY) {
    test(`${claim.event} that ${name} has given up is not told to that game again, nor answered to it`, () =>
      withServer(async (context) => {
        const {buyer, fields, spent, game} = await giveUp(context, claim, taker);
        const {back, told} = await loginAgain(context, game);
        assert.deepEqual(told, []);
        await heldFromItsTaker(context, claim, {buyer, fields, spent}, back);
      }, claim.options ?? {practice: false}));
  }
}

// The game's login by its device's id once newer logins of another device of the account have pushed its token
// out, with what it was told of the claims that await a game.
async function backByDevice(context, player, game, deviceId) {
  await player.ask('update_device_id', {deviceId: 'pusher'});
  const pusher = await context.connect();
  for (let at = 0; at < TOKENS_KEPT; ++at) await pusher.ask('validate_device_id', {deviceId: 'pusher'});
  const back = Object.assign(await context.connect(), {code: game.code});
  assert.equal((await back.ask('validate_token', {token: game.token, code: game.code})).status, 2);
  const {token} = await back.ask('validate_device_id', {deviceId});
  back.received = [];
  back.socket.emit('validate_token', {token, code: game.code});
  await back.settle();
  await back.settle();
  assert.equal(back.last('validate_token').status, 0);
  return {back, told: back.last('claims_unsettled')?.claims ?? []};
}
// A game whose login token newer logins have pushed out logs in by its device's id, under a new token, with the
// saved game that gave the claim up: it is not told of the claim either, since it would take it a second time.
// Another device is still told of it.
for (const claim of CASES) {
  for (const {name, taker, deviceId} of [{...GIVEN_UP_BY[0], deviceId: 'buyer'}, {...GIVEN_UP_BY[1], deviceId: 'taker'}]) {
    test(`${claim.event} that ${name} has given up is not told to it at a login by its device's id`, () =>
      withServer(async (context) => {
        const {buyer, fields, spent, game} = await giveUp(context, claim, taker);
        const {back, told} = await backByDevice(context, buyer, game, deviceId);
        assert.deepEqual(told, []);
        await heldFromItsTaker(context, claim, {buyer, fields, spent}, back);
      }, claim.options ?? {practice: false}));
  }
}

// A device that logs in by its token names its id at each login: it stays among the account's newest devices,
// which as many other devices logging in by their ids, some before its login and some after, push out no more
// than they push it out of the devices that the account keeps.
test("a claim given up is not told to its game by its device's id once as many other devices logged in by theirs", () =>
  withServer(async (context) => {
    const claim = CASES.find(({event}) => event === 'giftcode');
    const {buyer, fields, spent} = await giveUp(context, claim, GIVEN_UP_BY[0].taker);
    for (let at = 0; at < DEVICES_KEPT; ++at) {
      // The buyer's game at a login by its token.
      if (at === DEVICES_KEPT / 2) await buyer.ask('update_device_id', {deviceId: 'buyer'});
      await buyer.ask('update_device_id', {deviceId: `device-${at}`});
      await (await context.connect()).ask('validate_device_id', {deviceId: `device-${at}`});
    }
    const {back, told} = await backByDevice(context, buyer, buyer, 'buyer');
    assert.deepEqual(told, []);
    assert.ok((await send(back, claim.event, {...fields, purchaseId: 'given-up'})).status);
    assert.equal(await claim.spent(context, back), spent);
  }, {practice: false}));

// A game that links a social account or the game service to its own takes a new token there, and logs in with it
// from then on: its device's next login by its id counts as that token, whose game gave the claim up. A game
// that found its account by its device's id links it before it logs in, on that connection.
const facebookLink = async (player, deviceId) => {
  const {user, socialToken} = await player.ask('social_sign_up', {name: 'Linking', password: 'secret-1'});
  return {facebookId: user.id, facebookToken: socialToken, dataSyncType: 2, name: '', deviceId};
};
const LINKS = [
  {link: 'app_center_connect', from: 'its login', fields: async () => ({appCenterId: 'service-1', name: ''})},
  {link: 'facebook_connect', from: 'its login', fields: (buyer) => facebookLink(buyer, 'buyer')},
  {link: 'facebook_connect', from: 'a login by its device', byDevice: true, fields: (guest) => facebookLink(guest, 'buyer')},
  // The game service's link names no device: the connection's own stands for it.
  {link: 'app_center_connect', from: 'a login by its device', byDevice: true, fields: async () => ({appCenterId: 'service-1', name: ''})},
];
for (const {link, from, byDevice, fields: linkFields} of LINKS) {
  test(`a claim given up under the token of ${link} after ${from} is not told at the device's next login by its id`, () =>
    withServer(async (context) => {
      const claim = CASES.find(({event}) => event === 'giftcode');
      const {buyer, fields} = await claim.setUp(context);
      const linker = byDevice ? await context.connect() : buyer;
      if (byDevice) assert.ok((await linker.ask('validate_device_id', {deviceId: 'buyer'})).token);
      const linked = await linker.ask(link, await linkFields(linker));
      assert.equal(linked.status ?? 0, 0);
      const game = Object.assign(await context.connect(), {code: buyer.code, token: linked.token});
      assert.equal((await game.ask('validate_token', {token: linked.token, code: buyer.code})).status, 0);
      assert.equal((await send(game, claim.event, {...fields, purchaseId: 'given-up'})).status ?? 0, 0);
      const spent = await claim.spent(context, game);
      for (let at = 0; at < PURCHASES_KEPT; ++at) await send(game, 'random_shop_buy_item', {itemId: 999, purchaseId: `newer-${at}`});
      const {back, told} = await backByDevice(context, buyer, game, 'buyer');
      assert.deepEqual(told, []);
      const again = await send(back, claim.event, {...fields, purchaseId: 'given-up'});
      assert.ok(again.status, JSON.stringify(again));
      assert.equal(await claim.spent(context, back), spent);
    }, {practice: false}));
}

// The game that took a claim, and has named as many of its own purchases since as it names at most, has pushed the
// claim's name out of its saved game, but not its reward: the upload that names those purchases alone holds it,
// and no other game is told of it, which would take the reward a second time into a copy of that upload. One that
// names anything else may come from a copy taken since, which need not hold it, and the others are still told.
// The game's own purchases, so many, by their ids.
async function bought(game, count) {
  const own = [];
  for (let at = 0; at < count; ++at) {
    await send(game, 'random_shop_buy_item', {itemId: 999, purchaseId: `own-${at}`});
    own.push(`own-${at}`);
  }
  return own;
}
// The claims that a new device of the account is told of once the game has uploaded its saved game.
const toldAfterUploads = (context, buyer, game) => async (sequence, settled, deviceId) => {
  await uploadSettling(game, sequence, settled);
  return (await deviceOf(context, buyer, deviceId)).told.map(({purchaseId}) => purchaseId);
};
for (const claim of CASES) {
  for (const {name, taker} of GIVEN_UP_BY) {
    test(`${claim.event} that ${name} has given up is held by its upload that names its own purchases since`, () =>
      withServer(async (context) => {
        const {buyer, fields} = await claim.setUp(context);
        assert.equal((await send(buyer, claim.event, {...fields, purchaseId: 'given-up'})).status ?? 0, 0);
        const game = await taker(context, buyer, claim, fields);
        const own = await bought(game, PURCHASES_KEPT);
        const toldOnUploading = toldAfterUploads(context, buyer, game);
        assert.deepEqual(await toldOnUploading(5, ['from-a-copy', ...own.slice(1)], 'after-a-copy'), ['given-up']);
        assert.deepEqual(await toldOnUploading(6, own, 'after-its-own'), []);
      }, claim.options ?? {practice: false}));
  }
}

// The names after it may be the claims that the game took as told since, which its saved game names as it does
// its own purchases: the upload that names those and its own alone holds the claim too, and no other game is
// told of it, where one that took the upload's copy would take the reward a second time.
// So it is once another game's upload has settled the claim taken since: the name stands in the list still.
for (const settledSince of [false, true]) {
  test(`a claim given up is held by its game's upload that names its own purchases and the claims that it took since${settledSince ? ', settled since by another' : ''}`, () =>
  withServer(async (context) => {
    const {buyer, fields} = await CASES.find(({event}) => event === 'giftcode').setUp(context);
    await context.operator('giftcode', {text: 'TOLDLATER', item: ['2:50'], uses: '5'});
    assert.equal((await send(buyer, 'giftcode', {...fields, purchaseId: 'given-up'})).status ?? 0, 0);
    // Another device's claim, whose answer it lost, that the buyer's game takes as told at its login.
    const {device: other} = await deviceOf(context, buyer, 'other');
    assert.equal((await send(other, 'giftcode', {giftcode: 'TOLDLATER', action: 'check', purchaseId: 'told-later'})).status ?? 0, 0);
    const {back: game, told} = await loginAgain(context, buyer);
    assert.deepEqual(told.map(({purchaseId}) => purchaseId), ['given-up', 'told-later']);
    assert.equal((await send(game, 'giftcode', {giftcode: 'TOLDLATER', action: 'check', purchaseId: 'told-later'})).status ?? 0, 0);
    const own = await bought(game, PURCHASES_KEPT - 1);
    if (settledSince) await uploadSettling(other, 4, ['told-later']);
    const toldOnUploading = toldAfterUploads(context, buyer, game);
    // A claim that it did not take is no sign.
    const stillTold = settledSince ? ['given-up'] : ['given-up', 'told-later'];
    assert.deepEqual(await toldOnUploading(5, ['from-a-copy', ...own], 'after-a-copy'), stillTold);
    assert.deepEqual(await toldOnUploading(6, ['told-later', ...own], 'after-its-own'), []);
  }, {practice: false}));
}

// The game goes on, on the connection that linked, under the token that it logged in with, and where the link's
// answer was lost it logs in with that one again: the purchases that it names there after the link give the
// claim up for the link's token too, at the game's next login with it and at its device's next login by its id.
const RENEWALS = [
  {name: 'a game-service link', links: ['app_center_connect'], back: 'token'},
  {name: 'two links in a row', links: ['app_center_connect', 'facebook_connect'], back: 'token'},
  {name: 'a social link', links: ['facebook_connect'], back: 'device'},
  {name: 'a link whose answer was lost', links: ['app_center_connect'], lost: true, back: 'device'},
];
for (const {name, links, lost, back: backBy} of RENEWALS) {
  test(`a claim given up after ${name}, on the game's own token, is not told at its next login by ${backBy}`, () =>
    withServer(async (context) => {
      const claim = CASES.find(({event}) => event === 'giftcode');
      const {buyer, fields} = await claim.setUp(context);
      await buyer.ask('update_device_id', {deviceId: 'buyer'});
      assert.equal((await send(buyer, claim.event, {...fields, purchaseId: 'given-up'})).status ?? 0, 0);
      let game = buyer;
      for (const link of links) {
        const fieldsOfLink = link === 'facebook_connect' ? await facebookLink(buyer, 'buyer') : {appCenterId: 'service-1', name: ''};
        const linked = await buyer.ask(link, fieldsOfLink);
        assert.equal(linked.status ?? 0, 0);
        if (!lost) game = Object.assign(buyer, {token: linked.token});
      }
      if (lost) {
        buyer.socket.close();
        ({back: game} = await loginAgain(context, buyer));
      }
      for (let at = 0; at < PURCHASES_KEPT; ++at) await send(game, 'random_shop_buy_item', {itemId: 999, purchaseId: `newer-${at}`});
      const {back, told} = backBy === 'token' ? await loginAgain(context, game) : await backByDevice(context, game, game, 'buyer');
      assert.deepEqual(told, []);
      const again = await send(back, claim.event, {...fields, purchaseId: 'given-up'});
      assert.ok(again.status, JSON.stringify(again));
    }, {practice: false}));
}
