// A thread of its own that copies the write-ahead log into the database now and then, on a connection of
// its own: the copy ends in a flush to the disk, which would otherwise stop the thread that serves the games
// at the commit that crosses the log's bound, for tens of milliseconds on a busy disk.
'use strict';
const {workerData} = require('node:worker_threads');
const Database = require('better-sqlite3');

const {file, everyMilliseconds} = workerData;
const db = new Database(file);
// Readers and writers go on meanwhile: what a reader still uses waits for the next copy.
setInterval(() => {
  try {
    db.pragma('wal_checkpoint(PASSIVE)');
  } catch (error) {
    console.error(`the log's copy into the database failed: ${error.message}`);
  }
}, everyMilliseconds);
