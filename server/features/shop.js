// What the shop is told: the order of its gold and gem packs, which of them are promoted or doubled, and the
// player's VIP points, at each login; and the offers that the operator has put up, to each player on reaching
// the home screen, until his game has answered one. The operator's changes reach the players who are online at
// once.
'use strict';
const {counted} = require('../lib/counts');
const {int, shownWhole, text} = require('../lib/shape');
const {parseJson} = require('../lib/wire');
const {withFields} = require('../lib/records');
const {Session} = require('../lib/session');

const PACKS = [1, 2, 3, 4, 5, 6];
const DEFAULT_SHOP = {
  ordersGold: PACKS, promotionsGold: [], serverX2PurchaseGold: 0,
  ordersGem: PACKS, promotionsGem: [], serverX2PurchaseGem: 0,
  firstTabIndex: 0,
};
// Offers ask before they open, as the notice popup does.
const ASKS = 0;
const DAY_MS = 24 * 60 * 60 * 1000;

function packList(option, name) {
  if (option === undefined) return undefined;
  const packs = option === '' ? [] : option.split(',').map(Number);
  if (packs.length > PACKS.length || !packs.every((pack) => PACKS.includes(pack))) {
    throw new Error(`${name} is a list of at most six packs from 1 to 6, such as 6,5,4`);
  }
  return packs;
}

function flag(option, name) {
  if (option === undefined) return undefined;
  if (option !== '0' && option !== '1') throw new Error(`${name} is 0 or 1`);
  return Number(option);
}

module.exports = (server) => {
  const {db, calendar} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS shop_settings (id INTEGER PRIMARY KEY CHECK (id = 1), settings TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS vip_points (code INTEGER PRIMARY KEY REFERENCES accounts, points INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS offers (
      id INTEGER PRIMARY KEY AUTOINCREMENT, action TEXT NOT NULL, message TEXT NOT NULL, ends INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS offers_seen (
      offer INTEGER NOT NULL REFERENCES offers, code INTEGER NOT NULL, PRIMARY KEY (offer, code));`);

  // Both are read at every login and every shop shown: prepared once.
  const storedShopSettings = db.prepare('SELECT settings FROM shop_settings').pluck();
  const grantedVipPoints = db.prepare('SELECT points FROM vip_points WHERE code = ?').pluck();
  const shopSettings = () => {
    const row = storedShopSettings.get();
    return row ? withFields(DEFAULT_SHOP, JSON.parse(row)) : DEFAULT_SHOP;
  };

  // The higher of what the game has uploaded and what the server has granted: points only grow.
  function vipPointsOf(code) {
    const account = server.accounts.get(code);
    let uploaded = 0;
    try {
      uploaded = Number(parseJson(account?.save ?? '{}').vip) || 0;
    } catch {
      uploaded = 0;
    }
    const granted = grantedVipPoints.get(code) ?? 0;
    return Math.max(uploaded, granted);
  }

  // The game works the level out from the points itself.
  const vipOf = (code) => ({vip: 0, vipPoint: vipPointsOf(code)});

  // Every copy of the saved game that the server hands out holds the points that it granted: one uploaded by a
  // game that was offline at the grant holds fewer, and the device that took it lost them until its next login.
  // Only a player granted points has more than his upload says.
  server.accounts.extendProfile((code) => (grantedVipPoints.get(code) === undefined ? {} : {vip: vipPointsOf(code)}), {ranked: false});

  // An offer is seen once the game has answered its notice, which it holds until then: one told to a game that
  // never heard it (the connection, the server or the game went first) is told again at its next arrival home.
  // Each connection is told each once.
  const unseenOffers = db.prepare('SELECT * FROM offers WHERE ends > ? AND id NOT IN (SELECT offer FROM offers_seen WHERE code = ?)');
  const seeOffer = db.prepare('INSERT OR IGNORE INTO offers_seen SELECT id, ? FROM offers WHERE id = ?');
  const told = new WeakMap(); // session -> the ids of the offers told on it
  server.on('reported', ({code}, event, {id}) => {
    if (event === 'notify_click' && Number.isSafeInteger(id)) seeOffer.run(code, id);
  });
  function sendOffers(session) {
    if (!told.has(session)) told.set(session, new Set());
    const toldHere = told.get(session);
    for (const offer of unseenOffers.all(calendar.now(), session.code)) {
      if (toldHere.has(offer.id)) continue;
      toldHere.add(offer.id);
      session.send('notify_message', {
        id: offer.id, message: offer.message, url: offer.action, urlImage: '', type: ASKS, promotionItems: [],
      });
    }
  }

  server.on('login', (session) => {
    session.send('shop', shopSettings());
    session.send('vip', vipOf(session.code));
  });

  // Notices show only on the menus, so offers wait for the game to reach its home screen.
  server.handle('home_ok', {pvpVersion: int}, (session) => {
    session.reachedHome = true;
    sendOffers(session);
    server.emit('home', session);
  }, {answers: false});

  server.command('shop', ({text: currency, order, promote, double, tab}) => {
    const names = {gold: 'Gold', gem: 'Gem'};
    if (!names[currency] && tab === undefined) throw new Error('shop gold|gem [--order 6,5,4] [--promote 3] [--double 0|1], or shop --tab N');
    const settings = {...shopSettings()};
    if (names[currency]) {
      const suffix = names[currency];
      const changes = {
        [`orders${suffix}`]: packList(order, '--order'),
        [`promotions${suffix}`]: packList(promote, '--promote'),
        [`serverX2Purchase${suffix}`]: flag(double, '--double'),
      };
      for (const [key, value] of Object.entries(changes)) if (value !== undefined) settings[key] = value;
    }
    if (tab !== undefined) settings.firstTabIndex = int(Number(tab), '--tab');
    db.prepare('REPLACE INTO shop_settings VALUES (1, ?)').run(JSON.stringify(settings));
    const sessions = server.online();
    Session.sendToAll(sessions, 'shop', settings);
    return `sent to ${sessions.length}`;
  });

  server.command('vip', ({to, points}) => {
    const code = Number(to);
    if (!server.accounts.get(code)) throw new Error('vip needs --to CODE of an account');
    const wanted = int(Number(points), '--points');
    db.prepare('REPLACE INTO vip_points VALUES (?, ?)').run(code, Math.max(wanted, vipPointsOf(code)));
    server.accounts.changed(code);
    for (const session of server.online(code)) session.send('vip', vipOf(code));
    return counted(vipPointsOf(code), 'point');
  });

  server.command('offer', ({text: message, url, days = '1'}) => {
    const action = text(url, '--url');
    if (!action || !message) throw new Error('offer TEXT --url CODE [--days N]');
    shownWhole('offer', message);
    // One that ends as it is put up would reach no one.
    const length = Number(days);
    if (!Number.isFinite(length) || length <= 0) throw new Error('--days is a number above 0');
    const ends = calendar.now() + length * DAY_MS;
    const {lastInsertRowid: id} = db.prepare('INSERT INTO offers (action, message, ends) VALUES (?, ?, ?)').run(action, message, ends);
    // Those who have reached the menus get it at once; the others when they arrive.
    const sessions = server.online().filter((session) => session.reachedHome);
    for (const session of sessions) sendOffers(session);
    return `offer ${id} sent to ${sessions.length}`;
  });

  server.command('offer-end', ({text: id}) => {
    const ended = db.prepare('UPDATE offers SET ends = ? WHERE id = ?').run(calendar.now(), Number(id)).changes;
    if (!ended) throw new Error(`there is no offer ${id}`);
    return `offer ${id} ended`;
  });
};
