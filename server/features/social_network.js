// The requests of the test social network (lib/social.js), which the game's social login sheet sends over
// its server connection. They need no game login: a social account is not a game account. A connection
// that has signed in, or shown a valid token, has proven that social id; linking it to a game account is
// in login.js.
'use strict';
const {Guesses, HourlyAllowance, TOO_MANY_ACCOUNTS, guesserOf, wrongPasswordsWait} = require('../lib/allowances');
const {counted} = require('../lib/counts');
const {withFields} = require('../lib/records');
const {Status} = require('../lib/session');
const {siteOf} = require('../lib/open_connections');
const {SocialNetwork} = require('../lib/social');
const {bytesUpTo, textUpTo} = require('../lib/shape');
const {hashing} = require('../lib/turns');

const NAME_TAKEN = 2;
const WRONG_NAME_OR_PASSWORD = 2;
const TOKEN_INVALID = 2;
const NAME_NOT_ALLOWED = 3;
const NO_SUCH_NAME = 3;
const LINK_NOT_ALLOWED = 3;
const PASSWORD_TOO_SHORT = 4;

const ASKED = 1;
const FRIENDS = 2;

const credentials = {name: textUpTo(64), password: textUpTo(256)};
const token = textUpTo(128);

module.exports = (server) => {
  const {social, db, calendar, settings} = server;
  const signUps = new HourlyAllowance(db, 'social_creations', calendar, () => settings.socialAccountsPerAddressPerHour);
  const signInFailures = new Guesses(db, 'social_sign_in_failures', calendar, settings);
  // Only the log remembers, so that a refused flood writes one line for each address. The refusal says why in
  // the server's words, which the sheet shows: without them it reads as a network that does not answer.
  let lastRefused;
  const refuse = (session, what, message) => {
    if (lastRefused !== session.address) server.log(`refusing ${what} to ${session.address}`, session.address);
    lastRefused = session.address;
    return {status: Status.ERROR, message};
  };

  // Profiles count their social friends: a friendship that begins or ends changes those of the game accounts
  // linked to its two social ids, and no other, which every list shows as they are kept ready.
  const linkedCode = db.prepare('SELECT code FROM accounts WHERE facebookId = ?').pluck();
  const friendsChanged = (...ids) => server.accounts.changed(...ids.map((id) => linkedCode.get(id)).filter((code) => code !== undefined));

  function signedIn(session, {id, token: socialToken}) {
    session.socialIds.add(id);
    return {socialToken, user: social.user(id)};
  }

  // A name that is taken may be this very sign-up's, asked again after its answer was lost: with the account's
  // password it signs in, as the first did. That is a guess at the password as a sign-in is, and counts as one;
  // a wrong one is told that the name is taken. Each way takes one hash of the password, as it did before, and a
  // name that another connection takes while the new account's is hashed one more.
  server.handleGuest('social_sign_up', credentials, async (session, {name, password}) => {
    const trimmed = name.trim();
    if (!SocialNetwork.isName(trimmed)) return {status: NAME_NOT_ALLOWED};
    if (!SocialNetwork.isPassword(password)) return {status: PASSWORD_TOO_SHORT};
    if (social.accountNamed(trimmed)) return signUpAtTaken(session, trimmed, password);
    if (!db.transaction(() => signUps.take(session.address))()) {
      return refuse(session, `social accounts: it made ${settings.socialAccountsPerAddressPerHour} this hour`,
        TOO_MANY_ACCOUNTS);
    }
    const account = await hashing.run(session.address, () => social.signUp(trimmed, password));
    // Another connection may have taken the name while the password was hashed.
    return account ? signedIn(session, account) : signUpAtTaken(session, trimmed, password);
  });

  // A sign-up at a taken name: the same sign-up asked again (its answer lost) signs in, and another password is
  // a guess at the name's.
  async function signUpAtTaken(session, name, password) {
    const {account, waiting} = await attemptSignIn(session, name, password);
    if (waiting) return waiting;
    return account ? signedIn(session, account) : {status: NAME_TAKEN};
  }

  server.handleGuest('social_sign_in', credentials, async (session, {name, password}) => {
    const {account, waiting} = await attemptSignIn(session, name.trim(), password);
    if (waiting) return waiting;
    if (!account) return {status: WRONG_NAME_OR_PASSWORD};
    return signedIn(session, account);
  });

  // An attempt at a name's password. An address that has failed too often, at this name or at all, waits before
  // its next attempt, whose password is not even looked at before then (`waiting` is its refusal); the name's
  // player elsewhere signs in all the while. On the loopback, which every local game shares, a game logged in to
  // an account guesses for itself. `account` is undefined for a wrong name or password.
  async function attemptSignIn(session, name, password) {
    const guesser = guesserOf(session, SocialNetwork.nameKey(name));
    const wait = db.transaction(() => signInFailures.begin(guesser, session.address, session.code))();
    if (wait > 0) {
      const refusal = refuse(session, 'sign-ins: too many failed', wrongPasswordsWait(wait));
      return {waiting: withFields(refusal, {waitSeconds: Math.ceil(wait / 1000)})};
    }
    let account;
    try {
      account = await hashing.run(session.address, () => social.signIn(name, password));
    } finally {
      db.transaction(() => signInFailures.end(guesser, session.address, session.code, account !== undefined))();
    }
    return {account};
  }

  // Runs `act(id, request, session)` for the social account of a valid token.
  function withToken(act) {
    return (session, request) => {
      const id = social.idOfToken(request.socialToken);
      if (!id) return {status: TOKEN_INVALID};
      session.socialIds.add(id);
      return act(id, request, session);
    };
  }

  // The user record with its friends, as the network's own queries answer it.
  server.handleGuest('social_user', {socialToken: token}, withToken((id) => ({user: social.user(id)})));

  // The game's share button: the link goes on the player's feed.
  server.handleGuest(
    'social_share',
    {socialToken: token, link: textUpTo(512), shareId: bytesUpTo(64)},
    withToken((id, {link, shareId}) => {
      if (!/^https?:\/\//.test(link)) return {status: LINK_NOT_ALLOWED};
      const postId = social.post(id, link, shareId || null);
      return postId === undefined ? {status: Status.ERROR, message: 'That share\'s id names another share.'} : {postId};
    }),
  );

  server.handleGuest('social_sign_out', {socialToken: token}, (session, {socialToken}) => {
    const id = social.idOfToken(socialToken);
    social.signOut(socialToken);
    session.socialIds.delete(id);
  }, {answers: false});

  server.handleGuest(
    'social_befriend',
    {socialToken: token, name: textUpTo(64)},
    withToken((id, {name}, {address}) => {
      const other = social.accountNamed(name.trim());
      if (!other || other.id === id) return {status: NO_SUCH_NAME};
      const made = social.befriend(id, other.id, siteOf(address));
      if (made === 'waiting') return {status: Status.ERROR, message: 'Wait for some answers first.'};
      friendsChanged(id, other.id);
      return {state: made === 'friends' ? FRIENDS : ASKED, friend: other, user: social.user(id)};
    }),
  );

  server.handleGuest(
    'social_unfriend',
    {socialToken: token, name: textUpTo(64)},
    withToken((id, {name}) => {
      const other = social.accountNamed(name.trim());
      if (!other) return {status: NO_SUCH_NAME};
      social.unfriend(id, other.id);
      friendsChanged(id, other.id);
      return {user: social.user(id)};
    }),
  );

  server.handleGuest('social_requests', {socialToken: token}, withToken((id) => social.askers(id)));

  // Makes two social accounts friends, for tests and demonstrations.
  server.command('social-friends', ({text, friend = ''}) => {
    const [one, other] = [text, friend].map((name) => social.accountNamed(name));
    if (!one || !other) throw new Error('social-friends needs the names of two social accounts: NAME --friend NAME');
    social.makeFriends(one.id, other.id);
    friendsChanged(one.id, other.id);
    return `${one.name} and ${other.name} are friends`;
  });

  // How many posts the feed of a social account holds, for tests.
  server.command('social-posts', ({text}) => {
    const account = social.accountNamed(text);
    if (!account) throw new Error('social-posts needs the name of a social account');
    return counted(social.posts(account.id).length, 'post');
  });
};
