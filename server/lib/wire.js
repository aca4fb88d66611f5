// Socket.IO's packet format, with what the game needs on top: exact 64-bit integers, a limit to
// nesting, and no nulls on the way out, since a null number, list or record makes the game drop the
// whole message.
'use strict';
const crypto = require('node:crypto');
const socketIoParser = require('socket.io-parser');

const DEFAULT_DEPTH = 32;
const LONG_INTEGER = /^-?\d{16,19}$/;

// JSON's own reader knows no BigInt, so a long integer passes through it as a text with a mark that no
// client can guess.
const MARK = crypto.randomUUID();
const readLong = (key, value) =>
  typeof value === 'string' && value.startsWith(MARK) ? BigInt(value.slice(MARK.length)) : value;

// A value's JSON, made beforehand with messageJson: written into every message that holds it as it stands.
class JsonText {
  constructor(json) {
    this.json = json;
  }
}

// A text joined piece by piece is kept as its pieces, and each message that holds it walks them all again as
// it is written: a text that is kept to be written many times is made whole once. Slicing a text makes it
// whole.
const wholeText = (text) => ` ${text}`.slice(1);

// JSON as JSON.stringify writes it, but with a BigInt as the number and a JsonText as its text, in one pass:
// the answers that carry a hundred profiles kept ready are only joined, never read again. `dropNulls` leaves
// out a field that is null, as JSON.stringify leaves out one that is undefined.
function jsonOf(value, dropNulls) {
  switch (typeof value) {
    case 'string':
      return JSON.stringify(value);
    case 'number':
      return Number.isFinite(value) ? String(value) : 'null';
    case 'boolean':
      return value ? 'true' : 'false';
    case 'bigint':
      return value.toString();
    case 'object':
      if (value === null) return 'null';
      if (value instanceof JsonText) return value.json;
      if (typeof value.toJSON === 'function') return jsonOf(value.toJSON(), dropNulls);
      if (Array.isArray(value)) return listJson(value, dropNulls);
      return recordJson(value, dropNulls);
    default:
      // A function, a symbol or undefined, which JSON has no form for.
      return undefined;
  }
}

function listJson(list, dropNulls) {
  let json = '[';
  for (let at = 0; at < list.length; ++at) {
    if (at > 0) json += ',';
    json += jsonOf(list[at], dropNulls) ?? 'null';
  }
  return `${json}]`;
}

// A field's name as written, with its colon. The names are few, the code's own, and writing each anew cost
// more than the rest of a record; names that come from data, past the first few thousand, are written anew.
const NAMES_KEPT = 2000;
const namesWritten = new Map();

function nameJson(name) {
  let json = namesWritten.get(name);
  if (json === undefined) {
    json = `${JSON.stringify(name)}:`;
    if (namesWritten.size < NAMES_KEPT) namesWritten.set(name, json);
  }
  return json;
}

function recordJson(record, dropNulls) {
  let json = '';
  for (const name of Object.keys(record)) {
    const field = record[name];
    if (field === null && dropNulls) continue;
    const fieldJson = jsonOf(field, dropNulls);
    if (fieldJson === undefined) continue;
    json += `${json === '' ? '{' : ','}${nameJson(name)}${fieldJson}`;
  }
  return json === '' ? '{}' : `${json}}`;
}

// Like JSON.stringify, but a BigInt is written as the number.
const writeJson = (value) => jsonOf(value, false);

// The JSON of a value as it goes out in a message, for a JsonText. No nulls go out: a null field is left out.
const messageJson = (value) => jsonOf(value, true);

// Like JSON.parse, but an integer that a double might round arrives as a BigInt. The scan goes by tokens
// (texts, brackets, numbers) so that the long texts of reports cost one step each.
const TOKEN = /"[^"\\]*(?:\\.[^"\\]*)*"?|[[{]|[\]}]|-?\d[-+.\deE]*/g;
const LONG_DIGITS = /\d{16}/;
const OPENING = /[[{]/g;

// Whether the text opens at most `most` arrays and records in all, so that none is nested deeper.
function bracketsWithin(text, most) {
  OPENING.lastIndex = 0;
  for (let opened = 0; OPENING.test(text); ) if (++opened > most) return false;
  return true;
}

function parseJson(text, maxDepth = DEFAULT_DEPTH) {
  // Most requests hold no run of digits long enough for an integer that a double might round, and no more
  // brackets, in texts or not, than the depth allows: JSON's own reader alone reads them, in a third of the
  // time that the scan and the reviver take.
  if (!LONG_DIGITS.test(text) && bracketsWithin(text, maxDepth)) return JSON.parse(text);
  const pieces = [];
  let copied = 0;
  let depth = 0;
  TOKEN.lastIndex = 0;
  for (let token = TOKEN.exec(text); token !== null; token = TOKEN.exec(text)) {
    const [found] = token;
    const first = found[0];
    if (first === '[' || first === '{') {
      if (++depth > maxDepth) throw new SyntaxError('nested too deeply');
    } else if (first === ']' || first === '}') {
      depth--;
    } else if (first !== '"' && LONG_INTEGER.test(found)) {
      pieces.push(text.slice(copied, token.index), `"${MARK}${found}"`);
      copied = token.index + found.length;
    }
  }
  return JSON.parse(pieces.join('') + text.slice(copied), readLong);
}

// The bytes of the packet being decoded, as it came (its characters may take several each). Socket.IO hands each decoded event to the server's listeners
// before add() returns, so they can read it.
let bytesOfPacket = 0;
const packetBytes = () => bytesOfPacket;

// A packet that does not read, or is nested deeper than maxDepth, closes the connection.
function decoderWith(maxDepth) {
  return class Decoder extends socketIoParser.Decoder {
    add(packet) {
      if (typeof packet !== 'string') throw new Error('the game sends no binary packets');
      bytesOfPacket = Buffer.byteLength(packet);
      super.add(packet);
    }

    tryParse(text) {
      try {
        return parseJson(text, maxDepth);
      } catch {
        return false;
      }
    }
  };
}

class Encoder extends socketIoParser.Encoder {
  // The server sends no binary data, so the search for it through every answer is skipped.
  encode(packet) {
    return [this.encodeAsString(packet)];
  }

  // Socket.IO's own form, a type, the namespace, the id and the data, with the data written as a message.
  encodeAsString({type, nsp, id, data}) {
    let text = String(type);
    if (nsp && nsp !== '/') text += `${nsp},`;
    if (id !== undefined && id !== null) text += id;
    if (data !== undefined && data !== null) text += messageJson(data) ?? '';
    return text;
  }
}

const parserWith = ({maxDepth = DEFAULT_DEPTH} = {}) => ({Encoder, Decoder: decoderWith(maxDepth)});

module.exports = {JsonText, messageJson, wholeText, parser: parserWith(), parserWith, packetBytes, parseJson, writeJson};
