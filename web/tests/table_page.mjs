// The page's table view for the tests in Chromium: the page opened in the view with every
// request beyond it refused, the view's options set as a user sets them, and fendu-table's
// arguments and markdown tables for the same options.
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { after, before } from "node:test";
import { pathToFileURL } from "node:url";
import { launch } from "./browser.mjs";

export const pageUrl = pathToFileURL(resolve(process.env.FENDU_PAGE ?? "build/web/fendu.html")).href;

// One browser for a file's tests, started before them and closed after: { browser }.
export function browserForTests() {
  const held = { browser: null };
  before(async () => {
    held.browser = await launch();
  });
  after(async () => {
    await held.browser?.close();
  });
  return held;
}

// The page in the table view, every request beyond the page itself refused and recorded, as
// are errors; what it copies and the files it makes (their Blobs) are kept for the test.
export async function openTableView(browser, viewport = { width: 1024, height: 900 }) {
  const page = await browser.newPage();
  const problems = [];
  await page.setViewport(viewport);
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const url = request.url();
    if (url === pageUrl || url.startsWith("data:") || url.startsWith("blob:")) {
      request.continue();
    } else {
      problems.push(`request: ${url}`);
      request.abort();
    }
  });
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`exception: ${error.message}`));
  await page.evaluateOnNewDocument(() => {
    window.copied = [];
    Object.defineProperty(navigator, "clipboard", {
      value: { writeText: async (text) => window.copied.push(text) },
    });
    window.files = [];
    const createObjectURL = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob) => {
      const address = createObjectURL(blob);
      window.files.push({ blob, address });
      return address;
    };
    HTMLAnchorElement.prototype.click = function () {
      const file = window.files.find((f) => f.address === this.href);
      if (file) file.name = this.download;
    };
  });
  await page.goto(pageUrl);
  await page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));
  // The window's own layout is not this file's: the view is entered however it lies.
  await page.$eval("#ShowTable", (button) => button.click());
  // Its script and the tables' module in: the view made.
  await page.waitForFunction(() => !document.getElementById("TableView").hasAttribute("aria-busy"));
  return { page, problems };
}

export async function closePage({ page, problems }) {
  await page.close();
  assert.deepEqual(problems, [], "the page made requests or logged errors");
}

// Sets the view's options; a text box is typed into and left, as a user does.
export async function setOptions(page, options) {
  const { type, reverse = false, step = "1", standard = false, junction = "0", tolerance = "",
    sheet = false, points = "" } = options;
  await page.select("#TableType", type);
  await page.select("#TableDirection", reverse ? "1" : "0");
  await page.select("#TableStep", String(step === "1" ? 0 : step.length - 2));
  await page.$eval("#TableStandard", (box, on) => {
    if (box.checked !== on) box.click();
  }, standard);
  await page.select("#TableTolerance", tolerance);
  await page.$eval("#TableSheet", (box, on) => {
    if (box.checked !== on) box.click();
  }, sheet);
  for (const [id, text] of [["TableJunction", junction], ["TablePoints", points]]) {
    await page.$eval(`#${id}`, (box, value) => {
      if (box.disabled || box.value === value) return;
      box.value = value;
      box.dispatchEvent(new Event("change"));
    }, text);
  }
  await waitFilled(page);
}

export const waitFilled = (page, timeout = 30_000) =>
  page.waitForFunction(() => !document.getElementById("TableScroll").hasAttribute("aria-busy"), { timeout });

// fendu-table's arguments for the same options.
export function tableArguments({ type, reverse = false, step = "1", standard = false, junction = "0",
  tolerance = "", sheet = false, points = "" }) {
  const tc = "SRBKNEJT".includes(type);
  return ["--language", "zh", type, ...(standard ? ["--standard"] : []),
    ...(tc ? ["--reference-junction", junction] : []), ...(tolerance ? ["--tolerance", tolerance] : []),
    ...(sheet ? ["--sheet", "--points", points] : [...(reverse ? ["--reverse"] : []), "--step", step])];
}

// The tables of fendu-table's markdown: the lines above them, then each one's heads and rows.
export function markdownTables(text) {
  const lines = text.split("\n");
  const firstTable = lines.findIndex((line) => line.startsWith("|"));
  const head = lines.slice(0, firstTable).map((line) => line.trimEnd()).filter(Boolean);
  const cells = (line) => line.slice(1, -1).split("|").map((cell) => cell.trim());
  const isAlignment = (line) => /^\|[-:|]+\|$/.test(line ?? "");
  const tables = [];
  for (let i = firstTable; i < lines.length; ++i) {
    if (!lines[i].startsWith("|")) continue;
    if (isAlignment(lines[i])) tables.push({ columns: cells(lines[i - 1]), rows: [] });
    else if (!isAlignment(lines[i + 1])) tables.at(-1).rows.push(cells(lines[i]));
  }
  return { head, tables };
}
