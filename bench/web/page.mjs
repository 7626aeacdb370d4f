// The page build/web/fendu.html in Debian's headless Chromium, opened from disk: its size, the
// time from opening the file to its first interactive paint, and keystroke to the partner box's
// repaint, each beside a floor page of two plain inputs that copy each other's text. Reports
// figures; passes or fails nothing.
//
//   node bench/web/page.mjs [--quick] [build/web/fendu.html]
//
// Needs web/'s npm packages (cd web && npm ci) and a built page (cmake --preset web &&
// cmake --build --preset web).
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gunzipSync } from "node:zlib";
import { launch } from "../../web/tests/browser.mjs";
import { kFloorPage } from "./floor.mjs";

const args = process.argv.slice(2);
const quick = args.includes("--quick");
const pagePath = resolve(args.find((a) => !a.startsWith("--")) ?? "build/web/fendu.html");
const kOpens = quick ? 3 : 30;
const kKeystrokes = quick ? 30 : 400;

// In the page, before its own script runs: the time of the first frame after the form is shown
// (the page then takes input), and for every key, the time from the key event to the frame
// after the partner box changed.
function instrument() {
  window.__fendu = { interactivePaint: null, keystrokes: [] };
  const afterNextFrame = (callback) =>
    requestAnimationFrame(() => setTimeout(() => callback(performance.now()), 0));
  const watch = () => {
    const form = document.getElementById("Form1");
    if (!form) {
      new PerformanceObserver((list, observer) => {
        if (list.getEntriesByName("fendu-interactive").length) {
          observer.disconnect();
          afterNextFrame((t) => { window.__fendu.interactivePaint = t; });
        }
      }).observe({ type: "mark", buffered: true });
      return;
    }
    new MutationObserver((_, observer) => {
      if (!form.classList.contains("loading")) {
        observer.disconnect();
        afterNextFrame((t) => { window.__fendu.interactivePaint = t; });
      }
    }).observe(form, { attributes: true, attributeFilter: ["class"] });
  };
  document.addEventListener("DOMContentLoaded", watch);
  let keyAt = null;
  let partnerBefore = null;
  window.addEventListener("keydown", (event) => {
    keyAt = event.timeStamp;
    partnerBefore = document.getElementById("Text2").value;
  }, true);
  window.addEventListener("input", () => {
    const at = keyAt;
    if (at === null || document.getElementById("Text2").value === partnerBefore) return;
    afterNextFrame((t) => window.__fendu.keystrokes.push(t - at));
  });
}

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

function summary(values) {
  const sorted = [...values].sort((x, y) => x - y);
  return { median: quantile(sorted, 0.5), p99: quantile(sorted, 0.99), n: sorted.length };
}

async function openToInteractivePaint(browser, url) {
  const times = [];
  for (let i = 0; i < kOpens; ++i) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(instrument);
    await page.goto(url);
    await page.waitForFunction(() => window.__fendu.interactivePaint !== null);
    times.push(await page.evaluate(() => window.__fendu.interactivePaint));
    await page.close();
  }
  return summary(times);
}

async function keystrokes(browser, url, isFendu) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(instrument);
  await page.goto(url);
  await page.waitForFunction(() => window.__fendu.interactivePaint !== null);
  if (isFendu) {
    await page.focus("#Combo1");
    await page.select("#Combo1", "K");
  }
  await page.click("#Text1");
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.press("Backspace");
  // "1", "12", "123", back to "12", "1", "": every key but the last of a round changes the
  // partner box.
  const keys = ["1", "2", "3", "Backspace", "Backspace", "Backspace"];
  for (let i = 0; i < kKeystrokes; ++i) await page.keyboard.press(keys[i % keys.length]);
  await new Promise((r) => setTimeout(r, 100));
  const times = await page.evaluate(() => window.__fendu.keystrokes);
  await page.close();
  return summary(times);
}

const html = readFileSync(pagePath, "utf8");
const core = html.match(/id="Core">([^<]*)</)[1];
const wasm = gunzipSync(Buffer.from(core, "base64"));
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
console.log(`page:       ${pagePath}`);
console.log(`size:       ${kib(statSync(pagePath).size)} (${statSync(pagePath).size} bytes; goal under 300 KB)`);
console.log(`  of it:    the core ${kib(core.length)} as base64 of ${kib(core.length * 3 / 4)} gzip ` +
  `of ${kib(wasm.length)} WebAssembly; the rest ${kib(statSync(pagePath).size - core.length)}`);

const dir = mkdtempSync(join(tmpdir(), "fendu-bench-"));
const floorPath = join(dir, "floor.html");
writeFileSync(floorPath, kFloorPage);
const browser = await launch();
try {
  console.log(`browser:    ${await browser.version()}, headless`);
  const ms = (s) => `median ${s.median.toFixed(1)} ms, p99 ${s.p99.toFixed(1)} ms (${s.n} runs)`;
  const fenduUrl = pathToFileURL(pagePath).href;
  const floorUrl = pathToFileURL(floorPath).href;
  console.log(`open to first interactive paint`);
  console.log(`  fendu:    ${ms(await openToInteractivePaint(browser, fenduUrl))}`);
  console.log(`  floor:    ${ms(await openToInteractivePaint(browser, floorUrl))}`);
  console.log(`keystroke in Text1 to the frame after Text2 changed`);
  console.log(`  fendu:    ${ms(await keystrokes(browser, fenduUrl, true))}`);
  console.log(`  floor:    ${ms(await keystrokes(browser, floorUrl, false))}`);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
