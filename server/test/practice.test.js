'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {GameServer} = require('../lib/game_server');
const {test, withServer} = require('./harness');

const freshFolder = () => fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-pilots-'));

function pilotsOf(options, folder) {
  const server = new GameServer(folder, options);
  const pilots = server.practice.codes().map((code) => server.accounts.profile(code));
  server.db.close();
  return {folder, pilots};
}

test('the same seed makes the same pilots, and a restart keeps them', () => {
  // Each server's folder goes with the test.
  const folders = [];
  const fresh = () => {
    const folder = freshFolder();
    folders.push(folder);
    return folder;
  };
  const first = pilotsOf({practicePilots: 20, practiceSeed: 5}, fresh());
  try {
    assert.equal(first.pilots.length, 20);
    assert.equal(new Set(first.pilots.map(({name}) => name)).size, 20);
    const identity = ({code, name, country, levelValue, data}) => [code, name, country, levelValue, data];
    assert.deepEqual(pilotsOf({practicePilots: 20, practiceSeed: 5}, fresh()).pilots.map(identity), first.pilots.map(identity));
    assert.deepEqual(pilotsOf({practicePilots: 20, practiceSeed: 5}, first.folder).pilots, first.pilots);
    assert.notDeepEqual(pilotsOf({practicePilots: 20, practiceSeed: 6}, fresh()).pilots.map(identity), first.pilots.map(identity));
    assert.equal(pilotsOf({practice: false}, first.folder).pilots.length, 0);
  } finally {
    for (const folder of folders) fs.rmSync(folder, {recursive: true});
  }
});

// What a profile screen reads of another player's saved game.
function checkSavedGame(pilot) {
  const data = JSON.parse(pilot.data);
  const where = `pilot ${pilot.code}`;
  assert.equal(data.listAirCraft[0], 1, where);
  assert.deepEqual([data.listAirCraft[3], data.listAirCraft[4]], [0, 0], where);
  for (const [owned, levels, ranks, top] of [
    ['listAirCraft', 'listLevelPlane', 'listRankPlane', 13],
    ['listWingman', 'listLevelWingmanNew', 'listRankWingman', 7],
    ['listWing', 'listLevelWing', 'listRankWing', 7],
  ]) {
    assert.equal(data[levels].length, data[owned].length, where);
    data[owned].forEach((has, at) => {
      assert.equal(data[levels][at] > 0, has === 1, `${where} ${levels}`);
      assert.ok(data[ranks][at] >= 1 && data[ranks][at] <= top, `${where} ${ranks}`);
    });
  }
  assert.equal(data.listAirCraft[data.selectedShip - 1], 1, where);
  data.chosenEngines.forEach((slot, at) => {
    const type = at + 1;
    const engines = data[`listEnginesType${type}`].filter((text) => text !== '');
    assert.ok(slot <= engines.length, where);
    for (const text of engines) {
      const [id, star, rarity, , ofType] = text.split('_').map(Number);
      assert.deepEqual([(id - 1) % 6 + 1, ofType], [type, type], `${where} ${text}`);
      assert.ok(star >= 1 && star <= 10 && rarity >= 1 && rarity <= 5, `${where} ${text}`);
    }
  });
  // The campaign progress that boards read, as the game computes it from the stars.
  const digits = String(pilot.levelValue).padStart(18, '0').match(/\d{3}/g).map(Number);
  const count = (list) => list.reduce((total, star) => total + star, 0);
  assert.deepEqual(digits, [
    data.currentLevel3Mode[0], count(data.starsNormal),
    data.currentLevel3Mode[1], count(data.starsHard),
    data.currentLevel3Mode[2], count(data.starsHell),
  ], where);
  return data;
}

test('pilots have the saved games, leagues and spread of real players', () => {
  const {folder, pilots} = pilotsOf({}, freshFolder());
  try {
    assert.equal(pilots.length, 200);
    const saves = pilots.map(checkSavedGame);
    const highest = saves.map(({currentLevel3Mode}) => currentLevel3Mode[0]);
    assert.ok(Math.min(...highest) < 10 && Math.max(...highest) > 100, 'beginners and veterans');
    assert.ok(new Set(pilots.map(({country}) => country)).size > 20);
    assert.ok(new Set(pilots.map(({playerLevel}) => playerLevel.code)).size >= 5);
    assert.ok(saves.some(({chosenEngines}) => chosenEngines.some((slot) => slot > 0)));
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
});

test('on the wire a pilot looks like any player', () =>
  withServer(async ({server, register}) => {
    const player = await register('device');
    await player.upload(1, {name: 'Real'});
    const [pilotCode] = server.practice.codes();
    const own = (await player.ask('player_info', {code: player.code})).player;
    const pilot = (await player.ask('player_info', {code: String(pilotCode)})).player;
    // Both have 2v2 season figures; a real player has a clan once he has joined one.
    const {pvP2vs2SeasonData, playerClan, ...rest} = pilot;
    assert.ok(own.pvP2vs2SeasonData);
    assert.deepEqual(Object.keys(rest).sort(), Object.keys(own).filter((key) => key !== 'pvP2vs2SeasonData').sort());
    assert.ok(pvP2vs2SeasonData.score >= 0);
    assert.equal(pilot.offline, true);
    assert.doesNotMatch(JSON.stringify({...pilot, data: ""}), /practice|null/);
  }, {practicePilots: 3}));

// Their figures are kept as read: pilots made later, or removed while the features forget them, are known at once.
test('who is a pilot follows the pilots made and removed', () => {
  const folder = freshFolder();
  const server = new GameServer(folder, {practicePilots: 3});
  try {
    const {practice, calendar} = server;
    const [first] = practice.codes();
    const stored = (code) => JSON.parse(server.db.prepare('SELECT figures FROM practice_pilots WHERE code = ?').pluck().get(code));
    assert.deepEqual([practice.isPilot(first), practice.isPilot(String(first)), practice.figures(first)], [true, true, stored(first)]);
    assert.equal(practice.populate(5, 1, calendar), 2);
    const codes = practice.codes();
    assert.deepEqual(codes.map((code) => practice.isPilot(code)), [true, true, true, true, true]);
    assert.deepEqual(practice.figures(codes[4]), stored(codes[4]));
    let pilotsWhileForgotten;
    const forget = (forgotten) => {
      pilotsWhileForgotten = forgotten.filter((code) => practice.isPilot(code)).length;
      server.emit('forget', forgotten);
      server.accounts.forget(forgotten);
    };
    assert.equal(practice.remove(forget), 5);
    assert.equal(pilotsWhileForgotten, 5);
    assert.deepEqual(codes.map((code) => [practice.isPilot(code), practice.figures(code)]), codes.map(() => [false, undefined]));
  } finally {
    server.db.close();
    fs.rmSync(folder, {recursive: true});
  }
});

// A removal that fails is undone whole: what the features' forgetting kept of it goes too.
test('pilots that stay when their removal fails keep their clans', () => {
  const folder = freshFolder();
  try {
    const made = new GameServer(folder, {practicePilots: 30});
    // The clan of the last pilot forgotten, which a player of the game's keeps open as its pilots leave it.
    const member = made.db.prepare(`SELECT m.code, m.clanId FROM clan_members m JOIN practice_pilots p ON p.code = m.code
      ORDER BY p.number DESC LIMIT 1`).get();
    const player = made.accounts.create('FR');
    made.db.prepare('INSERT INTO clan_members (code, clanId, role, joined) VALUES (?, ?, 0, 0)').run(player, member.clanId);
    // A row that no feature forgets holds a pilot's account.
    made.db.exec('CREATE TABLE held_elsewhere (code INTEGER NOT NULL REFERENCES accounts)');
    made.db.prepare('INSERT INTO held_elsewhere VALUES (?)').run(member.code);
    made.db.close();
    const server = new GameServer(folder, {practice: false});
    try {
      assert.equal(server.practice.isPilot(member.code), true);
      assert.equal(server.accounts.profile(member.code).playerClan?.id, member.clanId);
      assert.equal(server.accounts.profile(player).playerClan?.type, 0, 'still a member, not the master');
    } finally {
      server.db.close();
    }
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
});
