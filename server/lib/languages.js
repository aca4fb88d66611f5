// The server's words in the game's language. The game shows a refusal's message as it comes, so a player who
// plays in Spanish reads the server's words in Spanish. The code writes them in English; another language's
// table finds each by its English, where "{}" stands for a part that the code puts in (a name, a number),
// which the spoken text carries over in the same order.
'use strict';
const SPANISH = require('./spanish.json');

const ENGLISH = 'en';
// By the flag code that the game names its language with: its connection's `language_alpha2`, and each
// `change_language`. Any other is English.
const LANGUAGES = new Map([['ES', 'es']]);
const FLAG_LENGTH = 16;

const languageOf = (flag) => LANGUAGES.get(String(flag ?? '').slice(0, FLAG_LENGTH).toUpperCase()) ?? ENGLISH;

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// A count with its thousands grouped as the game groups them in every language ("1.234").
const grouped = (count) => String(count).replace(/\B(?=(\d{3})+(?!\d))/g, '.');

class Words {
  #exact = new Map();
  #templates = [];

  constructor(table) {
    for (const [english, spoken] of Object.entries(table)) {
      if (!english.includes('{}')) {
        this.#exact.set(english, spoken);
        continue;
      }
      const pattern = new RegExp(`^${english.split('{}').map(escaped).join('(.+?)')}$`, 's');
      this.#templates.push({english, pattern, pieces: spoken.split('{}')});
    }
  }

  // The text in this language, or as it stands where the table has no such text.
  say(text) {
    const exact = this.#exact.get(text);
    if (exact !== undefined) return exact;
    for (const {pattern, pieces} of this.#templates) {
      const parts = pattern.exec(text);
      if (parts) return pieces.reduce((spoken, piece, at) => `${spoken}${parts[at]}${piece}`);
    }
    return text;
  }

  // Whether the table holds the English text, "{}" and all.
  has(english) {
    return this.#exact.has(english) || this.#templates.some((template) => template.english === english);
  }
}

const TABLES = new Map([['es', new Words(SPANISH)]]);

// `text` as a player of `language` reads it.
function inLanguage(language, text) {
  const table = TABLES.get(language);
  return table === undefined || typeof text !== 'string' ? text : table.say(text);
}

module.exports = {ENGLISH, TABLES, grouped, inLanguage, languageOf};
