'use strict';
const assert = require('node:assert/strict');
const {once} = require('node:events');
const {test} = require('node:test');
const {withServer} = require('./harness');

const NO_PILOTS = {practice: false};

// Runs `body` with console.error's lines gathered, and returns them.
async function logOf(body) {
  const lines = [];
  const error = console.error;
  console.error = (...parts) => lines.push(parts.join(' '));
  try {
    await body();
  } finally {
    console.error = error;
  }
  return lines;
}

test('unknown events from a guest are logged as a short prefix, a few of them, and counted', () =>
  withServer(async ({connect, server}) => {
    const guest = await connect();
    const lines = await logOf(async () => {
      for (let event = 0; event < 40; event++) guest.socket.emit(`${event}`.padEnd(4000, 'x'), {});
      await guest.settle();
      const closed = once(server, 'disconnect');
      guest.socket.disconnect();
      await closed;
    });
    const named = lines.filter((line) => line.startsWith('no feature handles'));
    assert.equal(named.length, 20);
    assert.ok(named.every((line) => line.length < 200), `a line of ${Math.max(...named.map((line) => line.length))} characters`);
    assert.ok(lines.some((line) => /closed after 20 more bad requests/.test(line)), lines.slice(-2).join('\n'));
  }, NO_PILOTS));

test('one address keeps only so many connections open', () =>
  withServer(
    async ({connect, server}) => {
      const open = [await connect(), await connect(), await connect()];
      const refused = await logOf(() => assert.rejects(connect()));
      assert.equal(refused.filter((line) => line.startsWith('refusing connections')).length, 1);
      assert.ok(open.every((player) => player.socket.connected));
      const closed = once(server, 'disconnect');
      open[0].socket.disconnect();
      await closed;
      await (await connect()).settle();
    },
    {...NO_PILOTS, connectionsPerAddress: 3},
  ));

test('refused achievements are counted, and only the first few logged', () =>
  withServer(async ({register, server, operator}) => {
    const player = await register('device');
    const lines = await logOf(async () => {
      for (let index = 100; index < 140; index++) player.socket.emit('update_achievement', {index, value: 1, sequence: 1});
      player.socket.emit('update_achievement', {index: 2, value: 7, sequence: 1});
      await player.settle();
      const closed = once(server, 'disconnect');
      player.socket.disconnect();
      await closed;
    });
    assert.equal(lines.filter((line) => line.includes('update_achievement')).length, 20);
    assert.ok(lines.some((line) => /closed after 20 more bad requests/.test(line)), lines.slice(-2).join('\n'));
    assert.equal(player.last('update_achievement'), undefined, 'nothing is answered');
    assert.deepEqual(JSON.parse(await operator('achievements', {text: player.code})).achievements, {2: 7});
  }, NO_PILOTS));
