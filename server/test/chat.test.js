'use strict';
const assert = require('node:assert/strict');
const {test} = require('node:test');
const {Session} = require('../lib/session');
const {withServer} = require('./harness');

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
  const sent = (await a.ask('clan_chat', {type: 1, content: '  hola\nmundo  '})).chat;
  assert.deepEqual([sent.code, sent.name, sent.content, sent.contentType, sent.type], [a.code, 'Ana', 'hola mundo', 0, 1]);
  assert.ok(Math.abs(sent.time - server.calendar.now()) < 1000);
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

const later = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

chatTest('the server holds the pause, the length and the room itself', async ({a, server}) => {
  assert.equal((await a.ask('clan_chat', {type: 1, content: 'not joined'})).status, 2);
  assert.equal((await a.ask('clan_join_chat', {type: 2})).status, 1);
  await a.ask('clan_join_chat', {type: 1});
  assert.equal((await a.ask('clan_chat', {type: 1, content: 'x'.repeat(201)})).status, 4);
  assert.equal((await a.ask('clan_chat', {type: 1, content: '   '})).status, 1);
  assert.equal((await a.ask('clan_chat', {type: 1, content: '/Emo1_5'})).chat.content, '/Emo1_5');
  assert.equal((await a.ask('clan_chat', {type: 1, content: 'too soon'})).status, 3);
  await later(300);
  assert.equal((await a.ask('clan_chat', {type: 1, content: 'now'})).status, 0);
  // The local room is the player's country, and takes chat only.
  const local = await a.ask('clan_join_chat', {type: 3});
  assert.deepEqual([local.status, local.histories], [0, []]);
  assert.throws(() => server.chat.post(1, 'world', {code: Number(a.code), contentType: 1, content: '{}'}));
}, {chatPauseMilliseconds: 300});

chatTest('a room keeps its newest hundred, oldest first, across a restart', async ({a, server, folder}) => {
  await a.ask('clan_join_chat', {type: 1});
  for (let i = 0; i < 105; i++) server.chat.post(1, 'world', {code: Number(a.code), content: `line ${i}`});
  const {histories} = await a.ask('clan_join_chat', {type: 1});
  assert.equal(histories.length, 100);
  assert.deepEqual([histories[0].content, histories[99].content], ['line 5', 'line 104']);
  const {GameServer} = require('../lib/game_server');
  const again = new GameServer(folder, {practice: false});
  assert.deepEqual(again.chat.history('world'), histories);
  again.db.close();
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
