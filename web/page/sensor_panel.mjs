// The table view's sensor: the nominal type chosen in “分度号”, or a sensor of its own, its
// certificate's coefficients typed (an industrial platinum thermometer's R0, A, B, C or R0, α,
// δ, β; an SPRT's R(0.01 ℃), subrange and coefficients; a thermocouple's points and EMFs) or a
// sensor file opened from disk (docs/sensor-file.md). Either is kept in local storage; the table
// is then fendu-table's `--sensor NAME` with the file put in the module's files.
import { $ } from "./dom.mjs";
import { saved } from "./saved.mjs";
import { chosenFileText, fieldNumber, tomlString } from "./lab_files.mjs";

export const kSensorFileName = "sensor.toml";
const kSensorKept = "sensor";

// Each kind's coefficients: the labels of the fields SensorValue0 .. SensorValue4 and the keys
// the sensor file gives them; a form or subrange of the kind picks its own list.
const kPlatinumForms = {
  abc: [["R0（Ω）", "R0"], ["A", "A"], ["B", "B"], ["C", "C"]],
  alpha: [["R0（Ω）", "R0"], ["α", "alpha"], ["δ", "delta"], ["β", "beta"]],
};
// ITS-90's subranges and their deviation functions' coefficients, by the text's names.
export const kSubranges = {
  "3.3.1.3": ["a4", "b4"],
  "3.3.2": ["a6", "b6", "c6", "d"],
  "3.3.2.1": ["a7", "b7", "c7"],
  "3.3.2.2": ["a8", "b8"],
  "3.3.2.3": ["a9", "b9"],
  "3.3.2.4": ["a10"],
  "3.3.2.5": ["a11"],
  "3.3.3": ["a5", "b5"],
};
const kValueFields = 5;

export class SensorPanel {
  // `changed` is called when the sensor the table uses changes.
  constructor(changed) {
    this.changed = changed;
    this.source = $("TableSensor");
    this.kind = $("SensorKind");
    this.form = $("SensorForm");
    this.subrange = $("SensorSubrange");
    this.type = $("SensorType");
    this.points = $("SensorPoints");
    this.values = Array.from({ length: kValueFields }, (_, i) => $(`SensorValue${i}`));
    this.file = $("SensorFile");
    this.fileName = $("SensorFileName");
    this.opened = null; // { name, text } of the sensor file opened
    for (const name of Object.keys(kSubranges)) this.subrange.append(new Option(name, name));
    this.restore();
    for (const control of [this.source, this.kind, this.form, this.subrange, this.type]) {
      control.addEventListener("change", () => this.edited());
    }
    for (const box of [...this.values, this.points]) box.addEventListener("change", () => this.edited());
    this.file.addEventListener("change", async () => {
      const chosen = await chosenFileText(this.file);
      if (!chosen) return;
      this.opened = chosen;
      this.source.value = "file";
      this.edited();
    });
    this.layOut();
  }

  // The labels and keys of the coefficient fields for the kind chosen.
  coefficients() {
    if (this.kind.value === "platinum") return kPlatinumForms[this.form.value];
    if (this.kind.value === "sprt") {
      return [["R(0.01 ℃)（Ω）", "rtp"], ...kSubranges[this.subrange.value].map((n) => [n, n])];
    }
    return [];
  }

  layOut() {
    const own = this.source.value;
    $("SensorTyped").hidden = own !== "typed";
    $("SensorOpened").hidden = own !== "file";
    const kind = this.kind.value;
    $("SensorFormField").hidden = kind !== "platinum";
    $("SensorSubrangeField").hidden = kind !== "sprt";
    $("SensorTypeField").hidden = kind === "sprt";
    $("SensorPointsField").hidden = kind !== "thermocouple";
    const types = kind === "thermocouple" ? ["S", "R", "B", "K", "N", "E", "J", "T"]
      : ["Pt100", "Pt10", "Pt500", "Pt800", "Pt1000"];
    if ([...this.type.options].map((o) => o.value).join() !== types.join()) {
      const chosen = this.type.value;
      this.type.replaceChildren(...types.map((t) => new Option(t, t)));
      if (types.includes(chosen)) this.type.value = chosen;
    }
    const fields = this.coefficients();
    this.values.forEach((box, i) => {
      const field = box.closest("label");
      field.hidden = i >= fields.length;
      if (i < fields.length) field.querySelector(".sensor-label").textContent = fields[i][0];
    });
    this.fileName.textContent = this.opened ? `已打开：${this.opened.name}` : "未打开传感器文件";
  }

  // The sensor file of the typed fields (docs/sensor-file.md); throws the message naming the
  // field that cannot be used.
  typedText() {
    const kind = this.kind.value;
    const lines = [`kind = ${tomlString(kind)}`];
    if (kind !== "sprt") lines.push(`type = ${tomlString(this.type.value)}`);
    const fields = this.coefficients();
    const values = fields.map(([label, key], i) => {
      const optional = (kind === "platinum" && key === "C" && this.values[i].value.trim() === "") ||
        (key === "d" && this.values[i].value.trim() === "");
      return optional ? null : `${key} = ${fieldNumber(label.replace(/（Ω）$/, ""), this.values[i].value)}`;
    });
    if (kind === "platinum") lines.push("", "[cvd]");
    if (kind === "sprt") lines.push("", "[sprt]", `subrange = ${tomlString(this.subrange.value)}`);
    lines.push(...values.filter(Boolean));
    if (kind === "thermocouple") {
      const items = this.points.value.split(/[,，;；、\n]+/).map((p) => p.trim()).filter(Boolean);
      if (items.length === 0) throw new Error("请在“校准点与热电势”中填写各点，如 419.527=3.4493, 660.323=5.8624");
      const points = items.map((item) => {
        const [t, emf, extra] = item.split(/[=＝]/);
        if (emf === undefined || extra !== undefined) {
          throw new Error(`“校准点与热电势”中的“${item}”应写作 温度=热电势，如 419.527=3.4493`);
        }
        return `    { t = ${fieldNumber("校准点与热电势", t)}, emf = ${fieldNumber("校准点与热电势", emf)} },`;
      });
      lines.push("", "[thermocouple]", "points = [", ...points, "]");
    }
    return `${lines.join("\n")}\n`;
  }

  // The sensor file the table uses, null for the nominal type; throws a message in the page's
  // words when the typed fields cannot make one.
  sensorText() {
    if (this.source.value === "typed") return this.typedText();
    if (this.source.value === "file") {
      if (!this.opened) throw new Error("请在“传感器文件”中打开一个传感器文件（.toml）");
      return this.opened.text;
    }
    return null;
  }

  // Uses this sensor file (a fit's): opened as a file named `name`.
  useFile(name, text) {
    this.opened = { name, text };
    this.source.value = "file";
    this.edited();
  }

  edited() {
    this.layOut();
    this.keep();
    this.changed();
  }

  // Why the sensor's fields make no sensor file, in the page's words, or "".
  problem() {
    try {
      this.sensorText();
      return "";
    } catch (error) {
      return error.message;
    }
  }

  // fendu-table's arguments for the sensor, its file put in the core; the type's for the nominal
  // type (and for fields that make no file: problem() says why).
  arguments(core, nominalType) {
    let text = null;
    try {
      text = this.sensorText();
    } catch {
      text = null;
    }
    if (text === null) return [nominalType];
    core.putFile(kSensorFileName, text);
    return ["--sensor", kSensorFileName];
  }

  keep() {
    saved.set(kSensorKept, JSON.stringify({
      source: this.source.value, kind: this.kind.value, form: this.form.value,
      subrange: this.subrange.value, type: this.type.value, points: this.points.value,
      values: this.values.map((box) => box.value), opened: this.opened,
    }));
  }

  restore() {
    let kept = null;
    try {
      kept = JSON.parse(saved.get(kSensorKept) ?? "null");
    } catch {
      kept = null; // a damaged entry keeps nothing
    }
    if (!kept || typeof kept !== "object") return;
    const choose = (select, value) => {
      if ([...select.options].some((o) => o.value === value)) select.value = value;
    };
    choose(this.source, kept.source);
    choose(this.kind, kept.kind);
    choose(this.form, kept.form);
    choose(this.subrange, kept.subrange);
    this.layOut();
    choose(this.type, kept.type);
    if (typeof kept.points === "string") this.points.value = kept.points;
    (Array.isArray(kept.values) ? kept.values : []).forEach((value, i) => {
      if (this.values[i] && typeof value === "string") this.values[i].value = value;
    });
    if (typeof kept.opened?.text === "string") this.opened = { name: String(kept.opened.name), text: kept.opened.text };
  }
}
