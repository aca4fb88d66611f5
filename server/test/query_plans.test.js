'use strict';
const assert = require('node:assert/strict');
const {once} = require('node:events');
const {MATCH_WAITS, test, waitFor, withServer} = require('./harness');

// Tables of a fixed size, which a query may read whole: the database's own next ids hold a row a table.
const FIXED_TABLES = new Set(['shop_settings', 'sqlite_sequence']);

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

// A clan's founding and its renaming find whether the name is taken through an index, as the name's key is stored
// beside it: a look at every clan's name cost milliseconds with thousands of clans. The clans' ranking, read once
// after each change and kept for every record, is the one whole read.
test('a clan founded or renamed finds its name free through an index', () => {
  const statements = new Set();
  let recording = false;
  const statementLog = (sql) => recording && statements.add(sql);
  return withServer(
    async ({register, server}) => {
      const player = await register('device-founder');
      await player.upload(1, {name: 'Founder', diamond: 500, levelValue: 30e15});
      recording = true;
      const {info} = await player.ask('clan_create', {avatar: 0, name: 'First Name', type: 0, requiredLevel: 0});
      const renamed = await player.ask('clan_edit', {id: info.id, name: 'Second Name', avatar: 0, type: 0, requiredLevel: 0});
      recording = false;
      assert.equal(renamed.status ?? 0, 0);
      const ranking = /^clans <= SELECT c\.id FROM clans c LEFT JOIN clan_members/;
      assert.deepEqual(scansOf(server.db, statements).filter((scan) => !ranking.test(scan)), []);
      player.socket.close();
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

// What a player only looks at (a profile, a board, his friends, his mail, his clan's record, chat and war, an
// event's tickets, a shop, a heartbeat) runs no statement that writes once he has looked at it before, when a
// new period's shop is drawn and stored: a look that stored what it found, or a time of its own, would write
// the database's log at the most common requests. A known device's login binds it no more.
test('a look at anything writes nothing, and a login of a known device binds nothing', () => {
  const writes = [];
  // The log gives each statement with its values, as it runs: one that writes starts so.
  const statementLog = (sql, event) => event && /^\s*(INSERT|REPLACE|UPDATE|DELETE)\b/i.test(sql) && writes.push(`${event}: ${sql.replace(/\s+/g, ' ')}`);
  return withServer(
    async ({register, connect, operator}) => {
      const player = await register('device-looker');
      // A founder: a name, gems for the clan, and the campaign's thirtieth level passed.
      await player.upload(1, {name: 'Looker', diamond: 500, levelValue: 30e15});
      const other = await register('device-looked-at');
      const {info: clan} = await player.ask('clan_create', {avatar: 0, name: 'Lookers', type: 0, requiredLevel: 0});
      await player.ask('clan_chat', {type: 0, content: 'hello'});
      await operator('event-start', {text: 'halloween', days: '3'});
      const looks = [
        ['ping_', {}], ['player_info', {code: other.code}], ['stats_friendship', {code: other.code}],
        ['friendship_status', {code: other.code}], ['my_friends', {}], ['my_follows', {}], ['my_requests', {}],
        ['leaderboard', {type: 0}], ['ranking', {type: 0, from: 0, to: 10}], ['korvane_mail', {}],
        ['my_clan', {}], ['clan_info', {id: clan.id}], ['clan_member', {clanId: clan.id}], ['clan_list_suggest', {}],
        ['clan_list_top_world', {}], ['clan_search', {name: 'Look'}], ['my_clan_request', {}], ['my_clan_invitation', {}],
        ['clan_list_invitation', {}], ['clan_join_chat', {type: 0}], ['donate_log', {clanId: clan.id}],
        ['clan_war_info', {}], ['clan_war_ranking', {type: 0}], ['clan_war_history', {}], ['clan_tournament_info', {}],
        ['coop_pvp_tournament_info', {}], ['get_rotate_event_info', {}], ['summer_holiday_event_detail', {}],
        ['mega_tournament_info', {}], ['my_shop', {}], ['my_random_shop', {}], ['can_play_pvp', {}],
        ['get_system_date', {}], ['get_system_time', {id: 1}],
      ];
      const refused = [];
      for (const [event, fields] of looks) {
        await player.ask(event, fields);
        writes.length = 0;
        const answer = await player.ask(event, fields);
        if (event !== 'ping_' && answer?.status === 1) refused.push(event);
        assert.deepEqual(writes, [], event);
      }
      assert.deepEqual(refused, []);
      const again = await connect();
      assert.equal((await again.ask('get_token', {deviceId: 'device-looker'})).code, player.code);
      assert.deepEqual(writes.filter((line) => / devices\b/.test(line)), []);
      for (const one of [player, other, again]) one.socket.close();
    },
    {practice: false, statementLog},
  );
});

// A 1v1 match settled, with what its players keep of their matches, and a season's claim go through indexes: the
// matches that a player forgets are his own, and a match goes once its players' rows hold it no more.
test('a match is settled, and the matches past those kept forgotten, through indexes', () => {
  const statements = new Set();
  let recording = false;
  const statementLog = (sql) => recording && statements.add(sql);
  return withServer(
    async ({register, operator, server}) => {
      const [a, b] = [await register('device-a'), await register('device-b')];
      const duel = {spaceship: 1, waveCacheIndex: 1, waveCacheData: ''};
      for (const month of ['2030-01-10T12:00:00', '2030-02-10T12:00:00']) {
        await operator('calendar', {text: month});
        recording = true;
        for (let match = 0; match < 2; match++) {
          b.received = [];
          await a.ask('pvp_invite', {code: b.code, ...duel});
          await b.ask('pvp_invite_confirm', {confirm: 0, code: a.code, ...duel});
          await waitFor(b, 'wait_for_ready');
          await a.ask('player_out', {});
          await waitFor(b, 'end_game');
        }
      }
      assert.equal((await a.ask('pvp_session_rewarded_claim', {})).status, 0);
      recording = false;
      assert.deepEqual(scansOf(server.db, statements), []);
      for (const player of [a, b]) player.socket.close();
    },
    {practice: false, ...MATCH_WAITS, statementLog, pvpMatchesPerPlayer: 1},
  );
});
