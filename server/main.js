#!/usr/bin/env node
// The local game server: every online screen of the game works against it on one machine.
'use strict';
// TurboFan inlines twice the bytecode that it does by default into the code that it optimizes: a request's path
// runs through many small functions of Node's streams, Socket.IO and the features, and each call that is not
// inlined costs as much as the little it does. Set before the code that it compiles is loaded.
require('node:v8').setFlagsFromString('--max-inlined-bytecode-size=920 --max-inlined-bytecode-size-cumulative=1840');
const {parseArgs} = require('node:util');
const {GameServer} = require('./lib/game_server');
const {DEFAULTS} = require('./lib/settings');

const USAGE = `Usage: node server/main.js --data DIR [options]
  --data DIR            the folder of the database
  --port N              the port; 0 takes a free one (default 7350)
  --host ADDRESS        the address to listen on (default 127.0.0.1)
  --listen-fd N         in place of --port, listen on the socket of open descriptor N, bound to its port: a
                        test's server that starts again so keeps its port, which another program cannot take
  --calendar TIME       start the calendar at a local time such as 2030-01-31T23:59:00
  --no-practice         no practice pilots: those made before are removed
  --setting NAME=N      override a setting, also of DIR/settings.json; they are, with their defaults:
${Object.entries(DEFAULTS)
  .map(([name, value]) => `                          ${name}=${value}`)
  .join('\n')}`;

function settingsOf(pairs) {
  return Object.fromEntries(
    pairs.map((pair) => {
      const [name, value] = pair.split('=');
      if (!/^\d+$/.test(value ?? '')) throw new Error(`--setting ${pair}: expected NAME=N\n${USAGE}`);
      return [name, Number(value)];
    }),
  );
}

async function main() {
  const {values: options} = parseArgs({
    options: {
      data: {type: 'string'},
      port: {type: 'string', default: '7350'},
      host: {type: 'string', default: '127.0.0.1'},
      'listen-fd': {type: 'string'},
      calendar: {type: 'string'},
      'no-practice': {type: 'boolean'},
      setting: {type: 'string', multiple: true, default: []},
      help: {type: 'boolean'},
    },
  });
  if (options.help) return console.log(USAGE);
  const listenFd = options['listen-fd'];
  if (!options.data || !/^\d+$/.test(options.port) || !/^\d+$/.test(listenFd ?? '0')) throw new Error(USAGE);

  const server = new GameServer(options.data, {
    practice: !options['no-practice'],
    calendar: options.calendar,
    ...settingsOf(options.setting),
  });
  const url = await server.listen(listenFd === undefined ? Number(options.port) : {fd: Number(listenFd)}, options.host);
  for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => server.close());
  console.log(`listening on ${url}`);
}

main().catch((error) => {
  console.error(`server: ${error.message}`);
  process.exit(1);
});
