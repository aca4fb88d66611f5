'use strict';
const assert = require('node:assert/strict');
const {once} = require('node:events');
const {test} = require('node:test');
const {withServer} = require('./harness');

// Tables of a fixed size, which a query may read whole.
const FIXED_TABLES = new Set(['shop_settings']);

// The plans of the statements that ran, as "plan <= statement" for each that reads a growing table whole.
function scansOf(db, statements) {
  const found = [];
  for (const sql of statements) {
    const plan = db.prepare(`EXPLAIN QUERY PLAN ${sql}`).all().map(({detail}) => detail);
    const scans = plan.filter((detail) => /^SCAN (\w+)/.test(detail) && !FIXED_TABLES.has(detail.split(' ')[1]));
    if (scans.length > 0) found.push(`${scans.join('; ')} <= ${sql.replace(/\s+/g, ' ')}`);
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
