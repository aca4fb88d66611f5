// A test that hangs past its limit fails by its name and closes what it opened, so that its file goes on to its
// next test and ends, rather than hold the server step until that step's own limit, which names no test.
'use strict';
const assert = require('node:assert/strict');
const {execFile} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {test} = require('./harness');

// Far past what a busy machine takes to run three short tests: only a file that never ends reaches it.
const FILE_ENDS_WITHIN_MS = 120000;

const HANGING = `'use strict';
const {spawn} = require('node:child_process');
const {closeOnce, test, until, withServer} = require(${JSON.stringify(path.join(__dirname, 'harness'))});
const never = () => new Promise(() => {});
test('a server whose wait never ends', {timeout: 1000}, () => withServer(async ({connect}) => {
  await connect();
  await until(() => false);
}));
test('a process that is waited on for ever', {timeout: 1000}, async () => {
  const child = spawn(process.execPath, ['-e', 'setInterval(() => {}, 1000)'], {stdio: 'pipe'});
  const kill = closeOnce(() => child.kill('SIGKILL'));
  try {
    await never();
  } finally {
    kill();
  }
});
test('the next', () => {});
`;

test('a test past its limit fails by name, and its file goes on and ends', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-hanging-'));
  try {
    const file = path.join(folder, 'hanging.test.js');
    fs.writeFileSync(file, HANGING);
    const {code, signal, stdout} = await new Promise((resolve) => {
      // A run of its own, not a part of this one's report.
      const env = {...process.env, NODE_TEST_CONTEXT: undefined};
      const options = {env, timeout: FILE_ENDS_WITHIN_MS, killSignal: 'SIGKILL'};
      // The file in this process alone, as the runner runs each file, so that the bound's kill leaves nothing.
      execFile(process.execPath, ['--test-reporter=tap', file], options, (error, out) =>
        resolve({code: error?.code ?? 0, signal: error?.signal, stdout: out}),
      );
    });
    assert.equal(signal ?? null, null, `the file did not end within ${FILE_ENDS_WITHIN_MS} ms:\n${stdout}`);
    assert.equal(code, 1, stdout);
    const results = stdout.match(/^(?:not )?ok \d+ - .*$/gm);
    assert.deepEqual(results, ['not ok 1 - a server whose wait never ends', 'not ok 2 - a process that is waited on for ever', 'ok 3 - the next']);
    assert.match(stdout, /test timed out after 1000ms/);
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
});
