// The shooter kit's sample match protocol, on a Socket.IO endpoint of its own: a token login, global
// matching by gold bet, private rooms by name, a match of two (ready, start, scores, death or win, end)
// and a leaderboard by medals. Its players are its own, apart from the game's accounts, and are made and kept
// under limits like theirs: a few an hour from one address, and at most so many, those seen longest ago of the
// address that made the most going, the /64s of an IPv6 /48 counted as one.
'use strict';
const crypto = require('node:crypto');
const {addMissingColumn} = require('../lib/accounts');
const {AccountRequests, HourlyAllowance} = require('../lib/allowances');
const {afterHandled} = require('../lib/inbox');
const {siteOf} = require('../lib/open_connections');
const {quoted} = require('../lib/log');
const {TYPED_LENGTHS, fitsBytes, nameWithin} = require('../lib/shape');
const {addressOf} = require('../lib/session');

const PATH = '/korvane-trelon/';
const FIND_TIMEOUT_SECONDS = 30;
const DELAY_SECONDS = 3;
// After a death, the other player has this long to outscore the dead one.
const WAITING_SECONDS = 5;
// A room's name as long as the game's field lets a player type it; a player's, which the game makes, as long.
const NAME_LENGTH = TYPED_LENGTHS['sample room'].most;
// As long as a purchase's id: the game makes one of 36 characters.
const REQUEST_ID_BYTES = 64;
const LEADERBOARD_SIZE = 50;
const WIN_EXP = 20;
const LOSE_EXP = 5;
const WIN_MEDALS = 10;

const Status = {SUCCESS: 0, ERROR: 1, WAITING: 2, TIMEOUT: 3};
const Room = {SUCCESS: 0, ERROR: 1, JOINED_ROOM: 2, EXISTED_ROOM: 3, NOT_EXIST_ROOM: 3};
const Facebook = {FACEBOOK_TOKEN_INVALID: 4};
const PlayerState = {DIED: 1, OUT: 2, READY: 3, UNREADY: 4};
const Result = {WIN: 1, LOSE: -1, DRAWN: 0};

const hashOf = (token) => crypto.createHash('sha256').update(token).digest('hex');
// Only its hash is kept.
const newToken = () => crypto.randomBytes(24).toString('hex');
const isInteger = (value) => Number.isSafeInteger(value);
// The game's scores, waves and the leaderboard's kind are 32-bit integers, and its reader refuses what is past them.
const isGameInteger = (value) => Number.isInteger(value) && (value | 0) === value;
// A name or a room's, trimmed and cut to its length; none for one with control characters, which others would see,
// or that shows nothing.
const textOf = (value) => nameWithin(value, NAME_LENGTH);

module.exports = function trelon(server) {
  const {db, calendar, settings} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS trelon_players (
      id TEXT PRIMARY KEY,
      token_hash TEXT NOT NULL UNIQUE,
      name TEXT NOT NULL DEFAULT '',
      win INTEGER NOT NULL DEFAULT 0,
      lose INTEGER NOT NULL DEFAULT 0,
      exp INTEGER NOT NULL DEFAULT 0,
      medal INTEGER NOT NULL DEFAULT 0);`);
  // When the player last logged in or left, by the server's calendar, but never before the last player seen:
  // those seen longest ago go first, and a calendar set back must not put one seen just now among them.
  addMissingColumn(db, 'trelon_players', 'seen', 'INTEGER NOT NULL DEFAULT 0');
  db.exec('CREATE INDEX IF NOT EXISTS trelon_players_by_seen ON trelon_players (seen)');
  // The address that made the player ('' for one made before addresses were kept), an IPv6 /64 as its /48
  // (siteOf): its holder has thousands of /64s, each of which would have made fewer than a school's address.
  addMissingColumn(db, 'trelon_players', 'address', "TEXT NOT NULL DEFAULT ''");
  db.exec('CREATE INDEX IF NOT EXISTS trelon_players_by_address ON trelon_players (address, seen)');
  const lastSeen = db.prepare('SELECT max(seen) FROM trelon_players').pluck();
  const seenNow = () => Math.max(calendar.now(), (lastSeen.get() ?? 0) + 1);
  const creations = new HourlyAllowance(db, 'trelon_creations', calendar, () => settings.trelonPlayersPerAddressPerHour);
  const requests = new AccountRequests(db, 'trelon_requests');
  const insert = db.prepare('INSERT INTO trelon_players (id, token_hash, seen, address) VALUES (?, ?, ?, ?)');
  const see = db.prepare('UPDATE trelon_players SET seen = ? WHERE id = ?');
  const count = db.prepare('SELECT count(*) FROM trelon_players').pluck();
  const mostMade = db.prepare('SELECT address FROM trelon_players GROUP BY address ORDER BY count(*) DESC LIMIT 1').pluck();
  const oldestOf = db.prepare('SELECT id FROM trelon_players WHERE address = ? ORDER BY seen LIMIT ?').pluck();
  const oldest = db.prepare('SELECT id FROM trelon_players ORDER BY seen LIMIT ?').pluck();
  const forget = db.prepare('DELETE FROM trelon_players WHERE id = ?');
  const byToken = db.prepare('SELECT * FROM trelon_players WHERE token_hash = ?');
  const byId = db.prepare('SELECT * FROM trelon_players WHERE id = ?');
  const rename = db.prepare('UPDATE trelon_players SET name = ? WHERE id = ?');
  const setToken = db.prepare('UPDATE trelon_players SET token_hash = ? WHERE id = ?');
  const settle = db.prepare(
    'UPDATE trelon_players SET win = win + ?, lose = lose + ?, exp = exp + ?, medal = medal + ? WHERE id = ?',
  );
  const best = db.prepare(`SELECT * FROM trelon_players ORDER BY medal DESC, win DESC, id LIMIT ${LEADERBOARD_SIZE}`);

  const waiting = new Map(); // gold bet -> {socket, timer}
  // The bet that a connection waits at, so that its search ends without a look at every other's.
  const waitsAt = new WeakMap(); // socket -> gold bet
  const rooms = new Map(); // name -> match
  const matchOf = new Map(); // player id -> match
  const present = new Map(); // player id -> his connections

  // A new player, unless the address has made its share this hour. Past the players kept, those seen longest
  // ago of the address (or /48) that has made the most go, but never one who is logged in (and when all of
  // those are, those seen longest ago of all): addresses that each make their share, however many, push out
  // the players of no other.
  function made(address) {
    if (!creations.take(address)) {
      server.log(`trelon: refusing sample players to ${address}: it made ${settings.trelonPlayersPerAddressPerHour} this hour`, address);
      return undefined;
    }
    const id = crypto.randomUUID();
    const token = newToken();
    insert.run(id, hashOf(token), seenNow(), siteOf(address));
    const excess = count.get() - settings.trelonPlayersKept;
    if (excess > 0) {
      const most = excess + present.size + 1;
      const gone = new Set([...oldestOf.all(mostMade.get(), most), ...oldest.all(most)].filter((old) => old !== id && !present.has(old)));
      for (const old of [...gone].slice(0, excess)) {
        forget.run(old);
        requests.forget(old);
      }
    }
    return {id, token};
  }

  // The player that this request made, with a new token, or else a new one.
  function madeFor(request, address) {
    const id = requests.accountOf(request);
    if (id !== undefined && byId.get(id)) {
      const token = newToken();
      setToken.run(hashOf(token), id);
      return {id, token};
    }
    const player = made(address);
    if (player) requests.note(request, player.id);
    return player;
  }

  const playerObject = (row, ranking) => ({
    id: row.id,
    firstName: row.name,
    country: '',
    ...(ranking === undefined ? {} : {ranking}),
    win: row.win,
    lose: row.lose,
    exp: row.exp,
    medal: row.medal,
  });

  const io = server.channel(PATH);
  io.on('connection', (socket) => {
    let me; // the player's id once logged in
    // A connection may send as many requests as its rate allows: the log bounds the lines of its address.
    const address = addressOf(socket.handshake.address);
    const logFault = (event, what) => server.log(`trelon: "${event}" ${what}`, address);
    const on = (event, handle) =>
      socket.on(event, (fields) => {
        const payload = fields !== null && typeof fields === 'object' && !Array.isArray(fields) ? fields : {};
        if (!me && event !== 'get_token' && event !== 'validate_token') return logFault(event, 'before the login, dropped');
        try {
          handle(payload);
        } catch (error) {
          logFault(event, `failed: ${error.message}`);
        }
      });
    const logIn = (row) => {
      me = row.id;
      socket.data.id = me;
      present.set(me, (present.get(me) ?? 0) + 1);
      see.run(seenNow(), me);
    };

    // The handlers do not wait, so this acknowledgement tells that all earlier requests are done.
    socket.on('barrier', (...words) => typeof words.at(-1) === 'function' && words.at(-1)());

    // A game names its request (`requestId`, which older games do not send): sent again after its answer was
    // lost, it is given the player made then, with a new token, since only the lost token's hash is kept.
    on('get_token', ({requestId}) => {
      if (me) return socket.emit('get_token', {status: Status.ERROR});
      const request = fitsBytes(requestId, REQUEST_ID_BYTES) ? requestId : '';
      const player = db.transaction(() => madeFor(request, socket.data.address))();
      if (!player) return socket.emit('get_token', {status: Status.ERROR});
      const {id, token} = player;
      logIn(byId.get(id));
      socket.emit('get_token', {status: Status.SUCCESS, token, player: playerObject(byId.get(id))});
    });
    on('validate_token', ({token}) => {
      const row = typeof token === 'string' ? byToken.get(hashOf(token)) : undefined;
      if (!row || me) return socket.emit('validate_token', {status: Status.ERROR});
      // The game holds its token, and keeps no request that made its player.
      requests.forget(row.id);
      logIn(row);
      socket.emit('validate_token', {status: Status.SUCCESS, player: playerObject(row)});
    });
    on('display_name', ({name}) => {
      const text = textOf(name);
      if (text) rename.run(text, me);
      socket.emit('display_name', {});
    });
    // The local server holds no social-network accounts to check a token against.
    on('facebook_connect', () => socket.emit('facebook_connect', {status: Facebook.FACEBOOK_TOKEN_INVALID}));
    on('facebook_data_sync', () => socket.emit('facebook_data_sync', {}));

    on('find_opponent', ({goldBet}) => {
      if (!isInteger(goldBet) || goldBet < 0 || matchOf.has(me)) {
        return socket.emit('find_opponent', {status: Status.ERROR});
      }
      unqueue(socket);
      let other = waiting.get(goldBet);
      // A search that another connection of a player left waiting ends once he has a match, or searches again
      // at its stake from here, as at its time: one search of his waits there.
      if (other && (matchOf.has(other.socket.data.id) || other.socket.data.id === me)) {
        unqueue(other.socket);
        other.socket.emit('find_opponent', {status: Status.TIMEOUT});
        other = undefined;
      }
      if (!other) {
        // The search's end comes after what came by then, such as another's search at its bet, and ends only
        // this search: one that the player cancelled and began again meanwhile, at the bet, has a wait of its own.
        const timer = afterHandled(FIND_TIMEOUT_SECONDS * 1000, () => {
          if (waiting.get(goldBet)?.timer !== timer) return;
          unqueue(socket);
          socket.emit('find_opponent', {status: Status.TIMEOUT});
        });
        waiting.set(goldBet, {socket, timer});
        waitsAt.set(socket, goldBet);
        return socket.emit('find_opponent', {status: Status.WAITING, timeout: FIND_TIMEOUT_SECONDS});
      }
      unqueue(other.socket);
      const match = open(undefined, [other.socket, socket]);
      for (const side of match.sides) side.socket.emit('find_opponent', {status: Status.SUCCESS});
      announce(match);
    });
    on('cancel_find_opponent', () => {
      unqueue(socket);
      socket.emit('cancel_find_opponent', {});
    });

    on('create_room', ({name}) => {
      const room = textOf(name);
      let status = Room.SUCCESS;
      if (!room) status = Room.ERROR;
      else if (matchOf.has(me)) status = Room.JOINED_ROOM;
      else if (rooms.has(room)) status = Room.EXISTED_ROOM;
      if (status === Room.SUCCESS) {
        unqueue(socket);
        open(room, [socket]);
      }
      socket.emit('create_room', {status});
    });
    on('join_room', ({name}) => {
      const match = rooms.get(textOf(name));
      let status = Room.SUCCESS;
      if (matchOf.has(me)) status = Room.JOINED_ROOM;
      else if (!match) status = Room.NOT_EXIST_ROOM;
      else if (match.sides.length > 1) status = Room.ERROR;
      socket.emit('join_room', {status});
      if (status !== Room.SUCCESS) return;
      unqueue(socket);
      match.sides.push(side(socket));
      matchOf.set(me, match);
      announce(match);
    });
    on('leave_room', () => {
      leave(me, PlayerState.OUT);
      socket.emit('leave_room', {});
    });

    on('player_ready', () => {
      const match = matchOf.get(me);
      socket.emit('player_ready', {});
      if (!match || match.started || match.sides.length < 2) return;
      sideOf(match, me).state = PlayerState.READY;
      if (match.sides.every((each) => each.state === PlayerState.READY)) {
        match.started = true;
        for (const each of match.sides) each.socket.emit('start_game', {});
      }
    });
    on('score', ({score, wave}) => {
      if (!isGameInteger(score) || score < 0) return logFault('score', `of ${quoted(score)}, dropped`);
      const match = matchOf.get(me);
      if (!match?.started) return;
      const own = sideOf(match, me);
      if (own.state === PlayerState.DIED) return;
      own.score = score;
      const push = {accountId: me, score, wave: isGameInteger(wave) ? wave : -1};
      for (const each of match.sides) if (each !== own) each.socket.emit('score', push);
    });
    on('player_died', () => {
      const match = matchOf.get(me);
      if (!match?.started) return;
      const own = sideOf(match, me);
      if (own.state === PlayerState.DIED) return;
      own.state = PlayerState.DIED;
      if (match.sides.every((each) => each.state === PlayerState.DIED)) return end(match);
      for (const each of match.sides) {
        each.socket.emit('player_died', {accountId: me, waitingTime: WAITING_SECONDS});
      }
      // Its end comes after what came by then, such as the other's death, which a server held meanwhile had
      // not yet read, and a match that ended meanwhile is not ended again.
      match.timer = afterHandled(WAITING_SECONDS * 1000, () => {
        if (db.open && matchOf.get(me) === match) end(match);
      });
    });
    // A claimed win counts only for a player still alive against one who has died or left.
    on('player_win', () => {
      const match = matchOf.get(me);
      socket.emit('player_win', {});
      if (!match?.started || sideOf(match, me).state === PlayerState.DIED) return;
      if (match.sides.some((each) => each.socket.data.id !== me && each.state === PlayerState.DIED)) end(match);
    });

    on('leaderboard', ({by}) => {
      if (!isGameInteger(by)) return logFault('leaderboard', `by ${quoted(by)}, dropped`);
      const players = best.all().map((row, index) => playerObject(row, index + 1));
      socket.emit('leaderboard', {leaderboard: {type: by, players}});
    });

    socket.on('disconnect', () => {
      unqueue(socket);
      if (!me) return;
      // The player's match may be another connection's of his, begun since this one was last heard.
      if (matchOf.get(me)?.sides.some((each) => each.socket === socket)) leave(me, PlayerState.OUT);
      const connections = present.get(me) - 1;
      if (connections > 0) present.set(me, connections);
      else present.delete(me);
      if (db.open) see.run(seenNow(), me);
    });
  });

  function side(socket) {
    return {socket, state: PlayerState.UNREADY, score: 0};
  }

  function sideOf(match, id) {
    return match.sides.find((each) => each.socket.data.id === id);
  }

  function open(name, sockets) {
    const match = {name, sides: sockets.map(side), started: false, timer: undefined};
    if (name) rooms.set(name, match);
    for (const socket of sockets) matchOf.set(socket.data.id, match);
    return match;
  }

  function unqueue(socket) {
    const bet = waitsAt.get(socket);
    if (bet === undefined) return;
    waitsAt.delete(socket);
    const entry = waiting.get(bet);
    if (entry?.socket !== socket) return;
    clearTimeout(entry.timer);
    waiting.delete(bet);
  }

  function announce(match) {
    const players = match.sides.map((each) => playerObject(byId.get(each.socket.data.id)));
    const map = server.draws.int(0, 3);
    for (const each of match.sides) {
      each.socket.emit('wait_for_ready', {map, delayTime: DELAY_SECONDS, players});
    }
  }

  function close(match) {
    clearTimeout(match.timer);
    if (match.name) rooms.delete(match.name);
    for (const each of match.sides) matchOf.delete(each.socket.data.id);
  }

  // A player who leaves a running match loses it; before the start, the room is gone for both.
  function leave(id, state) {
    const match = matchOf.get(id);
    if (!match) return;
    if (match.started) {
      sideOf(match, id).state = state;
      return end(match);
    }
    close(match);
    for (const each of match.sides) if (each.socket.data.id !== id) each.socket.emit('room_destroy', {});
  }

  // The side still alive wins; with both down, the higher score wins.
  function end(match) {
    if (!matchOf.has(match.sides[0].socket.data.id)) return;
    close(match);
    const alive = (each) => each.state !== PlayerState.DIED && each.state !== PlayerState.OUT;
    // Compared apart, never summed: a score is the player's claim.
    const [a, b] = match.sides;
    const order = !b ? 1 : alive(a) !== alive(b) ? (alive(a) ? 1 : -1) : Math.sign(a.score - b.score);
    const infos = match.sides.map((each, index) => {
      const result = index === 0 ? order : -order;
      const row = byId.get(each.socket.data.id);
      const exp = result === Result.WIN ? WIN_EXP : LOSE_EXP;
      const medalChange = result === Result.WIN ? WIN_MEDALS : result === Result.LOSE ? -Math.min(WIN_MEDALS, row.medal) : 0;
      settle.run(result === Result.WIN ? 1 : 0, result === Result.LOSE ? 1 : 0, exp, medalChange, row.id);
      const state = alive(each) ? PlayerState.READY : each.state;
      return {accountId: row.id, state, exp, result, medal: row.medal + medalChange};
    });
    for (const each of match.sides) if (each.socket.connected) each.socket.emit('end_game', {infos});
  }
};
