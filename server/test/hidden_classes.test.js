'use strict';
const assert = require('node:assert/strict');
const {execFile} = require('node:child_process');
const path = require('node:path');
const {test} = require('./harness');

// V8 gives a copy made by spreading a hidden class of its own once it takes a further field, so that every read
// of a field of such records went to V8's runtime: the records that the server makes for each request must
// share their classes. The server runs in a process of its own that may ask V8 which class a record has.
test('the records made for each chat line and each profile share one hidden class of each kind', async ({signal}) => {
  const lib = path.join(__dirname, '..', 'lib');
  const script = `
    const fs = require('node:fs');
    const os = require('node:os');
    const path = require('node:path');
    const {GameServer} = require(${JSON.stringify(path.join(lib, 'game_server'))});
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-classes-'));
    const server = new GameServer(folder, {practice: false, stillCalendar: true, calendar: '2029-05-09T12:00:00'});
    try {
      const code = server.accounts.create('ES');
      // Made often enough for V8 to optimize the code that makes them, where the classes came apart.
      const often = (make) => Array.from({length: 500}, make).slice(-3);
      const kinds = {
        'chat line': often((_, at) => server.chat.post(1, 'world', {code, content: 'line ' + at})),
        profile: often(() => server.accounts.profile(code)),
        'public profile': often(() => server.accounts.publicProfile(code)),
      };
      const apart = Object.entries(kinds).filter(([, made]) => !made.every((one) => %HaveSameMap(one, made[0])));
      console.log(JSON.stringify(apart.map(([kind]) => kind)));
    } finally {
      server.db.close();
      fs.rmSync(folder, {recursive: true, force: true});
    }
  `;
  // Waited for as the test's other waits are, so that one that never ends is stopped at the test's limit.
  const run = await new Promise((resolve) => {
    execFile(process.execPath, ['--allow-natives-syntax', '-e', script], {signal}, (error, stdout, stderr) =>
      resolve({status: error ? error.code : 0, stdout, stderr}),
    );
  });
  assert.equal(run.status, 0, run.stderr);
  assert.deepEqual(JSON.parse(run.stdout.trim().split('\n').at(-1)), [], 'the kinds whose records differ in class');
});
