// What the operator can send to the players who are logged in.
'use strict';
const {addMissingColumn} = require('../lib/accounts');
const {withFields} = require('../lib/records');
const {Session} = require('../lib/session');
const {parseJson} = require('../lib/wire');
// A link, an action or a picture's address that a push carries to every player is a short text, as a request's are.
const {int, long, paidRewardKey, rewardAmount, shownWhole, text: shortText} = require('../lib/shape');

// The game reads a missing value as 0, and this one as "leave it as it is".
const UNCHANGED = -1;
const OFFER_GOLD = 1;
const OFFER_GEMS = 2;

const amount = (option, name, absent) => (option === undefined ? absent : int(Number(option), name));
// The rewards that the game's notice shows and pays: one beyond them would be lost.
const MOST_NOTICE_REWARDS = 3;
// A notice's answer that took its rewards, and the rewarded notices kept: far more than are told at once.
const CLICK_OK = 1;
const LINK_OFFER_YES = 1;
const REWARDED_NOTICES_KEPT = 1024;
// The rewarded notices and link offers that wait for one player's answer: more than the operator sends him
// before he plays again.
const UNANSWERED_KEPT = 16;

// A reward's amount as a letter's is bounded: its cell shows it whole, and the game pays it as it comes, so that
// one below 1 took from the purse. A device's is its type. A reward that the game pays nothing for would show
// in the notice all the same.
function promotionItem(option) {
  const [itemIndex, volume] = option.split(':');
  const key = paidRewardKey(amount(itemIndex, 'the item'), option);
  return {itemIndex: key, volume: volume === undefined ? 1 : rewardAmount(volume, `--item ${option}`)};
}

module.exports = (server) => {
  // A notice's id, which the games report its clicks under, is when it was sent, but past the last one's, so
  // that two sent in one millisecond, or on a calendar set back, are told apart.
  server.db.exec('CREATE TABLE IF NOT EXISTS notices_sent (last INTEGER NOT NULL)');
  const lastNotice = server.db.prepare('SELECT max(last) FROM notices_sent').pluck();
  const forgetNotices = server.db.prepare('DELETE FROM notices_sent');
  const noteNotice = server.db.prepare('INSERT INTO notices_sent VALUES (?)');
  function newNoticeId() {
    const id = Math.max(server.calendar.now(), (lastNotice.get() ?? 0) + 1);
    forgetNotices.run();
    noteNotice.run(id);
    return id;
  }

  // The rewarded notices and link offers, the newest of them, whose pay a game's answer reports (a notice's `ok`,
  // an offer's yes): their names in the saved game travel with its copies (Purchases.noticePaid). Those told to
  // one player (`told`, 0 for everyone) are kept among his own: kept among all, the operator's notices sent one by
  // one to many players (a compensation to each) pushed out one whose answer had not yet come.
  server.db.exec('CREATE TABLE IF NOT EXISTS notices_rewarded (id INTEGER PRIMARY KEY)');
  addMissingColumn(server.db, 'notices_rewarded', 'told', 'INTEGER NOT NULL DEFAULT 0');
  server.db.exec('CREATE INDEX IF NOT EXISTS notices_rewarded_of_told ON notices_rewarded (told, id)');
  const keepRewarded = server.db.prepare('INSERT OR IGNORE INTO notices_rewarded (id, told) VALUES (@id, @told)');
  const pruneRewarded = server.db.prepare(`DELETE FROM notices_rewarded WHERE told = @told AND id <=
    (SELECT id FROM notices_rewarded WHERE told = @told ORDER BY id DESC LIMIT 1 OFFSET ${REWARDED_NOTICES_KEPT})`);
  function noteRewarded(id, to) {
    const told = to === undefined ? 0 : Number(to);
    keepRewarded.run({id, told});
    pruneRewarded.run({told});
  }
  const isRewarded = server.db.prepare('SELECT 1 FROM notices_rewarded WHERE id = ?').pluck();
  server.on('reported', ({code, purchaser}, event, {id, ok}) => {
    if (event !== 'notify_click' || ok !== CLICK_OK || !Number.isSafeInteger(id) || isRewarded.get(id) === undefined) return;
    server.purchases.noticePaid(code, purchaser ?? '', String(id));
  });

  function push(to, event, fields) {
    const sessions = server.online(to === undefined ? undefined : Number(to));
    if (to !== undefined && sessions.length === 0) throw new Error(`player ${to} is not online`);
    Session.sendToAll(sessions, event, fields);
    return `sent to ${sessions.length}`;
  }

  // A rewarded notice and a link offer pay once the game answers them, and the game holds each until then: one
  // that never reached the game (the connection, the server or the game went first) is told again as the game is
  // next home, on a later connection too, until the game answers it (a notice's click, an offer's yes or no). Each
  // connection is told each once. Only the players told it as it went wait for it.
  server.db.exec(`CREATE TABLE IF NOT EXISTS deliveries_unanswered (
    code INTEGER NOT NULL, id INTEGER NOT NULL, event TEXT NOT NULL, fields TEXT NOT NULL, PRIMARY KEY (code, id))`);
  const awaitAnswer = server.db.prepare('INSERT OR IGNORE INTO deliveries_unanswered VALUES (@code, @id, @event, @fields)');
  const pruneUnanswered = server.db.prepare(`DELETE FROM deliveries_unanswered WHERE code = @code AND id <=
    (SELECT id FROM deliveries_unanswered WHERE code = @code ORDER BY id DESC LIMIT 1 OFFSET ${UNANSWERED_KEPT})`);
  const unanswered = server.db.prepare('SELECT id, event, fields FROM deliveries_unanswered WHERE code = ? ORDER BY id');
  const answer = server.db.prepare('DELETE FROM deliveries_unanswered WHERE code = ? AND id = ?');
  // An older game names no offer in its answer, and answers them in the order told.
  const answerOldest = server.db.prepare(`DELETE FROM deliveries_unanswered WHERE code = @code AND id =
    (SELECT min(id) FROM deliveries_unanswered WHERE code = @code AND event = @event)`);
  const toldHere = new WeakMap(); // session -> the ids of the deliveries told on it
  const toldOn = (session) => {
    if (!toldHere.has(session)) toldHere.set(session, new Set());
    return toldHere.get(session);
  };
  server.on('home', (session) => {
    const told = toldOn(session);
    for (const {id, event, fields} of unanswered.all(session.code)) {
      if (told.has(id)) continue;
      told.add(id);
      session.send(event, JSON.parse(fields));
    }
  });
  server.on('reported', ({code}, event, {id}) => {
    if (event === 'notify_click' && Number.isSafeInteger(id)) answer.run(code, id);
  });
  function deliver(to, event, fields, id = fields.id) {
    const sent = push(to, event, fields);
    const sessions = server.online(to === undefined ? undefined : Number(to));
    for (const code of new Set(sessions.map((session) => session.code))) {
      awaitAnswer.run({code, id, event, fields: JSON.stringify(fields)});
      pruneUnanswered.run({code});
    }
    for (const session of sessions) toldOn(session).add(id);
    return sent;
  }
  // A forced purse has no answer of its own: the game uploads its saved game once it has set it, naming its id
  // among the notices paid, and an upload that names it answers it, whatever the purse has earned since. An older
  // game names none: an upload told it that holds the purse set answers it. One that crossed the push holds the
  // purse before it.
  const FORCED = [['gold', 'gold'], ['gem', 'diamond'], ['vipPoint', 'vip']];
  const namedPaid = (player) => {
    try {
      const paid = parseJson(typeof player.data === 'string' && player.data !== '' ? player.data : '{}')?.noticesPaid;
      return new Set(Array.isArray(paid) ? paid : []);
    } catch {
      return new Set();
    }
  };
  server.on('uploading', (session, player) => {
    const told = toldOn(session);
    let named;
    for (const {id, event, fields} of unanswered.all(session.code)) {
      if (event !== 'force_update') continue;
      named ??= namedPaid(player);
      const forced = JSON.parse(fields);
      const holds = told.has(id) && FORCED.every(([name, saved]) => forced[name] === UNCHANGED || forced[name] === player[saved]);
      if (holds || named.has(String(id))) answer.run(session.code, id);
    }
  });

  server.command('toast', ({to, text}) => push(to, 'toast_message', {message: shownWhole('toast', text)}));
  server.command('speaker', ({to, text}) => push(to, 'speaker', {message: shownWhole('speaker', text)}));

  server.command('notice', ({to, text, url = '', image = '', type, item = []}) => {
    if (item.length > MOST_NOTICE_REWARDS) throw new Error(`a notice carries at most ${MOST_NOTICE_REWARDS} rewards`);
    const id = newNoticeId();
    const notice = {
      message: shownWhole('notice', text),
      id,
      url: shortText(url, '--url'),
      urlImage: shortText(image, '--image'),
      type: amount(type, '--type', 0),
      promotionItems: item.map(promotionItem),
    };
    if (item.length === 0) return push(to, 'notify_message', notice);
    noteRewarded(id, to);
    return deliver(to, 'notify_message', notice);
  });

  server.command('feature', ({to, text, url = ''}) =>
    push(to, 'new_feature_notify', {message: shownWhole('feature', text), action: shortText(url, '--url'), image: ''}),
  );

  server.command('link-offer', ({to, text, url = '', gold, gem}) => {
    if ((gold === undefined) === (gem === undefined)) throw new Error('link-offer needs --gold N or --gem N');
    const type = gold === undefined ? OFFER_GEMS : OFFER_GOLD;
    const message = shownWhole('link-offer', text);
    const paid = amount(gold ?? gem, 'the amount');
    if (paid < 0) throw new Error('the amount cannot be below 0');
    // Named as the notices are, so that a copy of the saved game tells that it holds an offer paid. The game
    // names every one that it is paid, of no gold too, in its list of the notices paid: each counts as rewarded.
    const id = newNoticeId();
    const sent = deliver(to, 'rating_app', {message, id, url: shortText(url, '--url'), type, amount: paid});
    noteRewarded(id, to);
    return sent;
  });
  // The game holds the offer and pays it once, so the answer is only confirmed, naming the offer answered:
  // another may reach the game before the confirmation does. An older game names none (0). A yes is paid as its
  // confirmation comes, which follows it on the connection.
  server.handle('rating_app', {type: int, id: long}, (session, {type, id}) => {
    session.send('rating_app_ok', {type, id});
    if (id === 0) answerOldest.run({code: session.code, event: 'rating_app'});
    else answer.run(session.code, id);
    if (type === LINK_OFFER_YES && isRewarded.get(id) !== undefined) server.purchases.noticePaid(session.code, session.purchaser ?? '', String(id));
  });

  server.command('force-update', ({to, gold, gem, vip}) => {
    if (to === undefined) throw new Error('force-update needs --to CODE');
    const values = {gold: amount(gold, '--gold', UNCHANGED), gem: amount(gem, '--gem', UNCHANGED), vipPoint: amount(vip, '--vip', UNCHANGED)};
    // -1 is the game's "unchanged", so only an absent option gives it.
    for (const [name, given] of [['--gold', gold], ['--gem', gem], ['--vip', vip]]) {
      if (given !== undefined && Number(given) < 0) throw new Error(`${name} cannot be below 0`);
    }
    const id = newNoticeId();
    return deliver(to, 'force_update', withFields(values, {data: '', id}));
  });
};
