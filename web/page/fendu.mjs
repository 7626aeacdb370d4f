// The page's handlers: the window's, step by step. A handler reads the controls, makes one call
// into the conversion core (the WebAssembly module inlined in the page) and writes the controls.
// Writing a box runs that box's change handler at once, inside the write, as the window's boxes
// do; the focus guard (is the box the active control?) keeps the partner box from converting
// back.

const $ = (id) => document.getElementById(id);

// --- The core ------------------------------------------------------------------------------------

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

class Core {
  // The module imports nothing: no file, clock or network.
  static async load(base64) {
    const { instance } = await WebAssembly.instantiate(await gunzip(decodeBase64(base64)), {});
    instance.exports._initialize(); // a reactor runs its static constructors here
    return new Core(instance.exports);
  }

  constructor(exports) {
    this.exports = exports;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
  }

  // Puts the text into the core's input buffer; its length in bytes.
  input(text) {
    const bytes = this.encoder.encode(text);
    const at = this.exports.fendu_input(bytes.length);
    new Uint8Array(this.exports.memory.buffer, at, bytes.length).set(bytes);
    return bytes.length;
  }

  output(length) {
    const at = this.exports.fendu_output();
    return this.decoder.decode(new Uint8Array(this.exports.memory.buffer, at, length));
  }

  // What a change of box 1 .. 4 to `text` does to its partner, for the type at that index of
  // the thermocouple (boxes 1, 2) or resistance-thermometer (boxes 3, 4) types:
  // { kind: "nothing" | "outOfRange" | "write", emptyEntry, wholeDegrees, writes: [{ text, general }] }
  box(box, type, text) {
    const length = this.exports.fendu_box(box, type, this.input(text));
    return JSON.parse(this.output(length));
  }

  // The text fendu-table prints for the type: forward or reverse, a step of 10^-decimals,
  // format 0 text, 1 CSV, 2 markdown.
  table(name, reverse, decimals, format) {
    const length = this.exports.fendu_table(reverse ? 1 : 0, decimals, format, this.input(name));
    return this.output(length);
  }
}

// --- The window's data ---------------------------------------------------------------------------

const kOutOfRangeMessage = "超出使用范围！";
const kChooseTypeMessage = "请选择热电偶类型！";

// The thermocouple types in the list's order, each with its data block: Label18, Label4, Label5,
// Label6, Label7, and which of Label8(0), Label8(2), Label8(3) shows between the range numbers.
const kTcTypeLabels = [
  ["S", "铂铑10-铂", "旧称:LB-3", "-50  1799.9℃", "-0.236  19.168mV", [true, false, false]],
  ["R", "铂铑13-铂", "", "-50  1775.1℃", "-0.227  21.192mV", [true, false, false]],
  ["B", "铂铑30-铂铑6", "旧称:LL-2", "50  1820℃", "0.001  13.820mV", [false, true, false]],
  ["K", "镍铬-镍硅", "旧称：EU-2", "-150  1372℃", "-4.917  54.873mV", [false, true, false]],
  ["N", "镍铬硅-镍硅", "", "-200  1372℃", "-3.991  50.084mV", [false, true, false]],
  ["E", "镍铬-铜镍", "", "-270  1000℃", "-9.835  76.372mV", [false, true, false]],
  ["J", "铁-铜镍", "", "-210  1200℃", "-8.095  69.553mV", [false, true, false]],
  ["T", "铜-铜镍", "旧称:CK", "-270  400℃", "-6.258  20.872mV", [false, false, true]],
];
const kTypeK = 3;

// The resistance thermometers in catalogue order, Option1 .. Option11, with the nominal
// resistance their button writes into Text4.
const kRtdTypes = [
  ["Pt10", "10.000"], ["Pt100", "100.000"], ["Pt1000", "1000.000"], ["Cu10", "10.000"],
  ["Cu50", "50.000"], ["Cu100", "100.000"], ["BA1", "46.000"], ["BA2", "100.000"],
  ["G53", "53.000"], ["Pt500", "500.000"], ["Pt800", "800.000"],
];
const kPt100 = 1;

// --- The window ----------------------------------------------------------------------------------

class Form1 {
  constructor(core) {
    this.core = core;
    // The window-level variables: the whole degrees last read from Text1, the general text of
    // the last result shown.
    this.currentValue = 0;
    this.resultText = "";
    this.shown = false; // before the window is shown there is no active control

    this.combo1 = $("Combo1");
    this.texts = [1, 2, 3, 4].map((n) => $(`Text${n}`));
    [this.text1, this.text2, this.text3, this.text4] = this.texts;
    this.options = kRtdTypes.map((_, i) => $(`Option${i + 1}`));
    this.notice = new Notice($("Notice"));
    this.announcer = new Announcer($("Announcer"), (box) => this.isActiveControl(box), [
      [this.text1, this.text2, "热电势", "mV"],
      [this.text2, this.text1, "热电偶温度", "℃"],
      [this.text3, this.text4, "热电阻阻值", "Ω"],
      [this.text4, this.text3, "热电阻温度", "℃"],
    ]);

    // The text each box's change handler last ran for: a change event fires when the text
    // differs from it, whether the user or a handler changed it.
    this.handled = new Map(this.texts.map((box) => [box, box.value]));
    const handlers = new Map([
      [this.text1, () => this.text1Change()],
      [this.text2, () => this.text2Change()],
      [this.text3, () => this.text3Change()],
      [this.text4, () => this.text4Change()],
    ]);
    this.changeHandler = (box) => handlers.get(box)();
    for (const box of this.texts) {
      // An input method's text counts once it is committed, as in the window.
      box.addEventListener("input", (event) => {
        if (!event.isComposing) this.userChanged(box);
      });
      box.addEventListener("compositionend", () => this.userChanged(box));
    }
    this.combo1.addEventListener("change", () => this.combo1Click());
    this.options.forEach((option, type) => {
      option.addEventListener("change", () => {
        if (option.checked) this.optionClick(type);
      });
    });

    this.formLoad();
  }

  // Start-up: the type list and the K data block, then Pt100; the list takes the focus.
  formLoad() {
    for (const [letter] of kTcTypeLabels) this.combo1.add(new Option(letter, letter));
    this.combo1.selectedIndex = -1;
    this.showTcTypeLabels(kTypeK);
    this.options[kPt100].checked = true;
    this.optionClick(kPt100);
  }

  show() {
    $("Form1").classList.remove("loading");
    this.shown = true;
    this.combo1.focus();
  }

  // --- The window's own work around the core ---

  userChanged(box) {
    if (box.value !== this.handled.get(box)) this.changed(box);
  }

  changed(box) {
    this.handled.set(box, box.value);
    this.changeHandler(box);
  }

  // A handler's write: the box's change handler runs inside it when the text changes.
  setText(box, text) {
    if (box.value === text) return;
    box.value = text;
    this.changed(box);
  }

  chosenTcType() {
    const index = this.combo1.selectedIndex;
    return index >= 0 && index < kTcTypeLabels.length ? index : null;
  }

  chosenRtdType() {
    const index = this.options.findIndex((option) => option.checked);
    return index >= 0 ? index : null;
  }

  isActiveControl(control) {
    return this.shown && document.activeElement === control;
  }

  // An answer for the entry the user is typing holds only while its box is the active control
  // (the focus guard, whose other half is the core's numeric test); the texts of an empty entry
  // are written whatever control is active.
  isForEntry(update, entry) {
    return update.emptyEntry || this.isActiveControl(entry);
  }

  carryOut(update, entry, partner) {
    if (update.wholeDegrees !== null) this.currentValue = update.wholeDegrees;
    switch (update.kind) {
      case "outOfRange":
        this.outOfRangeNotice(entry);
        break;
      case "write":
        for (const write of update.writes) {
          if (write.general !== null) this.resultText = write.general;
          this.setText(partner, write.text);
        }
        this.announcer.converted(entry);
        break;
    }
  }

  outOfRangeNotice(box) {
    this.setText(box, "");
    this.announcer.outOfRange(box);
    this.notice.show(kOutOfRangeMessage);
  }

  chooseTypeNotice() {
    this.notice.show(kChooseTypeMessage);
  }

  showTcTypeLabels(type) {
    const [letter, materials, oldName, celsius, emf, tildes] = kTcTypeLabels[type];
    $("Label18").textContent = letter;
    $("Label4").textContent = materials;
    $("Label5").textContent = oldName;
    $("Label6").textContent = celsius;
    $("Label8(0)").hidden = !tildes[0];
    $("Label8(2)").hidden = !tildes[1];
    $("Label8(3)").hidden = !tildes[2];
    $("Label7").textContent = emf;
  }

  // --- Handlers ---

  // A type chosen in the list: its data block, then the temperature in Text1 again with the new
  // type. The list holds the focus, so there is no focus test here.
  combo1Click() {
    const type = this.chosenTcType();
    if (type === null) return;
    this.showTcTypeLabels(type);
    this.carryOut(this.core.box(1, type, this.text1.value), this.text1, this.text2);
  }

  // Celsius to millivolts.
  text1Change() {
    const type = this.chosenTcType();
    if (type === null) return this.chooseTypeNotice();
    const update = this.core.box(1, type, this.text1.value);
    if (this.isForEntry(update, this.text1)) this.carryOut(update, this.text1, this.text2);
  }

  // Millivolts to Celsius.
  text2Change() {
    const type = this.chosenTcType();
    if (type === null) return this.chooseTypeNotice();
    const update = this.core.box(2, type, this.text2.value);
    if (this.isForEntry(update, this.text2)) this.carryOut(update, this.text2, this.text1);
  }

  // Celsius to ohms, for the selected resistance thermometer.
  text3Change() {
    const type = this.chosenRtdType();
    if (type === null) return;
    const update = this.core.box(3, type, this.text3.value);
    if (this.isForEntry(update, this.text3)) this.carryOut(update, this.text3, this.text4);
  }

  // Ohms to Celsius, for the selected resistance thermometer.
  text4Change() {
    const type = this.chosenRtdType();
    if (type === null) return;
    const update = this.core.box(4, type, this.text4.value);
    if (this.isForEntry(update, this.text4)) this.carryOut(update, this.text4, this.text3);
  }

  // A resistance thermometer selected: the pair goes back to 0 degrees and the nominal resistance.
  optionClick(type) {
    this.setText(this.text3, "0");
    this.setText(this.text4, kRtdTypes[type][1]);
  }
}

// Tells a screen reader, through a polite live region, what a conversion did while the user
// types: once the typing pauses, the value the partner box now shows ("热电势 4.095 mV"), or that
// the entry was emptied as out of range. Only for the box the user is typing in.
class Announcer {
  static kPauseMilliseconds = 500;
  static kOutOfRange = "超出使用范围，已清空";

  constructor(region, isTypingIn, pairs) {
    this.region = region;
    this.isTypingIn = isTypingIn;
    this.pairs = new Map(pairs.map(([entry, partner, what, unit]) => [entry, { partner, what, unit }]));
    this.timer = null;
  }

  converted(entry) {
    this.schedule(entry, false);
  }

  outOfRange(entry) {
    this.schedule(entry, true);
  }

  schedule(entry, outOfRange) {
    if (!this.isTypingIn(entry)) return;
    clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      const { partner, what, unit } = this.pairs.get(entry);
      this.region.textContent = outOfRange ? Announcer.kOutOfRange : `${what} ${partner.value} ${unit}`;
    }, Announcer.kPauseMilliseconds);
  }
}

// The notice: a modal dialog titled "提示" with the message and one button. The focus stays in
// it until it is closed, then goes back to the control that had it.
class Notice {
  constructor(dialog) {
    this.dialog = dialog;
    this.message = dialog.querySelector("#NoticeMessage");
    this.ok = dialog.querySelector("#NoticeOk");
    this.returnTo = null;
    this.ok.addEventListener("click", () => dialog.close());
    dialog.addEventListener("keydown", (event) => {
      if (event.key === "Tab") {
        event.preventDefault();
        this.ok.focus();
      }
    });
    dialog.addEventListener("close", () => {
      const control = this.returnTo;
      this.returnTo = null;
      if (control && control.isConnected) control.focus();
    });
  }

  show(message) {
    if (this.dialog.open) return;
    this.returnTo = document.activeElement;
    this.message.textContent = message;
    this.dialog.showModal();
    this.ok.focus();
  }
}

// --- The graduation table -------------------------------------------------------------------------

// The steps fendu-table offers, as decimals: forward 1 ℃ for a thermocouple, 1 or 0.1 ℃ for a
// resistance thermometer; reverse down to 0.001 mV or 0.01 Ω.
function finestStep(isThermocouple, reverse) {
  if (!reverse) return isThermocouple ? 0 : 1;
  return isThermocouple ? 3 : 2;
}

class TableView {
  constructor(core, form) {
    this.core = core;
    this.form = form;
    this.type = $("TableType");
    this.direction = $("TableDirection");
    this.step = $("TableStep");
    this.format = $("TableFormat");
    this.heading = document.querySelector("#TableText thead th");
    this.body = document.querySelector("#TableText tbody");

    const groups = [
      ["热电偶", kTcTypeLabels.map(([letter]) => letter)],
      ["热电阻", kRtdTypes.map(([name]) => name)],
    ];
    for (const [label, names] of groups) {
      const group = document.createElement("optgroup");
      group.label = label;
      for (const name of names) group.append(new Option(name, name));
      this.type.append(group);
    }
    this.type.addEventListener("change", () => this.offerSteps());
    this.direction.addEventListener("change", () => this.offerSteps());
    this.step.addEventListener("change", () => this.render());
    this.format.addEventListener("change", () => this.render());
    $("PrintTable").addEventListener("click", () => window.print());
    $("ShowTable").addEventListener("click", () => this.open());
    $("ShowForm").addEventListener("click", () => this.close());
  }

  isThermocouple() {
    return this.type.selectedIndex < kTcTypeLabels.length;
  }

  // The view of the type chosen in the window: the thermocouple type once one is chosen,
  // otherwise the selected resistance thermometer.
  open() {
    const tc = this.form.chosenTcType();
    const rtd = this.form.chosenRtdType();
    this.type.value = tc !== null ? kTcTypeLabels[tc][0] : kRtdTypes[rtd ?? kPt100][0];
    this.offerSteps();
    $("Form1").hidden = true;
    $("ShowTable").hidden = true;
    $("TableView").hidden = false;
    $("ShowForm").hidden = false;
    this.type.focus();
  }

  close() {
    $("TableView").hidden = true;
    $("ShowForm").hidden = true;
    $("Form1").hidden = false;
    $("ShowTable").hidden = false;
    $("ShowTable").focus();
  }

  offerSteps() {
    const finest = finestStep(this.isThermocouple(), this.direction.value === "1");
    const chosen = Math.min(Number(this.step.value || 0), finest);
    this.step.replaceChildren();
    for (let decimals = 0; decimals <= finest; ++decimals) {
      const text = decimals === 0 ? "1" : `0.${"0".repeat(decimals - 1)}1`;
      this.step.append(new Option(text, String(decimals)));
    }
    this.step.value = String(chosen);
    this.render();
  }

  // The text as fendu-table prints it, a row of the table a line; the title line heads every
  // printed page.
  render() {
    const text = this.core.table(
      this.type.value, this.direction.value === "1", Number(this.step.value),
      Number(this.format.value));
    const lines = text.endsWith("\n") ? text.slice(0, -1).split("\n") : text.split("\n");
    const csv = this.format.value === "1";
    this.heading.textContent = csv ? `热电偶、热电阻分度表　${this.type.value}` : lines[0];
    const rows = document.createDocumentFragment();
    lines.forEach((line, i) => {
      const row = document.createElement("tr");
      if (!csv && i < 2) row.className = "title";
      const cell = document.createElement("td");
      cell.textContent = `${line}\n`;
      row.append(cell);
      rows.append(row);
    });
    this.body.replaceChildren(rows);
  }
}

// --- Start-up --------------------------------------------------------------------------------------

try {
  const core = await Core.load($("Core").textContent);
  const form = new Form1(core);
  new TableView(core, form);
  form.show();
} catch (error) {
  const failure = $("Failure");
  failure.textContent = `本页无法运行：${error}`;
  failure.hidden = false;
  throw error;
}
