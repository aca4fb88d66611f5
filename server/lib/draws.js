// What the server draws for its players: their codes, their shop stocks, a match's map, how long a board's
// entry is kept. From the system's secure source, unless the drawSeed setting is not 0: then, for a headless
// player, from a stream of that seed, so that the same run meets the same draws.
'use strict';
const crypto = require('node:crypto');
const {SeededRandom} = require('./practice');

class Draws {
  #stream;

  constructor(seed) {
    if (seed) this.#stream = new SeededRandom(`draws/${seed}`);
  }

  // An integer in [low, high).
  int(low, high) {
    return this.#stream ? this.#stream.between(low, high - 1) : crypto.randomInt(low, high);
  }

  // In [0, 1).
  fraction() {
    return this.#stream ? this.#stream.next() : crypto.randomInt(2 ** 47) / 2 ** 47;
  }
}

module.exports = {Draws};
