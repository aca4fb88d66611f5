// Socket.IO's packet format, with what the game needs on top: exact 64-bit integers, a limit to
// nesting, and no nulls on the way out, since a null number, list or record makes the game drop the
// whole message.
'use strict';
const crypto = require('node:crypto');
const socketIoParser = require('socket.io-parser');

const DEFAULT_DEPTH = 32;
const LONG_INTEGER = /^-?\d{16,19}$/;

// JSON's own reader and writer know no BigInt, so one passes through them as a text with a mark that no
// client can guess.
const MARK = crypto.randomUUID();
const MARKED_TEXT = new RegExp(`"${MARK}(-?\\d+)"`, 'g');
const markLong = (key, value) => (typeof value === 'bigint' ? MARK + value : value);
const unmarkLongs = (json) => json.replace(MARKED_TEXT, '$1');
const readLong = (key, value) =>
  typeof value === 'string' && value.startsWith(MARK) ? BigInt(value.slice(MARK.length)) : value;

// Like JSON.stringify, but a BigInt is written as the number.
const writeJson = (value) => unmarkLongs(JSON.stringify(value, markLong));

// Like JSON.parse, but an integer that a double might round arrives as a BigInt.
function parseJson(text, maxDepth = DEFAULT_DEPTH) {
  const pieces = [];
  const number = /[-+.\deE]+/y;
  let copied = 0;
  let depth = 0;
  for (let at = 0; at < text.length; at++) {
    const character = text[at];
    if (character === '"') {
      at = closingQuote(text, at);
    } else if (character === '[' || character === '{') {
      if (++depth > maxDepth) throw new SyntaxError('nested too deeply');
    } else if (character === ']' || character === '}') {
      depth--;
    } else if (character === '-' || (character >= '0' && character <= '9')) {
      number.lastIndex = at;
      const [digits] = number.exec(text);
      if (LONG_INTEGER.test(digits)) {
        pieces.push(text.slice(copied, at), `"${MARK}${digits}"`);
        copied = at + digits.length;
      }
      at += digits.length - 1;
    }
  }
  return JSON.parse(pieces.join('') + text.slice(copied), readLong);
}

function closingQuote(text, opening) {
  let at = opening + 1;
  while (at < text.length && text[at] !== '"') at += text[at] === '\\' ? 2 : 1;
  return at;
}

// A packet that does not read, or is nested deeper than maxDepth, closes the connection.
function decoderWith(maxDepth) {
  return class Decoder extends socketIoParser.Decoder {
    add(packet) {
      if (typeof packet !== 'string') throw new Error('the game sends no binary packets');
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
  constructor() {
    super((key, value) => markLong(key, value) ?? undefined);
  }

  encodeAsString(packet) {
    return unmarkLongs(super.encodeAsString(packet));
  }
}

const parserWith = ({maxDepth = DEFAULT_DEPTH} = {}) => ({Encoder, Decoder: decoderWith(maxDepth)});

module.exports = {parser: parserWith(), parserWith, parseJson, writeJson};
