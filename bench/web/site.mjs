// The installable site build/web/site in Debian's headless Chromium, served on 127.0.0.1 by
// web/serve.mjs: the time from the navigation's start to the first interactive paint on the first
// visit (nothing kept yet) and on a visit once the service worker keeps the page, each beside the
// floor page of two plain inputs served the same way. Reports figures; passes or fails nothing.
//
//   node bench/web/site.mjs [--quick] [build/web/site]
//
// Needs web/'s npm packages (cd web && npm ci) and a built site (cmake --preset web &&
// cmake --build --preset web).
import { cpSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { serve } from "../../web/serve.mjs";
import { launch } from "../../web/tests/browser.mjs";
import { kFloorPage } from "./floor.mjs";

const args = process.argv.slice(2);
const quick = args.includes("--quick");
const sitePath = resolve(args.find((a) => !a.startsWith("--")) ?? "build/web/site");
const kVisits = quick ? 3 : 30;

// In the page, before its own script runs: the time of the first frame after the form is shown
// (the page then takes input), or for the floor after its script has run.
function instrument() {
  window.__fendu = { interactivePaint: null };
  const painted = () => {
    window.__fendu.interactivePaint = performance.now();
  };
  const afterNextFrame = () => requestAnimationFrame(() => setTimeout(painted, 0));
  document.addEventListener("DOMContentLoaded", () => {
    const form = document.getElementById("Form1");
    if (!form) {
      new PerformanceObserver((list, observer) => {
        if (list.getEntriesByName("fendu-interactive").length) {
          observer.disconnect();
          afterNextFrame();
        }
      }).observe({ type: "mark", buffered: true });
      return;
    }
    new MutationObserver((_, observer) => {
      if (!form.classList.contains("loading")) {
        observer.disconnect();
        afterNextFrame();
      }
    }).observe(form, { attributes: true, attributeFilter: ["class"] });
  });
}

function summary(values) {
  const sorted = [...values].sort((x, y) => x - y);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), p99: at(0.99), n: sorted.length };
}

// Opens `url` and resolves to the time to its first interactive paint and whether the service
// worker gave the page.
async function visit(page, url) {
  const response = await page.goto(url);
  await page.waitForFunction(() => window.__fendu.interactivePaint !== null);
  const time = await page.evaluate(() => window.__fendu.interactivePaint);
  return { time, kept: response.fromServiceWorker() };
}

// Each visit pair in a fresh browser context: the first visit, then once the worker (if the
// page has one) controls the page, the second.
async function visits(browser, url, hasWorker) {
  const first = [];
  const second = [];
  for (let i = 0; i < kVisits; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(instrument);
    first.push((await visit(page, url)).time);
    if (hasWorker) await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const again = await visit(page, url);
    if (again.kept !== hasWorker) {
      throw new Error(`${url}: the second visit ${again.kept ? "came" : "did not come"} from a worker`);
    }
    second.push(again.time);
    await context.close();
  }
  return { first: summary(first), second: summary(second) };
}

const dir = mkdtempSync(join(tmpdir(), "fendu-bench-site-"));
cpSync(sitePath, join(dir, "fendu"), { recursive: true });
mkdirSync(join(dir, "floor"));
writeFileSync(join(dir, "floor", "index.html"), kFloorPage);
const { server, url } = await serve(dir);
const browser = await launch();
try {
  console.log(`site:       ${sitePath}, served at ${url}fendu/`);
  console.log(`browser:    ${await browser.version()}, headless`);
  const ms = (s) => `median ${s.median.toFixed(1)} ms, p99 ${s.p99.toFixed(1)} ms (${s.n} runs)`;
  const site = await visits(browser, `${url}fendu/`, true);
  const floor = await visits(browser, `${url}floor/`, false);
  console.log(`first visit to first interactive paint`);
  console.log(`  site:     ${ms(site.first)}`);
  console.log(`  floor:    ${ms(floor.first)}`);
  console.log("second visit (the site's page from its worker, the floor's from the server)");
  console.log(`  site:     ${ms(site.second)}`);
  console.log(`  floor:    ${ms(floor.second)}`);
} finally {
  await browser.close();
  server.close();
  rmSync(dir, { recursive: true, force: true });
}
