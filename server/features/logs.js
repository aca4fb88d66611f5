// Takes the games' reports. None is answered. They need a login, and only the newest are kept, of each
// account (the setting reportsPerAccount) and of all (reportsKept), so that no one can fill the disk; past those
// of all, the oldest of the account that holds the most go, so that accounts that each fill their own share
// push out no other's.
'use strict';
const {int, long, text, textUpTo} = require('../lib/shape');
const {writeJson} = require('../lib/wire');

// The fields that are stored. Device ids and push tokens are left out on purpose.
const REPORTS = {
  level_log: {level: int, maxPassedLevel: int, difficulty: text, duration: int, status: text, where: text},
  resource_log: {flowType: text, itemType: text, itemId: text, currency: text, amount: int},
  ad_log: {sessionId: text, type: text, adId: text, adSource: text, adName: text, adWhere: text},
  update_ad_log: {sessionId: text, status: text},
  load_game_log: {timeLoadGame: long},
  log_ads: {ads_id: text, ads_type: text, ads_status: int, where: text},
  log_exception: {condition: textUpTo(4096), stacktrace: textUpTo(16384)},
  hack_detector: {key: text, value: textUpTo(4096)},
  end_level: {level: int, status: int, time: int, difficulty: int, stars: text},
  loading_time: {timeSinceStartUp: long, deviceName: text, processType: text},
  star_rate: {star: int},
  notify_click: {id: long, ok: int},
  new_feature_click_yes: {action: text},
};

module.exports = (server) => {
  const {db, settings} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS logs (
      id INTEGER PRIMARY KEY, time INTEGER NOT NULL, code INTEGER, event TEXT NOT NULL, fields TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS logs_of_code ON logs (code, id);`);
  const insert = db.prepare('INSERT INTO logs (time, code, event, fields) VALUES (?, ?, ?, ?)');
  const prune = db.prepare(`
    DELETE FROM logs WHERE code = ? AND id <= (SELECT id FROM logs WHERE code = ? ORDER BY id DESC LIMIT 1 OFFSET ?)`);
  const count = db.prepare('SELECT count(*) FROM logs').pluck();
  const mostReported = db.prepare('SELECT code FROM logs GROUP BY code ORDER BY count(*) DESC LIMIT 1').pluck();
  const pruneOldestOf = db.prepare('DELETE FROM logs WHERE id = (SELECT id FROM logs WHERE code IS ? ORDER BY id LIMIT 1)');
  const select = db.prepare('SELECT code, event, fields FROM logs WHERE event = coalesce(?, event) ORDER BY id');

  for (const [event, fields] of Object.entries(REPORTS)) {
    server.handle(
      event,
      {...fields, clientTime: long},
      ({code}, report) => {
        if (settings.reportsPerAccount === 0 || settings.reportsKept === 0) return;
        insert.run(server.calendar.now(), code, event, writeJson(report));
        prune.run(code, code, settings.reportsPerAccount);
        for (let excess = count.get() - settings.reportsKept; excess > 0; excess--) pruneOldestOf.run(mostReported.get());
      },
      {answers: false},
    );
  }

  server.on('forget', (codes) => {
    const forget = db.prepare('DELETE FROM logs WHERE code = ?');
    for (const code of codes) forget.run(code);
  });

  server.command('logs', ({event}) =>
    select
      .all(event)
      .map((row) => `${row.code ?? '-'} ${row.event} ${row.fields}`)
      .join('\n'),
  );
};
