// The players' achievements and lucky-box openings, as their games report them. Neither is answered:
// the saved game stays the game's; the openings count for the player's clan, the rest is for the operator.
'use strict';
const {BadRequest, int} = require('../lib/shape');
const {ACHIEVEMENT} = require('./clans');
const {addMissingColumn} = require('../lib/accounts');

// Three values for each of the five reported achievements: all done, level, counter.
const ACHIEVEMENT_INDEXES = 15;
const CHESTS_PER_REPORT = 10;
// The least that ten golden chests cost, at the best VIP level, and how many paid openings may await their
// reports.
const LEAST_TEN_CHEST_PRICE = 81000;
const MOST_OPENINGS_AWAITED = 10;

module.exports = (server) => {
  const {db} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS achievements (
      code INTEGER NOT NULL REFERENCES accounts,
      position INTEGER NOT NULL,
      value INTEGER NOT NULL,
      PRIMARY KEY (code, position));
    CREATE TABLE IF NOT EXISTS lucky_box_openings (
      code INTEGER PRIMARY KEY REFERENCES accounts,
      goldX10 INTEGER NOT NULL)`);
  // The paid openings that await their reports, kept with the account: a restart between a price and its
  // opening's report would otherwise count the chests for nobody.
  addMissingColumn(db, 'lucky_box_openings', 'paidAwaited', 'INTEGER NOT NULL DEFAULT 0');
  const store = db.prepare('REPLACE INTO achievements VALUES (?, ?, ?)');
  const count = db.prepare(`
    INSERT INTO lucky_box_openings (code, goldX10) VALUES (?, 1)
    ON CONFLICT (code) DO UPDATE SET goldX10 = goldX10 + 1`);
  const paidOne = db.prepare(`
    INSERT INTO lucky_box_openings (code, goldX10, paidAwaited) VALUES (?, 0, 1)
    ON CONFLICT (code) DO UPDATE SET paidAwaited = MIN(paidAwaited + 1, ${MOST_OPENINGS_AWAITED})`);
  const takePaid = db.prepare('UPDATE lucky_box_openings SET paidAwaited = paidAwaited - 1 WHERE code = ? AND paidAwaited > 0');
  // The openings that counted, by the token whose save holds them and whose upload is to store them, with the
  // clan and the time that they counted for, until that upload is stored; and whether the stored save holds
  // their reports (`inSave`), as it does where they were newer than it, until another token's upload replaces it.
  db.exec(`CREATE TABLE IF NOT EXISTS lucky_box_unstored (
    code INTEGER NOT NULL, purchaser TEXT NOT NULL, clanId INTEGER NOT NULL, countedAt INTEGER NOT NULL)`);
  addMissingColumn(db, 'lucky_box_unstored', 'inSave', 'INTEGER NOT NULL DEFAULT 0');
  // Each opening's place among the account's (its count of openings then), and for each token the last one that
  // the stored save held as its game took the copy, with the openings that the copy held (`lucky_box_held`, by
  // their rows): that token's upload, of its copy, holds those too, and none that the copy lacked, so that it
  // puts back in the stored save an opening whose price another device's upload had taken out.
  addMissingColumn(db, 'lucky_box_unstored', 'opening', 'INTEGER NOT NULL DEFAULT 0');
  db.exec(`CREATE TABLE IF NOT EXISTS lucky_box_copies (
    code INTEGER NOT NULL, purchaser TEXT NOT NULL, upTo INTEGER NOT NULL, PRIMARY KEY (code, purchaser));
    CREATE TABLE IF NOT EXISTS lucky_box_held (code INTEGER NOT NULL, purchaser TEXT NOT NULL, unstored INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS lucky_box_held_of ON lucky_box_held (code, purchaser)`);
  const openings = db.prepare('SELECT goldX10 FROM lucky_box_openings WHERE code = ?').pluck();
  const tookCopy = db.prepare('REPLACE INTO lucky_box_copies VALUES (?, ?, ?)');
  const pruneCopies = db.prepare(`DELETE FROM lucky_box_copies WHERE code = @code AND rowid <=
    (SELECT rowid FROM lucky_box_copies WHERE code = @code ORDER BY rowid DESC LIMIT 1 OFFSET ${MOST_OPENINGS_AWAITED})`);
  const forgetCopies = db.prepare('DELETE FROM lucky_box_copies WHERE code = ?');
  const dropHeld = db.prepare('DELETE FROM lucky_box_held WHERE code = ? AND purchaser = ?');
  const holdCopy = db.prepare(`INSERT INTO lucky_box_held SELECT @code, @purchaser, rowid FROM lucky_box_unstored
    WHERE code = @code AND inSave = 1`);
  // What tokens no longer kept, and openings no longer awaited, hold nothing: pruned as each row goes, since a
  // later opening's row may take the id of the last row removed.
  const pruneHeld = db.prepare(`DELETE FROM lucky_box_held WHERE code = @code AND
    (purchaser NOT IN (SELECT purchaser FROM lucky_box_copies WHERE code = @code) OR
     unstored NOT IN (SELECT rowid FROM lucky_box_unstored WHERE code = @code))`);
  const forgetHeld = db.prepare('DELETE FROM lucky_box_held WHERE code = ?');
  db.exec('CREATE INDEX IF NOT EXISTS lucky_box_unstored_of ON lucky_box_unstored (code, purchaser)');
  const keepUnstored = db.prepare(`INSERT INTO lucky_box_unstored (code, purchaser, clanId, countedAt, inSave, opening)
    VALUES (?, ?, ?, ?, ?, ?)`);
  const pruneUnstored = db.prepare(`DELETE FROM lucky_box_unstored WHERE code = @code AND rowid <=
    (SELECT rowid FROM lucky_box_unstored WHERE code = @code ORDER BY rowid DESC LIMIT 1 OFFSET ${MOST_OPENINGS_AWAITED})`);
  const unstored = db.prepare('SELECT clanId, countedAt FROM lucky_box_unstored WHERE code = ? AND purchaser = ? AND inSave = 0');
  const stored = db.prepare('DELETE FROM lucky_box_unstored WHERE code = ? AND purchaser = ?');
  const replaced = db.prepare(`UPDATE lucky_box_unstored SET inSave = rowid IN
    (SELECT unstored FROM lucky_box_held WHERE code = @code AND purchaser = @purchaser) WHERE code = @code`);
  const forgetUnstored = db.prepare('DELETE FROM lucky_box_unstored WHERE code = ?');

  // A refusal is logged among its address's lines, which the log bounds however often it comes.
  server.handle('update_achievement', {index: int, value: int, sequence: int}, ({code}, {index, value}) => {
    if (index < 1 || index > ACHIEVEMENT_INDEXES || value < 0) throw new BadRequest(`index ${index}, value ${value} is no achievement`);
    store.run(code, index, value);
  }, {answers: false});

  // The game reports only its openings of ten golden chests; each counts ten for the player's clan once the
  // game has reported their price, just before, since nothing else shows that they were paid: a report alone
  // could be sent as often as a game liked. An opening carries the sequence of the saved game, as the small
  // updates do: one that a whole upload holds already (kept offline and sent again after it) counted when it
  // first came, or its price was dropped as older than that upload, so it counts nothing; an older game's,
  // which names none, counts by its price alone.
  server.on('paid', (code, {field, amount, why}) => {
    if (field !== 'gold' || why !== 'LuckyBox' || amount < LEAST_TEN_CHEST_PRICE) return;
    paidOne.run(code);
  });
  // It counts in the clan tournament that it came in, which a server held by others' work reads later: one sent
  // before the tournament's end counts in it.
  // One older than another device's upload, which never held it, was kept offline on this one and counts where
  // this one's save, which holds it, goes up as its game logs in.
  // The upload that holds an opening, this one's or one to come, may never be stored: another device's passes it
  // first, or it is refused, since it spent what the stored save no longer held. Its game takes the stored copy:
  // where that lacks the opening's reports (older than the stored save, or another device's upload replaced it
  // since), it gives the gold back, and the opening is taken back from the clan, which counted it for nobody's.
  server.handle('open_lucky_box_gold_x10', {sequence: int}, (session, {sequence}) => {
    const {code, cameAt, purchaser = ''} = session;
    const held = sequence > 0 && sequence <= server.accounts.get(code).sequence;
    if (held && !server.accounts.isPastOthersUpload(session, sequence)) return;
    count.run(code);
    if (takePaid.run(code).changes === 0) return;
    const at = Math.min(server.calendar.now(), cameAt ?? Infinity);
    const clanId = server.clans.countForClan(code, ACHIEVEMENT.GOLDEN_CHESTS, CHESTS_PER_REPORT, at);
    if (clanId !== undefined) {
      keepUnstored.run(code, purchaser, clanId, at, held ? 0 : 1, openings.get(code));
      pruneUnstored.run({code});
      pruneHeld.run({code});
    }
  }, {answers: false});
  // A game that takes the stored copy holds the openings whose reports went into it.
  const copyTaken = ({code, purchaser = ''}) => {
    tookCopy.run(code, purchaser, openings.get(code) ?? 0);
    pruneCopies.run({code});
    dropHeld.run(code, purchaser);
    holdCopy.run({code, purchaser});
    pruneHeld.run({code});
  };
  server.on('uploaded', (code, data, purchaser = '') => {
    stored.run(code, purchaser);
    pruneHeld.run({code});
    replaced.run({code, purchaser});
  });
  server.on('uploadRefused', (session) => {
    const {code, purchaser = ''} = session;
    for (const {clanId, countedAt} of unstored.all(code, purchaser)) {
      server.clans.uncountForClan(clanId, ACHIEVEMENT.GOLDEN_CHESTS, CHESTS_PER_REPORT, countedAt);
    }
    stored.run(code, purchaser);
    pruneHeld.run({code});
    copyTaken(session);
  });
  server.on('copyTaken', copyTaken);
  server.on('forget', (codes) => {
    for (const code of codes) {
      forgetUnstored.run(code);
      forgetCopies.run(code);
      forgetHeld.run(code);
    }
  });

  server.command('achievements', ({text: code}) => {
    // An unknown code would read as an account that has done nothing.
    if (!server.accounts.get(Number(code))) throw new Error(`there is no account "${code}"`);
    const values = db.prepare('SELECT position, value FROM achievements WHERE code = ?').all(Number(code));
    const opened = db.prepare('SELECT goldX10 FROM lucky_box_openings WHERE code = ?').get(Number(code));
    return JSON.stringify({
      achievements: Object.fromEntries(values.map(({position, value}) => [position, value])),
      goldX10: opened?.goldX10 ?? 0,
    });
  });
};
