// A count in the words that agree with it, for what a person reads of the server in English: its log and the
// operator's answers. What a player reads is a sentence of its own for each count (languages.js).
'use strict';

// "1 line", "3 lines"; `more` is `one` with an "s" unless it is given.
const counted = (count, one, more = `${one}s`) => `${count} ${Number(count) === 1 ? one : more}`;

module.exports = {counted};
