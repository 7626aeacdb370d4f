// The table view on touch screens, its print and its accessibility, in Debian's Chromium: on a
// small phone upright, a phone sideways and a tablet both ways, no target under 44×44 px, no
// text under 16 px, no sideways page scroll, the table near the top and every column reachable
// with a cue that says so; Ctrl+P's print (page.pdf(), read with pdftotext) the print button's,
// every row under heads and page numbers, a range of a big table with a note that says so; axe's
// WCAG 2.2 AA and best-practice rules in every palette.
//
//   FENDU_PAGE=build/web/fendu.html FENDU_TABLE_PROGRAM=fendu-table node --test table_touch.test.mjs
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { describe, test } from "node:test";
import { runFenduTable } from "./fendu_table.mjs";
import { browserForTests, closePage, markdownTables, openTableView as openView, setOptions } from "./table_page.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

const held = browserForTests();
const openTableView = (viewport) => openView(held.browser, viewport);

const kDesktop = { width: 1366, height: 768 };
const kScreens = [
  ["a small phone, upright", { width: 320, height: 568, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
  ["a phone, sideways", { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3 }],
  ["a tablet, upright", { width: 768, height: 1024, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
  ["a tablet, sideways", { width: 1024, height: 768, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
];

// In the page: every control of the view whose target (a checkbox's: its label) is under 44×44
// px, every text shown under 16 px, the page's sideways scroll, where the table starts, and for
// a table wider than its box the cue shown above it.
function touchFacts() {
  const view = document.getElementById("TableView");
  const shown = (e) => e.getClientRects().length > 0 && e.checkVisibility({ visibilityProperty: true });
  const small = [];
  for (const control of view.querySelectorAll("button, select, input, a")) {
    if (!shown(control)) continue;
    const target = control.type === "checkbox" ? control.closest("label") : control;
    const { width, height } = target.getBoundingClientRect();
    if (width < 44 || height < 44) small.push(`${control.id} ${Math.round(width)}×${Math.round(height)}`);
  }
  const texts = new Set();
  const walker = document.createTreeWalker(view, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || !shown(element) || element.closest(".visually-hidden")) continue;
    const size = parseFloat(getComputedStyle(element).fontSize);
    if (size < 16) texts.add(`${element.tagName} "${node.textContent.trim().slice(0, 12)}" ${size}px`);
  }
  const scroller = document.getElementById("TableScroll");
  const cue = document.getElementById("TableScrollCue");
  // A column is there when its head and its cells have a box.
  const hidden = [];
  for (const table of document.querySelectorAll("#TableSections table")) {
    const row = table.tBodies[0].querySelector("tr:not(.spacer)");
    [...table.tHead.rows[0].cells].forEach((head, i) => {
      if (head.getBoundingClientRect().width < 1 || !row || row.cells[i].getBoundingClientRect().width < 1) {
        hidden.push(head.textContent);
      }
    });
  }
  return {
    hidden,
    small,
    texts: [...texts],
    sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    tableTop: Math.round(scroller.getBoundingClientRect().top),
    wide: scroller.scrollWidth > scroller.clientWidth + 1,
    cue: shown(cue) ? cue.textContent : null,
  };
}

// Scrolled to its right end, the table's first row: its head still at the box's left edge, its
// last cell inside the box.
async function rightEnd(page) {
  return page.evaluate(async () => {
    const scroller = document.getElementById("TableScroll");
    scroller.scrollLeft = scroller.scrollWidth;
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const box = scroller.getBoundingClientRect();
    const row = document.querySelector("#TableSections tbody tr:not(.spacer)");
    const head = row.cells[0].getBoundingClientRect();
    const last = row.cells[row.cells.length - 1].getBoundingClientRect();
    return {
      headAtLeft: Math.abs(head.left - box.left - scroller.clientLeft) < 1.5,
      lastInside: last.right <= box.left + scroller.clientLeft + scroller.clientWidth + 1,
      cue: document.getElementById("TableScrollCue").textContent,
    };
  });
}

describe("the table view for fingers", () => {
  for (const [name, viewport] of kScreens) {
    test(`${name} (${viewport.width}×${viewport.height}): targets, text, columns, the options folded`, async () => {
      const opened = await openTableView(viewport);
      const { page } = opened;
      await setOptions(page, { type: "K" });
      // Opened, the options fold away and the table starts near the top.
      assert.equal(await page.$eval("#TableOptionsToggle", (b) => b.getAttribute("aria-expanded")), "false");
      const table = await page.evaluate(touchFacts);
      assert.deepEqual([table.small, table.texts, table.sideways, table.hidden], [[], [], 0, []]);
      assert.ok(table.tableTop <= 160, `the table starts ${table.tableTop} px down`);
      // Every column reachable: a wide table says so, and scrolled sideways keeps its row heads.
      if (table.wide) {
        assert.match(table.cue ?? "", /右侧还有列/);
        assert.deepEqual(await rightEnd(page), { headAtLeft: true, lastInside: true, cue: "← 左侧还有列：向右滑动表格可看到" });
      } else {
        assert.equal(table.cue, null);
        assert.equal((await rightEnd(page)).lastInside, true);
      }
      // Unfolded, with a worksheet, a class and a verdict outside it.
      await page.tap("#TableOptionsToggle");
      await setOptions(page, { type: "Pt100", tolerance: "A", sheet: true, points: "0, 100" });
      await page.type("#CheckTemperature", "100");
      await page.type("#CheckReading", "138.90");
      await page.waitForFunction(() => document.getElementById("CheckVerdict").dataset.status === "3");
      const options = await page.evaluate(touchFacts);
      assert.deepEqual([options.small, options.texts, options.sideways, options.hidden], [[], [], 0, []]);
      // The verdict flows as one paragraph, filling the width it has.
      const verdict = await page.$eval("#CheckVerdict", (o) => [o.textContent.includes("\n"),
        getComputedStyle(o).whiteSpace]);
      assert.deepEqual(verdict, [false, "normal"]);
      await closePage(opened);
    });
  }

  test("on a desktop every option is in sight, with no fold", async () => {
    const opened = await openTableView(kDesktop);
    const { page } = opened;
    const facts = await page.evaluate(() => ({
      fold: document.getElementById("TableOptionsToggle").checkVisibility(),
      type: document.getElementById("TableType").checkVisibility(),
      focus: document.activeElement.id,
    }));
    assert.deepEqual(facts, { fold: false, type: true, focus: "TableType" });
    await closePage(opened);
  });
});

// --- Printing ---

// The PDF of page.pdf(), as Ctrl+P prints it, in pdftotext's layout: its pages.
async function printedPages(page) {
  const pdf = await page.pdf({ format: "A4", preferCSSPageSize: true, timeout: 120_000 });
  const run = spawnSync("pdftotext", ["-layout", "-", "-"], { input: Buffer.from(pdf), encoding: "utf8",
    maxBuffer: 1 << 26 });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.split("\f").filter((text) => text.trim() !== "");
}

// A printed row: its head and at least one number after it.
const printedRows = (text) => (text.match(/^[ \t]*-?\d+(\.\d+)?([ \t]+-?\d+\.\d+)+[ \t]*$/gm) ?? [])
  .map((line) => line.trim().split(/\s+/));

const kPt1000Fine = ["--language", "zh", "Pt1000", "--reverse", "--step", "0.01", "--format", "markdown"];

describe("printing whole", () => {
  // Ctrl+P, not the button: every row of both sections, heads and numbers on every page; on a
  // phone too, the options folded.
  for (const [name, viewport] of [["a desktop", kDesktop], ["a small phone", kScreens[0][1]]]) {
    test(`Ctrl+P on ${name} prints every row of the K table under its heads, the pages numbered`, async () => {
      const opened = await openTableView(viewport);
      const { page } = opened;
      await setOptions(page, { type: "K" });
      const expected = markdownTables((await runFenduTable(["--language", "zh", "K", "--format", "markdown"])).stdout);
      const pages = await printedPages(page);
      pages.forEach((text, i) => {
        assert.match(text, /K 型热电偶分度表/, `the title on page ${i + 1}`);
        assert.match(text, /℃\s+-?0\s+-?1\s+-?2\s+-?3\s+-?4\s+-?5\s+-?6\s+-?7\s+-?8\s+-?9\s*$/m, `the heads on page ${i + 1}`);
        assert.match(text, new RegExp(`第 ${i + 1} 页，共 ${pages.length} 页`), `page ${i + 1}'s number`);
        assert.doesNotMatch(text, /分度号|核对读数|返回换算|选项/, `no control on page ${i + 1}`);
      });
      const rows = printedRows(pages.join("\n"));
      assert.deepEqual(rows, expected.tables.flatMap((table) => table.rows.map((row) => row.filter(Boolean))));
      await closePage(opened);
    });
  }

  test("Ctrl+P on a table of 700 pages prints its first 50, every one full, and says so; so does one not yet made", async () => {
    const opened = await openTableView(kDesktop);
    const { page } = opened;
    await setOptions(page, { type: "Pt1000", reverse: true, step: "0.01" });
    const expected = markdownTables((await runFenduTable(kPt1000Fine)).stdout).tables[0].rows;
    const pages = await printedPages(page);
    const total = Math.ceil(expected.length / 48);
    assert.match(pages[0], new RegExp(`此表约 ${total} 页，这里打印其中第 1 至 50 页`));
    assert.equal(pages.length, 50);
    pages.forEach((text, i) => assert.ok(printedRows(text).length >= 30, `rows on page ${i + 1}`));
    const rows = printedRows(pages.join("\n"));
    assert.deepEqual([rows.length, rows[0], rows.at(-1)],
      [50 * 48, expected[0].filter(Boolean), expected[50 * 48 - 1].filter(Boolean)]);
    // Printed while it is still being made, the print says so above the rows it has.
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await page.select("#TableStep", "1");
    await page.select("#TableStep", "2");
    const early = await page.evaluate(() => {
      const busy = document.getElementById("TableScroll").hasAttribute("aria-busy");
      window.dispatchEvent(new Event("beforeprint"));
      const note = document.getElementById("PrintNote").textContent;
      window.dispatchEvent(new Event("afterprint"));
      return { busy, note };
    });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    assert.deepEqual(early, { busy: true, note: "此表尚在生成，这里只打印了已生成的部分；请待全表生成后再打印。" });
    await closePage(opened);
  });

  test("the print button on that table asks for pages, prints them, and Ctrl+P then prints the same", async () => {
    const opened = await openTableView(kScreens[0][1]);
    const { page } = opened;
    await page.evaluate(() => {
      window.print = () => {
        const rows = [...document.querySelectorAll("#TableSections tbody tr:not(.spacer)")];
        window.printed = { rows: rows.length, first: rows[0]?.getAttribute("aria-rowindex"),
          note: document.getElementById("PrintNote").textContent };
      };
    });
    await setOptions(page, { type: "Pt1000", reverse: true, step: "0.01" });
    const expected = markdownTables((await runFenduTable(kPt1000Fine)).stdout).tables[0].rows;
    await page.tap("#TableOptionsToggle");
    await page.tap("#PrintTable");
    await page.waitForSelector("#PrintRange[open]");
    assert.deepEqual(await page.evaluate(touchFacts).then((f) => [f.small, f.texts]), [[], []], "the dialog for fingers");
    const range = async (from, to) => {
      for (const [id, text] of [["PrintFrom", from], ["PrintTo", to]]) {
        await page.$eval(`#${id}`, (box, value) => { box.value = value; }, text);
      }
      await page.tap("#PrintRangeOk");
    };
    await range("1", "200");
    assert.match(await page.$eval("#PrintRangeMessage", (p) => p.textContent), /一次最多 100 页/);
    assert.equal(await page.evaluate(() => window.printed), undefined);
    await range("３", "4");
    assert.deepEqual(await page.evaluate(() => window.printed), { rows: 96, first: String(2 + 96),
      note: `此表约 ${Math.ceil(expected.length / 48)} 页，这里打印其中第 3 至 4 页；其余各页请用本页的“打印”按钮选择范围打印。` });
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    // Ctrl+P now: the same two pages, every row of them.
    const pages = await printedPages(page);
    const rows = printedRows(pages.join("\n"));
    assert.deepEqual(rows, expected.slice(96, 192).map((row) => row.filter(Boolean)));
    assert.ok(await page.evaluate(() => document.querySelectorAll("#TableSections tr").length) < 300);
    await closePage(opened);
  });
});

// --- Accessibility ---

async function emulateMedia(page, features) {
  const session = await page.createCDPSession();
  await session.send("Emulation.setEmulatedMedia", { features });
}

describe("WCAG 2.2 AA and best practice under axe-core, in the table view", () => {
  const kPalettes = [
    ["the designed colours", []],
    ["more contrast", [{ name: "prefers-contrast", value: "more" }]],
    ["forced colours", [{ name: "forced-colors", value: "active" }]],
    ["dark", [{ name: "prefers-color-scheme", value: "dark" }]],
  ];
  for (const [palette, features] of kPalettes) {
    for (const [name, viewport] of [["desktop", kDesktop], ["small phone", kScreens[0][1]]]) {
      test(`${name}, ${palette}: no violation, the options unfolded and folded`, async () => {
        const opened = await openTableView(viewport);
        const { page } = opened;
        await emulateMedia(page, features);
        await setOptions(page, { type: "Pt100", tolerance: "A" });
        await page.evaluate(axeSource);
        const violations = () => page.evaluate(async () => {
          const result = await window.axe.run(document, {
            runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"] },
          });
          return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
        });
        if (viewport.hasTouch) {
          assert.deepEqual(await violations(), [], "folded");
          await page.tap("#TableOptionsToggle");
        }
        for (const [id, text] of [["CheckTemperature", "100"], ["CheckReading", "138.90"]]) await page.type(`#${id}`, text);
        await page.waitForFunction(() => document.getElementById("CheckVerdict").dataset.status === "3");
        assert.deepEqual(await violations(), []);
        await closePage(opened);
      });
    }
  }
});

