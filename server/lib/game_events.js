// What the game says on the wire, as `drive wire` prints it into ../wire.json, and the requests of the game
// that no feature handles on purpose. The server stays silent on those; any other unknown event is logged.
'use strict';
const WIRE = require('../wire.json');

// Each with why the server has no use for it.
const IGNORED = new Map([
  ['achievement_completed', 'a report of a finished achievement; update_achievement carries the achievements'],
  ['cs_change_money', 'declared in the catalogue and never sent: the saved game carries the money'],
  ['cs_client_info', 'the device\'s description at each login, which the server keeps no use for'],
  ['daily_spin', 'a report of a spin of the wheel; the saved game carries the wheel'],
  ['expandsion', 'the extra modes\' greeting, whose answer the game does not read'],
  ['firebase_token', 'a push service\'s token: no push service exists on a desktop'],
  ['local_level_value', 'declared in the catalogue and never sent: the upload carries the level value'],
  ['log_click_ok', 'declared in the catalogue and never sent'],
  ['share_facebook', 'declared in the catalogue and never sent'],
  ['translate', 'declared in the catalogue and never sent: the server translates nothing'],
  // The room records of the catalogue: the sample match client speaks its own server's dialect.
  ['player_exit', 'declared in the catalogue and never sent by the game'],
  ['player_win', 'declared in the catalogue and never sent by the game'],
  ['replay', 'declared in the catalogue and never sent by the game'],
]);

// Fields that the server reads though the game never sends them, each with why.
const EXTRA_FIELDS = new Map([
  ['validate_facebook_id.facebookToken', 'a client that has not signed in on this connection proves the id with its token'],
]);

module.exports = {WIRE, IGNORED, EXTRA_FIELDS};
