'use strict';
const assert = require('node:assert/strict');
const {askBeforeHeld, encodedDuring, moveCalendar, test, until, waitFor, withAddressesOfQuery, withServer} = require('./harness');
const {SeededRandom} = require('../lib/practice');

// A Normal campaign at this next level, as the game writes it: the first of six three-digit groups.
const atLevel = (level) => level * 1e15;
const cards = (count) => JSON.stringify({listSpaceShipCard: [count, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]});
async function pilotOf(context, device, {name, gems = 0, level = 30, shipCards = 0, query}) {
  const player = await context.register(device, query);
  await player.upload(1, {name, diamond: gems, levelValue: atLevel(level), data: cards(shipCards)});
  return Object.assign(player, {device});
}
const clanTest = (name, body, options = {}) =>
  test(name, () =>
    withServer(async (context) => {
      const a = await pilotOf(context, 'device-a', {name: 'Ana', gems: 500, shipCards: 3});
      const b = await pilotOf(context, 'device-b', {name: 'Bo', shipCards: 1});
      const c = await pilotOf(context, 'device-c', {name: 'Cy', shipCards: 0});
      await body({...context, a, b, c});
    }, {practice: false, chatPauseMilliseconds: 0, ...options}),
  );

const codesIn = (list) => (list ?? []).map(({code}) => code);
// Each player stands in exactly one of the three lists.
function rolesOf(info) {
  const all = [info.master?.code, ...codesIn(info.viceMaster), ...codesIn(info.members)].filter(Boolean);
  assert.equal(new Set(all).size, all.length);
  assert.equal(all.length, info.totalMember);
  return {master: info.master?.code, vice: codesIn(info.viceMaster), members: codesIn(info.members)};
}
// A change that the members' games hear: who came or took a role, in which, who left, and how many are in.
const changeOf = ({info, came, gone}) => ({came: came.map(({code, playerClan}) => [code, playerClan.type]), gone, total: info.totalMember});

clanTest('three players found, join, invite, promote, hand over and leave a clan', async ({a, b, c, register, server}) => {
  const create = (player, fields) => player.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, ...fields});
  assert.equal((await create(b, {name: 'Poor'})).status, 3);
  const beginner = await pilotOf({register}, 'device-d', {name: 'Dee', gems: 500, level: 14});
  assert.equal((await create(beginner, {name: 'Early'})).status, 4);
  assert.equal((await create(a, {name: ''})).status, 5);
  assert.equal((await create(a, {name: 'No'})).status, 6);
  const created = await create(a, {name: 'Star Wolves'});
  assert.equal(created.status, 0);
  assert.deepEqual(rolesOf(created.info), {master: a.code, vice: [], members: []});
  assert.equal(created.info.size, 60);
  assert.equal((await create(a, {name: 'Second'})).status, 2);
  const clanId = created.info.id;

  // B asks; the master hears of it and accepts, and B's game is told.
  assert.deepEqual(await b.ask('clan_join_request', {id: clanId}).then(({status, id}) => [status, id]), [0, clanId]);
  assert.equal((await b.ask('clan_join_request', {id: clanId})).status, 4);
  await a.settle();
  const asked = a.last('clan_member_request_change');
  assert.deepEqual([codesIn(asked.came), asked.gone, asked.totalJoinRequest], [[b.code], [], 1]);
  const accepted = await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  assert.deepEqual([accepted.status, accepted.action, accepted.code, accepted.message], [0, 0, b.code, 'Success']);
  await b.settle();
  assert.deepEqual(rolesOf(b.last('my_clan').info).members, [b.code]);
  assert.equal((await c.ask('player_info', {code: b.code})).player.playerClan.id, clanId);
  assert.equal((await b.ask('player_info', {code: c.code})).player.playerClan, undefined);

  // Team mail goes from a leader to the members he picks, and to nobody outside the clan.
  assert.equal((await b.ask('clan_mail_notify', {type: 1, members: [a.code]})).status, 12);
  assert.equal((await a.ask('clan_mail_notify', {type: 2, members: [b.code, c.code]})).status, 0);
  assert.deepEqual((await b.ask('korvane_mail', {})).listMailbox.map(({message}) => message.split(':')[0]), ['Star Wolves']);
  assert.deepEqual((await c.ask('korvane_mail', {})).listMailbox, []);
  // A letter whose every pilot is outside the clan, as one who has left since the list was drawn, goes to
  // nobody, and the leader is told so rather than that it went.
  const toNobody = await a.ask('clan_mail_notify', {type: 1, members: [c.code]});
  assert.deepEqual([toNobody.status, toNobody.message], [1, 'None of those pilots is in your clan.']);
  // A member may not lead, whatever he sends; the refusal echoes what was asked.
  await c.ask('clan_join_request', {id: clanId});
  for (const [event, fields, status] of [
    ['clan_confirm_join_request', {action: 0, code: c.code}, 3],
    ['clan_kick_member', {member: a.code}, 12],
    ['clan_grant_master', {member: a.code}, 12],
    ['clan_grant_vice_master', {member: b.code}, 13],
    ['clan_edit', {id: clanId, name: 'Mine now'}, 14],
    ['clan_invitation', {member: c.code}, 12],
    ['clan_member_request', {clanId}, 3],
  ]) {
    const answer = await b.ask(event, fields);
    assert.equal(answer.status, status, event);
    for (const key of Object.keys(fields).filter((key) => key !== 'name')) assert.deepEqual(answer[key], fields[key], `${event} ${key}`);
  }
  assert.deepEqual(rolesOf((await a.ask('my_clan', {})).info), {master: a.code, vice: [], members: [b.code]});

  // C is invited, finds the letter and accepts from it.
  // A request withdrawn leaves the leaders' lists at once.
  await c.ask('clan_destroy_join_request', {});
  await a.settle();
  const withdrawn = a.last('clan_member_request_change');
  assert.deepEqual([withdrawn.came, withdrawn.gone, withdrawn.totalJoinRequest], [[], [c.code], 0]);
  assert.equal((await a.ask('clan_invitation', {member: c.code})).status, 0);
  await c.settle();
  assert.ok(c.last('new_mail_notify'));
  const [letter] = (await c.ask('korvane_mail', {})).listMailbox;
  assert.deepEqual([letter.action, letter.clanId, letter.player.code], [5, clanId, a.code]);
  assert.equal((await c.ask('clan_invitation_accept', {clanId: letter.clanId})).status, 0);
  assert.equal((await c.ask('clan_invitation_accept', {clanId})).status, 0, 'answered as the first acceptance');

  // Promote, demote, hand over, leave: each sees the change.
  assert.equal((await a.ask('clan_grant_vice_master', {member: b.code})).status, 0);
  await c.settle();
  assert.deepEqual(changeOf(c.last('my_clan_change')), {came: [[b.code, 1]], gone: [], total: 3});
  // A vice master answers requests and sends out members, but may not edit, promote, demote, hand over or touch
  // the master.
  for (const [event, fields, status] of [
    ['clan_kick_member', {member: a.code}, 12],
    ['clan_edit', {id: clanId, name: 'Mine now', avatar: 0, type: 0, requiredLevel: 0}, 14],
    ['clan_grant_master', {member: c.code}, 12],
    ['clan_grant_vice_master', {member: c.code}, 12],
    ['clan_revoke_vice_master', {member: b.code}, 13],
  ]) {
    const answer = await b.ask(event, fields);
    assert.equal(answer.status, status, event);
  }
  assert.deepEqual(rolesOf((await c.ask('my_clan', {})).info), {master: a.code, vice: [b.code], members: [c.code]});
  assert.equal((await a.ask('clan_revoke_vice_master', {member: b.code})).status, 0);
  await b.settle();
  assert.deepEqual(changeOf(b.last('my_clan_change')).came, [[b.code, 0]]);
  assert.equal((await a.ask('clan_leave', {})).status, 16);
  assert.equal((await a.ask('clan_grant_master', {member: b.code})).status, 0);
  await b.settle();
  assert.deepEqual(changeOf(b.last('my_clan_change')).came, [[b.code, 2], [a.code, 0]]);
  // Asked by a member who never was master, a handover is still refused, whoever holds the clan now.
  assert.equal((await c.ask('clan_grant_master', {member: b.code})).status, 12);
  assert.equal((await a.ask('clan_leave', {})).status, 0);
  await c.settle();
  assert.deepEqual(changeOf(c.last('my_clan_change')), {came: [], gone: [a.code], total: 2});
  assert.deepEqual(rolesOf((await c.ask('my_clan', {})).info), {master: b.code, vice: [], members: [c.code]});
  assert.equal((await a.ask('my_clan', {})).info, undefined);

  // A kicked player is out of the room at once.
  await c.ask('clan_join_chat', {type: 0});
  assert.equal((await b.ask('clan_kick_member', {member: c.code})).status, 0);
  assert.equal((await c.ask('clan_chat', {type: 0, content: 'still here?'})).status, 2);
  await b.ask('clan_join_chat', {type: 0});
  c.received = [];
  await b.ask('clan_chat', {type: 0, content: 'alone'});
  await c.settle();
  assert.equal(c.last('clan_chat'), undefined);
  // The last one out closes the clan, and its room's lines, which nobody may read again, go with it: one who
  // founded, filled and closed clan after clan would otherwise leave a room's history behind each.
  const roomLines = server.db.prepare('SELECT count(*) FROM chat_messages WHERE room = ?').pluck();
  assert.equal(roomLines.get(`clan:${clanId}`), 1);
  assert.equal((await b.ask('clan_leave', {})).status, 0);
  assert.equal((await a.ask('clan_info', {id: clanId})).status, 1);
  assert.equal(roomLines.get(`clan:${clanId}`), 0);
});

// The members of a clan are kept between its records: each change of them shows in the next record read.
// One account on two devices: what one device does to the account's clan its answer tells that device alone,
// and the other hears it as any member would, or as one let in or sent out.
clanTest("an account's other device hears what one device does to its clan", async ({a, b, register}) => {
  const [a2, b2] = [await register('device-a'), await register('device-b')];
  assert.deepEqual([a2.code, b2.code], [a.code, b.code]);
  const seen = ({info, came = []}) => info && [info.name, info.type, came.map(({code, playerClan}) => [code, playerClan.type])];
  let clanId;
  for (const [act, device, event, heard] of [
    [() => a.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name: 'Twin Wing'}), a2, 'my_clan', ['Twin Wing', 0, []]],
    [() => a.ask('clan_edit', {id: clanId, avatar: 3, type: 1, requiredLevel: 0, name: 'Twin Wings'}), a2, 'my_clan_change', ['Twin Wings', 1, []]],
    [() => a.ask('clan_invitation', {member: b.code}).then(() => b.ask('clan_invitation_accept', {clanId})), b2, 'my_clan', ['Twin Wings', 1, []]],
    [() => a.ask('clan_grant_master', {member: b.code}), a2, 'my_clan_change', ['Twin Wings', 1, [[b.code, 2], [a.code, 0]]]],
    [() => a.ask('clan_leave', {}), a2, 'my_clan', undefined],
  ]) {
    device.received = [];
    const answer = await act();
    assert.equal(answer.status ?? 0, 0, String(act));
    clanId ??= answer.info.id;
    await device.settle();
    const message = device.last(event);
    assert.ok(message, `no ${event} after ${act}`);
    assert.deepEqual(seen(message), heard, String(act));
  }
});

// A change of the clan sent again after its answer was lost finds it made: it is answered as the first was,
// where it was refused, as an invitation gone or a player no longer there, and the game kept what had changed.
clanTest("a clan's change sent again is answered as the first", async ({a, b, c}) => {
  const {info} = await a.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name: 'Twice Told'});
  await a.ask('clan_invitation', {member: b.code});
  await c.ask('clan_join_request', {id: info.id});
  for (const [player, event, fields, roles, before] of [
    [b, 'clan_invitation_accept', {clanId: info.id}, {vice: [], members: [b.code]}],
    [a, 'clan_confirm_join_request', {action: 0, code: c.code}, {vice: [], members: [b.code, c.code]}],
    // His own request, let in since.
    [c, 'clan_join_request', {id: info.id}, {vice: [], members: [b.code, c.code]}],
    [a, 'clan_grant_vice_master', {member: b.code}, {vice: [b.code], members: [c.code]}],
    [a, 'clan_revoke_vice_master', {member: b.code}, {vice: [], members: [b.code, c.code]}],
    [a, 'clan_kick_member', {member: c.code}, {vice: [], members: [b.code]}],
    [a, 'clan_confirm_join_request', {action: 1, code: c.code}, {vice: [], members: [b.code]}, () => c.ask('clan_join_request', {id: info.id})],
    [b, 'clan_leave', {}, {vice: [], members: []}],
  ]) {
    await before?.();
    const first = await player.ask(event, fields);
    assert.equal(first.status ?? 0, 0, event);
    assert.deepEqual(await player.ask(event, fields), first, event);
    const {master, vice, members} = rolesOf((await a.ask('my_clan', {})).info);
    assert.deepEqual({master, vice, members: members.sort()}, {master: a.code, ...roles, members: roles.members.sort()}, event);
  }
});

// A leave that names the clan, tapped again on a stale screen after its answer was lost and the pilot joined another
// clan from another device, is answered as the first was and leaves the new clan alone; one that names none, from an
// older game, leaves whatever clan he is in.
clanTest('a leave sent again after joining another clan leaves only the clan that it names', async ({a, b, register}) => {
  const c = await pilotOf({register}, 'device-d', {name: 'Dee', gems: 500});
  const found = async (player, name) => (await player.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name})).info.id;
  const [first, second] = [await found(a, 'First Wing'), await found(c, 'Second Wing')];
  const clanOf = async () => (await b.ask('my_clan', {})).info?.id;
  for (const [fields, after] of [[{id: first}, second], [{}, undefined]]) {
    await a.ask('clan_invitation', {member: b.code});
    assert.equal((await b.ask('clan_invitation_accept', {clanId: first})).status, 0);
    const left = await b.ask('clan_leave', fields);
    await c.ask('clan_invitation', {member: b.code});
    assert.equal((await b.ask('clan_invitation_accept', {clanId: second})).status, 0);
    const again = await b.ask('clan_leave', fields);
    assert.deepEqual([again.status, again.id], [left.status, left.id], JSON.stringify(fields));
    assert.equal(await clanOf(), after, JSON.stringify(fields));
    await b.ask('clan_leave', {});
  }
});

// A leader's action on a member from a stale screen, which still shows the clan that he and the member have both
// left for another since, is refused and changes nothing in the new clan: the action names the clan that the screen
// shows. One that names none, from an older game, acts in the clan that they are in, and one that names the new
// clan acts as ever.
clanTest('a leader\'s action from a stale screen of a clan left since changes nothing', async ({a, b, c, register}) => {
  const d = await pilotOf({register}, 'device-d', {name: 'Dee', gems: 500});
  const found = async (player, name) => (await player.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name})).info.id;
  const join = async (leader, player, clanId) => {
    await leader.ask('clan_invitation', {member: player.code});
    assert.equal((await player.ask('clan_invitation_accept', {clanId})).status, 0);
  };
  // A leads the first clan with B, then both move to the second, which A is given to lead.
  const first = await found(a, 'First Wing');
  await join(a, b, first);
  await a.ask('clan_grant_master', {member: b.code});
  await a.ask('clan_leave', {id: first});
  await b.ask('clan_leave', {id: first});
  const second = await found(d, 'Second Wing');
  for (const player of [a, b]) await join(d, player, second);
  await d.ask('clan_grant_master', {member: a.code});
  await a.ask('clan_grant_vice_master', {member: d.code});
  await c.ask('clan_join_request', {id: second});
  const standing = async () => {
    const {master, vice, members} = rolesOf((await a.ask('my_clan', {})).info);
    const {players} = await a.ask('clan_member_request', {clanId: second});
    const {listMailbox} = await b.ask('korvane_mail', {});
    return {master, vice: vice.sort(), members: members.sort(), askers: codesIn(players), letters: listMailbox.length};
  };
  const before = await standing();
  for (const [event, fields] of [
    ['clan_grant_vice_master', {member: b.code}],
    ['clan_revoke_vice_master', {member: d.code}],
    ['clan_grant_master', {member: b.code}],
    ['clan_kick_member', {member: b.code}],
    ['clan_confirm_join_request', {action: 0, code: c.code}],
    ['clan_confirm_join_request', {action: 1, code: c.code}],
    ['clan_mail_notify', {type: 1, members: [b.code]}],
  ]) {
    const refused = await a.ask(event, {...fields, clanId: first});
    assert.notEqual(refused.status ?? 0, 0, event);
    assert.deepEqual(await standing(), before, event);
  }
  assert.deepEqual(before, {master: a.code, vice: [d.code], members: [b.code], askers: [c.code], letters: before.letters});
  for (const [event, fields, after] of [
    ['clan_grant_vice_master', {member: b.code, clanId: second}, {vice: [b.code, d.code].sort(), members: []}],
    ['clan_kick_member', {member: b.code}, {vice: [d.code], members: []}],
  ]) {
    assert.equal((await a.ask(event, fields)).status ?? 0, 0, event);
    assert.deepEqual(await standing(), {...before, ...after}, event);
  }
});

// Two names that only case, the form of an accented letter or spaces around them set apart are one clan's name, in
// any alphabet: a second clan may neither be founded under it nor renamed to it, and a search finds it either way.
clanTest('a clan\'s name is taken whatever the case of its letters', async ({a, register, restart, server}) => {
  const b = await pilotOf({register}, 'device-e', {name: 'Eve', gems: 1000});
  const cases = [
    ['Star Wolves', 'STAR WOLVES'],
    ['Águilas', 'áGUILAS'],
    ['Ñandú Rojo', 'ñandú rojo'],
    ['Café Noir', 'CAFE\u0301 NOIR'],
    ['Sky Riders ', ' sky riders'],
  ];
  for (const [at, [name, twin]] of cases.entries()) {
    const founded = await a.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name});
    assert.equal(founded.status, 0, name);
    const taken = await b.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name: twin});
    assert.deepEqual([taken.status, taken.message], [1, 'That name is taken.'], twin);
    const own = await b.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name: `Other ${at}`});
    assert.equal(own.status, 0);
    const renamed = await b.ask('clan_edit', {id: own.info.id, name: twin, avatar: 0, type: 0, requiredLevel: 0});
    assert.deepEqual([renamed.status, renamed.message], [1, 'That name is taken.'], twin);
    const found = await b.ask('clan_search', {name: twin});
    assert.deepEqual(found.clans.map((clan) => clan.id), [founded.info.id], twin);
    for (const player of [a, b]) assert.equal((await player.ask('clan_leave', {})).status, 0);
  }
  // Twins that an older server let in keep their names through a change of their settings.
  const founder = await pilotOf({register}, 'device-f', {name: 'Fay', gems: 500});
  assert.equal((await founder.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name: 'Old Twins'})).status, 0);
  const second = await b.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name: 'Other'});
  server.db.prepare('UPDATE clans SET name = ? WHERE id = ?').run('OLD TWINS', second.info.id);
  const closed = await b.ask('clan_edit', {id: second.info.id, name: 'OLD TWINS', avatar: 0, type: 1, requiredLevel: 0});
  assert.deepEqual([closed.status, closed.info?.name, closed.info?.type], [0, 'OLD TWINS', 1]);
  // A clan of an older server, which stored no key of its name, is keyed at the next start.
  server.db.prepare("INSERT INTO clans (name, avatar, type, requiredLevel, country, createDate, lastUpdate) VALUES ('Elder Wing', 0, 0, 0, '', 0, 0)").run();
  await restart();
  const late = await pilotOf({register}, 'device-g', {name: 'Gus', gems: 500});
  const taken = await late.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name: 'ELDER WING'});
  assert.deepEqual([taken.status, taken.message], [1, 'That name is taken.']);
});

clanTest('each change of a clan\'s members shows in its next record', async ({a, b, c, server}) => {
  server.calendar.set('2030-01-07T10:00:00');
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Keepers', type: 0, requiredLevel: 0});
  const shown = async () => {
    const record = (await a.ask('my_clan', {})).info;
    return {...rolesOf(record), score: record.score};
  };
  const inClan = (vice, members, score = 0) => ({master: a.code, vice: codesIn(vice), members: codesIn(members), score});
  const steps = [
    ['C takes an invitation', async () => {
      await a.ask('clan_invitation', {member: c.code});
      await c.ask('clan_invitation_accept', {clanId: info.id});
    }, inClan([], [c])],
    ['B is let in', async () => {
      server.calendar.set('2030-01-07T10:01:00');
      await b.ask('clan_join_request', {id: info.id});
      await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
    }, inClan([], [c, b])],
    ['C is made vice master', () => a.ask('clan_grant_vice_master', {member: c.code}), inClan([c], [b])],
    ['B gives C a card', async () => {
      await c.ask('clan_join_chat', {type: 0});
      await c.ask('donate_request', {planeId: 10});
      assert.equal((await b.ask('donate', {chatId: c.last('clan_chat').chat.id})).status, 0);
    }, inClan([c], [b], 10)],
    // The members go by role, then by score, then by the time they came.
    ['C is vice master no more', () => a.ask('clan_revoke_vice_master', {member: c.code}), inClan([], [b, c], 10)],
    ['B leaves', () => b.ask('clan_leave', {}), inClan([], [c])],
    ['C is sent out', () => a.ask('clan_kick_member', {member: c.code}), inClan([], [])],
  ];
  await shown();
  for (const [name, act, expected] of steps) {
    await act();
    assert.deepEqual(await shown(), expected, name);
  }
});

// What a clan's players show is kept listed between its records: each change of it shows in the next one.
clanTest('each change of what a clan\'s players show reaches its next record', async ({a, b, c, connect, operator, server}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Watchers', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  const shownOfB = async () => {
    const record = (await c.ask('clan_info', {id: info.id})).info;
    const entry = record.members.find(({code}) => code === b.code);
    return {name: entry.name, glory: entry.playerClan.scoreTournament, offline: entry.offline, trophy: record.clanWarLevelInfo.trophy};
  };
  const shownAs = (changes) => ({name: 'Bo', glory: 0, offline: false, trophy: 0, ...changes});
  // The calendar moves a week and a day on only at its step: a login after it has moved resets the events of the
  // player's saved game, which changes his profile too.
  let game = b;
  const steps = [
    ['B goes offline', async () => {
      b.socket.disconnect();
      await until(() => server.online(Number(b.code)).length === 0);
    }, shownAs({offline: true})],
    // His profile stays as it was.
    ['B comes back', async () => {
      game = await connect();
      await game.ask('validate_token', {token: b.token, code: b.code});
    }, shownAs({})],
    ['B takes a name', () => game.upload(2, {name: 'Bob', levelValue: atLevel(30)}), shownAs({name: 'Bob'})],
    ['B earns glory', () => operator('clan-points', {to: b.code, points: '50'}), shownAs({name: 'Bob', glory: 50})],
    ['the week turns', () => moveCalendar(server, 8 * 24 * 3600), shownAs({name: 'Bob'})],
    ['the clan wins trophies', () => server.db.prepare('REPLACE INTO clan_war_trophies VALUES (?, 60)').run(info.id), shownAs({name: 'Bob', trophy: 60})],
  ];
  assert.deepEqual(await shownOfB(), shownAs({}));
  for (const [name, act, expected] of steps) {
    await act();
    assert.deepEqual(await shownOfB(), expected, name);
  }
});

// A clan's own figures are kept between its records: each change of them shows in the next one.
clanTest('each change of a clan\'s figures reaches its next record', async ({a, b, c, operator, register, server}) => {
  server.calendar.set('2030-01-07T10:00:00'); // a Monday
  const d = await pilotOf({register}, 'device-d', {name: 'Dee', gems: 500});
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Figures', type: 0, requiredLevel: 0});
  const other = (await d.ask('clan_create', {avatar: 0, name: 'Others', type: 0, requiredLevel: 0})).info;
  const letIn = async (leader, player, clanId) => {
    await player.ask('clan_join_request', {id: clanId});
    await leader.ask('clan_confirm_join_request', {action: 0, code: player.code});
  };
  await letIn(a, b, info.id);
  await b.ask('clan_join_chat', {type: 0});
  const shown = async () => {
    const record = (await c.ask('clan_info', {id: info.id})).info;
    return {name: record.name, requests: record.totalJoinRequest, glory: record.scoreTournament};
  };
  const shownAs = (changes) => ({name: 'Renamed', requests: 0, glory: 0, ...changes});
  const steps = [
    ['the master renames it', () => a.ask('clan_edit', {id: info.id, name: 'Renamed', avatar: 0, type: 0, requiredLevel: 0}), shownAs({})],
    ['C asks to join', () => c.ask('clan_join_request', {id: info.id}), shownAs({requests: 1})],
    ['C asks no more', () => c.ask('clan_destroy_join_request', {}), shownAs({})],
    ['C asks again', () => c.ask('clan_join_request', {id: info.id}), shownAs({requests: 1})],
    ['the master turns him away', () => a.ask('clan_confirm_join_request', {action: 1, code: c.code}), shownAs({})],
    // Glory for the request, and for the gift.
    ['B asks for a card and A gives it', async () => {
      await b.ask('donate_request', {planeId: 10});
      assert.equal((await a.ask('donate', {chatId: b.last('clan_chat').chat.id})).status, 0);
    }, shownAs({glory: 5})],
    ['the operator sets A\'s glory', () => operator('clan-points', {to: a.code, points: '10'}), shownAs({glory: 12})],
    // His glory of the week stays with the clan until he earns more in another.
    ['B leaves', () => b.ask('clan_leave', {}), shownAs({glory: 12})],
    ['B earns glory in another clan', async () => {
      await letIn(d, b, other.id);
      server.calendar.set('2030-01-07T19:00:00');
      assert.equal((await b.ask('donate_request', {planeId: 10})).status, 0);
    }, shownAs({glory: 10})],
    ['the week turns', () => server.calendar.set('2030-01-14T10:00:00'), shownAs({})],
  ];
  assert.deepEqual(await shown(), {name: 'Figures', requests: 0, glory: 0});
  for (const [name, act, expected] of steps) {
    await act();
    assert.deepEqual(await shown(), expected, name);
  }
});

clanTest('a leader sends only so much team mail a day, and a mailbox keeps its newest letters and every reward', async ({a, b, c, operator}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Loud', type: 0, requiredLevel: 0});
  for (const player of [b, c]) {
    await player.ask('clan_join_request', {id: info.id});
    await a.ask('clan_confirm_join_request', {action: 0, code: player.code});
  }
  await a.ask('clan_grant_vice_master', {member: c.code});
  await operator('calendar', {text: '2030-01-01T10:00:00'});
  await operator('mail', {text: 'A reward', to: b.code, gold: '100'});
  const teamMail = (leader, type) => leader.ask('clan_mail_notify', {type, members: [b.code]}).then(({status}) => status);
  const sent = [];
  for (const type of [1, 2, 3, 4]) sent.push(await teamMail(a, type));
  // Each leader has his own day's allowance.
  sent.push(await teamMail(c, 5));
  assert.deepEqual(sent, [0, 0, 0, 1, 0]);
  const mailbox = async () => (await b.ask('korvane_mail', {})).listMailbox.map(({id, message}) => [id, message]);
  const before = await mailbox();
  assert.deepEqual([before.length, before[4][1]], [5, 'A reward']);
  // The next day's letter pushes out the oldest one without a reward.
  await operator('calendar', {text: '2030-01-02T10:00:00'});
  assert.equal(await teamMail(a, 6), 0);
  const after = await mailbox();
  assert.deepEqual(after.slice(1), [...before.slice(0, 3), before[4]]);
}, {teamMailPerDay: 3, mailPerAccount: 4});

// A calendar set back to the day before gives none of a day's allowances again: each stands as used until the
// next day from there, which gives it whole.
clanTest("a calendar set back a day gives no team mail, gift or clan shop reset of the day again", async ({a, b, server, operator}) => {
  await operator('calendar', {text: '2030-01-08T10:00:00'});
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Thrifty', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  await b.ask('clan_join_chat', {type: 0});
  await b.ask('donate_request', {planeId: 10});
  const chatId = b.last('clan_chat').chat.id;
  await operator('clan-points', {to: a.code, medals: '1000'});
  // The day's twenty gifts, given already.
  server.db.prepare('REPLACE INTO clan_donors VALUES (?, ?, 20)').run(a.code, Math.floor(server.calendar.now() / 86400000));
  const allowances = [
    ['team mail', () => a.ask('clan_mail_notify', {type: 1, members: [b.code]}), 1, 1],
    ['shop reset', () => a.ask('shop_reset', {}), 3, 3],
    ['gift', () => a.ask('donate', {chatId}), 0, 5],
  ];
  for (const [name, act, uses] of allowances) {
    for (let use = 0; use < uses; ++use) assert.equal((await act()).status, 0, name);
  }
  for (const time of ['2030-01-08T11:00:00', '2030-01-07T10:00:00']) {
    await operator('calendar', {text: time});
    for (const [name, act, , refused] of allowances) assert.equal((await act()).status, refused, `${name} at ${time}`);
  }
  await operator('calendar', {text: '2030-01-08T10:00:00'});
  assert.deepEqual([(await a.ask('clan_mail_notify', {type: 1, members: [b.code]})).status, (await a.ask('shop_reset', {})).status], [0, 0]);
}, {teamMailPerDay: 1});

// A request ends full, past its hours, or with its asker gone: each member online hears it as deleted, once.
clanTest('a card request that ends is told to the members as deleted', async ({a, b, c, server, operator}) => {
  await operator('calendar', {text: '2030-01-07T10:00:00'});
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
  for (const player of [b, c]) {
    await player.ask('clan_join_request', {id: info.id});
    await a.ask('clan_confirm_join_request', {action: 0, code: player.code});
  }
  for (const player of [a, b, c]) await player.ask('clan_join_chat', {type: 0});
  // The request, once every member has heard of it.
  const request = async (player) => {
    await player.ask('donate_request', {planeId: 10});
    for (const member of [a, b, c]) await member.settle();
    return player.last('clan_chat').chat.id;
  };
  // The notices of one request that a player has heard since he last asked.
  const heard = async (player, chatId) => {
    await player.settle();
    return player.received.filter(({event, fields}) => event === 'donate_notify' && fields.id === chatId).map(({fields}) => fields.action);
  };

  const full = await request(b);
  server.db.prepare('UPDATE clan_donations SET received = 4 WHERE chatId = ?').run(full);
  c.received = [];
  assert.equal((await a.ask('donate', {chatId: full})).status, 0);
  assert.deepEqual(await heard(c, full), [3]);

  const expiring = await request(c);
  a.received = [];
  await operator('calendar', {text: '2030-01-07T17:59:00'});
  server.clans.practiceTurn();
  assert.deepEqual(await heard(a, expiring), []);
  await operator('calendar', {text: '2030-01-07T18:01:00'});
  server.clans.practiceTurn();
  server.clans.practiceTurn();
  assert.deepEqual(await heard(a, expiring), [3]);

  const left = await request(b);
  a.received = [];
  assert.equal((await b.ask('clan_leave', {})).status, 0);
  assert.deepEqual(await heard(a, left), [3]);
}, {noticeGatherMilliseconds: 0});

// A room keeps its newest hundred lines, and a card request's line beside them while the request is open: one
// member's chatter must not hide the others' requests from the members who join the room after it, nor stop their
// gifts from being heard, while the asker may not ask again for hours. Each row is [what happens once the lines
// have come, whether a member who joins the room then finds the request, what he finds].
for (const [name, after, found] of [
  ['nothing more', () => {}, true],
  ['its asker leaves the clan', (c) => c.ask('clan_leave', {}), false],
]) {
  clanTest(`a card request's line stays in its room past its newest lines while it is open: ${name}`, async ({a, b, c, server}) => {
    const {info} = await a.ask('clan_create', {avatar: 0, name: 'Talkers', type: 0, requiredLevel: 0});
    for (const player of [b, c]) {
      await player.ask('clan_join_request', {id: info.id});
      await a.ask('clan_confirm_join_request', {action: 0, code: player.code});
    }
    for (const player of [a, c]) await player.ask('clan_join_chat', {type: 0});
    await c.ask('donate_request', {planeId: 10});
    await c.settle();
    const chatId = c.last('clan_chat').chat.id;
    for (let line = 0; line < 100; line++) a.socket.emit('clan_chat', {type: 0, content: `line ${line}`, lineId: ''});
    await a.settle();
    await after(c);
    const {histories} = await b.ask('clan_join_chat', {type: 0});
    const lines = histories.filter(({contentType}) => contentType === 0).map(({content}) => content);
    assert.deepEqual([lines.length, lines[0], lines.at(-1)], [100, 'line 0', 'line 99']);
    assert.equal(histories.some(({id}) => id === chatId), found);
    if (!found) return;
    // A gift to it reaches the members as the request's change.
    assert.equal((await a.ask('donate', {chatId})).status, 0);
    await b.settle();
    const notice = b.last('donate_notify');
    assert.deepEqual([notice?.id, notice?.action, notice?.data?.id], [chatId, 2, chatId]);
  }, {noticeGatherMilliseconds: 0});
}

// A gift sent a second before its card request's hours ran out, which a server held by others' work reads after
// them, counts by when it came. The calendar runs as a machine's, and the hold holds the process.
clanTest('a gift sent before its request\'s hours ran out counts, though a server held meanwhile reads it after', async ({a, b, server}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  await b.ask('clan_join_chat', {type: 0});
  assert.equal((await b.ask('donate_request', {planeId: 10})).status, 0);
  const request = b.last('clan_chat').chat;
  const at = new Date(Math.ceil((JSON.parse(request.content).startTime + 8 * 3600 * 1000 - 1500) / 1000) * 1000);
  const two = (number) => String(number).padStart(2, '0');
  server.calendar.set(`${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}T${two(at.getHours())}:${two(at.getMinutes())}:${two(at.getSeconds())}`);
  a.received = [];
  a.socket.emit('donate', {chatId: request.id});
  const until = performance.now() + 2500;
  while (performance.now() < until);
  await a.settle();
  assert.equal(a.last('donate').status, 0);
}, {stillCalendar: false});

// A gift that its giver's connection sent while the server read none of it, as its other requests waited for
// their rate, may have come at any time since the reading stopped, which can lie before the request that it
// gives to: it counts no sooner than that request began, whose hours stay as they were.
clanTest('a gift read after its giver\'s connection waited unread leaves its request\'s hours as they were', async ({a, b, server}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  await b.ask('clan_join_chat', {type: 0});
  a.received = [];
  for (let count = 0; count < 16; count++) a.socket.emit('my_shop', {});
  assert.equal((await b.ask('donate_request', {planeId: 10})).status, 0);
  const request = b.last('clan_chat').chat;
  a.socket.emit('donate', {chatId: request.id});
  await a.settle();
  assert.equal(a.last('donate').status, 0);
  const stored = server.db.prepare('SELECT startTime FROM clan_donations WHERE chatId = ?').pluck().get(request.id);
  assert.equal(stored, JSON.parse(request.content).startTime);
}, {messagesPerSecond: 4, messageBurst: 1});

// A day's last gift of a donor or letter of a leader sent a second before midnight, which a server held by others'
// work reads after it, counts on the day that it came: the next day's are all still to give.
for (const [what, table, count, most, request] of [
  ['gift', 'clan_donors', 'given', 20, async (b) => {
    await b.ask('donate_request', {planeId: 10});
    return ['donate', {chatId: b.last('clan_chat').chat.id}];
  }],
  ['team letter', 'clan_team_mailers', 'sent', 10, async (b) => ['clan_mail_notify', {type: 1, members: [b.code]}]],
]) {
  clanTest(`a ${what} sent just before midnight counts on its own day, though a server held meanwhile reads it after`, async ({a, b, server}) => {
    const day = 24 * 3600 * 1000;
    const midnight = (Math.floor(server.calendar.now() / day) + 1) * day;
    moveCalendar(server, Math.round((midnight - server.calendar.now()) / 1000) - 3600);
    const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
    await b.ask('clan_join_request', {id: info.id});
    await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
    await b.ask('clan_join_chat', {type: 0});
    const [event, fields] = await request(b);
    server.db.prepare(`REPLACE INTO ${table} VALUES (?, ?, ?)`).run(a.code, midnight / day - 1, most - 1);
    assert.equal((await askBeforeHeld(server, a, midnight, event, fields)).status, 0);
    assert.deepEqual(Object.values(server.db.prepare(`SELECT day, ${count} FROM ${table} WHERE code = ?`).get(a.code)), [midnight / day - 1, most]);
  }, {stillCalendar: false});
}

// A card request, a gift or an opening of ten golden chests sent a second before the week's tournament ended,
// which a server held by others' work reads after its end, counts in that tournament: the glory of its member,
// or the clan's chests of the week.
const gloryOf = (server, player, period) => server.db.prepare('SELECT glory FROM clan_glory WHERE code = ? AND period = ?').pluck().get(player.code, period) ?? 0;
const chestsOf = (server, player, period) => server.db.prepare('SELECT coalesce(sum(current), 0) FROM clan_achievements WHERE item = 1 AND period = ?').pluck().get(period);
for (const [what, added, counted, send] of [
  ['a card request', 2, gloryOf, async ({b}) => [b, 'donate_request', {planeId: 10}]],
  ['a gift', 3, gloryOf, async ({a, b}) => {
    await b.ask('donate_request', {planeId: 10});
    return [a, 'donate', {chatId: b.last('clan_chat').chat.id}];
  }],
  ['an opening of ten golden chests', 10, chestsOf, async ({a}) => {
    await a.ask('update_resources', {type: 0, value: 200000, sequence: 10, why: 'Mail', where: 'Unknown'});
    await a.ask('update_resources', {type: 0, value: 110000, sequence: 11, why: 'LuckyBox', where: 'Unknown'});
    return [a, 'open_lucky_box_gold_x10', {sequence: 12}];
  }],
]) {
  clanTest(`${what} sent just before the clan tournament ended counts in it, though a server held meanwhile reads it after`, async (context) => {
    const {a, b, server} = context;
    const [day, week] = [24 * 3600 * 1000, 7 * 24 * 3600 * 1000];
    const period = Math.floor((server.calendar.now() - 4 * day) / week);
    const ends = 4 * day + period * week + 6 * day;
    moveCalendar(server, Math.round((ends - server.calendar.now()) / 1000) - 3600);
    const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
    await b.ask('clan_join_request', {id: info.id});
    await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
    await b.ask('clan_join_chat', {type: 0});
    const [player, event, fields] = await send(context);
    const before = counted(server, player, period);
    const answer = await askBeforeHeld(server, player, ends, event, fields);
    assert.equal(answer?.status ?? 0, 0);
    assert.equal(counted(server, player, period), before + added);
  }, {stillCalendar: false});
}

// B's one card goes with his first gift, which changes his save where the count stands, and his second is refused.
clanTest('a donor gives no more cards than his saved game holds', async ({a, b, c}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
  for (const player of [b, c]) {
    await player.ask('clan_join_request', {id: info.id});
    await a.ask('clan_confirm_join_request', {action: 0, code: player.code});
  }
  const requestOf = async (player) => {
    await player.ask('clan_join_chat', {type: 0});
    assert.equal((await player.ask('donate_request', {planeId: 10})).status, 0);
    return player.last('clan_chat').chat.id;
  };
  assert.equal((await b.ask('donate', {chatId: await requestOf(c)})).status, 0);
  const {status, message} = await b.ask('donate', {chatId: await requestOf(a)});
  assert.deepEqual([status, message], [1, 'You have no such card.']);
});

clanTest('a card request collects up to its size, once from each, and reaches a requester who was offline', async ({a, b, c, connect, server}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
  for (const player of [b, c]) {
    await player.ask('clan_join_request', {id: info.id});
    await a.ask('clan_confirm_join_request', {action: 0, code: player.code});
  }
  await c.ask('clan_join_chat', {type: 0});
  assert.equal((await c.ask('donate_request', {planeId: 10})).status, 0);
  const request = c.last('clan_chat').chat;
  // B's look at the room keeps its history, which the gift below must change.
  assert.equal(JSON.parse((await b.ask('clan_join_chat', {type: 0})).histories.at(-1).content).received, 0);
  assert.equal((await c.ask('donate_request', {planeId: 10})).status, 3);
  assert.equal(request.contentType, 1);
  assert.deepEqual(JSON.parse(request.content).maxCanReceive, 5);

  const given = await a.ask('donate', {chatId: request.id});
  assert.deepEqual([given.status, given.chatId, given.planeId, given.medal, given.incrementMedal], [0, request.id, 10, 10, 10]);
  assert.equal((await a.ask('donate', {chatId: request.id})).status, 6);
  await c.settle();
  const {id: firstCard, chatId, cardType, cardAmount, realTime} = c.last('donate_card_queue');
  assert.deepEqual([chatId, cardType, cardAmount, realTime], [request.id, 10, 1, true]);
  assert.equal(c.last('donate_notify').action, 2);
  assert.equal(JSON.parse(c.last('donate_notify').data.content).received, 1);
  const {histories} = await a.ask('clan_join_chat', {type: 0});
  assert.equal(JSON.parse(histories.find(({id}) => id === request.id).content).received, 1);

  // The first card's connection dies unread, and the second is given while C is offline: both wait for the
  // next login, and come until the game says it has them.
  c.socket.disconnect();
  await until(() => server.online(Number(c.code)).length === 0);
  assert.equal((await b.ask('donate', {chatId: request.id})).status, 0);
  const login = async () => {
    const game = await connect();
    await game.ask('validate_token', {token: c.token, code: c.code});
    await game.settle();
    return Object.assign(game, {cards: game.received.filter(({event}) => event === 'donate_card_queue').map(({fields}) => fields)});
  };
  const again = await login();
  assert.deepEqual(again.cards.map(({id, cardAmount, realTime}) => [id, cardAmount, realTime]), [[firstCard, 1, false], [again.cards[1].id, 1, false]]);
  // Its game has stored the first: it goes once an upload of the saved game names it.
  again.socket.emit('donate_card_queue', {id: firstCard});
  await again.settle();
  await again.upload(2, {name: 'Cy', data: JSON.stringify({cardsTaken: [String(firstCard)]})});
  assert.deepEqual((await login()).cards.map(({id}) => id), [again.cards[1].id]);
  // Another player cannot take them.
  b.socket.emit('donate_card_queue', {id: again.cards[1].id});
  await b.settle();
  await b.upload(2, {name: 'Bo', data: JSON.stringify({cardsTaken: [String(again.cards[1].id)]})});
  const later = await login();
  assert.deepEqual(later.cards.map(({id}) => id), [again.cards[1].id]);
  later.socket.emit('donate_card_queue', {id: again.cards[1].id});
  await later.settle();
  await later.upload(3, {name: 'Cy', data: JSON.stringify({cardsTaken: [String(firstCard), String(again.cards[1].id)]})});
  assert.deepEqual((await login()).cards, []);

  // A card the donor does not hold is refused.
  const {chat} = await (async () => {
    await a.ask('clan_join_chat', {type: 0});
    await a.ask('donate_request', {planeId: 16});
    return {chat: a.last('clan_chat').chat};
  })();
  assert.equal((await b.ask('donate', {chatId: chat.id})).status, 1);
  const log = (await later.ask('donate_log', {clanId: info.id})).logs;
  assert.deepEqual(log.map(({received, donaters}) => [received, donaters]), [[2, ['Ana', 'Bo']]]);
});

// C in A's clan and its chat, where A gives a card to each request of C's, a day apart.
async function cardsGiven({a, c, connect, operator, server}) {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
  await c.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: c.code});
  await c.ask('clan_join_chat', {type: 0});
  let day = 0;
  // A game of C's that logs in by the token of a device of its own, or by C's where none is named.
  const device = async (deviceId) => {
    let token = c.token;
    if (deviceId !== undefined) {
      await c.ask('update_device_id', {deviceId});
      const named = await connect();
      token = (await named.ask('validate_device_id', {deviceId})).token;
      named.socket.disconnect();
    }
    const game = await connect();
    await game.ask('validate_token', {token, code: c.code});
    await game.settle();
    return Object.assign(game, {code: c.code, token});
  };
  return {
    device,
    // The card given, which the game of C's that logged in last (`taker`) takes and reports.
    async give(taker = c) {
      await operator('calendar', {text: new Date(Date.UTC(2030, 0, 1 + day++, 10)).toISOString().slice(0, 19)});
      await c.ask('donate_request', {planeId: 10});
      assert.equal((await a.ask('donate', {chatId: c.last('clan_chat').chat.id})).status, 0);
      await taker.settle();
      const {id} = taker.last('donate_card_queue');
      taker.socket.emit('donate_card_queue', {id});
      await taker.settle();
      return id;
    },
    // The cards sent to a game of C's at its login, which is gone again, so that a card given later goes at once
    // to the game that logged in before.
    async sentAtLogin(deviceId) {
      const online = server.online(Number(c.code)).length;
      const game = await device(deviceId);
      const cards = game.received.filter(({event}) => event === 'donate_card_queue').map(({fields}) => fields.id);
      game.socket.disconnect();
      await until(() => server.online(Number(c.code)).length === online);
      return cards;
    },
  };
}

// A card that its game has reported may still be lost from the saved game, where that game takes another device's
// copy without it: it is sent again until an upload of the saved game names it among the cards taken, and an older
// game's upload, which names none, ends the cards that it reported.
clanTest('a reported card is sent again until an upload of the saved game names it', async (context) => {
  const {c} = context;
  const {give, sentAtLogin} = await cardsGiven(context);
  const card = await give();
  assert.deepEqual(await sentAtLogin(), [card]);
  await c.upload(2, {name: 'Cy', data: JSON.stringify({cardsTaken: ['other']})});
  assert.deepEqual(await sentAtLogin(), [card]);
  await c.upload(3, {name: 'Cy', data: JSON.stringify({cardsTaken: [String(card)]})});
  assert.deepEqual(await sentAtLogin(), []);

  const older = await give();
  assert.deepEqual(await sentAtLogin(), [older]);
  await c.upload(4, {name: 'Cy', data: '{}'});
  assert.deepEqual(await sentAtLogin(), []);
});

// An older game's upload names no cards, and ends only those that its own game reported: a card that a newer
// game of the account reported and has not uploaded since is held by no copy that a device takes from the
// server, and goes on to the next game that logs in, where the older game's upload had left it to nobody.
clanTest('an older game\'s upload ends only the cards that its own game reported', async (context) => {
  const {device, give, sentAtLogin} = await cardsGiven(context);
  const older = await device('older');
  const newer = await device('newer');
  const card = await give(newer);
  newer.socket.disconnect();
  await until(() => context.server.online(Number(context.c.code)).length === 2);
  await older.upload(2, {name: 'Cy', data: '{}'});
  assert.deepEqual(await sentAtLogin('fresh'), [card]);
  // Its own it holds from then on.
  assert.notEqual(await give(older), card);
  await older.upload(3, {name: 'Cy', data: '{}'});
  assert.deepEqual(await sentAtLogin('last'), [card]);
  // So is one that it reported, and another game too since.
  const both = await give(older);
  const other = await device('other');
  other.socket.emit('donate_card_queue', {id: both});
  await other.settle();
  other.socket.disconnect();
  await until(() => context.server.online(Number(context.c.code)).length === 2);
  await older.upload(4, {name: 'Cy', data: '{}'});
  assert.deepEqual(await sentAtLogin('after both'), [card]);
});

// The game names its newest 64 cards taken: a card that it took before as many newer ones is held by its upload
// that names those alone, whose list pushed it out, and is sent again no more, where the game would take it a
// second time. One that a list of fewer names, or a list naming one older, lacks is sent still.
clanTest('a card pushed out of the saved game\'s list by newer ones is held by the upload that names them', async (context) => {
  const {a, c} = context;
  await a.upload(2, {name: 'Ana', diamond: 500, levelValue: atLevel(30), data: cards(100)});
  const {give, sentAtLogin} = await cardsGiven(context);
  const taken = [];
  for (let card = 0; card <= 65; ++card) taken.push(String(await give()));
  const queued = async () => (await sentAtLogin()).map(String);
  const upload = (sequence, named) => c.upload(sequence, {name: 'Cy', data: JSON.stringify({cardsTaken: named})});
  await upload(3, taken.slice(3));
  assert.deepEqual(await queued(), taken.slice(0, 3));
  await upload(4, [taken[0], ...taken.slice(3)]);
  assert.deepEqual(await queued(), taken.slice(1, 3));
  await upload(5, taken.slice(2));
  assert.deepEqual(await queued(), []);
});

// A phone that changes network logs in again on a new connection while the server still holds the old one,
// which nothing reads any more: a card given meanwhile goes at once to the game that is there.
clanTest('a card given reaches at once the requester\'s game that logged in last', async ({a, c, connect}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
  await c.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: c.code});
  await c.ask('clan_join_chat', {type: 0});
  await c.ask('donate_request', {planeId: 10});
  const request = c.last('clan_chat').chat;
  const phone = await connect();
  assert.equal((await phone.ask('validate_token', {token: c.token, code: c.code})).status, 0);
  phone.received = [];
  assert.equal((await a.ask('donate', {chatId: request.id})).status, 0);
  await phone.settle();
  assert.deepEqual(phone.last('donate_card_queue')?.realTime, true);
});

clanTest('a given card keeps an id that no later card takes, even once the queue has emptied', async ({a, b, operator}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  await b.ask('clan_join_chat', {type: 0});
  const ids = [];
  for (const day of ['01', '02', '03']) {
    await operator('calendar', {text: `2030-01-${day}T10:00:00`});
    assert.equal((await b.ask('donate_request', {planeId: 10})).status, 0);
    assert.equal((await a.ask('donate', {chatId: b.last('clan_chat').chat.id})).status, 0);
    await b.settle();
    const {id} = b.last('donate_card_queue');
    ids.push(id);
    // The game has stored it: the queue is empty again.
    b.socket.emit('donate_card_queue', {id});
    await b.settle();
  }
  assert.equal(new Set(ids).size, 3, `card ids ${ids}`);
});

clanTest('a card request made before the calendar is set back a week lasts its eight hours from there', async ({a, b, operator}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  await b.ask('clan_join_chat', {type: 0});
  await operator('calendar', {text: '2030-01-07T10:00:00'});
  assert.equal((await b.ask('donate_request', {planeId: 10})).status, 0);
  const {id: chatId} = b.last('clan_chat').chat;
  await operator('calendar', {text: '2030-01-01T10:00:00'});
  const rows = [
    ['its requester asks again', '2030-01-01T10:00:00', () => b.ask('donate_request', {planeId: 10}), 3],
    ['its requester asks again', '2030-01-01T17:59:00', () => b.ask('donate_request', {planeId: 10}), 3],
    ['a gift', '2030-01-01T18:01:00', () => a.ask('donate', {chatId}), 3],
    ['its requester asks again', '2030-01-01T18:01:00', () => b.ask('donate_request', {planeId: 10}), 0],
  ];
  for (const [what, time, ask, status] of rows) {
    await operator('calendar', {text: time});
    assert.equal((await ask()).status, status, `${what} at ${time}`);
  }
});

clanTest('a queue kept from before ids were kept for good keeps its cards, and hands out none of the old ids', async ({a, b, server, connect, restart}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  // The older queue handed out ids 1 to 10; the games have taken 1, 2 and 8 to 10.
  server.db.exec(`DROP TABLE clan_card_queue;
    CREATE TABLE clan_card_queue (id INTEGER PRIMARY KEY, code INTEGER NOT NULL, chatId TEXT NOT NULL, cardType INTEGER NOT NULL,
      cardAmount INTEGER NOT NULL);
    CREATE INDEX clan_card_queue_of_code ON clan_card_queue (code, id);`);
  const insert = server.db.prepare('INSERT INTO clan_card_queue VALUES (?, ?, ?, 10, 1)');
  for (let id = 1; id <= 10; ++id) insert.run(id, b.code, `old-${id}`);
  server.db.prepare('DELETE FROM clan_card_queue WHERE id NOT BETWEEN 3 AND 7').run();

  await restart();
  const login = async (player) => {
    const game = await connect();
    await game.ask('validate_token', {token: player.token, code: player.code});
    await game.settle();
    return game;
  };
  const [giver, taker] = [await login(a), await login(b)];
  const queued = taker.received.filter(({event}) => event === 'donate_card_queue').map(({fields}) => [fields.id, fields.chatId]);
  assert.deepEqual(queued, [3, 4, 5, 6, 7].map((id) => [id, `old-${id}`]));
  await taker.ask('clan_join_chat', {type: 0});
  assert.equal((await taker.ask('donate_request', {planeId: 10})).status, 0);
  assert.equal((await giver.ask('donate', {chatId: taker.last('clan_chat').chat.id})).status, 0);
  await taker.settle();
  const fresh = taker.last('donate_card_queue').id;
  assert.ok(fresh > 10, `a new card has id ${fresh}`);
  // Once moved, the queue stays as it is.
  await restart();
  const again = await login(b);
  assert.deepEqual(again.received.filter(({event}) => event === 'donate_card_queue').map(({fields}) => fields.id), [3, 4, 5, 6, 7, fresh]);
});

clanTest('a join reaches the members as the change alone, written once for all; a record for many is written once for a turn', async ({a, b, c, server, register}) => {
  const d = await pilotOf({register}, 'device-d', {name: 'Dee'});
  const {info} = await a.ask('clan_create', {avatar: 3, type: 0, requiredLevel: 0, name: 'Star Wolves'});
  for (const member of [b, c]) {
    await a.ask('clan_invitation', {member: member.code});
    await member.ask('clan_invitation_accept', {clanId: info.id});
  }
  await a.ask('clan_invitation', {member: d.code});
  await Promise.all([a, b, c].map((member) => member.ask('clan_join_chat', {type: 0})));
  // The messages encoded while the body runs and the members' games take what it sent.
  const encoded = (body) => encodedDuring(async () => {
    await body();
    await Promise.all([a, b, c, d].map((member) => member.settle()));
  });

  let count = await encoded(() => d.ask('clan_invitation_accept', {clanId: info.id}));
  assert.deepEqual([count('my_clan'), count('my_clan_change')], [0, 1]);
  // His own game asks for the record once it has its answer.
  assert.equal(d.last('my_clan_change'), undefined);
  for (const member of [a, b, c]) {
    const change = member.last('my_clan_change');
    assert.deepEqual(changeOf(change), {came: [[d.code, 0]], gone: [], total: 4});
    assert.deepEqual(['master', 'viceMaster', 'members'].filter((list) => list in change.info), [], 'the others were made again');
  }

  count = await encoded(() => b.ask('donate_request', {planeId: 10}));
  assert.deepEqual([count('donate_notify'), count('clan_chat')], [1, 1]);
  for (const member of [a, b, c, d]) assert.equal(member.last('donate_notify').data.code, b.code);
  for (const member of [a, b, c]) assert.equal(member.last('clan_chat').chat.code, b.code);

  // Told twice in one turn, the clan hears of it once.
  count = await encoded(() => {
    server.clans.tell(Number(a.code), Number(b.code));
    server.clans.tell(Number(c.code), Number(d.code));
  });
  assert.equal(count('my_clan'), 1);
  for (const member of [a, b, c, d]) assert.equal(member.last('my_clan').info.totalMember, 4);
});

clanTest('a donation is checked against the small updates of the saved game, and costs the donor under 3 KB', async ({a, b, c}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Light', type: 0, requiredLevel: 0});
  for (const player of [b, c]) {
    await player.ask('clan_join_request', {id: info.id});
    await a.ask('clan_confirm_join_request', {action: 0, code: player.code});
  }
  // C's upload had no card; the game reports the one it has since earned, and then the gems it spent.
  await c.ask('update_plane', {type: 1, action: 7, index: 1, value: 1, sequence: 2, why: 'Claim', where: 'Mail'});
  await c.ask('update_resources', {type: 1, value: 40, sequence: 3});
  await c.ask('update_selected', {selectedShip: 3, chosenEngines: [1, 0, 0, 0, 0, 2]});
  const profile = (await c.ask('player_info', {code: c.code})).player;
  assert.deepEqual([JSON.parse(profile.data).listSpaceShipCard.slice(0, 2), profile.diamond], [[1, 0], 40]);
  assert.deepEqual(JSON.parse((await a.ask('player_info', {code: c.code})).player.data).selectedShip, 3);
  // An update older than the last upload changes nothing.
  await c.ask('update_plane', {type: 1, action: 7, index: 1, value: 9, sequence: 1});

  await a.ask('clan_join_chat', {type: 0});
  await a.ask('donate_request', {planeId: 10});
  const {id: chatId} = a.last('clan_chat').chat;
  let bytes = 0;
  c.socket.io.engine.on('packetCreate', ({data}) => (bytes += data?.length ?? 0));
  c.socket.io.engine.on('packet', ({data}) => (bytes += data?.length ?? 0));
  // The whole donation as the game makes it: the gift, the answer and the room's notice, and the card's report.
  assert.equal((await c.ask('donate', {chatId})).status, 0);
  await c.ask('update_plane', {type: 1, action: 7, index: 1, value: 0, sequence: 4});
  assert.ok(bytes < 3000, `${bytes} bytes`);
  // The card is gone, so the next request is refused.
  await b.ask('clan_join_chat', {type: 0});
  await b.ask('donate_request', {planeId: 10});
  assert.equal((await c.ask('donate', {chatId: b.last('clan_chat').chat.id})).status, 1);
});

clanTest('a request never collects more than its size', async ({a, server, register}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Many', type: 0, requiredLevel: 0});
  await a.ask('clan_join_chat', {type: 0});
  await a.ask('donate_request', {planeId: 10});
  const {id} = a.last('clan_chat').chat;
  const donors = [];
  for (let at = 0; at < 7; ++at) {
    const donor = await pilotOf({register}, `donor-${at}`, {name: `D${at}`, shipCards: 1});
    await donor.ask('clan_join_request', {id: info.id});
    await a.ask('clan_confirm_join_request', {action: 0, code: donor.code});
    donors.push(donor);
  }
  const statuses = await Promise.all(donors.map((donor) => donor.ask('donate', {chatId: id}).then(({status}) => status)));
  assert.deepEqual(statuses.sort(), [0, 0, 0, 0, 0, 4, 4]);
  assert.equal(JSON.parse(server.chat.find(id).content).received, 5);
});

clanTest('the shop sells nine offers once each, resets for medals, and the glory chest pays once', async ({a, b, server}) => {
  server.calendar.set('2030-01-07T10:00:00'); // a Monday
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Shoppers', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  let {shop} = await a.ask('my_shop', {});
  assert.equal(shop.shopItems.length, 9);
  assert.deepEqual([shop.medal, shop.resetRemain], [0, 3]);
  assert.equal((await a.ask('shop_buy_item', {itemId: shop.shopItems[0].id})).status, 2);
  assert.equal((await a.ask('shop_reset', {})).status, 2);
  assert.equal((await a.ask('shop_buy_item', {itemId: 41})).status, 3);

  // Medals come from donations, each of a card that the stored save holds.
  await a.upload(2, {name: 'Ana', diamond: 500, levelValue: atLevel(30), data: cards(4)});
  await b.ask('clan_join_chat', {type: 0});
  for (let day = 0; day < 4; ++day) {
    server.calendar.set(`2030-01-${String(7 + day).padStart(2, '0')}T10:00:00`);
    await b.ask('donate_request', {planeId: 10});
    assert.equal((await a.ask('donate', {chatId: b.last('clan_chat').chat.id})).status, 0);
  }
  ({shop} = await a.ask('my_shop', {}));
  assert.equal(shop.medal, 40);
  // The profile carries them too, for the game sets its medals from every profile of its own.
  assert.equal((await b.ask('player_info', {code: a.code})).player.medal, 40);
  const cheap = shop.shopItems.find((item) => item.price <= 40);
  if (cheap) {
    const bought = await a.ask('shop_buy_item', {itemId: cheap.id});
    assert.deepEqual([bought.status, bought.itemId, bought.shop.medal], [0, cheap.id, 40 - cheap.price]);
    assert.ok(bought.shop.shopItems.find((item) => item.id === cheap.id).soldOut);
    assert.equal((await a.ask('shop_buy_item', {itemId: cheap.id})).status, 4);
    ({shop} = await a.ask('my_shop', {}));
  }
  if (shop.medal >= 20) {
    const reset = await a.ask('shop_reset', {});
    assert.deepEqual([reset.status, reset.shop.resetRemain, reset.shop.medal], [0, 2, shop.medal - 20]);
    assert.equal(reset.shop.shopItems.length, 9);
  }

  // Before the week's end there is nothing to claim; on Sunday the chest of the clan's glory, once.
  assert.equal((await a.ask('clan_tournament_claim', {reward: true})).status, 2);
  let tournament = await a.ask('clan_tournament_info', {});
  assert.equal(tournament.endTournament, false);
  assert.equal(tournament.chests.length, 3);
  assert.equal(tournament.clanInfo.scoreTournament, 4 * 2 + 4 * 3);
  server.db.prepare('UPDATE clan_achievements SET current = 60 WHERE item = 3').run();
  server.calendar.set('2030-01-13T10:00:00');
  tournament = await a.ask('clan_tournament_info', {});
  assert.deepEqual([tournament.endTournament, tournament.canReward, tournament.chest.glory], [true, true, 100]);
  assert.deepEqual((await a.ask('clan_tournament_claim', {reward: false})).chest, tournament.chest);
  const claimed = await a.ask('clan_tournament_claim', {reward: true});
  // The claim names its week, as the chest's record does.
  assert.ok(tournament.period > 0);
  assert.deepEqual([claimed.status, claimed.reward, claimed.chest.gem, claimed.period], [0, true, 20, tournament.period]);
  const twice = await a.ask('clan_tournament_claim', {reward: true});
  assert.deepEqual([twice.status, twice.reward, twice.chest], [2, true, undefined]);
  const after = await a.ask('clan_tournament_info', {});
  assert.deepEqual([after.rewarded, after.canReward], [true, true]);
});

// An offer bought a second before the day's stock ran out, which a server held by others' work reads after
// midnight, is sold from the stock that the game showed: the next day's need not offer it.
clanTest('an offer bought just before midnight is sold from that day\'s stock, though a server held meanwhile reads it after', async ({a, operator, server}) => {
  await a.ask('clan_create', {avatar: 0, name: 'Shoppers', type: 0, requiredLevel: 0});
  await operator('clan-points', {to: a.code, medals: '1000'});
  const {shop} = await a.ask('my_shop', {});
  const [item] = shop.shopItems;
  const day = 24 * 3600 * 1000;
  const bought = await askBeforeHeld(server, a, (Math.floor(server.calendar.now() / day) + 1) * day, 'shop_buy_item', {itemId: item.id});
  assert.deepEqual([bought.status, bought.shop?.shopItems, bought.shop?.medal], [0, [{...item, soldOut: true}, ...shop.shopItems.slice(1)], 1000 - item.price]);
  const next = (await a.ask('my_shop', {})).shop;
  assert.deepEqual([next.resetRemain, next.shopItems.some(({soldOut}) => soldOut)], [3, false]);
}, {stillCalendar: false});

// The week's chest claimed a second before the week ran out, which a server held by others' work reads after it,
// is the week's that the claim came in: the next week's has none yet.
clanTest('a glory chest claimed just before the week ended pays, though a server held meanwhile reads the claim after', async ({a, server}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Claimers', type: 0, requiredLevel: 0});
  const [day, week] = [24 * 3600 * 1000, 7 * 24 * 3600 * 1000];
  const period = Math.floor((server.calendar.now() - 4 * day) / week);
  server.db.prepare('INSERT INTO clan_glory VALUES (?, ?, ?, ?)').run(a.code, period, info.id, 1000);
  const claimed = await askBeforeHeld(server, a, 4 * day + (period + 1) * week, 'clan_tournament_claim', {reward: true});
  assert.deepEqual([claimed.status, claimed.period, Boolean(claimed.chest)], [0, period, true]);
}, {stillCalendar: false});

// A restock asked for a second before the day's stock ran out, which a server held by others' work reads after
// midnight, restocks that day's stock: the next day's comes whole, with all its restocks left.
clanTest('a restock asked for just before midnight counts on that day, though a server held meanwhile reads it after', async ({a, operator, server}) => {
  await a.ask('clan_create', {avatar: 0, name: 'Restockers', type: 0, requiredLevel: 0});
  await operator('clan-points', {to: a.code, medals: '1000'});
  const {shop} = await a.ask('my_shop', {});
  const day = 24 * 3600 * 1000;
  const reset = await askBeforeHeld(server, a, (Math.floor(server.calendar.now() / day) + 1) * day, 'shop_reset', {});
  assert.deepEqual([reset.status, reset.shop?.medal, reset.shop?.resetRemain], [0, 1000 - shop.resetPrice, shop.resetRemain - 1]);
  const next = (await a.ask('my_shop', {})).shop;
  assert.deepEqual([next.resetRemain, next.medal], [3, 1000 - shop.resetPrice]);
}, {stillCalendar: false});

// The shop is its members': one kicked out, whose shop may still be open, keeps his medals for a clan to come
// and spends none of them meanwhile.
clanTest('a former member buys nothing in the clan shop and resets none', async ({a, b, operator}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Shoppers', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  await operator('clan-points', {to: b.code, medals: '1000'});
  const {shop} = await b.ask('my_shop', {});
  assert.equal((await a.ask('clan_kick_member', {member: b.code})).status, 0);
  const asks = [
    ['purchase', () => b.ask('shop_buy_item', {itemId: shop.shopItems[0].id})],
    ['reset', () => b.ask('shop_reset', {})],
  ];
  for (const [name, ask] of asks) {
    const answer = await ask();
    assert.deepEqual([answer.status, answer.message], [10, 'You are not in a clan.'], name);
  }
  const after = (await b.ask('my_shop', {})).shop;
  assert.deepEqual([after.medal, after.shopItems, after.resetRemain], [1000, shop.shopItems, shop.resetRemain]);
});

// The pilot who would give first has given all he may today, or on a later day of a calendar since set back,
// which counts as today: another gives.
test('practice pilots lead clans, take a join request after a wait and give to card requests', async () => {
  for (const daysOn of [0, 1]) {
    await withServer(async ({register, server}) => {
      const player = await register('device-p');
      await player.upload(1, {name: 'Pia', levelValue: atLevel(60)});
      const {clans} = await player.ask('clan_list_top_world', {});
      assert.ok(clans.length >= 5);
      assert.ok(new Set(clans.map(({totalMember}) => totalMember)).size > 2);
      const open = (await player.ask('clan_list_suggest', {})).clans[0];
      await player.ask('clan_join_request', {id: open.id});
      server.clans.practiceTurn();
      await player.settle();
      assert.equal(player.last('my_clan').info.id, open.id);
      await player.ask('clan_join_chat', {type: 0});
      const {master} = (await player.ask('clan_info', {id: open.id})).info;
      const day = Math.floor(server.calendar.now() / 86400000) + daysOn;
      server.db.prepare('REPLACE INTO clan_donors VALUES (?, ?, 20)').run(Number(master.code), day);
      await player.ask('donate_request', {planeId: 10});
      server.clans.practiceTurn();
      await player.settle();
      assert.equal(player.last('donate_card_queue')?.cardAmount, 1, `the master gave his twenty ${daysOn} days on`);
    }, {clanPracticeSeconds: 0, practicePilots: 60});
  }
});

// A calendar set back under a request leaves it its own span: a practice clan answers and gives after its own
// wait from the set-back, and the log shows no more than the request's eight hours left.
test("a practice clan answers and gives after its own wait from a calendar set back, and a request's time left stays within its hours", () =>
  withServer(async ({register, server, operator}) => {
    const player = await register('device-p');
    await player.upload(1, {name: 'Pia', levelValue: atLevel(60)});
    const open = (await player.ask('clan_list_suggest', {})).clans[0];
    const at = async (time) => {
      await operator('calendar', {text: time});
      server.clans.practiceTurn();
      await player.settle();
    };
    await player.ask('clan_join_request', {id: open.id});
    await at('2030-01-01T09:00:00');
    assert.equal((await player.ask('my_clan', {})).info, undefined);
    await at('2030-01-01T09:00:20');
    assert.equal((await player.ask('my_clan', {})).info?.id, open.id);

    await player.ask('clan_join_chat', {type: 0});
    await player.ask('donate_request', {planeId: 10});
    const shown = async () => {
      const {logs} = await player.ask('donate_log', {clanId: open.id});
      return [logs[0].received, logs[0].remainTime];
    };
    // Before the pilots' next turn, the log already counts the request's hours from the set-back.
    await operator('calendar', {text: '2030-01-01T08:00:00'});
    assert.deepEqual(await shown(), [0, 8 * 3600]);
    const rows = [
      // An hour back: the request's eight hours start again, and the pilots wait their twenty seconds.
      ['2030-01-01T08:00:00', 0, 8 * 3600],
      ['2030-01-01T08:00:20', 1, 8 * 3600 - 20],
    ];
    for (const [time, received, remainTime] of rows) {
      await at(time);
      assert.deepEqual(await shown(), [received, remainTime], `at ${time}`);
    }
  }, {calendar: '2030-01-01T10:00:00', clanPracticeSeconds: 20, practicePilots: 60}),
);

// A full practice clan keeps the requests that waited for it, and lets the oldest in once a seat is free; until
// then its turn, every second, reads none of them, however many wait.
test('a full practice clan lets the oldest request in as a seat frees, and its turn reads none of those that wait', () => {
  let statements;
  return withServer(async (context) => {
    const {server} = context;
    const first = await pilotOf(context, 'first', {name: 'First'});
    const {id, totalMember} = (await first.ask('clan_list_suggest', {})).clans.reduce((most, clan) => (clan.totalMember > most.totalMember ? clan : most));
    const turn = () => {
      statements = 0;
      server.clans.practiceTurn();
      return statements;
    };
    // A server's first turn also reads where its calendar last stood (clans.js, restampAfterStep).
    turn();
    const alone = turn();
    const players = [first];
    for (let at = 1; at < 60 - totalMember + 2; at++) players.push(await pilotOf(context, `player-${at}`, {name: `Player ${at}`}));
    for (const player of players) {
      assert.equal((await player.ask('clan_join_request', {id})).status, 0);
      moveCalendar(server, 1);
    }
    moveCalendar(server, 20);
    turn();
    const waiting = players.slice(-2);
    const inClan = async (player) => (await player.ask('my_clan', {})).info?.id === id;
    assert.deepEqual(await Promise.all(waiting.map(inClan)), [false, false]);
    assert.equal(turn(), alone);
    await first.ask('clan_leave', {});
    turn();
    assert.deepEqual(await Promise.all(waiting.map(inClan)), [true, false]);
  }, {practicePilots: 60, accountsPerAddressPerHour: 100, connectionsPerAddress: 100, statementLog: () => statements++});
});

// The pilots' clans let in whoever asks, after a wait: the accounts that strangers of one address make, thirty an
// hour, would fill every seat of one and leave the others who ask a full clan. Each address, and the /64s of one
// IPv6 /48 together, asks for at most a quarter of its seats, its players in it and its requests waiting counted
// together, and past them hears that the clan is full, as his game says. The loopback's local games are one
// person's, and take as many as they like (the test above).
test("a practice clan takes a quarter of its seats of one address's players, and another address's player past them", () =>
  withAddressesOfQuery(() => withServer(async (context) => {
    const {server} = context;
    const honest = await pilotOf(context, 'honest', {name: 'Honest', query: {from: '192.0.2.7'}});
    const {id, totalMember} = (await honest.ask('clan_list_suggest', {})).clans.reduce((most, clan) => (clan.totalMember > most.totalMember ? clan : most));
    const statuses = [];
    for (let at = 0; at < 60 - totalMember; at++) {
      const stranger = await pilotOf(context, `stranger-${at}`, {name: `Stranger ${at}`, query: {from: `2001:db8:1:${at % 2}::/64`}});
      statuses.push((await stranger.ask('clan_join_request', {id})).status);
      stranger.socket.close();
      moveCalendar(server, 1);
    }
    assert.deepEqual(statuses, statuses.map((_, at) => (at < 15 ? 0 : 11)));
    assert.equal((await honest.ask('clan_join_request', {id})).status, 0);
    moveCalendar(server, 20);
    server.clans.practiceTurn();
    assert.equal((await honest.ask('my_clan', {})).info?.id, id);
    assert.equal((await honest.ask('clan_info', {id})).info.totalMember, totalMember + 1 + 15);
  }, {practicePilots: 60, accountsPerAddressPerHour: 100, connectionsPerAddress: 100})));

test('a join that is undone shows in no record', () =>
  withServer(async ({register, server}) => {
    const player = await register('device-p');
    await player.upload(1, {name: 'Pia', levelValue: atLevel(60)});
    const {id} = (await player.ask('clan_list_suggest', {})).clans[0];
    await player.ask('clan_join_request', {id});
    const shown = async () => {
      const {info} = await player.ask('clan_info', {id});
      return {codes: [info.master, ...info.viceMaster, ...info.members].map(({code}) => code), requests: info.totalJoinRequest};
    };
    const before = await shown();
    assert.equal(before.requests, 1);
    // Once the request has waited, the pilots' master lets him in, the clan is read so, and what follows fails.
    // The calendar is back before the server's own turn can come, which so finds the request not yet due.
    const failing = server.transaction(() => {
      server.clans.practiceTurn();
      server.clans.info(id);
      throw new Error('failed');
    });
    server.calendar.set('2030-01-01T10:00:20');
    try {
      assert.throws(failing, /failed/);
    } finally {
      server.calendar.set('2030-01-01T10:00:00');
    }
    assert.deepEqual(await shown(), before);
    assert.equal((await player.ask('my_clan', {})).info, undefined);
  }, {calendar: '2030-01-01T10:00:00', clanPracticeSeconds: 20, practicePilots: 60}),
);

// What the server keeps of each clan (its members, its count, its row) is what the database holds after any
// run of foundings, invitations, requests, answers, kicks, roles, edits, leaves and undone transactions: a count
// kept stale would refuse a leave or let a clan stand empty.
test('the clans as kept stand as stored through a run of every change', () =>
  withServer(async ({register, server}) => {
    const random = new SeededRandom('clans as kept');
    const players = [];
    for (let at = 0; at < 6; ++at) players.push(await pilotOf({register}, `device-${at}`, {name: `Pilot ${at}`, gems: 100000}));
    const clanOf = (player) => server.db.prepare('SELECT clanId FROM clan_members WHERE code = ?').pluck().get(Number(player.code));
    const count = server.db.prepare('SELECT count(*) FROM clan_members WHERE clanId = ?').pluck();
    const empty = server.db.prepare('SELECT count(*) FROM clans c WHERE NOT EXISTS (SELECT 1 FROM clan_members m WHERE m.clanId = c.id)').pluck();
    const changes = [
      (one, _, step) => one.ask('clan_create', {avatar: 1, type: 0, requiredLevel: 0, name: `Clan ${step}`}),
      (one, other) => one.ask('clan_invitation', {member: other.code}),
      (one, other) => one.ask('clan_invitation_accept', {clanId: clanOf(other) ?? 1}),
      (one, other) => clanOf(other) && one.ask('clan_join_request', {id: clanOf(other)}),
      (one, other) => one.ask('clan_confirm_join_request', {action: random.between(0, 1), code: other.code}),
      (one, other) => one.ask('clan_kick_member', {member: other.code}),
      (one, other) => one.ask('clan_grant_master', {member: other.code}),
      (one, other) => one.ask('clan_grant_vice_master', {member: other.code}),
      (one, _, step) => clanOf(one) && one.ask('clan_edit', {id: clanOf(one), name: `Edit ${step}`, avatar: 0, type: 0, requiredLevel: 0}),
      (one) => one.ask('clan_leave', {}),
      (one) => assert.throws(server.transaction(() => {
        server.clans.info(clanOf(one) ?? 1);
        server.db.prepare('DELETE FROM clan_members WHERE code = ?').run(Number(one.code));
        server.clans.info(clanOf(one) ?? 1);
        throw new Error('undone');
      }), /undone/),
    ];
    for (let step = 0; step < 300; ++step) {
      const change = random.between(0, changes.length - 1);
      await changes[change](random.pick(players), random.pick(players), step);
      for (const player of players) {
        const {info} = await player.ask('my_clan', {});
        assert.deepEqual([info?.id, info?.totalMember], [clanOf(player), clanOf(player) && count.get(clanOf(player))], `step ${step}, change ${change}`);
      }
      assert.equal(empty.get(), 0, `step ${step}, change ${change}`);
    }
  }, {practice: false}),
);

// A player's open join requests are as many as one list of clans shows: each of them is told to its clan's
// leaders, and all of them are withdrawn at once when he joins one or calls them off. A game cannot call off one
// alone, so leaders who never answer would keep him from asking any other clan for good: past fifty, his oldest
// goes, and its leaders hear it gone. The oldest is the one that he asked first, whatever the calendar did.
test('a player asks at most fifty clans at once to let him in, his oldest withdrawn past them', () =>
  withServer(async (context) => {
    const asker = await pilotOf(context, 'asker', {name: 'Asker'});
    const clanIds = [];
    const founders = [];
    for (let at = 0; at < 52; at++) {
      const founder = await pilotOf(context, `founder-${at}`, {name: `Founder ${at}`, gems: 100});
      clanIds.push((await founder.ask('clan_create', {avatar: 0, name: `Clan ${at}`, type: 0, requiredLevel: 0})).info.id);
      if (at > 0) founder.socket.close();
      founders.push(founder);
    }
    const asked = () => context.server.db.prepare('SELECT clanId FROM clan_join_requests WHERE code = ? ORDER BY clanId').pluck().all(asker.code);
    for (const [at, id] of clanIds.entries()) {
      if (at === 50) moveCalendar(context.server, -3600);
      assert.equal((await asker.ask('clan_join_request', {id})).status, 0, `clan ${id}`);
    }
    assert.deepEqual(asked(), clanIds.slice(2));
    await founders[0].settle();
    assert.deepEqual(founders[0].last('clan_member_request_change')?.gone, [String(asker.code)]);
    await asker.ask('clan_destroy_join_request', {});
    assert.deepEqual(asked(), []);
  }, {practice: false, accountsPerAddressPerHour: 100}));

// Strangers decide how many ask one clan, and each entry may be some 8 KB: a list of them all would pass the
// game's 4 MiB limit of a message at a few hundred. The leaders see the oldest sixty, as many as the clan holds,
// with the count in the clan's figures; each that goes brings the next, and one more who asks changes nothing
// that they see, so that a flood neither pushes out nor grows past them the requests that wait.
test("a clan's leaders see its oldest sixty join requests, and each that goes brings the next", () =>
  withServer(async (context) => {
    const leader = await pilotOf(context, 'leader', {name: 'Leader', gems: 100});
    const {id: clanId} = (await leader.ask('clan_create', {avatar: 0, name: 'Wanted', type: 0, requiredLevel: 0})).info;
    const askers = [];
    const ask = async (at) => {
      const asker = await pilotOf(context, `asker-${at}`, {name: `Asker ${at}`});
      assert.equal((await asker.ask('clan_join_request', {id: clanId})).status, 0);
      askers.push(asker);
      moveCalendar(context.server, 1);
      return asker;
    };
    for (let at = 0; at < 63; at++) await ask(at);
    // The leader's list as his game keeps it (ApplyJoinRequestChange): the list, then each change.
    let shown = (await leader.ask('clan_member_request', {clanId})).players.map(({code}) => code);
    leader.socket.on('clan_member_request_change', ({came, gone}) => {
      const named = new Set([...gone, ...came.map(({code}) => code)]);
      shown = [...shown.filter((code) => !named.has(code)), ...came.map(({code}) => code)];
    });
    const waiting = () => askers.map(({code}) => code);
    for (const [what, act, goes] of [
      ['before any change', async () => {}],
      ['the leader refuses the oldest', (at) => leader.ask('clan_confirm_join_request', {action: 1, code: askers[at].code}), 0],
      ['the leader lets one in', (at) => leader.ask('clan_confirm_join_request', {action: 0, code: askers[at].code}), 5],
      ['one calls his request off', (at) => askers[at].ask('clan_destroy_join_request', {}), 59],
      ['one more asks', () => ask(63)],
    ]) {
      await act(goes);
      if (goes !== undefined) askers.splice(goes, 1);
      await leader.settle();
      assert.deepEqual(shown, waiting().slice(0, 60), what);
      assert.equal((await leader.ask('my_clan', {})).info.totalJoinRequest, askers.length, what);
    }
  }, {practice: false, accountsPerAddressPerHour: 100, connectionsPerAddress: 100}));

// Strangers who ask first fill no clan's list, from one address or from many: each address's requests are
// listed by their place among its own, its first before any address's second, each place by age, so that an
// applicant of another address who asks after them all is listed; one that goes moves its address's later ones
// up, and the leader's list, as his game keeps it, follows. [the strangers' addresses, the requests of each, whether
// the request of address A's Nth stranger is listed before the leader lets in the first stranger, and after]
const FIRST_FIFTY_NINE = (at) => at <= 58;
const AFTER_THE_FIRST = (at) => at >= 1 && at <= 59;
for (const [addresses, each, before, after] of [
  [1, 61, (address, nth) => FIRST_FIFTY_NINE(nth), (address, nth) => AFTER_THE_FIRST(nth)],
  [12, 5, (address, nth) => FIRST_FIFTY_NINE(address * 5 + nth), (address, nth) => AFTER_THE_FIRST(address * 5 + nth)],
  // The fifth of the last address and every sixth wait; the first address's sixth moves up as its first goes.
  [12, 6, (address, nth) => nth <= 3 || (nth === 4 && address <= 10), (address, nth) => (address === 0 ? nth >= 1 : nth <= 3 || (nth === 4 && address <= 10))],
]) {
  test(`strangers of ${addresses === 1 ? "one address" : `${addresses} addresses`}, ${each} each, who fill a clan's join requests leave an applicant of another address listed`, () =>
    withAddressesOfQuery(() =>
      withServer(async (context) => {
        const leader = await pilotOf(context, 'leader', {name: 'Leader', gems: 100});
        const {id: clanId} = (await leader.ask('clan_create', {avatar: 0, name: 'Wanted', type: 0, requiredLevel: 0})).info;
        const ask = async (device, from) => {
          const asker = await pilotOf(context, device, {name: device, query: {from}});
          assert.equal((await asker.ask('clan_join_request', {id: clanId})).status, 0);
          moveCalendar(context.server, 1);
          return asker.code;
        };
        const strangers = [];
        for (let address = 0; address < addresses; address++) {
          for (let nth = 0; nth < each; nth++) strangers.push({address, nth, code: await ask(`stranger-${address}-${nth}`, `198.51.100.${address + 1}`)});
        }
        const honest = await ask('honest', '192.0.2.7');
        const listed = async () => (await leader.ask('clan_member_request', {clanId})).players.map(({code}) => code).sort();
        const expected = (isListed) => [honest, ...strangers.filter(({address, nth}) => isListed(address, nth)).map(({code}) => code)].sort();
        let shown = await listed();
        leader.socket.on('clan_member_request_change', ({came, gone}) => {
          const named = new Set([...gone, ...came.map(({code}) => code)]);
          shown = [...shown.filter((code) => !named.has(code)), ...came.map(({code}) => code)].sort();
        });
        assert.deepEqual(shown, expected(before));
        assert.equal((await leader.ask('clan_confirm_join_request', {action: 1, code: strangers[0].code})).status, 0);
        await leader.settle();
        assert.deepEqual(await listed(), expected(after));
        assert.deepEqual(shown, await listed());
        assert.equal((await leader.ask('my_clan', {})).info.totalJoinRequest, strangers.length);
      }, {practice: false, accountsPerAddressPerHour: 100, connectionsPerAddress: 100})));
}

// The join requests of a server that told only an address's first five from its later ones keep their order of
// age within each address, and are listed by their place among its own from the next start on.
clanTest("join requests kept by an older server are listed by their place among their address's", async ({a, server, connect, restart}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Elders', type: 0, requiredLevel: 0});
  server.db.exec(`DROP TABLE clan_join_requests;
    CREATE TABLE clan_join_requests (code INTEGER NOT NULL, clanId INTEGER NOT NULL, sent INTEGER NOT NULL,
      site TEXT NOT NULL DEFAULT '', overShare INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (code, clanId));`);
  const ask = server.db.prepare('INSERT INTO clan_join_requests VALUES (?, ?, ?, ?, ?)');
  const askers = Array.from({length: 8}, () => server.accounts.create('US'));
  askers.forEach((code, at) => ask.run(code, info.id, at, at < 7 ? '198.51.100.1' : '192.0.2.7', at < 5 || at === 7 ? 0 : 1));
  await restart();
  const leader = await connect();
  await leader.ask('validate_token', {token: a.token, code: a.code});
  const listed = (await leader.ask('clan_member_request', {clanId: info.id})).players.map(({code}) => Number(code));
  assert.deepEqual(listed, [askers[0], askers[7], ...askers.slice(1, 7)]);
});

// Strangers' clans decide how many invite one player, and each clan is listed with its master's entry: a list of
// them all would pass the game's limit of a message at a few hundred. He sees fifty, as one list of clans shows,
// newest first, and each that he refuses makes room for the next; the newest come as letters too.
// Strangers' clans of one address, or of a dozen, that invite a player first fill none of his list: each address's
// invitations are listed by their place among its own, its first before any address's second, each place by age, so
// that a clan of another address that invites him after them all is listed; one that he refuses moves its address's
// later ones up. [the strangers' addresses, the clans of each, whether the invitation of address A's Nth clan is
// listed before he refuses the first, and after]
for (const [addresses, each, before, after] of [
  [1, 51, (address, nth) => nth <= 48, (address, nth) => nth >= 1 && nth <= 49],
  // Every address's fourth fills the places up to the honest clan's 49; the oldest fifth is the fiftieth, and once
  // the first address's first goes, its fifth moves up and the next address's fifth comes.
  [12, 5, (address, nth) => nth <= 3 || address === 0, (address, nth) => (address === 0 ? nth >= 1 : nth <= 3 || address === 1)],
]) {
  test(`clans of ${addresses === 1 ? 'one address' : `${addresses} addresses`}, ${each} each, that invite a player first leave another address's invitation listed`, () =>
    withAddressesOfQuery(() =>
      withServer(async (context) => {
        const invited = await pilotOf(context, 'invited', {name: 'Invited'});
        const invite = async (device, from) => {
          const founder = await pilotOf(context, device, {name: device, gems: 100, query: {from}});
          const {id} = (await founder.ask('clan_create', {avatar: 0, name: device, type: 0, requiredLevel: 0})).info;
          assert.equal((await founder.ask('clan_invitation', {member: invited.code})).status, 0);
          founder.socket.close();
          moveCalendar(context.server, 1);
          return id;
        };
        const strangers = [];
        for (let address = 0; address < addresses; address++) {
          for (let nth = 0; nth < each; nth++) strangers.push({address, nth, id: await invite(`Stranger ${address} ${nth}`, `198.51.100.${address + 1}`)});
        }
        const honest = await invite('Honest', '192.0.2.7');
        const listed = async () => (await invited.ask('my_clan_invitation', {})).clans.map(({id}) => id);
        // Newest first, as the list shows them.
        const expected = (isListed) => [...strangers.filter(({address, nth}) => isListed(address, nth)).map(({id}) => id), honest].reverse();
        assert.deepEqual(await listed(), expected(before));
        assert.equal((await invited.ask('clan_invitation_reject', {clanId: strangers[0].id})).status, 0);
        assert.deepEqual(await listed(), expected(after));
      }, {practice: false, accountsPerAddressPerHour: 100, connectionsPerAddress: 100})));
}

// A clan's open invitations are its newest sixty, as many as it holds: an invitation waits until its player
// answers or joins a clan, and one clan that invited every player would keep a row for each. The oldest goes,
// and its letter then finds it gone. Invited again, he finds it again, and the inviter's new letter in place of
// the one before: one inviter who invited him round after round would otherwise push every other clan's letter
// out of his mailbox.
test("a clan's invitations are its newest sixty, the oldest one's letter finds it gone, and an inviter's newest letter stands for his others", () =>
  withServer(async (context) => {
    const master = await pilotOf(context, 'master', {name: 'Master', gems: 100});
    await master.ask('clan_create', {avatar: 0, name: 'Inviters', type: 0, requiredLevel: 0});
    const other = await pilotOf(context, 'other', {name: 'Other', gems: 100});
    await other.ask('clan_create', {avatar: 0, name: 'Others', type: 0, requiredLevel: 0});
    const invited = [];
    for (let at = 0; at < 61; at++) {
      const player = await context.register(`invited-${at}`);
      // The newest is the one invited last, whatever the calendar did.
      if (at === 60) moveCalendar(context.server, -3600);
      assert.equal((await master.ask('clan_invitation', {member: player.code})).status, 0);
      invited.push(player);
      if (at > 0) player.socket.close();
      moveCalendar(context.server, 1);
    }
    const listed = (await master.ask('clan_list_invitation', {})).players.map(({code}) => code);
    assert.deepEqual(listed.sort(), invited.slice(1).map(({code}) => code).sort());
    assert.equal((await other.ask('clan_invitation', {member: invited[0].code})).status, 0);
    const [, letter] = (await invited[0].ask('korvane_mail', {})).listMailbox;
    assert.equal((await invited[0].ask('clan_invitation_accept', {clanId: letter.clanId})).status, 2);

    // Invited again once the invitation went, and again once he refused it.
    assert.equal((await master.ask('clan_invitation', {member: invited[0].code})).status, 0);
    assert.equal((await invited[0].ask('clan_invitation_reject', {clanId: letter.clanId})).status, 0);
    assert.equal((await master.ask('clan_invitation', {member: invited[0].code})).status, 0);
    const letters = (await invited[0].ask('korvane_mail', {})).listMailbox.map(({message}) => message);
    assert.deepEqual(letters, ['Master invites you to the clan Inviters.', 'Other invites you to the clan Others.']);
    assert.equal((await invited[0].ask('clan_invitation_accept', {clanId: letter.clanId})).status, 0);
  }, {practice: false, accountsPerAddressPerHour: 100, mailPerAccount: 2}));

// The clan's sixty invitations are shared by its master and vice masters: past them, the oldest of the one who
// made the most goes, so that a vice master who invites every player he sees leaves the master's few standing.
test("a leader who invites past his clan's sixty loses his own oldest invitation, not another leader's", () =>
  withServer(async (context) => {
    const master = await pilotOf(context, 'master', {name: 'Master', gems: 100});
    const {id: clanId} = (await master.ask('clan_create', {avatar: 0, name: 'Inviters', type: 0, requiredLevel: 0})).info;
    const vice = await pilotOf(context, 'vice', {name: 'Vice'});
    await master.ask('clan_invitation', {member: vice.code});
    assert.equal((await vice.ask('clan_invitation_accept', {clanId})).status, 0);
    assert.equal((await master.ask('clan_grant_vice_master', {member: vice.code, clanId})).status, 0);
    const invite = async (inviter, device) => {
      const player = await context.register(device);
      assert.equal((await inviter.ask('clan_invitation', {member: player.code})).status, 0);
      player.socket.close();
      moveCalendar(context.server, 1);
      return player.code;
    };
    const mastersOwn = [await invite(master, 'masters-0'), await invite(master, 'masters-1')];
    const vices = [];
    for (let at = 0; at < 60; at++) vices.push(await invite(vice, `vices-${at}`));
    const listed = async () => (await master.ask('clan_list_invitation', {})).players.map(({code}) => code).sort();
    assert.deepEqual(await listed(), [...mastersOwn, ...vices.slice(2)].sort());
    // While the vice master holds the most, the master's next pushes out the vice master's oldest too.
    const third = await invite(master, 'masters-2');
    assert.deepEqual(await listed(), [...mastersOwn, third, ...vices.slice(3)].sort());
  }, {practice: false, accountsPerAddressPerHour: 100}));

// A's match against a new rival, searched or a friendly duel, that the rival loses.
async function duelWon({a, register}, friendly) {
  const rival = await register(`rival-${Math.random()}`);
  await rival.upload(1, {name: 'Rival', gold: 1000});
  const side = {spaceship: 1, waveCacheIndex: 1, waveCacheData: ''};
  if (friendly) {
    await a.ask('pvp_invite', {...side, code: rival.code});
    await rival.ask('pvp_invite_confirm', {...side, confirm: 0, code: a.code});
  } else {
    for (const player of [a, rival]) await player.ask('find_opponent', {...side, goldBet: 0, type: 0});
  }
  await Promise.all([a, rival].map((player) => waitFor(player, 'wait_for_ready')));
  for (const player of [a, rival]) await player.ask('player_ready', {});
  await waitFor(a, 'start_game');
  await rival.ask('player_died', {});
  await waitFor(a, 'end_game');
}
// A's game pays ten golden chests, or spends as much for `why`, and reports the chests; with `uploadFirst`, an
// upload that holds the opening reaches the server before the opening's report, as one kept and sent again would.
async function tenChests({a}, day, why, {uploadFirst = false} = {}) {
  const gold = (value, sequence, reason) => a.ask('update_resources', {type: 0, value, sequence, why: reason, where: 'Unknown'});
  const first = 10 + 4 * day;
  await gold(200000, first, 'Mail');
  await gold(110000, first + 1, why);
  if (uploadFirst) await a.upload(first + 3, {gold: 110000});
  await a.ask('open_lucky_box_gold_x10', {sequence: first + 2});
}
// Each kind of the week's achievements, what counts one, and its count after doing it twice.
const ACHIEVEMENT_KINDS = [
  {kind: 'searched duels won', item: 0, twice: 2, act: (context) => duelWon(context, false)},
  {kind: 'friendly duels won', item: 0, twice: 0, act: (context) => duelWon(context, true)},
  {kind: 'golden chests opened ten at a time', item: 1, twice: 20, act: (context, day) => tenChests(context, day, 'LuckyBox')},
  {kind: 'golden chests reported after gold spent elsewhere', item: 1, twice: 0, act: (context, day) => tenChests(context, day, 'Mail')},
  {kind: 'golden chests reported alone', item: 1, twice: 0, act: ({a}) => a.ask('open_lucky_box_gold_x10', {})},
  {kind: 'golden chests reported after an upload that holds them', item: 1, twice: 0,
    act: (context, day) => tenChests(context, day, 'LuckyBox', {uploadFirst: true})},
  {kind: 'card requests', item: 2, twice: 2, act: async ({a, server}, day) => {
    server.calendar.set(`2030-01-0${7 + day}T10:00:00`);
    await a.ask('donate_request', {planeId: 10});
  }},
];
for (const {kind, item, twice, act} of ACHIEVEMENT_KINDS) {
  clanTest(`the clan's achievements count what its members do: ${kind}`, async (context) => {
    const {a, b, server} = context;
    server.calendar.set('2030-01-07T10:00:00'); // a Monday
    const {info} = await a.ask('clan_create', {avatar: 0, name: 'Achievers', type: 0, requiredLevel: 0});
    await b.ask('clan_join_request', {id: info.id});
    await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
    for (let day = 0; day < 2; ++day) await act(context, day);
    const counts = (await b.ask('clan_tournament_info', {})).achievement.items.map(({current}) => current);
    assert.deepEqual(counts, [0, 0, 0, 0].map((none, at) => (at === item ? twice : none)), kind);
  });
}

// The price of ten golden chests is kept with the account, so that a restart between the price and the opening's
// report, which came after it, still counts them, once.
clanTest('ten golden chests paid before a restart count for the clan when their opening comes after it', async (context) => {
  const {a, b, server, connect, restart} = context;
  server.calendar.set('2030-01-07T10:00:00');
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Keepers', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
  const gold = (value, sequence, why) => a.ask('update_resources', {type: 0, value, sequence, why, where: 'Unknown'});
  await gold(200000, 10, 'Mail');
  await gold(110000, 11, 'LuckyBox');
  await restart();
  const login = async (player) => {
    const game = await connect();
    await game.ask('validate_token', {token: player.token, code: player.code});
    return game;
  };
  const game = await login(a);
  for (let report = 0; report < 2; ++report) await game.ask('open_lucky_box_gold_x10', {sequence: 12});
  const counts = (await (await login(b)).ask('clan_tournament_info', {})).achievement.items.map(({current}) => current);
  assert.deepEqual(counts, [0, 10, 0, 0]);
});

// A and B of one clan, on a Monday of its tournament.
async function twoDecks({a, b, server}) {
  server.calendar.set('2030-01-07T10:00:00');
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Two Decks', type: 0, requiredLevel: 0});
  await b.ask('clan_join_request', {id: info.id});
  await a.ask('clan_confirm_join_request', {action: 0, code: b.code});
}

// Two devices of one account, each offline: the first comes back and uploads a save past the sequence at which
// the second opened ten golden chests; the second then reports their price and opening. Where its save is the
// newer, which it then uploads, the stored save that the reports are older than is the other device's, which
// never held that opening: it counts for the clan, once, on the price that the second reported. Where the second's
// save is the older, it takes the stored copy, which lacks the opening, and that counts nothing; so it does where
// the first uploads again, past the save that the second named at its login, before the second's reports come.
// An opening counted so is taken back where the upload to come never stores it, and the game takes the stored
// copy, which lacks it and gives its gold back: the first uploads past it after the reports (`firstAfter`), or the
// upload is refused, since its gems cannot pay the first's ticket bought meanwhile (`ticket`).
const SECOND_DEVICES = [
  {save: 'the newer', own: 60, counted: 10},
  {save: 'the older', own: 30, counted: 0},
  {save: 'newer than the first\'s upload but older than its next', own: 60, firstAgain: 70, counted: 0},
  {save: 'newer than the first\'s upload, which uploads past it after the reports', own: 60, firstAfter: 70, counted: 0},
  {save: 'the newer, whose gems cannot pay the first\'s ticket', own: 60, ticket: true, counted: 0},
  {save: 'the newer, whose gems pay the first\'s ticket', own: 60, ticket: true, gems: 500, counted: 10},
];
for (const {save, own, firstAgain, firstAfter, ticket = false, gems = 10, counted} of SECOND_DEVICES) {
  clanTest(`ten golden chests opened offline on a second device whose save is ${save} after the first uploaded past them`, async (context) => {
    const {a, b, connect} = context;
    await twoDecks(context);
    await a.ask('update_device_id', {deviceId: 'second'});
    const second = await connect();
    const {token} = await second.ask('validate_device_id', {deviceId: 'second'});
    await a.upload(40, {gold: 5000, diamond: 500});
    const login = await second.ask('validate_token', {token, code: a.code, sequence: own});
    assert.deepEqual([login.status, login.sequence], [0, 40]);
    if (firstAgain) await a.upload(firstAgain, {gold: 5000});
    if (ticket) {
      await context.operator('tournament', {text: 'open'});
      a.socket.emit('mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
      await a.settle();
      assert.equal(a.last('mega_tournament_info').status, 0);
    }
    const gold = (value, sequence, why) => second.ask('update_resources', {type: 0, value, sequence, why, where: 'Unknown'});
    await gold(200000, 10, 'Unknown');
    await gold(110000, 11, 'LuckyBox');
    for (let report = 0; report < 2; ++report) await second.ask('open_lucky_box_gold_x10', {sequence: 12});
    if (firstAfter) await a.upload(firstAfter, {gold: 5000});
    if (own > 40) await second.upload(own, {gold: 110000, diamond: gems});
    await second.ask('open_lucky_box_gold_x10', {sequence: 12});
    const counts = (await b.ask('clan_tournament_info', {})).achievement.items.map(({current}) => current);
    assert.deepEqual(counts, [0, counted, 0, 0]);
  });
}

// A's second device, online as A unless `login` is false, beside the first in the clan of twoDecks.
async function secondDeviceOf(context, {login = true} = {}) {
  const {a, connect} = context;
  await twoDecks(context);
  await a.ask('update_device_id', {deviceId: 'second'});
  const second = await connect();
  const {token} = await second.ask('validate_device_id', {deviceId: 'second'});
  const logIn = () => second.ask('validate_token', {token, code: a.code});
  if (login) assert.equal((await logIn()).status, 0);
  return {second, logIn};
}
const chestsCounted = async (b) => (await b.ask('clan_tournament_info', {})).achievement.items.map(({current}) => current);

// An opening that counted as it came, past the stored save, on a device whose next upload another device's
// passes first: that upload is answered with the stored copy, which lacks the opening, and the count is taken
// back; one whose upload is stored keeps it, and so does one refused since its gems cannot pay another device's
// ticket, whose game takes the stored copy, which the opening's reports went into.
const UPLOADS_AFTER_AN_OPENING = [
  {name: 'is passed by another device\'s', passed: true, counted: 0},
  {name: 'is stored', counted: 10},
  {name: 'is refused, its gems unable to pay another device\'s ticket', ticket: true, counted: 10},
];
for (const {name, passed = false, ticket = false, counted} of UPLOADS_AFTER_AN_OPENING) {
  clanTest(`ten golden chests opened online count for the clan where the upload after them ${name}`, async (context) => {
    const {a, b} = context;
    const {second} = await secondDeviceOf(context);
    await tenChests(context, 0, 'LuckyBox');
    if (passed) await second.upload(40, {gold: 5000});
    if (ticket) {
      await context.operator('tournament', {text: 'open'});
      second.socket.emit('mega_tournament_buy_ticket', {ticket: 1, purchaseId: 'ticket'});
      await second.settle();
      assert.equal(second.last('mega_tournament_info').status, 0);
    }
    const answer = await a.upload(13, {gold: 110000, diamond: ticket ? 10 : 500});
    assert.equal(answer.forceUpdate, passed || ticket);
    assert.deepEqual(await chestsCounted(b), [0, counted, 0, 0]);
  });
}

// An opening that counted as it came, past the stored save, whose gold went into that save: another device
// that logged in after it took the copy that holds it, so that device's upload holds the opening too, and the
// first device's upload that it passes takes nothing back.
clanTest('ten golden chests opened online stay counted where a device that took the copy holding them uploads past their own', async (context) => {
  const {a, b} = context;
  const {second, logIn} = await secondDeviceOf(context, {login: false});
  await tenChests(context, 0, 'LuckyBox');
  const login = await logIn();
  assert.equal(login.status, 0);
  assert.equal(JSON.parse(login.player.data ?? '{}').gold ?? login.player.gold, 110000);
  await second.upload(40, {gold: 110000});
  assert.equal((await a.upload(13, {gold: 110000})).forceUpdate, true);
  assert.deepEqual(await chestsCounted(b), [0, 10, 0, 0]);
});

// A device that logged in before an opening uploads past it, its save lacking the opening's gold, and then one
// that took the copy holding that gold uploads past that: the stored save holds the gold again, so the opening
// device's upload that both passed takes nothing back.
clanTest('ten golden chests opened online stay counted where the copy holding them is uploaded past one that lacked them', async (context) => {
  const {a, b, connect} = context;
  const {second} = await secondDeviceOf(context);
  await a.ask('update_device_id', {deviceId: 'third'});
  const third = await connect();
  const {token} = await third.ask('validate_device_id', {deviceId: 'third'});
  await tenChests(context, 0, 'LuckyBox');
  assert.equal((await third.ask('validate_token', {token, code: a.code})).status, 0);
  await second.upload(40, {gold: 5000});
  assert.equal((await third.upload(50, {gold: 110000})).forceUpdate, false);
  assert.equal((await a.upload(13, {gold: 110000})).forceUpdate, true);
  assert.deepEqual(await chestsCounted(b), [0, 10, 0, 0]);
});

// A copy holds only the openings stored before it was taken: one that came after, once an upload had stored
// those, is not in the copy's upload, whose passing takes it back.
clanTest('ten golden chests opened after a copy was taken are taken back where that copy is uploaded past them', async (context) => {
  const {a, b} = context;
  const {second, logIn} = await secondDeviceOf(context, {login: false});
  await tenChests(context, 0, 'LuckyBox');
  assert.equal((await logIn()).status, 0);
  assert.equal((await a.upload(13, {gold: 110000})).forceUpdate, false);
  await tenChests(context, 1, 'LuckyBox');
  await second.upload(40, {gold: 110000});
  assert.equal((await a.upload(17, {gold: 110000})).forceUpdate, true);
  assert.deepEqual(await chestsCounted(b), [0, 10, 0, 0]);
});

// An opening that came after the week's tournament days counted for no week, so an upload that never stores it
// takes nothing back: the week keeps the chests that an opening stored earlier in it counted.
clanTest('ten golden chests opened after the tournament days take nothing back from the week where their upload is passed', async (context) => {
  const {a, b, server} = context;
  const {second} = await secondDeviceOf(context);
  await tenChests(context, 0, 'LuckyBox');
  assert.equal((await a.upload(13, {gold: 110000})).forceUpdate, false);
  server.calendar.set('2030-01-13T10:00:00'); // the week's Sunday
  await tenChests(context, 1, 'LuckyBox');
  await second.upload(40, {gold: 5000});
  assert.equal((await a.upload(17, {gold: 110000})).forceUpdate, true);
  assert.deepEqual(await chestsCounted(b), [0, 10, 0, 0]);
});

// A game whose login named a save newer than the one it was told, which it then uploads, signs in socially on the
// same connection to another account and takes that one's copy: the reports that it sends of that account,
// older than the upload of the account's own device, were never kept offline in a save that it uploads, and its
// ten golden chests count for nobody.
clanTest('ten golden chests reported after a sign-in to another account count only as that account\'s', async (context) => {
  const {a, b, connect} = context;
  await twoDecks(context);
  // B's login of the week's rotation is behind him, which the takeover would be.
  await b.ask('get_rotate_event_info', {});
  const {user, socialToken: bToken} = await b.ask('social_sign_up', {name: 'Bo Social', password: 'a-password'});
  await b.ask('facebook_connect', {facebookId: user.id, facebookToken: bToken, dataSyncType: 1, name: 'Bo', deviceId: ''});
  await b.upload(40, {gold: 5000});
  const game = await connect();
  assert.equal((await game.ask('validate_token', {token: a.token, code: a.code, sequence: 60})).sequence, 1);
  const {socialToken} = await game.ask('social_sign_in', {name: 'Bo Social', password: 'a-password'});
  const taken = await game.ask('facebook_connect', {facebookId: user.id, facebookToken: socialToken, dataSyncType: 2, name: 'Bo', deviceId: 'moved'});
  assert.equal(taken.player.code, b.code);
  const gold = (value, sequence, why) => game.ask('update_resources', {type: 0, value, sequence, why, where: 'Unknown'});
  await gold(200000, 10, 'Unknown');
  await gold(110000, 11, 'LuckyBox');
  await game.ask('open_lucky_box_gold_x10', {sequence: 12});
  const counts = (await b.ask('clan_tournament_info', {})).achievement.items.map(({current}) => current);
  assert.deepEqual(counts, [0, 0, 0, 0]);
});

// The figure that a second device reported before its price is its own, whatever other devices report
// meanwhile past another's upload, as many as they are: none pushes another's out.
clanTest('ten golden chests of a second device count whatever other devices report past uploads meanwhile', async (context) => {
  const {a, b, connect} = context;
  await twoDecks(context);
  // A device bound to the account already, whose login names a save newer than the stored one.
  const deviceOf = async (player, deviceId) => {
    const device = await connect();
    const {token} = await device.ask('validate_device_id', {deviceId});
    assert.equal((await device.ask('validate_token', {token, code: player.code, sequence: 60})).status, 0);
    return device;
  };
  const report = (device, type, value, sequence, why) => device.ask('update_resources', {type, value, sequence, why, where: 'Unknown'});
  await a.upload(40, {gold: 5000});
  await a.ask('update_device_id', {deviceId: 'second'});
  const second = await deviceOf(a, 'second');
  await report(second, 0, 200000, 10, 'Unknown');
  await b.upload(40, {gold: 5000});
  // More than a bound of all such figures that the server once kept would hold (of three currencies each), a
  // few devices at a time.
  const AT_ONCE = 15;
  for (let first = 0; first < 360; first += AT_ONCE) {
    const ids = Array.from({length: AT_ONCE}, (unused, at) => `other-${first + at}`);
    for (const deviceId of ids) b.socket.emit('update_device_id', {deviceId});
    await b.settle();
    await Promise.all(ids.map(async (deviceId) => {
      const other = await deviceOf(b, deviceId);
      for (const type of [0, 1, 2]) await report(other, type, 1000, 10, 'Unknown');
      other.socket.close();
    }));
  }
  await report(second, 0, 110000, 11, 'LuckyBox');
  await second.ask('open_lucky_box_gold_x10', {sequence: 12});
  const counts = (await b.ask('clan_tournament_info', {})).achievement.items.map(({current}) => current);
  assert.deepEqual(counts, [0, 10, 0, 0]);
});

// A newcomer's suggestions look at clans until they have their few, the player-led first, and a search at its list,
// whatever number of clans there are: a look at every clan, and at every player-led clan for each, grew with the
// square of them. Where few clans fit (closed to him, full, or for pilots of a higher level), or no name matches,
// each clan is looked at, as its row that the clans' records keep: asked again, none is read from the database again.
const CLAN_LOOKS = [
  {look: 'suggestions among open clans', level: 0, ask: ['clan_list_suggest', {}], listed: 10},
  {look: 'suggestions among clans for higher levels', level: 999, ask: ['clan_list_suggest', {}], listed: 1},
  {look: 'suggestions among full clans', level: 0, members: 60, ask: ['clan_list_suggest', {}], listed: 1},
  {look: 'search for a name that no clan has', level: 0, ask: ['clan_search', {name: 'Nobody'}], listed: 0},
];
for (const {look, level, members = 0, ask: [event, fields], listed} of CLAN_LOOKS) {
  test(`a newcomer's ${look} read as much of the database with a few hundred clans as with a few`, async () => {
    const statementsWith = async (clans) => {
      let statements = 0;
      let counting = false;
      await withServer(async (context) => {
        const {server} = context;
        const insert = server.db.prepare(
          "INSERT INTO clans (name, avatar, type, requiredLevel, country, createDate, lastUpdate) VALUES (?, 0, 0, ?, '', 0, 0)",
        );
        const addAccount = server.db.prepare("INSERT INTO accounts (code, country, createDate) VALUES (?, 'US', 0)");
        const addMember = server.db.prepare('INSERT INTO clan_members (code, clanId, role, joined) VALUES (?, ?, 0, 0)');
        server.transaction(() => {
          for (let at = 0; at < clans; at++) {
            const clanId = Number(insert.run(`Clan ${at}`, level).lastInsertRowid);
            for (let seat = 0; seat < members; seat++) {
              const code = 10_000_000 + at * members + seat;
              addAccount.run(code);
              addMember.run(code, clanId);
            }
          }
        })();
        const leader = await pilotOf(context, 'leader', {name: 'Lea', gems: 500});
        await leader.ask('clan_create', {avatar: 0, name: 'Leaders', type: 0, requiredLevel: 0});
        const newcomer = await pilotOf(context, 'newcomer', {name: 'Neo'});
        await newcomer.ask(event, fields);
        counting = true;
        const {clans: found} = await newcomer.ask(event, fields);
        counting = false;
        assert.deepEqual([found.length, found[0]?.name], [listed, listed > 0 ? 'Leaders' : undefined]);
      }, {practice: false, statementLog: (sql, handling) => counting && handling && statements++});
      return statements;
    };
    assert.equal(await statementsWith(400), await statementsWith(20));
  });
}

// What the suggestions and the search look at of every clan is read again after each change of it: a clan renamed
// is found by its new name only, and one closed, or for pilots of a higher level, is suggested to no newcomer.
clanTest('a clan changed shows in the suggestions and the search at once', async ({a, b, c, server}) => {
  const {info} = await a.ask('clan_create', {avatar: 0, name: 'Alpha Wing', type: 0, requiredLevel: 0});
  const looks = async () => {
    const suggested = (await c.ask('clan_list_suggest', {})).clans.some(({id}) => id === info.id);
    const found = [];
    for (const name of ['alpha', 'beta']) found.push((await c.ask('clan_search', {name})).clans.length);
    return {suggested, found};
  };
  assert.deepEqual(await looks(), {suggested: true, found: [1, 0]});
  const edit = (fields) => a.ask('clan_edit', {id: info.id, avatar: 0, type: 0, requiredLevel: 0, ...fields});
  const cases = [
    ['renamed', {name: 'Beta Wing'}, {suggested: true, found: [0, 1]}],
    ['closed', {name: 'Beta Wing', type: 1}, {suggested: false, found: [0, 1]}],
    ['for a higher level', {name: 'Beta Wing', requiredLevel: 999}, {suggested: false, found: [0, 1]}],
    ['open again', {name: 'Alpha Wing'}, {suggested: true, found: [1, 0]}],
  ];
  for (const [change, fields, expected] of cases) {
    assert.equal((await edit(fields)).status ?? 0, 0, change);
    assert.deepEqual(await looks(), expected, change);
  }
  // A clan one seat short of full, whose last seat a join takes and a leave frees.
  const addAccount = server.db.prepare("INSERT INTO accounts (code, country, createDate) VALUES (?, 'US', 0)");
  const addMember = server.db.prepare('INSERT INTO clan_members (code, clanId, role, joined) VALUES (?, ?, 0, 0)');
  for (let seat = 2; seat < 60; seat++) {
    addAccount.run(10_000_000 + seat);
    addMember.run(10_000_000 + seat, info.id);
  }
  await a.ask('clan_invitation', {member: b.code});
  for (const [change, act, suggested] of [
    ['full', () => b.ask('clan_invitation_accept', {clanId: info.id}), false],
    ['a seat free', () => b.ask('clan_leave', {id: info.id}), true],
  ]) {
    assert.equal((await act()).status ?? 0, 0, change);
    assert.equal((await looks()).suggested, suggested, change);
  }
});

// The operator's points and medals of a member stay within what the game reads and its labels show whole (the
// content check lays them out at content/text/largest_counts.yaml's clan_points): past a 32-bit count the game
// dropped the clan's records, its shop showed no medals and no prices, and its clan tab could not be loaded.
clanTest("the operator's points and medals of a member stay within what the game shows", async ({a, operator}) => {
  const fs = require('node:fs');
  const path = require('node:path');
  const {MOST_MEMBER_COUNT} = require('../features/clans');
  const table = fs.readFileSync(path.join(__dirname, '..', '..', 'content', 'text', 'largest_counts.yaml'), 'utf8');
  assert.ok(table.includes(`\n  clan_points: ${MOST_MEMBER_COUNT}\n`), `the labels of points and medals are laid out with ${MOST_MEMBER_COUNT}`);
  await a.ask('clan_create', {avatar: 0, name: 'Counted', type: 0, requiredLevel: 0});
  for (const name of ['points', 'medals']) {
    for (const value of [String(MOST_MEMBER_COUNT + 1), '2147483648', '9007199254740991', '-1']) {
      await assert.rejects(operator('clan-points', {to: a.code, [name]: value}), /at least 0 and at most 7300000/, `${name} ${value}`);
    }
  }
  const set = await operator('clan-points', {to: a.code, points: String(MOST_MEMBER_COUNT), medals: String(MOST_MEMBER_COUNT)});
  assert.match(set, new RegExp(`: ${MOST_MEMBER_COUNT} glory in week \\d+, ${MOST_MEMBER_COUNT} medals$`));
  assert.equal((await a.ask('my_shop', {})).shop.medal, MOST_MEMBER_COUNT);
});
