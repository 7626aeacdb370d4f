// The second view: the graduation table of a type as fendu-table prints it, from the booklet or
// the standard, against a reference junction, with a tolerance class; or the calibration
// worksheet for chosen points; and the verdict on one reading. Every number and every row is
// fendu-table's, asked of the core with fendu-table's own arguments as the table's model (through
// a source, table_source.mjs); its refusals are said in the words of the page's fields
// (table_entries.mjs).
//
// The table is shown as real tables (one a section: below zero, then from zero up), filled in
// pieces of rows, a few milliseconds of them a task, and only the rows in sight are made: a table
// of 34,515 rows opens as fast as one of 150, and the page answers while the rest comes. Copy and
// download give the whole text in the chosen format; printing makes the rows it prints
// (table_print.mjs). On a touch screen or a narrow one the options fold away once a table is
// shown, and a table wider than the screen says so above it while its row heads stay in sight.
import { $ } from "./dom.mjs";
import { kPointsHint, numberEntry, pageMessage, pointsEntry } from "./table_entries.mjs";
import { ModelTableSource } from "./table_source.mjs";
import { TablePrint } from "./table_print.mjs";
import { SensorPanel } from "./sensor_panel.mjs";
import { FitPanel } from "./fit_panel.mjs";
import { labMessage } from "./lab_files.mjs";

// Rows of the model asked of the core at once, and made beyond the rows in sight; pieces are
// asked for in one task until this long has passed, then the page has its turn.
const kPieceRows = 200;
const kOverscanRows = 20;
const kSliceMilliseconds = 12;
// How long a typed entry (junction, points, reading) rests before it counts.
const kTypingPauseMilliseconds = 300;
// Where the options fold away: the style sheet's touch and narrow layout.
const kFoldingScreen = "(pointer: coarse), (max-width: 599px)";

const kTableFormats = ["text", "csv", "markdown"];
const kTableSuffixes = { text: "txt", csv: "csv", markdown: "md" };

// A step of 10^-decimals as the core reads it and the page offers it: "1", "0.1", "0.01".
const stepText = (decimals) => (decimals === 0 ? "1" : `0.${"0".repeat(decimals - 1)}1`);

const nextTableTask = () => new Promise((resolve) => setTimeout(resolve, 0));

export class TableView {
  constructor(core, form) {
    this.source = new ModelTableSource(core);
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
    this.basis = $("CheckBasis");
    this.message = $("TableMessage");
    this.scroller = $("TableScroll");
    this.cue = $("TableScrollCue");
    this.tables = $("TableSections");
    this.sheetHead = $("SheetHead");
    this.options = $("TableOptions");
    this.fold = $("TableOptionsToggle");

    this.job = 0; // the filling under way; a newer one stops it
    this.filled = Promise.resolve();
    this.sections = []; // one a table: its heads, its rows of cells, its elements, the rows made
    this.caption = "";
    this.printRange = null; // [first, end) of the rows of all sections, made for a print
    this.printer = new TablePrint(this);
    this.sensor = new SensorPanel(() => this.render()); // the type's or a sensor's own function
    this.fitPanel = new FitPanel(core, this.sensor);
    $("TablePointsHint").textContent = kPointsHint;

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
    this.fold.addEventListener("click", () => this.setFolded(!this.options.classList.contains("folded")));
    $("CopyTable").addEventListener("click", () => this.copy());
    $("DownloadTable").addEventListener("click", () => this.download());
    $("PrintTable").addEventListener("click", () => this.printer.print());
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
  // otherwise the selected resistance thermometer. On a touch or narrow screen the options fold
  // away, the table right under them.
  open() {
    const tc = this.form.chosenTcType();
    this.type.value = tc !== null ? this.catalogue.tc[tc] : this.catalogue.rtd[this.form.chosenRtdType()];
    this.typeChosen();
    $("Form1").hidden = true;
    $("ShowTable").hidden = true;
    $("TableView").hidden = false;
    $("ShowForm").hidden = false;
    const folding = window.matchMedia(kFoldingScreen).matches;
    this.setFolded(folding);
    this.scrolled();
    (folding ? this.fold : this.type).focus();
  }

  // Leaves the view for the window.
  close() {
    $("TableView").hidden = true;
    $("ShowForm").hidden = true;
    $("Form1").hidden = false;
    $("ShowTable").hidden = false;
    $("ShowTable").focus();
  }

  // Folded, the options show as one line saying what the table is (the layout for a desktop
  // shows them whatever this says).
  setFolded(folded) {
    this.options.classList.toggle("folded", folded);
    this.fold.setAttribute("aria-expanded", String(!folded));
    this.fold.textContent = folded ? "选项" : "收起选项";
    this.scrolled();
  }

  summary() {
    const what = this.sheet.checked ? "校准记录表"
      : `${this.direction.value === "1" ? "反查" : "分度表"}，步长 ${stepText(Number(this.step.value))}`;
    const tolerance = this.tolerance.value ? `，${this.tolerance.value} 级` : "";
    return `${this.type.value} ${what}${this.standard.checked ? "，标准函数" : ""}${tolerance}`;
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
      this.step.append(new Option(stepText(decimals), String(decimals)));
    }
    this.step.value = String(chosen);
    this.render();
  }

  // fendu-table's arguments for the type, the functions, the junction and the class; the
  // junction as people type it, made what fendu-table reads.
  sensorArguments() {
    const args = ["--language", "zh", ...this.sensor.arguments(this.core, this.type.value)];
    if (this.standard.checked) args.push("--standard");
    const junction = numberEntry(this.junction.value);
    if (this.isThermocouple() && junction !== "") args.push("--reference-junction", junction);
    if (this.tolerance.value) args.push("--tolerance", this.tolerance.value);
    return args;
  }

  // The arguments of what the view shows, without the format: the worksheet for the points, or
  // the table in the direction and step chosen.
  shownArguments() {
    if (this.sheet.checked) return [...this.sensorArguments(), "--sheet", "--points", pointsEntry(this.points.value)];
    return [...this.sensorArguments(), ...(this.direction.value === "1" ? ["--reverse"] : []),
      "--step", stepText(Number(this.step.value))];
  }

  // The arguments of the whole text in a format, as fendu-table prints it: text tables wide
  // enough to keep their ten columns side by side.
  wholeArguments(format) {
    const wide = format === "text" && !this.sheet.checked ? ["--width", "132"] : [];
    return [...this.shownArguments(), "--format", format, ...wide];
  }

  showMessage(text) {
    this.message.textContent = text;
    this.message.hidden = text === "";
  }

  // What the core answered with status 2 for the arguments, in the page's words: its refusal,
  // or a message it gave without one (the sensor's, the fit's and the record's options named by
  // their fields).
  refusalText(args, text) {
    const refusal = this.source.refusal(args);
    return refusal ? pageMessage(refusal) : labMessage(text);
  }

  busy() {
    return this.scroller.hasAttribute("aria-busy");
  }

  // Shows what the options give, or the message for options the core refuses (and no table).
  render() {
    this.check();
    const job = ++this.job; // a filling under way stops
    this.scroller.removeAttribute("aria-busy");
    this.clear();
    $("TableOptionsSummary").textContent = this.summary();
    $("TableView").classList.toggle("sheet", this.sheet.checked);
    const sensorProblem = this.sensor.problem();
    if (sensorProblem) return this.showMessage(sensorProblem);
    if (this.sheet.checked && pointsEntry(this.points.value) === "") {
      this.showMessage("请在“校准点”中填写各点，如 0, 100, 200");
      return;
    }
    this.filled = this.fill(job, this.shownArguments());
  }

  // The model's rows, a piece of them at a time until there are no more (a worksheet and a list
  // come whole in the first), made into the sections the first piece names.
  async fill(job, args) {
    this.scroller.setAttribute("aria-busy", "true");
    let slice = performance.now();
    for (let first = 0, rows = 1; first < rows;) {
      if (first > 0 && performance.now() - slice > kSliceMilliseconds) {
        this.scrolled();
        await nextTableTask();
        if (job !== this.job) return;
        slice = performance.now();
      }
      const answer = this.source.table(args, first, kPieceRows);
      if (answer.status !== 0) {
        this.clear();
        this.showMessage(answer.refusal ? pageMessage(answer.refusal) : "");
        break;
      }
      if (first === 0) {
        this.showMessage("");
        this.setCaption(answer.caption, answer.fields);
        for (const { heads, name } of answer.sections) this.sections.push(this.makeSection(heads, name));
        this.nameSections();
      }
      rows = answer.rowCount;
      if (answer.rows.length === 0) break;
      for (const { section, cells } of answer.rows) this.sections[section].rows.push(cells);
      for (const section of this.sections) {
        section.table.setAttribute("aria-rowcount", String(section.rows.length + 1));
      }
      first += answer.rows.length;
    }
    this.core.renewIfLarge(); // the model the core kept for the next rows is not needed now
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

  // Each table's caption: the title (in sight above the first table only) and, where a table
  // has two sections, the section's own name, so that no two tables are named alike.
  nameSections() {
    const named = this.sections.length > 1;
    this.sections.forEach(({ table, name }, i) => {
      const title = document.createElement("span");
      title.textContent = named && name ? `${this.caption}\n` : this.caption;
      if (i > 0) title.className = "visually-hidden";
      table.caption.replaceChildren(title);
      if (named && name) table.caption.append(name);
    });
  }

  makeSection(heads, name) {
    const table = document.createElement("table");
    table.className = "graduation";
    table.createCaption();
    const headRow = table.createTHead().insertRow();
    headRow.setAttribute("aria-rowindex", "1");
    for (const head of heads) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = head;
      headRow.append(th);
    }
    const body = table.createTBody();
    const top = this.spacer(heads.length);
    const bottom = this.spacer(heads.length);
    body.append(top, bottom);
    this.tables.append(table);
    return { heads, name, rows: [], table, body, top, bottom, shown: null, rowHeight: 0 };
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

  // The rows for a print, [first, end) counted through every section; null for the rows in
  // sight again.
  printRows(range) {
    this.printRange = range;
    for (const section of this.sections) section.shown = null;
    this.scrolled();
  }

  // Makes the rows of each section that are in sight (those of the print while printing), and
  // spacers of the others' height.
  scrolled() {
    if ($("TableView").hidden && !this.printRange) return;
    // In sight: inside the scrolled box and the window both.
    const box = this.scroller.getBoundingClientRect();
    const view = { top: Math.max(box.top, 0), bottom: Math.min(box.bottom, window.innerHeight) };
    let before = 0; // rows of the sections above
    for (const section of this.sections) {
      const rows = section.rows.length;
      let [first, last] = [0, rows];
      if (this.printRange) {
        first = Math.min(rows, Math.max(0, this.printRange[0] - before));
        last = Math.min(rows, Math.max(first, this.printRange[1] - before));
      } else {
        const height = section.rowHeight || this.measureRow(section);
        const top = section.top.getBoundingClientRect().top; // where row 0 is
        first = Math.min(rows, Math.max(0, Math.floor((view.top - top) / height) - kOverscanRows));
        last = Math.max(first, Math.min(rows, Math.ceil((view.bottom - top) / height) + kOverscanRows));
      }
      const offset = before;
      before += rows;
      section.table.classList.toggle("unprinted", this.printRange !== null && first === last);
      // The rows in sight are made again only where they change; rows come only at the end, so
      // a piece more of them changes the spacer below.
      const shown = section.shown;
      if (!shown || shown[0] !== first || shown[1] !== last) {
        const made = document.createDocumentFragment();
        for (let i = first; i < last; ++i) {
          const row = this.makeRow(section.rows[i], i);
          if (this.printRange && this.printer.endsPage(offset + i - this.printRange[0],
            this.printRange[1] - this.printRange[0])) row.className = "page-end";
          made.append(row);
        }
        section.body.replaceChildren(section.top, made, section.bottom);
        section.shown = [first, last];
      }
      const height = section.rowHeight || this.measureRow(section);
      // A print has no spacers: the rows it leaves out are not printed as blank pages.
      const [top, bottom] = this.printRange ? ["0", "0"] : [`${first * height}px`, `${(rows - last) * height}px`];
      if (section.top.style.height !== top) section.top.style.height = top;
      if (section.bottom.style.height !== bottom) section.bottom.style.height = bottom;
    }
    this.showCue();
  }

  // Where the table is wider than its box, a line above it says that more columns lie beside
  // those in sight, and on which side.
  showCue() {
    const { scrollLeft, scrollWidth, clientWidth } = this.scroller;
    const right = scrollLeft + clientWidth < scrollWidth - 1;
    const left = scrollLeft > 1;
    this.cue.hidden = !right && !left;
    const text = right && left ? "左右两侧还有列，可左右滑动表格"
      : right ? "右侧还有列：向左滑动表格可看到 →" : "← 左侧还有列：向右滑动表格可看到";
    if (!this.cue.hidden && this.cue.textContent !== text) this.cue.textContent = text;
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

  // The verdict on one reading at one temperature, as fendu-table --check gives it: its title
  // and class above, the verdict line alone in the live region, which is written only when it
  // changes, as one flowing line.
  check() {
    const temperature = numberEntry(this.checkTemperature.value);
    const reading = numberEntry(this.checkReading.value);
    let [status, basis, verdict] = [null, "", ""];
    if (temperature !== "" && reading !== "") {
      const args = [...this.sensorArguments(), "--width", "1000", "--check", `${temperature}=${reading}`];
      const answer = this.core.table(args);
      status = String(answer.status);
      if (answer.status === 0 || answer.status === 3) {
        const paragraphs = answer.text.trim().split("\n\n");
        basis = paragraphs[0];
        verdict = paragraphs[1] ?? "";
      } else {
        verdict = this.refusalText(args, answer.text);
      }
    }
    this.basis.textContent = basis;
    if (this.verdict.textContent !== verdict) this.verdict.textContent = verdict;
    if (status === null) this.verdict.removeAttribute("data-status");
    else this.verdict.dataset.status = status;
  }

  fileName(format) {
    const what = this.sheet.checked ? "-sheet" : this.direction.value === "1" ? "-reverse" : "";
    return `${this.type.value}${what}.${kTableSuffixes[format]}`;
  }

  async copy() {
    const format = kTableFormats[Number(this.format.value)];
    const args = this.wholeArguments(format);
    const answer = this.core.table(args);
    if (answer.status !== 0) return this.showMessage(this.refusalText(args, answer.text));
    try {
      await navigator.clipboard.writeText(answer.text);
      this.showMessage("");
    } catch (error) {
      this.showMessage(`无法复制：${error.message}`);
    }
  }

  // A file made in the page: nothing is sent or fetched.
  download() {
    const format = kTableFormats[Number(this.format.value)];
    const args = this.wholeArguments(format);
    const answer = this.core.table(args);
    if (answer.status !== 0) return this.showMessage(this.refusalText(args, answer.text));
    const type = format === "csv" ? "text/csv" : format === "markdown" ? "text/markdown" : "text/plain";
    const address = URL.createObjectURL(new Blob([answer.text], { type: `${type};charset=utf-8` }));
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
}
