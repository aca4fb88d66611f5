// The messages of each connection, handled in order, at a bounded rate, and fairly between connections.
// - A game's bursts (the requests of a login, a screen that opens) pass at once; beyond its burst a
//   connection's messages wait and are handled at its rate, and while many wait, its socket is not read,
//   so that the sender is slowed. A connection whose queue still overflows is cut off.
// - All connections take turns, one message each, and a turn of the server ends after a few milliseconds,
//   so that one busy connection delays the others by one message, never by its whole burst. Those that
//   have used little of their rate go first: many busy connections together do not hold up a quiet one.
// - A message whose handling returns a promise holds the connection's later ones until it settles, and one
//   whose answers could not yet be written waits until they are (see unsent.js).
// - A paced message, of a kind whose work reaches many others (a join, which all of a clan hears of), takes
//   only a share of each turn while other messages wait: a burst of them is spread over turns rather than
//   holding up everyone who asks after it. Its connection's later messages wait behind it, in order.
// - The bytes that wait are bounded for one network address and for all together, counting both the messages
//   that wait whole and what a connection has sent of one that it has not finished. Within a bound every
//   connection it covers is read; past it only those that hold nothing, whatever they have spent of their
//   burst, so that a quiet player beside a flood is not held up by it, and past the bound of all those of a site
//   that holds less than each site that holds any does on the whole, until quietQueuedBytes more wait. The
//   messages that a read finishes count from that read. Messages that wait whole are handled and free their
//   bytes, but for those of a connection that reads nothing of its answers, which wait for it to read; once what
//   cannot be freed so (the unfinished, and the whole messages of such a connection) alone passes a bound, the
//   connection under it that holds the most of it is cut off, with its address's others that hold part of a
//   message where they go together, so that messages that never end, or that wait for a reader who never reads,
//   cannot hold everyone else unread. Those that wait for their connection's rate are freed only at its sender's
//   pace, and many senders in turn, each of a new address, would keep them there: with them, what passes the
//   bound and the quiet margin, where nobody would be read, is cut back the same way.
// - A wait's end that a request may come before, an invitation's or a match's (afterHandled), comes after the
//   messages that came by then have had their turn, however long the server was held.
'use strict';
const {siteOf} = require('./open_connections');
const {mostOfSite} = require('./site_places');

const TURN_MS = 4;
// The share of a turn that paced messages take while others wait.
const PACED_MS = 1;
// While this many messages wait, the connection is not read; it is read again once few wait.
const PAUSE_AT = 8;
const RESUME_AT = 2;

// A beat of the loop, which a server held by others' work, or by a machine that gave it no core, runs late: what
// is read in the turn of a late beat may have come at any time since the beat before it (heldSince), and a check
// of when a message came takes the earliest (comeSince), where the read's own time would take a line sent in time
// for one sent at the hold's end. Holds shorter than LATE_BEAT_MS are not told apart.
const BEAT_MS = 100;
const LATE_BEAT_MS = 2 * BEAT_MS;
let beatAt;
let heldSince;
function beat() {
  const now = performance.now();
  if (now - beatAt > LATE_BEAT_MS) {
    heldSince = beatAt;
    // After the reads of the beat's turn.
    setImmediate(() => (heldSince = undefined));
  }
  beatAt = now;
}
function startBeat() {
  if (beatAt !== undefined) return;
  beatAt = performance.now();
  setInterval(beat, BEAT_MS).unref();
}
// The milliseconds before now since which what is read now may have come: since the beat before a late one, in
// the reads of its turn, or since the last beat while the next is overdue, as in the reads of a turn that others'
// reads before them held.
function comeSince() {
  const now = performance.now();
  if (heldSince !== undefined) return now - heldSince;
  return now - beatAt > LATE_BEAT_MS ? now - beatAt : 0;
}

// Inboxes with a message that may run now, in the order they became ready: those whose message is paced and
// the others, each with those that have most of their burst left first, so that many busy connections hold up
// no quiet one's join either.
const paced = {light: [], heavy: []};
const plain = {light: [], heavy: []};
const readyCount = (ready) => ready.light.length + ready.heavy.length;
const nextReady = (ready) => ready.light.shift() ?? ready.heavy.shift();
let turnPending = false;
// Inboxes whose next message waits for their rate.
const waitingForRate = new Set();
// The messages taken so far, each numbered by it in the order that they came, and the looks that wait for every
// message taken before them to have had its turn (afterHandled), oldest first.
let taken = 0;
const looks = [];

function requestTurn() {
  if (turnPending) return;
  turnPending = true;
  setImmediate(runTurn);
}

// The paced messages' share of the turn first, then the others, then the paced again if time is left.
function runTurn() {
  turnPending = false;
  const start = performance.now();
  const end = start + TURN_MS;
  while (readyCount(paced) > 0 && performance.now() < start + PACED_MS) nextReady(paced).step();
  while (readyCount(plain) > 0 && performance.now() < end) nextReady(plain).step();
  while (readyCount(paced) > 0 && performance.now() < end) nextReady(paced).step();
  // After the ticks that the turn's messages queued: Socket.IO hands an event to its listener in one.
  if (looks.length > 0) process.nextTick(runLooks);
  if (messagesWaiting()) requestTurn();
}

// Runs the looks whose messages have all had their turn. A message that waits for its connection's rate, for
// its answers to be written or for a promise holds no look: its sender's own pace, or a reader who never
// reads, would hold every wait's end.
function runLooks() {
  let oldest = Infinity;
  for (const ready of [paced.light, paced.heavy, plain.light, plain.heavy]) {
    for (const inbox of ready) oldest = Math.min(oldest, inbox.oldest);
  }
  while (looks.length > 0 && looks[0].mark < oldest) looks.shift().look();
}

// Runs `look` once `milliseconds` have passed and the messages that came by then have been handled. A server
// held past the time, by others' work or a machine that gave it no core, runs its due timers before it reads
// what came meanwhile, and a wait's end would overtake the answer that came before it: the look comes after
// the reads of the timer's turn, and after the turns of what they brought. clearTimeout stops it until its time.
function afterHandled(milliseconds, look) {
  return setTimeout(() => setImmediate(() => {
    looks.push({mark: taken, look});
    requestTurn();
  }), milliseconds);
}

// The bytes that wait in the inboxes, by network address and in all, and the inboxes that read while they are
// within the bounds. A message that has begun but not finished can free its bytes only by finishing, and the
// whole messages of a connection that reads nothing of what it was sent only once it reads: once such bytes
// (an inbox's `stuck`) alone pass a bound, nothing that is handled could bring it back within, and the
// connection under the bound that holds the most of them is cut off, since it may never finish or read (one
// whose pong cannot come in the middle of its frame, or while it is not read, would hold them until the ping's
// time ran out).
class QueuedBytes {
  #perAddress;
  #all;
  #quiet;
  #total = 0;
  #stuck = 0;
  #late = 0;
  #most = 0;
  #ofAddress = new Map(); // address -> {address, bytes, stuck, late, inboxes}
  #ofSite = new Map(); // site -> the bytes that wait of its addresses, where any do
  #inboxes = new Set();
  // The addresses whose waiting bytes passed their bound, and whether all did: they are cut back once the
  // running callback has ended, as a connection's close counts its bytes out again.
  #due = new Set();
  #allDue = false;
  #cutting = false;
  #together;

  // `together(address)` tells whether the address's other connections that hold part of a message go with
  // one of its own that is cut off for what it is stuck on.
  constructor({queuedBytesPerAddress, queuedBytes, quietQueuedBytes}, together = () => false) {
    this.#perAddress = queuedBytesPerAddress;
    this.#all = queuedBytes;
    this.#quiet = quietQueuedBytes;
    this.#together = together;
  }

  // The bytes that wait now, and the most that ever waited.
  get total() {
    return this.#total;
  }

  get most() {
    return this.#most;
  }

  // Whether an inbox of the address may be read, `quiet` where it holds nothing. Past the bound of all, within the
  // quiet margin, so is one whose site holds less than each site that holds any does on the whole: those who filled
  // the bound stop no one who sends less, such as a phone sending its saved game in pieces, where every connection
  // that held part of a message waited until they were handled below it.
  mayRead(address, quiet) {
    const ofAddress = this.#ofAddress.get(address)?.bytes ?? 0;
    const sendsLess = quiet || (this.#ofSite.get(siteOf(address)) ?? 0) * this.#ofSite.size < this.#total;
    return within(ofAddress, this.#perAddress, this.#quiet, quiet) && within(this.#total, this.#all, this.#quiet, sendsLess);
  }

  enter(address, inbox) {
    const entry = this.#ofAddress.get(address) ?? {address, bytes: 0, stuck: 0, late: 0, inboxes: new Set()};
    entry.inboxes.add(inbox);
    this.#ofAddress.set(address, entry);
    this.#inboxes.add(inbox);
  }

  leave(address, inbox) {
    this.#inboxes.delete(inbox);
    const entry = this.#ofAddress.get(address);
    entry?.inboxes.delete(inbox);
    if (entry?.inboxes.size === 0) this.#ofAddress.delete(address);
  }

  // `whole` more bytes wait for the address in whole messages, and `unfinished` more of messages still coming
  // (fewer, when negative). Each inbox that a crossed bound covers looks again at whether it reads.
  add(address, whole, unfinished) {
    const entry = this.#ofAddress.get(address);
    if (!entry) return;
    const bytes = whole + unfinished;
    const allWasAt = this.#stepOf(this.#total, this.#all);
    const addressWasAt = this.#stepOf(entry.bytes, this.#perAddress);
    entry.bytes += bytes;
    const site = siteOf(address);
    const ofSite = (this.#ofSite.get(site) ?? 0) + bytes;
    if (ofSite > 0) this.#ofSite.set(site, ofSite);
    else this.#ofSite.delete(site);
    this.#total += bytes;
    this.#most = Math.max(this.#most, this.#total);
    if (allWasAt !== this.#stepOf(this.#total, this.#all)) {
      for (const inbox of this.#inboxes) inbox.checkReading();
    } else if (addressWasAt !== this.#stepOf(entry.bytes, this.#perAddress)) {
      for (const inbox of entry.inboxes) inbox.checkReading();
    }
  }

  // `bytes` more of what waits for the address can be freed only by its sender (fewer, when negative): counted
  // as it changes, so that a read past a bound costs the same however many connections are open.
  stuck(address, bytes) {
    const entry = this.#ofAddress.get(address);
    if (!entry) return;
    entry.stuck += bytes;
    this.#stuck += bytes;
    if (entry.stuck > this.#perAddress) this.#cutLater(entry);
    if (this.#stuck > this.#all) this.#cutLater();
    this.#lookAtLate(entry);
  }

  // `bytes` more of what waits for the address waits for its connections' rate (fewer, when negative): freed
  // at their senders' pace, they count with the stuck past a bound and the quiet margin, where nobody would be
  // read until they were.
  late(address, bytes) {
    const entry = this.#ofAddress.get(address);
    if (!entry) return;
    entry.late += bytes;
    this.#late += bytes;
    this.#lookAtLate(entry);
  }

  #lookAtLate(entry) {
    if (entry.stuck + entry.late > this.#perAddress + this.#quiet) this.#cutLater(entry);
    if (this.#stuck + this.#late > this.#all + this.#quiet) this.#cutLater();
  }

  #cutLater(entry) {
    if (entry) this.#due.add(entry);
    else this.#allDue = true;
    if (this.#cutting) return;
    this.#cutting = true;
    process.nextTick(() => this.#cut());
  }

  #cut() {
    this.#cutting = false;
    for (const entry of this.#due) {
      while (entry.stuck > this.#perAddress && this.#cutMost(entry.inboxes, `its address has ${entry.stuck} bytes of messages unfinished or unread`));
      const atLate = this.#perAddress + this.#quiet;
      while (entry.stuck + entry.late > atLate && this.#cutMost(entry.inboxes, `its address has ${entry.stuck + entry.late} bytes of messages unfinished, unread or waiting for their rate`, heldOf));
    }
    this.#due.clear();
    // A walk through every inbox, made only for a connection that is cut off.
    while (this.#allDue && this.#stuck > this.#all && this.#cutMost(this.#inboxes, `${this.#stuck} bytes of messages are unfinished or unread in all`, stuckOf, true));
    const atLate = this.#all + this.#quiet;
    while (this.#allDue && this.#stuck + this.#late > atLate && this.#cutMost(this.#inboxes, `${this.#stuck + this.#late} bytes of messages are unfinished, unread or waiting for their rate in all`, heldOf, true));
    this.#allDue = false;
  }

  // Cuts off the inbox with the most bytes that it is stuck on, if one has any, and where its address's go
  // together, the others of its address that hold part of a message: the sender of messages that never end
  // opens many connections, and cut one at a time, each read up to the bound before it goes, they lived long
  // enough for the collector to keep their objects until its next full collection. Of all (`ofAll`), it is the
  // one of the address, of the site, that holds the most (mostOfSite).
  #cutMost(inboxes, reason, measure = stuckOf, ofAll = false) {
    let most;
    if (ofAll) most = mostOfSite(inboxes, measure, (inbox) => inbox.address);
    else for (const inbox of inboxes) if (measure(inbox) > (most === undefined ? 0 : measure(most))) most = inbox;
    if (!most) return false;
    const mostStuck = measure(most);
    // One cut off only for what it leaves unread sends no message that never ends: its address's players who are
    // sending one (a phone on a slow network sending its saved game) stay.
    const goTogether = most.unfinished > 0 && this.#together(most.address);
    const others = goTogether ? [...this.#ofAddress.get(most.address).inboxes].filter((inbox) => inbox !== most && inbox.unfinished > 0) : [];
    most.cut(`${most.unfinished} bytes of a message unfinished and ${mostStuck - most.unfinished} waiting unread or for its rate, and ${reason}`);
    for (const inbox of others) if (inbox.unfinished > 0) inbox.cut(`${inbox.unfinished} bytes of a message unfinished, and another connection of its address was cut off for its own`);
    return true;
  }

  // 0 within the bound, 1 past it, 2 past the bytes that quiet connections may still bring.
  #stepOf(bytes, bound) {
    if (bytes <= bound) return 0;
    return bytes <= bound + this.#quiet ? 1 : 2;
  }
}

const stuckOf = (inbox) => inbox.stuck;
const heldOf = (inbox) => inbox.stuck + inbox.late;

function within(bytes, bound, margin, quiet) {
  return bytes <= bound || (quiet && bytes <= bound + margin);
}


class Inbox {
  #rate;
  #burst;
  #queueLimit;
  #handle;
  #overflow;
  #flow;
  #tokens;
  #refilledAt = performance.now();
  #queue = [];
  #isReady = false;
  #timer;
  #busy = false;
  // Whether many messages wait, the bytes of those that wait whole and of one still coming, and whether the
  // connection is read.
  #full = false;
  #bytes = 0;
  #unfinished = 0;
  // The bytes of messages that a read finished and that are still to be added (see receiving()).
  #handing = 0;
  #reading = true;
  #closed = false;
  // What of those bytes only the sender can free (see stuck), as last counted.
  #stuck = 0;
  // Of those bytes, the whole messages that wait for the connection's rate alone, as last counted.
  #late = 0;
  #queuedBytes;
  #address;
  #answering;
  #cutOff;

  // `handle(message)` runs each message; `overflow()` runs once when the queue is full; `flow(reading)`
  // stops and starts the reading of the connection. `queuedBytes` (a QueuedBytes) counts the bytes that
  // wait under the connection's `address`, and past its bounds may cut the connection off with
  // `cutOff(reason)`. While `answering()` is false, as when the connection's answers are still to be
  // written, no message is handled, until wake(). `spent` is what the burst starts without.
  constructor(
    {messagesPerSecond, messageBurst, queuedMessages},
    handle,
    overflow,
    flow = () => {},
    {queuedBytes, address, answering = () => true, cutOff = () => {}, spent = 0} = {},
  ) {
    this.#rate = messagesPerSecond;
    this.#burst = Math.max(1, messageBurst);
    this.#queueLimit = queuedMessages;
    this.#tokens = Math.max(0, this.#burst - spent);
    this.#handle = handle;
    this.#overflow = overflow;
    this.#flow = flow;
    this.#queuedBytes = queuedBytes;
    this.#address = address;
    this.#answering = answering;
    this.#cutOff = cutOff;
    queuedBytes?.enter(address, this);
    startBeat();
  }

  // A message costs `cost` of the rate, at most a whole burst, and holds `bytes` while it waits. One that
  // costs nothing (the acknowledgement that tests wait for) still takes its place in the order. `unfinished`
  // is what has come since of the next message (see receiving()): the message moves from one to the other.
  // A `paced` message takes its turn among the paced ones.
  add(message, cost = 1, bytes = 0, unfinished = this.#unfinished, isPaced = false) {
    if (this.#closed) return;
    if (this.#queue.length >= this.#queueLimit) {
      this.close();
      return this.#overflow();
    }
    taken += 1;
    this.#queue.push({message, cost: Math.min(cost, this.#burst), bytes, isPaced, number: taken});
    if (this.#queue.length >= PAUSE_AT) this.#full = true;
    this.#bytes += bytes;
    const handing = Math.max(0, this.#handing - bytes);
    this.#queuedBytes?.add(this.#address, bytes - (this.#handing - handing), unfinished - this.#unfinished);
    this.#handing = handing;
    this.#unfinished = unfinished;
    this.recount();
    this.checkReading();
    this.#wake();
  }

  // What the connection has used of its burst and not yet got back.
  spent() {
    if (this.#rate === 0) return 0;
    const tokens = this.#tokens + ((performance.now() - this.#refilledAt) / 1000) * this.#rate;
    return Math.max(0, this.#burst - tokens);
  }

  close() {
    if (this.#closed) return;
    this.#closed = true;
    this.#queue = [];
    clearTimeout(this.#timer);
    waitingForRate.delete(this);
    this.#queuedBytes?.add(this.#address, -this.#bytes - this.#handing, -this.#unfinished);
    this.#bytes = 0;
    this.#handing = 0;
    this.#unfinished = 0;
    this.recount();
    this.#queuedBytes?.leave(this.#address, this);
  }

  // Closes the inbox and then its connection.
  cut(reason) {
    this.close();
    this.#cutOff(reason);
  }

  // The network address that its bytes count under.
  get address() {
    return this.#address;
  }

  // The messages that wait to be handled.
  get waiting() {
    return this.#queue.length;
  }

  // The number of its oldest message that waits (see afterHandled), or Infinity.
  get oldest() {
    return this.#queue[0]?.number ?? Infinity;
  }

  // The bytes that have come of a message not yet finished.
  get unfinished() {
    return this.#unfinished;
  }

  // The bytes that only the sender can free: what has come of a message not yet finished, and the whole
  // messages that wait while the connection has not read what it was sent, which it may never do.
  get stuck() {
    return this.#stuck;
  }

  // The bytes of the whole messages that wait for the connection's rate, and not for its reading.
  get late() {
    return this.#late;
  }

  // Counts again what only the sender can free: after each change in what waits, and once answering() may have
  // turned, as when more was written to the connection than it may hold.
  recount() {
    const unread = this.#closed || this.#queue.length === 0 || this.#answering() ? 0 : this.#bytes;
    const stuck = this.#closed ? 0 : this.#unfinished + unread;
    const late = this.#closed || this.#timer === undefined || unread > 0 ? 0 : this.#bytes;
    if (late !== this.#late) {
      this.#queuedBytes?.late(this.#address, late - this.#late);
      this.#late = late;
    }
    if (stuck === this.#stuck) return;
    this.#queuedBytes?.stuck(this.#address, stuck - this.#stuck);
    this.#stuck = stuck;
  }

  // The bytes that the connection has sent of a message that it has not finished, and those of the messages that
  // the read `finished`, which wait whole from now, though they are added (add()) only a tick later: the reads of
  // other connections let go at the same moment, as all are at a fall below a bound, come in the ticks between,
  // and with those messages left out they were let in past the bound.
  receiving(bytes, finished = 0) {
    if (this.#closed || (bytes === this.#unfinished && finished === 0)) return;
    this.#queuedBytes?.add(this.#address, finished, bytes - this.#unfinished);
    this.#handing += finished;
    this.#unfinished = bytes;
    this.recount();
    this.checkReading();
  }

  // The messages that the reads finished have all been added: what is left of their count (their frames' own
  // bytes) goes.
  handedOn() {
    if (this.#closed || this.#handing === 0) return;
    this.#queuedBytes?.add(this.#address, -this.#handing, 0);
    this.#handing = 0;
    this.checkReading();
  }

  // Reads the connection while few of its messages wait and the bytes are within their bounds. Past them only a
  // quiet one is read, one that holds nothing, whatever it has spent of its burst: a player's login spends most
  // of it; past the bound of all, also one of a site that holds less than its share (mayRead). What such a one brings that waits for its rate is cut back past the bound and the quiet margin, so
  // that senders past their rate, each of an address of their own, cannot hold the margin until nobody is read.
  checkReading() {
    const quiet = this.#bytes + this.#unfinished + this.#handing === 0;
    const reading = !this.#closed && !this.#full && (this.#queuedBytes?.mayRead(this.#address, quiet) ?? true);
    if (reading === this.#reading) return;
    this.#reading = reading;
    this.#flow(reading);
  }

  // Looks again at whether a message may be handled: answering() may have turned true.
  wake() {
    this.recount();
    this.#wake();
  }

  // Runs the first message, if its turn has come.
  step() {
    this.#isReady = false;
    if (this.#closed || this.#busy || this.#queue.length === 0 || !this.#answering()) return;
    if (!this.#take(this.#queue[0].cost)) return this.#waitForToken(this.#queue[0].cost);
    const {message, bytes} = this.#queue.shift();
    if (this.#full && this.#queue.length <= RESUME_AT) this.#full = false;
    this.#bytes -= bytes;
    this.#queuedBytes?.add(this.#address, -bytes, 0);
    this.recount();
    this.checkReading();
    const done = this.#handle(message);
    if (typeof done?.then === 'function') {
      this.#busy = true;
      done.finally(() => {
        this.#busy = false;
        this.#wake();
      });
    }
    this.#wake();
  }

  #wake() {
    if (this.#isReady || this.#closed || this.#busy || this.#timer !== undefined || this.#queue.length === 0) return;
    this.#isReady = true;
    // By what has come back of the burst by now, not by what was left at the last message: a connection that
    // spent its burst long ago and has had it back since is a quiet one.
    this.#refill();
    const ready = this.#queue[0].isPaced ? paced : plain;
    (this.#tokens >= this.#burst / 2 ? ready.light : ready.heavy).push(this);
    requestTurn();
  }

  #waitForToken(cost) {
    const wait = Math.max(1, ((cost - this.#tokens) / this.#rate) * 1000);
    waitingForRate.add(this);
    this.#timer = setTimeout(() => {
      this.#timer = undefined;
      waitingForRate.delete(this);
      this.recount();
      this.#wake();
    }, wait);
    this.recount();
  }

  // A rate of 0 sets no limit.
  #take(cost) {
    if (cost === 0 || this.#rate === 0) return true;
    this.#refill();
    if (this.#tokens < cost) return false;
    this.#tokens -= cost;
    return true;
  }

  #refill() {
    const now = performance.now();
    this.#tokens = Math.min(this.#burst, this.#tokens + ((now - this.#refilledAt) / 1000) * this.#rate);
    this.#refilledAt = now;
  }
}

// Whether a connection has a message that may be handled now: work that can wait for a quiet moment waits.
const messagesWaiting = () => readyCount(paced) + readyCount(plain) > 0;

// The messages that wait in inboxes whose next one waits for its rate, in the process: what shows a test that
// the rate holds a request, rather than a machine too slow to have sent it.
function messagesWaitingForRate() {
  let count = 0;
  for (const inbox of waitingForRate) count += inbox.waiting;
  return count;
}

module.exports = {BEAT_MS, Inbox, QueuedBytes, afterHandled, comeSince, messagesWaiting, messagesWaitingForRate};
