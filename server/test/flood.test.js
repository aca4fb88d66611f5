'use strict';
const assert = require('node:assert/strict');
const {mock} = require('node:test');
const {runFloods} = require('../bench/flood');
const {Player, percentile, startServer} = require('../bench/common');
const {heldClock, test, until, withServer} = require('./harness');

// The floods of bench/flood.js, with fewer reports so that they take seconds. The flooder gains nothing and
// the files stay small. The other player's times depend on the machine (other tests run beside this one),
// so they are printed, not bounded: the last test shows by order alone that he does not wait for the
// flood's queue, and bench/flood.js prints the figures on a quiet machine, where he waits less than 50 ms. What the
// flooder gets of his rate is counted by the next test, on a server whose clock it holds.
test('floods leave the server answering the others and its files small', {timeout: 120000}, async () => {
  const {phases, stored, files, accountsMade} = await runFloods({reports: 1000, print: console.log});
  const times = phases.flatMap((phase) => phase.times);
  assert.ok(times.every(Number.isFinite), 'every request of the other player was answered');
  console.log(`the other player's p99 of ${times.length} answers: ${percentile(times, 0.99).toFixed(1)} ms`);
  assert.ok(accountsMade <= 30, `${accountsMade} accounts`);
  assert.ok(stored.reports <= 1000, `${stored.reports} reports`);
  assert.ok(files < 50 * 1024 * 1024, `${files} bytes`);
});

// A flooder gets his burst at once and then his rate for each second of the server's clock, which stands still
// but where the test moves it: once his next request waits for the rate, all that could pass has, however slow
// the machine.
test('a client who floods gets his burst and then his rate by the server\'s clock, and no more', () =>
  withServer(
    async ({register, server}) => {
      const [RATE, BURST, MESSAGES] = [50, 120, 400];
      const flooder = await register('flooder');
      let answered = 0;
      flooder.socket.on('player_info', () => answered++);
      const clock = heldClock();
      try {
        // The burst comes back whole from the requests that registered him.
        clock.stand();
        clock.move((1000 * BURST) / RATE);
        for (let message = 0; message < MESSAGES; message++) flooder.socket.emit('player_info', {code: flooder.code});
        const passed = [];
        for (const [seconds, expected] of [[0, BURST], [1, BURST + RATE], [2, BURST + 3 * RATE]]) {
          clock.move(seconds * 1000);
          await until(() => (server.requestsWaitingForRate() > 0 && answered >= expected) || answered > expected);
          passed.push(answered);
        }
        clock.go();
        assert.deepEqual(passed, [BURST, BURST + RATE, BURST + 3 * RATE], 'answered at once, after a second and after two more');
      } finally {
        mock.restoreAll();
      }
    },
    {practice: false, messagesPerSecond: 50, messageBurst: 120},
  ));

// Whatever the machine's speed: one player's request does not wait for another's queue. The players are this
// process's, which a busy machine can hold off its core between a connection and its join past the server's
// short time for one: the server gives them all the time they take.
test('a quiet player goes before the queue of a busy one', {timeout: 60000}, async () => {
  const server = await startServer({firstRequestMilliseconds: 0}, {practice: false});
  try {
    const [busy, quiet] = await Promise.all([new Player(server.url).register('busy'), new Player(server.url).register('quiet')]);
    const order = [];
    busy.socket.on('get_system_time', ({id}) => order.push(`busy ${id}`));
    quiet.socket.on('get_system_time', () => order.push('quiet'));
    // More than a burst, so that most of them wait for the rate.
    const answering = new Promise((resolve) => busy.socket.once('get_system_time', resolve));
    for (let id = 0; id < 400; id++) busy.socket.emit('get_system_time', {id});
    await answering;
    await quiet.ask('get_system_time', {id: 0});
    await busy.socket.emitWithAck('barrier');
    assert.equal(order.filter((entry) => entry.startsWith('busy')).length, 400, 'the busy one is slowed, not dropped');
    const waitedLonger = order.slice(order.indexOf('quiet')).length - 1;
    assert.ok(waitedLonger >= 50, `only ${waitedLonger} of the busy one's requests were answered after the quiet one's`);
    busy.close();
    quiet.close();
  } finally {
    await server.stop();
  }
});
