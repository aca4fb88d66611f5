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
    // `taken`: its own ships that the server took, stored or applied, and that no copy that it took since lacked.
    Object.assign(this, {context, code, name, sequence: 0, ships: new Set(), copies: [], own: new Set(), taken: new Set()});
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
    const answer = await this.connection.ask('update_player', {sequence: this.sequence, player: {name: 'pilot', diamond: 500, levelValue: PASSED, data: dataOf(this.ships)}});
    if (answer?.forceUpdate === false) for (const ship of this.ships) if (this.own.has(ship)) this.taken.add(ship);
  }

  // A copy of the server's in place of its own save: what it lacks is given up, as the game shows it.
  take(data, sequence) {
    this.ships = shipsOf(data);
    this.sequence = sequence;
    for (const ship of this.taken) if (!this.ships.has(ship)) this.taken.delete(ship);
  }

  // A change sent as a small update, as a whole upload, or counted and sent with the next upload (`held`).
  async change(ship, {whole, held}) {
    this.ships.add(ship);
    this.own.add(ship);
    if (whole) return this.upload();
    this.sequence++;
    if (held) return;
    this.connection.socket.emit('update_plane', {type: 1, action: 4, index: ship, value: 1, sequence: this.sequence, why: '', where: ''});
    await this.connection.settle();
    if (storedShips(this.context.server, this.code).has(ship)) this.taken.add(ship);
  }

  // Takes the copies that came, each uploaded at once, as the game does.
  async hear() {
    while (this.copies.length > 0) {
      const {player, sequence} = this.copies.shift();
      this.take(player.data, sequence);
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
    if (told.sequence > this.sequence) this.take(told.player.data, told.sequence);
    // Its own save or the copy goes up at once.
    await this.upload();
  }
}

// Two devices A and B that hold the stored save at sequence 3, B's upload. Each step: `A4`/`B4` changes by a
// small update, `A4u`/`B4u` by a whole upload, `A4h`/`B4h` by one that the next upload holds (the ship named
// after its device's change), `hearA`/`hearB` takes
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
  // An upload at a sequence that the other's small updates reached first, since the last whole upload, which the
  // stored save holds: it is refused, and sent the stored copy.
  'A4 hearA B4u hearB',
  // B's change made on the copy of its own upload, which A took: A's upload, its count past B's, replaces it.
  {order: 'B4 hearB A4u hearA', todo: 'a higher count wins over a change that the stored save took since'},
  'B4 A5 B5u hearB',
  'A4 A5 B4u hearB',
  'A4 A5 B4u B5 hearB',
  'A4 B4u killB loginB',
  'A4 B4u killA loginA hearB',
  'A5 B4h B5u hearB hearA',
  'A5 A6 B4h B5h B6u hearB',
  'A5 B4h B5u killB loginB',
  'A5 B4h B5u killA loginA hearB',
  // Killed before it heard, its login takes the stored save.
  'A4u B4u killB loginB',
  'A4u B4 killB loginB',
  'A4u killA B4 killB loginA loginB',
  'A4u B4 killA loginA hearB',
  // Killed after it took the copy, before its upload: its login finds its own newer, and uploads the copy.
  'A4u B4 killB loginB B5',
];

for (const row of ORDERS) {
  const {order, todo} = typeof row === 'string' ? {order: row} : row;
  test(`two devices: ${order}`, {todo}, () =>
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
        const [, action, name, how] = /^(hear|kill|login)?([AB])\d*([uh]?)$/.exec(step);
        const device = devices[name];
        if (action === 'hear') await device.hear();
        else if (action === 'kill') device.kill();
        else if (action === 'login') await device.login();
        else await device.change(ships[name]++, {whole: how === 'u', held: how === 'h'});
      }
      // What the server took stays, but where the device that made it was told that it did not.
      const kept = () => {
        const stored = storedShips(context.server, a.code);
        for (const device of [a, b]) assert.deepEqual(sorted(device.taken).filter((ship) => !stored.has(ship)), [], `${device.name}'s taken ships`);
      };
      kept();
      // Each hears what is left, and logs in again: nothing more moves.
      for (const device of [a, b, a, b]) await device.hear();
      kept();
      for (const device of [a, b]) {
        device.kill();
        await device.login();
      }
      kept();
      const stored = sorted(storedShips(context.server, a.code));
      assert.deepEqual([sorted(a.ships), sorted(b.ships)], [stored, stored], `A and B hold the stored save ${stored}`);
    }, {practice: false}));
}
