'use strict';
const assert = require('node:assert/strict');
const {test} = require('node:test');
const {runFloods} = require('../bench/flood');
const {Player, percentile, startServer} = require('../bench/common');

// The floods of bench/flood.js, with fewer reports so that they take seconds. The flooder gains nothing and
// the files stay small. The other player's times depend on the machine (other tests run beside this one),
// so they are printed, not bounded: the next test shows by order alone that he does not wait for the
// flood's queue, and bench/flood.js prints the figures on a quiet machine, where he waits less than 50 ms.
test('floods leave the server answering the others and its files small', {timeout: 120000}, async () => {
  const {phases, stored, files, accountsMade} = await runFloods({reports: 1000, print: console.log});
  const times = phases.flatMap((phase) => phase.times);
  assert.ok(times.every(Number.isFinite), 'every request of the other player was answered');
  console.log(`the other player's p99 of ${times.length} answers: ${percentile(times, 0.99).toFixed(1)} ms`);
  // The flooder gets its burst and its rate, and no more.
  const {answered, seconds} = phases[0];
  assert.ok(answered <= 120 + 50 * seconds + 10, `${answered} answers in ${seconds} s`);
  assert.ok(accountsMade <= 30, `${accountsMade} accounts`);
  assert.ok(stored.reports <= 1000, `${stored.reports} reports`);
  assert.ok(files < 50 * 1024 * 1024, `${files} bytes`);
});

// Whatever the machine's speed: one player's request does not wait for another's queue.
test('a quiet player goes before the queue of a busy one', {timeout: 60000}, async () => {
  const server = await startServer({}, {practice: false});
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
