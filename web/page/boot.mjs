// Start-up: the window's module and face first, then the table view with the tables' module when
// it is first opened (or in idle time after the first paint); the view and types of the last
// visit; the table view as a step in the browser's history. A page that cannot run says why in
// one sentence, and shows no control that would do nothing.
import { saved } from "./saved.mjs";
import { Core, TableCore } from "./core.mjs";
import { $, WindowView } from "./window_view.mjs";
import { TableView } from "./table_view.mjs";
import { RecordView } from "./record_view.mjs";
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

const inTable = () => !$("TableView").hidden;

// The table view, made once the tables' module is compiled and started: the first call starts
// that, every later one answers the same view. Until it is there, the view shows that it loads.
function tableViews(form) {
  let made = null;
  let view = null;
  const load = () => {
    made ??= TableCore.shared($("TableCore").textContent).then((core) => {
      Object.assign(form.catalogue, { classes: core.classes() });
      view = new TableView(core, form);
      return view;
    });
    return made;
  };
  const message = $("TableMessage");
  return {
    load,
    async open() {
      if (view) return view.open();
      $("Form1").hidden = true;
      $("ShowTable").hidden = true;
      $("TableView").hidden = false;
      $("ShowForm").hidden = false;
      $("TableView").setAttribute("aria-busy", "true");
      message.textContent = "正在载入分度表……";
      message.hidden = false;
      try {
        const loaded = await load();
        if (inTable()) loaded.open();
      } catch (error) {
        message.textContent = `分度表无法载入：${error}`;
        throw error;
      } finally {
        $("TableView").removeAttribute("aria-busy");
      }
    },
    close() {
      if (view) return view.close();
      $("TableView").hidden = true;
      $("ShowForm").hidden = true;
      $("Form1").hidden = false;
      $("ShowTable").hidden = false;
      $("ShowTable").focus();
    },
    // The view opens and closes on its buttons itself once it is made.
    made: () => view !== null,
  };
}

// Back from the table view returns to the converter, Forward goes back to the table.
function followHistory(table) {
  $("ShowTable").addEventListener("click", () => {
    if (history.state?.view !== "table") history.pushState({ view: "table" }, "");
    saved.set("view", "table");
    if (!table.made()) table.open();
  });
  $("ShowForm").addEventListener("click", () => {
    saved.set("view", "form");
    if (!table.made()) table.close();
    if (history.state?.view === "table") history.back();
  });
  addEventListener("popstate", (event) => {
    const wantTable = event.state?.view === "table";
    if (wantTable && !inTable()) table.open();
    if (!wantTable && inTable()) table.close();
    saved.set("view", wantTable ? "table" : "form");
  });
}

// After the first paint, when the page is idle: where the browser has no idle callback, soon.
function whenIdle(then) {
  requestAnimationFrame(() => {
    if (typeof requestIdleCallback === "function") requestIdleCallback(then, { timeout: 2000 });
    else setTimeout(then, 200);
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
    const table = tableViews(form);
    followHistory(table);
    new RecordView();
    form.restore();
    $("ShowTable").hidden = false;
    form.show();
    if (saved.get("view") === "table") {
      if (history.state?.view !== "table") history.pushState({ view: "table" }, "");
      table.open();
    } else {
      whenIdle(() => table.load().catch(() => {})); // an error shows when the view is opened
    }
    new Theme($("Theme"));
    new Recent(form, results);
    new Fragment(form, results, () => table.load()).apply();
  } catch (error) {
    fail(`本页无法运行：${error}`);
    throw error;
  }
}
