'use strict';
const assert = require('node:assert/strict');
const {mock} = require('node:test');
const {heldClock, test, withAddressesOfQuery, withServer} = require('./harness');

const NO_PILOTS = {practice: false};
const WAITS = {signInFreeFailures: 3, signInFreeFailuresPerAddress: 20, signInFirstWaitSeconds: 10, signInLongestWaitSeconds: 40};
const at = (operator, time) => operator('calendar', {text: `2030-01-01T${time}`});
const signIn = (player, name, password) => player.ask('social_sign_in', {name, password});

// A sign-up at a name that is taken signs in when its password is the account's (it was asked again after its
// answer was lost), so it is an attempt like any sign-in's: the two count alike, and a wrong one is "name taken".
for (const attempt of ['social_sign_in', 'social_sign_up']) {
  test(`an address that keeps failing to sign in to a name waits longer each time, even for the right password (${attempt})`, () =>
    withServer(
      async ({connect, operator}) => {
        await at(operator, '10:00:00');
        const player = await connect();
        const attemptAt = (name, password) => player.ask(attempt, {name, password});
        await player.ask('social_sign_up', {name: 'Ilo Vance', password: 'orbit-lines'});
        for (let guess = 0; guess < 3; guess++) assert.equal((await attemptAt('ilo vance', `guess-${guess}`)).status, 2);
        // The fourth attempt waits 10 s, and the password is not looked at before then.
        const refused = await attemptAt('Ilo Vance', 'orbit-lines');
        assert.deepEqual([refused.status, refused.waitSeconds, refused.socialToken], [1, 10, undefined]);
        // It says why, where the sheet would read a refusal without words as a network that does not answer.
        assert.equal(refused.message, 'Too many wrong passwords: try again in 10 s.');
        // Each failure after the free ones doubles the wait, up to the longest.
        const waited = [];
        for (const time of ['10:00:15', '10:00:40', '10:01:25', '10:02:10']) {
          await at(operator, time);
          assert.equal((await attemptAt('Ilo Vance', 'wrong-again')).status, 2, time);
          waited.push((await attemptAt('Ilo Vance', 'orbit-lines')).waitSeconds);
        }
        assert.deepEqual(waited, [20, 40, 40, 40]);
        await at(operator, '10:02:55');
        assert.equal((await attemptAt('Ilo Vance', 'orbit-lines')).status, 0);
        // A success starts the name again.
        assert.equal((await attemptAt('Ilo Vance', 'wrong-one')).status, 2);
        assert.equal((await attemptAt('Ilo Vance', 'orbit-lines')).status, 0);
      },
      {...NO_PILOTS, ...WAITS},
    ));
}

test('a calendar set back leaves no wait for failures longer than the longest', () =>
  withServer(
    async ({connect, operator}) => {
      await at(operator, '10:00:00');
      const player = await connect();
      await player.ask('social_sign_up', {name: 'Ilo Vance', password: 'orbit-lines'});
      for (let guess = 0; guess < 3; guess++) await signIn(player, 'Ilo Vance', `guess-${guess}`);
      assert.equal((await signIn(player, 'Ilo Vance', 'orbit-lines')).waitSeconds, 10);
      // The failures of 10:00 stand an hour after 09:00 now; they wait from now, never longer than the longest.
      await at(operator, '09:00:00');
      assert.equal((await signIn(player, 'Ilo Vance', 'orbit-lines')).waitSeconds, 10);
      await at(operator, '09:00:15');
      assert.equal((await signIn(player, 'Ilo Vance', 'orbit-lines')).status, 0);
    },
    {...NO_PILOTS, ...WAITS},
  ));

// A step of the server's clock is no time passing, whether the machine's clock steps or the operator sets the
// calendar of a server that runs by the machine's: the wait that wrong passwords earned goes on, their failures
// are not forgotten past their day, and the address's accounts of the hour stay counted. Each step is two days on,
// while the process's own clock stands; the game connects again after it, since the client's own ping would end on
// a clock that jumped.
const DAY_MS = 24 * 60 * 60 * 1000;
const STEPS = [
  ['the machine\'s clock steps', () => {
    const wall = Date.now;
    mock.method(Date, 'now', () => wall() + 2 * DAY_MS);
  }],
  ['the operator sets the calendar', (operator) => operator('calendar', {text: '2029-05-11T12:00:00'})],
];
for (const [step, stepOn] of STEPS) {
  test(`a wait for wrong passwords and the accounts of the hour hold across a step of the clock: ${step}`, () =>
    withServer(
      async ({connect, operator}) => {
        try {
          heldClock().stand();
          const player = await connect();
          for (const name of ['Ilo Vance', 'Ana']) assert.equal((await player.ask('social_sign_up', {name, password: 'orbit-lines'})).status, 0);
          for (let guess = 0; guess < 3; guess++) assert.equal((await signIn(player, 'Ilo Vance', `guess-${guess}`)).status, 2);
          player.socket.close();
          await stepOn(operator);
          const again = await connect();
          const refused = await signIn(again, 'Ilo Vance', 'orbit-lines');
          assert.deepEqual([refused.status, refused.waitSeconds], [1, 10], 'the wait ended at the step');
          assert.equal((await again.ask('social_sign_up', {name: 'Ben', password: 'orbit-lines'})).status, 1, 'the hour ended at the step');
        } finally {
          mock.restoreAll();
        }
      },
      {...NO_PILOTS, ...WAITS, socialAccountsPerAddressPerHour: 2, stillCalendar: false},
    ));
}

test('a stranger who fails at a name does not shut out its player, who signs in from elsewhere', () =>
  withAddressesOfQuery(() =>
    withServer(
      async ({connect, operator}) => {
        await at(operator, '10:00:00');
        const [stranger, player] = [await connect(), await connect({from: '192.0.2.7'})];
        await player.ask('social_sign_up', {name: 'Ilo Vance', password: 'orbit-lines'});
        for (let guess = 0; guess < 4; guess++) await signIn(stranger, 'Ilo Vance', `guess-${guess}`);
        assert.equal((await signIn(stranger, 'Ilo Vance', 'orbit-lines')).status, 1);
        assert.equal((await signIn(player, 'Ilo Vance', 'orbit-lines')).status, 0);
      },
      {...NO_PILOTS, ...WAITS},
    )));

// An address of the world: the loopback is no address that guesses.
const WORLD = {from: '198.51.100.4'};

test('one address fails only so often over many names, and sign-ins in parallel all count', () =>
  withAddressesOfQuery(() => withServer(
    async ({connect, operator}) => {
      await at(operator, '10:00:00');
      const player = await connect(WORLD);
      await player.ask('social_sign_up', {name: 'Ana', password: 'a-password'});
      // Guesses in parallel from several connections are counted before their passwords are hashed.
      const guessers = await Promise.all(Array.from({length: 8}, () => connect(WORLD)));
      const answers = await Promise.all(guessers.map((guesser, index) => signIn(guesser, `Name ${index}`, 'a-guess')));
      assert.deepEqual(answers.map(({status}) => status).sort(), [1, 1, 2, 2, 2, 2, 2, 2]);
      // A name that never failed waits for its address, but an honest success gives its attempt back.
      assert.equal((await signIn(player, 'Ana', 'a-password')).status, 1);
      await at(operator, '10:00:15');
      assert.equal((await signIn(player, 'Ana', 'a-password')).status, 0);
      assert.equal((await signIn(player, 'Ana', 'a-password')).status, 0);
      // A day without failures forgives the address.
      assert.equal((await signIn(player, 'Nobody', 'a-guess')).status, 2);
      assert.equal((await signIn(player, 'Nobody', 'a-guess')).status, 1);
      await operator('calendar', {text: '2030-01-02T10:00:12'});
      assert.equal((await signIn(player, 'Nobody', 'a-guess')).status, 2);
    },
    {...NO_PILOTS, ...WAITS, signInFreeFailuresPerAddress: 6},
  )));

// The many /64s of one /48, each within its own free failures at a name, fail together a few addresses' share,
// and a player of another network still signs in.
test('the addresses of one network fail only so often together', () =>
  withAddressesOfQuery(() => withServer(
    async ({connect, operator}) => {
      await at(operator, '10:00:00');
      const player = await connect({from: '203.0.113.7'});
      await player.ask('social_sign_up', {name: 'Ana', password: 'a-password'});
      let guessed = 0;
      for (let sixtyFour = 0; sixtyFour < 30; sixtyFour++) {
        const guesser = await connect({from: `2001:db8:0:${sixtyFour.toString(16)}::/64`});
        for (const guess of ['a-guess', 'another']) guessed += (await signIn(guesser, 'Ana', guess)).status === 2;
        guesser.socket.close();
      }
      assert.ok(guessed <= 8 * 2, `${guessed} guesses looked at`);
      assert.equal((await signIn(player, 'Ana', 'a-password')).status, 0);
    },
    {...NO_PILOTS, ...WAITS, signInFreeFailuresPerAddress: 2},
  )));

test('one address makes only so many social accounts an hour', () =>
  withServer(
    async ({connect, operator}) => {
      await at(operator, '10:00:00');
      const player = await connect();
      const made = [];
      for (const name of ['Ana', 'Ben', 'Cai', 'Dov']) made.push((await player.ask('social_sign_up', {name, password: 'a-password'})).status);
      assert.deepEqual(made, [0, 0, 0, 1]);
      const refused = await player.ask('social_sign_up', {name: 'Dov', password: 'a-password'});
      assert.equal(refused.message, 'Too many accounts were made from here this hour: try again later.');
      await at(operator, '11:00:10');
      assert.equal((await player.ask('social_sign_up', {name: 'Dov', password: 'a-password'})).status, 0);
    },
    {...NO_PILOTS, socialAccountsPerAddressPerHour: 3},
  ));

// Passwords are hashed a few at a time, in turns between the networks that wait and between the addresses of
// each: a crowd of attempts from a few addresses, or from the many /64s of one /48, each within its own free
// failures, waits behind itself, and a player of another network is answered among the first. Counted in the
// order of the answers, not by the time they take.
const CROWDS = [
  ['a few addresses', (at) => `198.51.100.${1 + (at % 3)}`],
  ['the /64s of one /48', (at) => `2001:db8:0:${at.toString(16)}::/64`],
];
for (const [what, from] of CROWDS) {
  test(`a crowd of sign-ins from ${what} does not hold up another network's`, () =>
    withAddressesOfQuery(() =>
      withServer(
        async ({connect}) => {
          const crowd = [];
          for (let at = 0; at < 30; at++) crowd.push(await connect({from: from(at)}));
          const player = await connect({from: '203.0.113.9'});
          const answered = [];
          const ask = (one, name) => one.ask('social_sign_in', {name, password: 'a-password'}).then(() => answered.push(one));
          const asking = crowd.map((one, at) => ask(one, `Stranger ${at}`));
          asking.push(ask(player, 'Ilo Vance'));
          await Promise.all(asking);
          const place = answered.indexOf(player);
          assert.ok(place < crowd.length / 2, `answered after ${place} of the crowd's ${crowd.length}`);
        },
        {...NO_PILOTS, signInFreeFailuresPerAddress: 20},
      )));
}
