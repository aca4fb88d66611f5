'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const espree = require('espree');
const {TABLES} = require('../lib/languages');
const {test, withServer} = require('./harness');

const SPANISH = 'Este código de regalo ha caducado.';
const ENGLISH = 'This gift code has expired.';

test("a refusal reaches each player in his game's language, and in the one he picks as he plays", () =>
  withServer(async ({register, operator}) => {
    await operator('calendar', {text: '2030-01-01T12:00:00'});
    await operator('giftcode', {text: 'OLD2029', item: ['2:10'], uses: '10', until: '2030-01-01T06:00:00'});
    const refusal = async (player) => (await player.ask('giftcode', {giftcode: 'OLD2029', action: 'check'})).message;
    const cases = [
      ['a Spanish game', {language_alpha2: 'ES'}, [], SPANISH],
      ['an English game', {language_alpha2: 'GB-ENG'}, [], ENGLISH],
      ['a game that names no language', undefined, [], ENGLISH],
      ['an English game that picks Spanish', {language_alpha2: 'GB-ENG'}, ['ES'], SPANISH],
      ['a Spanish game that picks English', {language_alpha2: 'ES'}, ['GB-ENG'], ENGLISH],
      ['a language that the server has no words in', {language_alpha2: 'ES'}, ['VN'], ENGLISH],
    ];
    for (const [name, query, picked, expected] of cases) {
      const player = await register(`device-${name}`, query);
      for (const language of picked) player.socket.emit('change_language', {language, clientTime: 0});
      await player.settle();
      assert.equal(await refusal(player), expected, name);
    }
  }));

test("a letter of the server's own reads in each reader's language, with its names as they are", () =>
  withServer(async ({register, operator}) => {
    const [spanish, english, master] = [await register('device-es', {language_alpha2: 'ES'}), await register('device-en'), await register('device-m')];
    await master.upload(1, {name: 'Bo', diamond: 500, levelValue: 30e15});
    await master.ask('clan_create', {name: 'Los Lobos', avatar: 3, type: 0, requiredLevel: 0});
    await operator('mail', {text: 'Hello', to: spanish.code});
    for (const reader of [spanish, english]) await master.ask('clan_invitation', {member: reader.code});
    const letters = async (player) => (await player.ask('korvane_mail', {})).listMailbox.map(({message}) => message);
    assert.deepEqual(await letters(spanish), ['Bo te invita al clan Los Lobos.', 'Hello']);
    assert.deepEqual(await letters(english), ['Bo invites you to the clan Los Lobos.']);
    // The same kept letters, read again after the reader picks another language.
    spanish.socket.emit('change_language', {language: 'GB-ENG', clientTime: 0});
    assert.deepEqual(await letters(spanish), ['Bo invites you to the clan Los Lobos.', 'Hello']);
    // And in every language that the game reads, so that a game that stored a letter in one language shows it
    // in another that its player picks later; a player's own words read alike in all.
    const wordings = async (player) => (await player.ask('korvane_mail', {})).listMailbox.map((letter) => letter.wordings);
    const invitation = [{language: 'en', message: 'Bo invites you to the clan Los Lobos.'}, {language: 'es', message: 'Bo te invita al clan Los Lobos.'}];
    assert.deepEqual(await wordings(spanish), [invitation, undefined]);
    assert.deepEqual(await wordings(english), [invitation]);
  }, {practice: false}));

// A pilot who has chosen no name is named by his ID, as the game names him: his invitation read " invites you to
// the clan Los Lobos.", in English to every reader, since the table's words need a name before them.
test("a nameless master's invitation names him by his ID, in each reader's language", () =>
  withServer(async ({register}) => {
    const [spanish, english, master] = [await register('device-es', {language_alpha2: 'ES'}), await register('device-en'), await register('device-m')];
    await master.upload(1, {diamond: 500, levelValue: 30e15});
    await master.ask('clan_create', {name: 'Los Lobos', avatar: 3, type: 0, requiredLevel: 0});
    for (const reader of [spanish, english]) await master.ask('clan_invitation', {member: reader.code});
    const letters = async (player) => (await player.ask('korvane_mail', {})).listMailbox.map(({message}) => message);
    assert.deepEqual(await letters(spanish), [`${master.code} te invita al clan Los Lobos.`]);
    assert.deepEqual(await letters(english), [`${master.code} invites you to the clan Los Lobos.`]);
  }, {practice: false}));

// The names in a letter are the players' own: one of the most characters, one that reads as the letter's own
// words or marks, and a clan's as long, stand in the letter as they are, in each reader's language.
test("an invitation keeps the names in it as they are, however they read, in each reader's language", () =>
  withServer(async ({register}) => {
    const cases = [
      ['ẄWẄWẄWẄWẄWẄWẄWẄWẄWẄW', 'ẄWẄWẄWẄWẄWẄWẄWẄWẄWẄW'],
      ['$& $1 {} (.+?)', 'te invita al clan $`'],
      ['Bo invites you to', 'the clan X.'],
    ];
    for (const [at, [inviter, clan]] of cases.entries()) {
      const [spanish, english, master] = [await register(`es-${at}`, {language_alpha2: 'ES'}), await register(`en-${at}`), await register(`m-${at}`)];
      await master.upload(1, {name: inviter, diamond: 500, levelValue: 30e15});
      assert.equal((await master.ask('clan_create', {name: clan, avatar: 3, type: 0, requiredLevel: 0})).status, 0, clan);
      for (const reader of [spanish, english]) await master.ask('clan_invitation', {member: reader.code});
      const letter = async (player) => (await player.ask('korvane_mail', {})).listMailbox.map(({message}) => message);
      assert.deepEqual(await letter(spanish), [`${inviter} te invita al clan ${clan}.`], inviter);
      assert.deepEqual(await letter(english), [`${inviter} invites you to the clan ${clan}.`], inviter);
    }
  }, {practice: false}));

// A leader's team mail puts the clan's name before the letter's words, so the table holds each letter whole,
// behind a "{}: " of its own, which no search of the sentences finds.
test("every letter of team mail reads in its reader's language, after the clan's name as it is", () =>
  withServer(async ({register}) => {
    const [master, reader] = [await register('device-m'), await register('device-es', {language_alpha2: 'ES'})];
    await master.upload(1, {name: 'Bo', diamond: 500, levelValue: 30e15});
    const {info} = await master.ask('clan_create', {name: 'Los Lobos', avatar: 3, type: 0, requiredLevel: 0});
    await reader.ask('clan_join_request', {id: info.id});
    await master.ask('clan_confirm_join_request', {action: 0, code: reader.code});
    // Each letter that there is: the types from 1 up to the first that the server has no letter of.
    let sent = 0;
    while ((await master.ask('clan_mail_notify', {type: sent + 1, members: [reader.code]})).status === 0) sent += 1;
    assert.ok(sent > 1, `only ${sent} letters were sent: the search for them has lost its way`);
    const letters = async () => (await reader.ask('korvane_mail', {})).listMailbox.map(({message}) => message);
    const spanish = await letters();
    reader.socket.emit('change_language', {language: 'GB-ENG', clientTime: 0});
    const english = await letters();
    assert.equal(spanish.length, sent);
    for (const [at, letter] of spanish.entries()) {
      assert.ok(letter.startsWith('Los Lobos: '), letter);
      assert.notEqual(letter, english[at], 'a letter in English to a Spanish game');
    }
  }, {practice: false}));

// Every sentence that the features write, and every message's words, are a player's to read (the operator's
// and the log's are words of another kind, written in lower case or thrown), so each needs its words in every
// language of the game.
const SENTENCE = /^(?:[A-Z]|\{\}).* .*[.!?]$/s;
const SQL = /^(?:SELECT|INSERT|UPDATE|DELETE|CREATE|WITH|PRAGMA|REPLACE|ALTER|DROP)\b/;
const notForPlayers = (node) =>
  (node.type === 'NewExpression' && /Error$|^BadRequest$/.test(node.callee.name ?? '')) ||
  (node.type === 'CallExpression' && (node.callee.property?.name === 'log' || node.callee.object?.name === 'console'));

// A message's words reach the player whatever their shape, a sentence or not; the wire's own "Success" and
// "Error" are statuses, which the game shows in its own words, and a message of parts alone ("{}: {}") has no
// words of its own.
const WIRE_WORDS = new Set(['Success', 'Error']);
const HAS_WORDS = /\p{L}/u;
const isMessage = (node, outer) => {
  const parent = outer.at(-1);
  return parent?.type === 'Property' && parent.value === node && (parent.key.name ?? parent.key.value) === 'message';
};

function sentencesIn(file) {
  const found = [];
  const visit = (node, outer) => {
    if (node === null || typeof node?.type !== 'string') return;
    const text = node.type === 'Literal' && typeof node.value === 'string' ? node.value
      : node.type === 'TemplateLiteral' ? node.quasis.map((quasi) => quasi.value.cooked).join('{}') : undefined;
    const forPlayers = text !== undefined && !outer.some(notForPlayers) &&
      ((SENTENCE.test(text) && !SQL.test(text)) || (isMessage(node, outer) && HAS_WORDS.test(text) && !WIRE_WORDS.has(text)));
    if (forPlayers) found.push({text, line: node.loc.start.line});
    for (const [key, value] of Object.entries(node)) {
      if (key === 'loc' || key === 'range') continue;
      for (const child of [value].flat()) visit(child, [...outer, node]);
    }
  };
  visit(espree.parse(fs.readFileSync(file, 'utf8'), {ecmaVersion: 'latest', sourceType: 'script', loc: true}), []);
  return found;
}

test("every sentence that the server writes for a player has its words in each of the game's languages", () => {
  const root = path.join(__dirname, '..');
  const sources = (folder) => fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) => {
    const full = path.join(folder, entry.name);
    return entry.isDirectory() ? sources(full) : entry.name.endsWith('.js') ? [full] : [];
  });
  const sentences = [...sources(path.join(root, 'features')), ...sources(path.join(root, 'lib'))]
    .flatMap((file) => sentencesIn(file).map((found) => ({...found, file: path.relative(root, file)})));
  assert.ok(sentences.length > 100, `only ${sentences.length} sentences found: the search has lost its way`);
  for (const [language, table] of TABLES) {
    const missing = sentences.filter(({text}) => !table.has(text)).map(({text, file, line}) => `${file}:${line} ${text}`);
    assert.deepEqual(missing, [], `sentences without their words in "${language}"`);
  }
});
