// A request that changes what a player holds (a purse, an inventory, a claim) keeps its answer, as a purchase
// does (lib/purchases.js): an answer can be lost after the server acted, and the game sends the request again
// after the login, to be settled once. Every test's server tells the harness which tables each request writes;
// a write to one of these tables by a request that keeps no answer fails the test, unless the request is
// listed below with the reason why it need not.
'use strict';

// What a player holds. `accounts` counts only where the statement writes the stored save.
const HOLDINGS = new Set([
  'accounts', 'clan_card_queue', 'clan_chest_claims', 'clan_donations', 'clan_donors', 'clan_medals', 'clan_shops',
  'clan_war_runes', 'clan_war_season_rewards', 'clan_war_week_rewards', 'coop_season_claims', 'events_tickets',
  'giftcode_uses', 'mega_standings', 'pvp_season_claims', 'random_shops', 'vip_points',
]);

const WRITE = /^\s*(?:INSERT(?:\s+OR\s+\w+)?\s+INTO|REPLACE\s+INTO|UPDATE(?:\s+OR\s+\w+)?|DELETE\s+FROM)\s+([a-z_0-9]+)/i;

// The table of holdings that a statement writes, if any.
function holdingWritten(sql) {
  const table = WRITE.exec(sql)?.[1];
  if (!table || !HOLDINGS.has(table)) return undefined;
  if (table === 'accounts' && !/\bsave\b/.test(sql)) return undefined;
  return table;
}

// By request, the holdings that its handler wrote.
class HoldingWrites {
  #written = new Map();

  record(sql, event) {
    const table = event && holdingWritten(sql);
    if (!table) return;
    if (!this.#written.has(event)) this.#written.set(event, new Set());
    this.#written.get(event).add(table);
  }

  // "event: tables" for each request that wrote a holding, keeps no answer, and is not excused.
  unkept(server) {
    return [...this.#written]
      .filter(([event]) => !server.isPurchase(event) && !(event in UNKEPT))
      .map(([event, tables]) => `${event}: ${[...tables].sort().join(', ')}`);
  }
}

// The requests that write a holding and keep no answer, each with the reason why none is lost with it.
const UNKEPT = {
  update_player: "the game's own save, uploaded whole: the side with the higher sequence wins at the login",
  update_resources: "a single value of the game's own save, ordered by its sequence as the upload is",
  update_plane: "a single value of the game's own save, ordered by its sequence as the upload is",
  update_selected: "the ship and engines that the game's own save has chosen",
  update_engine: "a single engine slot of the game's own save",
  validate_token: "a new rotation clears the rotating event's progress in the stored save, once, whoever asks",
  get_rotate_event_info: "a new rotation clears the rotating event's progress in the stored save, once, whoever asks",
  mega_tournament: 'a read that stores the tickets refilled since the last: it takes and grants nothing',
  mega_tournament_info: 'a read that stores the tickets refilled since the last: it takes and grants nothing',
  summer_holiday_event_detail: 'a read that stores the tickets refilled since the last: it takes and grants nothing',
  my_shop: "a read that stores the day's stock as it is drawn: it takes and grants nothing",
  my_random_shop: "a read that stores the period's stock as it is drawn: it takes and grants nothing",
  find_opponent: 'a tournament room takes its ticket as it opens, and gives it back if the server stops before the match ends',
  confirm_opponent_finding_notify: "a tournament room that a friend's offer opens takes its ticket as find_opponent's does",
  player_died: "a match's result, which its room settles once, whatever the answer",
  donate_request: 'opens a card request, which the donors fill: nothing is taken or given',
  clan_leave: "ends the leaver's card requests, which nobody can fill any more",
  clan_kick_member: "ends the kicked member's card requests, which nobody can fill any more",
  donate_card_queue: 'the game says that it has stored the cards delivered to it: a delivery goes again until an upload names it',
};

module.exports = {HoldingWrites, HOLDINGS, UNKEPT};
