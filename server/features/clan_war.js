// The clan war: seasons of weeks in which three clans fight. A master or vice master registers the clan
// in the break before a week; the week's war then runs two collection rounds, whose levels earn runes and
// medals, and three boss rounds, in which the members of the three clans hit one shared boss whose hit
// points this server keeps. Clans of practice pilots fill every fight and play its boss rounds. The week
// ends with points, trophies and rewards, the season with a reward by league. Medals and runes are
// credited here; gold, gems and chests by the game, from these answers, once, since a claim is refused
// the second time.
'use strict';
const {afterHandled} = require('../lib/inbox');
const {Status} = require('../lib/session');
const {MOST} = require('../lib/settings');
const {SeededRandom} = require('../lib/practice');
const {withFields} = require('../lib/records');
const {int, long, textUpTo} = require('../lib/shape');
const {parseJson, writeJson} = require('../lib/wire');
const {ownsShip: listOwnsShip} = require('../lib/ships');
const {openStore} = require('./clan_war/store');
const {stageAt, nextBoundary, weekIdOf, WEEK_ROUNDS} = require('./clan_war/schedule');
const tables = require('./clan_war/tables');
const {bossHits} = require('./clan_war/boss');
const {practiceRounds, shuffle} = require('./clan_war/practice');

const MEMBER = 0;
const BOSS_IDS = 6;
const FIGHT_SIZE = 3;
const ROUNDS = 3;
const SHORT_LOG = 0;
const SHORT_LOG_LINES = 3;
const FULL_LOG_LINES = 100;
const HISTORY_WEEKS = 3;
const RANKING_LENGTH = 50;
// A fight reports every hit, often 60 a second: each takes a quarter of the connection's rate.
const HIT_COST = 0.25;

// Status codes of the answers.
const JOIN = {NOT_PERMISSION: 2, NOT_ENOUGH_MEMBER: 3, SEASON_NOT_GOING_ON: 4, WEEK_IS_GOING_ON: 5};
const START = {SEASON_NOT_GOING_ON: 2, CLAN_NOT_JOINED: 3, WEEK_NOT_GOING_ON: 4, PHASE_END: 5, MEMBER_NOT_JOINED: 6, MEMBER_LEFT: 7};
const LEVEL = {LEVEL_COMPLETE: 8, AIRCRAFT_USED: 9};
const BOSS = {WAIT_FOR_NEXT_ROUND: 8, BOSS_DIED: 9, NOT_ENOUGH_RUNE: 10};
const COMPLETE = {SEASON_ENDED: 2, CLAN_NOT_JOINED_WEEK: 3, WEEK_NOT_GOING_ON: 4, PHASE_ENDED: 5, MEMBER_NOT_JOINED_OR_KICKED: 6};

const seconds = (ms) => Math.ceil(ms / 1000);

module.exports = (server) => {
  const {db, accounts, calendar, settings} = server;
  const store = openStore(db);
  // The medals show in the player's profile.
  store.addMedal = server.accounts.changing(store.addMedal);
  // The clans' own tables are made by their feature, which loads after this one.
  const later = (sql) => {
    let statement;
    return () => (statement ??= db.prepare(sql));
  };
  const clanQuery = {
    membership: later('SELECT * FROM clan_members WHERE code = ?'),
    members: later('SELECT * FROM clan_members WHERE clanId = ? ORDER BY role DESC, joined, code'),
    clan: later('SELECT * FROM clans WHERE id = ?'),
    practiceClans: later(`SELECT c.id FROM clans c JOIN clan_members m ON m.clanId = c.id AND m.role = 2
      JOIN accounts a ON a.code = m.code WHERE a.practice = 1 ORDER BY c.id`),
    ranked: later(`SELECT c.id FROM clans c LEFT JOIN clan_war_trophies t ON t.clanId = c.id
      WHERE @country IS NULL OR c.country = @country ORDER BY coalesce(t.trophy, 0) DESC, c.id LIMIT @length`),
    score: later('SELECT coalesce(sum(score), 0) FROM clan_members WHERE clanId = ?'),
  };
  const membership = (code) => clanQuery.membership().get(code);
  const clanOf = (id) => clanQuery.clan().get(id);
  const nameOf = (code) => accounts.nameOf(code) ?? '';
  // One of the game's ships that the player's stored save owns.
  const ownsShip = (code, airCraft) => {
    let ships;
    try {
      ships = JSON.parse(parseJson(accounts.get(code)?.save || '{}').data || '{}').listAirCraft;
    } catch {
      return false;
    }
    return listOwnsShip(ships, airCraft);
  };
  const NOT_OWNED = 'You have no such ship.';

  // ---- Seasons.

  // A season has at least one week of rounds of at least a second.
  const seasonWeeks = () => Math.max(1, settings.clanWarSeasonWeeks);
  const roundSeconds = () => Math.max(1, settings.clanWarRoundSeconds);
  const seasonMs = () => seasonWeeks() * WEEK_ROUNDS * roundSeconds() * 1000;
  function addSeason(start) {
    const {lastInsertRowid} = store.addSeason.run(start, start + seasonMs(), seasonWeeks(), roundSeconds());
    return store.season.get(Number(lastInsertRowid));
  }
  // The running season, or the last one. A season follows the last at once while the setting says so;
  // after a long stop the skipped seasons are not played.
  function currentSeason(now) {
    let season = store.latestSeason.get();
    if (!settings.clanWarSeasons) return season;
    if (!season) return addSeason(now);
    if (now >= season.endTime) {
      const skipped = Math.floor((now - season.endTime) / seasonMs());
      season = addSeason(season.endTime + skipped * seasonMs());
    }
    return season;
  }
  function stageNow(now = calendar.now()) {
    const season = currentSeason(now);
    return {now, season, stage: season ? stageAt(season, now) : {stage: 'none'}};
  }

  // ---- What the schedule brings about: a week's fights at its start, its results at its end, and the
  // season's rewards. Each step is done once, whenever it is first noticed.

  // Up to `at`, which is now unless a request is judged by when it came.
  function settle(at) {
    seedPracticeTrophies();
    const {now, season, stage} = stageNow(at);
    for (const fight of store.dueFights.all(now)) settleFight(fight);
    for (const ended of store.endedSeasons.all(now)) settleSeason(ended);
    if (stage.stage === 'war' && !store.formed.get(season.id, stage.weekIndex)) formWeek(season, stage, now);
    return {now, season, stage};
  }

  const trophyOf = (clanId) => store.trophy.get(clanId) ?? 0;
  // Practice clans stand somewhere in the leagues from the first, the same on every start, so that the
  // rankings are a living world. Their clans are made after this feature loads, hence the first request.
  let practiceSeeded = false;
  // What an undone transaction seeded was never stored, nor was a seeding that failed on its way.
  server.on('rollback', () => (practiceSeeded = false));
  function seedPracticeTrophies() {
    if (practiceSeeded) return;
    practiceSeeded = true;
    for (const clanId of clanQuery.practiceClans().pluck().all()) {
      if (store.trophy.get(clanId) === undefined) {
        store.setTrophy.run(clanId, new SeededRandom(`${settings.practiceSeed}:clan-war-trophy:${clanId}`).between(0, 400));
      }
    }
  }
  const isPracticeClan = (clanId) => {
    const master = clanQuery.members().all(clanId)[0];
    return Boolean(master && server.practice.isPilot(master.code));
  };
  const bossesOf = (weekId) => {
    const random = new SeededRandom(`${settings.practiceSeed}:clan-war-bosses:${weekId}`);
    return shuffle(Array.from({length: BOSS_IDS}, (_, at) => at + 1), random).slice(0, ROUNDS);
  };

  // Registered clans meet others of near their trophies; practice clans fill each fight to three.
  function formWeek(season, stage, now) {
    store.markFormed.run(season.id, stage.weekIndex, now);
    const registered = store.entries.all(season.id, stage.weekIndex).map(({clanId}) => clanId)
      .filter((clanId) => clanQuery.members().all(clanId).length > 0)
      .sort((a, b) => trophyOf(b) - trophyOf(a));
    const random = new SeededRandom(`${settings.practiceSeed}:clan-war-week:${stage.weekId}`);
    const pool = shuffle(clanQuery.practiceClans().pluck().all().filter((id) => !registered.includes(id)), random);
    for (let first = 0; first < registered.length; first += FIGHT_SIZE) {
      const clans = registered.slice(first, first + FIGHT_SIZE);
      while (clans.length < FIGHT_SIZE && pool.length > 0) clans.push(pool.pop());
      const {lastInsertRowid} = store.addFight.run(season.id, stage.weekIndex, writeJson(bossesOf(stage.weekId)),
        store.option.get('bossHp') ?? settings.clanWarBossHp, stage.warEnd);
      const fightId = Number(lastInsertRowid);
      for (let round = 1; round <= ROUNDS; ++round) store.addRound.run(fightId, round);
      clans.forEach((clanId, place) => {
        const clan = clanOf(clanId);
        const practice = isPracticeClan(clanId) ? 1 : 0;
        if (store.trophy.get(clanId) === undefined) store.setTrophy.run(clanId, 0);
        const {lastInsertRowid: teamId} = store.addTeam.run({fightId, seasonId: season.id, weekIndex: stage.weekIndex, place, clanId,
          practice, clanName: clan.name, avatar: clan.avatar, trophyBefore: trophyOf(clanId), warEnd: stage.warEnd});
        for (const member of clanQuery.members().all(clanId)) store.addMember.run(Number(teamId), member.code, member.role);
      });
    }
  }

  // Points per round by damage, the week's score, places and trophies; then each member's rewards.
  function teamDamages(teamId) {
    const damages = Array(ROUNDS).fill(0);
    for (const {round, damage} of store.teamDamages.all(teamId)) if (round >= 1 && round <= ROUNDS) damages[round - 1] = damage;
    return damages;
  }
  function pointsOf(teams) {
    const damages = teams.map((team) => teamDamages(team.id));
    const points = teams.map(() => Array(ROUNDS).fill(0));
    for (let round = 0; round < ROUNDS; ++round) {
      const order = teams.map((_, at) => at).filter((at) => damages[at][round] > 0).sort((a, b) => damages[b][round] - damages[a][round] || a - b);
      order.forEach((at, place) => (points[at][round] = tables.ROUND_POINTS[place] ?? 0));
    }
    return {damages, points};
  }
  // The fight is marked settled with its payments, in one transaction of its own whatever runs it.
  const settleFight = server.transaction((fight) => {
    store.settleFight.run(fight.id);
    const season = store.season.get(fight.seasonId);
    practice.playFight(fight, season, ROUNDS, Math.min(fight.warEnd, season.endTime));
    const teams = store.teamsOfFight.all(fight.id);
    const {damages, points} = pointsOf(teams);
    const total = (values) => values.reduce((sum, value) => sum + value, 0);
    const order = teams.map((_, at) => at).sort((a, b) => total(points[b]) - total(points[a]) || total(damages[b]) - total(damages[a]) || a - b);
    order.forEach((at, rank) => {
      const team = teams[at];
      const reward = tables.RANK_REWARDS[rank] ?? tables.RANK_REWARDS.at(-1);
      const trophyReward = Math.max(reward.trophy, -trophyOf(team.clanId));
      store.settleTeam.run({id: team.id, score: total(points[at]), rank: rank + 1, trophyReward});
      store.setTrophy.run(team.clanId, trophyOf(team.clanId) + trophyReward);
      if (team.practice) return;
      const ids = {seasonId: team.seasonId, weekId: weekIdOf(team.seasonId, team.weekIndex), weekIndex: team.weekIndex};
      const rankBattle = {trophy: trophyReward, gold: reward.gold, medal: reward.medal, gem: reward.gem, ...ids};
      const dealt = new Map();
      for (const run of store.memberDamages.all(team.id)) dealt.set(run.code, (dealt.get(run.code) ?? 0) + run.damage);
      const members = store.membersOfTeam.all(team.id).map(({code}) => code).filter((code) => accounts.isPlayer(code))
        .sort((a, b) => (dealt.get(b) ?? 0) - (dealt.get(a) ?? 0) || a - b);
      members.forEach((code, place) => {
        const band = tables.CONTRIBUTION_REWARDS.find(({toRank}) => place + 1 <= toRank) ?? tables.CONTRIBUTION_REWARDS.at(-1);
        store.addWeekReward.run(code, team.id, writeJson(rankBattle), writeJson(withFields(band, ids)));
      });
      // Open games show the week's result at once.
      server.clans?.tell(...members);
    });
    for (const run of store.staleRuns.all(Number.MAX_SAFE_INTEGER).filter((run) => run.fightId === fight.id)) closeRun(run, fight.warEnd);
  });
  // Every player who fought in the season gets his clan's reward, by its league at the end; then the
  // clans' trophies fall back by half for the next season.
  function settleSeason(season) {
    const clanOfCode = new Map();
    for (const {code, clanId} of store.seasonParticipants.all(season.id)) clanOfCode.set(code, clanId);
    for (const [code, clanId] of clanOfCode) {
      if (accounts.isPlayer(code)) store.addSeasonReward.run(code, season.id, writeJson(tables.seasonRewardOf(season.id, trophyOf(clanId))));
    }
    for (const clanId of store.clansOfSeason.all(season.id)) store.setTrophy.run(clanId, Math.floor(trophyOf(clanId) / 2));
    store.settleSeason.run(season.id);
  }

  // ---- Boss runs and their log.

  function closeRun(run, time) {
    hits.forget(run);
    if (store.endRun.run(time, run.id).changes === 0) return;
    const fresh = store.runById.get(run.id);
    const team = store.team.get(run.teamId);
    store.addLog.run(run.fightId, run.round, run.code, nameOf(run.code), team.clanId, team.clanName, fresh.damage, time, run.rune);
  }

  // ---- Records as the game reads them.

  const runeList = (code) => {
    const held = new Map(store.runes.all(code).map(({name, amount}) => [name, amount]));
    return tables.RUNES.map((name) => ({name, amount: held.get(name) ?? 0}));
  };
  const runeConfigs = tables.RUNES.map((name) => ({name, value: tables.RUNE_VALUES[name]}));
  const collectionRewards = (code, weekId) =>
    tables.COLLECTION_LEVELS.map((level, at) => withFields(level, {
      rune: new SeededRandom(`${settings.practiceSeed}:clan-war-rune:${code}:${weekId}:${at + 1}`).pick(tables.RUNES), runeAmount: 1,
    }));
  const levelInfoOf = (clanId) => {
    const trophy = trophyOf(clanId);
    const {code, name} = tables.leagueOf(trophy);
    return {code, name, trophy};
  };

  function teamInfo(team, points) {
    const clan = clanOf(team.clanId);
    return {
      clanId: team.clanId, clanName: clan?.name ?? team.clanName, glory: clan ? clanQuery.score().pluck().get(team.clanId) : 0,
      type: clan?.type ?? 0, requiredLevel: clan?.requiredLevel ?? 0, avatar: clan?.avatar ?? team.avatar,
      bossDamages: teamDamages(team.id), points,
    };
  }
  function teamInfos(fightId) {
    const teams = store.teamsOfFight.all(fightId);
    const {points} = pointsOf(teams);
    return teams.map((team, at) => teamInfo(team, points[at]));
  }

  // The player's standing in the week that the stage names: his clan's team, and his own part in it.
  function standing(code, season, stage) {
    const member = membership(code);
    if (!season || !stage.weekIndex) return {member};
    const team = member ? store.teamOfClan.get(season.id, stage.weekIndex, member.clanId) : undefined;
    const joinedTeam = store.participant.get(code, season.id, stage.weekIndex);
    const fight = team ? store.fight.get(team.fightId) : undefined;
    return {member, team, joinedTeam, fight};
  }

  function stateOf(code) {
    const {now, season, stage} = settle();
    const {member, team, joinedTeam, fight} = standing(code, season, stage);
    const clanId = member?.clanId ?? 0;
    const {code: levelCode, name: levelName, trophy} = levelInfoOf(clanId);
    const weekId = stage.weekId ?? 0;
    const atBreak = stage.stage === 'break';
    const atWar = stage.stage === 'war';
    const entry = season && member && stage.weekIndex ? store.entry.get(season.id, stage.weekIndex, clanId) : undefined;
    const rounds = fight ? store.roundsOf.all(fight.id) : [];
    let airCraftUsed = [];
    let levelCompleted = [];
    if (season && stage.weekIndex) {
      const levels = store.levelsOf.all(code, season.id, stage.weekIndex);
      levelCompleted = levels.map(({level}) => level);
      if (stage.phase === 1) airCraftUsed = levels.map(({aircraft}) => aircraft);
      else if (fight) airCraftUsed = store.shipsOfRound.all(code, fight.id, stage.round);
    }
    const seasonReward = store.seasonReward.get(code);
    return {
      levelCode, levelName, trophy,
      seasonReward: seasonReward ? parseJson(seasonReward.reward) : null,
      seasonId: season?.id ?? 0, weekId, weekIndex: stage.weekIndex ?? 0,
      phase: atWar ? stage.phase : 1, round: atWar ? stage.round : 1,
      weekFightId: fight?.id ?? 0, teamId: team?.id ?? 0,
      timeToNextWar: atBreak ? seconds(stage.warStart - now) : 0,
      timeToEndRound: Math.max(1, stage.roundEnd ? seconds(stage.roundEnd - now) : 1),
      timeToEndSeason: season ? Math.max(0, seconds(season.endTime - now)) : 0,
      timeToEndWar: atWar ? seconds(stage.warEnd - now) : 0,
      teamJoined: atBreak ? Boolean(entry) : Boolean(team && entry),
      memberJoined: atBreak ? Boolean(entry) : Boolean(joinedTeam && team && joinedTeam.id === team.id),
      totalMember: team ? store.memberCount.get(team.id) : entry ? clanQuery.members().all(clanId).length : 0,
      hasCurrentSeasonReward: Boolean(season && clanId && (store.playedInSeason.get(clanId, season.id) || entry)),
      airCraftUsed, levelCompleted,
      collectionDayRewards: collectionRewards(code, weekId),
      listBossHps: Array.from({length: ROUNDS}, () => fight?.hp ?? settings.clanWarBossHp),
      listBossDamage: Array.from({length: ROUNDS}, (_, at) => rounds[at]?.damage ?? 0),
      clanWarTeamInfos: fight ? teamInfos(fight.id) : [],
      runes: runeList(code),
      bosses: fight ? parseJson(fight.bosses) : bossesOf(weekId),
      runeConfigs,
    };
  }

  // ---- Requests.

  server.handle('clan_war_info', {}, ({code}) => ({info: stateOf(code)}));

  // The clan's games online, but the one that registered it, hear their war's state once a leader has registered
  // the clan: each war tab showed the state that it had last asked for, and told its members that their leaders
  // had yet to register it. The one that registered asks for the state with the answer.
  function tellRegistered(clanId, registrar) {
    for (const {code} of clanQuery.members().all(clanId)) {
      const games = server.online(code).filter((session) => session !== registrar);
      if (games.length === 0) continue;
      const state = {info: stateOf(code)};
      for (const game of games) game.send('clan_war_info', state);
    }
  }

  // A registration counts by when it came: one sent in the break's last second, which a server held by others'
  // work reads after the war began, enters the week that the break was for, unless that week has been drawn up.
  server.handle('clan_war_join', {}, (session) => {
    const {code} = session;
    const {season, stage} = settle(Math.min(calendar.now(), session.cameAt ?? Infinity));
    const member = membership(code);
    if (!member || member.role === MEMBER) return {status: JOIN.NOT_PERMISSION, message: 'Only the master and vice masters register the clan.'};
    if (!season || stage.stage === 'ended') return {status: JOIN.SEASON_NOT_GOING_ON, message: 'No season is running.'};
    if (stage.stage !== 'break' || store.formed.get(season.id, stage.weekIndex)) {
      return {status: JOIN.WEEK_IS_GOING_ON, message: 'A war week is running: register in the break after it.'};
    }
    if (clanQuery.members().all(member.clanId).length < settings.clanWarLeastMembers) {
      return {status: JOIN.NOT_ENOUGH_MEMBER, message: `A clan needs ${settings.clanWarLeastMembers} members to fight.`};
    }
    const entered = store.addEntry.run(season.id, stage.weekIndex, member.clanId, code, calendar.now()).changes > 0;
    if (entered) tellRegistered(member.clanId, session);
    return {};
  });

  server.handle('clan_war_claim_season_reward', {}, ({code}) => {
    const row = store.seasonReward.get(code);
    if (!row || store.claimSeasonReward.run(code, row.seasonId).changes === 0) return {status: Status.ERROR, message: 'There is no season reward to claim.'};
    return {seasonReward: parseJson(row.reward)};
  }, {purchase: true});

  server.handle('clan_war_claim_week_reward', {}, ({code}) => {
    settle();
    const row = store.weekReward.get(code);
    if (!row || store.claimWeekReward.run(code, row.teamId).changes === 0) return {status: Status.ERROR, message: 'There is no week reward to claim.'};
    const rankBattleReward = parseJson(row.rankBattle);
    if (rankBattleReward.medal > 0) store.addMedal.run(code, rankBattleReward.medal);
    // The week's fight, as the result in the own clan's answer names it: asked for again once a newer week's
    // result stands, the answer pays but marks nothing of that one.
    return {rankBattleReward, contributionReward: parseJson(row.contribution), teamId: row.teamId};
  }, {purchase: true});

  // The refusal of a run's start or end when the player may not fight this week; nothing when he may.
  function refusalOf(code, season, stage, statuses) {
    if (!season || stage.stage === 'ended' || stage.stage === 'none') return statuses.season;
    const {member, team, joinedTeam} = standing(code, season, stage);
    if (joinedTeam && (!member || member.clanId !== joinedTeam.clanId)) return statuses.left;
    if (stage.stage !== 'war') return statuses.week;
    if (!team) return statuses.clan;
    if (!joinedTeam) return statuses.member;
    return undefined;
  }
  const refusal = (status, message) => ({status, message});
  const startRefusals = {
    season: refusal(START.SEASON_NOT_GOING_ON, 'No season is running.'),
    clan: refusal(START.CLAN_NOT_JOINED, 'Your clan is not in this war week.'),
    week: refusal(START.WEEK_NOT_GOING_ON, 'No war week is running.'),
    member: refusal(START.MEMBER_NOT_JOINED, 'You are not in this war week.'),
    left: refusal(START.MEMBER_LEFT, 'You have left the clan that fights this week.'),
  };

  server.handle('clan_war_start_collection_level', {level: int, airCraft: int}, ({code}, {level, airCraft}) => {
    const {now, season, stage} = settle();
    const ids = (extra) => ({seasonId: season?.id ?? 0, weekId: stage.weekId ?? 0, weekIndex: stage.weekIndex ?? 0, round: stage.round ?? 0, ...extra});
    const refused = refusalOf(code, season, stage, startRefusals);
    if (refused) return ids(refused);
    if (stage.phase !== 1) return ids(refusal(START.PHASE_END, 'The collection days are over.'));
    if (level < 1 || level > tables.COLLECTION_LEVELS.length) return ids(refusal(Status.ERROR, 'There is no such level.'));
    if (!ownsShip(code, airCraft)) return ids(refusal(Status.ERROR, NOT_OWNED));
    const done = store.levelsOf.all(code, season.id, stage.weekIndex);
    if (done.some((row) => row.level === level)) return ids(refusal(LEVEL.LEVEL_COMPLETE, 'You have won that level this week.'));
    if (done.some((row) => row.aircraft === airCraft)) return ids(refusal(LEVEL.AIRCRAFT_USED, 'That ship has flown this week.'));
    if (level !== done.length + 1) return ids(refusal(Status.ERROR, 'Win the levels one after the other.'));
    store.startLevel.run(code, season.id, stage.weekIndex, level, airCraft, now, calendar.steadyAt(now));
    return ids({});
  });

  const completeRefusals = {
    season: refusal(COMPLETE.SEASON_ENDED, 'The season is over.'),
    clan: refusal(COMPLETE.CLAN_NOT_JOINED_WEEK, 'Your clan is not in this war week.'),
    week: refusal(COMPLETE.WEEK_NOT_GOING_ON, 'No war week is running.'),
    member: refusal(COMPLETE.MEMBER_NOT_JOINED_OR_KICKED, 'You are not in this war week.'),
    left: refusal(COMPLETE.MEMBER_NOT_JOINED_OR_KICKED, 'You have left the clan that fights this week.'),
  };
  // A level counts by when its report came: one won in the collection days' last second, which a server held by
  // others' work reads after them, is credited in them.
  server.handle('clan_war_level_complete', {seasonId: long, weekId: long, weekIndex: int, level: int, airCraft: int}, (session, request) => {
    const {code} = session;
    const {now, season, stage} = settle(Math.min(calendar.now(), session.cameAt ?? Infinity));
    const refused = refusalOf(code, season, stage, completeRefusals);
    if (refused) return refused;
    if (Number(request.seasonId) !== season.id || Number(request.weekId) !== stage.weekId) return completeRefusals.week;
    if (stage.phase !== 1) return refusal(COMPLETE.PHASE_ENDED, 'The collection days are over.');
    const row = store.level.get(code, season.id, stage.weekIndex, request.level);
    if (!row) return refusal(Status.ERROR, 'That level was not started.');
    if (row.completed !== null) return refusal(Status.ERROR, 'That level is credited already.');
    if (row.aircraft !== request.airCraft) return refusal(Status.ERROR, 'That level was started with another ship.');
    // The report came after its start, whatever the hold: the earliest that a held read may have come can lie
    // before a start read in the same turn. The time flown since is the steady clock's, which a step of the
    // machine's clock or the operator's setting of the calendar moves neither way: one would credit a level
    // reported at once. A start of an older server counts by the calendar, on which a start dated after now is
    // one of a calendar since set back, under which the level was flown.
    const won = Math.min(calendar.now(), Math.max(now, row.started));
    const flownByCalendar = won >= row.started ? won - row.started : Infinity;
    const flown = row.startedSteady === null ? flownByCalendar : calendar.steadyAt(now) - calendar.steadyStartOf(row.startedSteady);
    if (flown < settings.collectionLevelLeastSeconds * 1000) {
      return refusal(Status.ERROR, 'That level cannot have been won so soon after its start.');
    }
    store.completeLevel.run(won, code, season.id, stage.weekIndex, request.level);
    const reward = collectionRewards(code, stage.weekId)[request.level - 1];
    store.addMedal.run(code, reward.medal);
    store.addRune.run(code, reward.rune, reward.runeAmount);
    // The level, the ship and the week that the report named: the game marks them done and flown, whichever it
    // has chosen since, and in that week's state only.
    return {gold: reward.gold, medal: reward.medal, rune: reward.rune, seasonId: season.id, weekId: stage.weekId,
      level: request.level, airCraft: request.airCraft};
  }, {purchase: true});

  server.handle('clan_war_start_kill_boss', {rune: textUpTo(32), airCraft: int}, ({code}, {rune, airCraft}) => {
    const {now, season, stage} = settle();
    const ids = (extra) => ({seasonId: season?.id ?? 0, weekId: stage.weekId ?? 0, phase: stage.phase ?? 0, round: stage.round ?? 0, ...extra});
    const refused = refusalOf(code, season, stage, startRefusals);
    if (refused) return ids(refused);
    if (stage.phase !== 2) return ids(refusal(START.PHASE_END, 'The boss rounds have not begun.'));
    const {team, fight} = standing(code, season, stage);
    if (store.round.get(fight.id, stage.round).killerRun !== null) return ids(refusal(BOSS.BOSS_DIED, 'The boss of this round is dead.'));
    if (!ownsShip(code, airCraft)) return ids(refusal(Status.ERROR, NOT_OWNED));
    if (store.shipsOfRound.all(code, fight.id, stage.round).includes(airCraft)) {
      return ids(refusal(BOSS.WAIT_FOR_NEXT_ROUND, 'That ship has fought this boss: take another, or wait for the next round.'));
    }
    if (rune !== '' && !tables.RUNES.includes(rune)) return ids(refusal(Status.ERROR, 'There is no such rune.'));
    if (rune !== '' && store.spendRune.run(code, rune).changes === 0) return ids(refusal(BOSS.NOT_ENOUGH_RUNE, 'You have no such rune.'));
    for (const open of store.openRunsOf.all(code)) closeRun(open, now);
    let startTime = now;
    while (store.run.get(code, startTime)) ++startTime;
    store.addRun.run({fightId: fight.id, round: stage.round, teamId: team.id, clanId: team.clanId, seasonId: season.id,
      weekIndex: stage.weekIndex, code, rune, aircraft: airCraft, startTime, damage: 0, endedAt: null});
    hits.begin(store.run.get(code, startTime).id);
    const {code: levelCode} = levelInfoOf(team.clanId);
    const reward = {levelCode, ...tables.WAR_DAY_REWARDS[levelCode]};
    store.addMedal.run(code, reward.medal);
    return ids({reward, startTime});
  }, {purchase: true});

  const hits = bossHits(server, store, {membership, closeRun});
  server.handle('clan_war_take_damage', {seasonId: long, weekId: long, phase: int, round: int, damageAmount: int, startTime: long},
    (session, request) => hits.take(session.code, request, session.cameAt), {cost: HIT_COST});
  server.handle('clan_war_player_died_when_kill_boss', {seasonId: long, weekId: long, phase: int, round: int, startTime: long},
    ({code}, {startTime}) => {
      const run = store.run.get(code, Number(startTime));
      if (run) closeRun(run, calendar.now());
    }, {answers: false});

  // ---- Lists.

  server.handle('clan_war_get_rune', {seasonId: long, weekId: long, weekIndex: int}, ({code}) => ({runes: runeList(code)}));

  server.handle('clan_war_get_contributor', {seasonId: long, weekId: long, weekIndex: int}, ({code}) => {
    const member = membership(code);
    if (!member) return {status: Status.ERROR, members: [], message: 'You are not in a clan.'};
    return {
      members: clanQuery.members().all(member.clanId).map(({code: other, role}) => {
        const profile = accounts.profile(other);
        return {code: String(other), name: profile.name ?? '', country: profile.country ?? '', language: profile.language ?? '',
          facebookId: profile.facebookId ?? '', appCenterId: profile.appCenterId ?? '', clanMemberType: role, vip: profile.vip ?? 0,
          level: profile.playerLevel, runeInfos: runeList(other)};
      }),
    };
  });

  server.handle('clan_war_get_live_info', {type: int, seasonId: long, weekId: long, weekIndex: int, phase: int, round: int}, ({code}, request) => {
    const {season, stage} = settle();
    const {fight} = standing(code, season, stage);
    if (!fight) return {status: Status.ERROR, message: 'Your clan is not in this war week.'};
    const round = stage.phase === 2 ? stage.round : 1;
    return {
      // The week and round that it is of, which the game's day may have moved on from or lag behind.
      seasonId: season.id, weekId: stage.weekId, round,
      totalBossHp: fight.hp, totalBossDamage: store.round.get(fight.id, round).damage, clanWarTeamInfos: teamInfos(fight.id),
      // A pilot who had no name, or whose account is gone, goes by his ID, as the game names him elsewhere.
      logs: store.logs.all(fight.id, round, request.type === SHORT_LOG ? SHORT_LOG_LINES : FULL_LOG_LINES).map((line) => ({
        code: String(line.code), name: line.name || String(line.code), clanId: line.clanId, clanName: line.clanName, damage: line.damage, time: line.time, rune: line.rune,
      })),
    };
  });

  const historyItem = (team) => {
    const after = team.trophyBefore + team.trophyReward;
    const {code, name} = tables.leagueOf(after);
    return {clanId: team.clanId, name: team.clanName, avatar: team.avatar, score: team.score, totalMember: store.memberCount.get(team.id),
      levelCode: code, levelName: name, levelTrophy: after, trophyReward: team.trophyReward, teamId: team.id};
  };
  function historyOf(team) {
    const item = historyItem(team);
    return {clanId: team.clanId, levelCode: item.levelCode, levelName: item.levelName, levelTrophy: item.levelTrophy,
      trophyReward: team.trophyReward, time: team.warEnd, seasonId: team.seasonId, weekId: weekIdOf(team.seasonId, team.weekIndex),
      weekIndex: team.weekIndex, weekFightId: team.fightId, teamId: team.id, teams: rankedTeams(team.fightId).map(historyItem)};
  }
  // The games read a clan's rank from its place in the list: the settled week's order, best first.
  const rankedTeams = (fightId) =>
    store.teamsOfFight.all(fightId).sort((a, b) => (a.rank || Infinity) - (b.rank || Infinity) || a.place - b.place);

  server.handle('clan_war_history', {}, ({code}) => {
    settle();
    const member = membership(code);
    return {history: member ? store.settledTeamsOfClan.all(member.clanId, HISTORY_WEEKS).map(historyOf) : []};
  });

  server.handle('clan_war_history_detail', {clanId: long, seasonId: long, weekId: long, weekIndex: int, weekFightId: long, teamId: long}, (session, request) => {
    const team = request.teamId ? store.team.get(Number(request.teamId))
      : store.teamOfClan.get(Number(request.seasonId), request.weekIndex, Number(request.clanId));
    if (!team || team.clanId !== Number(request.clanId)) return {status: Status.ERROR, message: 'There is no such fight.'};
    const clan = clanOf(team.clanId);
    const runs = store.memberDamages.all(team.id);
    return {
      clanId: team.clanId, clanName: clan?.name ?? team.clanName, glory: clan ? clanQuery.score().pluck().get(team.clanId) : 0,
      type: clan?.type ?? 0, requiredLevel: clan?.requiredLevel ?? 0, avatar: clan?.avatar ?? team.avatar, totalMember: store.memberCount.get(team.id),
      members: store.membersOfTeam.all(team.id).map(({code, role}) => {
        const profile = accounts.profile(code) ?? {};
        const runeUsed = Array(ROUNDS).fill('');
        const damages = Array(ROUNDS).fill(0);
        for (const run of runs.filter((run) => run.code === code && run.round >= 1 && run.round <= ROUNDS)) {
          damages[run.round - 1] += run.damage;
          if (run.rune) runeUsed[run.round - 1] = run.rune;
        }
        return {code: String(code), name: profile.name ?? '', country: profile.country ?? '', language: profile.language ?? '',
          facebookId: profile.facebookId ?? '', appCenterId: profile.appCenterId ?? '', clanMemberType: role, vip: profile.vip ?? 0, runeUsed, damages};
      }),
    };
  });

  server.handle('clan_war_ranking', {type: int}, ({code}, {type}) => {
    settle();
    const country = type === 0 ? null : accounts.get(code)?.country ?? '';
    const ids = clanQuery.ranked().pluck().all({country, length: RANKING_LENGTH});
    return {type, clans: ids.map((id) => server.clans.info(id)).filter(Boolean)};
  });

  // ---- What the clans feature shows of the war: the league in every clan record, and the week's
  // result in the own clan's answer until it is claimed.

  server.clanWar = {
    levelInfo: levelInfoOf,
    myClan(code) {
      const row = store.weekReward.get(code);
      if (!row) return {};
      return {rankBattleReward: parseJson(row.rankBattle), contributionReward: parseJson(row.contribution), history: historyOf(store.team.get(row.teamId))};
    },
  };

  // ---- The operator.

  server.command('clanwar', ({text}) => {
    const [word] = text.split(' ');
    const now = calendar.now();
    if (word === 'start') {
      // The running season ends now, its week with it, and is scored; then the next one starts.
      const running = store.latestSeason.get();
      if (running && running.endTime > now) {
        store.endSeason.run(now, running.id);
        store.cutFights.run({id: running.id, now});
        store.cutTeams.run({id: running.id, now});
      }
      settle();
      let season = store.latestSeason.get();
      if (!season || season.endTime <= now) season = addSeason(now);
      return `season ${season.id} starts: registration is open`;
    }
    if (word === 'next-round') {
      const season = store.latestSeason.get();
      if (!season || season.endTime <= now) throw new Error('no season is running');
      const move = {id: season.id, by: nextBoundary(season, now) - now};
      for (const statement of [store.moveSeason, store.moveFights, store.moveTeams]) statement.run(move);
      const {stage} = settle();
      return stage.stage === 'war' ? `week ${stage.weekIndex}, phase ${stage.phase}, round ${stage.round}` : stage.stage === 'break' ? `week ${stage.weekIndex}: registration` : 'the season is over';
    }
    // For scripts of the game, which cannot give the server settings: the bosses of the running fights and
    // of later ones get these hit points.
    if (word === 'boss-hp') {
      const hp = Number(text.split(' ')[1]);
      const most = MOST.clanWarBossHp;
      if (!Number.isSafeInteger(hp) || hp < 1 || hp > most) throw new Error(`clanwar boss-hp N: N is a whole number from 1 to ${most}`);
      store.setOption.run('bossHp', hp);
      store.setOpenHp.run(hp);
      return `bosses have ${hp} hit points`;
    }
    if (word === 'status' || word === '') {
      const {stage} = settle();
      return JSON.stringify(stage);
    }
    // The turn that the server's clock takes each second, taken now, so that a script sees the practice clans'
    // runs when it chooses rather than after a wait of the wall clock.
    if (word === 'tick') {
      tick();
      return 'the practice clans have played, and stale runs have timed out';
    }
    throw new Error('clanwar start | next-round | boss-hp N | status | tick');
  });

  // Practice clans play their boss runs, and runs that nobody ended time out.
  const practice = practiceRounds(server, store, {closeRun, stageNow});
  function tick() {
    settle();
    practice.play();
    // Each open run that has fought its length, by the time that passes rather than by the calendar, which a step
    // of the server's clock moves: the open runs are the few being fought.
    for (const run of store.staleRuns.all(Number.MAX_SAFE_INTEGER)) {
      if (hits.isOver(run)) closeRun(run, run.startTime + settings.clanWarFightSeconds * 1000);
    }
  }
  // After the requests that came by its time have been handled: a server held past it, by others' work, would
  // otherwise close a run whose last hit had come in time and waited unread.
  const timer = setInterval(() => {
    afterHandled(0, () => db.open && server.onOwnClock(server.transaction(tick))).unref();
  }, 1000);
  timer.unref();
  server.on('close', () => clearInterval(timer));
  server.clanWarTick = () => server.transaction(tick)();
};
