// Tables that replace the game's own without a new build. The operator publishes a bundle (see
// `drive tables`); games fetch the list at each start, and use what it names from their next.
'use strict';
const fs = require('node:fs');

const EVERY_APP = '0,2147483647';

module.exports = (server) => {
  server.db.exec(`CREATE TABLE IF NOT EXISTS table_bundles (
    version INTEGER PRIMARY KEY AUTOINCREMENT, enabled INTEGER NOT NULL DEFAULT 1, bundle TEXT NOT NULL)`);
  // Every game's start reads it: prepared once.
  const newest = server.db.prepare('SELECT * FROM table_bundles ORDER BY version DESC LIMIT 1');
  const latest = () => newest.get();

  server.serve('/config.txt', (origin) => {
    const row = latest();
    return row ? `${EVERY_APP},${row.enabled},${row.version},${origin}/tables.json\n` : '';
  });
  server.serve('/tables.json', () => latest()?.bundle);

  server.command('tables', ({text: file}) => {
    if (file === 'off') {
      server.db.exec('UPDATE table_bundles SET enabled = 0');
      return 'games go back to their own tables';
    }
    const added = server.db.prepare('INSERT INTO table_bundles (bundle) VALUES (?)').run(fs.readFileSync(file, 'utf8'));
    return `published as version ${added.lastInsertRowid}`;
  });
};
