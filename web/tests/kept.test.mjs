// The converter's results and what it keeps, in Debian's Chromium: the state in the address's
// fragment both ways, the copy buttons and a long press, the last conversions (and none where
// the storage is refused), the palette switch and its theme colour, what a screen reader hears
// of a resistance thermometer, and axe-core's WCAG 2.2 AA and best-practice rules over the
// converter in every palette.
//
//   FENDU_PAGE=build/web/fendu.html FENDU_SITE=build/web/site node --test kept.test.mjs
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { launch } from "./browser.mjs";

const pageUrl = pathToFileURL(resolve(process.env.FENDU_PAGE ?? "build/web/fendu.html")).href;
const siteUrl = pathToFileURL(join(resolve(process.env.FENDU_SITE ?? "build/web/site"), "index.html")).href;
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const kDesktop = { width: 1366, height: 768 };
const kPhone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

// What the page copies, and the storage refused when asked.
function stubs({ refuseStorage = false } = {}) {
  window.copied = [];
  Object.defineProperty(navigator, "clipboard", {
    value: { writeText: async (text) => window.copied.push(text) },
  });
  if (refuseStorage) {
    Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("refused", "SecurityError"); },
    });
  }
}

// A page in a context of its own (its own storage), or in `context`; errors recorded.
async function openPage(address = "", { viewport = kDesktop, context, refuseStorage, url = pageUrl } = {}) {
  const page = await (context ?? (await browser.createBrowserContext())).newPage();
  const problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`exception: ${error.message}`));
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(stubs, { refuseStorage });
  await page.goto(url + address);
  await ready(page);
  return { page, problems };
}

const ready = (page) =>
  page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));

async function closePage({ page, problems }) {
  await page.browserContext().close();
  assert.deepEqual(problems, [], "what the page logged");
}

async function enter(page, id, text) {
  await page.click(`#${id}`, { count: 3 });
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.type(text);
}

const value = (page, id) => page.$eval(`#${id}`, (e) => e.value);
const fragment = (page) => page.evaluate(() => decodeURIComponent(location.hash));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// --- The address ---

describe("the state in the address's fragment", () => {
  // Each fragment, and what the page then shows.
  const kOpened = [
    ["#Combo1=K&Text1=100", { Combo1: "K", Text1: "100", Text2: "4.095", checked: "Option2" }],
    ["#Combo1=K&Text2=4.096", { Text1: "99.72", Text2: "4.096" }],
    ["#Option5&Text3=150", { checked: "Option5", Text3: "150", Text4: "82.141" }],
    ["#Option3", { checked: "Option3", Text3: "0", Text4: "1000.000" }],
    // Encoded, as any address may carry it: full-width digits, a blank as +.
    ["#Combo1=K&Text1=%EF%BC%91%EF%BC%90%EF%BC%90", { Text1: "１００", Text2: "4.095" }],
    ["#Combo1=S&Text1=+100", { Text1: " 100", Text2: "0.645" }],
    // What the page does not know changes nothing.
    ["#Combo1=Q&Option99&Text9=1", { Combo1: "", checked: "Option2", Text1: "0", Text4: "100.000" }],
  ];
  for (const [address, expected] of kOpened) {
    test(`${address} opens the page there`, async () => {
      const opened = await openPage(address);
      const shown = await opened.page.evaluate(() => ({
        Combo1: document.getElementById("Combo1").value,
        checked: document.querySelector("input[type=radio]:checked").id,
        ...Object.fromEntries([1, 2, 3, 4].map((n) => [`Text${n}`, document.getElementById(`Text${n}`).value])),
      }));
      for (const [key, text] of Object.entries(expected)) assert.equal(shown[key], text, key);
      await closePage(opened);
    });
  }

  test("what a user does is written there, and the address opens it again", async () => {
    const opened = await openPage();
    const { page } = opened;
    assert.equal(await fragment(page), "", "nothing before the user's first change");
    const historyLength = await page.evaluate(() => history.length);
    await page.select("#Combo1", "J");
    await enter(page, "Text1", "１００");
    await page.click("#Option7");
    await enter(page, "Text4", "50");
    assert.equal(await fragment(page), "#Combo1=J&Option7&Text1=１００&Text4=50");
    assert.equal(await page.evaluate(() => history.length), historyLength, "no step in the history");
    const shown = { Text1: "１００", Text2: await value(page, "Text2"), Text3: await value(page, "Text3") };
    assert.equal(shown.Text2, "5.269");

    const again = await openPage(await page.evaluate(() => location.hash));
    for (const [id, text] of Object.entries(shown)) assert.equal(await value(again.page, id), text, id);
    assert.equal(await again.page.$eval("#Option7", (o) => o.checked), true);
    await closePage(again);
    await closePage(opened);
  });

  test("the table view and its controls, both ways", async () => {
    const address = "#TableView&TableType=Pt100&TableTolerance=A&CheckTemperature=100";
    const opened = await openPage(address);
    const { page } = opened;
    await page.waitForSelector("#TableView:not([hidden]) table.graduation");
    assert.deepEqual(await page.evaluate(() => ({
      type: document.getElementById("TableType").value,
      tolerance: document.getElementById("TableTolerance").value,
      check: document.getElementById("CheckTemperature").value,
    })), { type: "Pt100", tolerance: "A", check: "100" });
    await page.select("#TableDirection", "1");
    assert.equal(await fragment(page),
      "#TableView&TableType=Pt100&TableDirection=1&TableTolerance=A&CheckTemperature=100");
    await page.click("#ShowForm");
    await page.waitForFunction(() => !location.hash.includes("TableView"));
    assert.equal(await fragment(page), "");
    await pause(300);
    assert.equal(await page.$eval("#TableView", (v) => v.hidden), true, "back in the converter");
    await page.goForward();
    await page.waitForSelector("#TableView:not([hidden])");
    assert.equal(await fragment(page),
      "#TableView&TableType=Pt100&TableDirection=1&TableTolerance=A&CheckTemperature=100");
    await closePage(opened);
  });

  test("a fragment changed in an open page is carried out", async () => {
    const opened = await openPage("#Combo1=K&Text1=100");
    const { page } = opened;
    await page.evaluate(() => { location.hash = "#Combo1=E&Text1=20"; });
    await page.waitForFunction(() => document.getElementById("Text2").value === "1.188");
    await closePage(opened);
  });
});

// --- Copy ---

describe("copying a result", () => {
  test("each pair's result, by its button and by a long press on touch, not by a tap", async () => {
    const opened = await openPage("#Combo1=K&Text1=100", { viewport: kPhone });
    const { page } = opened;
    const line = (n) => page.$eval(`#Result${n}Text`, (e) => e.textContent);
    assert.deepEqual([await line(1), await line(2)], ["K 100 ℃ = 4.095 mV", "Pt100 0 ℃ = 100.000 Ω"]);
    await page.tap("#CopyResult1");
    await page.tap("#CopyResult2");
    await page.waitForFunction(() => window.copied.length === 2);
    assert.deepEqual(await page.evaluate(() => window.copied), ["4.095", "100.000"]);
    assert.equal(await page.$eval("#Copied", (e) => e.textContent), "已复制 100.000 Ω");

    await page.tap("#Result1Text");
    await pause(800);
    assert.equal(await page.evaluate(() => window.copied.length), 2, "a tap copies nothing");
    const box = await (await page.$("#Result1Text")).boundingBox();
    const session = await page.createCDPSession();
    const at = [{ x: box.x + 10, y: box.y + box.height / 2 }];
    await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at });
    await pause(800);
    await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await page.waitForFunction(() => window.copied.length === 3);
    assert.equal(await page.evaluate(() => window.copied[2]), "4.095");
    await closePage(opened);
  });

  test("no line for a pair whose boxes show no answer", async () => {
    const opened = await openPage();
    const { page } = opened;
    const shown = () => page.$$eval(".result", (lines) => lines.map((l) => !l.hidden));
    assert.deepEqual(await shown(), [false, true], "no type chosen yet");
    await page.select("#Combo1", "K");
    await enter(page, "Text1", "100x");
    assert.deepEqual(await shown(), [false, true], "no number");
    await enter(page, "Text1", "1400");
    await page.waitForSelector("#Notice[open]");
    await page.click("#NoticeOk");
    assert.deepEqual(await shown(), [false, true], "out of range");
    await enter(page, "Text2", "4.096");
    assert.equal(await page.$eval("#Result1Text", (e) => e.textContent), "K 4.096 mV = 99.72 ℃");
    await closePage(opened);
  });
});

// Every target beside the window at least 44 × 44 px with text of 16 px, and nothing wider than
// the screen, with touch at each size.
describe("beside the window, for fingers", () => {
  for (const [width, height] of [[320, 568], [844, 390], [768, 1024], [1024, 768]]) {
    test(`${width}×${height}`, async () => {
      const viewport = { width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
      const opened = await openPage("#Combo1=K&Text1=100", { viewport });
      const { page } = opened;
      await waitForRecent(page, 1);
      const facts = await page.evaluate(() => {
        const targets = [...document.querySelectorAll(".views button, .views select, #Kept button")]
          .filter((e) => e.checkVisibility());
        return {
          count: targets.length,
          small: targets.map((e) => [e.id || e.textContent, e.getBoundingClientRect(), getComputedStyle(e).fontSize])
            .filter(([, r, font]) => r.width < 44 || r.height < 44 || parseFloat(font) < 16)
            .map(([id, r, font]) => `${id}: ${r.width}×${r.height}, ${font}`),
          smallText: [...document.querySelectorAll("#Kept *, .views *")].filter((e) => e.checkVisibility() &&
            [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()) &&
            parseFloat(getComputedStyle(e).fontSize) < 16).map((e) => e.textContent),
          sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
        };
      });
      assert.deepEqual(facts, { count: 8, small: [], smallText: [], sideways: false });
      await closePage(opened);
    });
  }
});

// --- The last conversions ---

const recent = (page) => page.$$eval("#RecentList li span", (items) => items.map((i) => i.textContent));
const waitForRecent = (page, count) =>
  page.waitForFunction((n) => document.querySelectorAll("#RecentList li").length === n, { timeout: 5000 }, count);

describe("the last conversions", () => {
  test("kept once the typing pauses, newest first, on the device; copied, used again, cleared", async () => {
    const context = await browser.createBrowserContext();
    const opened = await openPage("", { context });
    const { page } = opened;
    assert.equal(await page.$eval("#Recent", (e) => e.hidden), true, "nothing kept yet");
    await page.select("#Combo1", "K");
    await enter(page, "Text1", "100");
    await waitForRecent(page, 1);
    await page.click("#Option5");
    await enter(page, "Text4", "60");
    await waitForRecent(page, 2);
    assert.deepEqual(await recent(page), ["Cu50 60 Ω = 46.710 ℃", "K 100 ℃ = 4.095 mV"]);

    // Another opening on the device lists them; using one again types it in its box.
    const other = await openPage("", { context });
    assert.deepEqual(await recent(other.page), ["Cu50 60 Ω = 46.710 ℃", "K 100 ℃ = 4.095 mV"]);
    await other.page.click("#RecentList li:nth-child(2) button:nth-of-type(2)");
    assert.deepEqual([await value(other.page, "Text1"), await value(other.page, "Text2")], ["100", "4.095"]);
    assert.equal(await other.page.evaluate(() => document.activeElement.id), "Text1");
    await other.page.click("#RecentList li:nth-child(1) button:nth-of-type(1)");
    await other.page.waitForFunction(() => window.copied.length === 1);
    assert.deepEqual(await other.page.evaluate(() => window.copied), ["Cu50 60 Ω = 46.710 ℃"]);

    await other.page.click("#ClearRecent");
    assert.equal(await other.page.$eval("#Recent", (e) => e.hidden), true);
    await other.page.close();
    const third = await openPage("", { context });
    assert.deepEqual(await recent(third.page), []);
    await closePage(third);
    assert.deepEqual(opened.problems, []);
    assert.deepEqual(other.problems, []);
  });

  test("twenty kept: a new one drops the oldest, the same again is not kept twice", async () => {
    const context = await browser.createBrowserContext();
    const first = await openPage("", { context });
    const older = Array.from({ length: 20 }, (_, i) =>
      ({ type: "K", box: 1, text: String(i + 1), result: "x" }));
    await first.page.evaluate((list) => localStorage.setItem("fendu.recent", JSON.stringify(list)), older);
    await first.page.close();
    const opened = await openPage("", { context });
    const { page } = opened;
    await waitForRecent(page, 20);
    await page.select("#Combo1", "K");
    await enter(page, "Text1", "100");
    await page.waitForFunction(() => document.querySelector("#RecentList li span")?.textContent ===
      "K 100 ℃ = 4.095 mV", { timeout: 5000 });
    const kept = await recent(page);
    assert.equal(kept.length, 20);
    assert.equal(kept[1], "K 1 ℃ = x mV");
    assert.equal(kept[19], "K 19 ℃ = x mV", "the oldest, K 20, is gone");
    // Typed on and back within the pause: the same conversion, not kept again.
    await page.keyboard.type("0");
    await page.keyboard.press("Backspace");
    await pause(2000);
    assert.deepEqual(await recent(page), kept);
    await closePage(opened);
  });

  test("where the storage is refused, none kept and none offered", async () => {
    const opened = await openPage("", { refuseStorage: true });
    const { page } = opened;
    await page.select("#Combo1", "K");
    await enter(page, "Text1", "100");
    await pause(2000);
    assert.equal(await page.$eval("#Recent", (e) => e.hidden), true);
    assert.deepEqual(await recent(page), []);
    assert.equal(await value(page, "Text2"), "4.095");
    await closePage(opened);
  });
});

// --- The palette ---

const palette = (page) => page.evaluate(() => ({
  palette: document.documentElement.dataset.palette,
  face: getComputedStyle(document.documentElement).backgroundColor,
  theme: document.querySelector('meta[name="theme-color"]')?.content ?? null,
}));

// Through the protocol: puppeteer's own call knows fewer media features than Chromium.
async function emulateMedia(page, features) {
  const session = await page.createCDPSession();
  await session.send("Emulation.setEmulatedMedia", { features });
}

describe("the palette switch", () => {
  test("the system's palette by default; a chosen one kept, over the system's", async () => {
    const context = await browser.createBrowserContext();
    const opened = await openPage("", { context, url: siteUrl });
    const { page } = opened;
    assert.deepEqual(await palette(page), { palette: "designed", face: "rgb(239, 239, 239)", theme: "#efefef" });
    await emulateMedia(page, [{ name: "prefers-color-scheme", value: "dark" }]);
    await page.waitForFunction(() => document.documentElement.dataset.palette === "dark");
    assert.deepEqual(await palette(page), { palette: "dark", face: "rgb(28, 28, 28)", theme: "#1c1c1c" });
    await page.select("#Theme", "contrast");
    assert.deepEqual(await palette(page), { palette: "contrast", face: "rgb(255, 255, 255)", theme: "#fff" });

    const again = await openPage("", { context, url: siteUrl });
    await emulateMedia(again.page, [{ name: "prefers-color-scheme", value: "dark" }]);
    assert.equal(await again.page.$eval("#Theme", (t) => t.value), "contrast");
    assert.equal((await palette(again.page)).palette, "contrast");
    await again.page.select("#Theme", "");
    assert.equal((await palette(again.page)).palette, "dark");
    await again.page.close();
    await closePage(opened);
    assert.deepEqual(again.problems, []);
  });

  test("the table view and the print take the palette chosen", async () => {
    const opened = await openPage("#TableView");
    const { page } = opened;
    await page.select("#Theme", "dark");
    assert.equal(await page.$eval("#TableView", (v) => getComputedStyle(v).color), "rgb(232, 232, 232)");
    await page.emulateMediaType("print");
    assert.equal(await page.$eval("body", (b) => getComputedStyle(b).color), "rgb(0, 0, 0)");
    await closePage(opened);
  });
});

// --- What a screen reader hears, and axe ---

test("a resistance thermometer chosen is announced with its 0 ℃ and nominal resistance", async () => {
  const opened = await openPage();
  const { page } = opened;
  await page.click("#Option9");
  assert.equal(await page.$eval("#Announcer", (e) => e.textContent), "G53 热电阻，0 ℃ 时 53.000 Ω");
  await page.keyboard.press("ArrowRight");
  assert.equal(await page.$eval("#Announcer", (e) => e.textContent), "Cu10 热电阻，0 ℃ 时 10.000 Ω");
  await closePage(opened);
});

async function axeViolations(page, disabled = []) {
  await page.evaluate(axeSource);
  return page.evaluate(async (rules) => {
    const result = await window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"] },
      rules: Object.fromEntries(rules.map((rule) => [rule, { enabled: false }])),
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  }, disabled);
}

describe("WCAG 2.2 AA and best practice under axe-core, the converter in each palette", () => {
  const kPalettes = [["designed", ""], ["high contrast", "contrast"], ["dark", "dark"], ["forced colours", "forced"]];
  for (const [name, choice] of kPalettes) {
    for (const [screen, viewport] of [["desktop", kDesktop], ["phone", kPhone]]) {
      test(`${screen}, ${name}, with results and the last conversions`, async () => {
        const opened = await openPage("#Combo1=K&Text1=100", { viewport });
        const { page } = opened;
        if (choice === "forced") {
          await emulateMedia(page, [{ name: "forced-colors", value: "active" }]);
        } else if (choice) {
          await page.select("#Theme", choice);
        }
        await waitForRecent(page, 1);
        // The window's own colours are the designed palette's, and its radio buttons on a
        // desktop are the window's size.
        const aside = [
          ...(choice === "" ? ["color-contrast"] : []),
          ...(viewport === kDesktop ? ["target-size"] : []),
        ];
        assert.deepEqual(await axeViolations(page, aside), []);
        await closePage(opened);
      });
    }
  }
});
