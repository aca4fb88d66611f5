// A worker thread of world.js: its share of the players, whole clans among them. They log in (members sit in
// their clan's room, and all store the letters that wait), then beat and act until told to stop, and stay
// connected until told to close. Every answer is noted with the time it was asked, so that world.js can read
// the answers of any stretch, such as that of a burst of joins.
'use strict';
const {parentPort, workerData} = require('node:worker_threads');
const {Player} = require('./common');

const JOINING_AT_ONCE = 50;
const HEARTBEAT_MS = 5000;
const ACT_MS = 4000;
const BOARD_MS = 1000;
const PATIENCE_MS = 10000;
const BOARD_TYPES = 12;
// On the clock of the older weights, a member leaves his clan and is invited back this often, and a
// clanless one asks a practice clan.
const REJOIN_MS = 20000;
const PRACTICE_JOIN_MS = 10000;
// A match against whoever the search finds is left this long after it starts.
const MATCH_MS = 3000;
const CLAN_ROOM = 0;
const SUCCESS = 0;
const CARD = 10;
const SEARCH_WAITING = 2;
const FIND = {goldBet: 0, spaceship: 1, waveCacheIndex: -1, waveCacheData: '', type: 0};

// What each kind of act asks, and who may act so: anyone, a member, or a plain member (who may leave).
// `part` is the part of the mix (see world.js's --mix) that the act belongs to.
const ACTS = {
  profile: {part: 'browse', request: (player, world) => ['player_info', {code: pick(world.codes)}]},
  friends: {part: 'browse', request: () => ['my_friends', {}]},
  board: {part: 'browse', request: () => ['leaderboard', {type: Math.floor(Math.random() * BOARD_TYPES)}]},
  clan: {part: 'browse', request: (player, world) => ['clan_info', {id: pick(world.clanIds)}]},
  mail: {part: 'browse'},
  pvp: {part: 'pvp'},
  // Read, so that a refusal is counted.
  chat: {part: 'chat', member: true, read: true,
    request: () => ['clan_chat', {type: CLAN_ROOM, content: `hello ${Math.floor(Math.random() * 1000)}`}]},
  donation: {part: 'chat', member: true,
    request: (player) => (player.openRequest ? ['donate', {chatId: player.openRequest}] : ['donate_request', {planeId: CARD}])},
  join: {part: 'joins', plainMember: true},
};

const pause = (wait) => new Promise((resolve) => setTimeout(resolve, wait));
const pick = (list) => list[Math.floor(Math.random() * list.length)];
const now = () => performance.timeOrigin + performance.now();

function pickAct(acts) {
  let left = Math.random() * acts.reduce((sum, [, weight]) => sum + weight, 0);
  for (const act of acts) if ((left -= act[1]) < 0) return act;
  return acts.at(-1);
}

async function main() {
  const {url, players: shares, world} = workerData;
  const players = [];
  for (let at = 0; at < shares.length; at += JOINING_AT_ONCE) {
    const group = shares.slice(at, at + JOINING_AT_ONCE).map(async (share) => Object.assign(await new Player(url).register(share.device), share));
    players.push(...(await Promise.all(group)));
  }
  let dropped = 0;
  for (const player of players) player.socket.on('disconnect', () => ++dropped);
  const members = players.filter((player) => player.clanId);
  // Members sit in their clan's chat, where card requests come, and everyone reads the letters that wait, so
  // that the mailboxes of the load hold only the letters that come during it.
  await Promise.all(members.map((player) => joinRoom(untimed(player))));
  await Promise.all(players.map((player) => readMail(player, untimed(player))));
  for (const player of members) {
    player.socket.on('donate_notify', ({data}) => {
      if (data?.code !== player.code) player.openRequest = data?.id;
    });
  }
  parentPort.postMessage({connected: players.filter(({code}) => code).length});

  const messages = [];
  let notify;
  parentPort.on('message', (message) => {
    messages.push(message);
    notify?.();
  });
  const next = async () => {
    while (messages.length === 0) await new Promise((resolve) => (notify = resolve));
    return messages.shift();
  };

  for (let order = await next(); !order.close; order = await next()) {
    if (order.leave || order.accept) {
      parentPort.postMessage(await measuredRejoin(players, order));
      continue;
    }
    parentPort.postMessage(await play(players, world, order));
    parentPort.postMessage({dropped});
  }
  players.forEach((player) => player.close());
  parentPort.postMessage({closed: true});
}

// One stretch of load, as `order` says: {parts, weights, searches, clockJoins, until, counted} (absolute
// times; see world.js), and perhaps a burst of joins: {burst: {devices, at}}, whose members leave and are
// invited back beforehand, and all accept at `at`. Resolves to the answers as [kind, asked, ms, bytes, status]
// (the status of an answer that is read) and the count of requests asked in the counted time.
async function play(players, world, {parts, weights, searches, clockJoins, until, counted, boards = [], burst}) {
  const answers = [];
  let asked = 0;
  // Only its time counts, and the answer arrives unread unless `read`: a game reads its answers on a device
  // of its own.
  const timed = async (kind, player, event, fields, answerEvent = event, read = false) => {
    const at = now();
    if (at >= counted) asked += 1;
    const answer = await player.ask(event, fields, PATIENCE_MS, answerEvent, {read});
    if (at >= counted) answers.push([kind, at, answer.ms, answer.bytes ?? 0, answer.answer?.status]);
    return answer;
  };
  // Each pause is the wait +/-50%, and the last ends with the stretch, so that its CPU time is read over the
  // load alone.
  async function every(wait, work) {
    await pause(Math.random() * wait);
    while (now() < until) {
      await work();
      await pause(Math.min(wait * (0.5 + Math.random()), until - now()));
    }
  }
  const bursting = new Set(burst?.devices ?? []);
  const played = Object.entries(weights).filter(([kind, weight]) => weight > 0 && parts.includes(ACTS[kind].part));
  const mayAct = (player) => ([kind]) => {
    const {member, plainMember} = ACTS[kind];
    if (plainMember) return player.clanId && !player.isMaster && !player.isViceMaster && !bursting.has(player.device);
    return !member || player.clanId;
  };
  const act = (player, kind) => {
    if (kind === 'pvp') return searches === 'cancel' ? searchAndCancel(player, timed) : void search(player, timed);
    if (kind === 'join') return rejoin(masterOf(players, player), player, timed);
    if (kind === 'mail') return readMail(player, (...request) => timed('mail', player, ...request));
    const [event, fields] = ACTS[kind].request(player, world);
    if (event === 'donate') player.openRequest = undefined;
    return timed(kind, player, event, fields, event, ACTS[kind].read);
  };
  const acting = players.map((player) => [player, played.filter(mayAct(player))]).filter(([, own]) => own.length > 0)
    .map(([player, own]) => every(ACT_MS, () => act(player, pickAct(own)[0])));
  const joins = clockJoins && parts.includes('joins');
  const rejoins = !joins ? [] : players.filter((player) => player.rejoins && !bursting.has(player.device)).map((member) => {
    const master = masterOf(players, member);
    return every(REJOIN_MS, () => rejoin(master, member, timed));
  });
  const practiceJoins = !joins ? [] : players.filter((player) => player.joinsPractice).map((player) =>
    every(PRACTICE_JOIN_MS, async () => {
      await timed('join', player, 'clan_join_request', {id: pick(world.practiceClanIds)});
      await player.ask('clan_leave', {}, PATIENCE_MS);
    }),
  );
  const boarding = players.filter((player) => boards.includes(player.device)).map((player) =>
    every(BOARD_MS, () => timed('board', player, 'leaderboard', {type: Math.floor(Math.random() * BOARD_TYPES)})),
  );
  const beats = players.map((player) => every(HEARTBEAT_MS, () => timed('heartbeat', player, 'ping_', {}, 'pong_')));
  const burstJoins = burst ? joinAtOnce(players, burst, timed) : [];
  await Promise.all([...beats, ...acting, ...rejoins, ...practiceJoins, ...boarding, ...burstJoins]);
  return {answers, asked};
}

const masterOf = (players, member) => players.find((player) => player.clanId === member.clanId && player.isMaster);

// Leaves, is invited and accepts: the join that a clan of online members hears of. Then he is in the clan's
// chat again, as the game joins the room of the clan that it learns of, and its history is timed apart.
async function rejoin(master, member, timed) {
  await member.ask('clan_leave', {}, PATIENCE_MS);
  await master.ask('clan_invitation', {member: member.code}, PATIENCE_MS);
  const {answer} = await timed('join', member, 'clan_invitation_accept', {clanId: member.clanId}, 'clan_invitation_accept', true);
  if (answer?.status === SUCCESS) await joinRoom((...request) => timed('history', member, ...request));
}

// A player's asking, as `timed` asks for him but untimed: `(event, fields, answerEvent, read)`.
const untimed = (player) => (event, fields, answerEvent = event, read = false) => player.ask(event, fields, PATIENCE_MS, answerEvent, {read});

// The clan's room, whose history comes unread.
const joinRoom = (ask) => ask('clan_join_chat', {type: CLAN_ROOM});

// The mailbox, whose letters the game says it has stored, by their ids, so that the server sends them no more.
async function readMail(player, ask) {
  const {answer} = await ask('korvane_mail', {}, 'korvane_mail', true);
  const ids = (answer?.listMailbox ?? []).map(({id}) => id).filter(Boolean);
  if (ids.length > 0) player.socket.emit('korvane_mail_received', {ids});
}

// The measured join, in two steps: {leave: device} has the member leave and the master invite him back;
// {accept: device} has him accept, and resolves once every other member's game has heard of it.
async function measuredRejoin(players, {leave, accept}) {
  const member = players.find(({device}) => device === (leave ?? accept));
  const master = masterOf(players, member);
  const others = players.filter((player) => player.clanId === member.clanId && player !== member);
  const told = others.map((player) => player.expect('my_clan_change', PATIENCE_MS));
  if (leave) {
    await member.ask('clan_leave', {}, PATIENCE_MS);
    await master.ask('clan_invitation', {member: member.code}, PATIENCE_MS);
    // The others have heard of the leave before the join is timed.
    await Promise.all(told);
    return {left: true};
  }
  const {answer} = await member.ask('clan_invitation_accept', {clanId: member.clanId}, PATIENCE_MS);
  if (answer?.status === SUCCESS) await joinRoom(untimed(member));
  const heard = await Promise.all(told);
  return {heard: heard.filter(({answer}) => answer?.info?.totalMember === others.length + 1).length};
}

// The members of the burst leave and are invited back at once, and all accept together at its time.
function joinAtOnce(players, {devices, at}, timed) {
  return players.filter((player) => devices.includes(player.device)).map(async (member) => {
    await member.ask('clan_leave', {}, PATIENCE_MS);
    await masterOf(players, member).ask('clan_invitation', {member: member.code}, PATIENCE_MS);
    await pause(at - now());
    const {answer} = await timed('burst', member, 'clan_invitation_accept', {clanId: member.clanId}, 'clan_invitation_accept', true);
    if (answer?.status === SUCCESS) await joinRoom(untimed(member));
  });
}

// A search is timed to its first answer, and a search that waits is called off at once and timed too; a
// match that it finds all the same is left.
async function searchAndCancel(player, timed) {
  const found = player.expect('wait_for_ready', PATIENCE_MS, {read: false});
  // The match's end is heard from the search on: the other side may leave first, and its end come before
  // this side leaves, when waiting for it from then would wait out the patience.
  let end;
  const ended = new Promise((resolve) => {
    end = resolve;
    player.socket.once('end_game', end);
  });
  const {answer} = await timed('pvp', player, 'find_opponent', FIND, 'find_opponent', true);
  if (answer?.status === SEARCH_WAITING) await timed('pvp', player, 'cancel_find_opponent', {type: FIND.type});
  // A search that another took before it was called off has opened a match, whose news came first.
  const matched = await Promise.race([found, undefined]);
  if (Number.isFinite(matched?.ms)) {
    player.socket.emit('player_out', {});
    await Promise.race([ended, pause(PATIENCE_MS)]);
  }
  player.socket.off('end_game', end);
}

// A search is timed to its first answer; a match that it finds is readied, flown a little and left.
async function search(player, timed) {
  if (player.inMatch) return;
  player.inMatch = true;
  const found = player.expect('wait_for_ready', PATIENCE_MS * 3);
  await timed('pvp', player, 'find_opponent', FIND);
  const {ms} = await found;
  if (Number.isFinite(ms)) {
    const ended = player.expect('end_game', PATIENCE_MS * 3, {read: false});
    const started = player.expect('start_game', PATIENCE_MS * 3, {read: false});
    player.socket.emit('player_ready', {});
    await started;
    await pause(MATCH_MS);
    player.socket.emit('player_out', {});
    await ended;
  }
  player.inMatch = false;
}

main().catch((error) => parentPort.postMessage({error: error.stack}));
