// One count changed in a record's JSON where it stands, the rest of the text kept as it is: a card given read
// the donor's saved game of some 10 KB, and the upload that carries it as a text, and wrote both again, to
// change one number. Only a plainly written text is edited so; for anything else (a name written with an
// escape, a field twice, a count that is not a plain integer) these say undefined, and the caller reads the
// record whole.
'use strict';

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const [OPEN_LIST, CLOSE_LIST, OPEN_RECORD, CLOSE_RECORD, COMMA, COLON] = [...'[]{},:'].map((sign) => sign.charCodeAt(0));
// A count at most this long, so that a double holds it exactly (wire.js reads longer ones as BigInts).
const PLAIN_COUNT = /^(?:0|[1-9]\d{0,14})$/;

const isSpace = (sign) => sign === 0x20 || sign === 0x0a || sign === 0x0d || sign === 0x09;
function skipSpace(text, at) {
  while (at < text.length && isSpace(text.charCodeAt(at))) ++at;
  return at;
}

// The end of the text that opens at `at`, past its closing quote, or -1.
function textEnd(text, at) {
  for (let from = at + 1; ; ) {
    const quote = text.indexOf('"', from);
    if (quote < 0) return -1;
    let before = quote - 1;
    while (text.charCodeAt(before) === BACKSLASH) --before;
    if ((quote - 1 - before) % 2 === 0) return quote + 1;
    from = quote + 1;
  }
}

// The end of the value that begins at `at`, or -1.
function valueEnd(text, at) {
  const sign = text.charCodeAt(at);
  if (sign === QUOTE) return textEnd(text, at);
  if (sign === OPEN_LIST || sign === OPEN_RECORD) {
    let depth = 0;
    for (let end = at; end < text.length; ++end) {
      const inner = text.charCodeAt(end);
      if (inner === QUOTE) {
        end = textEnd(text, end) - 1;
        if (end < 0) return -1;
      } else if (inner === OPEN_LIST || inner === OPEN_RECORD) {
        ++depth;
      } else if ((inner === CLOSE_LIST || inner === CLOSE_RECORD) && --depth === 0) {
        return end + 1;
      }
    }
    return -1;
  }
  let end = at;
  while (end < text.length) {
    const inner = text.charCodeAt(end);
    if (inner === COMMA || inner === CLOSE_LIST || inner === CLOSE_RECORD || isSpace(inner)) break;
    ++end;
  }
  return end > at ? end : -1;
}

// Where the value of the record's field `name` stands in `text`, the JSON of a record: [start, end], or
// undefined where the field is missing, is there more than once, or any name is written with an escape (which
// could name it again).
function fieldAt(text, name) {
  let at = skipSpace(text, 0);
  if (text.charCodeAt(at) !== OPEN_RECORD) return undefined;
  at = skipSpace(text, at + 1);
  if (text.charCodeAt(at) === CLOSE_RECORD) return undefined;
  let found;
  for (;;) {
    if (text.charCodeAt(at) !== QUOTE) return undefined;
    const nameEnd = textEnd(text, at);
    if (nameEnd < 0) return undefined;
    const written = text.slice(at + 1, nameEnd - 1);
    if (written.includes('\\')) return undefined;
    at = skipSpace(text, nameEnd);
    if (text.charCodeAt(at) !== COLON) return undefined;
    at = skipSpace(text, at + 1);
    const end = valueEnd(text, at);
    if (end < 0) return undefined;
    if (written === name) {
      if (found) return undefined;
      found = [at, end];
    }
    at = skipSpace(text, end);
    if (text.charCodeAt(at) === CLOSE_RECORD) return found;
    if (text.charCodeAt(at) !== COMMA) return undefined;
    at = skipSpace(text, at + 1);
  }
}

// Where the element `index` of the list that stands at `at` in `text` is: [start, end], or undefined.
function elementAt(text, at, index) {
  if (text.charCodeAt(at) !== OPEN_LIST) return undefined;
  at = skipSpace(text, at + 1);
  if (text.charCodeAt(at) === CLOSE_LIST) return undefined;
  for (let element = 0; ; ++element) {
    const end = valueEnd(text, at);
    if (end < 0) return undefined;
    if (element === index) return [at, end];
    at = skipSpace(text, end);
    if (text.charCodeAt(at) !== COMMA) return undefined;
    at = skipSpace(text, at + 1);
  }
}

// `record`, the JSON of a record whose field `textName` holds, as a text, the JSON of another record, with
// `amount` added to the count at `index` of that one's list `name`: the new JSON and that of the field's text,
// as {record, text}; false where that count would fall below 0, or undefined where it does not stand plainly so.
function withCountAdded(record, textName, name, index, amount) {
  const textAt = fieldAt(record, textName);
  if (!textAt || record.charCodeAt(textAt[0]) !== QUOTE) return undefined;
  let inner;
  try {
    inner = JSON.parse(record.slice(textAt[0], textAt[1]));
  } catch {
    return undefined;
  }
  const listAt = fieldAt(inner, name);
  const countAt = listAt && elementAt(inner, listAt[0], index);
  if (!countAt) return undefined;
  const written = inner.slice(countAt[0], countAt[1]);
  if (!PLAIN_COUNT.test(written)) return undefined;
  const count = Number(written) + amount;
  if (!Number.isSafeInteger(count)) return undefined;
  if (count < 0) return false;
  const text = `${inner.slice(0, countAt[0])}${count}${inner.slice(countAt[1])}`;
  return {record: `${record.slice(0, textAt[0])}${JSON.stringify(text)}${record.slice(textAt[1])}`, text};
}

module.exports = {fieldAt, elementAt, withCountAdded};
