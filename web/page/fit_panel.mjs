// Fitting a sensor from its calibration points, in the table view: the type, the points typed in
// a small grid (a row each, added and removed), fendu-table's report for `TYPE --fit t=R …`
// (an SPRT with its R(0.01 ℃) and subrange), and the sensor file it writes (--output) saved as a
// download or used at once as the table's sensor.
import { $ } from "./dom.mjs";
import { download, fieldNumber, labMessage } from "./lab_files.mjs";
import { kSubranges } from "./sensor_panel.mjs";

export const kFitFileName = "fit.toml";

export class FitPanel {
  // `core` runs fendu-table; `sensor` is the table's SensorPanel, given the fitted file.
  constructor(core, sensor) {
    this.core = core;
    this.sensor = sensor;
    this.type = $("FitType");
    this.rtp = $("FitRtp");
    this.subrange = $("FitSubrange");
    this.rows = $("FitRows");
    this.report = $("FitReport");
    this.message = $("FitMessage");
    this.fitted = null; // the sensor file of the last fit
    for (const name of Object.keys(kSubranges)) this.subrange.append(new Option(name, name));
    this.subrange.value = "3.3.2.1";
    this.type.addEventListener("change", () => this.layOut());
    $("AddFitPoint").addEventListener("click", () => this.addRow().querySelector("input").focus());
    $("RunFit").addEventListener("click", () => this.fit());
    $("DownloadFit").addEventListener("click", () => download(`${this.type.value}-fit.toml`, this.fitted));
    $("UseFit").addEventListener("click", () => this.sensor.useFile(`${this.type.value}-fit.toml`, this.fitted));
    for (let i = 0; i < 3; ++i) this.addRow();
    this.layOut();
    this.showFitted(null);
  }

  layOut() {
    const sprt = this.type.value === "SPRT";
    $("FitRtpField").hidden = !sprt;
    $("FitSubrangeField").hidden = !sprt;
    $("FitReadingHead").textContent = "SRBKNEJT".includes(this.type.value) ? "热电势（mV）" : "电阻（Ω）";
  }

  addRow(t = "", reading = "") {
    const row = $("FitRowTemplate").content.firstElementChild.cloneNode(true);
    const [temperature, value] = row.querySelectorAll("input");
    temperature.value = t;
    value.value = reading;
    row.querySelector("button").addEventListener("click", () => {
      row.remove();
      this.number();
    });
    this.rows.append(row);
    this.number();
    return row;
  }

  // Each row's fields named by its number, for the ear and for messages.
  number() {
    [...this.rows.children].forEach((row, i) => {
      const [temperature, value, remove] = row.querySelectorAll("input, button");
      temperature.setAttribute("aria-label", `第 ${i + 1} 点温度（℃）`);
      value.setAttribute("aria-label", `第 ${i + 1} 点读数`);
      remove.setAttribute("aria-label", `删除第 ${i + 1} 点`);
    });
  }

  // fendu-table's arguments for the fit; throws the message naming the field.
  arguments() {
    const args = ["--language", "zh", this.type.value];
    if (this.type.value === "SPRT") {
      args.push("--rtp", fieldNumber("R(0.01 ℃)", this.rtp.value), "--subrange", this.subrange.value);
    }
    const points = [];
    [...this.rows.children].forEach((row, i) => {
      const [temperature, value] = row.querySelectorAll("input");
      if (temperature.value.trim() === "" && value.value.trim() === "") return;
      points.push(`${fieldNumber(`第 ${i + 1} 点温度`, temperature.value)}=` +
        `${fieldNumber(`第 ${i + 1} 点读数`, value.value)}`);
    });
    if (points.length === 0) throw new Error("请在拟合点表中填写各点的温度和读数");
    return [...args, "--fit", ...points, "--output", kFitFileName];
  }

  fit() {
    let args;
    try {
      args = this.arguments();
    } catch (error) {
      this.say(error.message);
      this.report.textContent = "";
      return this.showFitted(null);
    }
    const answer = this.core.table(args);
    if (answer.status !== 0) {
      this.say(answer.status === 2 ? labMessage(answer.text) : "拟合未完成");
      this.report.textContent = "";
      return this.showFitted(null);
    }
    this.say("");
    this.report.textContent = answer.text;
    this.showFitted(this.core.getFile(kFitFileName));
  }

  say(text) {
    this.message.textContent = text;
    this.message.hidden = text === "";
  }

  showFitted(text) {
    this.fitted = text;
    $("DownloadFit").disabled = text === null;
    $("UseFit").disabled = text === null;
  }
}
