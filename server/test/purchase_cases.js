// Each purchase of the server, with what makes it succeed and what it charges or hands out: the purchases' own
// test asks each again under its id, and the test of lost answers asks each again after a new login.
'use strict';
const {moveCalendar} = require('./harness');

// A Normal campaign at level 30, as the game writes it, and ship cards of the first type.
const PASSED = 30e15;
const DAY = 24 * 3600 * 1000;
const CARDS = JSON.stringify({listSpaceShipCard: [3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]});
const SHIPS = JSON.stringify({listAirCraft: [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0]});

async function playerOf(context, device, data = CARDS) {
  const player = await context.register(device);
  await player.upload(1, {name: device, diamond: 500, levelValue: PASSED, data});
  return player;
}
const gemsOf = (server, player) => JSON.parse(server.accounts.get(player.code).save).diamond;
const medalsOf = async (player) => (await player.ask('my_shop', {})).shop.medal;
const clanOf = async (player, name) =>
  (await player.ask('clan_create', {avatar: 0, name, type: 0, requiredLevel: 0})).info.id;
// The clan shop's buyer: a member, with medals to spend.
async function medalled(context) {
  const buyer = await playerOf(context, 'buyer');
  await clanOf(buyer, 'Shoppers');
  await context.operator('clan-points', {to: buyer.code, medals: '1000'});
  return buyer;
}
async function join(master, player, clanId) {
  await player.ask('clan_join_request', {id: clanId});
  await master.ask('clan_confirm_join_request', {action: 0, code: player.code});
}

// Each purchase, with what makes it succeed (`setUp` resolves to the player who buys and the request's
// fields) and what it charges or hands out, read from the server (`spent`).
const PURCHASES = [
  {
    event: 'mega_tournament_buy_ticket',
    answerEvent: 'mega_tournament_info',
    async setUp(context) {
      await context.operator('tournament', {text: 'open'});
      return {buyer: await playerOf(context, 'buyer'), fields: {ticket: 1}};
    },
    spent: async ({server}, buyer) => [gemsOf(server, buyer), (await buyer.ask('mega_tournament_info', {})).info.ticket],
  },
  {
    event: 'mega_tournament_unlock_bonus',
    async setUp(context) {
      await context.operator('tournament', {text: 'open'});
      return {buyer: await playerOf(context, 'buyer'), fields: {}};
    },
    spent: async ({server}, buyer) => gemsOf(server, buyer),
  },
  {
    event: 'random_shop_reset',
    setUp: async (context) => ({buyer: await playerOf(context, 'buyer'), fields: {}}),
    spent: async (context, buyer) => (await buyer.ask('my_random_shop', {})).shop.resetRemain,
  },
  {
    event: 'random_shop_buy_item',
    async setUp(context) {
      const buyer = await playerOf(context, 'buyer');
      const {shop} = await buyer.ask('my_random_shop', {});
      return {buyer, fields: {itemId: shop.shopItems[0].id}};
    },
    spent: async (context, buyer) => (await buyer.ask('my_random_shop', {})).shop.shopItems.filter(({soldOut}) => soldOut).length,
  },
  {
    event: 'shop_buy_item',
    async setUp(context) {
      const buyer = await medalled(context);
      const {shop} = await buyer.ask('my_shop', {});
      return {buyer, fields: {itemId: shop.shopItems[0].id}};
    },
    spent: async (context, buyer) => medalsOf(buyer),
  },
  {
    event: 'shop_reset',
    async setUp(context) {
      const buyer = await medalled(context);
      return {buyer, fields: {}};
    },
    spent: async (context, buyer) => [await medalsOf(buyer), (await buyer.ask('my_shop', {})).shop.resetRemain],
  },
  {
    event: 'clan_create',
    setUp: async (context) => ({buyer: await playerOf(context, 'buyer'), fields: {avatar: 0, name: 'Star Wolves', type: 0, requiredLevel: 0}}),
    spent: async ({server}) => server.db.prepare('SELECT count(*) FROM clans').pluck().get(),
  },
  {
    event: 'donate',
    async setUp(context) {
      const [master, buyer] = [await playerOf(context, 'master'), await playerOf(context, 'buyer')];
      await join(master, buyer, await clanOf(master, 'Givers'));
      await master.ask('clan_join_chat', {type: 0});
      await master.ask('donate_request', {planeId: 10});
      return {buyer, fields: {chatId: master.last('clan_chat').chat.id}};
    },
    spent: async (context, buyer) => medalsOf(buyer),
  },
  // A leader's team mail spends one of the day's few, and a member who finds a letter twice can tell.
  {
    event: 'clan_mail_notify',
    async setUp(context) {
      const [buyer, member] = [await playerOf(context, 'buyer'), await playerOf(context, 'member')];
      await join(buyer, member, await clanOf(buyer, 'Writers'));
      return {buyer, fields: {type: 1, members: [member.code]}};
    },
    spent: ({server}) => server.db.prepare("SELECT count(*) FROM mail WHERE message LIKE 'Writers:%'").pluck().get(),
  },
  {
    event: 'summer_holiday_event_ticket',
    async setUp(context) {
      await context.operator('event-start', {text: 'halloween', days: '3'});
      return {buyer: await playerOf(context, 'buyer'), fields: {}};
    },
    spent: async (context, buyer) => (await buyer.ask('summer_holiday_event_detail', {})).info.ticket,
  },
  {
    event: 'clan_war_level_complete',
    options: {practice: true, practicePilots: 60},
    async setUp(context) {
      const [master, buyer] = [await playerOf(context, 'master', SHIPS), await playerOf(context, 'buyer', SHIPS)];
      await join(master, buyer, await clanOf(master, 'Star Wolves'));
      await master.ask('clan_war_join', {});
      await context.operator('clanwar', {text: 'next-round'});
      const {info} = await buyer.ask('clan_war_info', {});
      await buyer.ask('clan_war_start_collection_level', {level: 1, airCraft: 1});
      moveCalendar(context.server, context.server.settings.collectionLevelLeastSeconds);
      return {buyer, fields: {seasonId: info.seasonId, weekId: info.weekId, weekIndex: info.weekIndex, level: 1, airCraft: 1}};
    },
    spent: async (context, buyer) => medalsOf(buyer),
  },
  {
    event: 'clan_war_start_kill_boss',
    options: {practice: true, practicePilots: 60},
    async setUp(context) {
      const [master, buyer] = [await playerOf(context, 'master', SHIPS), await playerOf(context, 'buyer', SHIPS)];
      await join(master, buyer, await clanOf(master, 'Star Wolves'));
      await master.ask('clan_war_join', {});
      // Two collection days, then the first boss round.
      for (let round = 0; round < 3; ++round) await context.operator('clanwar', {text: 'next-round'});
      return {buyer, fields: {rune: '', airCraft: 1}};
    },
    spent: async (context, buyer) => medalsOf(buyer),
  },
  // The claims: each grants once, and a new tap after it is told that it was claimed already.
  {
    event: 'giftcode',
    async setUp(context) {
      await context.operator('giftcode', {text: 'CLAIMONCE', item: ['2:50'], uses: '5'});
      return {buyer: await playerOf(context, 'buyer'), fields: {giftcode: 'CLAIMONCE', action: 'check'}};
    },
    spent: async ({server}) => server.db.prepare('SELECT usesLeft FROM giftcodes').pluck().get(),
    refusedAfter: 36,
  },
  {
    event: 'mega_tournament_claim',
    async setUp(context) {
      await context.operator('tournament', {text: 'open'});
      const buyer = await playerOf(context, 'buyer');
      await buyer.ask('mega_tournament_info', {});
      context.server.db.prepare('UPDATE mega_standings SET win = 1 WHERE code = ?').run(buyer.code);
      return {buyer, fields: {key: 1, bonus: false}};
    },
    spent: async (context, buyer) => (await buyer.ask('mega_tournament_info', {})).configRewards[0].rewarded,
    granted: (answer) => answer.item,
    refusedAfter: 33,
  },
  {
    event: 'pvp_session_rewarded_claim',
    async setUp(context) {
      const buyer = await playerOf(context, 'buyer');
      const ended = context.server.calendar.now() - 40 * DAY;
      const results = JSON.stringify([{code: buyer.code, playerLevel: {code: 'GOLD'}}]);
      context.server.db.prepare('INSERT INTO pvp_matches VALUES (?, 0, ?, ?)').run('an-old-room', ended, results);
      context.server.db.prepare('INSERT INTO pvp_match_players VALUES (?, 0, ?, ?)').run(buyer.code, ended, 'an-old-room');
      return {buyer, fields: {}};
    },
    spent: ({server}, buyer) => server.db.prepare('SELECT count(*) FROM pvp_season_claims WHERE code = ?').pluck().get(buyer.code),
    granted: ({gold, gem, card}) => gold > 0 && gem > 0 && card > 0,
    refusedAfter: 2,
  },
  {
    event: 'coop_pvp_season_rewarded_claim',
    async setUp(context) {
      await context.operator('calendar', {text: '2030-03-04T10:00:00'});
      const buyer = await playerOf(context, 'buyer');
      await context.operator('coop-season', {to: buyer.code, points: '500'});
      await context.operator('calendar', {text: '2030-03-20T10:00:00'});
      return {buyer, fields: {}};
    },
    spent: ({server}, buyer) => server.db.prepare('SELECT count(*) FROM coop_season_claims WHERE code = ?').pluck().get(buyer.code),
    granted: (answer) => answer.items?.length > 0,
    refusedAfter: 2,
  },
  {
    event: 'clan_tournament_claim',
    async setUp(context) {
      await context.operator('calendar', {text: '2030-01-08T10:00:00'});
      const buyer = await playerOf(context, 'buyer');
      await clanOf(buyer, 'Glorious');
      await context.operator('clan-points', {to: buyer.code, points: '200'});
      await context.operator('calendar', {text: '2030-01-13T10:00:00'});
      return {buyer, fields: {reward: true}};
    },
    spent: async (context, buyer) => (await buyer.ask('clan_tournament_info', {})).rewarded,
    granted: (answer) => answer.chest,
    refusedAfter: 2,
  },
  {
    event: 'clan_war_claim_week_reward',
    async setUp(context) {
      const buyer = await playerOf(context, 'buyer');
      const {db} = context.server;
      const {lastInsertRowid: team} = db.prepare(`INSERT INTO clan_war_teams (fightId, seasonId, weekIndex, place, clanId, practice,
        clanName, avatar, trophyBefore, warEnd) VALUES (1, 1, 1, 0, 1, 0, 'Wolves', 0, 0, 0)`).run();
      db.prepare('INSERT INTO clan_war_week_rewards (code, teamId, rankBattle, contribution) VALUES (?, ?, ?, ?)')
        .run(buyer.code, team, JSON.stringify({gold: 3000, gem: 20, medal: 15}), JSON.stringify({fromRank: 1, toRank: 1, gold: 0, gem: 10}));
      return {buyer, fields: {}};
    },
    spent: ({server}, buyer) => server.db.prepare('SELECT medal FROM clan_medals WHERE code = ?').pluck().get(buyer.code),
    granted: (answer) => answer.rankBattleReward?.gold === 3000 && answer.contributionReward?.gem === 10,
    refusedAfter: 1,
  },
  {
    event: 'clan_war_claim_season_reward',
    async setUp(context) {
      const buyer = await playerOf(context, 'buyer');
      context.server.db.prepare('INSERT INTO clan_war_season_rewards (code, seasonId, reward) VALUES (?, 1, ?)')
        .run(buyer.code, JSON.stringify({seasonId: 1, gold: 19000, gem: 55, goldChest: 2, diamondChest: 0}));
      return {buyer, fields: {}};
    },
    spent: ({server}, buyer) => server.db.prepare('SELECT claimed FROM clan_war_season_rewards WHERE code = ?').pluck().get(buyer.code),
    granted: (answer) => answer.seasonReward?.gold === 19000,
    refusedAfter: 1,
  },
];

module.exports = {CARDS, DAY, PASSED, PURCHASES, SHIPS, clanOf, gemsOf, join, medalled, medalsOf, playerOf};
