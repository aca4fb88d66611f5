// How the operator's command reaches a running server: a POST to the game's own port, with a key
// that the server leaves in its data folder for the folder's owner alone.
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {json, text} = require('node:stream/consumers');

const addressFile = (dataFolder) => path.join(dataFolder, 'operator.json');

class OperatorChannel {
  #key = crypto.randomBytes(32).toString('hex');
  #commands = new Map();

  add(name, run) {
    this.#commands.set(name, run);
  }

  publish(dataFolder, url) {
    fs.writeFileSync(addressFile(dataFolder), JSON.stringify({url, key: this.#key}), {mode: 0o600});
  }

  async serve(request, response) {
    if (!this.isAuthorised(request)) return response.writeHead(404).end();
    try {
      const {command, options} = await json(request);
      if (!this.#commands.has(command)) throw new Error(`there is no command "${command}"`);
      response.end(this.#commands.get(command)(options));
    } catch (error) {
      response.writeHead(400).end(error.message);
    }
  }

  isAuthorised(request) {
    const shown = Buffer.from(request.headers.authorization ?? '');
    const expected = Buffer.from(`Bearer ${this.#key}`);
    return shown.length === expected.length && crypto.timingSafeEqual(shown, expected);
  }
}

// Resolves to the text that the command printed.
async function sendCommand(dataFolder, command, options) {
  const response = await new Promise((resolve, reject) => {
    const {url, key} = JSON.parse(fs.readFileSync(addressFile(dataFolder), 'utf8'));
    const settings = {method: 'POST', agent: false, headers: {authorization: `Bearer ${key}`}};
    http.request(`${url}/operator`, settings, resolve).on('error', reject).end(JSON.stringify({command, options}));
  }).catch((error) => error);
  // A server that is there but takes no more connections of this address, or none for a while, closes them, or
  // answers 503.
  if (isRefusal(response)) throw new Error(`the server on ${dataFolder} refused the connection: this address has too many open, or waits since one was cut off, or the server holds as many as it may`);
  if (response instanceof Error || response.statusCode === 404) throw new Error(`no server is running on ${dataFolder}`);
  const answer = await text(response);
  if (response.statusCode !== 200) throw new Error(answer);
  return answer;
}

// No folder's address, or nothing listening at it, is no server; a connection that was taken and then
// closed, or a 503, is a refusal.
const NO_SERVER = new Set(['ENOENT', 'ECONNREFUSED', 'EADDRNOTAVAIL', 'ENETUNREACH', 'EHOSTUNREACH']);

function isRefusal(response) {
  if (response instanceof Error) return response.code !== undefined && !NO_SERVER.has(response.code);
  return response.statusCode === 503;
}

module.exports = {OperatorChannel, sendCommand};
