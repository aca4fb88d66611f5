// Clans: one master, at most two vice masters and members; join requests and invitations (an invitation
// also arrives as a letter); a room in the chat; card donations with their pause, daily quota and log,
// and the cards that wait for a requester who was offline; the medals that donations earn and the clan
// shop that spends them; the weekly clan tournament and its glory chest. The game holds gems and cards, so
// a price or a card is checked against the player's stored save, which his game's small updates keep current,
// and taken from it as it is spent. Every right is checked here, for
// the account of the connection. Practice pilots lead clans of their own, accept a join request after a
// short wait and now and then donate a card to a request.
'use strict';
const {counted} = require('../lib/counts');
const {LOOPBACK_ADDRESS, Session, Status, TellWhenRead} = require('../lib/session');
const {siteOf} = require('../lib/open_connections');
const {placeAmongSite} = require('../lib/site_places');
const {SeededRandom} = require('../lib/practice');
const {addMissingColumn, entryListBytes} = require('../lib/accounts');
const {KeptReads} = require('../lib/kept_reads');
const {keepIdsForGood} = require('../lib/ids');
const {PURCHASERS_KEPT} = require('../lib/purchases');
const {withFields} = require('../lib/records');
const {JsonText, messageJson, parseJson} = require('../lib/wire');
const {TYPED_LENGTHS, hasControl, int, long, nameKey, showsSomething, text, textUpTo} = require('../lib/shape');

const CAPACITY = 60;
// The clans whose players are kept listed as their records show them: about as many entries as the accounts
// keep ready. Past the setting clanListsKeptBytes too the one read longest ago goes, since a clan of players who
// show all that they may lists some 3 MB.
const LISTED_CLANS_KEPT = 160;
// Players whose membership is kept as read, the longest kept going first.
const MEMBERSHIPS_KEPT = 20000;
// A clan's record or change waits at most this long for the requests that wait to be handled (see tellMyClan).
const TELL_WAIT_MS = 200;
// The clans' order by score is read again at most this often for a change of scores (see ranked).
const RERANK_MS = 1000;
const MOST_VICE_MASTERS = 2;
const NAME_LENGTH = TYPED_LENGTHS.clan;
const CLOSED = 1;
// A founder must have passed this Normal level.
const FOUNDER_PASSED_LEVEL = 14;
const DEFAULT_CREATION_GEMS = 100;
const LIST_LENGTH = 50;
// A player's open join requests, as many as one list of clans shows: each is told to its clan's leaders, and
// all go at once, each told again, when he joins a clan or calls them off. Past them his oldest goes, since the
// game calls off none alone, and leaders who never answer would otherwise keep him from asking any clan for good.
const MOST_JOIN_REQUESTS = LIST_LENGTH;
// The join requests that the leaders see, as many as the clan holds: strangers decide how many ask, and a list
// of them all would pass the game's limit of a message. Each that goes brings the next. They are listed by their
// place among their site's (an address's, an IPv6 /48's), every site's first before any site's second, and each
// place by age: strangers of a few sites who ask first, their oldest listed, would keep the applicants of others
// out, while a site's first request is among the listed until as many sites as the list holds ask before it.
const LISTED_JOIN_REQUESTS = CAPACITY;
// A player's invitations that his list shows, as many as one list of clans shows, newest first. Strangers' clans
// decide how many invite him; each that he refuses makes room for the next, and the newest reach him as letters
// too. They are listed by their place among their inviter's site's (site_places), so that strangers' clans of a
// few sites that invite him first keep no other clan's invitation out.
const LISTED_INVITATIONS = LIST_LENGTH;
// The seats of a pilots' clan that the players of one site (an address, an IPv6 /48) may ask for, those in it and
// those whose requests wait together: its pilots let in whoever asks, and the accounts that one address makes,
// thirty an hour, would otherwise fill it, and everyone else who asked would find it full.
const SEATS_OF_SITE = CAPACITY / 4;
const SUGGESTIONS = 10;
const LEVELS = 126;
// The game's clan pictures, from 0: another number would name none, so the clan shows the first.
const AVATARS = 9;

const MEMBER = 0;
const VICE_MASTER = 1;
const MASTER = 2;
const STATE_ACCEPTED = 1;

// Donations.
const CLAN_ROOM = 0;
const CONTENT_TYPE_DONATE = 1;
const CARDS_PER_REQUEST = 5;
const REQUEST_PAUSE_SECONDS = 8 * 3600;
// Less than this between the calendar and the steady clock, from one turn to the next, is the machine's clock
// slewed rather than stepped.
const CLOCK_STEP_MS = 1000;
// The cards that a saved game names as taken, as many as the game keeps.
const MOST_CARDS_NAMED = 64;
// The length of a token's key (login.js).
const PURCHASER_KEY_LENGTH = 16;
const DONATIONS_PER_DAY = 20;
const MEDALS_PER_DONATION = 10;
// The most points or medals that the operator gives a member: as many as twenty gifts a day of ten earn in a
// hundred years, which the game's labels show whole; the clan's sixty members' stay a 32-bit count.
const MOST_MEMBER_COUNT = 7300000;
const SCORE_PER_DONATION = 10;
const LOG_LENGTH = 20;
const ACTION_INSERT = 1;
const ACTION_UPDATE = 2;
const ACTION_DELETE = 3;
// Card keys of the mail catalogue, and where the uploaded save keeps the count of each.
const CARDS = new Map([
  ...[10, 11, 12, 13, 14, 24, 25, 38, 48, 52].map((key, at) => [key, {list: 'listSpaceShipCard', index: [1, 2, 3, 6, 7, 8, 9, 10, 11, 12][at] - 1}]),
  ...[16, 17, 18, 19, 20, 32, 39, 50, 51].map((key, at) => [key, {list: 'listWingmanCard', index: at}]),
  ...[29, 30, 37, 44, 49].map((key, at) => [key, {list: 'listWingCard', index: at}]),
]);
const CARD_LISTS = [...new Set([...CARDS.values()].map(({list}) => list))];

// The clan shop: nine offers drawn each day from forty, each bought once.
const SHOP_OFFERS = 9;
const SHOP_CATALOGUE = 40;
const SHOP_RESETS_PER_DAY = 3;
const SHOP_RESET_PRICE = 20;
const ENERGY_TIERS = [{quantity: 5, price: 10}, {quantity: 10, price: 18}, {quantity: 20, price: 34}, {quantity: 40, price: 64}, {quantity: 80, price: 120}];
const CARD_TIERS = [{quantity: 1, price: 10}, {quantity: 3, price: 27}, {quantity: 5, price: 42}, {quantity: 10, price: 80}, {quantity: 20, price: 150}];
const SHOP_GROUPS = ['Energy', 'Wing 1 cards', 'Wing 2 cards', 'Wing 3 cards', 'Ship 1 cards', 'Ship 2 cards', 'Ship 3 cards', 'Ship 4 cards'];
const DAY = 24 * 3600 * 1000;

// The clan tournament runs from Monday to Saturday (UTC); Sunday is for claiming the chest.
const WEEK = 7 * DAY;
const MONDAY = 4 * DAY; // 1970-01-05 was a Monday
const TOURNAMENT_DAYS = 6;
const GLORY_PER_REQUEST = 2;
const GLORY_PER_DONATION = 3;
// PvP wins, golden chests, card requests and card donations: each completed round adds its glory.
const ACHIEVEMENT = {PVP_WINS: 0, GOLDEN_CHESTS: 1, CARD_REQUESTS: 2, CARD_DONATIONS: 3};
const ACHIEVEMENTS = [{id: 1, max: 20, gloryPoint: 60}, {id: 2, max: 10, gloryPoint: 40}, {id: 3, max: 10, gloryPoint: 40}, {id: 4, max: 30, gloryPoint: 60}];
const CHESTS = [
  {name: 'Bronze chest', glory: 100, gold: 5000, gem: 20, universalCard: 5},
  {name: 'Silver chest', glory: 200, gold: 10000, gem: 50, universalCard: 10},
  {name: 'Golden chest', glory: 300, gold: 20000, gem: 100, universalCard: 20},
];

const PRACTICE_CLANS = 14;
const PRACTICE_CLAN_NAMES = [
  'Nova Wing', 'Void Hawks', 'Star Lancers', 'Ion Drift', 'Comet Tail', 'Orbit Guard', 'Solar Flare', 'Nebula Foxes',
  'Quasar Pact', 'Zero Point', 'Pulse Riders', 'Astro Blades', 'Dark Matter', 'Red Giants', 'Blue Shift', 'Meteor Crew',
];

// A queued card's id is never handed out again, even once the queue is empty: the game takes each id once.
const CARD_QUEUE_COLUMNS = `id INTEGER PRIMARY KEY AUTOINCREMENT, code INTEGER NOT NULL, chatId TEXT NOT NULL,
  cardType INTEGER NOT NULL, cardAmount INTEGER NOT NULL`;
// Before, a card took one more than the highest id queued, so the ids of cards already taken are unknown.
// Each was at most the count of cards ever given, far below this, where the ids of an older queue go on.
const FIRST_FRESH_CARD_ID = 2 ** 32;

// A clan's chat room, as its lines name it.
const ROOM_PREFIX = 'clan:';
// The columns that name a clan's id, and may outlast its row: an older table's next clan goes past them. An
// older server never removed a room's lines, so a clan's room names its id too.
const CLAN_ID_COLUMNS = [
  ...[
    'clan_members', 'clan_join_requests', 'clan_invitations', 'clan_donations', 'clan_glory', 'clan_achievements',
    'clan_war_trophies', 'clan_war_entries', 'clan_war_teams', 'clan_war_runs', 'clan_war_logs', 'mail', 'lucky_box_unstored',
  ].map((table) => [table, 'clanId']),
  ['chat_messages', 'room', ROOM_PREFIX],
];

// A campaign figure of the uploaded profile: the next Normal level, the first of six three-digit groups.
function highestNormalLevel(profile) {
  try {
    return Number(BigInt(profile?.levelValue ?? 0) / 10n ** 15n);
  } catch {
    return 0;
  }
}

module.exports = (server) => {
  const {db, accounts, calendar, settings} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS clans (
      id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, avatar INTEGER NOT NULL, type INTEGER NOT NULL,
      requiredLevel INTEGER NOT NULL, country TEXT NOT NULL, createDate INTEGER NOT NULL,
      lastUpdate INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_members (
      code INTEGER PRIMARY KEY REFERENCES accounts, clanId INTEGER NOT NULL REFERENCES clans ON DELETE CASCADE,
      role INTEGER NOT NULL, score INTEGER NOT NULL DEFAULT 0, joined INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS clan_members_of_clan ON clan_members (clanId, role);
    CREATE TABLE IF NOT EXISTS clan_join_requests (
      code INTEGER NOT NULL REFERENCES accounts, clanId INTEGER NOT NULL REFERENCES clans ON DELETE CASCADE,
      sent INTEGER NOT NULL, site TEXT NOT NULL DEFAULT '', placeOfSite INTEGER NOT NULL DEFAULT 0,
      PRIMARY KEY (code, clanId));
    CREATE INDEX IF NOT EXISTS clan_join_requests_of_clan ON clan_join_requests (clanId, sent);
    CREATE TABLE IF NOT EXISTS clan_invitations (
      code INTEGER NOT NULL REFERENCES accounts, clanId INTEGER NOT NULL REFERENCES clans ON DELETE CASCADE,
      inviter INTEGER NOT NULL, sent INTEGER NOT NULL, site TEXT NOT NULL DEFAULT '', PRIMARY KEY (code, clanId));
    CREATE INDEX IF NOT EXISTS clan_invitations_of_clan ON clan_invitations (clanId, sent);
    -- A request's startTime is of the calendar's steady clock (steadyNow), which ran on the machine's before.
    CREATE TABLE IF NOT EXISTS clan_donations (
      chatId TEXT PRIMARY KEY, clanId INTEGER NOT NULL, code INTEGER NOT NULL, cardType INTEGER NOT NULL,
      maxCanReceive INTEGER NOT NULL, received INTEGER NOT NULL DEFAULT 0, donaters TEXT NOT NULL DEFAULT '[]',
      startTime INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS clan_donations_of_code ON clan_donations (code, startTime);
    -- The pilots look at their clans' open requests every second.
    CREATE INDEX IF NOT EXISTS clan_donations_of_clan ON clan_donations (clanId, startTime);
    -- A player's last card request, which outlasts the request when he leaves his clan.
    CREATE TABLE IF NOT EXISTS clan_last_requests (code INTEGER PRIMARY KEY, startTime INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_donors (code INTEGER PRIMARY KEY, day INTEGER NOT NULL, given INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_team_mailers (code INTEGER PRIMARY KEY, day INTEGER NOT NULL, sent INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_card_queue (${CARD_QUEUE_COLUMNS});
    -- Read at every login: the cards of players who never come back stay, and must not be read each time.
    CREATE INDEX IF NOT EXISTS clan_card_queue_of_code ON clan_card_queue (code, id);
    CREATE TABLE IF NOT EXISTS clan_medals (code INTEGER PRIMARY KEY, medal INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_shops (
      code INTEGER PRIMARY KEY, day INTEGER NOT NULL, resets INTEGER NOT NULL, items TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_glory (
      code INTEGER NOT NULL, period INTEGER NOT NULL, clanId INTEGER NOT NULL, glory INTEGER NOT NULL,
      PRIMARY KEY (code, period));
    -- Every clan shown sums its members' glory of the week: without this, each read the glory of all weeks.
    CREATE INDEX IF NOT EXISTS clan_glory_of_clan ON clan_glory (clanId, period);
    CREATE TABLE IF NOT EXISTS clan_achievements (
      clanId INTEGER NOT NULL, period INTEGER NOT NULL, item INTEGER NOT NULL, current INTEGER NOT NULL,
      PRIMARY KEY (clanId, period, item));
    CREATE TABLE IF NOT EXISTS clan_chest_claims (code INTEGER NOT NULL, period INTEGER NOT NULL, PRIMARY KEY (code, period));`);
  // Whether the members have heard that the request ended (full, past its hours or left): the open ones are
  // looked at every second, by their own index.
  addMissingColumn(db, 'clan_donations', 'ended', 'INTEGER NOT NULL DEFAULT 0');
  // The master who handed the clan to this one, so that his handover asked again is told that it was done.
  addMissingColumn(db, 'clan_members', 'handedBy', 'INTEGER');
  db.exec('CREATE INDEX IF NOT EXISTS clan_donations_open ON clan_donations (startTime) WHERE ended = 0');
  // The lines of the requests open in a database older than held lines are held as later ones are (chat.js).
  db.prepare('UPDATE chat_messages SET held = 1 WHERE held = 0 AND id IN (SELECT chatId FROM clan_donations WHERE ended = 0)').run();
  keepIdsForGood(db, 'clans', {namedBy: CLAN_ID_COLUMNS});
  keepIdsForGood(db, 'clan_card_queue', {firstFreshId: FIRST_FRESH_CARD_ID});
  // Whether a game of the requester has reported the card (donate_card_queue), which an older game's upload ends.
  addMissingColumn(db, 'clan_card_queue', 'reported', 'INTEGER NOT NULL DEFAULT 0');
  // The tokens whose games reported it, each key and a comma, as many as keep answers ('' for a report to a
  // database from before, which any upload ends): another game's report says nothing of what an older game's
  // saved game holds.
  addMissingColumn(db, 'clan_card_queue', 'reporters', "TEXT NOT NULL DEFAULT ''");

  // A name is stored as typed, but spaces around it, which a phone's keyboard adds after a word, make no other name.
  const clanNameKey = (name) => nameKey(name.trim());
  db.function('name_key', {deterministic: true}, clanNameKey);
  // Each name's key is stored beside it, so that a founding or a renaming finds a name taken through an index where
  // it looked at every clan's name. Keyed again at each start: a clan of an older server has none, and a newer
  // Unicode may fold a name otherwise.
  addMissingColumn(db, 'clans', 'nameKey', 'TEXT');
  // The site of a member whom the pilots let in (SEATS_OF_SITE): an older server's members, and those whom players
  // let in, have none.
  addMissingColumn(db, 'clan_members', 'site', "TEXT NOT NULL DEFAULT ''");
  // The site that a join request came from, and how many of its site's requests to the clan are before it
  // (LISTED_JOIN_REQUESTS): an older server's requests have no site, and are each listed by their age among the
  // first. A server that told only a site's first five from its later ones has each place counted again.
  addMissingColumn(db, 'clan_join_requests', 'site', "TEXT NOT NULL DEFAULT ''");
  // The site of an invitation's inviter: an older server's invitations have none, and are each listed by their age
  // among the first.
  addMissingColumn(db, 'clan_invitations', 'site', "TEXT NOT NULL DEFAULT ''");
  const requestColumns = db.prepare("SELECT name FROM pragma_table_info('clan_join_requests')").pluck().all();
  if (!requestColumns.includes('placeOfSite')) {
    if (requestColumns.includes('overShare')) db.exec('ALTER TABLE clan_join_requests RENAME COLUMN overShare TO placeOfSite');
    else addMissingColumn(db, 'clan_join_requests', 'placeOfSite', 'INTEGER NOT NULL DEFAULT 0');
    db.exec(`UPDATE clan_join_requests AS r SET placeOfSite = placed.place FROM (
               SELECT code, clanId, row_number() OVER (PARTITION BY clanId, site ORDER BY sent, code) - 1 AS place
               FROM clan_join_requests WHERE site != '') AS placed
             WHERE r.code = placed.code AND r.clanId = placed.clanId`);
  }
  db.exec(`CREATE INDEX IF NOT EXISTS clan_join_requests_listed ON clan_join_requests (clanId, placeOfSite, sent, code);
    CREATE INDEX IF NOT EXISTS clan_join_requests_of_site ON clan_join_requests (clanId, site, placeOfSite);`);
  db.exec('CREATE INDEX IF NOT EXISTS clans_by_name_key ON clans (nameKey)');
  db.prepare('UPDATE clans SET nameKey = name_key(name) WHERE nameKey IS NOT name_key(name)').run();
  const query = {
    clan: db.prepare('SELECT * FROM clans WHERE id = ?'),
    looks: db.prepare('SELECT id, name, type, requiredLevel FROM clans'),
    // Whether a clan other than this one goes by the name: 0 names none.
    nameTaken: db.prepare('SELECT 1 FROM clans WHERE nameKey = ? AND id != ?').pluck(),
    membership: db.prepare('SELECT * FROM clan_members WHERE code = ?'),
    // The record's order, which inRecordOrder keeps too.
    members: db.prepare('SELECT * FROM clan_members WHERE clanId = ? ORDER BY role DESC, score DESC, joined, code'),
    count: db.prepare('SELECT count(*) FROM clan_members WHERE clanId = ?').pluck(),
    fullClans: db.prepare(`SELECT clanId FROM clan_members GROUP BY clanId HAVING count(*) >= ${CAPACITY}`).pluck(),
    ledByPlayer: db.prepare(`SELECT m.clanId FROM clan_members m JOIN accounts a ON a.code = m.code
                             WHERE m.role = ${MASTER} AND a.practice = 0`).pluck(),
    roleCount: db.prepare('SELECT count(*) FROM clan_members WHERE clanId = ? AND role = ?').pluck(),
    ranked: db.prepare(`SELECT c.id FROM clans c LEFT JOIN clan_members m ON m.clanId = c.id
                        GROUP BY c.id ORDER BY coalesce(sum(m.score), 0) DESC, c.id`).pluck(),
    join: db.prepare('INSERT INTO clan_members (code, clanId, role, joined, site) VALUES (?, ?, ?, ?, ?)'),
    membersOfSite: db.prepare('SELECT count(*) FROM clan_members WHERE clanId = ? AND site = ?').pluck(),
    ledByPilot: db.prepare(`SELECT 1 FROM clan_members m JOIN practice_pilots p ON p.code = m.code
                            WHERE m.clanId = ? AND m.role = ${MASTER}`).pluck(),
    // Any other change of role ends what a handover recorded.
    setRole: db.prepare('UPDATE clan_members SET role = ?, handedBy = NULL WHERE code = ?'),
    handOver: db.prepare(`UPDATE clan_members SET role = ${MASTER}, handedBy = ? WHERE code = ?`),
    leave: db.prepare('DELETE FROM clan_members WHERE code = ?'),
    addScore: db.prepare('UPDATE clan_members SET score = score + ? WHERE code = ?'),
    requests: db.prepare('SELECT code FROM clan_join_requests WHERE clanId = ? ORDER BY placeOfSite, sent, code LIMIT ?').pluck(),
    requestAt: db.prepare('SELECT code FROM clan_join_requests WHERE clanId = ? ORDER BY placeOfSite, sent, code LIMIT 1 OFFSET ?').pluck(),
    siteOfRequest: db.prepare('SELECT site, placeOfSite FROM clan_join_requests WHERE code = ? AND clanId = ?'),
    requestsOfSite: db.prepare('SELECT count(*) FROM clan_join_requests WHERE clanId = ? AND site = ?').pluck(),
    moveUp: db.prepare('UPDATE clan_join_requests SET placeOfSite = placeOfSite - 1 WHERE clanId = ? AND site = ? AND placeOfSite > ?'),
    requestCount: db.prepare('SELECT count(*) FROM clan_join_requests WHERE clanId = ?').pluck(),
    askerRequestCount: db.prepare('SELECT count(*) FROM clan_join_requests WHERE code = ?').pluck(),
    hasRequest: db.prepare('SELECT 1 FROM clan_join_requests WHERE code = ? AND clanId = ?').pluck(),
    myRequests: db.prepare('SELECT clanId FROM clan_join_requests WHERE code = ? ORDER BY sent DESC').pluck(),
    // In the order asked, which a calendar set back leaves as it is.
    oldestRequests: db.prepare('SELECT clanId FROM clan_join_requests WHERE code = ? ORDER BY rowid LIMIT ?').pluck(),
    invitations: db.prepare(`SELECT clanId FROM (SELECT clanId, sent, ${placeAmongSite('sent, clanId')} AS place
                             FROM clan_invitations WHERE code = ? ORDER BY place, sent, clanId LIMIT ?)
                             ORDER BY sent DESC, clanId DESC`).pluck(),
    hasInvitation: db.prepare('SELECT 1 FROM clan_invitations WHERE code = ? AND clanId = ?').pluck(),
    invited: db.prepare('SELECT code FROM clan_invitations WHERE clanId = ? ORDER BY sent DESC').pluck(),
    invitationCount: db.prepare('SELECT count(*) FROM clan_invitations WHERE clanId = ?').pluck(),
    invite: db.prepare('INSERT OR IGNORE INTO clan_invitations (code, clanId, inviter, sent, site) VALUES (?, ?, ?, ?, ?)'),
    dropInvitation: db.prepare('DELETE FROM clan_invitations WHERE code = ? AND clanId = ?'),
    dropInvitations: db.prepare('DELETE FROM clan_invitations WHERE code = ?'),
    // A clan's oldest invitation of the inviter who holds the most of its invitations, of two who hold as many the
    // one whose oldest is oldest, in the order made, which a calendar set back leaves as it is: by their time, the
    // one just made under it would go at once. Its leaders share the clan's bound, and one who invites past it
    // pushes out his own, not another's.
    pruneInvitation: db.prepare(`DELETE FROM clan_invitations WHERE rowid = (SELECT rowid FROM clan_invitations
                                 WHERE clanId = @clanId AND inviter = (SELECT inviter FROM clan_invitations WHERE clanId = @clanId
                                   GROUP BY inviter ORDER BY count(*) DESC, min(rowid) LIMIT 1)
                                 ORDER BY rowid LIMIT 1)`),
    ask: db.prepare('INSERT INTO clan_join_requests (code, clanId, sent, site, placeOfSite) VALUES (?, ?, ?, ?, ?)'),
    dropRequest: db.prepare('DELETE FROM clan_join_requests WHERE code = ? AND clanId = ?'),
    close: db.prepare('DELETE FROM clans WHERE id = ?'),
    edit: db.prepare('UPDATE clans SET name = ?, nameKey = ?, avatar = ?, type = ?, requiredLevel = ?, lastUpdate = ? WHERE id = ?'),
    found: db.prepare(`INSERT INTO clans (name, nameKey, avatar, type, requiredLevel, country, createDate, lastUpdate)
                       VALUES (?, ?, ?, ?, ?, ?, ?, ?)`),
    dropDonations: db.prepare('DELETE FROM clan_donations WHERE code = ?'),
    medal: db.prepare('SELECT medal FROM clan_medals WHERE code = ?').pluck(),
    setMedal: db.prepare('REPLACE INTO clan_medals VALUES (?, ?)'),
    // Whether the account is a practice pilot's, and none where there is no such account.
    practice: db.prepare('SELECT practice FROM accounts WHERE code = ?').pluck(),
  };
  const medalOf = (code) => query.medal.get(code) ?? 0;
  server.holding('medals', medalOf);
  server.holding('clan', (code) => query.membership.get(code)?.clanId ?? 0);
  // A new role or medal count shows at once in the member's profile.
  query.setRole = accounts.changing(query.setRole, 1);
  query.handOver = accounts.changing(query.handOver, 1);
  query.setMedal = accounts.changing(query.setMedal);

  // Each clan's members in the record's order, kept from their first read: every clan shown and every change
  // told lists them, and the read cost more than all the rest of a record. Each statement that writes a
  // member's row puts the row as stored into his clan's list in its place, so that the change told after a
  // join needs no read; an undone transaction drops them all, since what it wrote may never have been stored.
  // Each player is in one clan, so they hold a row a member.
  const membersKept = new Map();
  function membersOf(clanId) {
    let members = membersKept.get(clanId);
    if (members === undefined) {
      members = query.members.all(clanId);
      membersKept.set(clanId, members);
    }
    return members;
  }
  // The order of query.members.
  const inRecordOrder = (one, other) =>
    other.role - one.role || other.score - one.score || one.joined - other.joined || one.code - other.code;
  function placeKept(clanId, code, row) {
    const members = membersKept.get(clanId);
    if (members === undefined) return;
    const others = members.filter((member) => member.code !== code);
    membersKept.set(clanId, row?.clanId === clanId ? [...others, row].sort(inRecordOrder) : others);
  }
  // Each player's membership as stored, or none, kept from its first read: every chat line and card request,
  // and every profile made, looks it up. The statements that write a member's row keep it as they stored it;
  // a clan closed, the practice clans made or an undone transaction drops them all. A kept row is frozen, as
  // the callers share it. Codes in other forms than a plain integer are read as they come.
  const membershipsKept = new Map();
  const readMembership = query.membership;
  const keptKey = (code) => {
    const key = Number(code);
    return Number.isSafeInteger(key) && String(key) === String(code) ? key : undefined;
  };
  const keepMembership = (key, row) => {
    membershipsKept.delete(key);
    membershipsKept.set(key, row === undefined ? null : Object.freeze(withFields(row)));
    if (membershipsKept.size > MEMBERSHIPS_KEPT) membershipsKept.delete(membershipsKept.keys().next().value);
  };
  query.membership = {
    get: (code) => {
      const key = keptKey(code);
      if (key === undefined) return readMembership.get(code);
      if (!membershipsKept.has(key)) keepMembership(key, readMembership.get(key));
      return membershipsKept.get(key) ?? undefined;
    },
  };
  // The clans that are full, read together and then kept as each write of a member's row counts his clans again:
  // every suggestion passes over the full ones, and a count of each at every suggestion grew with them.
  let fullClans;
  const isFull = (clanId) => {
    fullClans ??= new Set(query.fullClans.all());
    return fullClans.has(clanId);
  };
  const countAgain = (clanId) => {
    if (fullClans === undefined) return;
    if (query.count.get(clanId) >= CAPACITY) fullClans.add(clanId);
    else fullClans.delete(clanId);
  };
  const forgetMemberships = () => membershipsKept.clear();
  // A clan's count of members, from its kept list where it is kept: every write of a member's row keeps that
  // as stored.
  const memberCount = (clanId) => membersKept.get(clanId)?.length ?? query.count.get(clanId);
  server.on('rollback', () => {
    forgetMemberships();
    fullClans = undefined;
  });
  // A statement that writes the row of the member whose code is its value at `codeAt`, and no other row.
  // `stored(...values)`, where given, is the row as the statement leaves it, once it has changed one: a join's
  // row as inserted, or none after a leave, which need no read.
  const writingMember = (statement, codeAt, stored) => ({
    run: (...values) => {
      const code = values[codeAt];
      const key = keptKey(code);
      // The row as stored: every write of it keeps it so, and the read would be the statement's second.
      const kept = key !== undefined && membershipsKept.has(key);
      const before = kept ? membershipsKept.get(key) ?? undefined : readMembership.get(code);
      const result = statement.run(...values);
      const row = stored && key !== undefined && result.changes === 1 ? stored(...values) : readMembership.get(code);
      if (key === undefined) forgetMemberships();
      else keepMembership(key, row);
      if (before) placeKept(before.clanId, code, row);
      if (row && row.clanId !== before?.clanId) placeKept(row.clanId, code, row);
      if (row?.clanId !== before?.clanId) [before?.clanId, row?.clanId].filter(Boolean).forEach(countAgain);
      return result;
    },
  });
  // The columns as the table holds them, in its order: the defaults of those that the insert leaves out.
  query.join = writingMember(query.join, 0, (code, clanId, role, joined) => ({code: Number(code), clanId, role, score: 0, joined, handedBy: null}));
  query.setRole = writingMember(query.setRole, 1);
  query.handOver = writingMember(query.handOver, 1);
  query.leave = writingMember(query.leave, 0, () => undefined);
  query.addScore = writingMember(query.addScore, 1);
  server.on('rollback', () => membersKept.clear());

  // Each clan's row, its count of join requests and its glory of the week, kept from their first read until a
  // write to one of them or the week's turn: every record and every change shows them. Each statement that
  // writes them drops the clans that it changes; an undone transaction drops them all. A row a clan.
  const figuresKept = new Map();
  function keptClan(id) {
    const period = periodOf(calendar.now());
    const kept = figuresKept.get(id);
    if (kept?.period === period) return kept;
    const clan = query.clan.get(id);
    if (!clan) return undefined;
    const read = {clan, period, requests: query.requestCount.get(id), glory: clanGlory(id, period)};
    figuresKept.set(id, read);
    return read;
  }
  // A clan's row, as kept with its figures where it is: every write of it drops those.
  const clanRow = (id) => figuresKept.get(id)?.clan ?? query.clan.get(id);
  // A statement that changes the figures of the clans that `clansOf` finds from its values.
  const changingClans = (statement, clansOf) => ({
    run: (...values) => {
      for (const id of clansOf(...values)) figuresKept.delete(id);
      return statement.run(...values);
    },
  });
  // A clan's members' rows and their kept list go with it, and its room: its id is never handed out again, so
  // nobody reads its lines.
  query.close = changingClans(query.close, (id) => {
    forgetMemberships();
    membersKept.delete(id);
    server.chat.forgetRoom(roomName(id));
    return [id];
  });
  query.edit = changingClans(query.edit, (...values) => [values.at(-1)]);
  // A statement that changes what lookOf reads of clans: a clan's name, type and level, or its master.
  const changingLooks = (statement) => ({
    run: (...values) => {
      looks = undefined;
      return statement.run(...values);
    },
  });
  query.edit = changingLooks(query.edit);
  query.setRole = changingLooks(query.setRole);
  query.handOver = changingLooks(query.handOver);
  query.ask = changingClans(query.ask, (code, clanId) => [clanId]);
  query.dropRequest = changingClans(query.dropRequest, (code, clanId) => [clanId]);
  server.on('rollback', () => figuresKept.clear());

  // The clans by score, read again only after a change of members or scores: every clan shown has its rank.
  // A change of scores alone (a card given, a member come or gone) is taken at most every RERANK_MS, since
  // the order sums every member's score; a clan made or closed is taken at once.
  let ranking;
  let rankedAt = 0;
  let scoresChanged = false;
  function ranked() {
    if (ranking === undefined || (scoresChanged && performance.now() - rankedAt >= RERANK_MS)) {
      ranking = query.ranked.all();
      rankedAt = performance.now();
      scoresChanged = false;
      rankOf = undefined;
    }
    return ranking;
  }
  let rankOf;
  // What the suggestions and the search look at of each clan, read together after a clan is made, changed, closed
  // or given a master: read clan by clan, a look through thousands of clans of which few fit took tens of
  // milliseconds, and the player-led ones, read for each suggestion, several.
  let looks;
  function lookOf(id) {
    if (looks === undefined) {
      const ledByPlayer = new Set(query.ledByPlayer.all());
      looks = new Map();
      for (const {id: clanId, name, type, requiredLevel} of query.looks.all()) {
        looks.set(clanId, {nameKey: clanNameKey(name), type, requiredLevel, ledByPlayer: ledByPlayer.has(clanId)});
      }
    }
    return looks.get(id);
  }
  const rankOfClan = (id) => {
    const order = ranked();
    rankOf ??= new Map(order.map((clanId, at) => [clanId, at + 1]));
    return rankOf.get(id) ?? 0;
  };
  const rerank = () => {
    ranking = undefined;
    rankOf = undefined;
    looks = undefined;
  };
  const rescore = () => {
    scoresChanged = true;
  };
  server.on('rollback', rerank);

  // ---- Records as the game reads them.

  const roomName = (clanId) => `${ROOM_PREFIX}${clanId}`;
  // Each player as the clan's lists show him: his profile as the accounts keep it ready, and his presence. A
  // clan's record is up to sixty of them, made for every change of the clan, so each write of what a
  // profile shows of the clan (membership, score, glory) marks it changed.
  const playerOf = (code) => accounts.publicEntry(code, {offline: !server.isOnline(code)});
  // The same as a record that a handler may change.
  const playerRecordOf = (code) => withFields(accounts.publicProfile(code), {offline: server.online(code).length === 0});
  function playerClanOf(code) {
    const member = query.membership.get(code);
    if (!member) return undefined;
    const clan = query.clan.get(member.clanId);
    return {
      id: clan.id, name: clan.name, country: clan.country, status: STATE_ACCEPTED, type: member.role,
      score: member.score, scoreTournament: gloryOf(code, periodOf(calendar.now()), member.clanId),
    };
  }
  // Only a member carries a clan in his profile; the medals are the player's, in a clan or not, and the game
  // takes them from every profile it is sent of itself.
  function clanFields(code) {
    const playerClan = playerClanOf(code);
    return {medal: medalOf(code), ...(playerClan ? {playerClan} : {})};
  }
  accounts.extendProfile(clanFields, {ranked: false, period: () => periodOf(calendar.now())});

  // The clan's own figures, without its players, from what is kept of it and the rows of its members: what a
  // change of its members or settings tells.
  function clanFigures({clan, requests, glory}, members) {
    const id = clan.id;
    const score = members.reduce((total, member) => total + member.score, 0);
    return {
      id, name: clan.name, score, scoreTournament: glory,
      avatar: clan.avatar, size: CAPACITY, totalMember: members.length, totalJoinRequest: requests,
      rank: rankOfClan(id), type: clan.type, requiredLevel: clan.requiredLevel,
      createDate: clan.createDate, lastUpdate: clan.lastUpdate,
      clanWarLevelInfo: server.clanWar?.levelInfo(id) ?? {code: '', name: '', trophy: 0},
    };
  }

  // The clan as its lists show it, or with its players in three disjoint lists.
  function clanInfo(id, {withPlayers = false, playerOf: player = playerOf} = {}) {
    const kept = keptClan(id);
    if (!kept) return undefined;
    const members = membersOf(id);
    const info = clanFigures(kept, members);
    if (withPlayers && player === playerOf) return Object.assign(info, playersOf(id, members));
    const master = members.find((member) => member.role === MASTER);
    if (master) info.master = player(master.code);
    if (withPlayers) {
      info.viceMaster = members.filter((member) => member.role === VICE_MASTER).map((member) => player(member.code));
      info.members = members.filter((member) => member.role === MEMBER).map((member) => player(member.code));
    }
    return info;
  }
  const clanList = (ids) => ids.map((id) => clanInfo(id)).filter(Boolean);

  // Each clan's players as its record lists them, kept as the accounts keep a list until one of them changes
  // what he shows others or whether he is online, or the list changes: a record is read far more often than
  // that, and each is up to sixty entries. The longest unread go first.
  const listedKept = new KeptReads(LISTED_CLANS_KEPT, settings.clanListsKeptBytes);
  const presence = (code) => ({offline: !server.isOnline(code)});
  function playersOf(clanId, members) {
    const kept = listedKept.get(clanId);
    const inRole = (role) => members.filter((member) => member.role === role).map((member) => member.code);
    const listed = {
      viceMaster: accounts.entryList(inRole(VICE_MASTER), presence, kept?.viceMaster),
      members: accounts.entryList(inRole(MEMBER), presence, kept?.members),
    };
    listedKept.set(clanId, listed, entryListBytes(listed.viceMaster) + entryListBytes(listed.members));
    const [master] = inRole(MASTER).map(playerOf);
    return withFields(master ? {master} : {}, {viceMaster: listed.viceMaster.json, members: listed.members.json});
  }

  // A member's game holds his clan's record from when it asked for it. What changes in the clan reaches the
  // members' open games as the change alone, `my_clan_change`: the clan's own figures, the players who came
  // or took a new role (each as the lists show him, his role in his `playerClan`, and his place among those
  // of his role) and the codes of those who left; the others' entries are neither made nor sent. The record
  // in full goes only to whoever asks for it, and to the few who must hold it anew: a player let in without
  // his asking at that moment, one sent out, and the members told of a war week's result, which it carries.
  //
  // Both wait for the requests that wait to be handled, at most TELL_WAIT_MS, and leave after the commits a
  // clan at a time, so that requests are handled between them: a burst of joins into clans of sixty sends
  // each clan one change, made when it leaves and written once for all of its members.
  const toTell = new Map(); // code -> the connection that its own answer told, left out, or undefined
  const changes = new Map(); // clanId -> {came, gone, except}: sets of codes, and the connection left out
  let tellingSince;
  function tellMyClan(...codes) {
    for (const code of codes) toTell.set(code, undefined);
    tellSoon();
  }
  // The account's other devices hear the record that the acting one's answer told it of.
  function tellOtherDevices(session) {
    const told = toTell.has(session.code) ? toTell.get(session.code) : session;
    toTell.set(session.code, told === session ? session : undefined);
    tellSoon();
  }
  // A player who came and left before the change leaves has left; one who left and came back is here. The
  // connection whose own answer has told its game already (`except`) is left out, unless another change of the
  // same turn concerns it too; the account's other devices are told.
  function tellChange(clanId, {came = [], gone = [], except}) {
    const change = changes.get(clanId) ?? {came: new Set(), gone: new Set(), except};
    changes.set(clanId, change);
    if (change.except !== except) change.except = undefined;
    for (const code of came) {
      change.came.add(code);
      change.gone.delete(code);
    }
    for (const code of gone) {
      change.gone.add(code);
      change.came.delete(code);
    }
    tellSoon();
  }
  function tellSoon() {
    if (tellingSince !== undefined) return;
    tellingSince = performance.now();
    setImmediate(tellWhenQuiet);
  }
  function tellWhenQuiet() {
    if (!db.open) return;
    if (server.requestsWaiting() && performance.now() - tellingSince < TELL_WAIT_MS) return void setImmediate(tellWhenQuiet);
    // By clan, the players told the record; those in none are told so together.
    const byClan = new Map();
    for (const [code, except] of toTell) {
      const sessions = server.online(code).filter((session) => session !== except);
      if (sessions.length === 0) continue;
      const clanId = query.membership.get(code)?.clanId ?? 0;
      byClan.set(clanId, [...(byClan.get(clanId) ?? []), {code, sessions}]);
    }
    const steps = [...[...byClan.values()].map((codes) => () => tellRecords(codes)),
      ...[...changes].map(([clanId, change]) => () => tellClanChange(clanId, change))];
    toTell.clear();
    changes.clear();
    tellingSince = undefined;
    tellInTurn(steps);
  }
  function tellInTurn([step, ...others]) {
    if (!db.open || step === undefined) return;
    step();
    if (others.length > 0) setImmediate(() => tellInTurn(others));
  }
  // Each who came goes with his place in the list of his role, in the order of the record.
  function tellClanChange(clanId, {came, gone, except}) {
    const kept = keptClan(clanId);
    if (!kept) return;
    const members = membersOf(clanId);
    const sessions = members.flatMap(({code}) => server.online(code)).filter((session) => session !== except);
    if (sessions.length === 0) return;
    const placeOf = new Map();
    for (const role of [MASTER, VICE_MASTER, MEMBER]) {
      members.filter((member) => member.role === role).forEach(({code}, place) => placeOf.set(code, place));
    }
    const here = [...came].filter((code) => placeOf.has(code));
    const change = {
      clanId, info: clanFigures(kept, members), came: here.map(playerOf), places: here.map((code) => placeOf.get(code)),
      gone: [...gone].filter((code) => !placeOf.has(code)).map(String),
    };
    Session.sendToAll(sessions, 'my_clan_change', change, {notice: true});
  }
  function tellRecords(told) {
    // By clan, the sessions whose answer is the clan's record alone.
    const plain = new Map();
    const records = new Map();
    const recordOf = (clanId) => {
      if (!records.has(clanId)) records.set(clanId, new JsonText(messageJson(clanInfo(clanId, {withPlayers: true}))));
      return records.get(clanId);
    };
    for (const {code, sessions} of told) {
      const member = query.membership.get(code);
      // No clan is no `info` at all: the game drops a message with a null record.
      const war = member ? server.clanWar?.myClan(code) ?? {} : {};
      if (member && Object.keys(war).length === 0) {
        plain.set(member.clanId, [...(plain.get(member.clanId) ?? []), ...sessions]);
        continue;
      }
      const answer = member ? {info: recordOf(member.clanId), ...war} : {};
      for (const session of sessions) session.send('my_clan', answer);
    }
    for (const [clanId, sessions] of plain) Session.sendToAll(sessions, 'my_clan', {info: recordOf(clanId)});
  }
  const codesOf = (clanId) => membersOf(clanId).map((member) => member.code);

  // ---- The room.

  server.chat.defineRoom(CLAN_ROOM, (code) => {
    const member = query.membership.get(code);
    return member ? roomName(member.clanId) : undefined;
  }, {contentTypes: [0, CONTENT_TYPE_DONATE]});

  function enter(code, clanId, site = '') {
    rescore();
    accounts.changed(code);
    query.join.run(code, clanId, MEMBER, calendar.now(), site);
    withdrawRequests(code);
    query.dropInvitations.run(code);
  }
  // A player's join requests go, and the leaders who see them are told.
  function withdrawRequests(code) {
    for (const clanId of query.myRequests.all(code)) dropJoinRequest(code, clanId);
  }
  // A request goes, and its site's later ones move up a place. The leaders are told of those that it brings into
  // their lists, and of those that it moves out: one listed stays so, and told again it would move to the end of
  // their lists.
  function dropJoinRequest(code, clanId) {
    const {site, placeOfSite} = query.siteOfRequest.get(code, clanId) ?? {};
    const before = query.requests.all(clanId, LISTED_JOIN_REQUESTS);
    query.dropRequest.run(code, clanId);
    if (site) query.moveUp.run(clanId, site, placeOfSite);
    const after = query.requests.all(clanId, LISTED_JOIN_REQUESTS);
    tellJoinRequests(clanId, {came: after.filter((asker) => !before.includes(asker)), gone: [code, ...before.filter((asker) => !after.includes(asker))]});
  }
  // A player out of the clan is out of its room at once, and his open requests go.
  function depart(code) {
    const member = query.membership.get(code);
    rescore();
    accounts.changed(code);
    query.leave.run(code);
    server.chat.leaveRoom(code, CLAN_ROOM);
    if (member && memberCount(member.clanId) === 0) {
      query.close.run(member.clanId);
      rerank();
    }
    for (const {chatId, clanId} of donations.openOf.all(code)) endDonation(clanId, chatId);
    query.dropDonations.run(code);
  }

  // A request that changes the clan as its members see it, which they all hear of: a burst of them, such as
  // many joins at once, is paced, so that the others' requests are not held up behind it.
  const handleChange = (event, fields, handler) => server.handle(event, fields, handler, {paced: true});

  // ---- Own clan and lists.

  // The own clan, with the clan war's week result while it waits to be claimed.
  const myClanOf = (code, member) => ({info: clanInfo(member.clanId, {withPlayers: true}), ...server.clanWar?.myClan(code)});
  server.handle('my_clan', {}, ({code}) => {
    const member = query.membership.get(code);
    return member ? myClanOf(code, member) : {};
  });

  server.handle('clan_info', {id: long}, (session, {id}) => {
    const info = clanInfo(Number(id), {withPlayers: true});
    return info ? {id, info} : {status: Status.ERROR, id, message: 'There is no such clan.'};
  });

  server.handle('clan_member', {clanId: long}, (session, {clanId}) => {
    if (!query.clan.get(Number(clanId))) return {status: Status.ERROR, clanId, message: 'There is no such clan.'};
    return {clanId, members: codesOf(Number(clanId)).map(playerOf)};
  });

  server.handle('clan_list_suggest', {}, ({code}) => {
    if (query.membership.get(code)) return {status: 2, message: 'You are in a clan already.'};
    const level = highestNormalLevel(accounts.profile(code));
    // Clans that players lead come before the pilots' own, so that a newcomer finds the living ones.
    const ledByPlayer = (id) => lookOf(id).ledByPlayer;
    const mayJoin = (id) => {
      const clan = lookOf(id);
      return clan.type !== CLOSED && clan.requiredLevel <= level && !isFull(id);
    };
    const led = firstRanked(SUGGESTIONS, (id) => ledByPlayer(id) && mayJoin(id));
    const others = firstRanked(SUGGESTIONS - led.length, (id) => !ledByPlayer(id) && mayJoin(id));
    return {clans: clanList([...led, ...others])};
  });
  // The first `count` clans by rank that are `wanted`: the look stops there, or where few are, at the last clan.
  function firstRanked(count, wanted) {
    const found = [];
    for (const id of ranked()) {
      if (found.length >= count) break;
      if (wanted(id)) found.push(id);
    }
    return found;
  }

  server.handle('clan_list_top_world', {}, () => ({clans: clanList(ranked().slice(0, LIST_LENGTH))}));

  server.handle('clan_search', {name: textUpTo(64)}, (session, {name}) => {
    const wanted = clanNameKey(name);
    if (wanted === '') return {clans: []};
    const named = (id) => String(id) === wanted || lookOf(id).nameKey.includes(wanted);
    return {clans: clanList(firstRanked(LIST_LENGTH, named))};
  });

  server.handle('my_clan_request', {}, ({code}) => ({clans: clanList(query.myRequests.all(code))}));
  server.handle('my_clan_invitation', {}, ({code}) => ({clans: clanList(query.invitations.all(code, LISTED_INVITATIONS))}));

  // ---- Creating, editing and leaving.

  const nameStatus = (name) => {
    if (!showsSomething(name)) return 5;
    if (hasControl(name)) return 6;
    const length = [...name].length;
    return length < NAME_LENGTH.least || length > NAME_LENGTH.most ? 6 : 0;
  };
  const levelOf = (value) => Math.min(Math.max(value, 0), LEVELS);
  const avatarOf = (value) => (value >= 0 && value < AVATARS ? value : 0);
  const creationGems = () => server.clientConfig?.gemToCreateTeam ?? DEFAULT_CREATION_GEMS;

  server.handle('clan_create', {avatar: int, name: text, type: int, requiredLevel: int}, (session, request) => {
    const {code} = session;
    const refuse = (status, message) => ({status, message});
    if (query.membership.get(code)) return refuse(2, 'You are in a clan already.');
    const profile = accounts.profile(code);
    if ((profile.diamond ?? 0) < creationGems()) return refuse(3, 'You need more gems.');
    if (highestNormalLevel(profile) <= FOUNDER_PASSED_LEVEL) return refuse(4, `Pass level ${FOUNDER_PASSED_LEVEL} first.`);
    const status = nameStatus(request.name);
    if (status !== 0) return refuse(status, status === 5 ? 'Name the clan.' : `A clan's name has ${NAME_LENGTH.least} to ${NAME_LENGTH.most} characters, and no control characters.`);
    if (query.nameTaken.get(clanNameKey(request.name), 0)) return refuse(Status.ERROR, 'That name is taken.');
    // The game pays from its purse after the answer; the stored save pays as the clan is founded.
    server.takeGems(code, creationGems());
    const now = calendar.now();
    rerank();
    const {lastInsertRowid: id} = query.found.run(
      request.name, clanNameKey(request.name), avatarOf(request.avatar), request.type === CLOSED ? CLOSED : 0, levelOf(request.requiredLevel),
      accounts.get(code).country ?? '', now, now);
    enter(code, Number(id));
    query.setRole.run(MASTER, code);
    tellOtherDevices(session);
    return {info: clanInfo(Number(id), {withPlayers: true})};
  }, {
    purchase: true,
    // The clan as it stands while its founder is in it, where the game reads his role; none once he has left it.
    replayed: ({code}, kept) => {
      const {info, ...answer} = kept;
      if (query.membership.get(code)?.clanId !== Number(info.id)) return answer;
      return withFields(answer, {info: clanInfo(Number(info.id), {withPlayers: true})});
    },
  });

  handleChange('clan_edit', {id: long, name: text, avatar: int, type: int, requiredLevel: int}, (session, request) => {
    const {code} = session;
    const member = query.membership.get(code);
    if (!member || member.clanId !== Number(request.id)) return {status: 10, id: request.id, message: 'There is no such clan.'};
    if (member.role !== MASTER) return {status: 14, id: request.id, message: 'Only the master may change the clan.'};
    const status = nameStatus(request.name);
    if (status !== 0) return {status: Status.ERROR, id: request.id, message: `A clan's name has ${NAME_LENGTH.least} to ${NAME_LENGTH.most} characters, and no control characters.`};
    // A clan that kept its name keeps it: an older server let twins of one name in that it now refuses.
    const renamed = request.name !== query.clan.get(member.clanId).name;
    if (renamed && query.nameTaken.get(clanNameKey(request.name), member.clanId)) {
      return {status: Status.ERROR, id: request.id, message: 'That name is taken.'};
    }
    query.edit.run(
      request.name, clanNameKey(request.name), avatarOf(request.avatar), request.type === CLOSED ? CLOSED : 0, levelOf(request.requiredLevel), calendar.now(), member.clanId);
    // Every member's profile names the clan.
    accounts.changed(...codesOf(member.clanId));
    tellChange(member.clanId, {except: session});
    return {id: request.id, info: clanInfo(member.clanId, {withPlayers: true})};
  });

  // Whether a request that names the clan that its screen shows (`clanId` or `id`; 0 from an older game, which names
  // none) comes from a stale screen, of a clan that the member has left since.
  const showsAnother = (member, clanId) => clanId !== 0 && member.clanId !== Number(clanId);
  // A leader's action from such a screen, on a member who may have moved to the leader's new clan too, is refused.
  const STALE_SCREEN = 'You are no longer in that clan.';

  // The last one out closes the clan; a master with others must hand the clan over first.
  // The game names the clan that its screen shows (an older game names none): a stale screen's leave, tapped again
  // after its answer was lost and the pilot joined another clan from another device, leaves only that one.
  handleChange('clan_leave', {id: long}, (session, {id}) => {
    const {code} = session;
    const member = query.membership.get(code);
    // Out already, as by the same request whose answer was lost, or in another clan than the one named since:
    // answered as the leave of the one named was.
    const leftAlready = !member || showsAnother(member, id);
    if (leftAlready) return {id};
    if (member.role === MASTER && memberCount(member.clanId) > 1) return {status: 16, id, message: 'Make another player master first.'};
    depart(code);
    tellChange(member.clanId, {gone: [code]});
    tellOtherDevices(session);
    return {id};
  });

  // ---- Joining.

  function joinStatus(code, clanId) {
    const clan = query.clan.get(clanId);
    if (query.membership.get(code)) return [3, 'You are in a clan already.'];
    if (!clan) return [10, 'There is no such clan.'];
    if (query.count.get(clanId) >= CAPACITY) return [11, 'The clan is full.'];
    return [0];
  }

  server.handle('clan_join_request', {id: long}, ({code, address}, {id}) => {
    const clanId = Number(id);
    // Let in since, as by the same request whose answer was lost: answered as it was.
    if (query.membership.get(code)?.clanId === clanId) return {id};
    const [status, message] = joinStatus(code, clanId);
    if (status !== 0) return {status, id, message};
    if (query.hasRequest.get(code, clanId)) return {status: 4, id, message: 'You have asked already.'};
    if (highestNormalLevel(accounts.profile(code)) < query.clan.get(clanId).requiredLevel) return {status: 20, id, message: 'Your level is too low for this clan.'};
    const site = siteOf(address);
    // The loopback is this machine, whose local games are one person's.
    if (address !== LOOPBACK_ADDRESS && query.ledByPilot.get(clanId) &&
        query.membersOfSite.get(clanId, site) + query.requestsOfSite.get(clanId, site) >= SEATS_OF_SITE) {
      return {status: 11, id, message: 'The players of your network have taken their share of this clan\'s seats.'};
    }
    const beyond = query.askerRequestCount.get(code) - MOST_JOIN_REQUESTS + 1;
    for (const oldest of beyond > 0 ? query.oldestRequests.all(code, beyond) : []) dropJoinRequest(code, oldest);
    query.ask.run(code, clanId, calendar.now(), site, query.requestsOfSite.get(clanId, site));
    tellJoinRequests(clanId, {came: [code]});
    return {id};
  });

  // Master and vice masters see the requests. A change of them reaches their open games as the change: who
  // asked and whose request went, with the count that the clan's figures show.
  // The change waits for a leader's game that has not read what it was sent before, and then goes once, of
  // every asker that came or went meanwhile, as each then stands (session.js): a stranger who asks and withdraws
  // as fast as he may would otherwise fill the leaders' connections.
  const leadersOf = (clanId) => membersOf(clanId).filter((member) => member.role !== MEMBER).map((member) => member.code);
  const requestNews = new TellWhenRead(
    (told, {clanId, askers}) => {
      if (!db.open) return;
      // One who is no longer a leader of the clan, made a member or gone since the news began to wait, sees
      // none of its requests.
      const sessions = told.filter((session) => leaderIn(session.code)?.clanId === clanId);
      if (sessions.length === 0) return;
      // One whose request is not listed, gone or beyond the listed ones, is gone from the leaders' lists.
      const listed = query.requests.all(clanId, LISTED_JOIN_REQUESTS);
      const came = listed.filter((code) => askers.has(code));
      const gone = [...askers].filter((code) => !listed.includes(code));
      Session.sendToAll(sessions, 'clan_member_request_change',
        {clanId, came: came.map(playerOf), gone: gone.map(String), totalJoinRequest: query.requestCount.get(clanId)}, {notice: true});
    },
    // A leader who has moved to another clan meanwhile hears of that one's.
    (kept, more) => {
      if (kept?.clanId !== more.clanId) return {clanId: more.clanId, askers: new Set(more.askers)};
      for (const asker of more.askers) kept.askers.add(asker);
      return kept;
    },
    (error) => server.log(`dropped a clan's join requests' change: ${error.stack}`),
  );
  // Past the listed requests, one that goes brings the next in at the last place, and one that comes before
  // the last (a calendar set back) pushes out the one after it: both places are told of as they then stand.
  function tellJoinRequests(clanId, {came = [], gone = []}) {
    const sessions = leadersOf(clanId).flatMap((leader) => server.online(leader));
    if (sessions.length === 0) return;
    const edges = [LISTED_JOIN_REQUESTS - 1, LISTED_JOIN_REQUESTS].map((at) => query.requestAt.get(clanId, at));
    requestNews.tell(sessions, {clanId, askers: new Set([...came, ...gone, ...edges.filter((code) => code !== undefined)])});
  }

  // The member's role, when he is in this clan and it lets him lead.
  const leaderIn = (code) => {
    const member = query.membership.get(code);
    return member && member.role !== MEMBER ? member : undefined;
  };

  server.handle('clan_member_request', {clanId: long}, ({code}, {clanId}) => {
    const member = query.membership.get(code);
    if (!member || member.clanId !== Number(clanId)) return {status: 2, clanId, message: 'There is no such clan.'};
    if (member.role === MEMBER) return {status: 3, clanId, message: 'Only the master and vice masters see the requests.'};
    return {clanId, players: query.requests.all(member.clanId, LISTED_JOIN_REQUESTS).map(playerOf)};
  });

  handleChange('clan_confirm_join_request', {action: int, code: text, clanId: long}, (session, {action, code: asker, clanId}) => {
    const answer = (status, message) => ({status, action, code: asker, message});
    const leader = leaderIn(session.code);
    if (!leader) return answer(3, 'Only the master and vice masters answer requests.');
    if (showsAnother(leader, clanId)) return answer(Status.ERROR, STALE_SCREEN);
    if (action !== 0 && action !== 1) return answer(Status.ERROR, 'There is no such answer.');
    const code = Number(asker);
    if (!query.hasRequest.get(code, leader.clanId)) {
      // Let in already after an acceptance, or out after a refusal, as by the same answer whose own was lost:
      // answered as it was.
      const isIn = query.membership.get(code)?.clanId === leader.clanId;
      const isDone = action === 0 ? isIn : !isIn && accounts.exists(code);
      return isDone ? answer(0) : answer(2, 'That request is gone.');
    }
    if (action === 1) {
      dropJoinRequest(code, leader.clanId);
      return answer(0);
    }
    const [status, message] = joinStatus(code, leader.clanId);
    if (status !== 0) {
      if (status === 3) withdrawRequests(code);
      return answer(status, message);
    }
    enter(code, leader.clanId);
    tellChange(leader.clanId, {came: [code], except: session});
    tellMyClan(code);
    return answer(0);
  });

  server.handle('clan_destroy_join_request', {}, ({code}) => {
    withdrawRequests(code);
  });

  // ---- Invitations.

  server.handle('clan_invitation', {member: text}, (session, {member: invited}) => {
    const answer = (status, message) => ({status, member: invited, message});
    const inviter = query.membership.get(session.code);
    if (!inviter) return answer(2, 'You are not in a clan.');
    if (inviter.role === MEMBER) return answer(12, 'Only the master and vice masters invite.');
    const code = Number(invited);
    const practice = Number.isSafeInteger(code) ? query.practice.get(code) : undefined;
    if (practice === undefined) return answer(7, 'There is no such player.');
    const other = query.membership.get(code);
    if (other?.clanId === inviter.clanId) return answer(4, 'That player is in your clan already.');
    if (other) return answer(5, 'That player is in another clan.');
    if (memberCount(inviter.clanId) >= CAPACITY) return answer(11, 'Your clan is full.');
    const clan = clanRow(inviter.clanId);
    const site = siteOf(session.address);
    const fresh = query.invite.run(code, clan.id, session.code, calendar.now(), site).changes === 1;
    // An invitation waits until its player answers or joins a clan: a clan keeps as many as it holds, past them
    // the oldest of the leader who made the most goes (pruneInvitation), and the letter of one that went finds it
    // gone. Counted first, as the pruning of a clan within its bound costs several times the count.
    for (let over = query.invitationCount.get(clan.id) - CAPACITY; over > 0; over--) query.pruneInvitation.run({clanId: clan.id});
    if (fresh && server.mail && practice === 0) {
      // A pilot who has chosen no name goes by his ID, as in the game.
      const inviterName = accounts.nameOf(session.code) || String(session.code);
      server.mail.send(code, {message: `${inviterName} invites you to the clan ${clan.name}.`, sender: session.code, site, clanId: clan.id, action: 5});
    }
    return answer(0, 'The invitation is sent.');
  });

  handleChange('clan_invitation_accept', {clanId: long}, (session, request) => {
    const {code} = session;
    const clanId = Number(request.clanId);
    const refuse = (status, message) => ({status, clanId: request.clanId, message});
    // In the clan already, as by the same acceptance whose answer was lost: answered as it was.
    if (query.membership.get(code)?.clanId === clanId) return {clanId: request.clanId};
    if (!query.hasInvitation.get(code, clanId)) return refuse(2, 'That invitation is gone.');
    if (query.membership.get(code)) return refuse(5, 'You are in a clan already.');
    if (!clanRow(clanId)) return refuse(3, 'There is no such clan.');
    if (memberCount(clanId) >= CAPACITY) return refuse(4, 'The clan is full.');
    enter(code, clanId);
    // His game asks for the record once it has the answer; his other devices are told it.
    tellChange(clanId, {came: [code], except: session});
    tellOtherDevices(session);
    return {clanId: request.clanId};
  });

  server.handle('clan_invitation_reject', {clanId: long}, ({code}, {clanId}) => {
    query.dropInvitation.run(code, Number(clanId));
    return {clanId};
  });

  server.handle('clan_list_invitation', {}, ({code}) => {
    const leader = leaderIn(code);
    if (!leader) return {status: 2, message: 'Only the master and vice masters see the invitations.'};
    return {players: query.invited.all(leader.clanId).map(playerOf)};
  });

  // ---- Roles. The master promotes, demotes and hands over; master and vice masters kick those below.

  // Each names the member and the clan that the screen shows.
  const ROLE_CHANGE = {member: text, clanId: long};
  // `done` tells a change that stands already, as one made by the same request whose answer was lost, which is
  // answered as it was.
  function roleChange(session, {member: invited, clanId}, change, done) {
    const answer = (status, message) => ({status, member: invited, message});
    const actor = query.membership.get(session.code);
    if (!actor) return answer(10, 'You are not in a clan.');
    if (showsAnother(actor, clanId)) return answer(Status.ERROR, STALE_SCREEN);
    const code = Number(invited);
    const target = query.membership.get(code);
    const inClan = target?.clanId === actor.clanId;
    if (code !== session.code && accounts.exists(code) && done(actor, inClan ? target : undefined)) return answer(0);
    if (!inClan || code === session.code) return answer(13, 'That player is not in your clan.');
    const result = change(actor, target, code);
    if (result) return answer(...result);
    // One sent out hears that he is in no clan; a new role comes with the player who took it.
    if (!query.membership.get(code)) {
      tellChange(actor.clanId, {gone: [code], except: session});
      tellMyClan(code);
    } else {
      const changed = query.membership.get(session.code).role === actor.role ? [code] : [code, session.code];
      tellChange(actor.clanId, {came: changed, except: session});
    }
    return answer(0);
  }

  handleChange('clan_grant_vice_master', ROLE_CHANGE, (session, request) =>
    roleChange(session, request, (actor, target, code) => {
      if (actor.role !== MASTER) return [12, 'Only the master promotes.'];
      if (target.role !== MEMBER) return [Status.ERROR, 'That player is a vice master already.'];
      if (query.roleCount.get(actor.clanId, VICE_MASTER) >= MOST_VICE_MASTERS) return [Status.ERROR, `A clan has at most ${MOST_VICE_MASTERS} vice masters.`];
      query.setRole.run(VICE_MASTER, code);
    }, (actor, target) => actor.role === MASTER && target?.role === VICE_MASTER),
  );

  handleChange('clan_revoke_vice_master', ROLE_CHANGE, (session, request) =>
    roleChange(session, request, (actor, target, code) => {
      if (actor.role !== MASTER) return [12, 'Only the master demotes.'];
      if (target.role !== VICE_MASTER) return [Status.ERROR, 'That player is no vice master.'];
      query.setRole.run(MEMBER, code);
    }, (actor, target) => actor.role === MASTER && target?.role === MEMBER),
  );

  // A handover asked again finds its asker a member and the clan with the master whom he made, as recorded.
  handleChange('clan_grant_master', ROLE_CHANGE, (session, request) =>
    roleChange(session, request, (actor, target, code) => {
      if (actor.role !== MASTER) return [12, 'Only the master hands the clan over.'];
      query.handOver.run(session.code, code);
      query.setRole.run(MEMBER, session.code);
    }, (actor, target) => target?.role === MASTER && target.handedBy === session.code),
  );

  handleChange('clan_kick_member', ROLE_CHANGE, (session, request) =>
    roleChange(session, request, (actor, target, code) => {
      if (actor.role <= target.role) return [12, 'You may not expel that player.'];
      depart(code);
    }, (actor, target) => actor.role !== MEMBER && target === undefined),
  );

  // ---- Team mail: a leader's letter of one of six kinds to the members he picks.

  const TEAM_MAIL = {
    1: 'Well flown, pilots! Keep it up.',
    2: 'A warning from your clan: fly more, or make room.',
    3: 'Your clan expects more of you. This is the last call.',
    4: 'A team mission: every pilot gives a card today.',
    5: 'The war is over. Rest, restock and get ready for the next.',
    6: 'The clan war is on. Every flight counts!',
  };
  // A player's row of a day (an allowance used, a shop's stock) dated after today is one of a calendar since set
  // back: it is moved to today, so that the set-back gives nothing of that day again, and the next day from here
  // brings the next.
  const moveBackDay = (table) => {
    const statement = db.prepare(`UPDATE ${table} SET day = @day WHERE code = @code`);
    return (row, day) => {
      if (row === undefined || row.day <= day) return row;
      statement.run({code: row.code, day});
      return withFields(row, {day});
    };
  };
  const teamMailers = {
    get: db.prepare('SELECT * FROM clan_team_mailers WHERE code = ?'),
    set: db.prepare('REPLACE INTO clan_team_mailers VALUES (?, ?, ?)'),
    moveBack: moveBackDay('clan_team_mailers'),
  };
  // A purchase of one of the day's letters: asked again after a lost answer, it sends nothing twice.
  const teamMailFields = {type: int, members: (value) => (Array.isArray(value) ? value.slice(0, CAPACITY).map(String) : []), clanId: long};
  server.handle('clan_mail_notify', teamMailFields, ({code, cameAt}, {type, members, clanId}) => {
    const leader = leaderIn(code);
    if (!leader) return {status: 12, type, message: 'Only the master and vice masters send team mail.'};
    if (showsAnother(leader, clanId)) return {status: Status.ERROR, type, message: STALE_SCREEN};
    if (!TEAM_MAIL[type]) return {status: Status.ERROR, type, message: 'There is no such letter.'};
    const stored = teamMailers.get.get(code);
    const day = dayCame(stored, cameAt);
    const mailer = teamMailers.moveBack(stored, day);
    const sent = mailer?.day === day ? mailer.sent : 0;
    if (sent >= settings.teamMailPerDay) return {status: Status.ERROR, type, message: 'You have sent all the team mail you may today.'};
    const clan = query.clan.get(leader.clanId);
    const inClan = new Set(codesOf(leader.clanId));
    const to = [...new Set(members.map(Number))].filter((member) => inClan.has(member) && member !== code && accounts.isPlayer(member));
    // Every pilot picked has left since the leader's list was drawn: a letter to nobody is no letter sent.
    if (to.length === 0) return {status: Status.ERROR, type, message: 'None of those pilots is in your clan.'};
    teamMailers.set.run(code, day, sent + 1);
    server.mail?.send(to, {message: `${clan.name}: ${TEAM_MAIL[type]}`, sender: code, clanId: clan.id});
    return {type};
  }, {purchase: true});

  // ---- Donations.

  const dayOf = (time) => Math.floor(time / DAY);
  // The day that a request counts on: the one that it came in (`came`, on the calendar), which a server held by
  // others' work reads later, unless its stored row is of a later day that a later request (another device's)
  // has counted on since.
  const dayCame = (stored, came = Infinity) => {
    const now = calendar.now();
    const day = dayOf(Math.min(now, came));
    return stored?.day > day && stored.day <= dayOf(now) ? stored.day : day;
  };
  // The card lists of a saved game, read once for every gift until the save changes. They hold small counts
  // only, so the plain JSON reader serves, and it is much the faster.
  function cardListsOf(data) {
    let save;
    try {
      save = JSON.parse(data || '{}');
    } catch {
      return {};
    }
    return Object.fromEntries(CARD_LISTS.map((name) => [name, save?.[name]]));
  }
  // A card given changes its count where it stands in the saved game (takeCard), and the lists read take it in.
  function cardAdded(lists, name, index, amount) {
    if (!Object.hasOwn(lists, name)) return true;
    const list = lists[name];
    if (!Array.isArray(list) || !Number.isInteger(list[index])) return false;
    list[index] += amount;
    return true;
  }
  function cardsOwned(code, cardType) {
    const where = CARDS.get(cardType);
    const list = accounts.fromSavedGame(code, 'cards', cardListsOf, cardAdded)?.[where.list];
    return Array.isArray(list) && Number.isInteger(list[where.index]) ? list[where.index] : 0;
  }
  // A gift takes its card from the stored save as it is given, so that one card gives once, whether or not
  // the donor's game reports its new count (which the game's own report then sets again).
  function takeCard(code, cardType) {
    const where = CARDS.get(cardType);
    accounts.addToUnseenCount(code, where.list, where.index, -1);
  }
  // `donaters` is the row's list read, where the caller has it. A request's eight hours are a duration: its
  // start is stored on the steady clock, which no step of the machine's clock nor setting of the calendar moves,
  // and the game is told it on the calendar that it counts by. A request dated after now, of a machine's clock
  // put back while the server was down or a test's calendar set back, reads as begun now, as it is stored at the
  // next turn or gift: never more than its hours left.
  const donationOf = (row, donaters = JSON.parse(row.donaters)) => {
    const now = calendar.steadyNow();
    const started = Math.min(row.startTime, now);
    return {
      cardType: row.cardType, maxCanReceive: row.maxCanReceive, received: row.received,
      remainTime: Math.max(0, Math.ceil((started + REQUEST_PAUSE_SECONDS * 1000 - now) / 1000)),
      donaters, startTime: calendar.calendarAt(started),
      // A line keeps the seconds left of when it was written; with its start, the pause lets a game count to
      // the next request on the server's clock.
      pauseSeconds: REQUEST_PAUSE_SECONDS,
    };
  };
  const lastRequest = db.prepare('SELECT max(startTime) FROM (SELECT startTime FROM clan_donations WHERE code = ? UNION ALL SELECT startTime FROM clan_last_requests WHERE code = ?)').pluck();
  // A card request or gift comes every few seconds from each clan: prepared once.
  const donations = {
    get: db.prepare('SELECT * FROM clan_donations WHERE chatId = ?'),
    add: db.prepare('INSERT INTO clan_donations (chatId, clanId, code, cardType, maxCanReceive, startTime) VALUES (?, ?, ?, ?, ?, ?)'),
    give: db.prepare('UPDATE clan_donations SET received = received + 1, donaters = ? WHERE chatId = ?'),
    setLastRequest: db.prepare('REPLACE INTO clan_last_requests VALUES (?, ?)'),
    donor: db.prepare('SELECT * FROM clan_donors WHERE code = ?'),
    setDonor: db.prepare('REPLACE INTO clan_donors VALUES (?, ?, ?)'),
    moveBackDonor: moveBackDay('clan_donors'),
    queueCard: db.prepare('INSERT INTO clan_card_queue (code, chatId, cardType, cardAmount) VALUES (?, ?, ?, ?)'),
    reportCard: db.prepare(`UPDATE clan_card_queue SET reported = 1, reporters = CASE WHEN instr(reporters, @reporter) > 0
                            THEN reporters ELSE substr(reporters || @reporter, -${PURCHASERS_KEPT * (PURCHASER_KEY_LENGTH + 1)}) END
                            WHERE id = @id AND code = @code`),
    cardsHeld: db.prepare(`DELETE FROM clan_card_queue WHERE code = @code
                           AND id IN (SELECT CAST(value AS INTEGER) FROM json_each(@ids))`),
    reportedCardsGone: db.prepare(`DELETE FROM clan_card_queue WHERE code = ? AND reported = 1
                                   AND (reporters = '' OR instr(reporters, ?) > 0)`),
    reportedBefore: db.prepare(`DELETE FROM clan_card_queue WHERE code = @code AND reported = 1
                                AND id < (SELECT min(CAST(value AS INTEGER)) FROM json_each(@ids))`),
    end: db.prepare('UPDATE clan_donations SET ended = 1 WHERE chatId = ?'),
    openOf: db.prepare('SELECT chatId, clanId FROM clan_donations WHERE code = ? AND ended = 0'),
    expired: db.prepare('SELECT chatId, clanId FROM clan_donations WHERE ended = 0 AND startTime <= ?'),
    // A request dated after now is one of a calendar since set back: it is moved to now, so that its pause and
    // its expiry run from there, never longer than their eight hours.
    moveBack: db.prepare('UPDATE clan_donations SET startTime = @now WHERE chatId = @chatId AND startTime > @now'),
    moveBackOf: db.prepare('UPDATE clan_donations SET startTime = @now WHERE code = @code AND startTime > @now'),
    moveBackLast: db.prepare('UPDATE clan_last_requests SET startTime = @now WHERE code = @code AND startTime > @now'),
    moveBackOpen: db.prepare('UPDATE clan_donations SET startTime = @now WHERE ended = 0 AND startTime > @now'),
  };
  // The members hear once that a request has ended, as deleted.
  function endDonation(clanId, chatId, chat) {
    donations.end.run(chatId);
    notifyDonation(clanId, chatId, ACTION_DELETE, chat);
    server.chat.release(chatId);
  }
  function endExpiredDonations() {
    for (const {chatId, clanId} of donations.expired.all(calendar.steadyNow() - REQUEST_PAUSE_SECONDS * 1000)) endDonation(clanId, chatId);
  }
  // An open request's line carries its start on the calendar, which the game counts the hours from on the
  // server's time that comes with the room. A step of the machine's clock or a setting of the calendar moves the
  // calendar from the steady clock that the hours run by: the open requests' lines are then written again on the
  // calendar as it stands, and the members online told, so that the room shows the hours truly left. Where the
  // calendar stood from the steady clock is kept (clock.js's readings) as it changes, so that a server that starts
  // elsewhere, after the machine's clock was put back while none ran or at a calendar set at its start, writes
  // them again at its first turn.
  let calendarAhead;
  const openDonations = db.prepare('SELECT * FROM clan_donations WHERE ended = 0');
  // Prepared at the first turn, once clock.js has made its table.
  let keptAhead;
  function restampAfterStep() {
    keptAhead ??= {
      read: db.prepare("SELECT time FROM clock_readings WHERE clock = 'calendarAhead'").pluck(),
      keep: db.prepare("REPLACE INTO clock_readings VALUES ('calendarAhead', ?)"),
    };
    const ahead = Math.round(calendar.now() - calendar.steadyNow());
    const last = calendarAhead ?? keptAhead.read.get();
    const stepped = last !== undefined && Math.abs(ahead - last) > CLOCK_STEP_MS;
    if (last === undefined || stepped) keptAhead.keep.run(ahead);
    calendarAhead = ahead;
    if (!stepped) return;
    for (const row of openDonations.all()) notifyDonation(row.clanId, row.chatId, ACTION_UPDATE, server.chat.update(row.chatId, JSON.stringify(donationOf(row))));
  }

  server.handle('donate_request', {planeId: int}, ({code, address, cameAt}, {planeId}) => {
    const answer = (status, message) => ({status, planeId, message});
    const member = query.membership.get(code);
    if (!member) return answer(2, 'You are not in a clan.');
    if (!CARDS.has(planeId)) return answer(Status.ERROR, 'There is no such card.');
    const now = calendar.steadyNow();
    let last = lastRequest.get(code, code);
    if (last > now) {
      donations.moveBackOf.run({now, code});
      donations.moveBackLast.run({now, code});
      last = now;
    }
    if (last !== null && now - last < REQUEST_PAUSE_SECONDS * 1000) return answer(3, 'Your last request is still open.');
    const row = {clanId: member.clanId, code, cardType: planeId, maxCanReceive: CARDS_PER_REQUEST, received: 0, donaters: '[]', startTime: now};
    // Its line stays in the room while it is open, however many lines follow it (chat.js).
    const chat = server.chat.post(CLAN_ROOM, roomName(member.clanId), {code, contentType: CONTENT_TYPE_DONATE, content: JSON.stringify(donationOf(row)), held: true, address});
    donations.add.run(chat.id, row.clanId, code, planeId, row.maxCanReceive, row.startTime);
    donations.setLastRequest.run(code, row.startTime);
    countAchievement(member.clanId, ACHIEVEMENT.CARD_REQUESTS, code, GLORY_PER_REQUEST, 1, Math.min(calendar.now(), cameAt ?? Infinity));
    notifyDonation(member.clanId, chat.id, ACTION_INSERT, chat);
    return answer(0);
  });

  // Written once for every member online. `chat` is the request's line as it stands, if the caller has it.
  function notifyDonation(clanId, chatId, action, chat = server.chat.find(chatId)) {
    if (!chat) return;
    Session.sendToAll(codesOf(clanId).flatMap((code) => server.online(code)), 'donate_notify', {id: chatId, action, data: chat}, {notice: true});
  }

  // A gift counts by when it came (`came`, on the calendar), which a server held by others' work reads later: one
  // sent before its request's hours ran out is not refused as after them. It came after its request began,
  // whatever the hold: the earliest that a held read may have come can lie before a request posted meanwhile.
  // The hours run on the steady clock, as the request's start is stored; a request dated after its now is one of
  // a machine's clock put back while the server was down, or of a test's calendar set back.
  function donate(code, chatId, came = Infinity) {
    const refuse = (status, message) => ({status, chatId, message});
    const member = query.membership.get(code);
    const row = donations.get.get(chatId);
    if (!member || !row || row.clanId !== member.clanId) return refuse(2, 'That request is gone.');
    const now = Math.min(calendar.steadyNow(), Math.max(calendar.steadyAt(Math.min(calendar.now(), came)), row.startTime));
    if (row.startTime > now) {
      donations.moveBack.run({now, chatId});
      row.startTime = now;
    }
    if (now - row.startTime >= REQUEST_PAUSE_SECONDS * 1000) return refuse(3, 'That request has expired.');
    if (row.received >= row.maxCanReceive) return refuse(4, 'That request is complete.');
    if (row.code === code) return refuse(Status.ERROR, 'You cannot give to your own request.');
    const donaters = JSON.parse(row.donaters);
    if (donaters.includes(String(code))) return refuse(6, 'You have given to this request already.');
    const stored = donations.donor.get(code);
    const day = dayCame(stored, came);
    const donor = donations.moveBackDonor(stored, day);
    const given = donor?.day === day ? donor.given : 0;
    if (given >= DONATIONS_PER_DAY) return refuse(5, 'You have given all you may today.');
    const pilot = server.practice.isPilot(code);
    if (!pilot && cardsOwned(code, row.cardType) < 1) return refuse(Status.ERROR, 'You have no such card.');
    if (!pilot) takeCard(code, row.cardType);
    donations.setDonor.run(code, day, given + 1);
    donaters.push(String(code));
    // The row as the gift leaves it, its list as stored.
    const updated = withFields(row, {received: row.received + 1, donaters: JSON.stringify(donaters)});
    donations.give.run(updated.donaters, chatId);
    query.addScore.run(SCORE_PER_DONATION, code);
    accounts.changed(code);
    rescore();
    const medal = medalOf(code) + MEDALS_PER_DONATION;
    query.setMedal.run(code, medal);
    countAchievement(row.clanId, ACHIEVEMENT.CARD_DONATIONS, code, GLORY_PER_DONATION, 1, calendar.calendarAt(now));
    const chat = server.chat.update(chatId, JSON.stringify(donationOf(updated, donaters)));
    queueCards(row.code, chatId, row.cardType, 1);
    if (updated.received >= updated.maxCanReceive) {
      endDonation(row.clanId, chatId, chat);
    } else {
      notifyDonation(row.clanId, chatId, ACTION_UPDATE, chat);
    }
    return {chatId, planeId: row.cardType, medal, incrementMedal: MEDALS_PER_DONATION};
  }
  server.handle('donate', {chatId: textUpTo(64)}, ({code, cameAt}, {chatId}) => donate(code, chatId, cameAt), {
    purchase: true,
    replayed: ({code}, kept) => withFields(kept, {medal: medalOf(code)}),
  });

  // Given cards wait here until an upload of the requester's saved game names them among the cards that it
  // took (cardsTaken): they go at once to a game that is online, and again at every login until then, when
  // the popup shows what came. The game takes each card once, by its id, and reports it once stored; it is
  // still sent, since a copy of another device's that the game takes since may lack it, and the game that
  // holds it skips it. Of his games online, the one that logged in last takes it: an older
  // connection may be one that his phone left as it changed network, which the server has yet to see gone.
  function queueCards(code, chatId, cardType, cardAmount) {
    const {lastInsertRowid: id} = donations.queueCard.run(code, chatId, cardType, cardAmount);
    const session = server.online(code).at(-1);
    if (session) sendCard(session, {id, chatId, cardType, cardAmount}, true);
  }
  const sendCard = (session, {id, chatId, cardType, cardAmount}, realTime) => session.send('donate_card_queue', {id, chatId, cardType, cardAmount, realTime});
  // At every login: prepared once.
  const queuedCards = db.prepare('SELECT * FROM clan_card_queue WHERE code = ? ORDER BY id');
  server.on('login', (session) =>
    setImmediate(() => {
      if (!db.open || !session.code) return;
      for (const row of queuedCards.all(session.code)) sendCard(session, row, false);
    }),
  );
  server.handle('donate_card_queue', {id: long}, ({code, purchaser}, {id}) => {
    donations.reportCard.run({reporter: `${purchaser},`, id: Number(id), code});
  }, {answers: false});
  // An older game's saved game names no cards: those that its game reported are its own from then on. Those
  // that another game reported, which has not uploaded them since, no copy holds.
  server.on('uploaded', (code, data, uploader) => {
    const named = data.cardsTaken;
    if (!Array.isArray(named)) return donations.reportedCardsGone.run(code, `${uploader},`);
    const ids = named.slice(-MOST_CARDS_NAMED).filter((id) => typeof id === 'string' && /^\d{1,19}$/.test(id));
    if (ids.length > 0) donations.cardsHeld.run({code, ids: JSON.stringify(ids)});
    // A full list names the cards taken after every one that it pushed out: a reported card older than all
    // of them, sent at each login before any newer one, was taken before them, and the saved game holds it.
    if (new Set(ids).size === MOST_CARDS_NAMED) donations.reportedBefore.run({code, ids: JSON.stringify(ids)});
  });

  server.handle('donate_log', {clanId: long}, ({code}, {clanId}) => {
    const rows = db.prepare('SELECT * FROM clan_donations WHERE code = ? ORDER BY startTime DESC LIMIT ?').all(code, LOG_LENGTH);
    return {clanId, logs: rows.map((row) => withFields(donationOf(row), {donaters: JSON.parse(row.donaters).map((donor) => accounts.nameOf(Number(donor)) || donor)}))};
  });

  // ---- The clan shop.

  function shopItem(id, random) {
    const group = Math.floor((id - 1) / 5);
    const tier = (group === 0 ? ENERGY_TIERS : CARD_TIERS)[(id - 1) % 5];
    return {id, name: `${SHOP_GROUPS[group]} x${tier.quantity}`, quantity: tier.quantity, price: tier.price, soldOut: false, draw: random};
  }
  function drawShop(code, day, resets) {
    const random = new SeededRandom(`${settings.practiceSeed}:shop:${code}:${day}:${resets}`);
    const ids = Array.from({length: SHOP_CATALOGUE}, (_, at) => at + 1);
    for (let at = ids.length - 1; at > 0; --at) {
      const other = random.between(0, at);
      [ids[at], ids[other]] = [ids[other], ids[at]];
    }
    return ids.slice(0, SHOP_OFFERS).sort((a, b) => a - b).map((id) => {
      const {draw, ...item} = shopItem(id);
      return item;
    });
  }
  const moveBackShop = moveBackDay('clan_shops');
  // The stock of the day that `came` falls in (dayCame), by default today's: a purchase that came before
  // midnight buys from the stock that it was shown.
  function shopRow(code, came = Infinity) {
    const stored = db.prepare('SELECT * FROM clan_shops WHERE code = ?').get(code);
    const day = dayCame(stored, came);
    const row = moveBackShop(stored, day);
    if (row && row.day === day) return withFields(row, {items: JSON.parse(row.items)});
    const fresh = {code, day, resets: 0, items: drawShop(code, day, 0)};
    db.prepare('REPLACE INTO clan_shops VALUES (?, ?, ?, ?)').run(code, day, 0, JSON.stringify(fresh.items));
    return fresh;
  }
  const shopOf = (code, row = shopRow(code)) => ({
    shopItems: row.items, medal: medalOf(code), resetPrice: SHOP_RESET_PRICE,
    timeToReset: Math.max(0, Math.ceil(((row.day + 1) * DAY - calendar.now()) / 1000)), resetRemain: SHOP_RESETS_PER_DAY - row.resets,
  });

  server.handle('my_shop', {}, ({code}) => ({shop: shopOf(code)}));

  // The shop is its members': a former one, whose shop may still be open, keeps his medals for his next clan.
  const notAMember = (fields) => withFields({status: 10, message: 'You are not in a clan.'}, fields);

  server.handle('shop_buy_item', {itemId: int}, ({code, cameAt}, {itemId}) => {
    if (!query.membership.get(code)) return notAMember({itemId});
    const row = shopRow(code, cameAt);
    const item = row.items.find((offer) => offer.id === itemId);
    if (!item) return {status: 3, itemId, shop: shopOf(code, row), message: 'That offer is not in your shop.'};
    if (item.soldOut) return {status: 4, itemId, shop: shopOf(code, row), message: 'That offer is sold out.'};
    const medal = medalOf(code);
    if (medal < item.price) return {status: 2, itemId, shop: shopOf(code, row), message: 'You need more medals.'};
    query.setMedal.run(code, medal - item.price);
    item.soldOut = true;
    db.prepare('UPDATE clan_shops SET items = ? WHERE code = ?').run(JSON.stringify(row.items), code);
    return {itemId, shop: shopOf(code, row)};
  }, {
    purchase: true,
    // The stock that the offer was bought from, where a reset or a new day has drawn another since: the game
    // grants the offer that it finds there, and asks for the stock that stands (`stockGone`).
    replayed: ({code}, kept) => {
      const shop = shopOf(code);
      if (shop.shopItems.some((offer) => offer.id === kept.itemId)) return withFields(kept, {shop});
      return withFields(kept, {shop: withFields(shop, {shopItems: kept.shop.shopItems}), stockGone: true});
    },
  });

  // A restock that came before midnight restocks the stock that it was shown, and counts on that day.
  server.handle('shop_reset', {}, ({code, cameAt}) => {
    if (!query.membership.get(code)) return notAMember({});
    const row = shopRow(code, cameAt);
    if (row.resets >= SHOP_RESETS_PER_DAY) return {status: 3, shop: shopOf(code, row), message: 'No reset is left today.'};
    const medal = medalOf(code);
    if (medal < SHOP_RESET_PRICE) return {status: 2, shop: shopOf(code, row), message: 'You need more medals.'};
    query.setMedal.run(code, medal - SHOP_RESET_PRICE);
    const fresh = withFields(row, {resets: row.resets + 1, items: drawShop(code, row.day, row.resets + 1)});
    db.prepare('REPLACE INTO clan_shops VALUES (?, ?, ?, ?)').run(code, fresh.day, fresh.resets, JSON.stringify(fresh.items));
    return {shop: shopOf(code, fresh)};
  }, {purchase: true, replayed: ({code}, kept) => withFields(kept, {shop: shopOf(code)})});

  // ---- The clan tournament and its glory chest.

  const periodOf = (time) => Math.floor((time - MONDAY) / WEEK);
  // Read for every member's profile and every clan shown: prepared once.
  // A member's glory of a week in his clan: what he earned in another clan last is that clan's, neither shown nor
  // paid by the chest of the one that he is in now.
  const gloryRow = db.prepare('SELECT glory FROM clan_glory WHERE code = ? AND period = ? AND clanId = ?').pluck();
  const achievementRows = db.prepare('SELECT item, current FROM clan_achievements WHERE clanId = ? AND period = ?');
  const membersGlory = db.prepare('SELECT coalesce(sum(glory), 0) FROM clan_glory WHERE clanId = ? AND period = ?').pluck();
  // A member's glory of a week counts for the clan that he earned it in last: the one before loses it.
  const gloryClan = db.prepare('SELECT clanId FROM clan_glory WHERE code = ? AND period = ?').pluck();
  const gloryMoves = (code, period, clanId) => [clanId, gloryClan.get(code, period)];
  const countItem = changingClans(db.prepare(`INSERT INTO clan_achievements VALUES (?, ?, ?, ?)
    ON CONFLICT (clanId, period, item) DO UPDATE SET current = current + excluded.current`), (clanId) => [clanId]);
  const uncountItem = changingClans(db.prepare(`UPDATE clan_achievements SET current = max(0, current - @amount)
    WHERE clanId = @clanId AND period = @period AND item = @item`), ({clanId}) => [clanId]);
  const addGlory = changingClans(db.prepare(`INSERT INTO clan_glory VALUES (?, ?, ?, ?)
    ON CONFLICT (code, period) DO UPDATE SET glory = glory + excluded.glory, clanId = excluded.clanId`), gloryMoves);
  const setGlory = changingClans(db.prepare(`INSERT INTO clan_glory VALUES (?, ?, ?, ?)
    ON CONFLICT (code, period) DO UPDATE SET glory = excluded.glory, clanId = excluded.clanId`), gloryMoves);
  const gloryOf = (code, period, clanId) => gloryRow.get(code, period, clanId) ?? 0;
  function achievementCounts(clanId, period) {
    const rows = achievementRows.all(clanId, period);
    return ACHIEVEMENTS.map((_, item) => rows.find((row) => row.item === item)?.current ?? 0);
  }
  // The members' own glory, and that of each completed round of an achievement.
  function clanGlory(clanId, period) {
    const own = membersGlory.get(clanId, period);
    const counts = achievementCounts(clanId, period);
    return own + sum(ACHIEVEMENTS.map(({max, gloryPoint}, item) => Math.floor(counts[item] / max) * gloryPoint));
  }
  const sum = (values) => values.reduce((total, value) => total + value, 0);
  // Only card requests and donations give their member glory of his own. They count in the week that they came
  // in (`now`), which a server held by others' work reads later: one sent before the tournament's end counts in it.
  // Says whether it counted: nothing counts past the week's tournament days.
  function countAchievement(clanId, item, code, glory = 0, amount = 1, now = calendar.now()) {
    const period = periodOf(now);
    if (now - MONDAY - period * WEEK >= TOURNAMENT_DAYS * DAY) return false;
    countItem.run(clanId, period, item, amount);
    if (glory === 0) return true;
    addGlory.run(code, period, clanId, glory);
    accounts.changed(code);
    return true;
  }
  // What a player's match or chest counts for his clan, if he is in one, in the week of `now`: a chest's by when
  // its report came.
  // Returns the clan that it counted for, if any: none past the week's tournament days, so that nothing is
  // taken back from a week that never counted it.
  function countForClan(code, item, amount, now = calendar.now()) {
    const member = query.membership.get(code);
    if (member && countAchievement(member.clanId, item, code, 0, amount, now)) return member.clanId;
    return undefined;
  }
  // Takes back what countForClan counted for the clan, in the week that it counted in.
  const uncountForClan = (clanId, item, amount, now) => uncountItem.run({clanId, period: periodOf(now), item, amount});

  // The chest of a clan's glory: the best one reached, or none.
  const chestOf = (glory) => CHESTS.filter((chest) => glory >= chest.glory).at(-1);

  // The week as it stood at `now`: a claim is judged at when it came, which a server held by others' work reads
  // later, so that one sent before the week's end claims that week's chest.
  function tournament(code, now = calendar.now()) {
    const member = query.membership.get(code);
    if (!member) return undefined;
    const period = periodOf(now);
    const into = now - MONDAY - period * WEEK;
    const ended = into >= TOURNAMENT_DAYS * DAY;
    const glory = clanGlory(member.clanId, period);
    const chest = chestOf(glory);
    const rewarded = Boolean(db.prepare('SELECT 1 FROM clan_chest_claims WHERE code = ? AND period = ?').get(code, period));
    // A member who may claim stays one after his claim, so that his game shows the chest as claimed.
    return {member, period, ended, chest, rewarded, canReward: ended && Boolean(chest) && gloryOf(code, period, member.clanId) > 0,
      remainTime: Math.ceil(((ended ? WEEK : TOURNAMENT_DAYS * DAY) - into) / 1000)};
  }

  server.handle('clan_tournament_info', {}, ({code}) => {
    const state = tournament(code);
    if (!state) return {status: 10, message: 'You are not in a clan.'};
    const counts = achievementCounts(state.member.clanId, state.period);
    const info = clanInfo(state.member.clanId, {withPlayers: true, playerOf: playerRecordOf});
    for (const player of [info.master, ...info.viceMaster, ...info.members].filter(Boolean)) {
      player.playerClan = withFields(player.playerClan, {scoreTournament: gloryOf(Number(player.code), state.period, state.member.clanId)});
    }
    return {
      remainTime: state.remainTime, endTournament: state.ended, rewarded: state.rewarded, canReward: state.canReward,
      achievement: {items: ACHIEVEMENTS.map(({id, max, gloryPoint}, item) => ({id, max, current: counts[item], gloryPoint}))},
      chests: CHESTS, clanInfo: info, ...(state.ended && state.chest ? {chest: state.chest} : {}), period: state.period,
    };
  });

  // `reward` false asks which chest was earned; true claims it, once.
  server.handle('clan_tournament_claim', {reward: (value) => value === true}, ({code, cameAt}, {reward}) => {
    const state = tournament(code, Math.min(calendar.now(), cameAt ?? Infinity));
    if (!state) return {status: 10, reward, message: 'You are not in a clan.'};
    if (!state.canReward || state.rewarded) {
      return {status: 2, reward, message: state.rewarded ? 'You have claimed this chest.' : 'There is no chest to claim.'};
    }
    if (reward) db.prepare('INSERT INTO clan_chest_claims VALUES (?, ?)').run(code, state.period);
    // The week's, as the record names it: asked for again once a newer week's chest stands, the answer pays
    // but marks nothing of that one.
    return {chest: state.chest, reward, period: state.period};
  }, {purchase: true});

  // ---- Practice pilots.

  // Clans of varied size and league, made once from the pilots in the order they were made.
  if (db.prepare('SELECT count(*) FROM clans').pluck().get() === 0) {
    const pilots = server.practice.codes();
    const random = new SeededRandom(`${settings.practiceSeed}:clans`);
    let next = 0;
    for (let at = 0; at < PRACTICE_CLANS && next < pilots.length; ++at) {
      const size = Math.min(random.between(3, 30), pilots.length - next);
      const members = pilots.slice(next, next + size);
      next += size;
      const now = calendar.now() - random.between(1, 400) * DAY;
      const name = PRACTICE_CLAN_NAMES[at % PRACTICE_CLAN_NAMES.length];
      const {lastInsertRowid: id} = query.found.run(name, clanNameKey(name), random.between(0, 8), random.chance(0.2) ? CLOSED : 0,
        random.pick([0, 0, 5, 10, 20, 40]), accounts.get(members[0]).country ?? '', now, now);
      members.forEach((code, place) => {
        db.prepare('INSERT INTO clan_members (code, clanId, role, score, joined) VALUES (?, ?, ?, ?, ?)').run(code, id, place === 0 ? MASTER : place <= 2 && size > 8 ? VICE_MASTER : MEMBER,
          random.between(0, 400) * (at + 1), now + place);
      });
    }
    forgetMemberships();
  }

  // A pilot's clan takes the requests that have waited a while, and its pilots now and then give a card. A
  // turn is steps of one clan's joins each, in a transaction of their own, after which the clan is told once;
  // its last step tells the members of the card requests that have run out of hours. A full clan's requests
  // wait for a seat unread: any number may have asked before it filled. The pilots' clans are found from the
  // pilots, never from all the members.
  const pendingJoins = db.prepare(`SELECT r.code, r.clanId, r.site FROM practice_pilots p
    CROSS JOIN clan_members m ON m.code = p.code AND m.role = ${MASTER}
    CROSS JOIN clan_join_requests r ON r.clanId = m.clanId AND r.sent <= ?
    WHERE (SELECT count(*) FROM clan_members c WHERE c.clanId = m.clanId) < ${CAPACITY} ORDER BY r.sent`);
  const dueRequest = db.prepare('SELECT 1 FROM clan_join_requests WHERE code = ? AND clanId = ? AND sent <= ?').pluck();
  // A join request to a pilots' clan or an open card request dated after now is one of a calendar since set
  // back: it waits from now, never longer than the clan's own wait, nor open longer than its hours. The pilots'
  // clans are found from the pilots, never from all the members.
  const moveBackPilotJoins = db.prepare(`UPDATE clan_join_requests SET sent = @now WHERE sent > @now AND clanId IN
    (SELECT m.clanId FROM practice_pilots p CROSS JOIN clan_members m ON m.code = p.code WHERE m.role = ${MASTER})`);
  function practiceSteps() {
    const now = calendar.now();
    moveBackPilotJoins.run({now});
    donations.moveBackOpen.run({now: calendar.steadyNow()});
    const due = now - settings.clanPracticeSeconds * 1000;
    const joinsOf = new Map();
    for (const {code, clanId, site} of pendingJoins.all(due)) joinsOf.set(clanId, [...(joinsOf.get(clanId) ?? []), {code, site}]);
    // The requests were read as the turn began, and the games' requests go on between its steps: one
    // withdrawn or dropped meanwhile lets nobody in, nor one asked again since, which has not waited.
    const joinSteps = [...joinsOf].map(([clanId, askers]) => () => {
      const joined = server.transaction(() => askers.filter(({code, site}) =>
        dueRequest.get(code, clanId, due) && joinStatus(code, clanId)[0] === 0 && (enter(code, clanId, site), true)).map(({code}) => code))();
      if (joined.length === 0) return;
      tellChange(clanId, {came: joined});
      tellMyClan(...joined);
    });
    const givesFrom = calendar.steadyNow() - settings.clanPracticeSeconds * 1000;
    return [...joinSteps, server.transaction(() => pilotDonations(givesFrom)), server.transaction(endExpiredDonations), server.transaction(restampAfterStep)];
  }
  // Every second: only the open requests of the clans that have pilots are read, by the clans' index. Their
  // starts are of the steady clock, as `due` is.
  const openInPilotClans = db.prepare(`SELECT DISTINCT d.* FROM practice_pilots p JOIN clan_members m ON m.code = p.code
    JOIN clan_donations d ON d.clanId = m.clanId WHERE d.startTime > ? AND d.startTime <= ? AND d.received < d.maxCanReceive`);
  // A pilot who has given all he may today leaves the request to the others, who would otherwise wait behind him.
  // What each may give is read once a turn, and again after he gives. A day after today is one of a calendar since
  // set back, which counts as today, as donate's own check has it.
  function pilotDonations(due) {
    const day = dayOf(calendar.now());
    const mayGiveRead = new Map();
    const mayGive = (code) => {
      if (!mayGiveRead.has(code)) {
        const donor = donations.donor.get(code);
        mayGiveRead.set(code, donor === undefined || donor.day < day || donor.given < DONATIONS_PER_DAY);
      }
      return mayGiveRead.get(code);
    };
    for (const row of openInPilotClans.all(calendar.steadyNow() - REQUEST_PAUSE_SECONDS * 1000, due)) {
      const donaters = JSON.parse(row.donaters);
      const pilot = codesOf(row.clanId).find((code) => server.practice.isPilot(code) && !donaters.includes(String(code)) && mayGive(code));
      if (pilot === undefined) continue;
      donate(pilot, row.chatId);
      mayGiveRead.delete(pilot);
    }
  }
  // The games' requests go on between the steps; a turn starts only once the last has ended.
  let turning = false;
  function turnInSteps(steps) {
    if (!db.open || steps.length === 0) {
      turning = false;
      return;
    }
    guardedStep(steps[0]);
    setImmediate(() => turnInSteps(steps.slice(1)));
  }
  const guardedStep = (step) => {
    try {
      server.onOwnClock(step);
    } catch (error) {
      server.log(`a practice clan's turn failed: ${error.stack}`);
    }
  };
  const timer = setInterval(() => {
    if (!db.open || turning) return;
    turning = true;
    turnInSteps(server.onOwnClock(practiceSteps));
  }, 1000);
  timer.unref();
  server.on('close', () => clearInterval(timer));
  server.clans = {practiceTurn: () => practiceSteps().forEach((step) => step()), info: (id) => clanInfo(id), tell: tellMyClan, countForClan, uncountForClan};

  // The operator sets a member's glory in the running week and his medals, so that the glory chest and the
  // clan shop can be tried without a week of donations.
  server.command('clan-points', ({to, points, medals}) => {
    const code = Number(to);
    const member = query.membership.get(code);
    if (!member) throw new Error('clan-points needs --to CODE of a player in a clan');
    const count = (value, name) => {
      const number = Number(value);
      if (!Number.isSafeInteger(number) || number < 0 || number > MOST_MEMBER_COUNT) {
        throw new Error(`clan-points needs --${name} N, at least 0 and at most ${MOST_MEMBER_COUNT}`);
      }
      return number;
    };
    const period = periodOf(calendar.now());
    if (points !== undefined) {
      setGlory.run(code, period, member.clanId, count(points, 'points'));
      accounts.changed(code);
    }
    if (medals !== undefined) query.setMedal.run(code, count(medals, 'medals'));
    return `${code}: ${gloryOf(code, period, member.clanId)} glory in week ${period}, ${counted(medalOf(code), 'medal')}`;
  });

  server.on('forget', (codes) => {
    rerank();
    for (const code of codes) {
      const member = query.membership.get(code);
      query.leave.run(code);
      if (member && query.count.get(member.clanId) === 0) query.close.run(member.clanId);
      // Each request as it goes otherwise, so that its site's later ones move up.
      withdrawRequests(code);
      for (const table of ['clan_invitations', 'clan_donations', 'clan_last_requests', 'clan_donors', 'clan_team_mailers', 'clan_card_queue', 'clan_medals', 'clan_shops', 'clan_glory', 'clan_chest_claims']) {
        db.prepare(`DELETE FROM ${table} WHERE code = ?`).run(code);
      }
    }
    // A clan whose master was a pilot and that still has players gets a new master.
    for (const clanId of db.prepare('SELECT id FROM clans').pluck().all()) {
      if (query.roleCount.get(clanId, MASTER) > 0) continue;
      const heir = membersOf(clanId)[0];
      if (heir) query.setRole.run(MASTER, heir.code);
    }
    // Their requests and glory went with them.
    figuresKept.clear();
  });
};
module.exports.CLAN_ID_COLUMNS = CLAN_ID_COLUMNS;
module.exports.ACHIEVEMENT = ACHIEVEMENT;
module.exports.MOST_MEMBER_COUNT = MOST_MEMBER_COUNT;
