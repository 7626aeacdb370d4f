// The page build/web/fendu.html in Debian's Chromium, opened from disk: the scenarios of
// scenarios.mjs, the layouts of a desktop and of a phone, that the page makes no request and
// logs no error, and when the tables' module and the views' script come (the table view has
// table.test.mjs).
//
//   FENDU_PAGE=build/web/fendu.html node --test page.test.mjs
//
// Screenshots go to FENDU_SCREENSHOTS, if set.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { gunzipSync } from "node:zlib";
import { decodeInlined } from "../page/core.mjs";
import { launch } from "./browser.mjs";
import { kScenarios } from "./scenarios.mjs";

const pagePath = resolve(process.env.FENDU_PAGE ?? "build/web/fendu.html");
const pageUrl = pathToFileURL(pagePath).href;

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// A fresh page, opened from disk with every request watched: the page itself and data:
// addresses (its pictures) are let through, anything else is refused and recorded. Console
// errors, uncaught exceptions and policy violations are recorded too.
// Each page in a context of its own: nothing the page keeps on the device reaches the next test.
async function openPage(viewport = { width: 800, height: 600 }) {
  const page = await (await browser.createBrowserContext()).newPage();
  const problems = [];
  const requests = [];
  await page.setViewport(viewport);
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const url = request.url();
    if (url === pageUrl || url.startsWith("data:")) {
      request.continue();
    } else {
      requests.push(url);
      request.abort();
    }
  });
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`exception: ${error.message}`));
  await page.evaluateOnNewDocument(() => {
    document.addEventListener("securitypolicyviolation", (event) => {
      console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  await page.goto(pageUrl);
  await page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));
  return { page, problems, requests };
}

async function closePage({ page, problems, requests }) {
  await page.browserContext().close();
  assert.deepEqual(requests, [], "the page made requests");
  assert.deepEqual(problems, [], "the page logged errors");
}

// --- Steps ---

async function focusBox(page, id) {
  await page.click(`#${id}`);
  assert.equal(await page.evaluate(() => document.activeElement.id), id);
}

async function selectAll(page) {
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
}

const kSteps = {
  async choose(page, letter) {
    await page.focus("#Combo1");
    await page.select("#Combo1", letter);
  },
  async enter(page, id, text) {
    await focusBox(page, id);
    await selectAll(page);
    await page.keyboard.type(text);
  },
  async type(page, id, text) {
    await focusBox(page, id);
    await page.keyboard.press("End");
    await page.keyboard.type(text);
  },
  // The box's whole text replaced in one change, as a paste does.
  async paste(page, id, text) {
    await focusBox(page, id);
    await selectAll(page);
    await page.evaluate((pasted) => document.execCommand("insertText", false, pasted), text);
  },
  // The box's last character selected and typed again.
  async retype(page, id) {
    await focusBox(page, id);
    const last = await page.$eval(`#${id}`, (box) => {
      box.setSelectionRange(box.value.length - 1, box.value.length);
      return box.value.slice(-1);
    });
    await page.keyboard.type(last);
  },
  async clear(page, id) {
    await focusBox(page, id);
    await selectAll(page);
    await page.keyboard.press("Backspace");
  },
  async click(page, id) {
    await page.click(`#${id}`);
  },
  async ok(page) {
    await page.click("#NoticeOk");
  },
  async escape(page) {
    await page.keyboard.press("Escape");
  },
  async expect(page, expected) {
    // The live region speaks once the typing pauses.
    if (expected.announced !== undefined) {
      await page.waitForFunction((text) => document.getElementById("Announcer").textContent === text,
        { timeout: 3000 }, expected.announced).catch(() => {});
    }
    const shown = await page.evaluate(() => {
      const dialog = document.getElementById("Notice");
      const combo = document.getElementById("Combo1");
      const byId = {};
      for (const element of document.querySelectorAll("input[type=text], span, p")) {
        if (element.id) byId[element.id] = element.tagName === "INPUT" ? element.value : element.textContent;
      }
      return {
        ...byId,
        notice: dialog.open ? document.getElementById("NoticeMessage").textContent : null,
        focus: document.activeElement?.id ?? null,
        checked: document.querySelector("input[type=radio]:checked")?.id ?? null,
        combo: combo.selectedIndex < 0 ? "" : combo.options[combo.selectedIndex].text,
        hidden: [...document.querySelectorAll(".tilde")].filter((t) => t.hidden).map((t) => t.id),
        announced: document.getElementById("Announcer").textContent,
      };
    });
    for (const [key, value] of Object.entries(expected)) {
      assert.deepEqual(shown[key], value, `${key}`);
    }
  },
};

describe("the window's behaviour", () => {
  for (const scenario of kScenarios) {
    test(scenario.name, async () => {
      const opened = await openPage();
      for (const [index, [verb, ...args]] of scenario.steps.entries()) {
        try {
          await kSteps[verb](opened.page, ...args);
        } catch (error) {
          error.message = `step ${index + 1} ${JSON.stringify([verb, ...args])}: ${error.message}`;
          throw error;
        }
      }
      await closePage(opened);
    });
  }
});

// --- Layout, accessibility, the file itself ---

// The controls a user works with, and the captions beside them.
const kControlSelector = "select, input, button:not([hidden]), #Label19, .option, .entry label, .entry span";

async function layoutProblems(page) {
  return page.evaluate((selector) => {
    const width = document.documentElement.clientWidth;
    const boxes = [...document.querySelectorAll(`#Form1 ${selector}, .views ${selector}`)]
      .filter((e) => e.getClientRects().length > 0 && !e.closest(".option, [hidden]")?.matches("[hidden]"))
      .filter((e) => !(e.matches("input[type=radio]")))
      .map((e) => ({ id: e.id || e.htmlFor || e.textContent, rect: e.getBoundingClientRect() }));
    const problems = [];
    for (const { id, rect } of boxes) {
      if (rect.left < 0 || rect.right > width + 0.5) problems.push(`${id} leaves the viewport`);
    }
    // The window's own design lets a caption touch its box by a pixel.
    const overlap = (a, b) =>
      Math.min(a.right, b.right) - Math.max(a.left, b.left) > 2 &&
      Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 2;
    for (let i = 0; i < boxes.length; ++i) {
      for (let j = i + 1; j < boxes.length; ++j) {
        if (overlap(boxes[i].rect, boxes[j].rect)) problems.push(`${boxes[i].id} overlaps ${boxes[j].id}`);
      }
    }
    return problems;
  }, kControlSelector);
}

describe("layout and accessibility", () => {
  for (const [name, viewport] of [
    ["desktop", { width: 1024, height: 768 }],
    ["phone", { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 }],
  ]) {
    test(`${name}: no control overlaps another or leaves the viewport`, async () => {
      const opened = await openPage(viewport);
      const { page } = opened;
      assert.deepEqual(await layoutProblems(page), []);
      const form = await page.$eval("#Form1", (f) => f.getBoundingClientRect().toJSON());
      if (name === "desktop") {
        assert.deepEqual([form.width, form.height], [568, 325], "the window's size");
      } else {
        const heights = await page.$$eval("#Form1 input[type=text], #Form1 select",
          (inputs) => inputs.map((i) => [i.id, i.getBoundingClientRect().height]));
        for (const [id, height] of heights) assert.ok(height >= 44, `${id} is ${height} px high`);
        assert.ok(form.width <= 390, "one column within the phone's width");
      }
      if (process.env.FENDU_SCREENSHOTS) {
        mkdirSync(process.env.FENDU_SCREENSHOTS, { recursive: true });
        await page.screenshot({ path: join(process.env.FENDU_SCREENSHOTS, `${name}.png`), fullPage: true });
      }
      await closePage(opened);
    });
  }

  test("every input labelled, a real radio group and list, a polite live region", async () => {
    const opened = await openPage();
    const facts = await opened.page.evaluate(() => ({
      lang: document.documentElement.lang,
      unlabelled: [...document.querySelectorAll("input, select")]
        .filter((e) => e.labels.length === 0 && !e.getAttribute("aria-label")).map((e) => e.id),
      boxes: [...document.querySelectorAll("#Form1 input[type=text]")].map((e) => [e.id, e.inputMode]),
      radios: [...document.querySelectorAll("[role=radiogroup] input[type=radio]")].map((e) => e.name),
      combo: document.getElementById("Combo1").tagName,
      live: document.querySelector("body > [aria-live=polite]")?.id,
      dialog: document.getElementById("Notice").tagName,
    }));
    assert.deepEqual(facts, {
      lang: "zh-CN",
      unlabelled: [],
      boxes: [["Text1", "decimal"], ["Text2", "decimal"], ["Text3", "decimal"], ["Text4", "decimal"]],
      radios: Array(11).fill("rtd"),
      combo: "SELECT",
      live: "Announcer",
      dialog: "DIALOG",
    });
    await closePage(opened);
  });

  test("Tab goes the window's way: the list, the four boxes, the radio group, the link", async () => {
    const opened = await openPage();
    const { page } = opened;
    const order = [await page.evaluate(() => document.activeElement.id)];
    for (let i = 0; i < 7; ++i) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order,
      ["Combo1", "Text1", "Text2", "Text3", "Text4", "Option2", "Label19", "ShowTable"]);
    await closePage(opened);
  });

  test("the notice keeps the focus until it is closed", async () => {
    const opened = await openPage();
    const { page } = opened;
    await kSteps.type(page, "Text1", "1");
    for (let i = 0; i < 3; ++i) await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "NoticeOk");
    await page.keyboard.press("Enter");
    assert.equal(await page.evaluate(() => document.activeElement.id), "Text1");
    await closePage(opened);
  });

  test("the policy refuses every fetch, even of a data: address", async () => {
    const { page } = await openPage();
    const fetched = await page.evaluate(() => fetch("data:,x").then(() => "fetched", () => "refused"));
    assert.equal(fetched, "refused");
    await page.close();
  });
});

test("the inlined modules import nothing and export the small ABI only", async () => {
  const html = readFileSync(pagePath, "utf8");
  const inlined = (id) => {
    const pattern = new RegExp(`<script type="application/wasm\\+gzip;base85" id="${id}">([^<]*)<`);
    return new WebAssembly.Module(gunzipSync(decodeInlined(html.match(pattern)[1])));
  };
  for (const [id, names] of [
    ["Core", ["_initialize", "fendu_input", "fendu_output", "fendu_window", "fendu_window_names", "memory"]],
    ["TableCore", ["_initialize", "fendu_file_get", "fendu_file_put", "fendu_input", "fendu_output",
      "fendu_record_fields", "fendu_table", "fendu_table_classes", "fendu_table_json", "memory"]],
  ]) {
    const module = inlined(id);
    assert.deepEqual(WebAssembly.Module.imports(module), [], id);
    assert.deepEqual(WebAssembly.Module.exports(module).map((e) => e.name).sort(), names, id);
  }
});

// The page opened with every WebAssembly.compile it makes recorded, and the second one (the
// tables' module) held until the test lets it go; the number of modules compiled when the form
// was shown is recorded too.
async function openWithTablesHeld() {
  const page = await (await browser.createBrowserContext()).newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(`exception: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  await page.evaluateOnNewDocument(() => {
    const compile = WebAssembly.compile.bind(WebAssembly);
    const held = new Promise((resolve) => {
      window.releaseTables = resolve;
    });
    window.compiled = [];
    WebAssembly.compile = async (bytes) => {
      window.compiled.push(bytes.byteLength);
      if (window.compiled.length > 1) await held;
      return compile(bytes);
    };
    new MutationObserver((_, observer) => {
      const form = document.getElementById("Form1");
      if (form && !form.classList.contains("loading")) {
        window.compiledAtShow = window.compiled.length;
        observer.disconnect();
      }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ["class"] });
  });
  await page.goto(pageUrl);
  await page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));
  return { page, problems };
}

describe("the tables' module", () => {
  test("is not compiled before the converter shows, and is in idle time after", async () => {
    const { page, problems } = await openWithTablesHeld();
    assert.equal(await page.evaluate(() => window.compiledAtShow), 1);
    await page.waitForFunction(() => window.compiled.length === 2);
    const [windowBytes, tableBytes] = await page.evaluate(() => window.compiled);
    assert.ok(windowBytes < tableBytes / 2, `${windowBytes} and ${tableBytes} bytes`);
    await page.evaluate(() => window.releaseTables());
    assert.deepEqual(problems, []);
    await page.close();
  });

  test("a table view opened before it is there says it loads, then shows the table", async () => {
    const { page, problems } = await openWithTablesHeld();
    await page.click("#ShowTable");
    const loading = await page.evaluate(() => ({
      form: document.getElementById("Form1").hidden,
      view: document.getElementById("TableView").hidden,
      busy: document.getElementById("TableView").getAttribute("aria-busy"),
      message: document.getElementById("TableMessage").hidden ? "" :
        document.getElementById("TableMessage").textContent,
      back: document.getElementById("ShowForm").hidden,
    }));
    assert.deepEqual(loading, { form: true, view: false, busy: "true", message: "正在载入分度表……", back: false });
    await page.evaluate(() => window.releaseTables());
    await page.waitForFunction(() => document.querySelector("#TableSections th[scope=row]") !== null);
    const shown = await page.evaluate(() => ({
      busy: document.getElementById("TableView").getAttribute("aria-busy"),
      message: document.getElementById("TableMessage").hidden,
      type: document.getElementById("TableType").value,
      classes: document.getElementById("TableTolerance").options.length,
    }));
    // Pt100, selected at the start, and its seven classes (and none) from the tables' module.
    assert.deepEqual(shown, { busy: null, message: true, type: "Pt100", classes: 8 });
    // Back to the converter and into the view again: the same view, no second module.
    await page.click("#ShowForm");
    await page.waitForFunction(() => !document.getElementById("Form1").hidden);
    await page.click("#ShowTable");
    await page.waitForFunction(() => !document.getElementById("TableView").hidden);
    assert.equal(await page.evaluate(() => window.compiled.length), 2);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

// The views' script, style sheet and markup as the file holds them: gzip of the style sheet, a
// NUL, the script, a NUL before each piece of markup.
function heldViews() {
  const html = readFileSync(pagePath, "utf8");
  const text = html.match(/<script type="application\/x-views\+gzip;base85" id="Views">([^<]*)</)[1];
  const [style, script, ...markup] = gunzipSync(decodeInlined(text)).toString("utf8").split("\0");
  const policy = html.match(/"Content-Security-Policy" content="([^"]*)"/)[1];
  const directive = (name) => policy.split("; ").find((d) => d.startsWith(`${name} `)).split(" ").slice(1);
  return {
    html, style, script, markup, scriptSrc: directive("script-src"), styleSrc: directive("style-src"),
    pageScript: html.match(/<script type="module">([\s\S]*?)<\/script>/)[1],
    pageStyle: html.match(/<style>([\s\S]*?)<\/style>/)[1],
    // What the views' script hands back: every name its modules export.
    made: script.match(/^views\.made = \{ ([^}]*) \};$/m)[1].split(", "),
  };
}

const sha256 = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;

// The page opened with the views' script held: the text decompressed from the page that is no
// WebAssembly waits until the test lets it go, and is counted when asked for.
async function openWithViewsHeld(viewport = { width: 800, height: 600 }) {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport(viewport);
  const problems = [];
  page.on("pageerror", (error) => problems.push(`exception: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  await page.evaluateOnNewDocument(() => {
    const held = new Promise((resolve) => {
      window.releaseViews = resolve;
    });
    window.viewsAsked = 0;
    const arrayBuffer = Response.prototype.arrayBuffer;
    Response.prototype.arrayBuffer = async function () {
      const bytes = await arrayBuffer.call(this);
      if (new Uint8Array(bytes, 0, 4).join() !== "0,97,115,109") { // not "\0asm"
        window.viewsAsked += 1;
        await held;
      }
      return bytes;
    };
  });
  await page.goto(pageUrl);
  await page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));
  return { page, problems };
}

describe("the views' script", () => {
  test("holds the table and record views' code, style and controls, which the first paint lacks", () => {
    const views = heldViews();
    for (const name of ["TableView", "RecordView", "SensorPanel", "FitPanel", "TablePrint", "ModelTableSource"]) {
      assert.ok(views.made.includes(name), `the views' script makes ${name}: ${views.made.join(", ")}`);
    }
    for (const name of views.made) {
      const declared = new RegExp(`^(?:async )?(?:class|function|const|let) ${name.replace("$", "\\$")}\\b`, "m");
      assert.match(views.script, declared, name);
      assert.doesNotMatch(views.pageScript, declared, `the first paint's script declares ${name}`);
    }
    for (const rule of ["#TableView { max-width", "table.graduation", ".lab-panel {", "#RecordView { max-width"]) {
      assert.ok(views.style.includes(rule), rule);
      assert.ok(!views.pageStyle.includes(rule), `the first paint's style sheet holds ${rule}`);
    }
    // The views' controls: in the held markup, one piece for each empty template left in the page.
    for (const id of ["TableOptions", "TableScroll", "PrintRange", "RecordRows", "RecordText", "FitRowTemplate"]) {
      assert.equal(views.markup.filter((piece) => piece.includes(` id="${id}"`)).length, 1, id);
      assert.ok(!views.html.includes(` id="${id}"`), `the page holds ${id}`);
    }
    assert.equal(views.html.split("<template data-views></template>").length - 1, views.markup.length);
    // What the page's own script uses of the views stays in the page.
    for (const id of ["TableView", "TableMessage", "RecordView", "RecordHeading", "RecordMessage", "RecordBack"]) {
      assert.ok(views.html.includes(` id="${id}"`), id);
    }
    // Each allowed by its own hash, and nothing else let in.
    assert.ok(views.scriptSrc.includes(sha256(views.script)), "the views' script's hash");
    assert.ok(views.styleSrc.includes(sha256(views.style)), "the views' style sheet's hash");
    assert.deepEqual(views.scriptSrc.filter((s) => !s.startsWith("'sha256-")), ["'wasm-unsafe-eval'"]);
    assert.ok(views.styleSrc.every((s) => s.startsWith("'sha256-")), views.styleSrc.join(" "));
  });

  test("is not run before the converter shows, and is in idle time after", async () => {
    const { page, problems } = await openWithViewsHeld();
    const counts = () => page.evaluate(() => ({
      scripts: document.scripts.length, styles: document.querySelectorAll("style").length,
    }));
    const before = await counts();
    await page.waitForFunction(() => window.viewsAsked > 0);
    assert.deepEqual(await counts(), before, "held: nothing put in yet");
    await page.evaluate(() => window.releaseViews());
    await page.waitForFunction((n) => document.scripts.length === n + 1, {}, before.scripts);
    assert.deepEqual(await counts(), { scripts: before.scripts + 1, styles: before.styles + 1 });
    assert.equal(await page.evaluate(() => window.viewsAsked), 1, "decompressed once for both views");
    assert.deepEqual(problems, []);
    await page.browserContext().close();
  });

  // Each view opened before its script is in: the view shows that it loads, its controls away,
  // then the view as it always is.
  const kLoading = [
    { view: "TableView", button: "ShowTable", message: "TableMessage", text: "正在载入分度表……",
      controls: "TableOptions", shown: () => document.getElementById("TableType").value === "Pt100" &&
        document.querySelector("#TableSections th[scope=row]") !== null },
    { view: "RecordView", button: "ShowRecord", message: "RecordMessage", text: "正在载入检定记录……",
      controls: "RecordRows", shown: () => document.getElementById("RecordRows").children.length === 4 },
  ];
  for (const { view, button, message, text, controls, shown } of kLoading) {
    test(`the ${view} opened before it is there says it loads, then shows itself`, async () => {
      const { page, problems } = await openWithViewsHeld();
      await page.click(`#${button}`);
      const state = (ids) => page.evaluate(({ view, message, controls }) => {
        const $ = (id) => document.getElementById(id);
        return {
          form: $("Form1").hidden, view: $(view).hidden, busy: $(view).getAttribute("aria-busy"),
          message: $(message).hidden ? "" : $(message).textContent,
          controls: ($(controls)?.getClientRects().length ?? 0) > 0,
        };
      }, ids);
      const ids = { view, message, controls };
      assert.deepEqual(await state(ids), { form: true, view: false, busy: "true", message: text, controls: false });
      await page.evaluate(() => window.releaseViews());
      await page.waitForFunction(shown);
      assert.deepEqual(await state(ids), { form: true, view: false, busy: null, message: "", controls: true });
      assert.deepEqual(problems, []);
      await page.browserContext().close();
    });
  }
});
