'use strict';
const assert = require('node:assert/strict');
const {once} = require('node:events');
const {test} = require('node:test');
const {withServer} = require('./harness');

// Tables of a fixed size, which a query may read whole.
const FIXED_TABLES = new Set(['shop_settings']);

// The statements that ran and read a growing table or one of its indexes whole, as "table <= statement". The
// query plan's text does not tell: it calls a max() over a column that leads no index a SEARCH, though it walks
// the whole index. The program does: a whole read starts its cursor with Rewind and never bounds it, where a
// search seeks, and a range from an index's start ends at a bound.
const BOUNDS = new Set(['SeekGE', 'SeekGT', 'SeekLE', 'SeekLT', 'SeekRowid', 'NotExists', 'IdxGE', 'IdxGT', 'IdxLE', 'IdxLT']);
function scansOf(db, statements) {
  const tableOfRoot = new Map(db.prepare('SELECT rootpage, tbl_name FROM sqlite_schema WHERE rootpage > 0').raw().all());
  const found = [];
  for (const sql of statements) {
    const program = db.prepare(`EXPLAIN ${sql}`).all();
    const tableOf = new Map();
    for (const {opcode, p1, p2} of program) if (opcode === 'OpenRead' || opcode === 'OpenWrite') tableOf.set(p1, tableOfRoot.get(p2));
    const bounded = new Set(program.filter(({opcode}) => BOUNDS.has(opcode)).map(({p1}) => p1));
    const scanned = new Set();
    for (const {opcode, p1} of program) {
      const table = tableOf.get(p1);
      if (opcode === 'Rewind' && table && !FIXED_TABLES.has(table) && !bounded.has(p1)) scanned.add(table);
    }
    if (scanned.size > 0) found.push(`${[...scanned].join(', ')} <= ${sql.replace(/\s+/g, ' ')}`);
  }
  return found;
}

// Every way of signing in, and what a login and a disconnect run, searches by an index: none of their
// statements reads a table that grows with the players.
test('signing in reads no table of the players whole', () => {
  const statements = new Set();
  let recording = false;
  const statementLog = (sql) => recording && statements.add(sql);
  return withServer(
    async ({register, connect, server}) => {
      recording = true;
      const first = await register('device-first');
      const again = await connect();
      await again.ask('validate_device_id', {deviceId: 'device-first'});
      assert.equal((await again.ask('validate_token', {token: first.token, code: first.code})).status, 0);
      await again.ask('update_device_id', {deviceId: 'device-first-new'});

      const social = await connect();
      await social.ask('social_sign_up', {name: 'Ilo Vance', password: 'orbit-lines'});
      const {user, socialToken} = await social.ask('social_sign_in', {name: 'Ilo Vance', password: 'orbit-lines'});
      await social.ask('get_token', {deviceId: 'device-social'});
      const link = {facebookId: user.id, facebookToken: socialToken, dataSyncType: 1, name: 'Ilo', deviceId: 'device-social'};
      assert.equal((await social.ask('facebook_connect', link)).status, 0);
      await social.ask('validate_facebook_id', {facebookId: user.id, facebookToken: socialToken});
      assert.equal((await social.ask('app_center_connect', {appCenterId: 'service-1', name: 'Ilo'})).status, 0);
      await social.ask('social_user', {socialToken});

      const gone = once(server, 'disconnect');
      again.socket.close();
      await gone;
      recording = false;
      assert.ok(statements.size > 20, `only ${statements.size} statements ran`);
      assert.deepEqual(scansOf(server.db, statements), []);
      first.socket.close();
      social.socket.close();
    },
    {practice: false, statementLog},
  );
});

// A letter's order is the next of all letters': finding it reads no mailbox whole, and neither do a fetch and
// its acknowledgement.
test('a letter is stored, fetched and acknowledged through indexes', () => {
  const statements = new Set();
  let recording = false;
  const statementLog = (sql) => recording && statements.add(sql);
  return withServer(
    async ({register, server}) => {
      const player = await register('device-mail');
      recording = true;
      server.mail.send(player.code, {message: 'A letter'});
      const {listMailbox} = await player.ask('korvane_mail', {});
      player.socket.emit('korvane_mail_received', {ids: listMailbox.map(({id}) => id)});
      await player.ask('korvane_mail', {});
      recording = false;
      assert.equal(listMailbox.length, 1);
      assert.deepEqual(scansOf(server.db, statements), []);
      player.socket.close();
    },
    {practice: false, statementLog},
  );
});
