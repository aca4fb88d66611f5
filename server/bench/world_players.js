// A worker thread of world.js: its share of the players, whole clans among them. They log in, then beat
// and ask until told to stop, and stay connected until told to close.
'use strict';
const {parentPort, workerData} = require('node:worker_threads');
const {Player} = require('./common');

const JOINING_AT_ONCE = 50;
const HEARTBEAT_MS = 5000;
const PATIENCE_MS = 10000;
const BOARD_TYPES = 12;
// What one who browses asks for, and how often: as the game lets him reload each.
const BROWSING = [
  ['profile', 2000, (world) => ['player_info', {code: pick(world.codes)}]],
  ['board', 10000, () => ['leaderboard', {type: Math.floor(Math.random() * BOARD_TYPES)}]],
  ['friends', 10000, () => ['my_friends', {}]],
  ['clan', 10000, (world) => ['clan_info', {id: pick(world.clanIds)}]],
];
// A member leaves his clan and is invited back this often, and a clanless one asks a practice clan.
const REJOIN_MS = 20000;
const PRACTICE_JOIN_MS = 10000;

const pause = (wait) => new Promise((resolve) => setTimeout(resolve, wait));
const pick = (list) => list[Math.floor(Math.random() * list.length)];

async function main() {
  const {url, players: shares, world} = workerData;
  const players = [];
  for (let at = 0; at < shares.length; at += JOINING_AT_ONCE) {
    const group = shares.slice(at, at + JOINING_AT_ONCE).map(async (share) => Object.assign(await new Player(url).register(share.device), share));
    players.push(...(await Promise.all(group)));
  }
  let dropped = 0;
  for (const player of players) player.socket.on('disconnect', () => ++dropped);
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

  // The first `warm` ms are not counted: the server reads each player's profile once, and keeps it.
  const {go, warm} = await next();
  const counted = performance.now() + warm;
  const end = counted + go;
  const times = {heartbeat: [], join: [], ...Object.fromEntries(BROWSING.map(([kind]) => [kind, []]))};
  const timed = async (kind, player, event, fields, answerEvent) => {
    const asked = performance.now();
    // Only its time counts: a game reads its answers on a device of its own.
    const {ms} = await player.ask(event, fields, PATIENCE_MS, answerEvent, {read: false});
    if (asked >= counted) times[kind].push(ms);
  };
  async function every(wait, work) {
    await pause(Math.random() * wait);
    while (performance.now() < end) {
      await work();
      await pause(wait);
    }
  }
  // The members of a clan that rejoin it, each with the clan's master, who invites him back.
  const rejoins = players.filter((player) => player.rejoins).map((member) => {
    const master = players.find((player) => player.clanId === member.clanId && player.isMaster);
    return every(REJOIN_MS, () => rejoin(master, member, (...request) => timed('join', ...request)));
  });
  const practiceJoins = players.filter((player) => player.joinsPractice).map((player) =>
    every(PRACTICE_JOIN_MS, async () => {
      await timed('join', player, 'clan_join_request', {id: pick(world.practiceClanIds)});
      await player.ask('clan_leave', {}, PATIENCE_MS);
    }),
  );
  const browsing = players.filter((player) => player.browses).flatMap((player) =>
    BROWSING.map(([kind, wait, request]) => every(wait, () => timed(kind, player, ...request(world)))),
  );
  const beats = players.map((player) => every(HEARTBEAT_MS, () => timed('heartbeat', player, 'ping_', {}, 'pong_')));
  await Promise.all([...beats, ...browsing, ...rejoins, ...practiceJoins]);
  parentPort.postMessage({times, dropped});

  // The measured join: the master invites the member back, and the member accepts once told to; the
  // answer comes once every member's game has heard of it.
  for (let message = await next(); !message.close; message = await next()) {
    const member = players.find(({device}) => device === message.device);
    const master = players.find((player) => player.clanId === member.clanId && player.isMaster);
    if (message.leave) {
      await member.ask('clan_leave', {}, PATIENCE_MS);
      await master.ask('clan_invitation', {member: member.code}, PATIENCE_MS);
      parentPort.postMessage({left: true});
    } else {
      const others = players.filter((player) => player.clanId === member.clanId && player !== member);
      const told = others.map((player) => player.expect('my_clan', PATIENCE_MS));
      await member.ask('clan_invitation_accept', {clanId: member.clanId}, PATIENCE_MS);
      const heard = await Promise.all(told);
      parentPort.postMessage({heard: heard.filter(({answer}) => answer?.info?.totalMember === others.length + 1).length});
    }
  }
  players.forEach((player) => player.close());
  parentPort.postMessage({closed: true});
}

// Leaves, is invited and accepts: the join that a clan of online members hears of.
async function rejoin(master, member, timed) {
  await member.ask('clan_leave', {}, PATIENCE_MS);
  await master.ask('clan_invitation', {member: member.code}, PATIENCE_MS);
  await timed(member, 'clan_invitation_accept', {clanId: member.clanId});
}

main().catch((error) => parentPort.postMessage({error: error.stack}));
