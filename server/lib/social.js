// The test social network. No social network exists on a desktop, so the server plays one: accounts with
// a name and a password, sign-ins that hand out tokens which only this server can check, friendships
// between those accounts, and the links they share. A social id is public (every profile shows it), so only a token proves it.
'use strict';
const crypto = require('node:crypto');
const {promisify} = require('node:util');
const {addMissingColumn} = require('./accounts');
const {TYPED_LENGTHS, nameKey} = require('./shape');
const {placeAmongSite} = require('./site_places');

const scrypt = promisify(crypto.scrypt);
const KEY_BYTES = 32;
const SALT_BYTES = 16;
// About 50 ms of one thread of the pool, never of the thread that serves the games.
const SCRYPT = {N: 16384, r: 8, p: 1};
const TOKENS_KEPT = 8;
const POSTS_KEPT = 20;
// The requests that one account may have waiting, and those of the requests that wait for one account that are
// answered, with the count of all: strangers decide how many ask, and an answer of them all would grow past what
// may be written to a connection. Every request waits until it is answered or withdrawn, so that no stranger's
// requests take an earlier one's place; each that goes brings in the next. They are answered by their place among
// their site's (an address's, an IPv6 /48's), every site's first before any site's second, and each place by age,
// so that strangers of a few sites who ask first keep nobody else's out.
const ASKS_WAITING = 100;
const ID_DIGITS = 15;

const hash = (secret) => crypto.createHash('sha256').update(secret).digest('hex');

// Names are what friends find each other by: letters (with their accents, in either form), digits, spaces, "_"
// and "-", as typed, from a letter or digit to one. Both count characters as the game's fields do, an emoji or
// an accent one each, so that what a player may type there is taken.
const NAME = /^[\p{L}\p{N}]\p{M}*(?:[ _-]*[\p{L}\p{N}]\p{M}*)*$/u;
const NAME_LENGTH = TYPED_LENGTHS['social name'];
const PASSWORD_LENGTH = TYPED_LENGTHS['social password'];
const within = (text, {least, most}) => {
  const characters = [...text].length;
  return characters >= least && characters <= most;
};

const isName = (name) => NAME.test(name) && within(name, NAME_LENGTH);
const isPassword = (password) => within(password, PASSWORD_LENGTH);

class SocialNetwork {
  #db;
  #calendar;
  #statements;

  constructor(db, calendar) {
    this.#db = db;
    this.#calendar = calendar;
    db.exec(`
      CREATE TABLE IF NOT EXISTS social_accounts (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        nameKey TEXT NOT NULL UNIQUE,
        salt TEXT NOT NULL,
        passwordHash TEXT NOT NULL,
        createDate INTEGER NOT NULL);
      CREATE TABLE IF NOT EXISTS social_tokens (
        hash TEXT PRIMARY KEY, id TEXT NOT NULL REFERENCES social_accounts);
      CREATE INDEX IF NOT EXISTS social_tokens_of_id ON social_tokens (id);
      -- A friendship is two rows, one each way, once both have asked; a request alone is one row.
      CREATE TABLE IF NOT EXISTS social_asks (
        asker TEXT NOT NULL REFERENCES social_accounts,
        asked TEXT NOT NULL REFERENCES social_accounts,
        PRIMARY KEY (asker, asked));
      CREATE INDEX IF NOT EXISTS social_asks_of_asked ON social_asks (asked);
      CREATE TABLE IF NOT EXISTS social_posts (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        author TEXT NOT NULL REFERENCES social_accounts,
        link TEXT NOT NULL,
        createDate INTEGER NOT NULL);`);
    // The game's id of the tap, so that a share asked again after its answer was lost is posted once; an older
    // game names none.
    addMissingColumn(db, 'social_posts', 'shareId', 'TEXT');
    // The site that a request came from: an older server's requests, and those that the operator made, have none,
    // and are each answered by their age among the first.
    addMissingColumn(db, 'social_asks', 'site', "TEXT NOT NULL DEFAULT ''");
    db.exec('CREATE UNIQUE INDEX IF NOT EXISTS social_posts_of_share ON social_posts (author, shareId) WHERE shareId IS NOT NULL');
    const prepare = (sql) => db.prepare(sql);
    this.#statements = {
      byName: prepare('SELECT * FROM social_accounts WHERE nameKey = ?'),
      byId: prepare('SELECT id, name FROM social_accounts WHERE id = ?'),
      add: prepare('INSERT INTO social_accounts VALUES (@id, @name, @nameKey, @salt, @passwordHash, @createDate)'),
      addToken: prepare('INSERT INTO social_tokens VALUES (?, ?)'),
      pruneTokens: prepare(`DELETE FROM social_tokens WHERE rowid IN
        (SELECT rowid FROM social_tokens WHERE id = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)`),
      dropToken: prepare('DELETE FROM social_tokens WHERE hash = ?'),
      idOfToken: prepare('SELECT id FROM social_tokens WHERE hash = ?').pluck(),
      ask: prepare('INSERT OR IGNORE INTO social_asks (asker, asked, site) VALUES (?, ?, ?)'),
      unask: prepare('DELETE FROM social_asks WHERE (asker = ? AND asked = ?) OR (asker = ? AND asked = ?)'),
      asked: prepare('SELECT 1 FROM social_asks WHERE asker = ? AND asked = ?').pluck(),
      friends: prepare(`SELECT a.id, a.name FROM social_asks mine
        JOIN social_asks theirs ON theirs.asker = mine.asked AND theirs.asked = mine.asker
        JOIN social_accounts a ON a.id = mine.asked
        WHERE mine.asker = ? ORDER BY a.nameKey`),
      // Not yet answered: the other side has not asked back. Each one's place among its site's is counted as they are
      // read: an answer or a withdrawal moves the later ones up, and every read counts them all already.
      askers: prepare(`SELECT a.id, a.name FROM
        (SELECT asker, at, ${placeAmongSite('at')} AS place FROM
          (SELECT asker, site, theirs.rowid AS at FROM social_asks theirs WHERE theirs.asked = ? AND NOT EXISTS
            (SELECT 1 FROM social_asks mine WHERE mine.asker = theirs.asked AND mine.asked = theirs.asker))
         ORDER BY place, at LIMIT ?) listed
        JOIN social_accounts a ON a.id = listed.asker
        ORDER BY a.nameKey`),
      askerCount: prepare(`SELECT count(*) FROM social_asks theirs WHERE theirs.asked = ? AND NOT EXISTS
        (SELECT 1 FROM social_asks mine WHERE mine.asker = theirs.asked AND mine.asked = theirs.asker)`).pluck(),
      waiting: prepare(`SELECT count(*) FROM social_asks mine WHERE mine.asker = ? AND NOT EXISTS
        (SELECT 1 FROM social_asks theirs WHERE theirs.asker = mine.asked AND theirs.asked = mine.asker)`).pluck(),
      addPost: prepare('INSERT INTO social_posts (author, link, createDate, shareId) VALUES (?, ?, ?, ?)'),
      postOfShare: prepare('SELECT id, link FROM social_posts WHERE author = ? AND shareId = ?'),
      prunePosts: prepare(`DELETE FROM social_posts WHERE id IN
        (SELECT id FROM social_posts WHERE author = ? ORDER BY id DESC LIMIT -1 OFFSET ?)`),
      posts: prepare('SELECT link, createDate FROM social_posts WHERE author = ? ORDER BY id DESC'),
      friendCodes: prepare(`SELECT friend.code FROM accounts me
        JOIN social_asks mine ON mine.asker = me.facebookId
        JOIN social_asks theirs ON theirs.asker = mine.asked AND theirs.asked = mine.asker
        JOIN accounts friend ON friend.facebookId = mine.asked
        WHERE me.code = ? ORDER BY friend.code`).pluck(),
    };
  }

  // The game accounts of the social friends of the account `code` has linked: the player's social friends.
  friendCodesOf(code) {
    return this.#statements.friendCodes.all(code);
  }

  static isName = isName;
  static isPassword = isPassword;
  // Names that only differ in case or width are one name.
  static nameKey = nameKey;

  // Resolves to {id, token}, or to undefined when the name is taken. The caller checks name and password.
  async signUp(name, password) {
    const salt = crypto.randomBytes(SALT_BYTES).toString('hex');
    const passwordHash = (await scrypt(password, salt, KEY_BYTES, SCRYPT)).toString('hex');
    return this.#db.transaction(() => {
      if (this.#statements.byName.get(nameKey(name))) return undefined;
      const id = this.#newId();
      this.#statements.add.run({id, name, nameKey: nameKey(name), salt, passwordHash, createDate: this.#calendar.now()});
      return {id, token: this.#issueToken(id)};
    })();
  }

  // Resolves to {id, token}, or to undefined for a wrong name or password, which take the same time.
  async signIn(name, password) {
    const account = this.#statements.byName.get(nameKey(name));
    const salt = account?.salt ?? crypto.randomBytes(SALT_BYTES).toString('hex');
    const shown = await scrypt(password, salt, KEY_BYTES, SCRYPT);
    const expected = account ? Buffer.from(account.passwordHash, 'hex') : crypto.randomBytes(KEY_BYTES);
    if (!account || !crypto.timingSafeEqual(shown, expected)) return undefined;
    return {id: account.id, token: this.#db.transaction(() => this.#issueToken(account.id))()};
  }

  signOut(token) {
    this.#statements.dropToken.run(hash(token));
  }

  // The social id that a token proves, or undefined.
  idOfToken(token) {
    return token === '' ? undefined : this.#statements.idOfToken.get(hash(token));
  }

  account(id) {
    return this.#statements.byId.get(id);
  }

  accountNamed(name) {
    const account = this.#statements.byName.get(nameKey(name));
    return account && {id: account.id, name: account.name};
  }

  // `asker` asks `asked` to be friends from `site`, or from none; once both have asked, they are. Returns "friends", "asked", or
  // "waiting" when the asker has as many requests waiting as he may, and nothing is asked.
  befriend(asker, asked, site = '') {
    return this.#db.transaction(() => {
      const again = this.#statements.asked.get(asker, asked);
      const answered = this.#statements.asked.get(asked, asker);
      if (!again && !answered && this.#statements.waiting.get(asker) >= ASKS_WAITING) return 'waiting';
      this.#statements.ask.run(asker, asked, site);
      return answered ? 'friends' : 'asked';
    })();
  }

  // Makes two accounts friends, whatever either has waiting.
  makeFriends(one, other) {
    this.#db.transaction(() => {
      this.#statements.ask.run(one, other, '');
      this.#statements.ask.run(other, one, '');
    })();
  }

  // Ends a friendship, or withdraws or declines a request, from either side.
  unfriend(one, other) {
    this.#statements.unask.run(one, other, other, one);
  }

  // Friends as {id, name}, by name.
  friends(id) {
    return this.#statements.friends.all(id);
  }

  // Those who asked `id` and are not yet answered: the oldest that are answered, by name, and the count of all.
  askers(id) {
    return {askers: this.#statements.askers.all(id, ASKS_WAITING), total: this.#statements.askerCount.get(id)};
  }

  // Shares `link` on the feed of `author`, who keeps only the latest posts. Returns the post's id, made as
  // real networks make theirs: the author's id and the post's number. A `shareId` that the author's feed holds
  // already is the same share asked again, answered with its post; under another link it is no share of that
  // tap, and none is made (undefined).
  post(author, link, shareId = null) {
    return this.#db.transaction(() => {
      const posted = shareId === null ? undefined : this.#statements.postOfShare.get(author, shareId);
      if (posted !== undefined) return posted.link === link ? `${author}_${posted.id}` : undefined;
      const {lastInsertRowid} = this.#statements.addPost.run(author, link, this.#calendar.now(), shareId);
      this.#statements.prunePosts.run(author, POSTS_KEPT);
      return `${author}_${lastInsertRowid}`;
    })();
  }

  // The links on the feed of `id`, the latest first.
  posts(id) {
    return this.#statements.posts.all(id);
  }

  // The user record that the game reads from a social network, with the friends as its first page.
  user(id) {
    const {name} = this.account(id);
    const friends = this.friends(id);
    return {
      id,
      name,
      // The network has no pictures: the game shows its own avatar for an empty address.
      picture: {data: {height: 135, width: 135, is_silhouette: true, url: ''}},
      friends: {
        data: friends,
        paging: {cursors: {before: '', after: ''}},
        summary: {total_count: friends.length},
      },
    };
  }

  #issueToken(id) {
    const token = crypto.randomBytes(32).toString('hex');
    this.#statements.addToken.run(hash(token), id);
    this.#statements.pruneTokens.run(id, TOKENS_KEPT);
    return token;
  }

  // Decimal like the ids of real networks, and random, so that ids tell nothing.
  #newId() {
    for (;;) {
      const id = String(crypto.randomInt(1, 10)) + crypto.randomInt(0, 10 ** 14).toString().padStart(ID_DIGITS - 1, '0');
      if (!this.account(id)) return id;
    }
  }
}

module.exports = {SocialNetwork};
