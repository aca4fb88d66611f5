// Logging in. A player's code and social ids are public, so they open nothing: only a token or a
// device id does.
'use strict';
const crypto = require('node:crypto');
const {AccountRequests, HourlyAllowance, TOO_MANY_ACCOUNTS} = require('../lib/allowances');
const {languageOf} = require('../lib/languages');
const {withFields} = require('../lib/records');
const {Status} = require('../lib/session');
const {bytesUpTo, int, playerName, text, textUpTo} = require('../lib/shape');

const NOT_LOGGED_IN = 1;
const TOKEN_INVALID = 2;
const HAS_CONNECTED_BEFORE = 2;
// The choice that a game which signs in to another account makes: it keeps its own saved game.
const KEEPS_OWN_SAVE = 1;
const DEPARTURES_PER_COMMIT = 25;
// A link asked for by a game whose first login was refused, or with a social sign-in that is not valid.
const NO_ACCOUNT_TO_LINK = 'This game has no pilot on the server yet: try again later.';
const SIGN_IN_AGAIN = 'The social sign-in is not valid: sign in again.';

// There is no address to locate on one machine; the flag of the game's language stands in.
function countryOf(session) {
  const flag = String(session.query.language_alpha2 ?? '').slice(0, 2);
  return /^[A-Z]{2}$/.test(flag) ? flag : 'US';
}

// A game sends its awaited purchases again after it logs in with its token, so their answers are kept by it:
// a key that tells one token from another and opens nothing.
const purchaserOf = (token) => crypto.createHash('sha256').update(`purchaser ${token}`).digest('hex').slice(0, 16);
// A device logs in by its id under a new token each time, with the same saved game: what its game has given up
// is known by the device, as a key that opens nothing.
const deviceKeyOf = (deviceId) => crypto.createHash('sha256').update(`device ${deviceId}`).digest('hex').slice(0, 16);

module.exports = (server) => {
  const {accounts, db, calendar, settings} = server;
  const creations = new HourlyAllowance(db, 'account_creations', calendar, () => settings.accountsPerAddressPerHour);
  const requests = new AccountRequests(db, 'account_requests');

  // A new token for the device that named its id: the purchases key of the game that logs in with it.
  function deviceToken(code, deviceId) {
    const token = accounts.issueToken(code);
    if (deviceId.trim() !== '') server.purchases.deviceToken(code, deviceKeyOf(deviceId), purchaserOf(token));
    return token;
  }

  // A new token for the game of this connection, which it logs in with from then on, as the same game: the
  // game of its login, and that of its device (`deviceId`, where the request names it, else the one that this
  // connection found the account by), which a game that found its account by that id is, before it logs in.
  function renewedToken(session, code, deviceId = '') {
    const token = accounts.issueToken(code);
    server.purchases.renewedToken(code, session.purchaser ?? '', purchaserOf(token));
    const shown = session.provenDevice?.code === code ? session.provenDevice.device : undefined;
    const device = deviceId.trim() !== '' ? deviceKeyOf(deviceId) : shown;
    if (device) server.purchases.deviceToken(code, device, purchaserOf(token));
    return token;
  }

  // The account that this request made, if it still stands.
  function madeBy(requestId) {
    const code = Number(requests.accountOf(requestId));
    return Number.isSafeInteger(code) && accounts.exists(code) ? code : undefined;
  }

  // A new account, unless its address has made its share this hour.
  function createAccount(session) {
    if (!creations.take(session.address)) {
      server.log(`refusing new accounts to ${session.address}: it made ${settings.accountsPerAddressPerHour} this hour`, session.address);
      return undefined;
    }
    return accounts.create(countryOf(session));
  }

  // Sessions are never resumed: a fresh login always compares the two saved games.
  server.on('connect', (session) => session.send('session_information', {state: NOT_LOGGED_IN}));

  // The times that players left, stored together: a commit of its own for each would hold the thread for
  // seconds when thousands leave at once, as when a network drops them all, and so would one commit for all,
  // since each write copies the player's whole row, saved game and all. They are stored from the next turn of
  // the loop on, DEPARTURES_PER_COMMIT a turn, and all before the database closes.
  const departed = new Map();
  function storeDepartures(most = DEPARTURES_PER_COMMIT) {
    if (!db.open) return;
    const times = [...departed].slice(0, most);
    for (const [code] of times) departed.delete(code);
    server.transaction(() => {
      for (const [code, time] of times) accounts.update(code, {lastDisconnectedDate: time});
    })();
    if (departed.size > 0) setImmediate(storeDepartures);
  }
  server.on('disconnect', ({code}) => {
    if (!code) return;
    if (departed.size === 0) setImmediate(storeDepartures);
    departed.set(code, server.calendar.now());
  });
  server.on('close', () => {
    while (departed.size > 0 && db.open) storeDepartures();
  });

  // The language that the player picks as he plays: the server's words reach him in it from then on.
  server.handleGuest('change_language', {language: textUpTo(16)}, (session, {language}) => {
    session.language = languageOf(language);
  }, {answers: false, stored: false});

  server.handleGuest('validate_token', {token: text, code: text, sequence: int}, (session, request) => {
    const code = accounts.codeOfToken(request.token);
    if (!code || String(code) !== request.code) return {status: TOKEN_INVALID};
    // The game holds its token, and keeps no request that made its account.
    requests.forget(code);
    server.logIn(session, code);
    session.purchaser = purchaserOf(request.token);
    session.device = session.provenDevice?.code === code ? session.provenDevice.device : '';
    server.purchases.loggedIn(code, session.purchaser);
    const player = accounts.profile(code);
    const told = server.purchases.sequenceFor(code, session.purchaser, accounts.get(code).sequence, request.sequence);
    session.savedAtLogin = request.sequence > told ? request.sequence : 0;
    session.uploaded = false;
    // A game whose own save is not the newer takes the copy.
    if (session.savedAtLogin === 0) server.emit('copyTaken', session);
    return {
      player,
      sequence: told,
      facebookConnected: player.facebookId !== '',
      appCenterConnected: player.appCenterId !== '',
      // The game keeps its own rotating values where they are of this rotation.
      rotateId: server.rotationHeld(code),
    };
  });

  server.handleGuest('validate_device_id', {deviceId: text}, (session, {deviceId}) => {
    const code = accounts.codeOfDevice(deviceId);
    if (!code) return {};
    session.provenCode = code;
    session.provenDevice = {code, device: deviceKeyOf(deviceId)};
    // As at a token login: a copy taken here that names no rotation is of the one that its values are of.
    const rotateId = server.rotationHeld(code);
    return {token: deviceToken(code, deviceId), player: accounts.profile(code), sequence: accounts.get(code).sequence, rotateId};
  });

  // A game without a device id names its request (`requestId`, which older games do not send): sent again after
  // its answer was lost, it is given the account made then.
  server.handleGuest('get_token', {deviceId: text, requestId: bytesUpTo(64)}, (session, {deviceId, requestId}) => {
    const known = accounts.codeOfDevice(deviceId) ?? madeBy(requestId);
    const code = known ?? createAccount(session);
    // Without words the game could only fall silent, its new player kept offline and not told why.
    if (!code) return {status: Status.ERROR, message: TOO_MANY_ACCOUNTS};
    // A known account was named and bound when it was made: binding its device again would only write its row anew.
    if (!known) {
      requests.note(requestId, code);
      accounts.bindDevice(code, deviceId);
    }
    // The connection takes the account only once its token is stored: a sign-in undone leaves it on none.
    const token = deviceToken(code, deviceId);
    server.logIn(session, code);
    session.purchaser = purchaserOf(token);
    session.device = deviceId.trim() !== '' ? deviceKeyOf(deviceId) : '';
    // As at a token login: a new account's values name the rotation that they are of from its first session.
    return {token, code: String(code), rotateId: server.rotationHeld(code)};
  });

  // The game names its device's id at each login.
  server.handle('update_device_id', {deviceId: text}, ({code}, {deviceId}) => {
    if (!accounts.bindDevice(code, deviceId)) return {status: Status.ERROR};
    server.purchases.deviceNamed(code, deviceKeyOf(deviceId));
    return {status: Status.SUCCESS};
  });

  // The social ids that a request names and that this connection has proven: by signing in to the test
  // social network, or by the token that the request carries. The game may send "id,otherId".
  function provenSocialId(session, ids, socialToken) {
    const fromToken = server.social.idOfToken(socialToken);
    return ids.split(',').find((id) => id !== '' && (session.socialIds.has(id) || id === fromToken));
  }

  const ownerOfSocialId = db.prepare('SELECT code FROM accounts WHERE facebookId = ?').pluck();

  // Which account holds a social identity; asked before linking, so that the player can take it over.
  server.handleGuest('validate_facebook_id', {facebookId: text, facebookToken: text}, (session, request) => {
    const id = provenSocialId(session, request.facebookId, request.facebookToken);
    const owner = id && ownerOfSocialId.get(id);
    if (!owner) return {};
    // As at a token login: the copy, taken here, that names no rotation is of the one that its values are of.
    return {player: accounts.profile(owner), sequence: accounts.get(owner).sequence, countSwitchDevice: 0,
      rotateId: server.rotationHeld(owner)};
  });

  // Links the social identity whose token the request carries. When another account holds it already, this
  // device takes that account over: with that account's saved game (dataSyncType 2) or with its own, which
  // its next upload brings (1).
  server.handleGuest(
    'facebook_connect',
    {dataSyncType: int, facebookToken: text, facebookId: text, name: text, deviceId: text},
    (session, request) => {
      const code = session.provenCode;
      const id = server.social.idOfToken(request.facebookToken);
      // Without words the game could only fall silent, its player left to think the account linked.
      if (!code) return {status: Status.ERROR, message: NO_ACCOUNT_TO_LINK};
      if (!id || !request.facebookId.split(',').includes(id)) return {status: Status.ERROR, message: SIGN_IN_AGAIN};
      session.socialIds.add(id);
      const owner = ownerOfSocialId.get(id);
      if (owner && owner !== code) {
        // As at get_token: a takeover undone leaves the connection on its own account.
        accounts.bindDevice(owner, request.deviceId);
        const token = deviceToken(owner, request.deviceId);
        server.logIn(session, owner);
        session.purchaser = purchaserOf(token);
        session.device = request.deviceId.trim() !== '' ? deviceKeyOf(request.deviceId) : '';
        if (request.dataSyncType === KEEPS_OWN_SAVE) server.keepsOwnSave(owner, session);
        return {token, player: accounts.profile(owner)};
      }
      const account = accounts.get(code);
      if (account.facebookId && account.facebookId !== id) {
        return {status: HAS_CONNECTED_BEFORE, message: 'This pilot is linked to another social account already.'};
      }
      const socialName = server.social.account(id).name;
      // A link that stands already changes no one's social friends, so it leaves the others' profiles ready.
      const link = account.facebookId === id ? {} : {facebookId: id};
      accounts.update(code, withFields(link, {name: account.name || playerName(request.name) || socialName}));
      return {token: renewedToken(session, code, request.deviceId), player: accounts.profile(code)};
    },
  );

  // The platform's game service is only a stand-in here: nothing can verify its ids, so an id never yields
  // a player, and one is linked only to the account that this connection has proven and only when free.
  server.handleGuest('validate_app_center_id', {}, () => ({}));
  const ownerOfServiceId = db.prepare('SELECT code FROM accounts WHERE appCenterId = ?').pluck();
  server.handleGuest('app_center_connect', {appCenterId: text, name: text}, (session, {appCenterId, name}) => {
    const code = session.provenCode;
    if (!code) return {status: Status.ERROR, message: NO_ACCOUNT_TO_LINK};
    if (appCenterId === '' || (ownerOfServiceId.get(appCenterId) ?? code) !== code) {
      return {status: Status.ERROR, message: 'That game-service account is linked to another pilot.'};
    }
    accounts.update(code, {appCenterId, name: accounts.get(code).name || playerName(name) || ''});
    return {token: renewedToken(session, code), player: accounts.profile(code)};
  });
};
