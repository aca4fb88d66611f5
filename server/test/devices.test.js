// Two devices of one account, online together or one killed between, each changing its copy of the saved game by
// whole uploads and small updates in every order. Each plays as the game does: it counts a change, takes a copy
// that the server sends with forceUpdate at the sequence told and uploads it at once, and at its login takes the
// copy where it is told a sequence past its own, or uploads where its own is newer. Whatever the order, once both
// have heard all that the server sent, each holds the stored save: no device goes on showing a save that the
// server dropped, to upload it over the other's later.
'use strict';
const assert = require('node:assert/strict');
const {test, withServer} = require('./harness');

const PASSED = 30e15;
// A change unlocks an aircraft of its own (index from 1), which a small update names as the game sends it.
const SHIPS = 12;
const shipsOf = (data) => new Set((JSON.parse(data || '{}').listAirCraft ?? []).flatMap((held, at) => (held ? [at + 1] : [])));
const dataOf = (ships) => JSON.stringify({listAirCraft: Array.from({length: SHIPS}, (_, at) => (ships.has(at + 1) ? 1 : 0))});
const storedShips = (server, code) => shipsOf(JSON.parse(server.accounts.get(code).save).data);
const sorted = (ships) => [...ships].sort((one, other) => one - other);

// A device as its game plays: its count, its copy's ships, and the copies that the server sent it, taken as
// `hear` lets it.
class Device {
  constructor(context, code, name) {
    Object.assign(this, {context, code, name, sequence: 0, ships: new Set(), copies: []});
  }

  async connect(token, connection) {
    this.token = token;
    this.connection = connection ?? (await this.context.connect());
    this.connection.socket.on('update_player', (answer) => {
      if (answer.forceUpdate) this.copies.push(answer);
    });
  }

  // What the game sends as it uploads its whole save.
  async upload() {
    this.sequence++;
    await this.connection.ask('update_player', {sequence: this.sequence, player: {name: 'pilot', diamond: 500, levelValue: PASSED, data: dataOf(this.ships)}});
  }

  // A change sent as a small update, or as a whole upload.
  async change(ship, whole) {
    this.ships.add(ship);
    if (whole) return this.upload();
    this.sequence++;
    this.connection.socket.emit('update_plane', {type: 1, action: 4, index: ship, value: 1, sequence: this.sequence, why: '', where: ''});
    await this.connection.settle();
  }

  // Takes the copies that came, each uploaded at once, as the game does.
  async hear() {
    while (this.copies.length > 0) {
      const {player, sequence} = this.copies.shift();
      this.ships = shipsOf(player.data);
      this.sequence = sequence;
      await this.upload();
    }
  }

  // Killed: what it has not heard is gone, its copy on disk stays.
  kill() {
    this.copies = [];
    this.connection.close();
  }

  async login() {
    await this.connect(this.token);
    const told = await this.connection.ask('validate_token', {token: this.token, code: String(this.code), sequence: this.sequence});
    assert.equal(told.status ?? 0, 0);
    if (told.sequence > this.sequence) {
      this.ships = shipsOf(told.player.data);
      this.sequence = told.sequence;
    }
    // Its own save or the copy goes up at once.
    await this.upload();
  }
}

// Two devices A and B that hold the stored save at sequence 3, B's upload. Each step: `A4`/`B4` changes by a
// small update, `A4u`/`B4u` by a whole upload (the ship named after its device's change), `hearA`/`hearB` takes
// what the server sent, `killA`/`killB` ends the game before it heard and `loginA`/`loginB` starts it again.
const ORDERS = [
  // A logged in last, so that the stored save is the copy that it took and uploaded at once, one past B's.
  // Apart, the later takes the copy of the earlier.
  'A4u hearA hearB B4u hearB',
  'A4 hearA B4 hearB',
  'A4u hearA B4 hearB',
  // At one sequence, the later one is refused or dropped: it is sent the stored copy, which it takes.
  'A4u B4u hearA hearB',
  'A4u B4 hearA hearB',
  'A4u B4 B5 hearB',
  'A4u B4 B5u hearB',
  'A4u B4 B5 B6u hearB',
  'B4u A4 hearA hearB',
  'B4u A4 A5u hearA',
  // Killed before it heard, its login takes the stored save.
  'A4u B4u killB loginB',
  'A4u B4 killB loginB',
  'A4u killA B4 killB loginA loginB',
  'A4u B4 killA loginA hearB',
  // Killed after it took the copy, before its upload: its login finds its own newer, and uploads the copy.
  'A4u B4 killB loginB B5',
];

for (const order of ORDERS) {
  test(`two devices: ${order}`, () =>
    withServer(async (context) => {
      const first = await context.register('device-a');
      const a = new Device(context, first.code, 'A');
      await a.connect(first.token, first);
      const b = new Device(context, first.code, 'B');
      const found = await (await context.connect()).ask('validate_device_id', {deviceId: 'device-a'});
      await b.connect(found.token);
      await b.login();
      b.sequence = 2;
      await b.upload();
      a.sequence = b.sequence;
      assert.equal(context.server.accounts.get(a.code).sequence, 3);
      await a.login();

      const devices = {A: a, B: b};
      const ships = {A: 1, B: 7};
      for (const step of order.split(' ')) {
        const [, action, name, whole] = /^(hear|kill|login)?([AB])\d*(u?)$/.exec(step);
        const device = devices[name];
        if (action === 'hear') await device.hear();
        else if (action === 'kill') device.kill();
        else if (action === 'login') await device.login();
        else await device.change(ships[name]++, whole === 'u');
      }
      // Each hears what is left, and logs in again: nothing more moves.
      for (const device of [a, b, a, b]) await device.hear();
      for (const device of [a, b]) {
        device.kill();
        await device.login();
      }
      const stored = sorted(storedShips(context.server, a.code));
      assert.deepEqual([sorted(a.ships), sorted(b.ships)], [stored, stored], `A and B hold the stored save ${stored}`);
    }, {practice: false}));
}
