// The server's date. Every answer carries it, so these need no fields of their own.
'use strict';
const {int} = require('../lib/shape');

module.exports = (server) => {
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
