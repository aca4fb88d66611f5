// The clan war's fixed tables: leagues, runes, and what each run, week and season pays.
'use strict';

const RUNES = ['might', 'dimension', 'reality', 'intelligent', 'eternal', 'spirit'];
// Percents for might, dimension and intelligent; counts for the others.
const RUNE_VALUES = {might: 10, dimension: 10, reality: 1, intelligent: 10, eternal: 1, spirit: 1};

const LEAGUES = ['BRONZE', 'SILVER', 'GOLD', 'LEGEND'];
const TIERS = ['I', 'II', 'III'];
// Each tier is this many trophies above the one before.
const TROPHIES_PER_TIER = 50;
const TIER_COUNT = LEAGUES.length * TIERS.length;

function leagueOf(trophy) {
  const step = Math.min(TIER_COUNT - 1, Math.floor(Math.max(trophy, 0) / TROPHIES_PER_TIER));
  return {code: LEAGUES[Math.floor(step / TIERS.length)], name: TIERS[step % TIERS.length], step};
}

// Gold, gems and chests of the season's end, by league and tier; gold chests for bronze and silver,
// diamond chests for gold and legend.
const SEASON_REWARDS = [
  [17500, 50, 1], [19000, 55, 2], [20000, 60, 3],
  [23000, 70, 4], [25000, 75, 5], [27000, 80, 6],
  [30500, 95, 5], [33500, 100, 6], [36000, 110, 7],
  [38000, 120, 8], [41500, 130, 9], [45000, 140, 10],
];
function seasonRewardOf(seasonId, trophy) {
  const {step} = leagueOf(trophy);
  const [gold, gem, chests] = SEASON_REWARDS[step];
  const diamond = step >= 2 * TIERS.length;
  return {seasonId, gold, gem, goldChest: diamond ? 0 : chests, diamondChest: diamond ? chests : 0};
}

// A collection level: its scene's name and what winning it pays; the rune is drawn for each member.
const COLLECTION_LEVELS = [
  {level: 'LevelCollectionLv60', gold: 2000, medal: 10},
  {level: 'LevelCollectionLv120', gold: 3500, medal: 20},
  {level: 'LevelCollectionLv180', gold: 5000, medal: 30},
];
// What a boss round pays, won or lost, by league.
const WAR_DAY_REWARDS = {BRONZE: {gold: 3000, medal: 15}, SILVER: {gold: 4000, medal: 20}, GOLD: {gold: 5000, medal: 25}, LEGEND: {gold: 6000, medal: 30}};

// The week's result: by the clan's place in its fight.
const RANK_REWARDS = [
  {trophy: 30, gold: 15000, medal: 60, gem: 30},
  {trophy: 10, gold: 10000, medal: 40, gem: 20},
  {trophy: -10, gold: 6000, medal: 20, gem: 10},
];
// By the member's place in his clan's damage. The game names a band that begins at one of the first three
// places by that place alone, so each of those is one place.
const CONTRIBUTION_REWARDS = [
  {fromRank: 1, toRank: 1, gold: 0, gem: 50},
  {fromRank: 2, toRank: 2, gold: 0, gem: 25},
  {fromRank: 3, toRank: 3, gold: 0, gem: 25},
  {fromRank: 4, toRank: 10, gold: 8000, gem: 0},
  {fromRank: 11, toRank: 60, gold: 4000, gem: 0},
];
// The points of a boss round, by the clan's place in its damage (a clan that dealt none gets none).
const ROUND_POINTS = [3, 2, 1];

module.exports = {
  RUNES, RUNE_VALUES, leagueOf, seasonRewardOf, COLLECTION_LEVELS, WAR_DAY_REWARDS, RANK_REWARDS,
  CONTRIBUTION_REWARDS, ROUND_POINTS,
};
