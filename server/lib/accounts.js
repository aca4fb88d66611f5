// The players: who they are, how they prove it, and their saved games. Tokens and device ids both
// open an account, so only their hashes are stored.
'use strict';
const crypto = require('node:crypto');
const {Draws} = require('./draws');
const {withCountAdded} = require('./counts_in_text');
const {publicSave, SHOWN_FIELDS} = require('./public_save');
const {withFields} = require('./records');
const {JsonText, messageJson, parseJson, writeJson} = require('./wire');
const {textBytes} = require('./kept_reads');

// Codes are drawn at random, so that no one can walk the profiles by counting.
const LOWEST_CODE = 100000;
const HIGHEST_CODE = 2 ** 31 - 1;
const TOKENS_KEPT = 8;
// The device ids that an account keeps, those bound last: each game binds its own again at every login, and a
// game could bind any number, a row each.
const DEVICES_KEPT = 16;
// Accounts whose saved game is kept read, with the profile that others see, about 15 KB each; past this
// many, or past this many bytes of their saved games together, one of the longest unread goes first: a save may
// be 256 KiB, and as many of the largest would hold gigabytes of the heap.
const READ_ACCOUNTS_KEPT = 10000;
const READ_BYTES_KEPT = READ_ACCOUNTS_KEPT * 16 * 1024;

const hash = (secret) => crypto.createHash('sha256').update(secret).digest('hex');
const firstLeague = () => ({code: 'BRONZE', name: 'III', medal: 0, exp: 0, elo: 1000});
const unfought = () => ({
  win: 0,
  lose: 0,
  medal: 0,
  playerLevel: firstLeague(),
  megaPlayerLevel: firstLeague(),
  pvp2vs2PlayerLevel: firstLeague(),
});

class Accounts {
  #db;
  #calendar;
  #draws;
  #profileParts = [];
  #statements = new Map();
  // By code, the account's own part of his profile with the saved game read, what others see of that save,
  // and his whole profile as others see it, ready: every read of a player would otherwise parse his save
  // again and run each feature's statements. An update of the account drops all three; a feature's change
  // of its part, or the turn of a period that a part counts by, drops the ready profile.
  #read = new Map();
  // The bytes of the saved games of those kept, and the most that they may be.
  #readBytes = 0;
  #readBytesKept;
  // The accounts read so far, kept or not: the clock of the order of eviction.
  #reads = 0;
  #writes = 0;

  // `draws` gives the codes; without it they come from the system's secure source.
  constructor(db, calendar, draws = new Draws(0), {readBytesKept = READ_BYTES_KEPT} = {}) {
    this.#db = db;
    this.#calendar = calendar;
    this.#draws = draws;
    this.#readBytesKept = readBytesKept;
    db.exec(`
      CREATE TABLE IF NOT EXISTS accounts (
        code INTEGER PRIMARY KEY,
        name TEXT NOT NULL DEFAULT '',
        country TEXT NOT NULL,
        facebookId TEXT UNIQUE,
        appCenterId TEXT UNIQUE,
        save TEXT NOT NULL DEFAULT '{}',
        sequence INTEGER NOT NULL DEFAULT 0,
        createDate INTEGER NOT NULL,
        lastUpdate INTEGER NOT NULL DEFAULT 0,
        lastDisconnectedDate INTEGER NOT NULL DEFAULT 0,
        practice INTEGER NOT NULL DEFAULT 0);
      CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, code INTEGER NOT NULL REFERENCES accounts);
      -- Each new token prunes its account's oldest.
      CREATE INDEX IF NOT EXISTS tokens_of_code ON tokens (code);
      CREATE TABLE IF NOT EXISTS devices (hash TEXT PRIMARY KEY, code INTEGER NOT NULL REFERENCES accounts);
      -- Each device bound prunes its account's oldest.
      CREATE INDEX IF NOT EXISTS devices_of_code ON devices (code);
      -- The codes of removed accounts, which other rows and other players' games may still name.
      CREATE TABLE IF NOT EXISTS retired_codes (code INTEGER PRIMARY KEY);`);
    addMissingColumn(db, 'accounts', 'practice', 'INTEGER NOT NULL DEFAULT 0');
    // The token whose whole upload the stored save is (Session.purchaser), for the reports that another device
    // kept offline and that are older than it; '' where it is not known. Never shown.
    addMissingColumn(db, 'accounts', 'uploader', "TEXT NOT NULL DEFAULT ''");
  }

  // A code is never handed out twice: not one in use, nor one of a removed account.
  create(country) {
    const insert = this.#prepare('INSERT OR IGNORE INTO accounts (code, country, createDate) VALUES (?, ?, ?)');
    const retired = this.#prepare('SELECT 1 FROM retired_codes WHERE code = ?').pluck();
    for (;;) {
      const code = this.#draws.int(LOWEST_CODE, HIGHEST_CODE + 1);
      if (!retired.get(code) && insert.run(code, country, this.#calendar.now()).changes === 1) {
        this.#writes++;
        return code;
      }
    }
  }

  // How many times an account has been made or written here: what was read of the accounts stands while it
  // has not changed, but for what another connection writes.
  get writes() {
    return this.#writes;
  }

  // The players that people play, without the practice pilots.
  isPlayer(code) {
    return this.#prepare('SELECT practice = 0 FROM accounts WHERE code = ?').pluck().get(code) === 1;
  }

  get(code) {
    return this.#prepare('SELECT * FROM accounts WHERE code = ?').get(code);
  }

  // Whether there is such an account, and its name, without the rest of its row: the saved game that the row
  // holds, some 10 KB, is copied by every read of the whole row.
  exists(code) {
    return this.#prepare('SELECT 1 FROM accounts WHERE code = ?').pluck().get(code) === 1;
  }

  nameOf(code) {
    return this.identity(code)?.name;
  }

  // The name and the linked ids that a line or a letter shows of its sender: from the account kept read, or else
  // read without the saved game that the row also holds, which a read of the whole row copies.
  identity(code) {
    const own = this.#read.get(code)?.own;
    if (own !== undefined) return {name: own.name, facebookId: own.facebookId, appCenterId: own.appCenterId};
    return this.#prepare('SELECT name, facebookId, appCenterId FROM accounts WHERE code = ?').get(code);
  }

  // The column names come from the features' code, never from a request.
  update(code, columns) {
    const assignments = Object.keys(columns).map((column) => `${column} = @${column}`);
    this.#prepare(`UPDATE accounts SET ${assignments.join(', ')} WHERE code = @code`).run(withFields(columns, {code}));
    this.#writes++;
    this.#drop(code);
    // A linked account counts among the social friends of others.
    if ('facebookId' in columns) this.changed();
  }

  // The stored sequence, without the saved game that the row also holds.
  sequenceOf(code) {
    return this.#prepare('SELECT sequence FROM accounts WHERE code = ?').pluck().get(code) ?? 0;
  }

  // Whether what the session's game reports at `sequence` is older than the stored save and that save is
  // another token's whole upload, while the game uploads its own save, which is newer: a device's report kept
  // offline while another device uploaded past it, which that upload never held and the upload to come does.
  // One whose game takes the stored copy instead is not in the account's save, nor is one whose save another
  // device's upload has passed since that login: that game's upload is answered with the stored copy.
  isPastOthersUpload({code, purchaser, savedAtLogin}, sequence) {
    if (!savedAtLogin) return false;
    const stored = this.#prepare('SELECT sequence, uploader FROM accounts WHERE code = ?').get(code);
    return Boolean(stored) && sequence <= stored.sequence && stored.sequence < savedAtLogin && stored.uploader !== '' &&
      stored.uploader !== purchaser;
  }

  // Changes the stored upload: `edit` gets the uploaded record, changes it in place and returns false to
  // leave it as it was.
  editUpload(code, edit) {
    const account = this.get(code);
    if (!account) return false;
    const save = parseJson(account.save);
    if (edit(save) === false) return false;
    this.update(code, {save: writeJson(save)});
    return true;
  }

  // The same for the saved game that the upload carries as its `data`: `edit` gets it read. A saved game
  // that does not read is left alone.
  editSave(code, edit) {
    return this.editUpload(code, (save) => editData(save, edit));
  }

  // The same, for an edit of what others never see of the saved game (a card's count): where what they see
  // stands (publicSave), the account as read takes the new saved game and keeps its profile as the lists show
  // it, so that a card given makes no list that shows its donor anew. Any other edit is written as editSave
  // writes it.
  editUnseenSave(code, edit) {
    const account = this.get(code);
    if (!account) return false;
    const save = parseJson(account.save);
    if (editData(save, edit) === false) return false;
    const read = this.#read.get(code);
    if (read?.publicData === undefined || publicSave(save.data) !== read.publicData) {
      this.update(code, {save: writeJson(save)});
      return true;
    }
    const written = writeJson(save);
    this.#prepare('UPDATE accounts SET save = ? WHERE code = ?').run(written, code);
    this.#writes++;
    this.#readBytes += Buffer.byteLength(written) - read.bytes;
    read.bytes = Buffer.byteLength(written);
    read.own.data = save.data;
    read.derived = undefined;
    return true;
  }

  // Adds `amount` to the count at `index` of the saved game's list `name`, one that others never see (a card's
  // count), where it holds an integer that stays at least 0; returns whether it did, and else leaves the save as
  // it was, as editUnseenSave would. Where the count is written plainly, the stored text is changed there alone,
  // and the account as read keeps all that it made of the save, and what is derived from it where that takes the
  // change in (fromSavedGame): a gift read, edited and wrote the donor's whole save again, and read it again to see
  // what others see of it.
  addToUnseenCount(code, name, index, amount) {
    const save = this.#prepare('SELECT save FROM accounts WHERE code = ?').pluck().get(code);
    const edited = SHOWN_FIELDS.has(name) || save === undefined ? undefined : withCountAdded(save, 'data', name, index, amount);
    if (edited === false) return false;
    if (edited === undefined) {
      return this.editUnseenSave(code, (data) => {
        const list = data[name];
        if (!Array.isArray(list) || !Number.isInteger(list[index]) || list[index] + amount < 0) return false;
        list[index] += amount;
      });
    }
    this.#prepare('UPDATE accounts SET save = ? WHERE code = ?').run(edited.record, code);
    this.#writes++;
    // No field that others see was edited: a profile made for them stands, and one not made yet is made of the new
    // text.
    const read = this.#read.get(code);
    if (read === undefined) return true;
    const bytes = Buffer.byteLength(edited.record);
    this.#readBytes += bytes - read.bytes;
    read.bytes = bytes;
    read.own.data = edited.text;
    read.derived = afterCountAdded(read.derived, name, index, amount);
    return true;
  }

  // Accounts removed outside this class: their codes are retired.
  forget(codes) {
    const retire = this.#prepare('INSERT OR IGNORE INTO retired_codes VALUES (?)');
    for (const code of codes) {
      this.#drop(code);
      retire.run(code);
    }
  }

  forgetAll() {
    for (const read of this.#read.values()) outdate(read);
    this.#read.clear();
    this.#readBytes = 0;
  }

  // A kept account is let go, and the entry made of it stands no more in any list that holds it (#stands).
  #drop(code) {
    const read = this.#read.get(code);
    if (!read) return;
    outdate(read);
    this.#read.delete(code);
    this.#readBytes -= read.bytes;
  }

  // A feature's statement that writes what it adds to a profile, for the player whose code is its value at
  // `codeAt`: each run marks his profile changed.
  changing(statement, codeAt = 0) {
    return {run: (...values) => (this.changed(values[codeAt]), statement.run(...values))};
  }

  // A feature has changed what it adds to these players' profiles; with no code, to anybody's.
  changed(...codes) {
    if (codes.length === 0) for (const read of this.#read.values()) outdate(read);
    for (const code of codes) {
      const read = this.#read.get(code);
      if (read) outdate(read);
    }
  }

  issueToken(code) {
    const token = crypto.randomBytes(32).toString('hex');
    this.#prepare('INSERT INTO tokens VALUES (?, ?)').run(hash(token), code);
    this.#prepare(
      `DELETE FROM tokens WHERE rowid IN
       (SELECT rowid FROM tokens WHERE code = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)`,
    ).run(code, TOKENS_KEPT);
    return token;
  }

  codeOfToken(token) {
    return this.#prepare('SELECT code FROM tokens WHERE hash = ?').pluck().get(hash(token));
  }

  // An empty id is never stored, so it never matches.
  bindDevice(code, deviceId) {
    if (deviceId.trim() === '') return false;
    this.#prepare('REPLACE INTO devices VALUES (?, ?)').run(hash(deviceId), code);
    this.#prepare(
      `DELETE FROM devices WHERE rowid IN
       (SELECT rowid FROM devices WHERE code = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)`,
    ).run(code, DEVICES_KEPT);
    return true;
  }

  codeOfDevice(deviceId) {
    return this.#prepare('SELECT code FROM devices WHERE hash = ?').pluck().get(hash(deviceId));
  }

  // Each text is prepared once: preparing costs more than most of these queries.
  #prepare(sql) {
    if (!this.#statements.has(sql)) this.#statements.set(sql, this.#db.prepare(sql));
    return this.#statements.get(sql);
  }

  // Lets a feature add what it owns (wins, leagues, the clan) to every profile. `ranked: false` marks
  // fields that no board orders players by. The feature tells `changed` when it writes them; `period`, if
  // the fields also depend on the date, gives the period that they count (a season, a week).
  extendProfile(fieldsOfCode, {ranked = true, period} = {}) {
    this.#profileParts.push({fieldsOfCode, ranked, period});
  }

  // What the features add to a profile that boards order by, without reading the saved game: for those that
  // rank many players, and must not read every player's friends and clan to do it.
  // A player who never fought has the first league that his profile shows, and is ordered by it. A profile
  // kept ready holds them already.
  figures(code) {
    const shown = this.#read.get(code)?.shown;
    if (shown && shown.periods === this.periods()) return {...shown.profile};
    const ranked = this.#profileParts.filter((part) => part.ranked);
    return Object.assign(unfought(), ...ranked.map(({fieldsOfCode}) => fieldsOfCode(code)));
  }

  // The player as the game reads it. Everybody may see it.
  profile(code) {
    const read = this.#readAccount(code);
    return read && this.#withParts(code, read.own);
  }

  // The saved game that the player uploaded last, as its text, without what the features add to a profile:
  // for a figure of it.
  savedGame(code) {
    return this.#readAccount(code)?.own.data;
  }

  // What `derive` makes of that saved game's text, kept under `name` with the account as read until it changes:
  // a figure that a frequent request checks (a card's count) would parse a save of some 10 KB each time.
  // `added(value, list, index, amount)`, where given, changes what `derive` made as one count changed where it
  // stands in the text (addToUnseenCount) changes it, or returns false where it cannot: what it changes is kept
  // across that edit, where a gift's next check parsed the donor's whole save again for the count that it took.
  fromSavedGame(code, name, derive, added) {
    const read = this.#readAccount(code);
    if (!read) return undefined;
    read.derived ??= new Map();
    if (!read.derived.has(name)) read.derived.set(name, {value: derive(read.own.data), added});
    return read.derived.get(name).value;
  }

  // The profile with only what others may see of the saved game.
  publicProfile(code) {
    const shown = this.#shown(code);
    return shown && {...shown.profile};
  }

  // The same as it goes out in a message, with a list's own fields of the entry (its place, its presence):
  // the JSON is made once for every list and asker.
  publicEntry(code, fields) {
    const json = this.#shown(code)?.json;
    return json === undefined ? undefined : new JsonText(entryJson(json, fields));
  }

  // The entries of many players as publicEntry makes them, each with the fields that `fieldsOf(code, at)`
  // gives it, as the JSON of one list; a code without an account is left out. `kept`, what an earlier call
  // returned, comes back as it is while it lists the same players with the same fields, each entry standing
  // as it was taken: a list read far more often than it changes is written once. A list made again takes each
  // entry of the kept one that still stands, wherever it stood: a board of a hundred was made again whole
  // each time one of them changed, some twenty-five times a second at 4,000 players. A long list is made whole
  // where it stands as its first message counts its bytes (wire.js, JsonText.bytes).
  entryList(codes, fieldsOf, kept) {
    const periods = this.periods();
    const fields = codes.map(fieldsOf);
    if (kept && this.#stands(kept, codes, fields, periods)) return kept;
    const keptAt = kept?.periods === periods ? new Map(kept.codes.map((code, at) => [code, at])) : undefined;
    const shown = [];
    const entries = [];
    let json = '';
    for (let at = 0; at < codes.length; ++at) {
      const was = keptAt?.get(codes[at]);
      const stands = was !== undefined && entryStands(kept, was, fields[at]);
      shown.push(stands ? kept.shown[was] : this.#shown(codes[at], periods));
      entries.push(stands ? kept.entries[was] : shown[at] && entryJson(shown[at].json, fields[at]));
      if (entries[at] !== undefined) json += `${json === '' ? '[' : ','}${entries[at]}`;
    }
    return {codes, fields, shown, entries, periods, json: new JsonText(json === '' ? '[]' : `${json}]`)};
  }

  #stands(kept, codes, fields, periods) {
    if (kept.periods !== periods || kept.codes.length !== codes.length) return false;
    return codes.every((code, at) => code === kept.codes[at] && entryStands(kept, at, fields[at]));
  }

  #shown(code, periods = this.periods()) {
    const read = this.#readAccount(code);
    if (!read) return undefined;
    if (read.shown?.periods !== periods) {
      outdate(read);
      read.publicData ??= publicSave(read.own.data);
      // A list's entry adds these itself.
      const {ranking: _ranking, offline: _offline, ...profile} = this.#withParts(code, withFields(read.own, {data: read.publicData}));
      read.shown = {profile, json: messageJson(profile).slice(0, -1), periods};
    }
    return read.shown;
  }

  // What a ready profile was made for: the periods that the parts count by. One made for others is made again.
  periods() {
    let periods = '';
    for (const {period} of this.#profileParts) if (period) periods += `${period()};`;
    return periods;
  }

  #withParts(code, own) {
    return withFields(own, unfought(), ...this.#profileParts.map(({fieldsOfCode}) => fieldsOfCode(code)));
  }

  #readAccount(code) {
    const kept = this.#read.get(code);
    this.#reads++;
    if (kept) {
      // Read again, it moves to the end of the order of eviction; only once half of those kept could have
      // passed it, since a list reads the same few again and again.
      if (this.#reads - kept.movedAt > READ_ACCOUNTS_KEPT / 2) {
        this.#read.delete(code);
        this.#read.set(code, kept);
        kept.movedAt = this.#reads;
      }
      return kept;
    }
    const account = this.get(code);
    if (!account) return undefined;
    const {save, sequence, practice, uploader, ...identity} = account;
    const own = withFields({data: ''}, parseJson(save), identity, {
      code: String(code),
      facebookId: account.facebookId ?? '',
      appCenterId: account.appCenterId ?? '',
    });
    const bytes = Buffer.byteLength(save);
    const read = {own, publicData: undefined, shown: undefined, derived: undefined, movedAt: this.#reads, bytes};
    this.#read.set(code, read);
    this.#readBytes += bytes;
    // The one just read stays, however large, for its caller.
    while (this.#read.size > 1 && (this.#read.size > READ_ACCOUNTS_KEPT || this.#readBytes > this.#readBytesKept)) {
      this.#drop(this.#read.keys().next().value);
    }
    return read;
  }
}

// Edits the saved game that an upload carries as its `data`: `edit` gets it read, changes it in place and
// returns false to leave it as it was. A saved game that does not read is left alone.
function editData(save, edit) {
  let data;
  try {
    data = parseJson(typeof save.data === 'string' && save.data !== '' ? save.data : '{}');
  } catch {
    return false;
  }
  if (typeof data !== 'object' || data === null || Array.isArray(data) || edit(data) === false) return false;
  save.data = writeJson(data);
  return true;
}

// What is derived from a saved game once the count at `index` of its list `name` has changed by `amount` where it
// stands: what can take the change in (fromSavedGame's `added`) stays, and the rest is made again.
function afterCountAdded(derived, name, index, amount) {
  if (derived === undefined) return undefined;
  for (const [key, {value, added}] of derived) if (added?.(value, name, index, amount) !== true) derived.delete(key);
  return derived.size > 0 ? derived : undefined;
}

// The ready profile of a kept account is made again at its next showing.
function outdate(read) {
  if (read.shown) read.shown.outdated = true;
  read.shown = undefined;
}

// An entry's JSON: the profile's as it is kept, without its closing brace, and a list's own fields.
function entryJson(profileJson, fields) {
  let json = profileJson;
  // The names are the lists' own.
  for (const name in fields) json += `,"${name}":${JSON.stringify(fields[name])}`;
  return `${json}}`;
}

// What a list that entryList made holds while a feature keeps it: its entries, its whole text and the profiles
// that they were made from, which the list keeps however long the accounts keep them; measured, twice its text.
const entryListBytes = (list) => 2 * textBytes(list.json.json);

// Whether the entry at `at` of a kept list stands with these fields of its own. An entry stands until the
// account that it was made of changes or is let go: looking each one up again would cost as much as the rest
// of a long list.
function entryStands(kept, at, fields) {
  const shown = kept.shown[at];
  return shown !== undefined && !shown.outdated && sameFields(fields, kept.fields[at]);
}

// Whether two entries' own fields, made by the same list, are alike.
function sameFields(fields, others) {
  for (const name in fields) if (fields[name] !== others[name]) return false;
  return true;
}

// A table made by an older server gains the column, so that an old data folder opens.
function addMissingColumn(db, table, column, definition) {
  const columns = db.prepare(`SELECT name FROM pragma_table_info(?)`).pluck().all(table);
  if (!columns.includes(column)) db.exec(`ALTER TABLE ${table} ADD COLUMN ${column} ${definition}`);
}

module.exports = {Accounts, DEVICES_KEPT, TOKENS_KEPT, addMissingColumn, entryListBytes};
