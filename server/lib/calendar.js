// The server's clock. It runs like the machine's, but can be set to any date.
'use strict';

class Calendar {
  #offset = 0;

  // Milliseconds since 1970.
  now() {
    return Date.now() + this.#offset;
  }

  set(localTime) {
    const time = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/.test(localTime) ? Date.parse(localTime) : NaN;
    if (Number.isNaN(time)) throw new Error(`"${localTime}" is not a time like 2030-01-31T23:59:00`);
    this.#offset = time - Date.now();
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
