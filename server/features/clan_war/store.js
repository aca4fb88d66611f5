// The clan war's tables. Everything that a week needs lasts here, so that a restart loses nothing.
'use strict';
const {addMissingColumn} = require('../../lib/accounts');
const {keepIdsForGood} = require('../../lib/ids');

const SCHEMA = `
  CREATE TABLE IF NOT EXISTS clan_war_seasons (
    id INTEGER PRIMARY KEY AUTOINCREMENT, startTime INTEGER NOT NULL, endTime INTEGER NOT NULL, weeks INTEGER NOT NULL,
    roundSeconds INTEGER NOT NULL, settled INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE IF NOT EXISTS clan_war_trophies (clanId INTEGER PRIMARY KEY, trophy INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS clan_war_entries (
    seasonId INTEGER NOT NULL, weekIndex INTEGER NOT NULL, clanId INTEGER NOT NULL, code INTEGER NOT NULL,
    time INTEGER NOT NULL, PRIMARY KEY (seasonId, weekIndex, clanId));
  CREATE TABLE IF NOT EXISTS clan_war_weeks (
    seasonId INTEGER NOT NULL, weekIndex INTEGER NOT NULL, formed INTEGER NOT NULL, PRIMARY KEY (seasonId, weekIndex));
  CREATE TABLE IF NOT EXISTS clan_war_fights (
    id INTEGER PRIMARY KEY AUTOINCREMENT, seasonId INTEGER NOT NULL, weekIndex INTEGER NOT NULL, bosses TEXT NOT NULL,
    hp INTEGER NOT NULL, warEnd INTEGER NOT NULL, settled INTEGER NOT NULL DEFAULT 0);
  CREATE INDEX IF NOT EXISTS clan_war_fights_open ON clan_war_fights (settled, warEnd);
  CREATE TABLE IF NOT EXISTS clan_war_teams (
    id INTEGER PRIMARY KEY AUTOINCREMENT, fightId INTEGER NOT NULL, seasonId INTEGER NOT NULL, weekIndex INTEGER NOT NULL,
    place INTEGER NOT NULL, clanId INTEGER NOT NULL, practice INTEGER NOT NULL, clanName TEXT NOT NULL,
    avatar INTEGER NOT NULL, trophyBefore INTEGER NOT NULL, trophyReward INTEGER NOT NULL DEFAULT 0,
    score INTEGER NOT NULL DEFAULT 0, rank INTEGER NOT NULL DEFAULT 0, settled INTEGER NOT NULL DEFAULT 0,
    warEnd INTEGER NOT NULL, UNIQUE (seasonId, weekIndex, clanId));
  CREATE INDEX IF NOT EXISTS clan_war_teams_of_fight ON clan_war_teams (fightId, place);
  CREATE INDEX IF NOT EXISTS clan_war_teams_of_clan ON clan_war_teams (clanId, seasonId, weekIndex);
  CREATE TABLE IF NOT EXISTS clan_war_members (
    teamId INTEGER NOT NULL, code INTEGER NOT NULL, role INTEGER NOT NULL, PRIMARY KEY (teamId, code));
  CREATE INDEX IF NOT EXISTS clan_war_members_of_code ON clan_war_members (code);
  CREATE TABLE IF NOT EXISTS clan_war_rounds (
    fightId INTEGER NOT NULL, round INTEGER NOT NULL, damage INTEGER NOT NULL DEFAULT 0,
    killerRun INTEGER, killedAt INTEGER, PRIMARY KEY (fightId, round));
  CREATE TABLE IF NOT EXISTS clan_war_runs (
    id INTEGER PRIMARY KEY AUTOINCREMENT, fightId INTEGER NOT NULL, round INTEGER NOT NULL, teamId INTEGER NOT NULL,
    clanId INTEGER NOT NULL, seasonId INTEGER NOT NULL, weekIndex INTEGER NOT NULL, code INTEGER NOT NULL,
    rune TEXT NOT NULL, aircraft INTEGER NOT NULL, startTime INTEGER NOT NULL, damage INTEGER NOT NULL DEFAULT 0,
    endedAt INTEGER, UNIQUE (code, startTime));
  CREATE INDEX IF NOT EXISTS clan_war_runs_of_team ON clan_war_runs (teamId, round);
  CREATE INDEX IF NOT EXISTS clan_war_runs_open ON clan_war_runs (endedAt, startTime);
  CREATE TABLE IF NOT EXISTS clan_war_logs (
    id INTEGER PRIMARY KEY, fightId INTEGER NOT NULL, round INTEGER NOT NULL, code INTEGER NOT NULL,
    name TEXT NOT NULL, clanId INTEGER NOT NULL, clanName TEXT NOT NULL, damage INTEGER NOT NULL,
    time INTEGER NOT NULL, rune TEXT NOT NULL);
  CREATE INDEX IF NOT EXISTS clan_war_logs_of_round ON clan_war_logs (fightId, round, id);
  CREATE TABLE IF NOT EXISTS clan_war_levels (
    code INTEGER NOT NULL, seasonId INTEGER NOT NULL, weekIndex INTEGER NOT NULL, level INTEGER NOT NULL,
    aircraft INTEGER NOT NULL, started INTEGER NOT NULL, completed INTEGER,
    PRIMARY KEY (code, seasonId, weekIndex, level));
  CREATE TABLE IF NOT EXISTS clan_war_runes (
    code INTEGER NOT NULL, name TEXT NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY (code, name));
  CREATE TABLE IF NOT EXISTS clan_war_week_rewards (
    code INTEGER NOT NULL, teamId INTEGER NOT NULL, rankBattle TEXT NOT NULL, contribution TEXT NOT NULL,
    claimed INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (code, teamId));
  CREATE TABLE IF NOT EXISTS clan_war_season_rewards (
    code INTEGER NOT NULL, seasonId INTEGER NOT NULL, reward TEXT NOT NULL, claimed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (code, seasonId));
  CREATE TABLE IF NOT EXISTS clan_war_options (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS clan_medals (code INTEGER PRIMARY KEY, medal INTEGER NOT NULL);`;

// Ids that other rows name; the logs' only order their lines.
const NAMED_IDS = ['clan_war_seasons', 'clan_war_fights', 'clan_war_teams', 'clan_war_runs'];

function openStore(db) {
  db.exec(SCHEMA);
  // A collection level's start on the steady clock too, by which the least time that it takes is counted; none
  // in a level started by an older server, whose start the calendar's time counts from.
  addMissingColumn(db, 'clan_war_levels', 'startedSteady', 'INTEGER');
  for (const table of NAMED_IDS) keepIdsForGood(db, table);
  const prepare = (sql) => db.prepare(sql);
  return {
    latestSeason: prepare('SELECT * FROM clan_war_seasons ORDER BY id DESC LIMIT 1'),
    season: prepare('SELECT * FROM clan_war_seasons WHERE id = ?'),
    addSeason: prepare('INSERT INTO clan_war_seasons (startTime, endTime, weeks, roundSeconds) VALUES (?, ?, ?, ?)'),
    moveSeason: prepare('UPDATE clan_war_seasons SET startTime = startTime - @by, endTime = endTime - @by WHERE id = @id'),
    moveFights: prepare('UPDATE clan_war_fights SET warEnd = warEnd - @by WHERE seasonId = @id AND settled = 0'),
    moveTeams: prepare('UPDATE clan_war_teams SET warEnd = warEnd - @by WHERE seasonId = @id AND settled = 0'),
    cutFights: prepare('UPDATE clan_war_fights SET warEnd = @now WHERE seasonId = @id AND settled = 0 AND warEnd > @now'),
    cutTeams: prepare('UPDATE clan_war_teams SET warEnd = @now WHERE seasonId = @id AND settled = 0 AND warEnd > @now'),
    endSeason: prepare('UPDATE clan_war_seasons SET endTime = ? WHERE id = ?'),
    endedSeasons: prepare('SELECT * FROM clan_war_seasons WHERE settled = 0 AND endTime <= ? ORDER BY id'),
    settleSeason: prepare('UPDATE clan_war_seasons SET settled = 1 WHERE id = ?'),

    trophy: prepare('SELECT trophy FROM clan_war_trophies WHERE clanId = ?').pluck(),
    setTrophy: prepare('REPLACE INTO clan_war_trophies VALUES (?, ?)'),

    entry: prepare('SELECT * FROM clan_war_entries WHERE seasonId = ? AND weekIndex = ? AND clanId = ?'),
    entries: prepare('SELECT * FROM clan_war_entries WHERE seasonId = ? AND weekIndex = ? ORDER BY time, clanId'),
    addEntry: prepare('INSERT OR IGNORE INTO clan_war_entries VALUES (?, ?, ?, ?, ?)'),
    formed: prepare('SELECT 1 FROM clan_war_weeks WHERE seasonId = ? AND weekIndex = ?').pluck(),
    markFormed: prepare('INSERT OR IGNORE INTO clan_war_weeks VALUES (?, ?, ?)'),

    addFight: prepare('INSERT INTO clan_war_fights (seasonId, weekIndex, bosses, hp, warEnd) VALUES (?, ?, ?, ?, ?)'),
    fight: prepare('SELECT * FROM clan_war_fights WHERE id = ?'),
    fightsOfWeek: prepare('SELECT * FROM clan_war_fights WHERE seasonId = ? AND weekIndex = ?'),
    dueFights: prepare('SELECT * FROM clan_war_fights WHERE settled = 0 AND warEnd <= ? ORDER BY id'),
    settleFight: prepare('UPDATE clan_war_fights SET settled = 1 WHERE id = ?'),

    addTeam: prepare(`INSERT INTO clan_war_teams (fightId, seasonId, weekIndex, place, clanId, practice, clanName, avatar,
      trophyBefore, warEnd) VALUES (@fightId, @seasonId, @weekIndex, @place, @clanId, @practice, @clanName, @avatar, @trophyBefore, @warEnd)`),
    team: prepare('SELECT * FROM clan_war_teams WHERE id = ?'),
    teamOfClan: prepare('SELECT * FROM clan_war_teams WHERE seasonId = ? AND weekIndex = ? AND clanId = ?'),
    teamsOfFight: prepare('SELECT * FROM clan_war_teams WHERE fightId = ? ORDER BY place'),
    settledTeamsOfClan: prepare('SELECT * FROM clan_war_teams WHERE clanId = ? AND settled = 1 ORDER BY seasonId DESC, weekIndex DESC LIMIT ?'),
    playedInSeason: prepare('SELECT 1 FROM clan_war_teams WHERE clanId = ? AND seasonId = ? LIMIT 1').pluck(),
    clansOfSeason: prepare('SELECT DISTINCT clanId FROM clan_war_teams WHERE seasonId = ?').pluck(),
    settleTeam: prepare('UPDATE clan_war_teams SET score = @score, rank = @rank, trophyReward = @trophyReward, settled = 1 WHERE id = @id'),

    addMember: prepare('INSERT OR IGNORE INTO clan_war_members VALUES (?, ?, ?)'),
    membersOfTeam: prepare('SELECT * FROM clan_war_members WHERE teamId = ? ORDER BY role DESC, code'),
    memberCount: prepare('SELECT count(*) FROM clan_war_members WHERE teamId = ?').pluck(),
    participant: prepare(`SELECT t.* FROM clan_war_members m JOIN clan_war_teams t ON t.id = m.teamId
      WHERE m.code = ? AND t.seasonId = ? AND t.weekIndex = ?`),
    seasonParticipants: prepare(`SELECT m.code, t.clanId FROM clan_war_members m JOIN clan_war_teams t ON t.id = m.teamId
      WHERE t.seasonId = ? AND t.practice = 0 ORDER BY t.weekIndex`),

    addRound: prepare('INSERT OR IGNORE INTO clan_war_rounds (fightId, round) VALUES (?, ?)'),
    round: prepare('SELECT * FROM clan_war_rounds WHERE fightId = ? AND round = ?'),
    roundsOf: prepare('SELECT * FROM clan_war_rounds WHERE fightId = ? ORDER BY round'),
    addDamage: prepare('UPDATE clan_war_rounds SET damage = damage + ? WHERE fightId = ? AND round = ?'),
    kill: prepare('UPDATE clan_war_rounds SET killerRun = ?, killedAt = ? WHERE fightId = ? AND round = ? AND killerRun IS NULL'),

    addRun: prepare(`INSERT OR IGNORE INTO clan_war_runs (fightId, round, teamId, clanId, seasonId, weekIndex, code, rune, aircraft,
      startTime, damage, endedAt) VALUES (@fightId, @round, @teamId, @clanId, @seasonId, @weekIndex, @code, @rune, @aircraft,
      @startTime, @damage, @endedAt)`),
    run: prepare('SELECT * FROM clan_war_runs WHERE code = ? AND startTime = ?'),
    runById: prepare('SELECT * FROM clan_war_runs WHERE id = ?'),
    runDamage: prepare('UPDATE clan_war_runs SET damage = damage + ? WHERE id = ?'),
    endRun: prepare('UPDATE clan_war_runs SET endedAt = ? WHERE id = ? AND endedAt IS NULL'),
    openRunsOf: prepare('SELECT * FROM clan_war_runs WHERE code = ? AND endedAt IS NULL'),
    staleRuns: prepare('SELECT * FROM clan_war_runs WHERE endedAt IS NULL AND startTime <= ?'),
    runsOfRound: prepare('SELECT count(*) FROM clan_war_runs WHERE teamId = ? AND round = ?').pluck(),
    teamDamages: prepare('SELECT round, sum(damage) AS damage FROM clan_war_runs WHERE teamId = ? GROUP BY round'),
    memberDamages: prepare('SELECT code, round, rune, damage FROM clan_war_runs WHERE teamId = ? ORDER BY startTime'),
    shipsOfRound: prepare('SELECT DISTINCT aircraft FROM clan_war_runs WHERE code = ? AND fightId = ? AND round = ?').pluck(),

    addLog: prepare(`INSERT INTO clan_war_logs (fightId, round, code, name, clanId, clanName, damage, time, rune)
      VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`),
    logs: prepare('SELECT * FROM clan_war_logs WHERE fightId = ? AND round = ? ORDER BY id DESC LIMIT ?'),

    level: prepare('SELECT * FROM clan_war_levels WHERE code = ? AND seasonId = ? AND weekIndex = ? AND level = ?'),
    levelsOf: prepare('SELECT * FROM clan_war_levels WHERE code = ? AND seasonId = ? AND weekIndex = ? AND completed IS NOT NULL ORDER BY completed, level'),
    startLevel: prepare('REPLACE INTO clan_war_levels (code, seasonId, weekIndex, level, aircraft, started, startedSteady) VALUES (?, ?, ?, ?, ?, ?, ?)'),
    completeLevel: prepare('UPDATE clan_war_levels SET completed = ? WHERE code = ? AND seasonId = ? AND weekIndex = ? AND level = ? AND completed IS NULL'),

    runes: prepare('SELECT name, amount FROM clan_war_runes WHERE code = ?'),
    addRune: prepare(`INSERT INTO clan_war_runes VALUES (?, ?, ?)
      ON CONFLICT (code, name) DO UPDATE SET amount = amount + excluded.amount`),
    spendRune: prepare('UPDATE clan_war_runes SET amount = amount - 1 WHERE code = ? AND name = ? AND amount >= 1'),

    addWeekReward: prepare('INSERT OR IGNORE INTO clan_war_week_rewards (code, teamId, rankBattle, contribution) VALUES (?, ?, ?, ?)'),
    weekReward: prepare(`SELECT r.*, t.seasonId, t.weekIndex FROM clan_war_week_rewards r JOIN clan_war_teams t ON t.id = r.teamId
      WHERE r.code = ? AND r.claimed = 0 ORDER BY t.seasonId DESC, t.weekIndex DESC LIMIT 1`),
    claimWeekReward: prepare('UPDATE clan_war_week_rewards SET claimed = 1 WHERE code = ? AND teamId = ? AND claimed = 0'),
    addSeasonReward: prepare('INSERT OR IGNORE INTO clan_war_season_rewards (code, seasonId, reward) VALUES (?, ?, ?)'),
    seasonReward: prepare('SELECT * FROM clan_war_season_rewards WHERE code = ? AND claimed = 0 ORDER BY seasonId DESC LIMIT 1'),
    claimSeasonReward: prepare('UPDATE clan_war_season_rewards SET claimed = 1 WHERE code = ? AND seasonId = ? AND claimed = 0'),

    option: prepare('SELECT value FROM clan_war_options WHERE name = ?').pluck(),
    setOption: prepare('REPLACE INTO clan_war_options VALUES (?, ?)'),
    setOpenHp: prepare('UPDATE clan_war_fights SET hp = ? WHERE settled = 0'),
    addMedal: prepare(`INSERT INTO clan_medals VALUES (?, ?) ON CONFLICT (code) DO UPDATE SET medal = medal + excluded.medal`),
  };
}

module.exports = {openStore};
