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

module.exports = (server) => {
  const {accounts} = server;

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
    const code = accounts.codeOfDevice(deviceId) ?? accounts.create(countryOf(session));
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
