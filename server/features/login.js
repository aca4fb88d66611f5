// Logging in. A player's code and social ids are public, so they open nothing: only a token or a
// device id does.
'use strict';
const {Status} = require('../lib/session');
const {text} = require('../lib/shape');

const NOT_LOGGED_IN = 1;
const TOKEN_INVALID = 2;

// There is no address to locate on one machine; the flag of the game's language stands in.
function countryOf(session) {
  const flag = String(session.query.language_alpha2 ?? '').slice(0, 2);
  return /^[A-Z]{2}$/.test(flag) ? flag : 'US';
}

const HOUR_MS = 60 * 60 * 1000;

module.exports = (server) => {
  const {accounts, db, calendar, settings} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS account_creations (address TEXT NOT NULL, time INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS account_creations_of_address ON account_creations (address, time);`);
  const createdSince = db
    .prepare('SELECT count(*) FROM account_creations WHERE address = ? AND time > ? AND time <= ?')
    .pluck();
  const noteCreation = db.prepare('INSERT INTO account_creations VALUES (?, ?)');
  const forgetCreations = db.prepare('DELETE FROM account_creations WHERE time <= ?');
  // Only the log remembers, so that a refused flood writes one line.
  const refusalLogged = new Set();

  // A new account, unless its address has made its share this hour.
  function createAccount(session) {
    const now = calendar.now();
    forgetCreations.run(now - HOUR_MS);
    if (createdSince.get(session.address, now - HOUR_MS, now) >= settings.accountsPerAddressPerHour) {
      if (!refusalLogged.has(session.address)) {
        console.error(`refusing new accounts to ${session.address}: it made ${settings.accountsPerAddressPerHour} this hour`);
      }
      refusalLogged.add(session.address);
      return undefined;
    }
    refusalLogged.delete(session.address);
    noteCreation.run(session.address, now);
    return accounts.create(countryOf(session));
  }

  // Sessions are never resumed: a fresh login always compares the two saved games.
  server.on('connect', (session) => session.send('session_information', {state: NOT_LOGGED_IN}));

  server.on('disconnect', ({code}) => {
    if (code) accounts.update(code, {lastDisconnectedDate: server.calendar.now()});
  });

  server.handleGuest('validate_token', {token: text, code: text}, (session, request) => {
    const code = accounts.codeOfToken(request.token);
    if (!code || String(code) !== request.code) return {status: TOKEN_INVALID};
    server.logIn(session, code);
    const player = accounts.profile(code);
    return {
      player,
      sequence: accounts.get(code).sequence,
      facebookConnected: player.facebookId !== '',
      appCenterConnected: player.appCenterId !== '',
    };
  });

  server.handleGuest('validate_device_id', {deviceId: text}, (session, {deviceId}) => {
    const code = accounts.codeOfDevice(deviceId);
    if (!code) return {};
    session.provenCode = code;
    return {token: accounts.issueToken(code), player: accounts.profile(code), sequence: accounts.get(code).sequence};
  });

  server.handleGuest('get_token', {deviceId: text}, (session, {deviceId}) => {
    const code = accounts.codeOfDevice(deviceId) ?? createAccount(session);
    if (!code) return {status: Status.ERROR};
    accounts.bindDevice(code, deviceId);
    server.logIn(session, code);
    return {token: accounts.issueToken(code), code: String(code)};
  });

  server.handle('update_device_id', {deviceId: text}, ({code}, {deviceId}) => ({
    status: accounts.bindDevice(code, deviceId) ? Status.SUCCESS : Status.ERROR,
  }));

  for (const [validate, link, column] of [
    ['validate_facebook_id', 'facebook_connect', 'facebookId'],
    ['validate_app_center_id', 'app_center_connect', 'appCenterId'],
  ]) {
    // This server cannot verify a social network's token, so a social id never yields a player.
    server.handleGuest(validate, {}, () => ({}));

    const ownerOf = server.db.prepare(`SELECT code FROM accounts WHERE ${column} = ?`).pluck();
    server.handleGuest(link, {[column]: text, name: text}, ({provenCode: code}, {[column]: id, name}) => {
      if (!code || id === '' || (ownerOf.get(id) ?? code) !== code) return {status: Status.ERROR};
      accounts.update(code, {[column]: id, name: accounts.get(code).name || name});
      return {token: accounts.issueToken(code), player: accounts.profile(code)};
    });
  }
};
