#!/usr/bin/env node
// The local game server: the least that lets the online screens work on one machine.
'use strict';
const {parseArgs} = require('node:util');
const {GameServer} = require('./lib/game_server');

const USAGE = `Usage: node server/main.js --data DIR [options]
  --data DIR       the folder of the database
  --port N         the port; 0 takes a free one (default 7350)
  --host ADDRESS   the address to listen on (default 127.0.0.1)
  --calendar TIME  start the calendar at a local time such as 2030-01-31T23:59:00`;

async function main() {
  const {values: options} = parseArgs({
    options: {
      data: {type: 'string'},
      port: {type: 'string', default: '7350'},
      host: {type: 'string', default: '127.0.0.1'},
      calendar: {type: 'string'},
      help: {type: 'boolean'},
    },
  });
  if (options.help) return console.log(USAGE);
  if (!options.data || !/^\d+$/.test(options.port)) throw new Error(USAGE);

  const server = new GameServer(options.data);
  if (options.calendar) server.calendar.set(options.calendar);
  const url = await server.listen(Number(options.port), options.host);
  for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => server.close());
  console.log(`listening on ${url}`);
}

main().catch((error) => {
  console.error(`server: ${error.message}`);
  process.exit(1);
});
