// The mega tournament: a season of 1v1 matches played with tickets. The operator opens and closes one;
// each player holds tickets that refill over time and can be bought, counts wins and losses, and claims
// the free reward of each win step, and the bonus one once the bonus track is unlocked. The game takes
// the gems from its purse after the answer; the server takes them from its copy of the save as it sells,
// so that one uploaded purse pays only once.
'use strict';
const {counted} = require('../lib/counts');
const {int} = require('../lib/shape');
const {keepIdsForGood} = require('../lib/ids');
const {withFields} = require('../lib/records');
const {parseJson, writeJson} = require('../lib/wire');

const DAY_MS = 24 * 3600 * 1000;
const MAX_TICKET = 5;
const MOST_COUNT = 2147483647;
const GAIN_SECONDS = 3600;
const UNLOCK_BONUS_GEM = 200;
const TOURNAMENT_WAS_END = 31;
const REWARD_NOT_EXIST = 32;
const REWARD_RECEIVED = 33;
const TICKET_SALES = [{ticket: 1, gem: 20}, {ticket: 5, gem: 90}];
// Mail item keys: 1 gold, 2 gems, 3 power-ups, 9 aircraft cards, 33 to 36 the card boxes.
const STEPS = [
  {win: 1, free: {key: 1, item: 'Gold', value: 500}, bonus: {key: 2, item: 'Gem', value: 10}},
  {win: 3, free: {key: 3, item: 'PowerUp', value: 2}, bonus: {key: 33, item: 'BoxCard1', value: 1}},
  {win: 5, free: {key: 1, item: 'Gold', value: 1500}, bonus: {key: 2, item: 'Gem', value: 30}},
  {win: 8, free: {key: 9, item: 'AircraftGeneralCard', value: 5}, bonus: {key: 34, item: 'BoxCard2', value: 1}},
  {win: 12, free: {key: 2, item: 'Gem', value: 40}, bonus: {key: 35, item: 'BoxCard3', value: 1}},
  {win: 20, free: {key: 1, item: 'Gold', value: 5000}, bonus: {key: 36, item: 'BoxCard4', value: 1}},
];
const TOP10_REWARD = {key: 2, item: 'Gem', value: 500};

module.exports = (server) => {
  const {accounts, db, calendar} = server;

  db.exec(`
    CREATE TABLE IF NOT EXISTS mega_tournaments (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      code TEXT NOT NULL,
      startTime INTEGER NOT NULL,
      endTime INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS mega_standings (
      tournamentId INTEGER NOT NULL REFERENCES mega_tournaments,
      code INTEGER NOT NULL REFERENCES accounts,
      ticket INTEGER NOT NULL,
      refilled INTEGER NOT NULL,
      win INTEGER NOT NULL DEFAULT 0,
      lose INTEGER NOT NULL DEFAULT 0,
      unlocked INTEGER NOT NULL DEFAULT 0,
      rewards TEXT NOT NULL DEFAULT '[]',
      PRIMARY KEY (tournamentId, code));
    -- The tickets that running matches took. Rooms live in memory, so a match that a stopped server left
    -- open has no result, and its tickets go back at the next start.
    CREATE TABLE IF NOT EXISTS mega_open_tickets (
      roomId TEXT NOT NULL,
      tournamentId INTEGER NOT NULL,
      code INTEGER NOT NULL,
      PRIMARY KEY (roomId, code));`);
  keepIdsForGood(db, 'mega_tournaments');
  const query = {
    running: db.prepare('SELECT * FROM mega_tournaments WHERE startTime <= ? AND endTime > ? ORDER BY id DESC LIMIT 1'),
    standing: db.prepare('SELECT * FROM mega_standings WHERE tournamentId = ? AND code = ?'),
    start: db.prepare('INSERT INTO mega_standings (tournamentId, code, ticket, refilled) VALUES (?, ?, ?, ?)'),
    save: db.prepare(`UPDATE mega_standings SET ticket = @ticket, refilled = @refilled, win = @win, lose = @lose,
      unlocked = @unlocked, rewards = @rewards WHERE tournamentId = @tournamentId AND code = @code`),
  };
  // The tournament that runs at `at`, by default now: a claim counts by when it came, which a server held by
  // others' work reads later, so that one sent before the close is not refused as after it.
  const running = (at = calendar.now()) => query.running.get(at, at);
  const cameIn = ({cameAt}) => running(Math.min(calendar.now(), cameAt ?? Infinity));

  const openTickets = {
    add: db.prepare('INSERT INTO mega_open_tickets VALUES (?, ?, ?)'),
    settle: db.prepare('DELETE FROM mega_open_tickets WHERE roomId = ?'),
    giveBack: db.prepare(`UPDATE mega_standings SET ticket = ticket + 1 WHERE (tournamentId, code) IN
      (SELECT tournamentId, code FROM mega_open_tickets WHERE roomId = ?)`),
    rooms: db.prepare('SELECT DISTINCT roomId FROM mega_open_tickets').pluck(),
    ofRoom: db.prepare('SELECT code, tournamentId FROM mega_open_tickets WHERE roomId = ?'),
  };
  db.transaction(() => {
    for (const roomId of openTickets.rooms.all()) {
      openTickets.giveBack.run(roomId);
      openTickets.settle.run(roomId);
    }
  })();

  // The standing, with the tickets that have refilled since it was last read. A ticket's hour is a duration,
  // counted on the steady clock: a step of the machine's clock or a setting of the calendar neither refills the
  // tickets at once nor holds them back.
  function standingOf(tournament, code) {
    const now = calendar.steadyNow();
    if (!query.standing.get(tournament.id, code)) query.start.run(tournament.id, code, MAX_TICKET, now);
    const row = query.standing.get(tournament.id, code);
    // A start after now (of a machine's clock put back while the server was down, or a test's calendar set
    // back) starts the refill again from now or the set-back rather than waiting to come back to it.
    row.refilled = calendar.steadyStartOf(row.refilled);
    const gained = Math.floor((now - row.refilled) / (GAIN_SECONDS * 1000));
    if (row.ticket >= MAX_TICKET) row.refilled = now;
    else if (gained > 0) {
      row.ticket = Math.min(MAX_TICKET, row.ticket + gained);
      row.refilled += gained * GAIN_SECONDS * 1000;
    }
    row.rewards = parseJson(row.rewards);
    return row;
  }
  const save = (row) => query.save.run(withFields(row, {rewards: writeJson(row.rewards)}));
  // A step that the wins reach is listed at once, unclaimed: the game offers only listed steps.
  function listReached(row) {
    for (const step of STEPS) {
      if (step.win > row.win || row.rewards.some((reward) => reward.win === step.win)) continue;
      row.rewards.push({win: step.win, free: step.free, bonus: step.bonus, rewarded: false, bonusRewarded: false});
    }
  }

  function infoOf(tournament, row) {
    const now = calendar.now();
    const next = STEPS.find((step) => step.win > row.win);
    return {
      id: tournament.id,
      code: tournament.code,
      ticket: row.ticket,
      maxTicket: MAX_TICKET,
      win: row.win,
      lose: row.lose,
      unlocked: Boolean(row.unlocked),
      unlockBonusGem: UNLOCK_BONUS_GEM,
      nextRewardIn: next ? next.win - row.win : 0,
      gainDuration: GAIN_SECONDS,
      refillRemain: row.ticket >= MAX_TICKET ? 0 : Math.ceil((row.refilled + GAIN_SECONDS * 1000 - calendar.steadyNow()) / 1000),
      startTimeRemain: Math.max(0, Math.ceil((tournament.startTime - now) / 1000)),
      endTimeRemain: Math.max(0, Math.ceil((tournament.endTime - now) / 1000)),
      rewards: row.rewards,
    };
  }

  const configRewards = (row) =>
    STEPS.map((step) => {
      const claimed = row.rewards.find((reward) => reward.win === step.win);
      return withFields(step, {rewarded: Boolean(claimed?.rewarded), bonusRewarded: Boolean(claimed?.bonusRewarded)});
    });

  function answer(code, extra = {}) {
    const tournament = running();
    if (!tournament) return {status: TOURNAMENT_WAS_END, message: 'No tournament is running.'};
    const row = standingOf(tournament, code);
    save(row);
    return {info: infoOf(tournament, row), ticketSales: TICKET_SALES, configRewards: configRewards(row), top10Reward: TOP10_REWARD, ...extra};
  }

  // The account's other games online hear the standing that one of its games changed, as the standing alone,
  // which answers nothing that they asked: each lobby showed the tickets that it had last asked for.
  function tellOtherGames(code, except) {
    const others = server.online(code).filter((session) => session !== except);
    if (others.length === 0) return;
    const standing = answer(code);
    for (const other of others) other.send('mega_tournament_info', standing);
  }

  server.handle('mega_tournament', {}, ({code}) => {
    const tournament = running();
    if (!tournament) return {};
    const row = standingOf(tournament, code);
    save(row);
    const info = infoOf(tournament, row);
    const countRewarded = row.rewards.filter((reward) => reward.rewarded).length;
    return {tournament: {id: tournament.id, code: tournament.code, ticket: row.ticket, countRewarded, totalReward: STEPS.length,
      startTimeRemain: info.startTimeRemain, endTimeRemain: info.endTimeRemain}};
  });

  server.handle('mega_tournament_info', {}, ({code}) => answer(code));

  // A purchase has no answer of its own: the standing that follows carries it.
  server.handle('mega_tournament_buy_ticket', {ticket: int}, (session, {ticket}) => {
    const {code} = session;
    const tournament = running();
    const offer = TICKET_SALES.find((sale) => sale.ticket === ticket);
    if (!tournament) return {status: TOURNAMENT_WAS_END, message: 'No tournament is running.'};
    if (!offer) return {status: 1, message: 'That offer is not sold.'};
    if (!server.takeGems(code, offer.gem)) return {status: 1, message: 'You need more gems.'};
    const row = standingOf(tournament, code);
    row.ticket += offer.ticket;
    save(row);
    tellOtherGames(code, session);
    return answer(code, {ticketBought: offer});
  }, {
    purchase: true,
    answerEvent: 'mega_tournament_info',
    // The standing as it is now; once its tournament has ended, what the tickets cost and that it has ended: the
    // standing that the purchase left would be taken for a tournament that is open, with the time that it had left.
    replayed: ({code}, {ticketBought}) => (running() ? answer(code, {ticketBought}) : {ticketBought, tournamentEnded: true}),
  });

  server.handle('mega_tournament_claim', {key: int, bonus: (value) => value === true}, (session, {key, bonus}) => {
    const {code} = session;
    const tournament = cameIn(session);
    if (!tournament) return {status: TOURNAMENT_WAS_END, key, bonus, message: 'No tournament is running.'};
    const row = standingOf(tournament, code);
    const step = STEPS.find((one) => one.win === key);
    if (!step || row.win < key || (bonus && !row.unlocked)) return {status: REWARD_NOT_EXIST, key, bonus};
    let claimed = row.rewards.find((reward) => reward.win === key);
    if (!claimed) row.rewards.push((claimed = {win: key, free: step.free, bonus: step.bonus, rewarded: false, bonusRewarded: false}));
    const flag = bonus ? 'bonusRewarded' : 'rewarded';
    if (claimed[flag]) return {status: REWARD_RECEIVED, key, bonus};
    claimed[flag] = true;
    save(row);
    tellOtherGames(code, session);
    // The step's item goes with the answer: the game grants from it, also when it arrives after a restart. The
    // tournament's id with it: asked for again once another is open, it marks nothing of that one's standing.
    return {key, bonus, item: bonus ? step.bonus : step.free, id: tournament.id};
  }, {purchase: true});

  server.handle('mega_tournament_unlock_bonus', {}, (session) => {
    const {code} = session;
    const tournament = running();
    if (!tournament) return {status: TOURNAMENT_WAS_END};
    const row = standingOf(tournament, code);
    if (row.unlocked) return {status: 1, message: 'The bonus rewards are unlocked already.'};
    if (!server.takeGems(code, UNLOCK_BONUS_GEM)) return {status: 1, message: 'You need more gems.'};
    row.unlocked = 1;
    save(row);
    tellOtherGames(code, session);
    // The price goes with the answer: a game that hears of it late may hold no standing to read it from. The
    // tournament's id too, as a claim's.
    return {unlockBonusGem: UNLOCK_BONUS_GEM, id: tournament.id};
  }, {purchase: true});

  // A tournament match needs a running tournament and a ticket, which the room takes when it opens.
  Object.assign(server.pvp.tournament, {
    refusal(code) {
      const tournament = running();
      if (!tournament) return 'No tournament is running.';
      const row = standingOf(tournament, code);
      save(row);
      return row.ticket > 0 ? undefined : 'You have no tickets left.';
    },
    opened(room) {
      const tournament = running();
      if (!tournament) return;
      for (const side of room.sides) {
        if (side.pilot) continue;
        const row = standingOf(tournament, side.code);
        if (row.ticket === 0) continue;
        row.ticket -= 1;
        save(row);
        openTickets.add.run(room.roomId, tournament.id, side.code);
        tellOtherGames(side.code, side.session);
      }
    },
    // A side counts in the tournament that took his ticket, if it still ran as the match ended (`endedAt`): not in
    // one opened since.
    settled(room, infos, endedAt = calendar.now()) {
      const ticketed = new Map(openTickets.ofRoom.all(room.roomId).map(({code, tournamentId}) => [code, tournamentId]));
      openTickets.settle.run(room.roomId);
      const tournament = running(endedAt);
      if (!tournament) return;
      for (const info of infos) {
        const code = Number(info.code);
        if (server.practice.isPilot(code) || ticketed.get(code) !== tournament.id) continue;
        const row = standingOf(tournament, code);
        if (info.result === 1) row.win += 1;
        if (info.result === -1) row.lose += 1;
        listReached(row);
        save(row);
        info.tournamentInfo = infoOf(tournament, row);
        tellOtherGames(code, room.sides.find((side) => side.code === code)?.session);
      }
    },
  });

  const standingNow = (code) => {
    const tournament = running();
    return tournament ? standingOf(tournament, code) : undefined;
  };
  server.holding('tickets', (code) => standingNow(code)?.ticket ?? 0);
  server.holding('bonusUnlocked', (code) => Number(standingNow(code)?.unlocked ?? 0));

  server.command('tournament', ({text, days, to, tickets, wins}) => {
    const now = calendar.now();
    if (text === 'open') {
      const length = days === undefined ? 7 : Number(days);
      if (!Number.isFinite(length) || length <= 0) throw new Error('--days is a number above 0');
      const id = db.prepare('INSERT INTO mega_tournaments (code, startTime, endTime) VALUES (?, ?, ?)')
        .run(`MEGA-${new Date(now).toISOString().slice(0, 10)}`, now, now + Math.round(length * DAY_MS)).lastInsertRowid;
      return `tournament ${id} runs for ${counted(length, 'day')}`;
    }
    if (text === 'close') {
      const tournament = running();
      if (!tournament) throw new Error('no tournament is running');
      db.prepare('UPDATE mega_tournaments SET endTime = ? WHERE id = ?').run(now, tournament.id);
      return `tournament ${tournament.id} is closed`;
    }
    if (text === 'tickets' || text === 'wins') {
      const tournament = running();
      const count = Number(text === 'tickets' ? tickets : wins);
      if (!tournament) throw new Error('no tournament is running');
      if (!accounts.get(Number(to))) throw new Error(`there is no account "${to}"`);
      // The game reads a 32-bit count.
      if (!Number.isInteger(count) || count < 0 || count > MOST_COUNT) throw new Error(`--${text} is a number from 0 to ${MOST_COUNT}`);
      const row = standingOf(tournament, Number(to));
      if (text === 'tickets') {
        save(withFields(row, {ticket: count, refilled: calendar.steadyNow()}));
      } else {
        row.win = count;
        listReached(row);
        save(row);
      }
      return `${to} holds ${counted(count, text === 'tickets' ? 'ticket' : 'win', text)}`;
    }
    throw new Error('tournament open [--days N] | tournament close | tournament tickets|wins --to CODE --tickets|--wins N');
  });

  server.on('forget', (codes) => {
    for (const code of codes) db.prepare('DELETE FROM mega_standings WHERE code = ?').run(code);
  });
};
