// Tables that replace the game's own without a new build. The operator publishes a bundle (see
// `drive tables`); games fetch the list at each start, and use what it names from their next. The newest
// bundle is kept encoded from its publication, so that a start costs no reading of the database.
'use strict';
const fs = require('node:fs');

const EVERY_APP = '0,2147483647';

module.exports = (server) => {
  server.db.exec(`CREATE TABLE IF NOT EXISTS table_bundles (
    version INTEGER PRIMARY KEY AUTOINCREMENT, enabled INTEGER NOT NULL DEFAULT 1, bundle TEXT NOT NULL)`);
  const newest = server.db.prepare('SELECT * FROM table_bundles ORDER BY version DESC LIMIT 1');
  let latest;
  const refresh = () => {
    latest = newest.get();
    server.publish('/tables.json', latest?.bundle);
  };
  refresh();

  server.serve('/config.txt', (origin) =>
    latest ? `${EVERY_APP},${latest.enabled},${latest.version},${origin}/tables.json\n` : '');

  server.command('tables', ({text: file}) => {
    if (file === 'off') {
      server.db.exec('UPDATE table_bundles SET enabled = 0');
      refresh();
      return 'games go back to their own tables';
    }
    const added = server.db.prepare('INSERT INTO table_bundles (bundle) VALUES (?)').run(fs.readFileSync(file, 'utf8'));
    refresh();
    return `published as version ${added.lastInsertRowid}`;
  });
};
