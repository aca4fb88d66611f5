// What a feature keeps of what it read, so as not to read it again: bounded by count and by bytes together,
// since a few large records (a room's history in a script of two-byte characters) would hold hundreds of MiB
// within the count. Past either bound, the one kept longest goes; the one just kept stays, however large, for
// its caller. What goes is only read again: nothing kept here is the only copy.
'use strict';

class KeptReads {
  #most;
  #mostBytes;
  #kept = new Map(); // key -> {value, bytes}
  #bytes = 0;

  constructor(most, mostBytes) {
    this.#most = most;
    this.#mostBytes = mostBytes;
  }

  get(key) {
    return this.#kept.get(key)?.value;
  }

  // Keeps `value` of about `bytes` under `key`, as the newest.
  set(key, value, bytes) {
    this.delete(key);
    this.#kept.set(key, {value, bytes});
    this.#bytes += bytes;
    this.#letGo();
  }

  // The kept value of `key` has grown or shrunk to about `bytes`.
  resize(key, bytes) {
    const entry = this.#kept.get(key);
    if (entry === undefined) return;
    this.#bytes += bytes - entry.bytes;
    entry.bytes = bytes;
    this.#letGo();
  }

  delete(key) {
    const entry = this.#kept.get(key);
    if (entry === undefined) return;
    this.#kept.delete(key);
    this.#bytes -= entry.bytes;
  }

  clear() {
    this.#kept.clear();
    this.#bytes = 0;
  }

  #letGo() {
    while (this.#kept.size > 1 && (this.#kept.size > this.#most || this.#bytes > this.#mostBytes)) {
      this.delete(this.#kept.keys().next().value);
    }
  }
}

// The most bytes that the heap holds of a text: two a character, as it holds any text with a character past
// the first 256.
const textBytes = (text) => 2 * text.length;

module.exports = {KeptReads, textBytes};
