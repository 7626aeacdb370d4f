// What the sensor, fit and record views share: files opened from disk (read in the page, never
// sent anywhere) and saved as downloads, numbers checked as the page's fields name them, TOML
// texts written from typed fields, and fendu-table's messages in the words of those fields.
import { numberEntry, pageMessage } from "./table_entries.mjs";

// A TOML number as fendu-table reads it (docs/sensor-file.md: a float or an integer).
const kTomlNumber = /^[+-]?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?$/;

// The typed text of a field as a TOML number, or throws the message naming the field.
export function fieldNumber(label, text) {
  const entry = numberEntry(text ?? "").replace(/^\+/, "");
  if (entry === "") throw new Error(`请填写“${label}”`);
  const number = entry.replace(/^(-?)0+(?=\d)/, "$1");
  if (!kTomlNumber.test(number)) throw new Error(`“${label}”中的“${text.trim()}”不是数字`);
  return number;
}

// A TOML basic string.
export const tomlString = (text) => JSON.stringify(String(text));

// The text of the file chosen in a file picker, or null when none was chosen.
export async function chosenFileText(input) {
  const file = input.files?.[0];
  if (!file) return null;
  const text = await file.text();
  input.value = ""; // the same file chosen again is read again
  return { name: file.name, text };
}

// Saves the text as a download named `name`.
export function download(name, text, type = "application/toml") {
  const address = URL.createObjectURL(new Blob([text], { type: `${type};charset=utf-8` }));
  const link = document.createElement("a");
  link.href = address;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(address), 60_000);
}

// fendu-table's options named as the page's fields of these views.
const kLabFields = [
  ["--sensor", "传感器"],
  ["--fit-file", "拟合点"],
  ["--fit", "拟合点"],
  ["--rtp", "R(0.01 ℃)"],
  ["--subrange", "子区间"],
  ["--output", "传感器文件"],
  ["--record", "记录文件"],
];

export function labMessage(text) {
  let said = text;
  for (const [option, field] of kLabFields) {
    said = said.replace(new RegExp(`${option}(?![a-z-])( [A-Z][A-Z=.…]*)?`, "g"), `“${field}”`);
  }
  return pageMessage({ kind: "other", message: said });
}
