'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {mock} = require('node:test');
const {askBeforeHeld, heldClock, test, withAddressesOfQuery, withServer} = require('./harness');

const use = async (player, giftcode) => player.ask('giftcode', {giftcode, action: 'check'});

test('a gift code grants its items once to each player, while it lasts and has uses', () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-01-01T12:00:00'});
    await operator('giftcode', {text: 'SPRING2030', item: ['1:5000', '2:50', '31:20'], uses: '2', until: '2030-01-02T00:00:00'});
    await assert.rejects(operator('giftcode', {text: 'SPRING2030', item: ['1:1']}), /exists already/);
    await assert.rejects(operator('giftcode', {text: 'FOURITEMS', item: ['1:1', '2:1', '3:1', '4:1']}), /1 to 3/);
    // An amount of ten digits is cut short in the claim's cells, which show nine whole, as the content check
    // lays them out (content/text/largest_counts.yaml).
    const table = fs.readFileSync(path.join(__dirname, '..', '..', 'content', 'text', 'largest_counts.yaml'), 'utf8');
    assert.ok(table.includes('\n  gift_reward: 999999999\n'), 'the claim\'s cells are laid out with 999999999');
    await assert.rejects(operator('giftcode', {text: 'BILLION1', item: ['1:1000000000']}), /1 to 999999999/);
    await operator('giftcode', {text: 'MOSTGOLD', item: ['1:999999999']});
    // Nor does one hold an item that the claim shows and pays nothing for: a secondary weapon, a card box, a clan's
    // medal or chest, a random card, or a key that the game does not know.
    for (const key of ['8', '33', '40', '43', '47', '53', '999']) {
      await assert.rejects(operator('giftcode', {text: `UNPAID${key}`, item: [`${key}:1`]}), /pays nothing/, key);
    }
    // A code that no one may take is not made: the operator was told that it was made for 0 players, or -3.
    for (const [at, uses] of ['0', '-3', 'many'].entries()) {
      await assert.rejects(operator('giftcode', {text: `NOUSES${at}`, item: ['1:1'], uses}), /--uses is a number of 1 or more/, uses);
    }
    // Its note, which every use's answer carries, is bounded in bytes.
    await assert.rejects(operator('giftcode', {text: 'LONGNOTE1', item: ['1:1'], desc: 'é'.repeat(129)}), /at most 256 bytes/);
    const [first, second, third] = [await register('a'), await register('b'), await register('c')];

    const granted = await use(first, 'SPRING2030');
    assert.equal(granted.status, 0);
    assert.deepEqual(granted.data.items.map(({id, value}) => [id, value]), [[1, 5000], [2, 50], [31, 20]]);
    assert.equal((await use(first, 'SPRING2030')).status, 36);
    assert.equal((await use(first, 'spring2030')).status, 37);
    // Spaces around it, which a phone's keyboard leaves after a word, make no other code.
    assert.equal((await use(second, ' SPRING2030 ')).status, 0);
    const usedUp = await use(third, 'SPRING2030');
    assert.deepEqual([usedUp.status, usedUp.message], [39, 'This gift code has been used up.']);

    await operator('giftcode', {text: 'WINTER2030', item: ['2:10'], uses: '10', until: '2030-01-02T00:00:00'});
    await operator('calendar', {text: '2030-01-03T12:00:00'});
    const expired = await use(third, 'WINTER2030');
    assert.deepEqual([expired.status, expired.message], [38, 'This gift code has expired.']);
  }));

// The players of one address, each account of the thirty an hour that it may make, take at most a quarter of a
// code's uses, and so do the /64s of one IPv6 /48 together: taken first come first served alone, one address's new
// accounts used up a code that the operator gave the world, and every player of another was refused it. The
// loopback, this machine's local games, takes as many as it likes (the test above). [where each claimant comes
// from, the status that each is answered], in order, of a code for eight players.
for (const {name, claims} of [
  {name: 'one address', claims: [['198.51.100.4', 0], ['198.51.100.4', 0], ['198.51.100.4', 39], ['203.0.113.9', 0]]},
  {name: 'the /64s of one IPv6 /48', claims: [['2001:db8:0:1::/64', 0], ['2001:db8:0:2::/64', 0], ['2001:db8:0:3::/64', 39], ['2001:db8:1:1::/64', 0]]},
]) {
  test(`the players of ${name} take at most a quarter of a gift code's uses, and leave the others theirs`, () =>
    withAddressesOfQuery(() =>
      withServer(
        async ({register, operator}) => {
          await operator('giftcode', {text: 'WORLD2030', item: ['2:10'], uses: '8'});
          for (const [at, [from, status]] of claims.entries()) {
            const answer = await use(await register(`claimant ${at}`, {from}), 'WORLD2030');
            assert.equal(answer.status, status, `claimant ${at} from ${from}`);
            if (status === 39) assert.equal(answer.message, 'The players of your network have taken their share of this gift code.');
          }
        },
        {practice: false, accountsPerAddressPerHour: 100},
      )));
}

// A code typed a second before it expired, which a server held by others' work reads after its end, counts by when
// it came.
test('a gift code typed just before it expired grants its items, though a server held meanwhile reads it after', () =>
  withServer(async ({server, register, operator}) => {
    await operator('calendar', {text: '2030-01-01T23:00:00'});
    await operator('giftcode', {text: 'LASTHOUR1', item: ['2:10'], until: '2030-01-02T00:00:00'});
    const player = await register('late');
    const granted = await askBeforeHeld(server, player, new Date(2030, 0, 2).getTime(), 'giftcode', {giftcode: 'LASTHOUR1', action: 'check'});
    assert.deepEqual([granted.status, granted.data?.items.length], [0, 1]);
  }, {stillCalendar: false}));

// A connection's own messages that wait for its rate stop the server reading it, as one that reads none of its
// answers does, for as long as its sender likes: a code typed after its end, which waited unread meanwhile, is no
// code typed before it, however long ago the reading stopped.
test('a gift code typed after it expired is refused, though its connection went unread since before the end', () =>
  withServer(async ({server, register, operator}) => {
    const player = await register('late');
    const end = Math.ceil(server.calendar.now() / 1000) * 1000 + 2000;
    const local = new Date(end - new Date(end).getTimezoneOffset() * 60000);
    await operator('giftcode', {text: 'LASTHOUR2', item: ['2:10'], until: local.toISOString().slice(0, 19)});
    // Twelve wait for the rate, two a second: the connection is read again only once few wait, seconds on.
    for (let i = 0; i < 12; i++) player.socket.emit('player_info', {code: player.code});
    while (server.calendar.now() < end + 200) await new Promise((resolve) => setTimeout(resolve, 50));
    player.received = [];
    player.socket.emit('giftcode', {giftcode: 'LASTHOUR2', action: 'check'});
    await player.settle();
    assert.equal(player.last('giftcode').status, 38);
  }, {stillCalendar: false, messagesPerSecond: 2, messageBurst: 2}));

// A calendar set back under the minute gives no new one: the tries count on as the minute set.
test('an account that guesses codes is held back for a minute', () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-01-01T12:00:10'});
    await operator('giftcode', {text: 'REALCODE1', item: ['2:10'], uses: '5'});
    const [guesser, other] = [await register('guesser'), await register('other')];
    for (let i = 0; i < 5; ++i) assert.equal((await use(guesser, `GUESS${i}00`)).status, 37);
    assert.equal((await use(guesser, 'REALCODE1')).status, 40);
    assert.equal((await use(other, 'REALCODE1')).status, 0);
    // Codes that he has claimed are no wrong guesses, but tries all the same.
    for (let i = 0; i < 4; ++i) assert.equal((await use(other, 'REALCODE1')).status, 36);
    assert.equal((await use(other, 'REALCODE1')).status, 40);
    await operator('calendar', {text: '2030-01-01T11:59:10'});
    assert.equal((await use(other, 'REALCODE1')).status, 40, 'a minute set back');
    await operator('calendar', {text: '2030-01-01T12:01:10'});
    assert.equal((await use(guesser, 'REALCODE1')).status, 0);
  }));

// The minute of tries is the time that passes: on a server that runs by the machine's clock, neither a step of that
// clock nor the operator's setting of the calendar gives a new one. The process's own clock stands at a minute's
// start meanwhile; the game connects again after the machine's step, since its ping would end on a clock that jumped.
test('a step of the clock gives an account that guesses codes no new minute of tries', () =>
  withServer(async ({register, server, operator}) => {
    const clock = heldClock();
    try {
      clock.stand();
      clock.move(60000 - (server.calendar.steadyNow() % 60000) + 1);
      const guesser = await register('guesser');
      for (let i = 0; i < 5; ++i) assert.equal((await use(guesser, `GUESS${i}00`)).status, 37);
      assert.equal((await use(guesser, 'GUESS500')).status, 40);
      await operator('calendar', {text: '2029-05-09T12:05:00'});
      assert.equal((await use(guesser, 'GUESS600')).status, 40, 'the operator set the calendar');
      const wall = Date.now;
      mock.method(Date, 'now', () => wall() + 600000);
      const again = await register('guesser');
      assert.equal((await use(again, 'GUESS700')).status, 40, 'the machine\'s clock stepped');
    } finally {
      mock.restoreAll();
    }
  }, {stillCalendar: false, signInFreeFailures: 20}));

// Wrong codes earn the sign-in's waits, for the account and for its address, in which no code is looked at;
// the first few are free, and each later one doubles the wait. A player elsewhere claims the code all along.
const GUESS_WAITS = {signInFreeFailures: 3, signInFreeFailuresPerAddress: 6, signInFirstWaitSeconds: 10, signInLongestWaitSeconds: 40};

test('an account and an address that guess codes wait longer each time, even for a real code', () =>
  withAddressesOfQuery(() =>
    withServer(
      async ({register, operator}) => {
        await operator('calendar', {text: '2030-01-01T10:00:00'});
        await operator('giftcode', {text: 'REALCODE1', item: ['2:10'], uses: '10'});
        // The loopback is no address that guesses, so the guesser and his neighbour share one of the world.
        const [guesser, neighbour] = [await register('guesser', {from: '198.51.100.4'}), await register('neighbour', {from: '198.51.100.4'})];
        const elsewhere = await register('elsewhere', {from: '192.0.2.7'});
        for (const guess of ['GUESS000', 'GUESS001', 'GUESS002']) assert.equal((await use(guesser, guess)).status, 37, guess);
        const refused = await use(guesser, 'REALCODE1');
        assert.deepEqual([refused.status, refused.waitSeconds, refused.data], [40, 10, undefined]);
        assert.equal((await use(elsewhere, 'REALCODE1')).status, 0);
        await operator('calendar', {text: '2030-01-01T10:00:15'});
        assert.equal((await use(guesser, 'GUESS003')).status, 37);
        assert.equal((await use(guesser, 'REALCODE1')).waitSeconds, 20);
        // Four failures of the address, and two more of another account there, reach its six.
        for (const guess of ['GUESS100', 'GUESS101']) assert.equal((await use(neighbour, guess)).status, 37, guess);
        assert.equal((await use(neighbour, 'REALCODE1')).status, 40);
        assert.equal((await use(elsewhere, 'GUESS200')).status, 37);
      },
      {practice: false, giftcodeTriesPerMinute: 100, ...GUESS_WAITS},
    )));

// A guesser who makes account after account on an address that others share (a school's) puts the address in
// its wait: each of his accounts has two guesses, and is held once it has guessed wrong twice, while a classmate
// who mistyped his code once claims it. [who tries, the code, the status]
test("a guesser's accounts on a shared address each guess twice, and its other players claim their codes past a mistype", () =>
  withAddressesOfQuery(() =>
    withServer(
      async ({register, operator}) => {
        await operator('calendar', {text: '2030-01-01T10:00:00'});
        await operator('giftcode', {text: 'REALCODE1', item: ['2:10'], uses: '10'});
        const school = {from: '198.51.100.4'};
        for (let account = 0; account < GUESS_WAITS.signInFreeFailuresPerAddress; account++) {
          const guesser = await register(`guesser ${account}`, school);
          assert.equal((await use(guesser, `GUESS${account}00`)).status, 37);
        }
        const [fresh, classmate] = [await register('guesser fresh', school), await register('classmate', school)];
        for (const [who, code, status] of [
          [fresh, 'GUESS900', 37],
          [fresh, 'GUESS901', 37],
          [fresh, 'GUESS902', 40],
          [fresh, 'REALCODE1', 40],
          [classmate, 'REALCODEI', 37],
          [classmate, 'REALCODE1', 0],
        ]) {
          assert.equal((await use(who, code)).status, status, code);
        }
      },
      {practice: false, giftcodeTriesPerMinute: 100, accountsPerAddressPerHour: 100, ...GUESS_WAITS},
    )));

// The refusal says a wait of a minute or more in minutes, where an hour read "3600 s", in the guesser's language.
test("a guesser's wait is said in seconds under a minute and in minutes past it, in his game's language", async () => {
  const cases = [
    [10, undefined, 'Too many wrong gift codes: try again in 10 s.'],
    [60, {language_alpha2: 'ES'}, 'Demasiados códigos de regalo erróneos: vuelve a intentarlo dentro de un minuto.'],
    [3600, undefined, 'Too many wrong gift codes: try again in 60 minutes.'],
    [3600, {language_alpha2: 'ES'}, 'Demasiados códigos de regalo erróneos: vuelve a intentarlo dentro de 60 minutos.'],
    // An operator's wait of a day counts its minutes grouped, as every count of the game reads.
    [86400, undefined, 'Too many wrong gift codes: try again in 1.440 minutes.'],
    [86400, {language_alpha2: 'ES'}, 'Demasiados códigos de regalo erróneos: vuelve a intentarlo dentro de 1.440 minutos.'],
  ];
  for (const [firstWait, query, expected] of cases) {
    await withServer(
      async ({register}) => {
        const guesser = await register('guesser', query);
        assert.equal((await use(guesser, 'GUESS000')).status, 37);
        assert.equal((await use(guesser, 'GUESS001')).message, expected);
      },
      {practice: false, signInFreeFailures: 1, signInFirstWaitSeconds: firstWait, signInLongestWaitSeconds: 86400},
    );
  }
});
