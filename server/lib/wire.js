// Socket.IO's packet format, with what the game needs on top: exact 64-bit integers, a limit to
// nesting, and no nulls on the way out, since a null number, list or record makes the game drop the
// whole message.
'use strict';
const crypto = require('node:crypto');
const socketIoParser = require('socket.io-parser');

const DEFAULT_DEPTH = 32;
const LONG_INTEGER = /^-?\d{16,19}$/;

// JSON's own reader and writer know no BigInt, so one passes through them as a text with a mark that no
// client can guess. A JsonText, written once for many answers, passes the same way, by its number among
// those of the message.
const MARK = crypto.randomUUID();
const MARKED_TEXT = new RegExp(`"${MARK}(t?)(-?\\d+)"`, 'g');
const readLong = (key, value) =>
  typeof value === 'string' && value.startsWith(MARK) ? BigInt(value.slice(MARK.length)) : value;

// A value's JSON, made beforehand with messageJson.
class JsonText {
  constructor(json) {
    this.json = json;
  }
}

// A field as JSON.stringify is given it; `texts` gathers the JsonTexts.
const marked = (field, texts) =>
  typeof field === 'bigint' ? MARK + field : field instanceof JsonText ? `${MARK}t${texts.push(field.json) - 1}` : field;
const unmark = (json, texts) => json.replace(MARKED_TEXT, (_, isText, figure) => (isText ? texts[figure] : figure));

// Like JSON.stringify, but a BigInt is written as the number.
function writeJson(value) {
  const texts = [];
  return unmark(JSON.stringify(value, (key, field) => marked(field, texts)), texts);
}

// No nulls go out: a null field is left out. Messages are encoded one at a time, so their texts share a list.
const textsOfMessage = [];
const messageReplacer = (key, field) => marked(field, textsOfMessage) ?? undefined;

// The JSON of a value as it goes out in a message, for a JsonText.
function messageJson(value) {
  try {
    return unmark(JSON.stringify(value, messageReplacer), textsOfMessage);
  } finally {
    textsOfMessage.length = 0;
  }
}

// Like JSON.parse, but an integer that a double might round arrives as a BigInt. The scan goes by tokens
// (texts, brackets, numbers) so that the long texts of reports cost one step each.
const TOKEN = /"[^"\\]*(?:\\.[^"\\]*)*"?|[[{]|[\]}]|-?\d[-+.\deE]*/g;

function parseJson(text, maxDepth = DEFAULT_DEPTH) {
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

// The length of the packet being decoded. Socket.IO hands each decoded event to the server's listeners
// before add() returns, so they can read it.
let bytesOfPacket = 0;
const packetBytes = () => bytesOfPacket;

// A packet that does not read, or is nested deeper than maxDepth, closes the connection.
function decoderWith(maxDepth) {
  return class Decoder extends socketIoParser.Decoder {
    add(packet) {
      if (typeof packet !== 'string') throw new Error('the game sends no binary packets');
      bytesOfPacket = packet.length;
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
    super(messageReplacer);
  }

  // The server sends no binary data, so the search for it through every answer is skipped.
  encode(packet) {
    return [this.encodeAsString(packet)];
  }

  encodeAsString(packet) {
    try {
      return unmark(super.encodeAsString(packet), textsOfMessage);
    } finally {
      textsOfMessage.length = 0;
    }
  }
}

const parserWith = ({maxDepth = DEFAULT_DEPTH} = {}) => ({Encoder, Decoder: decoderWith(maxDepth)});

module.exports = {JsonText, messageJson, parser: parserWith(), parserWith, packetBytes, parseJson, writeJson};
