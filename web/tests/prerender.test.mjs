// The converter's first picture, which the build writes into the page (web/prerender.mjs), beside
// the one the window's face draws once the core answers: the same pixels; and what a user does
// before the core answers, done again once it does, as if done after.
//
//   FENDU_PAGE=build/web/fendu.html node --test prerender.test.mjs
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { after, before, test } from "node:test";
import { pathToFileURL } from "node:url";
import { decodePng } from "../png.mjs";
import { launch } from "./browser.mjs";

const pageUrl = pathToFileURL(resolve(process.env.FENDU_PAGE ?? "build/web/fendu.html")).href;
const kViewport = { width: 800, height: 600 };

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// In the page before its script: the core's compilation held until window.__release() is called.
function holdTheCore() {
  const compile = WebAssembly.compile;
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  window.__release = release;
  WebAssembly.compile = async (...args) => {
    await released;
    return compile.apply(WebAssembly, args);
  };
}

const isReady = () => !document.getElementById("Form1").classList.contains("loading");

async function open(held, kept = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kViewport);
  if (held) await page.evaluateOnNewDocument(holdTheCore);
  // What the last visit kept on the device.
  await page.evaluateOnNewDocument((entries) => {
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(`fendu.${key}`, value);
  }, kept);
  await page.goto(pageUrl);
  if (!held) await page.waitForFunction(isReady);
  return { page, context };
}

async function picture(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50))));
  return decodePng(Buffer.from(await page.screenshot({ type: "png" })), "screenshot");
}

test("the build's first picture is the face's, pixel for pixel", async () => {
  const early = await open(true);
  const prerendered = await picture(early.page);
  assert.equal(await early.page.evaluate(isReady), false, "the core was held");
  await early.page.evaluate(() => window.__release());
  await early.page.waitForFunction(isReady);
  const redrawn = await picture(early.page);
  const live = await open(false);
  const drawn = await picture(live.page);
  for (const [name, shown] of [["the same page once the core answered", redrawn], ["a page opened to the core", drawn]]) {
    assert.equal(shown.width, prerendered.width);
    let differ = 0;
    for (let i = 0; i < shown.pixels.length; ++i) if (shown.pixels[i] !== prerendered.pixels[i]) ++differ;
    assert.equal(differ, 0, `${name}: ${differ} channel values differ from the build's picture`);
  }
  await early.context.close();
  await live.context.close();
});

// What shows in the form and where the focus is.
const formState = () => ({
  boxes: [1, 2, 3, 4].map((n) => document.getElementById(`Text${n}`).value),
  tc: document.getElementById("Combo1").value,
  block: document.getElementById("Label4").textContent,
  rtd: [...document.querySelectorAll('input[name="rtd"]')].find((o) => o.checked)?.id,
  focus: document.activeElement?.id,
});

// Each step in turn, as a user does it: a type chosen, keys typed over a box's text, a radio button clicked, a key
// pressed (the sign keys show on touch screens only: pressed from the keyboard).
async function act(page, steps) {
  for (const [what, target, keys] of steps) {
    if (what === "type") {
      await page.click(target, { clickCount: 3 }); // the box's text selected, typed over
      await page.keyboard.type(keys);
    } else if (what === "choose") {
      await page.focus(target);
      await page.select(target, keys);
    } else if (what === "click") {
      await page.click(target);
    } else {
      await page.$eval(target, (button) => button.click());
    }
  }
}

test("what is done before the core answers is done once it answers", async () => {
  const cases = [
    [["choose", "#Combo1", "K"], ["type", "#Text1", "12"], ["click", "#Text4"]],
    [["type", "#Text1", "5"]], // no type chosen: the notice that asks for one
    [["choose", "#Combo1", "J"], ["type", "#Text1", "100"], ["press", "#Sign1"], ["type", "#Text2", "1"]],
    [["click", "#Option3"], ["type", "#Text3", "25.5"], ["type", "#Text4", "11"]],
  ];
  for (const steps of cases) {
    const early = await open(true);
    await act(early.page, steps);
    assert.equal(await early.page.evaluate(isReady), false, "done before the core answered");
    await early.page.evaluate(() => window.__release());
    await early.page.waitForFunction(isReady);
    const late = await open(false);
    await act(late.page, steps);
    assert.deepEqual(await early.page.evaluate(formState), await late.page.evaluate(formState),
      JSON.stringify(steps));
    await early.context.close();
    await late.context.close();
  }
});

test("a last visit's types or view: the form waits for the core, never shown first as the build drew it", async () => {
  for (const kept of [{ tc: "J" }, { rtd: "Pt1000" }, { view: "table" }, { tc: "K", rtd: "Pt100" }]) {
    const early = await open(true, kept);
    const shown = await early.page.evaluate(() => !document.getElementById("Form1").hidden);
    // Pt100 is the start's own choice: only a type chosen changes the picture.
    assert.equal(shown, false, JSON.stringify(kept));
    await early.page.evaluate(() => window.__release());
    await early.page.waitForFunction(isReady);
    assert.equal(await early.page.evaluate(() => !document.getElementById("Form1").hidden), kept.view !== "table");
    await early.context.close();
  }
  const plain = await open(true, { rtd: "Pt100", theme: "dark" });
  assert.equal(await plain.page.evaluate(() => !document.getElementById("Form1").hidden), true,
    "the start's own type and a palette change nothing the build drew");
  await plain.context.close();
});
