// The record file (docs/record-file.md) as the record view edits it: written from the view's
// fields and grid, and read back for the subset the view writes: tables of `key = value` lines
// with strings, numbers and arrays of them. Sections the view does not edit ([[instrument]],
// [uncertainty], …) and keys it does not know are kept as written and written back.
import { tomlString } from "./lab_files.mjs";

export const kEdited = {
  sensor: ["type", "class", "serial", "maker"],
  record: ["date", "certificate", "operator", "checker", "ambient"],
  method: ["reduction", "decision", "junction"],
};


// Drops a comment (a # outside a string).
function uncommented(line) {
  let quoted = false;
  for (let i = 0; i < line.length; ++i) {
    if (line[i] === "\\" && quoted) ++i;
    else if (line[i] === '"') quoted = !quoted;
    else if (line[i] === "#" && !quoted) return line.slice(0, i);
  }
  return line;
}

// The items of a one-level array's text ("[1, 2]"), each as written.
const arrayItems = (text) => text.trim().replace(/^\[|\]$/g, "").split(",").map((i) => i.trim()).filter(Boolean);

// A value's text as the view holds it: a string's text, a number as written.
function plain(text) {
  const value = text.trim();
  if (value.startsWith('"')) return JSON.parse(value);
  return value;
}

// The record's text in statements: [{ header, lines: [{ key, value, raw }] }], the first with
// header "" for the keys at the top. Throws "记录文件第 N 行：…" for what it cannot read.
function statements(text) {
  const sections = [{ header: "", lines: [] }];
  const lines = text.replace(/^\uFEFF/, "").split(/\r?\n/);
  for (let n = 0; n < lines.length; ++n) {
    let line = uncommented(lines[n]).trim();
    const raw = [lines[n]];
    if (line === "") continue;
    const header = /^\[\[?\s*([A-Za-z_.]+)\s*\]\]?$/.exec(line);
    if (header) {
      sections.push({ header: line.startsWith("[[") ? `[${header[1]}]` : header[1], lines: [], raw });
      continue;
    }
    const at = n + 1;
    const depth = (t) => (t.match(/\[/g) ?? []).length - (t.match(/\]/g) ?? []).length;
    while (depth(line) > 0 && n + 1 < lines.length) {
      ++n;
      raw.push(lines[n]);
      line += ` ${uncommented(lines[n]).trim()}`;
    }
    const pair = /^([A-Za-z0-9_]+)\s*=\s*(.+)$/.exec(line);
    if (!pair) throw new Error(`记录文件第 ${at} 行：本页读不懂“${line}”`);
    sections.at(-1).lines.push({ key: pair[1], value: pair[2], raw: raw.join("\n") });
  }
  return sections;
}

// The record's fields from its text: { fields: { "sensor.type": …, … }, points: [{ nominal,
// standard: [], sensor: [] }], standardFile, kept: { section: [raw lines] }, extra: [raw text],
// readings } — `readings` the CSV file the record names, if any.
export function readRecord(text) {
  const record = { fields: {}, points: [], standardFile: null, kept: {}, extra: [], readings: null,
    inlineStandard: null };
  for (const section of statements(text)) {
    const name = section.header;
    if (name === "[point]") {
      const point = { nominal: "", standard: [], sensor: [] };
      for (const { key, value } of section.lines) {
        if (key === "nominal") point.nominal = plain(value);
        else if (key === "standard" || key === "sensor") point[key] = arrayItems(value).map(plain);
      }
      record.points.push(point);
    } else if (name === "standard") {
      const file = section.lines.find((l) => l.key === "file");
      if (file) record.standardFile = plain(file.value);
      else record.inlineStandard = `${section.lines.map((l) => l.raw).join("\n")}\n`;
    } else if (name === "" || kEdited[name]) {
      for (const line of section.lines) {
        if (name === "" && line.key === "readings") record.readings = plain(line.value);
        else if (name !== "" && kEdited[name].includes(line.key)) record.fields[`${name}.${line.key}`] = plain(line.value);
        else (record.kept[name] ??= []).push(line.raw);
      }
    } else {
      record.extra.push([...section.raw, ...section.lines.map((l) => l.raw)].join("\n"));
    }
  }
  return record;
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

// The record's text from the view's fields: { fields, points, standardFile, kept, extra },
// numbers as typed (their places count) and texts as strings.
export function writeRecord({ fields, points, standardFile, kept = {}, extra = [], numeric = [] }) {
  const out = [];
  const section = (name) => {
    const lines = kEdited[name].filter((key) => (fields[`${name}.${key}`] ?? "") !== "")
      .map((key) => {
        const value = fields[`${name}.${key}`];
        return `${key} = ${numeric.includes(`${name}.${key}`) ? value : tomlString(value)}`;
      });
    out.push(`[${name}]`, ...lines, ...(kept[name] ?? []), "");
  };
  if (kept[""]?.length) out.push(...kept[""], "");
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
