'use strict';
const assert = require('node:assert/strict');
const {once} = require('node:events');
const {io} = require('socket.io-client');
const {Log} = require('../lib/log');
const {test, withAddressesOfQuery, withServer} = require('./harness');

const NO_PILOTS = {practice: false};

// Runs `body` with console.error's lines gathered, and returns them.
async function logOf(body) {
  const lines = [];
  const error = console.error;
  console.error = (...parts) => lines.push(parts.join(' '));
  try {
    await body();
  } finally {
    console.error = error;
  }
  return lines;
}

// The lines of one address are bounded over time, not by connection: reconnecting renews nothing, and what is
// dropped is counted in one line (at the latest when the server closes). The log as a whole is bounded in bytes.
for (const {name, settings, connections, events, logged, summary} of [
  {name: 'from one connection', settings: {}, connections: 1, events: 40, logged: 20, summary: /^20 more lines of loopback were not logged$/},
  {name: 'from one address that reconnects', settings: {}, connections: 5, events: 10, logged: 20, summary: /^30 more lines of loopback were not logged$/},
  {
    name: "past its share of the log's bytes",
    settings: {logLinesPerAddressPerMinute: 0, logBytesPerMinute: 88000},
    connections: 2,
    events: 40,
    // Lines of some 100 bytes, of which one address spends a 33rd of the addresses' share.
    logged: (88000 * 0.75) / 33 / 100,
    summary: /^\d+ more lines of loopback were not logged$/,
  },
]) {
  test(`unknown events from a guest are logged as a short prefix, a few of them, and counted: ${name}`, async () => {
    const lines = await logOf(() =>
      withServer(async ({connect, server}) => {
        for (let connection = 0; connection < connections; connection++) {
          const guest = await connect();
          for (let event = 0; event < events; event++) guest.socket.emit(`${event}`.padEnd(4000, 'x'), {});
          await guest.settle();
          const closed = once(server, 'disconnect');
          guest.socket.disconnect();
          await closed;
        }
      }, {...NO_PILOTS, ...settings}),
    );
    const named = lines.filter((line) => line.startsWith('no feature handles'));
    assert.ok(named.length <= logged && named.length >= logged / 2, `${named.length} lines logged`);
    assert.ok(named.every((line) => line.length < 200), `a line of ${Math.max(...named.map((line) => line.length))} characters`);
    assert.ok(lines.some((line) => summary.test(line)), lines.slice(-2).join('\n'));
  });
}

// The world's lines fill only their share of the whole log: what the server says of itself, such as the stack of
// a request that failed, not for what it asked but for a fault of the server, still has room while the
// addresses' lines are dropped. Each row is [what the server logs, how, the lines expected of it].
const FAILURE = 'fails on purpose';
for (const [what, logSome, expected] of [
  ['its own lines', ({server}) => {
    for (let line = 0; line < 3; line++) server.log(`the server's own line ${line}`);
  }, [0, 1, 2].map((line) => `the server's own line ${line}`)],
  ["the stack of a guest's request that failed", async ({guest}) => {
    guest.socket.emit(FAILURE, {});
    await guest.settle();
  }, [`refused "${FAILURE}" of a guest at loopback: Error: on purpose\n    at the handler`]],
]) {
  test(`the server's own lines are logged once the addresses' lines have filled theirs: ${what}`, async () => {
    const lines = await logOf(() =>
      withServer(async ({connect, server}) => {
        server.handleGuest(FAILURE, {}, () => {
          throw Object.assign(new Error('on purpose'), {stack: 'Error: on purpose\n    at the handler'});
        });
        const guest = await connect();
        for (let event = 0; event < 40; event++) guest.socket.emit(`${event}`.padEnd(4000, 'x'), {});
        await guest.settle();
        await logSome({server, guest});
      }, {...NO_PILOTS, logLinesPerAddressPerMinute: 0, logBytesPerMinute: 2000}),
    );
    const named = lines.filter((line) => line.startsWith('no feature handles'));
    assert.ok(named.length > 0 && named.length < 40, `${named.length} of the guest's lines logged`);
    assert.deepEqual(lines.filter((line) => expected.some((one) => line.startsWith(one.slice(0, 20)))), expected);
  });
}

// What was dropped of each address is said in the addresses' share too: many addresses, each past its lines of a
// minute, would otherwise fill the whole log with their counts, and the server's own lines with it.
test("the counts of many addresses' dropped lines leave the server's own lines room", () => {
  const written = [];
  const log = new Log({logLinesPerAddressPerMinute: 1, logBytesPerMinute: 4000}, (text) => written.push(text));
  for (let at = 0; at < 100; at++) {
    const address = `10.0.0.${at}`;
    for (let line = 0; line < 2; line++) log.line(`a line of ${address}`, address);
  }
  log.flush();
  log.line("the server's own line");
  log.flush();
  assert.ok(written.includes("the server's own line"));
  assert.ok(written.some((line) => /^1 more line of 10\.0\.0\.\d+ was not logged$/.test(line)), 'some counts are said');
});

// What was dropped is said in words that agree with its counts, of one line or byte and of more. Each row is
// [the lines of one address, the server's own lines, the log's bytes a minute, what is said].
test('the counts of dropped lines agree with their words', () => {
  for (const [ofAddress, own, bytes, said] of [
    [2, 0, 4000, ['1 more line of 10.0.0.1 was not logged']],
    [4, 0, 4000, ['3 more lines of 10.0.0.1 were not logged']],
    [0, 2, 2, ['the log was full: 1 line of 2 bytes was not logged']],
    [0, 3, 2, ['the log was full: 2 lines of 4 bytes were not logged']],
    [0, 2, 1, ['the log was full: 1 line of 1 byte was not logged']],
  ]) {
    const written = [];
    const log = new Log({logLinesPerAddressPerMinute: 1, logBytesPerMinute: bytes}, (text) => written.push(text));
    for (let line = 0; line < ofAddress; line++) log.line('a', '10.0.0.1');
    for (let line = 0; line < own; line++) log.line(bytes === 1 ? '' : 'a');
    log.flush();
    assert.deepEqual(written.slice(1), said, said[0]);
  }
});

// A few addresses that spend all their lines, long ones first and then short ones to fill what is left, leave
// room for the line of an address that spent little and for the server's own: the addresses' share of the log
// is split as it runs low, those that spent most stopping first. [what, the flooding addresses, the bytes of
// their long lines, whether the server's fault met in their requests wrote them]
const QUIET_LINE = 'a line of a quiet address '.padEnd(100, '.');
const OWN_LINE = "the server's own line ".padEnd(100, '.');
for (const [what, flooders, bytes, serversFault] of [
  ['5 addresses', Array.from({length: 5}, (_, at) => `10.1.0.${at}`), 4000, false],
  ['30 addresses', Array.from({length: 30}, (_, at) => `10.2.0.${at}`), 400, false],
  ['the /64s of 12 /48s', Array.from({length: 96}, (_, at) => `2001:db8:${at % 12}:${at}::/64`), 1000, false],
  ["5 addresses whose requests met the server's fault", Array.from({length: 5}, (_, at) => `10.3.0.${at}`), 4000, true],
]) {
  test(`${what} that spend all their lines leave the log room for others' lines and the server's own`, () => {
    const written = [];
    const log = new Log({logLinesPerAddressPerMinute: 20, logBytesPerMinute: 64 * 1024}, (text) => written.push(text));
    for (let round = 0; round < 20; round++) {
      for (const address of flooders) log.line(`${address} `.padEnd(round < 10 ? bytes : 64, 'x'), address, serversFault);
    }
    log.line(QUIET_LINE, '192.0.2.1');
    log.line(OWN_LINE);
    assert.ok(written.includes(QUIET_LINE), `${written.length} lines written`);
    assert.ok(written.includes(OWN_LINE));
  });
}

// The addresses that the log remembers are bounded, the rest sharing one allowance: the /64s of a few /48s, each
// remembered for its own lines, filled them within a minute, so that every address that came after shared the
// one allowance that the /48s' next /64s had spent, and a quiet address's line was dropped. Past the bound a
// /64 is forgotten before any other address, its /48 still holding its lines to the /48's.
test("the /64s of a few /48s that fill the addresses remembered leave a quiet address's line logged", () => {
  const written = [];
  const log = new Log({logLinesPerAddressPerMinute: 20, logBytesPerMinute: 1e9}, (text) => written.push(text));
  for (let site = 0; site < 30; site++) {
    for (let host = 0; host < 8 * 20; host++) log.line(`a line of a stranger ${site}:${host}`, `2001:db8:${site}:${host}::/64`);
  }
  log.line(QUIET_LINE, '192.0.2.1');
  assert.ok(written.includes(QUIET_LINE), `${written.length} lines written`);
});

test('one address keeps only so many connections open', () =>
  withServer(
    async ({connect, server}) => {
      const open = [await connect(), await connect(), await connect()];
      const refused = await logOf(() => assert.rejects(connect()));
      assert.equal(refused.filter((line) => line.startsWith('refusing connections')).length, 1);
      assert.ok(open.every((player) => player.socket.connected));
      const closed = once(server, 'disconnect');
      open[0].socket.disconnect();
      await closed;
      await (await connect()).settle();
    },
    {...NO_PILOTS, connectionsPerAddress: 3},
  ));

test('refused achievements are counted, and only the first few logged', async () => {
  const lines = await logOf(() =>
    withServer(async ({register, operator}) => {
      const player = await register('device');
      for (let index = 100; index < 140; index++) player.socket.emit('update_achievement', {index, value: 1, sequence: 1});
      player.socket.emit('update_achievement', {index: 2, value: 7, sequence: 1});
      await player.settle();
      assert.equal(player.last('update_achievement'), undefined, 'nothing is answered');
      assert.deepEqual(JSON.parse(await operator('achievements', {text: player.code})).achievements, {2: 7});
    }, NO_PILOTS),
  );
  assert.equal(lines.filter((line) => line.includes('update_achievement')).length, 20);
  assert.ok(lines.some((line) => /^20 more lines of loopback were not logged$/.test(line)), lines.slice(-2).join('\n'));
});

// The updates of a saved game that are dropped are logged as their player's address may have lines logged,
// not up to a count for the whole server that one player spends for everyone.
test("a player's dropped updates are logged as his address allows, and another's still are", async () => {
  const codes = {};
  const lines = await logOf(() =>
    withAddressesOfQuery(() =>
      withServer(async ({register}) => {
        const [flooder, other] = [await register('flooder', {from: '198.51.100.4'}), await register('other', {from: '198.51.100.5'})];
        Object.assign(codes, {flooder: flooder.code, other: other.code});
        for (let at = 0; at < 40; at++) flooder.socket.emit('update_resources', {type: 9, value: at, sequence: 1, why: '', where: ''});
        await flooder.settle();
        other.socket.emit('update_selected', {selectedShip: 99, chosenEngines: []});
        await other.settle();
      }, NO_PILOTS)),
  );
  const dropped = (code) => lines.filter((line) => line.startsWith(`dropped "update_`) && line.includes(` of ${code}: `));
  assert.equal(dropped(codes.flooder).length, 20);
  assert.deepEqual(dropped(codes.other), [`dropped "update_selected" of ${codes.other}: ship 99`]);
  assert.ok(lines.some((line) => /^20 more lines of 198\.51\.100\.4 were not logged$/.test(line)), lines.slice(-2).join('\n'));
});

// What a client sends reaches the log only as a short quoted text, on the line of the fault: a value that
// breaks the line cannot write a line of its own, and a long one cannot fill the log. A line that an address
// causes is cut to a bound whatever its writer put in it. `send` makes the row's fault; its line starts with
// `starts` and is at most `most` characters.
const FORGED = '\nrefusing connections of 203.0.113.9 for 60000 ms: a forged line';
const sampleClient = (url) => io(url, {path: '/korvane-trelon/', transports: ['websocket'], reconnection: false, forceNew: true});
for (const {name, starts, most, send} of [
  {name: 'an unknown event', starts: 'no feature handles', most: 200, send: async ({connect}) => {
    const guest = await connect();
    guest.socket.emit(`x${FORGED}`.padEnd(4000, 'x'), {});
    await guest.settle();
  }},
  ...[['score', {score: `x${FORGED}`.padEnd(100000, 'x')}], ['leaderboard', {by: `x${FORGED}`.padEnd(100000, 'x')}]].map(([event, fields]) => ({
    name: `a sample match client's ${event}`,
    starts: `trelon: "${event}"`,
    most: 200,
    send: async ({url}) => {
      const client = sampleClient(url);
      try {
        await new Promise((resolve) => client.once('get_token', resolve).emit('get_token'));
        client.emit(event, fields);
        await client.emitWithAck('barrier');
      } finally {
        client.close();
      }
    },
  })),
  {name: "any line of an address's", starts: 'a long line', most: 2200, send: async ({server}) => server.log('a long line '.padEnd(100000, 'x'), '198.51.100.7')},
]) {
  test(`a client's text reaches the log short and on one line: ${name}`, async () => {
    const lines = await logOf(() => withServer(send, NO_PILOTS));
    const own = lines.filter((line) => line.startsWith(starts));
    assert.equal(own.length, 1, lines.join('\n').slice(0, 2000));
    assert.ok(own[0].length <= most, `a line of ${own[0].length} characters`);
    assert.deepEqual(lines.filter((line) => /[\r\n]/.test(line)), [], 'a line broken by what a client sent');
  });
}
