// Gift codes: the operator makes a code with up to three reward items, a number of uses and an end; each
// player can use a code once. Only a digest of each code is stored, the comparison takes the same time
// whatever the code, each account has a few tries a minute, and wrong codes earn the sign-in's waits for the
// account and for its address, whose wait holds only the accounts that have guessed wrong themselves, so that
// codes cannot be guessed and the others who share the address are not held for a guesser there.
'use strict';
const crypto = require('node:crypto');
const {counted} = require('../lib/counts');
const {Guesses, waitMessage} = require('../lib/allowances');
const {addMissingColumn} = require('../lib/accounts');
const {siteOf} = require('../lib/open_connections');
const {LOOPBACK_ADDRESS} = require('../lib/session');
const {UNCLAIMED_REWARD_KEYS, fitsBytes, paidRewardKey, text, textUpTo} = require('../lib/shape');

const GIFTCODE_WAS_USED = 36;
const GIFTCODE_WAS_NOT_FOUND = 37;
const GIFTCODE_EXPIRED = 38;
const GIFTCODE_USED_UP = 39;
const TOO_MANY_TRIES = 40;

const MAX_ITEMS = 3;
const CODE_PATTERN = /^[A-Za-z0-9]{6,32}$/;
const MINUTE_MS = 60 * 1000;
// The operator's note of what a code is for: the game never shows it, but every use's answer carries it.
const DESCRIPTION_BYTES = 256;
// The share of a code's uses that the players of one site (an address, an IPv6 /48) may take, at least one: taken
// first come first served alone, the thirty accounts an hour that one address makes used up a code given to the
// world, and every player of another was refused it.
const SHARE_OF_SITE = 1 / 4;
const SHARE_TAKEN = 'The players of your network have taken their share of this gift code.';

const digestOf = (code) => crypto.createHash('sha256').update(code).digest();

// The most of one item: the claim's cells show nine digits whole, grouped, in every language, and cut a tenth
// short.
const MOST_AMOUNT = 999999999;
// The uses of a code: a 32-bit count, as they were.
const MOST_USES = 2147483647;

function itemOf(option) {
  const [id, value] = option.split(':').map(Number);
  if (!Number.isInteger(id) || !Number.isInteger(value) || id <= 0 || value <= 0) {
    throw new Error(`--item ${option} is not KEY:AMOUNT`);
  }
  if (value > MOST_AMOUNT) throw new Error(`--item ${option} needs an amount from 1 to ${MOST_AMOUNT}`);
  // The claim would show it, and pay nothing.
  paidRewardKey(id, option, UNCLAIMED_REWARD_KEYS);
  return {id, item: '', value};
}

module.exports = (server) => {
  const {db, calendar, settings} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS giftcodes (
      digest BLOB PRIMARY KEY, description TEXT NOT NULL, items TEXT NOT NULL,
      usesLeft INTEGER NOT NULL, ends INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS giftcode_uses (
      digest BLOB NOT NULL REFERENCES giftcodes, code INTEGER NOT NULL, PRIMARY KEY (digest, code));
    CREATE TABLE IF NOT EXISTS giftcode_tries (
      code INTEGER PRIMARY KEY, minute INTEGER NOT NULL, tries INTEGER NOT NULL);`);
  // The site that took a use: the uses of an older server name none, and count for no site.
  addMissingColumn(db, 'giftcode_uses', 'site', "TEXT NOT NULL DEFAULT ''");
  db.exec('CREATE INDEX IF NOT EXISTS giftcode_uses_of_site ON giftcode_uses (digest, site)');

  // Every stored digest is compared in full, so the time tells nothing about which one is near.
  function find(typed) {
    const digest = digestOf(typed);
    let found;
    for (const row of db.prepare('SELECT * FROM giftcodes').all()) {
      if (crypto.timingSafeEqual(row.digest, digest)) found = row;
    }
    return found;
  }

  // The minutes of the time that passes (steadyNow), which no step of the machine's clock nor setting of the
  // calendar moves. The tries of a minute after now are of a clock since put back: they count on as this minute's.
  function isTryingTooOften(code) {
    const minute = Math.floor(calendar.steadyNow() / MINUTE_MS);
    const row = db.prepare('SELECT * FROM giftcode_tries WHERE code = ?').get(code);
    const tries = row !== undefined && row.minute >= minute ? row.tries + 1 : 1;
    db.prepare('REPLACE INTO giftcode_tries VALUES (?, ?, ?)').run(code, minute, tries);
    return tries > settings.giftcodeTriesPerMinute;
  }

  // The account guesses for itself, so its failures shut out nobody else. A found code that is not granted
  // (used, expired, used up) is no wrong guess, but forgives nothing either: only a claim does, which each
  // code gives an account once.
  const guesses = new Guesses(db, 'giftcode_failures', calendar, settings);

  server.handle('giftcode', {giftcode: textUpTo(64), action: text}, ({code, address, cameAt}, {giftcode}) => {
    if (isTryingTooOften(code)) return {status: TOO_MANY_TRIES, message: 'Too many tries. Wait a minute.'};
    const guesser = String(code);
    const wait = guesses.begin(guesser, address, code);
    if (wait > 0) {
      const waitSeconds = Math.ceil(wait / 1000);
      const message = waitMessage(wait, [
        (seconds) => `Too many wrong gift codes: try again in ${seconds} s.`,
        'Too many wrong gift codes: try again in a minute.',
        (minutes) => `Too many wrong gift codes: try again in ${minutes} minutes.`,
      ]);
      return {status: TOO_MANY_TRIES, message, waitSeconds};
    }
    let found;
    let answer;
    try {
      // A code is letters and digits: spaces around it, which a phone's keyboard leaves after a word, are none of it.
      found = find(giftcode.trim());
      answer = claim(found, code, giftcode, cameAt, address);
    } finally {
      guesses.end(guesser, address, code, found !== undefined, answer?.status === undefined);
    }
    return answer;
  }, {purchase: true});

  // The answer to a code typed by the account, and the claim of its items when it may have them. A code counts by
  // when it came (`came`, on the calendar), which a server held by others' work reads later: one typed before its
  // end is not refused as expired.
  function claim(found, code, giftcode, came = Infinity, address = LOOPBACK_ADDRESS) {
    if (!found) return {status: GIFTCODE_WAS_NOT_FOUND};
    if (Math.min(calendar.now(), came) >= found.ends) return {status: GIFTCODE_EXPIRED, message: 'This gift code has expired.'};
    if (db.prepare('SELECT 1 FROM giftcode_uses WHERE digest = ? AND code = ?').get(found.digest, code)) {
      return {status: GIFTCODE_WAS_USED};
    }
    if (found.usesLeft <= 0) return {status: GIFTCODE_USED_UP, message: 'This gift code has been used up.'};
    // The loopback is this machine, whose local games all share it.
    const site = address === LOOPBACK_ADDRESS ? '' : siteOf(address);
    if (site !== '') {
      const taken = db.prepare('SELECT count(*) FROM giftcode_uses WHERE digest = ? AND site = ?').pluck();
      const uses = found.usesLeft + db.prepare('SELECT count(*) FROM giftcode_uses WHERE digest = ?').pluck().get(found.digest);
      if (taken.get(found.digest, site) >= Math.max(1, Math.floor(uses * SHARE_OF_SITE))) return {status: GIFTCODE_USED_UP, message: SHARE_TAKEN};
    }
    db.prepare('INSERT INTO giftcode_uses (digest, code, site) VALUES (?, ?, ?)').run(found.digest, code, site);
    db.prepare('UPDATE giftcodes SET usesLeft = usesLeft - 1 WHERE digest = ?').run(found.digest);
    return {action: 'check', data: {code: giftcode, desc: found.description, items: JSON.parse(found.items)}};
  }

  server.command('giftcode', ({text: giftcode, item = [], uses = '1', until, desc = ''}) => {
    if (!CODE_PATTERN.test(giftcode)) throw new Error('a gift code is 6 to 32 letters and digits');
    if (item.length === 0 || item.length > MAX_ITEMS) throw new Error(`a gift code has 1 to ${MAX_ITEMS} --item KEY:AMOUNT`);
    const ends = until === undefined ? Number.MAX_SAFE_INTEGER : Date.parse(until);
    if (Number.isNaN(ends)) throw new Error('--until is a local time such as 2030-01-31T23:59:00');
    if (!fitsBytes(desc, DESCRIPTION_BYTES)) throw new Error(`--desc holds at most ${DESCRIPTION_BYTES} bytes, which every use's answer carries`);
    const usesLeft = Number(uses);
    if (!Number.isInteger(usesLeft) || usesLeft < 1 || usesLeft > MOST_USES) throw new Error(`--uses is a number of 1 or more, at most ${MOST_USES}`);
    if (find(giftcode)) throw new Error('that gift code exists already');
    db.prepare('INSERT INTO giftcodes VALUES (?, ?, ?, ?, ?)').run(
      digestOf(giftcode), desc, JSON.stringify(item.map(itemOf)), usesLeft, ends);
    return `gift code made for ${counted(usesLeft, 'player')}`;
  });
};
