#!/usr/bin/env node
// The floor that world.js measures the server beside: the same Socket.IO server, with the server's packet
// format and limits, answering every request at once with a canned answer that the server itself gave to
// the same request, read from canned.json in its folder and written once. It takes the options that the bench
// gives a server (startServer in common.js), ignoring the settings and pilots that it has no use for, and
// refuses any other.
//   node server/bench/floor.js --data DIR --port N --host ADDRESS [--setting NAME=N...] [--no-practice]
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {parseArgs} = require('node:util');
const socketIo = require('socket.io');
const {JsonText, messageJson, parserWith, wholeText} = require('../lib/wire');

const {values} = parseArgs({
  options: {
    data: {type: 'string'},
    port: {type: 'string'},
    host: {type: 'string'},
    setting: {type: 'string', multiple: true},
    'no-practice': {type: 'boolean'},
  },
});
// By request, the event and fields of its answer, written once: the floor only sends. A request whose answer
// depends on one of its fields (a board's type, a clan's id) has an answer for each value (`by`, `answers`),
// and the first for any other.
const canned = JSON.parse(fs.readFileSync(path.join(values.data, 'canned.json'), 'utf8'));
// Each is made whole once, as the server makes whole the lists that it keeps.
const written = (fields) => new JsonText(wholeText(messageJson(fields)));
for (const answer of Object.values(canned)) {
  answer.fields = written(answer.fields);
  const answers = Object.entries(answer.answers ?? {}).map(([key, fields]) => [key, written(fields)]);
  answer.answers = new Map(answers);
}
const web = http.createServer();
const io = new socketIo.Server(web, {parser: parserWith(), transports: ['websocket'], serveClient: false, maxHttpBufferSize: 1024 * 1024});
io.on('connection', (socket) =>
  socket.onAny((event, fields, ack) => {
    if (event === 'barrier' && typeof ack === 'function') return ack();
    const answer = canned[event];
    if (answer) socket.emit(answer.event, (answer.by && answer.answers.get(String(fields?.[answer.by]))) || answer.fields);
  }),
);
web.listen(Number(values.port), values.host, () => console.log(`listening on http://${values.host}:${web.address().port}`));
process.on('SIGTERM', () => process.exit(0));
