// The record file (docs/record-file.md) as the record view edits it: read by the table module
// (toml++, TableCore.recordFields) and written from the view's fields and grid. Sections the view
// does not edit ([[instrument]], [uncertainty], …) are kept whole as written and written back;
// in the sections it edits, it writes the keys it shows (kEdited) alone.
import { tomlString } from "./lab_files.mjs";

export const kEdited = {
  sensor: ["type", "class", "serial", "maker"],
  record: ["date", "certificate", "operator", "checker", "ambient"],
  method: ["reduction", "decision", "junction"],
};

// The sections of a record's text the view does not edit, each whole as written: the text cut at
// its table headers ("[name]", "[[name]]").
function untouched(text) {
  const sections = [];
  for (const line of text.replace(/^\uFEFF/, "").split(/\r?\n/)) {
    const header = /^\s*\[\[?\s*([A-Za-z_][A-Za-z0-9_.-]*)\s*\]\]?\s*(#.*)?$/.exec(line);
    if (header) sections.push({ name: header[1], lines: [] });
    sections.at(-1)?.lines.push(line);
  }
  return sections.filter(({ name }) => !kEdited[name] && name !== "standard" && name !== "point")
    .map(({ lines }) => lines.join("\n"));
}

// The record's fields from its text, read by `core` (a TableCore): { fields: { "sensor.type": …,
// … }, points: [{ nominal, standard: [], sensor: [] }], standardFile, readings, extra: [the
// untouched sections' text] }, `readings` the CSV file the record names or null. Throws the
// refusal of a record fendu-table does not take.
export function readRecord(core, text) {
  return { ...core.recordFields(text), extra: untouched(text) };
}

// The points of a readings CSV (nominal,standard,sensor a line; docs/record-file.md).
export function readReadings(text) {
  const points = [];
  for (const line of text.replace(/^\uFEFF/, "").split(/\r?\n/)) {
    const cells = line.split(",").map((c) => c.trim());
    if (line.trim() === "" || line.startsWith("#") || !/^[-+]?[\d.]/.test(cells[0])) continue;
    const [nominal, standard = "", sensor = ""] = cells;
    if (points.at(-1)?.nominal !== nominal) points.push({ nominal, standard: [], sensor: [] });
    if (standard !== "") points.at(-1).standard.push(standard);
    if (sensor !== "") points.at(-1).sensor.push(sensor);
  }
  return points;
}

// The record's text from the view's fields: { fields, points, standardFile, extra },
// numbers as typed (their places count) and texts as strings.
export function writeRecord({ fields, points, standardFile, extra = [], numeric = [] }) {
  const out = [];
  const section = (name) => {
    const lines = kEdited[name].filter((key) => (fields[`${name}.${key}`] ?? "") !== "")
      .map((key) => {
        const value = fields[`${name}.${key}`];
        return `${key} = ${numeric.includes(`${name}.${key}`) ? value : tomlString(value)}`;
      });
    out.push(`[${name}]`, ...lines, "");
  };
  section("sensor");
  out.push("[standard]", `file = ${tomlString(standardFile)}`, "");
  section("record");
  section("method");
  for (const text of extra) out.push(text.trim(), "");
  for (const point of points) {
    out.push("[[point]]", `nominal = ${point.nominal}`, `standard = [${point.standard.join(", ")}]`,
      `sensor = [${point.sensor.join(", ")}]`, "");
  }
  return out.join("\n");
}

// The record's conclusion as fendu-table prints it: its lines from the one that names the
// conclusion (结论) on, or what the exit status says when there is none.
export function conclusion({ status, text }) {
  const lines = text.trimEnd().split("\n");
  const at = lines.findIndex((line) => /^\s*(结论|检定结论|校准结论)/.test(line));
  if (at >= 0) return lines.slice(at).map((l) => l.trim()).filter(Boolean).join(" ");
  return status === 0 ? "结论：各点均合格" : "结论：有点不合格";
}
