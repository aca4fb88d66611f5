'use strict';
const assert = require('node:assert/strict');
const {TOKENS_KEPT} = require('../lib/accounts');
const {LETTERS_KEPT} = require('../lib/purchases');
const {encodedDuring, test, withAddressesOfQuery, withServer} = require('./harness');

test('a mail waits for its player, is counted at each login and announced to the online, and goes until the game has it', () =>
  withServer(async ({register, connect, operator}) => {
    const a = await register('device-a');
    const b = await register('device-b');
    await operator('mail', {text: 'For you', to: a.code, gold: '100', gem: '5', item: ['10:3', '6:2']});
    await a.settle();
    assert.ok(a.last('new_mail_notify'));
    assert.equal(b.last('new_mail_notify'), undefined);
    // A letter to all is announced in one message, written once for all the online.
    const encoded = await encodedDuring(async () => {
      await operator('mail', {text: 'Read this', url: 'https://example.org/news'});
      await Promise.all([a, b].map((player) => player.settle()));
    });
    assert.equal(encoded('new_mail_notify'), 1);
    assert.ok(b.last('new_mail_notify'));

    // B logs in again and is told what waits.
    b.socket.disconnect();
    const again = await connect();
    await again.ask('validate_token', {token: b.token, code: b.code});
    await again.settle();
    assert.equal(again.last('new_mail_num').numMail, 1);

    const {listMailbox, type} = await a.ask('korvane_mail', {});
    assert.equal(type, 0);
    assert.deepEqual(listMailbox.map(({message, action}) => [message, action]), [['Read this', 1], ['For you', 3]]);
    assert.deepEqual(listMailbox[1].items, [{key: 1, value: 100}, {key: 2, value: 5}, {key: 10, value: 3}, {key: 6, value: 2}]);
    assert.equal(listMailbox[1].player, undefined);
    assert.notEqual(listMailbox[0].id, listMailbox[1].id);

    // The game died before it stored them: they come again at the next login, until it says it has them.
    a.socket.disconnect();
    const relogin = async () => {
      const game = await connect();
      await game.ask('validate_token', {token: a.token, code: a.code});
      await game.settle();
      return game;
    };
    const next = await relogin();
    assert.equal(next.last('new_mail_num').numMail, 2);
    const fetched = (await next.ask('korvane_mail', {})).listMailbox;
    assert.deepEqual(fetched.map(({id}) => id), listMailbox.map(({id}) => id));
    next.socket.emit('korvane_mail_received', {ids: [fetched[1].id, 'not-a-letter', 7]});
    assert.deepEqual((await next.ask('korvane_mail', {})).listMailbox.map(({id}) => id), [fetched[0].id]);
    next.socket.emit('korvane_mail_received', {ids: [fetched[0].id]});
    assert.deepEqual((await next.ask('korvane_mail', {})).listMailbox, []);
    next.socket.disconnect();
    assert.equal((await relogin()).last('new_mail_num').numMail, 0);
    // Nobody reports another player's letters.
    await operator('mail', {text: 'Only for B', to: b.code});
    const waiting = (await again.ask('korvane_mail', {})).listMailbox;
    assert.deepEqual(waiting.map(({message}) => message), ['Only for B', 'Read this']);
    const other = await relogin();
    other.socket.emit('korvane_mail_received', {ids: waiting.map(({id}) => id)});
    await other.settle();
    assert.equal((await again.ask('korvane_mail', {})).listMailbox.length, 2);
  }, {practice: false}));

test('the operator may mail only what the game can grant, and only to players', () =>
  withServer(async ({register, operator, server}) => {
    const a = await register('device-a');
    // An amount of seven digits is cut short in the mailbox's cells: the most is the largest of six.
    for (const options of [{item: ['33:1']}, {item: ['53:1']}, {gold: '0'}, {item: ['1:x']}, {url: 'javascript:alert(1)'}, {to: '42'},
      {to: String(server.practice.codes()[0])}, {gold: '1000000'}, {gem: '1000000'}, {item: ['10:1000000']}]) {
      await assert.rejects(operator('mail', {text: 'x', to: a.code, ...options}), undefined, JSON.stringify(options));
    }
    await assert.rejects(operator('mail', {text: ' '}));
    assert.equal(await operator('mail', {text: 'All'}), 'mail sent to 1');
    assert.equal(await operator('mail', {text: 'Most', to: a.code, gold: '999999', gem: '999999', item: ['10:999999']}), 'mail sent to 1');
  }));

// The newest sent again, as after its answer was lost, is kept once.
test('feedback is answered and kept for the operator, a few of each player, once; a blank or malformed one is refused', () =>
  withServer(async ({register, operator}) => {
    const a = await register('device-a');
    const sent = [['first', 0], ['  ', 1], ['second', 0], [42, 1], ['x'.repeat(2001), 1], ['third', 0], ['third', 0]];
    for (const [content, status] of sent) {
      assert.equal((await a.ask('feedback_to_system', {content}))?.status, status, JSON.stringify(content).slice(0, 20));
    }
    const lines = (await operator('feedback', {})).split('\n');
    assert.deepEqual(lines.map((line) => JSON.parse(line.split(' ').slice(2).join(' '))), ['second', 'third']);
    assert.ok(lines[0].startsWith(a.code));
  }, {practice: false, feedbackPerAccount: 2}));


test('a mailbox shows at once each letter that comes, is stored by the game or is pushed out, and its sender as he stands', () =>
  withServer(async ({register, operator}) => {
    const [a, b] = [await register('device-a'), await register('device-b')];
    // Far enough, and with the gems, for a clan of his own.
    await b.upload(1, {name: 'Bo', diamond: 500, levelValue: 30e15});
    const mailbox = async () => (await a.ask('korvane_mail', {})).listMailbox;
    const shown = async () => (await mailbox()).map(({message, player}) => [message, player?.name]);
    const invitation = 'Bo invites you to the clan Wolves.';
    const steps = [
      ['a letter from the operator', () => operator('mail', {text: 'Hello', to: a.code}), [['Hello', undefined]]],
      ['a letter from a player', async () => {
        await b.ask('clan_create', {name: 'Wolves', avatar: 3, type: 0, requiredLevel: 0});
        await b.ask('clan_invitation', {member: a.code});
      }, [[invitation, 'Bo'], ['Hello', undefined]]],
      ["its sender's new name", () => b.ask('change_profile', {name: 'Bee'}), [[invitation, 'Bee'], ['Hello', undefined]]],
      ['letters that push out the oldest of their kind', async () => {
        await operator('mail', {text: 'News', to: a.code});
        await operator('mail', {text: 'More news', to: a.code});
      }, [['More news', undefined], ['News', undefined], [invitation, 'Bee']]],
      ['a letter stored by the game', async () => {
        const [news] = await mailbox();
        a.socket.emit('korvane_mail_received', {ids: [news.id]});
        await a.settle();
      }, [['News', undefined], [invitation, 'Bee']]],
    ];
    for (const [change, act, expected] of steps) {
      // The mailbox has been read, and kept, before the change.
      await mailbox();
      await act();
      assert.deepEqual(await shown(), expected, change);
    }
  }, {practice: false, mailPerAccount: 2}));

// Strangers' clans of one address, or of the /64s of one /48, that invite a player after another address's clan
// push out none of its letter: the letters of invitation kept are the newest by each one's place among its
// inviter's address's, every address's newest before any address's second.
for (const [strangers, addressOf] of [
  ['one address', () => '198.51.100.4'],
  ['the /64s of one /48', (at) => `2001:db8:5:${at + 1}::/64`],
]) {
  test(`clans of ${strangers} that invite a player after another address's clan leave its letter in his mailbox, and tell his game its address's tag`, () =>
    withAddressesOfQuery(() =>
      withServer(async ({register}) => {
        const invited = await register('invited');
        const invite = async (name, from) => {
          const leader = await register(name, {from});
          await leader.upload(1, {name, diamond: 1000, levelValue: 30e15});
          assert.equal((await leader.ask('clan_create', {name: `${name} Clan`, avatar: 3, type: 0, requiredLevel: 0})).status, 0);
          assert.equal((await leader.ask('clan_invitation', {member: invited.code})).status, 0);
        };
        await invite('Honest', '192.0.2.7');
        for (let at = 0; at < 4; at++) await invite(`Stranger${at}`, addressOf(at));
        const {listMailbox} = await invited.ask('korvane_mail', {});
        assert.deepEqual(listMailbox.map(({message}) => message), [
          'Stranger3 invites you to the clan Stranger3 Clan.',
          'Stranger2 invites you to the clan Stranger2 Clan.',
          'Honest invites you to the clan Honest Clan.',
        ]);
        // The game, which keeps them once it has them, is told a tag of each one's address, alike for one address.
        const [first, second, honest] = listMailbox.map(({siteTag}) => siteTag);
        assert.match(first, /^[0-9a-f]{16}$/);
        assert.deepEqual([second === first, honest === first], [true, false]);
      }, {practice: false, mailPerAccount: 3})));
}

test("letters push out only the oldest of their own kind: clans' invitations, a clan's team mail, the server's", () =>
  withServer(async ({register, operator}) => {
    const [a, b, c, d, e] = await Promise.all(['a', 'b', 'c', 'd', 'e'].map((device) => register(`device-${device}`)));
    for (const [leader, name] of [[b, 'Bo'], [c, 'Cy'], [d, 'Di'], [e, 'Ed']]) await leader.upload(1, {name, diamond: 1000, levelValue: 30e15});
    const found = async (leader, name) => assert.equal((await leader.ask('clan_create', {name, avatar: 3, type: 0, requiredLevel: 0})).status, 0);
    await operator('mail', {text: 'Hello', to: a.code});
    // A's own clan writes to him, and he leaves it.
    await found(c, 'Hawks');
    await c.ask('clan_invitation', {member: a.code});
    const [{clanId}] = (await a.ask('korvane_mail', {})).listMailbox;
    assert.equal((await a.ask('clan_invitation_accept', {clanId})).status, 0);
    assert.equal((await c.ask('clan_mail_notify', {type: 1, members: [a.code]})).status, 0);
    assert.equal((await a.ask('clan_leave', {})).status, 0);
    // Strangers found clans, each of which invites him once; one of them founds clan after clan, and his newest
    // letter stands for the others.
    for (const [leader, name] of [[b, 'Wolves'], [d, 'Foxes'], [d, 'Owls'], [e, 'Bears']]) {
      await found(leader, name);
      await leader.ask('clan_invitation', {member: a.code});
      assert.equal((await leader.ask('clan_leave', {})).status, 0);
    }
    const {listMailbox} = await a.ask('korvane_mail', {});
    assert.deepEqual(listMailbox.map(({message}) => message),
      ['Ed invites you to the clan Bears.', 'Di invites you to the clan Owls.', 'Hawks: Well flown, pilots! Keep it up.', 'Hello']);
  }, {practice: false, mailPerAccount: 2}));

// The mailbox stays on its device: a letter with rewards that one game has stored goes also to each other game
// of the account until an upload names it as claimed, so that a device lost with it unclaimed, or a game
// reinstalled, does not take its rewards along. A letter without rewards goes once, as before.
test('a letter with rewards that one game has stored waits for the account\'s other games until a copy names it claimed', () =>
  withServer(async ({register, connect, operator}) => {
    const first = await register('first');
    await operator('mail', {text: 'A gift', to: first.code, gold: '100'});
    await operator('mail', {text: 'News', to: first.code});
    const stored = (await first.ask('korvane_mail', {})).listMailbox;
    first.socket.emit('korvane_mail_received', {ids: stored.map(({id}) => id)});
    await first.settle();
    const gift = stored.find(({message}) => message === 'A gift').id;
    // A game of the account logged in with a token of its own, with the count that it was told and its mailbox.
    const deviceOf = async (deviceId) => {
      await first.ask('update_device_id', {deviceId});
      const device = await connect();
      const {token} = await device.ask('validate_device_id', {deviceId});
      device.received = [];
      device.socket.emit('validate_token', {token, code: first.code});
      await device.settle();
      await device.settle();
      const count = device.last('new_mail_num').numMail;
      return {device, count, mailbox: (await device.ask('korvane_mail', {})).listMailbox.map(({id}) => id)};
    };
    const second = await deviceOf('second');
    assert.deepEqual([second.count, second.mailbox], [1, [gift]]);
    assert.deepEqual((await first.ask('korvane_mail', {})).listMailbox, []);
    second.device.socket.emit('korvane_mail_received', {ids: [gift]});
    await second.device.settle();
    assert.deepEqual((await second.device.ask('korvane_mail', {})).listMailbox, []);
    const third = await deviceOf('third');
    assert.deepEqual([third.count, third.mailbox], [1, [gift]]);

    await second.device.upload(5, {name: 'Ana', data: JSON.stringify({lettersClaimed: [gift]})});
    const fourth = await deviceOf('fourth');
    assert.deepEqual([fourth.count, fourth.mailbox], [0, []]);
  }, {practice: false}));

// The game names its newest LETTERS_KEPT claims: one that claims more before it uploads pushes the first out
// of its list, and the upload never names them. A full list ends the letters that its game stored before all
// that it names, or another device of the account would be offered them and claim their rewards again.
test('an upload that names as many letters claimed as the game keeps ends the older ones that its game stored', () =>
  withServer(async ({register, connect, operator}) => {
    const first = await register('first');
    await operator('mail', {text: 'Not stored', to: first.code, gold: '5'});
    const [unstored] = (await first.ask('korvane_mail', {})).listMailbox;
    for (let at = 0; at <= LETTERS_KEPT; at++) await operator('mail', {text: `Gift ${at}`, to: first.code, gold: '10'});
    const stored = (await first.ask('korvane_mail', {})).listMailbox.filter(({id}) => id !== unstored.id).reverse();
    first.socket.emit('korvane_mail_received', {ids: stored.map(({id}) => id)});
    await first.settle();
    const claimed = stored.slice(1).map(({id}) => id);
    await first.upload(5, {name: 'Ana', data: JSON.stringify({lettersClaimed: claimed})});
    await first.ask('update_device_id', {deviceId: 'second'});
    const second = await connect();
    const {token} = await second.ask('validate_device_id', {deviceId: 'second'});
    await second.ask('validate_token', {token, code: first.code});
    assert.deepEqual((await second.ask('korvane_mail', {})).listMailbox.map(({id}) => id), [unstored.id]);
  }, {practice: false}));

// A full list that still names a claim of its game's last upload holds every claim since, and so does one taken
// with another device's copy, whose claims an upload ended: none was pushed out unnamed, and a letter that the
// uploading game stored since and left unclaimed waits for the other devices.
for (const {uploader, why} of [
  {uploader: 'first', why: 'names a claim of the last upload'},
  {uploader: 'second', why: 'was taken with another device\'s copy'},
]) {
  test(`a full list that ${why} ends no letter that its game stored since`, () =>
    withServer(async ({register, connect, operator}) => {
      const first = await register('first');
      for (let at = 0; at < LETTERS_KEPT; at++) await operator('mail', {text: `Gift ${at}`, to: first.code, gold: '10'});
      const gifts = (await first.ask('korvane_mail', {})).listMailbox.map(({id}) => id).reverse();
      first.socket.emit('korvane_mail_received', {ids: gifts});
      await first.settle();
      await first.upload(5, {name: 'Ana', data: JSON.stringify({lettersClaimed: gifts})});
      const deviceOf = async (deviceId) => {
        await first.ask('update_device_id', {deviceId});
        const device = await connect();
        const {token} = await device.ask('validate_device_id', {deviceId});
        await device.ask('validate_token', {token, code: first.code});
        return device;
      };
      await operator('mail', {text: 'Kept', to: first.code, gold: '5'});
      await operator('mail', {text: 'Claimed', to: first.code, gold: '7'});
      const game = uploader === 'first' ? first : await deviceOf(uploader);
      const [claimed, kept] = (await game.ask('korvane_mail', {})).listMailbox.map(({id}) => id);
      game.socket.emit('korvane_mail_received', {ids: [kept, claimed]});
      await game.settle();
      await game.upload(6, {name: 'Ana', data: JSON.stringify({lettersClaimed: [...gifts.slice(1), claimed]})});
      const other = await deviceOf('third');
      assert.deepEqual((await other.ask('korvane_mail', {})).listMailbox.map(({id}) => id), [kept]);
    }, {practice: false}));
}

// The game's word that it stored a letter goes with no answer, and a connection lost takes it along: an upload
// that names the letter claimed holds its rewards all the same.
test('an upload that names a letter claimed ends it also where the game\'s word that it stored it was lost', () =>
  withServer(async ({register, connect, operator}) => {
    const first = await register('first');
    await operator('mail', {text: 'A gift', to: first.code, gold: '10'});
    const [gift] = (await first.ask('korvane_mail', {})).listMailbox.map(({id}) => id);
    await first.upload(5, {name: 'Ana', data: JSON.stringify({lettersClaimed: [gift]})});
    await first.ask('update_device_id', {deviceId: 'second'});
    const second = await connect();
    const {token} = await second.ask('validate_device_id', {deviceId: 'second'});
    await second.ask('validate_token', {token, code: first.code});
    assert.deepEqual((await second.ask('korvane_mail', {})).listMailbox, []);
  }, {practice: false}));

// Each login token of the account that stores a letter with rewards is kept as having stored it, and a token is
// issued at every sign-in: the account's games keep as many tokens as it does, and one whose token went is
// offered the letter again, which it holds already and skips. Kept for each token ever, a game that signed in
// over and over grew them without bound.
test("the tokens kept as having stored a letter are those that the account's games may still log in with", () =>
  withServer(async ({register, server, operator}) => {
    const first = await register('first');
    await operator('mail', {text: 'A gift', to: first.code, gold: '100'});
    const [gift] = (await first.ask('korvane_mail', {})).listMailbox;
    for (let signIn = 0; signIn < 3 * TOKENS_KEPT; signIn++) {
      const device = await register('first');
      device.socket.emit('korvane_mail_received', {ids: [gift.id]});
      await device.settle();
      device.socket.close();
    }
    const kept = server.db.prepare('SELECT count(*) FROM mail_stored WHERE code = ?').pluck().get(first.code);
    assert.ok(kept <= TOKENS_KEPT, `${kept} tokens kept`);
    const device = await register('first');
    assert.deepEqual((await device.ask('korvane_mail', {})).listMailbox.map(({id}) => id), [gift.id]);
  }, {practice: false}));
