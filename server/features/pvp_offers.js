'use strict';

// A player who waits in a 1v1 or tournament search is offered to his online friends who are in no match
// (pvp.js announces the wait and its end). A friend who accepts takes the other side at the waiting one's
// stake; the others hear that the offer is gone. The offer leaves once the search has waited OFFER_DELAY_MS:
// a search that is matched or called off sooner tells nobody, rather than costing each friend a notice and
// its withdrawal, and flashing an invitation up and away on his screen.
const crypto = require('node:crypto');
const {Session} = require('../lib/session');
const {int, text} = require('../lib/shape');

const TYPE_PVP = 0;
const TYPE_MEGA = 1;
const ACCEPT = 0;
const FLAG_ON = 0;
const FLAG_OFF = 1;
const TIMEOUT = 3;
const DENIED_SUCCESS = 4;
const ACCEPT_SUCCESS = 5;
const MATCH_ENDED = 6;
const OFFER_DELAY_MS = 1000;

module.exports = (server) => {
  const {db, accounts} = server;
  const offers = new Map(); // token -> {search, notified}
  const tokenOf = new Map(); // waiting code -> token
  let friendsQuery;
  const friendsOf = (code) => (friendsQuery ??= db.prepare('SELECT friend FROM friends WHERE code = ?').pluck()).all(code);
  // Read of the profile kept ready, for each of a searcher's friends.
  const goldOf = (code) => accounts.publicProfile(code)?.gold ?? 0;
  // One offer, written once for all the friends told.
  const tell = (codes, fields) => {
    Session.sendToAll([...codes].flatMap((code) => server.online(code)), 'opponent_finding_notify', {status: 0, ...fields});
  };

  const offering = new Map(); // waiting code -> the timer of his offer
  server.on('pvp_waiting', (search) => {
    const timer = setTimeout(() => {
      offering.delete(search.code);
      if (db.open) server.transaction(offerToFriends)(search);
    }, OFFER_DELAY_MS);
    timer.unref();
    offering.set(search.code, timer);
  });

  function offerToFriends(search) {
    const token = crypto.randomBytes(12).toString('hex');
    const offer = {search, notified: new Set()};
    offers.set(token, offer);
    tokenOf.set(search.code, token);
    for (const friend of friendsOf(search.code)) {
      if (server.pvp.isBusy(friend) || !server.isOnline(friend) || (search.bet > 0 && search.bet > goldOf(friend))) continue;
      offer.notified.add(friend);
    }
    if (offer.notified.size === 0) return;
    tell(offer.notified, {token, player: server.pvp.profileOf(search.code), flag: FLAG_ON, gold: search.bet, type: search.type});
  }

  server.on('pvp_search_over', (search) => {
    clearTimeout(offering.get(search.code));
    offering.delete(search.code);
    const token = tokenOf.get(search.code);
    if (!token) return;
    tokenOf.delete(search.code);
    const offer = offers.get(token);
    offers.delete(token);
    tell(offer.notified, {token, flag: FLAG_OFF, gold: search.bet, type: search.type});
  });

  // An offer that one device of a friend has answered goes from the account's others, which would offer on a
  // search that he has taken or turned down.
  function answered(session, token, {search, notified}) {
    notified.delete(session.code);
    const others = server.online(session.code).filter((other) => other !== session);
    Session.sendToAll(others, 'opponent_finding_notify', {status: 0, token, flag: FLAG_OFF, gold: search.bet, type: search.type});
  }

  server.handle(
    'confirm_opponent_finding_notify',
    {confirm: int, gold: int, token: text, spaceship: int, waveCacheIndex: int, waveCacheData: text, type: int},
    (session, request) => {
      const {code} = session;
      const acceptance = `offer:${request.token}`;
      if (request.confirm === ACCEPT && server.pvp.acceptedAgain(code, acceptance)) return {status: ACCEPT_SUCCESS, type: request.type};
      const offer = offers.get(request.token);
      // Asked again once the match that it began has ended, as it does with the connection that lost the answer.
      if (!offer && server.pvp.acceptanceEnded(code, acceptance)) return {status: MATCH_ENDED, type: request.type};
      if (!offer || !offer.notified.has(code)) return {status: TIMEOUT, type: request.type};
      if (request.confirm !== ACCEPT) {
        answered(session, request.token, offer);
        return {status: DENIED_SUCCESS, type: request.type};
      }
      const {search} = offer;
      // A refused taker has taken nothing: the offer stands for him, on this device and his others, to take again.
      // The game's RIVAL_BUSY says that the waiting one is; the taker's own match is told in words.
      if (server.pvp.isBusy(code)) return {status: 1, type: request.type, message: server.pvp.OWN_MATCH_OR_SEARCH};
      if (search.bet > goldOf(code)) return {status: 1, type: request.type, message: server.pvp.NEEDS_MORE_GOLD};
      const refusal = search.type === TYPE_MEGA ? server.pvp.tournament.refusal(code) : undefined;
      if (refusal) return {status: 1, type: request.type, message: refusal};
      answered(session, request.token, offer);
      const accepted = {code, session, type: search.type, bet: search.bet, spaceship: request.spaceship,
        waveCacheIndex: request.waveCacheIndex, waveCacheData: request.waveCacheData, accepted: acceptance};
      // The search ends once the room is open: one that cannot be opened leaves it waiting. One whose waiter no
      // longer holds the stake has ended, as an offer that is gone.
      if (!server.pvp.pair(search, accepted, {ranked: search.type === TYPE_PVP})) return {status: TIMEOUT, type: request.type};
      server.pvp.stopSearch(search.code);
      return {status: ACCEPT_SUCCESS, type: request.type};
    },
  );
};
