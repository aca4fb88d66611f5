// The game's requests, as `drive wire` lists them in wire.json: each is handled by a feature or ignored on
// purpose, and an ignored one is answered by silence, not by a line in the log.
'use strict';
const assert = require('node:assert/strict');
const {WIRE, IGNORED, EXTRA_FIELDS} = require('../lib/game_events');
const {test, withServer} = require('./harness');

test('every request of the game is handled or ignored on purpose, never both', () =>
  withServer(({server}) => {
    const events = new Set(WIRE.requests.map((request) => request.event));
    const unknown = [...events].filter((event) => !server.handles(event) && !IGNORED.has(event));
    assert.deepEqual(unknown, [], 'requests that no feature handles: handle them, or list them in lib/game_events.js');
    const both = [...IGNORED.keys()].filter((event) => server.handles(event));
    assert.deepEqual(both, [], 'handled requests that are still listed as ignored');
    const stale = [...IGNORED.keys()].filter((event) => !events.has(event));
    assert.deepEqual(stale, [], 'ignored events that the game no longer has');
  }, {practice: false}));

// A field that the server reads and the game never sends is a misspelling on one side.
test('the server reads only fields that the game sends', () =>
  withServer(({server}) => {
    const strays = WIRE.requests
      .filter((request) => server.handles(request.event))
      .flatMap((request) => server.fieldsOf(request.event).filter((name) => !(name in request.fields)).map((name) => `${request.event}.${name}`))
      .filter((field) => !EXTRA_FIELDS.has(field));
    assert.deepEqual(strays, []);
  }, {practice: false}));

// An answer that the game has no record of is read by nobody: either side has the event wrong, or the
// request has no answer.
test('the server answers only with events that the game reads', () =>
  withServer(({server}) => {
    const read = new Set(WIRE.responses.map((response) => response.event));
    const unread = WIRE.requests
      .map((request) => [request.event, server.answerOf(request.event)])
      .filter(([, answer]) => answer !== undefined && !read.has(answer))
      .map(([event, answer]) => `${event} -> ${answer}`);
    assert.deepEqual(unread, []);
  }, {practice: false}));

test('an ignored request is dropped without a word, an unknown one is logged', () =>
  withServer(async ({register}) => {
    const player = await register('a device');
    const lines = [];
    const error = console.error;
    console.error = (...parts) => lines.push(parts.join(' '));
    try {
      await player.ask('cs_client_info', {});
      await player.ask('no_such_event', {});
    } finally {
      console.error = error;
      player.socket.close();
    }
    assert.equal(lines.filter((line) => line.includes('cs_client_info')).length, 0);
    assert.equal(lines.filter((line) => line.includes('no_such_event')).length, 1);
  }, {practice: false}));
