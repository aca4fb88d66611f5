// The events' calendar. Two run side by side: the rotating event, whose kind (aircraft, drone, wing) changes
// every week, and the level event (Halloween or Summer), which runs in its season and is played on tickets
// that refill over time. The operator starts, ends or shortens either; after an event the operator ended, the
// calendar's own events resume only at their next start, so an ended event does not come straight back.
'use strict';
const {addMissingColumn} = require('../lib/accounts');
const {withFields} = require('../lib/records');

const TICKET_IS_EMPTY = 30;
const EVENT_IS_NOT_GOING_ON = 34;

const DAY_MS = 24 * 60 * 60 * 1000;
const WEEK_MS = 7 * DAY_MS;
const ROTATION_KINDS = {aircraft: 1, drone: 2, wing: 3};
const NOT_IN_EVENT = -1;
const ROTATION_MISSIONS = 3;
// The level events' seasons, by local month (0-based) and day, the end day excluded.
const SEASONS = [
  {code: 'summer', from: [6, 1], to: [8, 1]},
  {code: 'halloween', from: [9, 20], to: [10, 4]},
];

// Weeks start on Monday 00:00, local time.
function weekStart(now) {
  const day = new Date(now);
  day.setHours(0, 0, 0, 0);
  day.setDate(day.getDate() - ((day.getDay() + 6) % 7));
  return day.getTime();
}

function weeklyRotation(now) {
  const start = weekStart(now);
  const end = new Date(start);
  end.setDate(end.getDate() + 7);
  const week = Math.round((start - weekStart(0)) / WEEK_MS);
  return {type: (week % 3) + 1, start, end: end.getTime()};
}

function seasonalEvent(now) {
  const year = new Date(now).getFullYear();
  for (const {code, from, to} of SEASONS) {
    const start = new Date(year, from[0], from[1]).getTime();
    const end = new Date(year, to[0], to[1]).getTime();
    if (now >= start && now < end) return {code, start, end};
  }
  return undefined;
}

// An event's identity: its players' tickets and rotation resets are kept under it, and the game knows the
// event by its second. Two events may begin in one second (the operator's end and start, or the operator's
// start as the calendar's own begins), so the identity is the start, or the second after the family's
// identity before it if that is later. The start itself stays, so that the event runs at once.
function identityAfter(previous, start) {
  if (previous === undefined) return start;
  return Math.max(start, (Math.floor(previous / 1000) + 1) * 1000);
}

// The id that the game knows an event by: its identity's second.
const gameIdOf = (event) => Math.floor(event.identity / 1000);

module.exports = (server) => {
  const {db, accounts, calendar, settings} = server;
  db.exec(`
    CREATE TABLE IF NOT EXISTS events_calendar (
      family TEXT PRIMARY KEY, kind TEXT NOT NULL, start INTEGER NOT NULL, ends INTEGER NOT NULL, identity INTEGER);
    CREATE TABLE IF NOT EXISTS events_rotation_seen (code INTEGER PRIMARY KEY, start INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS events_tickets (
      code INTEGER PRIMARY KEY, start INTEGER NOT NULL, tickets INTEGER NOT NULL, refillFrom INTEGER NOT NULL);`);
  // The players' rows name their event by its identity in `start`. An older server's stored event has none
  // of its own: its identity is its start, under which its players' rows are kept.
  addMissingColumn(db, 'events_calendar', 'identity', 'INTEGER');
  const storedOf = db.prepare('SELECT *, coalesce(identity, start) AS identity FROM events_calendar WHERE family = ?');
  const store = db.prepare('REPLACE INTO events_calendar (family, kind, start, ends, identity) VALUES (?, ?, ?, ?, ?)');

  // The operator's event while it lasts (an ended one is kind "none" until its end); after it, the calendar's,
  // unless that began before the operator's ended. Looked at `now`, or at an earlier time.
  function current(family, ownEvent, now = calendar.now()) {
    const stored = storedOf.get(family);
    if (stored && now >= stored.start && now < stored.ends) {
      if (stored.kind === 'none') return undefined;
      return {kind: stored.kind, start: stored.start, end: stored.ends, identity: stored.identity};
    }
    const own = ownEvent(now);
    if (!own || (stored && own.start < stored.ends && own.end > stored.start)) return undefined;
    // One that began before the stored event (on a calendar set back) is the one it was then.
    const follows = stored && own.start >= stored.start;
    return withFields(own, {identity: follows ? identityAfter(stored.identity, own.start) : own.start});
  }
  const rotation = () => {
    const found = current('rotation', (now) => {
      const week = weeklyRotation(now);
      return withFields(week, {kind: Object.keys(ROTATION_KINDS)[week.type - 1]});
    });
    return found && withFields(found, {type: ROTATION_KINDS[found.kind]});
  };
  const levelEvent = (at) => current('level', (now) => {
    const season = seasonalEvent(now);
    return season && {kind: season.code, start: season.start, end: season.end};
  }, at);

  // A new rotation starts from nothing: its medals, missions and claims go from the stored profile, once.
  // Asked at every login: prepared once.
  const rotationSeen = db.prepare('SELECT start FROM events_rotation_seen WHERE code = ?');
  const seeRotation = db.prepare('REPLACE INTO events_rotation_seen VALUES (?, ?)');
  // The stored rotating values, from nothing. A saved game that is empty or does not read is left alone.
  function startRotation(code) {
    const saved = accounts.savedGame(code);
    if (typeof saved !== 'string' || saved === '') return;
    accounts.editUnseenSave(code, (data) => {
      data.rotateEventResource = 0;
      data.rotateEventMissionProgress = new Array(ROTATION_MISSIONS).fill(0);
      data.rotateEventClaims = (Array.isArray(data.rotateEventClaims) ? data.rotateEventClaims : []).map(() => 0);
    });
  }
  function resetForRotation(code) {
    const running = rotation();
    if (!running) return;
    const seen = rotationSeen.get(code);
    // An older rotation than the one seen runs on a calendar since set back: the progress stays the seen
    // rotation's until it comes back, rather than being cleared going back and again coming forward.
    if (seen !== undefined && seen.start >= running.identity) return;
    seeRotation.run(code, running.identity);
    if (seen) startRotation(code);
  }
  // The rotation that the player's stored rotating values are of: the last that he was seen in (0: none).
  server.rotationHeld = (code) => {
    const seen = rotationSeen.get(code);
    return seen === undefined ? 0 : gameIdOf({identity: seen.start});
  };
  // An upload of another rotation's values, from a game that had not yet heard of the reset (a rotation that
  // began while it played), would hand them to the rotation that the server holds: they start from nothing.
  // A game that names no rotation, older or yet to hear of one, is taken at its word.
  server.on('uploaded', (code, data) => {
    const named = data.rotateEventId;
    if (!Number.isSafeInteger(named) || named === 0) return;
    const held = server.rotationHeld(code);
    if (held !== 0 && named !== held) startRotation(code);
  });

  server.on('login', ({code}) => resetForRotation(code));

  server.handle('get_rotate_event_info', {}, ({code}) => {
    resetForRotation(code);
    const running = rotation();
    if (!running) return {eventStatus: 0, type: NOT_IN_EVENT, rotateId: 0, startTime: 0, endTime: 0};
    return {eventStatus: 1, type: running.type, rotateId: gameIdOf(running),
      startTime: running.start, endTime: running.end};
  });

  // The player's tickets in the running level event: a full stock at its start, then one more every
  // refill period up to the stock. The period is a duration, counted on the steady clock: a step of the machine's
  // clock or a setting of the calendar neither refills the stock at once nor holds it back.
  function ticketsOf(code, event) {
    const now = calendar.steadyNow();
    const max = settings.eventTickets;
    const period = settings.eventTicketSeconds * 1000;
    let row = db.prepare('SELECT * FROM events_tickets WHERE code = ?').get(code);
    // The tickets of a later event than this one are of a calendar since set back into an earlier event: they
    // stay, as the rotation's progress does, rather than a full stock going back and again coming forward.
    if (!row || row.start < event.identity) row = {code, start: event.identity, tickets: max, refillFrom: now};
    // A start after now (of a machine's clock put back while the server was down, or a test's calendar set
    // back) starts the refill again from now or the set-back rather than waiting to come back to it.
    const restarted = row.refillFrom > now;
    if (restarted) row.refillFrom = calendar.steadyStartOf(row.refillFrom);
    if (row.tickets >= max) {
      row.refillFrom = now;
    } else if (period > 0) {
      const gained = Math.floor((now - row.refillFrom) / period);
      row.tickets = Math.min(max, row.tickets + gained);
      row.refillFrom = row.tickets >= max ? now : row.refillFrom + gained * period;
    }
    const save = () => db.prepare('REPLACE INTO events_tickets VALUES (@code, @start, @tickets, @refillFrom)').run(row);
    const refillRemain = row.tickets >= max || period === 0 ? 0 : Math.ceil((row.refillFrom + period - now) / 1000);
    return {row, save, refillRemain, restarted};
  }

  // A look at the tickets stores nothing: their refill is counted from the stored row alike at every read, and a
  // full row's refill starts whenever a ticket is taken. Only a set-back's new start is kept, once, so that the
  // next look counts from it.
  function infoOf(code, event) {
    const now = calendar.now();
    const {row, save, refillRemain, restarted} = ticketsOf(code, event);
    if (restarted) save();
    return {
      id: gameIdOf(event), code: event.kind, ticket: row.tickets, countRewarded: 0, totalReward: 0,
      startTimeRemain: 0, endTimeRemain: Math.max(0, Math.ceil((event.end - now) / 1000)),
      maxTicket: settings.eventTickets, gainDuration: settings.eventTicketSeconds, refillRemain,
    };
  }

  const notGoingOn = {status: EVENT_IS_NOT_GOING_ON, message: 'The event is not going on.'};

  server.handle('summer_holiday_event_detail', {}, ({code}) => {
    const event = levelEvent();
    if (!event) return notGoingOn;
    return {info: infoOf(code, event)};
  });

  // A ticket is taken in the event that ran when its request came, which a server held by others' work reads
  // later: one asked for before the end is not refused as after it.
  server.handle('summer_holiday_event_ticket', {}, ({code, cameAt}) => {
    const event = levelEvent(Math.min(calendar.now(), cameAt ?? Infinity));
    if (!event) return notGoingOn;
    const {row, save} = ticketsOf(code, event);
    if (row.tickets <= 0) return {status: TICKET_IS_EMPTY, message: 'You have no ticket left.', ticket: 0};
    if (row.tickets >= settings.eventTickets) row.refillFrom = calendar.steadyNow();
    row.tickets -= 1;
    save();
    // The event that the ticket was taken for, so that the game flies it in that event only.
    return {ticket: row.tickets, id: gameIdOf(event)};
  }, {
    purchase: true,
    // The tickets left as they are now, while the event that it was taken in runs.
    replayed: ({code}, kept) => {
      const event = levelEvent();
      return event && gameIdOf(event) === kept.id ? withFields(kept, {ticket: ticketsOf(code, event).row.tickets}) : kept;
    },
  });

  function familyOf(kind) {
    if (kind in ROTATION_KINDS) return 'rotation';
    if (SEASONS.some(({code}) => code === kind)) return 'level';
    throw new Error('an event is aircraft, drone or wing (the rotating event), or halloween or summer');
  }
  const familyNamed = (word) => {
    if (word === 'rotation' || word === 'level') return word;
    throw new Error('say which event: rotation or level');
  };
  const running = (family) => (family === 'rotation' ? rotation() : levelEvent());
  // The family's latest identity: the running event's, or the stored one's, which an ended event leaves.
  const lastIdentity = (family) => {
    const known = [running(family)?.identity, storedOf.get(family)?.identity].filter((identity) => identity !== undefined);
    return known.length === 0 ? undefined : Math.max(...known);
  };
  const describe = (family) => {
    const event = running(family);
    if (!event) return `no ${family} event is running`;
    return `${family} event ${event.kind} runs until ${new Date(event.end).toString()}`;
  };
  const duration = (value, fallback, name) => {
    const number = value === undefined ? fallback : Number(value);
    if (!Number.isFinite(number) || number <= 0) throw new Error(`${name} is a number above 0`);
    return number;
  };

  server.command('event-start', ({text: kind, days}) => {
    const family = familyOf(kind);
    const now = calendar.now();
    const ends = now + Math.round(duration(days, 7, '--days') * DAY_MS);
    store.run(family, kind, now, ends, identityAfter(lastIdentity(family), now));
    return describe(family);
  });

  server.command('event-end', ({text}) => {
    const family = familyNamed(text);
    const event = running(family);
    if (!event) throw new Error(`no ${family} event is running`);
    // Nothing runs until the calendar's next event would start: the next week for the rotating event, the
    // next season for the level event.
    const now = calendar.now();
    store.run(family, 'none', now, family === 'rotation' ? weeklyRotation(now).end : now, lastIdentity(family));
    return describe(family);
  });

  server.command('event-forward', ({text, seconds}) => {
    const family = familyNamed(text);
    const event = running(family);
    if (!event) throw new Error(`no ${family} event is running`);
    const ends = calendar.now() + Math.round(duration(seconds, 10, '--seconds') * 1000);
    store.run(family, event.kind, event.start, ends, event.identity);
    return describe(family);
  });

  server.command('event', ({text}) => describe(familyNamed(text)));
};
