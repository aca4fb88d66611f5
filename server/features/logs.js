// Takes the games' reports. None is answered. They need a login, and only the newest are kept, of each
// account (the setting reportsPerAccount) and of all (reportsKept), so that no one can fill the disk; past those
// of all, the oldest of the account that holds the most, of the site that holds the most, go, so that accounts
// that each fill their own share push out no other's, nor the many accounts that one address makes.
'use strict';
const {addMissingColumn} = require('../lib/accounts');
const {siteOf} = require('../lib/open_connections');
const {BadRequest, bytesUpTo, int, long} = require('../lib/shape');
const {keepNewestBySite} = require('../lib/site_places');
const {writeJson} = require('../lib/wire');

// The fields that are stored, each bounded in the bytes that it takes there. Device ids and push tokens are left
// out on purpose.
const field = bytesUpTo(512);
// A report as it is stored: more than its fields' bounds, for the escapes of a stack's line breaks, but the JSON
// that stores them writes a control character in six bytes.
const REPORT_BYTES = 32 * 1024;
const REPORTS = {
  level_log: {level: int, maxPassedLevel: int, difficulty: field, duration: int, status: field, where: field},
  resource_log: {flowType: field, itemType: field, itemId: field, currency: field, amount: int},
  ad_log: {sessionId: field, type: field, adId: field, adSource: field, adName: field, adWhere: field},
  update_ad_log: {sessionId: field, status: field},
  load_game_log: {timeLoadGame: long},
  log_ads: {ads_id: field, ads_type: field, ads_status: int, where: field},
  log_exception: {condition: bytesUpTo(4096), stacktrace: bytesUpTo(16384)},
  hack_detector: {key: field, value: bytesUpTo(4096)},
  end_level: {level: int, status: int, time: int, difficulty: int, stars: field},
  loading_time: {timeSinceStartUp: long, deviceName: field, processType: field},
  star_rate: {star: int},
  notify_click: {id: long, ok: int},
  new_feature_click_yes: {action: field},
};

module.exports = (server) => {
  const {db, settings} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS logs (
      id INTEGER PRIMARY KEY, time INTEGER NOT NULL, code INTEGER, event TEXT NOT NULL, fields TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS logs_of_code ON logs (code, id);`);
  // A report of an older server names no site: those count together as one.
  addMissingColumn(db, 'logs', 'site', "TEXT NOT NULL DEFAULT ''");
  const insert = db.prepare('INSERT INTO logs (time, code, event, fields, site) VALUES (?, ?, ?, ?, ?)');
  const prune = db.prepare(`
    DELETE FROM logs WHERE code = ? AND id <= (SELECT id FROM logs WHERE code = ? ORDER BY id DESC LIMIT 1 OFFSET ?)`);
  const keepNewest = keepNewestBySite(db, 'logs');
  const select = db.prepare('SELECT code, event, fields FROM logs WHERE event = coalesce(?, event) ORDER BY id');

  for (const [event, fields] of Object.entries(REPORTS)) {
    server.handle(
      event,
      {...fields, clientTime: long},
      (session, report) => {
        const {code, address} = session;
        // Some answer what the server told (a notice's click): the features that told it hear them, kept or not.
        server.emit('reported', session, event, report);
        if (settings.reportsPerAccount === 0 || settings.reportsKept === 0) return;
        const stored = writeJson(report);
        if (Buffer.byteLength(stored) > REPORT_BYTES) throw new BadRequest(`the report takes more than ${REPORT_BYTES} bytes as stored`);
        insert.run(server.calendar.now(), code, event, stored, siteOf(address));
        prune.run(code, code, settings.reportsPerAccount);
        keepNewest(settings.reportsKept);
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
