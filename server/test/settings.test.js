// The guide's table of settings gives each one's default as the server has it: an operator sets a limit from it.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('./harness');
const {DEFAULTS} = require('../lib/settings');

const GUIDE = path.join(__dirname, '..', '..', 'docs', 'online.md');
const UNITS = {KiB: 1024, MiB: 1024 * 1024};

// The rows of the table under its head: `name`, `name` | value, value | what it limits.
function documented() {
  const rows = new Map();
  const lines = fs.readFileSync(GUIDE, 'utf8').split('\n');
  const head = lines.indexOf('| setting | default | what it limits |');
  assert.ok(head >= 0, "the guide has a table of settings");
  for (const line of lines.slice(head + 2)) {
    if (!line.startsWith('|')) break;
    const cells = /^\| (`\w+`(?:, `\w+`)*) \| ([^|]+) \|/.exec(line);
    assert.ok(cells, `a row of the guide's settings: ${line.slice(0, 80)}`);
    const names = [...cells[1].matchAll(/`(\w+)`/g)].map((match) => match[1]);
    const values = cells[2].split(',').map((value) => value.trim());
    assert.equal(values.length, names.length, `the guide's row of ${names.join(', ')} gives ${values.length} values`);
    names.forEach((name, at) => {
      const [, number, unit] = /^(\d+)(?: (KiB|MiB))?$/.exec(values[at]) ?? [];
      assert.ok(number !== undefined, `the guide's default of ${name}, "${values[at]}", is a number`);
      rows.set(name, Number(number) * (UNITS[unit] ?? 1));
    });
  }
  return rows;
}

test("the guide's table gives each setting's default as the server has it", () => {
  const rows = documented();
  assert.ok(rows.size > 20, `the guide's table has ${rows.size} settings`);
  for (const [name, value] of rows) {
    assert.ok(name in DEFAULTS, `the guide names a setting that the server lacks: ${name}`);
    assert.equal(value, DEFAULTS[name], `the guide's default of ${name}`);
  }
});

// What makes a match's scores larger is bounded, so that the largest score that the server takes is the one that
// the game's labels are laid out with (content/text/largest_counts.yaml, by the content check): a ship's score
// and its bonus in the player bar and the 2v2 result, a team's, two ships', and a war boss's hit points and a
// member's damage to it, in the war's day and its rows of members. Past its most, such a setting
// keeps the server from starting, as an unknown one does.
test("the settings that raise a match's scores and a war boss's hit points stay within the largest that the game's labels show", () => {
  const {MOST, loadSettings} = require('../lib/settings');
  const {pilotScoring} = require('../features/pvp');
  const table = fs.readFileSync(path.join(__dirname, '..', '..', 'content', 'text', 'largest_counts.yaml'), 'utf8');
  const bound = (name) => Number(new RegExp(`^  ${name}: (\\d+)$`, 'm').exec(table)?.[1]);
  const most = {...DEFAULTS, ...MOST};
  const score = pilotScoring.mostScore(most, undefined, Math.max(most.pvpMatchSeconds, most.coopMatchSeconds));
  assert.equal(bound('match_score'), score, "a ship's score");
  assert.ok(pilotScoring.mostBonus(most, score) <= score, "a ship's bonus");
  assert.equal(bound('team_score'), 2 * score, "a team's score");
  assert.equal(bound('boss_hp'), MOST.clanWarBossHp, "a war boss's hit points");
  const nowhere = path.join(__dirname, 'no-such-folder');
  for (const [name, value] of Object.entries(MOST)) {
    assert.equal(loadSettings(nowhere, {[name]: value})[name], value, name);
    assert.throws(() => loadSettings(nowhere, {[name]: value + 1}), new RegExp(`"${name}" must be at most ${value}`), name);
  }
});
