// What the modes hub asks. Anyone may enter PvP; the mega tournament is tournament.js's, the 2v2 season
// coop.js's.
'use strict';

const {secondsToSeasonEnd} = require('./configuration');

module.exports = (server) => {
  server.handle('can_play_pvp', {}, () => ({timeEndSession: secondsToSeasonEnd(server.calendar)}));
};
