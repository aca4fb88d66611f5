'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const http = require('node:http');
const {test, withServer} = require('./harness');

function get(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (response) => {
      let body = '';
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => resolve({status: response.statusCode, body}));
    }).on('error', reject);
  });
}

test('the match waves are served once published, the newest version first, until they are taken back', () =>
  withServer(async ({url, folder, operator}) => {
    assert.equal((await get(`${url}/pvpversion`)).status, 404);
    const file = path.join(folder, 'waves.yaml');
    fs.writeFileSync(file, 'a: {extends: pvp/waves/duel1}\n');
    await operator('pvp-waves', {text: file, version: '10000'});
    fs.writeFileSync(file, 'b: {extends: pvp/waves/duel2}\n');
    await operator('pvp-waves', {text: file, version: '12000'});
    assert.deepEqual(await get(`${url}/pvpversion`), {status: 200, body: '12000\n'});
    assert.equal((await get(`${url}/pvpdata`)).body, 'b: {extends: pvp/waves/duel2}\n');
    await assert.rejects(operator('pvp-waves', {text: file, version: 'soon'}));
    await operator('pvp-waves', {text: 'off'});
    assert.equal((await get(`${url}/pvpdata`)).status, 404);
  }));

test('the 1v1 season ends with the month, in the seconds left that the connection and the modes hub both tell', () =>
  withServer(async ({connect, operator}) => {
    await operator('calendar', {text: '2030-01-31T23:00:00'});
    const player = await connect();
    const {pvpSessionEndTime} = player.last('client_config');
    await player.ask('get_token', {deviceId: 'device-season'});
    const {timeEndSession} = await player.ask('can_play_pvp', {});
    assert.ok(timeEndSession > 3590 && timeEndSession <= 3600, `${timeEndSession} seconds`);
    assert.ok(pvpSessionEndTime > 3590 && pvpSessionEndTime <= 3600, `${pvpSessionEndTime} seconds`);
  }));
