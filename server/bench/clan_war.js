#!/usr/bin/env node
// Clan-war boss hits on a server of its own, on the loopback address: a clan of players registers, the
// season moves on to its first boss round, and each player fights the boss, reporting 60 hits a second
// for a fixed time. Prints the p50 and p99 of the hit answers, and checks that the boss's hit points
// agree with the hits counted.
//   node server/bench/clan_war.js [--players N] [--seconds N]
'use strict';
const {parseArgs} = require('node:util');
const {Player, startServer, percentile, ms} = require('./common');

const HITS_PER_SECOND = 60;
const DAMAGE = 100;
const MOST_PLAYERS = 60;
const MOST_SECONDS = 60;

async function main() {
  const {values} = parseArgs({options: {players: {type: 'string', default: '4'}, seconds: {type: 'string', default: '10'}}});
  const players = Math.min(MOST_PLAYERS, Math.max(1, Number(values.players) || 4));
  const seconds = Math.min(MOST_SECONDS, Math.max(1, Number(values.seconds) || 10));
  // Every player comes from this one address.
  // A boss that no bench's hits kill (60 players' for 60 seconds are 21,600,000), of the most hit points there are.
  const server = await startServer({clanWarBossHp: 99999999, accountsPerAddressPerHour: players + 10, connectionsPerAddress: players + 10});
  try {
    const clan = await Promise.all(Array.from({length: players}, (_, at) => new Player(server.url).register(`bench-clan-war-${at}`)));
    for (const player of clan) {
      // The first ship, which a boss run must be flown with.
      const data = JSON.stringify({listAirCraft: [1]});
      await player.ask('update_player', {sequence: 1, player: {name: `Pilot ${player.code}`, diamond: 500, levelValue: 30e15, data}});
    }
    const [master, ...members] = clan;
    const {answer: created} = await master.ask('clan_create', {avatar: 1, name: 'Bench Wing', type: 0, requiredLevel: 0});
    for (const member of members) {
      await member.ask('clan_join_request', {id: created.info.id});
      await master.ask('clan_confirm_join_request', {action: 0, code: member.code});
    }
    if ((await master.ask('clan_war_join')).answer?.status !== 0) throw new Error('the clan could not register');
    for (let round = 0; round < 3; ++round) await server.operator('clanwar', {text: 'next-round'});
    const fights = await Promise.all(clan.map((player) => player.ask('clan_war_start_kill_boss', {rune: '', airCraft: 1})));
    if (fights.some(({answer}) => answer?.status !== 0)) throw new Error('a boss run did not start');

    const times = [];
    const refused = [];
    const ends = clan.map(async (player, at) => {
      const started = performance.now();
      const asked = [];
      for (let hit = 0; hit < seconds * HITS_PER_SECOND; ++hit) {
        const due = started + (hit * 1000) / HITS_PER_SECOND - performance.now();
        if (due > 0) await new Promise((resolve) => setTimeout(resolve, due));
        asked.push(player.ask('clan_war_take_damage', {damageAmount: DAMAGE, startTime: fights[at].answer.startTime}).then(({answer, ms: took}) => {
          times.push(took);
          if (answer?.status !== 0) refused.push(answer?.status);
        }));
      }
      await Promise.all(asked);
    });
    await Promise.all(ends);
    const {answer: live} = await master.ask('clan_war_get_live_info', {type: 0});
    const counted = players * seconds * HITS_PER_SECOND * DAMAGE;
    console.log(`clan war: ${players} players x ${HITS_PER_SECOND} hits/s for ${seconds} s, ${times.length} hits`);
    console.log(`hit answer p50 ${ms(percentile(times, 0.5))}, p99 ${ms(percentile(times, 0.99))}, max ${ms(Math.max(...times))}`);
    console.log(`refused ${refused.length}; boss damage ${live.totalBossDamage} of ${counted} sent`);
    if (refused.length > 0 || live.totalBossDamage !== counted) process.exitCode = 1;
  } finally {
    await server.stop();
  }
}

main().catch((error) => {
  console.error(error.stack);
  process.exit(1);
});
