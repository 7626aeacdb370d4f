// The views the converter's first paint does not show, the table view and the record view: their
// script, style sheet and the markup of their controls are held in the page gzip'd, as the text of
// #Views (the style sheet, a NUL, the script, a NUL before each piece of markup), not parsed
// before the first paint, and put in the page the first time a view needs them (or in idle time
// after the first paint). The Content-Security-Policy allows
// both by their hashes. The script is a classic one, so it has run once it is in the page: it
// reads what its modules import from this script in `given`, and leaves what they export in
// `made` (inline.mjs writes both ends, and checks kGiven against their imports).
import { $ } from "./dom.mjs";
import { saved } from "./saved.mjs";
import { TableCore, inflateInlined } from "./core.mjs";

// What the views' modules import from the page's own.
const kGiven = { $, saved, TableCore };

let loaded = null;

// The views' exports: TableView, RecordView and the rest. The first call puts them in the page,
// every later one answers the same.
export function loadViews() {
  loaded ??= inflateInlined($("Views").textContent).then((bytes) => {
    const [styleText, scriptText, ...markup] = new TextDecoder().decode(bytes).split("\0");
    // Their markup where the build left an empty template for each piece.
    const places = document.querySelectorAll("template[data-views]");
    if (places.length !== markup.length) throw new Error("视图的元素与页面不符");
    places.forEach((place, i) => {
      place.insertAdjacentHTML("beforebegin", markup[i]);
      place.remove();
    });
    const style = document.createElement("style");
    style.textContent = styleText;
    document.head.append(style);
    const script = document.createElement("script");
    script.views = { given: kGiven, made: null };
    script.textContent = scriptText;
    document.head.append(script);
    if (!script.views.made) throw new Error("视图的脚本未能运行");
    return script.views.made;
  });
  return loaded;
}
