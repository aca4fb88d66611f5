// The match waves that games may fetch in place of their own: a version file and a bundle of wave sets,
// which the operator publishes. A game takes a bundle only when its version is at least the game's own
// (the digits of its version, times a thousand); without one, games fly their built-in waves. Both are kept
// encoded from their publication.
'use strict';
const fs = require('node:fs');

module.exports = (server) => {
  server.db.exec(`CREATE TABLE IF NOT EXISTS pvp_wave_bundles (
    version INTEGER PRIMARY KEY, bundle TEXT NOT NULL)`);
  const newest = server.db.prepare('SELECT * FROM pvp_wave_bundles ORDER BY version DESC LIMIT 1');
  const refresh = () => {
    const row = newest.get();
    server.publish('/pvpversion', row && `${row.version}\n`);
    server.publish('/pvpdata', row?.bundle);
  };
  refresh();

  server.command('pvp-waves', ({text: file, version}) => {
    if (file === 'off') {
      server.db.exec('DELETE FROM pvp_wave_bundles');
      refresh();
      return 'games fly their own waves';
    }
    const number = Number(version);
    if (!Number.isInteger(number) || number < 1 || number > 4294967295) throw new Error('--version needs a whole number');
    server.db.prepare('INSERT OR REPLACE INTO pvp_wave_bundles (version, bundle) VALUES (?, ?)')
      .run(number, fs.readFileSync(file, 'utf8'));
    refresh();
    return `published the match waves as version ${number}`;
  });
};
