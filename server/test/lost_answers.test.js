// An answer can be lost after the server acted: the connection ends before it is written, and the game,
// which heard nothing, asks again once it has logged in anew. Every request that a tap sends is settled once:
// asked again, its stored rows are as after one, and its answer tells the game what happened. Each request
// that features handle has its row below, so that a new one without a row fails.
'use strict';
const assert = require('node:assert/strict');
const {once} = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const {mock} = require('node:test');
const {MATCH_WAITS, fakeIntervals, test, waitFor, withServer} = require('./harness');
const {PURCHASES, SHIPS, clanOf, join, playerOf} = require('./purchase_cases');

// The tables whose rows differ between any two runs, asked again or not: each login's token is new.
const UNCOMPARED = new Set(['tokens', 'social_tokens']);
// The columns drawn anew in each run: a password's salt and so its hash, the key of a login's token (a purchase's,
// a card's reporters', the one that a link renewed, the stored save's uploader), and the digest of a purchase's
// request, whose fields may name a drawn id; and when a purchase's kept answer was given again, which only asking
// again sets; when a chat line came, which counts back the time that its message waited to be read, as long as
// a busy machine held it; and the tag of a letter's site, drawn for its first letter from that site.
const UNCOMPARED_COLUMNS = new Set(['salt', 'passwordHash', 'purchaser', 'uploader', 'before', 'reporters', 'asked', 'answeredAgain', 'lastSent', 'siteTag']);
// The ids drawn anew in each run: a uuid, and a match room's, its count and random bytes.
const DRAWN_ID = /[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}|\b[0-9a-z]+-[0-9a-f]{12}\b/g;

// The stored rows, table by table, each account's code named by the order in which its device came, and the
// rows in the order of what they hold: codes and ids are drawn anew in each run, and a table kept by code is in
// their order.
function storedRows(db) {
  const codes = db.prepare('SELECT code FROM devices ORDER BY rowid').pluck().all();
  const socialIds = db.prepare('SELECT id FROM social_accounts ORDER BY nameKey').pluck().all();
  const order = new Map([...codes.map((code, at) => [String(code), `account ${at}`]), ...socialIds.map((id, at) => [id, `social ${at}`])]);
  const compared = (row) => Object.fromEntries(Object.entries(row).filter(([column]) => !UNCOMPARED_COLUMNS.has(column)));
  const named = (row) => JSON.stringify(compared(row)).replace(DRAWN_ID, 'a drawn id').replace(/"?\b(\d{6,})\b"?/g, (found, digits) => (order.has(digits) ? `"${order.get(digits)}"` : found));
  const tables = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").pluck().all();
  return Object.fromEntries(tables.filter((table) => !UNCOMPARED.has(table))
    .map((table) => [table, db.prepare(`SELECT * FROM "${table}"`).all().map(named).sort()]));
}

const friends = async (context, a, b) => {
  await a.ask('request_friend', {type: 0, code: b.code});
  assert.equal((await b.ask('request_friend', {type: 1, code: a.code})).status, 0);
};
// A master, and a member of his clan.
async function clanned(context, data) {
  const [master, member] = [await playerOf(context, 'master', data), await playerOf(context, 'member', data)];
  const clanId = await clanOf(master, 'Star Wolves');
  await join(master, member, clanId);
  return {master, member, clanId};
}
// A 2v2 search's or invitation's ship and waves, at no stake.
const TEAM_WAVES = {goldBet: 0, spaceship: 1, waveCacheIndex: 1, waveCacheData: ''};
const signUp = async (player, name) => player.ask('social_sign_up', {name, password: 'secret-1'});

// The requests asked again here: `setUp` resolves to the player who asks and the request's fields; `settled`
// holds of the answer to the request asked again, a success unless it says otherwise, and `killedSettled` of the
// one that a server started anew gives, as `settled` unless it says otherwise: a match held in the server's memory
// alone ends with it, and is refused as gone; `answered: false` marks one that the game sends without waiting,
// which has none, and `answerEvent` the event by which the game hears what one that has no answer did.
// `toldAtLogin` marks one whose answer the new login brings, in a turn of the server's after the login's own
// answer: it is waited for as it comes, before or after the request asked again. `login: false` marks a
// login's own request.
const ASKED_AGAIN = [
  {event: 'feedback_to_system', why: 'the text stays on the screen to be sent again',
    setUp: async (context) => ({player: await playerOf(context, 'writer'), fields: {content: 'The boss of level 9 is too hard.'}}),
  },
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
  },
  {event: 'unfriend', why: 'a friend removed',
    async setUp(context) {
      const [player, other] = [await playerOf(context, 'parting'), await playerOf(context, 'other')];
      await friends(context, player, other);
      return {player, fields: {code: other.code}};
    },
  },
  {event: 'follow', why: 'a player followed',
    async setUp(context) {
      const [player, other] = [await playerOf(context, 'follower'), await playerOf(context, 'other')];
      return {player, fields: {type: 0, code: other.code}};
    },
  },
  {event: 'social_befriend', why: 'a friendship asked for on the network',
    async setUp(context) {
      const player = await playerOf(context, 'asker');
      const {socialToken} = await signUp(player, 'Asker');
      await signUp(await playerOf(context, 'other'), 'Other');
      return {player, fields: {socialToken, name: 'Other'}};
    },
  },
  {event: 'social_unfriend', why: 'a friendship ended on the network',
    async setUp(context) {
      const player = await playerOf(context, 'parting');
      const {socialToken} = await signUp(player, 'Parting');
      await signUp(await playerOf(context, 'other'), 'Other');
      await context.operator('social-friends', {text: 'Parting', friend: 'Other'});
      return {player, fields: {socialToken, name: 'Other'}};
    },
  },
  {event: 'clan_join_request', why: 'a clan asked to let in',
    async setUp(context) {
      const [master, player] = [await playerOf(context, 'master'), await playerOf(context, 'asker')];
      return {player, fields: {id: await clanOf(master, 'Star Wolves')}};
    },
    // Asked already, in words of its own.
    settled: ({status}) => status === 4},
  {event: 'clan_confirm_join_request', why: 'an asker let in',
    async setUp(context) {
      const [player, asker] = [await playerOf(context, 'master'), await playerOf(context, 'asker')];
      await asker.ask('clan_join_request', {id: await clanOf(player, 'Star Wolves')});
      return {player, fields: {action: 0, code: asker.code}};
    },
  },
  {event: 'clan_destroy_join_request', why: "a clan's asking withdrawn",
    async setUp(context) {
      const [master, player] = [await playerOf(context, 'master'), await playerOf(context, 'asker')];
      await player.ask('clan_join_request', {id: await clanOf(master, 'Star Wolves')});
      return {player, fields: {}};
    },
    answered: false},
  {event: 'clan_invitation', why: 'a player invited',
    async setUp(context) {
      const [player, invited] = [await playerOf(context, 'master'), await playerOf(context, 'invited')];
      await clanOf(player, 'Star Wolves');
      return {player, fields: {member: invited.code}};
    },
  },
  ...[['clan_invitation_accept', 'an invitation accepted'], ['clan_invitation_reject', 'an invitation refused']].map(([event, why]) => ({event, why,
    async setUp(context) {
      const [master, player] = [await playerOf(context, 'master'), await playerOf(context, 'invited')];
      const clanId = await clanOf(master, 'Star Wolves');
      await master.ask('clan_invitation', {member: player.code});
      return {player, fields: {clanId}};
    }})),
  {event: 'clan_edit', why: "a clan's settings changed",
    async setUp(context) {
      const player = await playerOf(context, 'master');
      const id = await clanOf(player, 'Star Wolves');
      return {player, fields: {id, name: 'Sky Riders', avatar: 2, type: 1, requiredLevel: 3}};
    },
  },
  ...['clan_grant_vice_master', 'clan_kick_member'].map((event) => ({event, why: 'a member named',
    async setUp(context) {
      const {master, member} = await clanned(context);
      return {player: master, fields: {member: member.code}};
    },
  })),
  {event: 'clan_grant_master', why: 'the clan handed over',
    async setUp(context) {
      const {master, member} = await clanned(context);
      return {player: master, fields: {member: member.code}};
    },
  },
  {event: 'clan_revoke_vice_master', why: 'a vice master named',
    async setUp(context) {
      const {master, member} = await clanned(context);
      await master.ask('clan_grant_vice_master', {member: member.code});
      return {player: master, fields: {member: member.code}};
    },
  },
  {event: 'donate_request', why: 'cards asked of the clan',
    async setUp(context) {
      const {member} = await clanned(context);
      return {player: member, fields: {planeId: 10}};
    },
    // Told that his request is open, as one who asks again within its pause is.
    settled: ({status}) => status === 3},
  {event: 'clan_chat', why: "a line under the game's id",
    async setUp(context) {
      const {member} = await clanned(context);
      await member.ask('clan_join_chat', {type: 0});
      return {player: member, fields: {type: 0, content: 'hello', lineId: '4f1c2b9e-8d7a-4c3b-9a1e-2f6d5c4b3a21'}};
    },
  },
  {event: 'clan_war_join', why: 'a clan registered for the war',
    async setUp(context) {
      const {master} = await clanned(context);
      return {player: master, fields: {}};
    },
  },
  {event: 'clan_war_start_collection_level', why: "a war's level started", options: {practice: true, practicePilots: 60},
    async setUp(context) {
      const {master, member} = await clanned(context, SHIPS);
      await master.ask('clan_war_join', {});
      await context.operator('clanwar', {text: 'next-round'});
      return {player: member, fields: {level: 1, airCraft: 1}};
    },
  },
  {event: 'get_token', why: "a new device's account", login: false,
    setUp: async ({connect}) => ({player: await connect(), fields: {deviceId: 'device-new'}}),
  },
  {event: 'social_sign_up', why: 'a social account made',
    setUp: async (context) => ({player: await playerOf(context, 'signing'), fields: {name: 'Signing', password: 'secret-1'}}),
  },
  {event: 'facebook_connect', why: "a social account linked to the player's",
    async setUp(context) {
      const player = await playerOf(context, 'linking');
      const {socialToken, user} = await signUp(player, 'Linking');
      return {player, fields: {facebookId: user.id, facebookToken: socialToken, dataSyncType: 2, name: '', deviceId: 'linking'}};
    },
  },
  {event: 'social_sign_in', why: 'a social account signed in to',
    async setUp(context) {
      const player = await playerOf(context, 'signing');
      await signUp(player, 'Signing');
      return {player, fields: {name: 'Signing', password: 'secret-1'}};
    },
  },
  {event: 'social_share', why: "a link shared under the game's id",
    async setUp(context) {
      const player = await playerOf(context, 'sharing');
      const {socialToken} = await signUp(player, 'Sharing');
      return {player, fields: {socialToken, link: 'https://korvane.test/', shareId: '9b2e4c1a-7d3f-4e8b-a1c2-5f6e7d8c9b0a'}};
    },
  },
  {event: 'app_center_connect', why: "the game service's id linked to the player's",
    setUp: async (context) => ({player: await playerOf(context, 'linking'), fields: {appCenterId: 'service-1', name: ''}}),
  },
  {event: 'validate_device_id', why: "a known device's token", login: false,
    async setUp(context) {
      await playerOf(context, 'known');
      return {player: await context.connect(), fields: {deviceId: 'known'}};
    },
  },
  {event: 'validate_token', why: "a known token's login", login: false,
    async setUp(context) {
      const {token, code} = await playerOf(context, 'known');
      return {player: await context.connect(), fields: {token, code: String(code)}};
    },
  },
  {event: 'validate_token', why: "another device's login, told of a charge made under the buyer's token", login: false,
    async setUp(context) {
      const buyer = await playerOf(context, 'buyer');
      const other = await context.connect();
      const {token} = await other.ask('validate_device_id', {deviceId: 'buyer'});
      other.socket.disconnect();
      await buyer.ask('clan_create', {avatar: 0, name: 'Star Wolves', type: 0, requiredLevel: 0, purchaseId: 'a founding'});
      return {player: await context.connect(), fields: {token, code: String(buyer.code), sequence: 1}};
    },
    // Told the same sequence past the stored one, so that it takes the charged copy.
    settled: ({status, sequence}) => status === 0 && sequence === 2},
  {event: 'home_ok', why: "the operator's offer, told on reaching the home screen",
    async setUp(context) {
      await context.operator('offer', {text: 'Double gold today', url: '26,3'});
      return {player: await playerOf(context, 'offered'), fields: {pvpVersion: 15}};
    },
    answerEvent: 'notify_message',
    // Told again, since the game that heard nothing never answered it.
    settled: ({message}) => message === 'Double gold today'},
  // The receipts, which a game sends for what it has stored, again whenever it is sent again.
  {event: 'korvane_mail_received', why: 'a letter stored',
    async setUp(context) {
      const player = await playerOf(context, 'reader');
      await context.operator('mail', {text: 'Welcome back', to: String(player.code), gold: '50'});
      const {listMailbox} = await player.ask('korvane_mail', {});
      return {player, fields: {ids: listMailbox.map(({id}) => id)}};
    },
    answered: false},
  {event: 'donate_card_queue', why: 'a card given stored',
    async setUp(context) {
      const {master, member} = await clanned(context);
      await master.ask('clan_join_chat', {type: 0});
      await master.ask('donate_request', {planeId: 10});
      await member.ask('donate', {chatId: master.last('clan_chat').chat.id, purchaseId: 'a gift'});
      const {id} = await waitFor(master, 'donate_card_queue');
      return {player: master, fields: {id}};
    },
    // Told again at the login, as it stays queued until an upload of the saved game names it.
    toldAtLogin: true, settled: ({cardAmount}) => cardAmount === 1},
  // A report of a figure, as it stands: the same report again changes nothing.
  {event: 'update_achievement', why: "an achievement's progress",
    setUp: async (context) => ({player: await playerOf(context, 'achiever'), fields: {index: 3, value: 7, sequence: 2}}),
    answered: false},
  {event: 'update_resources', why: 'the gold of the saved game',
    setUp: async (context) => ({player: await playerOf(context, 'spender'), fields: {type: 0, value: 650, sequence: 2, why: 'LuckyBox', where: 'Home'}}),
    answered: false},
  {event: 'update_plane', why: "a ship's cards in the saved game",
    setUp: async (context) => ({player: await playerOf(context, 'collector'), fields: {type: 1, action: 7, index: 1, value: 5, sequence: 2, why: '', where: ''}}),
    answered: false},
  {event: 'update_player', why: 'the saved game uploaded',
    setUp: async (context) => ({player: await playerOf(context, 'saving'), fields: {sequence: 2, player: {name: 'saving', gold: 700, data: '{}'}}}),
  },
  {event: 'update_device_id', why: 'a device bound to the account',
    setUp: async (context) => ({player: await playerOf(context, 'binding'), fields: {deviceId: 'device-more'}}),
  },
  // The looks that store what the calendar has brought, once, whoever asks.
  ...[
    ['mega_tournament', (context) => context.operator('tournament', {text: 'open'})],
    ['mega_tournament_info', (context) => context.operator('tournament', {text: 'open'})],
    ['summer_holiday_event_detail', (context) => context.operator('event-start', {text: 'halloween', days: '3'})],
    ['get_rotate_event_info'],
    ['my_random_shop'],
    ['my_shop', clanned],
    ...['clan_war_info', 'clan_war_get_live_info', 'clan_war_history', 'clan_war_ranking'].map((event) => [event, clanned]),
  ].map(([event, before = () => {}, options]) => ({event, why: 'a look', options,
    async setUp(context) {
      await before(context);
      return {player: await playerOf(context, 'looking'), fields: {}};
    },
    // A look refused says why, as the war's of a clan outside its week.
    settled: ({status = 0, message}) => status === 0 || Boolean(message),
  })),
  {event: 'clan_leave', why: 'a clan left',
    async setUp(context) {
      const {member} = await clanned(context);
      return {player: member, fields: {}};
    },
  },
  {event: 'pvp_invite_confirm', why: "a friend's duel accepted",
    async setUp(context) {
      const [inviter, player] = [await playerOf(context, 'inviter'), await playerOf(context, 'invited')];
      await inviter.ask('pvp_invite', {code: player.code, spaceship: 1, waveCacheIndex: 1, waveCacheData: ''});
      await waitFor(player, 'pvp_invite');
      return {player, fields: {confirm: 0, code: inviter.code, spaceship: 1, waveCacheIndex: 1, waveCacheData: ''}};
    },
    // The match that it began ended with the connection, and the game is told so; a server started anew knows
    // neither match nor invitation, and tells it that the invitation lapsed.
    settled: ({status}) => status === 8, killedSettled: ({status}) => status === 6},
  {event: 'confirm_opponent_finding_notify', why: "a friend's offer taken",
    async setUp(context) {
      const [waiter, player] = [await playerOf(context, 'waiter'), await playerOf(context, 'friend')];
      await friends(context, waiter, player);
      await waiter.ask('find_opponent', {goldBet: 0, spaceship: 1, waveCacheIndex: 1, waveCacheData: '', type: 0});
      const {token} = await waitFor(player, 'opponent_finding_notify', ({flag}) => flag === 0);
      return {player, fields: {confirm: 0, gold: 0, token, spaceship: 1, waveCacheIndex: 1, waveCacheData: '', type: 0}};
    },
    // As the duel's: the match that it began has ended; a server started anew tells it that the one who offered
    // it is not online, which he is not until his game logs in again.
    settled: ({status}) => status === 6, killedSettled: ({status}) => status === 3},
  {event: 'coop_pvp_confirm', why: "a friend's 2v2 invitation accepted",
    async setUp(context) {
      const [inviter, player] = [await playerOf(context, 'inviter'), await playerOf(context, 'invited')];
      await inviter.ask('coop_pvp_invite', {code: player.code, ...TEAM_WAVES});
      await waitFor(player, 'coop_pvp_invite');
      return {player, fields: {code: inviter.code, confirm: 0, ...TEAM_WAVES}};
    },
    // The room that it began ended with the connection, and the game is told so; a server started anew tells it
    // that the invitation lapsed.
    settled: ({status}) => status === 8, killedSettled: ({status}) => status === 6},
  {event: 'coop_pvp_notify_confirm', why: "a friend's 2v2 room joined",
    async setUp(context) {
      const [searcher, player] = [await playerOf(context, 'searcher'), await playerOf(context, 'friend')];
      await friends(context, searcher, player);
      await searcher.ask('coop_pvp_matching', TEAM_WAVES);
      const {roomId} = await waitFor(player, 'coop_pvp_notify', ({flag}) => flag === 0);
      return {player, fields: {roomId, confirm: 0, gold: 0, ...TEAM_WAVES}};
    },
    // A server started anew has no such room, and says that it has gone.
    killedSettled: ({status}) => status === 2},
  {event: 'join_room', why: 'a private room joined',
    async setUp(context) {
      const [maker, player] = [await playerOf(context, 'maker'), await playerOf(context, 'guest')];
      await maker.ask('create_room', {name: 'Den', password: ''});
      return {player, fields: {name: 'Den', password: ''}};
    },
    // A server started anew has no room of that name.
    settled: ({status}) => status === 5, killedSettled: ({status}) => status === 3},
  ...PURCHASES.map(({event, setUp, options}) => ({event, why: 'a purchase under its id', options,
    async setUp(context) {
      const {buyer, fields} = await setUp(context);
      return {player: buyer, fields: {...fields, purchaseId: 'the lost one'}};
    },
  })),
];

// The requests that are not asked again here, each with the reason why none is lost with its answer.
const NO_ANSWER = 'a report without an answer, which the game never sends again';
const READ = 'a read: it writes nothing, which the test below checks';
const NOT_ASKED_AGAIN = {
  ...Object.fromEntries([
    'app_center_friends', 'can_play_pvp', 'clan_info', 'clan_list_invitation', 'clan_list_suggest', 'clan_list_top_world',
    'clan_member', 'clan_member_request', 'clan_search', 'clan_tournament_info', 'clan_war_get_contributor',
    'clan_war_get_rune', 'clan_war_history_detail',
    'coop_pvp_tournament_info', 'donate_log', 'facebook_friends', 'friendship_status', 'get_system_date', 'get_system_time',
    'korvane_mail', 'leaderboard', 'my ranking', 'my_clan', 'my_clan_invitation', 'my_clan_request', 'my_follows',
    'my_friends', 'player_info', 'ranking', 'social_requests', 'social_user', 'stats_friendship',
  ].map((event) => [event, READ])),
  rating_app: "a link offer's answer, which ends the offer's telling again: asked again, it is confirmed again and ends no more, and the game pays the offer that it holds once",
  my_requests: "a look that makes a newcomer's suggestions once, whoever asks: the database draws their pilots anew in each run",
  ...Object.fromEntries([
    'validate_facebook_id', 'validate_app_center_id',
  ].map((event) => [event, 'a login, which the game asks at each connection: asked again, it takes the same account'])),
  ...Object.fromEntries([
    'find_opponent', 'cancel_find_opponent', 'player_ready', 'pvp_invite', 'create_room', 'leave_room',
    'live_score_join', 'clan_join_chat', 'clan_leave_chat', 'coop_pvp_matching', 'coop_pvp_stop_matching', 'coop_pvp_invite',
    'coop_pvp_player_ready', 'coop_pvp_rematch',
  ].map((event) => [event, "a search, a room or a listener held for the connection in the server's memory, which ends with it"])),
  ...Object.fromEntries(['score', 'player_died', 'player_out', 'coop_pvp_enemy_die', 'clan_war_take_damage'].map((event) =>
    [event, 'a step of a fight that the game sends as it plays, not a tap, and never again: the fight settles its end once'])),
  ...Object.fromEntries(['coop_pvp_player_died', 'coop_pvp_player_out'].map((event) =>
    [event, "the 2v2 end, which is kept for each member until his result screen says that it has loaded, and told again"])),
};

// Every request either is asked again above or says why not.
function reasonOf(server, event) {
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
      const {master: player, member: other, clanId} = await clanned(context);
      writes.length = 0;
      // What any read may name: the other player, his clan, a name to search, a board's first places.
      await player.ask(event, {code: other.code, type: 0, id: clanId, clanId, name: 'Star', from: 0, to: 10});
      written.push(...writes);
    }, {practice: false, statementLog});
  }
  assert.deepEqual(written, []);
});

// By table, the rows that only one side holds, as "asked again: ROW" or "once: ROW".
function difference(again, once) {
  const only = (rows, others, side) => rows.filter((row) => !others.includes(row)).map((row) => `${side}: ${row}`);
  const tables = Object.keys(again).map((table) => [table, [...only(again[table], once[table], 'asked again'), ...only(once[table], again[table], 'once')]]);
  return Object.fromEntries(tables.filter(([, rows]) => rows.length > 0));
}

// The answer to the request, of the event that answers it, or none.
async function asked(player, event, fields, answerEvent = event) {
  player.received = [];
  player.socket.emit(event, fields);
  await player.settle();
  return player.last(answerEvent);
}

// The request once, its answer heard, and then a new login; or, with `lost`, its answer lost as the connection
// ends, and the request asked again after the new login. With `killed`, the server is killed after the request's
// commit, its answer never written, and another starts on the same folder, which knows only what was stored:
// the new login is to that one, and so is the request asked again. Resolves to the stored rows and the last
// answer.
async function played({setUp, event, login = true, answerEvent, toldAtLogin = false, options}, {lost = false, killed = false} = {}) {
  let result;
  // The server's own clock turns only where the test turns it, once before the rows are read: a turn of a
  // second of the wall that came while a setUp's calendar stood at an earlier day began the clan war's season
  // there in the run that a busy machine held, and on the later day in the other.
  fakeIntervals();
  try {
    // Drawn from one seed (drawSeed), the stocks and the practice pilots are those of every run.
    await withServer(async (context) => {
      const {player, fields} = await setUp(context);
      if (lost) await context.operator('answers', {text: 'hold'});
      player.socket.emit(event, fields);
      await player.settle();
      let server = context.server;
      if (killed) {
        // What a kill leaves: the database as its last commit stored it, before the server's stop or the
        // connections' ends could write more. The held answers go with the server that held them.
        const stored = path.join(context.folder, 'killed.db');
        server.db.prepare('VACUUM INTO ?').run(stored);
        server = await context.restart(() => {
          for (const log of ['-wal', '-shm']) fs.rmSync(path.join(context.folder, `server.db${log}`), {force: true});
          fs.renameSync(stored, path.join(context.folder, 'server.db'));
        });
      } else {
        // Gone on the server's side too, so that the time that it left is stored before the rows are read.
        const left = once(server, 'disconnect');
        player.socket.disconnect();
        await left;
        // A request before the login (a social network's) is answered at once, and its answer goes unread: the
        // server cannot tell the two apart.
        if (lost) await context.operator('answers', {text: 'release'});
      }
      const again = await context.connect();
      if (login) assert.equal((await again.ask('validate_token', {token: player.token, code: player.code})).status, 0);
      // What the login told comes as the server's turn brings it, which may be with the login's answer or later.
      const told = lost && toldAtLogin ? waitFor(again, answerEvent ?? event) : undefined;
      const heard = lost ? await asked(again, event, fields, answerEvent ?? server.answerOf(event)) : undefined;
      const answer = told ? await told : heard;
      // What the server's own clock brings about (the clan war's season) is stored in both runs alike.
      server.clanWarTick();
      result = {rows: storedRows(server.db), answer};
      again.socket.disconnect();
      player.socket.disconnect();
    }, {practice: false, answerHolds: 1, drawSeed: 1, ...MATCH_WAITS, ...options});
  } finally {
    mock.timers.reset();
  }
  return result;
}

for (const row of ASKED_AGAIN) {
  const {settled = ({status = 0}) => status === 0, killedSettled = settled, answered = true} = row;
  const holds = (answer, fits = settled) => {
    if (answered) assert.ok(answer && fits(answer), JSON.stringify(answer));
    else assert.equal(answer, undefined);
  };
  const name = `${row.event}, ${row.why}, asked again after its answer was lost, is settled once and its answer says so`;
  test(name, {todo: row.known}, async () => {
    const once = await played(row);
    const again = await played(row, {lost: true});
    holds(again.answer);
    assert.deepEqual(difference(again.rows, once.rows), {});
  });
  // Only what is stored outlives the server: an answer kept in its memory alone is gone with it.
  test(`${row.event}, ${row.why}, asked again of a server started anew after it was killed with the answer, is settled once`,
    {todo: row.known}, async () => {
      const once = await played(row, {killed: true});
      const again = await played(row, {lost: true, killed: true});
      holds(again.answer, killedSettled);
      assert.deepEqual(difference(again.rows, once.rows), {});
    });
}
