// The record view: a comparison calibration's record (docs/record-file.md) typed in the page —
// its head in fields, each reading a row of the grid (the point's nominal temperature, the
// standard's reading, the sensor's; rows of one nominal that follow one another make a point, as
// the record's CSV does), the standard's sensor file opened — saved as a download, opened with a
// file picker (the record with its standard's file and readings CSV), kept in local storage
// meanwhile, and computed by fendu-table's `--record`: the record shown and printed as the
// program prints it, its conclusion in RecordVerdict.
import { $ } from "./dom.mjs";
import { saved } from "./saved.mjs";
import { TableCore } from "./core.mjs";
import { chosenFileText, download, fieldNumber, labMessage } from "./lab_files.mjs";
import { conclusion, readReadings, readRecord, writeRecord } from "./record_file.mjs";

const kRecordKept = "record";
const kRecordName = "record.toml";
// A path the record may name beside it (docs/record-file.md: no /, \, :, .. or leading dot).
const kPlainName = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/;

// The head's fields by the record's keys.
const kHeadFields = {
  "sensor.type": "RecordType", "sensor.class": "RecordClass", "sensor.serial": "RecordSerial",
  "sensor.maker": "RecordMaker", "record.date": "RecordDate", "record.certificate": "RecordCertificate",
  "record.operator": "RecordOperator", "record.checker": "RecordChecker", "record.ambient": "RecordAmbient",
  "method.reduction": "RecordReduction", "method.decision": "RecordDecision", "method.junction": "RecordJunction",
};

export class RecordView {
  constructor() {
    this.view = $("RecordView");
    this.rows = $("RecordRows");
    this.text = $("RecordText");
    this.verdict = $("RecordVerdict");
    this.message = $("RecordMessage");
    this.standard = null; // { name, text } of the standard's sensor file
    this.extra = [];
    this.lastCell = null; // the grid's cell the ± key acts on
    this.core = null;
    $("ShowRecord").addEventListener("click", () => this.open());
    $("RecordBack").addEventListener("click", () => this.close());
    $("AddRecordRow").addEventListener("click", () => this.addRow().querySelector("input").focus());
    $("RecordSign").addEventListener("pointerdown", (event) => event.preventDefault());
    $("RecordSign").addEventListener("click", () => this.toggleSign());
    $("ComputeRecord").addEventListener("click", () => this.compute());
    $("SaveRecord").addEventListener("click", () => this.save());
    $("PrintRecord").addEventListener("click", () => this.print());
    $("RecordFile").addEventListener("change", () => this.openFiles($("RecordFile")));
    $("RecordStandardFile").addEventListener("change", () => this.openFiles($("RecordStandardFile"), true));
    this.view.addEventListener("change", () => this.keep());
    this.rows.addEventListener("focusin", (event) => {
      if (event.target.tagName === "INPUT") this.lastCell = event.target;
    });
    this.restore();
  }

  async open() {
    $("Form1").hidden = true;
    $("ShowTable").hidden = true;
    $("ShowRecord").hidden = true;
    $("TableView").hidden = true;
    $("ShowForm").hidden = true;
    this.view.hidden = false;
    $("RecordHeading").focus();
    this.core ??= await TableCore.shared($("TableCore").textContent);
  }

  close() {
    this.view.hidden = true;
    $("Form1").hidden = false;
    $("ShowTable").hidden = false;
    $("ShowRecord").hidden = false;
    $("ShowRecord").focus();
  }

  addRow(nominal = "", standard = "", sensor = "") {
    const row = $("RecordRowTemplate").content.firstElementChild.cloneNode(true);
    [nominal, standard, sensor].forEach((value, i) => { row.querySelectorAll("input")[i].value = value; });
    row.querySelector("button").addEventListener("click", () => {
      row.remove();
      this.number();
      this.keep();
    });
    this.rows.append(row);
    this.number();
    return row;
  }

  number() {
    [...this.rows.children].forEach((row, i) => {
      const [nominal, standard, sensor, remove] = row.querySelectorAll("input, button");
      nominal.setAttribute("aria-label", `第 ${i + 1} 行标称温度（℃）`);
      standard.setAttribute("aria-label", `第 ${i + 1} 行标准器读数`);
      sensor.setAttribute("aria-label", `第 ${i + 1} 行被检读数`);
      remove.setAttribute("aria-label", `删除第 ${i + 1} 行`);
    });
  }

  // The minus put before the last cell's text or taken away, the focus back in it.
  toggleSign() {
    const box = this.lastCell ?? this.rows.querySelector("input");
    if (!box) return;
    box.value = box.value.startsWith("-") ? box.value.slice(1) : `-${box.value}`;
    box.focus();
    box.setSelectionRange(box.value.length, box.value.length);
    this.keep();
  }

  // The grid's readings as points; throws the message naming the row and its column.
  points() {
    const points = [];
    [...this.rows.children].forEach((row, i) => {
      const [nominal, standard, sensor] = [...row.querySelectorAll("input")].map((box) => box.value.trim());
      if (nominal === "" && standard === "" && sensor === "") return;
      const where = `第 ${i + 1} 行`;
      const t = fieldNumber(`${where}标称温度`, nominal);
      if (standard === "" && sensor === "") throw new Error(`请在${where}填写标准器读数或被检读数`);
      if (points.at(-1)?.nominal !== t) points.push({ nominal: t, standard: [], sensor: [] });
      if (standard !== "") points.at(-1).standard.push(fieldNumber(`${where}标准器读数`, standard));
      if (sensor !== "") points.at(-1).sensor.push(fieldNumber(`${where}被检读数`, sensor));
    });
    if (points.length === 0) throw new Error("请在读数表中填写各点的读数");
    return points;
  }

  fields() {
    const fields = {};
    for (const [key, id] of Object.entries(kHeadFields)) fields[key] = $(id).value.trim();
    return fields;
  }

  standardName() {
    const name = this.standard?.name ?? "";
    return kPlainName.test(name) && name !== kRecordName ? name : "standard.toml";
  }

  // The record file of the view's fields; throws the message naming the field.
  recordText() {
    const fields = this.fields();
    if (fields["sensor.type"] === "") throw new Error("请在“被检传感器分度号”中选一个分度号");
    const numeric = [];
    if (fields["method.junction"] !== "" && fields["method.junction"] !== "ice") {
      fields["method.junction"] = fieldNumber("参考端温度", fields["method.junction"]);
      numeric.push("method.junction");
    }
    return writeRecord({ fields, points: this.points(), standardFile: this.standardName(),
      extra: this.extra, numeric });
  }

  say(text) {
    this.message.textContent = text;
    this.message.hidden = text === "";
  }

  showRecord(text, verdict, status) {
    this.text.textContent = text;
    if (this.verdict.textContent !== verdict) this.verdict.textContent = verdict;
    if (status === null) this.verdict.removeAttribute("data-status");
    else this.verdict.dataset.status = String(status);
    $("PrintRecord").disabled = text === "";
  }

  // fendu-table --record on the view's record, its standard's file beside it.
  async compute() {
    this.core ??= await TableCore.shared($("TableCore").textContent);
    let record;
    try {
      if (!this.standard) throw new Error("请在“标准器传感器文件”中打开标准器的传感器文件");
      record = this.recordText();
    } catch (error) {
      this.say(error.message);
      return this.showRecord("", "", null);
    }
    this.core.putFile(kRecordName, record);
    this.core.putFile(this.standardName(), this.standard.text);
    const answer = this.core.table(["--language", "zh", "--record", kRecordName]);
    if (answer.status !== 0 && answer.status !== 3) {
      this.say(answer.status === 2 ? labMessage(answer.text) : "记录未能算出");
      return this.showRecord("", "", answer.status);
    }
    this.say("");
    this.showRecord(answer.text, conclusion(answer), answer.status);
  }

  save() {
    try {
      download(`${$("RecordCertificate").value.trim() || "record"}.toml`.replace(/[\\/:*?"<>|\s]+/g, "-"),
        this.recordText());
      this.say("");
    } catch (error) {
      this.say(error.message);
    }
  }

  print() {
    document.body.classList.add("printing-record");
    const done = () => {
      document.body.classList.remove("printing-record");
      window.removeEventListener("afterprint", done);
    };
    window.addEventListener("afterprint", done);
    window.print();
  }

  // The files chosen: a record (TOML with [sensor]), a sensor file for the standard, a readings
  // CSV; with `standardOnly` the one file is the standard's.
  async openFiles(input, standardOnly = false) {
    const files = [];
    for (const file of input.files ?? []) files.push({ name: file.name, text: await file.text() });
    input.value = "";
    let record = null;
    let csv = null;
    const standards = [];
    for (const file of files) {
      if (standardOnly) standards.push(file);
      else if (/\.csv$/i.test(file.name)) csv = file;
      else if (/^\s*\[sensor\]/m.test(file.text)) record = file;
      else standards.push(file);
    }
    try {
      this.core ??= await TableCore.shared($("TableCore").textContent);
      if (record) this.fill(readRecord(this.core, record.text), csv, standards);
      else if (standards.length) this.standard = standards[0];
      else if (csv) this.fillRows(readReadings(csv.text));
      this.say("");
    } catch (error) {
      this.say(error.message);
    }
    this.showStandard();
    this.keep();
  }

  fill(record, csv, standards) {
    if (record.readings && !csv) {
      throw new Error(`记录文件的读数在“${record.readings}”中：请同时选中记录文件和这个 CSV 文件`);
    }
    for (const [key, id] of Object.entries(kHeadFields)) $(id).value = record.fields[key] ?? "";
    if (!$("RecordJunction").value) $("RecordJunction").value = "ice";
    if (!$("RecordReduction").value) $("RecordReduction").value = "function";
    if (!$("RecordDecision").value) $("RecordDecision").value = "simple";
    this.extra = record.extra;
    const named = standards.find((f) => f.name === record.standardFile) ?? standards[0];
    if (named) this.standard = named;
    this.fillRows(csv ? readReadings(csv.text) : record.points);
  }

  fillRows(points) {
    this.rows.replaceChildren();
    for (const { nominal, standard, sensor } of points) {
      for (let i = 0; i < Math.max(standard.length, sensor.length); ++i) {
        this.addRow(nominal, standard[i] ?? "", sensor[i] ?? "");
      }
    }
    if (this.rows.children.length === 0) this.addRow();
  }

  showStandard() {
    $("RecordStandardName").textContent = this.standard ? `已打开：${this.standard.name}` : "未打开标准器的传感器文件";
  }

  keep() {
    const rows = [...this.rows.children].map((row) => [...row.querySelectorAll("input")].map((b) => b.value));
    saved.set(kRecordKept, JSON.stringify({ fields: this.fields(), rows, standard: this.standard,
      extra: this.extra }));
  }

  restore() {
    let kept = null;
    try {
      kept = JSON.parse(saved.get(kRecordKept) ?? "null");
    } catch {
      kept = null; // a damaged entry keeps nothing
    }
    if (kept && typeof kept === "object") {
      for (const [key, id] of Object.entries(kHeadFields)) {
        if (typeof kept.fields?.[key] === "string" && kept.fields[key] !== "") $(id).value = kept.fields[key];
      }
      for (const row of Array.isArray(kept.rows) ? kept.rows : []) {
        if (Array.isArray(row)) this.addRow(...row.slice(0, 3).map((v) => String(v ?? "")));
      }
      if (typeof kept.standard?.text === "string") this.standard = { name: String(kept.standard.name), text: kept.standard.text };
      if (Array.isArray(kept.extra)) this.extra = kept.extra.map(String);
    }
    if (this.rows.children.length === 0) for (let i = 0; i < 4; ++i) this.addRow();
    this.showStandard();
  }
}
