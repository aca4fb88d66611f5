'use strict';
const assert = require('node:assert/strict');
const {test} = require('node:test');
const {withServer} = require('./harness');

const use = async (player, giftcode) => player.ask('giftcode', {giftcode, action: 'check'});

test('a gift code grants its items once to each player, while it lasts and has uses', () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-01-01T12:00:00'});
    await operator('giftcode', {text: 'SPRING2030', item: ['1:5000', '2:50', '31:20'], uses: '2', until: '2030-01-02T00:00:00'});
    await assert.rejects(operator('giftcode', {text: 'SPRING2030', item: ['1:1']}), /exists already/);
    await assert.rejects(operator('giftcode', {text: 'FOURITEMS', item: ['1:1', '2:1', '3:1', '4:1']}), /1 to 3/);
    const [first, second, third] = [await register('a'), await register('b'), await register('c')];

    const granted = await use(first, 'SPRING2030');
    assert.equal(granted.status, 0);
    assert.deepEqual(granted.data.items.map(({id, value}) => [id, value]), [[1, 5000], [2, 50], [31, 20]]);
    assert.equal((await use(first, 'SPRING2030')).status, 36);
    assert.equal((await use(first, 'spring2030')).status, 37);
    assert.equal((await use(second, 'SPRING2030')).status, 0);
    const usedUp = await use(third, 'SPRING2030');
    assert.deepEqual([usedUp.status, usedUp.message], [39, 'This gift code has been used up.']);

    await operator('giftcode', {text: 'WINTER2030', item: ['2:10'], uses: '10', until: '2030-01-02T00:00:00'});
    await operator('calendar', {text: '2030-01-03T12:00:00'});
    const expired = await use(third, 'WINTER2030');
    assert.deepEqual([expired.status, expired.message], [38, 'This gift code has expired.']);
  }));

test('an account that guesses codes is held back for a minute', () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-01-01T12:00:10'});
    await operator('giftcode', {text: 'REALCODE1', item: ['2:10'], uses: '5'});
    const [guesser, other] = [await register('guesser'), await register('other')];
    for (let i = 0; i < 5; ++i) assert.equal((await use(guesser, `GUESS${i}00`)).status, 37);
    assert.equal((await use(guesser, 'REALCODE1')).status, 40);
    assert.equal((await use(other, 'REALCODE1')).status, 0);
    await operator('calendar', {text: '2030-01-01T12:01:10'});
    assert.equal((await use(guesser, 'REALCODE1')).status, 0);
  }));
