// Where the table view's tables come from: today fendu-table's markdown, asked of the core and
// parsed here. The view draws only what a source gives, in this shape, so another source (a
// model of the table exported by the core) takes the place of this one alone:
//
//   span(args)  -> { status: 0, first, last } (grid points), or a refusal { status, text }
//   table(args) -> { status: 0, caption: [lines], fields: [lines], sections }, or a refusal;
//                  each section { heads: [texts], name, rows: [[cells]] }, a row's first cell its
//                  head, name the section's own ("" where a table has one section).

// Grid point n as fendu-table's entry text at that many decimals: (-491, 2) gives "-4.91".
export function entryText(n, decimals) {
  if (decimals === 0) return String(n);
  const digits = String(Math.abs(n)).padStart(decimals + 1, "0");
  return `${n < 0 ? "-" : ""}${digits.slice(0, -decimals)}.${digits.slice(-decimals)}`;
}

// fendu-table's markdown: the lines above the first table (trailing blanks gone), and each table
// as its column heads and its rows of cells, the first cell the row's label.
export function parseMarkdown(text) {
  const head = [];
  const sections = [];
  let section = null;
  const lines = text.split("\n");
  for (let i = 0; i < lines.length; ++i) {
    const line = lines[i];
    if (line.startsWith("|")) {
      const cells = line.slice(1, -1).split("|").map((cell) => cell.trim());
      if (section) {
        section.rows.push(cells);
      } else {
        section = { columns: cells, rows: [] };
        sections.push(section);
        ++i; // the alignment line under the heads
      }
    } else {
      section = null;
      if (sections.length === 0 && line.trim() !== "") head.push(line.trimEnd());
    }
  }
  return { head, sections };
}

// A worksheet names its units in one line ("温度单位 ℃，热电势单位 mV"); each of its heads gains
// its own: the point and the temperature tolerance in degrees, the others in the signal's unit.
function sheetHeads(heads, fields) {
  const units = fields.map((line) => /温度单位 (\S+)，\S+单位 (\S+)/.exec(line)).find(Boolean);
  if (!units) return heads;
  const [, degrees, signal] = units;
  return heads.map((head) => (head === "序号" ? head
    : head === "温度" || head === "允差 t" ? `${head} ${degrees}` : `${head} ${signal}`));
}

// The two sections of a table of ten columns: its rows below zero, and from zero up.
function sectionName(heads) {
  if (heads.length !== 11) return "";
  return heads[1].startsWith("-") ? `0 ${heads[0]} 以下` : `0 ${heads[0]} 及以上`;
}

export class MarkdownTableSource {
  constructor(core) {
    this.core = core;
  }

  span(args) {
    return this.core.tableSpan(args);
  }

  // A worksheet's first line is its caption, the others its fields; a table's lines all caption.
  table(args) {
    const answer = this.core.table([...args, "--format", "markdown"]);
    if (answer.status !== 0) return answer;
    const { head, sections } = parseMarkdown(answer.text);
    const sheet = args.includes("--sheet");
    const fields = sheet ? head.slice(1) : [];
    return {
      status: 0,
      caption: sheet ? head.slice(0, 1) : head,
      fields,
      sections: sections.map(({ columns, rows }) => ({
        heads: sheet ? sheetHeads(columns, fields) : columns,
        name: sheet ? "" : sectionName(columns),
        rows,
      })),
    };
  }
}
