'use strict';
const assert = require('node:assert/strict');
const {test, withServer} = require('./harness');

const serverTest = (name, body, options = {practice: false}) => test(name, () => withServer(body, options));
const codes = (board) => board.topRanking.map(({code}) => code);

// Players whose Normal progress is their number: the later, the better.
async function players(register, count) {
  const made = [];
  for (let i = 1; i <= count; ++i) {
    const player = await register(`device-${i}`);
    const data = JSON.stringify({
      listAirCraft: [1, i % 2],
      chosenEngines: [2, 0],
      listEnginesType1: ['a', 'b', 'c'],
      listEnginesType2: ['d'],
      spinTickets: 9,
    });
    await player.upload(1, {levelValue: i * 1e15, data, name: `P${i}`});
    made.push(player);
  }
  return made;
}

serverTest('every board ranks its circle, with the asker at his place', async ({register, server}) => {
  const [first, second, third, fourth] = await players(register, 4);
  server.accounts.update(Number(first.code), {country: 'VN'});
  server.accounts.update(Number(third.code), {country: 'VN'});
  await second.ask('request_friend', {type: 0, code: fourth.code});
  await fourth.ask('request_friend', {type: 1, code: second.code});

  for (const type of [0, 1, 2, 6, 7, 8, 9, 10, 11]) {
    const {leaderboard} = await first.ask('leaderboard', {type});
    assert.equal(leaderboard.type, type);
    assert.ok(leaderboard.topRanking.some(({code}) => code === first.code), `board ${type}`);
  }
  const world = (await first.ask('leaderboard', {type: 3})).leaderboard;
  assert.deepEqual(codes(world), [fourth.code, third.code, second.code, first.code]);
  assert.deepEqual(world.topRanking.map(({ranking}) => ranking), [1, 2, 3, 4]);
  assert.deepEqual([world.player.code, world.player.ranking], [first.code, 4]);
  assert.deepEqual(codes((await first.ask('leaderboard', {type: 4})).leaderboard), [third.code, first.code]);
  assert.deepEqual(codes((await second.ask('leaderboard', {type: 5})).leaderboard), [fourth.code, second.code]);

  // Each circle's rows show the campaign that each player uploaded last, his own row too: the first uploads
  // anew once every board has shown him.
  const uploaded = new Map([first, second, third, fourth].map((player, at) => [player.code, (at + 1) * 1e15]));
  await first.upload(2, {levelValue: 2.3e15, data: '{}', name: 'P1'});
  uploaded.set(first.code, 2.3e15);
  for (const [asker, type] of [[first, 3], [first, 4], [second, 5]]) {
    const {leaderboard} = await asker.ask('leaderboard', {type});
    for (const {code, levelValue} of [...leaderboard.topRanking, leaderboard.player]) {
      if (uploaded.has(code)) assert.equal(levelValue, uploaded.get(code), `board ${type}, ${code}`);
    }
  }

  const shown = world.topRanking[0];
  assert.equal(shown.name, 'P4');
  assert.equal(shown.offline, false);
  assert.deepEqual(JSON.parse(shown.data), {
    listAirCraft: [1, 0],
    chosenEngines: [2, 0],
    listEnginesType1: ['', 'b'],
    listEnginesType2: [],
  });
});

serverTest('a low player follows the best hundred at his own place', async ({register, server}) => {
  const [asker, better] = await players(register, 2);
  const best = server.db.prepare('SELECT save FROM accounts WHERE code = ?').pluck().get(Number(better.code));
  for (let i = 0; i < 120; ++i) {
    const code = server.accounts.create('US');
    server.accounts.update(code, {save: best});
  }
  const {leaderboard} = await asker.ask('leaderboard', {type: 3});
  assert.equal(leaderboard.topRanking.length, 101);
  assert.deepEqual([leaderboard.topRanking.at(-1).code, leaderboard.topRanking.at(-1).ranking], [asker.code, 122]);
  assert.equal(leaderboard.player.ranking, 122);
  assert.equal((await asker.ask('my ranking', {type: 3})).ranking, 122);
});

serverTest('a bad board type is refused, and anybody\'s profile can be read', async ({register, connect}) => {
  const [owner, other] = await players(register, 2);
  for (const type of [-1, 12, 'x']) {
    const answer = await owner.ask('leaderboard', {type});
    assert.equal(answer?.status ?? 1, 1);
  }
  assert.equal((await owner.ask('player_info', {code: other.code})).player.name, 'P2');
  assert.equal((await (await connect()).ask('leaderboard', {type: 3})).status, 1);
});

serverTest(
  'the practice pilots fill every board, and the player stands at his place',
  async ({register}) => {
    const [player] = await players(register, 1);
    for (let type = 0; type < 12; ++type) {
      const {leaderboard} = await player.ask('leaderboard', {type});
      const {topRanking} = leaderboard;
      const least = [100, 2, 1][type % 3];
      assert.ok(topRanking.length >= least, `board ${type} has ${topRanking.length}`);
      const own = topRanking.find(({code}) => code === player.code);
      assert.equal(own.ranking, leaderboard.player.ranking, `board ${type}`);
      assert.ok(topRanking.every(({ranking}, at) => at === topRanking.length - 1 || ranking === at + 1));
    }
    const pilot = (await player.ask('leaderboard', {type: 3})).leaderboard.topRanking[0];
    assert.ok(JSON.parse(pilot.data).listRankPlane.length >= 10);
    const {player: profile} = await player.ask('player_info', {code: pilot.code});
    assert.deepEqual([profile.name, profile.country], [pilot.name, pilot.country]);
    assert.ok(JSON.parse(profile.data).chosenEngines.length === 6);
  },
  {},
);

serverTest('a player new since the orders were made takes his place in them at once', async ({register}) => {
  const [first, second] = await players(register, 2);
  assert.deepEqual(codes((await first.ask('leaderboard', {type: 3})).leaderboard), [second.code, first.code]);
  const newcomer = await register('device-new');
  // Between the two: the next level is the first's, with 300 stars.
  await newcomer.upload(1, {levelValue: 1.3e15, data: '{}', name: 'New'});
  const seen = (await newcomer.ask('leaderboard', {type: 3})).leaderboard;
  assert.deepEqual(codes(seen), [second.code, newcomer.code, first.code]);
  assert.deepEqual([seen.player.code, seen.player.ranking], [newcomer.code, 2]);
  assert.deepEqual(codes((await first.ask('leaderboard', {type: 3})).leaderboard), [second.code, newcomer.code, first.code]);
});

serverTest('a new score reaches the boards: an upload after two seconds, any change within ten', async ({register, server}) => {
  const at = (seconds) => server.calendar.follow(new Date(Date.UTC(2030, 0, 1) + seconds * 1000).toISOString().slice(0, 23));
  at(0);
  const [low, high] = await players(register, 2);
  const world = async () => codes((await low.ask('leaderboard', {type: 3})).leaderboard);
  assert.deepEqual(await world(), [high.code, low.code]);

  // The request that finds the orders old is answered from them, and the next orders follow between requests.
  await low.upload(2, {levelValue: 7e15, data: '{}', name: 'P1'});
  at(1);
  await world();
  await server.leaderboards.settled();
  assert.deepEqual(await world(), [high.code, low.code]);
  at(2.5);
  assert.deepEqual(await world(), [high.code, low.code]);
  await server.leaderboards.settled();
  assert.deepEqual(await world(), [low.code, high.code]);

  // A save rewritten in place changes neither its sequence nor its time, which the boards look for.
  const saveOf = server.db.prepare('SELECT save FROM accounts WHERE code = ?').pluck();
  const save = {...JSON.parse(saveOf.get(Number(high.code))), levelValue: 8e15};
  server.accounts.update(Number(high.code), {save: JSON.stringify(save)});
  at(6);
  await world();
  await server.leaderboards.settled();
  assert.deepEqual(await world(), [low.code, high.code]);
  // Past eight seconds the next orders are made between requests, and shown once they are done.
  at(11);
  await world();
  await server.leaderboards.settled();
  assert.deepEqual(await world(), [high.code, low.code]);
  // The server stops with such a pass under way.
  at(20);
  await world();
});

serverTest('a pilot who never fought is ranked by the first league that his row shows', async ({register, server}) => {
  const [newcomer, fought] = await players(register, 2);
  await newcomer.ask('request_friend', {type: 0, code: fought.code});
  await fought.ask('request_friend', {type: 1, code: newcomer.code});
  const lost = {code: 'BRONZE', name: 'III', medal: 0, exp: 0, elo: 921};
  server.db.prepare('REPLACE INTO pvp_levels VALUES (?, 0, 3, ?)').run(Number(fought.code), JSON.stringify(lost));
  for (const type of [0, 1, 2]) {
    const {leaderboard} = await fought.ask('leaderboard', {type});
    assert.deepEqual(codes(leaderboard), [newcomer.code, fought.code], `board ${type}`);
    assert.deepEqual(leaderboard.topRanking.map(({playerLevel}) => playerLevel.elo), [1000, 921]);
  }
});

test('the boards rank the players without reading their saved games', () => {
  const statements = new Set();
  return withServer(
    async ({register, server}) => {
      const player = await register('device-a');
      await player.upload(1, {levelValue: 1.3e15, data: '{}', name: 'P1'});
      await player.ask('leaderboard', {type: 3});
      const accountsRoot = server.db.prepare("SELECT rootpage FROM sqlite_schema WHERE name = 'accounts'").pluck().get();
      const ranking = [...statements].filter((sql) => sql.includes("'$.levelValue'") && sql.includes('FROM accounts'));
      assert.ok(ranking.length > 0);
      for (const sql of ranking) {
        // The log writes the bound values into the text, while the statement runs as prepared, with parameters.
        const prepared = sql.replace(/(code [>=] |LIMIT )[-\d.e+]+/g, '$1?');
        const parameters = prepared.match(/\?/g).map(() => 0);
        const program = server.db.prepare(`EXPLAIN ${prepared}`).all(...parameters);
        // A cursor on the table itself may be opened, but no column of a row is read through it.
        const rows = new Set(program.filter(({opcode, p2}) => opcode === 'OpenRead' && p2 === accountsRoot).map(({p1}) => p1));
        assert.deepEqual(program.filter(({opcode, p1}) => opcode === 'Column' && rows.has(p1)), [], sql);
      }
    },
    {statementLog: (sql) => statements.add(sql)},
  );
});

// The world's and the countries' boards are kept written while their players stand as they were: players of
// many countries, each asking for his country's boards of every league and the world's, find them written
// once, however many boards that makes.
serverTest('every board of the world and of each country is written once while its players stand', async ({register, server}) => {
  const countries = Array.from({length: 20}, (_, at) => `${String.fromCharCode(65 + at)}Q`);
  const players = [];
  for (const country of countries) players.push(await register(`device-${country}`, {language_alpha2: country}));
  const {accounts} = server;
  const entryList = accounts.entryList.bind(accounts);
  let written = 0;
  accounts.entryList = (codes, fieldsOf, kept, ...rest) => {
    const list = entryList(codes, fieldsOf, kept, ...rest);
    if (list !== kept) written += 1;
    return list;
  };
  const askAll = async () => {
    for (const player of players) for (const type of [0, 1, 3, 4, 6, 7, 9, 10]) await player.ask('leaderboard', {type});
  };
  try {
    await askAll();
    assert.equal(written, countries.length * 4 + 4);
    written = 0;
    await askAll();
    assert.equal(written, 0);
  } finally {
    accounts.entryList = entryList;
  }
});
