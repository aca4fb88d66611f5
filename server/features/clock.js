// The server's date. Every answer carries it, so these need no fields of their own.
'use strict';
const {int} = require('../lib/shape');

// The steady clock's reading is kept once a minute and as the server closes, so that the next server's goes
// on from it (calendar.js, resumeSteady).
const KEEP_STEADY_MS = 60 * 1000;

module.exports = (server) => {
  const {calendar, db} = server;
  db.exec('CREATE TABLE IF NOT EXISTS clock_readings (clock TEXT PRIMARY KEY, time INTEGER NOT NULL)');
  // Beside it, where the machine's clock stood as it was read: what that moves on until the next server starts
  // is time that none ran.
  const reading = db.prepare('SELECT time FROM clock_readings WHERE clock = ?').pluck();
  calendar.resumeSteady(reading.get('steady'), reading.get('machine'));
  const keep = db.prepare('REPLACE INTO clock_readings VALUES (?, ?)');
  const keepBoth = db.transaction(() => {
    keep.run('steady', Math.ceil(calendar.steadyNow()));
    const machine = calendar.machineNow();
    if (machine !== undefined) keep.run('machine', machine);
  });
  const keepSteady = () => db.open && server.onOwnClock(keepBoth);
  keepSteady();
  const timer = setInterval(keepSteady, KEEP_STEADY_MS).unref();
  server.on('close', () => {
    clearInterval(timer);
    keepSteady();
  });

  server.handleGuest('get_system_date', {}, () => ({}), {stored: false});
  server.handleGuest('get_system_time', {id: int}, (session, {id}) => ({id}), {stored: false});
  server.handleGuest('ping_', {}, (session) => session.send('pong_'), {stored: false, answers: false});

  // Without a time, it prints where the calendar stands.
  server.command('calendar', ({text}) => {
    if (text) server.calendar.set(text);
    return server.calendar.localTimeString();
  });
  // A game that starts brings a shared calendar up to its own, but never back, which would undo what the
  // others have done since by it.
  server.command('advance', ({text}) => {
    server.calendar.advance(text);
    return server.calendar.localTimeString();
  });
  // A headless player's word of its clock, as its barriers give it (settings.js, followGameClock).
  server.command('follow', ({text}) => {
    if (server.settings.followGameClock === 1) server.calendar.follow(text);
    return server.calendar.localTimeString();
  });
};
