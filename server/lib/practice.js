// Practice pilots: generated players who fill the boards, friend suggestions and profiles of a world that
// would otherwise be empty. They are ordinary accounts with practice = 1, so that every list finds them,
// and their saved games have the shape of the game's own upload, so that profiles show their ships,
// ranks and engines. The same seed always gives the same pilots.
'use strict';
const crypto = require('node:crypto');
const TEMPLATE = require('./practice_save.json');
const {withFields} = require('./records');
const {writeJson} = require('./wire');
const {UNFLOWN_SHIPS} = require('./ships');

const LEVELS = 126;
const STARS_PER_LEVEL = 3;
const DEVICE_LEVEL_CAP = 240;
const ENGINE_SLOTS = 100;
const ENGINE_TYPES = 6;
const ENGINE_VARIANTS = 3;
const LEAGUES = ['BRONZE', 'SILVER', 'GOLD', 'PLATINUM', 'DIAMOND', 'MASTER', 'CHALLENGER', 'LEGEND'];
// A league's name is its division, which the game shows after the league's own title.
const DIVISIONS = ['III', 'II', 'I'];

// The first rank of each device, and the campaign level that unlocks it (0: bought or won instead).
const SHIPS = {beginRank: [1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3], unlockLevel: [0, 5, 14, 0, 0, 0, 28, 0, 0, 56, 0, 0]};
const WINGMEN = {beginRank: [1, 1, 1, 1, 2, 2, 2, 2, 2], unlockLevel: [0, 4, 12, 21, 0, 35, 0, 0, 0]};
const WINGS = {beginRank: [1, 1, 1, 2, 2], unlockLevel: [35, 49, 63, 0, 0]};
const TOP_SHIP_RANK = 13;
const TOP_SUPPORT_RANK = 7;

const COUNTRIES = [
  'US', 'GB', 'DE', 'FR', 'ES', 'IT', 'BR', 'MX', 'AR', 'CA', 'JP', 'KR', 'CN', 'IN', 'ID', 'VN', 'TH', 'PH',
  'RU', 'PL', 'TR', 'SE', 'NO', 'NL', 'AU', 'EG', 'NG', 'ZA', 'SA', 'PT', 'CL', 'CO', 'UA', 'MY',
];
const GIVEN = [
  'Ava', 'Bram', 'Cleo', 'Dario', 'Esme', 'Felix', 'Greta', 'Hugo', 'Ines', 'Jonas', 'Kira', 'Leon', 'Mira',
  'Nico', 'Oona', 'Pavel', 'Quinn', 'Rosa', 'Sami', 'Tara', 'Umar', 'Vera', 'Wren', 'Xavi', 'Yuki', 'Zane',
  'Aiko', 'Bao', 'Chen', 'Dina', 'Emre', 'Farah', 'Goran', 'Hana', 'Ivo', 'Jade', 'Kofi', 'Lina', 'Malik',
  'Nadia', 'Omar', 'Priya', 'Rafa', 'Sven', 'Tomas', 'Uma', 'Vik', 'Yara',
];
const HANDLE_START = ['Star', 'Nova', 'Void', 'Comet', 'Ion', 'Nebula', 'Astro', 'Solar', 'Quasar', 'Orbit', 'Pulse', 'Zero'];
const HANDLE_END = ['Fox', 'Rider', 'Hawk', 'Blade', 'Wolf', 'Ace', 'Storm', 'Viper', 'Falcon', 'Drift', 'Ghost', 'Lynx'];

// A small generator whose whole state comes from a text, so that each pilot has its own stream.
class SeededRandom {
  #state;

  constructor(seedText) {
    this.#state = crypto.createHash('sha256').update(seedText).digest().readUInt32LE(0) || 1;
  }

  // In [0, 1).
  next() {
    // xorshift32
    let x = this.#state;
    x ^= x << 13;
    x ^= x >>> 17;
    x ^= x << 5;
    this.#state = x >>> 0;
    return this.#state / 2 ** 32;
  }

  // An integer in [low, high].
  between(low, high) {
    return low + Math.floor(this.next() * (high - low + 1));
  }

  pick(list) {
    return list[Math.floor(this.next() * list.length)];
  }

  chance(probability) {
    return this.next() < probability;
  }
}

function pilotName(random) {
  if (random.chance(0.5)) return `${random.pick(GIVEN)}${random.chance(0.5) ? random.between(1, 99) : ''}`;
  return `${random.pick(HANDLE_START)}${random.pick(HANDLE_END)}${random.chance(0.4) ? random.between(1, 999) : ''}`;
}

// Stars of each level up to the highest unlocked one, which is not yet played: three flags a level.
function campaignStars(random, highest, skill) {
  const stars = [];
  for (let level = 1; level <= highest; level++) {
    const played = level < highest;
    for (let star = 0; star < STARS_PER_LEVEL; star++) stars.push(played && (star === 0 || random.chance(0.4 + skill / 2)) ? 1 : 0);
  }
  return stars;
}

const sum = (list) => list.reduce((total, value) => total + value, 0);

// As the game computes it: for each difficulty three digits of the next level, then three of the stars.
function levelValue(highestLevels, starLists) {
  let value = 0n;
  highestLevels.forEach((highest, at) => {
    value = (value * 1000n + BigInt(highest)) * 1000n + BigInt(sum(starLists[at]));
  });
  return value;
}

// Ownership, level and rank of each device of one kind.
function devices(random, kind, campaignLevel, skill, topRank, unflown = []) {
  const owned = kind.beginRank.map((begin, at) => {
    const type = at + 1;
    if (unflown.includes(type)) return 0;
    if (type === 1) return 1;
    const unlock = kind.unlockLevel[at];
    return (unlock > 0 ? campaignLevel > unlock && random.chance(0.85) : random.chance(skill * 0.6)) ? 1 : 0;
  });
  const levels = owned.map((has) => (has ? random.between(1, Math.max(1, Math.round(DEVICE_LEVEL_CAP * skill))) : 0));
  const ranks = kind.beginRank.map((begin, at) =>
    owned[at] ? Math.min(topRank, begin + random.between(0, Math.round(skill * (topRank - begin)))) : begin,
  );
  return {owned, levels, ranks};
}

const ownedTypes = (owned) => owned.flatMap((has, at) => (has ? [at + 1] : []));

function engines(random, skill) {
  const lists = [];
  const chosen = [];
  for (let type = 1; type <= ENGINE_TYPES; type++) {
    const count = random.chance(0.2 + skill) ? random.between(1, 2 + Math.round(skill * 6)) : 0;
    const list = Array(ENGINE_SLOTS).fill('');
    for (let slot = 1; slot <= count; slot++) {
      const id = type + ENGINE_TYPES * random.between(0, ENGINE_VARIANTS - 1);
      const star = random.between(1, Math.max(1, Math.round(10 * skill)));
      const rarity = random.between(1, Math.max(1, Math.round(5 * skill)));
      list[slot - 1] = `${id}_${star}_${rarity}_${slot}_${type}`;
    }
    lists.push(list);
    chosen.push(count > 0 ? random.between(1, count) : 0);
  }
  return {lists, chosen};
}

function league(random, skill) {
  const rank = Math.min(LEAGUES.length - 1, Math.floor(skill * LEAGUES.length * random.between(70, 110) / 100));
  const medal = random.between(0, 5);
  const exp = random.between(0, 99);
  const elo = 900 + rank * 150 + random.between(0, 149);
  return {code: LEAGUES[rank], name: DIVISIONS[Math.floor((exp * DIVISIONS.length) / 100)], medal, exp, elo};
}

// One pilot: the account's columns, the saved game that it "uploaded", and its match figures.
function generatePilot(seed, index, now) {
  const random = new SeededRandom(`${seed}/${index}`);
  // Most pilots are casual, a few are strong.
  const skill = random.next() ** 1.6;
  const normal = Math.min(LEVELS, 1 + Math.round(skill * (LEVELS - 1) * random.between(80, 100) / 100));
  const hard = normal > 10 ? random.between(1, Math.max(1, Math.round(normal * skill))) : 1;
  const hell = hard > 10 ? random.between(1, Math.max(1, Math.round(hard * skill))) : 1;
  const highest = [normal, hard, hell];
  const stars = highest.map((level) => campaignStars(random, level, skill));

  const ships = devices(random, SHIPS, normal, skill, TOP_SHIP_RANK, UNFLOWN_SHIPS);
  const wingmen = devices(random, WINGMEN, normal, skill, TOP_SUPPORT_RANK);
  const wings = devices(random, WINGS, normal, skill, TOP_SUPPORT_RANK);
  const {lists: engineLists, chosen: chosenEngines} = engines(random, skill);
  const shipTypes = ownedTypes(ships.owned);
  const wingmanTypes = ownedTypes(wingmen.owned);
  const wingTypes = ownedTypes(wings.owned);

  const data = {
    ...TEMPLATE,
    currentLevel3Mode: highest,
    listAirCraft: ships.owned,
    listLevelPlane: ships.levels,
    listRankPlane: ships.ranks,
    listWingman: wingmen.owned,
    listLevelWingmanNew: wingmen.levels,
    listRankWingman: wingmen.ranks,
    listWing: wings.owned,
    listLevelWing: wings.levels,
    listRankWing: wings.ranks,
    selectedShip: random.pick(shipTypes),
    selectedShipTournament: random.pick(shipTypes),
    selectedLeftWingman: random.pick(wingmanTypes),
    selectedRightWingman: random.pick(wingmanTypes),
    selectedWing: wingTypes.length > 0 ? random.pick(wingTypes) : 0,
    starsNormal: stars[0],
    starsHard: stars[1],
    starsHell: stars[2],
    chosenEngines,
    ...Object.fromEntries(engineLists.map((list, at) => [`listEnginesType${at + 1}`, list])),
    maxPointEndless: Math.round(skill * random.between(20000, 400000)),
    highestWaveEndless: Math.round(skill * random.between(10, 120)),
    numberEnemyKilled: Math.round(normal * random.between(40, 120)),
    numberBossKilled: Math.floor(normal / 7),
    isClaimWelcomeGift: 1,
  };

  const wins = Math.round(skill * random.between(0, 400));
  const createDate = now - random.between(2, 400) * 24 * 3600 * 1000;
  const pvp2vs2Wins = Math.round(skill * random.between(0, 120));
  return {
    account: {
      name: pilotName(random),
      country: random.pick(COUNTRIES),
      createDate,
      lastUpdate: createDate + random.between(1, 48) * 3600 * 1000,
      lastDisconnectedDate: now - random.between(1, 72) * 3600 * 1000,
      save: writeJson({
        avatar: '',
        canReceiveNotify: 1,
        gold: random.between(500, 20000 + Math.round(skill * 500000)),
        diamond: random.between(0, 200 + Math.round(skill * 5000)),
        energy: random.between(0, 200),
        vip: random.chance(skill) ? random.between(0, 20000) : 0,
        endlessValue: data.maxPointEndless,
        levelValue: levelValue(highest, stars),
        data: JSON.stringify(data),
      }),
    },
    figures: {
      win: wins,
      lose: Math.round(wins * random.between(40, 140) / 100) + random.between(0, 20),
      medal: Math.round(skill * random.between(0, 60)),
      playerLevel: league(random, skill),
      megaPlayerLevel: league(random, skill),
      pvp2vs2PlayerLevel: league(random, skill),
      pvP2vs2SeasonData: {
        chestName: LEAGUES[Math.min(4, Math.floor(skill * 5))],
        score: Math.round(skill * random.between(0, 3000)),
        win: pvp2vs2Wins,
        lose: Math.round(pvp2vs2Wins * random.between(50, 130) / 100),
      },
    },
    random,
  };
}

class PracticePilots {
  #db;
  #codes;
  // Each pilot's figures as stored, by code: the boards' orders ask for every player's at each of their
  // passes, a pilot or not, some eight hundred reads a second at 4,000 players. Read again once the pilots
  // are made or removed.
  #figuresKept;

  constructor(db) {
    this.#db = db;
    db.exec(`
      CREATE TABLE IF NOT EXISTS practice_pilots (
        code INTEGER PRIMARY KEY REFERENCES accounts,
        number INTEGER NOT NULL UNIQUE,
        figures TEXT NOT NULL)`);
    this.#codes = db.prepare('SELECT code FROM practice_pilots ORDER BY number').pluck();
    this.#keepFigures();
  }

  // Creates the pilots that are missing, so that a larger count adds to those already made.
  populate(count, seed, calendar) {
    const have = this.#db.prepare('SELECT count(*) FROM practice_pilots').pluck().get();
    if (have >= count) return 0;
    const taken = this.#db.prepare('SELECT 1 FROM accounts WHERE code = ?').pluck();
    const addAccount = this.#db.prepare(`
      INSERT INTO accounts (code, name, country, save, sequence, createDate, lastUpdate, lastDisconnectedDate, practice)
      VALUES (@code, @name, @country, @save, 1, @createDate, @lastUpdate, @lastDisconnectedDate, 1)`);
    const addPilot = this.#db.prepare('INSERT INTO practice_pilots VALUES (?, ?, ?)');
    const names = new Set(this.#db.prepare('SELECT name FROM accounts').pluck().all());
    this.#db.transaction(() => {
      for (let number = have; number < count; number++) {
        const {account, figures, random} = generatePilot(seed, number, calendar.now());
        let code;
        do code = random.between(100000, 2147483647);
        while (taken.get(code));
        let name = account.name;
        while (names.has(name)) name = `${account.name}${random.between(2, 99)}`;
        names.add(name);
        addAccount.run(withFields(account, {name, code}));
        addPilot.run(code, number, JSON.stringify(figures));
      }
    })();
    this.#keepFigures();
    return count - have;
  }

  // Removes every pilot. `forget(codes)` first lets the features drop what they keep of them; when one
  // has kept something all the same, the pilots stay, and the log says why.
  remove(forget) {
    const codes = this.codes();
    if (codes.length === 0) return 0;
    try {
      this.#db.transaction(() => {
        forget(codes);
        this.#db.exec('DELETE FROM practice_pilots; DELETE FROM accounts WHERE practice = 1');
      })();
    } catch (error) {
      console.error(`the practice pilots stay: ${error.message}`);
      return 0;
    } finally {
      this.#keepFigures();
    }
    return codes.length;
  }

  codes() {
    return this.#codes.all();
  }

  isPilot(code) {
    return this.#figuresOf(code) !== undefined;
  }

  // Their wins, leagues and 2v2 season, which no match has made: features that keep these for real players
  // start the pilots from here.
  figures(code) {
    const text = this.#figuresOf(code);
    return text === undefined ? undefined : JSON.parse(text);
  }

  #figuresOf(code) {
    return this.#figuresKept.get(Number(code));
  }

  #keepFigures() {
    this.#figuresKept = new Map(this.#db.prepare('SELECT code, figures FROM practice_pilots').raw().all());
  }
}

module.exports = {PracticePilots, SeededRandom, generatePilot};
