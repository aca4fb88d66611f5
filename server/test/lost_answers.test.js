// An answer can be lost after the server acted: the connection ends before it is written, and the game,
// which heard nothing, asks again once it has logged in anew. Every request that a tap sends is settled once:
// asked again, its stored rows are as after one, and its answer tells the game what happened. Each request
// that features handle has its row below, so that a new one without a row fails.
'use strict';
const assert = require('node:assert/strict');
const {test, withServer} = require('./harness');

// The tables whose rows differ between any two runs, asked again or not: each login's token is new.
const UNCOMPARED = new Set(['tokens', 'social_tokens']);
// The columns drawn anew in each run: a password's salt and so its hash.
const UNCOMPARED_COLUMNS = new Set(['salt', 'passwordHash']);

// The stored rows, table by table, each account's code named by the order in which its device came, and the
// rows in the order of what they hold: codes are drawn anew in each run, and a table kept by code is in their order.
function storedRows(db) {
  const codes = db.prepare('SELECT code FROM devices ORDER BY rowid').pluck().all();
  const socialIds = db.prepare('SELECT id FROM social_accounts ORDER BY nameKey').pluck().all();
  const order = new Map([...codes.map((code, at) => [String(code), `account ${at}`]), ...socialIds.map((id, at) => [id, `social ${at}`])]);
  const compared = (row) => Object.fromEntries(Object.entries(row).filter(([column]) => !UNCOMPARED_COLUMNS.has(column)));
  const named = (row) => JSON.stringify(compared(row)).replace(/"?\b(\d{6,})\b"?/g, (found, digits) => (order.has(digits) ? `"${order.get(digits)}"` : found));
  const tables = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").pluck().all();
  return Object.fromEntries(tables.filter((table) => !UNCOMPARED.has(table))
    .map((table) => [table, db.prepare(`SELECT * FROM "${table}"`).all().map(named).sort()]));
}

async function playerOf({register}, device) {
  const player = await register(device);
  await player.upload(1, {name: device, diamond: 500});
  return player;
}
const friends = async (context, a, b) => {
  await a.ask('request_friend', {type: 0, code: b.code});
  assert.equal((await b.ask('request_friend', {type: 1, code: a.code})).status, 0);
};

// The requests asked again here: `setUp` resolves to the player who asks and the request's fields; `settled`
// holds of the answer to the request asked again.
const SUCCESS = ({status}) => status === 0;
const ASKED_AGAIN = [
  {event: 'feedback_to_system', why: 'the text stays on the screen to be sent again',
    setUp: async (context) => ({player: await playerOf(context, 'writer'), fields: {content: 'The boss of level 9 is too hard.'}}),
    settled: SUCCESS},
  {event: 'request_friend', why: 'a request asked for',
    async setUp(context) {
      const [player, other] = [await playerOf(context, 'asker'), await playerOf(context, 'other')];
      return {player, fields: {type: 0, code: other.code}};
    },
    // Asked already, in words of its own, which the game takes as asked.
    settled: ({status}) => status === 22},
  {event: 'request_friend', why: 'a request accepted',
    async setUp(context) {
      const [player, other] = [await playerOf(context, 'taker'), await playerOf(context, 'other')];
      await other.ask('request_friend', {type: 0, code: player.code});
      return {player, fields: {type: 1, code: other.code}};
    },
    settled: SUCCESS},
  {event: 'unfriend', why: 'a friend removed',
    async setUp(context) {
      const [player, other] = [await playerOf(context, 'parting'), await playerOf(context, 'other')];
      await friends(context, player, other);
      return {player, fields: {code: other.code}};
    },
    settled: ({status = 0}) => status === 0},
  {event: 'follow', why: 'a player followed',
    async setUp(context) {
      const [player, other] = [await playerOf(context, 'follower'), await playerOf(context, 'other')];
      return {player, fields: {type: 0, code: other.code}};
    },
    settled: SUCCESS},
];

// The requests that are not asked again here, each with the reason why none is lost with its answer.
const PURCHASE = 'a purchase or a claim, which carries the game\'s id and is settled by it (purchases.test.js)';
const NO_ANSWER = 'a report without an answer, which the game never sends again';
const READ = 'a read: it writes nothing, which the test below checks';
const NOT_ASKED_AGAIN = {
  ...Object.fromEntries([
    'app_center_friends', 'can_play_pvp', 'clan_info', 'clan_list_invitation', 'clan_list_suggest', 'clan_list_top_world',
    'clan_member', 'clan_member_request', 'clan_search', 'clan_tournament_info', 'clan_war_get_contributor',
    'clan_war_get_rune', 'clan_war_history_detail',
    'coop_pvp_tournament_info', 'donate_log', 'facebook_friends', 'friendship_status', 'get_system_date', 'get_system_time',
    'korvane_mail', 'leaderboard', 'my ranking', 'my_clan', 'my_clan_invitation', 'my_clan_request', 'my_follows',
    'my_friends', 'player_info', 'ranking', 'rating_app', 'social_requests', 'social_user', 'stats_friendship',
  ].map((event) => [event, READ])),
  ...Object.fromEntries([
    'clan_war_info', 'clan_war_get_live_info', 'clan_war_history', 'clan_war_ranking', 'get_rotate_event_info', 'mega_tournament', 'mega_tournament_info',
    'my_random_shop', 'my_requests', 'my_shop', 'summer_holiday_event_detail',
  ].map((event) => [event, 'a look that stores what the calendar has brought (a season begun, tickets refilled, a stock drawn, suggestions made) once, whoever asks'])),
  ...Object.fromEntries([
    'get_token', 'validate_token', 'validate_device_id', 'validate_facebook_id', 'validate_app_center_id', 'facebook_connect',
    'app_center_connect', 'social_sign_in', 'update_device_id',
  ].map((event) => [event, 'a login or a binding, which the game asks at each connection: asked again, it takes the same account'])),
  social_sign_up: 'asked again, the name taken with its own password signs in to the account that the first made',
  update_player: "the game's own save, uploaded whole: the side with the higher sequence wins at the login",
  ...Object.fromEntries(['social_befriend', 'social_unfriend'].map((event) =>
    [event, 'a friendship asked or ended, set as the request names: asked again, it finds it so and is answered as the first'])),
  ...Object.fromEntries([
    'clan_join_request', 'clan_confirm_join_request', 'clan_destroy_join_request', 'clan_invitation', 'clan_invitation_accept',
    'clan_invitation_reject', 'clan_edit', 'clan_grant_master', 'clan_grant_vice_master', 'clan_revoke_vice_master',
    'clan_kick_member',
  ].map((event) => [event, "a clan's membership, role or settings, set as the request names: asked again, it finds them so and is answered as the first"])),
  donate_request: 'opens a card request, which the donors fill: nothing is taken or given',
  clan_chat: "a line under the game's id, which is posted once and answered again as it was",
  clan_war_join: "the clan's entry to the week, stored once whoever registers it: asked again, it is answered as the first",
  clan_war_start_collection_level: 'the start of a level, stored again with its ship: asked again, the same level starts anew',
  ...Object.fromEntries([
    'find_opponent', 'cancel_find_opponent', 'player_ready', 'pvp_invite', 'create_room', 'join_room', 'leave_room',
    'live_score_join', 'clan_join_chat', 'clan_leave_chat', 'coop_pvp_matching', 'coop_pvp_stop_matching', 'coop_pvp_invite',
    'coop_pvp_confirm', 'coop_pvp_notify_confirm', 'coop_pvp_player_ready', 'coop_pvp_rematch',
  ].map((event) => [event, "a search, a room or a listener held for the connection in the server's memory, which ends with it"])),
  ...Object.fromEntries(['score', 'player_died', 'player_out', 'coop_pvp_enemy_die', 'clan_war_take_damage'].map((event) =>
    [event, 'a step of a fight that the game sends as it plays, not a tap, and never again: the fight settles its end once'])),
  // Known: their lost answers are not yet settled once.
  pvp_invite_confirm: "known: the 1v1 acceptance of a friend's invitation, asked again, is not yet answered as the first",
  confirm_opponent_finding_notify: "known: the 1v1 acceptance of a friend's offer, asked again, is not yet answered as the first",
  coop_pvp_player_died: 'known: the 2v2 end, asked again, is not yet answered as the first',
  coop_pvp_player_out: 'known: the 2v2 end, asked again, is not yet answered as the first',
  clan_leave: 'known: the clan leave, asked again, is not yet answered as the first',
  social_share: 'known: asked again, the link is posted a second time; the request names nothing that tells it from a second tap',
};

// Every request either is asked again above or says why not.
function reasonOf(server, event) {
  if (server.isPurchase(event)) return PURCHASE;
  if (!server.answerOf(event)) return NO_ANSWER;
  return NOT_ASKED_AGAIN[event];
}

test('every request that features handle is asked again after its answer is lost, or says why not', () =>
  withServer(({server}) => {
    const asked = new Set(ASKED_AGAIN.map(({event}) => event));
    const named = [...asked, ...Object.keys(NOT_ASKED_AGAIN)];
    assert.deepEqual(named.filter((event) => !server.handles(event)), [], 'rows of requests that nothing handles');
    const missing = server.handledEvents().filter((event) => !asked.has(event) && reasonOf(server, event) === undefined);
    assert.deepEqual(missing.sort(), [], 'requests without a row');
    const twice = ASKED_AGAIN.map(({event}) => event).filter((event) => event in NOT_ASKED_AGAIN);
    assert.deepEqual(twice, [], 'requests both asked again and excused');
  }, {practice: false}));

// Each on a server of its own: a look that stores what the calendar has brought stores it for all who come after.
test('a read writes nothing', async () => {
  const [writes, written] = [[], []];
  const statementLog = (sql, event) => {
    if (event && /^\s*(?:INSERT|REPLACE|UPDATE|DELETE)\b/i.test(sql)) writes.push(`${event}: ${sql.trim().slice(0, 60)}`);
  };
  for (const [event, reason] of Object.entries(NOT_ASKED_AGAIN)) {
    if (reason !== READ) continue;
    await withServer(async (context) => {
      const [player, other] = [await playerOf(context, 'reader'), await playerOf(context, 'other')];
      writes.length = 0;
      await player.ask(event, {code: other.code, type: 0});
      written.push(...writes);
    }, {practice: false, statementLog});
  }
  assert.deepEqual(written, []);
});

// The request once, its answer heard, and then a new login; or, with `lost`, its answer lost as the connection
// ends, and the request asked again after the new login. Resolves to the stored rows and the last answer.
async function played({setUp, event}, lost) {
  let result;
  await withServer(async (context) => {
    const {player, fields} = await setUp(context);
    if (lost) await context.operator('answers', {text: 'hold'});
    player.socket.emit(event, fields);
    await player.settle();
    const ended = new Promise((resolve) => player.socket.once('disconnect', resolve));
    player.socket.disconnect();
    await ended;
    // A request before the login (a social network's) is answered at once, and its answer goes unread: the
    // server cannot tell the two apart.
    if (lost) await context.operator('answers', {text: 'release'});
    const again = await context.connect();
    assert.equal((await again.ask('validate_token', {token: player.token, code: player.code})).status, 0);
    const answer = lost ? await again.ask(event, fields) : undefined;
    result = {rows: storedRows(context.server.db), answer};
    again.socket.disconnect();
  }, {practice: false, answerHolds: 1});
  return result;
}

test('a request asked again after its answer was lost is settled once, and its answer says so', async () => {
  for (const row of ASKED_AGAIN) {
    const name = `${row.event}, ${row.why}`;
    const once = await played(row, false);
    const again = await played(row, true);
    assert.ok(again.answer, `${name}: no answer`);
    assert.ok(row.settled(again.answer), `${name}: ${JSON.stringify(again.answer)}`);
    assert.deepEqual(again.rows, once.rows, name);
  }
});
