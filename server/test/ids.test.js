// No id that other rows name is handed out twice: not a clan's once it has closed, nor an account's code once
// it is removed, in a fresh database or in one that an older server made.
'use strict';
const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');
const Database = require('better-sqlite3');
const {Accounts} = require('../lib/accounts');
const {Calendar} = require('../lib/calendar');
const {withServer} = require('./harness');

// The integer keys that are not handed out by their own table, or that nothing names, each with why. Every
// other INTEGER PRIMARY KEY of the schema must be AUTOINCREMENT.
const NOT_HANDED_OUT = new Map([
  ['code', "an account's code: accounts.js draws each, and never one that is or was in use"],
  ['clan_war_trophies.clanId', "a clan's id, handed out by clans"],
  ['pvp_wave_bundles.version', "the operator's number of a published bundle"],
  ['shop_settings.id', 'the one row'],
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

test('an older database keeps its clans and members, and its next clan goes past every id that rows name', () =>
  withServer(async (context) => {
    const [ana, bo] = [await founderOf(context, 'ana'), await founderOf(context, 'bo')];
    await create(ana, 'Kept');
    await create(bo, 'Gone');
    await context.operator('clan-points', {to: bo.code, points: '5000'});

    // As an older server left it: ids that came back, and the last clan closed with its glory still there.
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
    const made = await create(await founderOf(context, 'cy'), 'Third');
    assert.deepEqual([made.id, made.scoreTournament], [3, 0]);
  }, {practice: false}));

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
