// The server's copy of each saved game. A whole upload replaces it and sets the stored sequence; the small
// updates of single values (save_updates.js) change it in between.
'use strict';
const {BadRequest, bytesUpTo, count, int, isObject, long, playerName, record, text} = require('../lib/shape');
const {parseJson, writeJson} = require('../lib/wire');
const {LACKS_CHARGES, MOST_SEQUENCE, OVERDRAWN} = require('../lib/purchases');
const {withFields} = require('../lib/records');

// As it is stored.
const MAX_SAVE_BYTES = 256 * 1024;

function savedGame(value, name) {
  const data = bytesUpTo(MAX_SAVE_BYTES)(value, name);
  if (!isJsonObject(data)) throw new BadRequest(`${name} is not a saved game`);
  return data;
}

function isJsonObject(data) {
  try {
    return isObject(parseJson(data));
  } catch {
    return false;
  }
}

// The campaign as the game writes it (PvpUtil::LevelValue): for each of its three difficulties, three digits
// of the next Normal level and then three of the stars, none beyond the levels and stars that the game has.
// The boards rank by it, so a value beyond those would put a player above every campaign flown.
const CAMPAIGN_GROUPS = 6;
const CAMPAIGN_GROUP = 1000n;
// The level after the last of 126; three stars for each of them and for the two extra levels of each of 18 worlds.
const NEXT_LEVEL_MOST = 126n + 1n;
const STARS_MOST = (126n + 18n * 2n) * 3n;

function campaignValue(value, name) {
  const checked = long(value, name);
  let rest = BigInt(checked);
  const refusal = new BadRequest(`${name} is no campaign of the game`);
  if (rest < 0n || rest >= CAMPAIGN_GROUP ** BigInt(CAMPAIGN_GROUPS)) throw refusal;
  for (let group = 0; group < CAMPAIGN_GROUPS; ++group) {
    if (rest % CAMPAIGN_GROUP > (group % 2 === 0 ? STARS_MOST : NEXT_LEVEL_MOST)) throw refusal;
    rest /= CAMPAIGN_GROUP;
  }
  return checked;
}

// The endless mode's best score, which other players see.
function endlessValue(value, name) {
  const checked = long(value, name);
  if (checked < 0) throw new BadRequest(`${name} is below 0`);
  return checked;
}

// What the game decides. Wins, leagues, country and clan are the server's own. What the player holds is shown to
// others and checked against what he buys, so none of it is below nothing, as the game's own purse never is.
const uploadedPlayer = record({
  name: text,
  avatar: text,
  canReceiveNotify: int,
  gold: count,
  diamond: count,
  energy: count,
  vip: count,
  endlessValue,
  levelValue: campaignValue,
  data: savedGame,
});

module.exports = (server) => {
  const {accounts} = server;

  // By account online, the stored save where it is the copy that a game took at its login and uploaded at once,
  // its sequence and the token whose upload the copy was.
  const copiesUploaded = new Map();
  server.copyUploaded = (code) => copiesUploaded.get(code);
  server.on('disconnect', (session) => {
    if (session.code && server.online(session.code).length === 0) copiesUploaded.delete(session.code);
  });

  // By account, the game that signed in to it from another account and kept its own saved game, until an upload
  // of the account is stored: its next upload, from the same device or token, after a restart too, replaces the
  // stored save by the player's choice, even where it lacks what other devices changed since the last whole upload.
  const savesKept = new Map();
  server.keepsOwnSave = (code, {purchaser, device}) => savesKept.set(code, {purchaser, device});
  const keepsOwnSave = ({code, purchaser, device}) => {
    const kept = savesKept.get(code);
    return kept !== undefined && (kept.purchaser === purchaser || (device !== '' && kept.device === device));
  };
  server.on('forget', (codes) => {
    for (const code of codes) savesKept.delete(code);
  });

  // The game is sent the stored copy, in place of its own save: what the stored save stood at, by its sequence
  // and the highest that another token's changes since named, which a change of the stored save moves.
  const knowsCopy = (session) => {
    session.givesUpSave = true;
    session.storedKnown = accounts.sequenceOf(session.code);
    session.othersKnown = server.purchases.othersPast(session.code, session.purchaser, session.storedKnown);
  };
  const isCopyCurrent = (session, stored, othersPast) =>
    stored.sequence === session.storedKnown && othersPast === session.othersKnown;

  server.handle('update_player', {player: uploadedPlayer, sequence: int}, (session, {player, sequence}) => {
    const {code} = session;
    const stored = accounts.get(code);
    server.emit('uploading', session, player);
    server.purchases.uploading(code, session.purchaser, sequence, player);
    server.purchases.heard(code, session.purchaser, sequence);
    // The game uploads unasked after a token grant, even when its save is the older one.
    // Either way below, the game takes the stored copy in place of its own save, which is never stored.
    if (sequence <= stored.sequence) {
      // At the stored sequence, another token's upload: this game holds another save by the same count.
      if (sequence === stored.sequence && stored.uploader !== session.purchaser) {
        server.purchases.otherAtSequence(code, session.purchaser, stored.sequence);
      }
      return server.storedCopy(session, stored.sequence, player);
    }
    // Another token's small updates since the last whole upload, which the stored save took, reached this
    // sequence first: this game holds another save by as high a count, which lacks them. It is sent the stored
    // copy one past them, as a login after it would be.
    const othersPast = server.purchases.othersPast(code, session.purchaser, stored.sequence);
    // The upload of a copy that the server sent, which its game takes and uploads at once, after another token
    // changed the stored save: the copy, told one past the stored sequence where it answered a small update,
    // lacks that change by a lower count. It is sent the stored copy again, past its own.
    const copyStale = session.givesUpSave && !isCopyCurrent(session, stored, othersPast);
    const lacksOthers = copyStale || (othersPast !== undefined && sequence <= othersPast);
    if (lacksOthers && !keepsOwnSave(session)) {
      const told = Math.min(Math.max(othersPast ?? 0, copyStale ? sequence : 0) + 1, MOST_SEQUENCE);
      server.purchases.toldCopy(code, session.purchaser, told);
      return server.storedCopy(session, told, player);
    }
    // An upload whose game never heard of another device's charge of the stored save: one whose purse cannot
    // pay it spent what the server no longer held, and is refused; another is charged again as it is stored.
    // Either way the game is sent the stored copy, so that it shows the purse that the server holds.
    const lacks = server.purchases.lacks(code, session.purchaser, player);
    if (lacks === OVERDRAWN) {
      server.emit('uploadRefused', session);
      knowsCopy(session);
      server.purchases.forced(code, session.purchaser, sequence, player);
      return {player: accounts.profile(code), sequence, forceUpdate: true, rotateId: server.rotationHeld(code)};
    }
    const {name, ...save} = player;
    const before = stored.save;
    // The first upload of a game that took the stored save at its login holds that save: the game whose upload
    // it was holds it too, and a change of its own at the next sequence comes from it.
    if (session.savedAtLogin === 0 && !session.uploaded) copiesUploaded.set(code, {sequence, of: stored.uploader});
    else copiesUploaded.delete(code);
    session.uploaded = true;
    session.storedKnown = sequence;
    accounts.update(code, {
      name: playerName(name) || stored.name,
      save: writeJson(save),
      sequence,
      lastUpdate: server.calendar.now(),
      uploader: session.purchaser,
    });
    session.givesUpSave = false;
    savesKept.delete(code);
    // What the stored saved game names now, and the uploader's token, for the features that keep a delivery
    // until a copy holds it.
    const {data, letters} = server.purchases.uploaded(code, session.purchaser, before);
    server.emit('uploaded', code, data, session.purchaser, letters);
    // Kept by choice over what other devices changed since the last whole upload: those online take it now.
    if (lacksOthers) {
      for (const other of server.purchases.toldPastOthers(code, session.purchaser, sequence)) {
        for (const game of server.online(code)) if (game.purchaser === other.purchaser) game.send('update_player', server.storedCopy(game, other.told));
      }
    }
    if (lacks === LACKS_CHARGES) {
      server.purchases.forced(code, session.purchaser, sequence, player);
      return {player: accounts.profile(code), sequence, forceUpdate: true, rotateId: server.rotationHeld(code)};
    }
    return {player: accounts.profile(code), sequence, forceUpdate: false};
  });

  // The answer to a game whose change the stored save did not take, as another device's upload came first: the
  // stored copy, which the game takes in place of its own save, told at `sequence`, and uploads.
  server.storedCopy = (session, sequence, upload = {}) => {
    server.emit('uploadRefused', session);
    knowsCopy(session);
    server.purchases.answeredWithCopy(session.code, session.purchaser, sequence, upload);
    // The rotation that the copy's rotating values are of, for a copy that names none (an older game's).
    return {player: accounts.profile(session.code), sequence, forceUpdate: sequence > 0, rotateId: server.rotationHeld(session.code)};
  };

  server.handle('change_profile', {name: text}, ({code}, {name}) => {
    const stored = playerName(name);
    if (stored) accounts.update(code, {name: stored});
  }, {answers: false});

  server.handle('player_info', {code: text}, (session, request) => {
    const code = Number(request.code);
    const offline = !server.isOnline(code);
    // Of another player's saved game, only what his profile shows.
    const own = code === session.code ? accounts.profile(code) : undefined;
    const player = own ? withFields(own, {offline}) : accounts.publicEntry(code, {offline});
    // A code that nobody has is found empty, which the game tells apart from a failure.
    return player ? {player} : {};
  });

  // Gems that a handler charges to the stored save as it sells (tickets, a clan's founding), so that one
  // uploaded purse pays once: false, and nothing taken, when the save holds fewer.
  server.takeGems = (code, gems) =>
    accounts.editUpload(code, (save) => {
      const held = Number.isSafeInteger(save.diamond) ? save.diamond : 0;
      if (held < gems) return false;
      save.diamond = held - gems;
    });

  const saved = (code) => parseJson(accounts.get(code).save || '{}');
  server.holding('gems', (code) => saved(code).diamond ?? 0);
  server.holding('gold', (code) => saved(code).gold ?? 0);
  // The cards of every kind, which a donation takes and the card shop adds.
  const CARD_COUNTS = /Card$/;
  const countOf = (value) => (Number.isSafeInteger(value) ? value : 0);
  server.holding('cards', (code) => {
    const data = parseJson(saved(code).data || '{}');
    const counts = Object.entries(data).filter(([name]) => CARD_COUNTS.test(name)).map(([, value]) => value);
    return counts.flat().reduce((sum, value) => sum + countOf(value), 0);
  });

  server.command('account', ({text: code}) => {
    const account = accounts.get(Number(code));
    if (!account) throw new Error(`there is no account "${code}"`);
    return writeJson({sequence: account.sequence, player: accounts.profile(account.code)});
  });
};
