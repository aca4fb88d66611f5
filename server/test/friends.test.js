'use strict';
const assert = require('node:assert/strict');
const {moveCalendar, test, withAddressesOfQuery, withServer} = require('./harness');

const codesOf = (answer) => answer.players.map(({code}) => code);
const friendsTest = (name, body) =>
  test(name, () =>
    withServer(async ({register}) => {
      const [a, b] = [await register('device-a'), await register('device-b')];
      const ask = (player, event, fields) => player.ask(event, {code: (player === a ? b : a).code, ...fields});
      await body({a, b, ask, register});
    }, {practice: false}),
  );

friendsTest('a request, accepted, makes two friends, and each step reaches the other at once', async ({a, b, ask}) => {
  assert.equal((await a.ask('player_info', {code: b.code})).player.code, b.code);
  assert.deepEqual(await a.ask('player_info', {code: '42'}).then(({status, player}) => [status, player]), [0, undefined]);
  assert.equal((await ask(a, 'request_friend', {type: 0})).status, 0);
  await b.settle();
  assert.deepEqual(codesOf(b.last('my_requests')), [a.code]);
  assert.equal(b.last('stats_friendship').friendshipStats.numRequested, 1);
  assert.equal((await ask(a, 'friendship_status')).friendshipStatus.isRequesting, true);
  assert.equal((await ask(a, 'request_friend', {type: 0})).status, 22);

  b.received = [];
  assert.equal((await ask(b, 'request_friend', {type: 1})).status, 0);
  await a.settle();
  assert.deepEqual(codesOf(a.last('my_friends')), [b.code]);
  assert.deepEqual(a.last('friendship_status').friendshipStatus, {code: b.code, isFriend: true, isRequesting: false, isFollowing: false});
  for (const [player, other] of [[a, b], [b, a]]) {
    assert.deepEqual(codesOf(await player.ask('my_friends', {})), [other.code]);
    assert.equal((await player.ask('my_friends', {})).players[0].offline, false);
    assert.equal((await ask(player, 'friendship_status')).friendshipStatus.isFriend, true);
  }
  assert.equal((await ask(a, 'request_friend', {type: 0})).status, 21);
  // Of a friend's saved game, only what his profile shows.
  await b.upload(3, {data: '{"spinTickets":1,"listAirCraft":[1]}'});
  assert.equal((await a.ask('my_friends', {})).players[0].data, '{"listAirCraft":[1]}');
  assert.equal((await a.ask('player_info', {code: b.code})).player.data, '{"listAirCraft":[1]}');
  assert.match((await b.ask('player_info', {code: b.code})).player.data, /spinTickets/);
  assert.equal((await b.ask('my_requests', {})).total, 0);
  assert.equal((await a.ask('player_info', {code: a.code})).player.friendshipStats.numFriend, 1);

  assert.equal((await ask(a, 'unfriend')).status, 0);
  await b.settle();
  assert.equal(b.last('my_friends').total, 0);
  // Sent again after its answer was lost, a removal or an acceptance is answered as the first was.
  assert.equal((await ask(a, 'unfriend')).status, 0);
  await ask(a, 'request_friend', {type: 0});
  for (let time = 0; time < 2; time++) assert.equal((await ask(b, 'request_friend', {type: 1})).status, 0);
});

friendsTest('two who ask each other are friends at once; a denied request is gone', async ({a, b, ask, register}) => {
  await ask(a, 'request_friend', {type: 0});
  assert.equal((await ask(b, 'request_friend', {type: 0})).status, 23);
  assert.equal((await a.ask('my_friends', {})).total, 1);

  const c = await register('device-c');
  await c.ask('request_friend', {type: 0, code: a.code});
  // A denial sent again after its answer was lost is answered as the first; the request stays gone.
  for (let time = 0; time < 2; time++) assert.equal((await a.ask('request_friend', {type: 2, code: c.code})).status, 0);
  assert.equal((await a.ask('request_friend', {type: 1, code: c.code})).status, 1);
  // One who is a friend is not denied.
  assert.equal((await a.ask('request_friend', {type: 2, code: b.code})).status, 1);
  assert.equal((await a.ask('my_requests', {})).total, 0);
});

friendsTest('follows are one-sided, and nobody follows or befriends himself', async ({a, b, ask}) => {
  assert.equal((await ask(a, 'follow', {type: 0})).status, 0);
  await b.settle();
  assert.equal(b.last('stats_friendship').friendshipStats.numFollower, 1);
  assert.deepEqual(codesOf(await a.ask('my_follows', {})), [b.code]);
  assert.equal((await b.ask('my_follows', {})).total, 0);
  assert.equal((await ask(a, 'friendship_status')).friendshipStatus.isFollowing, true);
  assert.equal((await ask(a, 'follow', {type: 1})).status, 0);
  assert.equal((await a.ask('my_follows', {})).total, 0);

  assert.equal((await a.ask('follow', {type: 0, code: a.code})).status, 20);
  for (const code of [a.code, '999', 'x', '']) {
    assert.equal((await a.ask('request_friend', {type: 0, code})).status, 1, code);
  }
  assert.equal((await a.ask('request_friend', {type: 7, code: b.code})).status, 1);
});

// One account on two devices: each act of one device, which its answer tells it, reaches the other's lists, and
// how the two now stand, which a profile of the other player that it shows reads.
friendsTest("an account's other device hears the lists and the standing that one device's act changed", async ({a, b, ask, register}) => {
  const b2 = await register('device-b');
  assert.equal(b2.code, b.code);
  const listed = async (event) => {
    await b2.settle();
    return b2.last(event) && codesOf(b2.last(event));
  };
  const askedByA = (answer) => ask(a, 'request_friend', {type: 0}).then(() => ask(b, 'request_friend', {type: answer}));
  const standing = (isFriend, isRequesting, isFollowing) => ({code: a.code, isFriend, isRequesting, isFollowing});
  for (const [act, status, lists, stands] of [
    [() => askedByA(2), 0, {my_requests: []}, standing(false, false, false)],
    [() => askedByA(1), 0, {my_requests: [], my_friends: [a.code]}, standing(true, false, false)],
    [() => ask(b, 'unfriend'), 0, {my_friends: []}, standing(false, false, false)],
    // Asked back: the two are friends at once.
    [() => askedByA(0), 23, {my_requests: [], my_friends: [a.code]}, standing(true, false, false)],
    [() => ask(b, 'follow', {type: 0}), 0, {my_follows: [a.code]}, standing(true, false, true)],
    [() => ask(b, 'follow', {type: 1}), 0, {my_follows: []}, standing(true, false, false)],
    [() => ask(b, 'unfriend'), 0, {my_friends: []}, standing(false, false, false)],
    [() => ask(b, 'request_friend', {type: 0}), 0, {}, standing(false, true, false)],
  ]) {
    b2.received = [];
    assert.equal((await act()).status, status, String(act));
    for (const [event, codes] of Object.entries(lists)) assert.deepEqual(await listed(event), codes, `${event} after ${act}`);
    await b2.settle();
    assert.deepEqual(b2.last('friendship_status')?.friendshipStatus, stands, `standing after ${act}`);
  }
});

test('practice pilots ask a newcomer once, and accept whoever asks them', () =>
  withServer(
    async ({register, server}) => {
      const player = await register('device-a');
      const suggested = codesOf(await player.ask('my_requests', {}));
      assert.equal(suggested.length, 3);
      assert.ok(suggested.every((code) => server.practice.isPilot(Number(code))));
      // The badges count the rows that the list shows.
      await player.settle();
      assert.equal(player.last('stats_friendship').friendshipStats.numRequested, 3);
      // A person's request comes first, even one sent after the calendar was set back.
      server.calendar.set('2020-01-01T00:00:00');
      const person = await register('device-b');
      assert.equal((await person.ask('request_friend', {type: 0, code: player.code})).status, 0);
      assert.deepEqual(codesOf(await player.ask('my_requests', {})), [person.code, ...suggested]);
      assert.equal((await player.ask('request_friend', {type: 1, code: suggested[0]})).status, 0);
      await player.settle();
      assert.equal(player.last('stats_friendship').friendshipStats.numRequested, 3);
      assert.deepEqual(codesOf(await player.ask('my_requests', {})), [person.code, ...suggested.slice(1)]);

      const [other] = server.practice.codes().filter((code) => !suggested.includes(String(code)));
      assert.equal((await player.ask('request_friend', {type: 0, code: String(other)})).status, 23);
      assert.deepEqual(codesOf(await player.ask('my_friends', {})).sort(), [suggested[0], String(other)].sort());
    },
    {practicePilots: 10},
  ));

friendsTest("the counters include the social network's friends, whose upload is only acknowledged", async ({a, b, ask}) => {
  for (const [player, name] of [[a, 'Ana'], [b, 'Ben']]) {
    const {user, socialToken} = await player.ask('social_sign_up', {name, password: 'a-password'});
    await player.ask('facebook_connect', {facebookId: user.id, facebookToken: socialToken, dataSyncType: 1, name});
  }
  const {socialToken} = await a.ask('social_sign_in', {name: 'Ana', password: 'a-password'});
  const {socialToken: tokenB} = await b.ask('social_sign_in', {name: 'Ben', password: 'a-password'});
  await a.ask('social_befriend', {socialToken, name: 'Ben'});
  await b.ask('social_befriend', {socialToken: tokenB, name: 'Ana'});
  assert.equal((await ask(a, 'stats_friendship')).friendshipStats.numFriendFb, 1);
  assert.equal((await a.ask('facebook_friends', {facebookIds: '["x"]'})).status, 0);
});

friendsTest('the friend lists and boards show at once each friendship that begins or ends', async ({a, b, ask, register}) => {
  const c = await register('device-c');
  const sorted = (codes) => [...codes].sort();
  const views = {
    'friend list': async (player) => sorted(codesOf(await player.ask('my_friends', {}))),
    "friends' board": async (player) => {
      const {topRanking} = (await player.ask('leaderboard', {type: 2})).leaderboard;
      return sorted(topRanking.map(({code}) => code).filter((code) => code !== player.code));
    },
  };
  const steps = [
    ['a request accepted', async () => {
      await ask(a, 'request_friend', {type: 0});
      await ask(b, 'request_friend', {type: 1});
    }, [[b.code], [a.code], []]],
    ['two who asked each other', async () => {
      await c.ask('request_friend', {type: 0, code: a.code});
      await a.ask('request_friend', {type: 0, code: c.code});
    }, [sorted([b.code, c.code]), [a.code], [a.code]]],
    ['a friend dropped', () => ask(a, 'unfriend'), [[c.code], [], [a.code]]],
  ];
  for (const [change, act, expected] of steps) {
    // Each list has been read, and kept, before the change.
    for (const view of Object.values(views)) for (const player of [a, b, c]) await view(player);
    await act();
    for (const [name, view] of Object.entries(views)) {
      const shown = [];
      for (const player of [a, b, c]) shown.push(await view(player));
      assert.deepEqual(shown, expected, `${change}, in the ${name}`);
    }
  }
});

// A request waits until its player answers it, however many strangers ask before or after it: each of them may
// have a hundred out, and their requests take nobody's place. Each request sends the player's games the list,
// so the list is the oldest hundred with the count of all, and each that goes brings in the next.
test('a request outlasts a flood of strangers, answerable, and the list sent stays a hundred', () =>
  withServer(async ({register, server}) => {
    const cases = [
      ['asked before the strangers', {first: true, listed: true}],
      ['asked after the strangers', {first: false, listed: false}],
    ];
    for (const [at, [name, {first, listed}]] of cases.entries()) {
      const [wanted, honest] = [await register(`wanted-${at}`), await register(`honest-${at}`)];
      const askHonestly = async () => {
        assert.equal((await honest.ask('request_friend', {type: 0, code: wanted.code})).status, 0, name);
        moveCalendar(server, 1);
      };
      if (first) await askHonestly();
      const strangers = [];
      for (let one = 0; one < 101; one++) {
        const stranger = await register(`stranger-${at}-${one}`);
        assert.equal((await stranger.ask('request_friend', {type: 0, code: wanted.code})).status, 0, name);
        strangers.push(stranger.code);
        stranger.socket.close();
      }
      moveCalendar(server, 1);
      if (!first) await askHonestly();

      await wanted.settle();
      const pushed = wanted.last('my_requests');
      assert.deepEqual([pushed.total, pushed.players.length, codesOf(pushed).includes(honest.code)], [102, 100, listed], name);
      assert.equal(wanted.last('stats_friendship').friendshipStats.numRequested, 102, name);
      assert.equal((await honest.ask('friendship_status', {code: wanted.code})).friendshipStatus.isRequesting, true, name);
      for (const stranger of strangers.slice(0, 2)) {
        assert.equal((await wanted.ask('request_friend', {type: 2, code: stranger})).status, 0, name);
      }
      const brought = wanted.last('my_requests');
      assert.deepEqual([brought.total, brought.players.length, codesOf(brought).includes(honest.code)], [100, 100, true], name);
      assert.equal((await wanted.ask('request_friend', {type: 1, code: honest.code})).status, 0, name);
      assert.deepEqual(codesOf(await honest.ask('my_friends', {})), [wanted.code], name);
    }
  }, {practice: false, accountsPerAddressPerHour: 300}));

// Strangers who ask first fill no player's list of requests, from one address or from many: each address's are
// listed by their place among its own, its first before any address's second, so that a request from another
// address after them all is listed, and stays listed as the player refuses strangers. [the strangers'
// addresses, the requests of each]
for (const [addresses, each] of [[1, 101], [4, 26]]) {
  test(`a request from another address outlasts a flood of strangers from ${addresses === 1 ? "one address" : `${addresses} addresses`}, listed`, () =>
    withAddressesOfQuery(() =>
      withServer(async ({register, server}) => {
        const wanted = await register('wanted');
        const strangers = [];
        for (let address = 0; address < addresses; address++) {
          for (let nth = 0; nth < each; nth++) {
            const stranger = await register(`stranger-${address}-${nth}`, {from: `198.51.100.${address + 1}`});
            assert.equal((await stranger.ask('request_friend', {type: 0, code: wanted.code})).status, 0);
            strangers.push(stranger.code);
            stranger.socket.close();
            moveCalendar(server, 1);
          }
        }
        const honest = await register('honest', {from: '192.0.2.7'});
        assert.equal((await honest.ask('request_friend', {type: 0, code: wanted.code})).status, 0);
        await wanted.settle();
        const shown = (list) => [list.total, list.players.length, codesOf(list).includes(honest.code)];
        assert.deepEqual(shown(wanted.last('my_requests')), [strangers.length + 1, 100, true]);
        assert.equal((await wanted.ask('request_friend', {type: 2, code: strangers[0]})).status, 0);
        assert.deepEqual(shown(wanted.last('my_requests')), [strangers.length, 100, true]);
        assert.deepEqual(codesOf(wanted.last('my_requests')), codesOf(await wanted.ask('my_requests', {})));
      }, {practice: false, accountsPerAddressPerHour: 300, connectionsPerAddress: 300})));
}

// A request cannot be called off, so those who never answer would keep a player who asked a hundred of them from
// asking anyone for good: past a hundred waiting, his oldest goes, and its player hears it gone.
// The oldest is the one that he asked first, whatever the calendar did: the last two ask under a calendar set back.
test('a player with a hundred requests waiting asks again, his oldest withdrawn', () =>
  withServer(async ({register, server}) => {
    const asker = await register('asker');
    const asked = [];
    for (let at = 0; at < 102; at++) {
      const player = await register(`asked-${at}`);
      if (at > 0) player.socket.close();
      assert.equal((await asker.ask('request_friend', {type: 0, code: player.code})).status, 0, `request ${at}`);
      asked.push(player);
      moveCalendar(server, at === 99 ? -3600 : 1);
    }
    await asked[0].settle();
    assert.equal(asked[0].last('my_requests').total, 0);
    for (const [at, isRequesting] of [[0, false], [1, false], [2, true], [100, true], [101, true]]) {
      const {friendshipStatus} = await asker.ask('friendship_status', {code: asked[at].code});
      assert.equal(friendshipStatus.isRequesting, isRequesting, `request ${at}`);
    }
  }, {practice: false, accountsPerAddressPerHour: 300}));

// Whom a player follows is his choice, up to 500, but what each weighs is the other's: an entry may be some 13 KB,
// and a list of 500 of them would pass the game's 4 MiB limit of a message. The list shows the newest 200, as
// many as his friends, with the count; each that he unfollows makes room for the next. At 500, a follow sent
// again after its answer was lost is answered as the first, and only a new one is refused. Newest is in the order
// followed, whatever the calendar did.
test('the follows list shows the newest 200 with their count, and each unfollowed makes room for the next', () =>
  withServer(async ({register, server}) => {
    const follower = await register('follower');
    const pilots = server.practice.codes().slice(0, 501).map(String);
    const follow = async (pilot, type = 0) => (await follower.ask('follow', {type, code: pilot})).status;
    for (const pilot of pilots.slice(0, 500)) {
      assert.equal(await follow(pilot), 0);
      moveCalendar(server, 1);
    }
    const listed = async () => {
      const {total, players} = await follower.ask('my_follows', {});
      return [total, players.map(({code}) => code)];
    };
    assert.deepEqual(await listed(), [500, pilots.slice(300, 500).reverse()]);
    assert.deepEqual([await follow(pilots[499]), await follow(pilots[500])], [0, 1]);
    assert.equal(await follow(pilots[499], 1), 0);
    assert.deepEqual(await listed(), [499, pilots.slice(299, 499).reverse()]);
    // One followed under a calendar set back is the newest all the same.
    moveCalendar(server, -3600);
    assert.equal(await follow(pilots[500]), 0);
    assert.deepEqual(await listed(), [500, [pilots[500], ...pilots.slice(300, 499).reverse()]]);
  }, {practicePilots: 501}));

// The bound holds for both sides of a friendship however it begins, but for a practice pilot's, who accepts
// everyone and whose list goes to nobody: a pilot at the bound would refuse all who came after.
test("a friendship that would take either side past 200 friends is refused, the other's request kept", () =>
  withServer(async ({register, server}) => {
    const pilots = server.practice.codes();
    const cases = [
      ['a request to one who has asked', (asked) => asked.ask('request_friend', {type: 0, code: asked.other.code})],
      ['an acceptance of his request', (asked) => asked.ask('request_friend', {type: 1, code: asked.other.code})],
    ];
    for (const [at, [name, befriend]] of cases.entries()) {
      const [full, asked] = [await register(`full-${at}`), await register(`asked-${at}`)];
      asked.other = full;
      assert.equal((await full.ask('request_friend', {type: 0, code: asked.code})).status, 0, name);
      for (const pilot of pilots.slice(0, 200)) assert.equal((await full.ask('request_friend', {type: 0, code: String(pilot)})).status, 23, name);
      const answer = await befriend(asked);
      assert.deepEqual([answer.status, answer.message], [1, 'That player has too many friends.'], name);
      assert.equal((await full.ask('stats_friendship', {code: full.code})).friendshipStats.numFriend, 200, name);
      assert.equal((await asked.ask('friendship_status', {code: full.code})).friendshipStatus.isFriend, false, name);
      assert.deepEqual(codesOf(await asked.ask('my_requests', {})).filter((code) => code === full.code), [full.code], name);
    }
    // A pilot with friends past the bound still accepts.
    const late = await register('late');
    assert.equal((await late.ask('request_friend', {type: 0, code: String(pilots[0])})).status, 23);
  }, {practicePilots: 200}));
