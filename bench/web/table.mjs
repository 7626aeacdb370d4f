// The page's table view with its largest table, Pt1000 reverse by 0.01 Ω (34,515 rows), in
// Debian's headless Chromium at the machine's speed and at a quarter of it (a phone's): the
// longest task while it opens and fills, the time to its first rows and until it is whole, and
// how many rows the page holds. Beside it the work a view made at once would take in one task:
// the core's whole markdown in one call. Reports figures; passes or fails nothing.
//
//   node bench/web/table.mjs [--quick] [build/web/fendu.html]
//
// Needs web/'s npm packages (cd web && npm ci) and a built page.
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launch } from "../../web/tests/browser.mjs";

const args = process.argv.slice(2);
const quick = args.includes("--quick");
const pageUrl = pathToFileURL(resolve(args.find((a) => !a.startsWith("--")) ?? "build/web/fendu.html")).href;
const kRuns = quick ? 1 : 3;

// Each opening in a browser context of its own: the view an earlier one kept in local storage
// (the table) would open at once, its button hidden.
async function openLargeTable(browser, rate) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 900 });
  await page.goto(pageUrl);
  await page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));
  await page.click("#ShowTable");
  await page.waitForFunction(() => document.querySelector("#TableType option") !== null);
  await page.select("#TableType", "Pt1000");
  await page.select("#TableDirection", "1");
  await page.waitForFunction(() => !document.getElementById("TableScroll").hasAttribute("aria-busy"));
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await page.evaluate(() => {
    window.tasks = [];
    new PerformanceObserver((list) => window.tasks.push(...list.getEntries())).observe({ type: "longtask" });
    const scroller = document.getElementById("TableScroll");
    window.asked = performance.now();
    window.firstRows = null;
    new MutationObserver((_, observer) => {
      if (scroller.querySelector("tbody tr:not(.spacer)")) {
        window.firstRows = performance.now() - window.asked;
        observer.disconnect();
      }
    }).observe(scroller, { childList: true, subtree: true });
  });
  await page.select("#TableStep", "2");
  await page.waitForFunction(() => !document.getElementById("TableScroll").hasAttribute("aria-busy"),
    { timeout: 600_000 });
  const figures = await page.evaluate(() => {
    const whole = performance.now() - window.asked;
    return {
      whole,
      firstRows: window.firstRows,
      longest: Math.max(0, ...window.tasks.filter((t) => t.startTime >= window.asked).map((t) => t.duration)),
      longTasks: window.tasks.filter((t) => t.startTime >= window.asked).length,
      rows: Number(document.querySelector("#TableSections table").getAttribute("aria-rowcount")) - 1,
      made: document.querySelectorAll("#TableSections tr").length,
    };
  });
  // What a view made at once would do in one task: the whole table from the core.
  await page.evaluate(() => {
    window.tasks = [];
    window.asked = performance.now();
  });
  await page.click("#DownloadTable");
  await new Promise((r) => setTimeout(r, 500));
  figures.oneCall = await page.evaluate(() =>
    Math.max(0, ...window.tasks.filter((t) => t.startTime >= window.asked).map((t) => t.duration)));
  await context.close();
  return figures;
}

const browser = await launch();
try {
  console.log(`browser:    ${await browser.version()}, headless`);
  console.log(`table:      Pt1000 reverse by 0.01 Ω, opened in the table view`);
  for (const rate of [1, 4]) {
    const runs = [];
    for (let i = 0; i < kRuns; ++i) runs.push(await openLargeTable(browser, rate));
    const median = (key) => runs.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(runs.length / 2)];
    const ms = (key) => `${median(key).toFixed(0)} ms`;
    console.log(`CPU at 1/${rate}:   longest task ${ms("longest")} (${median("longTasks")} over 50 ms), ` +
      `first rows ${ms("firstRows")}, whole ${ms("whole")}; ${median("rows")} rows, ${median("made")} made; ` +
      `the whole text in one call ${ms("oneCall")} (${runs.length} runs, medians)`);
  }
} finally {
  await browser.close();
}
