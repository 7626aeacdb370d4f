// The binding to the conversion core, two WebAssembly modules inlined in the page: the window's
// (Core: the window model's events), which the converter's first paint waits for, and the
// tables' (TableCore: fendu-table's answers), which the page loads when a view first needs it.
// Each call is answered in that module's output buffer.

// The bytes of a text of base 85, as the build writes them (web/base85.mjs): the byte count, a
// space, then each 4 bytes as 5 digits, most significant first, the 85 characters from "!" to "v"
// but "<". The last group's bytes past the count are padding.
export const kDigitValues = new Uint8Array(128);
for (let i = 0, value = 0; i < 86; ++i) if (i !== 0x3c - 0x21) kDigitValues[0x21 + i] = value++;
export function decodeInlined(text) {
  const space = text.indexOf(" ");
  const length = Number(text.slice(0, space));
  const bytes = new Uint8Array(Math.ceil(length / 4) * 4);
  const view = new DataView(bytes.buffer);
  for (let i = space + 1, at = 0; at < bytes.length; i += 5, at += 4) {
    let value = 0;
    for (let k = 0; k < 5; ++k) value = value * 85 + kDigitValues[text.charCodeAt(i + k)];
    view.setUint32(at, value);
  }
  return bytes.subarray(0, length);
}

async function gunzip(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Response(stream).arrayBuffer();
}

// The bytes held in the page as the text of their gzip'd bytes.
export const inflateInlined = (text) => gunzip(decodeInlined(text));

// A module inlined as the text of its gzip'd bytes, compiled.
export async function compileInlined(text) {
  return WebAssembly.compile(await inflateInlined(text));
}

// A new instance of a compiled module, started; its exports. The modules import nothing: no
// file, clock or network.
export async function instantiate(module) {
  const instance = await WebAssembly.instantiate(module, {});
  instance.exports._initialize(); // a reactor runs its static constructors here
  return instance.exports;
}

// The exchange both modules share: the input buffer the core gives and the answer of a call.
class Binding {
  constructor(exports) {
    this.exports = exports;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
  }

  // Puts the text into the core's input buffer; its length in bytes. The core refuses an input
  // beyond 16 MiB, and then answers nothing.
  input(text) {
    const bytes = this.encoder.encode(text);
    const at = this.exports.fendu_input(bytes.length);
    if (at === 0 && bytes.length > 0) return bytes.length;
    new Uint8Array(this.exports.memory.buffer, at, bytes.length).set(bytes);
    return bytes.length;
  }

  output(length) {
    const at = this.exports.fendu_output();
    return this.decoder.decode(new Uint8Array(this.exports.memory.buffer, at, length));
  }
}

// The window's module. Its events and the kinds of its effects are the module's to name and
// number (fendu_window_names); the page writes no number of them.
export class Core extends Binding {
  static async load(text) {
    return new Core(await instantiate(await compileInlined(text)));
  }

  constructor(exports) {
    super(exports);
    const { events, effects } = JSON.parse(this.output(exports.fendu_window_names()));
    this.events = new Map(events.map((name, number) => [name, number])); // name: number
    this.effectKinds = effects; // the kinds of effect its answers hold, by name
  }

  // The model's answer to the event of that name, `focus` the number of the box (1 .. 4) that
  // holds the keyboard focus, 0 for none: { effects: [...], tc, rtd }, and for the start also
  // { catalogue: { tc: [names], rtd: [names], finest: { tc, rtd } } } (the classes come with the
  // tables' module). An event the module does not name is an error.
  event(name, value, focus, text = "") {
    const number = this.events.get(name);
    if (number === undefined) throw new Error(`the window's module knows no event ${name}`);
    return JSON.parse(this.output(this.exports.fendu_window(number, value, focus, this.input(text))));
  }

  start() {
    return this.event("start", 0, 0);
  }

  // Box 1 .. 4 (Text1 .. Text4) now holds `text`.
  textChanged(box, text, focus) {
    return this.event("textChanged", box, focus, text);
  }

  // The type at that index of the catalogue's thermocouples or resistance thermometers.
  tcChosen(type, focus) {
    return this.event("tcChosen", type, focus);
  }

  rtdChosen(type, focus) {
    return this.event("rtdChosen", type, focus);
  }
}

// A WebAssembly memory never shrinks: past this size after a table call (the whole of a large
// table, an answer the core refused as too long), the tables' module moves to a fresh instance
// and the old one, with its memory, is left to the collector.
const kMostKeptMemory = 8 << 20;

// The tables' module, with the compiled module kept beside its instance for a fresh one.
export class TableCore extends Binding {
  static async load(text) {
    const module = await compileInlined(text);
    return new TableCore(module, await instantiate(module));
  }

  // The page's one instance, compiled at the first call: every view that runs tables shares it.
  static shared(text) {
    TableCore.made ??= TableCore.load(text);
    return TableCore.made;
  }

  constructor(module, exports) {
    super(exports);
    this.module = module;
    this.renewal = null; // the fresh instance under way
  }

  // Resolves once a fresh instance asked for is in place.
  async settled() {
    await this.renewal;
  }

  renewIfLarge() {
    if (this.renewal || this.exports.memory.buffer.byteLength <= kMostKeptMemory) return;
    this.renewal = instantiate(this.module).then((exports) => {
      this.exports = exports;
      this.renewal = null;
    });
  }

  // The tolerance classes of each type that has any: { name: [{ name, alias }] }.
  classes() {
    return JSON.parse(this.output(this.exports.fendu_table_classes()));
  }

  // What fendu-table answers for the arguments under a Chinese locale: { status, text }, the
  // text what it prints, or with status 2 its one-line message (also for an answer beyond 32 MiB);
  // status 3 for a reading outside its tolerance. A status of -1 (and no text) when the core
  // answers nothing.
  table(args) {
    const length = this.exports.fendu_table(0, this.input(args.map((a) => `${a}\0`).join("")));
    const answer = this.output(length);
    this.renewIfLarge();
    return answer === "" ? { status: -1, text: "" } : { status: Number(answer[0]), text: answer.slice(1) };
  }

  // The table those arguments print as its model, the grid's rows first .. first + count - 1
  // (table/render_json.cpp), or a worksheet's heading, columns and rows: { status: 0, value };
  // for arguments fendu-table refuses { status: 2, value: the refusal, its `field` in the words
  // of a page's fields }; a status of -1 for arguments that print something else (--at, --check).
  // The module keeps the last table's model for its next rows, so the instance stays while a
  // table is filled: the page asks for a fresh one once it is (renewIfLarge).
  tableJson(first, count, args) {
    const length = this.exports.fendu_table_json(first, count, this.input(args.map((a) => `${a}\0`).join("")));
    const answer = this.output(length);
    if (answer === "") return { status: -1 };
    const status = Number(answer[0]);
    const text = answer.slice(1);
    // An answer too long to give is refused in a line of text, not JSON.
    return { status, value: text.startsWith("{") ? JSON.parse(text) : { kind: "other", message: text, field: text } };
  }

  // A file fendu-table's options may name (a sensor file, a record, its standard), put in the
  // module's own files; a fresh instance has none, so callers put their files before each run.
  putFile(name, text) {
    this.exports.fendu_file_put(this.input(`${name}\0${text}`));
  }

  // A record file's keys the record view edits, read by the module (toml++): { fields:
  // { "sensor.type": …, … }, standardFile, readings (its CSV or null), points: [{ nominal,
  // standard: [], sensor: [] }] }, every value a string, a number as written. Throws the one-line
  // refusal of a record fendu-table does not take.
  recordFields(text) {
    const answer = this.output(this.exports.fendu_record_fields(this.input(text)));
    if (answer[0] !== "0") throw new Error(answer.slice(1) || "记录文件未能读出");
    return JSON.parse(answer.slice(1));
  }

  // The text of a file fendu-table wrote (--output), or null when there is none.
  getFile(name) {
    const answer = this.output(this.exports.fendu_file_get(this.input(name)));
    return answer.startsWith("0") ? answer.slice(1) : null;
  }
}
