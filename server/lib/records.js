// Records made of others' fields.
'use strict';

// {...first, ...others}: the fields of each in turn, a later one's over an earlier's. This V8 gives a copy made by
// spreading a hidden class of its own as soon as it takes a field beyond the copied ones, so that each such
// record, made for a request, had a shape that no other had: every read of its fields missed V8's caches and
// went to its runtime, and each class stayed until a full collection. Fields set in turn on a new record take
// the classes that all records of the same fields share. A field named `__proto__`, which JSON makes of a
// player's text, would be set there as the record's prototype: a record that holds one is spread as before.
function withFields(...records) {
  for (const record of records) {
    if (record != null && Object.hasOwn(record, '__proto__')) return records.reduce((made, one) => ({...made, ...one}), {});
  }
  return Object.assign({}, ...records);
}

module.exports = {withFields};
