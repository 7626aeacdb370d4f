// The binding to the conversion core, the WebAssembly module inlined in the page: the window
// model's events and the graduation tables, each one call answered in the core's output buffer.

function decodeBase64(text) {
  const binary = atob(text.replace(/\s+/g, ""));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

async function gunzip(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Response(stream).arrayBuffer();
}

// The window model's events, as fendu_window numbers them.
const kStart = 0;
const kTextChanged = 1;
const kTcChosen = 2;
const kRtdChosen = 3;

// A WebAssembly memory never shrinks: past this size after a table call (the whole of a large
// table, an answer the core refused as too long), the table export moves to a fresh instance of
// the module and the old one, with its memory, is left to the collector. The window's model keeps
// an instance of its own, whose answers are short.
const kMostKeptMemory = 8 << 20;

// The module imports nothing: no file, clock or network.
async function instantiate(module) {
  const instance = await WebAssembly.instantiate(module, {});
  instance.exports._initialize(); // a reactor runs its static constructors here
  return instance.exports;
}

export class Core {
  static async load(base64) {
    const module = await WebAssembly.compile(await gunzip(decodeBase64(base64)));
    return new Core(await instantiate(module), { module, tables: await instantiate(module) });
  }

  // With `module`, the table export runs in the instance `tables` and in a fresh one after a
  // large call; without, everything in `exports`, as it grows.
  constructor(exports, { module, tables = exports } = {}) {
    this.exports = exports;
    this.tables = tables;
    this.module = module;
    this.renewal = null; // the fresh instance under way
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
  }

  // Resolves once a fresh instance asked for is in place.
  async settled() {
    await this.renewal;
  }

  renewIfLarge() {
    if (!this.module || this.renewal || this.tables.memory.buffer.byteLength <= kMostKeptMemory) {
      return;
    }
    this.renewal = instantiate(this.module).then((tables) => {
      this.tables = tables;
      this.renewal = null;
    });
  }

  // Puts the text into the core's input buffer; its length in bytes. The core refuses an input
  // beyond 16 MiB, and then answers nothing.
  input(text, exports = this.exports) {
    const bytes = this.encoder.encode(text);
    const at = exports.fendu_input(bytes.length);
    if (at === 0 && bytes.length > 0) return bytes.length;
    new Uint8Array(exports.memory.buffer, at, bytes.length).set(bytes);
    return bytes.length;
  }

  output(length, exports = this.exports) {
    const at = exports.fendu_output();
    return this.decoder.decode(new Uint8Array(exports.memory.buffer, at, length));
  }

  // The model's answer to an event, `focus` the number of the box (1 .. 4) that holds the
  // keyboard focus, 0 for none: { effects: [...], tc, rtd }, and for
  // the start also { catalogue: { tc: [names], rtd: [names], finest: { tc, rtd },
  // classes: { name: [{ name, alias }] } } }.
  event(event, value, focus, text = "") {
    return JSON.parse(this.output(this.exports.fendu_window(event, value, focus, this.input(text))));
  }

  start() {
    return this.event(kStart, 0, 0);
  }

  // Box 1 .. 4 (Text1 .. Text4) now holds `text`.
  textChanged(box, text, focus) {
    return this.event(kTextChanged, box, focus, text);
  }

  // The type at that index of the catalogue's thermocouples or resistance thermometers.
  tcChosen(type, focus) {
    return this.event(kTcChosen, type, focus);
  }

  rtdChosen(type, focus) {
    return this.event(kRtdChosen, type, focus);
  }

  // What fendu-table answers for the arguments under a Chinese locale: { status, text }, the
  // text what it prints, or with status 2 its one-line message (also for an answer beyond 32 MiB);
  // status 3 for a reading outside its tolerance. A status of -1 (and no text) when the core
  // answers nothing.
  table(args) {
    return this.command(0, args);
  }

  // The first and last grid point of the table those arguments print, as numbers:
  // { status: 0, first, last }; fendu-table's answer for arguments it refuses, and a status of -1
  // for arguments that print something else.
  tableSpan(args) {
    const answer = this.command(1, args);
    if (answer.status !== 0) return answer;
    const [first, last] = answer.text.split(" ").map(Number);
    return { status: 0, first, last };
  }

  command(what, args) {
    const { tables } = this;
    const input = this.input(args.map((a) => `${a}\0`).join(""), tables);
    const length = tables.fendu_table(what, input);
    const answer = this.output(length, tables);
    this.renewIfLarge();
    return answer === "" ? { status: -1, text: "" } : { status: Number(answer[0]), text: answer.slice(1) };
  }
}
