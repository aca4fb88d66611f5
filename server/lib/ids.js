// The ids that a table hands out and that other rows, or the games, name (a clan's, a card's, a season's) are
// never handed out again: such a key is AUTOINCREMENT, which never goes back below the highest id that it
// ever gave, where a plain INTEGER PRIMARY KEY gives the highest id's again once its row is gone.
'use strict';

const hasColumn = (db, table, column) =>
  db.prepare('SELECT 1 FROM pragma_table_info(?) WHERE name = ?').pluck().get(table, column) === 1;

// A table made by an older server, whose ids came back, is made anew with its rows, its indexes and an
// AUTOINCREMENT key. The ids of its rows that are gone are unknown, so the next id goes on past every id that
// it holds, every id that the `namedBy` columns of other tables hold, and `firstFreshId`. A `namedBy` entry is
// [table, column], or [table, column, prefix] for a text that names the id after a prefix (a room's name).
function keepIdsForGood(db, table, {namedBy = [], firstFreshId = 0} = {}) {
  const {sql} = db.prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?").get(table);
  if (/AUTOINCREMENT/i.test(sql)) return;
  const key = db.prepare('SELECT name FROM pragma_table_info(?) WHERE pk = 1').pluck().get(table);
  const made = sql
    .replace(new RegExp(`\\b(${key}\\s+INTEGER\\s+PRIMARY\\s+KEY)`, 'i'), '$1 AUTOINCREMENT')
    .replace(/^CREATE\s+TABLE\s+(IF\s+NOT\s+EXISTS\s+)?("?)\w+\2/i, `CREATE TABLE ${table}_made`);
  const indexes = db.prepare("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL").pluck().all(table);
  const columns = db.prepare('SELECT name FROM pragma_table_info(?)').pluck().all(table).join(', ');
  const named = [[table, key], ...namedBy.filter(([other, column]) => hasColumn(db, other, column))];
  const highest = named.map(([other, column, prefix]) => (prefix === undefined
    ? `(SELECT coalesce(max(${column}), 0) FROM ${other})`
    : `(SELECT coalesce(max(CAST(substr(${column}, ${prefix.length + 1}) AS INTEGER)), 0) FROM ${other}
        WHERE substr(${column}, 1, ${prefix.length}) = ?)`));
  const prefixes = named.map(([, , prefix]) => prefix).filter((prefix) => prefix !== undefined);
  // Dropping the old table would otherwise delete, through ON DELETE CASCADE, the rows that name its ids.
  const foreignKeys = db.pragma('foreign_keys', {simple: true});
  db.pragma('foreign_keys = OFF');
  try {
    db.transaction(() => {
      db.exec(`${made};
        INSERT INTO ${table}_made (${columns}) SELECT ${columns} FROM ${table};
        DROP TABLE ${table};
        ALTER TABLE ${table}_made RENAME TO ${table};`);
      for (const index of indexes) db.exec(index);
      db.prepare('DELETE FROM sqlite_sequence WHERE name = ?').run(table);
      db.prepare(`INSERT INTO sqlite_sequence (name, seq) VALUES (?, max(?, ${highest.join(', ')}))`).run(table, firstFreshId, ...prefixes);
    })();
  } finally {
    db.pragma(`foreign_keys = ${foreignKeys}`);
  }
}

module.exports = {keepIdsForGood};
