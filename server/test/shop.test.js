'use strict';
const assert = require('node:assert/strict');
const {test, withServer} = require('./harness');

test('each login is told the shop and the VIP points; the operator changes them for everybody online', () =>
  withServer(async ({register, connect, operator}) => {
    const player = await register('shopper');
    assert.deepEqual(player.last('shop').ordersGold, [1, 2, 3, 4, 5, 6]);
    assert.equal(player.last('vip').vipPoint, 0);

    await operator('shop', {text: 'gold', order: '6,5,4,3,2,1', promote: '3', double: '1'});
    await player.settle();
    const pushed = player.last('shop');
    assert.deepEqual([pushed.ordersGold, pushed.promotionsGold, pushed.serverX2PurchaseGold], [[6, 5, 4, 3, 2, 1], [3], 1]);
    assert.deepEqual(pushed.ordersGem, [1, 2, 3, 4, 5, 6]);
    await assert.rejects(operator('shop', {text: 'gem', order: '1,7'}), /at most six packs from 1 to 6/);

    const later = await connect();
    await later.ask('validate_token', {token: player.token, code: String(player.code)});
    assert.deepEqual(later.last('shop').promotionsGold, [3]);
  }));

test('the server raises VIP points and never lowers them', () =>
  withServer(async ({register, operator}) => {
    const player = await register('vip');
    await operator('vip', {to: String(player.code), points: '300'});
    await player.settle();
    assert.equal(player.last('vip').vipPoint, 300);
    await operator('vip', {to: String(player.code), points: '100'});
    await player.settle();
    assert.equal(player.last('vip').vipPoint, 300);
  }));

// A game that was offline when the points were granted uploads fewer; the copies that the server hands out
// (at a login, in the answer to an older upload, in another's view) hold the points granted all the same.
test("the saved game's copies hold the VIP points that the server granted", () =>
  withServer(async ({register, connect, operator}) => {
    const player = await register('granted');
    const other = await register('onlooker');
    await player.upload(1, {vip: 3});
    await operator('vip', {to: String(player.code), points: '12'});
    await player.upload(2, {vip: 3});
    const later = await connect();
    const login = await later.ask('validate_token', {token: player.token, code: String(player.code)});
    assert.equal(login.player.vip, 12);
    assert.equal((await later.ask('update_player', {sequence: 1, player: {data: '{}', vip: 3}})).player.vip, 12);
    assert.equal((await other.ask('player_info', {code: player.code})).player.vip, 12);
    await later.upload(3, {vip: 40});
    assert.equal((await other.ask('player_info', {code: player.code})).player.vip, 40);
  }));

test('an offer asks each player on reaching the home screen until his game answers it, until it ends', () =>
  withServer(async ({register, connect, operator}) => {
    const player = await register('offered');
    await operator('offer', {text: 'Double gold today', url: '26,3'});
    assert.equal(player.last('notify_message'), undefined);
    const offer = await player.ask('home_ok', {pvpVersion: 15}).then(() => player.last('notify_message'));
    assert.deepEqual([offer.url, offer.message, offer.type], ['26,3', 'Double gold today', 0]);
    // Once to a connection, another offer put up since or not.
    player.received = [];
    await operator('offer', {text: 'Gems at half price', url: '26,4'});
    await player.settle();
    const told = (someone) => someone.received.filter(({event}) => event === 'notify_message').map(({fields}) => fields);
    assert.deepEqual(told(player).map(({message}) => message), ['Gems at half price']);
    const [second] = told(player);

    // Unanswered, as by a game that never heard it, it is told again at the next arrival; answered, never again.
    const login = async () => {
      const again = await connect();
      await again.ask('validate_token', {token: player.token, code: String(player.code)});
      await again.ask('home_ok', {pvpVersion: 15});
      return again;
    };
    const unanswered = await login();
    assert.deepEqual(told(unanswered).map(({message}) => message), ['Double gold today', 'Gems at half price']);
    unanswered.socket.emit('notify_click', {id: offer.id, ok: 1});
    await unanswered.settle();
    const again = await login();
    assert.deepEqual(told(again).map(({message}) => message), ['Gems at half price']);

    // One that would have ended as it was put up reaches no one, where the operator was told that it went out.
    for (const days of ['0', '-1', 'soon']) {
      await assert.rejects(operator('offer', {text: 'Too late', url: '26,3', days}), /--days is a number above 0/, days);
    }

    const other = await register('late');
    for (const {id} of [offer, second]) await operator('offer-end', {text: String(id)});
    await other.ask('home_ok', {pvpVersion: 15});
    assert.equal(other.last('notify_message'), undefined);
  }));

// A rewarded notice and a link offer pay once the game answers them: one whose push never reached the game
// (killed as it came, or the connection gone) is told again at each arrival home until the game answers it, a
// notice by its click and an offer by its yes or no, across a restart too, and once to a connection; only the
// players told it as it went wait for it. A notice without rewards is told once, as it went.
test('a rewarded notice and a link offer are told again at the next arrival home until the game answers them', () =>
  withServer(async ({register, connect, operator, restart}) => {
    const player = await register('linked');
    const absent = await register('absent');
    absent.socket.disconnect();
    await player.ask('home_ok', {pvpVersion: 15});
    await operator('link-offer', {text: 'Open it', url: 'https://example.org/', gold: '500', to: String(player.code)});
    await operator('link-offer', {text: 'Everyone', url: 'https://example.org/all', gem: '5'});
    await operator('notice', {text: 'Sorry', item: ['1:300'], to: String(player.code)});
    await operator('notice', {text: 'Read me', to: String(player.code)});
    await player.settle();
    const told = (someone) => someone.received.filter(({event}) => ['rating_app', 'notify_message'].includes(event)).map(({fields}) => fields);
    const [mine, everyone, sorry, read] = told(player);
    assert.deepEqual([mine.amount, everyone.amount, sorry.message, read.message], [500, 5, 'Sorry', 'Read me']);
    await player.ask('home_ok', {pvpVersion: 15});
    assert.deepEqual(told(player), [], 'once to a connection');
    player.socket.disconnect();

    const login = async (who) => {
      const again = await connect();
      await again.ask('validate_token', {token: who.token, code: String(who.code)});
      assert.deepEqual(told(again), [], 'told as the game is home');
      await again.ask('home_ok', {pvpVersion: 15});
      return again;
    };
    const [first, late] = [await login(player), await login(absent)];
    assert.deepEqual(told(first), [mine, everyone, sorry]);
    assert.deepEqual(told(late), []);
    first.socket.emit('rating_app', {type: 1, id: mine.id});
    first.socket.emit('notify_click', {id: sorry.id, ok: 1});
    await first.settle();
    assert.deepEqual([first.last('rating_app_ok').type, first.last('rating_app_ok').id], [1, mine.id]);
    first.socket.disconnect();
    await restart();
    const second = await login(player);
    assert.deepEqual(told(second), [everyone]);
    // A no answers it as a yes does.
    second.socket.emit('rating_app', {type: 0, id: everyone.id});
    await second.settle();
    second.socket.disconnect();
    assert.deepEqual(told(await login(player)), []);
  }));

// The operator's forced purse is set by the game as it comes: one whose push never reached the game (killed as it
// came, or the connection gone) is told again at each arrival home, across a restart too, until an upload on a
// connection told it holds the purse set. An upload that crossed the push, with the purse before it, answers
// nothing.
test('a forced purse is told again at the next arrival home until an upload holds it', () =>
  withServer(async ({register, connect, operator, restart}) => {
    const player = await register('forced');
    await player.ask('home_ok', {pvpVersion: 15});
    await operator('force-update', {to: String(player.code), gold: '700', vip: '3'});
    await player.settle();
    const told = (someone) => someone.received.filter(({event}) => event === 'force_update').map(({fields}) => [fields.gold, fields.gem, fields.vipPoint]);
    assert.deepEqual(told(player), [[700, -1, 3]]);
    await player.ask('home_ok', {pvpVersion: 15});
    assert.deepEqual(told(player), [], 'once to a connection');
    player.socket.disconnect();

    const login = async () => {
      const again = await connect();
      await again.ask('validate_token', {token: player.token, code: String(player.code)});
      assert.deepEqual(told(again), [], 'told as the game is home');
      await again.ask('home_ok', {pvpVersion: 15});
      return again;
    };
    await restart();
    const first = await login();
    assert.deepEqual(told(first), [[700, -1, 3]]);
    await first.upload(2, {gold: 50, vip: 3});
    first.socket.disconnect();
    const second = await login();
    assert.deepEqual(told(second), [[700, -1, 3]], 'an upload with the purse before it answers nothing');
    await second.upload(3, {gold: 700, vip: 3, diamond: 9});
    second.socket.disconnect();
    assert.deepEqual(told(await login()), []);
  }));

// A forced purse names its id, which the game's saved game names once it has set it, with the notices paid: an
// upload that names it answers it, whatever the purse holds by then. The game set it and its upload was lost,
// and what the player earned offline since stood in every later upload: told again, it was set over that.
test('a forced purse that an upload names as set is told no more, whatever the purse holds', () =>
  withServer(async ({register, connect, operator}) => {
    const player = await register('forced_named');
    await player.ask('home_ok', {pvpVersion: 15});
    await operator('force-update', {to: String(player.code), gold: '700'});
    await player.settle();
    const told = (someone) => someone.received.filter(({event}) => event === 'force_update').map(({fields}) => fields);
    const [forced] = told(player);
    assert.ok(Number.isSafeInteger(forced?.id) && forced.id > 0, 'the push names its id');
    player.socket.disconnect();

    const login = async () => {
      const again = await connect();
      await again.ask('validate_token', {token: player.token, code: String(player.code)});
      await again.ask('home_ok', {pvpVersion: 15});
      return again;
    };
    const cases = [
      {what: 'a list that names another id', named: [String(forced.id + 1)], toldAgain: true},
      {what: 'a list that names it, the purse earned on since', named: ['7', String(forced.id)], toldAgain: false},
    ];
    let sequence = 1;
    for (const {what, named, toldAgain} of cases) {
      const first = await login();
      first.received = [];
      await first.upload(++sequence, {gold: 800, data: JSON.stringify({noticesPaid: named})});
      first.socket.disconnect();
      const second = await login();
      assert.equal(told(second).length, toldAgain ? 1 : 0, what);
      second.socket.disconnect();
    }
  }));
