'use strict';
const assert = require('node:assert/strict');
const {test, withServer} = require('./harness');

test('the server date follows its calendar, and the video limits come with the configuration', () =>
  withServer(async ({connect, operator}) => {
    await operator('calendar', {text: '2030-03-31T23:59:00'});
    const player = await connect();
    const config = player.last('client_config');
    const {timeServer, status} = await player.ask('get_system_date', {clientTime: 0});
    assert.equal(status, 0);
    assert.equal(new Date(timeServer).getDate(), 31);
    assert.deepEqual(
      [config.videoTopCountDown, config.videoTopMaxShownADay, config.videoGoldMaxShownADay],
      [3, 6, 3],
    );
  }));

test('achievement reports and ten-box openings are kept for their own player', async () =>
  withServer(async ({register, operator}) => {
    const [player, other] = [await register('player'), await register('other')];
    await player.ask('update_achievement', {index: 3, value: 120, sequence: 5});
    await player.ask('update_achievement', {index: 3, value: 180, sequence: 6});
    for (const bad of [{index: 0, value: 1}, {index: 16, value: 1}, {index: 2, value: -4}, {index: 'x'}])
      await player.ask('update_achievement', {...bad, sequence: 7});
    await player.ask('open_lucky_box_gold_x10', {clientTime: 1});
    await player.ask('open_lucky_box_gold_x10', {clientTime: 2});

    assert.deepEqual(JSON.parse(await operator('achievements', {text: String(player.code)})), {
      achievements: {3: 180},
      goldX10: 2,
    });
    assert.deepEqual(JSON.parse(await operator('achievements', {text: String(other.code)})), {
      achievements: {},
      goldX10: 0,
    });
    // A code that nobody has is no account without achievements.
    await assert.rejects(operator('achievements', {text: '12'}), /there is no account "12"/);
  }));

test('a guest cannot report', () =>
  withServer(async ({connect, register, operator}) => {
    const guest = await connect();
    await guest.ask('open_lucky_box_gold_x10', {});
    const player = await register('player');
    assert.equal(JSON.parse(await operator('achievements', {text: String(player.code)})).goldX10, 0);
  }));
