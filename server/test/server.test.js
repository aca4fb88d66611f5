'use strict';
const assert = require('node:assert/strict');
const {once} = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {Namespace, Socket} = require('socket.io');
const {Session} = require('../lib/session');
const {JsonText, messageJson, parser} = require('../lib/wire');
const {test, until, withServer} = require('./harness');

const serverTest = (name, body) => test(name, () => withServer(body));

test('a message goes out with exact longs and no null fields, and a text written before as its value', () => {
  const encode = (data) => new parser.Encoder().encode({type: 2, nsp: '/', data: ['event', data]})[0];
  const value = {long: 12345678901234567890n, gone: null, list: [1, null], text: 'a"b', nested: {x: 1}};
  assert.equal(encode(value), '2["event",{"long":12345678901234567890,"list":[1,null],"text":"a\\"b","nested":{"x":1}}]');
  const written = new JsonText(messageJson(value));
  assert.equal(encode({one: written, two: [written, 1n]}), encode({one: value, two: [value, 1n]}));
});

test('a request reads as JSON reads it, with its long integers exact and its nesting bounded, whether or not it needs the scan', () => {
  const {parseJson} = require('../lib/wire');
  const nested = (depth) => '['.repeat(depth) + ']'.repeat(depth);
  const cases = [
    ['["ping_",{}]', ['ping_', {}]],
    [nested(32), JSON.parse(nested(32))],
    [nested(33), /nested too deeply/],
    // Brackets in a text count for the quick look but not for the scan.
    [`["${'{'.repeat(40)}",[1]]`, ['{'.repeat(40), [1]]],
    ['[12345678901234567, 123456789012345, "12345678901234567", 1.5e300]', [12345678901234567n, 123456789012345, '12345678901234567', 1.5e300]],
    ['{"a":1,}', /JSON/],
    // Many lists side by side are not nested; a text's brackets and quotes, escaped or not, hide no depth.
    [`[${'[1],'.repeat(100)}[2]]`, [...Array(100).fill([1]), [2]]],
    [`${'['.repeat(33)}"]]]]\\"${']'.repeat(33)}`, /nested too deeply/],
    [`${'['.repeat(31)}["a\\"]]]", "b\\\\"]${']'.repeat(31)}`, JSON.parse(`${'['.repeat(31)}["a\\"]]]", "b\\\\"]${']'.repeat(31)}`)],
  ];
  for (const [text, expected] of cases) {
    if (expected instanceof RegExp) assert.throws(() => parseJson(text), {name: 'SyntaxError', message: expected}, text);
    else assert.deepEqual(parseJson(text), expected, text);
  }
});

test('a saved game of a hundred lists, or an upload that carries it as a text, is read by JSON alone, without the scan', () => {
  const {parseJson} = require('../lib/wire');
  const save = JSON.stringify(Object.fromEntries(Array.from({length: 100}, (_, at) => [`list${at}`, [at, {card: at}]])));
  const {exec} = RegExp.prototype;
  for (const text of [save, JSON.stringify({name: 'Pilot', data: save})]) {
    let searches = 0;
    RegExp.prototype.exec = function (...args) {
      searches += 1;
      return exec.apply(this, args);
    };
    try {
      assert.deepEqual(parseJson(text), JSON.parse(text));
    } finally {
      RegExp.prototype.exec = exec;
    }
    // The look for long digits is one search; the scan is one for each token.
    assert.equal(searches, 1, text.slice(0, 40));
  }
});

test('the names of a message are written as JSON writes them, each time, however many names it has met', () => {
  const {writeJson} = require('../lib/wire');
  const byCode = Object.fromEntries(Array.from({length: 2500}, (_, at) => [`code ${at}`, at]));
  const values = [
    {plain: 1, 'with "quotes"': 2, 'back\\slash': 3, 'line\nfeed': 4, '\u2028': 5, 'ñandú': 6, '': 7, 12: 8, ['__proto__']: 9},
    {nested: {plain: 'again', 'with "quotes"': [{plain: true}]}},
    byCode,
  ];
  for (const value of values) {
    for (const round of [1, 2]) assert.equal(writeJson(value), JSON.stringify(value), `round ${round}`);
  }
});

test('the names that data brings by the thousand push out none of the code\'s own, which are met in every few records', () => {
  const {writeJson} = require('../lib/wire');
  const own = {ownStatus: 0, ownGold: 1, ownGems: 2};
  // Counts the names written anew: the values are numbers, which the writer writes without JSON.stringify.
  let written = 0;
  const {stringify} = JSON;
  JSON.stringify = (...args) => {
    written += 1;
    return stringify(...args);
  };
  const writtenAnew = [];
  try {
    // Data's names first fill what the writer keeps, then keep coming beside the code's own.
    for (let round = 0; round < 10; ++round) {
      writeJson(Object.fromEntries(Array.from({length: round === 0 ? 2500 : 500}, (_, at) => [`data ${round}:${at}`, at])));
      written = 0;
      writeJson(own);
      writtenAnew.push(written);
    }
  } finally {
    JSON.stringify = stringify;
  }
  assert.deepEqual(writtenAnew, [3, ...Array(9).fill(0)]);
});

test('a message of many texts written before is joined from them, never searched through whole', () => {
  const entry = new JsonText(messageJson({name: 'Pilot', data: 'x'.repeat(2000), long: 12345678901234567890n}));
  const message = {status: 0, topRanking: Array.from({length: 100}, () => entry), player: entry};
  // The length of every text that a pattern ran over while the message was encoded.
  const searched = [];
  const {exec} = RegExp.prototype;
  RegExp.prototype.exec = function (text) {
    searched.push(String(text).length);
    return exec.call(this, text);
  };
  let encoded;
  try {
    [encoded] = new parser.Encoder().encode({type: 2, nsp: '/', data: ['leaderboard', message]});
  } finally {
    RegExp.prototype.exec = exec;
  }
  assert.ok(encoded.length > 100 * 2000);
  assert.ok(searched.every((length) => length < 2000), `patterns ran over texts of ${Math.max(...searched)} characters`);
  assert.deepEqual(JSON.parse(encoded.slice(1))[1].topRanking[99].data, 'x'.repeat(2000));
});

serverTest('an answer carries its status, message and time, and a push or a profile read leaves only once its change is stored', async ({server, register}) => {
  const [sender, other] = [await register('device-a'), await register('device-b')];
  // Whether the server was still inside a transaction when each push went out.
  const pushedInTransaction = [];
  // A message leaves through a socket, or through a room, whose sender a namespace makes.
  const senders = [Socket.prototype, Object.getPrototypeOf(Namespace.prototype.to.call({adapter: {}}, 'a room'))];
  const emits = senders.map(({emit}) => emit);
  senders.forEach((sender, at) => {
    sender.emit = function (event, ...rest) {
      if (event === 'test_push') pushedInTransaction.push(server.db.inTransaction);
      return emits[at].call(this, event, ...rest);
    };
  });
  server.db.exec('CREATE TABLE pushed (code INTEGER)');
  // A push to another player and a write, then the answer, or a failure that undoes both.
  server.handle('test_change', {fail: (value) => value === true}, ({code}, {fail}) => {
    for (const session of server.online(Number(other.code))) session.send('test_push', {});
    server.db.prepare('INSERT INTO pushed VALUES (?)').run(code);
    // The profile read after the change is not kept past a rollback.
    server.accounts.update(code, {name: fail ? 'Undone' : 'Kept'});
    server.accounts.profile(code);
    if (fail) throw new Error('the change fails');
    return {message: undefined, code: String(code)};
  });
  try {
    const answer = await sender.ask('test_change', {fail: false});
    assert.deepEqual([answer.status, answer.message, answer.code], [0, 'Success', sender.code]);
    assert.ok(answer.timeServer > 0 && answer.localTimeString !== '');
    assert.equal((await sender.ask('test_change', {fail: true})).message, 'Error');
    await other.settle();
  } finally {
    senders.forEach((sender, at) => (sender.emit = emits[at]));
  }
  assert.deepEqual(pushedInTransaction, [false]);
  assert.equal(other.received.filter(({event}) => event === 'test_push').length, 1);
  assert.equal(server.db.prepare('SELECT count(*) FROM pushed').pluck().get(), 1);
  assert.equal((await other.ask('player_info', {code: sender.code})).player.name, 'Kept');
});

test('a request that runs without a transaction and uses the database fails its test; the heartbeat uses none', async () => {
  const asked = [];
  await assert.rejects(
    withServer(async ({server, register}) => {
      server.handle('test_unstored_read', {}, ({code}) => ({name: server.accounts.nameOf(code)}), {stored: false});
      const player = await register('unstored');
      await player.ask('ping_', {});
      asked.push(player.last('pong_'));
      for (const event of ['get_system_date', 'test_unstored_read']) asked.push(await player.ask(event, {}));
    }),
    (error) => error.message.includes('without a transaction') && /test_unstored_read/.test(JSON.stringify(error.actual)),
  );
  assert.deepEqual(asked.map(({status}) => status), [0, 0, 0]);
});

serverTest('a connect opens the login and pushes the configuration', async ({connect, operator}) => {
  await operator('calendar', {text: '2030-02-03T04:05:06'});
  const player = await connect();
  assert.equal(player.last('session_information').state, 1);
  assert.match(player.last('session_information').localTimeString, /^03\/02\/2030 04:05:\d\d$/);
  assert.equal(player.last('client_config').listGoldBet.length, 3);
  assert.deepEqual(player.last('version_config').configs, []);
});

serverTest('the token and the device id both give the saved game back', async ({connect, register}) => {
  const owner = await register('device-a');
  const data = '{ "unchanged" : 126486126486126487 }';
  const {player} = await owner.upload(7, {data, gold: 50, win: 99, country: 'XX', code: '5'});
  assert.deepEqual([player.win, player.country, player.code], [0, 'US', owner.code]);
  await owner.ask('update_resources', {type: 0, value: 900, sequence: 8});

  const byDevice = await (await connect()).ask('validate_device_id', {deviceId: 'device-a'});
  for (const token of [owner.token, byDevice.token]) {
    const login = await (await connect()).ask('validate_token', {token, code: owner.code});
    // A small update changes the save, not the sequence of the last upload.
    assert.deepEqual([login.status, login.sequence, login.player.gold, login.player.data], [0, 7, 900, data]);
    assert.doesNotMatch(JSON.stringify(login), /null/);
  }
});

serverTest('an older upload is answered with the stored game', async ({register}) => {
  await (await register('device-a')).upload(7, {gold: 50});
  const answer = await (await register('device-a')).upload(1, {gold: 0});
  assert.deepEqual([answer.forceUpdate, answer.sequence, answer.player.gold], [true, 7, 50]);
});

serverTest('64-bit values survive exactly', async ({register}) => {
  const owner = await register('device-a');
  const packets = [];
  owner.socket.io.engine.on('message', (packet) => packets.push(packet));
  owner.socket.io.engine.write('2["update_player",{"sequence":1,"player":{"data":"{}","levelValue":127486127486127486}}]');
  await owner.settle();
  assert.match(packets.join(), /"levelValue":127486127486127486[,}]/);
});

serverTest('nothing public opens or changes an account', async ({connect, register, operator}) => {
  const victim = await register('');
  await victim.upload(3, {gold: 50});
  const {socialToken, user} = await victim.ask('social_sign_up', {name: 'Victim', password: 'secret-1'});
  const link = {facebookId: user.id, facebookToken: socialToken, dataSyncType: 1};
  assert.equal((await victim.ask('facebook_connect', link)).status, 0);
  const before = await operator('account', {text: victim.code});

  const thief = await connect();
  const claim = {code: victim.code, facebookId: user.id, appCenterId: 'gc1', deviceId: '', token: ''};
  assert.equal((await thief.ask('validate_token', claim)).status, 2);
  for (const event of ['validate_device_id', 'validate_facebook_id', 'validate_app_center_id']) {
    const {status, player, token} = await thief.ask(event, claim);
    assert.deepEqual([status, player, token], [0, undefined, undefined], event);
  }
  for (const event of ['facebook_connect', 'app_center_connect']) {
    assert.equal((await thief.ask(event, claim)).status, 1, event);
  }
  assert.equal((await thief.upload(9, {code: victim.code})).status, 1, 'before the login');

  const own = await thief.ask('get_token', claim);
  assert.notEqual(own.code, victim.code);
  assert.equal((await thief.ask('validate_token', {...claim, token: own.token})).status, 2);
  assert.equal((await thief.ask('facebook_connect', claim)).status, 1);
  const thiefs = await thief.ask('social_sign_up', {name: 'Thief', password: 'secret-2'});
  const forged = {...claim, facebookToken: thiefs.socialToken, dataSyncType: 2};
  assert.equal((await thief.ask('facebook_connect', forged)).status, 1);
  assert.equal((await thief.ask('validate_facebook_id', forged)).player, undefined);
  await thief.upload(9, {code: victim.code});
  assert.equal(await operator('account', {text: victim.code}), before);
});

serverTest('no token or device id is stored in the clear', async ({register, folder}) => {
  const owner = await register('secret-device');
  await owner.ask('loading_time', {deviceId: 'secret-device'});
  for (const file of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, file));
    assert.ok(!bytes.includes(owner.token) && !bytes.includes('secret-device'), file);
  }
});

serverTest('bad messages leave the saved game as it was', async ({register, operator}) => {
  const owner = await register('device-a');
  await owner.upload(1, {gold: 50});
  const stored = async () => {
    const {sequence, player} = JSON.parse(await operator('account', {text: owner.code}));
    return [sequence, player.gold, player.data];
  };
  const before = await stored();

  for (const player of [{gold: 'much'}, {gold: 2 ** 31}, {data: ''}, {data: '[1'}, {data: 7}, {levelValue: 1e30}]) {
    assert.equal((await owner.upload(2, player)).status, 1, JSON.stringify(player));
  }
  for (const payload of [null, 5, [], {sequence: 2}, {sequence: 2, player: []}]) {
    assert.equal((await owner.ask('update_player', payload)).status, 1, JSON.stringify(payload));
  }
  const deep = '['.repeat(100000) + ']'.repeat(100000);
  for (const packet of ['2["update_player",{', `2["update_player",${deep}]`, 'x'.repeat(2 << 20), Buffer.of(1)]) {
    const {socket} = await register('device-a');
    socket.io.engine.write(packet);
    await once(socket, 'disconnect');
  }
  assert.deepEqual(await stored(), before);
});

serverTest('the operator reaches players and reads their reports', async ({url, register, operator}) => {
  const [first, second] = [await register('device-a'), await register('device-b')];
  await operator('toast', {text: 'Hello'});
  await operator('notice', {text: 'A gift', item: ['2:30'], to: first.code});
  await operator('force-update', {to: first.code, gem: '500'});
  await Promise.all([first.settle(), second.settle()]);
  assert.equal(second.last('toast_message').message, 'Hello');
  assert.equal(second.last('notify_message'), undefined);
  assert.deepEqual(first.last('notify_message').promotionItems, [{itemIndex: 2, volume: 30}]);
  const {gold, gem, vipPoint} = first.last('force_update');
  assert.deepEqual([gold, gem, vipPoint], [-1, 500, -1]);
  await assert.rejects(operator('force-update', {to: '5'}), /not online/);
  // The game's notice pays three rewards: a fourth would be lost.
  await assert.rejects(operator('notice', {text: 'Four gifts', item: ['1:1', '2:1', '3:1', '4:1'], to: first.code}), /at most 3/);
  await first.settle();
  assert.equal(first.last('notify_message').message, 'A gift');
  // A reward pays what its cell shows, whole: none takes from the purse, pays nothing or shows cut short. The
  // content check lays the most out in the cells (content/text/largest_counts.yaml).
  const {MOST_REWARD} = require('../lib/shape');
  const table = fs.readFileSync(path.join(__dirname, '..', '..', 'content', 'text', 'largest_counts.yaml'), 'utf8');
  assert.ok(table.includes(`\n  reward: ${MOST_REWARD}\n`), `the cells of rewards are laid out with ${MOST_REWARD}`);
  for (const volume of ['-500', '0', String(MOST_REWARD + 1), '2147483647', '1.5']) {
    await assert.rejects(operator('notice', {text: 'A gift', item: [`1:${volume}`], to: first.code}), /from 1 to 999999/, volume);
  }
  // Nor does one show a reward that the game pays nothing for: a card box, a clan's medal or chest, a random
  // card, or a key that it does not know.
  for (const key of ['0', '33', '40', '43', '47', '53', '999']) {
    await assert.rejects(operator('notice', {text: 'A gift', item: [`${key}:1`], to: first.code}), /pays nothing/, key);
  }
  await operator('notice', {text: 'The most', item: [`1:${MOST_REWARD}`, '6:3'], to: first.code});
  await first.settle();
  assert.deepEqual(first.last('notify_message').promotionItems, [{itemIndex: 1, volume: MOST_REWARD}, {itemIndex: 6, volume: 3}]);

  await first.ask('level_log', {level: 4, STATUS_PASS: 'pass'});
  assert.match(await operator('logs', {event: 'level_log'}), new RegExp(`^${first.code} level_log {"level":4,`));

  const withoutKey = http.request(`${url}/operator`, {method: 'POST', agent: false}).end('{"command":"logs"}');
  const [response] = await once(withoutKey, 'response');
  assert.equal(response.resume().statusCode, 404);
});

// An operator's text that players read holds as many characters and lines as its screen shows whole, an emoji
// counted as one, as the game counts them, and each line break a line; a longer one, or one with another control
// character, is refused with why, and goes to nobody, where it went to every player to be cut or shrunk past
// reading on his screen.
serverTest("the operator's texts that players read are bounded by what their screens show whole", async ({register, operator}) => {
  const player = await register('device-a');
  // Offers wait for the game's home screen.
  await player.ask('home_ok', {pvpVersion: 0});
  const cases = [
    ['toast', 400, 7, {}, 'toast_message'],
    ['speaker', 200, 1, {}, 'speaker'],
    ['notice', 400, 9, {}, 'notify_message'],
    ['feature', 400, 7, {}, 'new_feature_notify'],
    ['link-offer', 300, 6, {url: 'https://example.org/', gem: '5'}, 'rating_app'],
    ['mail', 400, 15, {to: player.code}, 'new_mail_notify'],
    ['offer', 400, 9, {url: '26,3'}, 'notify_message'],
  ];
  const linesOf = (count) => Array(count).fill('Hi').join('\n');
  for (const [command, most, lines, options, event] of cases) {
    const heard = () => player.received.filter((each) => each.event === event).length;
    const before = heard();
    for (const [refused, why] of [['🚀'.repeat(most + 1), `at most ${most} characters`], [linesOf(lines + 1), 'characters (in|on)'], ['Hi\u202e!', 'no control']]) {
      await assert.rejects(operator(command, {...options, text: refused}), new RegExp(why), command);
    }
    await operator(command, {...options, text: '🚀'.repeat(most)});
    await operator(command, {...options, text: linesOf(lines)});
    await player.settle();
    assert.equal(heard(), before + 2, command);
  }
  // The links, actions and pictures that they carry are short texts.
  for (const [command, option] of [['notice', 'url'], ['notice', 'image'], ['feature', 'url'], ['link-offer', 'url']]) {
    const options = {text: 'Hi', gem: '5', [option]: `https://example.org/${'a'.repeat(600)}`};
    await assert.rejects(operator(command, options), new RegExp(`--${option} is not a text`), `${command} --${option}`);
  }
  // A link offer pays what it says: one below nothing would take it.
  for (const currency of ['gold', 'gem']) {
    await assert.rejects(operator('link-offer', {text: 'Hi', [currency]: '-500'}), /below 0/, currency);
  }
});

test("the operator's notices have ids of their own, also when sent in one millisecond and after a restart", () =>
  withServer(async ({register, operator, restart}) => {
    const ids = [];
    for (const round of [1, 2]) {
      if (round === 2) await restart();
      // The calendar stands still, so every notice is sent in the same millisecond.
      const player = await register(`device-${round}`);
      try {
        await operator('notice', {text: 'One'});
        await operator('notice', {text: 'Two'});
        await player.settle();
        ids.push(...player.received.filter(({event}) => event === 'notify_message').map(({fields}) => fields.id));
      } finally {
        player.socket.close();
      }
    }
    assert.equal(ids.length, 4);
    assert.equal(new Set(ids).size, ids.length, String(ids));
  }, {practice: false, followGameClock: 1, calendar: '2030-03-06T10:00:00'}));

test('a restart loses nothing', async () => {
  const folder = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'korvane-restart-'));
  const {GameServer} = require('../lib/game_server');
  const {io} = require('socket.io-client');
  const session = async (body) => {
    const server = new GameServer(folder, {practicePilots: 5});
    const url = await server.listen(0, '127.0.0.1');
    const socket = io(url, {transports: ['websocket'], reconnection: false, forceNew: true});
    const ask = (event, fields) =>
      new Promise((resolve) => {
        socket.once(event, resolve);
        socket.emit(event, fields);
      });
    try {
      return await body(ask);
    } finally {
      socket.close();
      await server.close();
    }
  };
  try {
    const before = await session(async (ask) => {
      const {token, code} = await ask('get_token', {deviceId: 'device'});
      await ask('update_player', {sequence: 4, player: {data: '{"spinTickets":3}', gold: 70}});
      const {user} = await ask('social_sign_up', {name: 'Keeper', password: 'kept-password'});
      return {token, code, id: user.id};
    });
    await session(async (ask) => {
      const login = await ask('validate_token', {token: before.token, code: before.code});
      assert.deepEqual([login.status, login.sequence, login.player.gold], [0, 4, 70]);
      const signedIn = await ask('social_sign_in', {name: 'Keeper', password: 'kept-password'});
      assert.equal(signedIn.user.id, before.id);
    });
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
});

// A serving server's thread never cuts its log back, which would wait for the disk: once the log has been
// copied, the next commit writes it again from its start, leaving it the length that it had.
test("a serving server's commits reuse the copied log as long as it grew, never cutting it", async () => {
  const folder = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'korvane-log-'));
  const {GameServer} = require('../lib/game_server');
  const Database = require('better-sqlite3');
  const server = new GameServer(folder, {practice: false});
  const copier = new Database(path.join(folder, 'server.db'));
  try {
    await server.listen(0, '127.0.0.1');
    const wal = path.join(folder, 'server.db-wal');
    const grown = 8 * 1024 * 1024;
    server.db.exec('CREATE TABLE filler (text TEXT)');
    server.db.prepare('INSERT INTO filler VALUES (?)').run('x'.repeat(grown));
    const length = fs.statSync(wal).size;
    assert.ok(length > grown);
    // The whole log copied, by this connection or the server's copying thread.
    for (;;) {
      const [{busy, log, checkpointed}] = copier.pragma('wal_checkpoint(PASSIVE)');
      if (busy === 0 && log === checkpointed) break;
    }
    server.db.prepare('DELETE FROM filler').run();
    // Had the copying thread held a reader at that moment, the log would have grown instead.
    assert.ok(fs.statSync(wal).size >= length, `the log was cut to ${fs.statSync(wal).size} bytes`);
  } finally {
    copier.close();
    await server.close();
    fs.rmSync(folder, {recursive: true});
  }
});

// The times that players left in the same turn (here all but one, whom the server's close drops together)
// are stored 25 to a commit, so that thousands leaving at once hold the thread neither for a commit each nor
// for one that writes all; the one who closed his own connection before has his stored all the same.
test('players who leave together have the times they left stored a few commits for all, which the restart keeps', () => {
  const statements = [];
  let recording = false;
  const statementLog = (sql) => recording && statements.push(sql);
  return withServer(async ({server, register, restart}) => {
    const players = [];
    for (let at = 0; at < 28; ++at) players.push(await register(`leaver-${at}`));
    const [first] = players;
    first.socket.close();
    await until(() => server.accounts.get(Number(first.code)).lastDisconnectedDate !== 0);
    recording = true;
    const reopened = await restart();
    recording = false;
    // Of each write of a time, the transaction that it ran in, counted from 1, or 0 outside any.
    let begun = 0;
    let open = false;
    const transactions = [];
    for (const sql of statements) {
      if (sql === 'BEGIN') [begun, open] = [begun + 1, true];
      else if (sql === 'COMMIT' || sql === 'ROLLBACK') open = false;
      else if (/SET lastDisconnectedDate/.test(sql)) transactions.push(open ? begun : 0);
    }
    const inEach = [...new Set(transactions)].map((one) => transactions.filter((at) => at === one).length);
    assert.deepEqual({writes: transactions.length, outside: transactions.filter((at) => at === 0).length, inEach}, {writes: 27, outside: 0, inEach: [25, 2]});
    const stored = players.map(({code}) => reopened.accounts.get(Number(code)).lastDisconnectedDate);
    assert.ok(stored.every((time) => time > 0), String(stored));
  }, {practice: false, statementLog});
});

test('a server that follows the game clock answers with the time of the last barrier, and stands still between', () =>
  withServer(
    async ({connect, operator}) => {
      const player = await connect();
      const dateAt = async (clock) => {
        await player.socket.emitWithAck('barrier', clock);
        return (await player.ask('get_system_date', {})).localTimeString;
      };
      assert.equal(await dateAt('2031-05-06T07:08:09.500'), '06/05/2031 07:08:09');
      await new Promise((resolve) => setTimeout(resolve, 1100));
      assert.equal((await player.ask('get_system_date', {})).localTimeString, '06/05/2031 07:08:09');
      assert.equal(await dateAt('not a time'), '06/05/2031 07:08:09');
      // The operator's calendar sets it ahead of the game's clock, which moves it on from there.
      await operator('calendar', {text: '2031-05-07T00:00:00'});
      assert.equal((await player.ask('get_system_date', {})).localTimeString, '07/05/2031 00:00:00');
      assert.equal(await dateAt('2031-05-06T07:08:11.500'), '07/05/2031 00:00:02');
      // A word of the clock without an acknowledgement, as a game sends before a request, moves it as well.
      player.socket.emit('barrier', '2031-05-06T07:08:20.500');
      assert.equal((await player.ask('get_system_date', {})).localTimeString, '07/05/2031 00:00:11');
    },
    // The calendar of the real server, which only the game's clock stops.
    {followGameClock: 1, stillCalendar: false},
  ));

// A game that comes back to a server that was down meanwhile hears its first message, the login's opening with
// the server's time, before any word of its clock: the handshake says that clock, or the day that had turned in
// the game turned back at the server's old second.
test('a server that follows the game clock takes it from the handshake, before the first message', () =>
  withServer(
    async ({connect}) => {
      const player = await connect({clock: '2031-05-07T00:00:03.250'});
      assert.equal(player.last('session_information')?.localTimeString, '07/05/2031 00:00:03');
      const stranger = await connect({clock: 'not a time'});
      assert.equal(stranger.last('session_information')?.localTimeString, '07/05/2031 00:00:03');
    },
    {followGameClock: 1, stillCalendar: false, calendar: '2031-05-06T23:58:00'},
  ));

// A test's calendar stands exactly where it is set, however long its server took to open: one that stood a few
// milliseconds on put the seconds that a test moves it by across a whole second, and a match of 42 seconds ran 43.
test('a still calendar stands at the second that it is set to, on a machine that takes its time', async () => {
  const folder = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'korvane-still-'));
  const {GameServer} = require('../lib/game_server');
  const wall = Date.now;
  let slowed = 0;
  // Each look at the machine's clock finds it a few milliseconds on, as a busy machine does.
  Date.now = () => wall() + (slowed += 7);
  let server;
  try {
    server = new GameServer(folder, {practice: false, stillCalendar: true, calendar: '2029-05-09T12:00:00'});
  } finally {
    Date.now = wall;
  }
  try {
    assert.equal(server.calendar.now(), Date.parse('2029-05-09T12:00:00'));
  } finally {
    await server.close();
    fs.rmSync(folder, {recursive: true});
  }
});

serverTest("the calendar advanced to a time that has passed stays where it is", async ({connect, operator}) => {
  await operator('calendar', {text: '2030-02-03T04:05:06'});
  assert.match(await operator('advance', {text: '2030-02-03T04:00:00'}), /^03\/02\/2030 04:05:\d\d$/);
  assert.match(await operator('advance', {text: '2030-02-04T00:00:00'}), /^04\/02\/2030 00:00:\d\d$/);
  const player = await connect();
  assert.match(player.last('session_information').localTimeString, /^04\/02\/2030 00:00:\d\d$/);
});

serverTest('a server of its own clock keeps it, whatever a barrier says', async ({connect, operator}) => {
  await operator('calendar', {text: '2030-02-03T04:05:06'});
  const player = await connect();
  await player.socket.emitWithAck('barrier', '2031-05-06T07:08:09.500');
  assert.match((await player.ask('get_system_date', {})).localTimeString, /^03\/02\/2030 04:05:\d\d$/);
});

test("a seeded server draws the same codes and shop stock in every run, and another seed others", async () => {
  const firstDraws = async (drawSeed) => {
    let drawn;
    await withServer(
      async ({register}) => {
        const player = await register('device-a');
        const {shop} = await player.ask('my_random_shop', {});
        drawn = {code: player.code, stock: shop.shopItems.map(({id, quantity, sale}) => [id, quantity, sale])};
      },
      {drawSeed, practice: false},
    );
    return drawn;
  };
  const first = await firstDraws(7);
  assert.deepEqual(await firstDraws(7), first);
  assert.notDeepEqual(await firstDraws(8), first);
});

test('a server that holds answers holds what a handler sends to its requester as it holds the answer, keeps his later messages behind it, holds nothing sent to others, and sends all in order once released', () =>
  withServer(async ({server, register, operator}) => {
    const [asker, other] = [await register('device-a'), await register('device-b')];
    const asked = () => asker.received.filter(({event}) => event.startsWith('test_')).map(({event}) => event);
    // The purchase's way: no answer of its own, but a message of another event to the requester.
    server.handle('test_sent_itself', {}, (session) => {
      session.send('test_own_answer', {});
      for (const one of server.online(Number(other.code))) one.send('test_push', {});
    }, {answers: false});
    server.handle('test_returned', {}, () => ({}));
    assert.equal(await operator('answers', {text: 'hold'}), 'holding answers');
    asker.received = [];
    asker.socket.emit('test_sent_itself', {});
    asker.socket.emit('test_returned', {});
    await asker.settle();
    // A push from the server's own clock, such as a room that fills, does not overtake what waits.
    for (const one of server.online(Number(asker.code))) one.send('test_later', {});
    await asker.settle();
    await other.settle();
    assert.deepEqual(asked(), []);
    assert.equal(other.received.filter(({event}) => event === 'test_push').length, 1);
    assert.equal(await operator('answers', {text: 'release'}), 'released 3 messages');
    await asker.settle();
    assert.deepEqual(asked(), ['test_own_answer', 'test_returned', 'test_later']);
    // Released, it answers at once again.
    asker.socket.emit('test_returned', {});
    await asker.settle();
    assert.equal(asked().length, 4);
  }, {answerHolds: 1}));

test('only a test server holds answers', () =>
  withServer(async ({operator}) => {
    await assert.rejects(operator('answers', {text: 'hold'}), /there is no command "answers"/);
  }));

// A message to many is written to each connection in its list once, however often the list names it, and a room's
// to each member; a connection gone since its session was taken hears neither.
test('a message to many and a message to a room reach each of their connections once, and none that is gone', () =>
  withServer(async ({server, register}) => {
    const [one, two, gone] = [await register('device-a'), await register('device-b'), await register('device-c')];
    const [first, second, third] = [one, two, gone].map(({code}) => server.online(Number(code))[0]);
    for (const session of [second, third]) session.join('test_room');
    gone.socket.disconnect();
    await until(() => server.online(Number(gone.code)).length === 0);
    for (const player of [one, two, gone]) player.received = [];
    Session.sendToAll([first, first, second, third], 'test_many', {});
    server.sendToRoom('test_room', 'test_line', {});
    for (const player of [one, two]) await player.settle();
    const heard = (player) => player.received.map(({event}) => event).filter((event) => event.startsWith('test_'));
    assert.deepEqual(heard(one), ['test_many']);
    assert.deepEqual(heard(two), ['test_many', 'test_line']);
    assert.deepEqual(heard(gone), []);
  }));

// The server's own clocks stop with it: a closed server runs nothing, and holds nothing of its own alive.
test('a server that closes leaves none of its intervals running', async () => {
  const running = new Set();
  const {setInterval: set, clearInterval: clear, clearTimeout: clearTimer} = globalThis;
  globalThis.setInterval = (...values) => {
    const timer = set(...values);
    running.add(timer);
    return timer;
  };
  // Either clears an interval.
  for (const [name, original] of [['clearInterval', clear], ['clearTimeout', clearTimer]]) {
    globalThis[name] = (timer) => {
      running.delete(timer);
      return original(timer);
    };
  }
  try {
    await withServer(async () => {});
  } finally {
    Object.assign(globalThis, {setInterval: set, clearInterval: clear, clearTimeout: clearTimer});
  }
  const left = running.size;
  for (const timer of running) clear(timer);
  assert.equal(left, 0);
});
