// What the modes hub asks. Anyone may enter PvP, and no 2v2 tournament is scheduled; the mega tournament
// is tournament.js's.
'use strict';

module.exports = (server) => {
  server.handle('can_play_pvp', {}, () => ({timeEndSession: 0}));
  server.handle('coop_pvp_tournament_info', {}, () => ({}));
};
