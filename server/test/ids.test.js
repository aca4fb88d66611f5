// No id that other rows name is handed out twice: not a clan's once it has closed, nor an account's code once
// it is removed, in a fresh database or in one that an older server made.
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const Database = require('better-sqlite3');
const {Accounts} = require('../lib/accounts');
const {Calendar} = require('../lib/calendar');
const {test, withServer} = require('./harness');

// The integer keys that are not handed out by their own table, or that nothing names, each with why. Every
// other INTEGER PRIMARY KEY of the schema must be AUTOINCREMENT.
const NOT_HANDED_OUT = new Map([
  ['code', "an account's code: accounts.js draws each, and never one that is or was in use"],
  ['clan_war_trophies.clanId', "a clan's id, handed out by clans"],
  ['pvp_wave_bundles.version', "the operator's number of a published bundle"],
  ['shop_settings.id', 'the one row'],
  ['notices_rewarded.id', "a notice's id, handed out by notices_sent"],
  ['chat_messages.seq', 'only orders the messages, which are named by their own ids'],
  ['clan_war_logs.id', 'only orders the lines of a round'],
  ['feedback.id', 'only orders the reports'],
  ['logs.id', 'only orders the lines'],
]);

test('every integer key that the schema hands out is never handed out again', () =>
  withServer(({server}) => {
    const reused = [];
    for (const {name, sql} of server.db.prepare("SELECT name, sql FROM sqlite_master WHERE type = 'table'").all()) {
      const keys = server.db.prepare('SELECT name, type FROM pragma_table_info(?) WHERE pk > 0').all(name);
      // Only a single INTEGER key stands for the row's id, which SQLite hands out.
      if (keys.length !== 1 || keys[0].type.toUpperCase() !== 'INTEGER' || /AUTOINCREMENT/i.test(sql)) continue;
      const column = keys[0].name;
      if (!NOT_HANDED_OUT.has(column) && !NOT_HANDED_OUT.has(`${name}.${column}`)) reused.push(`${name}.${column}`);
    }
    assert.deepEqual(reused, [], 'these ids come back once their highest row is gone: make them AUTOINCREMENT (lib/ids.js)');
  }));

const PASSED = 30e15;
async function founderOf({register}, device) {
  const player = await register(device);
  await player.upload(1, {name: device, diamond: 500, levelValue: PASSED, data: '{}'});
  return player;
}
const create = async (player, name) => (await player.ask('clan_create', {avatar: 0, name, type: 0, requiredLevel: 0})).info;

test('a clan made after another has closed has an id of its own, and none of the other\'s war or glory', () =>
  withServer(async (context) => {
    const {server, operator} = context;
    const [ana, bo] = [await founderOf(context, 'ana'), await founderOf(context, 'bo')];
    const closed = await create(ana, 'First Light');
    server.db.prepare('REPLACE INTO clan_war_trophies VALUES (?, 60)').run(closed.id);
    await operator('clan-points', {to: ana.code, points: '5000'});
    assert.equal((await ana.ask('my_clan', {})).info.scoreTournament, 5000);
    await ana.ask('clan_leave', {});

    const made = await create(bo, 'Next Dawn');
    assert.notEqual(made.id, closed.id);
    assert.deepEqual([made.scoreTournament, made.clanWarLevelInfo.trophy === 60], [0, false]);
  }, {practice: false}));

// What a clan that an older server made and closed may leave behind: every such row keeps its id from the next
// clan, and so from that clan's members.
const LEFT_BY_A_CLOSED_CLAN = [
  ['its glory', async (context, bo) => context.operator('clan-points', {to: bo.code, points: '5000'})],
  ['only the lines of its chat room', async (context, bo) => {
    await bo.ask('clan_join_chat', {type: 0});
    assert.equal((await bo.ask('clan_chat', {type: 0, content: 'anyone?'})).status, 0);
  }],
];

for (const [left, leave] of LEFT_BY_A_CLOSED_CLAN) {
  test(`an older database keeps its clans and members, and its next clan goes past a closed one that left ${left}`, () =>
    withServer(async (context) => {
      const [ana, bo] = [await founderOf(context, 'ana'), await founderOf(context, 'bo')];
      await create(ana, 'Kept');
      await create(bo, 'Gone');
      await leave(context, bo);

      // As an older server left it: ids that came back, and the last clan closed with what it left.
      const server = await context.restart(() => {
        const db = new Database(path.join(context.folder, 'server.db'));
        db.pragma('foreign_keys = OFF');
        const {sql} = db.prepare("SELECT sql FROM sqlite_master WHERE name = 'clans'").get();
        db.exec(`${sql.replace('clans', 'clans_older').replace(' AUTOINCREMENT', '')};
          INSERT INTO clans_older SELECT * FROM clans; DROP TABLE clans; ALTER TABLE clans_older RENAME TO clans;
          DELETE FROM sqlite_sequence WHERE name = 'clans';
          DELETE FROM clan_members WHERE clanId = 2; DELETE FROM clans WHERE id = 2;`);
        db.close();
      });
      assert.match(server.db.prepare("SELECT sql FROM sqlite_master WHERE name = 'clans'").pluck().get(), /AUTOINCREMENT/);
      assert.deepEqual(server.db.prepare('SELECT clanId FROM clan_members').pluck().all(), [1]);
      const cy = await founderOf(context, 'cy');
      const made = await create(cy, 'Third');
      assert.deepEqual([made.id, made.scoreTournament], [3, 0]);
      assert.deepEqual((await cy.ask('clan_join_chat', {type: 0})).histories, []);
    }, {practice: false}));
}

test('a removed account\'s code is never drawn again', () => {
  const db = new Database(':memory:');
  const drawn = [123456, 123456, 654321];
  const accounts = new Accounts(db, new Calendar(), {int: () => drawn.shift()});
  const removed = accounts.create('ES');
  accounts.forget([removed]);
  db.prepare('DELETE FROM accounts WHERE code = ?').run(removed);
  assert.deepEqual([removed, accounts.create('ES')], [123456, 654321]);
  db.close();
});

// A clan's id that no other number of the fixture is: every column that holds it, or a room that it names,
// once the clan has lived a little.
const LIVED_CLAN_ID = 987654;
test('every place that names a clan\'s id is one that an older database\'s next clan goes past', () =>
  withServer(async (context) => {
    const {server, operator} = context;
    const {CLAN_ID_COLUMNS} = require('../features/clans');
    server.db.prepare("DELETE FROM sqlite_sequence WHERE name = 'clans'").run();
    server.db.prepare("INSERT INTO sqlite_sequence (name, seq) VALUES ('clans', ?)").run(LIVED_CLAN_ID - 1);
    const [ana, bo, cy] = [await founderOf(context, 'ana'), await founderOf(context, 'bo'), await founderOf(context, 'cy')];
    await ana.upload(2, {name: 'ana', diamond: 500, levelValue: PASSED, data: JSON.stringify({listSpaceShipCard: [3, 0, 0]})});
    assert.equal((await create(ana, 'Lived')).id, LIVED_CLAN_ID);
    const dee = await founderOf(context, 'dee');
    for (const [player, event, fields] of [
      [bo, 'clan_join_request', {id: LIVED_CLAN_ID}],
      [ana, 'clan_confirm_join_request', {action: 0, code: bo.code}],
      [cy, 'clan_join_request', {id: LIVED_CLAN_ID}],
      [ana, 'clan_invitation', {member: dee.code}],
      [bo, 'clan_join_chat', {type: 0}],
      [bo, 'clan_chat', {type: 0, content: 'hello'}],
      [bo, 'donate_request', {planeId: 10}],
    ]) assert.equal((await player.ask(event, fields)).status, 0, event);
    assert.equal((await ana.ask('donate', {chatId: bo.last('clan_chat').chat.id})).status, 0);
    await operator('clan-points', {to: ana.code, points: '50'});

    const named = new Set(CLAN_ID_COLUMNS.map(([table, column]) => `${table}.${column}`));
    const unnamed = [];
    for (const table of server.db.prepare("SELECT name FROM sqlite_master WHERE type = 'table'").pluck().all()) {
      for (const column of server.db.prepare('SELECT name FROM pragma_table_info(?)').pluck().all(table)) {
        const place = `${table}.${column}`;
        if (place === 'clans.id' || place === 'sqlite_sequence.seq' || named.has(place)) continue;
        const holds = server.db.prepare(`SELECT count(*) FROM ${table} WHERE ${column} = ? OR instr(${column}, ?) > 0`).pluck()
          .get(LIVED_CLAN_ID, String(LIVED_CLAN_ID));
        if (holds > 0 || /clanId$/i.test(column)) unnamed.push(place);
      }
    }
    assert.deepEqual(unnamed, [], 'these name a clan\'s id: add them to CLAN_ID_COLUMNS of features/clans.js');
  }, {practice: false, chatPauseMilliseconds: 0}));
