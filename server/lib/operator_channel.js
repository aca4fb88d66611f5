// How the operator's command reaches a running server: a POST to the game's own port, with a key
// that the server leaves in its data folder for the folder's owner alone.
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {json, text} = require('node:stream/consumers');

const addressFile = (dataFolder) => path.join(dataFolder, 'operator.json');
// The answers kept of the last commands, by the id that the operator's tool gave each, with the command and
// options that they answered, and their bytes at the most: a longer answer, which only a read prints, is read
// again rather than kept.
const ANSWERS_KEPT = 100;
const ANSWER_BYTES_KEPT = 1024 * 1024;
const ID_LENGTH = 36;
// How often the tool sends a command whose connection the server closed before it answered.
const ATTEMPTS = 3;

const keptBytes = (asked, answer) => Buffer.byteLength(asked) + Buffer.byteLength(answer ?? '');

class OperatorChannel {
  #key = crypto.randomBytes(32).toString('hex');
  #commands = new Map();
  #answers = new Map(); // id -> {asked, answer}, oldest first
  #answerBytes = 0;

  add(name, run) {
    this.#commands.set(name, run);
  }

  publish(dataFolder, url) {
    fs.writeFileSync(addressFile(dataFolder), JSON.stringify({url, key: this.#key}), {mode: 0o600});
  }

  async serve(request, response) {
    if (!this.isAuthorised(request)) return response.writeHead(404).end();
    try {
      const {command, options, id} = await json(request);
      if (!this.#commands.has(command)) throw new Error(`there is no command "${command}"`);
      const asked = JSON.stringify([command, options]);
      const kept = this.#answers.get(id);
      // An id names the one command that the tool sent under it: another under it would be told of one that it
      // did not ask for, as though it had run.
      if (kept !== undefined && kept.asked !== asked) throw new Error('that id names another command, which ran under it');
      if (kept !== undefined) return response.end(kept.answer);
      const answer = this.#commands.get(command)(options);
      if (typeof id === 'string' && id.length === ID_LENGTH) this.#keep(id, asked, answer);
      response.end(answer);
    } catch (error) {
      response.writeHead(400).end(error.message);
    }
  }

  // A command sent again, its first answer lost after it ran, is answered as the first was rather than run twice.
  #keep(id, asked, answer) {
    const bytes = keptBytes(asked, answer);
    if (bytes > ANSWER_BYTES_KEPT) return;
    this.#answers.set(id, {asked, answer});
    this.#answerBytes += bytes;
    while (this.#answers.size > ANSWERS_KEPT || this.#answerBytes > ANSWER_BYTES_KEPT) {
      const [oldest, kept] = this.#answers.entries().next().value;
      this.#answers.delete(oldest);
      this.#answerBytes -= keptBytes(kept.asked, kept.answer);
    }
  }

  isAuthorised(request) {
    const shown = Buffer.from(request.headers.authorization ?? '');
    const expected = Buffer.from(`Bearer ${this.#key}`);
    return shown.length === expected.length && crypto.timingSafeEqual(shown, expected);
  }
}

// Resolves to the text that the command printed. A connection that the server closed before it answered is
// sent again, as the same command: a machine that held this process off its core between its connection and its
// request, past the server's time for a first request, has it closed unread; a command that ran and lost its
// answer is answered as it was.
async function sendCommand(dataFolder, command, options) {
  const body = JSON.stringify({command, options, id: crypto.randomUUID()});
  let response;
  for (let attempt = 1; attempt <= ATTEMPTS; attempt++) {
    response = await post(dataFolder, body);
    if (!isRefusal(response)) break;
    if (!(response instanceof Error)) response.resume();
  }
  // A server that is there but takes no more connections of this address, or none for a while, closes them, or
  // answers 503.
  if (isRefusal(response)) throw new Error(`the server on ${dataFolder} refused the connection: this address has too many open, or waits since one was cut off, or the server holds as many as it may`);
  if (response instanceof Error || response.statusCode === 404) throw new Error(`no server is running on ${dataFolder}`);
  const answer = await text(response);
  if (response.statusCode !== 200) throw new Error(answer);
  return answer;
}

// The response to the command, or the error of its connection.
function post(dataFolder, body) {
  return new Promise((resolve, reject) => {
    const {url, key} = JSON.parse(fs.readFileSync(addressFile(dataFolder), 'utf8'));
    const settings = {method: 'POST', agent: false, headers: {authorization: `Bearer ${key}`}};
    http.request(`${url}/operator`, settings, resolve).on('error', reject).end(body);
  }).catch((error) => error);
}

// No folder's address, or nothing listening at it, is no server; a connection that was taken and then
// closed, or a 503, is a refusal.
const NO_SERVER = new Set(['ENOENT', 'ECONNREFUSED', 'EADDRNOTAVAIL', 'ENETUNREACH', 'EHOSTUNREACH']);

function isRefusal(response) {
  if (response instanceof Error) return response.code !== undefined && !NO_SERVER.has(response.code);
  return response.statusCode === 503;
}

module.exports = {OperatorChannel, sendCommand};
