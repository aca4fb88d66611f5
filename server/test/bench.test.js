'use strict';
// The bench's scripts take only the options that they know, so that a mistyped one never runs a bench with
// its default in place of what was asked.
const assert = require('node:assert/strict');
const {execFile} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const {startServer} = require('../bench/common');
const {closeOnce, test, until} = require('./harness');

const BENCH = path.join(__dirname, '..', 'bench');
// The scripts run from the command line, as their first line says; the others are their threads and parts.
const scripts = fs.readdirSync(BENCH).filter((file) => fs.readFileSync(path.join(BENCH, file), 'utf8').startsWith('#!'));

// Resolves to the exit code and the error output of a script, however long a busy machine takes to start it;
// one that runs on is stopped when the test's time runs out (`signal`).
function run(script, args, signal) {
  return new Promise((resolve) => {
    execFile(process.execPath, [path.join(BENCH, script), ...args], {signal}, (error, stdout, stderr) =>
      resolve({code: error?.code ?? 0, stopped: error?.killed === true, stderr}),
    );
  });
}

test('every bench script refuses an option that it does not know', async (t) => {
  assert.ok(scripts.includes('floor.js') && scripts.includes('world.js'), scripts.join(' '));
  const answers = await Promise.all(scripts.map((script) => run(script, ['--no-such-option'], t.signal)));
  for (const [at, {code, stopped, stderr}] of answers.entries()) {
    assert.ok(!stopped && code !== 0, `${scripts[at]} ran with an unknown option`);
    assert.match(stderr, /Unknown option '--no-such-option'/, scripts[at]);
  }
});

// turns.js is loaded into every thread of a bench's server, the one that copies the log among them: that thread
// must go on copying, or the bench measures the serving thread doing the copies itself.
test("a bench's server keeps the thread that copies its log", async () => {
  const server = await startServer({}, {practice: false});
  const stop = closeOnce(() => server.stop());
  try {
    const seconds = () => fs.readFileSync(path.join(server.folder, 'turns.log'), 'utf8').split('\n').filter(Boolean).length;
    await until(() => fs.existsSync(path.join(server.folder, 'turns.log')) && seconds() >= 2);
    assert.doesNotMatch(server.log(), /copying thread stopped/);
  } finally {
    await stop();
  }
});
