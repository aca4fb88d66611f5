// A thread of its own that copies the write-ahead log into the database now and then, on a connection of
// its own: the copy ends in a flush to the disk, which would otherwise stop the thread that serves the games
// at the commit that crosses the log's bound, for tens of milliseconds on a busy disk.
'use strict';
const {workerData} = require('node:worker_threads');
const Database = require('better-sqlite3');

// The log starts again from its start only at a commit that finds it all copied. A copy takes a few
// milliseconds, and at thousands of players a commit comes in nearly every one, so that the log grew to its
// bound, where the serving thread's commit copies it, flushes and all. Past this many pages a copy is followed
// by others, each of what came during the last, until one finds nothing new. Each start of the log costs the
// serving thread a flush of its header, so the log is let grow this long before the copies try to end it.
// A flood of commits that outruns them all (a login burst) still reaches the bound, where the serving thread's
// copy, which no commit can come in the middle of, starts the log again: the copies stop trying at the bound,
// and after a few, so that the serving thread finds the log free to copy between them.
const CATCH_UP_PAGES = 2000;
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
