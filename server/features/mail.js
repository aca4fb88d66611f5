// Mail: the operator's letters, with rewards, a link or neither. The server keeps each letter until the
// player's game has stored it and says so; every fetch until then sends it again, and the game skips the
// letters it holds, by id. From then on the game keeps it, claims it and deletes it. The mailbox stays on its
// device, so a letter with rewards also goes to each other login token of the account whose game has not
// stored it, until an upload of the saved game names it as claimed: a device lost with it unclaimed, or its
// game reinstalled, lost the rewards for good. After every login the
// game is told how many letters wait ("new_mail_num"), and a game that is online hears of each new one
// ("new_mail_notify"): it asks only while that count is not 0. Feedback that players write is kept for the
// operator.
'use strict';
const crypto = require('node:crypto');
const {Session} = require('../lib/session');
const {BadRequest, HIGHEST_REWARD_KEY, UNCLAIMED_REWARD_KEYS, bytesUpTo, rewardAmount: amount, shownWhole} = require('../lib/shape');
const {TOKENS_KEPT, addMissingColumn} = require('../lib/accounts');
const {LETTERS_KEPT} = require('../lib/purchases');
const {ENGLISH, TABLES, inLanguage} = require('../lib/languages');
const {JsonText, messageJson} = require('../lib/wire');
const {KeptReads, textBytes} = require('../lib/kept_reads');
const {siteOf} = require('../lib/open_connections');
const {keepNewestBySite, placeAmongSite} = require('../lib/site_places');

const ACTION_NOTHING = -1;
const ACTION_GO_URL = 1;
const ACTION_CLAIM = 3;
// A clan's invitation, whose button joins it.
const ACTION_JOIN_CLAN = 5;
const ITEM_GOLD = 1;
const ITEM_GEM = 2;
const HIGHEST_KEY = HIGHEST_REWARD_KEY;
// The languages that the game reads, English first.
const SPOKEN = [ENGLISH, ...TABLES.keys()];
// Keys that the game's claim shows but does not grant.
const NOT_GRANTED = UNCLAIMED_REWARD_KEYS;
// A row shows the first three; the claim shows and grants them all.
const MOST_ITEMS = 6;
// As it is kept: the game's field takes 500 characters, of four bytes at most.
const FEEDBACK_BYTES = 2000;
// The letters that one report of the game names at most: more than ever wait at once.
const MOST_REPORTED_LETTERS = 500;
const ID_LENGTH = 64;
// The players whose waiting letters are kept read; past this many, or past the setting mailboxesKeptBytes, the
// first read go first.
const MAILBOXES_KEPT = 10000;
const letterIds = (value) => (Array.isArray(value) ? value.slice(0, MOST_REPORTED_LETTERS).filter((id) => typeof id === 'string' && id.length <= ID_LENGTH) : []);
const LINK = /^(https?|market):\/\/\S+$/;

function itemOf(option) {
  const [key, value, ...rest] = option.split(':');
  const keyNumber = Number(key);
  if (rest.length > 0 || !Number.isInteger(keyNumber) || keyNumber < 1 || keyNumber > HIGHEST_KEY) {
    throw new Error(`--item ${option} is not KEY:VALUE with a key from 1 to ${HIGHEST_KEY}`);
  }
  if (NOT_GRANTED.has(keyNumber)) throw new Error(`the game cannot grant item ${keyNumber} from a mail`);
  // A device's value is its index, and 0 is the first.
  const deviceKey = [6, 7, 27].includes(keyNumber);
  const valueNumber = deviceKey ? Number(value) : amount(value, `--item ${option}`);
  if (deviceKey && !(Number.isInteger(valueNumber) && valueNumber >= 0)) throw new Error(`--item ${option} needs an index of 0 or more`);
  return {key: keyNumber, value: valueNumber};
}

module.exports = (server) => {
  const {db, accounts, calendar, settings} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS mail (
      id TEXT PRIMARY KEY, code INTEGER NOT NULL, eventTime INTEGER NOT NULL, message TEXT NOT NULL,
      url TEXT NOT NULL, action INTEGER NOT NULL, items TEXT NOT NULL, fetched INTEGER NOT NULL DEFAULT 0,
      seq INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS mail_waiting ON mail (code, fetched, seq);
    -- A new letter's order follows the last of all letters'.
    CREATE INDEX IF NOT EXISTS mail_order ON mail (seq);
    CREATE TABLE IF NOT EXISTS feedback (
      id INTEGER PRIMARY KEY, code INTEGER NOT NULL, time INTEGER NOT NULL, content TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS feedback_of_code ON feedback (code, id);
    -- The login tokens (Session.purchaser) whose games have stored a letter with rewards.
    CREATE TABLE IF NOT EXISTS mail_stored (
      code INTEGER NOT NULL, id TEXT NOT NULL, purchaser TEXT NOT NULL, PRIMARY KEY (code, id, purchaser));`);

  // A letter from a player (a clan's invitation) names him and the clan.
  addMissingColumn(db, 'mail', 'sender', 'INTEGER NOT NULL DEFAULT 0');
  addMissingColumn(db, 'mail', 'clanId', 'INTEGER NOT NULL DEFAULT 0');
  // The site that a player's letter came from (site_places): the server's letters, and an older server's, name none.
  addMissingColumn(db, 'mail', 'site', "TEXT NOT NULL DEFAULT ''");
  // A tag of a player's letter's site, the same for every letter of one site to one player and telling nothing of the
  // site, by which his game keeps the letters that it has as pruneLetters does here; '' where it names no site.
  addMissingColumn(db, 'mail', 'siteTag', "TEXT NOT NULL DEFAULT ''");
  // The site that feedback came from, by which it is kept of all: an older server's names none.
  addMissingColumn(db, 'feedback', 'site', "TEXT NOT NULL DEFAULT ''");
  const keepNewestFeedback = keepNewestBySite(db, 'feedback');

  const SAME_KIND = `(sender = 0) = (@sender = 0) AND (action = ${ACTION_JOIN_CLAN}) = (@action = ${ACTION_JOIN_CLAN})`;
  // The letters that wait for a game of the account: those that none has stored, and those with rewards that
  // some game has stored, which wait for the others (mail_stored) until a copy of the saved game names them.
  const WAITING = 'code = @code AND (fetched = 0 OR id IN (SELECT id FROM mail_stored WHERE code = @code))';
  const query = {
    waiting: db.prepare(`SELECT count(*) FROM mail WHERE ${WAITING} AND id NOT IN
                         (SELECT id FROM mail_stored WHERE code = @code AND purchaser = @purchaser)`).pluck(),
    fetch: db.prepare(`SELECT * FROM mail WHERE ${WAITING} ORDER BY seq DESC`),
    storedBy: db.prepare('SELECT id, purchaser FROM mail_stored WHERE code = ?'),
    markFetched: db.prepare('UPDATE mail SET fetched = 1 WHERE code = ? AND id = ? AND fetched = 0'),
    markStored: db.prepare(`INSERT OR IGNORE INTO mail_stored (code, id, purchaser)
                            SELECT code, id, @purchaser FROM mail WHERE code = @code AND id = @id AND items != '[]'`),
    // A letter's newest tokens, as many as the account keeps: a token is issued at each sign-in, and a game whose
    // token went is offered the letter again, which it holds and skips.
    pruneStored: db.prepare(`DELETE FROM mail_stored WHERE code = @code AND id = @id AND rowid <=
                             (SELECT rowid FROM mail_stored WHERE code = @code AND id = @id
                              ORDER BY rowid DESC LIMIT 1 OFFSET ${TOKENS_KEPT})`),
    // Also one whose game's word that it stored it was lost: the game claimed it all the same.
    claimed: db.prepare(`DELETE FROM mail WHERE code = @code AND items != '[]'
                         AND id IN (SELECT value FROM json_each(@ids))`),
    claimedStored: db.prepare('DELETE FROM mail_stored WHERE code = @code AND id IN (SELECT value FROM json_each(@ids))'),
    // Of the letters named, those that the server holds: an upload that named one ended it.
    held: db.prepare('SELECT count(*) FROM mail WHERE code = @code AND id IN (SELECT value FROM json_each(@ids))').pluck(),
    // The letters with rewards that the token stored before every one of those named that the server holds.
    storedBefore: db.prepare(`SELECT id FROM mail WHERE code = @code AND fetched = 1 AND items != '[]'
                              AND id IN (SELECT id FROM mail_stored WHERE code = @code AND purchaser = @purchaser)
                              AND seq < (SELECT min(seq) FROM mail WHERE code = @code
                                         AND id IN (SELECT value FROM json_each(@ids)))`).pluck(),
    insert: db.prepare(`INSERT INTO mail (id, code, eventTime, message, url, action, items, sender, clanId, site, siteTag, seq)
                        VALUES (@id, @code, @eventTime, @message, @url, @action, @items, @sender, @clanId, @site,
                                iif(@site = '', '', coalesce((SELECT siteTag FROM mail WHERE code = @code AND site = @site
                                                              AND siteTag != '' LIMIT 1), lower(hex(randomblob(8))))),
                                (SELECT coalesce(max(seq), 0) + 1 FROM mail))`),
    players: db.prepare('SELECT code FROM accounts WHERE practice = 0').pluck(),
    // The letters without a reward of the kind of the letter (@sender, @action) beyond the newest so many, by each
    // one's place among its site's. The server's letters, a clan's team mail and clans' invitations each push out
    // only their own kind, so that strangers' clans that invite a player, one letter a clan, lose him none of his
    // other letters; and those of a few sites that invite him after another's clan push out none of its letter.
    pruneLetters: db.prepare(`DELETE FROM mail WHERE id IN (SELECT id FROM
                                (SELECT id, seq, ${placeAmongSite('seq DESC')} AS place FROM mail
                                 WHERE code = @code AND items = '[]' AND ${SAME_KIND})
                              ORDER BY place, seq DESC LIMIT -1 OFFSET @kept)`),
    // The letters that pruneLetters orders, counted: within their bound, the pruning would cost several times this.
    lettersOfKind: db.prepare(`SELECT count(*) FROM mail WHERE code = @code AND items = '[]' AND ${SAME_KIND}`).pluck(),
    // A clan's invitation replaces the letters of invitation that its inviter sent the player before.
    dropInvitationsFrom: db.prepare(`DELETE FROM mail WHERE code = @code AND sender = @sender AND action = ${ACTION_JOIN_CLAN}
                                     AND items = '[]'`),
    addFeedback: db.prepare('INSERT INTO feedback (code, time, content, site) VALUES (?, ?, ?, ?)'),
    pruneFeedback: db.prepare(`DELETE FROM feedback WHERE code = ? AND id <=
                               (SELECT id FROM feedback WHERE code = ? ORDER BY id DESC LIMIT 1 OFFSET ?)`),
    feedback: db.prepare('SELECT * FROM feedback WHERE code = coalesce(?, code) ORDER BY id'),
    lastFeedback: db.prepare('SELECT content FROM feedback WHERE code = ? ORDER BY id DESC LIMIT 1').pluck(),
  };

  // The letters that wait for the game of the session's login token.
  const tellCount = (session) => {
    const numMail = query.waiting.get({code: session.code, purchaser: session.purchaser});
    session.send('new_mail_num', {numMail});
  };
  // After the login's own answer, which the game handles first.
  server.on('login', (session) => setImmediate(() => db.open && session.code && tellCount(session)));

  // Each player's waiting letters as the mailbox lists them, but for their senders' profiles, which go in as
  // they stand: a mailbox is read far more often than a letter comes to it or goes, which drops the player's
  // kept letters. Those that his game says it has stored leave the kept ones in place: it says so after
  // nearly every mailbox.
  const lettersKept = new KeptReads(MAILBOXES_KEPT, settings.mailboxesKeptBytes);
  function lettersOf(code) {
    let letters = lettersKept.get(code);
    if (letters === undefined) {
      letters = query.fetch.all({code}).map(letterOf);
      const byId = new Map(letters.map((letter) => [letter.id, letter]));
      for (const {id, purchaser} of query.storedBy.all(code)) byId.get(id)?.storedBy.add(purchaser);
      lettersKept.set(code, letters, mailboxBytes(letters));
    }
    return letters;
  }
  // Those that the game of the session's login token has not stored.
  const lettersFor = ({code, purchaser}) => lettersOf(code).filter((letter) => !letter.storedBy.has(purchaser));
  // A letter's JSON in English and in the one other language that the game reads.
  const mailboxBytes = (letters) =>
    letters.reduce((sum, letter) => sum + textBytes(letter.before) + 2 * textBytes(letter.after.get(ENGLISH)), 0);
  server.on('rollback', () => lettersKept.clear());

  // A letter's JSON before and after its sender's profile; the part after is made for each language that
  // reads it, since a letter of the server's own (an invitation, a clan's team mail) reads in the player's.
  function letterOf(row) {
    const before = messageJson({id: row.id, eventTime: row.eventTime, clanId: row.clanId, ...(row.siteTag !== '' && {siteTag: row.siteTag})});
    const rest = {url: row.url, action: row.action, hasClaimed: 0, hasConfirm: 0, items: JSON.parse(row.items)};
    // A letter in the server's own words also carries them in every language that the game reads, which a
    // game that stored it shows once its player picks another language.
    const wordings = SPOKEN.map((language) => ({language, message: inLanguage(language, row.message)}));
    const spoken = wordings.some(({message}) => message !== row.message) ? {wordings} : {};
    const afterIn = (language) => messageJson({message: inLanguage(language, row.message), ...spoken, ...rest}).slice(1);
    return {
      id: row.id, before: before.slice(0, -1), sender: row.sender, after: new Map([[ENGLISH, afterIn(ENGLISH)]]), afterIn,
      hasRewards: row.items !== '[]', storedBy: new Set(),
    };
  }

  // A system letter has no sender record, so the game shows it as the system's.
  function letterJson({before, sender, after, afterIn}, language) {
    if (!after.has(language)) after.set(language, afterIn(language));
    const player = sender ? accounts.publicEntry(sender, {}) : undefined;
    const rest = after.get(language);
    return new JsonText(player ? `${before},"player":${player.json},${rest}` : `${before},${rest}`);
  }

  server.handle('korvane_mail', {}, (session) => {
    const listMailbox = lettersFor(session).map((letter) => letterJson(letter, session.language));
    return {listMailbox, type: 0};
  });

  // The account's other games counted these letters as waiting: they hear that the server holds them no
  // longer, or each would promise a letter that its mailbox does not list.
  server.handle('korvane_mail_received', {ids: letterIds}, (session, {ids}) => {
    const {code, purchaser} = session;
    const stored = new Set(ids);
    let taken = 0;
    let forgotten = 0;
    for (const id of stored) {
      taken += query.markFetched.run(code, id).changes;
      const isNewlyStored = query.markStored.run({code, id, purchaser}).changes > 0;
      if (isNewlyStored) forgotten += query.pruneStored.run({code, id}).changes;
    }
    // The tokens that the letters hold are read again.
    if (forgotten > 0) lettersKept.delete(code);
    const kept = lettersKept.get(code);
    if (kept !== undefined) {
      for (const letter of kept) if (stored.has(letter.id)) letter.storedBy.add(purchaser);
      const left = kept.filter((letter) => letter.hasRewards || !stored.has(letter.id));
      lettersKept.set(code, left, mailboxBytes(left));
    }
    if (taken === 0) return;
    for (const other of server.online(code)) if (other !== session) tellCount(other);
  }, {answers: false});

  // Answered, so that the game thanks the player only for what the server has taken; a game that reads no
  // answer drops it unread.
  server.handle('feedback_to_system', {content: bytesUpTo(FEEDBACK_BYTES)}, ({code, address}, {content}) => {
    if (content.trim() === '') throw new BadRequest('the feedback is blank');
    // The player's newest feedback again, as sent again after its answer was lost: kept once, where a second copy
    // would push out an earlier one.
    if (settings.feedbackPerAccount > 0 && settings.feedbackKept > 0 && query.lastFeedback.get(code) !== content) {
      query.addFeedback.run(code, calendar.now(), content, siteOf(address));
      query.pruneFeedback.run(code, code, settings.feedbackPerAccount);
      keepNewestFeedback(settings.feedbackKept);
    }
    return {};
  });

  // The letter for each of the players, each under an id of its own; their open games are told in one message,
  // written once for all. An inviter's letters of invitation to one player are his newest: one who invited him
  // round after round, or from clan after clan, would otherwise push every other clan's letter out of his
  // mailbox.
  function send(codes, letter) {
    const {sender = 0, action} = letter;
    const replacing = sender !== 0 && action === ACTION_JOIN_CLAN;
    for (const code of codes) {
      if (replacing) query.dropInvitationsFrom.run({code, sender});
      query.insert.run({id: crypto.randomUUID(), code, eventTime: calendar.now(), sender: 0, clanId: 0, site: '', ...letter});
      if (query.lettersOfKind.get({code, sender, action}) > settings.mailPerAccount) query.pruneLetters.run({code, sender, action, kept: settings.mailPerAccount});
      lettersKept.delete(code);
    }
    Session.sendToAll(codes.flatMap((code) => server.online(code)), 'new_mail_notify', {});
  }
  // For other features: a letter with a text, from a player and his site, about a clan, with an action of the
  // game's, to a player or to a list of them.
  server.mail = {send: (to, {message, sender = 0, site = '', clanId = 0, action = ACTION_NOTHING}) =>
    send([to].flat(), {message, url: '', action, items: '[]', sender, site, clanId})};

  server.command('mail', ({text, to, gold, gem, item = [], url = ''}) => {
    if (shownWhole('mail', text).trim() === '') throw new Error('a mail needs a text');
    const items = [
      ...(gold === undefined ? [] : [{key: ITEM_GOLD, value: amount(gold, '--gold')}]),
      ...(gem === undefined ? [] : [{key: ITEM_GEM, value: amount(gem, '--gem')}]),
      ...item.map(itemOf),
    ];
    if (items.length > MOST_ITEMS) throw new Error(`a mail carries at most ${MOST_ITEMS} rewards`);
    if (url !== '' && !LINK.test(url)) throw new Error('--url must begin with http://, https:// or market://');
    const action = url !== '' ? ACTION_GO_URL : items.length > 0 ? ACTION_CLAIM : ACTION_NOTHING;
    const letter = {message: text, url, action, items: JSON.stringify(items)};
    let codes;
    if (to === undefined) {
      codes = query.players.all();
    } else {
      const code = Number(to);
      if (!accounts.get(code) || !accounts.isPlayer(code)) throw new Error(`there is no player ${to}`);
      codes = [code];
    }
    server.transaction(() => send(codes, letter))();
    return `mail sent to ${codes.length}`;
  });

  server.command('feedback', ({to}) =>
    query.feedback
      .all(to === undefined ? null : Number(to))
      .map((row) => `${row.code} ${new Date(row.time).toISOString()} ${JSON.stringify(row.content)}`)
      .join('\n'),
  );

  // A letter that a copy names as claimed holds its rewards there: no other game of the account is to take them.
  // The upload's own claims count too where the stored save names older ones again in their place.
  server.on('uploaded', (code, data, purchaser = '', {claimed = [], claimedBefore = []} = {}) => {
    const inSave = Array.isArray(data.lettersClaimed) ? data.lettersClaimed.filter((id) => typeof id === 'string') : [];
    const named = [...new Set([...inSave, ...claimed])];
    if (named.length === 0) return;
    // A full list names the newest claims of its game, which pushed the earlier ones out before any upload named
    // them: the letters that the game stored before all that it names were claimed there, or wait in its mailbox.
    // One that still names a claim of its last upload holds every claim made since, and pushed none out unnamed; so
    // does one that names a claim that an upload ended, as a copy taken from another device does, whose order
    // among the letters is no longer known.
    const lastNamed = new Set(claimedBefore);
    const claims = new Set(claimed);
    const full = claims.size >= LETTERS_KEPT && !claimed.some((id) => lastNamed.has(id)) &&
      query.held.get({code, ids: JSON.stringify([...claims])}) === claims.size;
    const before = full ? query.storedBefore.all({code, purchaser, ids: JSON.stringify(claimed)}) : [];
    const ids = JSON.stringify([...named, ...before]);
    const gone = query.claimed.run({code, ids}).changes;
    query.claimedStored.run({code, ids});
    if (gone > 0) lettersKept.delete(code);
  });

  server.on('forget', (codes) => {
    const forget = [
      db.prepare('DELETE FROM mail WHERE code = ?'),
      db.prepare('DELETE FROM mail_stored WHERE code = ?'),
      db.prepare('DELETE FROM feedback WHERE code = ?'),
    ];
    for (const code of codes) {
      for (const statement of forget) statement.run(code);
      lettersKept.delete(code);
    }
  });
};
