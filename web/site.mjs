// Writes the installable site: the one-file page as index.html, with a web app manifest, icons
// made from the window's icon and a service worker that keeps the build for offline use. The
// page is the one-file page with three additions: the icon for iOS's home screen, the theme
// colour, and a short script that links the manifest and registers the worker when the page is
// served (site/register.js); its Content-Security-Policy also lets the manifest, the worker and
// the icons come from the site itself ('self'), and nothing else. Every address is relative, so
// the site works under any path of any host.
//
//   node site.mjs --page fendu.html --icon "A.png;B.png" --out site/
//
// --icon is the window's icon at one or more sizes; the largest PNG of them is drawn at 192 and
// 512 pixels, and once more on a square of its edge colour for masks (Android's round and squircle
// icons).
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, renameSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { decodePng, edgeColour, encodePng, onBackground, resize } from "./png.mjs";

const here = dirname(fileURLToPath(import.meta.url));

export const kName = "热电偶、热电阻分度表";
export const kShortName = "分度";
export const kDescription = "热电偶（S R B K N E J T）与热电阻（Pt10 … G53）的温度与热电势、阻值互算，" +
  "分度表、校准记录表与读数核对；数字与分度表一致，装上后离线可用。";
// The window's colour: the page's background while it starts.
const kWindowColour = "#efefef";

const sha256 = (bytes) => createHash("sha256").update(bytes).digest();
const scriptHash = (text) => `'sha256-${sha256(Buffer.from(text, "utf8")).toString("base64")}'`;

// The largest of the PNG pictures named.
export function largestPng(paths) {
  let best = null;
  for (const path of paths) {
    if (!/\.png$/i.test(path)) continue;
    const picture = decodePng(readFileSync(path), path);
    if (!best || picture.width * picture.height > best.width * best.height) best = picture;
  }
  if (!best) {
    throw new Error(`the site's icons are drawn from a PNG picture; --icon names none: ${paths.join(";")}`);
  }
  return best;
}

// The page with the site's additions (see above). Throws if the page lacks what it is to hold.
export function sitePage(page, register) {
  const csp = /(<meta http-equiv="Content-Security-Policy" content=")([^"]*)(">)/;
  const match = page.match(csp);
  if (!match) throw new Error("the page has no Content-Security-Policy");
  const directives = match[2].split(";").map((d) => d.trim()).filter(Boolean);
  const extend = (name, ...sources) => {
    const at = directives.findIndex((d) => d.split(/\s+/)[0] === name);
    if (at < 0) throw new Error(`the page's policy has no ${name}`);
    directives[at] += ` ${sources.join(" ")}`;
  };
  extend("script-src", scriptHash(register));
  extend("img-src", "'self'");
  directives.push("manifest-src 'self'", "worker-src 'self'");
  const head = [
    `<link rel="apple-touch-icon" href="icon-192.png">`,
    `<meta name="theme-color" content="${kWindowColour}">`,
  ].join("\n");
  const policy = `${match[1]}${directives.join("; ")}${match[3]}`;
  const withHead = page.replace(csp, () => `${policy}\n${head}`);
  const end = withHead.lastIndexOf("</body>");
  if (end < 0) throw new Error("the page has no </body>");
  return `${withHead.slice(0, end)}<script>${register}</script>\n${withHead.slice(end)}`;
}

export function manifest() {
  return {
    name: kName,
    short_name: kShortName,
    lang: "zh-CN",
    dir: "ltr",
    id: "./",
    start_url: "./",
    scope: "./",
    display: "standalone",
    background_color: kWindowColour,
    theme_color: kWindowColour,
    description: kDescription,
    screenshots: screenshotEntries(),
    icons: [
      { src: "icon-192.png", sizes: "192x192", type: "image/png", purpose: "any" },
      { src: "icon-512.png", sizes: "512x512", type: "image/png", purpose: "any" },
      { src: "icon-maskable-512.png", sizes: "512x512", type: "image/png", purpose: "maskable" },
    ],
  };
}

// The install dialog's pictures of the page, kept in site/ (screenshots.mjs takes them anew).
export const kScreenshots = [
  { src: "screenshot-wide.png", sizes: "1280x720", form_factor: "wide",
    viewport: { width: 1280, height: 720 } },
  { src: "screenshot-narrow.png", sizes: "390x844", form_factor: "narrow",
    viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } },
];

// The pictures as the manifest names
// them; the page's own theme colour follows the palette shown (page/theme.mjs).
function screenshotEntries() {
  return kScreenshots.map(({ src, sizes, form_factor }) => ({
    src, sizes, type: "image/png", form_factor,
    label: form_factor === "wide" ? "桌面上的换算窗口：K 型 100 ℃ 为 4.095 mV" : "手机上的换算：K 型 100 ℃ 为 4.095 mV",
  }));
}

export const readScreenshots = () =>
  Object.fromEntries(kScreenshots.map(({ src }) => [src, readFileSync(join(here, "site", src))]));

// The site's files, name to content, the worker last: it names the digest of every other file,
// and their common digest names its cache.
export function siteFiles({ page, icon, register, worker, screenshots = readScreenshots() }) {
  const files = {
    "index.html": Buffer.from(sitePage(page, register), "utf8"),
    "manifest.webmanifest": Buffer.from(`${JSON.stringify(manifest(), null, 2)}\n`, "utf8"),
    "icon-192.png": encodePng(resize(icon, 192, 192)),
    "icon-512.png": encodePng(resize(icon, 512, 512)),
    // The mask's safe zone is the middle circle of 80 % of the side; the icon's own margin keeps
    // its drawing inside it.
    "icon-maskable-512.png": encodePng(onBackground(icon, 512, 0.8, edgeColour(icon, 0.12))),
    ...screenshots,
  };
  const digests = Object.fromEntries(
    Object.entries(files).map(([name, bytes]) => [name, sha256(bytes).toString("hex")]),
  );
  const build = createHash("sha256");
  for (const [name, digest] of Object.entries(digests)) build.update(`${name} ${digest}\n`);
  const kept = { digest: build.digest("hex").slice(0, 16), files: digests };
  if (!worker.includes("{{BUILD}}")) throw new Error("the worker has no {{BUILD}} field");
  files["sw.js"] = Buffer.from(worker.replace("{{BUILD}}", () => JSON.stringify(kept)), "utf8");
  return files;
}

// Writes the files into `out`, each replacing its old version at once, the worker last: a
// server that serves the folder while it is written offers the new worker only with its files.
export function writeSite(out, files) {
  mkdirSync(out, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) {
    const path = join(out, name);
    writeFileSync(`${path}.tmp`, bytes);
    renameSync(`${path}.tmp`, path);
  }
}

export const readSource = (name) => readFileSync(join(here, "site", name), "utf8");

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { values } = parseArgs({
    options: { page: { type: "string" }, icon: { type: "string" }, out: { type: "string" } },
    strict: true,
  });
  for (const name of ["page", "icon", "out"]) {
    if (values[name] === undefined) {
      console.error(`site.mjs: --${name} is missing`);
      process.exit(2);
    }
  }
  writeSite(values.out, siteFiles({
    page: readFileSync(values.page, "utf8"),
    icon: largestPng(values.icon.split(";").filter(Boolean)),
    register: readSource("register.js"),
    worker: readSource("sw.js"),
  }));
}
