// The page build/web/fendu.html in Debian's headless Chromium, opened from disk: its size and what
// of it the first paint reads (all but the modules' and the views' held texts), the time from
// opening the file to its first paint and to its first paint with the core's answers beside two
// floors, and keystroke to the partner box's repaint. The floors: the same-pixels page
// (same_pixels.mjs: the page's own first picture as static HTML and CSS, no script; its pixels
// compared with the page's first), and a page of two plain inputs that copy each other's text
// (floor.mjs). The openings take turns, each in a browser context of its own; a --baseline page
// (an earlier build, say) takes its turns with them. Reports figures; passes or fails nothing.
//
//   node bench/web/page.mjs [--quick] [--baseline=other.html] [build/web/fendu.html]
//
// Needs web/'s npm packages (cd web && npm ci) and a built page (cmake --preset web &&
// cmake --build --preset web).
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gunzipSync } from "node:zlib";
import { decodeInlined } from "../../web/page/core.mjs";
import { launch } from "../../web/tests/browser.mjs";
import { kFloorPage } from "./floor.mjs";
import { comparePictures, samePixelsPage } from "./same_pixels.mjs";

const args = process.argv.slice(2);
const quick = args.includes("--quick");
const pagePath = resolve(args.find((a) => !a.startsWith("--")) ?? "build/web/fendu.html");
const baselinePath = args.find((a) => a.startsWith("--baseline="))?.slice("--baseline=".length);
const kOpens = quick ? 3 : 30;
const kKeystrokes = quick ? 30 : 400;
const kViewport = { width: 800, height: 600 };

// In the page, before its own script runs: the time of the first frame after the document is
// parsed (the page's first picture, which the build drew: it takes input from then on, kept
// until the core answers), the time of the first frame after the window's face is shown (the
// core answers; for the same-pixels page, which has no script, the first frame again), and for
// every key, the time from the key event to the frame after the partner box changed.
function instrument() {
  window.__fendu = { firstPaint: null, interactivePaint: null, keystrokes: [] };
  const afterNextFrame = (callback) =>
    requestAnimationFrame(() => setTimeout(() => callback(performance.now()), 0));
  const watch = () => {
    const form = document.getElementById("Form1");
    if (form && !form.classList.contains("loading")) {
      afterNextFrame((t) => { window.__fendu.interactivePaint = t; });
      return;
    }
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
  document.addEventListener("DOMContentLoaded", () => {
    afterNextFrame((t) => { window.__fendu.firstPaint = t; });
    watch();
  });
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

// One opening in a fresh browser context (nothing kept, no cache): navigation start to the first
// paint and to the first paint with the core's answers.
async function openToInteractivePaint(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kViewport);
  await page.evaluateOnNewDocument(instrument);
  await page.goto(url);
  await page.waitForFunction(() => window.__fendu.interactivePaint !== null && window.__fendu.firstPaint !== null);
  const times = await page.evaluate(() => [window.__fendu.firstPaint, window.__fendu.interactivePaint]);
  await context.close();
  return times;
}

// kOpens rounds, each opening every page once, in an order that turns each round.
async function interleavedOpenings(browser, urls) {
  const first = urls.map(() => []);
  const answered = urls.map(() => []);
  for (let round = 0; round < kOpens; ++round) {
    for (let k = 0; k < urls.length; ++k) {
      const which = (round + k) % urls.length;
      const [paint, interactive] = await openToInteractivePaint(browser, urls[which]);
      first[which].push(paint);
      answered[which].push(interactive);
    }
  }
  return { first: first.map(summary), answered: answered.map(summary) };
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
// A module inlined in the page; none (0 bytes) in a page of one module, as earlier builds were.
const inlined = (id) => {
  const text = html.match(new RegExp(`id="${id}">([^<]*)<`))?.[1] ?? "";
  if (text === "") return { text: 0, gzip: 0, wasm: 0 };
  // Base64 in the builds before the texts of base 85.
  const bytes = /^\d+ /.test(text) ? decodeInlined(text) : Buffer.from(text, "base64");
  return { text: Buffer.byteLength(text), gzip: bytes.length, wasm: gunzipSync(bytes).length };
};
const windowCore = inlined("Core");
const tableCore = inlined("TableCore");
// The table and record views' script and style sheet, held as the modules are; none (0 bytes) in
// a page whose one script holds every view, as earlier builds were.
const views = inlined("Views");
const held = windowCore.text + tableCore.text + views.text;
const size = statSync(pagePath).size;
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const module = (m) => `${kib(m.text)} of text of ${kib(m.gzip)} gzip of ${kib(m.wasm)} WebAssembly`;
console.log(`page:       ${pagePath}`);
console.log(`size:       ${kib(size)} (${size} bytes; goal: at most 300 KB with every view)`);
console.log(`  of it:    the window's module ${module(windowCore)}`);
console.log(`            the tables' module ${module(tableCore)}`);
console.log(`            the views' script and style sheet ${kib(views.text)} of text of ${kib(views.gzip)} gzip ` +
  `of ${kib(views.wasm)} text`);
console.log(`            the rest ${kib(size - held)} (${size - held} bytes)`);
// The first picture is in the page as the build wrote it: before the first paint the browser
// parses the whole file, the held texts as raw text, and decodes none of them.
console.log(`read before the first paint: the page's HTML, style sheet and script, ` +
  `${size - held} bytes (goal: at most 150 KB decoded); no module or view decoded; ` +
  `the ${held} bytes held parsed as text`);

const dir = mkdtempSync(join(tmpdir(), "fendu-bench-"));
const floorPath = join(dir, "floor.html");
writeFileSync(floorPath, kFloorPage);
const browser = await launch();
try {
  console.log(`browser:    ${await browser.version()}, headless, ${kViewport.width}×${kViewport.height}`);
  const ms = (s) => `median ${s.median.toFixed(1)} ms, p99 ${s.p99.toFixed(1)} ms (${s.n} runs)`;
  const fenduUrl = pathToFileURL(pagePath).href;
  const floorUrl = pathToFileURL(floorPath).href;
  const samePath = join(dir, "same_pixels.html");
  writeFileSync(samePath, await samePixelsPage(browser, fenduUrl, kViewport));
  const sameUrl = pathToFileURL(samePath).href;
  const check = await comparePictures(browser, fenduUrl, sameUrl, kViewport);
  console.log(`same-pixels page: ${statSync(samePath).size} bytes; its first picture against the page's: ` +
    `${check.differ} of ${check.of} pixels differ`);
  const urls = [fenduUrl, sameUrl, floorUrl];
  if (baselinePath) urls.push(pathToFileURL(resolve(baselinePath)).href);
  const openings = await interleavedOpenings(browser, urls);
  const [same, floor] = [openings.first[1], openings.first[2]];
  for (const [what, fendu] of [
    ["open to the first paint (the form takes input, kept until the core answers)", openings.first[0]],
    ["open to the first paint with the core's answers", openings.answered[0]],
  ]) {
    console.log(`${what}, interleaved`);
    console.log(`  fendu:       ${ms(fendu)}`);
    console.log(`  same pixels: ${ms(same)}   fendu ${(fendu.median / same.median).toFixed(2)} × (goal 1.25 ×)`);
    console.log(`  two inputs:  ${ms(floor)}   fendu ${(fendu.median / floor.median).toFixed(2)} ×`);
  }
  if (baselinePath) {
    const [first, answered] = [openings.first[3], openings.answered[3]];
    console.log(`baseline ${baselinePath}: first paint ${ms(first)}, ${(first.median / same.median).toFixed(2)} ×; ` +
      `with the core's answers ${ms(answered)}, ${(answered.median / same.median).toFixed(2)} ×`);
  }
  console.log(`keystroke in Text1 to the frame after Text2 changed`);
  console.log(`  fendu:    ${ms(await keystrokes(browser, fenduUrl, true))}`);
  console.log(`  floor:    ${ms(await keystrokes(browser, floorUrl, false))}`);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
