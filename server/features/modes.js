// What the modes hub asks. Anyone may enter PvP, and no tournament is scheduled.
'use strict';

module.exports = (server) => {
  server.handle('can_play_pvp', {}, () => ({timeEndSession: 0}));
  server.handle('mega_tournament', {}, () => ({}));
  server.handle('coop_pvp_tournament_info', {}, () => ({}));
};
