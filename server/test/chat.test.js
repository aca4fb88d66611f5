'use strict';
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const dgram = require('node:dgram');
const net = require('node:net');
const {Session} = require('../lib/session');
const {moveCalendar, openServer, test, withServer} = require('./harness');

const named = async (player, name) => {
  await player.upload(1, {name});
  return player;
};
const chatTest = (name, body, options = {}) =>
  test(name, () =>
    withServer(async (context) => {
      const [a, b] = [await named(await context.register('device-a'), 'Ana'), await named(await context.register('device-b'), 'Bo')];
      await body({...context, a, b});
    }, {practice: false, chatPauseMilliseconds: 0, ...options}),
  );

chatTest('a message reaches everyone in the room, the sender too, and joins its history', async ({a, b, server}) => {
  assert.deepEqual((await a.ask('clan_join_chat', {type: 1})).histories, []);
  await b.ask('clan_join_chat', {type: 1});
  // The answer is the message itself, as everyone gets it.
  // Line breaks and bidirectional overrides, which would draw over the rows around it or turn it round, go.
  const sent = (await a.ask('clan_chat', {type: 1, content: '  hola\n\u202emundo\u2066  '})).chat;
  assert.deepEqual([sent.code, sent.name, sent.content, sent.contentType, sent.type], [a.code, 'Ana', 'hola mundo', 0, 1]);
  assert.equal(sent.time, server.calendar.now());
  await b.settle();
  assert.deepEqual(b.last('clan_chat').chat, sent);
  // Only those in the room hear it; one who left hears no more.
  await b.ask('clan_leave_chat', {type: 1});
  await a.ask('clan_chat', {type: 1, content: 'again'});
  await b.settle();
  assert.equal(b.last('clan_chat'), undefined);
  const {histories} = await b.ask('clan_join_chat', {type: 1});
  assert.deepEqual(histories.map(({content}) => content), ['hola mundo', 'again']);
  assert.equal(new Set(histories.map(({id}) => id)).size, 2);
});

chatTest('a line is signed with the name and linked ids of its sender as they are stored, or none', async ({a, b, server}) => {
  server.accounts.update(Number(a.code), {facebookId: 'fb-ana', appCenterId: 'service-ana'});
  await a.ask('clan_join_chat', {type: 1});
  await b.ask('clan_join_chat', {type: 1});
  const signed = [(await a.ask('clan_chat', {type: 1, content: 'one'})).chat, (await b.ask('clan_chat', {type: 1, content: 'two'})).chat];
  assert.deepEqual(signed.map(({name, facebookId, appCenterId}) => [name, facebookId, appCenterId]), [
    ['Ana', 'fb-ana', 'service-ana'],
    ['Bo', '', ''],
  ]);
});

// The sender's name, ids and line ids are kept from their first read: each change of them, an undone transaction
// and his other connection find them as stored.
chatTest('a line is signed as its sender stands after a rename, an upload, a link and an undone change', async ({a, connect, server}) => {
  const line = async (player, content, lineId = crypto.randomUUID()) => (await player.ask('clan_chat', {type: 1, content, lineId})).chat;
  const stored = () => server.db.prepare('SELECT name, facebookId FROM accounts WHERE code = ?').get(Number(a.code));
  await a.ask('clan_join_chat', {type: 1});
  await a.ask('player_info', {code: a.code});
  const first = crypto.randomUUID();
  assert.equal((await line(a, 'one', first)).name, 'Ana');
  a.socket.emit('change_profile', {name: 'Anabel'});
  await a.settle();
  assert.equal((await line(a, 'two')).name, 'Anabel');
  await a.upload(2, {name: 'Anita'});
  assert.equal((await line(a, 'three')).name, 'Anita');
  server.accounts.update(Number(a.code), {facebookId: 'fb-ana'});
  assert.deepEqual([(await line(a, 'four')).facebookId, stored().facebookId], ['fb-ana', 'fb-ana']);
  assert.throws(server.transaction(() => {
    server.db.prepare("UPDATE chat_senders SET lineIds = '' WHERE code = ?").run(Number(a.code));
    server.db.prepare("UPDATE accounts SET name = 'Zed' WHERE code = ?").run(Number(a.code));
    server.accounts.profile(Number(a.code));
    throw new Error('undone');
  }), /undone/);
  // His other connection sends the first line again, as after a lost answer: it is the one line, signed as stored.
  const other = await connect();
  try {
    await other.ask('validate_token', {token: a.token, code: a.code});
    await other.ask('clan_join_chat', {type: 1});
    assert.equal((await line(other, 'one', first)).id, (await line(a, 'one', first)).id);
    assert.equal((await line(other, 'five')).name, stored().name);
  } finally {
    other.socket.disconnect();
  }
  const {histories} = await a.ask('clan_join_chat', {type: 1});
  assert.deepEqual(histories.map(({content, name}) => `${content} ${name}`), ['one Ana', 'two Anabel', 'three Anita', 'four Anita', 'five Anita']);
});

chatTest('the local room is the country of each player', async ({a, b, server}) => {
  const from = (player, country) => server.accounts.update(Number(player.code), {country});
  from(a, 'ES');
  from(b, 'ES');
  await a.ask('clan_join_chat', {type: 3});
  await b.ask('clan_join_chat', {type: 3});
  await a.ask('clan_chat', {type: 3, content: 'hola'});
  await b.settle();
  assert.equal(b.last('clan_chat').chat.content, 'hola');
  from(b, 'MX');
  const {histories} = await b.ask('clan_join_chat', {type: 3});
  assert.deepEqual(histories, []);
});

chatTest('the server holds the pause, the length and the room itself', async ({a, server}) => {
  assert.equal((await a.ask('clan_chat', {type: 1, content: 'not joined'})).status, 2);
  assert.equal((await a.ask('clan_join_chat', {type: 2})).status, 1);
  await a.ask('clan_join_chat', {type: 1});
  assert.equal((await a.ask('clan_chat', {type: 1, content: 'x'.repeat(201)})).status, 4);
  // A line that shows nothing, of spaces or of characters drawn as nothing, has nothing to send.
  for (const blank of ['   ', '\u200b\ufe0f\u3164', '\ufff0\u2065', '\u2800 \u2800']) {
    assert.equal((await a.ask('clan_chat', {type: 1, content: blank})).status, 1, JSON.stringify(blank));
  }
  assert.equal((await a.ask('clan_chat', {type: 1, content: '/Emo1_5'})).chat.content, '/Emo1_5');
  assert.equal((await a.ask('clan_chat', {type: 1, content: 'too soon'})).status, 3);
  moveCalendar(server, 1);
  assert.equal((await a.ask('clan_chat', {type: 1, content: 'now'})).status, 0);
  // The local room is the player's country, and takes chat only.
  const local = await a.ask('clan_join_chat', {type: 3});
  assert.deepEqual([local.status, local.histories], [0, []]);
  assert.throws(() => server.chat.post(1, 'world', {code: Number(a.code), contentType: 1, content: '{}'}));
}, {chatPauseMilliseconds: 300});

// Lines that come less than a pause apart, each row [what, the calendar's seconds before each line, what is posted
// of them, a refusal as its status], with a pause of four seconds. The game sends a line no sooner than its own
// wait after the one before, but a network that held that one (a lost packet sent again a second later) brings
// the two closer together: a line may come up to half a pause early, and counts at its pause's end.
const EARLY = [
  ['a line early by less than half a pause goes', [0, 3], ['one', 'two']],
  ['a line right after an early one is too soon', [0, 3, 1], ['one', 'two', 3]],
  ['a line early by more than half a pause is too soon', [0, 1], ['one', 3]],
  ['lines that keep coming early go one a pause', [0, 2, 2, 2, 2], ['one', 'two', 3, 'four', 3]],
];
for (const [what, seconds, posted] of EARLY) {
  chatTest(`the pause of a line that comes early: ${what}`, async ({a, server}) => {
    await a.ask('clan_join_chat', {type: 1});
    const heard = [];
    for (const [at, wait] of seconds.entries()) {
      moveCalendar(server, wait);
      const answer = await a.ask('clan_chat', {type: 1, content: ['one', 'two', 'three', 'four', 'five'][at], lineId: crypto.randomUUID()});
      heard.push(answer.chat?.content ?? answer.status);
    }
    assert.deepEqual(heard, posted);
  }, {chatPauseMilliseconds: 4000});
}

// Lines as a player sends them and a server, held by others' work, reads them: `hold` holds the process after
// the line of its place, with what was sent unread until it ends, and `holdInRead` holds it in another's read
// of the turn that then reads the lines before and after it; the calendar runs as a machine's. The pause
// is judged from the earliest that a line may have come by what the server knows: a line that the hold kept
// unread is not taken for one that came at its end, while lines that came back to back, or that a hold no longer
// than their pauses kept, still wait a pause each.
// Long enough that no busy machine stalls the test for as long between two lines that it sends together.
const PAUSE = 2000;
const holding = (milliseconds) => {
  const until = performance.now() + milliseconds;
  while (performance.now() < until);
};
for (const [name, lines, posted] of [
  ['two lines sent a pause apart and read together after the server was held both go', ['one', {hold: PAUSE + 200}, 'two'], ['one', 'two']],
  ['a line sent just after another, with nothing held, is too soon', ['one', 'two'], ['one']],
  ['of lines sent back to back before a hold of a pause, one a pause goes', ['one', 'two', 'three', {hold: PAUSE + 200}], ['one', 'two']],
  ['two lines sent a pause apart both go where another\'s read held the server in the turn that reads them', ['one', {holdInRead: PAUSE + 200}, 'two'], ['one', 'two']],
]) {
  chatTest(`the pause of a server held meanwhile: ${name}`, async ({a}) => {
    await a.ask('clan_join_chat', {type: 1});
    a.received = [];
    const send = (line) => a.socket.emit('clan_chat', {type: 1, content: line, lineId: crypto.randomUUID()});
    const inRead = lines.findIndex((line) => line.holdInRead !== undefined);
    if (inRead < 0) {
      for (const line of lines) typeof line === 'object' ? holding(line.hold) : send(line);
    } else {
      // Another's read holds the server in the turn that reads the player's line, before it: a datagram that
      // becomes readable before the line, whose handler holds and sends the lines after it meanwhile.
      const held = dgram.createSocket('udp4');
      try {
        await new Promise((resolve) => held.bind(0, '127.0.0.1', resolve));
        // Connected, it sends at once rather than after a lookup of its address.
        await new Promise((resolve) => held.connect(held.address().port, '127.0.0.1', resolve));
        const sent = new Promise((resolve) =>
          held.once('message', () => {
            holding(lines[inRead].holdInRead);
            lines.slice(inRead + 1).forEach(send);
            resolve();
          }),
        );
        // After a turn with nothing to read, the turn's reads take the datagram first.
        await new Promise((resolve) => setTimeout(resolve, 20));
        held.send('x');
        lines.slice(0, inRead).forEach(send);
        await sent;
      } finally {
        held.close();
      }
    }
    await a.settle();
    const heard = a.received.filter(({event}) => event === 'clan_chat').map(({fields}) => fields.chat?.content ?? fields.status);
    assert.deepEqual(heard, [...posted, ...Array(lines.filter((line) => typeof line === 'string').length - posted.length).fill(3)]);
  }, {chatPauseMilliseconds: PAUSE, stillCalendar: false});
}

// The server stops reading a connection while many of its messages wait for its rate: two lines sent a pause
// apart meanwhile are read together once it reads again, and both go, as after a hold of the whole server. They
// are sent a late beat more than a pause apart: a stall shorter than one, which nothing tells, may delay a read.
chatTest('two lines sent a pause apart while the server read nothing of their connection both go', async ({a}) => {
  await a.ask('clan_join_chat', {type: 1});
  a.received = [];
  // Ten wait for the rate, two a second: the connection is read again once few wait, seconds after the lines.
  for (let i = 0; i < 12; i++) a.socket.emit('clan_join_chat', {type: 1});
  await new Promise((resolve) => setTimeout(resolve, 50));
  const line = (content) => a.socket.emit('clan_chat', {type: 1, content, lineId: crypto.randomUUID()});
  line('one');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  line('two');
  await a.settle();
  const heard = a.received.filter(({event}) => event === 'clan_chat').map(({fields}) => fields.chat?.content ?? fields.status);
  assert.deepEqual(heard, ['one', 'two']);
}, {chatPauseMilliseconds: 600, stillCalendar: false, messagesPerSecond: 2, messageBurst: 2});

chatTest('a room keeps its newest hundred, oldest first, across a restart', async ({a, server, folder}) => {
  await a.ask('clan_join_chat', {type: 1});
  for (let i = 0; i < 105; i++) server.chat.post(1, 'world', {code: Number(a.code), content: `line ${i}`});
  const {histories} = await a.ask('clan_join_chat', {type: 1});
  assert.equal(histories.length, 100);
  assert.deepEqual([histories[0].content, histories[99].content], ['line 5', 'line 104']);
  const again = openServer(folder, {practice: false});
  assert.deepEqual(again.chat.history('world'), histories);
  again.db.close();
});

// A sender who writes line after line pushes out his own oldest, never the others': the room keeps everyone's
// newest while they hold a like share, and a flood takes only what the others leave.
chatTest('a room\'s hundred lines keep every sender\'s newest however much one of them writes', async ({a, b, server}) => {
  server.accounts.update(Number(a.code), {country: 'ES'});
  // [room, its type, whether a join has its history kept as the lines come]
  const cases = [['world', 1, false], ['country:ES', 3, true]];
  for (const [room, type, joined] of cases) {
    if (joined) await a.ask('clan_join_chat', {type});
    const post = (player, content) => server.chat.post(type, room, {code: Number(player.code), content});
    const contents = () => server.chat.history(room).map(({content}) => content);
    post(a, 'hola');
    const flood = Array.from({length: 150}, (_, at) => `flood ${at}`);
    for (const line of flood) post(b, line);
    assert.deepEqual(contents(), ['hola', ...flood.slice(-99)], room);
    post(a, 'still here');
    assert.deepEqual(contents(), ['hola', ...flood.slice(-98), 'still here'], room);
    const {histories} = await a.ask('clan_join_chat', {type});
    assert.deepEqual(histories.map(({content}) => content), contents(), room);
  }
});

// The holder of a room's lines is the network address that sent them, an IPv6 /64 with its /48, and within it
// the sender: one address makes thirty accounts an hour, and a crowd of them that each wrote a line as often as
// the others pushed every other address's lines out, one sender holding as many as another.
chatTest('a room\'s hundred lines keep every address\'s newest however many accounts one of them writes with', async ({a, server}) => {
  server.accounts.update(Number(a.code), {country: 'ES'});
  const crowd = Array.from({length: 150}, () => server.accounts.create('ES'));
  // [room, its type, whether a join has its history kept as the lines come, the crowd's address]
  const cases = [['world', 1, false, '198.51.100.7'], ['country:ES', 3, true, '2001:db8:1:2::/64']];
  for (const [room, type, joined, address] of cases) {
    if (joined) await a.ask('clan_join_chat', {type});
    const contents = () => server.chat.history(room).map(({content}) => content);
    server.chat.post(type, room, {code: Number(a.code), content: 'hola', address: '198.51.100.6'});
    const flood = crowd.map((code, at) => `flood ${at}`);
    crowd.forEach((code, at) => server.chat.post(type, room, {code, content: flood[at], address}));
    assert.deepEqual(contents(), ['hola', ...flood.slice(-99)], room);
    const {histories} = await a.ask('clan_join_chat', {type});
    assert.deepEqual(histories.map(({content}) => content), contents(), room);
    assert.ok(histories.every((line) => !('address' in line) && !('holder' in line)), 'no line shows its address');
  }
});

// Among many senders who hold an even share, the oldest line goes: one who wrote twice among a crowd who wrote
// once each lost his older line at the next of theirs, before every older line of the crowd.
chatTest('a room lets its oldest line go while nobody holds more than an even share of it', async ({a, server}) => {
  server.accounts.update(Number(a.code), {country: 'ES'});
  const crowd = Array.from({length: 99}, () => server.accounts.create('ES'));
  // [room, its type, whether a join has its history kept as the lines come]
  const cases = [['world', 1, false], ['country:ES', 3, true]];
  for (const [room, type, joined] of cases) {
    if (joined) await a.ask('clan_join_chat', {type});
    const contents = () => server.chat.history(room).map(({content}) => content);
    const says = (code, content, at) => server.chat.post(type, room, {code, content, address: `198.51.100.${at + 1}`});
    const once = crowd.map((code, at) => `once ${at}`);
    crowd.slice(0, 98).forEach((code, at) => says(code, once[at], at));
    says(Number(a.code), 'hola', 200);
    says(Number(a.code), 'qué tal', 200);
    says(crowd[98], once[98], 98);
    assert.deepEqual(contents(), [...once.slice(1, 98), 'hola', 'qué tal', once[98]], room);
    const {histories} = await a.ask('clan_join_chat', {type});
    assert.deepEqual(histories.map(({content}) => content), contents(), room);
  }
});

// The history kept for the rooms' joins takes each line posted or changed in its place: its text is what a
// fresh read of the room gives, field by field in the same order, whatever came before.
chatTest('a room\'s kept history is its fresh read after lines posted, changed, pruned, held and undone', async ({a, b, server}) => {
  server.accounts.update(Number(a.code), {country: 'ES'});
  const post = (room, content) => server.chat.post(room === 'world' ? 1 : 3, room, {code: Number(a.code), content});
  const first = post('world', 'first');
  const steps = [
    ['a line', () => post('world', 'one')],
    ['a line of another room', () => post('country:ES', 'hola')],
    ['lines past the room\'s hundred', () => Array.from({length: 110}, (_, at) => post('world', `line ${at}`))],
    ['a line changed', () => server.chat.update(server.chat.history('world')[40].id, '{"received":1}')],
    ['the newest changed, twice', () => {
      const {id} = server.chat.history('world').at(-1);
      server.chat.update(id, 'once');
      server.chat.update(id, 'twice');
    }],
    ['a pruned line changed', () => assert.equal(server.chat.update(first.id, 'gone'), undefined)],
    ['lines posted and changed, then undone', () => {
      const undone = server.transaction(() => {
        server.chat.update(post('world', 'undone').id, 'undone again');
        server.chat.update(server.chat.history('country:ES')[0].id, 'undone');
        throw new Error('undone');
      });
      assert.throws(undone, /undone/);
    }],
    ['a line after the undoing', () => post('country:ES', 'adiós')],
    ['a held line past the room\'s hundred', () => {
      held = server.chat.post(3, 'country:ES', {code: Number(a.code), content: 'held', held: true});
      Array.from({length: 105}, (_, at) => post('country:ES', `línea ${at}`));
    }],
    ['a held line changed past them', () => assert.notEqual(server.chat.update(held.id, 'held, changed'), undefined)],
    ['a held line let go past them', () => server.chat.release(held.id)],
    ['another\'s line, then a flood past the hundred', () => {
      server.chat.post(3, 'country:ES', {code: Number(b.code), content: 'mine'});
      Array.from({length: 105}, (_, at) => post('country:ES', `otra ${at}`));
    }],
  ];
  let held;
  const rooms = [['world', a, 1], ['country:ES', a, 3], ['world', b, 1]];
  for (const [name, step] of [['nothing', () => {}], ...steps]) {
    step();
    for (const [room, player, type] of rooms) {
      const {histories} = await player.ask('clan_join_chat', {type});
      assert.equal(JSON.stringify(histories), JSON.stringify(server.chat.history(room)), `${room} after ${name}`);
    }
  }
  assert.deepEqual(server.chat.history('world').slice(-2).map(({content}) => content), ['line 108', 'twice']);
  assert.deepEqual([server.chat.history('country:ES').length, server.chat.find(held.id)], [100, undefined]);
});

// The game gives each line an id as the player first taps Send, and keeps it with the line while it waits and
// if it comes back to the field: a line sent again after its answer was lost is the line that the room has,
// answered as the first was and posted nowhere. An id is its sender's alone, so another's never hides a line,
// and names its line alone: another line under it, or the line to another room, is refused rather than told
// that the first was posted.
chatTest('a line sent again under its id is posted once, and its id names none of another\'s lines', async ({a, b, server}) => {
  for (const player of [a, b]) await player.ask('clan_join_chat', {type: 1});
  await a.ask('clan_join_chat', {type: 3});
  const lineId = crypto.randomUUID();
  const send = (player, content, id, type = 1) => player.ask('clan_chat', {type, content, ...(id === undefined ? {} : {lineId: id})});
  const first = (await send(a, 'once', lineId)).chat;
  await b.settle();
  const room = () => server.chat.history('world');
  const cases = [
    // Within the pause, which holds new lines only.
    ['the same line at once', a, 'once', lineId, 'the first'],
    ['the same line later', a, 'once', lineId, 'the first'],
    ['its id from another player', b, 'mine', lineId, 'posted'],
    ['the room\'s id of the line as another\'s line id', b, 'theirs', first.id, 'posted'],
    ['its room\'s id as its sender\'s line id', a, 'once', first.id, 'posted'],
    ['a line without an id, as older games send', a, 'old', undefined, 'posted'],
    ['the same line without an id', a, 'old', undefined, 'posted'],
    ['an id of another form', a, 'odd', 'line-1', 'refused'],
    ['an id in capitals', a, 'odd', crypto.randomUUID().toUpperCase(), 'refused'],
    ['an id past the form\'s length', a, 'odd', `${crypto.randomUUID()}0`, 'refused'],
    ['another line under its id', a, 'other', lineId, 'another'],
    ['the same line under its id to another room', a, 'once', lineId, 'another', 3],
  ];
  for (const [name, sender, content, id, outcome, type] of cases) {
    const before = room();
    b.received = [];
    const answer = await send(sender, content, id, type);
    await b.settle();
    const pushes = b.received.filter(({event}) => event === 'clan_chat').map(({fields}) => fields);
    const heard = pushes.map(({chat}) => chat);
    if (outcome === 'the first') {
      assert.deepEqual([answer.status, answer.chat, answer.lineId, room(), heard], [0, first, lineId, before, []], name);
    } else if (outcome === 'posted') {
      assert.deepEqual([answer.chat.content, answer.chat.code, room()], [content, sender.code, [...before, answer.chat]], name);
      assert.ok(before.every((line) => line.id !== answer.chat.id), name);
      assert.deepEqual(heard, [answer.chat], name);
      // Its sender's games tell his line by its id: the one that sent it from his others.
      assert.deepEqual([answer.lineId, pushes[0].lineId], [id, id], name);
    } else {
      const message = outcome === 'another' ? 'That line\'s id names another line.' : 'That line\'s id is not valid.';
      assert.deepEqual([answer.status, answer.message, room(), heard], [1, message, before, []], name);
    }
    moveCalendar(server, 1);
  }
  // The line of the id that others used is its sender's, untouched.
  assert.deepEqual(room().filter(({content}) => content === 'once'), [first, room().find(({content, id}) => content === 'once' && id !== first.id)]);
}, {chatPauseMilliseconds: 300});

// The server stopped once it had posted the line, before its answer left: the game, logged in again to the new
// server, sends the line under its id, and the room holds it once. A database from before the senders' ids were
// kept takes them from the lines that its rooms hold.
chatTest('a line sent again after the server stopped is posted once', async ({a, restart, connect, folder}) => {
  const forgetSendersIds = () => {
    const old = openServer(folder, {practice: false});
    old.db.exec('ALTER TABLE chat_senders DROP COLUMN lineIds');
    old.db.close();
  };
  const cases = [
    ['the same database', undefined],
    ['a database without the senders\' ids', forgetSendersIds],
  ];
  let player = a;
  for (const [name, between] of cases) {
    await player.ask('clan_join_chat', {type: 1});
    const lineId = crypto.randomUUID();
    const first = (await player.ask('clan_chat', {type: 1, content: name, lineId})).chat;
    const server = await restart(between);
    player = await connect();
    await player.ask('validate_token', {token: a.token, code: a.code});
    await player.ask('clan_join_chat', {type: 1});
    const repeated = await player.ask('clan_chat', {type: 1, content: name, lineId});
    assert.deepEqual([repeated.chat, server.chat.history('world').filter(({content}) => content === name)], [first, [first]], name);
  }
});

// A line sent again after its room has let it go (a hundred newer) is still its sender's: it is posted nowhere,
// and he hears that the room has it in its past. The ids of a sender's newest 64 lines are kept past the room,
// and a line that the room holds is its own, however many its sender wrote since (on another device).
chatTest('a line sent again is posted once while its sender\'s newest lines name it, whatever the room keeps', async ({a, server}) => {
  await a.ask('clan_join_chat', {type: 1});
  const room = () => server.chat.history('world');
  const cases = [
    // [name, the sender's own newer lines, others' newer lines, outcome]
    ['64 of the sender\'s own after it, the room holding it', 64, 0, 'the line'],
    ['the room holds it', 0, 0, 'the line'],
    ['the room has let it go', 0, 100, 'past'],
    ['the room has let it go, 63 of the sender\'s own after it', 63, 100, 'past'],
    ['64 of the sender\'s own after it', 64, 100, 'posted'],
  ];
  for (const [name, own, others, outcome] of cases) {
    const lineId = crypto.randomUUID();
    const first = (await a.ask('clan_chat', {type: 1, content: name, lineId})).chat;
    for (let at = 0; at < own; at++) await a.ask('clan_chat', {type: 1, content: `own ${at}`, lineId: crypto.randomUUID()});
    // Each of another sender, so that the sender holds no less of the room than any of them.
    for (let at = 0; at < others; at++) server.chat.post(1, 'world', {code: at + 1, content: `other ${at}`});
    const before = room();
    const answer = await a.ask('clan_chat', {type: 1, content: name, lineId});
    if (outcome === 'the line') {
      assert.deepEqual([answer.status, answer.chat, room()], [0, first, before], name);
    } else if (outcome === 'past') {
      assert.deepEqual([answer.status, answer.chat, answer.message, room()], [0, undefined, 'That line is already in the room\'s past.', before], name);
    } else {
      assert.deepEqual([answer.chat.content, room()], [name, [...before.slice(1), answer.chat]], name);
    }
  }
});

// A line whose store is undone, as on a full disk, took neither the pause nor its id: sent again, it goes at once.
chatTest('a line whose store is undone is sent again at once under its id', async ({a, server}) => {
  await a.ask('clan_join_chat', {type: 1});
  const statements = Object.getPrototypeOf(server.db.prepare('SELECT 1'));
  const {run} = statements;
  for (const [name, content] of [['the first line', 'one'], ['a line after one', 'two']]) {
    const lineId = crypto.randomUUID();
    statements.run = function (...args) {
      if (!this.source.trimStart().startsWith('INSERT INTO chat_messages')) return run.apply(this, args);
      statements.run = run;
      throw new Error('database or disk is full');
    };
    try {
      assert.equal((await a.ask('clan_chat', {type: 1, content, lineId})).status, 1, name);
    } finally {
      statements.run = run;
    }
    const sent = await a.ask('clan_chat', {type: 1, content, lineId});
    assert.deepEqual([sent.status ?? 0, sent.chat?.content], [0, content], name);
    moveCalendar(server, 61);
  }
}, {chatPauseMilliseconds: 60000});

// A database of a server that kept no line ids opens with its rooms as they were, and takes lines with ids.
chatTest('a room stored before lines had ids keeps its history and takes ids', async ({a, server, folder}) => {
  await a.ask('clan_join_chat', {type: 1});
  await a.ask('clan_chat', {type: 1, content: 'stored'});
  const before = server.chat.history('world');
  const old = openServer(folder, {practice: false});
  old.db.exec('DROP INDEX chat_messages_of_line; ALTER TABLE chat_messages DROP COLUMN lineId; ALTER TABLE chat_senders DROP COLUMN lineIds');
  old.db.close();
  const again = openServer(folder, {practice: false});
  try {
    assert.deepEqual(again.chat.history('world'), before);
    const line = again.chat.post(1, 'world', {code: Number(a.code), content: 'new', lineId: crypto.randomUUID()});
    assert.deepEqual(again.chat.history('world'), [...before, line]);
  } finally {
    again.db.close();
  }
});

chatTest('no one without a name writes', async ({register}) => {
  const c = await register('device-c');
  await c.ask('clan_join_chat', {type: 1});
  assert.equal((await c.ask('clan_chat', {type: 1, content: 'hi'})).status, 5);
});

chatTest('a line reaches its room through the room, never by a walk over every player online', async ({a, b, server, register}) => {
  const outside = await named(await register('device-c'), 'Cy');
  await a.ask('clan_join_chat', {type: 1});
  await b.ask('clan_join_chat', {type: 1});
  // A room joined and then left, and a room of another type, hear nothing of it.
  await outside.ask('clan_join_chat', {type: 1});
  await outside.ask('clan_join_chat', {type: 3});
  await outside.ask('clan_leave_chat', {type: 1});
  // Neither the list of all players online nor a look at each connection for the room.
  const {online} = server;
  const {inRoom} = Session.prototype;
  let walks = 0;
  server.online = (code) => {
    if (code === undefined) walks += 1;
    return online.call(server, code);
  };
  Session.prototype.inRoom = function (room) {
    walks += 1;
    return inRoom.call(this, room);
  };
  try {
    await a.ask('clan_chat', {type: 1, content: 'to the room'});
  } finally {
    server.online = online;
    Session.prototype.inRoom = inRoom;
  }
  await Promise.all([b.settle(), outside.settle()]);
  assert.equal(walks, 0);
  assert.equal(a.last('clan_chat').chat.content, 'to the room');
  assert.equal(b.last('clan_chat').chat.content, 'to the room');
  assert.equal(outside.last('clan_chat'), undefined);
});

// The server's writes to each connection, by the client's port.
function countWrites() {
  const counts = new Map();
  const {prototype} = net.Socket;
  const {_write, _writev} = prototype;
  const count = (socket) => counts.set(socket.remotePort, (counts.get(socket.remotePort) ?? 0) + 1);
  prototype._write = function (...args) {
    count(this);
    return _write.apply(this, args);
  };
  prototype._writev = function (...args) {
    count(this);
    return _writev.apply(this, args);
  };
  return {
    to: (player) => counts.get(player.socket.io.engine.transport.ws._socket.localPort) ?? 0,
    stop() {
      Object.assign(prototype, {_write, _writev});
    },
  };
}
// Resolves to the content of the chat line `content` once the player has it, however long that takes.
const hears = (player, content) =>
  new Promise((resolve) => {
    const listener = ({chat}) => {
      if (chat.content !== content) return;
      player.socket.off('clan_chat', listener);
      resolve(chat.content);
    };
    player.socket.on('clan_chat', listener);
  });
// A window longer than a test may take: a line heard did not wait for it, and one held is held all the while.
const ENDLESS_WINDOW = 600000;

// A listener's lines wait for the others that follow them, up to the window, so that a busy room costs the
// server a write for several; each sender hears his own at once, and any answer takes them along.
chatTest('a room\'s lines to a listener leave together, and the sender hears his own at once', async ({a, b, register}) => {
  const c = await named(await register('device-c'), 'Cy');
  for (const player of [a, b, c]) await player.ask('clan_join_chat', {type: 1});
  c.received = [];
  const writes = countWrites();
  try {
    for (const [sender, content] of [[a, 'one'], [b, 'two']]) {
      const own = hears(sender, content);
      sender.socket.emit('clan_chat', {type: 1, content});
      await own;
    }
    assert.deepEqual([c.received.map(({event}) => event), writes.to(c)], [[], 0]);
    await c.settle();
    assert.deepEqual(c.received.map(({fields}) => fields.chat.content), ['one', 'two']);
    assert.equal(writes.to(c), 1);
  } finally {
    writes.stop();
  }
}, {noticeGatherMilliseconds: ENDLESS_WINDOW});

// The lines that wait are written ahead of the answer that takes them along, and the next ones wait anew.
chatTest('an answer takes the waiting lines along, after them, and the next lines wait again', async ({a, b, server}) => {
  for (const player of [a, b]) await player.ask('clan_join_chat', {type: 1});
  let heard = [];
  b.socket.onAny((event, fields) => heard.push(event === 'clan_chat' ? fields.chat.content : event));
  const writes = countWrites();
  try {
    for (const [lines, asked] of [[['one', 'two'], 'clan_join_chat'], [['three', 'four'], 'clan_leave_chat']]) {
      heard = [];
      const before = writes.to(b);
      for (const content of lines) await a.ask('clan_chat', {type: 1, content});
      assert.equal(writes.to(b), before, 'the lines wait');
      await b.ask(asked, {type: 1});
      assert.deepEqual(heard, [...lines, asked]);
    }
    await a.settle();
    assert.equal(server.unsentBytes().now, 0, 'what was written is no longer counted');
  } finally {
    writes.stop();
  }
}, {noticeGatherMilliseconds: ENDLESS_WINDOW});

for (const [name, options] of [
  ['a line waits no longer than the window', {noticeGatherMilliseconds: 100}],
  ['a line waits not at all by a game\'s clock', {noticeGatherMilliseconds: ENDLESS_WINDOW, followGameClock: 1}],
]) {
  chatTest(name, async ({a, b}) => {
    for (const player of [a, b]) await player.ask('clan_join_chat', {type: 1});
    const arrived = hears(b, 'hi');
    await a.ask('clan_chat', {type: 1, content: 'hi'});
    assert.equal(await arrived, 'hi');
  }, options);
}

// Notices that wait are the server's to hold, not bytes that a game has not read: they count among the
// unsent only once they leave, and leave at once past a bound of their own.
const lines = (count) => Array.from({length: count}, (_, at) => `${at} ${'x'.repeat(190)}`);

chatTest('lines that wait for the window are not counted against the readers\' address', async ({a, b, register}) => {
  const c = await named(await register('device-c'), 'Cy');
  for (const player of [a, b, c]) await player.ask('clan_join_chat', {type: 1});
  const sent = lines(30);
  for (const content of sent) await a.ask('clan_chat', {type: 1, content});
  for (const listener of [b, c]) {
    listener.received = [];
    await listener.settle();
    assert.deepEqual(listener.received.map(({fields}) => fields.chat.content), sent);
  }
}, {noticeGatherMilliseconds: ENDLESS_WINDOW, unsentBytesPerAddress: 16 * 1024});

chatTest('lines leave without their window once many wait', async ({a, b}) => {
  for (const player of [a, b]) await player.ask('clan_join_chat', {type: 1});
  const sent = lines(200);
  const first = hears(b, sent[0]);
  for (const content of sent) a.socket.emit('clan_chat', {type: 1, content});
  await first;
}, {noticeGatherMilliseconds: ENDLESS_WINDOW, messagesPerSecond: 0});

// A connection may come to play another account: it takes over the account that holds a social identity, or
// logs in a second time. The rooms of its old account that are not its new one's stop reaching it, or a
// player with no clan would go on hearing his old clan; the world's goes on, as the game still shows it.
test('a connection that comes to play another account hears no more of the rooms of its old one', () =>
  withServer(async ({register, server}) => {
    const linkSocial = async (player, name) => {
      const {user, socialToken} = await player.ask('social_sign_up', {name, password: 'a-password'});
      await player.ask('facebook_connect', {facebookId: user.id, facebookToken: socialToken, dataSyncType: 1, name, deviceId: ''});
    };
    const switches = [
      ['the takeover of a social identity\'s account', async (player, owner) => {
        await linkSocial(owner, 'Owner');
        const {user, socialToken} = await player.ask('social_sign_in', {name: 'Owner', password: 'a-password'});
        await player.ask('facebook_connect', {facebookId: user.id, facebookToken: socialToken, dataSyncType: 2, name: 'Owner', deviceId: 'moved'});
      }],
      ['a second login', (player, owner) => player.ask('get_token', {deviceId: owner.device})],
    ];
    for (const [way, switchTo] of switches) {
      const [player, owner] = [await register(`${way} player`), await register(`${way} owner`)];
      owner.device = `${way} owner`;
      await player.upload(1, {name: 'Mover', diamond: 500, levelValue: 30e15});
      await owner.upload(1, {name: 'Owner'});
      server.accounts.update(Number(player.code), {country: 'ES'});
      server.accounts.update(Number(owner.code), {country: 'MX'});
      const clan = await player.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name: `Wolves ${switches.findIndex(([name]) => name === way)}`});
      for (const type of [0, 1, 3]) assert.equal((await player.ask('clan_join_chat', {type})).status, 0, `${way}: room ${type}`);

      await switchTo(player, owner);
      assert.equal(server.online(Number(owner.code)).length, 2, way);
      player.received = [];
      server.chat.post(0, `clan:${clan.info.id}`, {code: Number(owner.code), content: 'to the clan'});
      server.chat.post(3, 'country:ES', {code: Number(owner.code), content: 'to Spain'});
      server.chat.post(1, 'world', {code: Number(owner.code), content: 'to the world'});
      await player.settle();
      assert.deepEqual(player.received.filter(({event}) => event === 'clan_chat').map(({fields}) => fields.chat.content), ['to the world'], way);
    }
  }, {practice: false, chatPauseMilliseconds: 0}));
