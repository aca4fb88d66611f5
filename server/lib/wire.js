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
  #bytes;
  #body;

  constructor(json) {
    this.json = json;
  }

  // Its length in UTF-8, counted once: a list kept to be sent many times would be counted at each sending.
  get bytes() {
    this.#bytes ??= Buffer.byteLength(this.json);
    return this.#bytes;
  }

  // Of a list's JSON, the same list with one more element's JSON at its end. This one's text is written as it
  // stands before it, not copied into a new text: a board of a hundred entries goes to most askers with their
  // own entry below.
  withElement(json) {
    if (this.json === '[]') return new JsonText(`[${json}]`);
    this.#body ??= new JsonText(this.json.slice(0, -1));
    return new JsonTexts([this.#body, new JsonText(`,${json}]`)]);
  }
}

// JSON texts made beforehand that are written one after the other as one value.
class JsonTexts {
  constructor(texts) {
    this.texts = texts;
  }
}

// A text joined piece by piece is kept as its pieces, and each message that holds it walks them all again as
// it is written: a text that is kept to be written many times is made whole once. Slicing a text makes it
// whole.
const wholeText = (text) => ` ${text}`.slice(1);

// A text made beforehand of at least this many characters stands apart in a message's frame (see piecesOf).
const APART_LENGTH = 8192;

// Where JSON is written: `text`, and where texts made beforehand stand apart, the pieces before it.
// `dropNulls` leaves out a field that is null, as JSON.stringify leaves out one that is undefined.
class JsonOut {
  text = '';
  pieces;

  constructor(dropNulls, apart = false) {
    this.dropNulls = dropNulls;
    this.apart = apart;
  }

  addText(jsonText) {
    if (!this.apart || jsonText.json.length < APART_LENGTH) {
      this.text += jsonText.json;
      return;
    }
    this.pieces ??= [];
    if (this.text !== '') this.pieces.push(this.text);
    this.pieces.push(jsonText);
    this.text = '';
  }
}

// Writes JSON as JSON.stringify does, but a BigInt as the number and a JsonText as its text, in one pass: the
// answers that carry a hundred profiles kept ready are only joined, never read again. Returns false for a
// value that JSON has no form for (a function, a symbol, undefined), and writes nothing then.
function write(out, value) {
  switch (typeof value) {
    case 'string':
      out.text += JSON.stringify(value);
      return true;
    case 'number':
      out.text += Number.isFinite(value) ? String(value) : 'null';
      return true;
    case 'boolean':
      out.text += value ? 'true' : 'false';
      return true;
    case 'bigint':
      out.text += value.toString();
      return true;
    case 'object':
      if (value === null) out.text += 'null';
      else if (value instanceof JsonText) out.addText(value);
      else if (value instanceof JsonTexts) for (const text of value.texts) out.addText(text);
      else if (typeof value.toJSON === 'function') return write(out, value.toJSON());
      else if (Array.isArray(value)) writeList(out, value);
      else writeRecord(out, value);
      return true;
    default:
      return false;
  }
}

function writeList(out, list) {
  out.text += '[';
  for (let at = 0; at < list.length; ++at) {
    if (at > 0) out.text += ',';
    if (!write(out, list[at])) out.text += 'null';
  }
  out.text += ']';
}

// A field's name as written, with its colon. The names are few, the code's own, and writing each anew cost
// more than the rest of a record. Names that come from data may be many: the kept names are two generations,
// and once the newer holds NAMES_KEPT it becomes the older, whose names move back into the newer as they are
// met again, so that data's names push out only each other and those of the code, met in every few records,
// stay kept.
const NAMES_KEPT = 2000;
// Longer names are data's, of any length, and are written anew each time: kept, a few saved games' names of
// tens of KB each held hundreds of MB within the count.
const NAME_LENGTH_KEPT = 64;
let namesWritten = new Map();
let namesWrittenBefore = new Map();

function nameJson(name) {
  if (name.length > NAME_LENGTH_KEPT) return `${JSON.stringify(name)}:`;
  let json = namesWritten.get(name);
  if (json !== undefined) return json;
  json = namesWrittenBefore.get(name) ?? `${JSON.stringify(name)}:`;
  if (namesWritten.size >= NAMES_KEPT) {
    namesWrittenBefore = namesWritten;
    namesWritten = new Map();
  }
  namesWritten.set(name, json);
  return json;
}

function writeRecord(out, record) {
  let first = true;
  for (const name of Object.keys(record)) {
    const field = record[name];
    if (field === null && out.dropNulls) continue;
    // A field that writes nothing leaves nothing, its name included; it stood apart from no piece.
    const before = out.text;
    out.text += `${first ? '{' : ','}${nameJson(name)}`;
    if (write(out, field)) first = false;
    else out.text = before;
  }
  out.text += first ? '{}' : '}';
}

function jsonOf(value, dropNulls) {
  const out = new JsonOut(dropNulls);
  return write(out, value) ? out.text : undefined;
}

// Like JSON.stringify, but a BigInt is written as the number.
const writeJson = (value) => jsonOf(value, false);

// The JSON of a value as it goes out in a message, for a JsonText. No nulls go out: a null field is left out.
const messageJson = (value) => jsonOf(value, true);

// The last packet encoded whose texts made beforehand stand apart, and its pieces: texts, and those JsonTexts.
let lastApart = {text: undefined, pieces: undefined};

// The pieces of a packet as the encoder wrote it, where a long text made beforehand stands apart among them,
// so that its frame writes each as it stands: joined into the packet's one text, a board of 150 KB was copied
// whole for every asker, and its bytes counted anew. Else undefined. The packet is handed on as soon as it is
// encoded, so only the last one is looked for, and only once.
function piecesOf(text) {
  const {text: apart, pieces} = lastApart;
  if (apart === undefined || apart.length !== text.length || apart !== text) return undefined;
  lastApart = {text: undefined, pieces: undefined};
  return pieces;
}

// Like JSON.parse, but an integer that a double might round arrives as a BigInt. The scan goes by tokens
// (texts, brackets, numbers) so that the long texts of reports cost one step each.
const TOKEN = /"[^"\\]*(?:\\.[^"\\]*)*"?|[[{]|[\]}]|-?\d[-+.\deE]*/g;
const LONG_DIGITS = /\d{16}/;
const [QUOTE, BACKSLASH, OPEN_LIST, CLOSE_LIST, OPEN_RECORD, CLOSE_RECORD] = [...'"\\[]{}'].map((sign) => sign.charCodeAt(0));

// Whether no array or record of the text is nested deeper than `most`. Texts are passed over, so a bracket
// within one counts for nothing: a saved game, a list of a hundred lists, and an upload that carries it as a
// text are read by JSON's own reader. In a text that JSON reads, a quote only opens or closes a text, so the
// count is exact wherever it decides; one that it cannot read, its reader refuses anyway.
function nestedWithin(text, most) {
  let depth = 0;
  for (let at = 0; at < text.length; ++at) {
    const sign = text.charCodeAt(at);
    if (sign === QUOTE) {
      for (++at; at < text.length && text.charCodeAt(at) !== QUOTE; ++at) if (text.charCodeAt(at) === BACKSLASH) ++at;
    } else if (sign === OPEN_LIST || sign === OPEN_RECORD) {
      if (++depth > most) return false;
    } else if (sign === CLOSE_LIST || sign === CLOSE_RECORD) {
      depth--;
    }
  }
  return true;
}

function parseJson(text, maxDepth = DEFAULT_DEPTH) {
  // Most requests and saved games hold no run of digits long enough for an integer that a double might round,
  // and nothing nested deeper than the depth allows: JSON's own reader alone reads them, in a sixth of the
  // time that the scan and the reviver take.
  if (!LONG_DIGITS.test(text) && nestedWithin(text, maxDepth)) return JSON.parse(text);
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

// The bytes of an event's packet as it came (its characters may take several each), kept on its list of
// arguments: Socket.IO hands each decoded event on in a later tick, after the rest of its read is decoded.
const PACKET_BYTES = Symbol('packet bytes');
const packetBytes = (args) => args?.[PACKET_BYTES] ?? 0;

// A packet that does not read, or is nested deeper than maxDepth, closes the connection.
function decoderWith(maxDepth) {
  return class Decoder extends socketIoParser.Decoder {
    add(packet) {
      if (typeof packet !== 'string') throw new Error('the game sends no binary packets');
      super.add(packet);
    }

    decodeString(text) {
      const decoded = super.decodeString(text);
      if (Array.isArray(decoded.data)) decoded.data[PACKET_BYTES] = Buffer.byteLength(text);
      return decoded;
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
    const out = new JsonOut(true, true);
    out.text = String(type);
    if (nsp && nsp !== '/') out.text += `${nsp},`;
    if (id !== undefined && id !== null) out.text += id;
    if (data !== undefined && data !== null) write(out, data);
    if (out.pieces === undefined) return out.text;
    const pieces = out.text === '' ? out.pieces : [...out.pieces, out.text];
    let text = '';
    for (const piece of pieces) text += typeof piece === 'string' ? piece : piece.json;
    lastApart = {text, pieces};
    return text;
  }
}

const parserWith = ({maxDepth = DEFAULT_DEPTH} = {}) => ({Encoder, Decoder: decoderWith(maxDepth)});

module.exports = {JsonText, JsonTexts, messageJson, wholeText, parser: parserWith(), parserWith, packetBytes, parseJson, piecesOf, writeJson};
