// Chat rooms: the world (1), the player's country (3), and whatever rooms other features define, such as
// a clan's (0). Each room keeps its newest messages in the database, so that a restart loses nothing, each
// network address that sends a fair share of them and each of its senders a fair share of its own, and beside
// them the older lines that another feature holds while they stand for something open (a card request); who is
// in a room lives only with the connections. A message goes to everyone in its room, the sender included, and
// only while the sender is in that room himself. The server, not the game, holds the pause between two messages
// and the length of one.
'use strict';
const crypto = require('node:crypto');
const {addMissingColumn} = require('../lib/accounts');
const {Status} = require('../lib/session');
const {withFields} = require('../lib/records');
const {JsonText, messageJson, wholeText} = require('../lib/wire');
const {siteOf} = require('../lib/open_connections');
const {KeptReads, textBytes} = require('../lib/kept_reads');
const {int, showsSomething, spacedControl, text, textUpTo} = require('../lib/shape');

const WORLD = 1;
const LOCAL = 3;
const CONTENT_TYPE_CHAT = 0;
const HISTORY = 100;
// Rooms whose history is kept as it goes out; past them, or past the setting chatHistoriesKeptBytes, the one
// kept longest is left out.
const HISTORIES_KEPT = 1000;

const NOT_IN_ROOM = 2;
const TOO_SOON = 3;
const TOO_LONG = 4;
const NO_NAME = 5;

// The game's own id for a line, in the form of the server's own ids: made as the player first taps Send and kept
// while the line waits, so that a line sent again after its answer was lost comes under the same one.
const LINE_ID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;
// A sender's newest line ids, kept past his rooms' pruning; each is kept as the id and a comma.
const LINE_IDS_KEPT = 64;
const LINE_IDS_LENGTH = LINE_IDS_KEPT * 37;
// A line as the game's field sends it: its characters are counted against chatLength once its control characters
// are spaced, and a field's whole line of emoji takes more bytes than other texts may.
const LINE = textUpTo(512);
// A line's holder as the pruning counts it: its address, or else its sender.
const HOLDER = "CASE holder WHEN '' THEN 'account ' || code ELSE holder END";
const holderOf = (address, code) => (address === '' ? `account ${code}` : address);
// A kept line's holder and sender, as leavingAt counts them, and which of two counted holds more: of two that
// hold as many, the one whose oldest is oldest.
const holderKey = (line) => line.holder;
const senderKey = (line) => line.code;
const holdsMore = (one, other) => one.count > other.count || (one.count === other.count && one.oldest < other.oldest);

module.exports = (server) => {
  const {db, calendar, settings} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS chat_messages (
      seq INTEGER PRIMARY KEY, room TEXT NOT NULL, id TEXT NOT NULL UNIQUE, type INTEGER NOT NULL,
      code TEXT NOT NULL, name TEXT NOT NULL, facebookId TEXT NOT NULL, appCenterId TEXT NOT NULL,
      contentType INTEGER NOT NULL, content TEXT NOT NULL, time INTEGER NOT NULL,
      isDeleted INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX IF NOT EXISTS chat_messages_of_room ON chat_messages (room, seq);
    CREATE TABLE IF NOT EXISTS chat_senders (code INTEGER PRIMARY KEY, lastSent INTEGER NOT NULL);`);
  // A line's id from the game names it among its sender's lines only: the server's own `id` is the one that
  // the room shows and other features look lines up by.
  addMissingColumn(db, 'chat_messages', 'lineId', 'TEXT');
  // A line that another feature holds (a card request while it is open) outlasts the room's newest lines: one
  // member's chatter would otherwise hide the others' requests from the members who join after it, and their
  // changes from those who had them, while their askers may not ask again.
  addMissingColumn(db, 'chat_messages', 'held', 'INTEGER NOT NULL DEFAULT 0');
  db.exec('CREATE UNIQUE INDEX IF NOT EXISTS chat_messages_of_line ON chat_messages (code, lineId) WHERE lineId IS NOT NULL');
  // The network address that sent a line, an IPv6 /64 as its /48 (siteOf), which holds the room's lines with its
  // senders: one address makes accounts enough to hold as many lines as every other sender together. A line of
  // an older database, or of the server's own, is held by its sender alone.
  addMissingColumn(db, 'chat_messages', 'holder', "TEXT NOT NULL DEFAULT ''");
  // A room lets its old lines go, and a line sent again after that must still be known as sent: the ids ride
  // on the sender's row, which every line writes anyway for the pause, so a line costs no write more. A database
  // older than them takes the ids of the lines that its rooms hold.
  if (!db.prepare('SELECT name FROM pragma_table_info(?)').pluck().all('chat_senders').includes('lineIds')) {
    addMissingColumn(db, 'chat_senders', 'lineIds', "TEXT NOT NULL DEFAULT ''");
    db.exec(`UPDATE chat_senders SET lineIds = coalesce((SELECT group_concat(lineId || ',', '' ORDER BY seq) FROM
               (SELECT lineId, seq FROM chat_messages WHERE code = CAST(chat_senders.code AS TEXT) AND lineId IS NOT NULL
                ORDER BY seq DESC LIMIT ${LINE_IDS_KEPT})), '')`);
  }

  const query = {
    history: db.prepare('SELECT * FROM chat_messages WHERE room = ? ORDER BY seq'),
    insert: db.prepare(`INSERT INTO chat_messages
      (room, id, type, code, name, facebookId, appCenterId, contentType, content, time, lineId, held, holder)
      VALUES (@room, @id, @type, @code, @name, @facebookId, @appCenterId, @contentType, @content, @time, @lineId, @held,
              @holder)`),
    // Past the room's lines that are not held, the oldest of the sender who holds the most of them within the
    // holder who holds the most, while that holder holds more than an even share of them (as many as the holders
    // would each hold, rounded up), and else the oldest of them; of holders or senders who hold as many, the one
    // whose oldest is oldest (leavingAt chooses alike).
    prune: db.prepare(`WITH holders AS (SELECT ${HOLDER} AS holder, count(*) AS lines, min(seq) AS oldest
                         FROM chat_messages WHERE room = @room AND held = 0 GROUP BY 1),
                       most AS (SELECT holder, lines FROM holders ORDER BY lines DESC, oldest LIMIT 1),
                       share AS (SELECT sum(lines) AS free, (sum(lines) + count(*) - 1) / count(*) AS even FROM holders)
                       DELETE FROM chat_messages WHERE seq = (SELECT CASE WHEN (SELECT lines FROM most) > (SELECT even FROM share)
                         THEN (SELECT min(seq) FROM chat_messages WHERE room = @room AND held = 0 AND ${HOLDER} =
                                 (SELECT holder FROM most) GROUP BY code ORDER BY count(*) DESC, min(seq) LIMIT 1)
                         ELSE (SELECT min(seq) FROM chat_messages WHERE room = @room AND held = 0) END)
                       AND (SELECT free FROM share) > ${HISTORY}`),
    drop: db.prepare('DELETE FROM chat_messages WHERE id = ?'),
    release: db.prepare('UPDATE chat_messages SET held = 0 WHERE id = ? RETURNING room'),
    // A line let go that is older than the room's newest lines stayed only while it was held: it goes itself, where
    // pruning would take a line of someone who still talks.
    dropReleased: db.prepare(`DELETE FROM chat_messages WHERE id = @id AND seq <=
                              (SELECT seq FROM chat_messages WHERE room = @room ORDER BY seq DESC LIMIT 1 OFFSET ${HISTORY})`),
    // When the sender last wrote, and whether a line of his went under this id.
    lastSent: db.prepare('SELECT lastSent, instr(lineIds, @lineId) > 0 AS sent FROM chat_senders WHERE code = @code'),
    noteSent: db.prepare(`INSERT INTO chat_senders (code, lastSent, lineIds) VALUES (@code, @now, @lineIds)
                          ON CONFLICT (code) DO UPDATE SET lastSent = excluded.lastSent,
                          lineIds = substr(lineIds || excluded.lineIds, -${LINE_IDS_LENGTH})`),
    forgetRoom: db.prepare('DELETE FROM chat_messages WHERE room = ?'),
    find: db.prepare('SELECT * FROM chat_messages WHERE id = ?'),
    line: db.prepare('SELECT * FROM chat_messages WHERE code = ? AND lineId = ?'),
    update: db.prepare('UPDATE chat_messages SET content = ? WHERE id = ? RETURNING *'),
    // What a line needs of its sender's account: without the saved game that his row also holds, which a
    // read of the whole row copies.
    sender: db.prepare('SELECT name, facebookId, appCenterId FROM accounts WHERE code = ?'),
    country: db.prepare('SELECT country FROM accounts WHERE code = ?').pluck(),
  };

  // A room type names, for a player, the room he may join (a text), or none. `contentTypes` are what may
  // be posted there.
  const rooms = new Map();
  function defineRoom(type, roomOf, {contentTypes = [CONTENT_TYPE_CHAT]} = {}) {
    if (rooms.has(type)) throw new Error(`two features define chat room ${type}`);
    rooms.set(type, {roomOf, contentTypes});
  }
  defineRoom(WORLD, () => 'world');
  defineRoom(LOCAL, (code) => `country:${query.country.get(code) || '-'}`);

  // The rooms that a connection is in, by type. Each is also a room of the connections, which a message
  // reaches its listeners through.
  const joined = new WeakMap();
  const roomsOf = (session) => joined.get(session) ?? joined.set(session, new Map()).get(session);
  const roomOf = (session, type) => rooms.get(type)?.roomOf(session.code);
  const listeners = (room) => `chat:${room}`;
  function enter(session, type, room) {
    const before = roomsOf(session).get(type);
    if (before === room) return;
    if (before !== undefined) session.leave(listeners(before));
    roomsOf(session).set(type, room);
    session.join(listeners(room));
  }
  function leave(session, type) {
    const room = roomsOf(session).get(type);
    if (room === undefined) return;
    roomsOf(session).delete(type);
    session.leave(listeners(room));
  }

  // A connection that comes to play another account keeps only the rooms that are that account's too: the
  // world's, a country or a clan that both share.
  server.on('logout', (session) => {
    for (const [type, room] of joined.get(session) ?? []) if (roomOf(session, type) !== room) leave(session, type);
  });

  const toChat = ({seq, room, isDeleted, lineId, held, holder, ...chat}) => withFields(chat, {isDeleted: isDeleted === 1});

  // Stores a message of another feature (a clan's donation request) or of this one, and sends it to the room.
  // `sender` is what query.sender read of the sender's account, where the caller has read it; `lineId`, the
  // game's id of a player's line, if it gave one; `address`, the network address that sent it, if any. A `held`
  // line stays until release(id), however many follow it.
  function post(type, room, {code, contentType = CONTENT_TYPE_CHAT, content, lineId = null, held = false, address},
    sender = query.sender.get(code)) {
    if (!rooms.get(type)?.contentTypes.includes(contentType)) throw new Error(`room ${type} takes no content type ${contentType}`);
    const chat = {
      id: crypto.randomUUID(),
      type,
      code: String(code),
      name: sender?.name ?? '',
      facebookId: sender?.facebookId ?? '',
      appCenterId: sender?.appCenterId ?? '',
      contentType,
      content,
      time: calendar.now(),
    };
    const holder = address === undefined ? '' : siteOf(address);
    query.insert.run({room, lineId, ...chat, held: held ? 1 : 0, holder});
    const message = withFields(chat, {isDeleted: false});
    const kept = historiesKept.get(room);
    if (kept !== undefined) {
      kept.lines.push(keptLine(message, held, holder));
      kept.text = undefined;
    }
    prune(room);
    // The line's id tells the sender's games which of them sent it: the others are told of it, as of another's.
    server.sendToRoom(listeners(room), 'clan_chat', lineId === null ? {chat: message} : {chat: message, lineId});
    return message;
  }
  // Takes a player's games out of a room at once, as when he leaves his clan.
  function leaveRoom(code, type) {
    for (const session of server.online(code)) leave(session, type);
  }
  const find = (id) => {
    const row = query.find.get(id);
    return row && toChat(row);
  };
  // A message whose content changes after it was posted (a donation request as cards arrive), as it now
  // stands, or none if there is no such message.
  const update = (id, content) => {
    const row = query.update.get(content, id);
    if (row === undefined) return undefined;
    const message = toChat(row);
    const kept = historiesKept.get(row.room);
    const at = kept?.lines.findIndex((line) => line.id === id) ?? -1;
    if (at >= 0) {
      kept.lines[at] = keptLine(message, kept.lines[at].held, kept.lines[at].holder);
      kept.text = undefined;
    }
    return message;
  };
  // A held line is let go: once past the room's newest lines, it goes.
  const release = (id) => {
    const row = query.release.get(id);
    if (row === undefined) return;
    const kept = historiesKept.get(row.room);
    const at = kept?.lines.findIndex((line) => line.id === id) ?? -1;
    const dropped = query.dropReleased.run({id, room: row.room}).changes > 0;
    if (at >= 0) {
      if (dropped) kept.lines.splice(at, 1);
      else kept.lines[at].held = false;
      kept.text = undefined;
    }
    prune(row.room);
  };
  // A room keeps its held lines and HISTORY others. Past them, what goes is the oldest line of whoever holds the
  // most, while he holds more than an even share of them, and else the oldest line: the newest lines, while their
  // senders hold a like share, but a sender who writes line after line loses his own, not everyone else's, and one
  // who wrote twice among a crowd who wrote once keeps both as long as the crowd's older lines. A room whose history
  // is kept is looked at there, which costs a post far less than the database's count of its senders.
  function prune(room) {
    const kept = historiesKept.get(room);
    if (kept === undefined) {
      query.prune.run({room});
      return;
    }
    const at = leavingAt(kept.lines);
    if (at < 0) return;
    query.drop.run(kept.lines[at].id);
    kept.lines.splice(at, 1);
    kept.text = undefined;
  }
  // The place of the line that leaves the kept lines as query.prune chooses it, or -1 for none: the holder who
  // holds the most, if more than an even share, then his sender who holds the most, each counted in a pass of its
  // own: a room's lines are counted at every line posted, and a pass takes one lookup a line.
  function leavingAt(lines) {
    const holders = tally(lines, holderKey);
    if (holders.free <= HISTORY) return -1;
    const holder = holdingMost(holders.entries.values());
    if (holder.count <= Math.ceil(holders.free / holders.entries.size)) return holders.oldest;
    return holdingMost(tally(lines, senderKey, holder.key).entries.values()).oldest;
  }
  // The lines that are not held, of `holder` if given, counted by `keyOf`, each key with its count and its
  // oldest line's place, and the oldest's place of them all.
  function tally(lines, keyOf, holder) {
    const entries = new Map();
    let free = 0;
    let oldest = -1;
    for (let at = 0; at < lines.length; at++) {
      const line = lines[at];
      if (line.held || (holder !== undefined && line.holder !== holder)) continue;
      if (free++ === 0) oldest = at;
      const key = keyOf(line);
      const entry = entries.get(key);
      if (entry === undefined) entries.set(key, {key, count: 1, oldest: at});
      else entry.count++;
    }
    return {entries, free, oldest};
  }
  // The entry that holds the most (holdsMore).
  function holdingMost(entries) {
    let most;
    for (const entry of entries) if (most === undefined || holdsMore(entry, most)) most = entry;
    return most;
  }
  const history = (room) => query.history.all(room);
  // A room that nobody may join again (a closed clan's) goes with its lines, held or not.
  const forgetRoom = (room) => {
    query.forgetRoom.run(room);
    historiesKept.delete(room);
  };
  server.chat = {defineRoom, post, leaveRoom, find, update, release, forgetRoom, history: (room) => history(room).map(toChat)};

  // A room's history as it goes out, each line's JSON and, once asked for, the whole: every member's game asks
  // for it as it joins the clan or comes online, and a clan's room has a line or a gift every few seconds. A
  // line posted or changed is put in its place, as a fresh read would have it; an undone transaction or a
  // forgotten player drops them all. Each line's JSON is made whole, since the history is made of them again.
  const historiesKept = new KeptReads(HISTORIES_KEPT, settings.chatHistoriesKeptBytes);
  const keptLine = (message, held, holder) => ({
    id: message.id,
    code: message.code,
    holder: holderOf(holder, message.code),
    json: wholeText(messageJson(message)),
    held,
  });
  server.on('rollback', () => historiesKept.clear());
  function keptHistory(room) {
    let kept = historiesKept.get(room);
    if (kept === undefined) {
      kept = {lines: history(room).map((row) => keptLine(toChat(row), row.held === 1, row.holder)), text: undefined};
      historiesKept.set(room, kept, 0);
    }
    if (kept.text === undefined) {
      const whole = `[${kept.lines.map((line) => line.json).join(',')}]`;
      kept.text = new JsonText(wholeText(whole));
      // The lines' JSON and the whole, which is as long.
      historiesKept.resize(room, 2 * textBytes(whole));
    }
    return kept.text;
  }

  server.handle('clan_join_chat', {type: int}, (session, {type}) => {
    const room = roomOf(session, type);
    if (room === undefined) return {status: Status.ERROR, type, message: 'There is no such room.'};
    enter(session, type, room);
    return {type, histories: keptHistory(room)};
  });

  server.handle('clan_leave_chat', {type: int}, (session, {type}) => {
    leave(session, type);
    return {type};
  });

  server.handle('clan_chat', {type: int, content: LINE, lineId: text}, (session, {type, content, lineId}) => {
    const refuse = (status, message) => ({status, message});
    // A line without an id comes from an older game, and is posted as it always was.
    if (lineId !== '' && !LINE_ID.test(lineId)) return refuse(Status.ERROR, 'That line\'s id is not valid.');
    const last = query.lastSent.get({code: session.code, lineId: lineId || null});
    // Sent again after its answer was lost: its sender hears it as he did the first time, or, once its room has
    // let it go, that it went. The game sends a line again only as it went, to its room: another line under its
    // id would be told that the first was posted, and be posted nowhere. A line that its room still holds is sent
    // too, once his newer lines (another device's) have pushed its id out of those kept.
    const posted = lineId === '' ? undefined : query.line.get(String(session.code), lineId);
    if (last?.sent === 1 || posted !== undefined) {
      if (posted === undefined) return {message: 'That line is already in the room\'s past.'};
      if (posted.type !== type || posted.content !== spacedControl(content).trim()) return refuse(Status.ERROR, 'That line\'s id names another line.');
      return {chat: toChat(posted), lineId};
    }
    const room = roomsOf(session).get(type);
    // A room that the player has left since he joined (a clan) is left for good.
    if (room === undefined || room !== roomOf(session, type)) return refuse(NOT_IN_ROOM, 'Join the room first.');
    // Line feeds and other control characters would let a message draw over the rows around it, and bidirectional
    // overrides turn it and what follows round.
    const line = spacedControl(content).trim();
    if (!showsSomething(line)) return refuse(Status.ERROR, 'There is nothing to send.');
    if ([...line].length > settings.chatLength) return refuse(TOO_LONG, 'That message is too long.');
    const sender = query.sender.get(session.code);
    if (!sender.name) return refuse(NO_NAME, 'Choose a name first.');
    // Judged by when the line came, not by when its turn came: it passes once its read is a pause after the line
    // before, and counts at the earliest that it may have come, but never sooner than a pause after the one before
    // it. Two lines sent a pause apart that a server held by others' work read together both go; lines that came
    // back to back go one a pause, however long a hold kept them. A line may come up to half a pause early: the
    // network may have held the one before it (a lost packet is sent again a second or so later) and brought this
    // one on time, so that two lines that the game sent its own wait apart came closer than the pause. Counted at
    // its pause's end, an early line leaves the next no sooner, and lines that keep coming early go one a pause.
    // The pause is time that passes, on the steady clock, which a step of the machine's clock or the operator's
    // setting of the calendar moves neither way: one would let the next line through at once. A line before
    // counted further ahead than that is of an older server, which kept the calendar's time, and forgives it.
    const pause = settings.chatPauseMilliseconds;
    const read = calendar.steadyAt(session.readAt ?? calendar.now());
    const earliest = calendar.steadyAt(session.sentSince ?? session.cameAt ?? session.readAt ?? calendar.now());
    const early = pause / 2;
    const since = last === undefined || read < last.lastSent - early ? undefined : last.lastSent;
    if (since !== undefined && read - since < pause - early) return refuse(TOO_SOON, 'Wait a moment before you write again.');
    const counted = since === undefined ? earliest : Math.max(earliest, since + pause);
    query.noteSent.run({code: session.code, now: counted, lineIds: lineId === '' ? '' : `${lineId},`});
    post(type, room, {code: session.code, content: line, lineId: lineId || null, address: session.address}, sender);
    // The message itself reaches the sender with everyone else's.
    return undefined;
  });

  server.on('forget', (codes) => {
    const forget = [
      db.prepare('DELETE FROM chat_messages WHERE code = ?'),
      db.prepare('DELETE FROM chat_senders WHERE code = ?'),
    ];
    for (const code of codes) for (const statement of forget) statement.run(code);
    historiesKept.clear();
  });
};
