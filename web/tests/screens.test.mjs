// The page build/web/fendu.html on every screen, in Debian's Chromium: its layouts from a small
// phone to a desktop and zoomed in, axe-core's WCAG 2.1 AA rules under more contrast, forced
// colours and dark, the sign key on a phone, what a screen reader is told, the browser's Back,
// what a reload keeps, and the sentence a browser that cannot run the page shows.
//
//   FENDU_PAGE=build/web/fendu.html node --test screens.test.mjs
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { launch } from "./browser.mjs";

const pageUrl = pathToFileURL(resolve(process.env.FENDU_PAGE ?? "build/web/fendu.html")).href;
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

// A page in a context of its own (its own storage), errors recorded; `prepare` runs in the page
// before its script.
async function openPage(viewport = kDesktop, { prepare, context } = {}) {
  const page = await (context ?? (await browser.createBrowserContext())).newPage();
  const problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`exception: ${error.message}`));
  await page.setViewport(viewport);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(pageUrl);
  return { page, problems };
}

const ready = (page) =>
  page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));

async function closePage({ page, problems }, expectedProblems = []) {
  await page.browserContext().close();
  assert.deepEqual(problems, expectedProblems, "what the page logged");
}

async function choose(page, letter) {
  await page.focus("#Combo1");
  await page.select("#Combo1", letter);
}

async function enter(page, id, text) {
  await page.click(`#${id}`, { count: 3 });
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.type(text);
}

const value = (page, id) => page.$eval(`#${id}`, (e) => e.value);

// --- Layouts ---

// Everything shown in the window and the view buttons: each inside the viewport's width, no two
// of the controls and captions overlapping (the window's own design lets a caption touch its
// box by a pixel), no sideways scrolling, and the smallest font of any text shown.
function layoutFacts() {
  const width = document.documentElement.clientWidth;
  const shown = (e) => e.getClientRects().length > 0 && e.checkVisibility({ visibilityProperty: true });
  const rects = [...document.querySelectorAll("#Form1 *, .views button, #Notice[open] *")]
    .filter(shown)
    .map((e) => ({
      id: e.id || e.textContent.trim().slice(0, 12) || e.tagName, e, rect: e.getBoundingClientRect(),
    }));
  const problems = [];
  for (const { id, rect } of rects) {
    if (rect.width > 0 && (rect.left < -0.5 || rect.right > width + 0.5)) {
      problems.push(`${id} leaves the viewport`);
    }
  }
  const controls = rects.filter(({ e }) =>
    e.matches("select, input:not([type=radio]), button, a, .option, .entry label, .entry span, " +
      "h1, h2, .header p") && !e.closest("#Notice"));
  const overlap = (a, b) =>
    Math.min(a.right, b.right) - Math.max(a.left, b.left) > 2 &&
    Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 2;
  for (let i = 0; i < controls.length; ++i) {
    for (let j = i + 1; j < controls.length; ++j) {
      if (controls[i].e.contains(controls[j].e) || controls[j].e.contains(controls[i].e)) continue;
      if (overlap(controls[i].rect, controls[j].rect)) {
        problems.push(`${controls[i].id} overlaps ${controls[j].id}`);
      }
    }
  }
  const scrollWidth = document.documentElement.scrollWidth;
  if (scrollWidth > width) problems.push(`scrolls sideways: ${scrollWidth} > ${width}`);
  const texts = rects.filter(({ e }) =>
    [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()));
  const smallest = Math.min(...texts.map(({ e }) => parseFloat(getComputedStyle(e).fontSize)));
  const form = document.getElementById("Form1").getBoundingClientRect();
  return { problems, smallest, form: [form.width, form.height] };
}

describe("a layout for each screen", () => {
  const kScreens = [
    ["a small phone, upright",
      { width: 320, height: 568, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
    ["a phone, upright", kPhone],
    ["a phone, sideways", { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3 }],
    ["a tablet", { width: 768, height: 1024, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }],
    ["a desktop", kDesktop],
    ["a desktop at 200 %", { width: 683, height: 384, deviceScaleFactor: 2 }],
    ["a desktop at 400 %", { width: 342, height: 192, deviceScaleFactor: 4 }],
  ];
  for (const [name, viewport] of kScreens) {
    const size = `${viewport.width}×${viewport.height}`;
    test(`${name} (${size}): nothing overlaps, leaves the screen or scrolls sideways`, async () => {
      const opened = await openPage(viewport);
      const { page } = opened;
      await ready(page);
      const facts = await page.evaluate(layoutFacts);
      assert.deepEqual(facts.problems, []);
      if (viewport === kDesktop) {
        assert.deepEqual(facts.form, [568, 325], "the window at its size");
      }
      if (viewport.isMobile) {
        assert.ok(facts.smallest >= 16, `text of ${facts.smallest} px`);
        assert.ok(facts.form[0] < 568 || facts.form[1] !== 325, "not the desktop window");
        // The notice, too, fits and reads.
        await enter(page, "Text1", "5");
        await page.waitForSelector("#Notice[open]");
        const notice = await page.evaluate(layoutFacts);
        assert.deepEqual(notice.problems, []);
        assert.ok(notice.smallest >= 16, `notice text of ${notice.smallest} px`);
      }
      await closePage(opened);
    });
  }
});

// --- Colours ---

async function axeViolations(page, rules = {}) {
  await page.evaluate(axeSource);
  return page.evaluate(async (disabled) => {
    const result = await window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] },
      rules: Object.fromEntries(disabled.map((rule) => [rule, { enabled: false }])),
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  }, rules.disabled ?? []);
}

// Through the protocol: puppeteer's own call knows fewer media features than Chromium.
async function emulateMedia(page, features) {
  const session = await page.createCDPSession();
  await session.send("Emulation.setEmulatedMedia", { features });
}

describe("WCAG 2.1 AA under axe-core", () => {
  // The designed colours are the window's and stay the default: their contrast is the one
  // exception there.
  for (const [name, viewport] of [["desktop", kDesktop], ["phone", kPhone]]) {
    test(`${name}, the designed colours: no violation but their contrast`, async () => {
      const opened = await openPage(viewport);
      await ready(opened.page);
      await choose(opened.page, "K");
      assert.deepEqual(await axeViolations(opened.page, { disabled: ["color-contrast"] }), []);
      await closePage(opened);
    });
  }

  const kModes = [
    ["more contrast", [{ name: "prefers-contrast", value: "more" }]],
    ["forced colours", [{ name: "forced-colors", value: "active" }]],
    ["dark", [{ name: "prefers-color-scheme", value: "dark" }]],
  ];
  for (const [mode, features] of kModes) {
    for (const [name, viewport] of [["desktop", kDesktop], ["phone", kPhone]]) {
      test(`${name}, ${mode}: no violation at all, the notice open too`, async () => {
        const opened = await openPage(viewport);
        const { page } = opened;
        await emulateMedia(page, features);
        await ready(page);
        await choose(page, "K");
        assert.deepEqual(await axeViolations(page), []);
        await enter(page, "Text1", "1400");
        await page.waitForSelector("#Notice[open]");
        assert.deepEqual(await axeViolations(page), []);
        await closePage(opened);
      });
    }
    // The table view in the same palette: a table with its class and a verdict outside it.
    test(`the table view, ${mode}: no violation at all`, async () => {
      const opened = await openPage(kDesktop);
      const { page } = opened;
      await emulateMedia(page, features);
      await ready(page);
      await page.$eval("#ShowTable", (button) => button.click());
      await page.waitForSelector("#TableView:not([hidden]) table.graduation");
      await page.select("#TableType", "Pt100");
      await page.select("#TableTolerance", "A");
      await page.waitForSelector("#TableView table.graduation");
      await page.type("#CheckTemperature", "100");
      await page.type("#CheckReading", "138.90");
      await page.waitForFunction(() => document.querySelector("#CheckVerdict").dataset.status === "3");
      assert.deepEqual(await axeViolations(page), []);
      await closePage(opened);
    });
  }

  test("forced colours keep every frame line of the window", async () => {
    const opened = await openPage(kDesktop);
    const { page } = opened;
    await emulateMedia(page, [{ name: "forced-colors", value: "active" }]);
    await ready(page);
    const lines = await page.$$eval(".line", (lines) => lines.map((line) => {
      const style = getComputedStyle(line);
      const rect = line.getBoundingClientRect();
      const face = getComputedStyle(document.body).backgroundColor;
      return {
        id: line.id,
        drawn: rect.width > 0 && parseFloat(style.borderLeftWidth) >= rect.width &&
          style.borderLeftStyle === "solid" && style.borderLeftColor !== face,
      };
    }));
    assert.equal(lines.length, 24);
    assert.deepEqual(lines.filter((line) => !line.drawn), []);
    await closePage(opened);
  });
});

// --- The sign key ---

describe("negative values on a phone's keypad", () => {
  // The sign key beside a box gives what typing the minus there gives.
  const kCases = [
    { type: "K", box: "Text1", partner: "Text2", digits: "150" },
    { type: "K", box: "Text2", partner: "Text1", digits: "4.5" },
    { type: "J", box: "Text1", partner: "Text2", digits: "100" },
    { rtd: "Option2", box: "Text3", partner: "Text4", digits: "200" },
    { type: "T", box: "Text1", partner: "Text2", digits: "200" },
  ];
  for (const { type, rtd, box, partner, digits } of kCases) {
    const name = `${type ?? rtd}: ${digits} in ${box}, then ± gives what -${digits} typed gives`;
    test(`${name}, ± again ${digits}'s`, async () => {
      const opened = await openPage(kPhone);
      const { page } = opened;
      await ready(page);
      if (type) await choose(page, type);
      if (rtd) await page.tap(`#${rtd}`);
      await enter(page, box, `-${digits}`);
      const typedNegative = await value(page, partner);
      await enter(page, box, digits);
      const typedPositive = await value(page, partner);
      assert.notEqual(typedNegative, typedPositive);

      const sign = `#Sign${box.slice(4)}`;
      await page.$eval(`#${box}`, (e) => e.addEventListener("blur", () => { window.__blurred = true; }));
      await page.tap(sign);
      assert.deepEqual([await value(page, box), await value(page, partner)], [`-${digits}`, typedNegative]);
      assert.equal(await page.evaluate(() => document.activeElement.id), box, "the focus stays in the box");
      assert.equal(await page.evaluate(() => window.__blurred), undefined, "the keyboard stays open");
      await page.tap(sign);
      assert.deepEqual([await value(page, box), await value(page, partner)], [digits, typedPositive]);
      await closePage(opened);
    });
  }

  test("each sign key is named for its box and works from the keyboard; the keypad stays", async () => {
    const opened = await openPage(kPhone);
    const { page } = opened;
    await ready(page);
    const names = await page.$$eval(".sign", (keys) => keys.map((k) => [k.id, k.getAttribute("aria-label")]));
    assert.deepEqual(names, [
      ["Sign1", "正负号：热电偶温度"], ["Sign2", "正负号：热电势"],
      ["Sign3", "正负号：热电阻温度"], ["Sign4", "正负号：热电阻阻值"],
    ]);
    assert.deepEqual(await page.$$eval("#Form1 input[type=text]", (boxes) => boxes.map((b) => b.inputMode)),
      Array(4).fill("decimal"));
    await page.focus("#Sign3");
    await page.keyboard.press("Enter");
    assert.deepEqual([await value(page, "Text3"), await value(page, "Text4")], ["-0", "100.000"]);
    await closePage(opened);
  });

  test("on a desktop the window has no sign keys", async () => {
    const opened = await openPage(kDesktop);
    await ready(opened.page);
    const shown = await opened.page.$$eval(".sign",
      (keys) => keys.filter((key) => key.getClientRects().length > 0).length);
    assert.equal(shown, 0);
    await closePage(opened);
  });
});

// --- What a screen reader is told ---

// Every text the live region is given, in order.
function recordAnnouncements() {
  window.__said = [];
  document.addEventListener("DOMContentLoaded", () => {
    const region = document.getElementById("Announcer");
    new MutationObserver(() => window.__said.push(region.textContent))
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
}

const said = (page) => page.evaluate(() => window.__said.filter((text) => text !== ""));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

describe("what a screen reader is told", () => {
  // K 50 gives 2.022 mV; B, chosen then, converts the 50 again to 0.002 mV, which the window
  // writes and does not say.
  test("a type change says the type and its ranges, never a box's new value", async () => {
    const opened = await openPage(kDesktop, { prepare: recordAnnouncements });
    const { page } = opened;
    await ready(page);
    await choose(page, "K");
    assert.deepEqual(await said(page), ["K 型分度，镍铬-镍硅，-150 至 1372℃，-4.917 至 54.873mV"]);
    await enter(page, "Text1", "50");
    await page.waitForFunction(() => window.__said.includes("热电势 2.022 mV"));
    const before = (await said(page)).length;
    await choose(page, "B");
    await pause(800); // past the typing pause: a result still due would have been said
    assert.equal(await value(page, "Text2"), "0.002");
    assert.deepEqual((await said(page)).slice(before),
      ["B 型分度，铂铑30-铂铑6，50 至 1820℃，0.001 至 13.820mV"]);
    await closePage(opened);
  });

  test("the out-of-range message is said once, after the notice, the focus back in its box", async () => {
    const opened = await openPage(kDesktop, { prepare: recordAnnouncements });
    const { page } = opened;
    await ready(page);
    await choose(page, "K");
    await enter(page, "Text1", "1400");
    await page.waitForSelector("#Notice[open]");
    await pause(800);
    const before = await said(page);
    assert.ok(!before.includes("超出使用范围，已清空"),
      "nothing written while the notice makes the region inert");
    await page.click("#NoticeOk");
    await page.waitForFunction((n) => window.__said.filter((text) => text !== "").length > n, {},
      before.length);
    await pause(800);
    assert.deepEqual((await said(page)).slice(before.length), ["超出使用范围，已清空"]);
    assert.equal(await page.evaluate(() => document.activeElement.id), "Text1");
    await closePage(opened);
  });

  test("ranges are read with 至, the brand once", async () => {
    const opened = await openPage(kDesktop);
    const { page } = opened;
    await ready(page);
    const texts = [];
    const walk = (node) => {
      if (node.name) texts.push(node.name);
      for (const child of node.children ?? []) walk(child);
    };
    walk(await page.accessibility.snapshot());
    assert.ok(texts.includes("-150 至 1372℃"), texts.join(" | "));
    assert.ok(texts.includes("-4.917 至 54.873mV"), texts.join(" | "));
    assert.ok(!texts.some((text) => text.includes("-150  1372")), "the gapped range is not read");
    const brand = await page.$eval("#Label17", (e) => e.textContent);
    assert.equal(texts.filter((text) => text === brand).length, 1, texts.join(" | "));
    await closePage(opened);
  });

  // A browser that leaves the focus on the page when a dialog closes (the platform's own
  // restoring put out of the way): the notice gives it back to the box.
  test("after the notice the focus is given back, also where the browser does not", async () => {
    const opened = await openPage(kDesktop, {
      prepare: () => {
        const close = HTMLDialogElement.prototype.close;
        HTMLDialogElement.prototype.close = function (...args) {
          close.apply(this, args);
          document.activeElement?.blur();
        };
      },
    });
    const { page } = opened;
    await ready(page);
    await enter(page, "Text3", "9999");
    await page.waitForSelector("#Notice[open]");
    await page.click("#NoticeOk");
    await page.waitForFunction(() => !document.getElementById("Notice").open);
    await page.waitForFunction(() => document.activeElement.id === "Text3", { timeout: 2000 });
    await closePage(opened);
  });
});

// --- History and what a reload keeps ---

describe("history and reload", () => {
  const shownView = (page) => page.evaluate(() =>
    document.getElementById("TableView").hidden ? "form" : "table");

  test("Back from the table view returns to the converter, Forward to the table", async () => {
    const opened = await openPage(kDesktop);
    const { page } = opened;
    await ready(page);
    await page.evaluate(() => { window.__same = true; });
    await page.click("#ShowTable");
    assert.equal(await shownView(page), "table");
    await page.goBack();
    assert.equal(await shownView(page), "form");
    await page.goForward();
    assert.equal(await shownView(page), "table");
    await page.click("#ShowForm");
    assert.equal(await shownView(page), "form");
    assert.equal(await page.evaluate(() => window.__same), true, "the same page throughout");
    await closePage(opened);
  });

  test("a reload keeps the chosen types and the view", async () => {
    const opened = await openPage(kDesktop);
    const { page } = opened;
    await ready(page);
    await choose(page, "S");
    await page.click("#Option5");
    await page.reload();
    await ready(page);
    const kept = () => page.evaluate(() => ({
      combo: document.getElementById("Combo1").value,
      letter: document.getElementById("Label18").textContent,
      checked: document.querySelector("input[type=radio]:checked").id,
    }));
    assert.deepEqual(await kept(), { combo: "S", letter: "S", checked: "Option5" });
    await enter(page, "Text1", "100");
    assert.equal(await value(page, "Text2"), "0.645");

    await page.click("#ShowTable");
    await page.reload();
    await ready(page);
    assert.equal(await shownView(page), "table");
    await page.goBack();
    assert.equal(await shownView(page), "form");
    assert.deepEqual(await kept(), { combo: "S", letter: "S", checked: "Option5" });
    await closePage(opened);
  });

  test("a storage that throws keeps nothing and breaks nothing", async () => {
    const opened = await openPage(kDesktop, {
      prepare: () => {
        Object.defineProperty(window, "localStorage", {
          get() { throw new DOMException("refused", "SecurityError"); },
        });
      },
    });
    const { page } = opened;
    await ready(page);
    await choose(page, "K");
    await enter(page, "Text1", "100");
    assert.equal(await value(page, "Text2"), "4.095");
    await page.click("#ShowTable");
    // The page opened again at its own address: its fragment holds the state the user made,
    // which is the address's, not the device's.
    await page.goto(pageUrl);
    await ready(page);
    assert.equal(await page.$eval("#Combo1", (c) => c.selectedIndex), -1);
    assert.equal(await shownView(page), "form");
    await closePage(opened);
  });
});

// --- A browser that cannot run the page ---

describe("fallbacks", () => {
  // Every control left, and the text shown.
  const whatShows = (page) => page.evaluate(() => ({
    controls: [...document.querySelectorAll("button, input, select, a")]
      .filter((e) => e.checkVisibility({ visibilityProperty: true })).map((e) => e.id),
    text: document.body.innerText.trim(),
  }));

  for (const lacking of ["WebAssembly", "DecompressionStream"]) {
    test(`without ${lacking}: one sentence naming it and the browsers that work, no control`, async () => {
      const opened = await openPage(kPhone, { prepare: new Function(`delete window.${lacking};`) });
      const { page } = opened;
      await page.waitForSelector("#Failure:not([hidden])");
      const shows = await whatShows(page);
      assert.deepEqual(shows.controls, []);
      assert.equal(shows.text, `此浏览器缺少 ${lacking}，无法换算；` +
        "请用 Chrome 或 Edge 80、Firefox 113、Safari 16.4 或更新的版本打开本页。");
      assert.deepEqual(await page.evaluate(layoutFacts).then((f) => f.problems), []);
      await closePage(opened);
    });
  }

  test("without JavaScript: the sentence alone", async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setJavaScriptEnabled(false);
    await page.setViewport(kPhone);
    await page.goto(pageUrl);
    const shows = await whatShows(page);
    assert.deepEqual(shows.controls, []);
    assert.equal(shows.text, "本页的换算要用 JavaScript，而此浏览器未启用它：" +
      "请在浏览器设置中启用 JavaScript，或用新版 Chrome、Edge、Firefox、Safari 打开本页。");
    await context.close();
  });
});
