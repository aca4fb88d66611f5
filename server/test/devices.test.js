// Two devices of one account, online together or one killed between, each changing its copy of the saved game by
// whole uploads and small updates in every order. Each plays as the game does: it counts a change, takes a copy
// that the server sends with forceUpdate at the sequence told and uploads it at once, and at its login takes the
// copy where it is told a sequence past its own, or uploads where its own is newer. Whatever the order, once both
// have heard all that the server sent, each holds the stored save: no device goes on showing a save that the
// server dropped, to upload it over the other's later.
'use strict';
const assert = require('node:assert/strict');
const {moveCalendar, test, withServer} = require('./harness');

const PASSED = 30e15;
// A change unlocks an aircraft of its own (index from 1), which a small update names as the game sends it.
const SHIPS = 16;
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
    this.lastUpload = {sequence: this.sequence, player: {name: 'pilot', diamond: 500, levelValue: PASSED, data: dataOf(this.ships)}};
    const answer = await this.send(this.lastUpload);
    if (this.keeping) assert.equal(answer.forceUpdate, false, `the saved game that ${this.name} kept goes up`);
    this.keeping = false;
    return answer;
  }

  // `upload` sent, or sent again as a replay would.
  async send(upload) {
    const answer = await this.connection.ask('update_player', upload);
    if (answer?.forceUpdate === false) for (const ship of shipsOf(upload.player.data)) if (this.own.has(ship)) this.taken.add(ship);
    return answer;
  }

  // A copy of the server's in place of its own save: what it lacks is given up, as the game shows it.
  take(data, sequence) {
    this.ships = shipsOf(data);
    this.sequence = sequence;
    for (const ship of this.taken) if (!this.ships.has(ship)) this.taken.delete(ship);
  }

  // A change sent as a small update, as a whole upload, or counted and sent with the next upload (`held`).
  async change(ship, {whole, held, unnamed}) {
    this.ships.add(ship);
    this.own.add(ship);
    if (whole) return this.upload();
    this.sequence++;
    if (held) return;
    // An older game names no sequence.
    const sequence = unnamed ? undefined : this.sequence;
    this.connection.socket.emit('update_plane', {type: 1, action: 4, index: ship, value: 1, sequence, why: '', where: ''});
    await this.connection.settle();
    if (storedShips(this.context.server, this.code).has(ship)) this.taken.add(ship);
  }

  // Takes the copies that came, each uploaded at once, as the game does.
  async hear() {
    if (this.opened) {
      this.opened = false;
      await this.upload();
    }
    while (this.copies.length > 0) {
      const {player, sequence} = this.copies.shift();
      this.take(player.data, sequence);
      await this.upload();
    }
  }

  // Killed: what it has not heard is gone, its copy on disk stays.
  kill() {
    this.copies = [];
    this.opened = false;
    this.connection.close();
  }

  // `open`: its upload after the login waits for its next `hear`, as a slow game's does.
  async login({again, open} = {}) {
    if (!again) await this.connect(this.token);
    const told = await this.connection.ask('validate_token', {token: this.token, code: String(this.code), sequence: this.sequence});
    assert.equal(told.status ?? 0, 0);
    if (told.sequence > this.sequence) this.take(told.player.data, told.sequence);
    // Its own save or the copy goes up at once.
    if (open) this.opened = true;
    else await this.upload();
  }

  // Its game, on another account of its own, signs in to the social account that this account is linked to, and
  // keeps its own saved game or takes the account's, as the game decides by the two counts; its next upload
  // brings the one that it holds.
  // `killed`: before that upload.
  async signIn(social, {keep, killed}) {
    const signedIn = await this.connection.ask('social_sign_in', social);
    const found = await this.connection.ask('validate_facebook_id', {facebookId: signedIn.user.id, facebookToken: signedIn.socialToken});
    // Played on its own account as far as the account's by its count, or a fresh game.
    this.sequence = keep ? found.sequence : 0;
    if (!keep) this.take(found.player.data, found.sequence);
    const link = {facebookId: signedIn.user.id, facebookToken: signedIn.socialToken, name: social.name, deviceId: 'device-d'};
    const moved = await this.connection.ask('facebook_connect', {...link, dataSyncType: keep ? 1 : 2});
    assert.equal(moved.player.code, String(this.code));
    this.token = moved.token;
    this.keeping = keep;
    if (killed) this.kill();
    else await this.upload();
  }
}

// Two devices A and B that hold the stored save at sequence 3, B's upload. Each step: `A4`/`B4` changes by a
// small update, `A4u`/`B4u` by a whole upload, `A4h`/`B4h` by one that the next upload holds (the ship named
// after its device's change), `hearA`/`hearB` takes
// what the server sent, `killA`/`killB` ends the game before it heard and `loginA`/`loginB` starts it again;
// `openB` logs in and uploads at B's next `hearB`, `swapB` signs in to another account and back on one connection,
// `replayB` sends B's last upload again, `B4o` is a small update that names no sequence, as an older game's,
// `backupB` and `restoreB` keep B's saved game and put it back as the game starts again, `restart` restarts the server and `day` moves the calendar a day on. A row that names C has a third device,
// which logged in after A. D's game plays another account of its own until `keepD` or `takeD` signs it in to the
// social account that this one is linked to, keeping its own saved game or taking the account's; `keptD` keeps
// it and is killed before its upload.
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
  // The stored save changed by the other after the copy that a small update was answered with was sent: the
  // upload of that copy lacks it.
  'A4u B4 A5 hearB',
  'A4u B4 A5u hearB',
  'A4u B4 A5 A6u hearB',
  'A4u B4 A5 killB loginB',
  'A4u B4 A5u killB loginB',
  'A4u B4 A5 hearB killB loginB',
  'A4u B4 A5 restart loginB loginA hearB',
  'A4u B4 A5 swapB hearB',
  'A4u B4 A5 day hearB',
  'A4u B4 A5 replayA hearB',
  'A4u B4 C5 hearB hearC',
  'A4u B4 A5 C4 hearB hearC',
  // Another's change between a login's copy and its upload.
  'A4u B4 killB openB A5 hearB',
  'A4u B4 killB openB A5u hearB',
  'A4u killB openB A5 hearB',
  'A4u B4u killB openB A5 hearB',
  'A4 killB openB A5 hearB',
  // Signed in to another account and back between the tie and its answer.
  'A4u B4 swapB hearB',
  'A4u B4u swapB hearB',
  'A4u swapB B4 hearB',
  'B4u swapA A4 hearA',
  'A4 swapB B4u hearB',
  // A saved game put back from a backup, older than the stored one or as high a count by its changes since.
  'backupB A4u hearA restoreB',
  'backupB B4 B5 A4 restoreB hearA',
  'backupB B4u A4 hearA restoreB B5 hearB',
  'backupA A4 A5 A6u B4 hearB restoreA A5 A6 hearA',
  'backupB A4u B4 hearB restoreB B5 hearB',
  'backupA A4u B4 A5 restoreA hearB',
  // A restarted server keeps nothing of the connections: each logs in again.
  'A4u restart loginB B4 hearB loginA',
  'A4u B4 restart loginA loginB hearB',
  'A4u B4 hearB restart loginB loginA B5 hearB',
  'B4 hearB restart loginA loginB A4 hearA',
  'A4 B4u restart loginB loginA hearB',
  'A5 B4h B5u restart loginA loginB hearA',
  'restart loginB loginA B4 hearB',
  // Replayed as a lost answer's request is.
  'A4u replayA B4 hearA hearB',
  'A4u B4u replayB hearA hearB',
  'A4u B4 hearB replayB hearB',
  'B4u replayA A4 hearA',
  // A small update without a sequence, as an older game sends it.
  'A4u B4o hearB',
  'A4u B4o B5 hearB',
  'B4o A4u hearA hearB',
  'B4o A4u killB loginB',
  // The day turns between.
  'A4u day B4 hearB',
  'A4u B4 day hearB',
  'A4 day B4u hearB',
  // Three devices: C logged in last.
  'C4u A4 hearA B4 hearB',
  'A4u B4u C4u hearA hearB hearC',
  'A4u B4 C4 hearB hearC',
  'C4 hearC A4u hearA B4 hearB',
  'A4u killC B4 loginC hearB',
  {order: 'A4 B4u C4u hearB hearC', todo: 'a higher count wins over a change that the stored save took since'},
  'A4u B4 killB C4 loginB hearC',
  // A game that signs in to this account and keeps its own saved game replaces the stored save by choice, with
  // the changes that the others' small updates made since the last whole upload, which it never had: they take
  // its save. One that takes the account's save holds them.
  'keepD hearA hearB',
  'A4 keepD hearA hearB',
  'A4 A5 keepD hearA',
  'A4u B4 keepD hearB hearA',
  'A4 keepD A5 hearA',
  'A4 keepD B4 hearB',
  'A4 keepD D5 hearA',
  'A4 keepD killD loginD hearA',
  'A4 keepD killA loginA',
  'A4 B4 keepD killA killB loginB loginA',
  'A4 keepD restart loginD loginA loginB',
  // Killed before the upload that brings it: its next start uploads it.
  'A4 keptD loginD hearA',
  'A4 A5 keptD loginD loginA',
  'A4 keptD killA loginD loginA',
  'A4 takeD hearD hearA',
  'A4 A5 takeD hearD',
  'A4u B4 takeD hearB hearD',
  'A4 takeD D5 hearA',
  'A4 takeD killD loginD hearA',
  'A4 takeD killA loginA hearD',
  'A4 B4 takeD killA killB loginB loginA',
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
      const ships = {A: 1, B: 7, C: 11, D: 14};
      const social = {name: 'Pilot', password: 'a-password'};
      const other = await context.register('device-other');
      if (order.includes('C')) {
        devices.C = new Device(context, first.code, 'C');
        const foundC = await (await context.connect()).ask('validate_device_id', {deviceId: 'device-a'});
        await devices.C.connect(foundC.token);
        await devices.C.login();
      }
      if (order.includes('D')) {
        // The social account, linked to this account by a game of its own.
        const linker = await context.connect();
        await linker.ask('validate_device_id', {deviceId: 'device-a'});
        const {user, socialToken} = await linker.ask('social_sign_up', social);
        const linked = await linker.ask('facebook_connect', {facebookId: user.id, facebookToken: socialToken, dataSyncType: 1, name: social.name, deviceId: ''});
        assert.equal(linked.player.facebookId, user.id);
        const own = await context.register('device-d');
        devices.D = new Device(context, first.code, 'D');
        await devices.D.connect(own.token, own);
        devices.D.ships.add(ships.D);
        devices.D.own.add(ships.D++);
      }
      const everyone = Object.values(devices);
      for (const step of order.split(' ')) {
        if (step === 'restart') {
          for (const device of everyone) device.kill();
          context.server = await context.restart();
          continue;
        }
        if (step === 'day') {
          moveCalendar(context.server, 24 * 3600);
          continue;
        }
        const [, action, name, how] = /^(hear|kill|login|open|replay|swap|backup|restore|keep|kept|take)?([ABCD])\d*([uho]?)$/.exec(step);
        const device = devices[name];
        if (action === 'keep' || action === 'kept') {
          // Its saved game goes up to the account in place of the stored one, and the others' changes that it
          // lacks are given up with it.
          await device.signIn(social, {keep: true, killed: action === 'kept'});
          for (const each of everyone) for (const ship of each.taken) if (!device.ships.has(ship)) each.taken.delete(ship);
        } else if (action === 'take') await device.signIn(social, {keep: false});
        else if (action === 'hear') await device.hear();
        else if (action === 'kill') device.kill();
        else if (action === 'login' || action === 'open') await device.login({open: action === 'open'});
        else if (action === 'replay') await device.send(device.lastUpload);
        else if (action === 'backup') device.backup = {ships: new Set(device.ships), sequence: device.sequence};
        else if (action === 'restore') {
          // Its saved game put back from the backup, and the game started again.
          device.kill();
          Object.assign(device, {ships: new Set(device.backup.ships), sequence: device.backup.sequence});
          await device.login();
        }
        else if (action === 'swap') {
          // Signed in to another account and back on one connection, its own save kept for this one.
          assert.equal((await device.connection.ask('validate_token', {token: other.token, code: String(other.code), sequence: 1})).status ?? 0, 0);
          await device.login({again: true});
        } else await device.change(ships[name]++, {whole: how === 'u', held: how === 'h', unnamed: how === 'o'});
      }
      // What the server took stays, but where the device that made it was told that it did not.
      const kept = () => {
        const stored = storedShips(context.server, a.code);
        for (const device of everyone) assert.deepEqual(sorted(device.taken).filter((ship) => !stored.has(ship)), [], `${device.name}'s taken ships`);
      };
      kept();
      // Each hears what is left, and logs in again: nothing more moves.
      for (const device of [...everyone, ...everyone]) await device.hear();
      kept();
      for (const device of everyone) {
        device.kill();
        await device.login();
      }
      kept();
      const stored = sorted(storedShips(context.server, a.code));
      assert.deepEqual(everyone.map((device) => sorted(device.ships)), everyone.map(() => stored), `every device holds the stored save ${stored}`);
    }, {practice: false}));
}
