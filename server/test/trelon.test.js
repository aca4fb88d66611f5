// The sample match protocol: two players log in, meet by gold bet or by room, play and see the result.
'use strict';
const assert = require('node:assert/strict');
const {io} = require('socket.io-client');
const {moveCalendar, test, until, withAddressesOfQuery, withServer} = require('./harness');

// `query` goes with the connection's handshake.
function player(url, query) {
  const socket = io(url, {path: '/korvane-trelon/', transports: ['websocket'], reconnection: false, forceNew: true, query});
  const received = [];
  socket.onAny((event, fields) => received.push({event, fields}));
  const next = (event) =>
    new Promise((resolve) => {
      const index = received.findIndex((message) => message.event === event);
      if (index >= 0) return resolve(received.splice(index, 1)[0].fields);
      socket.once(event, (fields) => {
        received.splice(received.findIndex((message) => message.event === event), 1);
        resolve(fields);
      });
    });
  const ask = (event, fields) => {
    socket.emit(event, fields);
    return next(event);
  };
  return {socket, next, ask, received};
}

test('a token logs in again, and a name sticks', async () => {
  await withServer(async ({url}) => {
    const first = player(url);
    const {status, token, player: me} = await first.ask('get_token');
    assert.equal(status, 0);
    await first.ask('display_name', {name: 'Ana'});
    first.socket.close();
    const again = player(url);
    const validated = await again.ask('validate_token', {token});
    assert.equal(validated.status, 0);
    assert.equal(validated.player.id, me.id);
    assert.equal(validated.player.firstName, 'Ana');
    assert.equal((await again.ask('validate_token', {token: 'forged'})).status, 1);
    const stranger = player(url);
    assert.equal((await stranger.ask('validate_token', {token: 42})).status, 1);
    again.socket.close();
    stranger.socket.close();
  });
});

// The name that others see: one with control characters (line breaks, escapes, bidirectional overrides), as a
// game account's may not have, leaves the one before; a long one is cut to the 30 characters of the game's field
// as it counts them, an emoji one and never cut in half, nor a letter from its accent, which would show the others
// a broken character.
test('a name is shown as the game counts it, and one with control characters leaves the one before', async () => {
  await withServer(async ({url}) => {
    const one = player(url);
    try {
      await one.ask('get_token');
      for (const [sent, shown] of [
        ['Ana', 'Ana'],
        ['Ana\nBob', 'Ana'],
        ['Ana\u202eboB', 'Ana'],
        ['Ana\u0007', 'Ana'],
        ['\u200b\u3164', 'Ana'],
        ['\u2800\u2800', 'Ana'],
        ['\ufff0\u2065', 'Ana'],
        [`${'\u200b'.repeat(30)}Bob`, 'Ana'],
        ['🚀'.repeat(30), '🚀'.repeat(30)],
        [`a${'🚀'.repeat(40)}`, `a${'🚀'.repeat(29)}`],
        ['中'.repeat(31), '中'.repeat(30)],
        [`${'a'.repeat(29)}e\u0301`, 'a'.repeat(29)],
      ]) {
        await one.ask('display_name', {name: sent});
        const {leaderboard} = await one.ask('leaderboard', {by: 0});
        assert.deepEqual(leaderboard.players.map(({firstName}) => firstName), [shown], JSON.stringify(sent));
      }
    } finally {
      one.socket.close();
    }
  });
});

test('two players meet by gold bet, play, and both see the result and the leaderboard', async () => {
  await withServer(async ({url}) => {
    const a = player(url);
    const b = player(url);
    const idA = (await a.ask('get_token')).player.id;
    const idB = (await b.ask('get_token')).player.id;
    assert.deepEqual(await a.ask('find_opponent', {goldBet: 100}), {status: 2, timeout: 30});
    assert.equal((await b.ask('find_opponent', {goldBet: 100})).status, 0);
    assert.equal((await a.next('find_opponent')).status, 0);
    const ready = await a.next('wait_for_ready');
    assert.deepEqual(ready.players.map((p) => p.id).sort(), [idA, idB].sort());
    await b.next('wait_for_ready');
    await a.ask('player_ready');
    await b.ask('player_ready');
    await a.next('start_game');
    await b.next('start_game');
    a.socket.emit('score', {score: 500, wave: 2});
    assert.deepEqual(await b.next('score'), {accountId: idA, score: 500, wave: 2});
    const died = await a.ask('player_died');
    assert.deepEqual(died, {accountId: idA, waitingTime: 5});
    await b.next('player_died');
    await b.ask('player_win');
    const {infos} = await a.next('end_game');
    assert.deepEqual(await b.next('end_game'), {infos});
    const of = (id) => infos.find((info) => info.accountId === id);
    assert.equal(of(idB).result, 1);
    assert.equal(of(idA).result, -1);
    assert.equal(of(idA).state, 1);
    const board = (await a.ask('leaderboard', {by: 1})).leaderboard;
    assert.equal(board.players[0].id, idB);
    assert.equal(board.players[0].win, 1);
    assert.equal(board.players[0].ranking, 1);
    a.socket.close();
    b.socket.close();
  });
});

test('rooms: names are unique, a second join is refused, and a leaver before the start ends the room', async () => {
  await withServer(async ({url}) => {
    const [a, b, c] = [player(url), player(url), player(url)];
    for (const each of [a, b, c]) await each.ask('get_token');
    assert.equal((await a.ask('join_room', {name: 'Den'})).status, 3);
    assert.equal((await a.ask('create_room', {name: 'Den'})).status, 0);
    assert.equal((await a.ask('create_room', {name: 'Other'})).status, 2);
    assert.equal((await b.ask('create_room', {name: 'Den'})).status, 3);
    assert.equal((await b.ask('join_room', {name: 'Den'})).status, 0);
    await a.next('wait_for_ready');
    assert.equal((await c.ask('join_room', {name: 'Den'})).status, 1);
    await a.ask('leave_room');
    await b.next('room_destroy');
    assert.equal((await c.ask('create_room', {name: 'Den'})).status, 0);
    for (const each of [a, b, c]) each.socket.close();
  });
});

test('a player who drops out of a running match loses it', async () => {
  await withServer(async ({url}) => {
    const [a, b] = [player(url), player(url)];
    await a.ask('get_token');
    const idB = (await b.ask('get_token')).player.id;
    await a.ask('create_room', {name: 'R'});
    await b.ask('join_room', {name: 'R'});
    await a.ask('player_ready');
    await b.ask('player_ready');
    await a.next('start_game');
    b.socket.close();
    const {infos} = await a.next('end_game');
    const out = infos.find((info) => info.accountId === idB);
    assert.deepEqual([out.state, out.result], [2, -1]);
    a.socket.close();
  });
});

// [the score of the side that dies, the score of the side still alive]: the living side wins whatever the dead
// one claimed before his death.
const SCORES_OF_A_DEATH = [
  [500, 0],
  // The largest that the game's score holds.
  [2 ** 31 - 1, 100],
];

test('a side still alive wins against one that died, however high the score that the dead one claimed', async () => {
  await withServer(async ({url}) => {
    for (const [deadScore, aliveScore] of SCORES_OF_A_DEATH) {
      const [a, b] = [player(url), player(url)];
      try {
        const idA = (await a.ask('get_token')).player.id;
        await b.ask('get_token');
        await a.ask('create_room', {name: 'R'});
        await b.ask('join_room', {name: 'R'});
        await a.ask('player_ready');
        await b.ask('player_ready');
        await a.next('start_game');
        a.socket.emit('score', {score: deadScore, wave: 1});
        await b.next('score');
        b.socket.emit('score', {score: aliveScore, wave: 1});
        await a.ask('player_died');
        await b.ask('player_win');
        const {infos} = await a.next('end_game');
        assert.equal(infos.find((info) => info.accountId === idA).result, -1, `a dead side's ${deadScore}`);
      } finally {
        a.socket.close();
        b.socket.close();
      }
    }
  });
});

// [the score and the wave that a side reports, what the other side hears of them, or nothing]: the game's score and
// wave are 32-bit integers, and one past them, which its reader refuses, never reaches the other game.
const REPORTED_SCORES = [
  [99_999, 3, [99_999, 3]],
  [2 ** 31 - 1, -1, [2 ** 31 - 1, -1]],
  [2 ** 31, 1, undefined],
  [999_999_999_999_999, 1, undefined],
  [-1, 1, undefined],
  [500, 2 ** 31, [500, -1]],
  [600, 1.5, [600, -1]],
];

test('a score reaches the other side only as an integer that the game holds, and one past it counts for nothing', async () => {
  await withServer(async ({url}) => {
    const [a, b] = [player(url), player(url)];
    try {
      const idA = (await a.ask('get_token')).player.id;
      await b.ask('get_token');
      // The board's kind comes back as the game names it, an integer that it holds too.
      a.socket.emit('leaderboard', {by: 2 ** 31});
      assert.equal((await a.ask('leaderboard', {by: 1})).leaderboard.type, 1);
      await a.ask('create_room', {name: 'R'});
      await b.ask('join_room', {name: 'R'});
      await a.ask('player_ready');
      await b.ask('player_ready');
      await a.next('start_game');
      const heard = [];
      for (const [score, wave] of REPORTED_SCORES) {
        a.socket.emit('score', {score, wave});
        // The next score that the other side hears is this one's, or else the marker's after it.
        a.socket.emit('score', {score: 1, wave: 0});
        const first = await b.next('score');
        if (first.score !== 1) await b.next('score');
        heard.push(first.score === 1 ? undefined : [first.score, first.wave]);
      }
      assert.deepEqual(heard, REPORTED_SCORES.map(([, , shown]) => shown));
      // The dead side's last score that counted is 1; the other's 2 wins once both have died.
      a.socket.emit('score', {score: 2 ** 40, wave: 0});
      b.socket.emit('score', {score: 2, wave: 0});
      await a.next('score');
      await a.ask('player_died');
      await b.ask('player_died');
      const {infos} = await a.next('end_game');
      assert.equal(infos.find((info) => info.accountId === idA).result, -1);
    } finally {
      a.socket.close();
      b.socket.close();
    }
  });
});

// A phone that changes network logs in again on a new connection while the old one lingers until the server
// sees it gone; the match that the new connection began meanwhile is not the old one's to end.
test('the end of a player\'s old connection leaves the match of his new one', async () => {
  await withServer(async ({url, server}) => {
    const seen = server.db.prepare('SELECT seen FROM trelon_players WHERE id = ?').pluck();
    const stages = [
      ['a room that waits for the ships', async () => {}],
      ['a running match', async (again, b) => {
        for (const side of [again, b]) await side.ask('player_ready');
        for (const side of [again, b]) await side.next('start_game');
      }],
    ];
    for (const [stage, reach] of stages) {
      const [old, again, b] = [player(url), player(url), player(url)];
      try {
        const {token, player: me} = await old.ask('get_token');
        assert.equal((await again.ask('validate_token', {token})).status, 0);
        await b.ask('get_token');
        assert.equal((await again.ask('create_room', {name: stage})).status, 0);
        assert.equal((await b.ask('join_room', {name: stage})).status, 0);
        for (const side of [again, b]) await side.next('wait_for_ready');
        await reach(again, b);
        // The old connection's end is handled once it has marked when the player was last seen.
        moveCalendar(server, 60);
        old.socket.close();
        await until(() => seen.get(me.id) === server.calendar.now());
        await b.socket.emitWithAck('barrier');
        const heard = b.received.map(({event}) => event);
        assert.ok(!heard.includes('room_destroy') && !heard.includes('end_game'), `${stage}: ${heard}`);
      } finally {
        for (const each of [old, again, b]) each.socket.close();
      }
    }
  });
});

// A player's search from a second connection at the stake that his first waits at ends the first one's, as at its
// time: only one of his searches meets the next searcher, and the other's game would wait on for good.
test('a search of a player\'s second connection at the same stake ends his first one\'s, which hears it', async () => {
  await withServer(async ({url}) => {
    const [old, again, b] = [player(url), player(url), player(url)];
    try {
      const {token} = await old.ask('get_token');
      assert.equal((await again.ask('validate_token', {token})).status, 0);
      await b.ask('get_token');
      assert.equal((await old.ask('find_opponent', {goldBet: 100})).status, 2);
      assert.equal((await again.ask('find_opponent', {goldBet: 100})).status, 2);
      await old.ask('leaderboard', {by: 0});
      assert.deepEqual(old.received.filter(({event}) => event === 'find_opponent').map(({fields}) => fields.status), [3]);
      assert.equal((await b.ask('find_opponent', {goldBet: 100})).status, 0);
      assert.equal((await again.next('wait_for_ready')).players.length, 2);
    } finally {
      for (const each of [old, again, b]) each.socket.close();
    }
  });
});

// The search that a player's old connection left waiting is his no longer once his new one has a match.
test('a search of a player\'s old connection meets no one once his new connection has a match', async () => {
  await withServer(async ({url}) => {
    const matches = [
      ['a room of its own', (again) => again.ask('create_room', {name: 'Den'})],
      ['a match at another stake', async (again, other) => {
        await again.ask('find_opponent', {goldBet: 200});
        await other.ask('find_opponent', {goldBet: 200});
        await again.next('wait_for_ready');
      }],
    ];
    for (const [name, meet] of matches) {
      const [old, again, other, b] = [player(url), player(url), player(url), player(url)];
      try {
        const {token} = await old.ask('get_token');
        assert.equal((await again.ask('validate_token', {token})).status, 0);
        for (const each of [other, b]) await each.ask('get_token');
        assert.equal((await old.ask('find_opponent', {goldBet: 100})).status, 2);
        await meet(again, other);
        assert.equal((await b.ask('find_opponent', {goldBet: 100})).status, 2, name);
      } finally {
        for (const each of [old, again, other, b]) each.socket.close();
      }
    }
  });
});

test('requests before the login are dropped, and only the first few are logged', async () => {
  await withServer(async ({url}) => {
    const lines = [];
    const error = console.error;
    console.error = (...parts) => lines.push(parts.join(' '));
    const a = player(url);
    try {
      for (let request = 0; request < 60; request++) a.socket.emit('create_room', {name: `R${request}`});
      // Answered in order, so the login's answer comes after every dropped request was handled.
      assert.equal((await a.ask('get_token')).status, 0);
    } finally {
      console.error = error;
      a.socket.close();
    }
    assert.equal(lines.filter((line) => line.includes('before the login')).length, 20);
  });
});

// The sample protocol's players are made as the game's accounts are: a few an hour from one address, and no
// more kept than the server holds, those seen longest ago going first, but never one who is logged in.
test('one address makes a few players an hour, and the players kept are bounded', async () => {
  await withServer(async ({url, server}) => {
    const lines = [];
    const error = console.error;
    console.error = (...parts) => lines.push(parts.join(' '));
    const opened = [];
    const made = async () => {
      const one = player(url);
      opened.push(one);
      return {...(await one.ask('get_token')), socket: one.socket};
    };
    const seenOf = server.db.prepare('SELECT seen FROM trelon_players WHERE id = ?').pluck();
    const stored = () => server.db.prepare('SELECT id FROM trelon_players').pluck().all().sort();
    try {
      server.calendar.set('2030-01-07T10:00:00');
      const [kept, ...left] = [await made(), await made(), await made(), await made()];
      assert.deepEqual([kept, ...left].map(({status}) => status), [0, 0, 0, 0]);
      assert.deepEqual([(await made()).status, (await made()).status], [1, 1]);
      // Each refusal is logged, within the lines that the log allows its address.
      assert.equal(lines.filter((line) => line.includes('refusing sample players')).length, 2);
      // The others leave, in this order, the last under a calendar set back, and the server sees them go.
      const leaving = ['2030-01-07T10:10:00', '2030-01-07T10:11:00', '2030-01-07T09:30:00'];
      for (const [at, one] of left.entries()) {
        const seenBefore = seenOf.get(one.player.id);
        server.calendar.set(leaving[at]);
        one.socket.close();
        await until(() => seenOf.get(one.player.id) !== seenBefore);
      }
      assert.equal(stored().length, 4);

      server.calendar.set('2030-01-07T11:00:01');
      const next = await made();
      assert.equal(next.status, 0);
      assert.deepEqual(stored(), [kept, next, ...left.slice(2)].map(({player: {id}}) => id).sort());
      const again = player(url);
      opened.push(again);
      assert.equal((await again.ask('validate_token', {token: left[0].token})).status, 1);
    } finally {
      console.error = error;
      for (const one of opened) one.socket.close();
    }
  }, {trelonPlayersPerAddressPerHour: 4, trelonPlayersKept: 3});
});

// Past the players kept, those of the address that has made the most go first, the /64s of an IPv6 /48 as one:
// addresses that each make their hour's share, however many, or a holder's many /64s with one each, push out
// the players of no other. Each row is [what, the players made first behind one address (a school's), the
// hog's, the address of the hog's player number N].
const HOGS = [
  ['many addresses', 1, 6, (at) => `198.51.100.${10 + (at % 3)}`],
  ['the /64s of one /48', 2, 6, (at) => `2001:db8:0:${at + 1}::/64`],
];
for (const [what, school, players, hog] of HOGS) {
  test(`players made by ${what} push out those of their own, not another's`, () =>
    withAddressesOfQuery(() =>
      withServer(async ({url, server}) => {
        // Each leaves a second after the last, and the server has seen him go before the next is made.
        const made = async (from) => {
          const one = player(url, {from});
          const {token, player: {id}} = await one.ask('get_token');
          moveCalendar(server, 1);
          const left = server.calendar.now();
          one.socket.close();
          await until(() => server.db.prepare('SELECT 1 FROM trelon_players WHERE id = ? AND seen = ?').get(id, left));
          return token;
        };
        const honest = [];
        for (let at = 0; at < school; at++) honest.push(await made('198.51.100.1'));
        for (let at = 0; at < players; at++) await made(hog(at));
        assert.equal(server.db.prepare('SELECT count(*) FROM trelon_players').pluck().get(), 4);
        for (const token of honest) {
          const again = player(url);
          try {
            assert.equal((await again.ask('validate_token', {token})).status, 0);
          } finally {
            again.socket.close();
          }
        }
      }, {trelonPlayersKept: 4})));
}
