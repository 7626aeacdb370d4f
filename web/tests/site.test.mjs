// The installable site build/web/site: its page, manifest and icons, and
// in Debian's Chromium, served on 127.0.0.1 by the test: installable, kept by its worker for use
// without a network, and replaced by a new build. Nothing is asked of any other host.
//
//   FENDU_SITE=build/web/site FENDU_PAGE=build/web/fendu.html \
//   FENDU_SITE_ICON="a.png|b.png" node --test site.test.mjs
//
// FENDU_SITE_ICON is the window's icon the site was made from (FENDU_MAKER_ICON), a |-list.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { crc32, deflateSync } from "node:zlib";
import { decodePng, encodePng, resize } from "../png.mjs";
import { serve } from "../serve.mjs";
import { kName, kShortName, largestPng, readSource, siteFiles, writeSite } from "../site.mjs";
import { launch } from "./browser.mjs";

const sitePath = resolve(process.env.FENDU_SITE ?? "build/web/site");
const pagePath = resolve(process.env.FENDU_PAGE ?? "build/web/fendu.html");
const iconPaths = (process.env.FENDU_SITE_ICON ?? "").split("|").filter(Boolean);
const siteFile = (name) => readFileSync(join(sitePath, name));

const scratch = mkdtempSync(join(tmpdir(), "fendu-site-test-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

describe("the site's files", () => {
  test("the page is the one-file page with the site's additions", () => {
    const page = readFileSync(pagePath, "utf8");
    const site = siteFile("index.html").toString("utf8");
    const policy = (html) => html.match(/"Content-Security-Policy" content="([^"]*)"/)[1];
    const directives = (html) => new Map(policy(html).split("; ").map((d) => [d.split(" ")[0], d]));
    const [alone, served] = [directives(page), directives(site)];
    assert.equal(served.get("manifest-src"), "manifest-src 'self'");
    assert.equal(served.get("worker-src"), "worker-src 'self'");
    assert.equal(served.get("img-src"), `${alone.get("img-src")} 'self'`);
    // The page's own sources as they stand (their hashes hold "+" and "/"), then one more hash.
    const script = alone.get("script-src");
    assert.ok(served.get("script-src").startsWith(`${script} `), served.get("script-src"));
    assert.match(served.get("script-src").slice(script.length), /^ 'sha256-[^']+'$/);
    for (const [name, directive] of alone) {
      if (!["img-src", "script-src"].includes(name)) assert.equal(served.get(name), directive);
    }
    assert.equal(served.size, alone.size + 2);
    // Without the additions, the page itself, byte for byte.
    const stripped = site
      .replace(policy(site), policy(page))
      .replace(/\n<link rel="apple-touch-icon"[^\n]*\n<meta name="theme-color"[^\n]*/, "")
      .replace(`<script>${readSource("register.js")}</script>\n`, "");
    assert.equal(stripped, page);
  });

  test("the manifest names the app, relative addresses and its icons", () => {
    const manifest = JSON.parse(siteFile("manifest.webmanifest"));
    assert.equal(manifest.name, "热电偶、热电阻分度表");
    assert.deepEqual([kName, kShortName], [manifest.name, "分度"]);
    assert.equal(manifest.short_name, "分度");
    assert.equal(manifest.lang, "zh-CN");
    assert.equal(manifest.display, "standalone");
    for (const key of ["id", "start_url", "scope"]) assert.equal(manifest[key], "./", key);
    assert.deepEqual(manifest.icons.map((i) => [i.sizes, i.purpose]),
      [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]]);
    for (const icon of manifest.icons) {
      assert.doesNotMatch(icon.src, /^\/|:/, "a relative address");
      const picture = decodePng(siteFile(icon.src), icon.src);
      assert.equal(`${picture.width}x${picture.height}`, icon.sizes, icon.src);
    }
  });

  // Each icon beside the window's icon sampled at its pixels' centres (premultiplied): a
  // resampler that shifted, mirrored, swapped channels or lost the transparency would differ.
  test("the icons are the window's icon", () => {
    assert.ok(iconPaths.length, "FENDU_SITE_ICON names the window's icon");
    const source = largestPng(iconPaths);
    const pixel = (picture, x, y) =>
      picture.pixels.subarray((y * picture.width + x) * 4, (y * picture.width + x) * 4 + 4);
    // The mean difference per channel between `picture` from (offset, offset) on and the source
    // sampled on a size x size grid (mirrored if asked), over the pixels the source covers wholly
    // if `opaque`.
    const difference = (picture, { size = picture.width, offset = 0, mirror = false,
      opaque = false } = {}) => {
      let sum = 0;
      let count = 0;
      for (let y = 0; y < size; ++y) {
        for (let x = 0; x < size; ++x) {
          const sx = Math.floor((((mirror ? size - 1 - x : x) + 0.5) * source.width) / size);
          const from = pixel(source, sx, Math.floor(((y + 0.5) * source.height) / size));
          const to = pixel(picture, x + offset, y + offset);
          if (opaque && from[3] < 255) continue;
          sum += Math.abs(to[3] - from[3]);
          for (let c = 0; c < 3; ++c) sum += Math.abs(to[c] * to[3] - from[c] * from[3]) / 255;
          count += 4;
        }
      }
      return sum / count;
    };
    for (const name of ["icon-192.png", "icon-512.png"]) {
      const picture = decodePng(siteFile(name), name);
      const shown = difference(picture);
      assert.ok(shown < 4, `${name} differs from the icon by ${shown}`);
      assert.ok(difference(picture, { mirror: true }) > 4 * shown, "the check tells pictures apart");
    }
    // A mask may cut any shape out of the maskable icon: it is opaque to its edges, and its middle
    // 80 % is the icon.
    const maskable = decodePng(siteFile("icon-maskable-512.png"));
    assert.ok(maskable.pixels.every((value, i) => i % 4 !== 3 || value === 255), "opaque");
    const middle = { size: 410, offset: 51, opaque: true };
    const shown = difference(maskable, middle);
    assert.ok(shown < 4, `the maskable icon's middle differs from the icon by ${shown}`);
    assert.ok(difference(maskable, { ...middle, mirror: true }) > 4 * shown);
  });
});

// --- The icons' PNG code, beside Chromium's decoder ---

// A PNG of random samples under each row filter in turn (any bytes are a valid filtered
// picture), with the chunks given; written here, not by png.mjs. With `key`, the first pixel's
// colour is the transparent key colour (tRNS) of a grey or RGB picture.
function randomPng({ colour, depth, width, height, chunks = [], interlace = 0, key = false,
  seed }) {
  let state = seed;
  const random = () => {
    state = (state * 1103515245 + 12345) >>> 0;
    return state >>> 24;
  };
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[colour];
  const rowBytes = (width * channels * depth) / 8;
  const raw = Buffer.alloc(height * (rowBytes + 1));
  for (let y = 0; y < height; ++y) {
    // Every filter in turn; palette indices as they stand, within the palette.
    raw[y * (rowBytes + 1)] = colour === 3 ? 0 : y % 5;
    for (let x = 0; x < rowBytes; ++x) {
      raw[y * (rowBytes + 1) + 1 + x] = colour === 3 ? random() % 5 : random();
    }
  }
  if (key) {
    raw[0] = 0; // the first row unfiltered: its bytes are the samples
    const sampleBytes = depth / 8;
    const first = [...raw.subarray(1, 1 + channels * sampleBytes)];
    const body = [];
    for (let c = 0; c < channels; ++c) {
      body.push(...(depth === 16 ? first.slice(2 * c, 2 * c + 2) : [0, first[c]]));
    }
    chunks = [...chunks, ["tRNS", body]];
  }
  const chunk = (type, body) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([Buffer.from(type, "latin1"), body])));
    return Buffer.concat([length, Buffer.from(type, "latin1"), body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([depth, colour, 0, 0, interlace], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header), ...chunks.map(([type, body]) => chunk(type, Buffer.from(body))),
    chunk("IDAT", deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]);
}

describe("the icons' PNG code", () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
  });

  const palette = ["PLTE", [255, 0, 0, 0, 255, 0, 0, 0, 255, 250, 250, 250, 9, 99, 199]];
  const kPictures = [
    ["RGBA, 8 bits", { colour: 6, depth: 8 }],
    ["RGBA, 16 bits", { colour: 6, depth: 16 }],
    ["RGB, 8 bits", { colour: 2, depth: 8 }],
    ["RGB, 8 bits, a transparent key colour", { colour: 2, depth: 8, key: true }],
    ["RGB, 16 bits, a transparent key colour", { colour: 2, depth: 16, key: true }],
    ["grey, 8 bits, a transparent key grey", { colour: 0, depth: 8, key: true }],
    ["grey, 16 bits", { colour: 0, depth: 16 }],
    ["grey and alpha, 8 bits", { colour: 4, depth: 8 }],
    ["palette", { colour: 3, depth: 8, chunks: [palette] }],
    ["palette with alpha", { colour: 3, depth: 8, chunks: [palette, ["tRNS", [0, 128, 255, 7]]] }],
  ];
  for (const [name, settings] of kPictures) {
    test(`decodes ${name} as Chromium does`, async () => {
      const png = randomPng({ width: 13, height: 7, seed: 1, ...settings });
      const mine = decodePng(png);
      const page = await browser.newPage();
      const theirs = await page.evaluate(async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
          { colorSpaceConversion: "none", premultiplyAlpha: "none" });
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
        return [bitmap.width, bitmap.height, Array.from(data)];
      }, png.toString("base64"));
      await page.close();
      assert.deepEqual([mine.width, mine.height], theirs.slice(0, 2));
      // The canvas keeps colours premultiplied, and 16-bit samples may round either way: the
      // premultiplied colours and the alpha agree within one step.
      const pixels = theirs[2];
      for (let i = 0; i < pixels.length; i += 4) {
        const [a, b] = [mine.pixels[i + 3], pixels[i + 3]];
        const where =
          `pixel ${i / 4}: ${[...mine.pixels.subarray(i, i + 4)]} against ${pixels.slice(i, i + 4)}`;
        assert.ok(Math.abs(a - b) <= 1, where);
        for (let c = 0; c < 3; ++c) {
          assert.ok(Math.abs(mine.pixels[i + c] * a - pixels[i + c] * b) / 255 <= 1.5, where);
        }
      }
      if (settings.key) assert.equal(mine.pixels[3], 0, "the key colour is transparent");
    });
  }

  test("refuses what it does not read, and damage", () => {
    const good = randomPng({ colour: 6, depth: 8, width: 3, height: 3, seed: 2 });
    const damaged = Buffer.from(good);
    damaged[40] ^= 1;
    const kRefused = [
      [Buffer.from("GIF89a"), /not a PNG/],
      [damaged, /fails its CRC/],
      [good.subarray(0, 40), /truncated/],
      [randomPng({ colour: 6, depth: 8, width: 3, height: 3, interlace: 1, seed: 2 }),
        /interlaced/],
      [randomPng({ colour: 0, depth: 4, width: 4, height: 3, seed: 2 }), /4-bit samples/],
      [randomPng({ colour: 3, depth: 8, width: 3, height: 3, seed: 2 }), /palette/],
    ];
    for (const [bytes, why] of kRefused) assert.throws(() => decodePng(bytes, "x.png"), why);
  });

  test("writes what it reads", () => {
    const picture = decodePng(randomPng({ colour: 6, depth: 8, width: 9, height: 5, seed: 3 }));
    assert.deepEqual(decodePng(encodePng(picture)), picture);
  });
});

// --- In Chromium ---

// The K row of 100 degrees, as the window gives it.
async function kAt100(page) {
  await page.focus("#Combo1");
  await page.select("#Combo1", "K");
  await page.click("#Text1");
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.type("100");
  return page.$eval("#Text2", (box) => box.value);
}

const started = (page) =>
  page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));
const generator = (page) => page.$eval('meta[name="generator"]', (meta) => meta.content);
// The digests of the builds the worker keeps.
const keptBuilds = (page) =>
  page.evaluate(async () => (await caches.keys()).map((name) => name.split(" ").pop()));

// The site made anew from a changed page: another build, with another digest.
function rebuild(root, mark, only) {
  const page = readFileSync(pagePath, "utf8")
    .replace(/(<meta name="generator" content="[^"]*)"/, `$1 ${mark}"`);
  const files = siteFiles({ page, icon: largestPng(iconPaths), register: readSource("register.js"),
    worker: readSource("sw.js") });
  writeSite(root, only ? { [only]: files[only] } : files);
  return JSON.parse(files["sw.js"].toString("utf8").match(/const kBuild = (\{.*\});/)[1]).digest;
}

// The site is served below a path of its own, as it may be on any host.
describe("in Chromium", () => {
  let browser;
  let served;
  let root;
  let address;
  const asked = [];
  before(async () => {
    root = join(scratch, "host", "fendu");
    cpSync(sitePath, root, { recursive: true });
    served = await serve(join(scratch, "host"));
    address = `${served.url}fendu/`;
    served.server.on("request", (request) => asked.push(request.url));
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    served?.server.close();
  });

  const stop = () => {
    served.server.close();
    served.server.closeAllConnections();
  };
  const restart = () =>
    new Promise((done) => served.server.listen(new URL(served.url).port, "127.0.0.1", done));

  test("opened from disk, the site's page asks for nothing", async () => {
    const page = await browser.newPage();
    const url = pathToFileURL(join(sitePath, "index.html")).href;
    const requests = [];
    const problems = [];
    await page.setRequestInterception(true);
    page.on("request", (r) => {
      if (r.url() === url || r.url().startsWith("data:")) return r.continue();
      requests.push(r.url());
      return r.abort();
    });
    page.on("console", (m) => ["error", "warn"].includes(m.type()) && problems.push(m.text()));
    page.on("pageerror", (error) => problems.push(error.message));
    await page.goto(url);
    await started(page);
    assert.equal(await kAt100(page), "4.095");
    await new Promise((r) => setTimeout(r, 300)); // past the load handler's registration
    assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    assert.equal(await page.$('link[rel="manifest"]'), null);
    assert.deepEqual([requests, problems], [[], []]);
    await page.close();
  });

  test("installs, works offline after one visit, and a new build replaces the old", async () => {
    const page = await browser.newPage();
    const origin = new URL(served.url).origin;
    const elsewhere = [];
    const problems = [];
    page.on("request", (r) => {
      const url = r.url();
      if (!url.startsWith(`${origin}/`) && !url.startsWith("data:")) elsewhere.push(url);
    });
    page.on("console", (m) => m.type() === "error" && problems.push(m.text()));
    page.on("pageerror", (error) => problems.push(error.message));
    await page.evaluateOnNewDocument(() => {
      document.addEventListener("securitypolicyviolation", (event) => {
        console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI}`);
      });
    });
    await page.goto(address);
    await started(page);
    const original = await generator(page);

    // Kept: the worker controls the page and holds this build.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
      { timeout: 10000 });
    const firstBuild = await keptBuilds(page);
    assert.equal(firstBuild.length, 1);
    assert.match(readFileSync(join(root, "sw.js"), "utf8"),
      new RegExp(`"digest":"${firstBuild[0]}"`));
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const { url: manifestUrl, errors } = await session.send("Page.getAppManifest");
    assert.deepEqual([manifestUrl, errors], [`${address}manifest.webmanifest`, []]);

    // Offline: the server is gone, the page opens from the worker's copy and converts.
    stop();
    let response = await page.reload();
    assert.ok(response.fromServiceWorker(), "the page came from the worker");
    await started(page);
    assert.equal(await kAt100(page), "4.095");
    assert.equal(await generator(page), original);

    // A new build is served: the next opening still shows the kept one while the new worker
    // installs; once it has taken over, only the new build is kept and the page is the new one.
    await restart();
    const secondBuild = rebuild(root, "rebuilt");
    await page.reload();
    await started(page);
    await page.waitForFunction(async (digest) => {
      const names = await caches.keys();
      return names.length === 1 && names[0].endsWith(` ${digest}`);
    }, { timeout: 10000 }, secondBuild);
    response = await page.reload();
    assert.ok(response.fromServiceWorker());
    await started(page);
    assert.equal(await generator(page), `${original} rebuilt`);
    assert.equal(await kAt100(page), "4.095");

    // A worker of a third build beside the second build's page (a copy half done) does not
    // install: the second build stays kept and served.
    rebuild(root, "half copied", "sw.js");
    const state = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing ?? registration.waiting;
      if (!worker) return "none";
      if (worker.state === "redundant") return worker.state;
      return new Promise((done) => worker.addEventListener("statechange", () => {
        if (worker.state === "redundant" || worker.state === "activated") done(worker.state);
      }));
    });
    assert.equal(state, "redundant");
    assert.deepEqual(await keptBuilds(page), [secondBuild]);
    stop();
    await page.reload();
    await started(page);
    assert.equal(await generator(page), `${original} rebuilt`);

    await page.close();
    assert.deepEqual(elsewhere, [], "requests beyond the site");
    assert.deepEqual(problems, [], "the page logged errors");
    const kSiteFiles = ["", "index.html", "manifest.webmanifest", "sw.js", "icon-192.png",
      "icon-512.png", "icon-maskable-512.png", "screenshot-wide.png", "screenshot-narrow.png"]
      .map((name) => `/fendu/${name}`);
    assert.deepEqual([...new Set(asked)].filter((path) => !kSiteFiles.includes(path)), [],
      "the server was asked for more than the site's files");
  });
});

// Two sites under two paths of one host, as two tools of one intranet server: each worker keeps
// and answers from its own site's caches, and a new build of one leaves the other's kept.
describe("two sites on one host", () => {
  let browser;
  let served;
  const builds = {};
  before(async () => {
    const host = join(scratch, "two");
    // The same build on both: the caches are still two.
    for (const name of ["a", "b"]) {
      cpSync(sitePath, join(host, name), { recursive: true });
      builds[name] = siteFile("sw.js").toString("utf8").match(/"digest":"(\w+)"/)[1];
    }
    served = await serve(host);
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    served?.server.close();
  });

  // The caches of the origin, as "scope digest" each.
  const kept = (page) => page.evaluate(async () =>
    (await caches.keys()).map((name) => name.split(" ").slice(1).join(" ")).sort());
  const open = async (page, name) => {
    const response = await page.goto(`${served.url}${name}/`);
    await started(page);
    return response;
  };

  test("each keeps its own caches, and a new build of one leaves the other's", async () => {
    const page = await browser.newPage();
    const scope = (name) => `${served.url}${name}/`;
    for (const name of ["a", "b"]) {
      await open(page, name);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
        { timeout: 10000 });
    }
    assert.deepEqual(await kept(page), [`${scope("a")} ${builds.a}`, `${scope("b")} ${builds.b}`]);

    const next = rebuild(join(scratch, "two", "b"), "site b, rebuilt");
    await open(page, "b");
    await page.waitForFunction(async (digest) =>
      (await caches.keys()).some((name) => name.endsWith(` ${digest}`)),
    { timeout: 10000 }, next);
    await page.waitForFunction(async () => (await caches.keys()).length === 2, { timeout: 10000 });
    assert.deepEqual(await kept(page), [`${scope("a")} ${builds.a}`, `${scope("b")} ${next}`]);

    // Without the server each opens from its own copy.
    served.server.close();
    served.server.closeAllConnections();
    const original = readFileSync(pagePath, "utf8").match(/name="generator" content="([^"]*)"/)[1];
    for (const [name, shown] of [["a", original], ["b", `${original} site b, rebuilt`]]) {
      const response = await open(page, name);
      assert.ok(response.fromServiceWorker(), name);
      assert.equal(await generator(page), shown);
      assert.equal(await kAt100(page), "4.095");
    }
    await page.close();
  });
});
