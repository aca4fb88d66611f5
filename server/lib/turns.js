// Work that holds one of a few shared workers, such as a password's hash, which takes a thread of the runtime's
// pool for some 50 ms: it runs a few at a time, and those that wait take turns between their keys (network
// addresses), one each, so that the many attempts of some addresses wait behind each other rather than in front
// of everyone else's, as they did in the pool's one queue.
'use strict';

class FairTurns {
  #most;
  #running = 0;
  // key -> the starts of its work that waits; the order of the keys is the order of their turns.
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
      const queue = this.#waiting.get(key) ?? [];
      queue.push(start);
      this.#waiting.set(key, queue);
      this.#next();
    });
  }

  // The key whose turn it is runs one piece of work and goes to the back, if it has more.
  #next() {
    while (this.#running < this.#most && this.#waiting.size > 0) {
      const [key, queue] = this.#waiting.entries().next().value;
      this.#waiting.delete(key);
      const start = queue.shift();
      if (queue.length > 0) this.#waiting.set(key, queue);
      this.#running++;
      start();
    }
  }
}

// The hashes of passwords, a room's as well as a social account's, in the process's turns: the pool's threads are
// the process's, whatever server asks.
const hashing = new FairTurns(Number(process.env.UV_THREADPOOL_SIZE) || 4);

module.exports = {FairTurns, hashing};
