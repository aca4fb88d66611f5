'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {test, until, withServer} = require('./harness');

const NO_PILOTS = {practice: false};
const MIB = 1024 * 1024;
const socialTest = (name, body) => test(name, () => withServer(body, NO_PILOTS));

const signUp = (player, name, password = 'a-password') => player.ask('social_sign_up', {name, password});
const link = (player, {user, socialToken}, dataSyncType = 1, deviceId = '') =>
  player.ask('facebook_connect', {facebookId: user.id, facebookToken: socialToken, dataSyncType, name: user.name, deviceId});

socialTest('accounts of the social network take a name and a password, kept only as a hash', async ({connect, folder}) => {
  const player = await connect();
  const cases = [
    [{name: 'Ilo Vance', password: 'orbit-lines'}, 0],
    [{name: 'ilo vance', password: 'another-one'}, 2],
    // Asked again after its answer was lost: the account that it made signs in.
    [{name: 'ILO VANCE', password: 'orbit-lines'}, 0],
    [{name: 'x', password: 'long-enough'}, 3],
    [{name: 'Ilo<script>', password: 'long-enough'}, 3],
    [{name: 'Bea', password: 'short'}, 4],
  ];
  for (const [credentials, status] of cases) {
    assert.equal((await player.ask('social_sign_up', credentials)).status, status, JSON.stringify(credentials));
  }
  const signedIn = await player.ask('social_sign_in', {name: 'ILO VANCE', password: 'orbit-lines'});
  assert.deepEqual([signedIn.status, signedIn.user.name, signedIn.user.friends.data], [0, 'Ilo Vance', []]);
  assert.match(signedIn.user.id, /^[1-9]\d{14}$/);
  const again = await player.ask('social_sign_up', {name: 'Ilo Vance', password: 'orbit-lines'});
  assert.deepEqual([again.user.id, (await player.ask('social_user', {socialToken: again.socialToken})).user.id], [signedIn.user.id, signedIn.user.id]);
  for (const wrong of [{name: 'Ilo Vance', password: 'orbit-line'}, {name: 'Nobody', password: 'orbit-lines'}]) {
    assert.equal((await player.ask('social_sign_in', wrong)).status, 2);
  }
  assert.equal((await player.ask('social_user', {socialToken: signedIn.socialToken})).user.id, signedIn.user.id);
  await player.ask('social_sign_out', {socialToken: signedIn.socialToken});
  assert.equal((await player.ask('social_user', {socialToken: signedIn.socialToken})).status, 2);

  await player.settle();
  for (const file of fs.readdirSync(folder).filter((name) => name.startsWith('server.db'))) {
    const bytes = fs.readFileSync(path.join(folder, file));
    assert.ok(!bytes.includes('orbit-lines') && !bytes.includes(signedIn.socialToken), file);
  }
});

// An account's name and password take as many characters as the game's fields let a player type, as it counts
// them (server/lib/typed_lengths.json), in any script: an emoji, a Chinese letter and a combining accent are one
// each, as a plain letter is. One fewer than the least, or one more than the most, is refused (the game's
// fields let no one type it).
test("an account's name and password count the characters of the game's fields, in any script", () => withServer(async ({connect}) => {
  const {TYPED_LENGTHS} = require('../lib/shape');
  const name = TYPED_LENGTHS['social name'];
  const password = TYPED_LENGTHS['social password'];
  const of = (sample, count) => [...sample.repeat(count)].slice(0, count).join('');
  const player = await connect();
  // A name is letters, digits, spaces, "_" and "-": an emoji is none of them.
  const SCRIPTS = [['ASCII', 'x', true], ['accented', 'ñ', true], ['Chinese', '中', true], ['emoji', '🚀', false], ['combining', 'e\u0301', true]];
  for (const [script, sample, letters] of SCRIPTS) {
    const passwordOf = (count) => of(sample, count);
    for (const [row, credentials, status] of [
      ['the least password', {name: of(letters ? sample : 'p', name.most), password: passwordOf(password.least)}, 0],
      ['the most password', {name: of(letters ? sample : 'q', name.least), password: passwordOf(password.most)}, 0],
      ['a password too short', {name: `${script} short`, password: passwordOf(password.least - 1)}, 4],
      ['a password too long', {name: `${script} long`, password: passwordOf(password.most + 1)}, undefined],
      ['a name too long', {name: of(letters ? sample : 'r', name.most + 1), password: 'a-password'}, undefined],
    ]) {
      const answer = await player.ask('social_sign_up', credentials);
      if (status === undefined) assert.notEqual(answer.status, 0, `${row} in ${script}`);
      else assert.equal(answer.status, status, `${row} in ${script}`);
      if (status === 0) assert.equal(answer.user.name, credentials.name, `${row} in ${script}`);
    }
  }
}, {...NO_PILOTS, socialAccountsPerAddressPerHour: 100}));

// A sign-up whose name another connection takes while its password is hashed (the same sign-up asked again over a
// new connection after its answer was lost, or a stranger) is answered as one that finds the name taken: the
// account signs in when its password is the one given.
socialTest('a sign-up whose name is taken while its password is hashed signs in to it with the same password', async ({connect, server}) => {
  const rows = [
    {name: 'Same Pilot', other: 'orbit-lines', status: 0},
    {name: 'Other Pilot', other: 'another-one', status: 2},
  ];
  const signUpOnce = server.social.signUp.bind(server.social);
  for (const {name, other, status} of rows) {
    let taken;
    server.social.signUp = async (...asked) => {
      taken = await signUpOnce(name, other);
      return signUpOnce(...asked);
    };
    const answer = await signUp(await connect(), name, 'orbit-lines');
    server.social.signUp = signUpOnce;
    assert.equal(answer.status, status, name);
    if (status === 0) assert.equal(answer.user.id, taken.id, name);
  }
});

// A link that is refused says why, in the player's language: without words the game could only fall silent and
// its player think the account linked. A game whose first login was refused has no pilot to link.
socialTest('a refused link says why in the player\'s language', async ({connect, register}) => {
  const cases = [
    ['a game without a pilot, to the network', ({guest, social}) => link(guest, social),
      ['This game has no pilot on the server yet: try again later.', 'Este juego aún no tiene piloto en el servidor: vuelve a intentarlo más tarde.']],
    ['a game without a pilot, to the game service', ({guest}) => guest.ask('app_center_connect', {appCenterId: 'service-9', name: ''}),
      ['This game has no pilot on the server yet: try again later.', 'Este juego aún no tiene piloto en el servidor: vuelve a intentarlo más tarde.']],
    ['a token that is not valid', ({player, social}) => link(player, {...social, socialToken: 'not-a-token'}),
      ['The social sign-in is not valid: sign in again.', 'El inicio de sesión social no es válido: vuelve a iniciar sesión.']],
    ['a pilot linked to another social account', ({linked, social}) => link(linked, social),
      ['This pilot is linked to another social account already.', 'Este piloto ya está vinculado a otra cuenta social.']],
    ['a game-service account of another pilot', ({player}) => player.ask('app_center_connect', {appCenterId: 'service-1', name: ''}),
      ['That game-service account is linked to another pilot.', 'Esa cuenta del servicio de juegos está vinculada a otro piloto.']],
  ];
  const owner = await register('owner');
  assert.equal((await owner.ask('app_center_connect', {appCenterId: 'service-1', name: ''})).status, 0);
  for (const [at, language] of [[0, 'US'], [1, 'ES']]) {
    const query = {language_alpha2: language};
    const [guest, player, linked] = [await connect(query), await register(`player-${language}`, query), await register(`linked-${language}`, query)];
    assert.equal((await link(linked, await signUp(linked, `First ${language}`))).status, 0);
    const social = await signUp(player, `Second ${language}`);
    for (const [refused, ask, words] of cases) {
      const answer = await ask({guest, player, linked, social});
      assert.deepEqual([answer.status !== 0, answer.message], [true, words[at]], `${refused} (${language})`);
    }
  }
});

socialTest('friends on the network are the players\' social friends', async ({register, server, operator}) => {
  const [a, b, c] = [await register('a'), await register('b'), await register('c')];
  const [socialA, socialB, socialC] = [await signUp(a, 'Ana'), await signUp(b, 'Ben'), await signUp(c, 'Cai')];
  for (const [player, social] of [[a, socialA], [b, socialB], [c, socialC]]) await link(player, social);

  const befriend = (player, {socialToken}, name) => player.ask('social_befriend', {socialToken, name});
  assert.equal((await befriend(a, socialA, 'ben')).state, 1);
  assert.deepEqual((await b.ask('social_requests', {socialToken: socialB.socialToken})).askers, [{id: socialA.user.id, name: 'Ana'}]);
  assert.deepEqual(server.social.friendCodesOf(Number(a.code)), []);
  const accepted = await befriend(b, socialB, 'Ana');
  assert.deepEqual([accepted.state, accepted.user.friends.data.map(({name}) => name)], [2, ['Ana']]);
  assert.equal((await befriend(a, socialA, 'Nobody')).status, 3);
  await operator('social-friends', {text: 'Cai', friend: 'Ana'});

  assert.deepEqual(server.social.friendCodesOf(Number(a.code)), [b.code, c.code].map(Number).sort((x, y) => x - y));
  assert.deepEqual(server.social.friendCodesOf(Number(b.code)), [Number(a.code)]);
  await a.ask('social_unfriend', {socialToken: socialA.socialToken, name: 'Ben'});
  assert.deepEqual(server.social.friendCodesOf(Number(b.code)), []);
});

socialTest('a second device takes over the account that the identity holds, or keeps its own save', async ({register, connect}) => {
  const first = await register('first-device');
  await first.upload(5, {gold: 500});
  const social = await signUp(first, 'Pilot');
  const linked = await link(first, social);
  assert.deepEqual([linked.status, linked.player.facebookId, linked.player.code], [0, social.user.id, first.code]);

  let sequence = 5;
  for (const dataSyncType of [2, 1]) {
    const second = await register(`second-device-${dataSyncType}`);
    const found = await second.ask('validate_facebook_id', {facebookId: social.user.id});
    assert.equal(found.player, undefined, 'the id alone proves nothing');

    const signedIn = await second.ask('social_sign_in', {name: 'Pilot', password: 'a-password'});
    const held = await second.ask('validate_facebook_id', {facebookId: `${signedIn.user.id},`});
    assert.deepEqual([held.player.code, held.sequence], [first.code, sequence]);

    const takeover = await link(second, signedIn, dataSyncType, `second-device-${dataSyncType}`);
    assert.deepEqual([takeover.status, takeover.player.code], [0, first.code]);
    // The device now plays that account: its uploads go there, and its device id opens it.
    sequence += 1;
    assert.equal((await second.upload(sequence, {gold: 600 + dataSyncType})).player.gold, 600 + dataSyncType);
    const again = await (await connect()).ask('validate_device_id', {deviceId: `second-device-${dataSyncType}`});
    assert.equal(again.player.code, first.code);
    const byToken = await (await connect()).ask('validate_token', {token: takeover.token, code: first.code});
    assert.equal(byToken.player.gold, 600 + dataSyncType);
  }
});

socialTest('an account linked to one identity is not silently moved to another', async ({register}) => {
  const player = await register('device');
  await link(player, await signUp(player, 'First'));
  const other = await signUp(player, 'Second');
  assert.equal((await link(player, other)).status, 2);
});

socialTest('a share goes on the feed of the account whose token it shows, which keeps its latest posts', async ({connect, server, operator}) => {
  const player = await connect();
  const {socialToken, user} = await signUp(player, 'Ana');
  const share = (link, token = socialToken) => player.ask('social_share', {socialToken: token, link});
  const first = await share('https://korvane.test/');
  assert.equal(first.status, 0);
  assert.match(first.postId, new RegExp(`^${user.id}_\\d+$`));
  // Two taps are two posts; one tap's id asked again is its post, and another author's id is his own.
  assert.notEqual((await share('https://korvane.test/')).postId, first.postId);
  const shareId = 'c0ffee00-1234-4abc-8def-0123456789ab';
  const tapped = await player.ask('social_share', {socialToken, link: 'https://korvane.test/tap', shareId});
  assert.equal((await player.ask('social_share', {socialToken, link: 'https://korvane.test/tap', shareId})).postId, tapped.postId);
  assert.equal(server.social.posts(user.id).filter(({link}) => link === 'https://korvane.test/tap').length, 1);
  // Under another link, the id names no share of that tap: it is refused, not answered with the tap's post.
  const another = await player.ask('social_share', {socialToken, link: 'https://korvane.test/other', shareId});
  assert.deepEqual([another.status, another.postId, server.social.posts(user.id).some(({link}) => link.endsWith('/other'))], [1, undefined, false]);
  const other = await connect();
  const {socialToken: othersToken, user: otherUser} = await signUp(other, 'Bea');
  assert.equal((await other.ask('social_share', {socialToken: othersToken, link: 'https://korvane.test/tap', shareId})).status ?? 0, 0);
  assert.equal(server.social.posts(otherUser.id).length, 1);
  assert.equal(await operator('social-posts', {text: 'Bea'}), '1 post');
  assert.equal((await share('https://korvane.test/', 'not-a-token')).status, 2);
  assert.equal((await share('javascript:alert(1)')).status, 3);
  for (let post = 0; post < 30; ++post) await share(`https://korvane.test/${post}`);
  const feed = server.social.posts(user.id);
  assert.equal(feed.length, 20);
  assert.equal(await operator('social-posts', {text: 'Ana'}), '20 posts');
  assert.equal(feed[0].link, 'https://korvane.test/29');
});

// Profiles count their social friends, and are kept ready for every list: a friendship that begins or ends on
// the network makes again only the profiles of the two game accounts that it links, never everyone's, which a
// guest who asks and unfriends as fast as he may would otherwise have made again at each request.
socialTest('a friendship on the network makes again only the profiles of the accounts that it links', async ({register, server, operator}) => {
  const [a, b, c] = [await register('a'), await register('b'), await register('c')];
  const [socialA, socialB] = [await signUp(a, 'Ana'), await signUp(b, 'Ben')];
  for (const [player, social] of [[a, socialA], [b, socialB]]) await link(player, social);
  const codes = [a, b, c].map(({code}) => Number(code));
  const {friendCodesOf} = server.social;
  const made = [];
  server.social.friendCodesOf = (code) => (made.push(code), friendCodesOf.call(server.social, code));
  const shownFriends = () => codes.map((code) => JSON.parse(server.accounts.publicEntry(code, {}).json).friendshipStats.numFriendFb);
  const steps = [
    ['a request', () => a.ask('social_befriend', {socialToken: socialA.socialToken, name: 'Ben'}), [0, 0, 0]],
    ['its acceptance', () => b.ask('social_befriend', {socialToken: socialB.socialToken, name: 'Ana'}), [1, 1, 0]],
    ['an unfriending', () => a.ask('social_unfriend', {socialToken: socialA.socialToken, name: 'Ben'}), [0, 0, 0]],
    ["the operator's friendship", () => operator('social-friends', {text: 'Ana', friend: 'Ben'}), [1, 1, 0]],
  ];
  for (const [name, act, friends] of steps) {
    shownFriends();
    made.length = 0;
    await act();
    assert.deepEqual([shownFriends(), made], [friends, codes.slice(0, 2)], name);
  }
  // A link that it holds already, made again, changes no one's friends.
  made.length = 0;
  assert.equal((await link(a, socialA)).token.length > 0, true);
  assert.deepEqual([shownFriends(), [...new Set(made)]], [[1, 1, 0], codes.slice(0, 1)], 'a link made again');
});

// A request waits until it is answered, however many strangers ask before or after it: each of them may have a
// hundred waiting, and their requests take nobody's place. The answer is a hundred with the count of all, each
// address's first before any address's second and each place by age, and each that goes brings in the next: a
// request asked after strangers of a few addresses is answered, one after those of an older server, which kept
// no address, waits. A friendship is none of them, and stays.
socialTest('a request to a social account outlasts a flood of strangers, and an asker has a hundred waiting', async ({connect, server}) => {
  const player = await connect();
  const {social} = server;
  const friend = await social.signUp('Old Friend', 'a-password');
  const strangers = await Promise.all(Array.from({length: 101}, (_, at) => social.signUp(`Stranger ${at}`, 'a-password')));
  const honest = await signUp(player, 'Honest');
  const befriend = (name) => player.ask('social_befriend', {socialToken: honest.socialToken, name});
  const cases = [
    {name: 'Asked First', first: true, strangersAt: () => '', listed: true},
    {name: 'Asked Last', first: false, strangersAt: () => '', listed: false},
    {name: 'Asked After Few', first: false, strangersAt: (at) => `198.51.100.${at % 4}`, listed: true},
  ];
  for (const {name, first, strangersAt, listed} of cases) {
    const wanted = await signUp(player, name);
    for (const [one, other] of [[friend.id, wanted.user.id], [wanted.user.id, friend.id]]) social.befriend(one, other);
    if (first) assert.equal((await befriend(name)).state, 1, name);
    strangers.forEach((stranger, at) => assert.equal(social.befriend(stranger.id, wanted.user.id, strangersAt(at)), 'asked', name));
    if (!first) assert.equal((await befriend(name)).state, 1, name);
    const requests = () => player.ask('social_requests', {socialToken: wanted.socialToken});
    const answer = await requests();
    assert.deepEqual([answer.total, answer.askers.length, answer.askers.some((one) => one.name === 'Honest')], [102, 100, listed], name);
    for (const stranger of strangers.slice(0, 2)) social.unfriend(wanted.user.id, stranger.id);
    const brought = await requests();
    assert.deepEqual([brought.total, brought.askers.some((one) => one.name === 'Honest')], [100, true], name);
    assert.deepEqual(social.friends(wanted.user.id).map((one) => one.name), ['Old Friend'], name);
  }

  // The honest asker has one waiting of each case; at a hundred he is told to wait, and an answer lets him ask
  // again.
  const asked = await Promise.all(Array.from({length: 101 - cases.length}, (_, at) => social.signUp(`Asked ${at}`, 'a-password')));
  const last = asked.pop();
  for (const one of asked) assert.equal((await befriend(social.account(one.id).name)).state, 1);
  const refused = await befriend(social.account(last.id).name);
  assert.deepEqual([refused.status, refused.message], [1, 'Wait for some answers first.']);
  assert.equal((await befriend('Asked First')).state, 1, 'a request asked again');
  social.befriend(asked[0].id, honest.user.id);
  assert.equal((await befriend(social.account(last.id).name)).state, 1);
});

// News that waits for a connection to read what it was sent before is of the account that it was for: a
// connection that comes to play another account meanwhile, here by a social sign-in that takes over the account
// of its identity, hears none of its old one's, which its game would show as its new account's. The connection
// stays within its bound, so that the sign-in is handled while the news waits. Each row is [the news, what
// readies it, the stranger's request that makes it, the event that tells it, and whether a message of that event
// tells of the stranger].
const DUEL = {spaceship: 1, waveCacheIndex: 3, waveCacheData: '1,2,3'};
const OLD_NEWS = [
  ['a friend request', async () => ({}), (stranger, target) => stranger.socket.emit('request_friend', {type: 0, code: target.code}),
    'my_requests', (stranger) => ({players}) => players.some(({code}) => code === stranger.code)],
  ['a join request to his clan', async (target) => (await target.ask('clan_create', {avatar: 0, name: 'Targets', type: 0, requiredLevel: 0})).info,
    (stranger, target, {id}) => stranger.socket.emit('clan_join_request', {id}),
    'clan_member_request_change', (stranger) => ({came}) => came.some(({code}) => code === stranger.code)],
  ['a duel invitation', async () => ({}), (stranger, target) => stranger.socket.emit('pvp_invite', {...DUEL, code: target.code}),
    'pvp_invite', (stranger) => ({player}) => player?.code === stranger.code],
  ['a 2v2 invitation', async () => ({}), (stranger, target) => stranger.socket.emit('coop_pvp_invite', {...DUEL, goldBet: 0, code: target.code}),
    'coop_pvp_invite', (stranger) => ({player}) => player?.code === stranger.code],
];
// The three players of a news that waits: the target, whose game reads nothing for now, the owner of another
// account and a stranger, each named.
async function newsPlayers(register) {
  const players = [];
  for (const name of ['Target', 'Owner', 'Stranger']) {
    const player = await register(name.toLowerCase());
    await player.upload(2, {name, diamond: 500, levelValue: 30 * 1e15});
    players.push(player);
  }
  return players;
}
// Stops the target's game from reading, with more than the system's buffers take waiting for it, so that
// nothing more is written until it reads again; returns its session and the transport to resume.
async function readingNothing(server, target) {
  server.transaction(() => {
    for (let at = 0; at < 100; at++) server.mail.send(Number(target.code), {message: `${at} ${'x'.repeat(500)}`});
  })();
  const transport = target.socket.io.engine.transport.ws._socket;
  transport.pause();
  for (let at = 0; at < 300; at++) target.socket.emit('korvane_mail', {});
  const [session] = server.online(Number(target.code));
  await until(() => session.writer.bytes > MIB);
  return {session, transport};
}
const NEWS_BOUNDS = {...NO_PILOTS, unsentBytesPerConnection: 48 * MIB, unsentBytesPerAddress: 96 * MIB, unsentBytes: 128 * MIB,
  noticeGatherMilliseconds: 0, messagesPerSecond: 1000, messageBurst: 1000};
for (const [news, ready, make, event, tellsOf] of OLD_NEWS) {
  test(`a connection that signs in to another account while ${news} waits for it hears none of it`, () =>
    withServer(async ({server, register}) => {
      const [target, owner, stranger] = await newsPlayers(register);
      const readied = await ready(target);
      const social = await owner.ask('social_sign_up', {name: 'Owner', password: 'a-password'});
      await owner.ask('facebook_connect', {facebookId: social.user.id, facebookToken: social.socialToken, dataSyncType: 1, name: 'Owner', deviceId: ''});
      const {user, socialToken} = await target.ask('social_sign_in', {name: 'Owner', password: 'a-password'});
      const {transport} = await readingNothing(server, target);
      make(stranger, target, readied);
      await stranger.settle();
      target.socket.emit('facebook_connect', {facebookId: user.id, facebookToken: socialToken, dataSyncType: 2, name: 'Owner', deviceId: 'moved'});
      await until(() => server.online(Number(owner.code)).length === 2);
      transport.resume();
      await target.settle();
      // What came before the sign-in's answer, its game heard as the old account's.
      const after = target.received.slice(target.received.findIndex((message) => message.event === 'facebook_connect'));
      assert.equal(after[0]?.fields.player?.code, owner.code);
      assert.deepEqual(after.filter((message) => message.event === event && tellsOf(stranger)(message.fields)), []);
    }, {...NEWS_BOUNDS, pvpInviteSeconds: 600, clanPracticeSeconds: 3600}));
}

// A connection that plays another account and comes back to the first while a friend request waits for it hears
// of the request, though the other account's news came meanwhile: the lists that it names are the account's again.
// (An invitation ends as its invited account's last connection leaves it.)
test('a connection that plays another account and back while a friend request waits for it hears it', () =>
  withServer(async ({server, register}) => {
    const [target, owner, stranger] = await newsPlayers(register);
    const {session, transport} = await readingNothing(server, target);
    for (const [player, deviceId] of [[owner, 'owner'], [target, 'target']]) {
      stranger.socket.emit('request_friend', {type: 0, code: String(session.code)});
      await stranger.settle();
      target.socket.emit('get_token', {deviceId});
      await until(() => session.code === Number(player.code));
    }
    transport.resume();
    await target.settle();
    const toldOfStranger = ({players}) => players.some(({code}) => code === stranger.code);
    assert.equal(target.received.filter((message) => message.event === 'my_requests' && toldOfStranger(message.fields)).length, 1);
  }, NEWS_BOUNDS));

// A join request's news that waits for a vice master who is made a member meanwhile is not told to him: only the
// clan's leaders see who asks.
test('a join request that waits for a vice master made a member meanwhile is not told to him', () =>
  withServer(async ({server, register}) => {
    const [target, owner, stranger] = await newsPlayers(register);
    const {info: {id: clanId}} = await owner.ask('clan_create', {avatar: 0, name: 'Owners', type: 0, requiredLevel: 0});
    await target.ask('clan_join_request', {id: clanId});
    await owner.ask('clan_confirm_join_request', {action: 0, code: target.code});
    assert.equal((await owner.ask('clan_grant_vice_master', {member: target.code, clanId})).status, 0);
    const {transport} = await readingNothing(server, target);
    const toldOfStranger = (player) =>
      player.received.some(({event, fields}) => event === 'clan_member_request_change' && fields.came.some(({code}) => code === stranger.code));
    stranger.socket.emit('clan_join_request', {id: clanId});
    await stranger.settle();
    // The master, who reads, hears of it at once.
    await owner.settle();
    assert.ok(toldOfStranger(owner));
    assert.equal((await owner.ask('clan_revoke_vice_master', {member: target.code, clanId})).status, 0);
    transport.resume();
    await target.settle();
    assert.equal(toldOfStranger(target), false);
  }, {...NEWS_BOUNDS, clanPracticeSeconds: 3600}));
