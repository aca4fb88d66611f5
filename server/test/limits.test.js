'use strict';
const assert = require('node:assert/strict');
const {once} = require('node:events');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const {io} = require('socket.io-client');
const {GameServer} = require('../lib/game_server');
const {addressOf} = require('../lib/session');
const {mock} = require('node:test');
const {heldClock, players, test, until, waitFor, withAddressesOfQuery, withServer, withWorldAddresses, worldAddressOf, worldAddresses} = require('./harness');

const NO_PILOTS = {practice: false};
const HOUR_MS = 60 * 60 * 1000;

test('codes are random, at least three digits and fit a signed 32-bit integer', () =>
  withServer(async ({register}) => {
    const codes = [];
    for (const device of ['a', 'b', 'c', 'd', 'e']) codes.push(Number((await register(device)).code));
    assert.ok(codes.every((code) => code >= 100 && code < 2 ** 31), String(codes));
    const steps = codes.slice(1).map((code, at) => code - codes[at]);
    assert.ok(steps.some((step) => step !== 1), String(codes));
  }, NO_PILOTS));

test('one address makes only so many accounts an hour', () =>
  withServer(
    async ({connect, register, operator}) => {
      await operator('calendar', {text: '2030-01-01T10:00:00'});
      const made = [];
      for (let device = 0; device < 5; device++) made.push(await register(`device-${device}`));
      assert.deepEqual(made.map(({code}) => code !== undefined), [true, true, true, false, false]);
      // The refusal says why, in the player's language: without words the game could only fall silent.
      for (const [language, words] of [
        ['US', 'Too many accounts were made from here this hour: try again later.'],
        ['ES', 'Se han creado demasiadas cuentas desde aquí en esta hora: vuelve a intentarlo más tarde.'],
      ]) {
        const refused = await (await connect({language_alpha2: language})).ask('get_token', {deviceId: 'device-9'});
        assert.deepEqual([refused.status, refused.message], [1, words], language);
      }
      // A device that has an account is not a new one.
      assert.equal((await register('device-1')).code, made[1].code);
      // A calendar set back leaves the hour's accounts counted, from the set-back.
      await operator('calendar', {text: '2030-01-01T09:00:00'});
      assert.equal((await register('device-3')).code, undefined);
      // Well past the hour, since the calendar runs on while the test waits for its answers.
      await operator('calendar', {text: '2030-01-01T10:10:00'});
      assert.notEqual((await register('device-4')).code, undefined);
    },
    {...NO_PILOTS, accountsPerAddressPerHour: 3},
  ));

// The accounts that one address made in the last hour stay counted when the calendar is set back under them:
// each counts from then on as made at the time set, so that it goes an hour later and no sooner. A kind's
// `make(context, at)` resolves to whether its account number `at` was made.
const trelonToken = async ({url}) => {
  const socket = io(url, {path: '/korvane-trelon/', transports: ['websocket'], reconnection: false, forceNew: true});
  try {
    const answer = new Promise((resolve) => socket.once('get_token', resolve));
    socket.emit('get_token');
    return (await answer).status === 0;
  } finally {
    socket.close();
  }
};
for (const [kind, setting, make] of [
  ['game accounts', 'accountsPerAddressPerHour', async ({register}, at) => (await register(`device-${at}`)).code !== undefined],
  ['social accounts', 'socialAccountsPerAddressPerHour', async ({connect}, at) => {
    const player = await connect();
    const {status} = await player.ask('social_sign_up', {name: `Pilot${at}`, password: 'a-password'});
    player.socket.close();
    return status === 0;
  }],
  ['sample match players', 'trelonPlayersPerAddressPerHour', trelonToken],
]) {
  test(`the ${kind} of an hour stay counted when the calendar is set back under them`, () =>
    withServer(
      async (context) => {
        const {operator} = context;
        let made = 0;
        const madeAt = async (time, count) => {
          await operator('calendar', {text: `2030-01-01T${time}`});
          const results = [];
          for (let at = 0; at < count; at++) results.push(await make(context, made++));
          return results;
        };
        assert.deepEqual(await madeAt('10:00:00', 3), [true, true, false]);
        assert.deepEqual(await madeAt('09:00:00', 1), [false], 'an hour set back');
        assert.deepEqual(await madeAt('09:59:00', 1), [false], 'within the hour from the set back');
        assert.deepEqual(await madeAt('10:00:01', 3), [true, true, false], 'an hour after the set back');
      },
      {...NO_PILOTS, [setting]: 2},
    ));
}

// A login that names its request, sent again after its answer was lost, is given the account that it made, and is
// neither made a second nor refused at the hour's share of one; another request, or one that names none (an older
// game), is a new account. A kind's `ask(context, requestId)` resolves to the account's name and token, or undefined
// where it was refused, and `logIn(context, made)` to whether its token logs in.
const SAMPLE_PATH = {path: '/korvane-trelon/', transports: ['websocket'], reconnection: false, forceNew: true};
const sampleAnswer = async ({url}, event, fields) => {
  const socket = io(url, SAMPLE_PATH);
  try {
    const answer = new Promise((resolve) => socket.once(event, resolve));
    socket.emit(event, fields);
    return await answer;
  } finally {
    socket.close();
  }
};
const REQUESTERS = [
  ['game accounts', 'accountsPerAddressPerHour', async ({connect}, requestId) => {
    const player = await connect();
    const {status, token, code} = await player.ask('get_token', {deviceId: '', ...(requestId && {requestId})});
    player.socket.close();
    return status === 0 ? {name: code, token} : undefined;
  }, async ({connect}, {name, token}) => {
    const again = await connect();
    const validated = await again.ask('validate_token', {token, code: name});
    again.socket.close();
    return validated.status === 0;
  }],
  ['sample match players', 'trelonPlayersPerAddressPerHour', async (context, requestId) => {
    const {status, token, player} = await sampleAnswer(context, 'get_token', requestId && {requestId});
    return status === 0 ? {name: player.id, token} : undefined;
  }, async (context, {token}) => (await sampleAnswer(context, 'validate_token', {token})).status === 0],
];
for (const [kind, setting, ask, logIn] of REQUESTERS) {
  test(`the ${kind} that a request made are given to it again`, () =>
    withServer(async (context) => {
      const first = await ask(context, 'a-request');
      assert.notEqual(first, undefined);
      assert.equal((await ask(context, 'a-request'))?.name, first.name, 'the same request');
      assert.equal(await ask(context, 'another-request'), undefined, 'another request');
      assert.equal(await ask(context, undefined), undefined, 'no request named');
      // The operator's calendar moved on past the hour forgives the hour's share, but the request is still the
      // one that made its account.
      await context.operator('calendar', {text: '2030-01-01T12:00:00'});
      const again = await ask(context, 'a-request');
      assert.equal(again?.name, first.name, 'the same request past the calendar\'s hour');
      assert.ok(await logIn(context, again), 'a token refused');
    }, {...NO_PILOTS, [setting]: 1}));
}

// A game keeps its request until the token comes, which may be days: the request is given its account again across a
// step of the machine's clock, and after days, until its game has logged in with a token, where it opens nothing more.
// The game connects again after a step, since the client's own ping would end on a clock that jumped.
for (const [kind, setting, ask, logIn] of REQUESTERS) {
  test(`the ${kind} that a request made are given to it again across a step of the clock and days later, until its game logs in`, () =>
    withServer(async (context) => {
      const clock = heldClock();
      const wall = Date.now;
      let stepped = 0;
      mock.method(Date, 'now', () => wall() + stepped);
      try {
        const first = await ask(context, 'a-request');
        assert.notEqual(first, undefined);
        stepped += 2 * HOUR_MS;
        assert.equal((await ask(context, 'a-request'))?.name, first.name, 'across a step of the machine\'s clock');
        clock.stand();
        clock.move(3 * 24 * HOUR_MS);
        stepped += 3 * 24 * HOUR_MS;
        const later = await ask(context, 'a-request');
        assert.equal(later?.name, first.name, 'three days later');
        assert.ok(await logIn(context, later), 'a token refused');
        assert.notEqual((await ask(context, 'a-request'))?.name, first.name, 'after its game logged in');
      } finally {
        mock.restoreAll();
      }
    }, {...NO_PILOTS, [setting]: 1, stillCalendar: false}));
}

// The many /64s of one /48, each within its share of an hour, make together a few addresses' shares, and a
// player of another network still makes his; the addresses of an IPv4 /24 are not one holder's, and count apart.
for (const [kind, setting, make] of [
  ['game accounts', 'accountsPerAddressPerHour', async ({register}, at, from) => (await register(`device-${at}`, {from})).code !== undefined],
  ['social accounts', 'socialAccountsPerAddressPerHour', async ({connect}, at, from) => {
    const player = await connect({from});
    const {status} = await player.ask('social_sign_up', {name: `Pilot${at}`, password: 'a-password'});
    player.socket.close();
    return status === 0;
  }],
]) {
  test(`the ${kind} of the addresses of one network are bounded together`, () =>
    withAddressesOfQuery(() =>
      withServer(
        async (context) => {
          let made = 0;
          for (let at = 0; at < 24; at++) made += await make(context, at, `2001:db8:0:${at.toString(16)}::/64`);
          assert.ok(made >= 2 && made <= 16, `${made} made by the /64s of one /48`);
          assert.ok(await make(context, 99, '2001:db8:1:1::/64'), 'a player of another network was refused');
          // The IPv4 addresses of one /24 are other households, each with its own share.
          let neighbours = 0;
          for (let at = 0; at < 24; at++) neighbours += await make(context, 100 + at, `198.51.100.${at + 1}`);
          assert.equal(neighbours, 24, 'the addresses of one IPv4 /24 each make their share');
        },
        {...NO_PILOTS, [setting]: 2},
      )));
}

test('reports need a login, and each account keeps only its newest', () =>
  withServer(
    async ({connect, register, operator}) => {
      const guest = await connect();
      await guest.ask('level_log', {level: 1});
      const [first, second] = [await register('first'), await register('second')];
      for (let level = 1; level <= 5; level++) await first.ask('level_log', {level});
      await second.ask('level_log', {level: 9});
      const kept = (await operator('logs', {event: 'level_log'})).split('\n');
      assert.deepEqual(
        kept.map((line) => line.match(/^(\S+) level_log {"level":(\d+)/).slice(1).join(' ')),
        [`${first.code} 3`, `${first.code} 4`, `${first.code} 5`, `${second.code} 9`],
      );
      assert.equal(first.last('level_log'), undefined, 'a report has no answer');
    },
    {...NO_PILOTS, reportsPerAccount: 3},
  ));

// Past the reports or the feedback kept of all, the oldest of the account that holds the most, of the address
// that holds the most, go: accounts that each fill their own share push out no other's, nor do the many accounts
// of one address, which makes thirty an hour. Each flood's flooders write after the honest player, from their
// addresses; each kind's `write(player, at)` sends its `at`th and `writers()` reads the codes of what is kept.
const KEPT_OF_ALL = [
  {
    kind: 'reports',
    bounds: {reportsPerAccount: 3, reportsKept: 6},
    write: (player, at) => player.ask('level_log', {level: at}),
    writers: async (operator) => (await operator('logs', {event: 'level_log'})).split('\n').map((line) => line.split(' ')[0]),
  },
  {
    kind: 'feedback',
    bounds: {feedbackPerAccount: 3, feedbackKept: 6},
    write: (player, at) => player.ask('feedback_to_system', {content: `feedback ${at}`}),
    writers: async (operator) => (await operator('feedback')).split('\n').map((line) => line.split(' ')[0]),
  },
];
const FLOODS = [
  {name: 'two accounts beside the honest one', flooders: ['', '']},
  {name: 'six accounts of another address', flooders: Array(6).fill('198.51.100.7')},
];
for (const {kind, bounds, write, writers} of KEPT_OF_ALL) {
  for (const {name, flooders} of FLOODS) {
    test(`${kind} flooded by ${name} push out their own, not another's`, () =>
      withAddressesOfQuery(() =>
        withServer(
          async ({register, operator}) => {
            const honest = await register('honest');
            for (let at = 1; at <= 2; at++) await write(honest, at);
            for (const [at, from] of flooders.entries()) {
              const flooder = await register(`flooder-${at}`, from ? {from} : undefined);
              for (let line = 10; line < 13; line++) await write(flooder, line);
            }
            const kept = await writers(operator);
            assert.equal(kept.length, 6);
            assert.equal(kept.filter((code) => code === honest.code).length, 2, kept.join(', '));
          },
          {...NO_PILOTS, ...bounds},
        ),
      ));
  }
}

// An account keeps the device ids that its games bound last, each game binding its own again at every login:
// any number that one connection bound, as fast as its rate let it, was a row each for good. The newest still
// open the account, and the first, bound since by no game, no longer does.
test('an account keeps only the devices that its games bound last', () =>
  withServer(async ({server, connect, register}) => {
    const {DEVICES_KEPT} = require('../lib/accounts');
    const player = await register('device-0');
    for (let at = 1; at <= DEVICES_KEPT + 20; at++) player.socket.emit('update_device_id', {deviceId: `device-${at}`});
    await player.settle();
    const rows = server.db.prepare('SELECT count(*) FROM devices WHERE code = ?').pluck().get(Number(player.code));
    assert.equal(rows, DEVICES_KEPT);
    const device = await connect();
    assert.notEqual((await device.ask('validate_device_id', {deviceId: `device-${DEVICES_KEPT + 20}`})).token, undefined);
    assert.equal((await device.ask('validate_device_id', {deviceId: 'device-0'})).token, undefined);
  }, NO_PILOTS));

// What is kept, logged or sent on as a player wrote it is bounded in its bytes, where a character outside ASCII
// takes two to four: a text of as many bytes as the bound is taken whole, and one byte more is refused as too
// many bytes, in each script. Each row's `sends(player, text)` sends the text, with `around` bytes of its own
// to make `bound` or one more, and resolves to false where what the player is shown says that it was not taken.
// The game's own fields, counted in characters, take as many as a player may type in each script.
const SCRIPTS = [['ASCII', 'x'], ['Spanish', 'ñandú '], ['Chinese', '中文'], ['emoji', '🚀'], ['combining accents', 'e\u0301']];
const ofBytes = (script, bytes) => {
  const text = script.repeat(Math.floor(bytes / Buffer.byteLength(script)));
  return text.padEnd(text.length + bytes - Buffer.byteLength(text), 'x');
};
const uploaded = async (player, fields) => {
  const sequence = (player.uploads = (player.uploads ?? 1) + 1);
  return (await player.upload(sequence, fields)).sequence === sequence;
};
const reported = (event, name) => async (player, text, operator) => {
  await player.ask(event, {[name]: text});
  return (await operator('logs', {event})).includes(JSON.stringify(text));
};
const TEXT_BOUNDS = [
  ['a saved game', 256 * 1024, (player, text) => uploaded(player, {data: `{"n":"${text}"}`}), '{"n":""}'.length],
  ['feedback', 2000, async (player, text) => (await player.ask('feedback_to_system', {content: text})).status === 0],
  ["an exception's condition", 4096, reported('log_exception', 'condition')],
  ["an exception's stack", 16384, reported('log_exception', 'stacktrace')],
  ["a cheat's value", 4096, reported('hack_detector', 'value')],
  ["a report's field", 512, reported('level_log', 'where')],
  ["any request's text", 512, (player, text) => uploaded(player, {avatar: text})],
  ["a purchase's id", 64, async (player, text) => (await player.ask('shop_buy_item', {itemId: 1, purchaseId: text})).purchaseId === text],
];
// A clan's name is founded, by a player of the level and gems to found one, and changed after
// (server/lib/typed_lengths.json holds each field's length).
const {TYPED_LENGTHS} = require('../lib/shape');
const namesClan = async (player, name) => {
  await uploaded(player, {levelValue: 30e15, diamond: 500});
  const fields = {name, avatar: 1, type: 0, requiredLevel: 0};
  const answer = player.clanId === undefined ? await player.ask('clan_create', fields) : await player.ask('clan_edit', {...fields, id: player.clanId});
  player.clanId ??= answer.info?.id;
  return answer.status === 0;
};
const GAME_FIELDS = [
  ['a name', TYPED_LENGTHS.pilot.most, async (player, text) => (await uploaded(player, {name: text})) && (await player.ask('player_info', {code: player.code})).player?.name === text],
  ["a clan's name", TYPED_LENGTHS.clan.most, namesClan],
  ['a chat line', TYPED_LENGTHS['chat line'].most, async (player, text) => (await player.ask('clan_chat', {type: 1, content: text})).chat?.content === text],
  ['feedback', 500, async (player, text) => (await player.ask('feedback_to_system', {content: text})).status === 0],
];
test('texts that are kept are bounded in their bytes, and the game\'s fields in characters, in ASCII, Spanish, Chinese, emoji and combining accents', async () => {
  const lines = [];
  const error = console.error;
  console.error = (line) => lines.push(line);
  try {
    await withServer(async ({register, operator}) => {
      const player = await register('writer');
      await player.ask('clan_join_chat', {type: 1});
      for (const [script, sample] of SCRIPTS) {
        for (const [what, bound, sends, around = 0] of TEXT_BOUNDS) {
          const row = `${what} in ${script}`;
          lines.length = 0;
          assert.notEqual(await sends(player, ofBytes(sample, bound - around), operator), false, `${row} of ${bound} bytes`);
          assert.deepEqual(lines.filter((line) => line.includes('is not a text')), [], row);
          assert.equal(await sends(player, ofBytes(sample, bound + 1 - around), operator), false, `${row} of ${bound + 1} bytes`);
          assert.ok(lines.some((line) => line.endsWith(`is not a text of at most ${bound} bytes`)), `${row}: ${lines.join('\n')}`);
        }
        for (const [what, characters, sends] of GAME_FIELDS) {
          assert.ok(await sends(player, [...sample.repeat(characters)].slice(0, characters).join('')), `${what} in ${script}`);
        }
      }
      // Escaped as it is stored, a control character takes six bytes.
      lines.length = 0;
      assert.equal(await reported('log_exception', 'stacktrace')(player, '\u0001'.repeat(16384), operator), false, 'a stack of control characters');
      assert.ok(lines.some((line) => line.endsWith('the report takes more than 32768 bytes as stored')), lines.join('\n'));
    }, {...NO_PILOTS, reportsPerAccount: 1000, chatPauseMilliseconds: 0, logLinesPerAddressPerMinute: 0, logBytesPerMinute: 0});
  } finally {
    console.error = error;
  }
});

// A line that an address causes is cut to its bytes, between two characters, and says how many more it had.
test("a line that an address causes is cut to its bytes, in any script", () => {
  const {Log} = require('../lib/log');
  const bound = 2048;
  for (const [script, sample] of SCRIPTS) {
    const lines = [];
    const log = new Log({logLinesPerAddressPerMinute: 0, logBytesPerMinute: 0}, (line) => lines.push(line));
    const whole = ofBytes(sample, bound);
    log.line(whole, '198.51.100.7');
    log.line(`${whole}${sample}`, '198.51.100.7');
    assert.equal(lines[0], whole, script);
    const [, kept, more] = lines[1].match(/^([^]*)\.\.\. \((\d+) more bytes\)$/) ?? [];
    assert.equal(kept, whole, `${script}: ${lines[1].slice(-40)}`);
    assert.equal(Number(more), Buffer.byteLength(sample), script);
  }
});

test('the operator gives no one negative gold or gems', () =>
  withServer(async ({register, operator}) => {
    const player = await register('device');
    for (const option of ['gold', 'gem', 'vip']) {
      await assert.rejects(operator('force-update', {to: player.code, [option]: '-5'}), /cannot be below 0/);
    }
    await operator('force-update', {to: player.code, gold: '0'});
    await player.settle();
    assert.deepEqual([player.last('force_update').gold, player.last('force_update').gem], [0, -1]);
  }, NO_PILOTS));

test('the database files are the owner\'s alone, even in an open folder', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-open-'));
  fs.chmodSync(folder, 0o777);
  fs.writeFileSync(path.join(folder, 'server.db-wal'), '', {mode: 0o666});
  fs.chmodSync(path.join(folder, 'server.db-wal'), 0o666);
  const server = new GameServer(folder, NO_PILOTS);
  try {
    server.db.prepare('CREATE TABLE written (x)').run();
    for (const file of ['server.db', 'server.db-wal', 'server.db-shm']) {
      assert.equal(fs.statSync(path.join(folder, file)).mode & 0o077, 0, file);
    }
  } finally {
    await server.close();
    fs.rmSync(folder, {recursive: true});
  }
});

test('settings come from the data folder and from the options, and typing errors are refused', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-settings-'));
  const open = (options) => new GameServer(folder, {...NO_PILOTS, ...options});
  try {
    fs.writeFileSync(path.join(folder, 'settings.json'), '{"reportsPerAccount": 7, "messagesPerSecond": 9}');
    const server = open({messagesPerSecond: 11});
    assert.deepEqual([server.settings.reportsPerAccount, server.settings.messagesPerSecond], [7, 11]);
    server.db.close();
    assert.throws(() => open({reportPerAccount: 1}), /no setting "reportPerAccount"/);
    assert.throws(() => open({payloadBytes: -1}), /whole number/);
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
});

test('an address counts as its machine: the loopback range, an IPv6 /64, an IPv4 address in IPv6 form', () => {
  for (const [address, counted] of [
    ['127.0.0.9', 'loopback'],
    ['::ffff:127.0.0.1', 'loopback'],
    ['::1', 'loopback'],
    ['::ffff:10.1.2.3', '10.1.2.3'],
    ['10.1.2.3', '10.1.2.3'],
    ['2001:db8:1:2::5', '2001:db8:1:2::/64'],
    ['2001:DB8:1:2:ffff:ffff:ffff:1', '2001:db8:1:2::/64'],
    ['2001:db8:0001:0002:0:0:0:1', '2001:db8:1:2::/64'],
    ['2001:db8:1:3::5', '2001:db8:1:3::/64'],
    ['2001:db8::7', '2001:db8:0:0::/64'],
  ]) {
    assert.equal(addressOf(address), counted, address);
  }
});

// Each step is [milliseconds since the start, what happens to an address ("cut" or "ask"), what it returns, the
// address, "a" where none is named]: a cut gives the longest wait that it starts (0 where none), an ask the wait
// that is left. The /64s of one /48 have a few addresses' first cuts free together, and then wait together.
test('an address cut off waits, twice as long for each later cut, and is forgiven in time', () => {
  const {CutOffs} = require('../lib/cut_offs');
  const sixtyFour = (number) => `2001:db8:0:${number}::/64`;
  const firstOfSite = Array.from({length: 7}, (_, at) => [0, 'cut', 1000, sixtyFour(at + 1)]);
  for (const [name, rule, steps] of [
    ['the first cut', [1000, 8000], [[0, 'cut', 1000], [400, 'ask', 600], [1000, 'ask', 0]]],
    ['cuts after each wait', [1000, 8000], [[0, 'cut', 1000], [1000, 'cut', 2000], [3000, 'cut', 4000], [7000, 'cut', 8000], [15000, 'cut', 8000]]],
    ['cuts during a wait', [1000, 8000], [[0, 'cut', 1000], [500, 'cut', 0], [900, 'cut', 0], [1500, 'ask', 3400], [4900, 'cut', 8000], [5000, 'ask', 7900]]],
    ['a longest wait without a cut', [1000, 8000], [[0, 'cut', 1000], [1000, 'cut', 2000], [3000 + 8000, 'cut', 1000]]],
    ['no wait', [0, 8000], [[0, 'cut', 0], [0, 'ask', 0]]],
    ['the /64s of one /48', [1000, 8000], [
      ...firstOfSite, [0, 'ask', 0, sixtyFour(9)], [0, 'cut', 1000, sixtyFour(8)], [500, 'ask', 500, sixtyFour(9)],
      [500, 'ask', 0, '2001:db8:1:9::/64'], [1000, 'ask', 0, sixtyFour(9)], [1000, 'cut', 2000, sixtyFour(10)], [2000, 'ask', 1000, sixtyFour(11)]]],
    ['a /48 not cut for a longest wait', [1000, 8000], [...firstOfSite, [8000, 'cut', 1000, sixtyFour(8)], [8000, 'ask', 0, sixtyFour(9)]]],
    // Fifty connections of one /64 cut together, and again once it may come back: that /64 waits, and the others of its /48 do not.
    ['one /64 cut again and again', [1000, 8000], [
      ...Array.from({length: 50}, (_, at) => [0, 'cut', at === 0 ? 1000 : 0, sixtyFour(1)]), [0, 'ask', 0, sixtyFour(2)],
      [8000, 'cut', 8000, sixtyFour(1)], [8000, 'ask', 0, sixtyFour(2)], ...firstOfSite.slice(1).map(([, ...step]) => [8000, ...step]), [8000, 'cut', 1000, sixtyFour(8)]]],
    ['the addresses of one /24', [1000, 8000], [...Array.from({length: 8}, (_, at) => [0, 'cut', 1000, `198.51.100.${at + 1}`]), [0, 'ask', 0, '198.51.100.9']]],
  ]) {
    let now = 0;
    const cutOffs = new CutOffs(() => ({firstMilliseconds: rule[0], longestMilliseconds: rule[1]}), () => now);
    const seen = steps.map(([at, what, , address = 'a']) => {
      now = at;
      return what === 'cut' ? Math.max(0, ...cutOffs.cut(address).map(([, wait]) => wait)) : cutOffs.waitOf(address);
    });
    assert.deepEqual(seen, steps.map(([, , wait]) => wait), name);
    assert.equal(cutOffs.waitOf('b'), 0, `${name}: another address waits`);
  }
});

// A connection of the loopback that passes a bound, from 127.0.0.2: once open, `send` writes what passes it.
// Resolves, once the server has closed it, to whether it was open.
async function cutFromLoopback(port, {upgrade, send}) {
  const socket = net.connect({port, host: '127.0.0.1', localAddress: '127.0.0.2'});
  socket.on('error', () => {});
  const key = Buffer.from('loopback-testkey').toString('base64');
  if (upgrade) socket.write(`GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
  let heard = '';
  socket.on('data', (chunk) => {
    const opening = !heard.includes('\r\n\r\n');
    heard += chunk.toString('latin1');
    if (opening && heard.startsWith('HTTP/1.1 101 ') && heard.includes('\r\n\r\n')) send(socket);
  });
  if (!upgrade) send(socket);
  await once(socket, 'close');
  return !upgrade || heard.startsWith('HTTP/1.1 101 ');
}

// A masked text frame of `length` bytes, with a mask of zeros; only its start is sent where `sent` is less.
function maskedFrame(length, sent = length) {
  const header = Buffer.alloc(14);
  header[0] = 0x81;
  header[1] = 0x80 | 127;
  header.writeBigUInt64BE(BigInt(length), 2);
  return Buffer.concat([header, Buffer.alloc(sent, 'x')]);
}

// The loopback is this machine, and its operator and every local game share its one address: a connection of
// it cut off for passing a bound makes none of them wait, where an address of the world waits (hostile.test.js).
// Each row is [the bound, what passes it and resolves once it is cut off].
test('a connection of the loopback cut off for a bound leaves its games and its operator let in', () =>
  withServer(
    async ({url, server, register, operator}) => {
      const port = Number(new URL(url).port);
      const {payloadBytes, joinBytes, queuedMessages} = server.settings;
      const upgrading = (bytes) => cutFromLoopback(port, {upgrade: true, send: (socket) => socket.write(bytes)});
      for (const [bound, cut] of [
        ['a frame longer than payloadBytes', () => upgrading(maskedFrame(payloadBytes + 1, 64))],
        ['joinBytes', () => upgrading(maskedFrame(joinBytes + 1))],
        ['HTTP requests pipelined', () => cutFromLoopback(port, {send: (socket) => socket.write('GET /none HTTP/1.1\r\nHost: x\r\n\r\n'.repeat(20))})],
        [
          'queuedMessages',
          async () => {
            const {socket} = await register('flooder');
            for (let at = 0; at <= queuedMessages + 200; at++) socket.emit('get_token', {deviceId: 'flooder'});
            await once(socket, 'disconnect');
            return true;
          },
        ],
      ]) {
        assert.ok(await cut(), `${bound}: the connection to cut off was let in`);
        const player = await register(`after ${bound}`);
        assert.ok(player.code, bound);
        player.socket.close();
        assert.ok(JSON.parse(await operator('status')).memoryMiB > 0, bound);
      }
    },
    // The server stops reading a connection at eight messages waiting, so a flood passes a bound of messages
    // only where more than that come in one read; under the slow rate, a bound below eight is passed by the
    // messages that wait for the rate, however the flood's writes are split.
    {...NO_PILOTS, queuedMessages: 5, messagesPerSecond: 5, messageBurst: 10},
  ));

// A game's connection from one of the loopback addresses, which on Linux are all this machine's.
function connectFrom(url, localAddress) {
  const socket = io(url, {transports: ['websocket'], reconnection: false, forceNew: true, localAddress});
  const ended = new Promise((resolve) => socket.once('disconnect', () => resolve('closed')));
  const settled = () => Promise.race([socket.emitWithAck('barrier').then(() => 'open'), ended]);
  return {socket, ended, settled};
}
const LOOPBACKS = ['127.0.0.2', '127.0.0.3', '127.0.0.4', '127.0.0.5'];

// Past the server's bound of connections, the network with the most gives up a connection of its address with
// the most, whoever of it came last: a neighbour of one /24, or another /64 of one /48, who connected after
// the hog was closed for him. Each row is [what, the connections open in order as [from, count], the newcomer's
// address, the address that gives one up]; the loopback (127.0.0.1) is never the one.
const {inSixtyFour, ipv4, ofNetwork} = worldAddresses;
const CROWDS = [
  ['an IPv4 /24', [[ipv4(1), 5], [ipv4(2), 1], [ofNetwork(1), 2]], ofNetwork(2), ipv4(1)],
  ['an IPv6 /48', [[inSixtyFour(1, 1), 5], [inSixtyFour(2, 1), 1], [ofNetwork(1), 2]], ofNetwork(2), inSixtyFour(1, 1)],
  ['a /24, when the loopback holds the most', [['127.0.0.1', 5], [ipv4(1), 2], [ipv4(2), 1]], ofNetwork(1), ipv4(1)],
  ['a /24, for a local game', [[ipv4(1), 4], [ipv4(2), 1], [ofNetwork(1), 3]], '127.0.0.1', ipv4(1)],
];
for (const [what, crowd, newcomer, yielder] of CROWDS) {
  test(`past the server's bound of connections, the address with the most of ${what} gives one up`, () =>
    withWorldAddresses(() =>
      withServer(
        async ({url}) => {
          const {port} = new URL(url);
          const closed = [];
          const opened = [];
          // Each is connected before the next, so that the server takes them in this order.
          const open = async (from) => {
            const socket = net.connect({port, host: '127.0.0.1', localAddress: from});
            socket.on('error', () => {});
            socket.once('close', () => closed.push(worldAddressOf(from)));
            opened.push(socket);
            await once(socket, 'connect');
          };
          try {
            for (const [from, count] of crowd) for (let at = 0; at < count; at++) await open(from);
            await open(newcomer);
            await until(() => closed.length > 0);
            // The others are still open: each is answered.
            const answered = (socket) =>
              new Promise((resolve) => {
                socket.once('data', () => resolve(true)).once('close', () => resolve(false));
                socket.write('GET /none HTTP/1.1\r\nHost: x\r\n\r\n');
              });
            const others = opened.filter((socket) => !socket.destroyed);
            assert.deepEqual(await Promise.all(others.map(answered)), others.map(() => true));
            assert.deepEqual(closed, [worldAddressOf(yielder)]);
          } finally {
            for (const socket of opened) socket.destroy();
          }
        },
        {...NO_PILOTS, connections: 8, firstRequestMilliseconds: 0},
      )));
}

test('the loopback range is one address to the limits of an address', () =>
  withServer(
    async ({url, operator}) => {
      await operator('calendar', {text: '2030-01-01T10:00:00'});
      const opened = LOOPBACKS.map((address) => connectFrom(url, address));
      try {
        assert.deepEqual(await Promise.all(opened.map(({settled}) => settled())), ['open', 'open', 'open', 'closed']);
        const made = [];
        for (const [at, {socket}] of opened.slice(0, 3).entries()) {
          const answer = new Promise((resolve) => socket.once('get_token', resolve));
          socket.emit('get_token', {deviceId: `device-${at}`});
          made.push((await answer).code !== undefined);
        }
        assert.deepEqual(made, [true, true, false]);
      } finally {
        for (const {socket} of opened) socket.close();
      }
    },
    {...NO_PILOTS, connectionsPerAddress: 3, accountsPerAddressPerHour: 2},
  ));

// Wrong guesses at secrets, each guesser within his own free failures, that together pass their address's, or
// one guesser's at a room: in the world the address then waits for whoever guesses next but an account that has
// never guessed wrong, and the address at that room waits for all; the loopback is every local game, and one
// player's guesses there shut out none of the others.
const GUESSES = {signInFreeFailures: 3, signInFreeFailuresPerAddress: 6, signInFirstWaitSeconds: 10, giftcodeTriesPerMinute: 100};
const signIn = async (player, name, password) => (await player.ask('social_sign_in', {name, password})).status;
// Each guesses from where `query` says, and resolves to the status of the neighbour's right secret; the third
// field is what becomes of the neighbour in the world, if he is not shut out (an account that never guessed
// wrong, at another secret than the guessers').
const SECRETS = [
  ['a gift code', async ({register, operator}, query) => {
    await operator('giftcode', {text: 'REALCODE1', item: ['2:10'], uses: '10'});
    const use = async (player, giftcode) => (await player.ask('giftcode', {giftcode, action: 'check'})).status;
    const guessers = [await register('guesser-0', query), await register('guesser-1', query)];
    for (const [at, guesser] of guessers.entries()) {
      for (let guess = 0; guess < 3; guess++) assert.equal(await use(guesser, `GUESS${at}${guess}0`), 37);
    }
    return use(await register('neighbour', query), 'REALCODE1');
  }, 'let in'],
  ['rooms\' passwords', async ({register}, query) => {
    const [host, host0, host1, guesser0, guesser1, neighbour] = await players((device) => register(device, query), 6);
    for (const [player, name] of [[host, 'Vault'], [host0, 'Room 0'], [host1, 'Room 1']]) {
      assert.equal((await player.ask('create_room', {name, password: '4242'})).status, 0);
    }
    // Each guesser at a room of its own, so that only the address's failures pass their free ones.
    for (const [guesser, name] of [[guesser0, 'Room 0'], [guesser1, 'Room 1']]) {
      for (let guess = 0; guess < 3; guess++) assert.equal((await guesser.ask('join_room', {name, password: `${guess}`})).status, 4);
    }
    return (await neighbour.ask('join_room', {name: 'Vault', password: '4242'})).status;
  }, 'let in'],
  ['a room that another guessed at', async ({register}, query) => {
    const [host, guesser, neighbour] = await players((device) => register(device, query), 3);
    assert.equal((await host.ask('create_room', {name: 'Vault', password: '4242'})).status, 0);
    for (let guess = 0; guess < 3; guess++) assert.equal((await guesser.ask('join_room', {name: 'Vault', password: `${guess}`})).status, 4);
    return (await neighbour.ask('join_room', {name: 'Vault', password: '4242'})).status;
  }],
  ['a social sign-in', async ({connect}, query) => {
    const neighbour = await connect(query);
    assert.equal((await neighbour.ask('social_sign_up', {name: 'Ana', password: 'a-password'})).status, 0);
    const guessers = [await connect(query), await connect(query)];
    for (const [at, guesser] of guessers.entries()) {
      for (let guess = 0; guess < 3; guess++) assert.equal(await signIn(guesser, `Name ${at}`, 'a-guess'), 2);
    }
    return signIn(neighbour, 'Ana', 'a-password');
  }],
  ['a social name that another guessed at', async ({register}, query) => {
    const [guesser, neighbour] = [await register('guesser', query), await register('neighbour', query)];
    assert.equal((await neighbour.ask('social_sign_up', {name: 'Ana', password: 'a-password'})).status, 0);
    for (let guess = 0; guess < 3; guess++) assert.equal(await signIn(guesser, 'Ana', `guess-${guess}`), 2);
    return signIn(neighbour, 'Ana', 'a-password');
  }],
  ['a social name that another guessed at through sign-ups', async ({register}, query) => {
    const [guesser, neighbour] = [await register('guesser', query), await register('neighbour', query)];
    assert.equal((await neighbour.ask('social_sign_up', {name: 'Ana', password: 'a-password'})).status, 0);
    for (let guess = 0; guess < 3; guess++) assert.equal((await guesser.ask('social_sign_up', {name: 'Ana', password: `guess-${guess}`})).status, 2);
    return signIn(neighbour, 'Ana', 'a-password');
  }],
];

test('wrong guesses shut out the others of their address in the world but its accounts that never guessed wrong, and no local game', () =>
  withAddressesOfQuery(async () => {
    const heard = [];
    const expected = [];
    for (const [secret, guessThenTry, inTheWorld = 'shut out'] of SECRETS) {
      for (const [where, from, outcome] of [['the world', '198.51.100.4', inTheWorld], ['the loopback', undefined, 'let in']]) {
        await withServer(async (server) => {
          await server.operator('calendar', {text: '2030-01-01T10:00:00'});
          const status = await guessThenTry(server, from && {from});
          heard.push(`${secret} from ${where}: ${status === 0 ? 'let in' : 'shut out'}`);
        }, {...NO_PILOTS, ...GUESSES});
        expected.push(`${secret} from ${where}: ${outcome}`);
      }
    }
    assert.deepEqual(heard, expected);
  }));

// The practice pilots are everyone's: the players of one address in the world fly at most a quarter of them at
// once, and at least the three of one player's 2v2 room, so that one who opens many accounts there leaves pilots
// to the players of every other. Each search is [what searches and resolves to 'a pilot' or the refusal's words,
// the pilots that its match takes].
const PILOT_SEARCHES = {
  'a 1v1 search': [async (player, operator) => {
    assert.equal((await player.ask('find_opponent', {goldBet: 0, spaceship: 1, waveCacheIndex: -1, waveCacheData: '', type: 0})).status, 2);
    await operator('time-out', {text: 'searches'});
    const {status, message} = await waitFor(player, 'find_opponent', (answer) => answer.status !== 2);
    return status === 0 ? 'a pilot' : message;
  }, 1],
  'a 2v2 search alone': [async (player, operator) => {
    assert.equal((await player.ask('coop_pvp_matching', {goldBet: 0, spaceship: 1, waveCacheIndex: -1, waveCacheData: ''})).status, 0);
    await operator('time-out', {text: 'searches'});
    // A room that found no pilots is gone once its player has heard why.
    const {data} = await waitFor(player, 'coop_pvp_room_info', (info) => info.data.state === 1 || info.data.state === 4);
    return data.state === 1 ? 'a pilot' : player.last('coop_pvp_matching').message;
  }, 3],
};
const TAKEN = 'Players of your network fly all the practice pilots they may at once: search again once a match of theirs ends.';

// Each row is [the search, the practice pilots, how many of the searches of one address meet one]. The address
// searches until the pilots would all be taken.
test('the players of one address fly a share of the practice pilots, and leave the others theirs', () =>
  withAddressesOfQuery(async () => {
    const heard = [];
    const expected = [];
    for (const [search, pilots, met] of [['a 1v1 search', 12, 3], ['a 2v2 search alone', 12, 1], ['a 2v2 search alone', 8, 1]]) {
      const [searchThenHear, perMatch] = PILOT_SEARCHES[search];
      await withServer(async ({register, operator}) => {
        const outcomes = [];
        for (let at = 0; at < Math.ceil(pilots / perMatch); at++) {
          outcomes.push(await searchThenHear(await register(`many-${at}`, {from: '198.51.100.4'}), operator));
        }
        const neighbour = await searchThenHear(await register('neighbour', {from: '198.51.100.5'}), operator);
        const refusals = [...new Set(outcomes.filter((outcome) => outcome !== 'a pilot'))];
        const metPilots = outcomes.filter((outcome) => outcome === 'a pilot').length;
        heard.push(`${search} of ${pilots} pilots: ${metPilots} of one address met a pilot, the others heard ${refusals}; its neighbour met ${neighbour}`);
      }, {practicePilots: pilots});
      expected.push(`${search} of ${pilots} pilots: ${met} of one address met a pilot, the others heard ${TAKEN}; its neighbour met a pilot`);
    }
    assert.deepEqual(heard, expected);
  }));

// An address's share is of the pilots that other addresses' players do not fly, so that four, or more, that
// each fly their share never take all the pilots from the players of the next. Each address searches 1v1
// until it is refused, and each has at least the three of one player's 2v2 room; the /64s of one IPv6 /48 fly
// one share together, as their holder has thousands. The row is [the pilots, the address of number N, the
// searches of each address that met one].
const ofOwnNetwork = (number) => `198.51.100.${number + 10}`;
const ofOneSite = (number) => `2001:db8:0:${number + 1}::/64`;
test('addresses that each fly their share of the practice pilots leave some to the players of the next', () =>
  withAddressesOfQuery(async () => {
    const [searchOneVsOne] = PILOT_SEARCHES['a 1v1 search'];
    const heard = [];
    const expected = [];
    for (const [pilots, addressOf, met] of [[40, ofOwnNetwork, [10, 8, 6, 4]], [20, ofOwnNetwork, [5, 4, 3, 3]], [40, ofOneSite, [10, 0, 0, 0]]]) {
      await withServer(async ({register, operator}) => {
        const metOfEach = [];
        for (const [at, from] of met.map((_, address) => [address, addressOf(address)])) {
          let count = 0;
          while (count <= pilots && (await searchOneVsOne(await register(`${from}-${count}`, {from}), operator)) === 'a pilot') count++;
          metOfEach[at] = count;
        }
        const next = await searchOneVsOne(await register('next', {from: '198.51.100.99'}), operator);
        heard.push(`${pilots} pilots: the addresses met ${metOfEach.join(', ')}; the next met ${next}`);
      }, {practicePilots: pilots});
      expected.push(`${pilots} pilots: the addresses met ${met.join(', ')}; the next met a pilot`);
    }
    assert.deepEqual(heard, expected);
  }));

// A 2v2 search that meets another's in one room, where the players' addresses differ: each address's share is
// its own, so that one whose network flies all its pilots never takes a stranger's search down with his. Each
// row is [the 1v1 searches that meet a pilot first, by address, the addresses of the two who then search 2v2
// together, the second joining the room of the first, and what each hears as the search ends].
const ROOM_FILLED = 1;
const ROOM_GONE = 4;
async function outcomeOf2v2(player) {
  const {data} = await waitFor(player, 'coop_pvp_room_info', (info) => info.data.state === ROOM_FILLED || info.data.state === ROOM_GONE);
  return data.state === ROOM_FILLED ? 'a pilot' : player.last('coop_pvp_matching').message;
}

test('a 2v2 room of players of two addresses is held to the share of each, not to one share of both', () =>
  withAddressesOfQuery(async () => {
    const [searchOneVsOne] = PILOT_SEARCHES['a 1v1 search'];
    const heard = [];
    const expected = [];
    for (const [name, before, together, outcomes] of [
      ['one address at its share', {'198.51.100.4': 3}, ['198.51.100.4', '198.51.100.5'], [TAKEN, 'a pilot']],
      ['each within its share', {'198.51.100.4': 1, '198.51.100.5': 1}, ['198.51.100.4', '198.51.100.5'], ['a pilot', 'a pilot']],
    ]) {
      await withServer(async ({register, operator}) => {
        for (const [from, count] of Object.entries(before)) {
          for (let at = 0; at < count; at++) assert.equal(await searchOneVsOne(await register(`${from}-${at}`, {from}), operator), 'a pilot');
        }
        const searchers = [await register('first', {from: together[0]}), await register('second', {from: together[1]})];
        for (const player of searchers) {
          assert.equal((await player.ask('coop_pvp_matching', {goldBet: 0, spaceship: 1, waveCacheIndex: -1, waveCacheData: ''})).status, 0);
        }
        await operator('time-out', {text: 'searches'});
        heard.push(`${name}: ${(await Promise.all(searchers.map(outcomeOf2v2))).join('; ')}`);
      }, {practicePilots: 12});
      expected.push(`${name}: ${outcomes.join('; ')}`);
    }
    assert.deepEqual(heard, expected);
  }));

// What others see of a player's saved game is his devices and engines, whatever else his save holds: lists as
// long as any kind has, of numbers, and the engines' texts as long as the game makes them, so that one who
// uploads a save of long lists does not send it to everyone who lists him (his clan, his friends, the boards).
// Each row is [the save's public lists, what another player is shown of them, in the order that profiles give].
test('a player\'s profile shows others his devices within their bounds, whatever his save holds', () =>
  withServer(async ({register}) => {
    const [owner, viewer] = [await register('owner'), await register('viewer')];
    const shown = [];
    const expected = [];
    const ranks = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12];
    const engines = ['', 'e1_3_2_2_1', 'e2_1_1_3_1'];
    for (const [name, lists, seen] of [
      ['the game\'s own', {listRankPlane: ranks, chosenEngines: [2, 0, 0, 0, 0, 0], listEnginesType1: engines, selectedShip: 3},
        {listRankPlane: ranks, selectedShip: 3, chosenEngines: [2, 0, 0, 0, 0, 0], listEnginesType1: ['', 'e1_3_2_2_1']}],
      ['a list far longer than a kind\'s types', {listAirCraft: Array(40000).fill(1)}, {listAirCraft: Array(32).fill(1)}],
      ['entries that are no numbers', {listRankPlane: [2, 'x'.repeat(100000), {deep: [1, 2]}, 1.5]}, {listRankPlane: [2, 0, 0, 0]}],
      ['more engine types than there are', {chosenEngines: Array(40000).fill(1)}, {chosenEngines: [1, 1, 1, 1, 1, 1]}],
      ['an engine chosen past the slots', {chosenEngines: [30000], listEnginesType1: Array(30000).fill('e')}, {chosenEngines: [30000], listEnginesType1: []}],
      ['an engine\'s text past its length', {chosenEngines: [1], listEnginesType1: ['e'.repeat(100000)]}, {chosenEngines: [1], listEnginesType1: ['']}],
      ['a selection that is no number', {selectedShip: 'x'.repeat(100000), selectedWing: 2}, {selectedWing: 2}],
    ]) {
      await owner.upload(shown.length + 2, {name: 'Owner', data: JSON.stringify({spinTickets: 1, ...lists})});
      const {player} = await viewer.ask('player_info', {code: owner.code});
      shown.push(`${name}: ${player.data}`);
      expected.push(`${name}: ${JSON.stringify(seen)}`);
    }
    assert.deepEqual(shown, expected);
  }, NO_PILOTS));
