// 2v2 matches: the search that fills rooms of two teams, a friend invited as teammate, the open-room
// notice to friends, the room from waiting to its end, the rematch of two teammates, and the 2v2 season
// with its chests: it runs, then closes for a pause in which its chests are paid and no match starts.
// The moves, shots and team scores of a running match go through the UDP relay (relay.js), which reads
// the rooms through server.coopRooms and reports each team's score back here.
// Rooms live in memory (a restart ends them); the season standings and the claims are kept in tables.
// Practice pilots fill a team that nobody else fills, and a missing teammate.
'use strict';
const crypto = require('node:crypto');
const {counted} = require('../lib/counts');
const {grouped} = require('../lib/languages');
const {SeededRandom} = require('../lib/practice');
const {withFields} = require('../lib/records');
const {Session, TellWhenRead} = require('../lib/session');
const {OneBySite, firstBySite, siteOfSessions} = require('../lib/site_places');
const {siteOf} = require('../lib/open_connections');
const {playedSeconds, startedClock} = require('../lib/match_clock');
const {int, text} = require('../lib/shape');
const {parseJson} = require('../lib/wire');
const {shownShip} = require('../lib/ships');
const {
  WIN, LOSE, DRAWN, INVITING, INVITED, OFFLINE, BUSY, DUPLICATE, INVITE_TIMEOUT, ACCEPT,
  CONFIRM_OFFLINE, CONFIRM_BUSY, CONFIRM_TIMEOUT, CONFIRM_DENIED, CONFIRM_MATCH_ENDED, NOT_IN_ROOM, OUT_WAIT_FOR_READY_SUCCESS,
  OUT_START_SUCCESS,
} = require('../lib/match_codes');

// Room states.
const WAIT_FOR_MATCHING = 0;
const WAIT_FOR_READY = 1;
const START = 2;
const END = 3;
const DESTROY = 4;
// States of a member.
const STATE_WAITING = 1;
const STATE_READY = 3;
const STATE_OUT = 4;
const STATE_END = 5;
const STATE_DIED = 6; // kept by the server only; the games see a dead member as waiting for the end
// Why a team's match ended: the scores at the clock, or the team shot down or gone.
const REASON_SCORE = 0;
const REASON_SHOT_DOWN = 1;
const REASON_LEFT = 2;
// Answers.
const DUPLICATE_REQUEST = 2;
const FLAG_ON = 0;
const FLAG_OFF = 1;
const ROOM_NOT_EXIST = 2;
const DENIED_SUCCESS = 3;
const ROOM_MATCH_ENDED = 4;
const TYPE_REMATCH = 1;
const TYPE_NOT_REMATCH = 0;

const TEAM_SIZE = 2;
const MAX_MEMBER = 4;
// How long the two teammates of a finished match may still ask for a rematch.
const REMATCH_SECONDS = 60;
// Season states.
const SEASON_END = 0;
const SEASON_START = 1;
// Seasons follow each other from this Monday, 00:00 UTC.
const SEASON_EPOCH = Date.UTC(2026, 0, 5);
// The chests of a season, lowest first: the score that reaches each, what a win gives and a loss takes
// at that standing, and what the chest pays once the season is over.
const CHESTS = [
  {name: 'BRONZE', scoreReward: 100, scoreWin: 40, scoreLose: -5, gold: 5000, gem: 20, wing: 5},
  {name: 'SILVER', scoreReward: 400, scoreWin: 35, scoreLose: -10, gold: 10000, gem: 40, wing: 10},
  {name: 'GOLD', scoreReward: 1000, scoreWin: 30, scoreLose: -15, gold: 20000, gem: 80, wing: 20},
  {name: 'PLATINUM', scoreReward: 2000, scoreWin: 25, scoreLose: -20, gold: 35000, gem: 150, wing: 35},
  {name: 'DIAMOND', scoreReward: 3500, scoreWin: 20, scoreLose: -25, gold: 50000, gem: 250, wing: 50},
];
// The most points that a season holds of a player: as many as the labels that show them hold (the result beside
// his stake, a board's row), and near twice what a win in every match of a season brings at the default
// settings (40 a win each 90 seconds for 14 days). A win there brings what is left to it.
const SEASON_POINTS_MOST = 999999;
// Below the first chest a player earns as at the first one.
const chestOf = (score) => [...CHESTS].reverse().find((chest) => score >= chest.scoreReward);
const standingOf = (score) => chestOf(score) ?? CHESTS[0];
// Mail item keys of the season's rewards.
const ITEM_GOLD = 1;
const ITEM_GEM = 2;
const ITEM_WING_GENERAL = 28;

module.exports = (server) => {
  const {accounts, db, settings, calendar} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS coop_seasons (
      code INTEGER NOT NULL REFERENCES accounts,
      season INTEGER NOT NULL,
      score INTEGER NOT NULL,
      win INTEGER NOT NULL,
      lose INTEGER NOT NULL,
      PRIMARY KEY (code, season));
    CREATE TABLE IF NOT EXISTS coop_season_claims (
      code INTEGER NOT NULL REFERENCES accounts,
      season INTEGER NOT NULL,
      claimed INTEGER NOT NULL,
      PRIMARY KEY (code, season));`);
  // The rooms settled that may still hear of their end, by id, which is all that is read of them: a room lives in
  // memory, so that none of an earlier run ends again, and one goes once its rematch minute is over.
  db.exec(`
    DROP TABLE IF EXISTS coop_matches;
    CREATE TABLE coop_matches (roomId TEXT PRIMARY KEY);`);
  const query = {
    standing: db.prepare('SELECT * FROM coop_seasons WHERE code = ? AND season = ?'),
    closedStandings: db.prepare('SELECT season, score FROM coop_seasons WHERE code = ? AND season <= ? ORDER BY season DESC'),
    setStanding: accounts.changing(db.prepare('REPLACE INTO coop_seasons VALUES (?, ?, ?, ?, ?)')),
    claimed: db.prepare('SELECT 1 FROM coop_season_claims WHERE code = ? AND season = ?').pluck(),
    claim: db.prepare('INSERT INTO coop_season_claims VALUES (?, ?, ?)'),
    settled: db.prepare('SELECT 1 FROM coop_matches WHERE roomId = ?').pluck(),
    settle: db.prepare('INSERT INTO coop_matches VALUES (?)'),
    forgetSettled: db.prepare('DELETE FROM coop_matches WHERE roomId = ?'),
  };
  const pvp = () => server.pvp;
  const random = new SeededRandom(`${settings.practiceSeed}/coop`);
  const rooms = new Map(); // id -> room
  const roomOf = new Map(); // code -> room
  const invitations = new Map(); // `${inviter}/${invited}` -> invitation
  // The invitations of each player, sent or received, by key: his last game's going ends his own without a walk
  // through everyone's.
  const invitationsOf = new Map(); // code -> Set of keys
  const finished = new Map(); // code -> {room} while a rematch may be asked
  let roomsMade = 0;

  // The seasons: one after another, each coopSeasonDays long, of which the last coopSeasonPauseHours are
  // closed (at least an hour of each season stays open). Their numbers name the standings and claims, so a
  // changed coopSeasonDays never numbers them anew: it begins with the next season, in a stretch of the
  // numbering (from `since`, season `first` and those after it, each `length` long) whose first number goes
  // past every one that rows hold.
  const HOUR = 3600 * 1000;
  db.exec(`CREATE TABLE IF NOT EXISTS coop_season_stretches (
    since INTEGER NOT NULL, first INTEGER NOT NULL, length INTEGER NOT NULL)`);
  const readStretches = () => db.prepare('SELECT * FROM coop_season_stretches ORDER BY since').all();
  let stretches = readStretches();
  const stretchAt = (time) => stretches.findLast((stretch) => stretch.since <= time) ?? stretches[0];
  const stretchOf = (season) => stretches.findLast((stretch) => stretch.first <= season) ?? stretches[0];
  const seasonAt = (time) => {
    const {since, first, length} = stretchAt(time);
    return first + Math.floor((time - since) / length);
  };
  const opensAt = (season) => {
    const {since, first, length} = stretchOf(season);
    return since + (season - first) * length;
  };
  const pauseLength = (season) => Math.min(Math.max(0, settings.coopSeasonPauseHours) * HOUR, stretchOf(season).length - HOUR);
  const closesAt = (season) => opensAt(season + 1) - pauseLength(season);
  const currentSeason = () => seasonAt(calendar.now());
  const length = Math.max(1, settings.coopSeasonDays) * 24 * HOUR;
  const addStretch = db.prepare('INSERT INTO coop_season_stretches VALUES (?, ?, ?)');
  if (stretches.length === 0) {
    addStretch.run(SEASON_EPOCH, 0, length);
  } else if (stretches.at(-1).length !== length) {
    const next = currentSeason() + 1;
    const since = opensAt(next);
    const named = db
      .prepare('SELECT max(season) FROM (SELECT season FROM coop_seasons UNION ALL SELECT season FROM coop_season_claims)')
      .pluck()
      .get();
    // A change that has not begun yet gives way to this one.
    db.prepare('DELETE FROM coop_season_stretches WHERE since >= ?').run(since);
    addStretch.run(since, Math.max(next, (named ?? 0) + 1), length);
  }
  stretches = readStretches();
  const isOpen = () => calendar.now() < closesAt(currentSeason());
  // The latest season that is over: the current one in its pause, else the one before.
  const lastClosedSeason = () => (isOpen() ? currentSeason() - 1 : currentSeason());
  // Each wording whole, so that the game's language has it whole too (languages.js); the last minute is
  // counted in the singular.
  const closedMessage = (minutes) => {
    if (minutes >= 120) return `The 2v2 season is closed; the next opens in ${grouped(Math.round(minutes / 60))} hours.`;
    if (minutes > 1) return `The 2v2 season is closed; the next opens in ${minutes} minutes.`;
    return 'The 2v2 season is closed; the next opens in 1 minute.';
  };
  const closedAnswer = () => {
    const minutes = Math.ceil((opensAt(currentSeason() + 1) - calendar.now()) / 60000);
    return {status: 1, message: closedMessage(minutes)};
  };

  // A player's standing in a season: his row once he has played it, else nothing yet; a pilot starts
  // each season from his generated figures.
  function standing(code, season = currentSeason()) {
    const row = query.standing.get(code, season);
    if (row) return {score: row.score, win: row.win, lose: row.lose};
    const start = server.practice.isPilot(code) ? server.practice.figures(code)?.pvP2vs2SeasonData : undefined;
    return {score: start?.score ?? 0, win: start?.win ?? 0, lose: start?.lose ?? 0};
  }
  const seasonData = (code) => {
    const own = standing(code);
    return {chestName: chestOf(own.score)?.name ?? '', ...own};
  };
  accounts.extendProfile((code) => ({pvP2vs2SeasonData: seasonData(code)}), {period: currentSeason});

  const send = (code, event, fields) => {
    for (const session of server.online(code)) session.send(event, {status: 0, ...fields});
  };
  const sendToAll = (codes, event, fields) => Session.sendToAll(codes.flatMap((code) => server.online(code)), event, {status: 0, ...fields});
  // A search, an invitation and a member of a room are the one game's that asked for them (`session`): what the room
  // says goes to it alone, so that another device of the account neither flies the match nor is taken to it. A
  // practice pilot has none.
  const tell = (member, event, fields) => member.session?.send(event, {status: 0, ...fields});
  // What the account's other devices hear of an answer that one of its devices gave.
  const toOtherDevices = (session, event, fields) =>
    Session.sendToAll(server.online(session.code).filter((other) => other !== session), event, {status: 0, ...fields});
  // The room and the member of the game that flies it: another device of its account is in none.
  const flownBy = (session) => {
    const room = roomOf.get(session.code);
    const member = room && membersOf(room).find((one) => one.code === session.code);
    return member?.session === session ? {room, member} : {};
  };
  const later = (kind, seconds, act, settled) => pvp().later(kind, seconds, act, settled);
  const cancel = (timer) => pvp().cancel(timer);
  const isPilot = (code) => server.practice.isPilot(code);
  // pvp.js asks who is busy, for the matches and rooms of both kinds.
  const isBusy = (code) => pvp().isBusy(code);
  const membersOf = (room) => room.teams.flat();
  const realMembers = (room) => membersOf(room).filter((member) => !member.pilot);
  // The gold of the profile kept ready: the whole profile would run every feature's statements.
  const goldOf = (code) => accounts.publicProfile(code)?.gold ?? 0;
  const NEEDS_MORE_GOLD = 'You need more gold for that stake.';

  // What a search, an invitation or an answer proposes to fly: the ship named goes to the others as a 1v1's does,
  // only if the stored save owns it.
  const proposalOf = (code, request, bet) => ({
    code,
    pilot: isPilot(code),
    bet,
    spaceship: shownShip(parseJson(accounts.publicProfile(code)?.data || '{}'), request.spaceship),
    waveCacheIndex: request.waveCacheIndex,
    waveCacheData: request.waveCacheData,
    state: STATE_WAITING,
    score: 0,
    scoreBonus: 0,
    seasonScoreRewards: 0,
  });

  const memberRecord = (member) => ({
    state: member.state === STATE_DIED ? STATE_READY : member.state,
    score: member.score,
    scoreBonus: member.scoreBonus,
    seasonScoreRewards: member.seasonScoreRewards,
    goldBet: member.bet,
    spaceship: member.spaceship,
    waveCacheIndex: member.waveCacheIndex,
    waveCacheData: member.waveCacheData,
    player: pvp().profileOf(member.code),
  });

  // What the room's own clock, which a calendar set back under it keeps, had left: now while the match runs,
  // and at its end once it has ended, so that a match that ended early shows the time it ran.
  function remainingSeconds(room) {
    if (room.state !== START) return room.leftAtEnd ?? room.playTime;
    return Math.max(0, Math.round(room.playTime - playedSeconds(calendar, room.clock, room)));
  }

  function roomRecord(room) {
    return {
      id: room.id,
      state: room.state,
      playTime: room.playTime,
      remainTime: remainingSeconds(room),
      players: room.joined.map(memberRecord),
      teams: room.teams.map((members, index) => ({
        index,
        members: members.map(memberRecord),
        score: room.scores[index],
        result: room.results?.[index] ?? DRAWN,
        reason: room.reasons?.[index] ?? REASON_SCORE,
      })),
      waveCacheIndex: room.waveCacheIndex,
      waveCacheData: room.waveCacheData,
    };
  }

  // What the room's players hear, written once for all of them.
  const relayToRoom = (room, event, fields) => {
    const sessions = realMembers(room).filter((member) => member.state !== STATE_OUT && member.session).map((member) => member.session);
    Session.sendToAll(sessions, event, {status: 0, ...fields});
  };
  const tellRoom = (room) => {
    const data = roomRecord(room);
    relayToRoom(room, 'coop_pvp_room_info', {data});
    if (room.state >= START) pvp().tellCoopWatchers(room.id, () => roomRecord(room), room.state >= END);
  };

  // Places a group of one or two in the first team with room for it. A member whose account still stands at the
  // result of another match, as one that searches or accepts from another device, refuses its rematch there.
  function place(room, group) {
    const team = room.teams.find((members) => members.length + group.length <= TEAM_SIZE && (group.length === 1 || members.length === 0));
    if (!team) return false;
    team.push(...group);
    room.joined.push(...group);
    for (const member of group) {
      roomOf.set(member.code, room);
      refuseRematch(member.code);
    }
    return true;
  }

  const freePlaces = (room) => MAX_MEMBER - membersOf(room).length;
  // A room that searched in a season gone is filled by nobody: its match would count in that season.
  const fits = (room, group) =>
    room.state === WAIT_FOR_MATCHING && room.bet === group[0].bet && room.season === currentSeason() &&
    room.teams.some((members) => members.length + group.length <= TEAM_SIZE && (group.length === 1 || members.length === 0));

  function openRoom(group) {
    const room = {
      // Unique across restarts, since the results are kept by it.
      id: `c${(++roomsMade).toString(36)}-${crypto.randomBytes(6).toString('hex')}`,
      state: WAIT_FOR_MATCHING,
      bet: group[0].bet,
      playTime: settings.coopMatchSeconds,
      teams: [[], []],
      joined: [],
      scores: [0, 0],
      kills: [new Set(), new Set()],
      waveCacheIndex: -1,
      waveCacheData: '',
      notified: new Set(),
      // Friends who turned its notice down, on any device: the next who joins would offer it to them again.
      declined: new Set(),
      timers: [],
      // A match that ends after its season has closed still counts in it.
      season: currentSeason(),
    };
    rooms.set(room.id, room);
    place(room, group);
    room.timers.push(later('searches', settings.coopSearchSeconds, () => fillWithPilots(room)));
    return room;
  }

  // A group searches: it joins the open room of the same stake that it fits, the fullest first, or
  // opens one of its own.
  function search(group) {
    const open = [...rooms.values()].filter((room) => fits(room, group));
    open.sort((a, b) => freePlaces(a) - freePlaces(b));
    const room = open[0] ?? openRoom(group);
    if (open[0]) place(room, group);
    if (freePlaces(room) === 0) return bind(room);
    tellRoom(room);
    notifyFriends(room);
    return room;
  }

  // The room has filled: it waits for the ships once each of its members still holds the stake, or else matches
  // on for the places that those who no longer do have left.
  function bind(room) {
    if (withinStakes(room) && freePlaces(room) === 0) return ready(room);
    return room;
  }

  // The pilots nearest in league to the room's players, who are not in a match already.
  function pilotsFor(room, count) {
    const ranks = realMembers(room).map((member) => pvp().rankOf(pvp().figuresOf(member.code).playerLevel));
    const rank = ranks.reduce((sum, value) => sum + value, 0) / Math.max(1, ranks.length);
    const free = server.practice.codes().filter((code) => !isBusy(code));
    free.sort((a, b) => Math.abs(pvp().rankOf(pvp().figuresOf(a).playerLevel) - rank) -
      Math.abs(pvp().rankOf(pvp().figuresOf(b).playerLevel) - rank));
    const chosen = [];
    const nearest = free.slice(0, Math.max(count, 8));
    while (chosen.length < count && nearest.length > 0) chosen.push(...nearest.splice(random.between(0, nearest.length), 1));
    return chosen;
  }

  // The refusal, when the season closed while the room searched: no match starts in the pause, nor counts in
  // a season that has gone.
  function seasonGone(room) {
    if (!isOpen()) return closedAnswer();
    if (room.season !== currentSeason()) return {status: 1, message: 'The 2v2 season of this search has closed; search again.'};
    return undefined;
  }

  function fillWithPilots(room) {
    if (room.state !== WAIT_FOR_MATCHING || !rooms.has(room.id)) return;
    const gone = seasonGone(room);
    if (gone) {
      for (const member of realMembers(room)) tell(member, 'coop_pvp_matching', gone);
      return destroy(room);
    }
    if (!withinStakes(room) || !withinShares(room)) return;
    const pilots = pilotsFor(room, freePlaces(room));
    if (pilots.length < freePlaces(room)) {
      for (const member of realMembers(room)) tell(member, 'coop_pvp_matching', {status: 1, message: 'Nobody is searching now.'});
      return destroy(room);
    }
    for (const code of pilots) {
      const save = parseJson(parseJson(accounts.get(code).save).data || '{}');
      place(room, [withFields(proposalOf(code, {spaceship: save.selectedShip ?? 1, waveCacheIndex: -1, waveCacheData: ''}, room.bet), {state: STATE_READY})]);
    }
    ready(room);
  }

  // A member whose address flies all the pilots that it may, with those that his room would take, leaves it,
  // with his invited teammate, and hears why; the others' search goes on to its pilots, since each address's
  // share is its own, and a stranger's full share must not refuse them. Returns whether anyone is left.
  function withinShares(room) {
    for (;;) {
      const over = realMembers(room).find((member) => pvp().pilotsLeftTo([member.code]) < freePlaces(room));
      if (over === undefined) return true;
      const partner = realMembers(room).find((member) => member.code === over.partner);
      sendOut(room, over, [over, partner].filter(Boolean), pvp().PILOTS_TAKEN);
      if (!rooms.has(room.id)) return false;
    }
  }

  // Each stake is checked as it is asked, and a waiter's gold may have gone since (another device's upload): as the
  // room binds, one who no longer holds it leaves, with his invited teammate, and hears why, and the others go on;
  // as it starts, his leaving calls it off. Returns whether anyone is left.
  function withinStakes(room) {
    for (const member of realMembers(room)) {
      if (roomOf.get(member.code) === room && member.bet > goldOf(member.code)) sendOut(room, member, [member], NEEDS_MORE_GOLD);
    }
    return rooms.has(room.id);
  }

  // One who may not fly leaves the matching room, with his invited teammate, whom `leave` tells that it has gone;
  // those `told` hear why.
  function sendOut(room, member, told, message) {
    for (const one of told) tell(one, 'coop_pvp_matching', {status: 1, message});
    tell(member, 'coop_pvp_room_info', {data: withFields(roomRecord(room), {state: DESTROY})});
    leave(member.code);
  }

  // A member's 2v2 league, whose wave set his game proposes: a richer one, of a league that he has not reached, would
  // raise what his team's scores may claim (relay.js).
  const teamRankOf = (code) => pvp().rankOf(accounts.publicProfile(code)?.pvp2vs2PlayerLevel);
  const proposesWaves = (member) =>
    pvp().validWaveSet(member.waveCacheIndex) && member.waveCacheData && member.waveCacheIndex <= teamRankOf(member.code);

  // The room is full: it flies the waves of the first who proposed a set that he may, and waits for the ships. Where
  // none did, each game flies its own league's set, and the scores are bounded by the richest of those.
  function ready(room) {
    withdrawNotice(room);
    const chosen = room.joined.find(proposesWaves);
    const richestOwnSet = Math.max(0, ...realMembers(room).map((member) => teamRankOf(member.code)));
    room.waveCacheIndex = chosen?.waveCacheIndex ?? richestOwnSet;
    room.waveCacheData = chosen?.waveCacheData ?? '';
    room.state = WAIT_FOR_READY;
    tellRoom(room);
    room.timers.push(later('ready', settings.pvpReadySeconds, () => room.state === WAIT_FOR_READY && start(room)));
    return room;
  }

  // The game takes the stake as the match starts: one whose gold went since the room filled leaves it, which calls
  // it off for all before anybody has paid. A ship whose game has not said that it is ready when the wait runs out
  // flies nothing and pays nothing: its game hears the start that its own record shows it not ready for, and it
  // leaves as a leaver, so that it keeps no team alive and is owed no end that would give back a stake. A team
  // with no ship ready calls the room off, before anybody has paid.
  function start(room) {
    if (!withinStakes(room)) return;
    const unready = realMembers(room).filter((member) => member.state === STATE_WAITING);
    if (room.teams.some((members) => members.every((member) => unready.includes(member)))) return destroy(room);
    room.state = START;
    room.endsAt = calendar.now() + room.playTime * 1000;
    room.clock = startedClock(calendar);
    tellRoom(room);
    // Its end comes after the kills that had reached the relay by then, which it reads at a pace of its own.
    room.timers.push(later('matches', room.playTime, () => end(room), (look) => (server.relay ? server.relay.afterReads(look) : look())));
    for (const member of unready) leave(member.code);
  }

  const gone = (member) => member.state === STATE_OUT || member.state === STATE_DIED;
  const teamGone = (members) => members.every(gone);

  // A team whose members have all died or left loses; otherwise the higher team score wins.
  function verdicts(room) {
    const [first, second] = room.teams.map(teamGone);
    if (first !== second) return first ? [LOSE, WIN] : [WIN, LOSE];
    const [a, b] = room.scores;
    return a === b ? [DRAWN, DRAWN] : a > b ? [WIN, LOSE] : [LOSE, WIN];
  }

  // Why each team's match ended as it did, for the result to say: gone teams first, as the verdict rules.
  function reasons(room) {
    const gone = room.teams.map(teamGone);
    return room.teams.map((members, index) => {
      if (!gone[index] || gone[1 - index]) return REASON_SCORE;
      return members.every((member) => member.state === STATE_OUT) ? REASON_LEFT : REASON_SHOT_DOWN;
    });
  }

  // Settles the match once: the room's id is kept while its end may come again, so that nothing counts twice.
  function end(room) {
    if (room.state === END || room.state === DESTROY || query.settled.get(room.id)) return;
    // A settlement that fails is undone here too: the room runs on, on its clock, to end again.
    const was = {results: room.results, reasons: room.reasons, leftAtEnd: room.leftAtEnd, state: room.state};
    const kept = membersOf(room).map((member) => [member, {state: member.state, seasonScoreRewards: member.seasonScoreRewards}]);
    try {
      room.results = verdicts(room);
      room.reasons = reasons(room);
      if (room.state === START) room.leftAtEnd = remainingSeconds(room);
      room.state = END;
      const {season} = room;
      room.teams.forEach((members, index) => {
        for (const member of members) {
          // One who left loses, whatever his team did without him: his game never sees the result that would
          // give a stake back.
          const result = member.state === STATE_OUT ? LOSE : room.results[index];
          const own = standing(member.code, season);
          const chest = standingOf(own.score);
          member.seasonScoreRewards = result === WIN ? Math.min(chest.scoreWin, SEASON_POINTS_MOST - own.score) : result === LOSE ? Math.max(chest.scoreLose, -own.score) : 0;
          query.setStanding.run(member.code, season, own.score + member.seasonScoreRewards, own.win + (result === WIN), own.lose + (result === LOSE));
          if (member.state !== STATE_OUT) member.state = STATE_END;
        }
      });
      query.settle.run(room.id);
    } catch (error) {
      Object.assign(room, was);
      for (const [member, fields] of kept) Object.assign(member, fields);
      throw error;
    }
    for (const timer of room.timers) cancel(timer);
    tellRoom(room);
    oweEnds(room);
    close(room);
    // The two teammates of each team may ask for a rematch for a while.
    room.asked = new Set();
    for (const member of realMembers(room)) if (member.state !== STATE_OUT) finished.set(member.code, {room});
    const timer = later('rematches', REMATCH_SECONDS, () => {
      for (const member of membersOf(room)) if (finished.get(member.code)?.room === room) finished.delete(member.code);
      query.forgetSettled.run(room.id);
    });
    room.timers = [timer];
  }

  // The game of a member who flew to the end pays his stake back, and credits the event's medals of a win or a loss,
  // as its result screen shows the ended room: it is kept for him until that screen has loaded, and told again at
  // his PvP scene (pvp.js), so that an end lost with his connection in the moment after the settlement still
  // credits him.
  function oweEnds(room) {
    const record = roomRecord(room);
    for (const member of realMembers(room)) {
      if (member.state === STATE_OUT) continue;
      if (member.session) pvp().toldEnd(member.session, room.id);
      pvp().oweCoopEnd(member.code, room.id, record);
    }
  }

  // The acceptance that put the member in the room, as pvp.js keeps the last one that ended: a friend's invitation,
  // by its inviter, or the room's notice, by the room.
  const acceptanceOf = (member, room) => {
    if (member.accepted === 'invitation') return `2v2 invitation:${member.partner}`;
    return member.accepted === 'notice' ? `2v2 notice:${room.id}` : undefined;
  };
  // The member is free again, and an acceptance that put him in the room has ended with it.
  function free(member, room) {
    roomOf.delete(member.code);
    pvp().leftMatch(member.code, acceptanceOf(member, room), member.session);
  }

  // The relay forgets the room's scores and enemies with it.
  function close(room) {
    for (const member of membersOf(room)) if (roomOf.get(member.code) === room) free(member, room);
    rooms.delete(room.id);
    server.relay?.forgetRoom(room.id);
  }

  function destroy(room) {
    for (const timer of room.timers) cancel(timer);
    withdrawNotice(room);
    // A running room that goes keeps the time its clock had left, which the live score shows last.
    if (room.state === START) room.leftAtEnd = remainingSeconds(room);
    room.state = DESTROY;
    tellRoom(room);
    close(room);
  }

  // A member leaves. While matching his place is free again; a room that waits for its ships cannot
  // start without him; in a running match he counts as gone, and the match ends when a team is gone.
  function leave(code) {
    const room = roomOf.get(code);
    if (!room) return false;
    const member = membersOf(room).find((one) => one.code === code);
    if (room.state === WAIT_FOR_MATCHING) {
      // An invited pair searches together: one leaving takes the other out of the search too.
      const team = room.teams.find((members) => members.includes(member));
      const group = member.partner !== undefined ? team.filter((one) => one.partner !== undefined) : [member];
      for (const one of group) {
        team.splice(team.indexOf(one), 1);
        room.joined.splice(room.joined.indexOf(one), 1);
        free(one, room);
        if (one.code !== code) tell(one, 'coop_pvp_room_info', {data: withFields(roomRecord(room), {state: DESTROY})});
      }
      if (realMembers(room).length === 0) {
        for (const timer of room.timers) cancel(timer);
        withdrawNotice(room);
        rooms.delete(room.id);
      } else {
        tellRoom(room);
        notifyFriends(room);
      }
      return true;
    }
    member.state = STATE_OUT;
    free(member, room);
    // A success, which the others' games show as a leaver; the leaver's own answer is apart.
    relayToRoom(room, 'coop_pvp_player_out', {player: pvp().profileOf(code)});
    if (room.state === WAIT_FOR_READY) destroy(room);
    else if (realMembers(room).every(gone)) destroy(room);
    else if (room.teams.some(teamGone)) end(room);
    else tellRoom(room);
    return true;
  }

  // The open-room notice: the friends of a searching room's players who could join it.
  // friends.js makes its table after this module loads.
  let friendsQuery;
  const friendsOf = (code) => (friendsQuery ??= db.prepare('SELECT friend FROM friends WHERE code = ?').pluck()).all(code);
  // Told as the room's players change, to its players' friends who are free, in one notice written once for all:
  // those told before hear who is there now, and one whom none of them is a friend of any more, as a leaver's,
  // hears it withdrawn, since it names the leaver and would let him into a room of strangers.
  function notifyFriends(room) {
    if (room.state !== WAIT_FOR_MATCHING || freePlaces(room) === 0) return;
    const friends = new Set(realMembers(room).flatMap((member) => friendsOf(member.code)));
    const withdrawn = [...room.notified].filter((friend) => !friends.has(friend));
    for (const friend of withdrawn) room.notified.delete(friend);
    if (withdrawn.length > 0) sendToAll(withdrawn, 'coop_pvp_notify', {roomId: room.id, flag: FLAG_OFF, gold: room.bet, players: []});
    for (const friend of friends) {
      if (!room.declined.has(friend) && !isBusy(friend) && server.online(friend).length > 0) room.notified.add(friend);
    }
    const told = [...room.notified].filter((friend) => !isBusy(friend));
    if (told.length > 0) sendToAll(told, 'coop_pvp_notify', {roomId: room.id, flag: FLAG_ON, gold: room.bet, players: room.joined.map(memberRecord)});
  }
  function withdrawNotice(room) {
    sendToAll([...room.notified], 'coop_pvp_notify', {roomId: room.id, flag: FLAG_OFF, gold: room.bet, players: []});
    room.notified.clear();
  }

  // Refuses a stake that the game does not offer or the player cannot pay, or the busy; gives the refusal's answer or
  // nothing. A stake that the game of `naming` names is one of his league's, one that he takes from another's one of
  // the list. Its status 2 is the search's word for one that searches already; the other answers say the same with 1.
  function refusal(code, bet, naming) {
    const ranks = naming && pvp().knownRanks(code, naming);
    if (!server.offersStake('listGoldBet2vs2', bet, ranks)) return {status: 1, message: 'That stake is not offered.'};
    if (isBusy(code)) return {status: DUPLICATE_REQUEST, message: pvp().OWN_MATCH_OR_SEARCH};
    if (bet > (accounts.profile(code).gold ?? 0)) return {status: 1, message: NEEDS_MORE_GOLD};
    return undefined;
  }

  const wave = {goldBet: int, spaceship: int, waveCacheIndex: int, waveCacheData: text};

  // A room that a search or an acceptance may have joined or filled without its game hearing so: it matches still,
  // or waits for the ships of the players it found.
  const forming = (room) => room?.state === WAIT_FOR_MATCHING || room?.state === WAIT_FOR_READY;

  // The pilot's own search, alone and at this stake, in a room still forming: a game whose answer was lost asks for
  // it again, and is answered as the first time, with the room that it may not have heard of either.
  // Another device's search is refused as a second search is.
  const ownSearchAgain = (session, bet) => {
    const {room, member} = flownBy(session);
    if (!forming(room) || room.bet !== bet || pvp().inOneVsOne(session.code)) return undefined;
    return member.searched && member.partner === undefined ? room : undefined;
  };

  // The acceptance of an invitation or of a room's notice asked for again by the device that accepted, as a game does
  // whose answer came too late for it: the room that it joined so, while it still forms, which is sent again. The
  // invitation or the notice is used up, and would be refused as gone over the search that it is in.
  const ownAcceptanceAgain = (session, joined) => {
    const {room, member} = flownBy(session);
    if (!forming(room) || !joined(room, member)) return false;
    session.send('coop_pvp_room_info', {status: 0, data: roomRecord(room)});
    return true;
  };

  server.handle('coop_pvp_matching', wave, (session, request) => {
    const {code} = session;
    const again = ownSearchAgain(session, request.goldBet);
    if (again) {
      session.send('coop_pvp_room_info', {status: 0, data: roomRecord(again)});
      return {};
    }
    if (!isOpen()) return closedAnswer();
    const refused = refusal(code, request.goldBet, session);
    if (refused) return refused;
    search([withFields(proposalOf(code, request, request.goldBet), {session, searched: true})]);
    return {};
  });

  // A game sends the stop only from the search screen, or for a late answer that finds it elsewhere: its pilot is
  // in no room that has filled, nor in its match, and leaves them as a leaver does.
  server.handle('coop_pvp_stop_matching', {}, (session) => {
    if (flownBy(session).room) leave(session.code);
    return {};
  });

  function keepInvitation(key, invitation) {
    invitations.set(key, invitation);
    for (const one of [invitation.code, invitation.invited]) {
      if (!invitationsOf.has(one)) invitationsOf.set(one, new Set());
      invitationsOf.get(one).add(key);
    }
  }
  function dropInvitation(key, invitation) {
    invitations.delete(key);
    for (const one of [invitation.code, invitation.invited]) {
      const keys = invitationsOf.get(one);
      keys.delete(key);
      if (keys.size === 0) invitationsOf.delete(one);
    }
  }

  // An invitation's lapse names its inviter: a game that shows another's invitation keeps it. The inviter hears it
  // on the game that sent it, the account's other devices having sent nothing; the invited only of one that he
  // was told.
  const tellLapsed = (to, invitation) => {
    const lapse = {status: INVITE_TIMEOUT, timeout: 0, goldBet: invitation.bet, code: String(invitation.code)};
    if (to === invitation.code) tell(invitation, 'coop_pvp_invite', lapse);
    else if (invitation.told) send(to, 'coop_pvp_invite', lapse);
  };
  // Invitations reach their player as his game reads (session.js): of those that came meanwhile, one goes
  // (OneBySite), as the game shows one at a time and each inviter's costs him only his own rate, where a
  // thousand inviters would otherwise fill the player's connection until it was cut off.
  const siteOfStanding = (key) => {
    const invitation = invitations.get(key);
    return invitation === undefined || invitation.lapsed ? undefined : siteOf(invitation.session.address);
  };
  const invitedNews = new TellWhenRead(
    (sessions, news) => {
      const invitation = invitations.get(news instanceof OneBySite ? news.chosen() : news);
      if (!invitation || invitation.lapsed || !db.open) return;
      invitation.told = true;
      const notice = {status: INVITED, timeout: settings.pvpInviteSeconds, player: pvp().profileOf(invitation.code), goldBet: invitation.bet};
      for (const session of sessions) session.send('coop_pvp_invite', notice);
    },
    (kept, key) => (kept ?? new OneBySite(siteOfStanding)).add(key),
    (error) => server.log(`dropped a 2v2 invitation's news: ${error.stack}`),
  );

  // A friend invited as teammate: the invitation waits for his answer, then the two search together.
  server.handle('coop_pvp_invite', {code: text, ...wave}, (session, request) => {
    const {code} = session;
    const invited = Number(request.code);
    if (!Number.isSafeInteger(invited) || invited === code || !accounts.isPlayer(invited)) {
      return {status: OFFLINE, message: 'That player is not there.'};
    }
    if (server.online(invited).length === 0) return {status: OFFLINE};
    // Asked again by the inviting game once the friend accepted, as one that gave up on the answer: the room of the
    // pair that the invitation made, whose inviter keeps it.
    const {member} = flownBy(session);
    if (member?.inviter && member.partner === invited) {
      return {status: INVITING, timeout: settings.pvpInviteSeconds, goldBet: member.bet};
    }
    if (!isOpen()) return closedAnswer();
    const refused = refusal(code, request.goldBet, session);
    // BUSY says that the friend is: the inviter's own match or search is told in words.
    if (refused) return withFields(refused, {status: 1});
    if (isBusy(invited)) return {status: BUSY};
    const key = `${code}/${invited}`;
    if (invitations.has(key)) return {status: DUPLICATE};
    const invitation = withFields(proposalOf(code, request, request.goldBet), {session, invited});
    invitation.timer = later('invitations', settings.pvpInviteSeconds, () => {
      if (invitations.get(key) !== invitation) return;
      dropInvitation(key, invitation);
      if (invitation.lapsed) return;
      for (const one of [code, invited]) tellLapsed(one, invitation);
    });
    // His oldest goes (MOST_INVITATIONS_OF_ONE), as a duel's, lapsing for its invited alone: the inviter's game,
    // which waits for one, gave up on it before this one. The invited hears only of one that he was told, so
    // that lapses reach him no faster than the invitations that his game took in.
    const own = [...(invitationsOf.get(code) ?? [])].filter((each) => invitations.get(each).code === code);
    if (own.length >= pvp().MOST_INVITATIONS_OF_ONE) {
      const oldest = invitations.get(own[0]);
      cancel(oldest.timer);
      dropInvitation(own[0], oldest);
      if (!oldest.lapsed) tellLapsed(oldest.invited, oldest);
    }
    keepInvitation(key, invitation);
    pvp().acceptanceRenewed(invited, `2v2 invitation:${code}`);
    invitedNews.tell(server.online(invited), key);
    return {status: INVITING, timeout: settings.pvpInviteSeconds, goldBet: invitation.bet};
  });

  server.handle('coop_pvp_confirm', {code: text, confirm: int, ...wave}, (session, request) => {
    const {code} = session;
    const inviter = Number(request.code);
    const acceptedAgain = (room, member) => request.confirm === ACCEPT && member.accepted === 'invitation' && member.partner === inviter;
    if (ownAcceptanceAgain(session, acceptedAgain)) return {player: pvp().profileOf(inviter)};
    const key = `${inviter}/${code}`;
    const invitation = invitations.get(key);
    // Asked again once the room that it began has ended, as it does with the connection that lost the answer.
    if (!invitation && pvp().acceptanceEnded(code, `2v2 invitation:${inviter}`)) return {status: CONFIRM_MATCH_ENDED};
    if (!invitation || invitation.lapsed) return {status: CONFIRM_TIMEOUT};
    cancel(invitation.timer);
    dropInvitation(key, invitation);
    // The account's other devices show it no more, as a lapse of this invitation, which it closes there.
    toOtherDevices(session, 'coop_pvp_invite', {status: INVITE_TIMEOUT, timeout: 0, goldBet: invitation.bet, code: String(inviter)});
    // The no is told to the inviting game, as the lapse is: the account's other devices sent nothing. It names
    // its inviter, as the yes does, so that his game tells either from the answer to an acceptance of its own.
    if (request.confirm !== ACCEPT) {
      tell(invitation, 'coop_pvp_confirm', {status: CONFIRM_DENIED, player: pvp().profileOf(code), code: String(inviter)});
      return {status: CONFIRM_DENIED, player: pvp().profileOf(inviter)};
    }
    // The pair searches from the inviting device, whose going leaves the invitation unanswered.
    if (!server.online(inviter).includes(invitation.session)) return {status: CONFIRM_OFFLINE};
    // The season closed while the invitation waited: it lapses for both.
    if (!isOpen()) {
      tellLapsed(inviter, invitation);
      return {status: CONFIRM_TIMEOUT};
    }
    // The stake is the invitation's, whatever the answer says. A refusal ends the invitation for the inviter too.
    const lapse = (answer) => {
      tellLapsed(inviter, invitation);
      return answer;
    };
    const ownRefusal = refusal(code, invitation.bet);
    if (ownRefusal) return lapse(withFields(ownRefusal, {status: 1}));
    if (isBusy(inviter)) return lapse({status: CONFIRM_BUSY});
    if (refusal(inviter, invitation.bet)) return lapse({status: 1, message: 'Your friend no longer holds the stake of this invitation.'});
    tell(invitation, 'coop_pvp_confirm', {player: pvp().profileOf(code), code: String(inviter)});
    const pair = [withFields(invitation, {partner: code, inviter: true}), withFields(proposalOf(code, request, invitation.bet), {session, partner: inviter, accepted: 'invitation'})];
    delete pair[0].invited;
    delete pair[0].timer;
    delete pair[0].told;
    search(pair);
    return {player: pvp().profileOf(inviter)};
  });

  // A notice that one device of its friend has answered goes from the account's others, which would offer on a
  // room that he has joined or turned down.
  function answered(session, room) {
    room.notified.delete(session.code);
    toOtherDevices(session, 'coop_pvp_notify', {roomId: room.id, flag: FLAG_OFF, gold: room.bet, players: []});
  }

  server.handle('coop_pvp_notify_confirm', {roomId: text, confirm: int, gold: int, spaceship: int, waveCacheIndex: int, waveCacheData: text},
    (session, request) => {
      const {code} = session;
      const acceptedAgain = (room, member) => request.confirm === ACCEPT && member.accepted === 'notice' && room.id === request.roomId;
      if (ownAcceptanceAgain(session, acceptedAgain)) return {confirm: ACCEPT};
      const room = rooms.get(request.roomId);
      const wasNotified = room?.notified.has(code);
      if (request.confirm !== ACCEPT) {
        if (wasNotified) {
          answered(session, room);
          room.declined.add(code);
        }
        return {status: DENIED_SUCCESS, confirm: request.confirm};
      }
      // Asked again once he left the room with the connection that lost the answer: a room that still matches takes
      // him again, and one that has gone on or ended without him says so.
      const again = pvp().acceptanceEnded(code, `2v2 notice:${request.roomId}`);
      if (again && room?.state !== WAIT_FOR_MATCHING) return {status: ROOM_MATCH_ENDED, confirm: request.confirm};
      if (!room || !(wasNotified || again)) return {status: ROOM_NOT_EXIST, confirm: request.confirm};
      const gone = seasonGone(room);
      if (gone) return withFields(gone, {confirm: request.confirm});
      const member = withFields(proposalOf(code, request, room.bet), {session, accepted: 'notice'});
      if (!fits(room, [member])) return {status: ROOM_NOT_EXIST, confirm: request.confirm};
      // Its status 2 says that the room has gone.
      const refused = refusal(code, room.bet);
      if (refused) return withFields(refused, {status: 1, confirm: request.confirm});
      answered(session, room);
      place(room, [member]);
      if (freePlaces(room) === 0) {
        bind(room);
      } else {
        tellRoom(room);
        // The others told hear him there, and his own friends of the room, as of one whom a search brings.
        notifyFriends(room);
      }
      return {confirm: ACCEPT};
    });

  server.handle('coop_pvp_player_ready', {}, (session) => {
    const {room, member} = flownBy(session);
    if (!room || room.state === WAIT_FOR_MATCHING) return {status: NOT_IN_ROOM, message: 'You are not in a match.'};
    if (member.state === STATE_WAITING) member.state = STATE_READY;
    if (room.state === WAIT_FOR_READY && membersOf(room).every((one) => one.state === STATE_READY)) start(room);
    return {};
  });

  server.handle('coop_pvp_player_died', {}, (session) => {
    const {room, member} = flownBy(session);
    if (!room || room.state !== START) return {status: 1, message: 'There is no running match.'};
    if (member.state === STATE_DIED) return undefined;
    member.state = STATE_DIED;
    relayToRoom(room, 'coop_pvp_player_died', {code: String(session.code)});
    if (room.teams.some(teamGone)) end(room);
    return undefined;
  });

  // The leaver's answer says whether he left before the fight or in it; while matching there is none.
  server.handle('coop_pvp_player_out', {}, (session) => {
    const {code} = session;
    const left = flownBy(session).room?.state;
    if (left === undefined || !leave(code)) return {status: NOT_IN_ROOM, message: 'You are not in a match.'};
    if (left === WAIT_FOR_MATCHING) return undefined;
    return {status: left === START ? OUT_START_SUCCESS : OUT_WAIT_FOR_READY_SUCCESS, player: pvp().profileOf(code)};
  });

  const teamOf = (room, code) => {
    const team = room.teams.find((members) => members.some((member) => member.code === code));
    return {team, teammate: team.find((member) => member.code !== code)};
  };
  // A teammate who leaves the result, by its way back, with his game or for another room, refuses the rematch, and
  // the other hears so: he would otherwise wait for a rematch that his own wish could never start.
  function refuseRematch(code) {
    const after = finished.get(code);
    if (!after) return;
    finished.delete(code);
    const {teammate} = teamOf(after.room, code);
    const refusal = {code: String(code), type: TYPE_NOT_REMATCH};
    if (teammate.state !== STATE_OUT && !teammate.pilot) tell(teammate, 'coop_pvp_rematch', refusal);
  }

  // An account that searches or meets another in a 1v1, from any of its devices, leaves the result as one that joins
  // another 2v2 does: his rematch would be refused as busy, for both teammates.
  server.on('pvp_engaged', (code) => refuseRematch(code));

  // Each of two teammates answers the rematch from the game that flew the match; both games hear both answers. When
  // both want it, they search again together, as an invited pair does; a practice teammate always wants it. The
  // account's other device flew nothing, and answers and hears nothing of it.
  server.handle('coop_pvp_rematch', {type: int}, (session, {type}) => {
    const {code} = session;
    // Asked again after its answer was lost, by the game whose search it began: answered as the first was, where the
    // match that it asked for again was over.
    if (type === TYPE_REMATCH && flownBy(session).member?.rematch) return {code: String(code), type};
    const after = finished.get(code);
    const flew = after && membersOf(after.room).some((member) => member.code === code && member.session === session);
    if (!flew) return {status: 1, code: String(code), type, message: 'That match is over.'};
    const {team, teammate} = teamOf(after.room, code);
    const own = team.find((member) => member.code === code);
    const echo = {code: String(code), type};
    tell(own, 'coop_pvp_rematch', echo);
    if (type !== TYPE_REMATCH) {
      refuseRematch(code);
      return undefined;
    }
    if (teammate.state !== STATE_OUT && !teammate.pilot) tell(teammate, 'coop_pvp_rematch', echo);
    after.room.asked.add(code);
    if (teammate.pilot) tell(own, 'coop_pvp_rematch', {code: String(teammate.code), type: TYPE_REMATCH});
    if (!teammate.pilot && !(after.room.asked.has(teammate.code) && finished.get(teammate.code)?.room === after.room)) return undefined;
    finished.delete(code);
    finished.delete(teammate.code);
    const bet = after.room.bet;
    if (!isOpen()) {
      for (const member of [own, teammate]) tell(member, 'coop_pvp_matching', closedAnswer());
      return undefined;
    }
    if (refusal(code, bet) || (!teammate.pilot && refusal(teammate.code, bet))) {
      const message = 'The rematch cannot start: a stake is missing or a player is busy.';
      for (const member of [own, teammate]) tell(member, 'coop_pvp_matching', {status: 1, message});
      return undefined;
    }
    const stays = !teammate.pilot || !isBusy(teammate.code);
    // The device that asks searches, and the teammate's that flew with him.
    const group = [code, ...(stays ? [teammate.code] : [])].map((one) => withFields(
      proposalOf(one, team.find((member) => member.code === one), bet),
      {session: one === code ? session : teammate.session},
      isPilot(one) ? {state: STATE_READY} : {},
      stays ? {partner: one === code ? teammate.code : code} : {},
      {rematch: true},
    ));
    for (const member of group) tell(member, 'coop_pvp_matching', {});
    search(group);
    return undefined;
  });

  // The season, with the chest the player has reached and what it pays: while it runs, the time to its
  // close; in its pause, the chest it pays and the time to the next opening.
  function seasonInfo(code) {
    const season = currentSeason();
    const open = isOpen();
    const secondsTo = (time) => Math.max(0, Math.ceil((time - calendar.now()) / 1000));
    const chest = chestOf(standing(code, season).score);
    return {
      id: season,
      state: open ? SEASON_START : SEASON_END,
      startTimeRemain: open ? 0 : secondsTo(opensAt(season + 1)),
      endTimeRemain: open ? secondsTo(closesAt(season)) : 0,
      chestName: chest?.name ?? '',
      gold: chest?.gold ?? 0,
      gem: chest?.gem ?? 0,
      wingGeneral: chest?.wing ?? 0,
      rewards: CHESTS.map(({name, scoreWin, scoreLose, scoreReward, gold, gem, wing}) => ({name, scoreWin, scoreLose, scoreReward, gold, gem, wing})),
    };
  }

  // The chest of the latest season that is over, that the player reached a chest in and did not claim.
  // Not while he is in a room, whose match may still count in that season.
  function unclaimedReward(code) {
    if (roomOf.has(code)) return undefined;
    for (const {season, score} of query.closedStandings.iterate(code, lastClosedSeason())) {
      const chest = chestOf(score);
      if (!chest || query.claimed.get(code, season)) continue;
      const items = [[ITEM_GOLD, chest.gold], [ITEM_GEM, chest.gem], [ITEM_WING_GENERAL, chest.wing]];
      return {season, items: items.map(([itemIndex, volume]) => ({itemIndex, volume}))};
    }
    return undefined;
  }
  const offerReward = (code) => {
    const reward = unclaimedReward(code);
    if (reward) send(code, 'coop_pvp_season_rewarded_info', {items: reward.items});
  };

  server.handle('coop_pvp_tournament_info', {}, ({code}) => {
    setImmediate(() => db.open && offerReward(code));
    return {info: seasonInfo(code)};
  });

  server.handle('coop_pvp_season_rewarded_claim', {}, ({code}) => {
    const reward = unclaimedReward(code);
    if (!reward) return {status: 2, message: 'There is no season reward to claim.'};
    query.claim.run(code, reward.season, calendar.now());
    return {items: reward.items};
  }, {purchase: true});

  // No game sends it: an enemy's death goes over the relay, which tells this module itself.
  server.handle('coop_pvp_enemy_die', {id: int, score: int, hp: int}, () => ({
    status: 1,
    message: 'Enemy deaths go over the co-op link.',
  }));

  // The relay's reports: a team's score, with each member's share when it knows them, and the enemies
  // that a team has killed.
  server.on('coop_team_score', (roomId, team, score, members = {}) => {
    const room = rooms.get(roomId);
    if (!room || room.state !== START || !(team === 0 || team === 1) || !Number.isSafeInteger(score) || score < 0) return;
    room.scores[team] = score;
    for (const member of room.teams[team]) {
      const own = members[member.code];
      if (Number.isSafeInteger(own) && own >= 0) member.score = own;
    }
    pvp().tellCoopWatchers(room.id, () => roomRecord(room));
  });
  server.on('coop_enemy_died', (roomId, team, enemyId) => {
    const room = rooms.get(roomId);
    if (room && room.state === START && (team === 0 || team === 1)) room.kills[team].add(enemyId);
  });

  // The lobby says it is shown: it is where the chest is claimed.
  const SCENE_COOP_PVP_MAIN_2v2 = 5;
  server.on('scene_loaded', (session, sceneIndex) => {
    if (sceneIndex === SCENE_COOP_PVP_MAIN_2v2 && session.code && db.open) offerReward(session.code);
  });

  // The operator sets a player's points in the running season.
  server.command('coop-season', ({to, points}) => {
    const code = Number(to);
    const score = Number(points);
    if (!accounts.get(code)) throw new Error('coop-season needs --to CODE of a player');
    if (!Number.isSafeInteger(score) || score < 0 || score > SEASON_POINTS_MOST) {
      throw new Error(`coop-season needs --points N, at least 0 and at most ${SEASON_POINTS_MOST}`);
    }
    const season = currentSeason();
    const own = standing(code, season);
    query.setStanding.run(code, season, score, own.win, own.lose);
    return `${code}: ${counted(score, 'point')}, ${chestOf(score)?.name ?? 'no chest'} in season ${season}`;
  });

  // A player whose last game has gone, by disconnecting or by coming to play another account. A server that
  // stops leaves its matches without a result, as one that is killed does.
  function lastGameGone(code) {
    if (!code || server.online(code).length > 0 || !db.open || server.closing) return;
    server.transaction(() => {
      // Each invitation of the player ends, and the other side hears it as lapsed. One that he sent keeps its
      // pair's place until its time: one who swaps accounts on a connection, or comes back, would otherwise
      // send the same player an invitation and its lapse at each swap, as fast as he may ask.
      for (const key of [...(invitationsOf.get(code) ?? [])]) {
        const invitation = invitations.get(key);
        if (invitation.lapsed) continue;
        if (invitation.code === code) {
          invitation.lapsed = true;
        } else {
          cancel(invitation.timer);
          dropInvitation(key, invitation);
        }
        const other = invitation.code === code ? invitation.invited : invitation.code;
        tellLapsed(other, invitation);
      }
      refuseRematch(code);
      leave(code);
    })();
  }
  // The game that flew or flies a room going leaves it, and its rematch, whoever else of the account stays.
  function gameGone(session, code) {
    if (!code || !db.open || server.closing) return;
    const flew = (room) => room && membersOf(room).find((one) => one.code === code)?.session === session;
    server.transaction(() => {
      if (flew(finished.get(code)?.room)) refuseRematch(code);
      if (flew(roomOf.get(code))) leave(code);
      // The pair would search from the inviting game: its invitations lapse for their invited, as its last
      // game's would, though another device of the account stays.
      for (const key of invitationsOf.get(code) ?? []) {
        const invitation = invitations.get(key);
        if (invitation.session !== session || invitation.lapsed) continue;
        invitation.lapsed = true;
        tellLapsed(invitation.invited, invitation);
      }
    })();
    lastGameGone(code);
  }
  server.on('disconnect', (session) => gameGone(session, session.code));
  server.on('logout', gameGone);

  server.on('forget', (codes) => {
    for (const code of codes) {
      db.prepare('DELETE FROM coop_seasons WHERE code = ?').run(code);
      db.prepare('DELETE FROM coop_season_claims WHERE code = ?').run(code);
    }
  });

  // What the relay reads: the room of a player, with its two teams, its practice pilots, and the clock and
  // waves that bound its scores.
  server.coopRooms = {
    // Whether the player is in a 2v2 room, from its search to its end.
    holds: (code) => roomOf.has(Number(code)),
    // Whether this game of the player's is the one in his room.
    isFlownBy: (session) => flownBy(session).room !== undefined,
    // The running rooms, for the live score: the `most` that opened last by each one's place among its first
    // player's site's.
    running(most) {
      const newestFirst = [...rooms.values()].filter((room) => room.state === START).reverse();
      const siteOfRoom = (room) => siteOfSessions(realMembers(room).map(({session}) => session));
      return firstBySite(newestFirst, siteOfRoom, most).reverse().map(roomRecord);
    },
    roomOfCode(code) {
      const room = roomOf.get(Number(code));
      if (!room) return undefined;
      return {
        id: room.id,
        state: room.state,
        teams: room.teams.map((members) => members.map((member) => member.code)),
        practice: new Set(membersOf(room).filter((member) => member.pilot).map((member) => member.code)),
        // The connection that flies each player's ship: the account's other devices speak for none.
        sessions: new Map(membersOf(room).filter((member) => member.session).map((member) => [member.code, member.session])),
        playTime: room.playTime,
        endsAt: room.endsAt,
        clock: room.clock,
        waveCacheIndex: room.waveCacheIndex,
      };
    },
  };
};
module.exports.SEASON_POINTS_MOST = SEASON_POINTS_MOST;
