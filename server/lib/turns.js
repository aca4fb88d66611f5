// Work that holds one of a few shared workers, such as a password's hash, which takes a thread of the runtime's
// pool for some 50 ms: it runs a few at a time, and those that wait take turns between the networks of their
// keys (network addresses), and within a network between its addresses, one each, so that the many attempts of
// some addresses, or of the many addresses of one network, wait behind each other rather than in front of
// everyone else's, as they did in the pool's one queue.
'use strict';

const {networkOf} = require('./open_connections');

class FairTurns {
  #most;
  #running = 0;
  // network -> key -> the starts of its work that waits; the order of each map is the order of their turns.
  #waiting = new Map();

  // `most` pieces of work run at once.
  constructor(most) {
    this.#most = most;
  }

  // Resolves or rejects as `work()` does, once it has had its turn.
  run(key, work) {
    return new Promise((resolve, reject) => {
      const start = () =>
        Promise.resolve()
          .then(work)
          .then(resolve, reject)
          .finally(() => {
            this.#running--;
            this.#next();
          });
      const network = networkOf(key);
      const keys = this.#waiting.get(network) ?? new Map();
      const queue = keys.get(key) ?? [];
      queue.push(start);
      keys.set(key, queue);
      this.#waiting.set(network, keys);
      this.#next();
    });
  }

  // The network whose turn it is runs one piece of work of its key whose turn it is, and each goes to the back
  // of its turns, if it has more.
  #next() {
    while (this.#running < this.#most && this.#waiting.size > 0) {
      const [network, keys] = this.#waiting.entries().next().value;
      const [key, queue] = keys.entries().next().value;
      const start = queue.shift();
      keys.delete(key);
      if (queue.length > 0) keys.set(key, queue);
      this.#waiting.delete(network);
      if (keys.size > 0) this.#waiting.set(network, keys);
      this.#running++;
      start();
    }
  }
}

// The hashes of passwords, a room's as well as a social account's, in the process's turns: the pool's threads are
// the process's, whatever server asks.
const hashing = new FairTurns(Number(process.env.UV_THREADPOOL_SIZE) || 4);

module.exports = {FairTurns, hashing};
