// The server's clock. It runs like the machine's, but can be set to any date.
'use strict';

class Calendar {
  #offset = 0;
  // Where the game's clock stood at its last word, for a calendar that follows it.
  #followed;

  // Milliseconds since 1970.
  now() {
    return this.#followed ?? Date.now() + this.#offset;
  }

  set(localTime) {
    const time = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/.test(localTime) ? Date.parse(localTime) : NaN;
    if (Number.isNaN(time)) throw new Error(`"${localTime}" is not a time like 2030-01-31T23:59:00`);
    this.#offset = time - Date.now();
    if (this.#followed !== undefined) this.#followed = time;
  }

  // From now on the calendar stands still but where a game that runs faster than real time puts it, such as
  // "2030-01-31T23:59:00.250", so that its answers depend on the game's frames and not on the machine's
  // speed. A text that is not such a time is ignored.
  follow(localTime) {
    const time =
      typeof localTime === 'string' && /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$/.test(localTime) ? Date.parse(localTime) : NaN;
    if (!Number.isNaN(time)) this.#followed = time;
  }

  // "dd/MM/yyyy HH:mm:ss": the game dates its daily features by this text.
  localTimeString() {
    const now = new Date(this.now());
    const twoDigits = (number) => String(number).padStart(2, '0');
    const date = [now.getDate(), now.getMonth() + 1, now.getFullYear()];
    const time = [now.getHours(), now.getMinutes(), now.getSeconds()];
    return `${date.map(twoDigits).join('/')} ${time.map(twoDigits).join(':')}`;
  }
}

module.exports = {Calendar};
