// Printing the table view: its print button and the browser's own (Ctrl+P) print the same rows,
// every one of them up to about 50 pages, under the heads repeated on each page and numbered.
// A bigger table prints a range of pages at a time, chosen in a dialog (the first 50 unless
// another range was chosen), at most 100 pages, which a browser lays out in seconds; where a
// print holds less than the whole table, its first page says which part and why.
import { numberEntry } from "./table_entries.mjs";
import { $ } from "./dom.mjs";

// A printed A4 page holds about this many rows under its heads.
const kPrintedRowsPerPage = 48;
const kPagesWithoutAsking = 50;
const kPagesAtMost = 100;

export class TablePrint {
  // `view` gives rowCount(), filled (a promise), busy() and printRows([first, end) or null).
  constructor(view) {
    this.view = view;
    this.dialog = $("PrintRange");
    this.from = $("PrintFrom");
    this.to = $("PrintTo");
    this.chosen = null; // [first page, last page] chosen last, for the next print too
    this.printing = false; // rows made by the button, before the browser's print starts
    $("PrintRangeOk").addEventListener("click", () => this.rangeChosen());
    $("PrintRangeCancel").addEventListener("click", () => this.dialog.close());
    this.dialog.addEventListener("keydown", (event) => {
      if (event.key === "Enter" && event.target.tagName === "INPUT") this.rangeChosen();
    });
    window.addEventListener("beforeprint", () => this.beforePrint());
    window.addEventListener("afterprint", () => this.afterPrint());
  }

  // Whether the nth of the print's rows ends its page (the last one does not: no blank page).
  endsPage(n, rows) {
    return (n + 1) % kPrintedRowsPerPage === 0 && n + 1 < rows;
  }

  pages() {
    return Math.ceil(this.view.rowCount() / kPrintedRowsPerPage);
  }

  // The button: the whole table once it is filled, or beyond 50 pages the range asked for.
  async print() {
    await this.view.filled;
    const pages = this.pages();
    if (pages <= kPagesWithoutAsking) return this.start();
    const [from, to] = this.chosen ?? [1, kPagesWithoutAsking];
    $("PrintRangeText").textContent =
      `此表约 ${pages} 页，一次最多打印 ${kPagesAtMost} 页。请选择要打印的页：`;
    $("PrintRangeMessage").textContent = "";
    this.from.value = String(from);
    this.to.value = String(Math.min(to, pages));
    this.dialog.showModal();
    this.from.select();
  }

  rangeChosen() {
    const pages = this.pages();
    const [from, to] = [this.from, this.to].map((box) => Number(numberEntry(box.value)));
    const whole = (n) => Number.isInteger(n) && n >= 1 && n <= pages;
    if (!whole(from) || !whole(to) || from > to || to - from >= kPagesAtMost) {
      $("PrintRangeMessage").textContent =
        `请填 1 至 ${pages} 之间的页码，起页不大于止页，一次最多 ${kPagesAtMost} 页`;
      return;
    }
    this.chosen = [from, to];
    this.dialog.close();
    this.start();
  }

  start() {
    this.prepare();
    this.printing = true;
    window.print();
  }

  // The rows of the print, and the note above them where they are not the whole table.
  prepare() {
    const pages = this.pages();
    const [from, to] = pages <= kPagesWithoutAsking ? [1, pages]
      : this.chosen ?? [1, kPagesWithoutAsking];
    const rows = this.view.rowCount();
    this.view.printRows([(from - 1) * kPrintedRowsPerPage, Math.min(to * kPrintedRowsPerPage, rows)]);
    let note = "";
    if (this.view.busy()) {
      note = "此表尚在生成，这里只打印了已生成的部分；请待全表生成后再打印。";
    } else if (pages > kPagesWithoutAsking) {
      note = `此表约 ${pages} 页，这里打印其中第 ${from} 至 ${to} 页；其余各页请用本页的“打印”按钮选择范围打印。`;
    }
    $("PrintNote").textContent = note;
  }

  beforePrint() {
    if ($("TableView").hidden) return;
    if (!this.printing) this.prepare();
  }

  afterPrint() {
    if ($("TableView").hidden) return;
    this.printing = false;
    this.view.printRows(null);
  }
}
