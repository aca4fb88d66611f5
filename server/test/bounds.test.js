'use strict';
// What waits for a reader that does not read, over the game's sockets and over HTTP, stays bounded, and the
// others are answered beside it.
const assert = require('node:assert/strict');
const {once} = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const path = require('node:path');
const v8 = require('node:v8');
const vm = require('node:vm');
const {mock} = require('node:test');
const {text} = require('node:stream/consumers');
const {Socket} = require('socket.io-client');
const {heldClock, test, until, waitFor, withAddressesOfQuery, withServer} = require('./harness');
const {ENGINE_SLOTS, ENGINE_TEXT, ENGINE_TYPES, MOST_DEVICE_TYPES} = require('../lib/public_save');

v8.setFlagsFromString('--expose-gc');
const collectGarbage = vm.runInNewContext('gc');
const NO_PILOTS = {practice: false};
const MIB = 1024 * 1024;

// The bytes that the process keeps, once its garbage is gone.
function keptBytes() {
  collectGarbage();
  const {heapUsed, external} = process.memoryUsage();
  return heapUsed + external;
}

function residentBytes() {
  collectGarbage();
  return process.memoryUsage().rss;
}

const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];

// Timed on the machine's clock, whatever the server's does.
const wallNow = performance.now.bind(performance);
async function pingTimes(player, count) {
  const times = [];
  for (let ping = 0; ping < count; ping++) {
    const start = wallNow();
    await player.ask('get_system_time', {});
    times.push(wallNow() - start);
  }
  return times;
}

test('a connection that stops reading is not answered past its bound, and once it reads it has every answer', () =>
  withServer(async ({server, register}) => {
    const reader = await register('reader');
    const other = await register('other');
    const letter = 'x'.repeat(1000);
    server.transaction(() => {
      for (let at = 0; at < 100; at++) server.mail.send(Number(reader.code), {message: `${at} ${letter}`});
    })();
    const mailbox = JSON.stringify(await reader.ask('korvane_mail', {})).length;
    let answered = 0;
    reader.socket.on('korvane_mail', () => answered++);
    const quiet = median(await pingTimes(other, 10));
    const before = keptBytes();
    const transport = reader.socket.io.engine.transport.ws._socket;
    transport.pause();
    const asked = 300;
    for (let at = 0; at < asked; at++) reader.socket.emit('korvane_mail', {});
    // Long enough for the server to answer them all at its rate, were it to.
    const busy = median(await pingTimes(other, 60));
    const grown = keptBytes() - before;
    console.log(`others' median ping ${quiet.toFixed(1)} -> ${busy.toFixed(1)} ms; kept ${(grown / MIB).toFixed(1)} MiB more`);
    assert.ok(grown < (asked * mailbox) / 8, `${grown} bytes more kept for ${asked} answers of ${mailbox}`);
    const {most} = server.unsentBytes();
    assert.ok(most <= server.settings.unsentBytesPerConnection + 2 * mailbox, `${most} bytes waited to be written`);
    transport.resume();
    await reader.settle();
    assert.equal(answered, asked);
    assert.equal(server.unsentBytes().now, 0);
  }, NO_PILOTS));

// Past the bound of its address or of all, the connection that has the most unsent is cut off, and one that
// reads beside it goes on.
for (const [which, bounds] of [
  ['its address', {unsentBytesPerAddress: 2 * MIB}],
  ['all', {unsentBytes: 2 * MIB}],
]) {
  test(`a connection that stops reading is cut off past the unsent bound of ${which}`, {timeout: 60000}, () =>
    withServer(
      async ({server, register}) => {
        const reader = await register('reader');
        const other = await register('other');
        server.transaction(() => {
          for (let at = 0; at < 100; at++) server.mail.send(Number(reader.code), {message: `${at} ${'x'.repeat(1000)}`});
        })();
        const cut = new Promise((resolve) => server.once('disconnect', resolve));
        reader.socket.io.engine.transport.ws._socket.pause();
        for (let at = 0; at < 300; at++) reader.socket.emit('korvane_mail', {});
        assert.equal(String((await cut).code), reader.code);
        assert.ok(server.unsentBytes().most <= 2 * MIB + 200 * 1024, `${server.unsentBytes().most} bytes waited to be written`);
        assert.notEqual(await other.ask('get_system_time', {}), undefined);
      },
      {...NO_PILOTS, unsentBytesPerConnection: 64 * MIB, ...bounds},
    ));
}

// A guest on one of the loopback addresses, which on Linux are all this machine's, and which all count as one.
function connectFrom(url, localAddress) {
  const {io} = require('socket.io-client');
  const socket = io(url, {transports: ['websocket'], reconnection: false, forceNew: true, localAddress});
  const ended = new Promise((resolve) => socket.once('disconnect', () => resolve('closed')));
  const settled = () => Promise.race([socket.emitWithAck('barrier').then(() => 'open'), ended]);
  return {socket, settled};
}

// Many connections each send large messages faster than their rate, or only two each, the second of which
// would be read since its connection holds nothing. Past a bound, and the little more that quiet connections
// may bring, none is read, so what waits stays within them, the read that crossed them, and the message with
// the start of the next that came in its last read. Messages that have begun and wait to be read on are cut
// back to the bound, the connection holding the most of them first; every message of those left is handled
// in the end, and then nothing waits.
const BOUND = 256 * 1024;
const MESSAGE = 64 * 1024;
const PACKET = MESSAGE + 64;
const QUIET = 64 * 1024;
// What one read of the system brings before the bound is looked at again.
const READ = 64 * 1024;
for (const [which, bounds] of [
  ['one address', {queuedBytesPerAddress: BOUND, queuedBytes: 64 * BOUND}],
  ['all together', {queuedBytesPerAddress: 64 * BOUND, queuedBytes: BOUND}],
]) {
  // With the rate and burst of these, the first message of each of the 60 takes its burst, and the second
  // waits for the rate.
  for (const {senders, messages, rate} of [{senders: 8, messages: 16, rate: 1000}, {senders: 60, messages: 2, rate: 20}]) {
    test(`the bytes that wait are bounded for ${which}, with ${senders} connections of ${messages} messages`, () =>
      withServer(
        async ({url, server}) => {
          const opened = Array.from({length: senders}, (_, at) => connectFrom(url, `127.0.0.${2 + (at % 4)}`));
          try {
            assert.ok((await Promise.all(opened.map(({settled}) => settled()))).every((state) => state === 'open'));
            const report = {level: 1, text: 'x'.repeat(MESSAGE)};
            for (const {socket} of opened) for (let message = 0; message < messages; message++) socket.emit('level_log', report);
            const states = await Promise.all(opened.map(({settled}) => settled()));
            console.log(`${states.filter((state) => state === 'closed').length} of ${senders} cut off`);
            assert.ok(states.includes('open'), 'every connection was cut off');
            const {now, most} = server.queuedBytes();
            assert.equal(now, 0);
            assert.ok(most > BOUND / 2, `only ${most} bytes waited`);
            assert.ok(most <= BOUND + QUIET + READ + PACKET + READ, `${most} bytes waited`);
          } finally {
            for (const {socket} of opened) socket.close();
          }
        },
        {...NO_PILOTS, connectionsPerAddress: 100, messagesPerSecond: rate, messageBurst: Math.min(rate, 100), quietQueuedBytes: QUIET, ...bounds},
      ));
  }
}

// Plain requests to the paths of the Socket.IO endpoints, which games only upgrade, are held to the same limits.
const HTTP_PATHS = ['/tables.json', '/socket.io/?EIO=4&transport=polling', '/korvane-trelon/?EIO=4&transport=polling'];

test('HTTP connections count to their address with the sockets', () =>
  withServer(
    async ({url, register}) => {
      await register('a');
      await register('b');
      const agent = new http.Agent({keepAlive: true, maxSockets: 1});
      try {
        assert.equal((await fetch(`${url}/config.txt`, {}, agent)).status, 200);
        for (const path of HTTP_PATHS) assert.equal((await fetch(`${url}${path}`, {}, false)).status, 503, path);
      } finally {
        agent.destroy();
      }
    },
    {...NO_PILOTS, connectionsPerAddress: 3},
  ));

// The operator's command comes from this machine, whose local games share the loopback's one address: once
// they fill its count, his command is still answered, where anyone else's request on a connection beyond the
// limit is refused. Each row fills the count of 3 with what it opens, and resolves to what closes them.
for (const [what, fill] of [
  [
    'games',
    async ({register}) => {
      const games = await Promise.all(['a', 'b', 'c'].map((device) => register(device)));
      return () => games.forEach((game) => game.socket.close());
    },
  ],
  [
    'HTTP clients that keep their connections',
    async ({url}) => {
      const agents = Array.from({length: 3}, () => new http.Agent({keepAlive: true, maxSockets: 1}));
      for (const agent of agents) assert.equal((await fetch(`${url}/config.txt`, {}, agent)).status, 200);
      return () => agents.forEach((agent) => agent.destroy());
    },
  ],
]) {
  test(`the operator's command is answered while ${what} fill the loopback's count`, () =>
    withServer(
      async (server) => {
        const close = await fill(server);
        try {
          assert.equal((await fetch(`${server.url}/config.txt`, {}, false)).status, 503);
          assert.match(await server.operator('status'), /connections/);
        } finally {
          close();
        }
      },
      {...NO_PILOTS, connectionsPerAddress: 3},
    ));
}

// A bundle of tables as the operator publishes it.
async function publishTables(folder, operator, bytes) {
  const file = path.join(folder, 'bundle.json');
  fs.writeFileSync(file, JSON.stringify({filler: 'x'.repeat(bytes)}));
  await operator('tables', {text: file});
}

function fetch(url, headers = {}, agent = undefined) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers, agent}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, etag: response.headers.etag, body: Buffer.concat(chunks).toString()}));
    }).on('error', reject);
  });
}

test('the tables bundle is kept from its publication, and a game that has it is told so', () => {
  const statements = [];
  return withServer(
    async ({url, folder, operator}) => {
      await publishTables(folder, operator, 1000);
      statements.length = 0;
      const first = await fetch(`${url}/tables.json`);
      assert.equal(first.status, 200);
      assert.deepEqual(statements, [], 'the bundle is not read from the database');
      assert.deepEqual(await fetch(`${url}/tables.json`, {'if-none-match': first.etag}), {status: 304, etag: first.etag, body: ''});
      await publishTables(folder, operator, 2000);
      const second = await fetch(`${url}/tables.json`, {'if-none-match': first.etag});
      assert.equal(second.status, 200);
      assert.notEqual(second.etag, first.etag);
      assert.match(second.body, /x{2000}/);
    },
    {...NO_PILOTS, statementLog: (sql) => statements.push(sql)},
  );
});

// Opens a TCP connection that sends `requests` and reads nothing until `firstLine()` is asked, which resolves to
// the status line of its first answer, or to 'closed' if the connection closed without one.
function pipeliner(port, requests) {
  const socket = net.connect(port, '127.0.0.1');
  socket.on('error', () => {});
  return pipelinerOf(socket, requests);
}

// The same on a connection that is open already.
function pipelinerOf(socket, requests) {
  socket.pause();
  const written = new Promise((resolve) => socket.write(requests, resolve));
  const firstLine = () =>
    new Promise((resolve) => {
      socket.once('data', (chunk) => resolve(chunk.toString('latin1').split('\r\n')[0]));
      socket.once('close', () => resolve('closed'));
      socket.resume();
    });
  return {socket, written, firstLine};
}

// Many connections of one address pipeline requests for a bundle larger than what the system takes of an
// answer on the loopback, and never read: those beyond the address's limit are answered 503, the others hold
// one answer each without a copy of it, and a player beside them is answered all the while.
test('HTTP clients that pipeline and never read are held to their address\'s connections, without a copy of the answer', () => {
  const limit = 10;
  return withServer(
    async ({url, folder, operator, register}) => {
      const bundle = 8 * MIB;
      await publishTables(folder, operator, bundle);
      // The player's connection counts to the same address, the loopback.
      const other = await register('other');
      const {port} = new URL(url);
      const before = keptBytes();
      const clients = Array.from({length: 3 * limit}, () => pipeliner(port, 'GET /tables.json HTTP/1.1\r\nHost: x\r\n\r\n'.repeat(8)));
      try {
        await Promise.all(clients.map(({written}) => written));
        const pings = 20;
        assert.equal((await pingTimes(other, pings)).length, pings);
        const grown = keptBytes() - before;
        console.log(`${(grown / MIB).toFixed(1)} MiB more kept for ${clients.length} clients of ${bundle / MIB} MiB answers`);
        assert.ok(grown < 2 * bundle, `${grown} bytes more kept`);
        const lines = await Promise.all(clients.map(({firstLine}) => firstLine()));
        // Those beyond the limit are answered 503, or closed at once beyond twice the limit.
        const refused = lines.filter((line) => line.startsWith('HTTP/1.1 503') || line === 'closed').length;
        const answered = lines.filter((line) => line.startsWith('HTTP/1.1 200')).length;
        assert.deepEqual({refused, answered}, {refused: clients.length - (limit - 1), answered: limit - 1});
      } finally {
        for (const {socket} of clients) socket.destroy();
      }
    },
    {...NO_PILOTS, connectionsPerAddress: limit},
  );
});

// Connections that never ask for anything hold a descriptor each until their first request: of an address's
// connections beyond its limit, as many again are held to be refused at their first request, and the rest are
// closed at once.
test('an address holds at most twice its limit of connections that never ask', () => {
  const limit = 10;
  return withServer(
    async ({url}) => {
      const {port} = new URL(url);
      const idle = Array.from({length: 3 * limit}, () => {
        const socket = net.connect(port, '127.0.0.1');
        socket.on('error', () => {});
        return {socket, closed: once(socket, 'close')};
      });
      try {
        // The first `limit` closings, however long a busy machine takes to them; the rest are held.
        await new Promise((resolve) => {
          let closed = 0;
          for (const {closed: closing} of idle) closing.then(() => ++closed === limit && resolve());
        });
        const held = idle.filter(({socket}) => !socket.destroyed);
        const lines = await Promise.all(held.map(({socket}) => {
          const {firstLine} = pipelinerOf(socket, 'GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n');
          return firstLine();
        }));
        assert.deepEqual(lines.map((line) => line.split(' ')[1]).sort(), [...Array(limit).fill('404'), ...Array(limit).fill('503')]);
      } finally {
        for (const {socket} of idle) socket.destroy();
      }
    },
    {...NO_PILOTS, connectionsPerAddress: limit},
  );
});

// The short time for a first request is the server's: a game that asks, or joins Socket.IO, after it is
// closed unjoined, and what waits on its barrier fails with why rather than wait for an answer that never
// comes; one that asked in time while the server was held past it, by a long request or a busy machine, is
// read before the time's end is looked at, and stays. The late join waits for the server's close, not for a
// time of its own: a process held past both times brought the two timers together, and the server read the
// join that had come before it looked. The time is long enough that a busy machine does not hold the process past
// it before the game's request is sent, between the server's opening of the connection and its join, as a hold of
// a tenth of a second did past 50 ms; each hold of the server, from when the request is sent, is as long.
test('a connection is closed once its short time for a first request has passed, not for a request that came in time while the server was held', async () => {
  const firstRequestMilliseconds = 2000;
  const hold = () => Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, firstRequestMilliseconds);
  const {onopen} = Socket.prototype;
  const rows = [
    ['a join that comes once the server has closed the connection', function () {
      const {engine} = this.io;
      // Far past the server's time, a server that never closes the connection is joined, and the refusal missed.
      const join = () => {
        clearTimeout(never);
        engine.off('close', join);
        onopen.call(this);
      };
      const never = setTimeout(join, 10000);
      engine.once('close', join);
    }, /the connection ended/],
    ['a join sent in time, the server then held past the time', function () {
      onopen.call(this);
      hold();
    }],
  ];
  for (const [what, joining, refusal] of rows) {
    await withServer(
      async ({connect}) => {
        Socket.prototype.onopen = joining;
        try {
          if (refusal) await assert.rejects(connect(), refusal, what);
          else await connect().catch((error) => assert.fail(`${what}: ${error.message}`));
        } finally {
          Socket.prototype.onopen = onopen;
        }
      },
      {...NO_PILOTS, firstRequestMilliseconds},
    );
  }
  await withServer(
    async ({url}) => {
      const what = 'an HTTP request sent in time, the server then held past the time';
      const socket = net.connect(new URL(url).port, '127.0.0.1');
      try {
        await once(socket, 'connect');
        socket.write('GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n');
        hold();
        const [answer] = await once(socket, 'data').catch((error) => assert.fail(`${what}: ${error.message}`));
        assert.match(answer.toString(), /^HTTP\/1.1 404 /, what);
      } finally {
        socket.destroy();
      }
    },
    {...NO_PILOTS, firstRequestMilliseconds},
  );
});

// Connections that never ask are closed after a short time, so that they cannot keep their address out; until
// then the operator, whose command shares the loopback, hears that the server refused it, not that there is none.
// The refusal is heard from a server that gives them all the time they take, so that a busy machine cannot close
// them before the operator has asked; the closings are waited for as long as they take, and each is the server's
// short time's, not the HTTP server's own of a minute or more.
test('connections that never ask are closed soon, and the operator is told that the server refused him', async () => {
  const limit = 3;
  const bounds = {...NO_PILOTS, connectionsPerAddress: limit};
  const openIdle = (url) =>
    Array.from({length: 2 * limit + 1}, () => {
      const socket = net.connect(new URL(url).port, '127.0.0.1');
      socket.on('error', () => {});
      return {socket, closed: once(socket, 'close')};
    });
  await withServer(
    async ({url, operator}) => {
      const idle = openIdle(url);
      try {
        await Promise.all(idle.map(({socket}) => once(socket, 'connect')));
        await assert.rejects(operator('status'), /refused the connection/);
      } finally {
        for (const {socket} of idle) socket.destroy();
      }
    },
    {...bounds, firstRequestMilliseconds: 0},
  );
  await withServer(
    async ({url, operator, server}) => {
      const logged = [];
      const {log} = server;
      server.log = (text, ...rest) => (logged.push(text), log.call(server, text, ...rest));
      const idle = openIdle(url);
      try {
        await Promise.all(idle.map(({closed: closing}) => closing));
        // All but the one beyond twice the limit, which was closed at once.
        const silent = logged.filter((line) => line.includes(`no request in ${server.settings.firstRequestMilliseconds} ms`));
        assert.equal(silent.length, 2 * limit, logged.join('\n'));
        assert.match(await operator('status'), /connections/);
      } finally {
        for (const {socket} of idle) socket.destroy();
      }
    },
    {...bounds, firstRequestMilliseconds: 100},
  );
});

// The operator's tool is a process of its own: a busy machine can hold it off its core between its connection
// and its request past the server's short time for one, which then closes the connection unread, or its answer
// can be lost after the command ran. Either is sent again and answered, the command run once.
test('an operator held past the time for his request, or whose answer was lost, is answered, his command run once', async () => {
  const rows = [
    ['held between his connection and his request until the server closes it', (socket) => {
      socket.cork();
      socket.once('end', () => socket.uncork());
    }],
    ['whose answer is lost after the command ran', (socket) => {
      const {push} = socket;
      socket.push = function (chunk, ...rest) {
        if (chunk === null) return push.call(this, chunk, ...rest);
        this.destroy();
        return false;
      };
    }],
  ];
  const {createConnection} = http.Agent.prototype;
  for (const [what, hold] of rows) {
    await withServer(
      async ({server, operator}) => {
        let runs = 0;
        server.command('tally', () => String(++runs));
        let held = false;
        http.Agent.prototype.createConnection = function (...settings) {
          const socket = createConnection.apply(this, settings);
          if (!held) hold(socket);
          held = true;
          return socket;
        };
        try {
          assert.equal(await operator('tally').catch((error) => error.message), '1', what);
        } finally {
          http.Agent.prototype.createConnection = createConnection;
        }
        assert.equal(runs, 1, what);
      },
      {...NO_PILOTS, firstRequestMilliseconds: 50},
    );
  }
});

// An id names the one command that the tool sent under it: another command, or the same with other options,
// under a kept id is refused and not run, where it was told the first one's answer as though it had run.
test("an operator's command under the id of another is refused, and the command sent again is answered as it ran", async () => {
  await withServer(
    async ({server, folder}) => {
      const runs = [];
      for (const name of ['tally', 'other']) {
        server.command(name, ({text}) => {
          runs.push(`${name} ${text}`);
          return String(runs.length);
        });
      }
      const {url, key} = JSON.parse(fs.readFileSync(path.join(folder, 'operator.json'), 'utf8'));
      const send = async (body) => {
        const settings = {method: 'POST', agent: false, headers: {authorization: `Bearer ${key}`}};
        const posted = http.request(`${url}/operator`, settings).end(JSON.stringify({id: 'c8a1e7d2-4b3f-4a6e-9d10-2f5b7c9e1a34', ...body}));
        const [response] = await once(posted, 'response');
        return `${response.statusCode} ${await text(response)}`;
      };
      const rows = [
        [{command: 'tally', options: {text: 'a'}}, /^200 1$/],
        [{command: 'tally', options: {text: 'a'}}, /^200 1$/],
        [{command: 'tally', options: {text: 'b'}}, /^400 .*another command/],
        [{command: 'other', options: {text: 'a'}}, /^400 .*another command/],
      ];
      for (const [body, answered] of rows) assert.match(await send(body), answered, JSON.stringify(body));
      assert.deepEqual(runs, ['tally a']);
    },
    NO_PILOTS,
  );
});

// A packet made as Engine.IO makes one: listed, and the list flushed at once.
function make(conn, packet) {
  conn.writeBuffer.push(packet);
  conn.flush();
}

// A bound on bytes counts bytes, where a text's characters may take three each: what waits to be written, and
// what has come to be handled.
test('the bytes of texts outside ASCII are counted as bytes', () => {
  const {EventEmitter} = require('node:events');
  const {Gathering, watchWrites} = require('../lib/unsent');
  const {parserWith, packetBytes} = require('../lib/wire');
  for (const text of ['plain', '中文聊天记录', 'ñandú 🚀']) {
    const conn = Object.assign(new EventEmitter(), {transport: Object.assign(new EventEmitter(), {writable: true}), writeBuffer: [], flush() {}});
    const added = [];
    watchWrites(conn, {add: (bytes) => added.push(bytes)}, new Gathering(() => 0));
    make(conn, {data: text});
    assert.deepEqual(added, [Buffer.byteLength(text)], text);
    const packet = `2${JSON.stringify(['chat', {text}])}`;
    const decoder = new (parserWith({maxDepth: 32}).Decoder)();
    let decoded;
    decoder.on('decoded', ({data}) => (decoded = data));
    decoder.add(packet);
    assert.equal(packetBytes(decoded), Buffer.byteLength(packet), text);
  }
});

// Messages that come together in one read each cost the rate and hold the bytes of their own text: a large one
// followed by a small one passed at the small one's cost. The clock stands still, so that what waits for the
// rate waits for as long as the test looks: the server's held clock, which the harness restores.
for (const [order, answered, waiting] of [
  ['a large message and then a small one', ['large'], ['small']],
  ['a small message and then a large one', ['small'], ['large']],
]) {
  test(`${order}, read together, each cost as many of the rate as their own bytes`, () =>
    withServer(
      async ({server, connect}) => {
        const player = await connect();
        const ids = {large: 1, small: 2};
        const messages = {large: {id: ids.large, padding: 'x'.repeat(30000)}, small: {id: ids.small}};
        const heard = () => player.received.filter(({event}) => event === 'get_system_time').map(({fields}) => fields.id);
        heldClock().stand();
        try {
          // Both frames leave in one write, and so come in one read.
          const raw = player.socket.io.engine.transport.ws._socket;
          raw.cork();
          for (const name of order.startsWith('a large') ? ['large', 'small'] : ['small', 'large']) player.socket.emit('get_system_time', messages[name]);
          await new Promise((resolve) => setImmediate(resolve));
          raw.uncork();
          await until(() => heard().length === 2 || (heard().length === 1 && server.queuedBytes().now > 0));
          assert.deepEqual(heard(), answered.map((name) => ids[name]));
          assert.ok(server.queuedBytes().now >= Buffer.byteLength(JSON.stringify(messages[waiting[0]])), `${server.queuedBytes().now} bytes wait`);
        } finally {
          mock.restoreAll();
        }
      },
      {practice: false, messagesPerSecond: 1, messageBurst: 15},
    ));
}

// A message goes out in a frame made as it is created, whose header gives its text's length in bytes in each
// of a WebSocket's three forms, and it counts as the frame's bytes. A message that holds a long text made
// beforehand is written in pieces, that text as it stands among them, and its frame is the same.
test("a message's own frame gives the length of its text in bytes, and counts as the frame, in pieces or not", () => {
  const {EventEmitter} = require('node:events');
  const {JsonText, parser} = require('../lib/wire');
  const {Gathering, watchWrites} = require('../lib/unsent');
  const lengthOf = (header) => {
    const short = header[1] & 0x7f;
    if (short < 126) return [short, 3];
    return short === 126 ? [header.readUInt16BE(2), 5] : [Number(header.readBigUInt64BE(2)), 11];
  };
  const encoded = (value) => new parser.Encoder().encode({type: 2, nsp: '/', data: ['answer', value]})[0];
  const kept = (text) => new JsonText(JSON.stringify(text));
  const board = kept('中'.repeat(70000)).withElement('{"name":"ñandú"}');
  // [what, the packet's text, how many pieces its frame writes after the header]. A packet is handed on as soon
  // as it is encoded.
  const cases = [
    ...['plain', 'x'.repeat(123), 'x'.repeat(124), 'ñ'.repeat(70), 'x'.repeat(65533), '中'.repeat(30000), 'ñandú 🚀'.repeat(20000)].map(
      (text) => [`${text.length} characters`, () => text, 1],
    ),
    ['a short text made beforehand', () => encoded({list: kept('x'.repeat(100))}), 1],
    ['a long one in a record', () => encoded({status: 0, list: kept('ñ'.repeat(9000)), after: 1}), 3],
    ['one that ends the message', () => encoded(kept('x'.repeat(9000))), 3],
    ['a board with the asker below it', () => encoded({status: 0, topRanking: board}), 3],
  ];
  for (const [what, encode, pieces] of cases) {
    // What the socket is given, from the packet's frame.
    const written = [];
    const socket = {write: (chunk) => written.push(chunk), cork() {}, uncork() {}};
    const sender = {sendFrame: (list) => written.push(...list)};
    const transport = Object.assign(new EventEmitter(), {writable: true, socket: {_socket: socket, _sender: sender}});
    const conn = Object.assign(new EventEmitter(), {transport, writeBuffer: [], flush() {}});
    const added = [];
    watchWrites(conn, {add: (bytes) => added.push(bytes)}, new Gathering(() => 0));
    const text = encode();
    const packet = {type: 'message', data: text, options: {compress: true}};
    make(conn, packet);
    const list = packet.options.wsPreEncodedFrame;
    transport.socket._sender.sendFrame(list);
    const [header, ...texts] = written;
    const [length, headerBytes] = lengthOf(header);
    assert.equal(header[0], 0x81, `${what}: the last frame of a text message`);
    assert.equal(header.length, headerBytes, what);
    assert.equal(texts.length, pieces, what);
    const payload = Buffer.concat([header.subarray(headerBytes - 1), ...texts.map((piece) => Buffer.from(piece))]);
    assert.equal(payload.toString(), `4${text}`, `${what}: the text as Engine.IO sends a message`);
    assert.equal(length, payload.length, what);
    assert.deepEqual(added, [headerBytes - 1 + length], what);
  }
});

// Engine.IO drops a connection's list of packets at each flush, once the transport has taken them; a list made at
// the last flush has aged into the old generation while its player was idle, and dropped, it would still keep
// its packets, each answer's text among them, through the young collections until a full one.
test('a batch that the transport has taken holds none of its packets', () => {
  const {EventEmitter} = require('node:events');
  const {Gathering, watchWrites} = require('../lib/unsent');
  const socket = {write() {}, cork() {}, uncork() {}};
  const transport = Object.assign(new EventEmitter(), {writable: true, socket: {_socket: socket, _sender: {sendFrame() {}}}, send() {}});
  const conn = Object.assign(new EventEmitter(), {transport, writeBuffer: []});
  // As Engine.IO flushes: the listeners see the list, the transport takes it, and the connection drains.
  conn.flush = () => {
    const batch = conn.writeBuffer;
    conn.emit('flush', batch);
    conn.writeBuffer = [];
    transport.send(batch);
    conn.emit('drain');
    return batch;
  };
  watchWrites(conn, {add() {}}, new Gathering(() => 0));
  const answer = {type: 'message', data: `2${JSON.stringify(['leaderboard', {rows: 'x'.repeat(150000)}])}`, options: {}};
  conn.writeBuffer.push(answer);
  const batch = conn.flush();
  assert.deepEqual(batch, [], 'the answer is let go of once it is taken');
});

// A connection's notices wait for the window that the first of them opened, or for an answer, which takes
// them along; the window of notices that an answer took must not cut short the next one's.
test("a notice's window ends no other window than its own", async () => {
  const {mock} = require('node:test');
  const {EventEmitter} = require('node:events');
  const {Gathering, asNotice, watchWrites} = require('../lib/unsent');
  const WINDOW = 100;
  const transport = Object.assign(new EventEmitter(), {writable: true});
  const written = [];
  // As Engine.IO flushes: only a writable transport takes the list, which is listed anew.
  const conn = Object.assign(new EventEmitter(), {transport, writeBuffer: []});
  conn.flush = () => {
    if (!transport.writable || conn.writeBuffer.length === 0) return;
    written.push(conn.writeBuffer.map(({data}) => data));
    conn.writeBuffer = [];
  };
  const send = (data, notice) => {
    const emit = () => make(conn, {data});
    if (notice) asNotice(emit);
    else emit();
  };
  // The timers' own turn, then the writes that they leave for the next ones.
  const after = async (ms) => {
    mock.timers.tick(ms);
    for (let turns = 0; turns < 3; ++turns) await new Promise(setImmediate);
  };
  mock.timers.enable({apis: ['setTimeout']});
  try {
    watchWrites(conn, {add() {}}, new Gathering(() => WINDOW));
    send('first notice', true);
    await after(50);
    send('an answer', false);
    await after(0);
    assert.deepEqual(written, [['first notice', 'an answer']]);
    await after(10);
    send('second notice', true);
    await after(40);
    assert.deepEqual(written, [['first notice', 'an answer']], "the first window's end leaves the second's notice waiting");
    await after(WINDOW - 40);
    assert.deepEqual(written, [['first notice', 'an answer'], ['second notice']]);
  } finally {
    mock.timers.reset();
  }
});

// Their burst passes at once and then a second's worth for each second of the server's clock, which stands still
// but where the test moves it: once every client's next request waits for the rate, all that could pass has.
test('HTTP clients that fetch as fast as they can get the rate of one address', () =>
  withServer(
    async ({url, folder, operator, register, server}) => {
      const [CLIENTS, RATE, BURST] = [20, 20, 40];
      await publishTables(folder, operator, 64 * 1024);
      const other = await register('other');
      const quiet = median(await pingTimes(other, 20));
      const clock = heldClock();
      try {
        for (const path of HTTP_PATHS) {
          const agent = new http.Agent({keepAlive: true, maxSockets: CLIENTS});
          let fetched = 0;
          let fetching = true;
          // The address's burst comes back whole from the path before.
          clock.stand();
          clock.move((1000 * BURST) / RATE);
          const fetchers = Array.from({length: CLIENTS}, async () => {
            while (fetching) {
              await fetch(`${url}${path}`, {}, agent);
              fetched++;
            }
          });
          const held = () => server.requestsWaitingForRate() === CLIENTS;
          const passed = [];
          for (const expected of [BURST, BURST + RATE]) {
            if (expected > BURST) clock.move(1000);
            await until(() => (held() && fetched >= expected) || fetched > expected + CLIENTS);
            passed.push(fetched);
          }
          clock.go();
          const busy = median(await pingTimes(other, 40));
          fetching = false;
          await Promise.all(fetchers);
          agent.destroy();
          console.log(`${path}: others' median ping ${quiet.toFixed(1)} -> ${busy.toFixed(1)} ms`);
          assert.deepEqual(passed, [BURST, BURST + RATE], `${path}: fetched at once and a second later`);
        }
      } finally {
        mock.restoreAll();
      }
    },
    {...NO_PILOTS, messagesPerSecond: 20, messageBurst: 40},
  ));

// A client that lets go of its connection after each request, so that his address has none open for a moment,
// and opens another, keeps what he has spent of his rate: at 2 a second past a burst of 4, the fifth of ten waits
// for the rate while the server's clock stands, however long the machine takes between them, and the rest pass
// once it goes on. Each row's `ask` makes one request on a connection of its own and lets it go.
for (const [what, ask] of [
  ['HTTP fetches', async ({url}) => assert.equal((await fetch(`${url}/config.txt`, {}, false)).status, 200)],
  ['requests of a game from an address of the world', async ({connect, server}) => {
    const game = await connect({from: '198.51.100.9'});
    assert.notEqual(await game.ask('get_system_time', {}), undefined);
    const gone = once(server, 'disconnect');
    game.socket.close();
    await gone;
  }],
]) {
  test(`a client that opens a connection for each request gets his rate: ${what}`, () =>
    withAddressesOfQuery(() =>
      withServer(
        async (context) => {
          const clock = heldClock();
          try {
            clock.stand();
            let answered = 0;
            const asking = (async () => {
              for (let at = 0; at < 10; at++) {
                await ask(context);
                answered++;
                await new Promise((resolve) => setTimeout(resolve, 20));
              }
            })();
            await until(() => context.server.requestsWaitingForRate() > 0 || answered === 10);
            assert.equal(answered, 4, 'answered before one waited for the rate');
            clock.go();
            await asking;
          } finally {
            mock.restoreAll();
          }
        },
        {...NO_PILOTS, messagesPerSecond: 2, messageBurst: 4},
      )));
}

// The endpoint of the shooter kit's protocol has the game's limits: a client that floods it is answered at
// its rate, and a game's request goes before most of the flood.
test('a channel apart from the game has its limits', () =>
  withServer(async ({url, register}) => {
    const {io} = require('socket.io-client');
    const busy = io(url, {path: '/korvane-trelon/', transports: ['websocket'], reconnection: false, forceNew: true});
    const quiet = await register('quiet');
    try {
      await new Promise((resolve) => busy.once('get_token', resolve).emit('get_token', {}));
      const order = [];
      busy.on('leaderboard', () => order.push('busy'));
      quiet.socket.on('get_system_time', () => order.push('quiet'));
      // The game asks once the server has begun to answer the flood, which the machine may be slow to bring.
      const answering = new Promise((resolve) => busy.once('leaderboard', resolve));
      for (let at = 0; at < 300; at++) busy.emit('leaderboard', {by: 0});
      await answering;
      await quiet.ask('get_system_time', {});
      await busy.emitWithAck('barrier');
      assert.equal(order.filter((one) => one === 'busy').length, 300, 'the busy one is slowed, not dropped');
      const after = order.slice(order.indexOf('quiet') + 1).length;
      assert.ok(after >= 50, `only ${after} of the flood's answers came after the game's`);
    } finally {
      busy.close();
    }
  }, NO_PILOTS));

// What a turn sends a connection waits for the end of the turn; one that the server cuts off meanwhile still
// hears that it did, and does not come back.
test('a connection that is cut off hears that the server closed it', () =>
  withServer(
    async ({connect}) => {
      const player = await connect();
      const closed = new Promise((resolve) => player.socket.once('disconnect', resolve));
      for (let at = 0; at < 20; at++) player.socket.emit('get_system_time', {});
      assert.equal(await closed, 'io server disconnect');
    },
    {...NO_PILOTS, queuedMessages: 5, messagesPerSecond: 1, messageBurst: 1},
  ));

// Three /64s of one IPv6 /48, and one of another.
const [V6_A, V6_B, V6_C, V6_OTHER] = ['2001:db8:1:1::/64', '2001:db8:1:2::/64', '2001:db8:1:3::/64', '2001:db8:2:1::/64'];
// What connections hold, as [address, bytes], past a bound of all of 100, and those cut off: past a bound of all,
// the site (an IPv6 /48) that holds the most gives up the connection that holds the most of its address that
// holds the most, so that many connections each holding a little cut off no player of another address who holds
// more than any one of them (a phone on a slow network sending its saved game, or reading a board).
const HELD_BY_MANY = [
  {name: 'many connections of one address', holders: [['a', 30], ['a', 35], ['a', 30], ['b', 40]], cut: [1]},
  {name: 'many /64s of one IPv6 /48', holders: [[V6_A, 30], [V6_B, 35], [V6_C, 30], [V6_OTHER, 40]], cut: [1]},
];

// What waits to be written past the bound of all: the connection that holds the most, by its site and address.
for (const {name, holders, cut} of [{name: 'one connection each', holders: [['a', 30], ['b', 80], ['c', 20]], cut: [1]}, ...HELD_BY_MANY]) {
  test(`past the unsent bound of all, held by ${name}, the connection that holds the most of the address that holds the most is cut off`, () => {
    const {UnsentBytes} = require('../lib/unsent');
    const unsent = new UnsentBytes({unsentBytesPerConnection: 1000, unsentBytesPerAddress: 1000, unsentBytes: 100});
    const cutOff = [];
    const writers = holders.map(([address], at) => unsent.open(address, () => cutOff.push(at)));
    holders.forEach(([, bytes], at) => writers[at].add(bytes));
    assert.deepEqual(cutOff, cut);
    assert.equal(unsent.total, holders.filter((_, at) => !cut.includes(at)).reduce((sum, [, bytes]) => sum + bytes, 0));
    for (const writer of writers) writer.close();
    assert.equal(unsent.total, 0);
  });
}

// Messages that have begun wait for the rest, which may never come: once the unfinished bytes alone pass a
// bound, the connection under it that holds the most of them is cut off, and the others are read. Bytes of
// whole messages are handled and so freed: they cut nobody. Where an address's connections go together (an
// address of the world), those of the cut one's address that hold part of a message go with it, and one that
// holds none stays. Whole messages of a connection that reads nothing of what it was sent ('stalled') are not
// handled until it reads, which it may never do: past a bound and the quiet ones' margin, where nobody under it
// would be read, the one of them that holds the most is cut off. So are those of a connection that has spent its
// burst ('late'), which its rate frees only at its sender's pace, while a message that takes a whole burst still
// left ('large', an honest player's now and then) is handled at once and cuts nobody.
for (const {name, bounds, holders, cut, together = false} of [
  {name: 'of one address', bounds: {queuedBytesPerAddress: 100, queuedBytes: 1000}, holders: [['a', 80], ['a', 30], ['b', 90]], cut: [0]},
  {name: 'of all', bounds: {queuedBytesPerAddress: 1000, queuedBytes: 100}, holders: [['a', 30], ['b', 80], ['c', 20]], cut: [1]},
  {name: 'of all, more than one', bounds: {queuedBytesPerAddress: 1000, queuedBytes: 100}, holders: [['a', 60], ['b', 70], ['c', 50]], cut: [1, 0]},
  {name: 'of whole messages', bounds: {queuedBytesPerAddress: 100, queuedBytes: 100}, holders: [['a', 90, 'whole'], ['a', 30]], cut: []},
  {name: 'of all, whole messages of connections that read nothing', bounds: {queuedBytesPerAddress: 1000, queuedBytes: 100}, holders: [['a', 60, 'stalled'], ['b', 70, 'stalled'], ['c', 20]], cut: [1]},
  {name: 'of one address, whole messages of connections that read nothing', bounds: {queuedBytesPerAddress: 100, queuedBytes: 1000}, holders: [['a', 60, 'stalled'], ['a', 50, 'stalled'], ['b', 90, 'stalled']], cut: [0]},
  {name: 'of all, whole messages of a connection that reads nothing and of one handled', bounds: {queuedBytesPerAddress: 1000, queuedBytes: 100}, holders: [['a', 90, 'whole'], ['b', 40, 'stalled']], cut: []},
  {name: 'of all, whole messages that wait for their rate', bounds: {queuedBytesPerAddress: 1000, queuedBytes: 100}, holders: [['a', 60, 'late'], ['b', 70, 'late'], ['c', 20]], cut: [1]},
  {name: 'of one address, whole messages that wait for their rate', bounds: {queuedBytesPerAddress: 100, queuedBytes: 1000}, holders: [['a', 60, 'late'], ['a', 50, 'late'], ['b', 90, 'late']], cut: [0]},
  {name: 'of all, a message that takes a whole burst and one that waits for its rate', bounds: {queuedBytesPerAddress: 1000, queuedBytes: 100}, holders: [['a', 90, 'large'], ['b', 40, 'late']], cut: []},
  {name: 'of one address, whose connections go together', bounds: {queuedBytesPerAddress: 100, queuedBytes: 1000}, holders: [['a', 80], ['a', 30], ['a', 0], ['b', 90]], cut: [0, 1], together: true},
  {name: 'of all, an address whose connections go together', bounds: {queuedBytesPerAddress: 1000, queuedBytes: 100}, holders: [['a', 30], ['b', 70], ['b', 5], ['c', 20]], cut: [1, 2], together: true},
  // Past the bound of all, the address that holds the most gives up its connection that holds the most, and of the
  // /64s of an IPv6 /48, the /48 that holds the most: many connections each holding a little cut off no player of
  // another address who holds more than any one of them, a phone on a slow network sending its saved game.
  ...HELD_BY_MANY.map(({name, holders, cut}) => ({name: `of all, held by ${name}`, bounds: {queuedBytesPerAddress: 1000, queuedBytes: 100}, holders, cut})),
  {name: 'of all, whole messages that wait for their rate in many connections of one address', bounds: {queuedBytesPerAddress: 1000, queuedBytes: 100}, holders: [['a', 30, 'late'], ['a', 35, 'late'], ['a', 30, 'late'], ['b', 40, 'late']], cut: [1]},
  // One that is cut off for what it leaves unread sends no message that never ends: a player of its address who
  // is sending one, as a phone on a slow network sends its saved game, stays.
  {name: 'of one address, whose connections go together, whole messages of a connection that reads nothing', bounds: {queuedBytesPerAddress: 100, queuedBytes: 1000}, holders: [['a', 120, 'stalled'], ['a', 5], ['b', 10]], cut: [0], together: true},
]) {
  test(`past the bound ${name}, the connection that holds the most of what cannot be handled yet is cut off`, async () => {
    const {Inbox, QueuedBytes} = require('../lib/inbox');
    const queued = new QueuedBytes({...bounds, quietQueuedBytes: 0}, () => together);
    const settings = {messagesPerSecond: 0, messageBurst: 10, queuedMessages: 10};
    const rated = {...settings, messagesPerSecond: 1};
    const cutOff = [];
    const reading = holders.map(() => true);
    const inboxes = holders.map(([address, , kind], at) =>
      new Inbox(['late', 'large'].includes(kind) ? rated : settings, () => {}, () => {}, (now) => (reading[at] = now), {
        queuedBytes: queued, address, answering: () => kind !== 'stalled', cutOff: () => cutOff.push(at), spent: kind === 'late' ? rated.messageBurst : 0,
      }),
    );
    holders.forEach(([, bytes, kind], at) => (kind ? inboxes[at].add({}, kind === 'large' ? rated.messageBurst : 1, bytes, 0) : inboxes[at].receiving(bytes)));
    await new Promise((resolve) => setImmediate(resolve));
    assert.deepEqual(cutOff, cut);
    const left = holders.filter((_, at) => !cut.includes(at) && !['whole', 'large'].includes(holders[at][2])).reduce((sum, [, bytes]) => sum + bytes, 0);
    assert.equal(queued.total, left, 'what is left waits, whole messages handled');
    assert.deepEqual(reading.filter((_, at) => !cut.includes(at)), holders.filter((_, at) => !cut.includes(at)).map(() => true), 'the others are read');
    for (const inbox of inboxes) inbox.close();
    assert.equal(queued.total, 0);
  });
}

// Past the bound of all, within the little more that quiet connections may bring, a connection that holds nothing
// is read, whatever it has spent of its burst (a game's login spends most of it), and so is one that holds part of
// a message while its site (an IPv6 /48) holds less than each site that holds any does on the whole: those who
// filled the bound with requests that wait for their rate stop no one who sends less, a phone sending its saved
// game in pieces. [what it holds, what it has spent of its burst of 10, what it is sent, the requests that wait
// for their rate of others, as [address, bytes], whether it is read].
const ONE_SENDER = [['sender', 150]];
for (const [what, spent, send, senders, read, address = 'player'] of [
  ['nothing, with its burst whole', 0, () => {}, ONE_SENDER, true],
  ['nothing, with its burst spent', 10, () => {}, ONE_SENDER, true],
  ['a whole message, less than the address beside it', 0, (inbox) => inbox.add({}, 1, 10, 0), ONE_SENDER, true],
  ['part of a message, less than the address beside it', 0, (inbox) => inbox.receiving(10), ONE_SENDER, true],
  ['part of a message, less than each of four addresses beside it', 0, (inbox) => inbox.receiving(10), [['a', 30], ['b', 30], ['c', 30], ['d', 30]], true],
  ['a message that its read finished, still to be handed on, less than the address beside it', 0, (inbox) => inbox.receiving(0, 10), ONE_SENDER, true],
  ['part of a message, more than the address beside it', 0, (inbox) => inbox.receiving(200), ONE_SENDER, false],
  ['part of a message, beside another /64 of its IPv6 /48 that holds more', 0, (inbox) => inbox.receiving(10), [[V6_B, 150]], false, V6_A],
]) {
  test(`past the bound of all, a connection that holds ${what} is ${read ? '' : 'not '}read`, () => {
    const {Inbox, QueuedBytes} = require('../lib/inbox');
    const queued = new QueuedBytes({queuedBytesPerAddress: 1e12, queuedBytes: 100, quietQueuedBytes: 1000});
    const settings = {messagesPerSecond: 1, messageBurst: 10, queuedMessages: 10};
    // Requests that wait for their rate hold the bytes of all past their bound.
    const others = senders.map(([of]) => new Inbox(settings, () => {}, () => {}, () => {}, {queuedBytes: queued, address: of, spent: 10}));
    let reading = true;
    const player = new Inbox(settings, () => {}, () => {}, (now) => (reading = now), {queuedBytes: queued, address, spent});
    try {
      senders.forEach(([, bytes], at) => others[at].add({}, 1, bytes, 0));
      send(player);
      player.checkReading();
      assert.ok(queued.total > 100, 'the bound of all is passed');
      assert.equal(reading, read);
    } finally {
      for (const other of others) other.close();
      player.close();
    }
  });
}

// Whole messages of a connection that reads nothing of its answers wait until it reads, which it may never do: one
// holds them up to the bound of all, and another, which holds nothing, brings part of one past the little more
// that quiet connections may bring, where nobody would be read. The one that holds the most of what waits so is
// cut off, and the other player is answered.
test('connections that read nothing and leave large messages waiting are cut off past the bound of all', {timeout: 30000}, () =>
  withServer(
    async ({server, register}) => {
      const readers = [await register('first reader'), await register('second reader')];
      const other = await register('other');
      server.transaction(() => {
        for (const {code} of readers) for (let at = 0; at < 100; at++) server.mail.send(Number(code), {message: `${at} ${'x'.repeat(1000)}`});
      })();
      const cut = [];
      server.on('disconnect', (session) => cut.push(String(session.code)));
      // Each asks, one request at a time, until the server holds more for it than it may write.
      for (const reader of readers) {
        reader.socket.io.engine.transport.ws._socket.pause();
        const [session] = server.online(Number(reader.code));
        await until(() => session.writer.isOver() || (reader.socket.emit('korvane_mail', {}), false));
      }
      const filler = 'x'.repeat(100 * 1024);
      for (const [at, reader] of readers.entries()) {
        for (let message = 0; message < (at === 0 ? 3 : 1); message++) reader.socket.emit('korvane_mail', {filler});
        await until(() => server.queuedBytes().now > (at === 0 ? 200 : 260) * 1024 || cut.length > 0);
      }
      assert.notEqual(await other.ask('get_system_time', {}), undefined);
      assert.deepEqual(cut, [readers[0].code]);
    },
    {...NO_PILOTS, queuedBytes: 256 * 1024, quietQueuedBytes: 16 * 1024, payloadBytes: 128 * 1024, unsentBytesPerConnection: 64 * 1024},
  ));

// What only their senders can free is counted as it changes: a read or a message, while the bytes that wait pass
// the bound of all (a sender whose large messages wait for its rate), costs the same with many connections open as
// with few, where a walk of every inbox at each would cost the server more the more players it has.
test('past the bound of all, a read costs no more with many connections open', async () => {
  const {Inbox, QueuedBytes, messagesWaitingForRate} = require('../lib/inbox');
  const looks = async (connections) => {
    const queued = new QueuedBytes({queuedBytesPerAddress: 1e12, queuedBytes: 1000, quietQueuedBytes: 1e12});
    const settings = {messagesPerSecond: 0.01, messageBurst: 1, queuedMessages: 10};
    let count = 0;
    const answering = () => (count++, true);
    // Each player has spent its burst, and its next request waits for its rate.
    const inboxes = Array.from({length: connections}, (_, at) => new Inbox(settings, () => {}, () => {}, () => {}, {queuedBytes: queued, address: `a${at}`, answering}));
    for (const inbox of inboxes) for (let message = 0; message < 2; message++) inbox.add({}, 1, 10, 0);
    const flood = new Inbox(settings, () => {}, () => {}, () => {}, {queuedBytes: queued, address: 'flood', answering});
    for (let message = 0; message < 3; message++) flood.add({}, 1, 100000, 0);
    while (messagesWaitingForRate() < connections + 2) await new Promise((resolve) => setImmediate(resolve));
    assert.ok(queued.total > 1000, 'the bound of all is passed');
    count = 0;
    for (let read = 0; read < 50; read++) {
      inboxes[read % 10].receiving(100);
      await new Promise((resolve) => setImmediate(resolve));
      inboxes[read % 10].receiving(0);
    }
    for (const inbox of [...inboxes, flood]) inbox.close();
    return count;
  };
  const few = await looks(10);
  assert.equal(await looks(2000), few);
});

// A burst of paced messages (joins, which a whole clan hears of) takes a share of each turn while others wait:
// a message that comes after forty of them is handled after the first, and a connection's own messages keep
// their order. The turns are timed by the server's held clock, which each paced message moves on by a
// millisecond, so that no slice given to another process changes the order.
test('a burst of paced messages leaves the others their turns, and each connection its order', async () => {
  const {Inbox} = require('../lib/inbox');
  const settings = {messagesPerSecond: 0, messageBurst: 10, queuedMessages: 10};
  const handled = [];
  let allHandled;
  const done = new Promise((resolve) => (allHandled = resolve));
  const clock = heldClock();
  const handle = ({name, paced}) => {
    if (paced) clock.move(1);
    handled.push(name);
    if (handled.length === 43) allHandled();
  };
  const inboxes = [];
  try {
    clock.stand();
    for (let at = 0; at < 40; ++at) {
      const inbox = new Inbox(settings, handle, () => {});
      inbox.add({name: `join ${at}`, paced: true}, 1, 0, 0, true);
      inboxes.push(inbox);
    }
    const other = new Inbox(settings, handle, () => {});
    other.add({name: 'ping'}, 1, 0, 0, false);
    const joiner = new Inbox(settings, handle, () => {});
    joiner.add({name: 'his join', paced: true}, 1, 0, 0, true);
    joiner.add({name: 'his ping'}, 1, 0, 0, false);
    inboxes.push(other, joiner);
    await done;
  } finally {
    mock.restoreAll();
    for (const inbox of inboxes) inbox.close();
  }
  assert.equal(handled.indexOf('ping'), 1, handled.join(', '));
  assert.ok(handled.indexOf('his join') < handled.indexOf('his ping'), handled.join(', '));
});

// Of the connections whose next message may run, those that have used little of their burst go first, paced
// messages as the others: twenty busy connections, each past half its burst, do not hold up a quiet one's
// message that comes after their sixth round, nor one of a connection that spent its burst long before and has
// had it back since. The turns are timed by the server's held clock, which each message moves on by a
// millisecond, so that the rate gives back next to nothing while the busy ones run. Each row is [what the
// quiet one sends, whether it is paced, whether the quiet one spent its burst first].
for (const [what, paced, spentFirst] of [
  ['message', false, false],
  ['paced message', true, false],
  ['message, its burst spent and back', false, true],
]) {
  test(`a quiet connection's ${what} goes before busy connections' queues`, async () => {
    const {Inbox} = require('../lib/inbox');
    const settings = {messagesPerSecond: 0.5, messageBurst: 10, queuedMessages: 10};
    const [BUSY, EACH, ROUNDS] = [20, 8, 6];
    const handled = [];
    const clock = heldClock();
    let counted;
    const handledAll = (count) => new Promise((resolve) => (counted = {count, resolve}));
    const inboxes = [];
    const quiet = new Inbox(settings, (name) => handle(name), () => {});
    let busyStarted = false;
    const handle = (name) => {
      clock.move(1);
      handled.push(name);
      if (busyStarted && handled.length === BUSY * ROUNDS) quiet.add('quiet', 1, 0, 0, paced);
      if (handled.length === counted.count) counted.resolve();
    };
    inboxes.push(quiet);
    try {
      clock.stand();
      if (spentFirst) {
        const spending = handledAll(EACH);
        for (let message = 0; message < EACH; ++message) quiet.add('quiet spends', 1, 0, 0, false);
        await spending;
        handled.length = 0;
        clock.move((1000 * settings.messageBurst) / settings.messagesPerSecond);
      }
      busyStarted = true;
      const done = handledAll(BUSY * EACH + 1);
      for (let at = 0; at < BUSY; ++at) {
        const inbox = new Inbox(settings, handle, () => {});
        for (let message = 0; message < EACH; ++message) inbox.add(`busy ${at}`, 1, 0, 0, paced);
        inboxes.push(inbox);
      }
      await done;
    } finally {
      mock.restoreAll();
      for (const inbox of inboxes) inbox.close();
    }
    assert.ok(handled.indexOf('quiet') <= BUSY * ROUNDS + 1, `handled ${handled.indexOf('quiet')}th`);
  });
}

// The player's own mailbox, asked for again and again while his socket reads nothing, fills what the system
// holds for him and then his own bound of what waits to be written, so that what more he is sent waits with the
// server. The paused transport is returned, to resume.
async function fillOwnConnection(server, player) {
  server.transaction(() => {
    for (let at = 0; at < 100; at++) server.mail.send(Number(player.code), {message: `${at} ${'x'.repeat(500)}`});
  })();
  const transport = player.socket.io.engine.transport.ws._socket;
  transport.pause();
  for (let at = 0; at < 300; at++) player.socket.emit('korvane_mail', {});
  await until(() => server.unsentBytes().now > server.settings.unsentBytesPerConnection);
  return transport;
}

// What others' requests tell a player (a follower's change, a join request to his clan) is told him once his
// connection has read what it was sent before, as things then stand: a stranger who floods such requests fills
// no one's connection with them, where each was sent as it came until the player was cut off. Each row is [what
// the stranger floods, what readies it while the player reads, the stranger's flood of 400 and then another's
// request, both while the player does not read, the event that tells him of the other's, and how it does].
const FLOODS = [
  ['follows and unfollows', async () => ({}), {
    flood: (stranger, target, at) => stranger.socket.emit('follow', {type: at % 2, code: target.code}),
    last: (other, target) => other.socket.emit('follow', {type: 0, code: target.code}),
  }, 'friendship_status', (other) => ({friendshipStatus}) => friendshipStatus.code === other.code],
  ['asks to join his clan and withdraws', async (target) => (await target.ask('clan_create', {avatar: 0, name: 'Targets', type: 0, requiredLevel: 0})).info, {
    flood: (stranger, target, at, {id}) => stranger.socket.emit(at % 2 ? 'clan_destroy_join_request' : 'clan_join_request', {id}),
    last: (other, target, {id}) => other.socket.emit('clan_join_request', {id}),
  }, 'clan_member_request_change', (other) => ({came, totalJoinRequest}) => came.some(({code}) => code === other.code) && totalJoinRequest === 1],
];
for (const [what, ready, {flood, last}, event, tellsOf] of FLOODS) {
  test(`a stranger who ${what} does not fill the connection of the player he names`, () =>
    withAddressesOfQuery(() =>
      withServer(async ({server, register}) => {
        const target = await register('target', {from: '198.51.100.4'});
        await target.upload(2, {name: 'Target', diamond: 500, levelValue: 30 * 1e15});
        const [stranger, other] = [await register('stranger', {from: '198.51.100.5'}), await register('other', {from: '198.51.100.6'})];
        for (const [player, name] of [[stranger, 'Stranger'], [other, 'Other']]) await player.upload(2, {name, levelValue: 30 * 1e15});
        const readied = await ready(target);
        let cut = false;
        server.on('disconnect', (session) => (cut ||= session.code === Number(target.code)));
        const transport = await fillOwnConnection(server, target);
        for (let at = 0; at < 400; at++) flood(stranger, target, at, readied);
        await stranger.settle();
        last(other, target, readied);
        await other.settle();
        transport.resume();
        const heard = cut ? 'cut off' : await waitFor(target, event, tellsOf(other)).then(() => 'told of the other', () => 'cut off');
        assert.equal(heard, 'told of the other');
      }, {...NO_PILOTS, unsentBytesPerConnection: 64 * 1024, unsentBytesPerAddress: 160 * 1024, noticeGatherMilliseconds: 0,
        messagesPerSecond: 1000, messageBurst: 1000, clanPracticeSeconds: 3600}),
    ));
}

// A crowd of inviters, each within his own rate, does not fill the connection of the player whom they invite to
// a 2v2 or a duel: his game, which shows one invitation at a time, is told once it has read the newest that
// stands of the address that sent him fewest, so that a crowd of one address that goes on inviting him keeps no
// other's invitation from him. Each row is [the invitation's event, its answer, its request].
const INVITATIONS = [
  ['coop_pvp_invite', 'coop_pvp_confirm', {goldBet: 0, spaceship: 1, waveCacheIndex: 3, waveCacheData: '1,2,3'}],
  ['pvp_invite', 'pvp_invite_confirm', {spaceship: 1, waveCacheIndex: 3, waveCacheData: '1,2,3'}],
];
// Each row is [the crowd, the address of its inviter N, how many of it invite after the other player].
const CROWDS = [
  ['of many addresses', (at) => `203.0.113.${at + 1}`, 0],
  ['of one address that goes on inviting', () => '203.0.113.1', 50],
];
for (const [event, , request] of INVITATIONS) {
  for (const [crowdName, crowdAddress, after] of CROWDS) {
    test(`a crowd ${crowdName} that sends one player ${event} does not fill his connection`, () =>
      withAddressesOfQuery(() =>
        withServer(async ({server, register}) => {
          const target = await register('target', {from: '198.51.100.4'});
          await target.upload(2, {name: 'Target', levelValue: 30 * 1e15});
          const crowd = [];
          for (let at = 0; at < 200; at++) crowd.push(await register(`inviter ${at}`, {from: crowdAddress(at)}));
          const other = await register('other', {from: '198.51.100.6'});
          let cut = false;
          server.on('disconnect', (session) => (cut ||= session.code === Number(target.code)));
          const transport = await fillOwnConnection(server, target);
          const invitation = {...request, code: target.code};
          const invite = (inviters) => Promise.all(inviters.map((inviter) => inviter.ask(event, invitation)));
          const asked = await invite(crowd.slice(0, crowd.length - after));
          asked.push(await other.ask(event, invitation), ...(await invite(crowd.slice(crowd.length - after))));
          assert.deepEqual(new Set(asked.map(({status}) => status)), new Set([2]));
          transport.resume();
          const told = cut ? 'cut off' : await waitFor(target, event, ({status}) => status === 3)
            .then(({player}) => (player.code === other.code ? 'told of the other' : `told of ${player.code}`), () => 'cut off');
          assert.equal(told, 'told of the other');
        }, {...NO_PILOTS, unsentBytesPerConnection: 64 * 1024, unsentBytesPerAddress: 160 * 1024, noticeGatherMilliseconds: 0,
          messagesPerSecond: 1000, messageBurst: 1000, connectionsPerAddress: 500, accountsPerAddressPerHour: 500, pvpInviteSeconds: 600}),
      ));
  }
}

// One inviter of every player online keeps a few invitations waiting, each with its timer: past them his oldest
// lapses, and its answer finds none, as one never sent does, while his newest still stands. The game waits for
// one at a time.
for (const [event, answer, request] of INVITATIONS) {
  test(`one who sends ${event} to a crowd keeps only his newest waiting`, () =>
    withServer(async ({register}) => {
      const inviter = await register('inviter');
      const crowd = [];
      for (let at = 0; at < 20; at++) crowd.push(await register(`invited ${at}`));
      const stranger = await register('stranger');
      for (const invited of crowd) assert.equal((await inviter.ask(event, {...request, code: invited.code})).status, 2);
      const refusal = (player) => player.ask(answer, {...request, code: inviter.code, confirm: 0});
      const none = await refusal(stranger);
      assert.deepEqual(await refusal(crowd[0]), none, 'the oldest');
      assert.notDeepEqual(await refusal(crowd.at(-1)), none, 'the newest');
    }, {...NO_PILOTS, pvpInviteSeconds: 600}));
}

// A saved game's names are the player's, of any length, and each of his saves that the server edits is written
// again: the writer keeps the names that it meets, so that long ones held as many bytes as the kept names'
// count let them, some 500 MB of one player's saves uploaded and edited again and again.
test("the long names that data brings are written whole, and the writer keeps no more of them than JSON's own", () => {
  const {writeJson} = require('../lib/wire');
  const grownBy = (prefix, write) => {
    const before = keptBytes();
    for (let at = 0; at < 2000; at++) {
      const record = {[`${prefix} ${at} `.padEnd(8192, 'n')]: at};
      assert.equal(write(record), JSON.stringify(record));
    }
    return keptBytes() - before;
  };
  // What the engine itself keeps of names met lately, measured first. It moves by some 5 MiB with what the tests
  // before it left, and more on a busy machine, while names kept by the writer would hold each one twice, as its
  // name and as its JSON: 32 MiB of these 16, so half of the names' bytes tells the two apart. Names that the
  // writer keeps stay kept, so a pair measured again crosses again: a pair within it in any of three passes.
  const passes = [];
  for (let pass = 0; pass < 3; pass++) {
    const plain = grownBy(`plain ${pass}`, JSON.stringify);
    const written = grownBy(`written ${pass}`, writeJson);
    passes.push(`${(written / MIB).toFixed(1)} MiB kept of the names written, ${(plain / MIB).toFixed(1)} by JSON's writer`);
    if (written < plain + 8 * MIB) return;
  }
  assert.fail(passes.join('; '));
});

// What the server keeps of what it read, a room's history, a mailbox, a board or a clan's players, stays within its
// bytes however many it keeps, in a script of two-byte characters or of players who show all that they may, and
// each is still read whole. [what, the setting and its bytes, how `count` stores are filled for the reader and the
// players, how the reader reads store N, what he then holds of it]
const WRITTEN = '信'.repeat(200);
// Players whose entries in a list are as large as what others may see of a player: every device's figure at
// its most, every engine's slot, a name and an avatar whose characters the JSON spells out.
const LARGEST_SHOWN = (() => {
  const data = {chosenEngines: Array(ENGINE_TYPES).fill(ENGINE_SLOTS)};
  for (const list of ['listAirCraft', 'listRankPlane', 'listLevelPlane', 'listWingman', 'listWing']) data[list] = Array(MOST_DEVICE_TYPES).fill(2 ** 31 - 1);
  for (let type = 1; type <= ENGINE_TYPES; type++) data[`listEnginesType${type}`] = Array(ENGINE_SLOTS).fill('\u0001'.repeat(ENGINE_TEXT));
  return JSON.stringify({avatar: '\u0001'.repeat(512), data: JSON.stringify(data)});
})();
function crowd(server, country, count) {
  return Array.from({length: count}, () => {
    const code = server.accounts.create(country);
    server.accounts.update(code, {name: '\u{1F680}'.repeat(20), save: LARGEST_SHOWN});
    return code;
  });
}
const countryAt = (at) => `${'ABC'[Math.floor(at / 26)]}${String.fromCharCode(65 + (at % 26))}`;
for (const [what, setting, bytes, fill, read, lines] of [
  ["the rooms' histories", 'chatHistoriesKeptBytes', 512 * 1024, ({server, reader}, count) => {
    server.transaction(() => {
      for (let room = 0; room < count; room++) {
        for (let line = 0; line < 100; line++) server.chat.post(3, `country:C${room}`, {code: reader, content: WRITTEN});
      }
    })();
  }, async ({server, player, reader}, room) => {
    server.db.prepare('UPDATE accounts SET country = ? WHERE code = ?').run(`C${room}`, reader);
    return (await player.ask('clan_join_chat', {type: 3})).histories;
  }, 100],
  ['the mailboxes', 'mailboxesKeptBytes', 512 * 1024, ({server, players}, count) => {
    server.transaction(() => {
      for (let at = 0; at < count; at++) {
        for (let letter = 0; letter < 100; letter++) server.mail.send(Number(players[at].code), {message: WRITTEN});
      }
    })();
  }, async ({players}, at) => (await players[at].ask('korvane_mail', {})).listMailbox, 100],
  // A board of ten such players holds about 0.5 MiB.
  ['the boards', 'boardsKeptBytes', MIB, ({server, players}, count) => {
    server.transaction(() => {
      players.slice(0, count).forEach((player, at) => {
        server.accounts.update(Number(player.code), {country: countryAt(at)});
        crowd(server, countryAt(at), 9);
      });
    })();
  }, async ({players}, at) => (await players[at].ask('leaderboard', {type: 1})).leaderboard.topRanking, 10],
  ["the clans' listed players", 'clanListsKeptBytes', MIB, (context, count) => {
    const {server} = context;
    const found = server.db.prepare("INSERT INTO clans (name, avatar, type, requiredLevel, country, createDate, lastUpdate) VALUES (?, 0, 0, 0, 'US', 0, 0)");
    const join = server.db.prepare('INSERT INTO clan_members (code, clanId, role, joined) VALUES (?, ?, ?, 0)');
    server.transaction(() => {
      context.clans = Array.from({length: count}, (_, at) => {
        const clanId = Number(found.run(`Clan ${at}`).lastInsertRowid);
        crowd(server, 'US', 10).forEach((code, place) => join.run(code, clanId, place === 0 ? 2 : 0));
        return clanId;
      });
    })();
  }, async ({player, clans}, at) => (await player.ask('clan_info', {id: clans[at]})).info.members, 9],
]) {
  test(`${what} that the server keeps read stay within their bytes, and each is read whole`, () =>
    withServer(async ({server, register}) => {
      const count = 60;
      const players = [];
      for (let at = 0; at < count; at++) players.push(await register(`reader ${at}`));
      const [player] = players;
      const context = {server, player, players, reader: Number(player.code)};
      fill(context, count);
      const before = keptBytes();
      for (let at = 0; at < count; at++) assert.equal((await read(context, at)).length, lines, `${what} ${at}`);
      // The players' last answers are the test's; the accounts read, by the reads and by the boards' orders made
      // meanwhile, are kept within their own bound.
      for (const each of players) each.received = [];
      await server.leaderboards.settled();
      server.accounts.forgetAll();
      const grown = keptBytes() - before;
      // Besides the bound, what the reads leave: the database's pages.
      assert.ok(grown < 8 * server.settings[setting], `${(grown / MIB).toFixed(1)} MiB kept for ${what}`);
    }, {...NO_PILOTS, [setting]: bytes, chatPauseMilliseconds: 0, connectionsPerAddress: 100, accountsPerAddressPerHour: 100}));
}
