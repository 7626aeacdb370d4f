// The lab's views in Debian's Chromium beside fendu-table: the table view's own sensor (typed
// coefficients and an opened sensor file), the fit from points typed in its grid, the record view
// (the examples opened, computed, saved and opened again), what the page keeps and a storage that
// refuses, the touch screens' targets and text, axe in each view.
//
//   FENDU_PAGE=build/web/fendu.html FENDU_TABLE_PROGRAM=fendu-table node --test lab.test.mjs
import assert from "node:assert/strict";
import { readFileSync, mkdtempSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { expectedAnswer, runFenduTable } from "./fendu_table.mjs";
import { browserForTests, closePage, markdownTables, openTableView, setOptions, waitFilled } from "./table_page.mjs";
import { labMessage } from "../page/lab_files.mjs";
import { instantiate, TableCore } from "../page/core.mjs";
import { conclusion, readReadings, readRecord } from "../page/record_file.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const examples = resolve(dirname(fileURLToPath(import.meta.url)), "../../docs/examples");
const example = (name) => join(examples, name);
const held = browserForTests();
// The tables' module in Node, reading the examples' records as the page does.
const tableModule = new WebAssembly.Module(readFileSync(resolve(process.env.FENDU_WEB_WASM ?? "build/web/web/fendu_web.wasm")));
const tables = new TableCore(tableModule, await instantiate(tableModule));

// The page in the table view in a browser context of its own: nothing kept from another test.
async function openFresh(browser, viewport) {
  const context = await browser.createBrowserContext();
  const opened = await openTableView(context, viewport);
  return { ...opened, context, viewport };
}

// The page opened again in the same context (what it keeps kept), the first one closed.
async function revisit(opened) {
  const again = await openTableView(opened.context, opened.viewport);
  await closePage({ page: opened.page, problems: opened.problems });
  return { ...again, context: opened.context, viewport: opened.viewport };
}

async function closeFresh(opened) {
  await closePage(opened);
  await opened.context.close();
}

// Whether fendu-table has the option (the sensor's, the fit's and the record's come on their own).
const help = (await runFenduTable(["--help"])).stdout;
const knows = (option) => help.includes(option);

// What the page says for fendu-table's answer: the text it prints, or its refusal in the page's
// words.
async function programAnswer(args) {
  const answer = expectedAnswer(await runFenduTable(args));
  return answer.status === 2 ? { ...answer, text: labMessage(answer.text) } : answer;
}

// The page reloaded, its views made again (the view kept reopened).
async function reloaded(page) {
  await page.reload();
  await page.waitForFunction(() => !document.getElementById("ShowRecord").hidden ||
    !document.getElementById("RecordView").hidden);
}

// Types the sensor's fields in the table view (source typed, a kind and its values).
async function typeSensor(page, { kind, type, form, subrange, values = [], points }) {
  await page.select("#TableSensor", "typed");
  await page.select("#SensorKind", kind);
  if (type) await page.select("#SensorType", type);
  if (form) await page.select("#SensorForm", form);
  if (subrange) await page.select("#SensorSubrange", subrange);
  await page.evaluate((values, points) => {
    values.forEach((value, i) => {
      const box = document.getElementById(`SensorValue${i}`);
      box.value = value;
      box.dispatchEvent(new Event("change", { bubbles: true }));
    });
    if (points !== undefined) {
      const box = document.getElementById("SensorPoints");
      box.value = points;
      box.dispatchEvent(new Event("change", { bubbles: true }));
    }
  }, values, points);
  await waitFilled(page);
}

// The view's table as markdown's cells, or its message.
const shownTable = (page) => page.evaluate(() => {
  const message = document.getElementById("TableMessage");
  if (!message.hidden) return { message: message.textContent };
  return [...document.querySelectorAll("#TableSections table")].map((table) =>
    [...table.tBodies[0].rows].filter((r) => !r.classList.contains("spacer") && r.cells.length).slice(0, 3)
      .map((row) => [...row.cells].map((c) => c.textContent.trim())));
});

// fendu-table's first rows of each table for the arguments, or its message as the page says it.
async function expectedTable(args) {
  const answer = await programAnswer([...args, "--format", "markdown"]);
  if (answer.status !== 0) return { message: answer.text };
  return markdownTables(answer.text).tables.map((t) => t.rows.slice(0, 3));
}

// The first table's first rows (the rows of the others are made once in sight), or the message.
function firstRows(shown) {
  return Array.isArray(shown) ? shown.slice(0, 1) : shown;
}

const kTypedSensors = [
  ["a Pt100's R0, A, B, C", { kind: "platinum", type: "Pt100", values: ["100.0402", "3.9071e-03", "-5.8011e-07", "-4.1520e-12"] },
    'kind = "platinum"\ntype = "Pt100"\n\n[cvd]\nR0 = 100.0402\nA = 3.9071e-03\nB = -5.8011e-07\nC = -4.1520e-12\n'],
  ["a Pt100's R0, α, δ, β", { kind: "platinum", type: "Pt100", form: "alpha", values: ["100.01", "0.00385055", "1.4999", "0.10863"] },
    'kind = "platinum"\ntype = "Pt100"\n\n[cvd]\nR0 = 100.01\nalpha = 0.00385055\ndelta = 1.4999\nbeta = 0.10863\n'],
  ["an SPRT's R(0.01 ℃), a8, b8", { kind: "sprt", subrange: "3.3.2.2", values: ["25.544261", "-3.198625602443744e-04", "-1.257015951624049e-06"] },
    'kind = "sprt"\n\n[sprt]\nsubrange = "3.3.2.2"\nrtp = 25.544261\na8 = -3.198625602443744e-04\nb8 = -1.257015951624049e-06\n'],
  ["a type S's points", { kind: "thermocouple", type: "S", points: "419.527=3.4493，660.323=5.8624, 1084.62=10.5805" },
    'kind = "thermocouple"\ntype = "S"\n\n[thermocouple]\npoints = [\n    { t = 419.527, emf = 3.4493 },\n    { t = 660.323, emf = 5.8624 },\n    { t = 1084.62, emf = 10.5805 },\n]\n'],
];

describe("the table view's own sensor beside fendu-table --sensor", () => {
  const dir = mkdtempSync(join(tmpdir(), "fendu-lab-"));
  for (const [name, fields, file] of kTypedSensors) {
    test(`${name}: the table fendu-table prints for the same sensor file, kept over a reload`, async () => {
      let opened = await openFresh(held.browser);
      let { page } = opened;
      const sensorFile = join(dir, `${fields.kind}-${fields.form ?? ""}.toml`);
      writeFileSync(sensorFile, file);
      await setOptions(page, { type: "Pt100", step: "1" });
      await typeSensor(page, fields);
      const args = ["--language", "zh", "--sensor", sensorFile, "--step", "1"];
      const shown = firstRows(await shownTable(page));
      assert.deepEqual(shown, firstRows(await expectedTable(args)));
      opened = await revisit(opened);
      ({ page } = opened);
      await waitFilled(page);
      assert.equal(await page.$eval("#TableSensor", (s) => s.value), "typed", "the sensor kept");
      assert.deepEqual(firstRows(await shownTable(page)), shown);
      await closeFresh(opened);
    });
  }

  test("a sensor file opened: fendu-table's table for that file; a field that is no number named", async () => {
    const opened = await openFresh(held.browser);
    const { page } = opened;
    await (await page.$("#SensorFile")).uploadFile(example("sensors/sprt-a8b8.toml"));
    await page.waitForFunction(() => document.getElementById("SensorFileName").textContent.includes("sprt-a8b8.toml"));
    await waitFilled(page);
    assert.deepEqual(firstRows(await shownTable(page)),
      firstRows(await expectedTable(["--language", "zh", "--sensor", example("sensors/sprt-a8b8.toml"), "--step", "1"])));
    await typeSensor(page, { kind: "platinum", type: "Pt100", values: ["100", "3,9e-3x", "-5.775e-7", ""] });
    assert.deepEqual(await shownTable(page), { message: "“A”中的“3,9e-3x”不是数字" });
    await typeSensor(page, { kind: "thermocouple", type: "K", points: "400" });
    assert.deepEqual(await shownTable(page), { message: "“校准点与热电势”中的“400”应写作 温度=热电势，如 419.527=3.4493" });
    await page.select("#TableSensor", "");
    await waitFilled(page);
    assert.deepEqual(firstRows(await shownTable(page)), firstRows(await expectedTable(["--language", "zh", "Pt100", "--step", "1"])));
    await closeFresh(opened);
  });
});

// Types the fit's points into its grid, a row each (rows added as needed).
async function typeFit(page, type, points, sprt = null) {
  await page.select("#FitType", type);
  if (sprt) {
    await page.$eval("#FitRtp", (box, v) => { box.value = v; }, sprt.rtp);
    await page.select("#FitSubrange", sprt.subrange);
  }
  await page.evaluate((points) => {
    const rows = document.getElementById("FitRows");
    while (rows.children.length < points.length) document.getElementById("AddFitPoint").click();
    [...rows.children].forEach((row, i) => {
      const [t, r] = row.querySelectorAll("input");
      [t.value, r.value] = points[i] ?? ["", ""];
    });
  }, points);
  await page.click("#RunFit");
}

const fitShown = (page) => page.evaluate(() => ({
  report: document.getElementById("FitReport").textContent,
  message: document.getElementById("FitMessage").hidden ? "" : document.getElementById("FitMessage").textContent,
  download: !document.getElementById("DownloadFit").disabled,
}));

describe("the fit beside fendu-table --fit", () => {
  const kFits = [
    ["a Pt100 from four points", "Pt100", [["-40", "84.270652"], ["0", "100"], ["100", "138.5055"], ["200", "175.856"]]],
    ["an SPRT's subrange 3.3.2.1", "SPRT", [["231.928", "48.3428"], ["419.527", "65.6082"], ["660.323", "86.2177"]],
      { rtp: "25.544261", subrange: "3.3.2.1" }],
    ["a Pt100 from one point (too few)", "Pt100", [["100", "138.5055"]]],
  ];
  for (const [name, type, points, sprt] of kFits) {
    test(`${name}: the report fendu-table prints, the sensor file it writes`, async () => {
      const opened = await openFresh(held.browser);
      const { page } = opened;
      await typeFit(page, type, points, sprt);
      const dir = mkdtempSync(join(tmpdir(), "fendu-fit-"));
      const output = join(dir, "fit.toml");
      const args = ["--language", "zh", type, ...(sprt ? ["--rtp", sprt.rtp, "--subrange", sprt.subrange] : []),
        "--fit", ...points.map(([t, r]) => `${t}=${r}`)];
      const expected = await programAnswer([...args, "--output", output]);
      const shown = await fitShown(page);
      if (expected.status === 0) {
        assert.equal(shown.report.replaceAll("fit.toml", output), expected.text);
        await page.click("#DownloadFit");
        const saved = await page.evaluate(() => window.files.at(-1).blob.text());
        assert.equal(saved, readFileSync(output, "utf8"));
        await page.click("#UseFit");
        await waitFilled(page);
        assert.deepEqual(firstRows(await shownTable(page)),
          firstRows(await expectedTable(["--language", "zh", "--sensor", output, "--step", "1"])));
      } else {
        assert.deepEqual(shown, { report: "", message: expected.text.replaceAll(output, "fit.toml"), download: false });
      }
      await closeFresh(opened);
    });
  }

  test("a point that is no number named by its row", async () => {
    const opened = await openFresh(held.browser);
    await typeFit(opened.page, "Pt100", [["0", "100"], ["1OO", "138.5"]]);
    assert.deepEqual(await fitShown(opened.page), { report: "", message: "“第 2 点温度”中的“1OO”不是数字", download: false });
    await closeFresh(opened);
  });
});

// The page in the record view.
async function openRecordView(viewport) {
  const opened = await openFresh(held.browser, viewport);
  await opened.page.$eval("#ShowRecord", (button) => button.click());
  await opened.page.waitForFunction(() => !document.getElementById("RecordView").hidden &&
    !document.getElementById("RecordView").hasAttribute("aria-busy"));
  return opened;
}

const gridRows = (page) => page.$$eval("#RecordRows tr", (rows) =>
  rows.map((row) => [...row.querySelectorAll("input")].map((box) => box.value)));

// A record's points as reading rows: nominal, standard, sensor.
const asRows = (points) => points.flatMap(({ nominal, standard, sensor }) =>
  Array.from({ length: Math.max(standard.length, sensor.length) }, (_, i) => [nominal, standard[i] ?? "", sensor[i] ?? ""]));

const kRecords = [
  ["the Pt100 against an SPRT (readings from a CSV)", ["pt100-a-record.toml", "pt100-a-readings.csv", "sprt-5187.toml"],
    () => readReadings(readFileSync(example("pt100-a-readings.csv"), "utf8"))],
  ["the type K against a standard S", ["k-record.toml", "s-0712.toml"],
    () => readRecord(tables, readFileSync(example("k-record.toml"), "utf8")).points],
];

describe("the record view beside fendu-table --record", () => {
  for (const [name, files, points] of kRecords) {
    test(`${name}: every reading in the grid, the record saved holds them, computed as fendu-table does`, async () => {
      const opened = await openRecordView();
      const { page } = opened;
      await (await page.$("#RecordFile")).uploadFile(...files.map(example));
      await page.waitForFunction(() => document.getElementById("RecordStandardName").textContent.startsWith("已打开"));
      assert.deepEqual(await gridRows(page), asRows(points()));
      await page.click("#SaveRecord");
      const saved = await page.evaluate(() => window.files.at(-1).blob.text());
      assert.deepEqual(readRecord(tables, saved).points, points(), "the saved record's points");
      // The sections the view does not edit, as written.
      const record = readFileSync(example(files[0]), "utf8");
      for (const header of ["[[instrument]]", "[uncertainty]"]) {
        const at = record.indexOf(header);
        const end = record.indexOf("\n[", at + 1);
        assert.ok(saved.includes(record.slice(at, end < 0 ? undefined : end).trim()), header);
      }
      // The saved record beside the standard's file gives fendu-table's record, as the view shows.
      const dir = mkdtempSync(join(tmpdir(), "fendu-record-"));
      const standard = files.at(-1);
      writeFileSync(join(dir, "record.toml"), saved);
      writeFileSync(join(dir, standard), readFileSync(example(standard)));
      const expected = await programAnswer(["--language", "zh", "--record", join(dir, "record.toml")]);
      const original = await programAnswer(["--language", "zh", "--record", example(files[0])]);
      assert.equal(expected.status, original.status);
      await page.click("#ComputeRecord");
      const shown = await page.evaluate(() => ({
        text: document.getElementById("RecordText").textContent,
        verdict: document.getElementById("RecordVerdict").textContent,
        message: document.getElementById("RecordMessage").hidden ? "" : document.getElementById("RecordMessage").textContent,
      }));
      if (expected.status === 0 || expected.status === 3) {
        assert.equal(shown.text, expected.text.replaceAll(join(dir, ""), ""));
        assert.equal(shown.verdict, conclusion(expected));
      } else {
        assert.deepEqual(shown, { text: "", verdict: "", message: expected.text.replaceAll(join(dir, ""), "") });
      }
      await closeFresh(opened);
    });
  }

  test("the verdict follows the readings: a sensor's reading far off fails the point", { skip: !knows("--record") && "fendu-table has no --record yet" }, async () => {
    const opened = await openRecordView();
    const { page } = opened;
    await (await page.$("#RecordFile")).uploadFile(example("k-record.toml"), example("s-0712.toml"));
    await page.waitForFunction(() => document.getElementById("RecordRows").children.length === 12);
    await page.click("#ComputeRecord");
    const first = await page.$eval("#RecordVerdict", (o) => ({ text: o.textContent, status: o.dataset.status }));
    await page.$eval("#RecordRows tr:nth-child(5) td:nth-child(3) input", (box) => { box.value = "25.881"; });
    await page.click("#ComputeRecord");
    const second = await page.$eval("#RecordVerdict", (o) => ({ text: o.textContent, status: o.dataset.status }));
    assert.notEqual(second.text, first.text);
    assert.equal(second.status, "3");
    await closeFresh(opened);
  });

  test("a row's fields named in the messages; the ± key signs the cell last typed in", async () => {
    const opened = await openRecordView();
    const { page } = opened;
    await (await page.$("#RecordStandardFile")).uploadFile(example("s-0712.toml"));
    await page.type("#RecordRows tr:nth-child(1) td:nth-child(1) input", "400");
    await page.type("#RecordRows tr:nth-child(1) td:nth-child(2) input", "3,2651");
    await page.type("#RecordRows tr:nth-child(2) td:nth-child(1) input", "400");
    await page.type("#RecordRows tr:nth-child(2) td:nth-child(3) input", "16.43x");
    await page.click("#ComputeRecord");
    assert.equal(await page.$eval("#RecordMessage", (m) => m.textContent), "“第 2 行被检读数”中的“16.43x”不是数字");
    await page.focus("#RecordRows tr:nth-child(2) td:nth-child(3) input");
    await page.evaluate(() => document.getElementById("RecordSign").click());
    assert.equal(await page.$eval("#RecordRows tr:nth-child(2) td:nth-child(3) input", (b) => b.value), "-16.43x");
    await closeFresh(opened);
  });
});

describe("what the views keep", () => {
  test("the record's fields, grid and standard kept over a reload", async () => {
    let opened = await openRecordView();
    let { page } = opened;
    await (await page.$("#RecordFile")).uploadFile(example("k-record.toml"), example("s-0712.toml"));
    await page.waitForFunction(() => document.getElementById("RecordRows").children.length === 12);
    await page.type("#RecordOperator", "-2");
    await page.$eval("#RecordOperator", (box) => box.dispatchEvent(new Event("change", { bubbles: true })));
    const before = { rows: await gridRows(page), operator: await page.$eval("#RecordOperator", (b) => b.value) };
    opened = await revisit(opened);
    ({ page } = opened);
    assert.deepEqual({ rows: await gridRows(page), operator: await page.$eval("#RecordOperator", (b) => b.value) }, before);
    assert.equal(await page.$eval("#RecordStandardName", (s) => s.textContent), "已打开：s-0712.toml");
    await closeFresh(opened);
  });

  test("a storage that refuses: the views work and keep nothing", async () => {
    const context = await held.browser.createBrowserContext();
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => { throw new DOMException("refused", "SecurityError"); };
    });
    await page.goto((await import("./table_page.mjs")).pageUrl);
    await page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));
    await page.$eval("#ShowRecord", (b) => b.click());
    await (await page.$("#RecordFile")).uploadFile(example("k-record.toml"), example("s-0712.toml"));
    await page.waitForFunction(() => document.getElementById("RecordRows").children.length === 12);
    await page.reload();
    await page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));
    assert.equal(await page.$$eval("#RecordRows tr", (rows) => rows.length), 4);
    assert.equal(await page.$eval("#RecordStandardName", (s) => s.textContent), "未打开标准器的传感器文件");
    assert.deepEqual(problems, []);
    await context.close();
  });
});

// The view's controls shown under 44×44 px and texts under 16 px.
function smallFacts(id) {
  const view = document.getElementById(id);
  const shown = (e) => e.getClientRects().length > 0 && e.checkVisibility({ visibilityProperty: true });
  const small = [];
  for (const control of view.querySelectorAll("button, select, input")) {
    if (!shown(control)) continue;
    const { width, height } = control.getBoundingClientRect();
    if (width < 44 || height < 44) small.push(`${control.id || control.getAttribute("aria-label")} ${Math.round(width)}×${Math.round(height)}`);
  }
  const texts = new Set();
  const walker = document.createTreeWalker(view, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || !shown(element) || element.closest(".visually-hidden")) continue;
    const size = parseFloat(getComputedStyle(element).fontSize);
    if (size < 16) texts.add(`${element.tagName} "${node.textContent.trim().slice(0, 12)}" ${size}px`);
  }
  return { small, texts: [...texts], sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth };
}

const kTouchScreens = [
  ["a small phone, upright", { width: 320, height: 568, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
  ["a phone, sideways", { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3 }],
  ["a tablet, upright", { width: 768, height: 1024, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
  ["a tablet, sideways", { width: 1024, height: 768, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
];

async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"] },
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
}

describe("touch screens and axe", () => {
  for (const [name, viewport] of kTouchScreens) {
    test(`${name}: no target under 44 px, no text under 16 px, no sideways scroll, nothing for axe`, async () => {
      const opened = await openRecordView(viewport);
      const { page } = opened;
      await (await page.$("#RecordFile")).uploadFile(example("k-record.toml"), example("s-0712.toml"));
      await page.waitForFunction(() => document.getElementById("RecordRows").children.length === 12);
      await page.$eval("#ComputeRecord", (b) => b.click());
      assert.deepEqual(await page.evaluate(smallFacts, "RecordView"), { small: [], texts: [], sideways: 0 });
      assert.deepEqual(await axeViolations(page), []);
      await page.click("#RecordBack");
      await page.$eval("#ShowTable", (b) => b.click());
      await page.waitForFunction(() => !document.getElementById("TableView").hidden);
      await waitFilled(page);
      if (await page.$eval("#TableOptions", (o) => o.classList.contains("folded"))) await page.tap("#TableOptionsToggle");
      await page.select("#TableSensor", "typed");
      await page.select("#SensorKind", "sprt");
      await typeFit(page, "SPRT", [["231.928", "48.3428"]], { rtp: "25.544261", subrange: "3.3.2.1" });
      for (const panel of ["SensorPanel", "FitPanel"]) {
        assert.deepEqual(await page.evaluate(smallFacts, panel), { small: [], texts: [], sideways: 0 }, panel);
      }
      assert.deepEqual(await axeViolations(page), []);
      await closeFresh(opened);
    });
  }
});
