// Start-up: the core, the window's face, the table view; the view and types of the last visit;
// the table view as a step in the browser's history. A page that cannot run says why in one
// sentence, and shows no control that would do nothing.
import { saved } from "./saved.mjs";
import { Core } from "./core.mjs";
import { $, WindowView } from "./window_view.mjs";
import { TableView } from "./table_view.mjs";
import { Theme } from "./theme.mjs";
import { Results } from "./results.mjs";
import { Recent } from "./recent.mjs";
import { Fragment } from "./fragment.mjs";

function fail(sentence) {
  $("Form1").hidden = true;
  const failure = $("Failure");
  failure.textContent = sentence;
  failure.hidden = false;
}

// What the core needs of the browser and it lacks.
function lacking() {
  return [
    typeof WebAssembly === "object" ? null : "WebAssembly",
    typeof DecompressionStream === "function" ? null : "DecompressionStream",
  ].filter(Boolean);
}

// Back from the table view returns to the converter, Forward goes back to the table.
function followHistory(table) {
  const inTable = () => !$("TableView").hidden;
  $("ShowTable").addEventListener("click", () => {
    if (history.state?.view !== "table") history.pushState({ view: "table" }, "");
    saved.set("view", "table");
  });
  $("ShowForm").addEventListener("click", () => {
    saved.set("view", "form");
    if (history.state?.view === "table") history.back();
  });
  addEventListener("popstate", (event) => {
    const wantTable = event.state?.view === "table";
    if (wantTable && !inTable()) table.open();
    if (!wantTable && inTable()) table.close();
    saved.set("view", wantTable ? "table" : "form");
  });
}

const lacks = lacking();
if (lacks.length > 0) {
  fail(`此浏览器缺少 ${lacks.join(" 和 ")}，无法换算；请用 Chrome 或 Edge 80、Firefox 113、` +
    "Safari 16.4 或更新的版本打开本页。");
} else {
  try {
    const core = await Core.load($("Core").textContent);
    const form = new WindowView(core);
    const results = new Results(form);
    const table = new TableView(core, form);
    followHistory(table);
    form.restore();
    $("ShowTable").hidden = false;
    form.show();
    if (saved.get("view") === "table") {
      if (history.state?.view !== "table") history.pushState({ view: "table" }, "");
      table.open();
    }
    new Theme($("Theme"));
    new Recent(form, results);
    new Fragment(form, results).apply();
  } catch (error) {
    fail(`本页无法运行：${error}`);
    throw error;
  }
}
