// The shapes of requests. A shape is a function that takes a received value and returns it checked,
// or throws BadRequest. An absent value gives the empty one, and keys outside a shape (such as the
// constants that requests carry) are ignored.
'use strict';

class BadRequest extends Error {}

function shape(expected, empty, accepts) {
  return (value, name) => {
    if (value === undefined || value === null) return empty;
    // The value stays out of the error: it may be a token.
    if (!accepts(value)) throw new BadRequest(`${name} is not ${expected}`);
    return value;
  };
}

const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);
const isBigLong = (value) => typeof value === 'bigint' && BigInt.asIntN(64, value) === value;

const int = shape('a 32-bit integer', 0, (value) => typeof value === 'number' && (value | 0) === value);

// What a player holds or has done (gold, gems, a best score): never below nothing.
const count = shape('a 32-bit integer of at least 0', 0, (value) => typeof value === 'number' && (value | 0) === value && value >= 0);

// A long beyond a double's precision is a BigInt: store it with the writeJson of wire.js.
const long = shape('a 64-bit integer', 0, (value) => Number.isSafeInteger(value) || isBigLong(value));

const textUpTo = (length) =>
  shape(`a text of at most ${length} characters`, '', (value) => typeof value === 'string' && value.length <= length);

// A text that is kept, logged or sent on as it came is bounded in the bytes that it takes there (UTF-8), where
// a character outside ASCII takes two to four. No character takes fewer bytes than its UTF-16 units, so a text
// longer than the bound in those is refused without counting.
const fitsBytes = (value, bytes) => typeof value === 'string' && value.length <= bytes && Buffer.byteLength(value) <= bytes;
const bytesUpTo = (bytes) => shape(`a text of at most ${bytes} bytes`, '', (value) => fitsBytes(value, bytes));

// Any other text of a request. A field that a player types and sees (a chat line, a name) counts its characters
// where it is read, within this.
const text = bytesUpTo(512);

// Control characters (line breaks, escapes, bidirectional overrides) have no place in a name that others see.
const CONTROL = /[\p{Cc}\u2028\u2029\u202a-\u202e\u2066-\u2069]/u;
const hasControl = (value) => CONTROL.test(value);
// The text with each run of them read as one space, for a text that others see that may hold a line break: a
// chat line.
const CONTROL_RUNS = new RegExp(`${CONTROL.source}+`, 'gu');
const spacedControl = (value) => value.replace(CONTROL_RUNS, ' ');
// A name or a line that others read shows something: one of spaces, marks with no letter, zero-width or other
// invisible characters alone reads as none, as an empty one does. The invisible are those that the game draws
// as nothing, Unicode's default ignorables, the fillers of Hangul and those not yet assigned among them, and the
// blank Braille cell, which the game's symbols font draws with no dots.
const DRAWN = /[^\p{Z}\p{M}\p{Cc}\p{Cf}\p{Default_Ignorable_Code_Point}\u2800]/u;
const showsSomething = (value) => DRAWN.test(value);
// As long as the game's name field lets a player type: the game's content check holds its fields to these.
const TYPED_LENGTHS = require('./typed_lengths.json');
const PLAYER_NAME_LENGTH = TYPED_LENGTHS.pilot.most;

// Where a text may be cut: between its letters, each with the marks that go with it.
const LETTERS = new Intl.Segmenter('en', {granularity: 'grapheme'});

// The first `count` characters of a text, as the game's fields count them, cut only between letters: a cut
// after an accented letter's base, between the halves of an emoji or inside the people of a family emoji would
// show others a letter without its accent, or a broken character. A letter that would pass the count goes
// whole, with its marks.
function firstCharacters(value, count) {
  let kept = 0;
  let end = 0;
  for (const {segment} of LETTERS.segment(value)) {
    kept += [...segment].length;
    if (kept > count) break;
    end += segment.length;
  }
  return value.slice(0, end);
}

// A text that a player types in a field of the game, of at most `count` of its characters.
const charactersUpTo = (count) =>
  shape(`a text of at most ${count} characters`, '', (value) => typeof value === 'string' && value.length <= 2 * count && [...value].length <= count);

// What two names that only case, or the form of an accented letter, sets apart have in common, in any
// alphabet: SQLite's own lower() folds ASCII alone.
const nameKey = (name) => name.normalize('NFKC').toLowerCase();

// What an operator's text that players read may hold, by his command: as many characters, as the game counts
// them, and lines as its screen shows whole, at the least size that its label shrinks to. A longer one would be
// cut there, or shrunk past reading, for every player that it goes to; the running text of the speaker is one
// line, which scrolls by a character at a time, and a toast holds what the room below the tallest popup's
// controls does, where it lies clear of them.
// The game's content check lays each out in its screen's label, in capitals, the widest that an operator writes.
const SHOWN_WHOLE = require('./shown_whole.json');
// The screen's lines that a text fills: each of its own lines fills at least one, and one more for each of the
// screen's lines' worth of characters.
function linesFilled(value, {characters, lines}) {
  const perLine = characters / lines;
  let filled = 0;
  for (const line of value.split('\n')) filled += Math.max(1, Math.ceil([...line].length / perLine));
  return filled;
}

// The most of one reward that the operator gives, in a letter or a notice: their cells show six digits whole,
// grouped, in every language, and cut a seventh short ("1.000...."). A reward pays at least 1.
const MOST_REWARD = 999999;
function rewardAmount(option, name) {
  const value = Number(option);
  if (!Number.isSafeInteger(value) || value <= 0 || value > MOST_REWARD) throw new Error(`${name} must be a whole number from 1 to ${MOST_REWARD}`);
  return value;
}

// The keys of the rewards that the game knows, and of those among them that its claim and its notice show but
// pay nothing for: the card boxes, a clan's medal and chests, the random cards, and the one that names nothing.
const HIGHEST_REWARD_KEY = 52;
const UNPAID_REWARD_KEYS = new Set([33, 34, 35, 36, 40, 41, 42, 43, 45, 46, 47]);
// The claim, which shows a letter's and a gift code's rewards, pays no secondary weapon either.
const UNCLAIMED_REWARD_KEYS = new Set([8, ...UNPAID_REWARD_KEYS]);
// A reward's key that the notice, or the claim, pays for.
function paidRewardKey(key, option, unpaid = UNPAID_REWARD_KEYS) {
  if (!Number.isInteger(key) || key < 1 || key > HIGHEST_REWARD_KEY || unpaid.has(key)) {
    throw new Error(`--item ${option} names a reward that the game pays nothing for`);
  }
  return key;
}

// The operator's text of a command, refused with why when its screen would not show it whole.
function shownWhole(command, value, name = 'the text') {
  const most = SHOWN_WHOLE[command];
  // Any other control character shows as a box, or turns the text round.
  if (typeof value !== 'string' || hasControl(value.replaceAll('\n', ''))) {
    throw new Error(`${name} of ${command} holds no control characters but line breaks`);
  }
  const fits = value.length <= 2 * most.characters && [...value].length <= most.characters && linesFilled(value, most) <= most.lines;
  if (!fits) {
    const lines = most.lines === 1 ? 'on one line' : `in ${most.lines} lines`;
    throw new Error(`${name} of ${command} holds at most ${most.characters} characters ${lines}, as many as its screen shows whole`);
  }
  return value;
}

// A name as it is stored: trimmed and cut to `length`, or undefined for one with control characters or that
// shows nothing once cut, as one whose invisible characters fill its length does.
function nameWithin(value, length) {
  if (typeof value !== 'string' || hasControl(value)) return undefined;
  const name = firstCharacters(value.trim(), length);
  return showsSomething(name) ? name : undefined;
}

// A player's name, at the game's length.
const playerName = (value) => nameWithin(value, PLAYER_NAME_LENGTH);

// Checked once a request: its fields are walked in a loop, where the entries' lists and pairs were made anew
// at each one.
function record(fields) {
  const object = shape('an object', {}, isObject);
  const keys = Object.keys(fields);
  return (value, name) => {
    const received = object(value, name);
    const checked = {};
    for (const key of keys) checked[key] = fields[key](received[key], key);
    return checked;
  };
}

module.exports = {BadRequest, isObject, int, count, long, text, textUpTo, bytesUpTo, fitsBytes, charactersUpTo, firstCharacters, record, hasControl, showsSomething, spacedControl, nameWithin, playerName, nameKey, shownWhole, rewardAmount, MOST_REWARD, HIGHEST_REWARD_KEY, UNCLAIMED_REWARD_KEYS, paidRewardKey, TYPED_LENGTHS};
