// Friends, friend requests and follows. A friendship is mutual and begins when a request is accepted, or
// when both have asked; a follow is one-sided. Whatever changes for the other player is pushed to them
// at once, as the answers to the lists they would ask for. Practice pilots accept every request, and ask
// a newcomer to be friends, so that one person at home has someone to befriend.
'use strict';
const {Status, TellWhenRead} = require('../lib/session');
const {addMissingColumn} = require('../lib/accounts');
const {siteOf} = require('../lib/open_connections');
const {int, text, textUpTo} = require('../lib/shape');

const REQUEST = 0;
const ACCEPT = 1;
const REJECT = 2;
const FOLLOW = 0;
const UNFOLLOW = 1;

const ERROR_FOLLOW_MY_SELF = 20;
const ERROR_CODE_WAS_FRIEND = 21;
const ERROR_CODE_DUPLICATE_REQUEST = 22;
const BE_FRIEND = 23;

const MOST_FRIENDS = 200;
const MOST_FOLLOWS = 500;
// The follows that his list shows, the newest, with the count of all: what each weighs is the other player's,
// and 500 of the largest would pass the game's limit of a message.
const LISTED_FOLLOWS = MOST_FRIENDS;
// The requests that one player may have waiting: past them his oldest goes, since a request cannot be called
// off, and those who never answer would otherwise keep him from asking anyone for good.
const MOST_PENDING_REQUESTS = 100;
// The requests to one player that his list shows, with the count of all: strangers decide how many ask, each new
// one sends his games the list, and a list of them all would pass the game's limit of a message. Every request is
// kept until it is answered; each that goes brings in the next. They are listed by their place among their site's
// (an address's, an IPv6 /48's), every site's first before any site's second, and each place by age, so that
// strangers of a few sites who ask first keep nobody else's out.
const LISTED_REQUESTS = 100;
const PRACTICE_SUGGESTIONS = 3;
// The players whose lists of friends are kept read; past this many, the first read go first.
const FRIEND_LISTS_KEPT = 10000;

module.exports = (server) => {
  const {accounts, db, calendar} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS friends (
      code INTEGER NOT NULL REFERENCES accounts,
      friend INTEGER NOT NULL REFERENCES accounts,
      since INTEGER NOT NULL,
      PRIMARY KEY (code, friend));
    CREATE TABLE IF NOT EXISTS friend_requests (
      sender INTEGER NOT NULL REFERENCES accounts,
      receiver INTEGER NOT NULL REFERENCES accounts,
      sent INTEGER NOT NULL,
      PRIMARY KEY (sender, receiver));
    CREATE INDEX IF NOT EXISTS friend_requests_by_receiver ON friend_requests (receiver, sent);
    CREATE TABLE IF NOT EXISTS follows (
      follower INTEGER NOT NULL REFERENCES accounts,
      followed INTEGER NOT NULL REFERENCES accounts,
      since INTEGER NOT NULL,
      PRIMARY KEY (follower, followed));
    CREATE INDEX IF NOT EXISTS follows_by_followed ON follows (followed);
    CREATE TABLE IF NOT EXISTS friend_suggestions (code INTEGER PRIMARY KEY REFERENCES accounts);`);
  // The site that a request came from, and how many of its site's requests to the player are before it
  // (LISTED_REQUESTS): an older server's requests, and the practice pilots', have no site and are each listed by
  // their age among the first.
  addMissingColumn(db, 'friend_requests', 'site', "TEXT NOT NULL DEFAULT ''");
  addMissingColumn(db, 'friend_requests', 'placeOfSite', 'INTEGER NOT NULL DEFAULT 0');
  db.exec('CREATE INDEX IF NOT EXISTS friend_requests_of_site ON friend_requests (receiver, site, placeOfSite)');

  const query = {
    friends: db.prepare('SELECT friend FROM friends WHERE code = ? ORDER BY since DESC, friend').pluck(),
    // The oldest `listed`, newest first. Real requests come before the practice pilots' even when the calendar
    // has been set back since.
    requests: db
      .prepare(
        `SELECT sender FROM (
           SELECT sender, practice, sent FROM friend_requests JOIN accounts ON accounts.code = sender
           WHERE receiver = ? ORDER BY accounts.practice, placeOfSite, sent, sender LIMIT ?)
         ORDER BY practice, sent DESC, sender`,
      )
      .pluck(),
    // Newest first in the order followed, which a calendar set back leaves as it is.
    follows: db.prepare('SELECT followed FROM follows WHERE follower = ? ORDER BY rowid DESC LIMIT ?').pluck(),
    areFriends: db.prepare('SELECT 1 FROM friends WHERE code = ? AND friend = ?').pluck(),
    hasAsked: db.prepare('SELECT 1 FROM friend_requests WHERE sender = ? AND receiver = ?').pluck(),
    placeOfRequest: db.prepare('SELECT site, placeOfSite FROM friend_requests WHERE sender = ? AND receiver = ?'),
    askedBy: db.prepare('SELECT receiver FROM friend_requests WHERE sender = ?').pluck(),
    isFollowing: db.prepare('SELECT 1 FROM follows WHERE follower = ? AND followed = ?').pluck(),
    wasSuggested: db.prepare('SELECT 1 FROM friend_suggestions WHERE code = ?').pluck(),
    count: {
      numFriend: db.prepare('SELECT count(*) FROM friends WHERE code = ?').pluck(),
      numRequested: db.prepare('SELECT count(*) FROM friend_requests WHERE receiver = ?').pluck(),
      numFollow: db.prepare('SELECT count(*) FROM follows WHERE follower = ?').pluck(),
      numFollower: db.prepare('SELECT count(*) FROM follows WHERE followed = ?').pluck(),
    },
    // The same four in one statement, for every profile made: a statement's own call costs as much as a count.
    counts: db.prepare(`SELECT (SELECT count(*) FROM friends WHERE code = @code) AS numFriend,
                               (SELECT count(*) FROM friend_requests WHERE receiver = @code) AS numRequested,
                               (SELECT count(*) FROM follows WHERE follower = @code) AS numFollow,
                               (SELECT count(*) FROM follows WHERE followed = @code) AS numFollower`),
    asking: db.prepare('SELECT count(*) FROM friend_requests WHERE sender = ?').pluck(),
    // In the order asked, which a calendar set back leaves as it is.
    oldestAsked: db.prepare('SELECT receiver FROM friend_requests WHERE sender = ? ORDER BY rowid LIMIT ?').pluck(),
    pilotsNotFriends: db
      .prepare(
        `SELECT code FROM accounts WHERE practice = 1 AND code NOT IN
         (SELECT friend FROM friends WHERE code = ?) ORDER BY random() LIMIT ?`,
      )
      .pluck(),
  };
  // The writes, prepared once: preparing costs more than running most of them.
  const write = {
    befriend: db.prepare('INSERT OR IGNORE INTO friends VALUES (?, ?, ?), (?, ?, ?)'),
    unfriend: db.prepare('DELETE FROM friends WHERE (code = ? AND friend = ?) OR (code = ? AND friend = ?)'),
    ask: db.prepare(`INSERT INTO friend_requests (sender, receiver, sent, site, placeOfSite) VALUES (@sender, @receiver, @sent, @site,
                       (SELECT count(*) FROM friend_requests WHERE receiver = @receiver AND site = @site))`),
    suggest: db.prepare('INSERT OR IGNORE INTO friend_requests (sender, receiver, sent) VALUES (?, ?, ?)'),
    suggested: db.prepare('INSERT OR IGNORE INTO friend_suggestions VALUES (?)'),
    dropRequest: db.prepare('DELETE FROM friend_requests WHERE sender = ? AND receiver = ?'),
    moveUp: db.prepare('UPDATE friend_requests SET placeOfSite = placeOfSite - 1 WHERE receiver = ? AND site = ? AND placeOfSite > ?'),
    follow: db.prepare('INSERT OR IGNORE INTO follows VALUES (?, ?, ?)'),
    unfollow: db.prepare('DELETE FROM follows WHERE follower = ? AND followed = ?'),
  };

  const isPractice = (code) => server.practice.isPilot(code);
  // A friendship begins only within the bound of both sides, but for a practice pilot's: he accepts everyone
  // and his list goes to nobody, and at the bound he would refuse all who came after.
  const hasMostFriends = (code) => !isPractice(code) && query.count.numFriend.get(code) >= MOST_FRIENDS;
  const OTHER_HAS_MOST = 'That player has too many friends.';

  function stats(code) {
    return {...query.counts.get({code}), numFriendFb: server.social.friendCodesOf(code).length};
  }
  accounts.extendProfile((code) => ({friendshipStats: stats(code)}), {ranked: false});

  // Each player's friends, newest first: the lists and the boards read them far more often than one of his
  // friendships begins or ends, which drops his kept list.
  const friendsKept = new Map();
  function friendsOf(code) {
    let friends = friendsKept.get(code);
    if (friends === undefined) {
      friends = query.friends.all(code);
      friendsKept.set(code, friends);
      if (friendsKept.size > FRIEND_LISTS_KEPT) friendsKept.delete(friendsKept.keys().next().value);
    }
    return friends;
  }
  server.on('rollback', () => friendsKept.clear());
  server.friends = {of: friendsOf};

  const withPresence = (code) => ({offline: !server.isOnline(code)});
  const list = (codes, total = codes.length) => ({total, players: accounts.entryList(codes, withPresence).json});
  const lists = {
    my_friends: (code) => list(friendsOf(code)),
    my_requests: (code) => list(query.requests.all(code, LISTED_REQUESTS), query.count.numRequested.get(code)),
    my_follows: (code) => list(query.follows.all(code, LISTED_FOLLOWS), query.count.numFollow.get(code)),
  };

  // How one player stands with another, who is named as the request named him.
  function statusOf(code, otherCode) {
    const other = Number(otherCode);
    return {
      code: otherCode,
      isFriend: Boolean(query.areFriends.get(code, other)),
      isRequesting: Boolean(query.hasAsked.get(code, other)),
      isFollowing: Boolean(query.isFollowing.get(code, other)),
    };
  }

  // What the player's screens would ask for, sent unasked to his open games: the lists `events`, the counters,
  // and how he now stands with the players `about`.
  function send(sessions, {code, about, events}) {
    for (const session of sessions) {
      for (const event of events) session.send(event, lists[event]?.(code) ?? {});
      session.send('stats_friendship', {code: String(code), friendshipStats: stats(code)});
      for (const other of about) session.send('friendship_status', {friendshipStatus: statusOf(code, String(other))});
    }
  }
  // What another's request changes for a player waits while his game has not read what it was sent before, and
  // goes once as it then stands (session.js): one who follows and unfollows him as fast as he may would
  // otherwise fill his connection.
  const othersNews = new TellWhenRead(
    (sessions, news) => db.open && send(sessions, news),
    (kept, more) => {
      const news = kept ?? {code: more.code, about: new Set(), events: new Set()};
      for (const other of more.about) news.about.add(other);
      for (const event of more.events) news.events.add(event);
      return news;
    },
    (error) => server.log(`dropped a friend's news: ${error.stack}`),
  );
  // The other player is told as his game reads (othersNews).
  function tell(code, about, ...events) {
    // The counters are in the player's profile too.
    accounts.changed(code);
    othersNews.tell(server.online(code), {code, about: new Set([about]), events: new Set(events)});
  }
  // The acting player is told at once, in his answer's turn: the device that asked, the counters and the lists
  // `events`, which its answer does not follow; his other devices, which no answer told, also the lists that
  // the act `changed` and how he now stands with the player `about`, whose profile they may show.
  function tellSelf(session, {changed = [], events = [], about} = {}) {
    const {code} = session;
    accounts.changed(code);
    const sessions = server.online(code);
    const news = (lists, others = []) => ({code, about: new Set(others), events: new Set(lists)});
    send(sessions.filter((each) => each === session), news(events));
    const others = sessions.filter((each) => each !== session);
    if (others.length > 0) send(others, news([...events, ...changed], about === undefined ? [] : [about]));
  }

  // A request that the player sent changes no list of his: his other devices hear only how he now stands with
  // the player asked.
  function tellOtherDevices(session, other) {
    const others = server.online(session.code).filter((each) => each !== session);
    if (others.length > 0) send(others, {code: session.code, about: new Set([other]), events: new Set()});
  }

  // The player has answered a request to him from `other`: one that waited past his list comes into it.
  function tellAnswered(session, other, ...changed) {
    const events = query.count.numRequested.get(session.code) >= LISTED_REQUESTS ? ['my_requests'] : [];
    tellSelf(session, {changed: ['my_requests', ...changed], events, about: other});
  }

  function befriend(a, b) {
    const since = calendar.now();
    write.befriend.run(a, b, since, b, a, since);
    friendsKept.delete(a);
    friendsKept.delete(b);
    dropRequest(a, b);
    dropRequest(b, a);
  }
  // A request goes, and its site's later ones to the same player move up a place.
  function dropRequest(sender, receiver) {
    const {site, placeOfSite} = query.placeOfRequest.get(sender, receiver) ?? {};
    write.dropRequest.run(sender, receiver);
    if (site) write.moveUp.run(receiver, site, placeOfSite);
  }

  // The other player of a request: an account, and not the player's own.
  function otherOf(code, request) {
    const other = Number(request.code);
    return Number.isSafeInteger(other) && other !== code && accounts.exists(other) ? other : undefined;
  }

  server.handle('my_friends', {}, ({code}) => lists.my_friends(code));
  server.handle('my_follows', {}, ({code}) => lists.my_follows(code));

  // A newcomer's first look at the requests finds a few practice pilots asking; the later ones write nothing.
  server.handle('my_requests', {}, (session) => {
    const {code} = session;
    if (!query.wasSuggested.get(code)) {
      write.suggested.run(code);
      const pilots = query.pilotsNotFriends.all(code, PRACTICE_SUGGESTIONS);
      // As if they had asked when the player arrived.
      const arrived = accounts.get(code).createDate;
      pilots.forEach((pilot, at) => write.suggest.run(pilot, code, arrived - at));
      // The counts that the badges show take them in.
      tellSelf(session);
    }
    return lists.my_requests(code);
  });

  server.on('forget', (codes) => {
    const forget = [
      'DELETE FROM friends WHERE code = :code OR friend = :code',
      'DELETE FROM friend_requests WHERE sender = :code OR receiver = :code',
      'DELETE FROM follows WHERE follower = :code OR followed = :code',
      'DELETE FROM friend_suggestions WHERE code = :code',
    ].map((statement) => db.prepare(statement));
    for (const code of codes) {
      for (const receiver of query.askedBy.all(code)) dropRequest(code, receiver);
      for (const statement of forget) statement.run({code});
    }
    // They leave their friends' lists too.
    friendsKept.clear();
    // Their friends count fewer.
    accounts.changed();
  });

  server.handle('request_friend', {type: int, code: text}, (session, request) => {
    const {code} = session;
    const {type} = request;
    const other = otherOf(code, request);
    const answer = (status, message) => ({status, type, code: request.code, ...(message && {message})});
    if (other === undefined) return answer(Status.ERROR, 'There is no such player.');
    if (type === REQUEST) {
      if (query.areFriends.get(code, other)) return answer(ERROR_CODE_WAS_FRIEND, 'You are friends already.');
      if (query.hasAsked.get(code, other)) return answer(ERROR_CODE_DUPLICATE_REQUEST, 'You have asked already.');
      if (query.count.numFriend.get(code) >= MOST_FRIENDS) return answer(Status.ERROR, 'You have too many friends.');
      if (query.hasAsked.get(other, code) || isPractice(other)) {
        if (hasMostFriends(other)) return answer(Status.ERROR, OTHER_HAS_MOST);
        befriend(code, other);
        tell(other, code, 'my_friends', 'my_requests');
        tellAnswered(session, other, 'my_friends');
        return answer(BE_FRIEND);
      }
      const beyond = query.asking.get(code) - MOST_PENDING_REQUESTS + 1;
      for (const oldest of beyond > 0 ? query.oldestAsked.all(code, beyond) : []) {
        dropRequest(code, oldest);
        tell(oldest, code, 'my_requests');
      }
      write.ask.run({sender: code, receiver: other, sent: calendar.now(), site: siteOf(session.address)});
      tell(other, code, 'my_requests');
      tellOtherDevices(session, other);
      return answer(Status.SUCCESS);
    }
    if (type !== ACCEPT && type !== REJECT) return answer(Status.ERROR, 'That is no answer to a request.');
    if (!query.hasAsked.get(other, code)) {
      // Friends already after an acceptance, or neither after a denial, as by the same answer whose own was
      // lost: answered as it was.
      const isFriend = Boolean(query.areFriends.get(code, other));
      return isFriend === (type === ACCEPT) ? answer(Status.SUCCESS) : answer(Status.ERROR, 'That request has gone.');
    }
    if (type === ACCEPT) {
      if (query.count.numFriend.get(code) >= MOST_FRIENDS) return answer(Status.ERROR, 'You have too many friends.');
      if (hasMostFriends(other)) return answer(Status.ERROR, OTHER_HAS_MOST);
      befriend(code, other);
      tell(other, code, 'my_friends');
      tellAnswered(session, other, 'my_friends');
    } else {
      dropRequest(other, code);
      tell(other, code);
      tellAnswered(session, other);
    }
    return answer(Status.SUCCESS);
  });

  server.handle('unfriend', {code: text}, (session, request) => {
    const {code} = session;
    const other = otherOf(code, request);
    if (other === undefined) return {status: Status.ERROR, code: request.code, message: 'You are not friends.'};
    // Friends no longer, as by the same removal whose answer was lost: answered as it was.
    if (!query.areFriends.get(code, other)) return {code: request.code};
    write.unfriend.run(code, other, other, code);
    friendsKept.delete(code);
    friendsKept.delete(other);
    tell(other, code, 'my_friends');
    tellSelf(session, {changed: ['my_friends'], about: other});
    return {code: request.code};
  });

  server.handle('follow', {type: int, code: text}, (session, request) => {
    const {code} = session;
    const {type} = request;
    const answer = (status, message) => ({status, type, code: request.code, ...(message && {message})});
    if (Number(request.code) === code) return answer(ERROR_FOLLOW_MY_SELF, 'You cannot follow yourself.');
    const other = otherOf(code, request);
    if (other === undefined || (type !== FOLLOW && type !== UNFOLLOW)) return answer(Status.ERROR, 'There is no such player.');
    if (type === FOLLOW) {
      // One followed already, as by the same follow whose answer was lost, takes no more room.
      const isNew = !query.isFollowing.get(code, other);
      if (isNew && query.count.numFollow.get(code) >= MOST_FOLLOWS) return answer(Status.ERROR, 'You follow too many players.');
      write.follow.run(code, other, calendar.now());
    } else {
      write.unfollow.run(code, other);
    }
    tell(other, code);
    tellSelf(session, {changed: ['my_follows'], about: other});
    return answer(Status.SUCCESS);
  });

  // The server plays the social network, so it knows the player's friends there already: the ids that the
  // game read from it are only acknowledged.
  server.handle('facebook_friends', {facebookIds: textUpTo(64 * 1024)}, () => ({}));
  server.handle('app_center_friends', {ids: textUpTo(64 * 1024)}, () => ({}));

  server.handle('stats_friendship', {code: text}, (session, request) => {
    const code = Number(request.code);
    if (!accounts.exists(code)) return {status: Status.ERROR, code: request.code};
    return {code: request.code, friendshipStats: stats(code)};
  });

  server.handle('friendship_status', {code: text}, ({code}, request) => ({
    friendshipStatus: statusOf(code, request.code),
  }));
};
