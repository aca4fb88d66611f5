#!/usr/bin/env node
// Sends the operator's commands to the server that runs on a data folder.
'use strict';
const {parseArgs} = require('node:util');
const {sendCommand} = require('./lib/operator_channel');

const USAGE = `Usage: node server/operator.js --data DIR COMMAND [options]
  toast TEXT      a short message
  speaker TEXT    a running text
  notice TEXT     a popup: [--url ACTION] [--image URL] [--type N] [--item INDEX:VOLUME]... (at most 3 items)
  feature TEXT    announce a feature on the home screen: [--url ACTION]
  link-offer TEXT a reward for opening a link: --url LINK, and --gold N or --gem N
  force-update    overwrite a player's values: --to CODE [--gold N] [--gem N] [--vip N]
  shop gold|gem   the shop's packs: [--order 6,5,4,3,2,1] [--promote 3,4] [--double 0|1]; or shop --tab N
  offer TEXT      an offer that each player is asked once, at home: --url CODE (such as 26,3) [--days N]
  offer-end ID    end an offer
  vip             raise a player's VIP points: --to CODE --points N
  giftcode CODE   a gift code: --item KEY:AMOUNT (up to 3) [--uses N] [--until TIME] [--desc TEXT]
  tables FILE     publish a bundle of tables (made by "drive tables"), given by its full path; or "off"
  pvp-waves FILE  publish a bundle of match wave sets, given by its full path: --version N; or "off"
  calendar [TIME] set the calendar to a local time such as 2030-01-31T23:59:00, or print where it stands
  advance TIME    as calendar, but only forward: a time that has passed leaves it as it is
  follow TIME     where the game's clock stands, such as 2030-01-31T23:59:00.000, for a calendar that follows it
  account CODE    print an account's profile and save sequence
  achievements CODE  print what a player's game reported of his achievements, and his openings of ten golden chests
  holding NAME    print a figure that the server keeps of a player (gems, tickets, medals...): --to CODE
  mail TEXT       a letter: [--gold N] [--gem N] [--item KEY:VALUE]... [--url LINK]; --to CODE, or all players
  feedback        print what players wrote to the operator, oldest first: [--to CODE]
  logs            print the players' reports, oldest first: [--event NAME]
  status          print the players online, the connections and the server's memory
  relay dropped   print how many datagrams the 2v2 relay has refused since the server started
  event-start KIND start an event now: aircraft, drone or wing (rotating), halloween or summer (level) [--days N]
  event-end rotation|level      end the running event; the calendar's own resume at their next start
  event-forward rotation|level  let the running event end soon: [--seconds N] (10)
  event rotation|level          print the running event
  social-friends NAME  make two accounts of the test social network friends: --friend NAME
  social-posts NAME  how many posts the feed of an account of the test social network holds
  tournament open|close  open a mega tournament now [--days N] (7), or close the running one
  tournament tickets  set a player's tickets in the running tournament: --to CODE --tickets N
  tournament wins     set a player's wins in the running tournament, which reach its reward steps: --to CODE --wins N
  clanwar start|next-round|status|tick  start a clan-war season now, move it to its next round, print it, or
                  take the turn of its clock now: the practice clans play, and stale runs time out
  clanwar boss-hp N  the hit points of the clan-war bosses of the running fights and of later ones
  coop-season     set a player's points in the running 2v2 season: --to CODE --points N
  time-out KIND   end now the matches' waits of a kind, as their time would: searches (a practice pilot takes
                  the other side, or fills a 2v2 room), invitations, ready, matches or rematches
  clan-points     set a clan member's glory in the running week and his medals: --to CODE [--points N] [--medals N]
  answers hold|release  on a test's server (setting answerHolds=1), hold the answers to players' requests, or
                  send what was held, in order, and hold no more
A push goes to everybody who is logged in, or with --to CODE to one player.`;

async function main() {
  const textOptions = ['data', 'to', 'url', 'image', 'type', 'gold', 'gem', 'vip', 'event', 'friend', 'order',
    'promote', 'double', 'tab', 'days', 'points', 'uses', 'until', 'desc', 'seconds', 'version', 'medals',
    'tickets', 'wins'];
  const {values, positionals} = parseArgs({
    allowPositionals: true,
    options: {
      ...Object.fromEntries(textOptions.map((name) => [name, {type: 'string'}])),
      item: {type: 'string', multiple: true},
      help: {type: 'boolean'},
    },
  });
  const {data, help, ...options} = values;
  const [command, ...words] = positionals;
  if (help) return console.log(USAGE);
  if (!data || !command) throw new Error(USAGE);
  console.log(await sendCommand(data, command, {...options, text: words.join(' ')}));
}

main().catch((error) => {
  console.error(`operator: ${error.message}`);
  process.exit(1);
});
