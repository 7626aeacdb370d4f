// What people type into the table view's boxes, made into what the core reads; and the core's
// refusals said in the words of the page's fields.

// Full-width forms (digits, point, comma, signs, semicolon), the Chinese full stop and enumeration
// comma, and the minus signs of other keyboards, as ASCII.
function tableHalfWidth(text) {
  return text
    .replace(/[\uFF01-\uFF5E]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xFEE0))
    .replace(/\u3000/g, " ")
    .replace(/\u3002/g, ".")
    .replace(/\u3001/g, ",")
    .replace(/[\u2212\u2012\u2013\uFE63]/g, "-");
}

// "25,5" as 25.5: a comma between digits where no list is meant, and no point beside it.
const tableDecimalComma = (text) => text.replace(/^([+-]?\d*),(\d+)$/, "$1.$2");

// One number (a junction, a temperature, a reading): blanks anywhere dropped, a comma as the
// decimal sign.
export function numberEntry(text) {
  return tableDecimalComma(tableHalfWidth(text).replace(/\s+/g, ""));
}

// A list of points: separated by commas and blanks ("0, 100, 200", "0 100 200", "0，100，200"),
// or by semicolons, and then a comma is a decimal comma ("-50; 25,5; 100"). Empty items (a comma
// typed last) are dropped. The list as the core reads it: "0,100,200".
export function pointsEntry(text) {
  const typed = tableHalfWidth(text);
  const items = typed.includes(";")
    ? typed.split(";").map((item) => tableDecimalComma(item.replace(/\s+/g, "")))
    : typed.split(/[,\s]+/);
  return items.filter((item) => item !== "").join(",");
}

export const kPointsHint = "以逗号、顿号或空格分隔，如 0, 100, 200；用分号分隔时可用小数逗号，如 -50; 25,5";

// The page's fields by the option that fendu-table names for them.
const kTableFields = {
  "--reference-junction": "参考端温度",
  "--points": "校准点",
  "--check": "核对温度",
  "--tolerance": "允差等级",
  "--reverse": "方向",
  "--standard": "按标准函数（IEC）",
  "--step": "步长",
};

// The booklet's refusal of an entry finer than the window's step ends naming --standard as the
// way to more places: said last, as the page's checkbox.
const kStandardHint = /；(?:窗口不取更多小数位，)?--standard 可取到 (\S+ \S+)$/;

// A refusal of the core ({ kind, message, field }, table/render_json.cpp) in the page's words:
// the core's own wording for the field where it has one (any kind but "other"), else the message
// with each option named as the page's field; and where the standard's functions take more
// places, how to have them.
export function pageMessage(refusal) {
  const hint = kStandardHint.exec(refusal.message);
  const text = hint ? refusal.message.slice(0, hint.index) : refusal.message;
  const more = hint ? `；勾选“按标准函数（IEC）”可填到 ${hint[1]}` : "";
  if (refusal.kind !== "other") return refusal.field + more;
  return text.replace(/--[a-z-]+( CLASS)?/g, (option) => {
    const field = kTableFields[option.replace(/ CLASS$/, "")];
    return field ? `“${field}”` : option;
  }) + more;
}
