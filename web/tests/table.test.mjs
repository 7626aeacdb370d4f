// The page's table view in Debian's Chromium, beside fendu-table: the tables, worksheets and
// verdicts it shows and the texts it copies and downloads, for a table of option sets; refusals;
// the print with heads and page numbers on every page; and a table of 34,515 rows opened at a
// phone's speed without a long task.
//
//   FENDU_PAGE=build/web/fendu.html FENDU_TABLE_PROGRAM=fendu-table node --test table.test.mjs
//
// FENDU_TABLE_PROGRAM is a native fendu-table; without it the WebAssembly build of fendu-table
// (FENDU_TABLE_WASM) runs under Node's WASI. The print's text is read with pdftotext.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { describe, test } from "node:test";
import { expectedAnswer, runFenduTable } from "./fendu_table.mjs";
import { browserForTests, closePage, markdownTables, openTableView as openView, setOptions, tableArguments,
  waitFilled } from "./table_page.mjs";

const held = browserForTests();
const openTableView = (viewport) => openView(held.browser, viewport);

// What the view shows: each table's caption, heads and every row, read by scrolling through
// the box (only the rows in sight exist); the row numbers the rows carry must run without a gap.
async function shownTables(page) {
  return page.evaluate(async () => {
    const scroller = document.getElementById("TableScroll");
    const tables = [...document.querySelectorAll("#TableSections table")];
    const seen = tables.map(() => new Map());
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    for (let top = 0; ; top += scroller.clientHeight) {
      scroller.scrollTop = top;
      await frame();
      tables.forEach((table, i) => {
        for (const row of table.tBodies[0].rows) {
          if (row.classList.contains("spacer")) continue;
          seen[i].set(Number(row.getAttribute("aria-rowindex")), [...row.cells].map((c) => c.textContent));
        }
      });
      if (top + scroller.clientHeight >= scroller.scrollHeight) break;
    }
    return tables.map((table, i) => {
      const indices = [...seen[i].keys()].sort((a, b) => a - b);
      return {
        caption: table.caption.textContent,
        columns: [...table.tHead.rows[0].cells].map((cell) => cell.textContent),
        rowCount: Number(table.getAttribute("aria-rowcount")),
        indices: [indices[0], indices.at(-1), indices.length],
        rows: indices.map((index) => seen[i].get(index)),
      };
    });
  });
}

async function download(page, format) {
  await page.select("#TableFormat", { text: "0", csv: "1", markdown: "2" }[format]);
  await page.click("#DownloadTable");
  return page.evaluate(async () => {
    const { blob, name } = window.files.at(-1);
    return { name, type: blob.type, text: await blob.text() };
  });
}

async function copy(page, format) {
  await page.select("#TableFormat", { text: "0", csv: "1", markdown: "2" }[format]);
  await page.click("#CopyTable");
  await page.waitForFunction(() => window.copied.length > 0);
  return page.evaluate(() => window.copied.pop());
}

// Option sets: both functions, decimal junctions, classes (one entry a row), both directions,
// both families, a section below zero and one above, a gap at the start (Cu50 reverse).
const kOptionSets = [
  { type: "K" },
  { type: "K", standard: true, junction: "23.5" },
  { type: "K", junction: "23.5", tolerance: "2" },
  { type: "J", standard: true, junction: "25", tolerance: "1" },
  { type: "B", reverse: true, step: "0.01" },
  { type: "T", reverse: true, step: "0.1", standard: true, junction: "-10.25" },
  { type: "Pt100", step: "0.1", standard: true },
  { type: "Pt100", tolerance: "F 0.15" },
  { type: "Cu50", reverse: true },
];

describe("the table beside fendu-table", () => {
  kOptionSets.forEach((options, index) => {
    const args = tableArguments(options);
    test(`shows and gives what fendu-table ${args.join(" ")} prints`, async () => {
      const opened = await openTableView();
      const { page } = opened;
      await setOptions(page, options);
      const expected = markdownTables((await runFenduTable([...args, "--format", "markdown"])).stdout);
      const shown = await shownTables(page);
      assert.equal(shown.length, expected.tables.length, "one table a section");
      // Two sections are named apart: below zero, and from zero up.
      const names = shown.length === 2 ? [`\n0 ${expected.tables[0].columns[0]} 以下`,
        `\n0 ${expected.tables[0].columns[0]} 及以上`] : [""];
      shown.forEach((table, i) => {
        assert.equal(table.caption, expected.head.join("\n") + names[i]);
        assert.deepEqual(table.columns, expected.tables[i].columns);
        const count = expected.tables[i].rows.length;
        assert.deepEqual([table.rowCount, table.indices], [count + 1, [2, count + 1, count]]);
        assert.deepEqual(table.rows, expected.tables[i].rows);
      });
      // Each option set's copy in one format and download in another.
      const formats = ["text", "csv", "markdown"];
      const [copied, downloaded] = [formats[index % 3], formats[(index + 1) % 3]];
      const wide = (format) => (format === "text" ? ["--width", "132"] : []);
      const run = async (format) => (await runFenduTable([...args, "--format", format, ...wide(format)])).stdout;
      assert.equal(await copy(page, copied), await run(copied), `copied as ${copied}`);
      const file = await download(page, downloaded);
      assert.equal(file.text, await run(downloaded), `downloaded as ${downloaded}`);
      assert.equal(file.name, `${options.type}${options.reverse ? "-reverse" : ""}.${
        { text: "txt", csv: "csv", markdown: "md" }[downloaded]}`);
      await closePage(opened);
    });
  });

  // Each refusal in the words of the page's fields, never of fendu-table's options; the core
  // refuses each (status 2).
  const kRefusals = [
    [{ type: "K", junction: "abc" }, "参考端温度须在 -150.00 至 1372.00 ℃ 之间"],
    [{ type: "K", junction: "1500" }, "参考端温度须在 -150.00 至 1372.00 ℃ 之间"],
    [{ type: "K", junction: "23.456" }, "参考端温度须在 -150.00 至 1372.00 ℃ 之间，且为 0.01 ℃ 的整数倍"],
    [{ type: "Cu50", standard: true },
      "Cu50 在此没有标准函数（未找到两个相互独立且对其函数一致的公开来源）：请取消勾选“按标准函数（IEC）”"],
    [{ type: "Pt100", reverse: true, tolerance: "A" },
      "允差等级只用于按温度的分度表：请把“方向”改为“温度 → 热电势 / 阻值”，或把“允差等级”改为“无”"],
    [{ type: "K", sheet: true, points: "0,2000" }, "校准点须在 -150 至 1372 ℃ 之间"],
    [{ type: "K", sheet: true, points: "0, 1.5" },
      "校准点须在 -150 至 1372 ℃ 之间，且为 1 ℃ 的整数倍；勾选“按标准函数（IEC）”可填到 0.0001 ℃"],
  ];
  test("an entry the core refuses shows what to change in which field, no table, then a table again", async () => {
    const opened = await openTableView();
    const { page } = opened;
    const state = () => page.evaluate(() => ({
      message: document.getElementById("TableMessage").hidden ? null
        : document.getElementById("TableMessage").textContent,
      tables: document.querySelectorAll("#TableSections table").length,
    }));
    for (const [options, message] of kRefusals) {
      await setOptions(page, options);
      const { status } = await runFenduTable([...tableArguments(options), "--format", "markdown"]);
      assert.equal(status, 2, JSON.stringify(options));
      assert.deepEqual(await state(), { message, tables: 0 }, JSON.stringify(options));
      assert.doesNotMatch(message, /--|CLASS/, "no option of the command line");
      // Nothing stale to copy or download either.
      await page.click("#DownloadTable");
      assert.equal(await page.evaluate(() => window.files.length), 0);
    }
    await setOptions(page, { type: "K", junction: "20" });
    assert.deepEqual(await state(), { message: null, tables: 2 });
    await closePage(opened);
  });

  // What people type, each beside the entry fendu-table reads: blanks after commas, a decimal
  // comma in a box of one number, a list by semicolons with decimal commas, full-width digits and
  // commas, the enumeration comma, a typographic minus.
  const kTyped = [
    [{ type: "K", junction: "25,5" }, { junction: "25.5" }],
    [{ type: "K", junction: " ２３．５ " }, { junction: "23.5" }],
    [{ type: "K", sheet: true, tolerance: "2", points: "0, 100, 200" }, { points: "0,100,200" }],
    [{ type: "K", sheet: true, points: "０，１００、２００，" }, { points: "0,100,200" }],
    [{ type: "Pt100", sheet: true, points: "-50; 25,5; 100" }, { points: "-50,25.5,100" }],
    [{ type: "Pt100", sheet: true, points: "\u221250 0 100" }, { points: "-50,0,100" }],
  ];
  test("entries as people type them give what the plain entry gives", async () => {
    const opened = await openTableView();
    const { page } = opened;
    for (const [typed, plain] of kTyped) {
      await setOptions(page, typed);
      const args = tableArguments({ ...typed, ...plain });
      const expected = markdownTables((await runFenduTable([...args, "--format", "markdown"])).stdout);
      assert.equal(await page.$eval("#TableMessage", (p) => p.hidden), true, JSON.stringify(typed));
      const shown = await shownTables(page);
      assert.deepEqual(shown.map((table) => table.rows), expected.tables.map((table) => table.rows),
        JSON.stringify(typed));
    }
    await closePage(opened);
  });
});

describe("the worksheet and the verdict", () => {
  // Every head with its unit, "读数" too.
  for (const [options, heads] of [
    [{ type: "K", sheet: true, tolerance: "2", points: "0,100,200,400,800" },
      ["序号", "温度 ℃", "标称值 mV", "允差 t ℃", "允差 E mV", "读数 mV", "偏差 mV"]],
    [{ type: "Pt100", sheet: true, standard: true, tolerance: "A", points: "-50,0,100.5,300" },
      ["序号", "温度 ℃", "标称值 Ω", "允差 t ℃", "允差 R Ω", "读数 Ω", "偏差 Ω"]],
  ]) {
    const args = tableArguments(options);
    test(`the worksheet of fendu-table ${args.join(" ")}`, async () => {
      const opened = await openTableView();
      const { page } = opened;
      await setOptions(page, options);
      const expected = markdownTables((await runFenduTable([...args, "--format", "markdown"])).stdout);
      const [shown] = await shownTables(page);
      assert.equal(shown.caption, expected.head[0]);
      assert.equal(await page.$eval("#SheetHead", (p) => p.textContent), expected.head.slice(1).join("\n"));
      assert.deepEqual(expected.tables[0].columns.map((head) => head.split(" ")[0]),
        heads.map((head) => head.split(" ")[0]));
      assert.deepEqual(shown.columns, heads);
      assert.deepEqual(shown.rows, expected.tables[0].rows);
      const file = await download(page, "text");
      assert.equal(file.text, (await runFenduTable([...args, "--format", "text"])).stdout);
      assert.match(file.text, /第 1 页，共 1 页/);
      assert.equal(file.name, `${options.type}-sheet.txt`);
      await closePage(opened);
    });
  }

  // Both sides of a class's edge, both units, a junction and both functions.
  const kChecks = [
    { options: { type: "Pt100", tolerance: "A" }, at: "100", reading: "138.51", status: 0 },
    { options: { type: "Pt100", tolerance: "A" }, at: "100", reading: "138.90", status: 3 },
    { options: { type: "Pt100", tolerance: "A", standard: true }, at: "100", reading: "138.639", status: 0 },
    { options: { type: "Pt100", tolerance: "A", standard: true }, at: "100", reading: "138.640", status: 3 },
    { options: { type: "Pt100", tolerance: "A", standard: true }, at: "100", reading: "138.373", status: 0 },
    { options: { type: "Pt100", tolerance: "A", standard: true }, at: "100", reading: "138.372", status: 3 },
    { options: { type: "K", tolerance: "2", junction: "23.5" }, at: "100", reading: "3.255", status: 0 },
    { options: { type: "K", tolerance: "2", junction: "23.5" }, at: "100", reading: "3.256", status: 3 },
    { options: { type: "K", tolerance: "2", standard: true, junction: "25" }, at: "400", reading: "15.270", status: 0 },
    { options: { type: "K", tolerance: "2", standard: true, junction: "25" }, at: "400", reading: "15.269", status: 3 },
    // As people type: full-width digits, a decimal comma.
    { options: { type: "Pt100", tolerance: "A" }, at: "１００", reading: "138,51", plain: ["100", "138.51"],
      status: 0 },
    // Refusals, in the page's words.
    { options: { type: "K" }, at: "100", reading: "4.1", status: 2,
      message: "核对读数要有允差等级：请在“允差等级”中选一个等级" },
    { options: { type: "K", tolerance: "2" }, at: "5000", reading: "4.1", status: 2,
      message: "核对温度须在 -150 至 1372 ℃ 之间" },
    { options: { type: "K", tolerance: "2" }, at: "1300", reading: "4.1", status: 2,
      message: "核对温度“1300”：K 的 2 级只适用于 -40 至 1200 ℃；请填此范围内的温度" },
    { options: { type: "K", tolerance: "2" }, at: "100", reading: "4.1x", status: 2,
      message: "读数“4.1x”不是精确到 0.001 mV 以内的数：请在“读数”中填一个最多 3 位小数的数（mV）" },
  ];
  const verdictShown = (page) => page.evaluate(() => ({
    status: Number(document.getElementById("CheckVerdict").dataset.status),
    basis: document.getElementById("CheckBasis").textContent,
    verdict: document.getElementById("CheckVerdict").textContent,
  }));
  const typeCheck = async (page, at, reading) => {
    for (const [id, text] of [["CheckTemperature", at], ["CheckReading", reading]]) {
      await page.$eval(`#${id}`, (box, value) => {
        box.value = value;
        box.dispatchEvent(new Event("change"));
      }, text);
    }
  };
  // The title and class stand above the live region; it holds the verdict alone, one line.
  test("the verdict on a reading is fendu-table --check's, its verdict line alone in a live region", async () => {
    const opened = await openTableView();
    const { page } = opened;
    assert.equal(await page.$eval("#CheckVerdict", (o) => `${o.tagName} ${o.getAttribute("aria-live")}`),
      "OUTPUT polite");
    for (const { options, at, reading, plain = [at, reading], status, message } of kChecks) {
      await setOptions(page, options);
      await typeCheck(page, at, reading);
      const tc = "SRBKNEJT".includes(options.type);
      const args = ["--language", "zh", options.type, ...(options.standard ? ["--standard"] : []),
        ...(tc ? ["--reference-junction", options.junction ?? "0"] : []),
        ...(options.tolerance ? ["--tolerance", options.tolerance] : []), "--width", "1000",
        "--check", `${plain[0]}=${plain[1]}`];
      const expected = expectedAnswer(await runFenduTable(args));
      assert.equal(expected.status, status, `${args.join(" ")}: ${expected.text}`);
      const [basis, verdict] = status === 2 ? ["", message] : expected.text.split("\n\n");
      assert.doesNotMatch(verdict, /\n/);
      assert.deepEqual(await verdictShown(page), { status, basis, verdict }, args.join(" "));
    }
    // Only what changed is written into the region: the same entry again writes nothing, nor
    // does an option that leaves the verdict as it is.
    await setOptions(page, { type: "Pt100", tolerance: "A" });
    await page.evaluate(() => {
      window.verdicts = [];
      new MutationObserver(() => window.verdicts.push(document.getElementById("CheckVerdict").textContent))
        .observe(document.getElementById("CheckVerdict"), { childList: true, characterData: true, subtree: true });
    });
    await typeCheck(page, "100", "138.90");
    await typeCheck(page, "100", "138.90");
    await page.select("#TableStep", "1");
    const written = await page.evaluate(() => window.verdicts.filter((text) => text !== ""));
    assert.equal(written.length, 1, written.join(" | "));
    assert.match(written[0], /^100\.0 ℃：标称值 138\.510 Ω，读数 138\.900 Ω，.*超出允差$/);
    await closePage(opened);
  });
});

describe("a table that reads and prints", () => {
  test("a real table: caption, column and row heads, sticky heads and labels", async () => {
    const opened = await openTableView();
    const { page } = opened;
    await setOptions(page, { type: "K" });
    const facts = await page.evaluate(() => {
      const scroller = document.getElementById("TableScroll");
      const [below, above] = document.querySelectorAll("#TableSections table");
      const head = below.tHead.rows[0].cells[1];
      const label = below.tBodies[0].querySelector("tr:not(.spacer) th");
      return {
        region: [scroller.getAttribute("role"), scroller.getAttribute("aria-label"), scroller.tabIndex],
        // The title in sight above the first table only; each section named apart.
        captions: [below.caption.firstElementChild.className, above.caption.firstElementChild.className,
          below.caption.textContent.split("\n").at(-1), above.caption.textContent.split("\n").at(-1)],
        scopes: [head.scope, label.scope],
        sticky: [getComputedStyle(head).position, getComputedStyle(head).top,
          getComputedStyle(label).position, getComputedStyle(label).left],
        // Far fewer rows made than the table has.
        made: document.querySelectorAll("#TableSections tr").length,
        rows: Number(below.getAttribute("aria-rowcount")) + Number(above.getAttribute("aria-rowcount")),
      };
    });
    assert.deepEqual(facts.region, ["region", "分度表内容", 0]);
    assert.deepEqual(facts.captions, ["", "visually-hidden", "0 ℃ 以下", "0 ℃ 及以上"]);
    assert.deepEqual(facts.scopes, ["col", "row"]);
    assert.deepEqual(facts.sticky, ["sticky", "0px", "sticky", "0px"]);
    assert.equal(facts.rows, 16 + 138 + 2);
    // The heads stay in sight when the rows scroll under them.
    const headTop = () => page.$eval("#TableSections table:last-child thead th", (th) =>
      th.getBoundingClientRect().top - document.getElementById("TableScroll").getBoundingClientRect().top);
    await page.$eval("#TableScroll", (s) => { s.scrollTop = s.scrollHeight; });
    assert.ok(Math.abs(await headTop()) < 2, "the heads of the section in sight stick to the top");
    await closePage(opened);
  });

  test("at 320 px the page does not scroll sideways: the table scrolls in its box", async () => {
    const opened = await openTableView({ width: 320, height: 568, isMobile: true, hasTouch: true });
    const { page } = opened;
    await setOptions(page, { type: "K" });
    const facts = await page.evaluate(() => {
      const scroller = document.getElementById("TableScroll");
      const controls = [...document.querySelectorAll("#TableView :is(input, select, button)")]
        .filter((e) => e.getClientRects().length > 0);
      return {
        page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
        box: scroller.scrollWidth > scroller.clientWidth,
        outside: controls.filter((e) => e.getBoundingClientRect().right > innerWidth).map((e) => e.id),
        small: controls.filter((e) => e.type !== "checkbox" && e.getBoundingClientRect().height < 44)
          .map((e) => e.id),
        text: getComputedStyle(document.querySelector("#TableView label")).fontSize,
      };
    });
    assert.deepEqual(facts, { page: 0, box: true, outside: [], small: [], text: "16px" });
    await closePage(opened);
  });

  test("the print of a K table has the title, the column heads and the page number on every page", async () => {
    const opened = await openTableView();
    const { page } = opened;
    await setOptions(page, { type: "K", tolerance: "2" });
    const pdf = await page.pdf({ format: "A4", preferCSSPageSize: true });
    const run = spawnSync("pdftotext", ["-layout", "-", "-"], { input: Buffer.from(pdf), encoding: "utf8" });
    assert.equal(run.status, 0, run.stderr);
    const pages = run.stdout.split("\f").filter((text) => text.trim() !== "");
    assert.ok(pages.length >= 20, `${pages.length} pages`);
    pages.forEach((text, i) => {
      assert.match(text, /K 型热电偶分度表/, `the title on page ${i + 1}`);
      assert.match(text, /℃\s+mV\s+±℃\s+±mV/, `the heads on page ${i + 1}`);
      assert.match(text, new RegExp(`第 ${i + 1} 页，共 ${pages.length} 页`), `page ${i + 1}'s number`);
      assert.doesNotMatch(text, /分度号|核对读数|返回换算/, `no control on page ${i + 1}`);
    });
    // Every entry printed once, the first and the last among them.
    const entries = run.stdout.match(/^\s*-?\d+\s+-?\d+\.\d{3}/gm) ?? [];
    assert.equal(entries.length, 1523);
    // Back on screen, only the rows in sight again.
    assert.ok(await page.evaluate(() => document.querySelectorAll("#TableSections tr").length) < 200);
    await closePage(opened);
  });

  test("a Pt1000 reverse table at 0.01 Ω opens at a quarter speed with no task over 200 ms", async () => {
    const opened = await openTableView();
    const { page } = opened;
    const cdp = await page.createCDPSession();
    await page.evaluate(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.longTasks.push(entry);
      }).observe({ type: "longtask" });
      window.asked = performance.now();
    });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await setOptions(page, { type: "Pt1000" });
    await page.select("#TableDirection", "1");
    await page.select("#TableStep", "2");
    // Scrolled while it fills, as a user would.
    for (let i = 0; i < 5; ++i) {
      await page.$eval("#TableScroll", (s, k) => { s.scrollTop = (s.scrollHeight * k) / 5; }, i);
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    await waitFilled(page, 300_000);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    const longest = await page.evaluate(() => Math.max(0, ...window.longTasks
      .filter((task) => task.startTime >= window.asked).map((task) => task.duration)));
    assert.ok(longest <= 200, `the longest task took ${longest} ms`);
    // Whole, and the last row is fendu-table's.
    const expected = markdownTables((await runFenduTable(["--language", "zh", "Pt1000", "--reverse",
      "--step", "0.01", "--format", "markdown"])).stdout);
    const facts = await page.evaluate(() => {
      const table = document.querySelector("#TableSections table");
      return { rows: Number(table.getAttribute("aria-rowcount")) - 1,
        made: document.querySelectorAll("#TableSections tr").length };
    });
    assert.equal(facts.rows, expected.tables[0].rows.length);
    assert.ok(facts.made < 300, `${facts.made} rows made`);
    const shownLast = await page.evaluate(async () => {
      const scroller = document.getElementById("TableScroll");
      scroller.scrollTop = scroller.scrollHeight;
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      const rows = [...document.querySelectorAll("#TableSections tbody tr:not(.spacer)")];
      return [...rows.at(-1).cells].map((cell) => cell.textContent);
    });
    assert.deepEqual(shownLast, expected.tables[0].rows.at(-1));
    // Printing it asks for a range first; cancelled, nothing is printed.
    await page.click("#PrintTable");
    await page.waitForSelector("#PrintRange[open]");
    assert.match(await page.$eval("#PrintRangeText", (p) => p.textContent), /^此表约 \d{3} 页/);
    await page.click("#PrintRangeCancel");
    assert.equal(await page.$eval("#PrintRange", (d) => d.open), false);
    assert.ok(await page.evaluate(() => document.querySelectorAll("#TableSections tr").length) < 300);
    await closePage(opened);
  });
});
