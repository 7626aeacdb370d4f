// The second view: the graduation table of a type as fendu-table prints it, from the booklet or
// the standard, against a reference junction, with a tolerance class; or the calibration
// worksheet for chosen points; and the verdict on one reading. Every text is fendu-table's, asked
// of the core with fendu-table's own arguments.
//
// The table is shown as real tables (one a section: below zero, then from zero up), filled in
// pieces of rows, a few milliseconds of them a task, and only the rows in sight are made: a table
// of 34,515 rows opens as fast as one of 150, and the page answers while the rest comes. Copy and
// download give the whole text in the chosen format; printing makes every row, and asks first
// where that is many pages.
import { $ } from "./window_view.mjs";

// Rows of ten entries asked of the core at once, and made beyond the rows in sight; pieces are
// asked for in one task until this long has passed, then the page has its turn.
const kPieceRows = 200;
const kOverscanRows = 20;
const kSliceMilliseconds = 12;
// A printed A4 page holds about this many rows under its heads; beyond this many pages the
// print asks first.
const kPrintedRowsPerPage = 48;
const kPagesWithoutAsking = 50;
// How long a typed entry (junction, points, reading) rests before it counts.
const kTypingPauseMilliseconds = 300;

const kTableFormats = ["text", "csv", "markdown"];
const kTableSuffixes = { text: "txt", csv: "csv", markdown: "md" };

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

// The pieces [from, to] of grid points first .. last, in the order the table shows them, each
// of whole rows of ten: below zero the most negative rows first, and zero closing that section
// as it opens the next. One entry a row (a table with a class) just counts up.
export function tablePieces(first, last, oneEntryARow, rows = kPieceRows) {
  const pieces = [];
  if (oneEntryARow) {
    for (let from = first; from <= last; from += rows * 10) {
      pieces.push([from, Math.min(from + rows * 10 - 1, last)]);
    }
    return pieces;
  }
  if (first < 0) {
    const high = -first;
    const low = -Math.min(last, 0);
    for (let row = Math.floor(high / 10); row >= Math.floor(low / 10); row -= rows) {
      const lowRow = Math.max(row - rows + 1, Math.floor(low / 10));
      pieces.push([-Math.min(row * 10 + 9, high), -Math.max(lowRow * 10, low)]);
    }
  }
  if (first >= 0 || last > 0) {
    const low = Math.max(first, 0);
    for (let row = Math.floor(low / 10); row * 10 <= last; row += rows) {
      pieces.push([Math.max(row * 10, low), Math.min((row + rows) * 10 - 1, last)]);
    }
  }
  return pieces;
}

const nextTableTask = () => new Promise((resolve) => setTimeout(resolve, 0));

export class TableView {
  constructor(core, form) {
    this.core = core;
    this.form = form;
    this.catalogue = form.catalogue;
    this.type = $("TableType");
    this.direction = $("TableDirection");
    this.step = $("TableStep");
    this.standard = $("TableStandard");
    this.junction = $("TableJunction");
    this.tolerance = $("TableTolerance");
    this.sheet = $("TableSheet");
    this.points = $("TablePoints");
    this.format = $("TableFormat");
    this.checkTemperature = $("CheckTemperature");
    this.checkReading = $("CheckReading");
    this.verdict = $("CheckVerdict");
    this.message = $("TableMessage");
    this.scroller = $("TableScroll");
    this.tables = $("TableSections");
    this.sheetHead = $("SheetHead");

    this.job = 0; // the filling under way; a newer one stops it
    this.filled = Promise.resolve();
    this.sections = []; // one a table: its heads, its rows of cells, its elements, the rows made
    this.caption = "";
    this.printAll = false;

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
    this.type.addEventListener("change", () => this.typeChosen());
    this.direction.addEventListener("change", () => this.offerSteps());
    for (const control of [this.step, this.standard, this.tolerance, this.sheet]) {
      control.addEventListener("change", () => this.render());
    }
    this.format.addEventListener("change", () => this.showMessage(""));
    for (const box of [this.junction, this.points]) this.whenTyped(box, () => this.render());
    for (const box of [this.checkTemperature, this.checkReading]) this.whenTyped(box, () => this.check());
    this.scroller.addEventListener("scroll", () => this.scrolled(), { passive: true });
    window.addEventListener("resize", () => this.scrolled());
    window.addEventListener("scroll", () => this.scrolled(), { passive: true });
    $("CopyTable").addEventListener("click", () => this.copy());
    $("DownloadTable").addEventListener("click", () => this.download());
    $("PrintTable").addEventListener("click", () => this.print());
    window.addEventListener("beforeprint", () => this.beforePrint());
    window.addEventListener("afterprint", () => this.afterPrint());
    $("ShowTable").addEventListener("click", () => this.open());
    $("ShowForm").addEventListener("click", () => this.close());
  }

  whenTyped(box, then) {
    let timer = null;
    box.addEventListener("input", () => {
      clearTimeout(timer);
      timer = setTimeout(then, kTypingPauseMilliseconds);
    });
    box.addEventListener("change", () => {
      clearTimeout(timer);
      then();
    });
  }

  isThermocouple() {
    return this.type.selectedIndex < this.catalogue.tc.length;
  }

  // Enters the view on the type chosen in the window: the thermocouple type once one is chosen,
  // otherwise the selected resistance thermometer.
  open() {
    const tc = this.form.chosenTcType();
    this.type.value = tc !== null ? this.catalogue.tc[tc] : this.catalogue.rtd[this.form.chosenRtdType()];
    this.typeChosen();
    $("Form1").hidden = true;
    $("ShowTable").hidden = true;
    $("TableView").hidden = false;
    $("ShowForm").hidden = false;
    this.scrolled();
    this.type.focus();
  }

  // Leaves the view for the window.
  close() {
    $("TableView").hidden = true;
    $("ShowForm").hidden = true;
    $("Form1").hidden = false;
    $("ShowTable").hidden = false;
    $("ShowTable").focus();
  }

  // The type's classes and, for a thermocouple, its reference junction.
  typeChosen() {
    const chosen = this.tolerance.value;
    this.tolerance.replaceChildren(new Option("无", ""));
    for (const { name, alias } of this.catalogue.classes[this.type.value] ?? []) {
      this.tolerance.append(new Option(alias ? `${name}（${alias}）` : name, name));
    }
    this.tolerance.value = [...this.tolerance.options].some((o) => o.value === chosen) ? chosen : "";
    const tc = this.isThermocouple();
    this.junction.disabled = !tc;
    $("TableJunctionField").hidden = !tc;
    $("CheckUnit").textContent = tc ? "mV" : "Ω";
    this.offerSteps();
  }

  // The steps down to the finest of the type and direction, as decimals.
  offerSteps() {
    const finest = this.catalogue.finest[this.isThermocouple() ? "tc" : "rtd"][
      this.direction.value === "1" ? 1 : 0];
    const chosen = Math.min(Number(this.step.value || 0), finest);
    this.step.replaceChildren();
    for (let decimals = 0; decimals <= finest; ++decimals) {
      this.step.append(new Option(entryText(1, decimals), String(decimals)));
    }
    this.step.value = String(chosen);
    this.render();
  }

  // fendu-table's arguments for the type, the functions, the junction and the class.
  sensorArguments() {
    const args = ["--language", "zh", this.type.value];
    if (this.standard.checked) args.push("--standard");
    const junction = this.junction.value.trim();
    if (this.isThermocouple() && junction !== "") args.push("--reference-junction", junction);
    if (this.tolerance.value) args.push("--tolerance", this.tolerance.value);
    return args;
  }

  // The arguments of what the view shows, without the format: the worksheet for the points, or
  // the table in the direction and step chosen.
  shownArguments() {
    if (this.sheet.checked) return [...this.sensorArguments(), "--sheet", "--points", this.points.value.trim()];
    return [...this.sensorArguments(), ...(this.direction.value === "1" ? ["--reverse"] : []),
      "--step", entryText(1, Number(this.step.value))];
  }

  // The whole text in a format, as fendu-table prints it: text tables wide enough to keep their
  // ten columns side by side.
  wholeText(format) {
    const wide = format === "text" && !this.sheet.checked ? ["--width", "132"] : [];
    return this.core.table([...this.shownArguments(), "--format", format, ...wide]);
  }

  showMessage(text) {
    this.message.textContent = text;
    this.message.hidden = text === "";
  }

  // Shows what the options give, or fendu-table's message for options it refuses (and no table).
  render() {
    this.check();
    const job = ++this.job; // a filling under way stops
    this.scroller.removeAttribute("aria-busy");
    this.clear();
    $("TableView").classList.toggle("sheet", this.sheet.checked);
    if (this.sheet.checked && this.points.value.trim() === "") {
      this.showMessage("请输入校准点，以逗号分隔，如 0,100,200");
      return;
    }
    if (this.sheet.checked) {
      const answer = this.core.table([...this.shownArguments(), "--format", "markdown"]);
      if (answer.status !== 0) return this.showMessage(answer.text);
      this.showMessage("");
      const { head, sections } = parseMarkdown(answer.text);
      this.setCaption(head.slice(0, 1), head.slice(1));
      for (const section of sections) this.append(section);
      this.scrolled();
      return;
    }
    const span = this.core.tableSpan(this.shownArguments());
    if (span.status !== 0) return this.showMessage(span.text);
    this.showMessage("");
    const pieces = tablePieces(span.first, span.last, this.tolerance.value !== "");
    this.filled = this.fill(job, pieces);
  }

  async fill(job, pieces) {
    // --from and --to are whole degrees forward, entries at the table's decimals reverse: a
    // piece forward at tenths of a degree runs from the degree at or below its first entry to
    // the degree at or above its last, and the row the two pieces then share is made of both.
    const decimals = Number(this.step.value);
    const boundDecimals = this.direction.value === "1" ? decimals : 0;
    const scale = 10 ** (decimals - boundDecimals);
    this.scroller.setAttribute("aria-busy", "true");
    let slice = performance.now();
    for (const [index, [from, to]] of pieces.entries()) {
      if (performance.now() - slice > kSliceMilliseconds) {
        this.scrolled();
        await nextTableTask();
        if (job !== this.job) return;
        slice = performance.now();
      }
      const answer = this.core.table([...this.shownArguments(),
        "--from", entryText(Math.floor(from / scale), boundDecimals),
        "--to", entryText(Math.ceil(to / scale), boundDecimals), "--format", "markdown"]);
      if (answer.status !== 0) {
        this.clear();
        this.showMessage(answer.text);
        break;
      }
      const { head, sections } = parseMarkdown(answer.text);
      if (index === 0) this.setCaption(head, []);
      for (const section of sections) this.append(section);
    }
    this.scrolled();
    this.scroller.removeAttribute("aria-busy");
  }

  clear() {
    this.sections = [];
    this.tables.replaceChildren();
    this.sheetHead.replaceChildren();
    this.setCaption([], []);
  }

  // The caption names the tables; the worksheet's fields stand above them.
  setCaption(caption, fields) {
    this.caption = caption.join("\n");
    this.sheetHead.textContent = fields.join("\n");
    this.setPrintedTitle(caption[0] ?? "");
  }

  // The title at the top of every printed page, a rule of the page's own style sheet (the
  // policy lets the page change its sheet, not add one).
  setPrintedTitle(title) {
    const sheet = document.styleSheets[0];
    if (this.titleRule) sheet.deleteRule([...sheet.cssRules].indexOf(this.titleRule));
    this.titleRule = null;
    if (title === "") return;
    const text = title.replace(/[\\"]/g, "\\$&");
    const index = sheet.insertRule(`@page table { @top-center { content: "${text}"; font-size: 9pt; } }`,
      sheet.cssRules.length);
    this.titleRule = sheet.cssRules[index];
  }

  // The rows of a section as parsed: a new table for heads not seen yet, else more rows of the
  // table with those heads; a row already there (the row two pieces share) gains the new cells.
  append({ columns, rows }) {
    const key = columns.join("|");
    let section = this.sections.find((s) => s.key === key);
    if (!section) {
      section = this.makeSection(key, columns);
      this.sections.push(section);
    }
    const last = section.rows.at(-1);
    if (last && rows.length > 0 && last[0] === rows[0][0]) {
      const shared = rows.shift();
      section.rows[section.rows.length - 1] = last.map((cell, i) => cell || shared[i]);
    }
    section.rows.push(...rows);
    section.table.setAttribute("aria-rowcount", String(section.rows.length + 1));
    section.shown = null;
  }

  makeSection(key, columns) {
    const table = document.createElement("table");
    table.className = "graduation";
    const caption = table.createCaption();
    caption.textContent = this.caption;
    if (this.sections.length > 0) caption.className = "visually-hidden";
    const headRow = table.createTHead().insertRow();
    headRow.setAttribute("aria-rowindex", "1");
    for (const column of columns) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = column;
      headRow.append(th);
    }
    const body = table.createTBody();
    const top = this.spacer(columns.length);
    const bottom = this.spacer(columns.length);
    body.append(top, bottom);
    this.tables.append(table);
    return { key, columns, rows: [], table, body, top, bottom, shown: null, rowHeight: 0 };
  }

  spacer(columns) {
    const row = document.createElement("tr");
    row.className = "spacer";
    row.setAttribute("aria-hidden", "true");
    const cell = document.createElement("td");
    cell.colSpan = columns;
    row.append(cell);
    return row;
  }

  makeRow(cells, index) {
    const row = document.createElement("tr");
    row.setAttribute("aria-rowindex", String(index + 2));
    cells.forEach((text, i) => {
      const cell = document.createElement(i === 0 ? "th" : "td");
      if (i === 0) cell.scope = "row";
      cell.textContent = text;
      row.append(cell);
    });
    return row;
  }

  // Makes the rows of each section that are in sight (all of them for printing), and spacers of
  // the others' height.
  scrolled() {
    if ($("TableView").hidden && !this.printAll) return;
    // In sight: inside the scrolled box and the window both.
    const box = this.scroller.getBoundingClientRect();
    const view = { top: Math.max(box.top, 0), bottom: Math.min(box.bottom, window.innerHeight) };
    for (const section of this.sections) {
      let [first, last] = [0, section.rows.length];
      if (!this.printAll) {
        const height = section.rowHeight || this.measureRow(section);
        const top = section.top.getBoundingClientRect().top; // where row 0 is
        const rows = section.rows.length;
        first = Math.min(rows, Math.max(0, Math.floor((view.top - top) / height) - kOverscanRows));
        last = Math.max(first, Math.min(rows, Math.ceil((view.bottom - top) / height) + kOverscanRows));
      }
      const shown = section.shown;
      if (shown && shown[0] === first && shown[1] === last) continue;
      const rows = document.createDocumentFragment();
      for (let i = first; i < last; ++i) rows.append(this.makeRow(section.rows[i], i));
      section.body.replaceChildren(section.top, rows, section.bottom);
      const height = section.rowHeight || this.measureRow(section);
      section.top.style.height = `${first * height}px`;
      section.bottom.style.height = `${(section.rows.length - last) * height}px`;
      section.shown = [first, last];
    }
  }

  // The height of one row, from one made for the purpose.
  measureRow(section) {
    if (section.rows.length === 0) return 1;
    const row = this.makeRow(section.rows[0], 0);
    section.body.append(row);
    const height = row.getBoundingClientRect().height;
    row.remove();
    if (height > 0) section.rowHeight = height;
    return height || 20;
  }

  // The verdict on one reading at one temperature, as fendu-table --check gives it.
  check() {
    const temperature = this.checkTemperature.value.trim();
    const reading = this.checkReading.value.trim();
    if (temperature === "" || reading === "") {
      this.verdict.textContent = "";
      this.verdict.removeAttribute("data-status");
      return;
    }
    const { status, text } = this.core.table([...this.sensorArguments(), "--check",
      `${temperature}=${reading}`]);
    this.verdict.textContent = text;
    this.verdict.dataset.status = String(status);
  }

  fileName(format) {
    const what = this.sheet.checked ? "-sheet" : this.direction.value === "1" ? "-reverse" : "";
    return `${this.type.value}${what}.${kTableSuffixes[format]}`;
  }

  async copy() {
    const format = kTableFormats[Number(this.format.value)];
    const { status, text } = this.wholeText(format);
    if (status !== 0) return this.showMessage(text);
    try {
      await navigator.clipboard.writeText(text);
      this.showMessage("");
    } catch (error) {
      this.showMessage(`无法复制：${error.message}`);
    }
  }

  // A file made in the page: nothing is sent or fetched.
  download() {
    const format = kTableFormats[Number(this.format.value)];
    const { status, text } = this.wholeText(format);
    if (status !== 0) return this.showMessage(text);
    const type = format === "csv" ? "text/csv" : format === "markdown" ? "text/markdown" : "text/plain";
    const address = URL.createObjectURL(new Blob([text], { type: `${type};charset=utf-8` }));
    const link = document.createElement("a");
    link.href = address;
    link.download = this.fileName(format);
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(address), 60_000);
  }

  rowCount() {
    return this.sections.reduce((sum, section) => sum + section.rows.length, 0);
  }

  // Prints the whole table once it is filled; beyond about 50 pages only when the user agrees.
  async print() {
    await this.filled;
    const pages = Math.ceil(this.rowCount() / kPrintedRowsPerPage);
    if (pages > kPagesWithoutAsking &&
        !window.confirm(`此表约 ${pages} 页，打印需要较长时间。仍要打印吗？`)) return;
    this.printAll = true;
    window.print();
  }

  // Every row for the print; a print not asked for through the button makes them only where
  // that is at most about 50 pages.
  beforePrint() {
    if ($("TableView").hidden) return;
    if (Math.ceil(this.rowCount() / kPrintedRowsPerPage) <= kPagesWithoutAsking) this.printAll = true;
    $("TableView").classList.toggle("partial-print", !this.printAll);
    this.scrolled();
  }

  afterPrint() {
    if (!this.printAll) return;
    this.printAll = false;
    for (const section of this.sections) section.shown = null;
    this.scrolled();
  }
}
