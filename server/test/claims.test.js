'use strict';
const assert = require('node:assert/strict');
const {parseJson} = require('../lib/wire');
const {MATCH_WAITS, putInLeague, test, waitFor, withServer} = require('./harness');

const NO_PILOTS = {practice: false};

test('tournament tickets and the bonus track take their gems from the stored save, which pays once', () =>
  withServer(async ({register, operator}) => {
    const player = await register('device');
    await player.upload(2, {name: 'Ana', diamond: 230});
    await operator('tournament', {text: 'open', days: '2'});
    const buy = async (ticket) => {
      await player.ask('mega_tournament_buy_ticket', {ticket});
      const {status, info} = player.last('mega_tournament_info');
      return [status, info?.ticket];
    };
    const gems = async () => (await player.ask('player_info', {code: player.code})).player.diamond;
    assert.equal((await player.ask('mega_tournament_unlock_bonus', {})).status, 0);
    assert.deepEqual([await buy(1), await buy(1)], [[0, 6], [1, undefined]]);
    assert.equal(await gems(), 10);
    // The game's next upload carries its own purse, which pays again.
    await player.upload(3, {name: 'Ana', diamond: 100});
    assert.deepEqual([await buy(5), await buy(1)], [[0, 11], [1, undefined]]);
    assert.equal(await gems(), 10);
  }, NO_PILOTS));

test('leaving and rejoining a clan keeps the pause between card requests', () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-01-01T10:00:00'});
    const [master, asker] = [await register('master'), await register('asker')];
    for (const player of [master, asker]) await player.upload(2, {name: player === master ? 'Ana' : 'Bo', diamond: 500, levelValue: 30e15});
    const {info} = await master.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
    const join = async () => {
      await asker.ask('clan_join_request', {id: info.id});
      await master.ask('clan_confirm_join_request', {action: 0, code: asker.code});
    };
    await join();
    assert.equal((await asker.ask('donate_request', {planeId: 10})).status, 0);
    // The request's line holds its start and the pause, whose end the game counts to on the server's clock.
    const {histories} = await asker.ask('clan_join_chat', {type: 0});
    const request = JSON.parse(histories.at(-1).content);
    assert.deepEqual([request.startTime > 0, request.pauseSeconds], [true, 8 * 3600]);
    assert.equal((await asker.ask('clan_leave', {})).status, 0);
    await join();
    assert.equal((await asker.ask('donate_request', {planeId: 10})).status, 3);
    // Past the eight hours.
    await operator('calendar', {text: '2030-01-01T18:10:00'});
    assert.equal((await asker.ask('donate_request', {planeId: 10})).status, 0);
  }, {...NO_PILOTS, chatPauseMilliseconds: 0}));

// A name is cut between letters, as the game's fields count them: an accent typed after its letter, or the people of
// a family emoji, that would pass the length go with their letter, which a cut between showed others bare or broken.
const FAMILY = '\u{1F468}\u200D\u{1F469}\u200D\u{1F467}';

test('names are trimmed to the game\'s length, cut between letters, and one with control characters or that shows nothing is refused', () =>
  withServer(async ({register}) => {
    const player = await register('device');
    const nameOf = async () => (await player.ask('player_info', {code: player.code})).player.name;
    await player.upload(2, {name: `  ${'Ä'.repeat(150)}${'x'.repeat(200)}`, levelValue: 30e15, diamond: 500});
    assert.equal(await nameOf(), 'Ä'.repeat(20));
    const cuts = [
      [`${'a'.repeat(19)}e\u0301`, 'a'.repeat(19)],
      [`${'a'.repeat(18)}e\u0301b`, `${'a'.repeat(18)}e\u0301`],
      [`${'a'.repeat(17)}${FAMILY}`, 'a'.repeat(17)],
      [`${'a'.repeat(15)}${FAMILY}x`, `${'a'.repeat(15)}${FAMILY}`],
    ];
    for (const [sent, stored] of [...cuts, ['  Bo  ', 'Bo'], ['Bo\nHacked', 'Bo'], ['\u200b\u3164\u0301 ', 'Bo'], ['\ufff0\u2065\u{e0080}', 'Bo'], ['\u2800\u2800', 'Bo'], [`${'\u200b'.repeat(20)}Cy`, 'Bo'], ['\u202eoB', 'Bo'], ['Cy\u0000', 'Bo'], ['[ff0000]Cy', '[ff0000]Cy']]) {
      await player.ask('change_profile', {name: sent});
      assert.equal(await nameOf(), stored, JSON.stringify(sent));
    }
    await player.upload(3, {name: 'Dee\u001b[2J', levelValue: 30e15, diamond: 500});
    assert.equal(await nameOf(), '[ff0000]Cy');
    const create = (name) => player.ask('clan_create', {avatar: 0, name, type: 0, requiredLevel: 0});
    assert.equal((await create('Star\u001bWolves')).status, 6);
    assert.equal((await create('Star\tWolves')).status, 6);
    for (const blank of ['\u200b\u200b\u200b', '\ufff0\ufff0\ufff0', '\u2800\u2800\u2800']) assert.equal((await create(blank)).status, 5, JSON.stringify(blank));
    assert.equal((await create('Star Wolves')).status, 0);
  }, NO_PILOTS));

// A donor's cards of the first ship, as his stored save holds them.
const shipCards = (count) => JSON.stringify({listSpaceShipCard: [count, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]});

// [the donor's cards, whether his game reports each gift's count, the statuses of his gifts to three requests]
const GIFTS = [
  ['one card, never reported', 1, false, [0, 1, 1]],
  ['two cards, never reported', 2, false, [0, 0, 1]],
  ['two cards, each gift reported as the game does', 2, true, [0, 0, 1]],
];

test('a donor gives only the cards that his stored save holds, whether or not his game reports them', () =>
  withServer(async ({register}) => {
    const master = await register('master');
    await master.upload(2, {name: 'Ana', diamond: 500, levelValue: 30e15});
    const {info} = await master.ask('clan_create', {avatar: 0, name: 'Givers', type: 0, requiredLevel: 0});
    const join = async (player) => {
      await player.ask('clan_join_request', {id: info.id});
      await master.ask('clan_confirm_join_request', {action: 0, code: player.code});
    };
    for (const [what, cards, reports, statuses] of GIFTS) {
      const requesters = [];
      for (const name of ['Bo', 'Cy', 'Di']) {
        const player = await register(`${what}: ${name}`);
        await player.upload(2, {name, levelValue: 30e15});
        await join(player);
        requesters.push(player);
      }
      const donor = await register(what);
      await donor.upload(2, {name: 'Eve', levelValue: 30e15, data: shipCards(cards)});
      await join(donor);
      const chatIds = [];
      for (const requester of requesters) {
        await requester.ask('clan_join_chat', {type: 0});
        assert.equal((await requester.ask('donate_request', {planeId: 10})).status, 0, what);
        chatIds.push(requester.last('clan_chat').chat.id);
      }
      const given = [];
      for (const chatId of chatIds) {
        const {status} = await donor.ask('donate', {chatId});
        given.push(status);
        const left = cards - given.filter((one) => one === 0).length;
        if (reports && status === 0) donor.socket.emit('update_plane', {type: 1, action: 7, index: 1, value: left, sequence: 2 + given.length});
      }
      assert.deepEqual(given, statuses, what);
      for (const player of [...requesters, donor]) await player.ask('clan_leave', {});
    }
  }, NO_PILOTS));

// [the avatar that a request names, the one that the clan shows]: the game has nine pictures, from 0.
const AVATARS = [
  [3, 3],
  [8, 8],
  [-1, 0],
  [9, 0],
  [2 ** 31 - 1, 0],
];

test("a clan's avatar is one of the game's pictures, whatever a founding or an edit names", () =>
  withServer(async ({register}) => {
    const master = await register('master');
    await master.upload(2, {name: 'Ana', diamond: 500, levelValue: 30e15});
    for (const [sent, shown] of AVATARS) {
      const founder = await register(`founder of ${sent}`);
      await founder.upload(2, {name: 'Bo', diamond: 500, levelValue: 30e15});
      const {info} = await founder.ask('clan_create', {avatar: sent, name: `Clan ${sent}`, type: 0, requiredLevel: 0});
      assert.equal(info.avatar, shown, `founded with ${sent}`);
    }
    const {info} = await master.ask('clan_create', {avatar: 0, name: 'Edited', type: 0, requiredLevel: 0});
    for (const [sent, shown] of AVATARS) {
      const edited = await master.ask('clan_edit', {id: info.id, name: 'Edited', avatar: sent, type: 0, requiredLevel: 0});
      assert.equal(edited.info.avatar, shown, `edited to ${sent}`);
    }
  }, NO_PILOTS));

// [a campaign as the upload's JSON writes it, the upload's status]: three difficulties of the next level and the
// stars, 127 and 486 at most, as the game counts its 126 levels and their stars.
const CAMPAIGNS = [
  ['127486127486127486', 0],
  ['30000000000000000', 0],
  ['0', 0],
  ['128000000000000000', 1],
  ['1487000000', 1],
  ['1000000000000000000', 1],
  ['-1000000', 1],
];

test('an upload names a campaign that the game has, up to its last level and stars, or is refused', () =>
  withServer(async ({register, operator}) => {
    const player = await register('device');
    let sequence = 1;
    const upload = async (levelValue) => {
      sequence += 1;
      player.received = [];
      // Written as the game writes it: an integer of eighteen digits is more than a double holds.
      player.socket.io.engine.write(`2["update_player",{"sequence":${sequence},"player":{"name":"Ana","levelValue":${levelValue},"data":"{}"}}]`);
      await player.settle();
      return player.last('update_player').status;
    };
    const stored = async () => parseJson(await operator('account', {text: player.code})).player.levelValue;
    let kept;
    for (const [levelValue, status] of CAMPAIGNS) {
      assert.equal(await upload(levelValue), status, levelValue);
      if (status === 0) kept = levelValue;
      assert.equal(String(await stored()), kept, levelValue);
    }
  }, NO_PILOTS));

// A figure of an upload that counts what the player holds or has done, and the status of an upload that names it.
const FIGURES = [
  ['gold', -1, 1], ['gold', 0, 0], ['diamond', -5, 1], ['energy', -1, 1], ['vip', -1, 1], ['endlessValue', -1, 1],
  ['endlessValue', 0, 0], ['diamond', 40, 0],
];

test('an upload that counts gold, gems, energy, VIP points or an endless best below nothing is refused, and others see no device figure below nothing', () =>
  withServer(async ({register}) => {
    const [owner, viewer] = [await register('owner'), await register('viewer')];
    const held = {gold: 10, diamond: 20, energy: 30, vip: 40, endlessValue: 50};
    const devices = {listAirCraft: [1, -1], listLevelPlane: [-5, 3], listRankPlane: [2, -2147483648], listLevelWing: [-1]};
    assert.equal((await owner.upload(1, {name: 'Ana', ...held, data: JSON.stringify(devices)})).status, 0);
    const statuses = [];
    let sequence = 1;
    for (const [field, value] of FIGURES) {
      statuses.push((await owner.upload(++sequence, {name: 'Ana', ...held, [field]: value, data: '{}'})).status);
      if (statuses.at(-1) === 0) held[field] = value;
    }
    assert.deepEqual(statuses, FIGURES.map(([, , status]) => status));
    const {player} = await viewer.ask('player_info', {code: owner.code});
    assert.deepEqual(Object.keys(held).map((field) => player[field]), Object.values(held));
    assert.equal((await owner.upload(++sequence, {name: 'Ana', data: JSON.stringify(devices)})).status, 0);
    const shown = JSON.parse((await viewer.ask('player_info', {code: owner.code})).player.data);
    assert.deepEqual(Object.keys(devices).map((list) => shown[list]), [[1, 0], [0, 3], [2, 0], [0]]);
  }, NO_PILOTS));

// [the founder's gems, whether his game reports its purse after each founding, the statuses of three foundings]
const FOUNDINGS = [
  ['one purse of 150, never reported', 150, false, [0, 3, 3]],
  ['a purse of 250, never reported', 250, false, [0, 0, 3]],
  ['a purse of 250, reported after each founding as the game does', 250, true, [0, 0, 3]],
];

test("a clan's founding takes its gems from the stored save, so that one uploaded purse founds once", () =>
  withServer(async ({register}) => {
    for (const [what, gems, reports, statuses] of FOUNDINGS) {
      const founder = await register(what);
      await founder.upload(2, {name: 'Ana', diamond: gems, levelValue: 30e15});
      const founded = [];
      for (let at = 0; at < statuses.length; ++at) {
        const {status} = await founder.ask('clan_create', {avatar: 0, name: `Clan ${gems} ${reports} ${at}`, type: 0, requiredLevel: 0});
        founded.push(status);
        if (status !== 0) continue;
        const left = gems - 100 * founded.filter((one) => one === 0).length;
        if (reports) founder.socket.emit('update_resources', {type: 1, value: left, sequence: 2 + founded.length, why: '', where: ''});
        await founder.ask('clan_leave', {});
      }
      assert.deepEqual(founded, statuses, what);
    }
  }, NO_PILOTS));

// [the ship that a 2v2 search names, the one that the room shows] for a pilot whose stored save owns the first two
// ships and has chosen the second.
const COOP_SHIPS = [
  [1, 1],
  [2, 2],
  [3, 2],
  [12, 2],
  [5, 2],
  [-1, 2],
];

test('a 2v2 room shows the ship that each member names only where his stored save owns it', () =>
  withServer(async ({register}) => {
    const [pilot, friend] = [await register('pilot'), await register('friend')];
    const save = JSON.stringify({listAirCraft: [1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], selectedShip: 2});
    for (const player of [pilot, friend]) await player.upload(2, {name: player === pilot ? 'Ana' : 'Bo', data: save});
    const shown = async (player) => {
      const {data} = await waitFor(player, 'coop_pvp_room_info');
      return data.players.map(({spaceship}) => spaceship);
    };
    const searchWith = (spaceship) => ({goldBet: 0, spaceship, waveCacheIndex: -1, waveCacheData: ''});
    for (const [named, ship] of COOP_SHIPS) {
      pilot.received = [];
      assert.equal((await pilot.ask('coop_pvp_matching', searchWith(named))).status, 0, `${named}`);
      assert.deepEqual(await shown(pilot), [ship], `searched with ${named}`);
      await pilot.ask('coop_pvp_stop_matching', {});
    }
    // An invited pair: the inviter's and the answer's ships both.
    pilot.received = [];
    await pilot.ask('coop_pvp_invite', {code: String(friend.code), ...searchWith(12)});
    await waitFor(friend, 'coop_pvp_invite');
    await friend.ask('coop_pvp_confirm', {code: String(pilot.code), confirm: 0, ...searchWith(7)});
    assert.deepEqual(await shown(pilot), [2, 2]);
  }, NO_PILOTS));

// [the match, the 2v2 list, the stake that a search names, its status]: the game offers the stakes of the lists
// that the server tells it, 100, 500 and 1,000 gold for a 1v1 match and 200, 1,000 and 2,000 for a 2v2 one, and
// its 2v2 screen's own 100, 300 and 500 only where that list holds fewer than three; a practice pilot who takes the
// other side pays nothing, so that a stake of the game's own choosing won what it liked.
const STAKES = [
  ['1v1', null, 100, 2], ['1v1', null, 1000, 2], ['1v1', null, 250, 1], ['1v1', null, 1e6, 1], ['1v1', null, -100, 1],
  ['2v2', null, 200, 0], ['2v2', null, 2000, 0], ['2v2', null, 100, 1], ['2v2', null, 300, 1], ['2v2', null, 400, 1],
  ['2v2', null, 1e6, 1], ['2v2', null, -200, 1], ['2v2', [200], 300, 0], ['2v2', [200], 200, 0], ['2v2', [200], 400, 1],
];

test('a search names a stake that the game offers, or is refused', () =>
  withServer(async ({register, server}) => {
    const player = await register('device');
    await player.upload(2, {name: 'Ana', gold: 1e7});
    const searches = {
      '1v1': {ask: 'find_opponent', stop: 'cancel_find_opponent', fields: {type: 0}},
      '2v2': {ask: 'coop_pvp_matching', stop: 'coop_pvp_stop_matching', fields: {}},
    };
    const offered = server.clientConfig.listGoldBet2vs2;
    for (const [match, list, goldBet, status] of STAKES) {
      server.clientConfig.listGoldBet2vs2 = list ?? offered;
      const {ask, stop, fields} = searches[match];
      const answer = await player.ask(ask, {goldBet, spaceship: 1, waveCacheIndex: 0, waveCacheData: '', ...fields});
      const message = answer.status === 1 ? answer.message : undefined;
      const row = `${match} at ${goldBet} of ${list ?? 'the list'}`;
      assert.deepEqual([answer.status, message], [status, status === 1 ? 'That stake is not offered.' : undefined], row);
      await player.ask(stop, {type: 0});
    }
    server.clientConfig.listGoldBet2vs2 = offered;
    const friend = await register('friend');
    await friend.upload(2, {name: 'Bo', gold: 1e7});
    const invite = (goldBet) => player.ask('coop_pvp_invite', {code: String(friend.code), goldBet, spaceship: 1, waveCacheIndex: 0, waveCacheData: ''});
    assert.equal((await invite(1e6)).status, 1);
  }, NO_PILOTS));

// [the member, the status of his claim of the clan's chest once the week's tournament is over]: a member's glory
// counts for the clan that he earned it in last, and only that clan's chest is his.
const CHEST_CLAIMS = [
  ['the master, who earned glory in his clan', 0],
  ['a member who earned glory in another clan and then in this one', 0],
  ['a member who earned glory in another clan only, and came once the tournament was over', 2],
];

test("a clan's glory chest is claimed by the members who earned glory in that clan", () =>
  withServer(async ({register, operator, server}) => {
    await operator('calendar', {text: '2030-01-07T10:00:00'}); // a Monday
    const pilot = async (name) => {
      const player = await register(name);
      await player.upload(2, {name, diamond: 500, levelValue: 30e15});
      return player;
    };
    const found = async (master, name) => (await master.ask('clan_create', {avatar: 0, name, type: 0, requiredLevel: 0})).info.id;
    const [rich, poor] = [await pilot('Ana'), await pilot('Bo')];
    const clans = {Rich: await found(rich, 'Rich'), Poor: await found(poor, 'Poor')};
    const masters = {Rich: rich, Poor: poor};
    const join = async (player, clan) => {
      await player.ask('clan_join_request', {id: clans[clan]});
      await masters[clan].ask('clan_confirm_join_request', {action: 0, code: player.code});
    };
    const [mover, hopper] = [await pilot('Cy'), await pilot('Di')];
    for (const player of [mover, hopper]) {
      await join(player, 'Poor');
      assert.equal((await player.ask('donate_request', {planeId: 10})).status, 0);
    }
    assert.equal((await rich.ask('donate_request', {planeId: 10})).status, 0);
    await operator('calendar', {text: '2030-01-08T10:00:00'});
    await mover.ask('clan_leave', {});
    await join(mover, 'Rich');
    assert.equal((await mover.ask('donate_request', {planeId: 10})).status, 0);
    // The clan's achievements bring its best chest.
    server.db.prepare('UPDATE clan_achievements SET current = 1000 WHERE clanId = ?').run(clans.Rich);
    await operator('calendar', {text: '2030-01-13T10:00:00'}); // the Sunday after the tournament
    await hopper.ask('clan_leave', {});
    await join(hopper, 'Rich');
    const claims = [];
    for (const player of [rich, mover, hopper]) {
      const {canReward} = await player.ask('clan_tournament_info', {});
      const {status, chest} = await player.ask('clan_tournament_claim', {reward: true});
      claims.push([canReward, status, chest?.name]);
    }
    assert.deepEqual(claims, CHEST_CLAIMS.map(([, status]) => [status === 0, status, status === 0 ? 'Golden chest' : undefined]));
  }, NO_PILOTS));

// [the league of the player who searched first, the wave set that he names, the one that both fly, the match's type]:
// the game names its league's set, and a richer one, of a league that he has not reached, would raise what his scores
// may claim; in the tournament it names the first of the tournament's sets. The other player names the first set.
const WAVE_SETS = [
  ['GOLD', 2, 2, 0],
  ['GOLD', 1, 1, 0],
  ['GOLD', 7, 0, 0],
  ['BRONZE', 7, 0, 0],
  ['GOLD', 0, 0, 1],
  ['GOLD', 2, 0, 1],
];

test("a 1v1 match flies the wave set of a searcher's league or below, whatever he names", () =>
  withServer(async ({register, server, operator}) => {
    await operator('tournament', {text: 'open', days: '2'});
    const flown = [];
    for (const [league, named, , type] of WAVE_SETS) {
      const [first, second] = [await register(`${league} ${named} ${type}`), await register(`${league} ${named} ${type} other`)];
      putInLeague(server, first, league);
      const searchWith = (waveCacheIndex) => ({goldBet: 0, spaceship: 1, waveCacheIndex, waveCacheData: `set ${waveCacheIndex}`, type});
      await first.ask('find_opponent', searchWith(named));
      await second.ask('find_opponent', searchWith(0));
      const {waveCacheIndex, waveCacheData} = await waitFor(first, 'wait_for_ready');
      flown.push([waveCacheIndex, waveCacheData]);
      for (const kind of ['ready', 'matches']) await operator('time-out', {text: kind});
    }
    assert.deepEqual(flown, WAVE_SETS.map(([, , set]) => [set, `set ${set}`]));
  }, {...NO_PILOTS, ...MATCH_WAITS}));

// [the 2v2 wave sets that the four members name in turn, the one that the room flies]: every player's 2v2 league is
// the first, whose set his game names, and a richer one would raise what his team's scores may claim. A room whose
// members name no set that it may fly has each game fly its own, and bounds the scores by the richest of theirs.
const TEAM_WAVE_SETS = [
  [[0, 0, 0, 0], 0, 'set 0'],
  [[7, 0, 0, 0], 0, 'set 0'],
  [[7, 3, 1, 7], 0, ''],
  [[-1, 8, 2, 5], 0, ''],
];

test('a 2v2 room flies the wave set of a member\'s 2v2 league or below, whatever he names', () =>
  withServer(async ({register, server}) => {
    const [first, ...others] = await Promise.all(['a', 'b', 'c', 'd'].map(async (device) => {
      const player = await register(device);
      await player.upload(2, {name: device});
      return player;
    }));
    const flown = [];
    for (const [named] of TEAM_WAVE_SETS) {
      first.received = [];
      for (const [at, player] of [first, ...others].entries()) {
        const waveCacheIndex = named[at];
        await player.ask('coop_pvp_matching', {goldBet: 0, spaceship: 1, waveCacheIndex, waveCacheData: `set ${waveCacheIndex}`});
      }
      const {data} = await waitFor(first, 'coop_pvp_room_info', ({data}) => data.state === 1);
      flown.push([data.waveCacheIndex, data.waveCacheData, server.coopRooms.roomOfCode(first.code).waveCacheIndex]);
      for (const player of [first, ...others]) await player.ask('coop_pvp_player_out', {});
    }
    assert.deepEqual(flown, TEAM_WAVE_SETS.map(([, set, data]) => [set, data, set]));
  }, {...NO_PILOTS, ...MATCH_WAITS}));

// [the match's type, the league of each side, whether each names a set with its waves, the score that each reports at
// the start, its status]: a side whose game names no set that the room may fly flies its own league's, and its scores
// are bounded by that set's, 840 at the start for the first league and 960 for the gold one; in the tournament every
// game flies the first set.
const OWN_SETS = [
  ['GOLD named nothing', 0, ['GOLD', 'BRONZE'], [false, false], [900, 900], [0, 2]],
  ['GOLD named beyond his league', 0, ['GOLD', 'BRONZE'], [true, false], [900, 900], [0, 2]],
  ['BRONZE named his set', 0, ['GOLD', 'BRONZE'], [false, true], [900, 900], [2, 2]],
  ['both named nothing', 0, ['BRONZE', 'BRONZE'], [false, false], [830, 850], [0, 2]],
  ['GOLD named nothing in the tournament', 1, ['GOLD', 'BRONZE'], [false, false], [900, 830], [2, 0]],
];

test("a 1v1 side that flies its own waves has its scores bounded by its own league's set", () =>
  withServer(async ({register, server, operator}) => {
    await operator('tournament', {text: 'open', days: '2'});
    const statuses = [];
    for (const [what, type, leagues, names, scores] of OWN_SETS) {
      const sides = [];
      for (const [at, league] of leagues.entries()) {
        const player = await register(`${what} ${at}`);
        await player.upload(2, {name: `P${at}`});
        putInLeague(server, player, league);
        sides.push(player);
      }
      for (const [at, player] of sides.entries()) {
        // A set beyond the gold league's is named where a side names one.
        const search = names[at] ? {waveCacheIndex: at === 0 ? 7 : 0, waveCacheData: 'set'} : {waveCacheIndex: 0, waveCacheData: ''};
        await player.ask('find_opponent', {goldBet: 0, spaceship: 1, type, ...search});
      }
      await Promise.all(sides.map((player) => waitFor(player, 'wait_for_ready')));
      for (const player of sides) await player.ask('player_ready', {});
      await Promise.all(sides.map((player) => waitFor(player, 'start_game')));
      const answers = [];
      for (const [at, player] of sides.entries()) {
        answers.push((await player.ask('score', {score: scores[at], scoreBonus: 0, wave: -1, datas: '3'}))?.status ?? 0);
      }
      statuses.push(answers);
      await operator('time-out', {text: 'matches'});
    }
    assert.deepEqual(statuses, OWN_SETS.map((row) => row.at(-1)));
  }, {...NO_PILOTS, ...MATCH_WAITS}));

// [the match, the league that the game's login told it, the league now, the stake that a search names, its status]:
// the game offers the three stakes of its league's place in the list that the server tells it, or the last three,
// and keeps the league of its login until it logs in again; a practice pilot on the other side pays nothing, so that
// a stake of a league above his own won what it liked.
const LEAGUE_STAKES = [
  ['1v1', 'BRONZE', 'BRONZE', 300, 2],
  ['1v1', 'BRONZE', 'BRONZE', 1000, 1],
  ['1v1', 'BRONZE', 'BRONZE', 30000, 1],
  ['1v1', 'SILVER', 'SILVER', 2000, 2],
  ['1v1', 'SILVER', 'SILVER', 100, 1],
  ['1v1', 'PLATINUM', 'PLATINUM', 30000, 2],
  ['1v1', 'BRONZE', 'SILVER', 100, 2],
  ['1v1', 'BRONZE', 'SILVER', 3000, 2],
  ['2v2', 'BRONZE', 'BRONZE', 300, 0],
  ['2v2', 'BRONZE', 'BRONZE', 3000, 1],
  ['2v2', 'GOLD', 'GOLD', 10000, 0],
  ['2v2', 'GOLD', 'GOLD', 1000, 1],
];

test('a search names a stake of the league that the game knows, or is refused', () =>
  withServer(async ({register, connect, server}) => {
    const list = [100, 200, 300, 1000, 2000, 3000, 10000, 20000, 30000];
    Object.assign(server.clientConfig, {listGoldBet: list, listGoldBet2vs2: list});
    const searches = {
      '1v1': {ask: 'find_opponent', fields: {type: 0}},
      '2v2': {ask: 'coop_pvp_matching', fields: {}},
    };
    const statuses = [];
    for (const [match, told, now, goldBet] of LEAGUE_STAKES) {
      const player = await register(`${match} ${told} ${now} ${goldBet}`);
      await player.upload(2, {name: 'Ana', gold: 1e7});
      putInLeague(server, player, told);
      const game = await connect();
      await game.ask('validate_token', {token: player.token, code: player.code});
      putInLeague(server, player, now);
      const {ask, fields} = searches[match];
      statuses.push((await game.ask(ask, {goldBet, spaceship: 1, waveCacheIndex: 0, waveCacheData: '', ...fields})).status);
      game.socket.close();
    }
    assert.deepEqual(statuses, LEAGUE_STAKES.map((row) => row.at(-1)));
  }, NO_PILOTS));

// [the ship that a player's stored save has chosen, the one that his match's result shows as chosen] for a pilot who
// flies the second ship: the result shows one of the game's flown ships, as every profile does.
const CHOSEN_SHIPS = [
  [3, 3],
  [4, 2],
  [13, 2],
  [0, 2],
  [-7, 2],
];

test("a match's result shows the ship that a save has chosen only where the game flies it", () =>
  withServer(async ({register}) => {
    const shown = [];
    for (const [chosen] of CHOSEN_SHIPS) {
      const [a, b] = [await register(`a ${chosen}`), await register(`b ${chosen}`)];
      const data = JSON.stringify({listAirCraft: [1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], selectedShip: chosen});
      await a.upload(2, {name: 'Ana', data});
      await b.upload(2, {name: 'Bo'});
      for (const player of [a, b]) await player.ask('find_opponent', {goldBet: 0, spaceship: 2, waveCacheIndex: 0, waveCacheData: '', type: 0});
      await waitFor(a, 'wait_for_ready');
      await b.ask('player_out', {});
      const {infos} = await waitFor(a, 'end_game');
      const own = infos.find(({code}) => code === String(a.code));
      shown.push([own.spaceship, own.selectedShip]);
    }
    assert.deepEqual(shown, CHOSEN_SHIPS.map(([, ship]) => [2, ship]));
  }, {...NO_PILOTS, ...MATCH_WAITS}));
