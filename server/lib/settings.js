// The server's limits and switches. Each has a default here; DIR/settings.json overrides them, and the
// options of main.js override both. Features read them as server.settings.NAME.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const TYPED_LENGTHS = require('./typed_lengths.json');

const DEFAULTS = {
  // Requests beyond the rate wait in the connection's queue and are handled at the rate; a connection whose
  // queue overflows is cut off. A new connection of an address takes over what its closed ones had spent of their
  // burst (but on the loopback).
  messagesPerSecond: 50,
  // 1 for a headless player that runs faster than real time: the calendar follows the clock that its
  // barriers carry (one game to a server).
  followGameClock: 0,
  // Not 0 for a headless player: the server's draws (lib/draws.js) come from a stream of this seed.
  drawSeed: 0,
  messageBurst: 120,
  // Open connections from one network address (the loopback range is one address, and so is an IPv6 /64),
  // sockets and HTTP alike; as many more are closed at their first request (but for the operator's command),
  // and the rest at once. The HTTP requests of one address are handled at the rate of one connection.
  connectionsPerAddress: 50,
  // Open connections of all addresses together, sockets and HTTP alike (0: as many as the process may open
  // files, less those that it keeps for itself). Past it, a new connection takes the place of one of the
  // network (an IPv4 /24, an IPv6 /48) that has the most open, when it has more than the new one's, or else of
  // the address that has the most, when it has more than the new one's and its network as many, and is closed
  // otherwise (the loopback's, this machine's, give up their places to none of the world, and take one of the
  // world's most): addresses that together hold every place, each within its own limit, shut out no player of
  // another, and a network that holds more takes no place of a school's players behind one address.
  connections: 0,
  // A connection that has not sent its first request within this long is closed: one that never asks would
  // hold its place in its address's count.
  firstRequestMilliseconds: 5000,
  // An address whose connection was cut off for passing a bound (what waits, what it sent, a frame too long,
  // requests pipelined) may open no connection for this long; each later cut doubles the wait, from that cut, up
  // to the longest, and one not cut for a longest wait after its own starts again (0: no wait). The /64s of an
  // IPv6 /48 wait together too, once they have been cut eight times in a row. Its open connections stay. The
  // loopback, which is this machine's operator and local games, never waits.
  cutOffWaitMilliseconds: 1000,
  cutOffLongestWaitMilliseconds: 60000,
  queuedMessages: 500,
  // The bytes of the messages that wait, of one network address and of all together; past either, the
  // connections that it covers are not read until their messages have been handled below it, but for those
  // that hold none, whatever they have spent of their burst, and past the bound of all those of an address whose
  // IPv6 /48 (or the IPv4 address) holds less than each that holds any does on the whole, until quietQueuedBytes
  // more wait. Once the bytes
  // that only their senders can free (of messages begun and not finished, and of the messages of connections
  // that read nothing of their answers) alone pass either, or pass it and quietQueuedBytes with those of the
  // messages that wait for their connection's rate, the connection under it with the most of them is cut off (of
  // all, the one of the address that holds the most, of the IPv6 /48 that holds the most), with the others of its
  // address that hold part of a message (but on the loopback).
  queuedBytesPerAddress: 16 * 1024 * 1024,
  queuedBytes: 64 * 1024 * 1024,
  quietQueuedBytes: 4 * 1024 * 1024,
  // The bytes that wait to be written to one connection, to the connections of one network address and to
  // all: past the first, the connection's requests wait until it has read; past either of the others, the
  // connection under it with the most waiting is cut off (of all, the one of the address that holds the most, of
  // the IPv6 /48 that holds the most).
  unsentBytesPerConnection: 1024 * 1024,
  unsentBytesPerAddress: 16 * 1024 * 1024,
  unsentBytes: 64 * 1024 * 1024,
  // A notice to many (a line of a chat room, a change in a clan) waits up to this long for the others that
  // follow it to the same connection, so that they leave in one write; an answer takes it along at once. A
  // member of a busy clan hears five or six a second, and each write to a connection costs the server's
  // thread more than what it carries: a quarter of a second let through some three writes a second to each.
  noticeGatherMilliseconds: 1000,
  // A message larger or nested deeper than this closes the connection.
  payloadBytes: 1024 * 1024,
  // The bytes that a connection may send before it has joined (the game's join is a few): until then nothing
  // counts them among the bytes that wait, so one that sends more, as the start of a large message, is cut off.
  joinBytes: 4096,
  // For tests, 1: the operator's "answers hold" makes answers to logged-in players' requests, and what their
  // handlers send them, wait, as on a server that is slow, until "answers release" sends them in order.
  answerHolds: 0,
  payloadDepth: 32,
  // New accounts from one network address, counted by the time that passes (the calendar's steady clock), and
  // eight times as many from the /64s of one IPv6 /48 together (an IPv4 address counts alone: its /24 holds other
  // households).
  accountsPerAddressPerHour: 30,
  // The same for accounts of the test social network. Its sign-ins may fail a few times for one name from one
  // address, more for one address, and eight times that for its network; each failure after those doubles the
  // wait before the next attempt, from the first wait up to the longest, until they have not failed for
  // signInForgetSeconds. A room's passwords and gift codes are guessed under the same rules (a gift code's
  // guesser is the account). The address's wait holds a game logged in to an account only once that account has
  // guessed wrong itself more than once.
  socialAccountsPerAddressPerHour: 30,
  // The same for the players of the sample match protocol (/korvane-trelon/), and the most of them kept: past
  // it, those seen longest ago of the address that made the most go.
  trelonPlayersPerAddressPerHour: 30,
  trelonPlayersKept: 10000,
  signInFreeFailures: 5,
  signInFreeFailuresPerAddress: 20,
  signInFirstWaitSeconds: 2,
  signInLongestWaitSeconds: 3600,
  signInForgetSeconds: 86400,
  // The lines of the log that one network address may cause in a minute, however many connections it opens,
  // eight times as many for the /64s of an IPv6 /48 together, and the bytes of the log in a minute; what is
  // dropped is counted in a line a minute later (0: no limit).
  logLinesPerAddressPerMinute: 20,
  logBytesPerMinute: 256 * 1024,
  // The reports (crashes, logs) kept of each account, and of all together; the oldest go first, past those of all
  // the oldest of the account that holds the most, within the address (or IPv6 /48) that holds the most.
  reportsPerAccount: 200,
  reportsKept: 1000,
  // Gift codes that one account may try in a minute, right or wrong.
  giftcodeTriesPerMinute: 5,
  // The pause between two chat messages of one player, by the server's calendar, of which a line that the
  // network brought early may come up to half sooner, and the longest message in characters, as many as the
  // game's chat fields take. The game itself waits three seconds.
  chatPauseMilliseconds: 2500,
  chatLength: TYPED_LENGTHS['chat line'].most,
  // The bytes of the rooms' histories kept as they go out, and of the mailboxes kept read, each together; past
  // them, the one read longest ago is read again when next asked for.
  chatHistoriesKeptBytes: 32 * 1024 * 1024,
  mailboxesKeptBytes: 32 * 1024 * 1024,
  // The bytes of the boards' first entries and of the clans' players as their records list them, kept as they
  // go out, each together; an entry may be some 13 KB, what others may see of a player at its most.
  boardsKeptBytes: 64 * 1024 * 1024,
  clanListsKeptBytes: 64 * 1024 * 1024,
  // The feedback texts kept of each account, and of all together; the oldest go first, past those of all the
  // oldest of the account that holds the most, within the address (or IPv6 /48) that holds the most.
  feedbackPerAccount: 20,
  feedbackKept: 10000,
  // The letters without a reward kept in each mailbox of each kind (the server's, a clan's team mail, clans'
  // invitations), the oldest of its kind going first (a letter with a reward stays until the game has it), and
  // the team mails that one clan leader sends a day, to any number of members.
  mailPerAccount: 100,
  teamMailPerDay: 10,
  // How long a practice pilot's clan lets a join request or a card request wait before it answers.
  clanPracticeSeconds: 20,
  // A 1v1 search waits this long for another player before a practice pilot takes the other side; a
  // match lasts pvpMatchSeconds once both are ready, and a friend's invitation waits pvpInviteSeconds.
  pvpSearchSeconds: 10,
  pvpMatchSeconds: 90,
  // The newest matches of each kind (1v1, tournament) kept of each player; of the 1v1 matches before them, the
  // last of each season stays until its reward is paid (pvp_season.js).
  pvpMatchesPerPlayer: 20,
  // A reported score is refused beyond what the match's waves can give one ship so far: scoreCeilingPercent
  // of what a good player makes a second on them (the best pilot with the strongest ship makes under 200),
  // over the seconds played and scoreGraceSeconds more; a bonus beyond scoreBonusPercent of the score, and
  // an enemy worth more than enemyScoreMost (the largest score of the game's enemy table), are refused too.
  scoreCeilingPercent: 300,
  scoreGraceSeconds: 10,
  scoreBonusPercent: 100,
  enemyScoreMost: 8800,
  pvpReadySeconds: 20,
  pvpInviteSeconds: 20,
  // The acceptances that began the players' last matches (a duel's, an offer's, a room's), kept once each match
  // ended so that one asked again after its answer was lost is told that the match has ended: one a player, and
  // past them the oldest of the address (an IPv6 /48) that holds the most.
  endedAcceptancesKept: 10000,
  // A 2v2 room waits this long for players before practice pilots fill its free places; a match lasts
  // coopMatchSeconds once all four ships are ready (or pvpReadySeconds have passed), and a season
  // coopSeasonDays, whose last coopSeasonPauseHours are its close: no match starts, and its chests are paid.
  coopSearchSeconds: 10,
  coopMatchSeconds: 90,
  coopSeasonDays: 14,
  coopSeasonPauseHours: 24,
  // The UDP port of the 2v2 relay; 0 takes the one after the game's port, or a free one when the game's port
  // was left to the system. For tests, the relay can lose a share of the datagrams it takes and sends, and
  // hold each back by about a delay, some longer than others so that they also come out of order.
  relayPort: 0,
  // The datagrams that the relay takes a second from one player's game, and from the games of one network
  // address together (eight times as many from the /64s of one IPv6 /48), each at most a second's worth at
  // once; beyond them they are dropped, and counted. A game of an address whose games together pass theirs gets
  // its share of it with those that send, so that one who sends little is always heard.
  relayDatagramsPerSecond: 1000,
  relayDatagramsPerAddress: 4000,
  relayLossPercent: 0,
  relayDelayMilliseconds: 0,
  // The level event's tickets: the stock that each player starts an event with, and the seconds that one
  // ticket takes to come back (0: spent tickets never come back).
  eventTickets: 5,
  eventTicketSeconds: 3600,
  // The generated players who fill an otherwise empty world.
  // The clan war: a round's length (a week is a break of two rounds for registration, then five rounds
  // of war), the weeks of a season, whether a season follows the last by itself (1) or only when the
  // operator starts one (0), the members a clan needs to register, each boss's hit points, and how long a
  // boss run may last before its hits time out.
  clanWarRoundSeconds: 86400,
  clanWarSeasonWeeks: 4,
  clanWarSeasons: 1,
  clanWarLeastMembers: 1,
  clanWarBossHp: 3000000,
  clanWarFightSeconds: 600,
  // A collection level is credited no sooner than this after its start: its last wave alone drops twenty rows
  // of rams 4.2 seconds apart, and each of the eleven before it takes seconds of its own.
  collectionLevelLeastSeconds: 60,
  // A boss hit is refused beyond bossHitMost, about twice the hardest single hit of the strongest ship at
  // its top rank and level (4,567), and a run's hits beyond bossDamagePerSecondMost a second (that ship
  // deals about 85,000) over the run's seconds and bossGraceSeconds more; a damage rune raises both.
  bossHitMost: 10000,
  bossDamagePerSecondMost: 200000,
  bossGraceSeconds: 5,
  // The practice pilots made at the first start; the players of one network address, and those of the /64s of
  // one IPv6 /48 together, fly at most a quarter at once of those that other addresses' players do not fly, and
  // at least the three of one player's 2v2 room (pvp.js).
  practicePilots: 200,
  practiceSeed: 18,
};

const FILE = 'settings.json';

// The most that an operator may set what makes a match's scores larger, and a war boss's hit points: the game's
// labels are laid out with the largest score and hit points that the server then takes
// (content/text/largest_counts.yaml), which a 32-bit score is far past. A match of an hour, the default ceiling on
// its scores, a bonus as large as its score at most, and a boss some thirty times as strong as the default.
const MOST = {
  pvpMatchSeconds: 3600, coopMatchSeconds: 3600, scoreCeilingPercent: 300, scoreGraceSeconds: 60, scoreBonusPercent: 100,
  clanWarBossHp: 99999999,
};

// `overrides` are main.js's options; unknown names are refused, so that a typing error never passes.
function loadSettings(dataFolder, overrides = {}) {
  const file = path.join(dataFolder, FILE);
  const fromFile = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
  const settings = {...DEFAULTS};
  for (const [where, values] of [[file, fromFile], ['the options', overrides]]) {
    for (const [name, value] of Object.entries(values)) {
      if (!(name in DEFAULTS)) throw new Error(`${where}: there is no setting "${name}"`);
      if (typeof value !== 'number' || !Number.isSafeInteger(value) || value < 0) {
        throw new Error(`${where}: "${name}" must be a whole number of at least 0`);
      }
      if (value > (MOST[name] ?? Infinity)) throw new Error(`${where}: "${name}" must be at most ${MOST[name]}`);
      settings[name] = value;
    }
  }
  return Object.freeze(settings);
}

module.exports = {DEFAULTS, MOST, loadSettings};
