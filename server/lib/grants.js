// A claim's grant that the server made and that no game of the account has taken yet. The game adds what a
// claim grants to its saved game as the answer comes, and only the device that tapped sends the claim again
// after an answer was lost: with that device lost, or its game reinstalled, the reward was gone for good. So
// each granted claim is kept for the account until an upload of its saved game names it as settled, and told
// to each game of the account at its login ("claims_unsettled"): that game sends the claim again under its id,
// as the tapping one would, and takes the kept answer once, by the id that its saved game names from then on.
'use strict';
const {addMissingColumn} = require('./accounts');
const {parseJson, writeJson} = require('./wire');

// The claims whose answers grant what the game adds to its saved game, a boss run's start too, whose gold the
// game adds, and the clan shop's offers, whose medals the server takes.
const CLAIMS = new Set([
  'clan_tournament_claim',
  'clan_war_claim_season_reward',
  'clan_war_claim_week_reward',
  'clan_war_level_complete',
  'clan_war_start_kill_boss',
  'coop_pvp_season_rewarded_claim',
  'giftcode',
  'mega_tournament_claim',
  'pvp_session_rewarded_claim',
  'shop_buy_item',
]);
// An account's newest so many: claims are few (a season's, a week's, a step's), and the game takes as many.
const GRANTS_KEPT = 32;
// The tokens of an account that keep answers (PURCHASERS_KEPT).
const TAKERS_KEPT = 16;

class Grants {
  #keep;
  #prune;
  #settled;
  #awaited;
  #forget;
  #grantOf;
  #take;
  #pruneTakers;
  #givenUp;
  #forgetTakers;
  #forgetAllTakers;
  #grantedTo;
  #heldUnnamed;
  #hasTaken;
  #kept;
  #lastOfDevice;
  #noteDevice;
  #pruneDevices;
  #forgetDevices;
  #carry;
  #takenBy;
  #renewDevice;
  #touchDevice;
  #noteRenewal;
  #renewalOf;
  #endRenewal;
  #pruneRenewals;
  #forgetRenewals;

  // `kept`: the purchases that each token's answers are kept of, as its game names them (purchases.js).
  constructor(db, kept) {
    this.#kept = Number(kept);
    db.exec(`
      CREATE TABLE IF NOT EXISTS grants_unsettled (
        code INTEGER NOT NULL, id TEXT NOT NULL, event TEXT NOT NULL, fields TEXT NOT NULL, PRIMARY KEY (code, id));`);
    // The answer that granted it ('' for a grant of a database from before): the purchases' own are kept under
    // the token that granted, whose newer purchases push them out while a copy of another device still lacks it.
    addMissingColumn(db, 'grants_unsettled', 'answer', "TEXT NOT NULL DEFAULT ''");
    // The token that granted it ('' for a grant of a database from before). Its game gives the claim up, taken
    // or not, once it has named as many purchases after it as the server keeps of that token: its saved game
    // names it no more, and the kept answer goes with the same purchases. Asked by that token only while kept.
    addMissingColumn(db, 'grants_unsettled', 'purchaser', "TEXT NOT NULL DEFAULT ''");
    this.#keep = db.prepare(`INSERT OR IGNORE INTO grants_unsettled (code, id, event, fields, answer, purchaser)
      VALUES (?, ?, ?, ?, ?, ?)`);
    this.#prune = db.prepare(`DELETE FROM grants_unsettled WHERE code = @code AND rowid <=
      (SELECT rowid FROM grants_unsettled WHERE code = @code ORDER BY rowid DESC LIMIT 1 OFFSET @kept)`);
    this.#settled = db.prepare('DELETE FROM grants_unsettled WHERE code = ? AND id IN (SELECT value FROM json_each(?))');
    // The tokens whose games were answered it, each as of the newest purchase then (`after`), the granting one as of
    // the claim's own (whose own purchases push its kept answer out). A game that took it told at its login gives it
    // up too once it has named as many of its own after it.
    db.exec(`CREATE TABLE IF NOT EXISTS grants_taken (
      code INTEGER NOT NULL, id TEXT NOT NULL, purchaser TEXT NOT NULL, after INTEGER NOT NULL, PRIMARY KEY (code, id, purchaser))`);
    this.#take = db.prepare(`REPLACE INTO grants_taken (code, id, purchaser, after)
      SELECT code, id, @purchaser, (SELECT coalesce(max(rowid), 0) FROM purchases) FROM grants_unsettled
      WHERE code = @code AND id = @id AND purchaser != @purchaser`);
    // Purchases named after it under the earlier tokens of the same device (#carry), which its saved game counts.
    addMissingColumn(db, 'grants_taken', 'counted', 'INTEGER NOT NULL DEFAULT 0');
    // The token that each device of the account logged in with last, by a hash of its id.
    db.exec('CREATE TABLE IF NOT EXISTS grants_devices (code INTEGER NOT NULL, device TEXT NOT NULL, purchaser TEXT NOT NULL, PRIMARY KEY (code, device))');
    this.#lastOfDevice = db.prepare('SELECT purchaser FROM grants_devices WHERE code = ? AND device = ?').pluck();
    this.#noteDevice = db.prepare('REPLACE INTO grants_devices (code, device, purchaser) VALUES (?, ?, ?)');
    this.#pruneDevices = db.prepare(`DELETE FROM grants_devices WHERE code = @code AND rowid <=
      (SELECT rowid FROM grants_devices WHERE code = @code ORDER BY rowid DESC LIMIT 1 OFFSET ${TAKERS_KEPT})`);
    this.#forgetDevices = db.prepare('DELETE FROM grants_devices WHERE code = ?');
    this.#touchDevice = db.prepare('REPLACE INTO grants_devices SELECT code, device, purchaser FROM grants_devices WHERE code = ? AND device = ?');
    this.#renewDevice = db.prepare('UPDATE grants_devices SET purchaser = @purchaser WHERE code = @code AND purchaser = @before');
    // A token given by a link to a game logged in with another (`before`), until it logs in with it: the game goes
    // on buying under `before` on the connection that linked, or keeps it where the link's answer was lost, and
    // what it names there counts for the new token too.
    db.exec('CREATE TABLE IF NOT EXISTS grants_renewed (code INTEGER NOT NULL, purchaser TEXT NOT NULL, before TEXT NOT NULL, PRIMARY KEY (code, purchaser))');
    this.#noteRenewal = db.prepare('REPLACE INTO grants_renewed (code, purchaser, before) VALUES (?, ?, ?)');
    this.#renewalOf = db.prepare('SELECT before FROM grants_renewed WHERE code = ? AND purchaser = ?').pluck();
    this.#endRenewal = db.prepare('DELETE FROM grants_renewed WHERE code = ? AND purchaser = ?');
    this.#pruneRenewals = db.prepare(`DELETE FROM grants_renewed WHERE code = @code AND rowid <=
      (SELECT rowid FROM grants_renewed WHERE code = @code ORDER BY rowid DESC LIMIT 1 OFFSET ${TAKERS_KEPT})`);
    this.#forgetRenewals = db.prepare('DELETE FROM grants_renewed WHERE code = ?');
    const namedSince = `(taken.counted + (SELECT count(*) FROM purchases AS newer
      WHERE newer.code = taken.code AND newer.purchaser = taken.purchaser AND newer.rowid > taken.after))`;
    this.#carry = db.prepare(`REPLACE INTO grants_taken (code, id, purchaser, after, counted)
      SELECT code, id, @purchaser, (SELECT coalesce(max(rowid), 0) FROM purchases), min(${namedSince}, ${Number(kept)})
      FROM grants_taken AS taken WHERE code = @code AND purchaser = @before`);
    // As many as an account keeps the answers of.
    this.#pruneTakers = db.prepare(`DELETE FROM grants_taken WHERE code = @code AND id = @id AND rowid <=
      (SELECT rowid FROM grants_taken WHERE code = @code AND id = @id ORDER BY rowid DESC LIMIT 1 OFFSET ${TAKERS_KEPT})`);
    // The granting token's, for the upload that holds it unnamed; it is answered as before (`once`).
    this.#grantedTo = db.prepare(`REPLACE INTO grants_taken (code, id, purchaser, after)
      VALUES (@code, @id, @purchaser, (SELECT coalesce(max(rowid), 0) FROM purchases))`);
    // The game that took the claim has given it up once it has named as many of its own purchases since as it
    // names at most: they pushed the claim's name out of its saved game, but not its reward. So do the claims
    // that it took as told since, which it names as it takes them. An upload from its token that names those
    // alone holds it; one that names anything else may come from a copy taken since, which need not hold it.
    this.#heldUnnamed = db.prepare(`SELECT taken.id FROM grants_taken AS taken
      JOIN grants_unsettled AS unsettled ON unsettled.code = taken.code AND unsettled.id = taken.id
      WHERE taken.code = @code AND taken.purchaser = @purchaser AND NOT EXISTS (SELECT 1 FROM json_each(@named) AS named
        WHERE NOT EXISTS (SELECT 1 FROM purchases AS own WHERE own.code = taken.code AND own.id = named.value
          AND own.purchaser = taken.purchaser AND own.rowid > taken.after)
        AND NOT EXISTS (SELECT 1 FROM grants_taken AS since WHERE since.code = taken.code AND since.id = named.value
          AND since.purchaser = taken.purchaser AND since.rowid > taken.rowid))`).pluck();
    this.#takenBy = db.prepare('SELECT id FROM grants_taken WHERE code = ? AND purchaser = ?').pluck();
    this.#hasTaken = db.prepare(`SELECT 1 FROM grants_taken AS taken JOIN grants_unsettled AS unsettled
      ON unsettled.code = taken.code AND unsettled.id = taken.id WHERE taken.code = ? AND taken.purchaser = ? LIMIT 1`).pluck();
    // A claim settled since stays named in the lists of the games that took it, among the names after another
    // (#heldUnnamed): each token's newest as many as its game names are kept, of the account's tokens that keep answers.
    this.#forgetTakers = db.prepare(`DELETE FROM grants_taken WHERE code = @code
      AND id NOT IN (SELECT id FROM grants_unsettled WHERE code = @code) AND (rowid NOT IN (SELECT newer.rowid
        FROM grants_taken AS newer WHERE newer.code = @code AND newer.purchaser = grants_taken.purchaser
        ORDER BY newer.rowid DESC LIMIT ${this.#kept}) OR rowid NOT IN (SELECT newer.rowid FROM grants_taken AS newer
        WHERE newer.code = @code ORDER BY newer.rowid DESC LIMIT ${this.#kept * TAKERS_KEPT}))`);
    this.#forgetAllTakers = db.prepare('DELETE FROM grants_taken WHERE code = ?');
    const givenUp = `EXISTS (SELECT 1 FROM grants_taken AS taken WHERE taken.code = grants_unsettled.code
      AND taken.id = grants_unsettled.id AND taken.purchaser = @purchaser AND ${namedSince} >= ${Number(kept)})`;
    this.#givenUp = db.prepare(`SELECT ${givenUp} FROM grants_unsettled WHERE code = @code AND id = @id`).pluck();
    // Only those whose answers are still kept: asked again without one, a claim is a new one, refused as claimed.
    this.#awaited = db.prepare(`SELECT id, event, fields FROM grants_unsettled WHERE code = @code
      AND ((answer != '' AND purchaser != @purchaser) OR id IN (SELECT id FROM purchases WHERE code = @code))
      AND NOT ${givenUp} ORDER BY rowid`);
    this.#forget = db.prepare('DELETE FROM grants_unsettled WHERE code = ?');
    this.#grantOf = db.prepare('SELECT event, fields, answer, purchaser FROM grants_unsettled WHERE code = ? AND id = ?');
  }

  // The claim under the id that was granted to the account and that no saved game has named since, with the
  // answer that granted it ('' where none is kept) and the token that granted it; undefined where there is none.
  grantOf(code, purchaseId) {
    const grant = this.#grantOf.get(code, purchaseId);
    return grant && {event: grant.event, fields: parseJson(grant.fields), answer: grant.answer, purchaser: grant.purchaser};
  }

  // A granted claim's answer given to a game of the token, which takes it, or has taken it.
  taken(code, purchaseId, purchaser = '') {
    if (this.#take.run({code, id: purchaseId, purchaser}).changes > 0) this.#pruneTakers.run({code, id: purchaseId});
  }

  // Whether the game of the token was answered the claim and has named as many of its own purchases since.
  givenUp(code, purchaseId, purchaser = '') {
    return this.#givenUp.get({code, id: purchaseId, purchaser}) === 1;
  }

  // A claim's answer, inside the transaction that granted it.
  granted(code, event, purchaseId, request, answer, purchaser = '') {
    if (!CLAIMS.has(event) || answer.status) return;
    this.#keep.run(code, purchaseId, event, writeJson(request), writeJson(answer), purchaser);
    this.#grantedTo.run({code, id: purchaseId, purchaser});
    if (this.#prune.run({code, kept: GRANTS_KEPT}).changes > 0) this.#forgetTakers.run({code});
  }

  // The purchases that a stored save names as settled, which a game has taken.
  settled(code, ids) {
    if (ids.length > 0 && this.#settled.run(code, JSON.stringify(ids)).changes > 0) this.#forgetTakers.run({code});
  }

  // The claims that a whole upload from the token holds without naming them, by the purchases that it names as
  // settled, as its game sent them: those that its game took and has given up since (#heldUnnamed).
  // `namedOf()` reads them, only where the token took any.
  heldUnnamed(code, purchaser, namedOf) {
    if (this.#hasTaken.get(code, purchaser) === undefined) return;
    const newest = [...new Set(namedOf().filter((id) => typeof id === 'string'))].slice(-this.#kept);
    if (newest.length < this.#kept) return;
    const held = this.#heldUnnamed.all({code, purchaser, named: JSON.stringify(newest)});
    this.settled(code, held);
  }

  // The claims to tell a game of the account that logged in with the token, as it sends them, oldest first.
  awaited(code, purchaser = '') {
    return this.#awaited.all({code, purchaser}).map(({id, event, fields}) => ({event, fields: parseJson(fields), purchaseId: id}));
  }

  // A new token of the device (its hashed id) that logs in by that id: the device's saved game has named the
  // purchases of its earlier token, and gives up what that token took as it would have, the claims that it gave up
  // already among them. A device that logs in by its id after newer logins pushed its token out, or reinstalled,
  // is told of them as that token would have been.
  deviceToken(code, device, purchaser) {
    const before = this.#lastOfDevice.get(code, device);
    if (before === purchaser) return;
    if (before !== undefined) this.#carryTaken(code, before, purchaser);
    this.#noteDevice.run(code, device, purchaser);
    this.#pruneDevices.run({code});
  }

  // A device that its game named at a login by its token, as it does at each: it counts among the account's
  // newest, with the token that it logged in with last by its id, while other devices log in by theirs.
  deviceNamed(code, device) {
    if (this.#touchDevice.run(code, device).changes > 0) this.#pruneDevices.run({code});
  }

  // A new token given to the game that is logged in with `before` (a link of a social account or of the game
  // service), which logs in with it from then on: it counts as `before`, and so does its device's next login by id.
  // Until then the game names its purchases under `before`, which count for it again as it is next used.
  renewed(code, before, purchaser) {
    if (before === '' || before === purchaser) return;
    this.#carryTaken(code, before, purchaser);
    this.#renewDevice.run({code, before, purchaser});
    this.#noteRenewal.run(code, purchaser, before);
    this.#pruneRenewals.run({code});
  }

  // A login with the token: from here on its game names its purchases under it.
  loggedIn(code, purchaser = '') {
    this.#catchUp(code, purchaser);
  }

  // What the game named under the token that a link renewed, since the link, counts for the new one.
  #catchUp(code, purchaser, depth = 0) {
    const before = this.#renewalOf.get(code, purchaser);
    if (before === undefined) return;
    this.#endRenewal.run(code, purchaser);
    if (depth < TAKERS_KEPT) this.#catchUp(code, before, depth + 1);
    this.#carryTaken(code, before, purchaser, false);
  }

  #carryTaken(code, before, purchaser, caughtUp = true) {
    if (caughtUp) this.#catchUp(code, before);
    const ids = this.#takenBy.all(code, before);
    this.#carry.run({code, before, purchaser});
    for (const id of ids) this.#pruneTakers.run({code, id});
  }

  forget(code) {
    this.#forget.run(code);
    this.#forgetAllTakers.run(code);
    this.#forgetDevices.run(code);
    this.#forgetRenewals.run(code);
  }
}

module.exports = {Grants, CLAIMS, GRANTS_KEPT};
