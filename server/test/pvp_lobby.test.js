'use strict';
const assert = require('node:assert/strict');
const {mock} = require('node:test');
const {MATCH_WAITS, encodedDuring, test, waitFor, withServer} = require('./harness');

test('a season that is over pays its players once, by the league they ended it in, in the PvP scene', () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-03-10T10:00:00'});
    const a = await register('device-season');
    await a.upload(2, {name: 'Season', gold: 1000});
    const idle = await register('device-idle');
    await a.ask('find_opponent', {goldBet: 100, spaceship: 1, waveCacheIndex: 0, waveCacheData: '', type: 0});
    await waitFor(a, 'wait_for_ready');
    await a.ask('player_ready', {});
    await waitFor(a, 'end_game');

    // Within the season nothing is owed.
    a.received = [];
    a.socket.emit('scene_loaded', {sceneIndex: 3});
    await a.settle();
    assert.equal(a.last('pvp_session_rewarded_info'), undefined);
    assert.equal((await a.ask('pvp_session_rewarded_claim', {})).status, 2);

    await operator('calendar', {text: '2030-04-02T10:00:00'});
    a.received = [];
    a.socket.emit('scene_loaded', {sceneIndex: 3});
    const reward = await waitFor(a, 'pvp_session_rewarded_info');
    assert.deepEqual([reward.status, reward.gold, reward.gem, reward.card], [0, 5000, 10, 5]);
    // Another scene, or a player who did not play, hears nothing.
    idle.socket.emit('scene_loaded', {sceneIndex: 3});
    a.socket.emit('scene_loaded', {sceneIndex: 4});
    await Promise.all([idle.settle(), a.settle()]);
    assert.equal(idle.last('pvp_session_rewarded_info'), undefined);
    assert.equal(a.received.filter(({event}) => event === 'pvp_session_rewarded_info').length, 1);

    assert.equal((await a.ask('pvp_session_rewarded_claim', {})).status, 0);
    assert.equal((await a.ask('pvp_session_rewarded_claim', {})).status, 2);
    a.received = [];
    a.socket.emit('scene_loaded', {sceneIndex: 3});
    await a.settle();
    assert.equal(a.last('pvp_session_rewarded_info'), undefined);
  }, {pvpSearchSeconds: 1, pvpMatchSeconds: 2, practicePilots: 10}));

test('a waiting search is offered to online friends; one takes it at the stake and the others hear it is gone', () =>
  withServer(async ({register, server}) => {
    const made = [];
    for (const name of ['wa', 'wb', 'wc', 'wd']) {
      const player = await register(`device-${name}`);
      await player.upload(2, {name, gold: name === 'wd' ? 10 : 1000});
      made.push(player);
    }
    const [waiter, taker, other, poor] = made;
    const since = server.calendar.now();
    for (const friend of [taker, other, poor])
      server.db.prepare('INSERT INTO friends VALUES (?, ?, ?), (?, ?, ?)').run(waiter.code, friend.code, since, friend.code, waiter.code, since);

    const search = {goldBet: 100, spaceship: 1, waveCacheIndex: 2, waveCacheData: '1', type: 0};
    // The offer is written once for all the friends told.
    let offer;
    const written = await encodedDuring(async () => {
      assert.equal((await waiter.ask('find_opponent', search)).status, 2);
      offer = await waitFor(taker, 'opponent_finding_notify');
      await waitFor(other, 'opponent_finding_notify');
      await poor.settle();
    });
    assert.equal(written('opponent_finding_notify'), 1);
    assert.deepEqual([offer.flag, offer.gold, offer.type, offer.player.code], [0, 100, 0, waiter.code]);
    // A friend without the stake hears nothing; a token that was not offered to him is refused.
    assert.equal(poor.last('opponent_finding_notify'), undefined);
    assert.equal((await poor.ask('confirm_opponent_finding_notify', {confirm: 0, token: offer.token, type: 0})).status, 3);

    const answer = await taker.ask('confirm_opponent_finding_notify',
      {confirm: 0, gold: 100, token: offer.token, spaceship: 1, waveCacheIndex: 1, waveCacheData: '', type: 0});
    assert.equal(answer.status, 5);
    for (const player of [waiter, taker]) {
      const found = await waitFor(player, 'find_opponent', ({status}) => status === 0);
      assert.equal(found.bet, 100);
      await waitFor(player, 'wait_for_ready');
    }
    const gone = await waitFor(other, 'opponent_finding_notify', ({flag}) => flag === 1);
    assert.equal(gone.token, offer.token);
    assert.equal((await other.ask('confirm_opponent_finding_notify', {confirm: 0, token: offer.token, type: 0})).status, 3);
  }, {practice: false, ...MATCH_WAITS}));

// A friend's game takes the refusal's words as they come: a tournament offer taken without tickets is refused with
// status 1 and why, and the search waits on for another. Nothing was taken: the offer stands on the friend's other
// device, and he takes it once he holds a ticket.
test('a tournament offer taken by a friend without tickets is refused with the reason, and stands', () =>
  withServer(async ({register, server, operator}) => {
    await operator('tournament', {text: 'open', days: '2'});
    const [waiter, friend] = [await register('device-offering'), await register('device-ticketless')];
    for (const player of [waiter, friend]) await player.upload(2, {name: 'P', gold: 1000});
    const otherDevice = await register('device-ticketless');
    const since = server.calendar.now();
    server.db.prepare('INSERT INTO friends VALUES (?, ?, ?), (?, ?, ?)').run(waiter.code, friend.code, since, friend.code, waiter.code, since);
    await operator('tournament', {text: 'tickets', to: friend.code, tickets: '0'});
    assert.equal((await waiter.ask('find_opponent', {goldBet: 0, spaceship: 1, waveCacheIndex: 0, waveCacheData: '', type: 1})).status, 2);
    const offer = await waitFor(friend, 'opponent_finding_notify');
    const answer = await friend.ask('confirm_opponent_finding_notify',
      {confirm: 0, gold: 0, token: offer.token, spaceship: 1, waveCacheIndex: 0, waveCacheData: '', type: 1});
    assert.deepEqual([answer.status, answer.message, answer.type], [1, 'You have no tickets left.', 1]);
    assert.ok(server.pvp.searches.has(Number(waiter.code)), 'the search waits on');
    await otherDevice.settle();
    assert.deepEqual(otherDevice.received.filter(({event}) => event === 'opponent_finding_notify').map(({fields}) => fields.flag), [0]);
    await operator('tournament', {text: 'tickets', to: friend.code, tickets: '1'});
    const again = await friend.ask('confirm_opponent_finding_notify',
      {confirm: 0, gold: 0, token: offer.token, spaceship: 1, waveCacheIndex: 0, waveCacheData: '', type: 1});
    assert.equal(again.status, 5);
  }, {practice: false, ...MATCH_WAITS}));

test('a search called off at once is offered to no friend, and one that waits is', () =>
  withServer(async ({register, server}) => {
    const made = [];
    for (const name of ['quick', 'patient', 'friend']) {
      const player = await register(`device-${name}`);
      await player.upload(2, {name, gold: 1000});
      made.push(player);
    }
    const since = server.calendar.now();
    for (const searcher of made.slice(0, 2)) {
      server.db.prepare('INSERT INTO friends VALUES (?, ?, ?), (?, ?, ?)').run(searcher.code, made[2].code, since, made[2].code, searcher.code, since);
    }
    const search = {goldBet: 0, spaceship: 1, waveCacheIndex: 2, waveCacheData: '1', type: 0};
    // The offers' second is held, so that the first search is called off before it ends however long a busy
    // machine takes between the two requests.
    mock.timers.enable({apis: ['setTimeout']});
    try {
      assert.equal((await made[0].ask('find_opponent', search)).status, 2);
      await made[0].ask('cancel_find_opponent', {type: 0});
      assert.equal((await made[1].ask('find_opponent', search)).status, 2);
      mock.timers.tick(1000);
    } finally {
      mock.timers.reset();
    }
    await waitFor(made[2], 'opponent_finding_notify');
    assert.deepEqual(made[2].received.filter(({event}) => event === 'opponent_finding_notify').map(({fields}) => fields.player?.code), [made[1].code]);
  }, {practice: false, ...MATCH_WAITS}));

test('the live score of 2v2 lists the rooms being played and pushes their changes', () =>
  withServer(async ({register, server}) => {
    const all = [];
    for (let at = 0; at < 5; at++) {
      const player = await register(`device-live-${at}`);
      await player.upload(2, {name: `L${at}`, gold: 1000});
      all.push(player);
    }
    const watcher = all.pop();
    assert.deepEqual((await watcher.ask('live_score_join', {type: 2})).roomDatas, []);
    const search = {goldBet: 200, spaceship: 1, waveCacheIndex: 3, waveCacheData: '1'};
    for (const player of all) await player.ask('coop_pvp_matching', search);
    await Promise.all(all.map((player) => waitFor(player, 'coop_pvp_room_info', ({data}) => data.state === 1)));
    for (const player of all) player.socket.emit('coop_pvp_player_ready', {});
    const started = (await waitFor(all[0], 'coop_pvp_room_info', ({data}) => data.state === 2)).data;
    const listed = (await watcher.ask('live_score_join', {type: 2})).roomDatas;
    assert.deepEqual(listed.map(({id, state}) => [id, state]), [[started.id, 2]]);
    assert.equal(listed[0].teams.length, 2);
    server.emit('coop_team_score', started.id, 0, 900);
    const scored = await waitFor(watcher, 'live_score', ({roomData}) => roomData?.teams[0].score === 900);
    assert.equal(scored.type, 2);
    // A room's changes come at most once a second, the latest as the second ends: each enemy's death of a burst
    // sent the watcher the whole room again.
    watcher.received = [];
    for (let score = 901; score <= 950; score++) server.emit('coop_team_score', started.id, 0, score);
    await waitFor(watcher, 'live_score', ({roomData}) => roomData?.teams[0].score === 950);
    const burst = watcher.received.filter(({event}) => event === 'live_score').map(({fields}) => fields.roomData.teams[0].score);
    assert.ok(burst.length <= 2 && burst.at(-1) === 950, `${burst.length} pushes of a burst: ${burst}`);
    await watcher.ask('live_score_leave', {type: 2});
    watcher.received = [];
    server.emit('coop_team_score', started.id, 1, 100);
    await watcher.settle();
    assert.equal(watcher.last('live_score'), undefined);
  }, {practice: false, ...MATCH_WAITS}));
