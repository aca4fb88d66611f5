// What the game is told on connecting: its tuning values, and which features are closed to which
// version. A config.json in the data folder overrides the defaults, for example:
//   {"client": {"intertitiRatio": 0}, "features": [{"at": "pvp", "version": "1.0", "type": 1}]}
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {withFields} = require('../lib/records');

// The video offers: minutes between two takes, and takes a day.
const VIDEO_LIMITS = {
  videoTopCountDown: 3,
  videoTopMaxShownADay: 6,
  videoGoldCountDown: 0,
  videoGoldMaxShownADay: 3,
  videoGemCountDown: 0,
  videoGemMaxShownADay: 3,
  videoCardCountDown: 0,
  videoCardMaxShownADay: 3,
  videoEnergyCountDown: 0,
  videoEnergyMaxShownADay: 3,
};
// The gems a clan costs: the clans feature charges what the game is told.
const CLIENT_DEFAULTS = {listGoldBet: [100, 500, 1000], listGoldBet2vs2: [200, 1000, 2000], gemToCreateTeam: 100, ...VIDEO_LIMITS};
// The game offers three stakes of its list by its league, and stakes of its own where it has no list of three: the
// 2v2 screen's three, and the 100 that a player's stake starts at, which a search may name before the game has
// checked it against the list.
const OWN_STAKES = {listGoldBet: [100], listGoldBet2vs2: [100, 300, 500]};

// A PvP season is a calendar month. The game counts down the seconds it is told are left, on the PvP screen
// and in the season's rank popup, whichever message told it.
function secondsToSeasonEnd(calendar) {
  const now = new Date(calendar.now());
  return Math.floor((new Date(now.getFullYear(), now.getMonth() + 1).getTime() - now.getTime()) / 1000);
}

module.exports = (server) => {
  const file = path.join(server.dataFolder, 'config.json');
  const {client = {}, features = []} = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
  server.clientConfig = withFields(CLIENT_DEFAULTS, client);
  // Whether the game offers a match's stake from `list`, the config's list of that kind; no stake, as a duel's, a
  // room's and the tournament's, is always one. A practice pilot on the other side pays nothing, so that a stake of
  // the game's own choosing would win what it liked.
  server.offersStake = (list, bet) => {
    const listed = server.clientConfig[list];
    return bet === 0 || OWN_STAKES[list].includes(bet) || (Array.isArray(listed) && listed.includes(bet));
  };

  server.on('connect', (session) => {
    session.send('client_config', withFields(CLIENT_DEFAULTS, {
      pvpSessionEndTime: secondsToSeasonEnd(server.calendar),
      assetBundleUrl: `${session.origin}/config.txt`,
    }, client));
    const bundle = session.query.android_package_vip_key;
    session.send('version_config', {configs: features.map((feature) => ({os: 'android', bundle, ...feature}))});
  });
};

module.exports.secondsToSeasonEnd = secondsToSeasonEnd;
