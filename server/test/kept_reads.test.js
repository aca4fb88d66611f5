'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {mock} = require('node:test');
const {fakeIntervals, moveCalendar, openServer, test, waitFor, withServer} = require('./harness');

// A practice pilot's matches write his league and his 2v2 season as they write a player's. The boards then
// order him by what they wrote, as his entry shows it, and not by the figures that he was made with.
test('a practice pilot stands on the boards where his matches have put him', () =>
  withServer(async ({register, server, operator}) => {
    const player = await register('device-a');
    await player.upload(1, {name: 'Ana', levelValue: 1e15, data: '{}'});
    const board = async (type) => (await player.ask('leaderboard', {type})).leaderboard.topRanking;
    const rows = [
      // What the end of a 1v1 match that he won writes of him.
      ['a 1v1 league', 0, (entry) => entry.playerLevel.elo, (pilot, figure) => {
        const level = {code: 'LEGEND', name: 'I', medal: 0, exp: 0, elo: figure};
        server.db.prepare('REPLACE INTO pvp_levels VALUES (?, 1, 0, ?)').run(pilot, JSON.stringify(level));
        server.accounts.changed(pilot);
      }],
      ['a 2v2 season', 9, (entry) => entry.pvP2vs2SeasonData.score, (pilot, figure) =>
        operator('coop-season', {to: String(pilot), points: String(figure)})],
    ];
    for (const [name, type, figureOf, write] of rows) {
      const before = await board(type);
      const lowest = before.filter(({code}) => code !== player.code).at(-1).code;
      await write(Number(lowest), figureOf(before[0]) + 1);
      // Orders past their lifetime are made again between requests.
      moveCalendar(server, 11);
      await board(type);
      await server.leaderboards.settled();
      const after = await board(type);
      assert.equal(after[0].code, lowest, name);
      const figures = after.map(figureOf);
      assert.deepEqual(figures, [...figures].sort((x, y) => y - x), name);
    }
  }, {practicePilots: 10}));

// The practice clans are given their war trophies at the war's first turn. When the transaction of that turn
// is undone, the next turn gives them again: the clans stand as a fresh start on the same rows shows them.
test('the practice clans\' war trophies are given again after the turn that gave them is undone', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-kept-'));
  const trophies = (server) => server.db.prepare('SELECT id FROM clans ORDER BY id').pluck().all()
    .map((id) => server.clans.info(id).clanWarLevelInfo.trophy);
  // Each server is made, turned and closed within one turn of the loop, before any clock of its own runs.
  const turned = (undo) => {
    const server = openServer(folder, {practicePilots: 60});
    try {
      if (undo) {
        assert.throws(server.transaction(() => {
          server.clanWarTick();
          throw new Error('undone');
        }), /undone/);
      }
      server.clanWarTick();
      return trophies(server);
    } finally {
      server.db.close();
    }
  };
  try {
    const afterUndoing = turned(true);
    assert.ok(afterUndoing.length > 0);
    assert.deepEqual(afterUndoing, turned(false));
  } finally {
    fs.rmSync(folder, {recursive: true});
  }
});

// The pilots' clans take the join requests due at their turn, a clan a step, and the games' requests go on
// between the steps. A request withdrawn meanwhile lets nobody in, nor does one asked again, which has not
// waited as a request must. The server's intervals are faked, so that the turn comes when the test ticks them,
// and what the first step leaves for later waits for the test.
test('a join request withdrawn while the pilots\' clans take their turn lets nobody in', async () => {
  const rows = [
    {between: 'withdrawn', act: (q) => q.ask('clan_destroy_join_request', {})},
    {between: 'withdrawn and asked again', act: async (q, clanId) => {
      await q.ask('clan_destroy_join_request', {});
      assert.equal((await q.ask('clan_join_request', {id: clanId})).status, 0);
    }},
  ];
  fakeIntervals();
  try {
    for (const {between, act} of rows) {
      await withServer(async ({register, server}) => {
        const players = [];
        for (const name of ['Pia', 'Quin', 'Rea']) {
          const player = await register(`device-${name}`);
          await player.upload(1, {name, levelValue: 60e15});
          players.push(player);
        }
        const [p, q, r] = players;
        const clans = (await p.ask('clan_list_suggest', {})).clans.slice(0, 3).map(({id}) => id);
        assert.equal(clans.length, 3);
        // Each asks a second after the one before, so that the turn takes their clans in this order; then
        // all three have waited.
        for (const [at, player] of players.entries()) {
          moveCalendar(server, 1);
          assert.equal((await player.ask('clan_join_request', {id: clans[at]})).status, 0);
        }
        moveCalendar(server, 60);
        const held = [];
        const {setImmediate: immediately} = globalThis;
        globalThis.setImmediate = (work, ...values) => held.push([work, values]);
        try {
          mock.timers.tick(1000);
        } finally {
          globalThis.setImmediate = immediately;
        }
        await act(q, clans[1]);
        for (const [work, values] of held) setImmediate(work, ...values);
        // The last clan's step comes after the withdrawn one's.
        await waitFor(r, 'my_clan', ({info}) => info?.id === clans[2]);
        assert.equal((await p.ask('my_clan', {})).info.id, clans[0], between);
        assert.equal((await q.ask('my_clan', {})).info?.id, undefined, between);
      }, {clanPracticeSeconds: 60, practicePilots: 60});
    }
  } finally {
    mock.timers.reset();
  }
});
