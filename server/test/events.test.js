'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const Database = require('better-sqlite3');
const {askBeforeHeld, assertRefillAcrossSetBack, test, withServer} = require('./harness');

const rotationOf = async (player) => player.ask('get_rotate_event_info', {});
const savedData = async (operator, code) => JSON.parse(JSON.parse(await operator('account', {text: code})).player.data);

test('the rotating event changes kind each week, ends on the operator\'s word and resets the progress once, whatever the calendar did', () =>
  withServer(async ({connect, register, operator}) => {
    await operator('calendar', {text: '2030-03-04T10:00:00'});  // a Monday
    const player = await register('rotating');
    const first = await rotationOf(player);
    assert.equal(first.eventStatus, 1);
    assert.equal(first.endTime - first.timeServer, (6 * 24 + 14) * 3600 * 1000);
    await operator('calendar', {text: '2030-03-11T10:00:00'});
    const second = await rotationOf(player);
    assert.equal(second.type, (first.type % 3) + 1);

    const progress = {rotateEventResource: 80, rotateEventMissionProgress: [60, 20, 0], rotateEventClaims: [1, 1, 0], gold: 7};
    await player.upload(5, {data: JSON.stringify(progress)});
    const login = async () => {
      const again = await connect();
      return (await again.ask('validate_token', {token: player.token, code: player.code})).player;
    };
    assert.equal(JSON.parse((await login()).data).rotateEventResource, 80);
    // A week back and forward again: the week's progress is cleared neither way.
    for (const time of ['2030-03-04T10:00:00', '2030-03-11T10:00:00']) {
      await operator('calendar', {text: time});
      assert.equal(JSON.parse((await login()).data).rotateEventResource, 80, time);
    }

    await operator('event-start', {text: 'wing', days: '2'});
    const reset = JSON.parse((await login()).data);
    assert.deepEqual(reset, {rotateEventResource: 0, rotateEventMissionProgress: [0, 0, 0], rotateEventClaims: [0, 0, 0], gold: 7});
    assert.equal((await rotationOf(player)).type, 3);
    await player.upload(6, {data: JSON.stringify({...progress, rotateEventResource: 15})});
    assert.equal(JSON.parse((await login()).data).rotateEventResource, 15);

    await operator('event-forward', {text: 'rotation', seconds: '30'});
    assert.equal((await rotationOf(player)).endTime - (await rotationOf(player)).timeServer <= 30000, true);
    await operator('event-end', {text: 'rotation'});
    assert.deepEqual([(await rotationOf(player)).type, (await rotationOf(player)).eventStatus], [-1, 0]);
    await operator('calendar', {text: '2030-03-18T00:00:01'});
    assert.notEqual((await rotationOf(player)).type, -1);
    assert.equal((await savedData(operator, player.code)).gold, 7);
    await assert.rejects(operator('event-start', {text: 'dragon'}), /aircraft, drone or wing/);
  }));

// The login names the rotation that the stored values are of, so that a game whose own values are of that
// rotation keeps them (newer where an upload was lost); an upload of another rotation's values, from a game that
// had not heard of the reset, is stored from nothing.
test("a login names the rotation that the player's stored values are of, and an upload of an earlier rotation's values is stored reset", () =>
  withServer(async ({connect, register, operator}) => {
    await operator('calendar', {text: '2030-03-04T10:00:00'});
    const player = await register('rotation');
    const login = async () => {
      const again = await connect();
      try {
        const {player: {data}, rotateId} = await again.ask('validate_token', {token: player.token, code: player.code});
        return {rotateId, data: data === '' ? {} : JSON.parse(data)};
      } finally {
        again.socket.close();
      }
    };
    const first = (await login()).rotateId;
    assert.equal(first, (await rotationOf(player)).rotateId);
    // So does the token that a new account's first session comes in by, where the server holds no saved game.
    const newcomer = await connect();
    assert.equal((await newcomer.ask('get_token', {deviceId: 'newcomer'})).rotateId, first);
    newcomer.socket.close();
    await operator('event-start', {text: 'wing', days: '2'});
    const second = (await login()).rotateId;
    assert.equal(second, (await rotationOf(player)).rotateId);
    assert.ok(second > first);

    const played = {rotateEventResource: 80, rotateEventMissionProgress: [60, 20, 0], rotateEventClaims: [1, 1, 0], gold: 7};
    const fresh = {rotateEventResource: 0, rotateEventMissionProgress: [0, 0, 0], rotateEventClaims: [0, 0, 0], gold: 7};
    const cases = [
      {named: {rotateEventId: first}, stored: {...fresh, rotateEventId: first}},
      {named: {rotateEventId: second}, stored: {...played, rotateEventId: second}},
      // An older game's, which names none, and one that has not yet heard of any rotation.
      {named: {}, stored: played},
      {named: {rotateEventId: 0}, stored: {...played, rotateEventId: 0}},
    ];
    for (const [at, {named, stored}] of cases.entries()) {
      await player.upload(2 + at, {data: JSON.stringify({...played, ...named})});
      assert.deepEqual(await login(), {rotateId: second, data: stored}, JSON.stringify(named));
    }
  }));

test('the level event runs in its season or on the operator\'s word, on tickets that refill', () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-03-04T10:00:00'});
    const player = await register('tickets');
    const detail = () => player.ask('summer_holiday_event_detail', {});
    const play = () => player.ask('summer_holiday_event_ticket', {});
    assert.equal((await detail()).status, 34);
    assert.equal((await play()).status, 34);

    await operator('event-start', {text: 'halloween', days: '3'});
    const {info} = await detail();
    assert.equal(info.endTimeRemain, 3 * 24 * 3600);
    assert.deepEqual([info.code, info.ticket, info.maxTicket, info.refillRemain, info.endTimeRemain],
      ['halloween', 5, 5, 0, info.endTimeRemain]);
    for (let left = 4; left >= 0; --left) {
      const spent = await play();
      assert.deepEqual([spent.ticket, spent.id], [left, info.id]);
    }
    assert.equal((await play()).status, 30);
    await operator('calendar', {text: '2030-03-04T11:30:00'});
    const refilled = (await detail()).info;
    assert.equal(refilled.ticket, 1);
    assert.equal(refilled.refillRemain, 1800);
    await operator('calendar', {text: '2030-03-05T10:00:00'});
    assert.equal((await detail()).info.ticket, 5);

    await operator('event-end', {text: 'level'});
    assert.equal((await detail()).status, 34);
    await operator('calendar', {text: '2030-07-10T10:00:00'});
    assert.equal((await detail()).info.code, 'summer');
    assert.equal((await detail()).info.ticket, 5);
    await operator('event-forward', {text: 'level', seconds: '5'});
    await operator('calendar', {text: '2030-07-10T10:00:10'});
    assert.equal((await detail()).status, 34);
    await operator('calendar', {text: '2030-10-25T10:00:00'});
    assert.equal((await detail()).info.code, 'halloween');
  }));

// Each event is a new one to the game and to its players, even when it begins in the second of the event
// before it. The calendar stands still (it follows a game's clock that never speaks), so every command of a
// case falls in the same millisecond.
const SAME_SECOND = [
  {name: "an operator's event after one that the operator ended", at: '2030-03-06T10:00:00',
    kinds: {rotation: ['aircraft', 'drone'], level: ['halloween', 'summer']}},
  {name: "an operator's event after one of the same kind that the operator ended", at: '2030-03-06T10:00:00',
    kinds: {rotation: ['wing', 'wing'], level: ['summer', 'summer']}},
  // A Monday, the first of the summer: both of the calendar's own events begin at this second.
  {name: "an operator's event in the second that the calendar's own began", at: '2030-07-01T00:00:00',
    kinds: {rotation: [undefined, 'wing'], level: [undefined, 'halloween']}},
];

// How a player plays the running event of each family (answering the id that the game knows it by), and
// what the player then holds of the running one.
const FAMILIES = [
  {family: 'rotation',
    async play(player) {
      const {rotateId} = await rotationOf(player);
      const progress = {rotateEventResource: 80, rotateEventMissionProgress: [60, 20, 0], rotateEventClaims: [1, 0, 0]};
      await player.upload(2, {data: JSON.stringify(progress)});
      return rotateId;
    },
    async held(player, connect) {
      const again = await connect();
      try {
        const {data} = (await again.ask('validate_token', {token: player.token, code: player.code})).player;
        return {id: (await rotationOf(player)).rotateId, state: JSON.parse(data)};
      } finally {
        again.socket.close();
      }
    },
    fresh: {rotateEventResource: 0, rotateEventMissionProgress: [0, 0, 0], rotateEventClaims: [0, 0, 0]}},
  {family: 'level',
    async play(player) {
      const {id} = (await player.ask('summer_holiday_event_detail', {})).info;
      await player.ask('summer_holiday_event_ticket', {});
      await player.ask('summer_holiday_event_ticket', {});
      return id;
    },
    async held(player) {
      const {id, code, ticket} = (await player.ask('summer_holiday_event_detail', {})).info;
      return {id, state: {code, ticket}};
    },
    fresh: (kind) => ({code: kind, ticket: 5})},
];

for (const {name, at, kinds} of SAME_SECOND) {
  for (const {family, play, held, fresh} of FAMILIES) {
    test(`${name} is a new ${family} event to the game and to its players`, () =>
      withServer(async ({connect, register, operator}) => {
        const player = await register('quick');
        try {
          const [first, second] = kinds[family];
          if (first) await operator('event-start', {text: first});
          else assert.match(await operator('event', {text: family}), /runs until/);
          const firstId = await play(player);
          if (first) await operator('event-end', {text: family});
          await operator('event-start', {text: second});

          const {id, state} = await held(player, connect);
          assert.deepEqual(state, typeof fresh === 'function' ? fresh(second) : fresh);
          assert.notEqual(id, firstId);
          assert.ok(Number.isInteger(id) && id > 0 && id < 2 ** 31, `${id} is not an id that the game reads`);
        } finally {
          player.socket.close();
        }
      }, {practice: false, followGameClock: 1, calendar: at}));
  }
}

// A ticket asked for a second before the summer's event ended, which a server held by others' work reads after
// the end, is judged by when it came: its level is flown in that event.
test("a ticket asked for just before the level event ended is given, though a server held meanwhile reads it after", () =>
  withServer(async ({server, register, operator}) => {
    await operator('calendar', {text: '2030-08-31T12:00:00'});
    const player = await register('late');
    const {info} = await player.ask('summer_holiday_event_detail', {});
    const ticket = await askBeforeHeld(server, player, new Date(2030, 8, 1).getTime(), 'summer_holiday_event_ticket', {});
    assert.deepEqual([ticket.status, ticket.ticket, ticket.id], [0, info.ticket - 1, info.id]);
  }, {stillCalendar: false}));

test("a calendar set back a year into the last summer's event gives no full stock of tickets, going or coming back", () =>
  withServer(async ({register, operator}) => {
    const player = await register('tickets');
    const rows = [
      // When, the tickets taken there, and those left.
      ['2030-07-10T10:00:00', 2, 3],
      ['2029-07-10T10:00:00', 1, 2],
      ['2030-07-10T10:00:00', 0, 2],
    ];
    for (const [time, taken, left] of rows) {
      await operator('calendar', {text: time});
      for (let take = 0; take < taken; ++take) await player.ask('summer_holiday_event_ticket', {});
      assert.equal((await player.ask('summer_holiday_event_detail', {})).info.ticket, left, time);
    }
  }, {practice: false, eventTicketSeconds: 10 * 365 * 86400}));

test("a calendar set back or forward under an event's refill takes no ticket and gives the next an hour after the set back, not after its old time", () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-03-04T10:00:00'});
    const player = await register('tickets');
    await operator('event-start', {text: 'halloween', days: '3'});
    await operator('calendar', {text: '2030-03-04T13:00:00'});
    for (let spent = 0; spent < 2; ++spent) await player.ask('summer_holiday_event_ticket', {});
    await assertRefillAcrossSetBack(operator, async () => (await player.ask('summer_holiday_event_detail', {})).info);
  }, {practice: false}));

test("events begun in one second, and the calendar's own that follows them, each have an id of their own, also after a restart", () =>
  withServer(async ({register, operator, restart}) => {
    let player = await register('quick');
    const ids = [];
    for (const kind of ['aircraft', 'drone', 'wing']) {
      await operator('event-start', {text: kind});
      ids.push((await rotationOf(player)).rotateId);
      await operator('event-end', {text: 'rotation'});
    }
    player.socket.close();
    await restart();
    player = await register('again');
    // The ids ran past the end of the week, into the second that the calendar's next rotation begins.
    await operator('calendar', {text: '2030-03-11T00:00:00'});
    const own = await rotationOf(player);
    player.socket.close();
    assert.equal(own.eventStatus, 1);
    ids.push(own.rotateId);
    assert.equal(new Set(ids).size, ids.length, String(ids));
  }, {practice: false, followGameClock: 1, calendar: '2030-03-10T23:59:59'}));

test("an older server's running event keeps its players' tickets and its id", () =>
  withServer(async ({folder, connect, register, operator, restart}) => {
    const player = await register('kept');
    await operator('event-start', {text: 'halloween'});
    await player.ask('summer_holiday_event_ticket', {});
    await player.ask('summer_holiday_event_ticket', {});
    player.socket.close();
    // As an older server left it: an event with no identity of its own, begun within a second.
    let start;
    await restart(() => {
      const db = new Database(path.join(folder, 'server.db'));
      try {
        db.exec(`ALTER TABLE events_calendar DROP COLUMN identity;
          UPDATE events_calendar SET start = start - 250; UPDATE events_tickets SET start = start - 250;`);
        start = db.prepare("SELECT start FROM events_calendar WHERE family = 'level'").pluck().get();
      } finally {
        db.close();
      }
    });
    const again = await connect();
    await again.ask('validate_token', {token: player.token, code: player.code});
    const {info} = await again.ask('summer_holiday_event_detail', {});
    again.socket.close();
    assert.deepEqual([info.code, info.ticket, info.id], ['halloween', 3, Math.floor(start / 1000)]);
  }, {practice: false, followGameClock: 1, calendar: '2030-03-06T10:00:00'}));
