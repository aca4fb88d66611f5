'use strict';
// The bench's scripts take only the options that they know, so that a mistyped one never runs a bench with
// its default in place of what was asked.
const assert = require('node:assert/strict');
const {execFile} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');

const BENCH = path.join(__dirname, '..', 'bench');
// The scripts run from the command line, as their first line says; the others are their threads and parts.
const scripts = fs.readdirSync(BENCH).filter((file) => fs.readFileSync(path.join(BENCH, file), 'utf8').startsWith('#!'));

// Resolves to the exit code and the error output of a script; one that runs on is stopped at the bound.
function run(script, args) {
  return new Promise((resolve) => {
    execFile(process.execPath, [path.join(BENCH, script), ...args], {timeout: 20000}, (error, stdout, stderr) =>
      resolve({code: error?.code ?? 0, stopped: error?.killed === true, stderr}),
    );
  });
}

test('every bench script refuses an option that it does not know', async () => {
  assert.ok(scripts.includes('floor.js') && scripts.includes('world.js'), scripts.join(' '));
  const answers = await Promise.all(scripts.map((script) => run(script, ['--no-such-option'])));
  for (const [at, {code, stopped, stderr}] of answers.entries()) {
    assert.ok(!stopped && code !== 0, `${scripts[at]} ran with an unknown option`);
    assert.match(stderr, /Unknown option '--no-such-option'/, scripts[at]);
  }
});
