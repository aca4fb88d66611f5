// 1v1 matches: the search by league, friend duels, the room that relays scores and deaths, and the
// settlement of elo, medals and league, once per match. Both games fly the same waves themselves; only
// scores, lives and deaths pass through here. Searches and rooms live in memory (a restart ends them);
// the leagues are kept in a table. A practice pilot takes the other side when nobody else searches.
'use strict';
const crypto = require('node:crypto');
const {promisify} = require('node:util');
const {addMissingColumn} = require('../lib/accounts');
const {counted} = require('../lib/counts');
const {Guesses, guesserOf, wrongPasswordsWait} = require('../lib/allowances');
const {ACHIEVEMENT} = require('./clans');
const {SeededRandom} = require('../lib/practice');
const {withFields} = require('../lib/records');
const {LOOPBACK_ADDRESS, Session, TellWhenRead} = require('../lib/session');
const {TYPED_LENGTHS, charactersUpTo, firstCharacters, int, nameKey, text} = require('../lib/shape');
const {afterHandled} = require('../lib/inbox');
const {playedSeconds, startedClock} = require('../lib/match_clock');
const {siteOf} = require('../lib/open_connections');
const {NewestBySite, OneBySite, firstBySite, siteOfSessions} = require('../lib/site_places');
const {isFlownShip, shownShip} = require('../lib/ships');
const {hashing} = require('../lib/turns');
const {parseJson, writeJson} = require('../lib/wire');
const {
  WIN, LOSE, DRAWN, INVITING, INVITED, OFFLINE, BUSY, DUPLICATE, INVITE_TIMEOUT, ACCEPT,
  CONFIRM_OFFLINE, CONFIRM_BUSY, CONFIRM_TIMEOUT, CONFIRM_DENIED, CONFIRM_MATCH_ENDED, NOT_IN_ROOM, OUT_WAIT_FOR_READY_SUCCESS,
  OUT_START_SUCCESS,
} = require('../lib/match_codes');

const TYPE_PVP = 0;
const TYPE_MEGA = 1;
const TYPE_2V2 = 2; // of the live score
// The live score's rooms of each kind, those that opened last by each one's place among its first player's site's
// (site_places): others decide how many run, and a list of them all would pass the game's limit of a message, at a
// few dozen 2v2 rooms, each of which carries its players' entries twice. By age alone, the players of one address
// who opened room after room kept every other match out of the list. A push of a room that is not listed changes
// nothing in the game.
const LIVE_ROOMS_LISTED = {[TYPE_PVP]: 100, [TYPE_MEGA]: 100, [TYPE_2V2]: 20};
const LIVE_SCORE_MILLISECONDS = 1000;
// The invitations of one inviter that wait, duels' and 2v2 teams' each: past them his oldest lapses. The game
// waits for one at a time, and an inviter of every player online held one each, with its timer.
const MOST_INVITATIONS_OF_ONE = 8;
// Find states.
const SUCCESS = 0;
const WAITING = 2;
const TIMEOUT = 3;
const NOT_ENOUGH_MONEY = 4;
// Results and states of a PlayerResult.
const DIED = 1;
const OUT = 2;
const READY = 3;
const UNREADY = 4;
// Room states.
const WAIT_FOR_READY = 0;
const START = 1;
const END = 2;
// The private rooms' answers.
const ROOM_JOINED = 2;
const ROOM_EXISTED = 3;
const ROOM_MISSING = 3;
const ROOM_NOT_IN = 2;
const ROOM_WRONG_PASSWORD = 4;
const ROOM_MATCH_ENDED = 5;
const ROOM_NAME_LENGTH = TYPED_LENGTHS.room.most;
const ROOM_PASSWORD_LENGTH = TYPED_LENGTHS['room password'].most;
const ROOM_WAIT = 1;

const LEAGUES = ['BRONZE', 'SILVER', 'GOLD', 'PLATINUM', 'DIAMOND', 'MASTER', 'CHALLENGER', 'LEGEND'];
const DIVISIONS = ['III', 'II', 'I'];
const WAVE_SETS = LEAGUES.length;
const ELO_K = 32;
// The scenes whose loading the game tells (scene_loaded): the PvP scene, the result of a match and the tournament's
// lobby.
const SCENE_PVP_MAIN = 3;
const SCENE_PVP_END = 4;
const SCENE_TOURNAMENT_MAIN = 6;
// The ends that credit a player, kept for him until his game shows them: past these, the oldest go.
const RESULTS_OWED_KEPT = 8;
// The ends that the game names as credited in its saved game, its newest (SettledMatches::kKept).
const MATCHES_NAMED = 32;
const DELAY_SECONDS = 3;
const PILOT_LIVES = 3;
// What a good player scores in a second on each wave set, the first set first: the headless pilot makes
// about 30 a second on the bronze set with the ship of a player of that league, and 50 at the top.
const PILOT_SCORE_PER_SECOND = [28, 30, 32, 34, 37, 40, 43, 46];
const PILOT_LIFE_LOSS_CHANCE = 0.025;
// The practice pilots are everyone's: the players of one network address fly at most this share at once of
// those that other addresses' players do not fly, so that one who opens many accounts there leaves pilots to
// the others, and four addresses at their share never hold them all; but never fewer than the three that
// fill a 2v2 room of one player. The loopback, this machine's own games, flies any that are free.
const PILOT_SHARE_OF_ADDRESS = 1 / 4;
const PILOTS_OF_ONE_PLAYER = 3;
// A refusal for the player's own state, where the game's answer has no status for it: its BUSY says that the
// other player is busy.
const OWN_MATCH_OR_SEARCH = 'You are in a match or a search already.';
const NEEDS_MORE_GOLD = 'You need more gold for that stake.';
const SEARCHED_ELSEWHERE = 'You searched from another device: this search has ended.';
const PILOTS_TAKEN = 'Players of your network fly all the practice pilots they may at once: search again once a match of theirs ends.';
// The kinds of wait that a match's server keeps on its clock, 1v1 and 2v2 alike: a search before a practice
// pilot takes the other side (or fills a 2v2 room), a friend's invitation, the ships' getting ready, the match,
// and a 2v2 team's chance of a rematch.
const WAITS = ['searches', 'invitations', 'ready', 'matches', 'rematches'];
// Each kind of wait as one of it is counted.
const ONE_WAIT = {searches: 'search', invitations: 'invitation', ready: 'ready', matches: 'match', rematches: 'rematch'};

const slotsOf = (league) => (league === 'BRONZE' ? 3 : league === 'SILVER' ? 4 : 5);
const rankOf = (level) => Math.max(0, LEAGUES.indexOf(level?.code ?? 'BRONZE'));
const firstLeague = () => ({code: 'BRONZE', name: 'III', medal: 0, exp: 0, elo: 1000});
const validWaveSet = (index) => Number.isSafeInteger(index) && index >= 0 && index < WAVE_SETS;

// The most that one ship can have scored `seconds` into a match on a wave set, and the most that its bonus
// adds to a score. The waves bring only so many enemies: the best pilot with the strongest ship makes
// under twice what a good player makes, and a flight may make scoreCeilingPercent of that, with a few
// seconds more for reports on their way. A set that the server did not choose counts as the richest.
function mostScore(settings, waveSet, seconds) {
  const rate = validWaveSet(waveSet) ? PILOT_SCORE_PER_SECOND[waveSet] : Math.max(...PILOT_SCORE_PER_SECOND);
  return Math.ceil(((rate * settings.scoreCeilingPercent) / 100) * (Math.max(0, seconds) + settings.scoreGraceSeconds));
}
const mostBonus = (settings, score) => Math.ceil((score * settings.scoreBonusPercent) / 100);

// The elo points that a win, a draw and a loss bring against that opponent.
function eloPoints(own, other) {
  const expected = 1 / (1 + 10 ** ((other - own) / 400));
  return {win: Math.round(ELO_K * (1 - expected)), draw: Math.round(ELO_K * (0.5 - expected)), lose: Math.round(-ELO_K * expected)};
}

// Each 10 points of elo is one medal; filling a rank's slots climbs a division, and the last division
// of a league climbs to the next league. Losing medals steps down the same way.
function levelAfter(level, change) {
  const after = withFields(firstLeague(), level);
  let league = Math.max(0, LEAGUES.indexOf(after.code));
  let division = Math.max(0, DIVISIONS.indexOf(after.name));
  let medal = after.medal + Math.floor((after.elo + change) / 10) - Math.floor(after.elo / 10);
  while (medal > slotsOf(LEAGUES[league]) && !(league === LEAGUES.length - 1 && division === DIVISIONS.length - 1)) {
    medal -= slotsOf(LEAGUES[league]) + 1;
    if (++division === DIVISIONS.length) [league, division] = [league + 1, 0];
  }
  while (medal < 0 && (league > 0 || division > 0)) {
    if (--division < 0) [league, division] = [league - 1, DIVISIONS.length - 1];
    medal += slotsOf(LEAGUES[league]) + 1;
  }
  medal = Math.max(0, Math.min(medal, slotsOf(LEAGUES[league])));
  return withFields(after, {code: LEAGUES[league], name: DIVISIONS[division], medal, elo: Math.max(0, after.elo + change)});
}

module.exports = (server) => {
  const {accounts, db, settings, calendar} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS pvp_levels (
      code INTEGER PRIMARY KEY REFERENCES accounts,
      win INTEGER NOT NULL,
      lose INTEGER NOT NULL,
      playerLevel TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS pvp_matches (
      roomId TEXT PRIMARY KEY,
      type INTEGER NOT NULL,
      ended INTEGER NOT NULL,
      results TEXT NOT NULL);`);
  // Each player's matches, so that his own are found without reading everybody's results. An older data
  // folder gets them from the results that it holds.
  const hadMatchPlayers = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'pvp_match_players'").get();
  db.exec(`
    CREATE TABLE IF NOT EXISTS pvp_match_players (
      code INTEGER NOT NULL,
      type INTEGER NOT NULL,
      ended INTEGER NOT NULL,
      roomId TEXT NOT NULL REFERENCES pvp_matches,
      PRIMARY KEY (code, type, ended, roomId));
    -- A match goes once none of its players keeps it (pvp_season.js).
    CREATE INDEX IF NOT EXISTS pvp_match_players_of_room ON pvp_match_players (roomId);
    -- The ends that credit a player, each kept until a game of his shows its result (see credits).
    CREATE TABLE IF NOT EXISTS pvp_results_owed (
      code INTEGER NOT NULL,
      roomId TEXT NOT NULL,
      ended INTEGER NOT NULL,
      infos TEXT NOT NULL,
      PRIMARY KEY (code, roomId));`);
  // A 1v1 end keeps its match's type, a 2v2 end (TYPE_2V2) its ended room in `infos`.
  addMissingColumn(db, 'pvp_results_owed', 'type', `INTEGER NOT NULL DEFAULT ${TYPE_PVP}`);
  // A 1v1 end keeps the seconds that its match ran, which an end owed by an older server lacks (-1).
  addMissingColumn(db, 'pvp_results_owed', 'playedSeconds', 'INTEGER NOT NULL DEFAULT -1');
  if (!hadMatchPlayers) {
    db.exec(`INSERT OR IGNORE INTO pvp_match_players
             SELECT CAST(json_extract(side.value, '$.code') AS INTEGER), m.type, m.ended, m.roomId
             FROM pvp_matches m, json_each(m.results) side`);
  }
  const query = {
    level: db.prepare('SELECT * FROM pvp_levels WHERE code = ?'),
    setLevel: accounts.changing(db.prepare('REPLACE INTO pvp_levels VALUES (?, ?, ?, ?)')),
    settled: db.prepare('SELECT 1 FROM pvp_matches WHERE roomId = ?').pluck(),
    settle: db.prepare('INSERT INTO pvp_matches VALUES (?, ?, ?, ?)'),
    settlePlayer: db.prepare('INSERT OR IGNORE INTO pvp_match_players VALUES (?, ?, ?, ?)'),
    owe: db.prepare(`INSERT OR IGNORE INTO pvp_results_owed (code, roomId, ended, infos, type, playedSeconds)
                     VALUES (?, ?, ?, ?, ?, ?)`),
    // In the order in which they ended, whatever the calendar did: a row's id grows with each.
    owed: db.prepare('SELECT roomId, infos, type, playedSeconds FROM pvp_results_owed WHERE code = ? ORDER BY rowid'),
    paid: db.prepare('DELETE FROM pvp_results_owed WHERE code = ? AND roomId = ?'),
    paidNamed: db.prepare('DELETE FROM pvp_results_owed WHERE code = @code AND roomId IN (SELECT value FROM json_each(@ids))'),
    pastOwed: db.prepare(`DELETE FROM pvp_results_owed WHERE code = ? AND rowid NOT IN
                          (SELECT rowid FROM pvp_results_owed WHERE code = ? ORDER BY rowid DESC LIMIT ?)`),
    forgetOwed: db.prepare('DELETE FROM pvp_results_owed WHERE code = ?'),
  };

  // A player's figures: those of the table once he has played, else what the profile started with.
  const figuresOfRow = (row) => ({win: row.win, lose: row.lose, playerLevel: parseJson(row.playerLevel)});
  function figuresOf(code) {
    const row = query.level.get(code);
    if (row) return figuresOfRow(row);
    const start = server.practice.figures(code);
    return {win: start?.win ?? 0, lose: start?.lose ?? 0, playerLevel: start?.playerLevel ?? firstLeague()};
  }
  accounts.extendProfile((code) => {
    const row = query.level.get(code);
    return row ? figuresOfRow(row) : {};
  });

  const random = new SeededRandom(`${settings.practiceSeed}/pvp`);
  const searches = new Map(); // code -> search
  const rooms = new Map(); // roomId -> room
  const roomOf = new Map(); // code -> room
  const invitations = new Map(); // `${inviter}/${invited}` -> invitation
  const invitationsBy = new Map(); // inviter -> the keys of his invitations, oldest first
  // code -> the acceptance that began his last match of either kind (a duel's, an offer's, a private room's join, a
  // 2v2 invitation's or room notice's), once he left it: asked again then, it is told that the match has ended, not
  // that the invitation, the offer or the room has gone. The newest are kept by the address that played them
  // (NewestBySite), so that one address's accounts push out only their own.
  const endedAcceptances = new NewestBySite(() => settings.endedAcceptancesKept);
  let rooms_made = 0;
  // What the tournament adds to its matches: who may search, a ticket taken when a room opens, and the
  // standing that a result changes.
  const tournament = {refusal: () => undefined, opened: () => {}, settled: () => {}};
  // The sessions that follow the running rooms of one kind in the live score, each with the ids of the rooms that
  // its list holds. Its game follows those alone, so that it hears of no other: a watcher was sent every change
  // of every room that ran, however many, where it shows at most LIVE_ROOMS_LISTED.
  const watchers = new Map([[TYPE_PVP, new Map()], [TYPE_MEGA, new Map()], [TYPE_2V2, new Map()]]); // type -> session -> ids
  const watchersOf = (type, roomId) => [...watchers.get(type)].filter(([, listed]) => listed.has(roomId)).map(([session]) => session);
  // A room's changes reach its watchers at once, and then at most once a LIVE_SCORE_MILLISECONDS, the latest of
  // those that came meanwhile as the wait ends: a 2v2 room's record, with its players' entries, may weigh a hundred
  // kilobytes, and the scores change at every enemy's death, which sent each watcher more than his connection may
  // hold. `fields()` is the push of the room as it stands, made only when it goes; a room that nobody watches has
  // none to wait for. A room's end goes at once, and nothing after it: the games show it as it comes.
  const liveWaits = new Map(); // `${type}/${id}` -> {timer, fields: the push that waits, if any}
  function tellLive(type, id, fields, {ended = false} = {}) {
    const key = `${type}/${id}`;
    const waiting = liveWaits.get(key);
    if (waiting && !ended) {
      waiting.fields = fields;
      return;
    }
    if (waiting) {
      clearTimeout(waiting.timer);
      liveWaits.delete(key);
    }
    const push = (made) => {
      const sessions = watchersOf(type, id);
      if (sessions.length > 0) Session.sendToAll(sessions, 'live_score', {status: 0, type, ...made()});
      return sessions.length > 0;
    };
    if (!push(fields) || ended) return;
    const wait = {fields: undefined};
    const waitEnds = () => {
      if (!wait.fields || !db.open) return void liveWaits.delete(key);
      const made = wait.fields;
      wait.fields = undefined;
      try {
        server.onOwnClock(() => push(made));
      } catch (error) {
        server.log(`dropped a push of the live score: ${error.stack}`);
      }
      wait.timer = setTimeout(waitEnds, LIVE_SCORE_MILLISECONDS).unref();
    };
    wait.timer = setTimeout(waitEnds, LIVE_SCORE_MILLISECONDS).unref();
    liveWaits.set(key, wait);
  }
  server.on('close', () => {
    for (const {timer} of liveWaits.values()) clearTimeout(timer);
  });
  const tellWatchers = (room) => tellLive(room.type, room.roomId, () => ({room: roomInfo(room)}), {ended: room.state === END});

  // The waits of the matches, 1v1 and 2v2, each under its kind (WAITS), until it runs or is cancelled; the
  // operator's "time-out" ends those of a kind at once, so that a test decides when they end, not the machine.
  // A wait ends after the requests that came by its end, an accept, a ready or a match's last report that a
  // server held meanwhile had not yet read (afterHandled); one of them may have cancelled it.
  // `settled(look)` holds the end, where it must come after more than the requests, until that has been read too.
  const waits = new Map(); // timer -> {kind, act}
  const later = (kind, seconds, act, settled = (look) => look()) => {
    const timer = afterHandled(seconds * 1000, () => settled(() => {
      if (db.open && waits.has(timer)) server.transaction(() => runWait(timer))();
    }));
    timer.unref();
    waits.set(timer, {kind, act});
    return timer;
  };
  const runWait = (timer) => {
    const {act} = waits.get(timer);
    cancel(timer);
    act();
  };
  const cancel = (timer) => {
    clearTimeout(timer);
    waits.delete(timer);
  };
  server.command('time-out', ({text: kind}) => {
    if (!WAITS.includes(kind)) throw new Error(`time-out needs the kind of wait: ${WAITS.join(', ')}`);
    const due = [...waits].filter(([, wait]) => wait.kind === kind).map(([timer]) => timer);
    let ended = 0;
    // A wait that ends may cancel others, as a room's end cancels the room's.
    for (const timer of due) {
      if (!waits.has(timer)) continue;
      runWait(timer);
      ended += 1;
    }
    return `${counted(ended, ONE_WAIT[kind], kind)} timed out`;
  });
  const send = (code, event, fields) => {
    for (const session of server.online(code)) session.send(event, {status: 0, ...fields});
  };
  // A search, an invitation and the side of a room are the one game's that asked for them (`session`): what they
  // say goes to it alone, so that another device of the account neither flies the match nor is taken to it. A
  // practice pilot has none.
  const tell = (side, event, fields) => side.session?.send(event, {status: 0, ...fields});
  const isOnline = (side) => server.online(side.code).includes(side.session);
  // The room of the game that flies it: another device of its account acts in none.
  const roomFlownBy = (session) => {
    const room = roomOf.get(session.code);
    return room?.sides.some((side) => side.session === session) ? room : undefined;
  };
  // The one question of who is free, for every search, invitation, offer and room of both kinds: a player in a
  // 1v1 search or room, or in a 2v2 room from its search to its end, is busy.
  const inOneVsOne = (code) => searches.has(code) || roomOf.has(code);
  const isBusy = (code) => inOneVsOne(code) || Boolean(server.coopRooms?.holds(code));
  // Busy with something other than a 1v1 search of his own, which his new search or duel replaces.
  const busyBeyondSearch = (code) => isBusy(code) && !searches.has(code);
  // Whether the player's match, while it loads or runs, began with this acceptance of his (a duel's or a friend's
  // offer): one sent again after its answer was lost finds the invitation or the offer used up, and is answered as
  // the first was, not refused as ended.
  function acceptedAgain(code, acceptance) {
    const room = roomOf.get(code);
    return room !== undefined && room.sides.some((side) => side.code === code && side.accepted === acceptance);
  }
  // The player has left a match that `acceptance` began, or that none did, flown from `session`: it is his last.
  function leftMatch(code, acceptance, session) {
    endedAcceptances.delete(code);
    if (acceptance !== undefined) endedAcceptances.set(code, acceptance, session === undefined ? '' : siteOf(session.address));
  }
  const acceptanceEnded = (code, acceptance) => endedAcceptances.get(code) === acceptance;
  // A new invitation of the same two is answered as itself.
  const acceptanceRenewed = (code, acceptance) => acceptanceEnded(code, acceptance) && endedAcceptances.delete(code);
  // The room's pilots are free again.
  function leaveRoom(room) {
    for (const side of room.sides) {
      roomOf.delete(side.code);
      leftMatch(side.code, side.accepted, side.session);
    }
  }

  // The league that each connection's game was told at its login, which it keeps until it logs in again: it offers
  // that league's stakes and proposes its wave set, while a match may since have moved the player up or down.
  const toldRanks = new WeakMap(); // session -> rank
  server.on('login', (session) => toldRanks.set(session, rankOf(figuresOf(session.code).playerLevel)));
  // The leagues whose stakes and waves a game of the player may name: his own, and the one that its login told it.
  function knownRanks(code, session) {
    const now = rankOf(figuresOf(code).playerLevel);
    return [now, toldRanks.get(session) ?? now];
  }

  // What a search or an invitation proposes to fly.
  const proposal = (request, type) => ({
    code: undefined,
    type,
    bet: type === TYPE_PVP ? request.goldBet ?? 0 : 0,
    spaceship: request.spaceship,
    waveCacheIndex: request.waveCacheIndex,
    waveCacheData: request.waveCacheData,
  });

  function searchAnswer(search, status, extra = {}) {
    // Every answer carries the real stake, or the game forgets the one it takes at the start.
    return {status, type: search.type, bet: search.bet, ...extra};
  }

  // A search finds the waiting one of the same kind and stake in the nearest league. Each search carries
  // its league's rank, read once: the waiting ones are not read again for every search that comes.
  function opponentFor(search) {
    let best;
    for (const other of searches.values()) {
      if (other.code === search.code || other.type !== search.type || other.bet !== search.bet) continue;
      const distance = Math.abs(other.rank - search.rank);
      if (!best || distance < best.distance || (distance === best.distance && other.since < best.search.since)) {
        best = {search: other, distance};
      }
    }
    return best?.search;
  }

  function stopSearch(code) {
    const search = searches.get(code);
    if (!search) return;
    cancel(search.timer);
    searches.delete(code);
    server.emit('pvp_search_over', search);
  }

  // The pilots' elo, kept: every search that no player takes reads it for all of them. A match's end writes
  // it again (see end).
  const pilotElos = new Map();
  function pilotElo(pilot) {
    if (!pilotElos.has(pilot)) pilotElos.set(pilot, figuresOf(pilot).playerLevel.elo);
    return pilotElos.get(pilot);
  }
  server.on('rollback', () => pilotElos.clear());

  // The pilot nearest in elo who is not in a match already.
  function pilotFor(code) {
    const elo = figuresOf(code).playerLevel.elo;
    const free = server.practice.codes().filter((pilot) => !isBusy(pilot));
    if (free.length === 0) return undefined;
    // Each pilot's distance is read once, not at every comparison of the sort.
    const distance = new Map(free.map((pilot) => [pilot, Math.abs(pilotElo(pilot) - elo)]));
    free.sort((a, b) => distance.get(a) - distance.get(b));
    return free[random.between(0, Math.min(4, free.length - 1))];
  }

  // The humans who fly beside a practice pilot, in a match of either kind.
  function humansBeside(pilot) {
    const room = roomOf.get(pilot);
    if (room) return room.sides.filter((side) => !side.pilot).map((side) => side.code);
    const coop = server.coopRooms?.roomOfCode(pilot);
    return coop ? coop.teams.flat().filter((code) => !coop.practice.has(code)) : [];
  }

  // How many more practice pilots the players `codes` may take together: the least that is left of the share of
  // any address that their games connect from, once the pilots beside its players are counted, of the pilots
  // that no other address's players fly. Each address has a share of its own: players of two addresses in one
  // room are not held to one share of both. The /64s of an IPv6 /48 have one share together too, as one
  // address: their holder has thousands, each of which would take a quarter of what the others left.
  function pilotsLeftTo(codes) {
    const addressesOf = (code) => server.online(code).flatMap(({address}) => [...new Set([address, siteOf(address)])]);
    const addresses = new Set(codes.flatMap(addressesOf));
    addresses.delete(LOOPBACK_ADDRESS);
    if (addresses.size === 0) return Infinity;
    const pilots = server.practice.codes();
    const held = new Map([...addresses].map((address) => [address, 0]));
    const heldByOthers = new Map([...addresses].map((address) => [address, 0]));
    for (const pilot of pilots) {
      const beside = new Set(humansBeside(pilot).flatMap(addressesOf));
      if (beside.size === 0) continue;
      for (const address of addresses) {
        const figure = beside.has(address) ? held : heldByOthers;
        figure.set(address, figure.get(address) + 1);
      }
    }
    const shareOf = (address) =>
      Math.max(PILOTS_OF_ONE_PLAYER, Math.ceil((pilots.length - heldByOthers.get(address)) * PILOT_SHARE_OF_ADDRESS));
    return Math.max(0, Math.min(...[...addresses].map((address) => shareOf(address) - held.get(address))));
  }

  function searchTimedOut(code) {
    const search = searches.get(code);
    if (!search) return;
    stopSearch(code);
    // The tournament or the tickets that let the search in may have gone while it waited.
    const refusal = search.type === TYPE_MEGA ? tournament.refusal(code) : undefined;
    if (refusal) return void tell(search, 'find_opponent', searchAnswer(search, 1, {message: refusal}));
    if (pilotsLeftTo([code]) < 1) return void tell(search, 'find_opponent', searchAnswer(search, TIMEOUT, {message: PILOTS_TAKEN}));
    const pilot = pilotFor(code);
    if (pilot === undefined) {
      tell(search, 'find_opponent', searchAnswer(search, TIMEOUT, {message: 'Nobody is searching now.'}));
      return;
    }
    const pilotSide = withFields(search, {code: pilot, session: undefined, spaceship: shownSaveOf(pilot).selectedShip ?? 1, waveCacheIndex: -1, waveCacheData: ''});
    pair(search, pilotSide, {ranked: search.type === TYPE_PVP});
  }

  // The gold of the profile kept ready: the whole profile would run every feature's statements.
  const goldOf = (code) => accounts.publicProfile(code)?.gold ?? 0;

  // Another player's saved game goes out only as its public part, as the JSON that the accounts keep ready.
  const profileOf = (code) => accounts.publicEntry(code, {});
  // The ship and its ranks are in that part, which is small: the whole saved game is never read for them.
  function shownSaveOf(code, profile = accounts.publicProfile(code)) {
    const save = JSON.parse(profile?.data || '{}');
    return typeof save === 'object' && save !== null ? save : {};
  }

  // Every way into a 1v1 match binds here, the one who waited first: a search's stake is checked as it is asked,
  // and his gold may have gone while it waited (another device's upload). One who no longer holds it leaves the
  // search and is told so, and no room opens: the answer is whether one did.
  function pair(first, second, {ranked, friendly = false}) {
    if (first.bet > 0 && first.bet > goldOf(first.code)) {
      stopSearch(first.code);
      tell(first, 'find_opponent', searchAnswer(first, NOT_ENOUGH_MONEY, {message: NEEDS_MORE_GOLD}));
      return false;
    }
    const sides = [first, second];
    for (const own of sides) {
      if (own.answered !== false) tell(own, 'find_opponent', foundAnswer(sides, own, first.type, ranked));
    }
    openRoom(sides, {ranked, friendly});
    return true;
  }

  // What a side of a room hears of it as from a search: whom he faces, at his stake, and the elo that each verdict
  // brings in a ranked match.
  function foundAnswer(sides, own, type, ranked) {
    const other = sides.find((side) => side !== own);
    const points = eloPoints(figuresOf(own.code).playerLevel.elo, figuresOf(other.code).playerLevel.elo);
    const scored = ranked ? points : {win: 0, draw: 0, lose: 0};
    return searchAnswer({type, bet: own.bet}, SUCCESS, {
      players: sides.map((side) => profileOf(side.code)),
      timeout: 0,
      winEloPoint: scored.win,
      drawEloPoint: scored.draw,
      loseEloPoint: scored.lose,
    });
  }

  // The search of this game asked again while the match that it found loads or runs, as a game does that gave up on
  // the answer: the room of its own search, of that kind and stake, whose answer it is told again.
  function searchedAgain(session, search) {
    const room = roomFlownBy(session);
    const side = room?.sides.find((one) => one.session === session);
    const own = side?.searched && room.type === search.type && side.bet === search.bet;
    return own ? foundAnswer(room.sides, side, room.type, room.ranked) : undefined;
  }

  // The ship that a side names, as the others are shown it: in the tournament any that the game flies there, lent
  // to all; in another match one that his stored save owns, or else the one that the save has chosen.
  function shipShown(side) {
    if (side.type === TYPE_MEGA && isFlownShip(side.spaceship)) return side.spaceship;
    return shownShip(shownSaveOf(side.code), side.spaceship);
  }

  // The richest wave set that a side's game may fly: in the tournament the first, which every game flies there, and
  // elsewhere its league's, as the game knows it (knownRanks).
  const richestSetOf = (side) => (side.type === TYPE_MEGA ? 0 : Math.max(...knownRanks(side.code, side.session)));
  // Whether a side proposes waves that the room may fly: a set that the server knows, up to the richest that his game
  // flies. A richer one, of a league that he has not reached, would raise what his scores may claim (mostScore).
  const proposesWaves = (side) => validWaveSet(side.waveCacheIndex) && side.waveCacheData && side.waveCacheIndex <= richestSetOf(side);

  function openRoom(sides, {ranked, friendly}) {
    const chosen = sides.find(proposesWaves) ?? {
      waveCacheIndex: Math.min(...sides.map((side) => rankOf(figuresOf(side.code).playerLevel))),
      waveCacheData: '',
    };
    const room = {
      // Unique across restarts and a calendar set back, since the results are kept by it.
      roomId: `${(++rooms_made).toString(36)}-${crypto.randomBytes(6).toString('hex')}`,
      type: sides[0].type,
      ranked,
      friendly,
      state: WAIT_FOR_READY,
      map: chosen.waveCacheIndex + 1,
      playTime: settings.pvpMatchSeconds,
      waveCacheIndex: chosen.waveCacheIndex,
      waveCacheData: chosen.waveCacheData,
      sides: sides.map((side) => ({
        code: side.code,
        session: side.session,
        pilot: server.practice.isPilot(side.code),
        bet: side.bet,
        searched: side.searched,
        accepted: side.accepted,
        spaceship: shipShown(side),
        // The set whose waves bound his scores: the room's, or where it names none his own, which his game then flies.
        waveSet: chosen.waveCacheData ? chosen.waveCacheIndex : richestSetOf(side),
        score: 0,
        scoreBonus: 0,
        wave: -1,
        lives: PILOT_LIVES,
        state: UNREADY,
        connected: true,
      })),
      timers: [],
    };
    // The tickets are taken first: a room that cannot take them is not kept.
    if (room.type === TYPE_MEGA) tournament.opened(room);
    rooms.set(room.roomId, room);
    for (const side of room.sides) {
      roomOf.set(side.code, room);
      server.emit('pvp_engaged', side.code);
      if (side.pilot) side.state = READY;
    }
    const players = room.sides.map((side) => profileOf(side.code));
    for (const side of room.sides) {
      tell(side, 'wait_for_ready', {
        roomId: room.roomId,
        delayTime: DELAY_SECONDS,
        map: room.map,
        players,
        playTime: room.playTime,
        waveCacheIndex: room.waveCacheIndex,
        waveCacheData: room.waveCacheData,
      });
    }
    room.timers.push(later('ready', settings.pvpReadySeconds, () => room.state === WAIT_FOR_READY && start(room)));
  }

  const roomInfo = (room) => ({
    roomId: room.roomId,
    state: room.state,
    playerResults: room.results ?? room.sides.map((side) => resultOf(room, side)),
    map: room.map,
    // By the match's own clock, which a calendar set back under it keeps.
    timeRemaining: room.state === START ? Math.max(0, Math.round(room.playTime - playedSeconds(calendar, room.clock, room))) : room.playTime,
  });

  function resultOf(room, side, settled = {}) {
    const profile = accounts.publicProfile(side.code);
    const save = shownSaveOf(side.code, profile);
    return {
      state: side.state,
      exp: settled.exp ?? 0,
      score: side.score,
      scoreBonus: side.scoreBonus,
      wave: side.wave,
      result: settled.result ?? DRAWN,
      goldBet: settled.goldBet ?? side.bet,
      playerLevel: settled.playerLevel ?? figuresOf(side.code).playerLevel,
      datas: String(side.lives),
      code: String(side.code),
      name: profile.name,
      connected: side.connected,
      spaceship: side.spaceship,
      facebookId: profile.facebookId,
      appCenterId: profile.appCenterId,
      country: profile.country,
      vipPoint: profile.vip ?? 0,
      // The save is the player's upload: a chosen ship that no pilot flies shows as the one flown.
      selectedShip: isFlownShip(save.selectedShip) ? save.selectedShip : side.spaceship,
      listRankPlane: Array.isArray(save.listRankPlane) ? save.listRankPlane : [],
    };
  }

  // The game takes the stake as the match starts, which may be seconds after the room filled: one whose gold went
  // meanwhile calls the room off, and hears why. Nobody has paid or flown, so it ends without a result.
  function start(room) {
    const short = room.sides.find((side) => !side.pilot && side.bet > goldOf(side.code));
    if (short) return callOff(room, short);
    room.state = START;
    room.endsAt = calendar.now() + room.playTime * 1000;
    room.clock = startedClock(calendar);
    for (const side of room.sides) {
      tell(side, 'start_game', {roomId: room.roomId, playTime: room.playTime, info: roomInfo(room)});
    }
    room.timers.push(later('matches', room.playTime, () => end(room)));
    tellWatchers(room);
    const pilot = room.sides.find((side) => side.pilot);
    if (pilot) room.timers.push(pilotTurn(room, pilot));
  }

  function callOff(room, short) {
    room.state = END;
    for (const timer of room.timers) cancel(timer);
    leaveRoom(room);
    rooms.delete(room.roomId);
    tell(short, 'find_opponent', searchAnswer({type: room.type, bet: short.bet}, NOT_ENOUGH_MONEY, {message: NEEDS_MORE_GOLD}));
    relay(room, 'room_destroy', {roomId: room.roomId});
  }

  // The pilot scores as a good player does on this wave set, and now and then loses a life, for each second that
  // the match's clock has played: a turn that came late, as a server held by others' work brings it, scores the
  // seconds that it missed, and a calendar that stands still scores none.
  function pilotTurn(room, side) {
    const rate = PILOT_SCORE_PER_SECOND[validWaveSet(room.waveCacheIndex) ? room.waveCacheIndex : 0];
    let scored = 0;
    const timer = setInterval(() => {
      if (!db.open || room.state !== START) return clearInterval(timer);
      const played = Math.floor(playedSeconds(calendar, room.clock, room));
      if (played <= scored) return;
      server.transaction(() => {
        for (; scored < played && side.lives > 0; scored++) {
          side.score += Math.round((rate * random.between(70, 130)) / 100);
          if (random.chance(PILOT_LIFE_LOSS_CHANCE)) side.lives -= 1;
        }
        scored = played;
        side.scoreBonus = Math.ceil(side.score * 0.05);
        relay(room, 'score', {code: String(side.code), score: side.score, scoreBonus: side.scoreBonus, wave: -1, datas: String(side.lives)});
        if (side.lives < 1) died(room, side);
      })();
    }, 1000);
    timer.unref();
    return timer;
  }

  // When a request came, which a server held by others' work reads later.
  const cameAt = (session) => Math.min(calendar.now(), session.cameAt ?? Infinity);
  // What both sides hear, written once for both.
  function relay(room, event, fields) {
    const sessions = room.sides.filter((side) => side.session && side.connected).map((side) => side.session);
    Session.sendToAll(sessions, event, {status: 0, ...fields});
    if (event === 'score' || event === 'player_died') tellWatchers(room);
  }

  function died(room, side, at) {
    side.state = DIED;
    relay(room, 'player_died', {code: String(side.code)});
    end(room, at);
  }

  // A player who left or died loses; otherwise the higher score wins.
  function verdicts(room) {
    const [a, b] = room.sides;
    const lost = (side) => side.state === OUT || side.state === DIED;
    if (lost(a) !== lost(b)) return lost(a) ? [LOSE, WIN] : [WIN, LOSE];
    if (lost(a) && a.state !== b.state) return a.state === OUT ? [LOSE, WIN] : [WIN, LOSE];
    const [sa, sb] = [a.score + a.scoreBonus, b.score + b.scoreBonus];
    return sa === sb ? [DRAWN, DRAWN] : sa > sb ? [WIN, LOSE] : [LOSE, WIN];
  }

  // Settles the match once: the results are stored with the room's id, so that nothing counts twice. A match that a
  // player's request ended, a death or a leaving, ended when the request came (`at`), which a server held by others'
  // work reads later.
  function end(room, at = calendar.now()) {
    if (room.state === END || query.settled.get(room.roomId)) return;
    // The games pay the stakes as the match starts: one that ends before, by a leaver, pays none back.
    const started = room.state === START;
    // A game reports its ship ready a few seconds after its match scene flies, and takes the stake with the start
    // whether its ship was ready or not. One that has not readied when the other's death or leaving ends the match
    // is still connected (its going is a leaving), slow to load: it flies, and the match is his. One that never
    // readied by the clock's end flew nothing and is settled as a leaver, owed no end, having lost the stake
    // (tests/play/online/pvp_unready_leaver.drive).
    const endedByOne = room.sides.some((side) => side.state === DIED || side.state === OUT);
    if (started && !endedByOne) for (const side of room.sides) if (side.state === UNREADY) side.state = OUT;
    // A match ends at its clock's end at the latest, which a server held by others' work settles later: it counts
    // in the season, the tournament and the clan tournament that it ended in. It ends no sooner than its start: the
    // earliest that a held read may have come can lie before a start that the same hold kept.
    const endedAt = started ? Math.min(Math.max(at, room.endsAt - room.playTime * 1000), room.endsAt) : at;
    const outcome = verdicts(room);
    const figures = room.sides.map((side) => figuresOf(side.code));
    const infos = room.sides.map((side, at) => {
      const own = figures[at];
      const points = eloPoints(own.playerLevel.elo, figures[1 - at].playerLevel.elo);
      const result = outcome[at];
      const exp = room.ranked ? (result === WIN ? points.win : result === LOSE ? points.lose : points.draw) : 0;
      const playerLevel = room.ranked ? levelAfter(own.playerLevel, exp) : own.playerLevel;
      query.setLevel.run(side.code, own.win + (result === WIN), own.lose + (result === LOSE), writeJson(playerLevel));
      pilotElos.delete(side.code);
      return resultOf(room, side, {exp, result, playerLevel, goldBet: started ? side.bet : 0});
    });
    query.settle.run(room.roomId, room.type, endedAt, writeJson(infos));
    for (const side of room.sides) query.settlePlayer.run(side.code, room.type, endedAt, room.roomId);
    // Each side keeps only the matches that are read (pvp_season.js).
    server.emit('pvp_settled', room.sides.map((side) => side.code), room.type);
    if (room.type === TYPE_MEGA) tournament.settled(room, infos, endedAt);
    // A friendly duel counts for no clan: two members could win them from each other at will.
    if (started && !room.friendly) {
      room.sides.filter((side, at) => outcome[at] === WIN).forEach((side) => server.clans.countForClan(side.code, ACHIEVEMENT.PVP_WINS, 1, endedAt));
    }
    // Only once all is stored: a settlement that fails leaves the room running, on its clock, to end again.
    room.state = END;
    for (const timer of room.timers) cancel(timer);
    room.results = infos;
    tellWatchers(room);
    leaveRoom(room);
    rooms.delete(room.roomId);
    // The seconds that the match ran, for a result screen that did not time it: a game restarted since.
    const ran = started ? Math.round(playedSeconds(calendar, room.clock, room)) : 0;
    const told = {roomId: room.roomId, infos, type: room.type, playedSeconds: ran};
    room.sides.forEach((side, at) => {
      if (started && credits(side)) oweEnd(side.code, room.roomId, infos, room.type, ran);
      if (side.session) tellEnd(side.session, told);
    });
  }

  // The game pays a won or drawn stake back, and counts the day's quests and the event's medals of a match won or
  // lost, a duel's or a tournament's too, as its result screen shows the end of a 1v1 or a 2v2 match, and that
  // screen tells the server that it has loaded: until then the end is kept for each player who flew to it, so that
  // one lost with the connection in the moment after the settlement comes again when his PvP scene next loads,
  // which takes it to the result screen. The game credits a room once, by its id, however often it is told. A 1v1
  // end keeps its results, a 2v2 end (coop.js) its ended room. One who left sees no result.
  const credits = (side) => !side.pilot && side.state !== OUT;
  function oweEnd(code, roomId, shown, type = TYPE_PVP, playedSeconds = -1) {
    query.owe.run(code, roomId, calendar.now(), writeJson(shown), type, playedSeconds);
    query.pastOwed.run(code, code, RESULTS_OWED_KEPT);
  }
  const endTold = new Map(); // session -> {code, roomId} of the end that it was told last
  const toldEnd = (session, roomId) => endTold.set(session, {code: session.code, roomId});
  function tellEnd(session, told) {
    session.send('end_game', {status: 0, ...told});
    toldEnd(session, told.roomId);
  }
  function tellOwed(session, {roomId, infos, type, playedSeconds}) {
    if (type !== TYPE_2V2) return tellEnd(session, {roomId, infos: parseJson(infos), type, playedSeconds});
    session.send('coop_pvp_room_info', {status: 0, data: parseJson(infos)});
    toldEnd(session, roomId);
  }
  // An end told to a game of his that is still connected is that game's to show.
  const toldToOneOnline = (code, roomId) => server.online(code).some((session) => endTold.get(session)?.roomId === roomId);
  server.on('scene_loaded', (session, sceneIndex) => {
    const {code} = session;
    if (sceneIndex === SCENE_PVP_END) {
      const told = endTold.get(session);
      if (told?.code === code) query.paid.run(code, told.roomId);
      return;
    }
    const tells = endsToldAt[sceneIndex];
    if (!tells || isBusy(code)) return;
    const owed = query.owed.all(code).find(({roomId, type}) => tells(type) && !toldToOneOnline(code, roomId));
    if (owed) tellOwed(session, owed);
  });
  // A saved game that names an end as credited (matchesSettled) holds it, as a result screen that loaded says:
  // told again once newer matches had pushed the name out of a copy's list, it would be credited a second time.
  server.on('uploaded', (code, data) => {
    const named = Array.isArray(data.matchesSettled) ? data.matchesSettled.slice(-MATCHES_NAMED).filter((id) => typeof id === 'string') : [];
    if (named.length > 0) query.paidNamed.run({code, ids: JSON.stringify(named)});
  });
  // The PvP scene tells the ends of the 1v1 and 2v2 matches again, and the tournament's lobby those of its own: the
  // way to a tournament search passes through the PvP scene, where its end would take the game from the search.
  const endsToldAt = {
    [SCENE_PVP_MAIN]: (type) => type !== TYPE_MEGA,
    [SCENE_TOURNAMENT_MAIN]: (type) => type === TYPE_MEGA,
  };

  function leave(code, at) {
    const room = roomOf.get(code);
    if (!room) return false;
    const side = room.sides.find((one) => one.code === code);
    const status = room.state === WAIT_FOR_READY ? OUT_WAIT_FOR_READY_SUCCESS : OUT_START_SUCCESS;
    side.state = OUT;
    relay(room, 'player_out', {status, player: profileOf(code)});
    end(room, at);
    return true;
  }

  server.handle(
    'find_opponent',
    {goldBet: int, spaceship: int, waveCacheIndex: int, waveCacheData: text, type: int},
    (session, request) => {
      const {code} = session;
      if (request.type !== TYPE_PVP && request.type !== TYPE_MEGA) {
        return {status: 1, bet: request.goldBet, type: request.type, message: 'This match is not played here.'};
      }
      const search = withFields(proposal(request, request.type), {code, session, searched: true, since: calendar.now(), rank: rankOf(figuresOf(code).playerLevel)});
      if (!server.offersStake('listGoldBet', search.bet, knownRanks(code, session))) {
        return searchAnswer(search, 1, {message: 'That stake is not offered.'});
      }
      const again = searchedAgain(session, search);
      if (again) return again;
      if (busyBeyondSearch(code)) return searchAnswer(search, 1, {message: 'You are in a match already.'});
      const refusal = search.type === TYPE_MEGA ? tournament.refusal(code) : undefined;
      if (refusal) return searchAnswer(search, 1, {message: refusal});
      if (search.bet > 0 && search.bet > goldOf(code)) return searchAnswer(search, NOT_ENOUGH_MONEY, {message: NEEDS_MORE_GOLD});
      // A search closes the pilot's own private room; the account's other device, which that room would not tell of
      // its closing, waits in it.
      if (privateRoomOf.has(code) && !ownRoomOf(session)) return searchAnswer(search, 1, {message: inRoomOrMatch.message});
      replaceSearch(session);
      closePrivateRoom(code);
      // The other's search ends once the room is open: one that cannot be opened leaves him searching, and one
      // whose stake has gone leaves it, and this search looks on.
      for (let other = opponentFor(search); other; other = opponentFor(search)) {
        if (!pair(other, search, {ranked: search.type === TYPE_PVP})) continue;
        stopSearch(other.code);
        return undefined;
      }
      search.timer = later('searches', settings.pvpSearchSeconds, () => searchTimedOut(code));
      searches.set(code, search);
      server.emit('pvp_engaged', code);
      server.emit('pvp_waiting', search);
      return searchAnswer(search, WAITING, {timeout: settings.pvpSearchSeconds});
    },
  );

  // One search per account: a new one, or a duel, from another of its devices ends it, and the device that searched
  // hears so.
  function replaceSearch(session) {
    const search = searches.get(session.code);
    if (search && search.session !== session) tell(search, 'find_opponent', searchAnswer(search, 1, {message: SEARCHED_ELSEWHERE}));
    stopSearch(session.code);
  }
  const stopOwnSearch = (session) => {
    if (searches.get(session.code)?.session === session) stopSearch(session.code);
  };

  server.handle('cancel_find_opponent', {type: int}, (session, {type}) => {
    stopOwnSearch(session);
    return {type};
  });

  server.handle('player_ready', {}, (session) => {
    const {code} = session;
    const room = roomFlownBy(session);
    if (!room) return {status: NOT_IN_ROOM, message: 'You are not in a match.'};
    room.sides.find((side) => side.code === code).state = READY;
    if (room.state === WAIT_FOR_READY && room.sides.every((side) => side.state === READY)) start(room);
    return {};
  });

  server.handle('score', {score: int, scoreBonus: int, wave: int, datas: text}, (session, request) => {
    const {code} = session;
    const room = roomFlownBy(session);
    if (!room || room.state !== START) return {status: 2, code: String(code), message: 'There is no running match.'};
    const side = room.sides.find((one) => one.code === code);
    // A ship starts the match with PILOT_LIVES, and none come back in it.
    const lives = Number.parseInt(request.datas, 10);
    if (request.score < 0 || request.scoreBonus < 0 || !Number.isSafeInteger(lives) || lives < 0 || lives > side.lives) {
      return {status: 2, code: String(code), message: 'That score is not valid.'};
    }
    const played = playedSeconds(calendar, room.clock, room);
    if (request.score > mostScore(settings, side.waveSet, played) || request.scoreBonus > mostBonus(settings, request.score)) {
      return {status: 2, code: String(code), message: 'That score is more than the match has given.'};
    }
    // The game names no wave (-1), and the server knows none of a set's: the claim's wave is not passed on.
    Object.assign(side, {score: request.score, scoreBonus: request.scoreBonus, lives});
    relay(room, 'score', {code: String(code), score: side.score, scoreBonus: side.scoreBonus, wave: side.wave, datas: String(lives)});
    return undefined;
  });

  server.handle('player_died', {}, (session) => {
    const room = roomFlownBy(session);
    if (!room || room.state !== START) return {status: 1, message: 'There is no running match.'};
    died(room, room.sides.find((side) => side.code === session.code), cameAt(session));
    return undefined;
  });

  server.handle('player_out', {}, (session) => {
    stopOwnSearch(session);
    if (!roomFlownBy(session) || !leave(session.code, cameAt(session))) return {status: NOT_IN_ROOM, message: 'You are not in a match.'};
    return undefined;
  });

  // Duel invitations reach their player as his game reads (session.js): of those that came meanwhile, one goes
  // (OneBySite), as the game shows one at a time, where a crowd of inviters would otherwise fill his connection
  // until it was cut off.
  const siteOfStanding = (key) => {
    const invitation = invitations.get(key);
    return invitation === undefined || invitation.lapsed ? undefined : siteOf(invitation.session.address);
  };
  const invitedNews = new TellWhenRead(
    (sessions, news) => {
      const invitation = invitations.get(news instanceof OneBySite ? news.chosen() : news);
      if (!invitation || invitation.lapsed || !db.open) return;
      invitation.told = true;
      const notice = {status: INVITED, timeout: settings.pvpInviteSeconds, player: profileOf(invitation.code)};
      for (const session of sessions) session.send('pvp_invite', notice);
    },
    (kept, key) => (kept ?? new OneBySite(siteOfStanding)).add(key),
    (error) => server.log(`dropped a duel invitation's news: ${error.stack}`),
  );

  function keepInvitation(key, invitation) {
    invitations.set(key, invitation);
    if (!invitationsBy.has(invitation.code)) invitationsBy.set(invitation.code, []);
    invitationsBy.get(invitation.code).push(key);
  }
  // The inviting game hears that its invitation lapsed, unless its going lapsed it already: the account's other
  // devices sent nothing.
  function tellInviterLapsed(invitation) {
    if (!invitation.lapsed) tell(invitation, 'pvp_invite', {status: INVITE_TIMEOUT, timeout: 0});
  }
  // The invited hears it by its inviter, which his game closes where it shows that invitation; one that he was
  // never told of is nothing to him.
  function tellInvitedLapsed(invitation) {
    if (invitation.told) send(invitation.invited, 'pvp_invite', {status: INVITE_TIMEOUT, timeout: 0, code: String(invitation.code)});
  }
  function dropInvitation(key) {
    const {code} = invitations.get(key);
    invitations.delete(key);
    const left = invitationsBy.get(code).filter((each) => each !== key);
    if (left.length > 0) invitationsBy.set(code, left);
    else invitationsBy.delete(code);
  }

  // A friend duel: the invitation waits for the friend's answer, and never falls back to a pilot.
  server.handle('pvp_invite', {code: text, spaceship: int, waveCacheIndex: int, waveCacheData: text}, (session, request) => {
    const {code} = session;
    const invited = Number(request.code);
    if (!Number.isSafeInteger(invited) || invited === code || !accounts.exists(invited)) {
      return {status: OFFLINE, message: 'That player is not there.'};
    }
    if (server.online(invited).length === 0) return {status: OFFLINE};
    const key = `${code}/${invited}`;
    // Asked again by the inviting game while the duel that it began loads or runs, as one that gave up on the answer.
    if (roomFlownBy(session)?.sides.some((side) => side.accepted === `duel:${key}`)) {
      return {status: INVITING, timeout: settings.pvpInviteSeconds};
    }
    // A duel of his own is refused while his search waits: no answer to it could start it.
    if (isBusy(code)) return {status: 1, message: OWN_MATCH_OR_SEARCH};
    if (isBusy(invited)) return {status: BUSY};
    if (invitations.has(key)) return {status: DUPLICATE};
    const invitation = withFields(proposal(request, TYPE_PVP), {code, session, invited, bet: 0});
    invitation.timer = later('invitations', settings.pvpInviteSeconds, () => {
      if (invitations.get(key) !== invitation) return;
      dropInvitation(key);
      tellInviterLapsed(invitation);
      if (!invitation.lapsed) tellInvitedLapsed(invitation);
    });
    // His oldest lapses for its invited alone: his own game, which waits for one, gave up on it before this one.
    const own = invitationsBy.get(code) ?? [];
    if (own.length >= MOST_INVITATIONS_OF_ONE) {
      const oldest = invitations.get(own[0]);
      cancel(oldest.timer);
      dropInvitation(own[0]);
      if (!oldest.lapsed) tellInvitedLapsed(oldest);
    }
    keepInvitation(key, invitation);
    acceptanceRenewed(invited, `duel:${key}`);
    invitedNews.tell(server.online(invited), key);
    return {status: INVITING, timeout: settings.pvpInviteSeconds};
  });

  server.handle(
    'pvp_invite_confirm',
    {confirm: int, code: text, spaceship: int, waveCacheIndex: int, waveCacheData: text},
    (session, request) => {
      const {code} = session;
      const inviter = Number(request.code);
      const key = `${inviter}/${code}`;
      const acceptance = `duel:${key}`;
      if (request.confirm === ACCEPT && acceptedAgain(code, acceptance)) return {status: 0, player: profileOf(inviter)};
      const invitation = invitations.get(key);
      if (!invitation && acceptanceEnded(code, acceptance)) return {status: CONFIRM_MATCH_ENDED};
      if (!invitation || invitation.lapsed) return {status: CONFIRM_TIMEOUT};
      // Refused while his own match holds him, he has taken nothing: the invitation stands, to be taken after it.
      if (request.confirm === ACCEPT && busyBeyondSearch(code)) return {status: 1, message: OWN_MATCH_OR_SEARCH};
      cancel(invitation.timer);
      dropInvitation(key);
      // The account's other devices show it no more, as a lapse of this invitation, which it closes there.
      const others = server.online(code).filter((other) => other !== session);
      Session.sendToAll(others, 'pvp_invite', {status: INVITE_TIMEOUT, timeout: 0, code: String(inviter)});
      // The no is told to the inviting game, as the lapse is: the account's other devices sent nothing.
      if (request.confirm !== ACCEPT) {
        tell(invitation, 'pvp_invite_confirm', {status: CONFIRM_DENIED, player: profileOf(code)});
        return undefined;
      }
      // The duel is the inviting device's, whose going leaves it unanswered.
      if (!isOnline(invitation)) return {status: CONFIRM_OFFLINE};
      // He has moved on to a search or a match of his own, which no answer can start this duel beside.
      if (isBusy(inviter)) {
        tellInviterLapsed(invitation);
        return {status: CONFIRM_BUSY};
      }
      replaceSearch(session);
      session.send('pvp_invite_confirm', {status: 0, player: profileOf(inviter)});
      const accepted = withFields(proposal(request, TYPE_PVP), {code, session, bet: 0, answered: false, accepted: acceptance});
      // The inviter learns whom he faces as from a search, with no stake.
      pair(invitation, accepted, {ranked: false, friendly: true});
      return undefined;
    },
  );

  // A private room: one pilot opens it by a name and waits; another who joins by that name meets him in a
  // friendly match, as a friend's duel, with no stake. Names are kept as typed, compared without case. A room
  // opened with a password takes only a pilot who gives it: the room keeps a salted hash of it, apart from
  // the side that the match is made of, so that it is never sent, logged or kept as typed. Wrong passwords
  // earn the sign-in's waits, for the room and the address that guesses together and for the address alone,
  // and never for the room alone: one guesser must not shut the room to the guest who knows its password.
  const privateRooms = new Map(); // name in lower case -> {side: the waiting pilot's, lock}
  const privateRoomOf = new Map(); // code -> name in lower case
  const guesses = new Guesses(db, 'room_password_failures', calendar, settings);
  // A room lives for minutes: a light scrypt, off the thread that serves the players, in the turns of the
  // address that asks (turns.js).
  const scrypt = promisify(crypto.scrypt);
  const hashOf = (address, password, salt) => hashing.run(address, () => scrypt(password, salt, 32, {N: 4096}));
  const lockOf = async (address, password) => {
    if (!password) return undefined;
    const salt = crypto.randomBytes(16);
    return {salt, hash: await hashOf(address, password, salt)};
  };
  const opens = async (address, lock, password) => crypto.timingSafeEqual(lock.hash, await hashOf(address, password, lock.salt));
  // Folded as a clan's name is, so that an accented letter typed in either of its forms names one room. Cut to
  // the game's field as it counts the name typed, and folded after: folding spells a ligature or some capitals
  // longer, and a cut after it would name one room by two names that differ at their end.
  const roomKey = (name) => (typeof name === 'string' ? nameKey(firstCharacters(name.trim(), ROOM_NAME_LENGTH)) : '');
  const closePrivateRoom = (code) => {
    const key = privateRoomOf.get(code);
    if (key === undefined) return false;
    privateRoomOf.delete(code);
    privateRooms.delete(key);
    return true;
  };
  const inRoomOrMatch = {status: ROOM_JOINED, message: 'You are in a room or a match already.'};
  const noSuchRoom = {status: ROOM_MISSING, message: 'No room has that name.'};
  const roomMatchEnded = {status: ROOM_MATCH_ENDED, message: 'The match of the room that you joined has ended.'};
  const makerBusy = {status: 1, message: 'The pilot of that room is busy: try again in a moment.'};
  // A game that went while its password was hashed, or came to play another account: its going closed what it
  // held then, and nothing is opened for it after.
  const goneWhileHashing = (session, code) => !server.online(code).includes(session);

  // Whether this game itself searches or is in a match, of either kind: one that waited in a room has left it.
  const engagedIn = (session) =>
    searches.get(session.code)?.session === session || roomFlownBy(session) !== undefined || Boolean(server.coopRooms?.isFlownBy(session));
  // The room of that name while the game that made it waits in it, which shows it open until it is closed there; one
  // whose game has gone, or moved on to a match or a search, closes, so that its name neither meets him nor stays
  // taken.
  const openRoomOf = (key) => {
    const room = privateRooms.get(key);
    if (room && (!isOnline(room.side) || engagedIn(room.side.session))) {
      closePrivateRoom(room.side.code);
      return undefined;
    }
    return room;
  };
  // The maker who waits in the open room of that name for a pilot to join. While another device of his account
  // flies a match or searches, the room meets nobody and waits on for his game, which no word could tell of its
  // closing.
  const makerWaitingIn = (key) => {
    const waiting = openRoomOf(key)?.side;
    return waiting && !isBusy(waiting.code) ? waiting : undefined;
  };
  // Asked again once a password is hashed, since the pilots may have moved meanwhile.
  const creationRefusal = (code, key) => {
    if (isBusy(code) || privateRoomOf.has(code)) return inRoomOrMatch;
    if (openRoomOf(key)) return {status: ROOM_EXISTED, message: 'A room has that name already.'};
    return undefined;
  };
  // The maker's own room asked for again, as a game does whose answer was lost: by its name, and with its
  // password checked against the hash as a join's is, from the device that made it. He may have moved while it was
  // hashed.
  const ownRoomOf = (session) => {
    const room = privateRooms.get(privateRoomOf.get(session.code));
    return room?.side.session === session ? room : undefined;
  };
  const isOwnRoomAgain = async (session, key, password) => {
    const {code} = session;
    const room = privateRoomOf.get(code) === key && !isBusy(code) ? ownRoomOf(session) : undefined;
    if (!room || Boolean(room.lock) !== Boolean(password)) return false;
    const opened = !room.lock || (await opens(session.address, room.lock, password));
    return opened && privateRooms.get(key) === room && !isBusy(code);
  };
  server.handle('create_room', {name: text, password: charactersUpTo(ROOM_PASSWORD_LENGTH)}, async (session, {name, password}) => {
    const {code} = session;
    const key = roomKey(name);
    if (!key) return {status: 1, message: 'A room needs a name.'};
    if (await isOwnRoomAgain(session, key, password)) return {status: SUCCESS};
    const early = creationRefusal(code, key);
    if (early) return early;
    const lock = await lockOf(session.address, password);
    if (goneWhileHashing(session, code)) return noSuchRoom;
    const refusal = creationRefusal(code, key);
    if (refusal) return refusal;
    privateRooms.set(key, {side: withFields(proposal({}, TYPE_PVP), {code, session, bet: 0}), lock});
    privateRoomOf.set(code, key);
    return {status: SUCCESS};
  });

  // The acceptance that a join of the room of this key makes, as acceptedAgain looks for it.
  const roomJoin = (key) => `room:${key}`;
  // The open room of that name, or the refusal: a join asked again once the match that it began has ended finds
  // the room gone with it.
  const joinRefusal = (code, key) => {
    if (isBusy(code) || privateRoomOf.has(code)) return inRoomOrMatch;
    if (makerWaitingIn(key)) return undefined;
    // The room waits on for its maker's game while another device of his account flies a match or searches.
    if (openRoomOf(key)) return makerBusy;
    return acceptanceEnded(code, roomJoin(key)) ? roomMatchEnded : noSuchRoom;
  };
  const meet = (room, session, key) => {
    closePrivateRoom(room.side.code);
    const joined = withFields(proposal({}, TYPE_PVP), {code: session.code, session, bet: 0, accepted: roomJoin(key)});
    pair(room.side, joined, {ranked: false, friendly: true});
    return {status: SUCCESS};
  };

  server.handle('join_room', {name: text, password: charactersUpTo(ROOM_PASSWORD_LENGTH)}, async (session, {name, password}) => {
    const {code} = session;
    const key = roomKey(name);
    if (acceptedAgain(code, roomJoin(key))) return {status: SUCCESS};
    const room = privateRooms.get(key);
    const early = joinRefusal(code, key);
    if (early || !room.lock) return early ?? server.transaction(meet)(room, session, key);
    // An address that has failed too often, at this room or at all, waits, and the password is not even
    // looked at. On the loopback, which every local game shares, the account guesses for itself, so that one
    // player's wrong passwords do not shut the room to another who knows it.
    const guesser = guesserOf(session, key);
    const wait = server.transaction(() => guesses.begin(guesser, session.address, code))();
    if (wait > 0) {
      const waitSeconds = Math.ceil(wait / 1000);
      const message = wrongPasswordsWait(wait);
      return {status: ROOM_WAIT, message, waitSeconds};
    }
    let opened = false;
    try {
      opened = await opens(session.address, room.lock, password);
    } finally {
      server.transaction(() => guesses.end(guesser, session.address, code, opened))();
    }
    if (!opened) return {status: ROOM_WRONG_PASSWORD, message: 'That room has another password.'};
    if (goneWhileHashing(session, code)) return noSuchRoom;
    const refusal = joinRefusal(code, key) ?? (privateRooms.get(key) === room ? undefined : noSuchRoom);
    return refusal ?? server.transaction(meet)(room, session, key);
  });

  server.handle('leave_room', {}, (session) => {
    if (!ownRoomOf(session) || !closePrivateRoom(session.code)) return {status: ROOM_NOT_IN, message: 'You are in no room.'};
    return {status: SUCCESS};
  });

  // The live score: the rooms that run now, then each change of one while the watcher stays.
  server.handle('live_score_join', {type: int}, (session, {type}) => {
    if (!watchers.has(type)) return {type, rooms: [], roomDatas: []};
    for (const kind of watchers.values()) kind.delete(session);
    // The 2v2 rooms are coop.js's.
    if (type === TYPE_2V2) {
      const roomDatas = server.coopRooms?.running(LIVE_ROOMS_LISTED[type]) ?? [];
      watchers.get(type).set(session, new Set(roomDatas.map(({id}) => id)));
      return {type, rooms: [], roomDatas};
    }
    const newestFirst = [...rooms.values()].filter((room) => room.type === type && room.state === START).reverse();
    const siteOfRoom = ({sides}) => siteOfSessions(sides.filter(({pilot}) => !pilot).map(({session}) => session));
    const running = firstBySite(newestFirst, siteOfRoom, LIVE_ROOMS_LISTED[type]).reverse();
    watchers.get(type).set(session, new Set(running.map(({roomId}) => roomId)));
    return {type, rooms: running.map(roomInfo), roomDatas: []};
  });

  server.handle('live_score_leave', {type: int}, (session, {type}) => {
    watchers.get(type)?.delete(session);
  }, {answers: false});

  // A game that has gone, by disconnecting or by coming to play another account, stops the search that it asked
  // for, closes its private room and loses the match that it flew: they were none of the account's other devices.
  // A server that stops leaves its matches without a result, as one that is killed does.
  function gameGone(session, code) {
    if (!code || !db.open || server.closing) return;
    const askedBy = (side) => side?.code === code && side.session === session;
    server.transaction(() => {
      if (askedBy(searches.get(code))) stopSearch(code);
      if (askedBy(privateRooms.get(privateRoomOf.get(code))?.side)) closePrivateRoom(code);
      invitingGone(session, code);
      const side = roomOf.get(code)?.sides.find(askedBy);
      if (!side) return;
      side.connected = false;
      leave(code);
    })();
  }
  // The duel invitations that the game sent lapse for their invited, as a 2v2 one's does: no answer can start a duel
  // that is the inviting game's. Each keeps its pair's place for the rest of its time, as a 2v2 one does, so that
  // an inviter who swaps accounts on a connection does not send his friend an invitation and its lapse at each swap.
  function invitingGone(session, code) {
    for (const key of invitationsBy.get(code) ?? []) {
      const invitation = invitations.get(key);
      if (invitation.session !== session || invitation.lapsed) continue;
      invitation.lapsed = true;
      tellInvitedLapsed(invitation);
    }
  }
  // A duel invitation to a player whose every connection has gone, or come to play another account, ends, and its
  // inviter hears it lapse: his game hides it once its connection is lost, as a restarted server has none, so that
  // no answer can come to it.
  function invitedGone(code) {
    if (!code || server.online(code).length > 0 || !db.open || server.closing) return;
    for (const [key, invitation] of [...invitations]) {
      if (invitation.invited !== code) continue;
      cancel(invitation.timer);
      dropInvitation(key);
      tellInviterLapsed(invitation);
    }
  }
  server.on('disconnect', (session) => {
    for (const kind of watchers.values()) kind.delete(session);
    gameGone(session, session.code);
    invitedGone(session.code);
    endTold.delete(session);
  });
  server.on('logout', (session, code) => {
    gameGone(session, code);
    invitedGone(code);
    endTold.delete(session);
  });

  server.on('forget', (codes) => {
    for (const code of codes) {
      db.prepare('DELETE FROM pvp_levels WHERE code = ?').run(code);
      query.forgetOwed.run(code);
    }
    pilotElos.clear();
  });

  // The 2v2 matches share the leagues, the pilots' scoring and the rule of who is busy.
  server.pvp = {
    rooms,
    searches,
    stopSearch,
    pair,
    levelAfter,
    tournament,
    isBusy,
    inOneVsOne,
    acceptedAgain,
    leftMatch,
    acceptanceEnded,
    acceptanceRenewed,
    OWN_MATCH_OR_SEARCH,
    NEEDS_MORE_GOLD,
    pilotsLeftTo,
    PILOTS_TAKEN,
    figuresOf,
    rankOf,
    knownRanks,
    profileOf,
    later,
    cancel,
    validWaveSet,
    // A 2v2 end told to a member's game, and one that pays him back, kept for him until his result screen shows it.
    toldEnd,
    oweCoopEnd: (code, roomId, record) => oweEnd(code, roomId, record, TYPE_2V2),
    // A 2v2 room that changed, for those who follow the 2v2 live score: `record()` is the room as it stands.
    tellCoopWatchers: (id, record, ended) => tellLive(TYPE_2V2, id, () => ({roomData: record()}), {ended}),
    pilotScorePerSecond: (waveSet) => PILOT_SCORE_PER_SECOND[validWaveSet(waveSet) ? waveSet : 0],
    PILOT_LIFE_LOSS_CHANCE,
    MOST_INVITATIONS_OF_ONE,
  };
};

// How a practice pilot scores, for the other modes whose pilots play as these do.
module.exports.pilotScoring = {PILOT_SCORE_PER_SECOND, PILOT_LIFE_LOSS_CHANCE, mostScore, mostBonus};
