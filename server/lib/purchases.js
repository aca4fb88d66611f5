// A purchase that the game asks for again, after it heard nothing, is the same purchase. The game names each
// with an id of its own; the first answer to an id is kept in the transaction that charged for it, and the
// same id asked again gets that answer and is charged nothing. A request without an id, from an older game,
// is charged each time, as it always was.
'use strict';
const crypto = require('node:crypto');
const {addMissingColumn} = require('./accounts');
const {Grants} = require('./grants');
const {withFields} = require('./records');
const {Status} = require('./session');
const {bytesUpTo, fitsBytes} = require('./shape');
const {parseJson, writeJson} = require('./wire');

// The game keeps an id only until its answer comes; older purchases go. Each game gives up an id once it has
// named as many purchases of its own after it (online/session/purchases.h), and sends the others again after
// its login with its token. So the answers are kept by the token that the purchase's connection logged in
// with, each token's newest PURCHASES_KEPT: another device's purchases never push out one that a game may
// still send again. An account keeps those of its PURCHASERS_KEPT tokens that bought last, since its games
// are few and a token is replaced only now and then (a game whose token went keeps its purchases under it).
const PURCHASES_KEPT = 64;
const PURCHASERS_KEPT = 16;
// The letters claimed, the store's orders granted and the operator's rewarded notices paid that the game names in
// its saved game, its newest (ClaimedLetters::kKept, GrantedOrders::kKept, PaidNotices::kKept).
const LETTERS_KEPT = 100;
const ORDERS_KEPT = 64;
const NOTICES_KEPT = 32;
// As it is kept, with the answer and in the saved game.
const ID_BYTES = 64;
// What a purchase's `chargedSave` says of the stored save: it holds the charge; or its figure is the buyer's
// own report since, which holds the charge unless the buyer's game asks for the purchase again.
const CHARGED = 1;
// What an upload lacks of other devices' charges (`lacks`).
const LACKS_NONE = 0;
const LACKS_CHARGES = 1;
const OVERDRAWN = 2;
// The game's sequence is a 32-bit count.
const MOST_SEQUENCE = 2 ** 31 - 1;
const REPORTED_BY_BUYER = 2;
// A forced update that leaves everything as it is (-1, no saved game, no sequence).
const UPLOAD_ASKED = {vipPoint: -1, gold: -1, gem: -1, data: '', sequence: 0};
// A holder's `past` once its older game named a sequence past the copy's.
const HELD_BY_SEQUENCE = -1;

// What an id's answer answered: its event and fields. The game names a request again under its id only as it
// asked for it first, so another under that id is no purchase asked again, and its answer is not that one's.
const askedOf = (event, request) => crypto.createHash('sha256').update(`${event} ${writeJson(request)}`).digest('hex').slice(0, 32);
const OTHER_REQUEST = 'That purchase id names another request.';
// A claim granted under the id whose answer is no longer kept, sent again by a game that was told of it, one
// that a stored save names, which holds it, or one that the game of the token that granted or took it gave up.
const ANSWER_GONE = 'That claim was granted, and its answer is no longer kept.';

// A saved game that does not read has no figures.
function savedGame(data) {
  try {
    const read = parseJson(typeof data === 'string' && data !== '' ? data : '{}');
    return typeof read === 'object' && read !== null ? read : {};
  } catch {
    return {};
  }
}
// The purchases that a saved game names as settled, none where its list is not one.
const settledIn = (data) => (Array.isArray(data?.purchasesSettled) ? data.purchasesSettled : []);
// The ids that a list of the saved game names, as the game writes them, none where it is not a list.
const idsIn = (data, field) => (Array.isArray(data?.[field]) ? data[field].filter((id) => typeof id === 'string') : []);
// The lists of names of a saved game that the last whole upload from each token named, by their columns. The
// letters' claims, the store's orders and the notices paid are the game's alone (`field`, of at most `kept`), and the server knows
// nothing of their order.
const NAMED_LISTS = [
  {list: 'purchases', namesIn: (data) => idsIn(data, 'purchasesSettled')},
  {list: 'letters', field: 'lettersClaimed', kept: LETTERS_KEPT, namesIn: (data) => idsIn(data, 'lettersClaimed')},
  {list: 'orders', field: 'ordersGranted', kept: ORDERS_KEPT, namesIn: (data) => idsIn(data, 'ordersGranted')},
  {list: 'notices', field: 'noticesPaid', kept: NOTICES_KEPT, namesIn: (data) => idsIn(data, 'noticesPaid')},
];
// A column's names as it holds them, none where it holds no list.
function namesOf(column) {
  try {
    const names = parseJson(column ?? '[]');
    return Array.isArray(names) ? names : [];
  } catch {
    return [];
  }
}
// A figure of an upload or of the stored save, or of its saved game `data` (a card's count, `data.NAME` or
// `data.NAME.AT`).
function figureOf(upload, data, figure) {
  const [name, ...inData] = figure.split('.');
  if (inData.length === 0) return upload[name];
  const [list, at] = inData;
  return at === undefined ? data[list] : Array.isArray(data[list]) ? data[list][Number(at)] : undefined;
}
// What a handler took of a figure; nothing where either is not a count.
const takenOf = (was, is) => (Number.isSafeInteger(was) && Number.isSafeInteger(is) ? was - is : 0);
// The counts of the saved game that differ (a card's, in a list or of a kind's general cards), each named as
// the small update that the game sends of it names it (`data.listSpaceShipCard.0`, `data.wingGeneralCard`),
// with what was taken of it: below 0 where it was granted. An entry that a list did not have counted 0.
function changedCounts(wasData, isData) {
  if (wasData === isData) return [];
  const [was, is] = [savedGame(wasData), savedGame(isData)];
  const figures = [];
  for (const [name, value] of Object.entries(is)) {
    if (Number.isSafeInteger(value) && value !== was[name]) figures.push({figure: `data.${name}`, taken: takenOf(was[name] ?? 0, value)});
    if (!Array.isArray(value)) continue;
    const wasList = Array.isArray(was[name]) ? was[name] : [];
    for (const [at, entry] of value.entries()) {
      if (entry !== wasList[at]) figures.push({figure: `data.${name}.${at}`, taken: takenOf(wasList[at] ?? 0, entry)});
    }
  }
  return figures;
}

class Purchases {
  // The field that a purchase's request carries.
  static fields = {purchaseId: bytesUpTo(ID_BYTES)};

  #accounts;
  #othersOf;
  #grants;
  #kept;
  #keep;
  #isPurchaser;
  #prune;
  #prunePurchasers;
  #forget;
  #chargedInSave;
  #passUpload;
  #othersChargedAt;
  #holdPassed;
  #holdPast;
  #tookCopy;
  #loginCopies;
  #tookLoginCopy;
  #chargesOf;
  #heldUnnamed;
  #pruneHolders;
  #forgetInSave;
  #takenByOthers;
  #othersCharges;
  #chargeInSave;
  #pruneInSave;
  #pruneAccountInSave;
  #notInSave;
  #reportedByBuyer;
  #noLongerReported;
  #answerOf;
  #answeredAgain;
  #hasCharged;
  #chargedBefore;
  #heldBy;
  #hold;
  #pruneHeld;
  #forgetHeld;
  #heardFrom;
  #heardOfOthers;
  #othersFrom;
  #heardRow;
  #unhear;
  #hear;
  #known;
  #tell;
  #newestOthersCharge;
  #pruneHeard;
  #pruneUnheardHolders;
  #forgetHeard;
  #reportPaid;
  #prunePaid;
  #paidSince;
  #forgetPaid;

  // `othersOf(session)`: the account's other sessions online, of other tokens.
  constructor(db, accounts, othersOf = () => []) {
    this.#accounts = accounts;
    this.#othersOf = othersOf;
    db.exec(`
      CREATE TABLE IF NOT EXISTS purchases (
        code INTEGER NOT NULL, id TEXT NOT NULL, answer TEXT NOT NULL, PRIMARY KEY (code, id));
      -- The figures of the stored save (its gems) that a purchase's handler charged since the last whole upload.
      CREATE TABLE IF NOT EXISTS purchases_in_save (
        code INTEGER NOT NULL, id TEXT NOT NULL, figure TEXT NOT NULL, PRIMARY KEY (code, id, figure));
      -- The purchases and the letters that each token's last whole upload named, which its game's copy holds since.
      CREATE TABLE IF NOT EXISTS purchases_uploaded (
        code INTEGER NOT NULL, purchaser TEXT NOT NULL, purchases TEXT NOT NULL, letters TEXT NOT NULL,
        PRIMARY KEY (code, purchaser));`);
    // The token's key (Session.purchaser); '' for the answers of a database from before, kept as one token's.
    addMissingColumn(db, 'purchases', 'purchaser', "TEXT NOT NULL DEFAULT ''");
    db.exec('CREATE INDEX IF NOT EXISTS purchases_of_purchaser ON purchases (code, purchaser)');
    // Whether its handler charged the stored save, which a later copy holds while it comes from that one.
    addMissingColumn(db, 'purchases', 'chargedSave', 'INTEGER NOT NULL DEFAULT 0');
    // What the charge took of the figure, and the token that bought it: another device's game holds neither.
    addMissingColumn(db, 'purchases_in_save', 'taken', 'INTEGER NOT NULL DEFAULT 0');
    addMissingColumn(db, 'purchases_in_save', 'purchaser', "TEXT NOT NULL DEFAULT ''");
    addMissingColumn(db, 'purchases_uploaded', 'orders', "TEXT NOT NULL DEFAULT '[]'");
    addMissingColumn(db, 'purchases_uploaded', 'notices', "TEXT NOT NULL DEFAULT '[]'");
    // What the answer answered (askedOf); '' for the answers of a database from before, which answer any.
    addMissingColumn(db, 'purchases', 'asked', "TEXT NOT NULL DEFAULT ''");
    // When its kept answer was last given again (0: never), past every answer given before: a game that takes
    // it then, as a claim told at its login, settles it there, after all that it held.
    addMissingColumn(db, 'purchases', 'answeredAgain', 'INTEGER NOT NULL DEFAULT 0');
    this.#grants = new Grants(db, PURCHASES_KEPT);
    this.#kept = db.prepare('SELECT answer, asked FROM purchases WHERE code = ? AND id = ?');
    this.#keep = db.prepare('INSERT INTO purchases (code, id, answer, purchaser, chargedSave, asked) VALUES (?, ?, ?, ?, ?, ?)');
    this.#isPurchaser = db.prepare('SELECT 1 FROM purchases WHERE code = ? AND purchaser = ? LIMIT 1').pluck();
    this.#prune = db.prepare(`DELETE FROM purchases WHERE code = @code AND purchaser = @purchaser AND rowid <=
      (SELECT rowid FROM purchases WHERE code = @code AND purchaser = @purchaser ORDER BY rowid DESC LIMIT 1 OFFSET @kept)`);
    this.#prunePurchasers = db.prepare(`DELETE FROM purchases WHERE code = @code AND purchaser NOT IN
      (SELECT purchaser FROM purchases WHERE code = @code GROUP BY purchaser ORDER BY max(rowid) DESC LIMIT @kept)`);
    this.#forget = db.prepare('DELETE FROM purchases WHERE code = ?');
    // A charge stays after a whole upload has replaced the stored save (`passed`): the copies of the tokens that
    // took none since lack it still. Those whose upload named it, as the buyer's own, hold it (`purchases_holders`).
    addMissingColumn(db, 'purchases_in_save', 'passed', 'INTEGER NOT NULL DEFAULT 0');
    db.exec(`CREATE TABLE IF NOT EXISTS purchases_holders (
      code INTEGER NOT NULL, id TEXT NOT NULL, purchaser TEXT NOT NULL, PRIMARY KEY (code, id, purchaser))`);
    // An older game names no purchases in its saved game, so that none of its uploads tells that it comes from the
    // copy that it was sent: a token whose older game was sent a copy that holds the charge, as the answer to its
    // upload or at its login, holds it once the game names a sequence past the one told with the copy (`past`; 0:
    // held, HELD_BY_SEQUENCE: held so). Until then it lacks it, as a game whose answer was lost does.
    addMissingColumn(db, 'purchases_holders', 'past', 'INTEGER NOT NULL DEFAULT 0');
    // A copy that such a game may not have taken, a login's or an upload's answer: its own changes that the server
    // never heard make it upload them instead of a login's copy, and an upload that it sent before an answer came
    // is from the purse before, each past the told sequence too. Its figures that the charge took, as the copy held
    // them (`copy`; '' for a copy of a server from before, which holds from any sequence past it): only the copy
    // itself, uploaded as its game takes it, one past the told sequence, holds it.
    addMissingColumn(db, 'purchases_holders', 'copy', "TEXT NOT NULL DEFAULT ''");
    const unheld = `purchaser != @purchaser AND NOT EXISTS (SELECT 1 FROM purchases_holders AS holder
      WHERE holder.code = purchases_in_save.code AND holder.id = purchases_in_save.id AND holder.purchaser = @purchaser
      AND holder.past <= 0)`;
    // Since the last whole upload, and those that the reporter's figure lacks.
    this.#chargedInSave = db.prepare(`SELECT id, purchaser FROM purchases_in_save WHERE code = @code AND figure = @figure
      AND (passed = 0 OR ${unheld})`);
    this.#othersCharges = db.prepare(`SELECT id, figure, taken, passed, rowid AS at FROM purchases_in_save
      WHERE code = @code AND taken != 0 AND ${unheld}`);
    this.#othersChargedAt = db.prepare(`SELECT id, max(rowid) AS at FROM purchases_in_save
      WHERE code = ? AND purchaser != ? AND taken > 0 GROUP BY id`);
    this.#takenByOthers = db.prepare(`SELECT total(taken) FROM purchases_in_save WHERE code = @code AND figure = @figure
      AND ${unheld}`).pluck();
    this.#passUpload = db.prepare(`UPDATE purchases_in_save SET passed = 1
      WHERE code = @code AND id NOT IN (SELECT value FROM json_each(@lacked))`);
    this.#holdPassed = db.prepare(`INSERT INTO purchases_holders (code, id, purchaser)
      SELECT DISTINCT code, id, @purchaser FROM purchases_in_save
      WHERE code = @code AND purchaser != @purchaser AND id NOT IN (SELECT value FROM json_each(@lacked))
      ON CONFLICT (code, id, purchaser) DO UPDATE SET past = 0 WHERE past > 0`);
    // The copy last sent holds them from its own sequence on.
    this.#holdPast = db.prepare(`INSERT INTO purchases_holders (code, id, purchaser, past, copy)
      SELECT DISTINCT code, id, @purchaser, @past, @copy FROM purchases_in_save WHERE code = @code AND taken != 0 AND ${unheld}
      ON CONFLICT (code, id, purchaser) DO UPDATE SET past = max(past, excluded.past),
        copy = CASE WHEN copy = '' THEN '' ELSE excluded.copy END WHERE past > 0`);
    this.#tookCopy = db.prepare(`UPDATE purchases_holders SET past = ${HELD_BY_SEQUENCE}
      WHERE code = ? AND purchaser = ? AND past > 0 AND past < ? AND copy = ''`);
    this.#loginCopies = db.prepare(`SELECT holder.id, holder.past, holder.copy FROM purchases_holders AS holder
      WHERE holder.code = ? AND holder.purchaser = ? AND holder.past > 0 AND holder.copy != ''`);
    this.#tookLoginCopy = db.prepare(`UPDATE purchases_holders SET past = ${HELD_BY_SEQUENCE}, copy = ''
      WHERE code = ? AND id = ? AND purchaser = ?`);
    this.#chargesOf = db.prepare(`SELECT id, figure FROM purchases_in_save WHERE code = @code AND taken != 0 AND ${unheld}`);
    this.#heldUnnamed = db.prepare(`SELECT DISTINCT holder.id FROM purchases_holders AS holder
      JOIN purchases_in_save AS charge ON charge.code = holder.code AND charge.id = holder.id
      WHERE holder.code = ? AND holder.purchaser = ? AND holder.past = ${HELD_BY_SEQUENCE} ORDER BY charge.rowid`).pluck();
    this.#pruneHolders = db.prepare(`DELETE FROM purchases_holders WHERE code = @code
      AND id NOT IN (SELECT id FROM purchases_in_save WHERE code = @code)`);
    this.#forgetInSave = db.prepare('DELETE FROM purchases_in_save WHERE code = ?');
    this.#chargeInSave = db.prepare(`INSERT OR IGNORE INTO purchases_in_save (code, id, figure, taken, purchaser)
      VALUES (?, ?, ?, ?, ?)`);
    // Each token's own newest, as its answers are kept: another device's purchases never push out a charge
    // that this one's game lacks. An account's as many as the answers that it keeps.
    this.#pruneInSave = db.prepare(`DELETE FROM purchases_in_save WHERE code = @code AND purchaser = @purchaser AND rowid <=
      (SELECT rowid FROM purchases_in_save WHERE code = @code AND purchaser = @purchaser ORDER BY rowid DESC LIMIT 1 OFFSET @kept)`);
    this.#pruneAccountInSave = db.prepare(`DELETE FROM purchases_in_save WHERE code = @code AND rowid <=
      (SELECT rowid FROM purchases_in_save WHERE code = @code ORDER BY rowid DESC LIMIT 1 OFFSET @kept)`);
    this.#notInSave = db.prepare('UPDATE purchases SET chargedSave = 0 WHERE code = ? AND id = ?');
    this.#reportedByBuyer = db.prepare(`UPDATE purchases SET chargedSave = ${REPORTED_BY_BUYER} WHERE code = ? AND id = ?`);
    this.#noLongerReported = db.prepare(`UPDATE purchases SET chargedSave = 0 WHERE code = ? AND chargedSave = ${REPORTED_BY_BUYER}`);
    this.#answerOf = db.prepare(`SELECT rowid AS at, answeredAgain, purchaser, chargedSave,
      json_extract(answer, '$.status') AS status FROM purchases WHERE code = ? AND id = ?`);
    this.#answeredAgain = db.prepare(`UPDATE purchases SET answeredAgain = (SELECT max(rowid) FROM purchases) + 1
      WHERE code = ? AND id = ?`);
    this.#hasCharged = db.prepare(`SELECT 1 FROM purchases WHERE code = ? AND chargedSave = ${CHARGED} LIMIT 1`).pluck();
    this.#chargedBefore = db.prepare(`SELECT id, purchaser, rowid AS at FROM purchases
      WHERE code = @code AND chargedSave = ${CHARGED} AND purchaser != @uploader AND rowid < @before ORDER BY rowid`);
    this.#heldBy = db.prepare('SELECT purchases, letters, orders, notices FROM purchases_uploaded WHERE code = ? AND purchaser = ?');
    this.#hold = db.prepare(`REPLACE INTO purchases_uploaded (code, purchaser, purchases, letters, orders, notices)
      VALUES (?, ?, ?, ?, ?, ?)`);
    // The tokens that uploaded last, as many as keep answers.
    this.#pruneHeld = db.prepare(`DELETE FROM purchases_uploaded WHERE code = @code AND rowid <=
      (SELECT rowid FROM purchases_uploaded WHERE code = @code ORDER BY rowid DESC LIMIT 1 OFFSET @kept)`);
    this.#forgetHeld = db.prepare('DELETE FROM purchases_uploaded WHERE code = ?');
    // The highest sequence that each token's game has named here, in an upload or a small update: its own
    // changes up to it are in the stored save.
    db.exec(`CREATE TABLE IF NOT EXISTS purchases_heard (
      code INTEGER NOT NULL, purchaser TEXT NOT NULL, sequence INTEGER NOT NULL, PRIMARY KEY (code, purchaser))`);
    // The sequence that a login was last told past the stored one, and what the stored save was then (`toldOf`),
    // until the game names one as high: its game holds the copy that it took at that sequence.
    addMissingColumn(db, 'purchases_heard', 'told', 'INTEGER NOT NULL DEFAULT 0');
    addMissingColumn(db, 'purchases_heard', 'toldOf', "TEXT NOT NULL DEFAULT ''");
    this.#heardFrom = db.prepare('SELECT sequence FROM purchases_heard WHERE code = ? AND purchaser = ?').pluck();
    this.#heardOfOthers = db.prepare('SELECT max(sequence) FROM purchases_heard WHERE code = ? AND purchaser != ? AND sequence >= ?').pluck();
    this.#othersFrom = db.prepare('SELECT purchaser, sequence FROM purchases_heard WHERE code = ? AND purchaser != ? AND sequence >= ?');
    this.#heardRow = db.prepare('SELECT sequence, told, toldOf FROM purchases_heard WHERE code = ? AND purchaser = ?');
    this.#hear = db.prepare('REPLACE INTO purchases_heard (code, purchaser, sequence) VALUES (?, ?, ?)');
    this.#unhear = db.prepare(`UPDATE purchases_heard SET sequence = @stored - 1
      WHERE code = @code AND purchaser = @purchaser AND sequence = @stored`);
    this.#known = db.prepare('INSERT OR IGNORE INTO purchases_heard (code, purchaser, sequence) VALUES (?, ?, 0)');
    this.#tell = db.prepare(`INSERT INTO purchases_heard (code, purchaser, sequence, told, toldOf) VALUES (?, ?, 0, ?, ?)
      ON CONFLICT (code, purchaser) DO UPDATE SET told = excluded.told, toldOf = excluded.toldOf`);
    this.#newestOthersCharge = db.prepare(`SELECT max(rowid) FROM purchases_in_save
      WHERE code = @code AND taken != 0 AND ${unheld}`).pluck();
    this.#pruneHeard = db.prepare(`DELETE FROM purchases_heard WHERE code = @code AND rowid <=
      (SELECT rowid FROM purchases_heard WHERE code = @code ORDER BY rowid DESC LIMIT 1 OFFSET @kept)`);
    this.#forgetHeard = db.prepare('DELETE FROM purchases_heard WHERE code = ?');
    // A token that the server no longer hears of holds nothing: what the copies sent to it held goes with it.
    this.#pruneUnheardHolders = db.prepare(`DELETE FROM purchases_holders WHERE code = @code
      AND purchaser NOT IN (SELECT purchaser FROM purchases_heard WHERE code = @code)`);
    // The rewarded notices that each token's game reported paid, in the order that they came: its list names
    // only its newest NOTICES_KEPT, and as many paid since push one out before any upload names it. An account
    // keeps as many as its tokens' lists name.
    db.exec(`CREATE TABLE IF NOT EXISTS notices_reported (
      code INTEGER NOT NULL, purchaser TEXT NOT NULL, id TEXT NOT NULL, PRIMARY KEY (code, purchaser, id))`);
    this.#reportPaid = db.prepare('REPLACE INTO notices_reported (code, purchaser, id) VALUES (?, ?, ?)');
    this.#prunePaid = db.prepare(`DELETE FROM notices_reported WHERE code = @code AND rowid <=
      (SELECT rowid FROM notices_reported WHERE code = @code ORDER BY rowid DESC LIMIT 1 OFFSET @kept)`);
    this.#paidSince = db.prepare('SELECT id FROM notices_reported WHERE code = ? AND purchaser = ? ORDER BY rowid').pluck();
    this.#forgetPaid = db.prepare('DELETE FROM notices_reported WHERE code = ?');
  }

  // A rewarded notice that the token's game reported paid, into the saved game that it uploads next.
  noticePaid(code, purchaser = '', id = '') {
    this.#reportPaid.run(code, purchaser, id);
    this.#prunePaid.run({code, kept: NOTICES_KEPT * PURCHASERS_KEPT});
  }

  // The notices that the token's game reported paid and that a full list from it lacks, each pushed out by as
  // many of its own paid after it, all of which the list names: no whole upload named it before they did. A list
  // that names another's, or one paid before it, comes from a copy taken since, which need not hold it.
  #paidAndPushedOut(code, uploader, data) {
    const named = idsIn(data, 'noticesPaid');
    if (named.length < NOTICES_KEPT) return [];
    const reported = this.#paidSince.all(code, uploader);
    const placeOf = new Map(reported.map((id, at) => [id, at]));
    if (!named.every((id) => placeOf.has(id))) return [];
    const oldestNamed = Math.min(...named.map((id) => placeOf.get(id)));
    return reported.slice(0, oldestNamed).filter((id) => !named.includes(id));
  }

  // A sequence that a token's game named in an upload or a small update, taken or not.
  heard(code, purchaser = '', sequence = 0) {
    if (!Number.isSafeInteger(sequence) || sequence <= 0) return;
    this.#tookCopy.run(code, purchaser, sequence);
    const was = this.#heardFrom.get(code, purchaser);
    if (was !== undefined && was >= sequence) return;
    this.#hear.run(code, purchaser, sequence);
    if (was === undefined) this.#pruneTokens(code);
  }

  // The tokens that named a sequence last, as many as keep answers, and what their games hold.
  #pruneTokens(code) {
    this.#pruneHeard.run({code, kept: PURCHASERS_KEPT});
    this.#pruneUnheardHolders.run({code});
  }

  // The sequence that a login by token is told. A charge that another token's purchase made to the stored
  // save since the last whole upload leaves the stored sequence as it was, and a game whose copy has that
  // sequence would keep the purse from before: the stored save is told as newer than every change that this
  // game made and the server heard of, so that the game takes it, and loses none of them. A game with changes
  // that the server never heard is newer still, and uploads; that upload is charged again (`uploaded`).
  // A game that took such a copy holds it at the told sequence until it uploads it, which it cannot do in a
  // level: a change of the stored save since, another charge or an upload of the buyer's that settled them, is
  // newer than that copy, where the stored sequence alone would be equal or older, and the game would keep its
  // copy and upload it over the change. `own` is the sequence that the game names (0: an older game's, which
  // names none): one past all those has changes that the server never heard, and is told the stored sequence,
  // below its own, so that it uploads them; that upload is charged again (`lacks`). Told one past, a game with
  // exactly one such change would find the two equal and do nothing.
  sequenceFor(code, purchaser = '', stored = 0, own = 0) {
    const row = this.#heardRow.get(code, purchaser);
    const heard = row?.sequence ?? 0;
    const newestCharge = this.#newestOthersCharge.get({code, purchaser}) ?? 0;
    const storedNow = `${stored} ${newestCharge}`;
    const toldBefore = row !== undefined && row.told > Math.max(heard, stored) ? row : undefined;
    if (own > Math.max(stored, heard, toldBefore?.told ?? 0)) return stored;
    if (toldBefore?.toldOf === storedNow) return toldBefore.told;
    // A game at the stored sequence that has changes that the server never heard from it holds another save
    // than the stored one, which another device uploaded at that sequence: the two would each keep their own.
    // Told one past, it takes the stored save, as a game behind it does.
    const isOthersAtOwn = row !== undefined && own === stored && own > Math.max(heard, toldBefore?.told ?? 0);
    if (newestCharge === 0 && toldBefore === undefined && !isOthersAtOwn) return stored;
    const told = Math.min(Math.max(stored, heard, toldBefore?.told ?? 0) + 1, MOST_SEQUENCE);
    this.#tell.run(code, purchaser, told, storedNow);
    if (own === 0) this.#holdPast.run({code, purchaser, past: told, copy: this.#copyFigures(code, purchaser)});
    if (row === undefined) this.#pruneTokens(code);
    return told;
  }

  // The highest sequence from the stored one on that another token's game named since the last whole upload, in the
  // small updates that the stored save took; undefined where none did.
  othersPast(code, purchaser = '', stored = 0) {
    return this.#heardOfOthers.get(code, purchaser, stored) ?? undefined;
  }

  // The stored copy sent to the token's game at `told`, past its own, in answer to an upload that the stored save
  // could not take: a login before that game took it is told it again, while the stored save is the one sent.
  toldCopy(code, purchaser = '', told = 0) {
    const storedNow = `${this.#accounts.get(code).sequence} ${this.#newestOthersCharge.get({code, purchaser}) ?? 0}`;
    this.#tell.run(code, purchaser, told, storedNow);
  }

  // The other tokens whose games named `sequence` or past it, in the small updates that the stored save took,
  // which an upload at `sequence` then replaced by the player's choice: each holds another save by as high a
  // count, which lacks that upload, and is told the stored copy one past its own, at its login too.
  toldPastOthers(code, purchaser = '', sequence = 0) {
    return this.#othersFrom.all(code, purchaser, sequence).map((other) => {
      const told = Math.min(other.sequence + 1, MOST_SEQUENCE);
      this.toldCopy(code, other.purchaser, told);
      return {purchaser: other.purchaser, told};
    });
  }

  // An upload or a small update at the stored sequence that another token's upload reached first, and so not
  // taken: its game holds another save by the same count. The server heard that sequence, but holds none of
  // what it named; should the stored save not reach that game, killed or cut off, its next login names the
  // sequence, and is told one past, so that it takes the stored save rather than keep its own beside it. One
  // change past it is newer, and uploads.
  otherAtSequence(code, purchaser = '', stored = 0) {
    this.#unhear.run({code, purchaser, stored});
  }

  // The handler of a purchase, run once for each id, inside the request's transaction: a refusal is an
  // answer too and is kept, so that the id asked again is refused again, and not charged. The answer
  // carries the id, so that the game knows which of its purchases it answers. A granted one asked again
  // goes through `replayed`, where the handler has one, since another device may have played meanwhile:
  // the game takes what it grants and the figures that it shows (medals, a stock) from the one answer. Another
  // request under a kept id is refused, and charged nothing: the kept answer would tell of what it did not ask.
  once(event, handler, replayed) {
    return (session, {purchaseId, ...request}) => {
      if (purchaseId === '') return handler(session, request);
      const kept = this.#kept.get(session.code, purchaseId);
      const asked = askedOf(event, request);
      if (kept !== undefined && kept.asked !== '' && kept.asked !== asked) {
        return {status: Status.ERROR, message: OTHER_REQUEST, purchaseId};
      }
      // Its login's newer purchases have pushed its answer out: asked for as a new one, a clan shop's offer
      // would be bought and paid again. The grant keeps its answer while no stored save names it, for a game
      // that took it and whose copy another device's older one replaced since, and for one whose answer was lost
      // again: that game lacks it, and takes the answer once, by its id. A stored save that names it holds it, and
      // the granting token's game has given it up, as its newer purchases pushed the answer out (grants.js).
      const grant = kept === undefined ? this.#grants.grantOf(session.code, purchaseId) : undefined;
      if (grant !== undefined) {
        if (askedOf(grant.event, grant.fields) !== asked) return {status: Status.ERROR, message: OTHER_REQUEST, purchaseId};
        const purchaser = session.purchaser ?? '';
        const givenUp = (grant.purchaser !== '' && grant.purchaser === purchaser) || this.#grants.givenUp(session.code, purchaseId, purchaser);
        if (grant.answer === '' || givenUp || settledIn(this.#storedData(session.code)).includes(purchaseId)) {
          return {status: Status.ERROR, message: ANSWER_GONE, purchaseId};
        }
        this.#grants.taken(session.code, purchaseId, purchaser);
        const answer = parseJson(grant.answer);
        return replayed ? withFields(replayed(session, answer), {purchaseId}) : answer;
      }
      if (kept !== undefined) {
        // A game that took the claim told at its login and has given it up since would take it a second time.
        if (this.#grants.givenUp(session.code, purchaseId, session.purchaser ?? '')) {
          return {status: Status.ERROR, message: ANSWER_GONE, purchaseId};
        }
        this.#askedAgain(session.code, purchaseId, session.purchaser ?? '');
        this.#answeredAgain.run(session.code, purchaseId);
        const answer = parseJson(kept.answer);
        if (!answer.status) this.#grants.taken(session.code, purchaseId, session.purchaser ?? '');
        return replayed && !answer.status ? withFields(replayed(session, answer), {purchaseId}) : answer;
      }
      const before = this.#accounts.get(session.code)?.save;
      const answer = withFields(handler(session, request), {purchaseId});
      const after = this.#accounts.get(session.code)?.save;
      const purchaser = session.purchaser ?? '';
      const chargedSave = after !== before && this.#settleInSave(session.code, purchaseId, purchaser, before, after);
      if (chargedSave) this.#askForCopies(session);
      const isNewPurchaser = this.#isPurchaser.get(session.code, purchaser) === undefined;
      this.#keep.run(session.code, purchaseId, writeJson(answer), purchaser, chargedSave ? CHARGED : 0, asked);
      this.#grants.granted(session.code, event, purchaseId, request, answer, purchaser);
      this.#prune.run({code: session.code, purchaser, kept: PURCHASES_KEPT});
      if (isNewPurchaser) this.#prunePurchasers.run({code: session.code, kept: PURCHASERS_KEPT});
      return answer;
    };
  }

  // The account's games online on other tokens show the purse from before the charge, and would spend what the
  // stored save no longer holds: each is asked for its copy, by a forced update that changes nothing and after
  // which the game uploads. That upload lacks the charge, is charged it, and is answered with the stored copy,
  // which the game takes and shows. One that does not hear of it is charged at its next upload or login.
  #askForCopies(session) {
    const others = this.#othersOf(session).filter((other) => other !== session && other.purchaser !== session.purchaser);
    for (const other of others) other.send('force_update', UPLOAD_ASKED);
  }

  // The buyer's game asks for a purchase again when its saved game lacks it: a figure of the stored save that it
  // reported since lacked that charge too, and the stored save names it no more, so that a game that takes this
  // copy takes the answer and pays.
  #askedAgain(code, purchaseId, asker) {
    const answer = this.#answerOf.get(code, purchaseId);
    if (answer?.chargedSave !== REPORTED_BY_BUYER || answer.purchaser !== asker) return;
    this.#notInSave.run(code, purchaseId);
    this.#accounts.editSave(code, (data) => {
      if (!settledIn(data).includes(purchaseId)) return false;
      data.purchasesSettled = settledIn(data).filter((id) => id !== purchaseId);
    });
  }

  // A handler that charged the stored save (the tournament's gems) leaves it holding the purchase, and the
  // saved game names those that it holds, as the game's own uploads do: a game that takes this copy at its
  // login takes the answer sent again as settled, where it would charge it a second time. Says whether it named it.
  #settleInSave(code, purchaseId, purchaser, before, after) {
    const named = this.#accounts.editSave(code, (data) => {
      // An account that never uploaded its saved game has none for a login to take.
      if (Object.keys(data).length === 0) return false;
      const settled = settledIn(data).filter((id) => typeof id === 'string' && id !== purchaseId);
      data.purchasesSettled = [...settled, purchaseId].slice(-PURCHASES_KEPT);
    });
    if (!named) return false;
    const [was, is] = [parseJson(before || '{}'), parseJson(after)];
    for (const figure of Object.keys(is)) {
      if (figure !== 'data' && is[figure] !== was[figure]) {
        this.#chargeInSave.run(code, purchaseId, figure, takenOf(was[figure], is[figure]), purchaser);
      }
    }
    // A donation's card, or cards bought, which the game's own count of it replaces.
    for (const {figure, taken} of changedCounts(was.data, is.data)) {
      this.#chargeInSave.run(code, purchaseId, figure, taken, purchaser);
    }
    this.#pruneInSave.run({code, purchaser, kept: PURCHASES_KEPT});
    this.#pruneAccountInSave.run({code, kept: PURCHASES_KEPT * PURCHASERS_KEPT});
    return true;
  }

  // A whole upload replaces the stored save, with the names of what it holds. It also holds a purchase that it
  // does not name, where it comes from a copy that held it and has pushed the name out: the game names its
  // newest PURCHASES_KEPT, and a full list of purchases all taken after this one names none from before it
  // (but for those of other games that charged the stored save, which may be named again out of their order).
  // A copy held one that charged a save before it, and one that the uploader's last whole upload named while the
  // stored save that this upload replaces (`before`) still named it: a copy taken since without it replaced that
  // one. The uploading game settled its own, but another game may await one that it bought, and would take this
  // copy at its login and pay a second time: those are named again, and make room by the uploader's own.
  // Returns the stored save's saved game, and of the letters the claims that the upload's own list names, which
  // the room made may have taken out of the stored save, and those that the uploader's last whole upload named.
  uploaded(code, uploader = '', before = '{}') {
    this.#grants.heldUnnamed(code, uploader, () => settledIn(this.#storedData(code)));
    this.#nameHeld(code, uploader);
    // The charges that the upload lacks stay counted against its game's next figures; the others it holds.
    const lacked = JSON.stringify(this.#chargeAgain(code, uploader));
    this.#passUpload.run({code, lacked});
    this.#holdPassed.run({code, purchaser: uploader, lacked});
    this.#pruneHolders.run({code});
    this.#noLongerReported.run(code);
    const last = this.#heldBy.get(code, uploader);
    const lastNames = NAMED_LISTS.map(({list}) => namesOf(last?.[list]));
    // The replaced save is read only where the last upload named some.
    const dataBefore = lastNames.some((names) => names.length > 0) ? savedGame(savedGame(before).data) : {};
    const [purchases, ...ofTheGame] = NAMED_LISTS.map(({namesIn}, at) => {
      const namedBefore = new Set(namesIn(dataBefore));
      return lastNames[at].filter((id) => namedBefore.has(id));
    });
    const notices = NAMED_LISTS.findIndex(({list}) => list === 'notices') - 1;
    const paidUnnamed = this.#paidAndPushedOut(code, uploader, this.#storedData(code));
    ofTheGame[notices] = [...new Set([...paidUnnamed, ...ofTheGame[notices]])];
    if (purchases.length > 0 || this.#hasCharged.get(code) !== undefined) this.#nameAgain(code, uploader, purchases);
    const moved = ofTheGame.map((held, at) => (held.length > 0 ? this.#nameInOrderAgain(code, NAMED_LISTS[at + 1], held) : undefined));
    const data = this.#storedData(code);
    this.#grants.settled(code, settledIn(data));
    const lettersNamed = idsIn(data, 'lettersClaimed');
    const letters = {
      claimed: moved[0] ? [...lettersNamed.filter((id) => !moved[0].back.includes(id)), ...moved[0].making] : lettersNamed,
      claimedBefore: lastNames[1],
    };
    const named = NAMED_LISTS.map(({namesIn}) => JSON.stringify(namesIn(data)));
    if (last === undefined && named.every((names) => names === '[]')) return {data, letters};
    this.#hold.run(code, uploader, ...named);
    this.#pruneHeld.run({code, kept: PURCHASERS_KEPT});
    return {data, letters};
  }

  // An older game's upload names none of the charges that its copy holds, which the stored save must name: the
  // buyer's game that awaits one and takes this copy would pay it a second time.
  #nameHeld(code, uploader) {
    const held = this.#heldUnnamed.all(code, uploader);
    if (held.length === 0) return;
    this.#accounts.editSave(code, (data) => {
      if (Array.isArray(data.purchasesSettled)) return false;
      data.purchasesSettled = held.slice(-PURCHASES_KEPT);
    });
  }

  // The copy that answers an upload that lacked other tokens' charges holds them, and the game takes it at the
  // sequence told, and uploads it (`uploading`). The answer comes a moment after the upload: another upload that an
  // older game sent meanwhile is past that sequence too, from the purse before, and lacks them as the first did.
  forced(code, purchaser = '', sequence = 0, upload = {}) {
    if (Array.isArray(savedGame(upload.data).purchasesSettled)) return;
    // An older game that names no sequence is not heard, and its token holds the copy as a login's does: it
    // counts among the tokens kept, so that one that takes a new token at each login leaves no copy behind.
    if (this.#known.run(code, purchaser).changes > 0) this.#pruneTokens(code);
    this.#holdPast.run({code, purchaser, past: sequence, copy: this.#copyFigures(code, purchaser)});
  }

  // An upload no newer than the stored save is answered with the stored copy, which holds the charges that the
  // token lacks: an older game takes it at the stored sequence whatever it holds, as an answer's (`forced`). A
  // newer game names them as it uploads it.
  answeredWithCopy(code, purchaser = '', sequence = 0, upload = {}) {
    if (this.#newestOthersCharge.get({code, purchaser}) !== null) this.forced(code, purchaser, sequence, upload);
  }

  // The figures of the stored save that the charges which the token lacks took, as a login's copy holds them.
  #copyFigures(code, purchaser) {
    const save = savedGame(this.#accounts.get(code).save);
    const data = savedGame(save.data);
    const figures = {};
    for (const {figure} of this.#chargesOf.all({code, purchaser})) figures[figure] = figureOf(save, data, figure) ?? null;
    return JSON.stringify(figures);
  }

  // An older game's whole upload one past the sequence told with its copy, a login's or an answer's, whose figures
  // are the copy's, is that copy, which its game took and uploads at once: it holds the charges that the copy held.
  // Another upload comes from the game's own copy, and lacks them. Read before the upload is stored.
  uploading(code, purchaser = '', sequence = 0, upload = {}) {
    const copies = this.#loginCopies.all(code, purchaser);
    if (copies.length === 0) return;
    const data = savedGame(upload.data);
    for (const {id, past, copy} of copies) {
      const figures = Object.entries(savedGame(copy));
      if (sequence === past + 1 && figures.every(([figure, value]) => (figureOf(upload, data, figure) ?? null) === value)) {
        this.#tookLoginCopy.run(code, id, purchaser);
      }
    }
  }

  #nameAgain(code, uploader, held) {
    this.#accounts.editSave(code, (data) => {
      // The game names no more than its newest PURCHASES_KEPT: an older name says nothing here.
      const named = [...new Set(settledIn(data).slice(-PURCHASES_KEPT).filter((id) => typeof id === 'string'))];
      if (named.length < PURCHASES_KEPT) return false;
      const answers = named.map((id) => this.#answerOf.get(code, id));
      if (answers.some((answer) => answer === undefined)) return false;
      const isOthersCharge = ({purchaser, chargedSave}) => chargedSave === CHARGED && purchaser !== uploader;
      // A name goes into the game's list as its answer is taken: one given again (sent again after a login, or
      // a claim told there) was taken then, however long before it was first answered.
      const takenAt = ({at, answeredAgain}) => Math.max(at, answeredAgain);
      const before = Math.min(Number.MAX_SAFE_INTEGER, ...answers.filter((answer) => !isOthersCharge(answer)).map(takenAt));
      const heldBefore = held
        .map((id) => ({id, ...this.#answerOf.get(code, id)}))
        .filter(({at, purchaser}) => at < before && purchaser !== uploader);
      const pushedOut = [...this.#chargedBefore.all({code, uploader, before}), ...heldBefore]
        .filter(({id}, at, all) => !named.includes(id) && all.findIndex((other) => other.id === id) === at)
        .sort((one, other) => one.at - other.at);
      if (pushedOut.length === 0) return false;
      // Refusals make room first, oldest first: asked for again, each is refused again, which charges and grants
      // nothing. Then the uploader's own, whose game may still ask for one again once a copy lacks its name.
      const leaving = new Set();
      let room = pushedOut.length + named.length - PURCHASES_KEPT;
      for (const makesRoom of [({status}) => Boolean(status), ({purchaser}) => purchaser === uploader]) {
        for (const [at, answer] of answers.entries()) {
          if (room > 0 && !leaving.has(at) && makesRoom(answer)) {
            leaving.add(at);
            --room;
          }
        }
      }
      const kept = named.filter((_, at) => !leaving.has(at));
      data.purchasesSettled = [...pushedOut.map(({id}) => id), ...kept].slice(-PURCHASES_KEPT);
    });
  }

  // A letter's claim, an order's grant or a notice's pay: an upload that names its list's newest `kept` and lacks
  // one that its token's last whole upload named, while the stored save still did, comes from a copy that holds it
  // and whose claims, grants or pays since pushed it out, the names that the last upload lacked. It is named again
  // in the room of the oldest of those, so that the game whose mailbox, store or held notices hold it, and which
  // takes this copy, does not offer the letter to claim, grant the order or pay the notice a second time. The upload's newest stays: a copy that names
  // its game's newest holds every one that it names or that game added before it, and one that lacks it tells
  // that game that what it added since is to pay again.
  // Returns the names put back and those that made room for them, none where nothing moved.
  #nameInOrderAgain(code, {field, kept}, held) {
    let moved;
    this.#accounts.editSave(code, (data) => {
      const named = idsIn(data, field);
      if (named.length < kept) return false;
      const pushedOut = held.filter((id) => !named.includes(id));
      const since = named.slice(0, -1).filter((id) => !held.includes(id));
      const back = pushedOut.slice(pushedOut.length - Math.min(pushedOut.length, since.length));
      if (back.length === 0) return false;
      const making = new Set(since.slice(0, back.length));
      data[field] = [...back, ...named.filter((id) => !making.has(id))];
      moved = {back, making: [...making]};
    });
    return moved;
  }

  // The other tokens' charges that a saved game uploaded by `uploader` names none of. One that a whole upload
  // passed stays lacked by every token that took no copy since, whose upload would name it; but a saved game
  // that names another token's later charge comes from a copy taken after it, which held it, and whose list
  // (or the server's naming of others again, `#nameAgain`) may have pushed its name out.
  #lacking(code, uploader, data) {
    const charges = this.#othersCharges.all({code, purchaser: uploader});
    if (charges.length === 0) return [];
    const named = new Set(settledIn(data));
    const missed = charges.filter(({id}) => !named.has(id));
    if (!missed.some(({passed}) => passed)) return missed;
    const copiedAfter = Math.max(0, ...this.#othersChargedAt.all(code, uploader).filter(({id}) => named.has(id)).map(({at}) => at));
    return missed.filter(({passed, at}) => !passed || at > copiedAfter);
  }

  // An upload from a game that never took the copy holding other tokens' charges since the last whole upload
  // lacks them as its small updates do: it names none of them, where a taken copy names each. A game uploads
  // the copy that it takes before any later change, so one that pushed such a name out of its list since, with
  // as many newer purchases, did so after that upload, which left no charge from before it here; a full list
  // is no sign of a copy taken. They are taken from it again, or those purchases were free, and named, since
  // the stored save holds them. Returns their ids.
  #chargeAgain(code, uploader) {
    const missed = this.#lacking(code, uploader, this.#storedData(code));
    if (missed.length === 0) return [];
    // A grant (taken below 0) counts a count that the upload lacks as 0; a charge leaves it alone.
    const take = (holder, key, taken) => {
      const held = holder?.[key] ?? (taken < 0 ? 0 : undefined);
      if (Number.isSafeInteger(held)) holder[key] = Math.max(0, held - taken);
    };
    const ids = [...new Set(missed.map(({id}) => id))];
    this.#accounts.editUpload(code, (save) => {
      for (const {figure, taken} of missed) if (!figure.startsWith('data.')) take(save, figure, taken);
    });
    this.#accounts.editSave(code, (data) => {
      for (const {figure, taken} of missed) {
        const [, name, at] = figure.split('.');
        if (!figure.startsWith('data.')) continue;
        if (at === undefined) {
          take(data, name, taken);
          continue;
        }
        if (taken < 0) {
          if (!Array.isArray(data[name])) data[name] = [];
          while (data[name].length < Number(at)) data[name].push(0);
        }
        take(data[name], at, taken);
      }
      data.purchasesSettled = [...settledIn(data), ...ids].slice(-PURCHASES_KEPT);
    });
    return ids;
  }

  // What an upload from `uploader` lacks of the other tokens' charges since the last whole upload, as
  // `#chargeAgain` would take them again: LACKS_NONE; LACKS_CHARGES, whose game keeps showing what they took
  // until it takes the copy that holds them; or OVERDRAWN, where the figure that it uploads cannot pay them, as
  // its game spent what the stored save no longer held. Read before the upload is stored.
  lacks(code, uploader, upload) {
    const data = savedGame(upload.data);
    const missed = this.#lacking(code, uploader, data);
    if (missed.length === 0) return LACKS_NONE;
    const taken = new Map();
    for (const {figure, taken: charged} of missed) taken.set(figure, (taken.get(figure) ?? 0) + charged);
    const held = (figure) => figureOf(upload, data, figure);
    const cannotPay = ([figure, charged]) => charged > 0 && Number.isSafeInteger(held(figure)) && held(figure) < charged;
    return [...taken].some(cannotPay) ? OVERDRAWN : LACKS_CHARGES;
  }

  // A figure that a device's game reports (its gems, sent as a small update) as the stored save takes it: its
  // game was never answered the purchases of other tokens that charged that figure of the stored save since
  // its last whole upload, so they are taken from it again, and none is free. A game that took the copy that
  // held them uploads it at once, which leaves no charge before it to count.
  counted(code, purchaser, figure, value) {
    return Math.max(0, value - this.#takenByOthers.get({code, figure, purchaser}));
  }

  // The figure that `counted` gave replaces the one that handlers charged. It holds the other tokens' ones,
  // which stay named. It holds the reporter's own ones that its game was answered, which is all but one whose
  // answer was lost, so they stay named too, until its game asks for one again (`#askedAgain`): a device that
  // takes this copy and uploads it is charged none of them again. Copies that come from the reporter's game
  // hold none of the others' charges, so an upload from it, however full of newer ones, names none of them again.
  replaced(code, figure, reporter) {
    const charges = this.#chargedInSave.all({code, figure, purchaser: reporter});
    if (charges.length === 0) return;
    for (const {id, purchaser} of charges) (purchaser === reporter ? this.#reportedByBuyer : this.#notInSave).run(code, id);
    const named = [...new Set(charges.map(({id}) => id))];
    this.#accounts.editSave(code, (data) => {
      const kept = settledIn(data);
      if (named.every((id) => kept.includes(id))) return false;
      data.purchasesSettled = [...kept, ...named.filter((id) => !kept.includes(id))].slice(-PURCHASES_KEPT);
    });
  }

  // The saved game of the stored save, an empty one where either does not read.
  #storedData(code) {
    return savedGame(savedGame(this.#accounts.get(code).save).data);
  }

  // The claims granted to the account that no upload of its saved game has named as settled since, told to a
  // game that logs in to it (grants.js), and sent by it again under their ids.
  tellUnsettled(session) {
    const claims = this.#grants.awaited(session.code, session.purchaser ?? '');
    if (claims.length === 0) return;
    // A copy that a game uploaded after taking the answer names it, as may one of the server's own.
    const named = new Set(settledIn(this.#storedData(session.code)));
    const unsettled = claims.filter(({purchaseId}) => !named.has(purchaseId));
    if (unsettled.length > 0) session.send('claims_unsettled', {claims: unsettled});
  }

  // A token issued to a device that named its id (`device`, a hash of it), under which its game logs in now.
  deviceToken(code, device, purchaser) {
    this.#grants.deviceToken(code, device, purchaser);
  }

  // A device (a hash of its id) that its game named at a login by its token.
  deviceNamed(code, device) {
    this.#grants.deviceNamed(code, device);
  }

  // A new token given to the game logged in with `before`, under which it logs in from then on.
  renewedToken(code, before, purchaser) {
    this.#grants.renewed(code, before, purchaser);
  }

  // A login with the token (its key).
  loggedIn(code, purchaser) {
    this.#grants.loggedIn(code, purchaser);
  }

  // The id of a purchase's request, where it has one that fits, for an answer that its handler did not give.
  static idOf(payload) {
    const id = payload?.purchaseId;
    return id !== '' && fitsBytes(id, ID_BYTES) ? {purchaseId: id} : {};
  }

  forget(codes) {
    for (const code of codes) {
      this.#forget.run(code);
      this.#forgetInSave.run(code);
      this.#pruneHolders.run({code});
      this.#forgetHeld.run(code);
      this.#forgetHeard.run(code);
      this.#forgetPaid.run(code);
      this.#grants.forget(code);
    }
  }
}

module.exports = {Purchases, LACKS_CHARGES, MOST_SEQUENCE, OVERDRAWN, PURCHASES_KEPT, PURCHASERS_KEPT, LETTERS_KEPT, ORDERS_KEPT, NOTICES_KEPT};
