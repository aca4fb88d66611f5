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
// The game offers three stakes of a list by its league; where the 2v2 list holds fewer than three, its 2v2 screen
// offers these.
const SHORT_LIST_STAKES = {listGoldBet: [], listGoldBet2vs2: [100, 300, 500]};
// The three of a list of three or more that the game offers a league (its rank from 0): the league's own three, or
// the last three where the list holds none for it.
function leagueStakes(listed, rank) {
  const first = 3 * rank;
  return first + 3 <= listed.length ? listed.slice(first, first + 3) : listed.slice(-3);
}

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
  // Whether the game offers a match's stake from `list`, the config's list of that kind: to a player of one of the
  // leagues `ranks` (from 0) where they are named, else to anyone. No stake, as a duel's, a room's and the
  // tournament's, is always one. A practice pilot on the other side pays nothing, so that a stake of the game's own
  // choosing, or of a league above his, would win what it liked.
  server.offersStake = (list, bet, ranks) => {
    const listed = Array.isArray(server.clientConfig[list]) ? server.clientConfig[list] : [];
    if (bet === 0) return true;
    if (listed.length < 3) return [...listed, ...SHORT_LIST_STAKES[list]].includes(bet);
    return ranks === undefined ? listed.includes(bet) : ranks.some((rank) => leagueStakes(listed, rank).includes(bet));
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
