'use strict';
const assert = require('node:assert/strict');
const {test} = require('./harness');
const Database = require('better-sqlite3');
const {Accounts} = require('../lib/accounts');
const {parseJson} = require('../lib/wire');

test("a list of entries kept written is written again in a new period of what a profile counts", () => {
  const db = new Database(':memory:');
  try {
    const accounts = new Accounts(db, {now: () => 0});
    let week = 1;
    // Nothing but the period marks the change: no feature says that the profile changed.
    accounts.extendProfile(() => ({week}), {ranked: false, period: () => week});
    const code = accounts.create('ES');
    const weeksIn = (list) => JSON.parse(list.json.json).map((entry) => entry.week);
    const kept = accounts.entryList([code], () => ({}));
    assert.deepEqual(weeksIn(kept), [1]);
    assert.equal(accounts.entryList([code], () => ({}), kept), kept);
    week = 2;
    assert.deepEqual(weeksIn(accounts.entryList([code], () => ({}), kept)), [2]);
  } finally {
    db.close();
  }
});

test('a list of entries kept written is written again once one of its players changes, however he changed', () => {
  const db = new Database(':memory:');
  try {
    const accounts = new Accounts(db, {now: () => 0});
    let medal = 0;
    accounts.extendProfile(() => ({medal}), {ranked: false});
    const [first, second] = [accounts.create('ES'), accounts.create('ES')];
    const shownIn = (list) => JSON.parse(list.json.json).map(({name, medal: shown}) => `${name} ${shown}`);
    const changes = [
      ['a write of his row', () => accounts.update(second, {name: 'Renamed'}), [' 0', 'Renamed 0']],
      ['a feature that says so', () => ((medal = 1), accounts.changed(first)), [' 1', 'Renamed 0']],
      ['a feature that says so of everyone', () => ((medal = 2), accounts.changed()), [' 2', 'Renamed 2']],
      ['an undone transaction', () => ((medal = 3), accounts.forgetAll()), [' 3', 'Renamed 3']],
    ];
    let kept = accounts.entryList([first, second], () => ({}));
    for (const [name, change, shown] of changes) {
      change();
      const list = accounts.entryList([first, second], () => ({}), kept);
      assert.notEqual(list, kept, name);
      assert.deepEqual(shownIn(list), shown, name);
      assert.equal(accounts.entryList([first, second], () => ({}), list), list, `${name}: the list made again stands`);
      kept = list;
    }
  } finally {
    db.close();
  }
});

test('an edit of the saved game that others never see keeps the lists that show its player, and one that they see makes them anew', () => {
  const db = new Database(':memory:');
  try {
    const accounts = new Accounts(db, {now: () => 0});
    const code = accounts.create('ES');
    const data = {listSpaceShipCard: [5, 5], listAirCraft: [1, 0]};
    accounts.update(code, {save: JSON.stringify({name: 'Ana', data: JSON.stringify(data)})});
    const stored = () => JSON.parse(JSON.parse(accounts.get(code).save).data);
    const cardsOf = (text) => JSON.parse(text).listSpaceShipCard;
    const edits = [
      ['a card given', (save) => void (save.listSpaceShipCard[0] -= 1), {listSpaceShipCard: [4, 5], listAirCraft: [1, 0]}, true],
      ['a ship bought', (save) => void (save.listAirCraft[1] = 1), {listSpaceShipCard: [4, 5], listAirCraft: [1, 1]}, false],
      ['an edit refused', () => false, {listSpaceShipCard: [4, 5], listAirCraft: [1, 1]}, true],
    ];
    let kept = accounts.entryList([code], () => ({}));
    for (const [name, edit, after, stands] of edits) {
      assert.deepEqual(accounts.fromSavedGame(code, 'cards', cardsOf), stored().listSpaceShipCard, `${name}: before`);
      accounts.editUnseenSave(code, edit);
      assert.deepEqual(stored(), after, name);
      // What the account keeps of the saved game is the stored one, and what is made of it is made again.
      assert.deepEqual(JSON.parse(accounts.savedGame(code)), after, name);
      assert.deepEqual(accounts.fromSavedGame(code, 'cards', cardsOf), after.listSpaceShipCard, name);
      const list = accounts.entryList([code], () => ({}), kept);
      assert.equal(list === kept, stands, `${name}: the list stands`);
      kept = list;
    }
  } finally {
    db.close();
  }
});

// A count changed where it stands in the stored text leaves the saved game as the edit of the whole save would,
// written in any way that JSON allows, and refuses what it would refuse; the lists that show its player stand.
test('a count of the saved game that others never see changes as an edit of the whole save would change it', () => {
  const db = new Database(':memory:');
  try {
    const accounts = new Accounts(db, {now: () => 0});
    const edit = (data) => {
      const list = data.listWingCard;
      if (!Array.isArray(list) || !Number.isInteger(list[1]) || list[1] < 1) return false;
      list[1] -= 1;
    };
    // [what, the saved game's text, the upload's other fields]
    const cases = [
      ['plain', '{"listWingCard":[4,2,0],"gold":10}'],
      ['spaces and lines', ' {\n "gold" : 1 ,\t"listWingCard" : [ 4 , 2 ] } '],
      ['the name and brackets within texts', '{"note":"\\"listWingCard\\":[9,9]","a":"[{\\\\","listWingCard":[0,3]}'],
      ['the name within a nested record', '{"more":{"listWingCard":[7,7]},"listWingCard":[1,1]}'],
      ['nested lists before the count', '{"listWingCard":[[1,[2]],5,{"x":[1]}]}'],
      ['the name twice', '{"listWingCard":[1,1],"listWingCard":[1,0]}'],
      ['the name written with an escape', '{"list\\u0057ingCard":[1,1],"listWingCard":[1,2]}'],
      ['no such count', '{"listWingCard":[3]}'],
      ['none left', '{"listWingCard":[3,0]}'],
      ['not an integer', '{"listWingCard":[3,1.5]}'],
      ['an integer written as a fraction', '{"listWingCard":[3,2.0]}'],
      ['a count past a double', '{"listWingCard":[3,12345678901234567]}'],
      ['no list', '{"listWingCard":"2"}'],
      ['a list, not a record', '[1,2]'],
      ['no saved game', ''],
      ['one that does not read', '{"listWingCard":[1,2]'],
    ].flatMap(([what, data]) => [
      [what, {data}],
      [`${what}, among other fields`, {name: 'Ana', data, sequence: 3, more: {data: 'no'}}],
    ]);
    for (const [what, upload] of cases) {
      const [one, other] = [accounts.create('ES'), accounts.create('ES')];
      for (const code of [one, other]) accounts.update(code, {save: JSON.stringify(upload)});
      const kept = accounts.entryList([one], () => ({}));
      const changed = accounts.addToUnseenCount(one, 'listWingCard', 1, -1);
      assert.equal(changed, accounts.editUnseenSave(other, edit), what);
      const stored = (code) => JSON.parse(accounts.get(code).save);
      const {data, ...rest} = stored(one);
      const {data: otherData, ...otherRest} = stored(other);
      assert.deepEqual(rest, otherRest, what);
      const read = (text) => {
        try {
          return parseJson(text);
        } catch {
          return text;
        }
      };
      assert.deepEqual(read(data), read(otherData), what);
      assert.equal(accounts.savedGame(one), data, what);
      assert.equal(accounts.entryList([one], () => ({}), kept), kept, `${what}: the list stands`);
    }
  } finally {
    db.close();
  }
});

// A list made again takes the kept entries that stand wherever they stood, and makes the others anew: those of
// players who changed, and those whose own fields (their place) changed.
test('a list of entries kept written stands only for the same players, and one made again shows each as he stands', () => {
  const db = new Database(':memory:');
  try {
    const accounts = new Accounts(db, {now: () => 0});
    const [first, second, third] = [accounts.create('ES'), accounts.create('ES'), accounts.create('ES')];
    const shownIn = (list) => JSON.parse(list.json.json).map((entry) => [Number(entry.code), entry.name, entry.ranking]);
    const byPlace = (code, at) => ({ranking: at + 1});
    const byCode = (code) => ({ranking: code});
    // [what, the list's players, its fields, a change before it is made again]
    const cases = [
      ['fewer players', [first], byPlace],
      ['the same in another order', [second, first], byPlace],
      ['one twice', [first, second, first], byPlace],
      ['the same in another order, each with his own fields', [second, first], byCode],
      ['one renamed among them', [third, first, second], byCode, () => accounts.update(first, {name: 'Renamed'})],
      ['one with no account', [first, 99], byCode],
    ];
    for (const fieldsOf of [byPlace, byCode]) {
      for (const [what, codes, fields, change] of cases.filter((row) => row[2] === fieldsOf)) {
        const kept = accounts.entryList([first, second, third], fieldsOf);
        change?.();
        const list = accounts.entryList(codes, fieldsOf, kept);
        const fresh = accounts.entryList(codes, fieldsOf);
        assert.deepEqual(shownIn(list), shownIn(fresh), what);
        assert.deepEqual(shownIn(list).map(([code]) => code), codes.filter((code) => code !== 99), what);
      }
    }
    assert.equal(accounts.nameOf(first), 'Renamed');
  } finally {
    db.close();
  }
});

test("a saved game's field named __proto__ stays a field of the profile, never its prototype", () => {
  const db = new Database(':memory:');
  try {
    const accounts = new Accounts(db, {now: () => 0});
    const code = accounts.create('ES');
    accounts.update(code, {save: '{"name": "Ana", "data": "{}", "__proto__": {"status": 1}}'});
    const profile = accounts.profile(code);
    assert.equal(Object.getPrototypeOf(profile), Object.prototype);
    assert.equal(profile.status, undefined);
    assert.deepEqual(Object.getOwnPropertyDescriptor(profile, '__proto__').value, {status: 1});
  } finally {
    db.close();
  }
});

// The accounts kept read are bounded in the bytes of their saved games too, not in their count alone: a save may
// be 256 KiB, and as many of the largest as the count keeps would hold gigabytes of the heap. Forty of them read,
// past a bound of a megabyte, leave the heap within a few.
test('the accounts kept read hold their saved games within a bound of bytes', async () => {
  const v8 = require('node:v8');
  const vm = require('node:vm');
  v8.setFlagsFromString('--expose-gc');
  const collect = vm.runInNewContext('gc');
  const heap = async () => {
    collect();
    await new Promise((resolve) => setImmediate(resolve));
    collect();
    return process.memoryUsage().heapUsed;
  };
  const MIB = 1024 * 1024;
  const db = new Database(':memory:');
  try {
    const accounts = new Accounts(db, {now: () => 0}, undefined, {readBytesKept: MIB});
    const codes = Array.from({length: 40}, (_, at) => {
      const code = accounts.create('ES');
      accounts.update(code, {save: JSON.stringify({data: `${at} `.padEnd(256 * 1024, 'x')})});
      return code;
    });
    const before = await heap();
    codes.forEach((code, at) => assert.ok(accounts.savedGame(code).startsWith(`${at} x`)));
    const grown = (await heap()) - before;
    assert.ok(grown < 4 * MIB, `${(grown / MIB).toFixed(1)} MiB more held for ${codes.length} accounts read`);
  } finally {
    db.close();
  }
});
