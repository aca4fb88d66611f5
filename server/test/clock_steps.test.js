'use strict';
const assert = require('node:assert/strict');
const {mock} = require('node:test');
const {heldClock, test, withServer} = require('./harness');

// A step of the server's clock is no time passing, whether the machine's clock steps or the operator sets the
// calendar of a server that runs by the machine's: a card request stays open for its eight hours and its asker
// waits them out, and the tickets of an event and of the tournament refill an hour or half an hour after they were
// spent, neither all at once nor later. Each step is two days on, while the process's own clock stands; the game
// connects again after it, since the client's own ping would end on a clock that jumped.
const DAY_MS = 24 * 60 * 60 * 1000;
// The chat's answer to a line sent within its sender's pause.
const TOO_SOON = 3;
const localText = (time) => {
  const at = new Date(time);
  const two = (number) => String(number).padStart(2, '0');
  return `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}T${two(at.getHours())}:${two(at.getMinutes())}:${two(at.getSeconds())}`;
};
const STEPS = [
  ['the machine\'s clock steps', () => {
    const wall = Date.now;
    mock.method(Date, 'now', () => wall() + 2 * DAY_MS);
  }],
  ['the operator sets the calendar', (operator, server) => operator('calendar', {text: localText(server.calendar.now() + 2 * DAY_MS)})],
];

// Each wait: what begins it, and what the player sees of it, which the step leaves as it was.
const WAITS = [
  ['a card request', async (player) => {
    await player.upload(1, {name: 'Ana', diamond: 500, levelValue: 30e15, data: '{}'});
    assert.equal((await player.ask('clan_create', {avatar: 0, name: 'Stepped', type: 0, requiredLevel: 0})).status, 0);
    assert.equal((await player.ask('donate_request', {planeId: 10})).status, 0);
  }, async (player) => {
    const [log] = (await player.ask('donate_log', {clanId: 0})).logs;
    return [(await player.ask('donate_request', {planeId: 10})).status, log.remainTime];
  }],
  ['an event\'s tickets', async (player, operator) => {
    await operator('event-start', {text: 'halloween', days: '7'});
    for (let spent = 0; spent < 2; ++spent) await player.ask('summer_holiday_event_ticket', {});
  }, async (player) => {
    const {info} = await player.ask('summer_holiday_event_detail', {});
    return [info.ticket, info.refillRemain];
  }],
  ['the tournament\'s tickets', async (player, operator) => {
    await operator('tournament', {text: 'open', days: '7'});
    await operator('tournament', {text: 'tickets', to: player.code, tickets: '3'});
  }, async (player) => {
    const {info} = await player.ask('mega_tournament_info', {});
    return [info.ticket, info.refillRemain];
  }],
];

for (const [wait, begin, seen] of WAITS) {
  for (const [step, stepOn] of STEPS) {
    test(`${wait} waits as long across a step of the clock: ${step}`, () =>
      withServer(
        async ({register, operator, server}) => {
          try {
            heldClock().stand();
            const player = await register('stepping');
            await begin(player, operator);
            const before = await seen(player);
            player.socket.close();
            await stepOn(operator, server);
            assert.deepEqual(await seen(await register('stepping')), before);
          } finally {
            mock.restoreAll();
          }
        },
        {practice: false, stillCalendar: false},
      ));
  }
}

// The machine's clock put back while the server is down: the waits go on from where they stood as it stopped,
// neither begun again (a request's hours, a ticket's hour) nor lost. Twenty minutes pass before the stop.
for (const [wait, begin, seen] of WAITS) {
  test(`${wait} goes on after a restart across the machine's clock put back`, () =>
    withServer(
      async ({register, operator, restart}) => {
        try {
          const clock = heldClock();
          clock.stand();
          const player = await register('stepping');
          await begin(player, operator);
          clock.move(20 * 60 * 1000);
          const before = await seen(player);
          player.socket.close();
          await restart(() => {
            const wall = Date.now;
            mock.method(Date, 'now', () => wall() - 2 * DAY_MS);
          });
          assert.deepEqual(await seen(await register('stepping')), before);
        } finally {
          mock.restoreAll();
        }
      },
      {practice: false, stillCalendar: false},
    ));
}

// The machine's clock stands too, until the returned function lets it go: what the test compares (the room's time
// and a line's start, a wait before a restart and after) then differs by no time that a busy machine held the test
// meanwhile, which the calendar and the kept readings, run by the machine's clock here, would count. It is set by
// hand, since a step mocks Date.now over it and mock.restoreAll() would put back this one last.
function standWall() {
  const wall = Date.now;
  const standing = wall();
  Date.now = () => standing;
  return () => (Date.now = wall);
}

// The game counts its player's wait for his next card request from the request's start, as his clan's room
// shows it, on the server's time that came with the room: a step of the clock writes the open request's line
// again on the calendar as it now stands, so that the room shows the whole eight hours still to wait.
for (const [step, stepOn] of STEPS) {
  test(`a card request's line in the room counts its hours on across a step of the clock: ${step}`, () =>
    withServer(
      async ({register, operator, server}) => {
        const wallGoes = standWall();
        try {
          heldClock().stand();
          const player = await register('stepping');
          await WAITS[0][1](player);
          server.clans.practiceTurn();
          player.socket.close();
          await stepOn(operator, server);
          const again = await register('stepping');
          server.clans.practiceTurn();
          const {histories, timeServer} = await again.ask('clan_join_chat', {type: 0});
          const request = JSON.parse(histories.find(({contentType}) => contentType === 1).content);
          assert.equal(Math.ceil((request.pauseSeconds * 1000 - (timeServer - request.startTime)) / 1000), 8 * 3600);
        } finally {
          mock.restoreAll();
          wallGoes();
        }
      },
      {practice: false, stillCalendar: false},
    ));
}

// So too across a restart on another calendar than the last server left, as a server run by the machine's clock
// starts after that clock was put back while it was down, its steady clock going on from where it stood, or as
// the operator starts it at a set calendar: the next server writes the open request's line again as it starts.
for (const [step, stepOn] of [
  ['the machine\'s clock put back', (operator, server) => operator('calendar', {text: localText(server.calendar.now() - 2 * DAY_MS)})],
  ['a calendar set ahead', (operator, server) => operator('calendar', {text: localText(server.calendar.now() + 2 * DAY_MS)})],
]) {
  test(`a card request's line in the room counts its hours on across a restart: ${step}`, () =>
    withServer(
      async ({register, operator, server, restart}) => {
        const wallGoes = standWall();
        try {
          const clock = heldClock();
          clock.stand();
          const player = await register('stepping');
          await WAITS[0][1](player);
          server.clans.practiceTurn();
          clock.move(20 * 60 * 1000);
          player.socket.close();
          const wall = Date.now;
          const restarted = await restart(() => step.includes('back') && mock.method(Date, 'now', () => wall() - 2 * DAY_MS));
          // The calendar where the new server stands as it starts, before its first turn.
          await stepOn(operator, restarted);
          const again = await register('stepping');
          restarted.clans.practiceTurn();
          const {histories, timeServer} = await again.ask('clan_join_chat', {type: 0});
          const request = JSON.parse(histories.find(({contentType}) => contentType === 1).content);
          assert.equal(Math.ceil((request.pauseSeconds * 1000 - (timeServer - request.startTime)) / 1000), 8 * 3600 - 20 * 60);
          const [log] = (await again.ask('donate_log', {clanId: 0})).logs;
          assert.equal(log.remainTime, 8 * 3600 - 20 * 60);
        } finally {
          mock.restoreAll();
          wallGoes();
        }
      },
      {practice: false, stillCalendar: false},
    ));
}

// A steady clock that runs ahead of the machine's, as after the machine's clock was put back while the server ran,
// counts the time that the server is down as the machine's clock does: a card request's hours go on by the hour
// that the machine's clock moved while none ran, where they went on only by what it moved past the steady clock.
test('a card request counts the hours that the server is down after the machine\'s clock was put back', () =>
  withServer(
    async ({register, operator, restart}) => {
      const wallGoes = standWall();
      try {
        const clock = heldClock();
        clock.stand();
        const [wait, begin, seen] = WAITS[0];
        assert.equal(wait, 'a card request');
        const player = await register('stepping');
        await begin(player, operator);
        // The process's clock goes twenty minutes past the machine's.
        clock.move(20 * 60 * 1000);
        const [status, remain] = await seen(player);
        player.socket.close();
        await restart(() => {
          const wall = Date.now;
          mock.method(Date, 'now', () => wall() + 60 * 60 * 1000);
        });
        const [statusAfter, remainAfter] = await seen(await register('stepping'));
        assert.equal(statusAfter, status);
        assert.equal(remainAfter, remain - 60 * 60, `${remain} s left before the stop and ${remainAfter} s after an hour`);
      } finally {
        mock.restoreAll();
        wallGoes();
      }
    },
    {practice: false, stillCalendar: false},
  ));

// The pause between a player's chat lines is time that passes too: a step of the clock either way lets his next
// line through no sooner, and it goes once the pause has passed on the process's own clock.
for (const [step, stepOn] of [
  ...STEPS,
  ['the machine\'s clock steps back', () => {
    const wall = Date.now;
    mock.method(Date, 'now', () => wall() - 2 * DAY_MS);
  }],
  ['the operator sets the calendar back', (operator, server) => operator('calendar', {text: localText(server.calendar.now() - 2 * DAY_MS)})],
]) {
  test(`a chat line waits its pause across a step of the clock: ${step}`, () =>
    withServer(
      async ({register, operator, server}) => {
        try {
          const clock = heldClock();
          clock.stand();
          const line = async (player, content) => {
            await player.ask('clan_join_chat', {type: 1});
            const {chat, status} = await player.ask('clan_chat', {type: 1, content});
            return chat?.content ?? status;
          };
          const player = await register('talking');
          await player.upload(1, {name: 'Ana'});
          assert.equal(await line(player, 'one'), 'one');
          player.socket.close();
          await stepOn(operator, server);
          const again = await register('talking');
          assert.equal(await line(again, 'two'), TOO_SOON, 'within the pause');
          clock.move(server.settings.chatPauseMilliseconds);
          assert.equal(await line(again, 'three'), 'three', 'after the pause');
        } finally {
          mock.restoreAll();
        }
      },
      {practice: false, stillCalendar: false},
    ));
}
