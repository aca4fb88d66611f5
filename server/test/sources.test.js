// Every name that the server's code uses is declared where it is used, or is one of Node's own: a name out of
// reach fails only when its line runs, and such lines are the rare ones (a fault's own guard, say).
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('./harness');
const eslintScope = require('eslint-scope');
const espree = require('espree');

const ROOT = path.join(__dirname, '..');
const ECMA_VERSION = 2024;
// What Node gives every CommonJS module beside its globals.
const MODULE_NAMES = new Set(['require', 'module', 'exports', '__dirname', '__filename']);

function sources(folder) {
  return fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) => {
    const where = path.join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === 'node_modules' ? [] : sources(where);
    return entry.name.endsWith('.js') ? [where] : [];
  });
}

// The names of `file` that no scope declares and that are not Node's, as "file:line name".
function undeclared(file) {
  const ast = espree.parse(fs.readFileSync(file, 'utf8'), {ecmaVersion: ECMA_VERSION, sourceType: 'commonjs', loc: true, range: true});
  const scopes = eslintScope.analyze(ast, {ecmaVersion: ECMA_VERSION, sourceType: 'commonjs', nodejsScope: true});
  return scopes.globalScope.through
    .filter(({identifier: {name}}) => !(name in globalThis) && !MODULE_NAMES.has(name))
    .map(({identifier: {name, loc}}) => `${path.relative(ROOT, file)}:${loc.start.line} ${name}`);
}

test("every name of the server's code is declared where it is used", () => {
  const files = sources(ROOT);
  assert.ok(files.length > 50, `${files.length} files read`);
  assert.deepEqual(files.flatMap(undeclared), []);
});

// node:test's own test has no limit, and what a test that hangs opened stays open past its limit: every test
// file takes its tests from the harness, which gives both (harness.js, test and closeOnce).
test('every server test file takes its tests from the harness', () => {
  const files = fs.readdirSync(__dirname).filter((file) => file.endsWith('.test.js'));
  const direct = /\{[^}]*\b(?:test|it|describe)\b[^}]*\}\s*=\s*require\('node:test'\)|require\('node:test'\)\.(?:test|it|describe)\b/;
  assert.deepEqual(files.filter((file) => direct.test(fs.readFileSync(path.join(__dirname, file), 'utf8'))), []);
});
