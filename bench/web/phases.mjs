// Where the page's time to its first interactive paint goes. A copy of the page with a mark after
// each step of its start-up, opened from disk in a context of its own each time: when each step
// ends, from the navigation's start. Then the core's steps alone, each in a fresh blank page:
// the held text decoded, the gzip stream decompressed, the module compiled and instantiated,
// its static constructors run, and the window model's start. Reports figures; passes or fails
// nothing.
//
//   node bench/web/phases.mjs [--quick] [build/web/fendu.html]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { decodeInlined, kDigitValues } from "../../web/page/core.mjs";
import { launch } from "../../web/tests/browser.mjs";

const args = process.argv.slice(2);
const runs = args.includes("--quick") ? 3 : 20;
const pagePath = resolve(args.find((a) => !a.startsWith("--")) ?? "build/web/fendu.html");
const html = readFileSync(pagePath, "utf8");
const core = html.match(/id="Core">([^<]*)</)[1];
const tableCore = html.match(/id="TableCore">([^<]*)</)[1];

// A copy of the page with a performance mark after each step of its start-up.
// The window's module is the first compiled and instantiated; each step's first mark counts.
const kMarks = [
  ["return WebAssembly.compile(await inflateInlined(text));",
    "const bytes = decodeInlined(text); performance.mark(\"decoded\"); " +
    "const wasm = await gunzip(bytes); performance.mark(\"decompressed\"); " +
    "const module = await WebAssembly.compile(wasm); performance.mark(\"compiled\"); return module;"],
  ["instance.exports._initialize(); // a reactor runs its static constructors here",
    "instance.exports._initialize(); performance.mark(\"instantiated\");"],
  ["const form = new WindowView(core);", "const form = new WindowView(core); performance.mark(\"window\");"],
  ["form.restore();", "form.restore(); performance.mark(\"restored\");"],
  ["form.show();", "form.show(); performance.mark(\"shown\");"],
];
const marked = kMarks.reduce((text, [step, withMark]) => {
  if (text.split(step).length !== 2) throw new Error(`the page's script has no single "${step}"`);
  return text.replace(step, () => withMark);
}, html);
const dir = mkdtempSync(join(tmpdir(), "fendu-phases-"));
const markedPath = join(dir, "marked.html");
writeFileSync(markedPath, marked);

// The page's decoder of its held texts, for a blank page.
const kDecoder = `const kDigitValues = new Uint8Array(${JSON.stringify([...kDigitValues])}); window.decodeInlined = ${decodeInlined};`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// In a blank page: a module's steps as the page takes them (its decoder put in the page first),
// each timed; for the window's module also the model's start.
async function coreSteps([text, isWindow]) {
  const t = [performance.now()];
  const bytes = window.decodeInlined(text);
  t.push(performance.now());
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  const wasm = await new Response(stream).arrayBuffer();
  t.push(performance.now());
  const module = await WebAssembly.compile(wasm);
  t.push(performance.now());
  const instance = await WebAssembly.instantiate(module, {});
  t.push(performance.now());
  instance.exports._initialize();
  t.push(performance.now());
  if (isWindow) instance.exports.fendu_window(0, 0, 0, instance.exports.fendu_input(0));
  t.push(performance.now());
  return t.slice(1).map((at, i) => at - t[i]);
}

const browser = await launch();
try {
  const steps = [];
  const tableSteps = [];
  for (let i = 0; i < runs; ++i) {
    for (const [text, isWindow, into] of [[core, true, steps], [tableCore, false, tableSteps]]) {
      const page = await browser.newPage();
      await page.addScriptTag({ content: kDecoder });
      into.push(await page.evaluate(coreSteps, [text, isWindow]));
      await page.close();
    }
  }
  const marks = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setBypassCSP(true); // the marked copy's script is not the one its policy allows
    await page.evaluateOnNewDocument(() => {
      document.addEventListener("DOMContentLoaded", () => {
        new MutationObserver((_, observer) => {
          observer.disconnect();
          requestAnimationFrame(() => setTimeout(() => { window.__painted = performance.now(); }, 0));
        }).observe(document.getElementById("Form1"), { attributes: true, attributeFilter: ["class"] });
      });
    });
    await page.goto(pathToFileURL(markedPath).href);
    await page.waitForFunction(() => window.__painted !== undefined);
    marks.push(await page.evaluate(() => {
      const [nav] = performance.getEntriesByType("navigation");
      const at = {};
      for (const mark of performance.getEntriesByType("mark")) at[mark.name] ??= mark.startTime;
      return [nav.domInteractive, at.decoded, at.decompressed, at.compiled, at.instantiated, at.window,
        at.restored, at.shown, window.__painted];
    }));
    await context.close();
  }
  const ms = (v) => `${v.toFixed(1)} ms`;
  console.log(`page: ${pagePath}, ${runs} runs each, medians`);
  console.log("the page's start-up, in a marked copy of it: each step's end, from the navigation's start");
  const names = ["the file parsed", "the window's module decoded", "decompressed",
    "compiled", "instantiated, static constructors run", "the window built (the model's start)",
    "the last visit's types restored", "the form shown (style and layout)", "the next frame"];
  names.forEach((name, i) => console.log(`  ${name.padEnd(40)} ${ms(median(marks.map((m) => m[i])))}`));
  const stepNames = ["text decoded", "gzip decompressed", "module compiled", "instantiated",
    "static constructors", "the model's start"];
  for (const [what, all, count] of [["the window's module", steps, 6], ["the tables' module", tableSteps, 5]]) {
    console.log(`${what}'s start-up, in a blank page`);
    stepNames.slice(0, count).forEach((name, i) =>
      console.log(`  ${name.padEnd(40)} ${ms(median(all.map((s) => s[i])))}`));
    console.log(`  ${"all".padEnd(40)} ${ms(median(all.map((s) => s.reduce((a, b) => a + b))))}`);
  }
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
