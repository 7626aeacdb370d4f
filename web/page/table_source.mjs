// Where the table view's tables come from: the model of a table that the core exports as JSON
// (table/render_json.cpp), a range of the grid's rows at a time, and a worksheet's rows. The view
// draws what the model holds and nothing else: its sections, their heads and rows, each cell the
// core's own text. Which rows and columns a table has, and every entry's text, are the core's.
//
//   table(args, first, count) -> { status: 0, caption: [lines], fields: [lines], rowCount,
//                                  sections: [{ heads: [texts], name }],
//                                  rows: [{ section, cells: [texts] }] }, the rows first ..
//                                first + count - 1 of all sections in order (a worksheet's and a
//                                list's all at once); or a refusal { status: 2, refusal }
//   refusal(args)             -> the refusal of arguments the core refuses ({ message, field,
//                                kind, option, input, first, last, unit, step }), else null

// A table's two sections: its rows below zero, then those from zero up.
const sectionNames = (unit, count) => (count === 2 ? [`0 ${unit} 以下`, `0 ${unit} 及以上`] : [""]);

// A cell beyond the table's first and last entry (null) shows empty, as one the functions give
// no value.
const cellText = (cell) => cell ?? "";

export class ModelTableSource {
  constructor(core) {
    this.core = core;
  }

  refusal(args) {
    const answer = this.core.tableJson(0, 0, args);
    return answer.status === 2 ? answer.value : null;
  }

  table(args, first, count) {
    const answer = this.core.tableJson(first, count, args);
    if (answer.status !== 0) return { status: answer.status, refusal: answer.value };
    const model = answer.value;
    if (args.includes("--sheet")) return this.sheet(model);
    // With a class the table lists its entries one a row, each with its tolerances.
    if (model.entries) return this.list(model);
    const names = sectionNames(model.entry_unit, model.sections.length);
    return {
      status: 0,
      caption: model.heading,
      fields: [],
      rowCount: model.row_count,
      sections: model.sections.map(({ columns }, i) => ({ heads: [model.entry_unit, ...columns], name: names[i] })),
      rows: model.rows.map(({ section, label, cells }) => ({ section, cells: [label, ...cells.map(cellText)] })),
    };
  }

  list(model) {
    const { entry_unit: entry, value_unit: value } = model;
    return {
      status: 0,
      caption: model.heading,
      fields: [],
      rowCount: model.entries.length,
      sections: [{ heads: [entry, value, `±${entry}`, `±${value}`], name: "" }],
      rows: model.entries.map((e) => ({
        section: 0,
        cells: [e.entry, e.value, e.tolerance_celsius, e.tolerance_signal].map(cellText),
      })),
    };
  }

  // A worksheet's first line is its caption, the others its fields; each head with its unit.
  sheet(model) {
    const heads = model.columns.map((head, i) => (model.units[i] ? `${head} ${model.units[i]}` : head));
    return {
      status: 0,
      caption: model.heading.slice(0, 1),
      fields: model.heading.slice(1),
      rowCount: model.rows.length,
      sections: [{ heads, name: "" }],
      rows: model.rows.map((cells) => ({ section: 0, cells: heads.map((_, i) => cells[i] ?? "") })),
    };
  }
}
