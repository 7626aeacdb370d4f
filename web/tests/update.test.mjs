// The installed app: what its manifest tells the install dialog, and its updates, in Debian's
// Chromium, the site served on 127.0.0.1 by the test: a new build put on the server is shown at
// the next opening after one that lasted only a moment, and a page left open meanwhile is never
// reloaded.
//
//   FENDU_SITE=build/web/site FENDU_PAGE=build/web/fendu.html \
//   FENDU_SITE_ICON="a.png|b.png" node --test update.test.mjs
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { decodePng } from "../png.mjs";
import { serve } from "../serve.mjs";
import { largestPng, readSource, siteFiles, writeSite } from "../site.mjs";
import { launch } from "./browser.mjs";

const sitePath = resolve(process.env.FENDU_SITE ?? "build/web/site");
const pagePath = resolve(process.env.FENDU_PAGE ?? "build/web/fendu.html");
const iconPaths = (process.env.FENDU_SITE_ICON ?? "").split("|").filter(Boolean);

const scratch = mkdtempSync(join(tmpdir(), "fendu-update-test-"));
let browser;
let served;
before(async () => {
  cpSync(sitePath, join(scratch, "fendu"), { recursive: true });
  served = await serve(scratch);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  served?.server.close();
  rmSync(scratch, { recursive: true, force: true });
});

// The site made anew from the page marked: another build.
function rebuild(mark) {
  const page = readFileSync(pagePath, "utf8")
    .replace(/(<meta name="generator" content="[^"]*)"/, `$1 ${mark}"`);
  writeSite(join(scratch, "fendu"), siteFiles({ page, icon: largestPng(iconPaths),
    register: readSource("register.js"), worker: readSource("sw.js") }));
}

test("the manifest describes the app and shows it, wide and narrow", () => {
  const manifest = JSON.parse(readFileSync(join(sitePath, "manifest.webmanifest"), "utf8"));
  assert.match(manifest.description, /^热电偶.*热电阻.*离线可用。$/);
  assert.deepEqual(manifest.screenshots.map((s) => s.form_factor), ["wide", "narrow"]);
  for (const { src, sizes, type, label } of manifest.screenshots) {
    const { width, height } = decodePng(readFileSync(join(sitePath, src)), src);
    assert.equal(`${width}x${height}`, sizes, src);
    assert.equal(type, "image/png");
    assert.match(label, /4\.095 mV/);
  }
});

const generator = (page) => page.$eval('meta[name="generator"]', (meta) => meta.content);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

test("a new build shows at the opening after a brief one; an open page stays as it is", async () => {
  const address = `${served.url}fendu/`;
  const problems = [];
  const open = async (until) => {
    const page = await browser.newPage();
    page.on("pageerror", (error) => problems.push(error.message));
    await page.goto(address, { waitUntil: until });
    return page;
  };
  const first = await open("load");
  await first.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  const original = await generator(first);

  await first.close();
  rebuild("rebuilt");
  // Opened and closed at once, as a glance at the app is.
  const glance = async () => {
    const page = await open("domcontentloaded");
    const shown = await generator(page);
    await page.close();
    await pause(3000);
    return shown;
  };
  assert.equal(await glance(), original, "the opening that finds the build shows the kept one");
  const next = await open("load");
  assert.equal(await generator(next), `${original} rebuilt`);

  // Again, this page left open meanwhile: it stays as it is.
  await next.evaluate(() => { window.__same = true; });
  rebuild("again");
  await glance();
  const third = await open("load");
  assert.equal(await generator(third), `${original} again`);
  assert.deepEqual([await next.evaluate(() => window.__same), await generator(next)],
    [true, `${original} rebuilt`], "the page left open is not reloaded");
  await third.close();
  await next.close();
  assert.deepEqual(problems, []);
});
