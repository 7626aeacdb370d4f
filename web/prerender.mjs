// The converter's first picture, written into the page by the build: the window model's start
// (the K data block, Pt100 chosen, the type list with nothing chosen) as the window's face would
// draw it, asked of the window's module itself, so that the first paint waits for no module and
// no script. The page's start-up takes these texts away and lets the face draw them again, in
// one task, once the core answers (web/page/boot.mjs); web/tests/prerender.test.mjs holds the
// two pictures to the same pixels.
import { readFileSync } from "node:fs";
import { gunzipSync } from "node:zlib";
import { Core, instantiate } from "./page/core.mjs";
import { conversionText } from "./page/results.mjs";

const escapeHtml = (text) =>
  text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// A range as the window's face writes it for a screen reader: the gap between its ends is " 至 ".
const rangePhrase = (range) => range.trim().replace(/\s{2,}/g, " 至 ");

// The template's one start tag with that id, changed by `edit(tag)`; an id it lacks, or has
// twice, is an error.
function editTag(html, id, edit) {
  const pattern = new RegExp(`<[a-z]+ id="${id.replace(/[()]/g, "\\$&")}"[^>]*>`, "g");
  const found = html.match(pattern) ?? [];
  if (found.length !== 1) throw new Error(`prerender: ${found.length} elements with the id ${id}`);
  return html.replace(pattern, (tag) => edit(tag));
}

const withAttribute = (tag, attribute) => tag.replace(/>$/, ` ${attribute}>`);
const withoutHidden = (tag) => tag.replace(/ hidden(?=[ >])/, "");
const setValue = (tag, text) => tag.replace(/ value="[^"]*"/, ` value="${escapeHtml(text)}"`);
// An element's text, written after its start tag (its content is empty in the template).
const fill = (html, id, text) => editTag(html, id, (tag) => `${tag}${escapeHtml(text)}`);

// The page's template with the start state written into its form, by the window's module (or its
// gzip'd .gz file).
export async function prerender(template, windowWasm) {
  const bytes = readFileSync(windowWasm);
  const module = await WebAssembly.compile(windowWasm.endsWith(".gz") ? gunzipSync(bytes) : bytes);
  const core = new Core(await instantiate(module));
  const start = core.start();
  const { tc, rtd } = start.catalogue;
  let html = template;
  // The type list: its letters, none chosen (a hidden empty choice shows blank), the focus there.
  html = editTag(html, "Combo1", (tag) => withAttribute(tag, "autofocus") +
    '<option value="" hidden selected></option>' +
    tc.map((letter) => `<option value="${escapeHtml(letter)}">${escapeHtml(letter)}</option>`).join(""));
  rtd.forEach((name, type) => {
    html = editTag(html, `Option${type + 1}`, (tag) =>
      `${type === start.rtd ? withAttribute(tag, "checked") : tag}${escapeHtml(name)}`);
  });
  for (const effect of start.effects) {
    switch (effect.kind) {
      case "write":
      case "empty":
        html = editTag(html, `Text${effect.box}`, (tag) => setValue(tag, effect.kind === "write" ? effect.text : ""));
        break;
      case "dataBlock":
        html = fill(html, "Label18", effect.letter);
        html = fill(html, "Label4", effect.materials);
        html = fill(html, "Label5", effect.oldName);
        html = fill(html, "Label6", effect.celsius);
        html = fill(html, "Label6Phrase", rangePhrase(effect.celsius));
        html = fill(html, "Label7", effect.emf);
        html = fill(html, "Label7Phrase", rangePhrase(effect.emf));
        for (const tilde of [0, 2, 3]) {
          if (effect.tilde !== tilde) html = editTag(html, `Label8(${tilde})`, (tag) => withAttribute(tag, "hidden"));
        }
        break;
      default:
        throw new Error(`prerender: the start answers a ${effect.kind}, which the build does not draw`);
    }
  }
  // The resistance pair's conversion beside the window (the thermocouple's has no type yet).
  const boxText = (n) => html.match(new RegExp(`<input id="Text${n}"[^>]* value="([^"]*)"`))[1];
  html = editTag(html, "Result2", withoutHidden);
  html = fill(html, "Result2Text", conversionText({ type: rtd[start.rtd], box: 3, text: boxText(3), result: boxText(4) }));
  // The views' buttons and the palette's list as the start-up shows them.
  html = editTag(html, "ShowTable", withoutHidden);
  html = editTag(html, "ShowRecord", withoutHidden);
  html = html.replace('<span class="theme-field" hidden>', '<span class="theme-field">');
  return html;
}
