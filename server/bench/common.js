// What the load scripts share: a server of their own in a child process on a fresh folder, on the loopback
// address only, and players that time their answers.
'use strict';
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const {Worker} = require('node:worker_threads');
const {io} = require('socket.io-client');
const socketIoParser = require('socket.io-parser');
const {sendCommand} = require('../lib/operator_channel');

const LOOPBACK = '127.0.0.1';
const MAIN = path.join(__dirname, '..', 'main.js');
const TURNS = path.join(__dirname, 'turns.js');

// Resolves to {url, folder, operator(command, options), files(), stop()}. `folder` is one made beforehand,
// which stop() removes too; `main` is another script that takes the server's options, such as the floor;
// `cores` (such as "2,3") are the only cores that its process may run on, so that two servers measured in
// turns share the same ones; `host` is the address that it listens on; `flags` go to its node.
async function startServer(settings = {}, {practice = true, folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-bench-')), main = MAIN, cores, host = LOOPBACK, flags = []} = {}) {
  const options = Object.entries(settings).flatMap(([name, value]) => ['--setting', `${name}=${value}`]);
  if (!practice) options.push('--no-practice');
  // Such as --cpu-prof, to see where the server's time goes under load; turns.js notes its loop's turns.
  const nodeFlags = ['--require', TURNS, ...flags, ...(process.env.BENCH_SERVER_NODE_FLAGS ?? '').split(' ').filter(Boolean)];
  const command = [process.execPath, ...nodeFlags, main, '--data', folder, '--port', '0', '--host', host, ...options];
  // taskset runs the server in its own process, whose id stays the one that the thread's times are read by.
  const [program, ...args] = cores ? ['taskset', '--cpu-list', cores, ...command] : command;
  const child = spawn(program, args, {
    stdio: ['ignore', 'pipe', fs.openSync(path.join(folder, 'output.log'), 'a')],
  });
  const url = await new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`the server stopped with ${code}; see ${folder}/output.log`)));
    readline.createInterface({input: child.stdout}).on('line', (line) => {
      if (line.startsWith('listening on ')) resolve(line.slice('listening on '.length));
    });
  });
  return {
    url,
    folder,
    pid: child.pid,
    // The CPU time of the process's main thread so far, in microseconds, as the system counts it.
    threadCpu: () => threadTimes(child.pid).ran,
    // The same, the time that the thread was ready but waited for a core, which a busy machine makes long,
    // and its calls that write and their bytes.
    threadTimes: () => threadTimes(child.pid),
    operator: (command, commandOptions = {}) => sendCommand(folder, command, commandOptions),
    // Bytes of the folder's files: the database, its write-ahead files and the logs.
    files: () => fs.readdirSync(folder).reduce((bytes, file) => bytes + fs.statSync(path.join(folder, file)).size, 0),
    log: () => fs.readFileSync(path.join(folder, 'output.log'), 'utf8'),
    // Between two times of the wall clock (ms), the busiest second of the thread's loop, as a fraction, its
    // turns that held its timers back longest, in ms, the longest first, and the ms of the collector's pauses
    // in the seconds that end between them, and of its full collections among them (see turns.js).
    // It waits for the line of the second that holds `to`, a few seconds at most.
    async turns(from, to) {
      const read = () => fs.readFileSync(path.join(folder, 'turns.log'), 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
      for (let waited = 0; waited < 3000 && !(read().at(-1)?.at >= to); waited += 100) await new Promise((resolve) => setTimeout(resolve, 100));
      const lines = read();
      const seconds = lines.filter(({at}) => at - 1000 >= from && at <= to);
      const long = lines.flatMap((line) => line.long).filter(([at]) => at >= from && at <= to).map(([, length]) => length);
      const ending = lines.filter(({at}) => at > from && at <= to);
      const sum = (name) => ending.reduce((total, line) => total + (line[name] ?? 0), 0);
      return {busiest: Math.max(0, ...seconds.map(({busy}) => busy)), longest: long.sort((a, b) => b - a), collector: sum('collector'), full: sum('full')};
    },
    async stop() {
      child.kill('SIGTERM');
      if (child.exitCode === null) await new Promise((resolve) => child.once('exit', resolve));
      if (process.env.KEEP_BENCH) console.log(folder); else fs.rmSync(folder, {recursive: true, force: true});
    },
  };
}

// In microseconds, from the system's scheduler figures of a process's main thread, and the CPU time of the
// whole process, all its threads (the log's copying, the collector's helpers) and those that ended among them.
function threadTimes(pid) {
  const [ran, waited] = fs.readFileSync(`/proc/${pid}/task/${pid}/schedstat`, 'utf8').split(' ').map(Number);
  // The fields after the command's name, which may hold spaces: utime and stime are the 14th and 15th.
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  const ticks = Number(fields[11]) + Number(fields[12]);
  // The thread's calls that write (to its sockets and its files alike), and their bytes.
  const io = Object.fromEntries(fs.readFileSync(`/proc/${pid}/task/${pid}/io`, 'utf8').trim().split('\n').map((line) => line.split(': ')));
  return {ran: ran / 1000, waited: waited / 1000, process: (ticks * 1e6) / CLOCK_TICKS, writeCalls: Number(io.syscw), written: Number(io.wchar)};
}
// The unit of the process's times in /proc, which is 100 a second on Linux's every platform.
const CLOCK_TICKS = 100;

// A game's connection that can time its requests. An answer is timed until its message has arrived, before
// the client reads it: the reading of a long answer is the client's work, which shares the thread of the
// timer with the other players of the same worker.
class Player {
  #waiting = new Map();
  #arrivedAt = 0;
  #arrived;

  constructor(url) {
    const parser = readingOnly((event) => this.#waiting.get(event)?.[0]?.read || this.socket.hasListeners(event));
    this.socket = io(url, {transports: ['websocket'], reconnection: false, forceNew: true, timeout: 20000, parser});
    // The message's packet is announced before it is decoded, and its event follows at once.
    this.socket.io.on('open', () => this.socket.io.engine.on('packet', (packet) => {
      this.#arrivedAt = performance.now();
      this.#arrived = packet.data;
    }));
    this.socket.onAny((event, fields) => {
      const waiting = this.#waiting.get(event);
      if (waiting?.length) waiting.shift().done(fields);
    });
  }

  connected() {
    return new Promise((resolve, reject) => {
      if (this.socket.connected) return resolve();
      this.socket.once('connect', resolve);
      this.socket.once('connect_error', reject);
    });
  }

  // Resolves to {answer, ms, bytes}, or {ms: Infinity} when no answer comes within `patience` ms. The answer
  // is the next message named `answerEvent`, of `bytes` on the wire; with `read: false` only its time and size
  // count, and it arrives unread.
  ask(event, fields = {}, patience = 10000, answerEvent = event, {read = true} = {}) {
    const answer = this.expect(answerEvent, patience, {read});
    this.socket.emit(event, fields);
    return answer;
  }

  // The same for the next message named `event`, timed from now, which no request of this player asks for.
  expect(event, patience = 10000, {read = true} = {}) {
    const start = performance.now();
    return new Promise((resolve) => {
      const queue = this.#waiting.get(event) ?? [];
      this.#waiting.set(event, queue);
      const timer = setTimeout(() => {
        queue.splice(queue.indexOf(waiter), 1);
        resolve({ms: Infinity});
      }, patience);
      const waiter = {
        read,
        done: (answer) => {
          clearTimeout(timer);
          const bytes = typeof this.#arrived === 'string' ? Buffer.byteLength(this.#arrived) : (this.#arrived?.byteLength ?? 0);
          resolve({answer, ms: this.#arrivedAt - start, bytes});
        },
      };
      queue.push(waiter);
    });
  }

  async register(deviceId) {
    await this.connected();
    const {answer} = await this.ask('get_token', {deviceId});
    this.code = answer?.code;
    return this;
  }

  close() {
    this.socket.close();
  }
}

// The client's packet format, reading only the messages that `isAwaited` (an answer to be read, or an event
// that a script listens to); the others arrive unread. A thread holds many players: decoding the boards and
// clans' records that nobody reads would hold up the answers that its other players wait for, which would
// then seem late.
const UNREAD_EVENT = /^2\["([^"\\]+)",/;
function readingOnly(isAwaited) {
  class Decoder extends socketIoParser.Decoder {
    add(packet) {
      const event = typeof packet === 'string' ? UNREAD_EVENT.exec(packet)?.[1] : undefined;
      if (event !== undefined && !isAwaited(event)) return this.emitReserved('decoded', {type: socketIoParser.PacketType.EVENT, nsp: '/', data: [event]});
      super.add(packet);
    }
  }
  return {Encoder: socketIoParser.Encoder, Decoder};
}

// A thread of simulated players running `script` (a file beside this one): `next` waits for its next message
// and throws the thread's error, `send` talks to it, `stop` ends it.
function playerThread(script, workerData) {
  const thread = new Worker(path.join(__dirname, script), {workerData});
  const messages = [];
  let notify;
  thread.on('message', (message) => {
    messages.push(message);
    notify?.();
  });
  thread.on('error', (error) => messages.push({error: error.stack}));
  const next = async () => {
    while (messages.length === 0) await new Promise((resolve) => (notify = resolve));
    const message = messages.shift();
    if (message.error) throw new Error(message.error);
    return message;
  };
  return {next, send: (message) => thread.postMessage(message), stop: () => thread.terminate()};
}

const sorted = (values) => [...values].sort((a, b) => a - b);
const percentile = (values, fraction) =>
  values.length === 0 ? NaN : sorted(values)[Math.min(values.length - 1, Math.floor(fraction * values.length))];
const ms = (value) => (Number.isFinite(value) ? `${value.toFixed(1)} ms` : 'none');
const mib = (bytes) => `${(bytes / 1024 / 1024).toFixed(1)} MiB`;

module.exports = {playerThread, LOOPBACK, Player, startServer, percentile, ms, mib};
