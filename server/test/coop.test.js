'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const Database = require('better-sqlite3');
const {mock} = require('node:test');
const {Session} = require('../lib/session');
const {MATCH_WAITS, encodedDuring, heldClock, moveCalendar, owedAtPvpScene, players, test, until, waitFor, withServer} = require('./harness');

const search = {goldBet: 200, spaceship: 1, waveCacheIndex: 0, waveCacheData: '1,2,3'};

const roomIn = (player, state) => waitFor(player, 'coop_pvp_room_info', ({data}) => data.state === state);
const statesSeen = (player) => player.received.filter(({event}) => event === 'coop_pvp_room_info').map(({fields}) => fields.data.state);

// Everyone in the room says ready, and the match starts for all.
async function fly(room, all) {
  for (const player of all) player.socket.emit('coop_pvp_player_ready', {});
  return Promise.all(all.map((player) => roomIn(player, 2)));
}

const teamsOf = ({data}) => data.teams.map((team) => team.members.map((member) => member.player.code));

test('four players fill a room of two teams, go through each state once and all see the same result', () =>
  withServer(async ({register, server, operator}) => {
    const all = await players(register, 4);
    const [a] = all;
    assert.equal((await a.ask('coop_pvp_matching', {...search, goldBet: 2000})).status, 1, 'a stake above the gold');
    for (const player of all) assert.equal((await player.ask('coop_pvp_matching', search)).status, 0);
    const ready = await Promise.all(all.map((player) => roomIn(player, 1)));
    // The same search asked again is answered as the first, as a game whose answer was lost asks; one at another
    // stake is a second search.
    assert.equal((await a.ask('coop_pvp_matching', {...search, goldBet: 1000})).status, 2, 'a second search');
    assert.deepEqual(ready.map(teamsOf), Array(4).fill([[all[0].code, all[1].code], [all[2].code, all[3].code]]));
    // The first who proposed a wave set of his league chose the waves.
    assert.deepEqual([ready[3].data.waveCacheIndex, ready[3].data.waveCacheData], [0, '1,2,3']);
    const id = ready[0].data.id;
    const seen = server.coopRooms.roomOfCode(a.code);
    assert.deepEqual([seen.id, seen.state, seen.teams, [...seen.practice]], [id, 1, teamsOf(ready[0]).map((t) => t.map(Number)), []]);

    const watcher = (await players(register, 5)).at(-1);
    assert.deepEqual((await watcher.ask('live_score_join', {type: 2})).roomDatas, []);
    await fly(ready[0], all);
    // A room that started after the watcher's list is no news to him; asked again, the list holds it, and he follows
    // its scores.
    await watcher.settle();
    assert.equal(watcher.last('live_score'), undefined, 'a room that his list does not hold');
    assert.deepEqual((await watcher.ask('live_score_join', {type: 2})).roomDatas.map(({id}) => id), [id]);
    let ends;
    const encoded = await encodedDuring(async () => {
      server.emit('coop_team_score', id, 0, 900, {[all[0].code]: 500, [all[1].code]: 400});
      server.emit('coop_team_score', id, 1, 700);
      server.emit('coop_team_score', 'another room', 1, 99999);
      await operator('time-out', {text: 'matches'});
      ends = await Promise.all(all.map((player) => roomIn(player, 3)));
    });
    assert.equal(encoded('coop_pvp_room_info', ({data}) => data.state === 3), 1, 'the room written once for its four players');
    for (const end of ends) {
      assert.deepEqual(end.data.teams.map(({score, result, reason}) => [score, result, reason]), [[900, 1, 0], [700, -1, 0]]);
      assert.deepEqual(end.data.teams[0].members.map(({score, seasonScoreRewards}) => [score, seasonScoreRewards]), [[500, 40], [400, 40]]);
      assert.equal(end.data.teams[1].members[0].seasonScoreRewards, 0, 'a loss takes nothing below zero');
    }
    await waitFor(watcher, 'live_score', ({roomData}) => roomData?.state === 3);
    const pushed = watcher.received.filter(({event}) => event === 'live_score').map(({fields}) => fields.roomData);
    assert.deepEqual(pushed.at(0).teams.map(({score}) => score), [900, 0]);
    assert.equal(pushed.at(-1).state, 3);
    for (const player of all) {
      const counts = [0, 1, 2, 3, 4].map((state) => statesSeen(player).filter((one) => one === state).length);
      assert.ok(counts[1] <= 1 && counts[2] <= 1 && counts[4] === 0, `states ${statesSeen(player)}`);
    }
    const winner = (await a.ask('player_info', {code: a.code})).player;
    assert.deepEqual(winner.pvP2vs2SeasonData, {chestName: '', score: 40, win: 1, lose: 0});
    assert.equal(server.coopRooms.roomOfCode(a.code), undefined);
  }, {practice: false, ...MATCH_WAITS}));

// A player flying a room beside its practice pilots from 10:00 on the calendar, and another who watches.
async function flyingBesidePilots(register, operator) {
  await operator('calendar', {text: '2030-03-09T10:00:00'});
  const [a, watcher] = await players(register, 2);
  await a.ask('coop_pvp_matching', search);
  await operator('time-out', {text: 'searches'});
  await fly(await roomIn(a, 1), [a]);
  return [a, watcher];
}

// A's search filled by practice pilots and its match started: the room as it was found.
async function readyBesidePilots(a, operator) {
  a.received = [];
  await a.ask('coop_pvp_matching', search);
  await operator('time-out', {text: 'searches'});
  const ready = await roomIn(a, 1);
  await a.ask('coop_pvp_player_ready', {});
  await roomIn(a, 2);
  return ready;
}

// ... and flown to a win of his team at the match's time-out: the ended room.
async function winBesidePilots(a, server, operator) {
  const ready = await readyBesidePilots(a, operator);
  server.emit('coop_team_score', ready.data.id, 0, 10);
  await operator('time-out', {text: 'matches'});
  return roomIn(a, 3);
}

// The end of a 2v2 match whose message is lost with a member's connection, in the moment after the settlement,
// comes again when his PvP scene next loads, as the ended room, until his result screen has loaded: his game pays
// the stake back, and credits the event's medals of a win or a loss, from that screen.
test("a 2v2 end lost with the connection of a member who flew to it comes again at his PvP scene, until his result screen shows it", () =>
  withServer(async ({register, connect, server, operator}) => {
    const rows = [{name: 'a win', winner: 0}, {name: 'a loss', winner: 1}, {name: 'a win without a stake', winner: 0, goldBet: 0}];
    for (const {name, winner, goldBet = search.goldBet} of rows) {
      const [lost, teammate] = await players(register, 2);
      for (const player of [lost, teammate]) await player.ask('coop_pvp_matching', {...search, goldBet});
      await operator('time-out', {text: 'searches'});
      const ready = await Promise.all([lost, teammate].map((player) => roomIn(player, 1)));
      await fly(ready[0], [lost, teammate]);
      server.emit('coop_team_score', ready[0].data.id, winner, 900);
      const session = server.online(Number(lost.code)).find(({connectionId}) => connectionId === lost.socket.id);
      const send = Session.sendToAll;
      mock.method(Session, 'sendToAll', (sessions, event, fields, options) => {
        const ended = event === 'coop_pvp_room_info' && fields.data.state === 3 && sessions.includes(session);
        // Lost on its way, the connection gone just after.
        if (ended) setImmediate(() => session.close());
        return send.call(Session, ended ? sessions.filter((one) => one !== session) : sessions, event, fields, options);
      });
      try {
        await operator('time-out', {text: 'matches'});
        await roomIn(teammate, 3);
        await until(() => lost.ended);
      } finally {
        mock.restoreAll();
      }

      const again = await connect();
      assert.equal((await again.ask('validate_token', {token: lost.token, code: lost.code})).status, 0, name);
      const toldAt = async (sceneIndex) => {
        again.received = [];
        await again.ask('scene_loaded', {sceneIndex});
        return again.received.find(({event}) => event === 'coop_pvp_room_info')?.fields;
      };
      const first = await toldAt(3);
      assert.deepEqual([first?.data.id, first?.data.state], [ready[0].data.id, 3], name);
      assert.deepEqual(first.data.teams.map(({result}) => result), winner === 0 ? [1, -1] : [-1, 1], name);
      assert.equal(await toldAt(4), undefined, name);
      assert.equal(await toldAt(3), undefined, `${name}, once its result screen has loaded`);
      for (const player of [again, teammate]) player.socket.disconnect();
    }
  }, {practice: true, ...MATCH_WAITS}));

// A running room whose players have all gone, beside its practice pilots, is destroyed: its last push to the live
// score says so with the time that its clock had left, not the whole match's.
test('a running room left by all its players reaches the live score as gone, with the time it had left', () =>
  withServer(async ({register, operator}) => {
    const [a, watcher] = await flyingBesidePilots(register, operator);
    await watcher.ask('live_score_join', {type: 2});
    await operator('calendar', {text: '2030-03-09T10:01:40'});
    assert.equal((await a.ask('coop_pvp_player_out', {})).status, 5);
    const gone = await waitFor(watcher, 'live_score', ({roomData}) => roomData?.state === 4);
    assert.ok(gone.roomData.remainTime <= 500, `${gone.roomData.remainTime} s left of ${gone.roomData.playTime}`);
  }, {...MATCH_WAITS}));

test('a 2v2 live score shows the time that its match has left when the calendar is set back under it, and at its end', () =>
  withServer(async ({register, operator}) => {
    const [a, watcher] = await flyingBesidePilots(register, operator);
    const rows = [
      ['2030-03-09T10:00:20', 580],
      // A day back: the match has still played its 20 s.
      ['2030-03-08T10:00:20', 580],
      ['2030-03-08T10:00:30', 570],
    ];
    for (const [time, left] of rows) {
      await operator('calendar', {text: time});
      const [room] = (await watcher.ask('live_score_join', {type: 2})).roomDatas;
      assert.equal(room.remainTime, left, `at ${time}`);
    }
    assert.equal((await a.ask('coop_pvp_player_out', {})).status, 5);
    const gone = await waitFor(watcher, 'live_score', ({roomData}) => roomData?.state === 4);
    assert.equal(gone.roomData.remainTime, 570, 'when its last player left');
  }, {...MATCH_WAITS}));

// A step of the server's clock is no time played: on a server that runs by the machine's clock, neither the
// operator's setting of the calendar nor a step of the machine's clock plays a running match's seconds, which the
// live score shows left, and against which the scores are held. The process's own clock stands meanwhile; the
// watcher connects again after the machine's step, since its ping would end on a clock that jumped.
test('a 2v2 live score shows the time that its match has left across a step of the clock forward', () =>
  withServer(async ({register, operator}) => {
    const clock = heldClock();
    try {
      clock.stand();
      const [, watcher] = await flyingBesidePilots(register, operator);
      const left = async (one) => (await one.ask('live_score_join', {type: 2})).roomDatas[0].remainTime;
      assert.equal(await left(watcher), 600);
      await operator('calendar', {text: '2030-03-09T10:05:00'});
      assert.equal(await left(watcher), 600, 'the operator set the calendar');
      const wall = Date.now;
      mock.method(Date, 'now', () => wall() + 300000);
      assert.equal(await left(await register('another watcher')), 600, 'the machine\'s clock stepped');
      clock.move(20000);
      assert.equal(await left(await register('a third watcher')), 580, 'twenty seconds later');
    } finally {
      mock.restoreAll();
    }
  }, {...MATCH_WAITS, stillCalendar: false}));

// A search whose answer was lost after the server began it, as the game settles it. Asked for again, the
// pilot's own search, alone and at its stake, is answered as the first time and keeps him once in his room; a
// search of another stake, or one with a teammate, is refused as a second search is. Stopped after three others
// filled his room, as a late answer that finds him in a level stops it, he leaves the room as a member who
// leaves before the fight: the others hear who left and that the room has gone, and none waits for his ship.
// Stopped once the match runs, from a game that never flew it, he leaves it as a leaver does: the others hear
// who left, the match ends if his team is gone, and he loses it whatever his teammate does alone.
const searchAlone = ([a]) => a.ask('coop_pvp_matching', search);
const askedAgain = (repeat, status) => async ({all: [a], server}) => {
  const first = server.coopRooms.roomOfCode(a.code);
  a.received = [];
  assert.equal((await a.ask('coop_pvp_matching', repeat)).status, status);
  if (status === 0) assert.deepEqual((await roomIn(a, 0)).data.players.map(({player}) => player.code), [a.code]);
  assert.deepEqual(server.coopRooms.roomOfCode(a.code), first, 'the search stays as it began');
};
const stoppedInFullRoom = async ({all, server, operator}) => {
  const [a, ...others] = all;
  for (const player of others) player.received = [];
  assert.equal((await a.ask('coop_pvp_stop_matching', {})).status, 0);
  assert.deepEqual(statesSeen(a), [], 'the one who stopped hears nothing of the room');
  for (const player of others) {
    await player.settle();
    const out = player.last('coop_pvp_player_out');
    assert.deepEqual([out?.status, out?.player.code], [0, a.code], 'told who left before the fight');
    assert.deepEqual(statesSeen(player), [4], 'told that the room has gone');
  }
  assert.equal(await operator('time-out', {text: 'ready'}), '0 ready timed out', 'no room waits for its ships');
  for (const player of all) assert.equal(server.coopRooms.roomOfCode(player.code), undefined);
  assert.equal((await others[0].ask('coop_pvp_matching', search)).status, 0, 'the others may search again');
};
const stoppedInRunningMatch = (teammateLeft) => async ({all, server, operator}) => {
  const [a, b, ...rivals] = all;
  await operator('coop-season', {to: a.code, points: '500'});
  const {id} = server.coopRooms.roomOfCode(a.code);
  if (teammateLeft) await b.ask('coop_pvp_player_out', {});
  const told = teammateLeft ? rivals : [b, ...rivals];
  for (const player of told) {
    await player.settle();
    player.received = [];
  }
  assert.equal((await a.ask('coop_pvp_stop_matching', {})).status, 0);
  assert.equal(a.last('coop_pvp_player_out'), undefined, 'the one who stopped hears nothing of the match');
  for (const player of told) {
    await player.settle();
    const out = player.last('coop_pvp_player_out');
    assert.deepEqual([out?.status, out?.player.code], [0, a.code], 'told who left the match');
  }
  assert.equal(server.coopRooms.roomOfCode(a.code), undefined, 'out of the match');
  if (!teammateLeft) {
    assert.equal(server.coopRooms.roomOfCode(b.code)?.state, 2, 'his teammate flies on alone');
    server.emit('coop_team_score', id, 0, 900);
    assert.equal(await operator('time-out', {text: 'matches'}), '1 match timed out');
  }
  const {data} = await roomIn(rivals[0], 3);
  const [result, reason] = teammateLeft ? [-1, 2] : [1, 0];
  assert.deepEqual([data.teams[0].result, data.teams[0].reason], [result, reason]);
  const [left] = data.teams[0].members;
  assert.deepEqual([left.player.code, left.state, left.seasonScoreRewards], [a.code, 4, -10], 'a leaver loses');
  const {score, win, lose} = (await a.ask('player_info', {code: a.code})).player.pvP2vs2SeasonData;
  assert.deepEqual([score, win, lose], [490, 0, 1]);
};
const fillRoom = async (all) => {
  for (const player of all) await player.ask('coop_pvp_matching', search);
  return Promise.all(all.map((player) => roomIn(player, 1)));
};
const flyRoom = async (all) => fly(await fillRoom(all), all);
for (const [lost, begin, settle] of [
  ['asked for again alone at its stake, is answered 0', searchAlone, askedAgain(search, 0)],
  ['asked for again at another stake, is answered 2', searchAlone, askedAgain({...search, goldBet: 1000}, 2)],
  ['asked for again with an invited teammate, is answered 2', async ([a, b]) => {
    await a.ask('coop_pvp_invite', {...search, code: b.code});
    await waitFor(b, 'coop_pvp_invite', ({status}) => status === 3);
    await b.ask('coop_pvp_confirm', {...search, code: a.code, confirm: 0});
  }, askedAgain(search, 2)],
  ['stopped after its room filled, takes its pilot out of the room', fillRoom, stoppedInFullRoom],
  ['stopped once its match runs, takes its pilot out of the match', flyRoom, stoppedInRunningMatch(false)],
  ['stopped once its match runs, after his teammate left, ends it', flyRoom, stoppedInRunningMatch(true)],
]) {
  test(`a search whose answer was lost, ${lost}`, () =>
    withServer(async ({register, server, operator}) => {
      const all = await players(register, 4);
      await begin(all);
      await settle({all, server, operator});
    }, {practice: false, ...MATCH_WAITS}));
}

test('practice pilots fill a missing team and a missing teammate, and the relay sees them', () =>
  withServer(async ({register, server, operator}) => {
    const [a] = await players(register, 1);
    await a.ask('coop_pvp_matching', {...search, waveCacheIndex: 12});
    assert.equal((await roomIn(a, 0)).data.players.length, 1);
    await operator('time-out', {text: 'searches'});
    const ready = await roomIn(a, 1);
    assert.equal(teamsOf(ready)[0][0], a.code);
    assert.deepEqual(teamsOf(ready).map((team) => team.length), [2, 2]);
    // A proposal outside the wave sets is not flown: the games fly their own league's.
    assert.deepEqual([ready.data.waveCacheIndex, ready.data.waveCacheData], [0, '']);
    const seen = server.coopRooms.roomOfCode(a.code);
    assert.equal(seen.practice.size, 3);
    assert.ok(seen.teams.flat().filter((code) => code !== Number(a.code)).every((code) => seen.practice.has(code)));
    // The pilots are ready at once: one ready starts the match.
    await a.ask('coop_pvp_player_ready', {});
    await roomIn(a, 2);
    // A player whose team has died loses at once.
    await a.ask('coop_pvp_player_died', {});
    assert.equal((await waitFor(a, 'coop_pvp_player_died')).code, a.code);
    server.emit('coop_team_score', ready.data.id, 0, 5000);
    await operator('time-out', {text: 'matches'});
    const end = await roomIn(a, 2 + 1);
    // His practice teammate flies on, so the clock ends the match, by the team scores.
    assert.deepEqual(end.data.teams.map(({result}) => result), [1, -1]);
  }, MATCH_WAITS));

test("the operator's time-out of the searches ends them now: two who search together meet two practice pilots", () =>
  withServer(async ({register, server, operator}) => {
    const [a, b] = await players(register, 2);
    for (const player of [a, b]) await player.ask('coop_pvp_matching', search);
    assert.equal(await operator('time-out', {text: 'searches'}), '1 search timed out');
    const ready = await Promise.all([a, b].map((player) => roomIn(player, 1)));
    assert.deepEqual(ready.map((room) => teamsOf(room)[0]), [[a.code, b.code], [a.code, b.code]]);
    assert.equal(server.coopRooms.roomOfCode(a.code).practice.size, 2);
    assert.equal(await operator('time-out', {text: 'searches'}), '0 searches timed out');
  }, {...MATCH_WAITS}));

// An invitation ends with either side's connection, or with its time: the other side, or both, hear it lapse,
// and an answer after it finds none. The lapse names its inviter, so that a game closes only the invitation
// that lapsed, and not another's that it shows.
test('an invitation whose player has gone or whose time has run lapses for the other side, naming its inviter', () =>
  withServer(async ({register, operator}) => {
    for (const gone of ['inviter', 'invited', 'nobody']) {
      const [a, b] = [await register(`${gone}-a`), await register(`${gone}-b`)];
      for (const player of [a, b]) await player.upload(2, {name: 'P', gold: 1000});
      assert.equal((await a.ask('coop_pvp_invite', {...search, code: b.code})).status, 2);
      await waitFor(b, 'coop_pvp_invite', ({status}) => status === 3);
      const told = {inviter: [b], invited: [a], nobody: [a, b]}[gone];
      for (const player of told) player.received = [];
      if (gone === 'nobody') await operator('time-out', {text: 'invitations'});
      else (gone === 'inviter' ? a : b).socket.disconnect();
      for (const player of told) {
        const lapse = await waitFor(player, 'coop_pvp_invite', ({status}) => status === 9);
        assert.equal(lapse.code, a.code, `${gone}: the lapse names its inviter`);
      }
      if (gone !== 'invited') assert.equal((await b.ask('coop_pvp_confirm', {...search, code: a.code, confirm: 0})).status, 6);
    }
  }, {...MATCH_WAITS}));

// A connection that comes to play another account, as by a second login, leaves the old one as a disconnection
// would when no other game of it is online: its room is nobody's to join, and its invitations lapse at once.
test('the room and the invitations of an account go with its last connection, when that comes to play another', () =>
  withServer(async ({register}) => {
    const rows = [
      ['a search', (mover) => mover.ask('coop_pvp_matching', search), async (other) => {
        await other.ask('coop_pvp_matching', search);
        const {data} = await roomIn(other, 0);
        assert.deepEqual(data.players.map(({player}) => player.code), [other.code], 'the other searcher is alone');
        await other.ask('coop_pvp_stop_matching', {});
      }],
      ...['inviter', 'invited'].map((gone) => [`an invitation, its ${gone}`, async (mover, other) => {
        const [inviter, invited] = gone === 'inviter' ? [mover, other] : [other, mover];
        assert.equal((await inviter.ask('coop_pvp_invite', {...search, code: invited.code})).status, 2);
        await waitFor(invited, 'coop_pvp_invite', ({status}) => status === 3);
        other.received = [];
      }, async (other) => {
        await other.settle();
        assert.equal(other.last('coop_pvp_invite')?.status, 9, 'the invitation lapsed');
      }]),
    ];
    for (const [name, leave, check] of rows) {
      const [mover, other] = [await register(`${name} mover`), await register(`${name} other`)];
      for (const player of [mover, other]) await player.upload(2, {name: 'P', gold: 1000});
      await leave(mover, other);
      const left = mover.code;
      assert.notEqual((await mover.ask('get_token', {deviceId: `${name} elsewhere`})).code, left, name);
      await check(other).catch((error) => assert.fail(`${name}: ${error.message}`));
    }
  }, {practice: false, ...MATCH_WAITS}));

// An invitation lapses at once for the invited when its inviter's last game goes, but keeps its pair's place for
// the rest of its time: an inviter who swapped between two accounts on one connection, or came back, would
// otherwise send the same player an invitation and its lapse at each swap, at his own rate, each with his
// entry, and each lapse closes whatever invitation that player's game shows. One whose invited went may invite
// him again once he is back.
test('an inviter who leaves invites the same player again only once the invitation would have lapsed', () =>
  withServer(async ({register, operator}) => {
    const [inviter, invited] = [await register('inviter'), await register('invited')];
    for (const player of [inviter, invited]) await player.upload(2, {name: 'P', gold: 1000});
    const invite = () => inviter.ask('coop_pvp_invite', {...search, code: invited.code}).then(({status}) => status);
    assert.equal(await invite(), 2);
    await inviter.ask('get_token', {deviceId: 'another'});
    await invited.settle();
    assert.equal(invited.last('coop_pvp_invite')?.status, 9, 'the invited hears it lapse at once');
    assert.equal((await invited.ask('coop_pvp_confirm', {...search, code: inviter.code, confirm: 0})).status, 6);
    await inviter.ask('get_token', {deviceId: 'inviter'});
    invited.received = [];
    assert.equal(await invite(), 8, 'back before its time');
    await invited.settle();
    assert.equal(invited.last('coop_pvp_invite'), undefined);
    await operator('time-out', {text: 'invitations'});
    await invited.settle();
    assert.equal(invited.last('coop_pvp_invite'), undefined, 'nothing more to tell once it has lapsed');
    assert.equal(await invite(), 2, 'once its time has run');
    await waitFor(invited, 'coop_pvp_invite', ({status}) => status === 3);
    invited.socket.disconnect();
    await waitFor(inviter, 'coop_pvp_invite', ({status}) => status === 9);
    const back = await register('invited');
    await back.settle();
    assert.equal(await invite(), 2, 'the invited is back');
  }, {practice: false, ...MATCH_WAITS}));

// A player's last game's going ends each invitation that he sent or received, and none of others': each other
// side hears its own lapse once, and another pair's invitation is still there to accept.
test('a player who goes ends his own invitations, both ways, and no other pair\'s', () =>
  withServer(async ({register}) => {
    const [gone, a, b, c, d] = await players(register, 5);
    for (const [inviter, invited] of [[gone, a], [gone, b], [c, gone], [c, d]]) {
      assert.equal((await inviter.ask('coop_pvp_invite', {...search, code: invited.code})).status, 2);
      await waitFor(invited, 'coop_pvp_invite', ({status}) => status === 3);
    }
    for (const player of [a, b, c, d]) player.received = [];
    gone.socket.disconnect();
    for (const [player, inviter] of [[a, gone], [b, gone], [c, c]]) {
      assert.equal((await waitFor(player, 'coop_pvp_invite', ({status}) => status === 9)).code, inviter.code);
    }
    assert.equal((await d.ask('coop_pvp_confirm', {...search, code: c.code, confirm: 0})).status, 0, 'the other pair');
    for (const player of [a, b, c, d]) {
      const lapses = player.received.filter(({event, fields}) => event === 'coop_pvp_invite' && fields.status === 9);
      assert.equal(lapses.length, player === d ? 0 : 1, 'each lapse told once');
    }
  }, {practice: false, ...MATCH_WAITS}));

// An acceptance that a stake stops ends the invitation: the one who accepted is told whose stake is missing, in
// words (the inviter is not busy), and the inviter hears that it lapsed.
test('an acceptance is refused when either side has spent his stake, and the invitation lapses for both', () =>
  withServer(async ({register}) => {
    const rows = [
      {spender: 'inviter', refusal: /no longer holds the stake/},
      {spender: 'invited', refusal: /You need more gold/},
    ];
    for (const {spender, refusal} of rows) {
      const [a, b] = [await register(`${spender}-a`), await register(`${spender}-b`)];
      for (const player of [a, b]) await player.upload(2, {name: 'P', gold: 1000});
      assert.equal((await a.ask('coop_pvp_invite', {...search, code: b.code})).status, 2);
      await waitFor(b, 'coop_pvp_invite', ({status}) => status === 3);
      await (spender === 'inviter' ? a : b).upload(3, {name: 'P', gold: 100});
      a.received = [];
      const answer = await b.ask('coop_pvp_confirm', {...search, code: a.code, confirm: 0});
      assert.equal(answer.status, 1, spender);
      assert.match(answer.message, refusal, spender);
      await a.settle();
      const {status, code} = a.last('coop_pvp_invite') ?? {};
      assert.deepEqual([status, code], [9, a.code], `${spender}: the inviter hears that his invitation lapsed`);
    }
  }, {practice: false, ...MATCH_WAITS}));

test('a friend invited as teammate meets two practice pilots; the rematch is echoed to both teammates', () =>
  withServer(async ({register, operator}) => {
    const [a, b, c] = await players(register, 3);
    assert.equal((await a.ask('coop_pvp_invite', {...search, code: 'nobody'})).status, 5);
    assert.equal((await a.ask('coop_pvp_invite', {...search, code: b.code})).status, 2);
    assert.equal((await a.ask('coop_pvp_invite', {...search, code: b.code})).status, 8);
    const invited = await waitFor(b, 'coop_pvp_invite', ({status}) => status === 3);
    assert.deepEqual([invited.player.code, invited.goldBet], [a.code, 200]);
    // An answer without an invitation has timed out.
    assert.equal((await c.ask('coop_pvp_confirm', {code: a.code, confirm: 0})).status, 6);
    a.received = [];
    assert.equal((await b.ask('coop_pvp_confirm', {...search, code: a.code, confirm: 0, goldBet: 1})).status, 0);
    const yes = await waitFor(a, 'coop_pvp_confirm');
    assert.deepEqual([yes.player.code, yes.code], [b.code, a.code]);
    await operator('time-out', {text: 'searches'});
    const ready = await Promise.all([a, b].map((player) => roomIn(player, 1)));
    for (const room of ready) {
      assert.deepEqual(teamsOf(room)[0], [a.code, b.code]);
      assert.ok(room.data.teams[0].members.every((member) => member.goldBet === 200), 'the stake of the invitation');
      assert.equal(room.data.teams[1].members.length, 2);
    }
    // Busy while in the room.
    assert.equal((await c.ask('coop_pvp_invite', {...search, code: a.code})).status, 6);
    await fly(ready[0], [a, b]);
    await operator('time-out', {text: 'matches'});
    await Promise.all([a, b].map((player) => roomIn(player, 3)));

    a.received = [];
    b.received = [];
    await a.ask('coop_pvp_rematch', {type: 1});
    for (const player of [a, b]) {
      const {status, code, type} = await waitFor(player, 'coop_pvp_rematch');
      assert.deepEqual({status, code, type}, {status: 0, code: a.code, type: 1});
    }
    await b.ask('coop_pvp_rematch', {type: 1});
    // Both asked: they search together again, and a new room fills.
    for (const player of [a, b]) await waitFor(player, 'coop_pvp_matching', ({status}) => status === 0);
    // Asked again after its answer was lost, while the search that it began matches, it is answered as the first.
    const {status, code, type} = await b.ask('coop_pvp_rematch', {type: 1});
    assert.deepEqual({status, code, type}, {status: 0, code: b.code, type: 1}, 'asked again');
    await operator('time-out', {text: 'searches'});
    const again = await roomIn(a, 1);
    assert.notEqual(again.data.id, ready[0].data.id);
    assert.deepEqual(teamsOf(again)[0].sort(), [a.code, b.code].sort());
  }, MATCH_WAITS));

test('a team that leaves a running match loses for leaving; the other wins by it', () =>
  withServer(async ({register}) => {
    const all = await players(register, 4);
    for (const player of all) await player.ask('coop_pvp_matching', search);
    const ready = await Promise.all(all.map((player) => roomIn(player, 1)));
    await fly(ready[0], all);
    const [a, b, c] = all;
    await a.ask('coop_pvp_player_out', {});
    await b.ask('coop_pvp_player_out', {});
    const end = await roomIn(c, 3);
    assert.deepEqual(end.data.teams.map(({result, reason}) => [result, reason]), [[-1, 2], [1, 0]]);
    // It ended before its clock: the room keeps what the clock had left then.
    assert.ok(end.data.remainTime > 0 && end.data.remainTime <= end.data.playTime, `${end.data.remainTime} left`);
  }, MATCH_WAITS));

// One who leaves a room that has filled: the others are told of it with a success, the record that their games
// show; the codes 4 and 5 answer only the leaver's own request, before the fight and in the match.
for (const [leaving, flies, leave, answer] of [
  ['before the fight', false, (a) => a.ask('coop_pvp_player_out', {}), 4],
  ['in the running match', true, (a) => a.ask('coop_pvp_player_out', {}), 5],
  ['in the running match, with his last connection', true, async (a) => {
    a.socket.disconnect();
  }, undefined],
]) {
  test(`one who leaves ${leaving} is shown to the others as gone`, () =>
    withServer(async ({register, server}) => {
      const all = await players(register, 4);
      for (const player of all) await player.ask('coop_pvp_matching', search);
      const ready = await Promise.all(all.map((player) => roomIn(player, 1)));
      if (flies) await fly(ready[0], all);
      const [a, ...others] = all;
      for (const player of others) player.received = [];
      assert.equal((await leave(a))?.status, answer, 'his own answer');
      for (const player of others) {
        const out = await waitFor(player, 'coop_pvp_player_out');
        await player.settle();
        assert.deepEqual([out.status, out.player.code], [0, a.code], 'told who left');
        assert.deepEqual(statesSeen(player), flies ? [2] : [4], flies ? 'the match runs on' : 'the room has gone');
      }
      assert.equal(server.coopRooms.roomOfCode(others[0].code)?.state, flies ? 2 : undefined);
    }, {practice: false, ...MATCH_WAITS}));
}

test('a teammate who refuses the rematch is told to both; one who leaves a running match leaves his team alone', () =>
  withServer(async ({register}) => {
    const all = await players(register, 4);
    for (const player of all) await player.ask('coop_pvp_matching', search);
    const ready = await Promise.all(all.map((player) => roomIn(player, 1)));
    await fly(ready[0], all);
    const [a, b, c, d] = all;
    assert.equal((await a.ask('coop_pvp_player_out', {})).status, 5);
    const out = await waitFor(b, 'coop_pvp_player_out');
    assert.deepEqual([out.status, out.player.code], [0, a.code]);
    assert.equal((await a.ask('coop_pvp_player_out', {})).status, 3);
    // The team still flies with one; when he dies too the other team wins.
    await b.ask('coop_pvp_player_died', {});
    const end = await roomIn(c, 3);
    assert.deepEqual(end.data.teams.map(({result}) => result), [-1, 1]);
    assert.equal(end.data.teams[0].members[0].state, 4);
    // One left and one was shot down: the team is said to be shot down, and the winners won by it.
    assert.deepEqual(end.data.teams.map(({reason}) => reason), [1, 0]);
    await c.ask('coop_pvp_rematch', {type: 0});
    const refused = await waitFor(d, 'coop_pvp_rematch');
    assert.deepEqual([refused.code, refused.type], [c.code, 0]);
    // c said no: d's wish starts nothing, which a rematch would have said in the handling that d's ask waits for.
    d.received = [];
    await d.ask('coop_pvp_rematch', {type: 1});
    assert.equal(d.received.some(({event}) => event === 'coop_pvp_matching'), false);
  }, {practice: false, ...MATCH_WAITS}));

// A teammate whose game goes from the result, as one that disconnects or comes to play another account, or whose
// account searches or joins another 2v2, or searches or duels in a 1v1, from another device, refuses the rematch as his way back would: the other
// heard nothing, and saw him waiting, or ready, for a rematch that his own wish could never start.
test('a teammate whose game leaves the result refuses the rematch, and the other hears so', () =>
  withServer(async ({register}) => {
    const duel = {spaceship: 1, waveCacheIndex: 0, waveCacheData: ''};
    const ways = [
      // Each way gives the other devices that it signed in.
      ['disconnects', (player) => {
        player.socket.disconnect();
        return [];
      }],
      ['plays another account', async (player) => {
        await player.ask('get_token', {deviceId: 'elsewhere'});
        return [];
      }],
      ['searches on another device', async (player, way) => {
        const other = await register(`${way} 1`);
        assert.equal((await other.ask('coop_pvp_matching', search)).status, 0);
        return [other];
      }],
      ["joins a friend's 2v2 on another device", async (player, way) => {
        const [other, friend] = [await register(`${way} 1`), await register(`${way} friend`)];
        await friend.upload(2, {name: 'F', gold: 1000});
        await friend.ask('coop_pvp_invite', {...search, code: other.code});
        await waitFor(other, 'coop_pvp_invite', ({status}) => status === 3);
        assert.equal((await other.ask('coop_pvp_confirm', {...search, code: friend.code, confirm: 0})).status, 0);
        return [other, friend];
      }],
      ['searches a 1v1 on another device', async (player, way) => {
        const other = await register(`${way} 1`);
        assert.equal((await other.ask('find_opponent', {...duel, goldBet: 0, type: 0})).status, 2);
        return [other];
      }],
      ['duels a friend on another device', async (player, way) => {
        const [other, friend] = [await register(`${way} 1`), await register(`${way} friend`)];
        await friend.ask('pvp_invite', {...duel, code: other.code});
        await other.ask('pvp_invite_confirm', {...duel, code: friend.code, confirm: 0});
        await waitFor(friend, 'find_opponent', ({status}) => status === 0);
        return [other, friend];
      }],
    ];
    for (const [way, leave] of ways) {
      const all = [];
      for (const at of [0, 1, 2, 3]) all.push(await register(`${way} ${at}`));
      for (const player of all) await player.upload(2, {name: 'P', gold: 1000});
      for (const player of all) await player.ask('coop_pvp_matching', search);
      await fly((await Promise.all(all.map((player) => roomIn(player, 1))))[0], all);
      const [a, b, c, d] = all;
      for (const player of [c, d]) await player.ask('coop_pvp_player_out', {});
      await Promise.all([a, b].map((player) => roomIn(player, 3)));
      await b.ask('coop_pvp_rematch', {type: 1});
      await waitFor(a, 'coop_pvp_rematch', ({code}) => code === b.code);
      a.received = [];
      // The rooms that the other devices searched in go with them, before the next way's players search.
      all.push(...(await leave(b, way)));
      await a.settle();
      assert.deepEqual([a.last('coop_pvp_rematch')?.code, a.last('coop_pvp_rematch')?.type], [b.code, 0], way);
      await a.ask('coop_pvp_rematch', {type: 1});
      assert.equal(a.received.some(({event}) => event === 'coop_pvp_matching'), false, way);
      for (const player of all) player.socket.disconnect();
    }
  }, {practice: false, ...MATCH_WAITS}));

// An acceptance asked for again by the device that accepted, as a game does whose answer came too late for it: while
// the room that it joined still matches, it is answered as the first time, with the room, where the invitation or
// the notice that it had used up was refused as gone, and the game said so over the search that it was in.
for (const [way, accept] of [
  ['an invitation', async ({a, b}) => {
    assert.equal((await a.ask('coop_pvp_invite', {...search, code: b.code})).status, 2);
    await waitFor(b, 'coop_pvp_invite', ({status}) => status === 3);
    return () => b.ask('coop_pvp_confirm', {...search, code: a.code, confirm: 0});
  }],
  ["a room's notice", async ({a, b}) => {
    await a.ask('request_friend', {type: 0, code: b.code});
    await b.ask('request_friend', {type: 1, code: a.code});
    assert.equal((await a.ask('coop_pvp_matching', search)).status, 0);
    const {roomId} = await waitFor(b, 'coop_pvp_notify', ({flag}) => flag === 0);
    return () => b.ask('coop_pvp_notify_confirm', {...search, roomId, confirm: 0, gold: search.goldBet});
  }],
]) {
  test(`the acceptance of ${way} asked for again while its room matches is answered as the first time`, () =>
    withServer(async ({register, server}) => {
      const [a, b] = await players(register, 2);
      const again = await accept({a, b});
      const first = await again();
      const room = server.coopRooms.roomOfCode(b.code);
      assert.deepEqual(room.teams.flat().sort(), [a.code, b.code].map(Number).sort());
      assert.deepEqual(await again(), first);
      assert.equal(b.last('coop_pvp_room_info').data.id, room.id);
      assert.deepEqual(server.coopRooms.roomOfCode(b.code).teams, room.teams, 'the room as it was');
    }, {practice: false, ...MATCH_WAITS}));
}

// A friend's invitation asked for again by the inviting game once the friend has accepted it, as a game does whose
// answer came too late for it, is answered as the first time, where it was refused as a search of the inviter's own.
test('a 2v2 invitation asked for again once the friend accepted it is answered as the first time', () =>
  withServer(async ({register}) => {
    const [a, b] = await players(register, 2);
    const fields = {...search, code: b.code};
    const first = await a.ask('coop_pvp_invite', fields);
    await waitFor(b, 'coop_pvp_invite', ({status}) => status === 3);
    await b.ask('coop_pvp_confirm', {...search, code: a.code, confirm: 0});
    assert.deepEqual(await a.ask('coop_pvp_invite', fields), first);
  }, {practice: false, ...MATCH_WAITS}));

// A room's notice accepted again after its answer was lost with the connection, which took its pilot out of the
// room: while the room matches it takes him again, and once it has gone it says that the room has ended, not that
// there is none.
test("a room's notice accepted again after the connection ended rejoins the room that still matches, or hears that it ended", () =>
  withServer(async ({register, connect, server}) => {
    const [a, b] = await players(register, 2);
    await a.ask('request_friend', {type: 0, code: b.code});
    await b.ask('request_friend', {type: 1, code: a.code});
    await a.ask('coop_pvp_matching', search);
    const {roomId} = await waitFor(b, 'coop_pvp_notify', ({flag}) => flag === 0);
    const acceptance = {...search, roomId, confirm: 0, gold: search.goldBet};
    assert.equal((await b.ask('coop_pvp_notify_confirm', acceptance)).status, 0);
    const againAfterLoss = async (pilot) => {
      pilot.socket.disconnect();
      await until(() => server.coopRooms.roomOfCode(b.code) === undefined);
      const again = await connect();
      assert.equal((await again.ask('validate_token', {token: b.token, code: b.code})).status, 0);
      return again;
    };
    const rejoined = await againAfterLoss(b);
    assert.equal((await rejoined.ask('coop_pvp_notify_confirm', acceptance)).status, 0);
    assert.equal(server.coopRooms.roomOfCode(b.code)?.id, roomId);
    const late = await againAfterLoss(rejoined);
    await a.ask('coop_pvp_stop_matching', {});
    assert.equal((await late.ask('coop_pvp_notify_confirm', acceptance)).status, 4);
    late.socket.disconnect();
  }, {practice: false, ...MATCH_WAITS}));

// Asked again once the room that it joined has filled and waits for the ships, an acceptance or a search is answered
// as the first time too, with the room: the acceptance was refused as an invitation gone and the search as a second
// one, and the game said so over the room that it was in. c and d wait as a pair; b's request fills their room.
const pairOf = async (inviter, invited) => {
  assert.equal((await inviter.ask('coop_pvp_invite', {...search, code: invited.code})).status, 2);
  await waitFor(invited, 'coop_pvp_invite', ({status}) => status === 3);
  return () => invited.ask('coop_pvp_confirm', {...search, code: inviter.code, confirm: 0});
};
for (const [way, filling] of [
  ['the acceptance of an invitation', async ({a, b}) => pairOf(a, b)],
  ['a search', async ({a, b}) => {
    assert.equal((await a.ask('coop_pvp_matching', search)).status, 0);
    return () => b.ask('coop_pvp_matching', search);
  }],
]) {
  test(`${way} asked for again once it filled its room is answered as the first time`, () =>
    withServer(async ({register, server}) => {
      const [a, b, c, d] = await players(register, 4);
      await (await pairOf(c, d))();
      const again = await filling({a, b});
      const first = await again();
      const room = server.coopRooms.roomOfCode(b.code);
      assert.deepEqual([room.state, room.teams.flat().sort()], [1, [a, b, c, d].map(({code}) => Number(code)).sort()]);
      assert.deepEqual(await again(), first);
      const {data} = b.last('coop_pvp_room_info');
      assert.deepEqual([data.id, data.state], [room.id, 1]);
    }, {practice: false, ...MATCH_WAITS}));
}

// A match flown to its result, its rivals gone, and a second device of its first player's account.
async function resultWithOtherDevice(register) {
  const all = await players(register, 4);
  for (const player of all) await player.ask('coop_pvp_matching', search);
  await fly((await Promise.all(all.map((player) => roomIn(player, 1))))[0], all);
  const [a, b, c, d] = all;
  for (const player of [c, d]) await player.ask('coop_pvp_player_out', {});
  await Promise.all([a, b].map((player) => roomIn(player, 3)));
  const other = await register('device-0');
  assert.equal(other.code, a.code);
  return {a, b, other};
}

// The rematch is the game's that flew the match: the account's other device, which flew none, asks for nothing.
test("a rematch asked by the account's other device is refused, and the device that flew still has it", () =>
  withServer(async ({register}) => {
    const {a, b, other} = await resultWithOtherDevice(register);
    b.received = [];
    assert.equal((await other.ask('coop_pvp_rematch', {type: 1})).status, 1);
    await b.settle();
    assert.equal(b.last('coop_pvp_rematch'), undefined, "the other device's wish reached the teammate");
    await b.ask('coop_pvp_rematch', {type: 1});
    await a.ask('coop_pvp_rematch', {type: 1});
    const again = await roomIn(a, 0);
    assert.deepEqual(teamsOf(again)[0].sort(), [a.code, b.code].sort());
    assert.equal(other.received.some(({event}) => event === 'coop_pvp_room_info'), false);
  }, {practice: false, ...MATCH_WAITS}));

// What the room says of a rematch goes to the games that flew the match: the account's other device, which flew
// none, hears nothing of the wishes, nor that the rematch cannot start, which it would show as its own refusal.
test("a rematch's words reach the games that flew the match alone", () =>
  withServer(async ({register}) => {
    const {a, b, other} = await resultWithOtherDevice(register);
    await a.upload(10, {name: 'P', gold: 0});
    await b.ask('coop_pvp_rematch', {type: 1});
    await a.ask('coop_pvp_rematch', {type: 1});
    for (const player of [a, b]) await waitFor(player, 'coop_pvp_matching', ({status}) => status === 1);
    await other.settle();
    assert.deepEqual(other.received.filter(({event}) => event.startsWith('coop_pvp')).map(({event}) => event), []);
  }, {practice: false, ...MATCH_WAITS}));

test('the season shows its chests, and its reward is claimed once after it ends', () =>
  withServer(async ({register, operator, server}) => {
    await operator('calendar', {text: '2030-03-04T10:00:00'});
    const [a] = await players(register, 1);
    const {info} = await a.ask('coop_pvp_tournament_info', {});
    assert.equal(info.state, 1);
    assert.ok(info.endTimeRemain > 0 && info.endTimeRemain <= 14 * 24 * 3600);
    assert.deepEqual(info.rewards.map(({name}) => name), ['BRONZE', 'SILVER', 'GOLD', 'PLATINUM', 'DIAMOND']);
    assert.equal(info.chestName, '');
    assert.equal((await a.ask('coop_pvp_season_rewarded_claim', {})).status, 2, 'nothing to claim yet');
    // Three wins against the pilots reach the first chest.
    for (let match = 0; match < 3; match++) await winBesidePilots(a, server, operator);
    assert.equal((await a.ask('coop_pvp_tournament_info', {})).info.chestName, 'BRONZE');
    await operator('calendar', {text: '2030-03-20T10:00:00'});
    a.received = [];
    await a.ask('coop_pvp_tournament_info', {});
    const offered = await waitFor(a, 'coop_pvp_season_rewarded_info');
    assert.deepEqual(offered.items, [{itemIndex: 1, volume: 5000}, {itemIndex: 2, volume: 20}, {itemIndex: 28, volume: 5}]);
    assert.equal((await a.ask('coop_pvp_season_rewarded_claim', {})).status, 0);
    assert.equal((await a.ask('coop_pvp_season_rewarded_claim', {})).status, 2);
    assert.equal((await a.ask('coop_pvp_tournament_info', {})).info.chestName, '', 'a new season starts empty');
  }, MATCH_WAITS));

// The seasons are numbered from Monday 5 January 2026, UTC; a season's number names its standings and claims.
const SEASON_EPOCH = Date.UTC(2026, 0, 5);
const DAY_MS = 24 * 3600 * 1000;
function localTime(time) {
  const date = new Date(time);
  const two = (number) => String(number).padStart(2, '0');
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}T${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
}

test('a longer season set between two runs begins with the next season, and no season number comes again', () => {
  // A day into season 108 of 14 days, where 28-day seasons would number it 54.
  const at = SEASON_EPOCH + (108 * 14 + 1) * DAY_MS;
  return withServer(async ({folder, connect, register, operator, restart}) => {
    const player = await register('long');
    // Season 54 of 14 days: the player reaches a chest, and claims nothing yet.
    await operator('calendar', {text: localTime(SEASON_EPOCH + (54 * 14 + 1) * DAY_MS)});
    await operator('coop-season', {to: player.code, points: '500'});
    await operator('calendar', {text: localTime(at)});
    const before = (await player.ask('coop_pvp_tournament_info', {})).info;
    assert.deepEqual([before.id, before.chestName], [108, '']);
    player.socket.close();

    await restart(() => fs.writeFileSync(path.join(folder, 'settings.json'), JSON.stringify({coopSeasonDays: 28})));
    const again = await connect();
    try {
      await again.ask('validate_token', {token: player.token, code: player.code});
      const info = async () => (await again.ask('coop_pvp_tournament_info', {})).info;
      const running = await info();
      assert.deepEqual([running.id, running.chestName], [108, ''], 'the running season is the one it was');
      assert.equal((await again.ask('coop_pvp_season_rewarded_claim', {})).status, 0, 'the chest of season 54 is still paid');
      await operator('calendar', {text: localTime(SEASON_EPOCH + (109 * 14 + 1) * DAY_MS)});
      const next = await info();
      assert.equal(next.id, 109);
      assert.equal(next.endTimeRemain, (28 - 1 - 1) * 24 * 3600);
      await operator('calendar', {text: localTime(SEASON_EPOCH + (109 * 14 + 1 + 28) * DAY_MS)});
      assert.equal((await info()).id, 110);
    } finally {
      again.socket.close();
    }
  }, {practice: false, followGameClock: 1, calendar: localTime(at)});
});

test('a friend hears of a searching room, joins it only while it has a place, and the notice is withdrawn', () =>
  withServer(async ({register}) => {
    const [a, b, c, d, e] = await players(register, 5);
    for (const friend of [b, e]) {
      await a.ask('request_friend', {type: 0, code: friend.code});
      await friend.ask('request_friend', {type: 1, code: a.code});
    }
    // A friend in a search of his own hears nothing.
    await d.ask('request_friend', {type: 0, code: a.code});
    await a.ask('request_friend', {type: 1, code: d.code});
    await d.ask('coop_pvp_matching', {...search, goldBet: 1000});
    d.received = [];
    b.received = [];
    e.received = [];
    // The notice is written once for both friends told.
    const notices = await encodedDuring(async () => {
      await a.ask('coop_pvp_matching', search);
      await waitFor(e, 'coop_pvp_notify', ({flag}) => flag === 0);
    });
    assert.equal(notices('coop_pvp_notify'), 1);
    const notice = await waitFor(b, 'coop_pvp_notify', ({flag}) => flag === 0);
    assert.deepEqual([notice.gold, notice.players.map(({player}) => player.code)], [200, [a.code]]);
    assert.equal(d.received.some(({event}) => event === 'coop_pvp_notify'), false);
    await d.ask('coop_pvp_stop_matching', {});
    // Someone who was not told cannot come in by the room's id.
    assert.equal((await c.ask('coop_pvp_notify_confirm', {roomId: notice.roomId, confirm: 0})).status, 2);
    a.received = [];
    assert.deepEqual(await b.ask('coop_pvp_notify_confirm', {...search, roomId: notice.roomId, confirm: 0, gold: 200})
      .then(({status, confirm}) => [status, confirm]), [0, 0]);
    assert.deepEqual(teamsOf(await roomIn(a, 0))[0], [a.code, b.code]);
    // The one who did not come is told that the room has gone, in a withdrawal written once for all told.
    const withdrawals = await encodedDuring(async () => {
      await c.ask('coop_pvp_matching', search);
      await d.ask('coop_pvp_matching', search);
      await roomIn(a, 1);
      assert.equal((await waitFor(e, 'coop_pvp_notify', ({flag}) => flag === 1)).roomId, notice.roomId);
    });
    assert.equal(withdrawals('coop_pvp_notify', ({flag}) => flag === 1), 1);
  }, {practice: false, ...MATCH_WAITS}));

// A room's notice names who is there as its players change: a member who leaves takes it from his friends whom no
// one left there counts among his, where it named him, and let his friend into a room of strangers.
test("a room's notice names the players who come, and goes from the friends of a member who leaves", () =>
  withServer(async ({register}) => {
    const [a, b, c, d] = await players(register, 4);
    for (const [one, friend] of [[a, b], [c, d]]) {
      await one.ask('request_friend', {type: 0, code: friend.code});
      await friend.ask('request_friend', {type: 1, code: one.code});
    }
    await a.ask('coop_pvp_matching', search);
    const {roomId} = await waitFor(b, 'coop_pvp_notify', ({flag}) => flag === 0);
    b.received = [];
    await c.ask('coop_pvp_matching', search);
    await waitFor(d, 'coop_pvp_notify', ({flag}) => flag === 0);
    await b.settle();
    assert.deepEqual(b.last('coop_pvp_notify')?.players.map(({player}) => player.code), [a.code, c.code], 'who came');
    for (const friend of [b, d]) friend.received = [];
    await a.ask('coop_pvp_stop_matching', {});
    for (const friend of [b, d]) await friend.settle();
    assert.deepEqual([b.last('coop_pvp_notify')?.flag, b.last('coop_pvp_notify')?.roomId], [1, roomId], 'withdrawn');
    assert.equal((await b.ask('coop_pvp_notify_confirm', {...search, roomId, confirm: 0, gold: search.goldBet})).status, 2);
    const renewed = d.last('coop_pvp_notify');
    assert.deepEqual([renewed?.flag, renewed?.roomId, renewed?.players.map(({player}) => player.code)], [0, roomId, [c.code]]);
  }, {practice: false, ...MATCH_WAITS}));

// A friend's notice of a 2v2 room, offer of a 1v1 search, or 2v2 or duel invitation answered on one device of an
// account goes from its other devices, which would go on offering what the account has taken or turned down.
test("a room's notice, a search's offer or an invitation answered on one device goes from the account's other devices", () =>
  withServer(async ({register}) => {
    const duel = {goldBet: 100, spaceship: 1, waveCacheIndex: 0, waveCacheData: '', type: 0};
    const flagged = (event, field) => ({
      event,
      offered: ({flag}) => flag === 0,
      withdrawn: (fields, offer) => fields.flag === 1 && fields[field] === offer[field],
    });
    const kinds = [
      {name: "a room's notice", ...flagged('coop_pvp_notify', 'roomId'), offer: (a) => a.ask('coop_pvp_matching', search),
        answer: (b, a, {roomId}, confirm) => b.ask('coop_pvp_notify_confirm', {...search, roomId, confirm, gold: search.goldBet})},
      {name: "a search's offer", ...flagged('opponent_finding_notify', 'token'), offer: (a) => a.ask('find_opponent', duel),
        answer: (b, a, {token}, confirm) => b.ask('confirm_opponent_finding_notify', {...duel, token, confirm, gold: duel.goldBet})},
      {name: 'a 2v2 invitation', event: 'coop_pvp_invite', offered: ({status}) => status === 3,
        withdrawn: (fields, offer) => fields.status === 9 && fields.code === offer.player.code,
        offer: (a, b) => a.ask('coop_pvp_invite', {...search, code: b.code}),
        answer: (b, a, offer, confirm) => b.ask('coop_pvp_confirm', {...search, code: a.code, confirm})},
      {name: 'a duel invitation', event: 'pvp_invite', offered: ({status}) => status === 3,
        withdrawn: (fields, offer) => fields.status === 9 && fields.code === offer.player.code,
        offer: (a, b) => a.ask('pvp_invite', {...duel, code: b.code}),
        answer: (b, a, offer, confirm) => b.ask('pvp_invite_confirm', {...duel, code: a.code, confirm})},
    ];
    for (const kind of kinds) {
      for (const confirm of [0, 1]) {
        const name = `${kind.name}, ${confirm === 0 ? 'taken' : 'turned down'}`;
        const a = await register(`${name} searcher`);
        const [b, other] = [await register(`${name} friend`), await register(`${name} friend`)];
        for (const player of [a, b]) await player.upload(2, {name: 'P', gold: 1000});
        await a.ask('request_friend', {type: 0, code: b.code});
        await b.ask('request_friend', {type: 1, code: a.code});
        await kind.offer(a, b);
        const offer = await waitFor(other, kind.event, kind.offered);
        other.received = [];
        assert.notEqual((await kind.answer(b, a, offer, confirm))?.status, 1, name);
        await other.settle();
        assert.ok(other.last(kind.event) && kind.withdrawn(other.last(kind.event), offer), name);
        for (const player of [a, b, other]) player.socket.disconnect();
      }
    }
  }, {practice: false, ...MATCH_WAITS}));

// A friend who comes in by the room's notice is one who joins as a search's is: the other friends told of the room
// hear who is there now, and his own free friends hear of it. The notice went on naming the room as it stood before
// him, one player of four where two were.
test("a room's notice names the friend who came in by it, to the others told and to his own friends", () =>
  withServer(async ({register}) => {
    const [a, b, e, f] = await players(register, 4);
    for (const [one, friend] of [[a, b], [a, e], [b, f]]) {
      await one.ask('request_friend', {type: 0, code: friend.code});
      await friend.ask('request_friend', {type: 1, code: one.code});
    }
    await a.ask('coop_pvp_matching', search);
    const {roomId} = await waitFor(b, 'coop_pvp_notify', ({flag}) => flag === 0);
    await waitFor(e, 'coop_pvp_notify', ({flag}) => flag === 0);
    assert.equal((await b.ask('coop_pvp_notify_confirm', {...search, roomId, confirm: 0, gold: search.goldBet})).status, 0);
    for (const told of [e, f]) {
      const notice = await waitFor(told, 'coop_pvp_notify', ({flag, players}) => flag === 0 && players.length === 2);
      assert.deepEqual([notice.roomId, notice.players.map(({player}) => player.code)], [roomId, [a.code, b.code]]);
    }
  }, {practice: false, ...MATCH_WAITS}));

// A room's notice that the friend has turned down, on any device, is not offered to him again as the room's players
// come: each newcomer sent it again to every device of his, the one that had said no among them.
test("a room's notice turned down is offered no more as the room's players change", () =>
  withServer(async ({register}) => {
    const [a, b, c] = await players(register, 3);
    await a.ask('request_friend', {type: 0, code: b.code});
    await b.ask('request_friend', {type: 1, code: a.code});
    await a.ask('coop_pvp_matching', search);
    const {roomId} = await waitFor(b, 'coop_pvp_notify', ({flag}) => flag === 0);
    assert.equal((await b.ask('coop_pvp_notify_confirm', {...search, roomId, confirm: 1, gold: search.goldBet})).status, 3);
    b.received = [];
    await c.ask('coop_pvp_matching', search);
    await roomIn(c, 0);
    await b.settle();
    assert.equal(b.received.some(({event, fields}) => event === 'coop_pvp_notify' && fields.flag === 0), false);
    assert.equal((await b.ask('coop_pvp_notify_confirm', {...search, roomId, confirm: 0, gold: search.goldBet})).status, 2);
  }, {practice: false, ...MATCH_WAITS}));

test('a season closes for its pause: no match starts, its chest is paid once the match that ran into it has counted', () =>
  withServer(async ({register, operator, server}) => {
    // Season 108 runs from 25 February 2030 and closes on 10 March for a day.
    await operator('calendar', {text: '2030-03-09T20:00:00'});
    const [a, b] = await players(register, 2);
    await operator('coop-season', {to: a.code, points: '500'});
    const ready = await readyBesidePilots(a, operator);

    await operator('calendar', {text: '2030-03-10T12:00:00'});
    const closed = (await a.ask('coop_pvp_tournament_info', {})).info;
    assert.deepEqual([closed.state, closed.endTimeRemain, closed.chestName], [0, 0, 'SILVER']);
    assert.ok(closed.startTimeRemain > 0 && closed.startTimeRemain <= 24 * 3600, `opens in ${closed.startTimeRemain}`);
    assert.equal((await a.ask('coop_pvp_season_rewarded_claim', {})).status, 2, 'not while his match may still count');
    server.emit('coop_team_score', ready.data.id, 0, 10);
    await operator('time-out', {text: 'matches'});
    const end = await roomIn(a, 3);
    assert.equal(end.data.teams[0].members.find(({player}) => player.code === a.code).seasonScoreRewards, 35);
    assert.equal((await a.ask('player_info', {code: a.code})).player.pvP2vs2SeasonData.score, 535);

    a.received = [];
    await a.ask('coop_pvp_tournament_info', {});
    const offered = await waitFor(a, 'coop_pvp_season_rewarded_info');
    assert.deepEqual(offered.items, [{itemIndex: 1, volume: 10000}, {itemIndex: 2, volume: 40}, {itemIndex: 28, volume: 10}]);
    assert.equal((await a.ask('coop_pvp_season_rewarded_claim', {})).status, 0);
    assert.equal((await a.ask('coop_pvp_season_rewarded_claim', {})).status, 2);

    // Nothing starts in the pause: neither a search nor an invitation.
    for (const [event, fields] of [['coop_pvp_matching', search], ['coop_pvp_invite', {...search, code: b.code}]]) {
      const answer = await a.ask(event, fields);
      assert.equal(answer.status, 1, event);
      assert.match(answer.message, /closed/);
    }
    assert.equal(b.received.some(({event}) => event === 'coop_pvp_invite'), false);

    await operator('calendar', {text: '2030-03-11T01:00:00'});
    const next = (await a.ask('coop_pvp_tournament_info', {})).info;
    assert.deepEqual([next.state, next.startTimeRemain, next.chestName], [1, 0, '']);
    assert.ok(next.endTimeRemain > 12 * 24 * 3600 && next.endTimeRemain <= 13 * 24 * 3600);
    assert.equal((await a.ask('coop_pvp_matching', search)).status, 0);
  }, MATCH_WAITS));

// A claim that the game sent for an older season's chest, which the server hears once the pause of the season
// after it has begun, pays the chest of the season that has just closed, as its answer names it, and the older
// one is offered next: each chest is paid once, none is lost, and the claim asked again under its id is
// answered as the first time, paying nothing more.
test('a claim sent as the pause begins pays the season just closed and the older chest next, each once', () =>
  withServer(async ({register, operator}) => {
    // Season 107 runs from 11 February 2030 and closes on 24 February; season 108 closes on 10 March.
    await operator('calendar', {text: '2030-02-20T10:00:00'});
    const [a] = await players(register, 1);
    await operator('coop-season', {to: a.code, points: '150'});
    await operator('calendar', {text: '2030-03-09T20:00:00'});
    await operator('coop-season', {to: a.code, points: '500'});
    a.received = [];
    await a.ask('coop_pvp_tournament_info', {});
    const bronze = [{itemIndex: 1, volume: 5000}, {itemIndex: 2, volume: 20}, {itemIndex: 28, volume: 5}];
    const silver = [{itemIndex: 1, volume: 10000}, {itemIndex: 2, volume: 40}, {itemIndex: 28, volume: 10}];
    assert.deepEqual((await waitFor(a, 'coop_pvp_season_rewarded_info')).items, bronze, 'the older chest, while 108 runs');

    await operator('calendar', {text: '2030-03-10T00:30:00'});
    const first = await a.ask('coop_pvp_season_rewarded_claim', {purchaseId: 'claim-1'});
    assert.deepEqual([first.status ?? 0, first.items], [0, silver], 'the season just closed');
    const again = await a.ask('coop_pvp_season_rewarded_claim', {purchaseId: 'claim-1'});
    assert.deepEqual([again.status ?? 0, again.items], [0, silver], 'the same claim, asked again');
    a.received = [];
    await a.ask('coop_pvp_tournament_info', {});
    assert.deepEqual((await waitFor(a, 'coop_pvp_season_rewarded_info')).items, bronze, 'the older chest, next');
    const second = await a.ask('coop_pvp_season_rewarded_claim', {purchaseId: 'claim-2'});
    assert.deepEqual([second.status ?? 0, second.items], [0, bronze]);
    assert.equal((await a.ask('coop_pvp_season_rewarded_claim', {purchaseId: 'claim-3'})).status, 2, 'nothing more');
  }, MATCH_WAITS));

// The pause's refusal counts the time to the next season in words that agree with the count, in English and
// in Spanish, down to its last minute, and an operator's pause of a thousand hours or more counts them grouped,
// as every count of the game reads. The calendar goes into a pause, then so that the next season opens in each
// row's seconds.
const pauses = [
  {
    name: 'a pause of a day',
    settings: {},
    // Season 108 closes on 10 March for a day.
    calendar: '2030-03-10T12:00:00',
    rows: [
      [5 * 3600, 'the next opens in 5 hours.', 'la siguiente abre dentro de 5 horas.'],
      [90 * 60, 'the next opens in 90 minutes.', 'la siguiente abre dentro de 90 minutos.'],
      [30, 'the next opens in 1 minute.', 'la siguiente abre dentro de 1 minuto.'],
    ],
  },
  {
    name: 'a pause of all but an hour of 60 days',
    settings: {coopSeasonDays: 60, coopSeasonPauseHours: 1439},
    // The next season's pause, past its first hour, which is open.
    calendar: (info) => info.startTimeRemain + 2 * 3600,
    rows: [
      [1234 * 3600, 'the next opens in 1.234 hours.', 'la siguiente abre dentro de 1.234 horas.'],
      [1000 * 3600, 'the next opens in 1.000 hours.', 'la siguiente abre dentro de 1.000 horas.'],
      [999 * 3600, 'the next opens in 999 hours.', 'la siguiente abre dentro de 999 horas.'],
    ],
  },
];
for (const {name, settings, calendar, rows} of pauses) {
  test(`the season's pause says how long it has left in words that agree with the count: ${name}`, () =>
    withServer(async ({register, operator, server}) => {
      const [english] = await players(register, 1);
      const spanish = await register('device-es', {language_alpha2: 'ES'});
      await spanish.upload(2, {name: 'Ana', gold: 1000});
      if (typeof calendar === 'string') await operator('calendar', {text: calendar});
      else moveCalendar(server, calendar((await english.ask('coop_pvp_tournament_info', {})).info));
      let before = (await english.ask('coop_pvp_tournament_info', {})).info.startTimeRemain;
      assert.ok(before > rows[0][0], `the pause has ${before} s left`);
      for (const [left, inEnglish, inSpanish] of rows) {
        moveCalendar(server, before - left);
        before = left;
        assert.equal((await english.ask('coop_pvp_matching', search)).message, `The 2v2 season is closed; ${inEnglish}`);
        assert.equal((await spanish.ask('coop_pvp_matching', search)).message, `La temporada 2 contra 2 está cerrada; ${inSpanish}`);
      }
    }, {...MATCH_WAITS, ...settings}));
}

// A room that searched as the season closed starts no match in the pause, nor one that would count in the
// season gone: neither its wait for practice pilots, a friend's answer to its notice nor another's search fills it.
// Its wait ends it, and its player hears that the season has closed; the friend is refused so.
test('a room that was searching when the season closed is filled by nobody after the close', async () => {
  const answered = async ({b, notice}) => {
    const answer = await b.ask('coop_pvp_notify_confirm', {...search, roomId: notice.roomId, confirm: 0, gold: search.goldBet});
    assert.equal(answer.status, 1);
    assert.match(answer.message, /closed/);
  };
  const timedOut = async ({operator}) => assert.equal(await operator('time-out', {text: 'searches'}), '1 search timed out');
  // A search of the next season opens a room of its own, which its player then leaves.
  const searched = async ({a, b, server}) => {
    assert.equal((await b.ask('coop_pvp_matching', search)).status, 0);
    assert.notEqual(server.coopRooms.roomOfCode(b.code).id, server.coopRooms.roomOfCode(a.code).id, 'a search joined a room of the season gone');
    await b.ask('coop_pvp_stop_matching', {});
  };
  // In the pause, and once the next season has opened.
  const rows = [
    {then: 'its wait runs out', to: '2030-03-10T12:00:00', ended: true, act: timedOut},
    {then: 'its wait runs out in the next season', to: '2030-03-11T12:00:00', ended: true, act: timedOut},
    {then: 'a friend answers its notice', to: '2030-03-10T12:00:00', ended: false, act: answered},
    {then: 'a friend answers its notice in the next season', to: '2030-03-11T12:00:00', ended: false, act: answered},
    {then: 'a player searches in the next season', to: '2030-03-11T12:00:00', ended: false, act: searched},
  ];
  for (const {then, to, ended, act} of rows) {
    await withServer(async ({register, operator, server}) => {
      // Season 108 closes on 10 March for a day.
      await operator('calendar', {text: '2030-03-09T20:00:00'});
      const [a, b] = await players(register, 2);
      await a.ask('request_friend', {type: 0, code: b.code});
      await b.ask('request_friend', {type: 1, code: a.code});
      b.received = [];
      assert.equal((await a.ask('coop_pvp_matching', search)).status, 0);
      const notice = await waitFor(b, 'coop_pvp_notify', ({flag}) => flag === 0);
      await operator('calendar', {text: to});
      await act({operator, a, b, notice, server});
      await a.settle();
      assert.deepEqual(statesSeen(a).filter((state) => state !== 0), ended ? [4] : [], then);
      assert.equal(server.coopRooms.roomOfCode(b.code), undefined, then);
      assert.equal(server.coopRooms.roomOfCode(a.code)?.state, ended ? undefined : 0, then);
      if (ended) assert.match(a.last('coop_pvp_matching').message, /closed/, then);
    }, MATCH_WAITS);
  }
});

// A room binds its members when it fills, at the stake that each held as he asked: his gold may have gone while
// he waited (another device's upload). Each row is a way that a waiting room fills, with who waits in it; the
// waiter who no longer holds the stake leaves it and is told so, with his invited teammate, and the others go on:
// they match on for the place that he left, or fly with the practice pilots once their wait has run out.
test('a waiter who no longer holds his stake leaves the room as it fills, whatever fills it, and the others go on', () =>
  withServer(async ({register, server, operator}) => {
    const searches = (...all) => async () => {
      for (const player of all) assert.equal((await player.ask('coop_pvp_matching', player.search)).status, 0);
    };
    const rows = [
      ["another player's search", ({waiter, b, c, d}) => [searches(waiter, b, c), searches(d)], {state: 0, out: 1, stay: 3}],
      ['a friend who answers its notice', ({waiter, b, c, d}) => {
        let notice;
        return [async () => {
          await b.ask('request_friend', {type: 0, code: d.code});
          await d.ask('request_friend', {type: 1, code: b.code});
          await searches(waiter, b, c)();
          notice = await waitFor(d, 'coop_pvp_notify', ({flag}) => flag === 0);
        }, async () => {
          const answer = await d.ask('coop_pvp_notify_confirm', {...d.search, roomId: notice.roomId, confirm: 0, gold: d.search.goldBet});
          assert.deepEqual([answer.status, answer.confirm], [0, 0]);
        }];
      }, {state: 0, out: 1, stay: 3}],
      ['the searches of the other team, where he waits with his invited teammate', ({waiter, b, c, d}) => [async () => {
        assert.equal((await waiter.ask('coop_pvp_invite', {...waiter.search, code: b.code})).status, 2);
        await waitFor(b, 'coop_pvp_invite', ({status}) => status === 3);
        assert.equal((await b.ask('coop_pvp_confirm', {...b.search, code: waiter.code, confirm: 0})).status, 0);
        await searches(c)();
      }, searches(d)], {state: 0, out: 2, stay: 2}],
      ['the practice pilots, once the wait has run out', ({waiter, b}) => [searches(waiter, b), async () => {
        assert.equal(await operator('time-out', {text: 'searches'}), '1 search timed out');
      }], {state: 1, out: 1, stay: 1}],
    ];
    const stakes = rows.map((_, index) => 200 + 100 * index);
    for (const [index, [name, plan, {state, out, stay}]] of rows.entries()) {
      // A stake of each row's own, so that no row's room takes another's players, as a server's config may offer it.
      server.clientConfig.listGoldBet2vs2 = [stakes[index]];
      const all = [];
      for (const at of [0, 1, 2, 3]) all.push(await register(`${name} ${at}`));
      for (const player of all) {
        await player.upload(2, {name: 'P', gold: 1000});
        player.search = {...search, goldBet: stakes[index]};
      }
      const [waiter, b, c, d] = all;
      const [wait, fill] = plan({waiter, b, c, d});
      await wait();
      await waiter.upload(3, {name: 'W', gold: 100});
      const heard = all.slice(0, out);
      for (const player of heard) player.received = [];
      await fill();
      for (const player of all) await player.settle();
      const told = waiter.last('coop_pvp_matching');
      assert.deepEqual([told?.status, told?.message], [1, 'You need more gold for that stake.'], name);
      for (const player of heard) {
        assert.deepEqual([statesSeen(player).at(-1), server.coopRooms.roomOfCode(player.code)], [4, undefined], name);
      }
      const rest = all.slice(out, out + stay);
      const rooms = new Set(rest.map((player) => server.coopRooms.roomOfCode(player.code)?.id));
      const room = server.coopRooms.roomOfCode(rest[0].code);
      assert.deepEqual([rooms.size, room.state, room.teams.flat().length - room.practice.size], [1, state, stay], name);
      for (const player of all) player.socket.disconnect();
    }
  }, {...MATCH_WAITS, practicePilots: 10}));

// Every message of an account reaches all its devices, but a 2v2 search and its room are the one device's that
// asked: another device's search is refused while it matches, and that device neither hears the room nor acts in
// it. The device that flies it losing its connection leaves the room, though the account's other device stays.
test("one account's 2v2 room is the device's that searched: its other device's search is refused, and it neither hears nor ends the room", () =>
  withServer(async ({register, server}) => {
    const [first, second] = [await register('device'), await register('device')];
    assert.equal(first.code, second.code);
    const others = await players(register, 3);
    await first.upload(2, {name: 'P', gold: 1000});
    assert.equal((await first.ask('coop_pvp_matching', search)).status, 0);
    const refused = await second.ask('coop_pvp_matching', search);
    assert.deepEqual([refused.status, refused.message], [2, 'You are in a match or a search already.']);
    await second.ask('coop_pvp_stop_matching', {});
    assert.ok(server.coopRooms.roomOfCode(first.code), "the other device's stop leaves the search as it was");
    second.received = [];
    for (const player of others) await player.ask('coop_pvp_matching', search);
    await roomIn(first, 1);
    for (const request of ['coop_pvp_player_out', 'coop_pvp_player_ready']) {
      assert.equal((await second.ask(request, {}))?.status, 3, `${request} of the device that does not fly`);
    }
    assert.equal(server.coopRooms.roomOfCode(first.code)?.state, 1, 'the room waits on for the ships');
    await fly(null, [first, ...others]);
    await second.settle();
    assert.deepEqual(statesSeen(second), [], 'the other device hears nothing of the room');
    first.socket.disconnect();
    const out = await waitFor(others[0], 'coop_pvp_player_out');
    assert.equal(out.player.code, first.code, 'the device that flew it is gone');
    assert.equal(server.coopRooms.roomOfCode(second.code), undefined);
  }, {practice: false, ...MATCH_WAITS}));

// A settled 2v2 room is kept by its id alone, and only while its end may still come: its rematch minute. Every
// room's whole record was kept for good, however many matches a pair flew beside practice pilots. Each way of
// ending counts the match once for each teammate, whatever word of its end comes after; a data folder that kept
// the old records of many rooms starts as well.
const ENDS = [
  {way: 'on the clock', end: ([a, b], operator) => operator('time-out', {text: 'matches'}), won: true},
  {way: 'by a team shot down', end: ([a, b]) => Promise.all([a, b].map((one) => one.ask('coop_pvp_player_died', {}))), won: false},
  {way: 'by a team of a leaver and one shot down', end: async ([a, b]) => {
    await a.ask('coop_pvp_player_out', {});
    await b.ask('coop_pvp_player_died', {});
  }, won: false},
];
test('a settled 2v2 room is kept only while its end may come again, and counts once however it ends', () =>
  withServer(async (context) => {
    const {register, operator, folder} = context;
    const server = await context.restart(() => {
      const db = new Database(path.join(folder, 'server.db'));
      db.exec(`DROP TABLE coop_matches; CREATE TABLE coop_matches (roomId TEXT PRIMARY KEY, ended INTEGER NOT NULL, room TEXT NOT NULL);
        WITH RECURSIVE n(at) AS (SELECT 1 UNION ALL SELECT at + 1 FROM n WHERE at < 5000)
        INSERT INTO coop_matches SELECT 'c' || at || '-old', at, '{"teams":[]}' FROM n;`);
      db.close();
    });
    const rooms = () => server.db.prepare('SELECT count(*) FROM coop_matches').pluck().get();
    assert.equal(rooms(), 0, "an earlier run's rooms never end again");
    const [a, b] = await players(register, 2);
    const tally = {win: 0, lose: 0};
    for (const round of [0, 1]) {
      for (const {way, end, won} of ENDS) {
        for (const player of [a, b]) player.received = [];
        for (const player of [a, b]) await player.ask('coop_pvp_matching', {...search, goldBet: 0});
        await operator('time-out', {text: 'searches'});
        const ready = await Promise.all([a, b].map((player) => roomIn(player, 1)));
        await fly(ready[0], [a, b]);
        server.emit('coop_team_score', ready[0].data.id, 0, 900);
        await end([a, b], operator);
        await roomIn(b, 3);
        tally[won ? 'win' : 'lose'] += 1;
        // The words of an end that may come after it.
        await operator('time-out', {text: 'matches'});
        for (const player of [a, b]) assert.equal((await player.ask('coop_pvp_player_died', {})).status, 1, way);
        for (const player of [a, b]) {
          const {win, lose} = (await player.ask('player_info', {code: player.code})).player.pvP2vs2SeasonData;
          assert.deepEqual({win, lose}, tally, `${way}, round ${round}`);
        }
        assert.equal(rooms(), 1, `${way}: the room in its rematch minute`);
        await operator('time-out', {text: 'rematches'});
        assert.equal(rooms(), 0, `${way}: none once it is over`);
      }
    }
  }, {...MATCH_WAITS}));

// A ship whose game never said that it is ready when the wait for the ships runs out flies nothing and pays no
// stake: it starts out of the match as a leaver, so that it keeps no team alive, is owed no end whose result
// screen would give back a stake, and counts only a leaver's loss. A team with no ship ready calls the room off.
for (const {unready, started} of [
  {unready: [1], started: true},
  {unready: [0, 1], started: false},
]) {
  test(`a room whose wait for the ships runs out with players ${unready} not ready ${started ? 'starts without them' : 'is called off'}`, () =>
    withServer(async ({register, connect, operator}) => {
      const all = await players(register, 4);
      const ready = await fillRoom(all);
      const flying = all.filter((_, index) => !unready.includes(index));
      for (const player of flying) await player.ask('coop_pvp_player_ready', {});
      for (const player of all) player.received = [];
      await operator('time-out', {text: 'ready'});
      for (const player of all) await player.settle();
      if (!started) {
        for (const player of all) assert.deepEqual(statesSeen(player), [4], 'called off');
        return;
      }
      const [a, b] = all;
      const start = b.last('coop_pvp_room_info');
      assert.deepEqual([start.data.state, start.data.teams[0].members[1].state], [2, 1], 'told of a start that he was not ready for');
      assert.deepEqual(a.received.filter(({event}) => event === 'coop_pvp_player_out').map(({fields}) => fields.player.code), [b.code]);
      assert.equal((await b.ask('coop_pvp_player_ready', {})).status, 3, 'a ready too late is in no match');
      // His teammate shot down leaves the team gone: the rivals win at once.
      await a.ask('coop_pvp_player_died', {});
      const end = await roomIn(all[2], 3);
      assert.deepEqual(end.data.teams.map(({result}) => result), [-1, 1]);
      assert.deepEqual(end.data.teams[0].members.map(({state}) => state), [5, 4]);
      const {win, lose} = (await b.ask('player_info', {code: b.code})).player.pvP2vs2SeasonData;
      assert.deepEqual([win, lose], [0, 1], "a leaver's loss");
      assert.deepEqual(await owedAtPvpScene(connect, b), [], 'no end is owed to him');
    }, {practice: false, ...MATCH_WAITS}));
}

// A season's points stay within what the 2v2 result shows beside a player's stake (content/text/largest_counts.yaml,
// laid out by the content check): the operator sets no more, and a win at the most gives nothing more, as its row
// tells, where a 32-bit count of points would run past the row's end.
test("a 2v2 season's points stay within the most that the result shows", () =>
  withServer(async ({register, operator, server}) => {
    const {SEASON_POINTS_MOST} = require('../features/coop');
    const table = fs.readFileSync(path.join(__dirname, '..', '..', 'content', 'text', 'largest_counts.yaml'), 'utf8');
    const shown = SEASON_POINTS_MOST.toLocaleString('de-DE');
    assert.ok(table.includes(`{season}: ${shown} [00ff00]`), `the result's row is laid out with ${shown} points`);
    assert.ok(table.includes(`\n  season_points: ${SEASON_POINTS_MOST}\n`), `the labels of points are laid out with ${shown}`);
    const [a] = await players(register, 1);
    await assert.rejects(operator('coop-season', {to: a.code, points: String(SEASON_POINTS_MOST + 1)}), /at most/);
    await operator('coop-season', {to: a.code, points: String(SEASON_POINTS_MOST - 1)});
    const end = await winBesidePilots(a, server, operator);
    assert.equal(end.data.teams[0].members.find(({player}) => player.code === a.code).seasonScoreRewards, 1);
    assert.equal((await a.ask('player_info', {code: a.code})).player.pvP2vs2SeasonData.score, SEASON_POINTS_MOST);
  }, MATCH_WAITS));
