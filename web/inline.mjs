// Writes the one-file page: web/page/fendu.html with its style sheets joined into one, its modules
// joined into one module script, the views' style sheets and modules that the first paint does not
// need (--views-style, --views-script) joined into one style sheet and one script held gzip'd by
// zopfli (views.mjs puts them in the page when a view needs them), the two
// WebAssembly modules of the core, the window's (--wasm) and the tables' (--table-wasm), each
// gzip'd (unless it is a .gz file), each of these held as a text of base 85
// (base85.mjs), and the maker's pictures (data: addresses)
// inlined, and a Content-Security-Policy that lets the page fetch nothing: the scripts and the
// style sheets are allowed by their hashes, the module may compile WebAssembly, pictures come
// from data: only.
//
//   node inline.mjs --template T --style "S1;S2" --script "M1;M2" --views-style "S3" \
//       --views-script "M3;M4" --zopfli Z --wasm W --table-wasm W2 --logo "A;B" --icon I \
//       --company C --brand B --url U --version V --out fendu.html
import { createHash } from "node:crypto";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, extname, join } from "node:path";
import { gzipSync } from "node:zlib";
import { parseArgs } from "node:util";
import { prerender } from "./prerender.mjs";
import { decodeInlined } from "./page/core.mjs";
import { encodeBase85 } from "./base85.mjs";

const names = ["template", "style", "script", "views-style", "views-script", "zopfli", "wasm", "table-wasm", "logo", "icon", "company", "brand", "url",
  "version", "out"];
const { values } = parseArgs({
  options: Object.fromEntries(names.map((name) => [name, { type: "string" }])),
  strict: true,
});
for (const name of names) {
  if (values[name] === undefined) {
    console.error(`inline.mjs: --${name} is missing`);
    process.exit(2);
  }
}

const escapeHtml = (text) =>
  text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

const kTypes = { ".png": "image/png", ".jpg": "image/jpeg", ".jpeg": "image/jpeg" };
function dataAddress(path) {
  const type = kTypes[extname(path).toLowerCase()];
  if (!type) throw new Error(`${path}: not a PNG or JPEG picture`);
  return `data:${type};base64,${readFileSync(path).toString("base64")}`;
}

// A PNG's width from its header; a JPEG's is not read (its srcset entry then has no width).
function pictureWidth(path) {
  const bytes = readFileSync(path);
  return bytes.toString("latin1", 1, 4) === "PNG" ? bytes.readUInt32BE(16) : 0;
}

const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;

// The address as the link shows it: without the scheme, and without a lone trailing slash.
function shownAddress(address) {
  let shown = address.replace(/^[a-z][a-z0-9+.-]*:\/\//i, "");
  if (shown.endsWith("/") && shown.indexOf("/") === shown.length - 1) shown = shown.slice(0, -1);
  return shown;
}

// Modules joined into one script, in the order given: a module imports only from the modules
// before it (import { a, b } from "./x.mjs"), and the joined script holds their declarations as
// they stand, without those import lines, the export keywords and the lines that are only a
// comment (the sources keep them; a third of the script's bytes). A line is a line of code or of
// a comment only where no template literal runs over lines: none does. An import from one of the
// modules of `given` (the page's script, for the views' script) is left to the caller: its names
// are answered in `imported`; `exported` names what the modules export.
function joinModules(paths, given = new Set()) {
  const joined = new Set();
  const imported = new Set();
  const exported = [];
  const text = paths.map((path) => {
    const text = readFileSync(path, "utf8");
    text.split("\n").forEach((line, i) => {
      if ((line.replace(/\/\/.*$/, "").match(/`/g) ?? []).length % 2 !== 0) {
        throw new Error(`${path}:${i + 1}: a template literal over several lines`);
      }
    });
    const body = text
      .replace(/^[ \t]*\/\/.*\n/gm, "")
      .replace(/^import\s*\{([^}]*)\}\s*from\s*"\.\/([\w.-]+)";\n/gm, (_, list, name) => {
        if (given.has(name)) for (const n of list.split(",").map((n) => n.trim()).filter(Boolean)) imported.add(n);
        else if (!joined.has(name)) throw new Error(`${path} imports ${name}, which does not come before it`);
        return "";
      })
      .replace(/^export\s+(?=(?:async\s+)?(?:class|function|const|let)\s+([\w$]+))/gm, (_, name) => {
        exported.push(name);
        return "";
      });
    if (/^\s*(import|export)\b/m.test(body)) throw new Error(`${path}: an import or export that cannot be joined`);
    joined.add(basename(path));
    return body;
  }).join("\n");
  return { text, imported, exported, joined };
}

// Gzip'd by zopfli: 5 % smaller than zlib's best, read by every gzip decoder.
function zopfli(text) {
  const dir = mkdtempSync(join(tmpdir(), "fendu-inline-"));
  try {
    writeFileSync(join(dir, "views"), text);
    return execFileSync(values.zopfli, ["--gzip", "-c", join(dir, "views")], { maxBuffer: 1 << 26 });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A module given gzip'd already (a .gz file) is inlined as it is, any other gzip'd here.
const inlinedModule = (path) =>
  held(path.endsWith(".gz") ? readFileSync(path) : gzipSync(readFileSync(path), { level: 9 }));

// Bytes as the page holds them, checked to read back as the page reads them.
function held(bytes) {
  const text = encodeBase85(bytes);
  if (!Buffer.from(decodeInlined(text)).equals(bytes)) throw new Error("a held text does not read back");
  return text;
}

const style = values.style.split(";").filter(Boolean).map((path) => readFileSync(path, "utf8")).join("\n");
// Without JavaScript the form, its views' buttons and its result, drawn by the build, are not
// shown: the page's sentence says why.
const noScriptStyle = ".form, .views, #Kept { display: none; }";
const pageModules = joinModules(values.script.split(";").filter(Boolean));
const script = pageModules.text;
// The views' script: a classic script, run as views.mjs puts it in, its modules' declarations in
// a function of their own, what they import from the page's script taken from the `given` that
// views.mjs hands it (its kGiven names the same), what they export left in `made`.
const viewModules = joinModules(values["views-script"].split(";").filter(Boolean), pageModules.joined);
const givenNames = [...viewModules.imported].sort();
const handed = script.match(/^const kGiven = \{([^}]*)\};$/m)?.[1].split(",").map((n) => n.trim()).sort() ?? [];
if (handed.join() !== givenNames.join()) {
  throw new Error(`the views' modules import ${givenNames.join(", ")}; views.mjs's kGiven gives ${handed.join(", ")}`);
}
const viewsScript = [
  "(() => {",
  '"use strict";',
  "const views = document.currentScript.views;",
  `const { ${givenNames.join(", ")} } = views.given;`,
  viewModules.text,
  `views.made = { ${viewModules.exported.join(", ")} };`,
  "})();",
].join("\n");
const viewsStyle = values["views-style"].split(";").filter(Boolean).map((path) => readFileSync(path, "utf8")).join("\n");
if (/\0/.test(viewsStyle + viewsScript)) throw new Error("the views' style sheet or script holds a NUL");
const logos = values.logo.split(";").filter(Boolean);
// The logo's other resolutions, each with its density against the first (the img's src, so it
// is written once): "2x" for twice its width. Where a width is not known (a JPEG), every
// resolution with its width, as the sizes attribute then asks.
const widths = logos.map(pictureWidth);
const srcset = widths.every((width) => width > 0)
  ? logos.slice(1).map((path, i) => `${dataAddress(path)} ${+(widths[i + 1] / widths[0]).toFixed(3)}x`).join(", ")
  : logos.map((path, i) => `${dataAddress(path)}${widths[i] ? ` ${widths[i]}w` : ""}`).join(", ");
const policy = [
  "default-src 'none'",
  `script-src ${hash(script)} ${hash(viewsScript)} 'wasm-unsafe-eval'`,
  `style-src ${hash(style)} ${hash(noScriptStyle)} ${hash(viewsStyle)}`,
  "img-src data:",
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");

// The converter's first picture written in (prerender.mjs): the first paint needs no module.
const drawn = await prerender(readFileSync(values.template, "utf8"), values.wasm);
// The views' markup that only their script uses, marked <!--views-->…<!--/views--> in the
// template, held with their script: each left as an empty template element where it stood,
// which views.mjs replaces with it.
const viewsMarkup = [];
const template = drawn.replace(/<!--views-->([\s\S]*?)<!--\/views-->/g, (_, markup) => {
  if (/<!--|\{\{|\0/.test(markup)) throw new Error("the views' markup holds a mark, a field or a NUL");
  viewsMarkup.push(markup);
  return "<template data-views></template>";
});

const fields = {
  CSP: policy,
  VERSION: escapeHtml(values.version),
  ICON: dataAddress(values.icon),
  STYLE: style,
  NOSCRIPT_STYLE: noScriptStyle,
  COMPANY: escapeHtml(values.company),
  BRAND: escapeHtml(values.brand),
  URL: escapeHtml(values.url),
  URL_SHOWN: escapeHtml(shownAddress(values.url)),
  LOGO: dataAddress(logos[0]),
  LOGO_SRCSET: srcset,
  // Compressed: to about two fifths.
  WASM: inlinedModule(values.wasm),
  TABLE_WASM: inlinedModule(values["table-wasm"]),
  SCRIPT: script,
  // The views' style sheet, a NUL, their script, and a NUL before each piece of their markup.
  VIEWS: held(zopfli([viewsStyle, viewsScript, ...viewsMarkup].join("\0"))),
};
const page = template.replace(/\{\{([A-Z_]+)\}\}/g, (_, name) => {
  if (!(name in fields)) throw new Error(`${values.template}: unknown field {{${name}}}`);
  return fields[name];
});
for (const [what, text] of [["style sheet", style], ["script", script], ["style sheet", noScriptStyle]]) {
  if (/<\/(style|script)/i.test(text)) throw new Error(`the ${what} holds a closing tag`);
}
writeFileSync(`${values.out}.tmp`, page);
renameSync(`${values.out}.tmp`, values.out);
