// What one key (a network address, a name) may do, counted in the database, so that a restart forgives nothing,
// by the calendar's steady clock (steadyNow), so that no step of the machine's clock nor setting of the calendar
// forgives anything or ends a wait. What was counted after its now is of a clock since put back, as across a
// restart: it counts as of now, so that a set back forgives nothing either.
'use strict';
const crypto = require('node:crypto');
const {grouped} = require('./languages');
const {SHARES_OF_SITE, siteOf} = require('./open_connections');
const {LOOPBACK_ADDRESS} = require('./session');

const HOUR_MS = 60 * 60 * 1000;

// At most `perHour()` of a thing for each key in any hour: accounts made from one address, and a few times as
// many from its network.
class HourlyAllowance {
  #calendar;
  #perHour;
  #statements;

  // `table` is a name of the feature's code, never of a request.
  constructor(db, table, calendar, perHour) {
    this.#calendar = calendar;
    this.#perHour = perHour;
    db.exec(`
      CREATE TABLE IF NOT EXISTS ${table} (address TEXT NOT NULL, time INTEGER NOT NULL);
      CREATE INDEX IF NOT EXISTS ${table}_of_address ON ${table} (address, time);
      CREATE INDEX IF NOT EXISTS ${table}_by_time ON ${table} (time);`);
    this.#statements = {
      since: db.prepare(`SELECT count(*) FROM ${table} WHERE address = ? AND time > ?`).pluck(),
      note: db.prepare(`INSERT INTO ${table} VALUES (?, ?)`),
      forget: db.prepare(`DELETE FROM ${table} WHERE time <= ?`),
      moveBack: db.prepare(`UPDATE ${table} SET time = @now WHERE time > @now`),
    };
  }

  // Counts one for `key` and returns true, or returns false when the key has had its share this hour.
  take(key) {
    const now = this.#calendar.steadyNow();
    // A thing done after now is one of a clock since put back (the machine's across a restart, or a test's
    // calendar): it counts from now, for an hour, rather than being left out of the hour and giving its share again.
    this.#statements.moveBack.run({now});
    this.#statements.forget.run(now - HOUR_MS);
    const network = siteOf(key);
    const counted = network === key ? [[key, 1]] : [[key, 1], [network, SHARES_OF_SITE]];
    if (counted.some(([one, shares]) => this.#statements.since.get(one, now - HOUR_MS) >= shares * this.#perHour())) return false;
    for (const [one] of counted) this.#statements.note.run(one, now);
    return true;
  }
}

// The accounts made at the request of a login that names itself with an id of its own: a game that has no device
// id, and whose answer was lost, asks again with the same id and is given the account made then, where it would
// have been made a second one (or refused one, past the hour's share). A game keeps its id until its token comes,
// however long it stays offline, so a request is kept by no clock: it goes once the account's game has logged in
// with a token, which it then holds, and with its account. The id opens that account as a token would, so only its
// hash is kept; an account has one at most.
class AccountRequests {
  #statements;

  // `table` is a name of the feature's code, never of a request.
  constructor(db, table) {
    db.exec(`
      CREATE TABLE IF NOT EXISTS ${table} (hash TEXT PRIMARY KEY, account TEXT NOT NULL, time INTEGER NOT NULL);
      CREATE INDEX IF NOT EXISTS ${table}_of_account ON ${table} (account);`);
    // The rows' times, of an hour that forgot them, are no longer read.
    db.exec(`DROP INDEX IF EXISTS ${table}_by_time`);
    this.#statements = {
      account: db.prepare(`SELECT account FROM ${table} WHERE hash = ?`).pluck(),
      note: db.prepare(`REPLACE INTO ${table} VALUES (?, ?, 0)`),
      forget: db.prepare(`DELETE FROM ${table} WHERE account = ?`),
    };
  }

  // The account made for this request id, as it was noted, if any. An empty id, of an older game, names none.
  accountOf(id) {
    if (id === '') return undefined;
    return this.#statements.account.get(hashOf(id)) ?? undefined;
  }

  note(id, account) {
    if (id !== '') this.#statements.note.run(hashOf(id), String(account));
  }

  // The account's game has logged in with a token, or the account is gone: its request names it no more.
  forget(account) {
    this.#statements.forget.run(String(account));
  }
}
const hashOf = (id) => crypto.createHash('sha256').update(id).digest('hex');

// Failures of each key, and the wait that they earn: the first `free` cost nothing, each later one doubles
// the wait from `firstSeconds` up to `longestSeconds`, and a key that has not failed for `forgetSeconds`
// starts again. Attempts that are still running count as failures of this moment, so that attempts made
// in parallel are all counted.
class FailureDelays {
  #calendar;
  #rules;
  #statements;
  // Attempts under way by "kind key": as many as the connections that wait for an answer.
  #running = new Map();

  // `rules()` returns, for each kind of key, {free, firstSeconds, longestSeconds, forgetSeconds}.
  constructor(db, table, calendar, rules) {
    this.#calendar = calendar;
    this.#rules = rules;
    db.exec(`
      CREATE TABLE IF NOT EXISTS ${table} (
        kind TEXT NOT NULL, key TEXT NOT NULL, failures INTEGER NOT NULL, time INTEGER NOT NULL,
        PRIMARY KEY (kind, key));
      CREATE INDEX IF NOT EXISTS ${table}_by_time ON ${table} (time);`);
    this.#statements = {
      get: db.prepare(`SELECT failures, time FROM ${table} WHERE kind = ? AND key = ?`),
      fail: db.prepare(`INSERT INTO ${table} VALUES (?, ?, 1, ?)
        ON CONFLICT DO UPDATE SET failures = failures + 1, time = excluded.time`),
      forgive: db.prepare(`DELETE FROM ${table} WHERE kind = ? AND key = ?`),
      moveBack: db.prepare(`UPDATE ${table} SET time = ? WHERE kind = ? AND key = ?`),
      forget: db.prepare(`DELETE FROM ${table} WHERE time <= ?`),
    };
  }

  // Starts an attempt of the keys (as [kind, key] pairs) and returns 0, or returns the milliseconds that
  // one of them must still wait, and starts nothing. Only the keys for which `holds([kind, key])` is true may
  // hold the attempt back; all count it.
  begin(keys, holds = () => true) {
    const now = this.#calendar.steadyNow();
    const rules = this.#rules();
    this.#statements.forget.run(now - 1000 * Math.max(...Object.values(rules).map((rule) => rule.forgetSeconds)));
    const holding = keys.filter(holds);
    const wait = Math.max(0, ...holding.map(([kind, key]) => this.#waitOf(rules[kind], kind, key, now)));
    if (wait === 0) for (const pair of keys) this.#count(pair, 1);
    return wait;
  }

  // Ends an attempt that began: a failure is counted for each key, a success forgives the kinds of
  // `forgiven`.
  end(keys, succeeded, forgiven = []) {
    const now = this.#calendar.steadyNow();
    for (const [kind, key] of keys) {
      this.#count([kind, key], -1);
      if (!succeeded) this.#statements.fail.run(kind, key, now);
      else if (forgiven.includes(kind)) this.#statements.forgive.run(kind, key);
    }
  }

  // The key's failures since it was last forgiven, within its rule's time, with its attempts under way.
  failures([kind, key]) {
    const running = this.#running.get(`${kind} ${key}`) ?? 0;
    const row = this.#statements.get.get(kind, key);
    const isRemembered = row !== undefined && this.#calendar.steadyNow() - row.time < this.#rules()[kind].forgetSeconds * 1000;
    return running + (isRemembered ? row.failures : 0);
  }

  #count([kind, key], step) {
    const name = `${kind} ${key}`;
    const running = (this.#running.get(name) ?? 0) + step;
    if (running > 0) this.#running.set(name, running);
    else this.#running.delete(name);
  }

  #waitOf({free, firstSeconds, longestSeconds, forgetSeconds}, kind, key, now) {
    const running = this.#running.get(`${kind} ${key}`) ?? 0;
    const row = this.#statements.get.get(kind, key);
    // A failure after now is one of a calendar since set back: it is moved to now, so that its wait runs from
    // there and is never longer than the longest.
    if (row && row.time > now) {
      this.#statements.moveBack.run(now, kind, key);
      row.time = now;
    }
    const stored = row && now - row.time < forgetSeconds * 1000 ? row : {failures: 0, time: now};
    const failures = stored.failures + running;
    if (failures < free) return 0;
    const seconds = Math.min(longestSeconds, firstSeconds * 2 ** Math.min(30, failures - free));
    return Math.max(0, (running > 0 ? now : stored.time) + seconds * 1000 - now);
  }
}

// The rule of FailureDelays for the attempts at a password, from the server's settings: `free` failures cost
// nothing.
const passwordWaits = (settings, free) => ({
  free,
  firstSeconds: settings.signInFirstWaitSeconds,
  longestSeconds: settings.signInLongestWaitSeconds,
  forgetSeconds: settings.signInForgetSeconds,
});

// Wrong guesses at a secret (a password, a room's, a gift code), which earn the sign-in's waits for the guesser,
// for its address at all, and for an IPv6 /64's /48, whose many /64s would each have an address's free
// failures, at a few addresses' share (an IPv4 address counts alone, siteOf). The guesser is whoever may be shut
// out without harm to another: the address with the name or room that it guesses at, or the account that
// guesses for itself; never a name or room alone, so that a stranger's guesses cannot shut out the one who
// knows the secret. A guess made by an account (the one that the connection is logged in to) is noted for it
// too, and the address's wait holds only an account that has guessed wrong itself more than a mistype: the
// honest players of an address that others share (a school's) do not wait for one who guesses there, nor for
// their own mistype, and each of the guesser's accounts, which an address makes only so many an hour, has
// two guesses past the address's free failures. The loopback is no
// address that guesses: it is this machine, whose local games all share it, so one player's wrong codes would
// shut out every other; each of its guessers still waits for his own.
// The wrong guesses of an account that its address's wait forgives: a secret mistyped once and typed again.
const MISTYPES_FORGIVEN = 1;

class Guesses {
  #delays;

  // `settings` are the server's (signInFreeFailures for a guesser or an account, signInFreeFailuresPerAddress
  // for an address).
  constructor(db, table, calendar, settings) {
    this.#delays = new FailureDelays(db, table, calendar, () => ({
      guesser: passwordWaits(settings, settings.signInFreeFailures),
      // Which only tells whether the account has guessed wrong, and holds nothing itself.
      account: passwordWaits(settings, settings.signInFreeFailures),
      address: passwordWaits(settings, settings.signInFreeFailuresPerAddress),
      network: passwordWaits(settings, SHARES_OF_SITE * settings.signInFreeFailuresPerAddress),
    }));
  }

  // Starts a guess and returns 0, or returns the milliseconds that the guesser or the address must still wait.
  // `account` is the code of the account that guesses, if any.
  begin(guesser, address, account) {
    const keys = keysOf(guesser, address, account);
    const own = keys.find(([kind]) => kind === 'account');
    const addressHolds = own === undefined || this.#delays.failures(own) > MISTYPES_FORGIVEN;
    return this.#delays.begin(keys, ([kind]) => (kind === 'address' || kind === 'network' ? addressHolds : kind === 'guesser'));
  }

  // Ends a guess that began: a wrong one counts for all; a right one forgives the guesser, unless `forgives`
  // says otherwise, but not the account, whose right guess at its own room would forgive its wrong ones.
  end(guesser, address, account, right, forgives = right) {
    this.#delays.end(keysOf(guesser, address, account), right, forgives ? ['guesser'] : []);
  }
}

// Who guesses at `secret` (a room's key, a name's) from the connection `session`: its address with the secret,
// but on the loopback the account that the game is logged in to, if any.
const guesserOf = (session, secret) =>
  (session.address === LOOPBACK_ADDRESS && session.code ? `account ${session.code} ${secret}` : `${session.address} ${secret}`);

function keysOf(guesser, address, account) {
  if (address === LOOPBACK_ADDRESS) return [['guesser', guesser]];
  const network = siteOf(address);
  const ofAddress = [['guesser', guesser], ['address', address]];
  if (network !== address) ofAddress.push(['network', network]);
  if (account) ofAddress.push(['account', String(account)]);
  return ofAddress;
}

// A guesser's wait as his refusal says it: its seconds under a minute, else its minutes rounded up and grouped,
// where an hour read "3600 s". Each of `sentences` (in seconds, in a minute, in minutes) is whole, so that each
// language's table finds it.
function waitMessage(milliseconds, [inSeconds, inAMinute, inMinutes]) {
  const seconds = Math.ceil(milliseconds / 1000);
  if (seconds < 60) return inSeconds(seconds);
  const minutes = Math.ceil(seconds / 60);
  return minutes === 1 ? inAMinute : inMinutes(grouped(minutes));
}

// The wait of wrong passwords, a room's or a social account's.
const wrongPasswordsWait = (milliseconds) => waitMessage(milliseconds, [
  (seconds) => `Too many wrong passwords: try again in ${seconds} s.`,
  'Too many wrong passwords: try again in a minute.',
  (minutes) => `Too many wrong passwords: try again in ${minutes} minutes.`,
]);

// The refusal of an address that has made its accounts for the hour, game or social ones.
const TOO_MANY_ACCOUNTS = 'Too many accounts were made from here this hour: try again later.';

module.exports = {AccountRequests, Guesses, HourlyAllowance, TOO_MANY_ACCOUNTS, guesserOf, waitMessage, wrongPasswordsWait};
