// What the modes hub asks. Anyone may enter PvP; the mega tournament is tournament.js's, the 2v2 season
// coop.js's.
'use strict';

// The 1v1 season is the calendar month, which ends where the configuration's pvpSessionEndTime says.
function secondsToSeasonEnd(calendar) {
  const now = new Date(calendar.now());
  return Math.floor((new Date(now.getFullYear(), now.getMonth() + 1).getTime() - now.getTime()) / 1000);
}

module.exports = (server) => {
  server.handle('can_play_pvp', {}, () => ({timeEndSession: secondsToSeasonEnd(server.calendar)}));
};
