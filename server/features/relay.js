// The 2v2 relay: the UDP datagrams of a running match, between the four games of a room. Each datagram is
// 32-bit big-endian fields, [type][sender code] and a payload. A game first sends a handshake with the
// ticket that its login was given over the socket; that binds its code to the address the handshake came
// from (for a player in a room, only the handshake of the connection that flies it), and from then on only
// datagrams from that address speak for that code. Moves, enemy deaths and damage, skills, power-ups and
// the shield go to the teammate, lives to the whole room; the relay counts each team's score from the enemy
// deaths itself, once per enemy for a team, and sends both scores to the room, up to what the match can give.
// Practice pilots in a room are flown from here. The rooms themselves are coop.js's.
'use strict';
const crypto = require('node:crypto');
const dgram = require('node:dgram');
const {SeededRandom} = require('../lib/practice');
const {playedSeconds} = require('../lib/match_clock');
const {SHARES_OF_SITE, siteOf} = require('../lib/open_connections');
const {addressOf} = require('../lib/session');
const {pilotScoring} = require('./pvp');

const INT32_MAX = 2 ** 31 - 1;

const FIELD = 4;
const HANDSHAKE = 0;
const PLAYER_MOVE = 1;
const ENEMY_DIE = 2;
const ENEMY_HP = 3;
const ACTIVE_SKILL = 4;
const SCORE = 5;
const PLAYER_HP = 6;
const PLAYER_BULLET = 7;
const PLAYER_SHIELD = 9;
const TO_TEAMMATE = new Set([PLAYER_MOVE, ENEMY_DIE, ENEMY_HP, ACTIVE_SKILL, PLAYER_BULLET, PLAYER_SHIELD]);
// The fields that each type must carry after its header.
const PAYLOAD = new Map([[PLAYER_MOVE, 2], [ENEMY_DIE, 3], [ENEMY_HP, 3], [ACTIVE_SKILL, 1], [PLAYER_HP, 1], [PLAYER_BULLET, 1], [PLAYER_SHIELD, 1]]);
const TICKET_FIELDS = 4;
const LARGEST = 512;
// Room states of coop.js in which the games fly their level, and in which they score.
const WAIT_FOR_READY = 1;
const START = 2;
// A practice pilot reports its flight ten times a second and scores once a second.
const PILOT_STEP_MILLISECONDS = 100;
const PILOT_LIVES = 3;
// Where a team's two ships fly: the first member right of the middle, the second left of it.
const PILOT_SIDE = [1.2, -1.2];
// A game that has sent within this long shares its address's rate.
const SENDING_MILLISECONDS = 1000;
// What the log counts the lines of senders that no handshake bound to, as if they were one address.
const UNBOUND_SENDERS = "the relay's unbound senders";
// Rooms not heard of for this long are forgotten, by the time that the process has run: a step of the machine's
// clock would forget running matches with their scores.
const ROOM_IDLE_MILLISECONDS = 60 * 60 * 1000;
// The fewest bytes of its receive buffer that a datagram waiting in the socket takes: past as many reads as the
// buffer holds such datagrams, all that waited at a moment has been read.
const LEAST_HELD_BYTES = 64;

function datagram(type, code, ...fields) {
  const bytes = Buffer.alloc(FIELD * (2 + fields.length));
  bytes.writeInt32BE(type, 0);
  bytes.writeInt32BE(code, FIELD);
  fields.forEach((value, i) => (Number.isInteger(value) ? bytes.writeInt32BE(value, FIELD * (2 + i)) : bytes.writeFloatBE(value, FIELD * (2 + i))));
  return bytes;
}

module.exports = (server) => {
  // A fault of the relay's own timers costs that turn alone.
  const guarded = (work) => {
    try {
      work();
    } catch (error) {
      server.log(`relay: ${error.stack}`);
    }
  };
  const {settings} = server;
  const random = new SeededRandom(`${settings.practiceSeed}/relay`);
  const tickets = new Map(); // session -> ticket (hex)
  const boundAddress = new Map(); // code -> 'address:port'
  const boundCode = new Map(); // 'address:port' -> {code, address, port, session, network, site}
  // What each player's game bound lately may still send (see withinRate), when those come back whole were last
  // forgotten, and the games of each network address, and of each IPv6 /48, that send, by when each last did.
  const allowances = new Map(); // code -> {left, at, dropped}
  let forgotAt = -Infinity;
  // The clock of the rates and of the rooms gone quiet (see server.relay.clock).
  let relayNow = () => performance.now();
  const sendersOf = new Map(); // network address or /48 -> {sentAt: Map(code -> time), count, countedAt}
  const matches = new Map(); // room id -> {scores, died: [Set, Set], pilots, heard}
  let socket;
  let port = 0;
  let pilotTimer;
  // The datagrams dropped past a rate.
  let overRate = 0;
  // The datagrams that the test settings have lost, so that a test knows when each has arrived or is lost,
  // those read, so that it knows when the relay has read what it sent, and those that their delay holds, so
  // that it knows when all that was read has been handled or sent.
  let lost = 0;
  let taken = 0;
  let delayed = 0;
  // The datagrams read and refused, so that a script knows when one that it forged has been dropped, however late.
  let dropped = 0;
  // Every datagram that the socket gave, the relay's own markers among them (see afterReads).
  let reads = 0;

  // A datagram's sender is "address:port", or a player his code. Its line counts to the address that the sender's
  // game is bound from, as the log bounds the lines of each address; those of senders that no handshake bound share
  // one bound of their own, since a datagram's address proves nothing and a forger could name a new one for each,
  // and a practice pilot's are the server's own. `serversFault` marks a failure of the relay's own.
  const drop = (why, from, serversFault = false) => {
    const bound = typeof from === 'string' ? boundCode.get(from) : boundCode.get(boundAddress.get(from));
    const address = bound?.network ?? (typeof from === 'string' ? UNBOUND_SENDERS : undefined);
    server.log(`relay: dropped a datagram from ${from}: ${why}`, address, serversFault);
    dropped += 1;
  };
  server.command('relay', ({text}) => {
    if (text !== 'dropped') throw new Error('relay dropped');
    return String(dropped);
  });

  // What the test settings make of one datagram on its way in or out: lost, or late by some share of the
  // delay. Handshakes always arrive, as a game that gets no answer would send its next one.
  const throughTestNetwork = (work) => {
    if (random.chance(settings.relayLossPercent / 100)) {
      lost += 1;
      return;
    }
    if (settings.relayDelayMilliseconds === 0) return work();
    delayed += 1;
    const release = () => {
      delayed -= 1;
      guarded(work);
    };
    setTimeout(release, settings.relayDelayMilliseconds * (0.5 + random.next())).unref();
  };
  const deliver = (bytes, to) => {
    if (socket) throughTestNetwork(() => socket?.send(bytes, to.port, to.address, () => {}));
  };
  const sendTo = (code, bytes) => {
    const key = boundAddress.get(code);
    if (key) deliver(bytes, boundCode.get(key));
  };

  const room = (code) => server.coopRooms?.roomOfCode(code);
  // A room's member is the connection that searched or was invited: another device of the account, with a
  // ticket of its own, would take his link from him. A player in no room may bind from any of his devices.
  const fliesOwnShip = (code, session, found = room(code)) => {
    const flier = found?.sessions?.get(code);
    return flier === undefined || flier === session;
  };
  const teamOf = (found, code) => found.teams.findIndex((team) => team.includes(code));
  const membersOf = (found) => found.teams.flat();
  const matchOf = (found) => {
    let match = matches.get(found.id);
    if (!match) {
      const now = relayNow();
      for (const [id, old] of matches) if (now - old.heard > ROOM_IDLE_MILLISECONDS) matches.delete(id);
      match = {scores: [0, 0], shares: [{}, {}], died: [new Set(), new Set()], pilots: new Map(), heard: now};
      matches.set(found.id, match);
    }
    match.heard = relayNow();
    return match;
  };

  // The most that a team (two ships on the same waves) can have scored by the room's clock; a room whose
  // clock has not started has given nothing yet.
  const mostTeamScore = (found) => {
    const seconds = playedSeconds(server.calendar, found.clock, found);
    return Math.min(INT32_MAX, 2 * pilotScoring.mostScore(settings, found.waveCacheIndex, seconds));
  };

  // Adds the points to the team's score and to the share of the member who made them, within what the match can
  // have given; says whether they counted.
  const addScore = (found, team, code, points) => {
    const match = matchOf(found);
    if (match.scores[team] + points > mostTeamScore(found)) {
      drop(`points beyond what the match has given`, code);
      return false;
    }
    match.scores[team] += points;
    match.shares[team][code] = (match.shares[team][code] ?? 0) + points;
    server.emit('coop_team_score', found.id, team, match.scores[team], {...match.shares[team]});
    for (const code of membersOf(found)) sendTo(code, datagram(SCORE, 0, ...match.scores));
    return true;
  };

  function handshake(bytes, from) {
    if (bytes.length < FIELD * (2 + TICKET_FIELDS)) return drop('a short handshake', from.key);
    const code = bytes.readInt32BE(FIELD);
    const shown = bytes.subarray(2 * FIELD, (2 + TICKET_FIELDS) * FIELD);
    const session = server.online(code).find((one) => {
      const ticket = tickets.get(one);
      return ticket && crypto.timingSafeEqual(Buffer.from(ticket, 'hex'), shown);
    });
    if (!session) return drop(`a handshake for ${code} without its ticket`, from.key);
    if (!fliesOwnShip(code, session)) return drop(`a handshake for ${code} from a device that does not fly its room`, from.key);
    const earlier = boundAddress.get(code);
    if (earlier) unbind(earlier);
    if (boundCode.has(from.key)) unbind(from.key);
    forgetWholeAllowances();
    const network = addressOf(from.address);
    boundAddress.set(code, from.key);
    boundCode.set(from.key, {code, address: from.address, port: from.port, session, network, site: siteOf(network)});
  }

  function unbind(key) {
    const {code, network, site} = boundCode.get(key);
    boundCode.delete(key);
    boundAddress.delete(code);
    for (const sending of new Set([network, site])) {
      const senders = sendersOf.get(sending);
      senders?.sentAt.delete(code);
      if (senders?.sentAt.size === 0) sendersOf.delete(sending);
    }
  }

  // How many games of the address have sent in the last SENDING_MILLISECONDS, this one's datagram now among them.
  // They are counted again when a game begins to send, and else a few times a second rather than at every datagram.
  function sendersNow(network, code, now) {
    let senders = sendersOf.get(network);
    if (!senders) {
      senders = {sentAt: new Map(), count: 0, countedAt: -Infinity};
      sendersOf.set(network, senders);
    }
    const begins = !(now - senders.sentAt.get(code) <= SENDING_MILLISECONDS);
    senders.sentAt.set(code, now);
    if (begins || now - senders.countedAt > SENDING_MILLISECONDS / 10) {
      for (const [other, at] of senders.sentAt) if (now - at > SENDING_MILLISECONDS) senders.sentAt.delete(other);
      senders.count = senders.sentAt.size;
      senders.countedAt = now;
    }
    return senders.count;
  }

  // What a code may still send stays with it while it is not whole again, bound or not, on another port, from
  // another connection or another login: a game that reconnected was given a whole second's worth each time.
  // Those of codes no longer bound that have come back whole are forgotten as games bind, at most once a second.
  function forgetWholeAllowances() {
    const now = relayNow();
    if (now - forgotAt < 1000) return;
    forgotAt = now;
    for (const [code, {at}] of allowances) {
      if (!boundAddress.has(code) && now - at >= 1000) allowances.delete(code);
    }
  }

  // Whether a bound game may send one more datagram now: each has relayDatagramsPerSecond, and the games of
  // an address that send together relayDatagramsPerAddress, each an equal share of it, so that a game that sends
  // little is heard however much the others of its address send; those of the /64s of an IPv6 /48 share a few
  // addresses' rate too, as their holder has thousands. Every game binds once it has logged in, and most then
  // send nothing: only those that send share the address's rate. A second's worth may come at once, and at least
  // one datagram: where more games send than the address has datagrams a second, a share below one still comes
  // in its time, where it would never have added up to a whole datagram.
  function withinRate({code, network, site}) {
    const now = relayNow();
    const ofAddress = settings.relayDatagramsPerAddress / sendersNow(network, code, now);
    const ofSite = site === network ? Infinity : (SHARES_OF_SITE * settings.relayDatagramsPerAddress) / sendersNow(site, code, now);
    const rate = Math.min(settings.relayDatagramsPerSecond, ofAddress, ofSite);
    const most = Math.max(1, rate);
    let allowance = allowances.get(code);
    if (!allowance) {
      allowance = {left: most, at: now, dropped: 0};
      allowances.set(code, allowance);
    }
    allowance.left = Math.min(most, allowance.left + ((now - allowance.at) / 1000) * rate);
    allowance.at = now;
    if (allowance.left >= 1) {
      allowance.left -= 1;
      return true;
    }
    overRate += 1;
    if (allowance.dropped++ === 0) server.log(`relay: player ${code} sends more than ${Math.floor(rate)} datagrams a second; the rest are dropped`, network);
    return false;
  }

  function receive(bytes, from) {
    if (bytes.length < 2 * FIELD) return drop('no header', from.key);
    const type = bytes.readInt32BE(0);
    if (type === HANDSHAKE) return handshake(bytes, from);
    const bound = boundCode.get(from.key);
    const code = bytes.readInt32BE(FIELD);
    if (!bound || bound.code !== code) return drop(`a packet for ${code} from an address that is not its own`, from.key);
    if (!withinRate(bound)) return;
    if (!PAYLOAD.has(type)) return drop(`type ${type}`, from.key);
    if (bytes.length < FIELD * (2 + PAYLOAD.get(type))) return drop(`a short packet of type ${type}`, from.key);
    const found = room(code);
    if (!found || (found.state !== WAIT_FOR_READY && found.state !== START)) return;
    // Bound before the room was filled, by a device that does not fly it.
    if (!fliesOwnShip(code, bound.session, found)) return;
    const team = teamOf(found, code);
    if (team < 0) return;
    if (type === PLAYER_HP) {
      for (const other of membersOf(found)) if (other !== code) sendTo(other, bytes);
      return;
    }
    const teammate = found.teams[team].find((other) => other !== code);
    if (teammate !== undefined) sendTo(teammate, bytes);
    if (type === ENEMY_DIE && found.state === START) enemyDied(found, team, code, bytes);
  }

  // Both teammates report the same enemy; the team scores it once. Only an enemy that scored is kept, so that what
  // a match keeps is bounded by what it can score: one worth nothing adds nothing to tell the room or its watchers,
  // and a flood of them within the rate would otherwise fill the match's memory.
  function enemyDied(found, team, code, bytes) {
    const uid = bytes.readInt32BE(2 * FIELD);
    const score = bytes.readInt32BE(3 * FIELD);
    const bonus = bytes.length >= 6 * FIELD ? bytes.readInt32BE(5 * FIELD) : 0;
    const died = matchOf(found).died[team];
    if (died.has(uid) || score < 0 || bonus < 0 || score + bonus === 0) return;
    if (score > settings.enemyScoreMost || bonus > pilotScoring.mostBonus(settings, score)) return drop(`an enemy worth ${score} and ${bonus}`, code);
    if (!addScore(found, team, code, score + bonus)) return;
    died.add(uid);
    server.emit('coop_enemy_died', found.id, team, uid);
  }

  // A practice pilot flies a slow figure on its side, scores as a 1v1 practice opponent does and now and
  // then loses a life, but never its last: the match is the players'. He scores for each second that the room's
  // clock has played, at the turn after it: one that came late, as a server held by others' work brings it,
  // scores the seconds that it missed, and a calendar that stands still scores none.
  function flyPilots() {
    const rooms = new Map();
    for (const {code} of boundCode.values()) {
      const found = room(code);
      if (found?.state === START && found.practice?.size) rooms.set(found.id, found);
    }
    // One room's fault stays in that room.
    for (const found of rooms.values()) guarded(() => flyPilotsOf(found));
  }

  function flyPilotsOf(found) {
    const match = matchOf(found);
    for (const pilot of found.practice) {
      const team = teamOf(found, pilot);
      if (team < 0) continue;
      let flight = match.pilots.get(pilot);
      if (!flight) {
        flight = {steps: 0, scored: 0, lives: PILOT_LIVES, phase: random.next() * Math.PI * 2};
        match.pilots.set(pilot, flight);
      }
      flight.steps += 1;
      const seconds = (flight.steps * PILOT_STEP_MILLISECONDS) / 1000;
      const slot = found.teams[team].indexOf(pilot);
      const x = PILOT_SIDE[slot] + 1.1 * Math.sin(seconds * 0.7 + flight.phase);
      const y = -4.2 + 0.8 * Math.sin(seconds * 0.45 + flight.phase);
      const teammate = found.teams[team].find((other) => other !== pilot);
      if (teammate !== undefined) sendTo(teammate, datagram(PLAYER_MOVE, pilot, Math.fround(x), Math.fround(y)));
      const played = Math.floor(playedSeconds(server.calendar, found.clock, found));
      if (played <= flight.scored) continue;
      const rate = pilotScoring.PILOT_SCORE_PER_SECOND[0];
      let points = 0;
      for (; flight.scored < played; flight.scored++) {
        points += Math.round((rate * random.between(70, 130)) / 100);
        if (flight.lives > 1 && random.chance(pilotScoring.PILOT_LIFE_LOSS_CHANCE)) {
          flight.lives -= 1;
          for (const other of membersOf(found)) if (other !== pilot) sendTo(other, datagram(PLAYER_HP, pilot, flight.lives));
        }
      }
      addScore(found, team, pilot, points);
    }
  }

  // Runs the looks once the relay has read every datagram that had reached its socket when they were asked for:
  // the socket is read a few dozen datagrams at a turn of the loop, and a busy relay has many waiting, so that a
  // match's end, due meanwhile, would leave out the kills that came before it. The relay sends itself a marker,
  // which comes behind them, and again at each turn until one comes: one that a socket full at that moment lost
  // is followed by one that finds room, behind the same datagrams, however slowly a sender keeps it giving. A
  // socket kept full is told by more reads since the first than it can hold, and a marker that cannot be sent by
  // a turn that read nothing. Each wait's markers name its number, so that one that comes late ends no later
  // wait; a forged one brings a due end a moment early, as before.
  const markerName = crypto.randomBytes(12);
  const MARKER_BYTES = markerName.length + FIELD;
  let markersSent = 0;
  let waitingLooks = [];
  let markerOut; // {looks, number, sentAt: reads, lookedAt: reads}
  function afterReads(look) {
    if (!socket) return void guarded(look);
    waitingLooks.push(look);
    if (!markerOut) sendMarker();
  }
  function sendMarker() {
    markersSent = (markersSent + 1) % 2 ** 32;
    markerOut = {looks: waitingLooks, number: markersSent, sentAt: reads, lookedAt: reads};
    waitingLooks = [];
    const {address} = socket.address();
    const to = address === '0.0.0.0' ? '127.0.0.1' : address === '::' ? '::1' : address;
    const bytes = Buffer.alloc(MARKER_BYTES);
    markerName.copy(bytes);
    bytes.writeUInt32BE(markersSent, markerName.length);
    const out = markerOut;
    const sendIt = () => socket.send(bytes, port, to, () => {});
    sendIt();
    const lookAgain = () => {
      if (markerOut !== out) return;
      const most = socket.getRecvBufferSize() / LEAST_HELD_BYTES;
      if (reads === out.lookedAt || reads - out.sentAt > most) return markerCame();
      out.lookedAt = reads;
      sendIt();
      setImmediate(lookAgain);
    };
    // After a read of the socket at least, wherever it was sent from.
    setImmediate(() => setImmediate(lookAgain));
  }
  const isMarker = (bytes) => bytes.length === MARKER_BYTES && bytes.subarray(0, markerName.length).equals(markerName);
  function markerCame() {
    const {looks} = markerOut;
    markerOut = undefined;
    for (const look of looks) guarded(look);
    if (waitingLooks.length > 0) socket ? sendMarker() : waitingLooks.splice(0).forEach(guarded);
  }

  server.on('login', (session) => {
    if (!socket) return;
    if (!tickets.has(session)) tickets.set(session, crypto.randomBytes(FIELD * TICKET_FIELDS).toString('hex'));
    session.send('coop_relay', {port, ticket: tickets.get(session)});
  });
  // A connection that comes to play another account speaks no more for the one that it left.
  server.on('logout', (session, code) => {
    for (const [key, bound] of boundCode) {
      if (bound.session === session && bound.code === code) unbind(key);
    }
  });
  server.on('disconnect', (session) => {
    tickets.delete(session);
    for (const [key, bound] of boundCode) {
      if (bound.session === session) unbind(key);
    }
  });

  server.on('listening', async (gamePort, host, askedPort) => {
    socket = dgram.createSocket(host.includes(':') ? 'udp6' : 'udp4');
    socket.on('message', (bytes, info) => {
      reads += 1;
      if (isMarker(bytes)) {
        if (bytes.readUInt32BE(markerName.length) === markerOut?.number) markerCame();
        return;
      }
      taken += 1;
      const from = {address: info.address, port: info.port, key: `${info.address}:${info.port}`};
      if (bytes.length > LARGEST) return drop('too long', from.key);
      const take = () => {
        try {
          receive(bytes, from);
        } catch (error) {
          drop(error.stack, from.key, true);
        }
      };
      if (bytes.length >= FIELD && bytes.readInt32BE(0) === HANDSHAKE) return take();
      throughTestNetwork(take);
    });
    socket.on('error', (error) => server.log(`relay: ${error.message}`));
    const wanted = settings.relayPort || (askedPort === 0 ? 0 : gamePort + 1);
    await new Promise((resolve, reject) => {
      socket.once('error', reject);
      socket.bind(wanted, host, resolve);
    });
    port = socket.address().port;
    pilotTimer = setInterval(() => guarded(flyPilots), PILOT_STEP_MILLISECONDS);
    pilotTimer.unref();
  });
  server.on('close', () => {
    clearInterval(pilotTimer);
    socket?.close();
    socket = undefined;
    markerOut = undefined;
    waitingLooks = [];
  });

  server.relay = {
    get port() {
      return port;
    },
    get lost() {
      return lost;
    },
    get taken() {
      return taken;
    },
    get delayed() {
      return delayed;
    },
    get overRate() {
      return overRate;
    },
    // The enemies that the running matches keep as scored.
    get enemiesHeld() {
      let held = 0;
      for (const match of matches.values()) held += match.died[0].size + match.died[1].size;
      return held;
    },
    // A room that ended: its scores and its enemies go.
    forgetRoom: (roomId) => matches.delete(roomId),
    afterReads,
    // For a test: a clock that the relay's rates read in place of the process's, which the test stands still so
    // that what passes is counted against it, however long the machine takes, while the rest of the server runs.
    set clock(read) {
      relayNow = read;
    },
  };
};
