// The server's copy of each saved game. A whole upload replaces it and sets the stored sequence; the small
// updates of single values (save_updates.js) change it in between.
'use strict';
const {BadRequest, int, isObject, long, playerName, record, text, textUpTo} = require('../lib/shape');
const {parseJson, writeJson} = require('../lib/wire');

const MAX_SAVE_LENGTH = 256 * 1024;

function savedGame(value, name) {
  const data = textUpTo(MAX_SAVE_LENGTH)(value, name);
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

// What the game decides. Wins, leagues, country and clan are the server's own.
const uploadedPlayer = record({
  name: text,
  avatar: text,
  canReceiveNotify: int,
  gold: int,
  diamond: int,
  energy: int,
  vip: int,
  endlessValue: long,
  levelValue: long,
  data: savedGame,
});

module.exports = (server) => {
  const {accounts} = server;

  server.handle('update_player', {player: uploadedPlayer, sequence: int}, ({code}, {player, sequence}) => {
    const stored = accounts.get(code);
    // The game uploads unasked after a token grant, even when its save is the older one.
    if (sequence <= stored.sequence) {
      return {player: accounts.profile(code), sequence: stored.sequence, forceUpdate: stored.sequence > 0};
    }
    const {name, ...save} = player;
    accounts.update(code, {
      name: playerName(name) || stored.name,
      save: writeJson(save),
      sequence,
      lastUpdate: server.calendar.now(),
    });
    server.purchases.uploaded(code);
    return {player: accounts.profile(code), sequence, forceUpdate: false};
  });

  server.handle('change_profile', {name: text}, ({code}, {name}) => {
    const stored = playerName(name);
    if (stored) accounts.update(code, {name: stored});
  });

  server.handle('player_info', {code: text}, (session, request) => {
    const code = Number(request.code);
    const offline = !server.isOnline(code);
    // Of another player's saved game, only what his profile shows.
    const own = code === session.code ? accounts.profile(code) : undefined;
    const player = own ? {...own, offline} : accounts.publicEntry(code, {offline});
    // A code that nobody has is found empty, which the game tells apart from a failure.
    return player ? {player} : {};
  });

  const saved = (code) => parseJson(accounts.get(code).save || '{}');
  server.holding('gems', (code) => saved(code).diamond ?? 0);
  server.holding('gold', (code) => saved(code).gold ?? 0);

  server.command('account', ({text: code}) => {
    const account = accounts.get(Number(code));
    if (!account) throw new Error(`there is no account "${code}"`);
    return writeJson({sequence: account.sequence, player: accounts.profile(account.code)});
  });
};
