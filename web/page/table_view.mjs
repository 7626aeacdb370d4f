// The second view: the graduation table of a type as fendu-table prints it, forward or reverse,
// in the steps the core offers for the type, as text, CSV or markdown.
import { $ } from "./window_view.mjs";

export class TableView {
  constructor(core, form) {
    this.core = core;
    this.form = form;
    this.catalogue = form.catalogue;
    this.type = $("TableType");
    this.direction = $("TableDirection");
    this.step = $("TableStep");
    this.format = $("TableFormat");
    this.heading = document.querySelector("#TableText thead th");
    this.body = document.querySelector("#TableText tbody");

    const groups = [
      ["热电偶", this.catalogue.tc],
      ["热电阻", this.catalogue.rtd],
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
    return this.type.selectedIndex < this.catalogue.tc.length;
  }

  // The view of the type chosen in the window: the thermocouple type once one is chosen,
  // otherwise the selected resistance thermometer.
  open() {
    const tc = this.form.chosenTcType();
    this.type.value = tc !== null ? this.catalogue.tc[tc] : this.catalogue.rtd[this.form.chosenRtdType()];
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

  // The steps down to the finest of the type and direction, as decimals.
  offerSteps() {
    const finest = this.catalogue.finest[this.isThermocouple() ? "tc" : "rtd"][
      this.direction.value === "1" ? 1 : 0];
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
    const format = ["text", "csv", "markdown"][Number(this.format.value)];
    const { text } = this.core.table([
      "--language", "zh", this.type.value, ...(this.direction.value === "1" ? ["--reverse"] : []),
      "--step", this.step.options[this.step.selectedIndex].text, "--format", format,
      ...(format === "text" ? ["--width", "132"] : [])]);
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
