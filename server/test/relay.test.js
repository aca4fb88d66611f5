'use strict';
const assert = require('node:assert/strict');
const dgram = require('node:dgram');
const {mock} = require('node:test');
const {heldClock, moveCalendar, test, until, waitFor, withServer} = require('./harness');
const {startedClock} = require('../lib/match_clock');

const START = 2;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the relay sends arrives when a busy machine gets to it: each test waits until what it expects has
// come, however long that takes, and then looks at all that came. Datagrams sent from here reach the relay in
// the order of their sending, and what it sends on goes out in that order too, so nothing that was due before
// the last awaited datagram is missed.

// The room as a player first heard it in that state, waited for as it comes.
const roomIn = async (player, state) => (await waitFor(player, 'coop_pvp_room_info', ({data}) => data?.state === state)).data;

function packet(type, code, ...fields) {
  const bytes = Buffer.alloc(4 * (2 + fields.length));
  bytes.writeInt32BE(type, 0);
  bytes.writeInt32BE(code, 4);
  fields.forEach((value, i) => bytes.writeInt32BE(value, 8 + 4 * i));
  return bytes;
}

// A game's side of the relay: its own UDP socket, bound on `localAddress`, and what came to it.
async function gameLink(player, localAddress = '127.0.0.1') {
  const socket = dgram.createSocket('udp4');
  const link = {socket, code: Number(player.code), received: [], ticket: player.last('coop_relay').ticket, port: player.last('coop_relay').port};
  socket.on('message', (bytes) => link.received.push(bytes));
  await new Promise((resolve) => socket.bind(0, localAddress, resolve));
  link.send = (bytes) => socket.send(bytes, link.port, '127.0.0.1');
  link.handshake = (ticket = link.ticket) => link.send(Buffer.concat([packet(0, link.code), Buffer.from(ticket, 'hex')]));
  link.types = () => link.received.map((bytes) => bytes.readInt32BE(0));
  return link;
}

// A test with a server of its own, whose `link(player)` makes game links that are all closed however the
// test ends: an open UDP socket would keep the test process alive for good.
const linkTest = (name, body, settings = {}) =>
  test(name, () => withServer(async (context) => {
    const opened = [];
    const link = async (player, localAddress) => {
      const made = await gameLink(player, localAddress);
      opened.push(made);
      return made;
    };
    try {
      await body({...context, link});
    } finally {
      for (const made of opened) made.socket.close();
    }
  }, {practice: false, ...settings}));

// Four players of their own, each linked by its handshake, who search a 2v2 together and fly the room that the
// server makes of them, once it has started, on `waves`: their sockets, their links and the codes of each team.
async function searchedRoomOfFour({register, link}, waves = {waveCacheIndex: -1, waveCacheData: ''}) {
  const search = {goldBet: 200, spaceship: 1, ...waves};
  const [all, links] = [[], []];
  for (let at = 0; at < 4; at++) {
    const player = await register(`device-${at}`);
    links.push(await link(player));
    await player.upload(2, {name: `P${at}`, gold: 1000});
    all.push(player);
  }
  for (const one of links) one.handshake();
  for (const player of all) player.socket.emit('coop_pvp_matching', search);
  const ready = await roomIn(all[0], 1);
  const teams = ready.teams.map((team) => team.members.map((member) => Number(member.player.code)));
  for (const player of all) player.socket.emit('coop_pvp_player_ready', {});
  await Promise.all(all.map((player) => roomIn(player, START)));
  return {all, links, teams};
}

// Four players in one room, two teams, each with its link bound; the fifth stays outside it.
async function roomOfFour({server, register, link}, {practice = new Set(), state = START} = {}) {
  const players = [];
  for (const name of ['a', 'b', 'c', 'd', 'outsider']) players.push(await register(`device-${name}`));
  const links = await Promise.all(players.map((player) => link(player)));
  const [a, b, c, d] = links.map((one) => one.code);
  const clock = {playTime: 90, endsAt: server.calendar.now() + 90000, clock: startedClock(server.calendar), waveCacheIndex: -1};
  const rooms = [{id: 'room-1', state, teams: [[a, b], [c, d]], practice, ...clock}];
  server.coopRooms = {roomOfCode: (code) => rooms.find((room) => room.teams.flat().includes(code))};
  for (const one of links) one.handshake();
  return {players, links, rooms};
}

const relayTest = (name, body, settings = {}) =>
  linkTest(name, async (context) => body({...context, ...(await roomOfFour(context))}), settings);

relayTest('moves and the rest go to the teammate only, lives to the room, and nothing leaves the room', async ({links}) => {
  const [a, b, c, d, outsider] = links;
  a.send(packet(1, a.code, 0x3f800000, 0x40000000));
  for (const type of [3, 4, 7, 9]) a.send(packet(type, a.code, 1, 2, 3));
  a.send(packet(6, a.code, 2));
  outsider.send(packet(1, outsider.code, 0, 0));
  await until(() => b.received.length >= 6 && c.received.length >= 1 && d.received.length >= 1);
  assert.deepEqual(b.types(), [1, 3, 4, 7, 9, 6]);
  assert.deepEqual(b.received[0], packet(1, a.code, 0x3f800000, 0x40000000));
  assert.deepEqual([c.types(), d.types()], [[6], [6]]);
  assert.deepEqual([a.types(), outsider.types()], [[], []]);
});

relayTest('a packet with another code, or from an address whose ticket was wrong, moves nobody', async ({links, link}) => {
  const [a, b, c] = links;
  // c speaks for a from its own address.
  c.send(packet(1, a.code, 0, 0));
  // A stranger's socket that shows a's code with a made-up ticket is not bound.
  const forger = await link({code: String(a.code), last: () => ({ticket: '00'.repeat(16), port: a.port})});
  forger.handshake();
  forger.send(packet(1, a.code, 0, 0));
  // a's own address still speaks for it, and a forged move would have come before.
  a.send(packet(1, a.code, 7, 7));
  await until(() => b.received.length > 0);
  assert.deepEqual(b.received, [packet(1, a.code, 7, 7)]);
});

// A connection that comes to play another account speaks no more for the one that it left, which may play on
// in another game of its own.
relayTest('a link speaks no more for the account that its connection has left', async ({players, links, register, link, server}) => {
  const [a, b] = links;
  await until(() => server.relay.taken >= links.length);
  const again = await register('device-a');
  assert.notEqual((await players[0].ask('get_token', {deviceId: 'elsewhere'})).code, again.code);
  a.send(packet(1, a.code, 0, 0));
  // The account's other game binds a link of its own, whose move comes after the other's.
  const own = await link(again);
  own.handshake();
  own.send(packet(1, a.code, 7, 7));
  await until(() => b.received.length > 0);
  assert.deepEqual(b.received, [packet(1, a.code, 7, 7)]);
});

relayTest('the relay sums the teams from enemy deaths, counts one death once a team, and never forwards a score', async ({links, server}) => {
  const [a, b, c, d] = links;
  const told = [];
  server.on('coop_team_score', (...args) => told.push(args));
  a.send(packet(5, a.code, 99999, 0));
  a.send(packet(2, a.code, 7, 100, 0, 10));
  b.send(packet(2, b.code, 7, 100, 0, 10));
  c.send(packet(2, c.code, 7, 100, 0, 10));
  // Of a short death only the uid and the score are read.
  d.send(packet(2, d.code, 8, 50, 0));
  a.send(packet(2, a.code, 9, -5, 0, 0));
  const scores = (link) => link.received.filter((bytes) => bytes.readInt32BE(0) === 5).map((bytes) => [bytes.readInt32BE(8), bytes.readInt32BE(12)]);
  await until(() => scores(a).length >= 3 && scores(d).length >= 3 && b.types().filter((type) => type === 2).length >= 2);
  assert.deepEqual(scores(a), [[110, 0], [110, 110], [110, 160]]);
  assert.deepEqual(scores(d), scores(a));
  assert.deepEqual(b.types().filter((type) => type === 2).length, 2);
  assert.deepEqual(told, [
    ['room-1', 0, 110, {[a.code]: 110}],
    ['room-1', 1, 110, {[c.code]: 110}],
    ['room-1', 1, 160, {[c.code]: 110, [d.code]: 50}],
  ]);
});

// Rooms not heard of for an hour are forgotten by the time that the process has run, which a step of the
// machine's clock does not move: a running match keeps its scores and the enemies that it has counted.
relayTest("a running match keeps its scores when the machine's clock steps an hour ahead", async ({links, rooms, server}) => {
  const [a, , , , outsider] = links;
  const scores = (link) => link.received.filter((bytes) => bytes.readInt32BE(0) === 5).map((bytes) => [bytes.readInt32BE(8), bytes.readInt32BE(12)]);
  a.send(packet(2, a.code, 7, 100, 0, 10));
  await until(() => scores(a).length === 1);
  const wall = Date.now.bind(Date);
  const stepped = mock.method(Date, 'now', () => wall() + 2 * 3600 * 1000);
  try {
    // Another room's first score looks for rooms gone quiet.
    rooms.push({...rooms[0], id: 'room-2', teams: [[outsider.code], []]});
    outsider.send(packet(2, outsider.code, 1, 100, 0, 0));
    await until(() => scores(outsider).length === 1);
    a.send(packet(2, a.code, 7, 100, 0, 10));
    a.send(packet(2, a.code, 8, 100, 0, 10));
    await until(() => scores(a).length >= 2);
  } finally {
    stepped.mock.restore();
  }
  assert.deepEqual(scores(a), [[110, 0], [220, 0]]);
});

// What a bound game's datagrams cause in the log counts to its address, however it comes to be dropped: an
// enemy worth more than any counted a line of the server's own, which no address's bound held. Datagrams of
// senders that no handshake bound name an address that nothing proves, since a datagram's sender may be forged:
// their lines share one bound of their own, and spend none of the lines of any address.
relayTest("a game's refused datagrams are logged as its address may have lines logged, and unbound senders' apart", async ({links, link, server}) => {
  const [a, b] = links;
  const lines = [];
  const error = console.error;
  console.error = (...parts) => lines.push(parts.join(' '));
  try {
    const stranger = await link({code: '1', last: () => ({ticket: '00'.repeat(16), port: a.port})});
    for (let at = 0; at < 30; at++) stranger.send(packet(1, 1, 0, 0));
    for (let uid = 0; uid < 30; uid++) a.send(packet(2, a.code, uid, 99999, 0, 0));
    b.send(packet(2, b.code, 99, 99999, 0, 0));
    await until(() => server.relay.taken >= links.length + 61);
  } finally {
    console.error = error;
  }
  const count = (text) => lines.filter((line) => line.includes(text)).length;
  const {logLinesPerAddressPerMinute: perAddress} = server.settings;
  assert.deepEqual([count('not its own'), count('an enemy worth')], [perAddress, perAddress]);
});

relayTest('a room that has ended relays nothing', async ({links, rooms, server}) => {
  const [a, b] = links;
  rooms[0].state = 3;
  a.send(packet(1, a.code, 0, 0));
  a.send(packet(2, a.code, 1, 100, 0, 0));
  // Once the relay has read those and the handshakes, the room runs again: a move each way between the
  // teammates comes after whatever the relay had sent on before it.
  await until(() => server.relay.taken >= links.length + 2);
  rooms[0].state = START;
  a.send(packet(1, a.code, 1, 1));
  b.send(packet(1, b.code, 2, 2));
  await until(() => a.received.length > 0 && b.received.length > 0);
  assert.deepEqual([a.received, b.received], [[packet(1, b.code, 2, 2)], [packet(1, a.code, 1, 1)]]);
});

relayTest('with loss and delay some datagrams are lost and the rest come late', async ({links, server}) => {
  const [a, b] = links;
  const sentAt = [];
  const lateBy = [];
  b.socket.on('message', (bytes) => lateBy.push(performance.now() - sentAt[bytes.readInt32BE(8)]));
  for (let i = 0; i < 200; ++i) {
    sentAt.push(performance.now());
    a.send(packet(4, a.code, i));
  }
  // Each is lost on its way in or out, or comes, however long that takes here.
  await until(() => b.received.length + server.relay.lost === 200);
  const values = b.received.map((bytes) => bytes.readInt32BE(8));
  assert.ok(values.length > 140 && values.length < 200, `${values.length} of 200 arrived`);
  // Each is held on its way in and on its way out, by at least half the delay (a clock's millisecond aside).
  assert.ok(lateBy.every((milliseconds) => milliseconds >= 99), `late by ${Math.min(...lateBy)} ms`);
  assert.notDeepEqual(values, [...values].sort((x, y) => x - y), 'some came out of order');
}, {relayLossPercent: 10, relayDelayMilliseconds: 100});

relayTest('a practice teammate flies to its teammate, and the pilots score for their teams', async ({links, rooms, server}) => {
  const [a, b, c, d] = links;
  rooms[0].practice = new Set([b.code, c.code, d.code]);
  moveCalendar(server, 1);
  const moves = () => a.received.filter((bytes) => bytes.readInt32BE(0) === 1 && bytes.readInt32BE(4) === b.code);
  const lastScore = () => a.received.filter((bytes) => bytes.readInt32BE(0) === 5).at(-1);
  await until(() => moves().length >= 8 && lastScore()?.readInt32BE(8) > 0 && lastScore().readInt32BE(12) > 0);
  const xs = moves().map((bytes) => bytes.readFloatBE(8));
  assert.ok(xs.every((x) => x < 0 && x > -3.6), 'the second of a team flies left of the middle');
  assert.ok(new Set(xs).size > 1);
});

// The pilots score the seconds that the room's clock has played, at whichever turn of the relay comes after: a
// turn that came late, as a server held by others' work brings it, scored a tenth of a second's worth, and turns
// under a calendar that stood scored on.
relayTest('the pilots score by the seconds that the match has played, not by the turns of the relay', async ({links, rooms, server}) => {
  const [a, b, c, d] = links;
  rooms[0].practice = new Set([b.code, c.code, d.code]);
  const moves = () => a.received.filter((bytes) => bytes.readInt32BE(0) === 1 && bytes.readInt32BE(4) === b.code).length;
  const lastScore = () => a.received.filter((bytes) => bytes.readInt32BE(0) === 5).at(-1);
  // Two seconds of turns while the calendar stands.
  await until(() => moves() >= 20);
  assert.equal(lastScore(), undefined);
  moveCalendar(server, 3);
  const least = 3 * 28 * 0.7;
  await until(() => lastScore()?.readInt32BE(8) >= least && lastScore().readInt32BE(12) >= 2 * least);
  assert.ok(lastScore().readInt32BE(8) <= 3 * 28 * 1.3);
});

// A fault in the relay's own clock, here a room whose practice pilots cannot be read, costs that turn alone: it is
// logged, and the pilots fly on once the room reads again.
relayTest('a practice pilot whose flight fails is logged, and the relay flies on', async ({links, rooms}) => {
  const [a, b] = links;
  const pilots = new Set([b.code]);
  rooms[0].practice = pilots;
  const moves = () => a.received.filter((bytes) => bytes.readInt32BE(0) === 1 && bytes.readInt32BE(4) === b.code).length;
  await until(() => moves() > 0);
  const logged = [];
  const error = console.error;
  console.error = (...parts) => logged.push(parts.join(' '));
  try {
    rooms[0].practice = {size: 1, has: () => true, [Symbol.iterator]: () => { throw new Error('a planted fault'); }};
    await until(() => logged.some((line) => line.includes('a planted fault')));
  } finally {
    console.error = error;
    rooms[0].practice = pilots;
  }
  const before = moves();
  await until(() => moves() > before);
});

// The rooms of the server itself: four players matched, each bound by its handshake, flying through a relay
// that loses a tenth and delays the rest. Which datagrams are lost depends on the order in which the four
// sockets' datagrams arrive, so the test holds what the relay heard to what it scored and sent.
linkTest('with loss and delay a match of real rooms ends with the right result for all four', async ({register, server, link, operator}) => {
  const {all, links, teams} = await searchedRoomOfFour({register, link});
  const heard = [[], []];
  server.on('coop_enemy_died', (roomId, team, uid) => heard[team].push(uid));
  const [latest, sent] = [[0, 0], []];
  server.on('coop_team_score', (roomId, team, score) => {
    latest[team] = score;
    sent.push(latest.join());
  });
  // Both teammates report every kill: the first team kills twenty enemies, the second five.
  const linkOf = (code) => links.find((one) => one.code === code);
  const takenBefore = server.relay.taken;
  for (let uid = 0; uid < 20; ++uid) {
    for (const code of teams[0]) linkOf(code).send(packet(2, code, uid, 100, 0, 10));
    if (uid < 5) for (const code of teams[1]) linkOf(code).send(packet(2, code, uid, 100, 0, 10));
    for (const one of links) one.send(packet(1, one.code, 0, 0));
    await sleep(10);
  }
  // The match ends once the relay has handled every kill and sent every score, however long a busy machine
  // held them: by its own time, a process held off its core for a few seconds ended it before the first kill.
  const datagrams = 20 * teams[0].length + 5 * teams[1].length + 20 * links.length;
  await until(() => server.relay.taken >= takenBefore + datagrams && server.relay.delayed === 0);
  await operator('time-out', {text: 'matches'});
  const ends = await Promise.all(all.map((player) => roomIn(player, 3)));
  // Each enemy that reached the relay from either teammate scores once for its team, and only those.
  heard.forEach((uids, team) => assert.equal(new Set(uids).size, uids.length, `team ${team} scored an enemy twice`));
  assert.ok(heard[0].every((uid) => uid < 20) && heard[1].every((uid) => uid < 5), `${heard}`);
  for (const end of ends) {
    assert.deepEqual(end.teams.map(({score}) => score), heard.map((uids) => 110 * uids.length));
    assert.deepEqual(end.teams.map(({result}) => result), [1, -1]);
  }
  // Every game is sent each new pair of scores, and gets some of them, none twice and none made up.
  for (const one of links) {
    const scores = one.received.filter((bytes) => bytes.readInt32BE(0) === 5).map((bytes) => [bytes.readInt32BE(8), bytes.readInt32BE(12)].join());
    assert.ok(scores.length > 0, 'no score arrived');
    assert.equal(new Set(scores).size, scores.length, `${scores}`);
    assert.ok(scores.every((pair) => sent.includes(pair)), `${scores} of ${sent}`);
  }
}, {coopSearchSeconds: 1, coopMatchSeconds: 600, pvpReadySeconds: 600, relayLossPercent: 10, relayDelayMilliseconds: 100});

// A real room's team cap is what its waves give two ships over the seconds played so far, as the 1v1 bound
// is: an enemy worth a whole match's points is refused at the start, and counts once the clock has run. That
// clock is the time that passes, which on a calendar that runs as a machine's is the process's own clock (held
// here): a step of the calendar, back or forward, before the relay has heard the match's first kill neither
// raises the cap to the whole match's nor holds it at nothing.
for (const [how, step] of [['', 0], [', across a step of the calendar forward', 300], [', across a step of the calendar back', -300]]) {
  linkTest(`a team scores at most what the match has given by its own clock and waves${how}`, async ({register, server, link}) => {
    const clock = step === 0 ? undefined : heldClock();
    try {
      clock?.stand();
      if (!clock) server.calendar.set('2030-01-01T10:00:00');
      const {links, teams} = await searchedRoomOfFour({register, link}, {waveCacheIndex: 0, waveCacheData: '1,2,3'});
      const killer = links.find((one) => one.code === teams[0][0]);
      const scored = [];
      let heard;
      server.on('coop_team_score', (roomId, team, score) => {
        scored.push(score);
        heard?.();
      });
      const nextScore = () => new Promise((resolve) => {
        heard = () => resolve(scored.at(-1));
      });
      if (clock) moveCalendar(server, step);
      // Wave set 0, the first 2v2 league's, gives a good pilot 28 points a second: the cap is 2 x 28 x 300% over
      // (seconds + 10).
      let score = nextScore();
      killer.send(packet(2, killer.code, 1, 8800, 0, 0));
      killer.send(packet(2, killer.code, 2, 100, 0, 0));
      assert.equal(await score, 100, 'an enemy worth 8,800 counted in the first seconds');
      if (clock) clock.move(60000);
      else server.calendar.set('2030-01-01T10:01:00');
      score = nextScore();
      killer.send(packet(2, killer.code, 3, 8800, 0, 0));
      assert.equal(await score, 8900, 'a minute later');
      assert.deepEqual(scored, [100, 8900]);
    } finally {
      mock.restoreAll();
    }
  }, {coopSearchSeconds: 1, coopMatchSeconds: 600, pvpReadySeconds: 600, stillCalendar: step === 0});
}

// A room of four searched on a 601 seconds' match, and the timer's work that ends it, which a test runs when it likes.
async function roomOfFourAndItsEnd(context) {
  const set = globalThis.setTimeout;
  const ends = [];
  globalThis.setTimeout = (work, delay, ...rest) => {
    if (delay === 601000) ends.push(work);
    return set(work, delay, ...rest);
  };
  try {
    const room = await searchedRoomOfFour(context);
    assert.equal(ends.length, 1, 'the match has one end');
    return {...room, end: ends[0]};
  } finally {
    globalThis.setTimeout = set;
  }
}

// The relay reads its socket a few dozen datagrams at a time, in turns of its own, and a busy server has many
// waiting there: a 2v2 match's end, due while they wait, must come after those that came by then. A kill that
// reached the relay behind a hundred moves, as the process was held past the end, is counted in the result, also
// where the socket lost what the relay sent itself to know that it has read them.
for (const [how, losesOwn] of [['', false], [', the relay\'s own marker lost', true]]) {
  linkTest(`a kill that reached the relay before a 2v2 match's end counts in its result, however many datagrams wait before it${how}`, async ({register, link, server}) => {
    const {all, links, teams, end} = await roomOfFourAndItsEnd({register, link});
    const [mover, killer] = teams[0].map((code) => links.find((one) => one.code === code));
    const sent = (one, bytes) => new Promise((resolve, reject) => one.socket.send(bytes, one.port, '127.0.0.1', (error) => (error ? reject(error) : resolve())));
    const moves = [];
    for (let at = 0; at < 120; at++) moves.push(sent(mover, packet(1, mover.code, at, at)));
    await Promise.all(moves);
    await sent(killer, packet(2, killer.code, 1, 100, 0, 10));
    const {send} = dgram.Socket.prototype;
    // Only the relay sends to its own port.
    if (losesOwn) dgram.Socket.prototype.send = function (bytes, port, ...rest) {
      return port === server.relay.port ? rest.at(-1)?.() : send.call(this, bytes, port, ...rest);
    };
    try {
      // The end's time passes while all of them wait unread: the next turn finds it due before it reads them.
      setTimeout(end, 0);
      const until = performance.now() + 5;
      while (performance.now() < until);
      const ended = await Promise.all(all.map((player) => roomIn(player, 3)));
      for (const end of ended) assert.deepEqual(end.teams.map(({score}) => score), [110, 0]);
    } finally {
      dgram.Socket.prototype.send = send;
    }
  }, {coopSearchSeconds: 1, coopMatchSeconds: 601, pvpReadySeconds: 600});
}

// What the relay sent itself may be lost to a socket full at that moment and have room a turn later: a sender who
// then keeps it giving a datagram a turn, as a busy server's long turns let a slow sender do, held every 2v2 match's
// end for as many reads as the socket could ever hold, thousands of turns, while the match went on scoring.
linkTest("a 2v2 match's end is held by no sender who keeps the relay reading a datagram a turn", async ({register, link, server}) => {
  const {all, links, teams, end} = await roomOfFourAndItsEnd({register, link});
  const [mover, killer] = teams[0].map((code) => links.find((one) => one.code === code));
  await new Promise((resolve) => killer.socket.send(packet(2, killer.code, 1, 100, 0, 10), killer.port, '127.0.0.1', resolve));
  let ended = false;
  const {forgetRoom} = server.relay;
  server.relay.forgetRoom = (id) => {
    ended = true;
    return forgetRoom(id);
  };
  const {send} = dgram.Socket.prototype;
  let lostOwn = false;
  dgram.Socket.prototype.send = function (bytes, port, ...rest) {
    if (port !== server.relay.port || lostOwn || this === mover.socket || links.some((one) => one.socket === this)) return send.call(this, bytes, port, ...rest);
    lostOwn = true;
    return rest.at(-1)?.();
  };
  let drips = 0;
  try {
    end();
    // One datagram a turn, until the match has ended or far past when it should have.
    await new Promise((resolve) => {
      const drip = () => {
        if (ended || drips >= 2000) return resolve();
        drips += 1;
        mover.socket.send(packet(1, mover.code, drips, drips), mover.port, '127.0.0.1');
        setImmediate(drip);
      };
      drip();
    });
  } finally {
    dgram.Socket.prototype.send = send;
  }
  assert.ok(lostOwn, "the relay's first marker was lost");
  assert.ok(drips < 200, `the end came after ${drips} datagrams read one a turn`);
  const result = await Promise.all(all.map((player) => roomIn(player, 3)));
  for (const end of result) assert.deepEqual(end.teams.map(({score}) => score), [110, 0]);
}, {coopSearchSeconds: 1, coopMatchSeconds: 601, pvpReadySeconds: 600});

// What the relay keeps of a match is bounded by what the match can score, and goes with its room: enemies worth
// nothing, sent within the rate, filled it for an hour after the room had ended.
linkTest('the relay keeps only the enemies that scored, and forgets them once their room has ended', async ({register, server, link, operator}) => {
  const {all, links, teams} = await searchedRoomOfFour({register, link});
  const killer = links.find((one) => one.code === teams[0][0]);
  const scored = [];
  server.on('coop_team_score', (roomId, team, score) => scored.push(score));
  for (let uid = 0; uid < 100; ++uid) killer.send(packet(2, killer.code, uid, 0, 0, 0));
  killer.send(packet(2, killer.code, 1000, 100, 0, 0));
  await until(() => scored.length > 0);
  assert.deepEqual([scored, server.relay.enemiesHeld], [[100], 1]);
  await operator('time-out', {text: 'matches'});
  await Promise.all(all.map((player) => roomIn(player, 3)));
  assert.equal(server.relay.enemiesHeld, 0);
}, {coopSearchSeconds: 1, coopMatchSeconds: 600, pvpReadySeconds: 600});

// Every game binds its link once it has logged in, and most then send nothing: the address's rate is shared by the
// games that send. Ten idle games of the players' address left each of a match's players a twelfth of it.
relayTest("an address's games that send nothing take none of its rate from those that fly", async ({register, link, links, server}) => {
  const [a, b] = links;
  for (let at = 0; at < 10; at++) (await link(await register(`device-idle-${at}`))).handshake();
  await until(() => server.relay.taken === links.length + 10);
  const SENT = 40;
  for (let at = 0; at < SENT; at++) a.send(packet(4, a.code, at));
  await until(() => b.received.length + server.relay.overRate === SENT);
  assert.deepEqual([b.received.length, server.relay.overRate], [SENT, 0]);
}, {relayDatagramsPerSecond: 50, relayDatagramsPerAddress: 100});

// The games of an address that send share its rate, each a share below one datagram a second where more of them
// send than it has datagrams: each is heard at its share, as one datagram every few seconds, where none of them
// was ever heard again. Two games of an address of one datagram a second, a second apart on the relay's clock.
relayTest("an address's share of its rate below one datagram a second still lets each game be heard", async ({links, server}) => {
  const [a, b, c, d] = links;
  await until(() => server.relay.taken === links.length);
  let now = 0;
  server.relay.clock = () => now;
  const ROUNDS = 10;
  for (let round = 0; round < ROUNDS; round++) {
    now = round * 1000;
    const before = server.relay.taken;
    a.send(packet(4, a.code, round));
    c.send(packet(4, c.code, round));
    await until(() => server.relay.taken === before + 2);
  }
  await until(() => b.received.length + d.received.length + server.relay.overRate === 2 * ROUNDS);
  assert.deepEqual([b.received.length, d.received.length], [ROUNDS / 2, ROUNDS / 2]);
}, {relayDatagramsPerSecond: 50, relayDatagramsPerAddress: 1});

// Two matches: the flooders fly in the first, and the second's players must be heard whatever the first
// sends. Counts, not times: the relay's clock stands still through the flood, so that the flooders' datagrams
// that it passes on are at most a second's worth, each his own and together their address's, however long a
// busy machine or a stopped process makes the flood; the rest are counted, and the other match hears all of its own.
// Each row is [what, the flooders, the address of flooder N, the limits, the most of the flood that passes].
const onLoopback = () => '127.0.0.1';
const FLOODS = [
  ['one game sends past its rate', 1, onLoopback, {relayDatagramsPerSecond: 100}, 100],
  // Four games of one address, each under its own rate: together they share the address's.
  ['four games of one address pass its rate together', 4, onLoopback, {relayDatagramsPerSecond: 1000, relayDatagramsPerAddress: 700}, 700],
  // Ten games, each of a /64 of its own and under its address's rate: the /48 shares eight addresses' rate.
  ['ten games of the /64s of one /48 pass its rate together', 10, (at) => `127.0.${at + 1}.1`, {relayDatagramsPerSecond: 1000, relayDatagramsPerAddress: 50}, 8 * 50],
];
for (const [name, flooders, from, limits, most] of FLOODS) {
  linkTest(`a flood in one match leaves another heard: ${name}`, async ({server, register, link}) => {
    heldClock().stand();
    try {
      seenFromSixtyFours();
      await floodOneMatch({server, register, link}, flooders, from, most);
    } finally {
      mock.restoreAll();
    }
  }, limits);
}

// The relay hears a datagram of 127.0.N.1, N from 1, as one of host 1 of the IPv6 /64 number N, all of one
// /48, and what it sends to that address goes back to 127.0.N.1, so that games of many /64s fly on this machine.
function seenFromSixtyFours() {
  const {emit, send} = dgram.Socket.prototype;
  mock.method(dgram.Socket.prototype, 'emit', function (event, bytes, info, ...rest) {
    const [, number] = /^127\.0\.([1-9]\d*)\.1$/.exec(info?.address ?? '') ?? [];
    const heard = event === 'message' && number !== undefined ? {...info, address: `2001:db8:0:${number}::1`} : info;
    return emit.call(this, event, bytes, heard, ...rest);
  });
  mock.method(dgram.Socket.prototype, 'send', function (bytes, port, address, ...rest) {
    const [, number] = /^2001:db8:0:(\d+)::1$/.exec(address) ?? [];
    return send.call(this, bytes, port, number === undefined ? address : `127.0.${number}.1`, ...rest);
  });
}

// The flood of one row of FLOODS, with the relay's clock standing.
async function floodOneMatch({server, register, link}, flooders, from, most) {
  const links = [];
  for (let at = 0; at < 3; at++) links.push(await link(await register(`device-${at}`)));
  for (let at = 0; at < flooders; at++) links.push(await link(await register(`flooder-${at}`), from(at)));
  const [listener, honest, teammate, ...flood] = links;
  const clock = {playTime: 90, endsAt: server.calendar.now() + 90000, clock: startedClock(server.calendar), waveCacheIndex: -1, practice: new Set()};
  const rooms = [
    {id: 'flooded', state: START, teams: [[listener.code, ...flood.map((one) => one.code)], []], ...clock},
    {id: 'other', state: START, teams: [[honest.code, teammate.code], []], ...clock},
  ];
  server.coopRooms = {roomOfCode: (code) => rooms.find((room) => room.teams.flat().includes(code))};
  for (const one of links) one.handshake();
  // Each is bound once the listener has heard from it.
  for (const one of flood) one.send(packet(1, one.code, 0, 0));
  honest.send(packet(1, honest.code, 0, 0));
  await until(() => listener.received.length === flood.length && teammate.received.length === 1);

  const [SENT, HONEST, STEP] = [1000, 25, 20];
  for (let at = 0; at < SENT; at += STEP) {
    const before = server.relay.taken;
    for (let one = at; one < at + STEP; one++) for (const flooder of flood) flooder.send(packet(4, flooder.code, one));
    if (at % (SENT / HONEST) === 0) honest.send(packet(4, honest.code, at));
    // Each step is read before the next is sent, so that the system loses none of them: what is dropped is
    // the relay's own doing.
    await until(() => server.relay.taken >= before + STEP * flood.length);
  }
  const flooded = SENT * flood.length;
  const passed = () => listener.received.length - flood.length;
  await until(() => teammate.received.length === 1 + HONEST && passed() + (server.relay.overRate ?? 0) === flooded);
  assert.ok(passed() <= most, `${passed()} of ${flooded} passed`);
}

// A room's member is the device that searched: the account's other device, with a ticket of its own, neither
// takes the member's link from it nor flies his ship.
linkTest("the account's other device neither binds the member's code nor flies his ship", async ({register, server, link}) => {
  const {links, teams} = await searchedRoomOfFour({register, link});
  const [member] = links;
  const team = teams.find((codes) => codes.includes(member.code));
  const teammate = links.find((one) => one.code === team.find((code) => code !== member.code));
  const other = await link(await register('device-0'));
  assert.equal(other.code, member.code);
  assert.notEqual(other.ticket, member.ticket);
  other.handshake();
  other.send(packet(1, other.code, 7, 7));
  member.send(packet(1, member.code, 1, 1));
  const moves = () => teammate.received.filter((bytes) => bytes.readInt32BE(0) === 1 && bytes.readInt32BE(4) === member.code);
  await until(() => moves().length > 0);
  assert.deepEqual(moves(), [packet(1, member.code, 1, 1)]);
}, {coopSearchSeconds: 1, coopMatchSeconds: 600, pvpReadySeconds: 600});
