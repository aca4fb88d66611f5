// A thread of its own that copies the write-ahead log into the database now and then, on a connection of
// its own: the copy ends in a flush to the disk, which would otherwise stop the thread that serves the games
// at the commit that crosses the log's bound, for tens of milliseconds on a busy disk.
'use strict';
const {workerData} = require('node:worker_threads');
const Database = require('better-sqlite3');

// The log starts again from its start only at a commit that finds it all copied. A copy takes a few
// milliseconds, and at thousands of players a commit comes in nearly every one, so that the log grew to its
// bound, where the serving thread's commit copies it, flushes and all. Past this many pages a copy is followed
// by others, each of what came during the last, until one finds nothing new; a flood of commits that outruns
// them all still reaches the bound, where the serving thread's copy, which no commit can come in the middle
// of, keeps the log from growing further: once there, or after a few, the copies leave it to that one.
const CATCH_UP_PAGES = 1000;
const CATCH_UP_COPIES = 4;

const {file, everyMilliseconds, pagesAtCommit} = workerData;
const db = new Database(file);
const copy = () => db.pragma('wal_checkpoint(PASSIVE)')[0];
// Readers and writers go on meanwhile: what a reader still uses waits for the next copy.
setInterval(() => {
  try {
    let last = copy();
    for (let copies = 0; copies < CATCH_UP_COPIES && last.log >= CATCH_UP_PAGES && last.log < pagesAtCommit; ++copies) {
      const next = copy();
      // Nothing came during the last copy, so the next commit starts the log again; or one has already.
      if (next.log <= last.log) break;
      last = next;
    }
  } catch (error) {
    console.error(`the log's copy into the database failed: ${error.message}`);
  }
}, everyMilliseconds);
