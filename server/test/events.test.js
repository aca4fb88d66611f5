'use strict';
const assert = require('node:assert/strict');
const {test} = require('node:test');
const {withServer} = require('./harness');

const rotationOf = async (player) => player.ask('get_rotate_event_info', {});
const savedData = async (operator, code) => JSON.parse(JSON.parse(await operator('account', {text: code})).player.data);

test('the rotating event changes kind each week, ends on the operator\'s word and resets the progress once', () =>
  withServer(async ({connect, register, operator}) => {
    await operator('calendar', {text: '2030-03-04T10:00:00'});  // a Monday
    const player = await register('rotating');
    const first = await rotationOf(player);
    assert.equal(first.eventStatus, 1);
    assert.ok(Math.abs(first.endTime - first.timeServer - (6 * 24 + 14) * 3600 * 1000) < 2000);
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
    assert.ok(Math.abs(info.endTimeRemain - 3 * 24 * 3600) <= 2);
    assert.deepEqual([info.code, info.ticket, info.maxTicket, info.refillRemain, info.endTimeRemain],
      ['halloween', 5, 5, 0, info.endTimeRemain]);
    for (let left = 4; left >= 0; --left) assert.equal((await play()).ticket, left);
    assert.equal((await play()).status, 30);
    await operator('calendar', {text: '2030-03-04T11:30:00'});
    const refilled = (await detail()).info;
    assert.equal(refilled.ticket, 1);
    assert.ok(Math.abs(refilled.refillRemain - 1800) <= 2);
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
