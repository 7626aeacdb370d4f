// Start-up: the converter's first picture is in the page as the build wrote it (prerender.mjs),
// shown before any module; then the window's module and face, then the table view and the record
// view, their script (views.mjs) and the tables' module, when one is first opened (or in idle time
// after the first paint); the view and types of the last visit; the table view as a step in the
// browser's history. A page that cannot run says why in one sentence, and shows no control that
// would do nothing.
import { $ } from "./dom.mjs";
import { saved } from "./saved.mjs";
import { Core, TableCore } from "./core.mjs";
import { WindowView } from "./window_view.mjs";
import { loadViews } from "./views.mjs";
import { Theme } from "./theme.mjs";
import { Results } from "./results.mjs";
import { Recent } from "./recent.mjs";
import { Fragment } from "./fragment.mjs";

function fail(sentence) {
  // The form, its views' buttons and its result, as the build drew them, taken away.
  for (const drawn of [$("Form1"), document.querySelector(".views"), $("Kept")]) drawn.hidden = true;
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

// The table view, made once its script is in and the tables' module is compiled and started: the
// first call starts both, every later one answers the same view. Until it is there, the view shows
// that it loads.
function tableViews(form) {
  let made = null;
  let view = null;
  const load = () => {
    made ??= Promise.all([loadViews(), TableCore.shared($("TableCore").textContent)]).then(([views, core]) => {
      Object.assign(form.catalogue, { classes: core.classes() });
      view = new views.TableView(core, form);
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

// The record view, made once its script is in (it reads the record kept from the last visit);
// opened before that, it shows that it loads. The tables' module comes when the record is read
// or computed.
function recordViews() {
  let made = null;
  let view = null;
  const load = () => {
    made ??= loadViews().then((views) => {
      view = new views.RecordView();
      return view;
    });
    return made;
  };
  const shown = $("RecordView");
  const message = $("RecordMessage");
  const open = async () => {
    for (const id of ["Form1", "ShowTable", "ShowRecord", "TableView", "ShowForm"]) $(id).hidden = true;
    shown.hidden = false;
    shown.setAttribute("aria-busy", "true");
    message.textContent = "正在载入检定记录……";
    message.hidden = false;
    $("RecordHeading").focus();
    try {
      const loaded = await load();
      message.hidden = true;
      if (!shown.hidden) loaded.open();
    } catch (error) {
      message.textContent = `检定记录无法载入：${error}`;
      throw error;
    } finally {
      shown.removeAttribute("aria-busy");
    }
  };
  const close = () => {
    shown.hidden = true;
    for (const id of ["Form1", "ShowTable", "ShowRecord"]) $(id).hidden = false;
    $("ShowRecord").focus();
  };
  // Once made, the view opens and closes on its buttons itself.
  $("ShowRecord").addEventListener("click", () => view ?? open());
  $("RecordBack").addEventListener("click", () => view ?? close());
  return { load };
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

// What a user does in the form before the core answers (a few ms after the first paint): each
// box's text as it changes, a type chosen, a button pressed, kept in order and done again as
// the user did it once the window's face is there. Nothing typed is lost, and the form looks
// the same throughout.
function keepEarlyInput() {
  const early = [];
  const form = $("Form1");
  const keepText = (event) => {
    const box = event.target;
    if (/^Text[1-4]$/.test(box.id) && !event.isComposing) early.push({ box, value: box.value });
  };
  form.addEventListener("input", keepText);
  form.addEventListener("compositionend", keepText);
  const keepChoice = (event) => {
    const list = event.target;
    if (list.id === "Combo1") early.push({ list, value: list.value }); // by name: the build's list has a blank first
    else if (list.name === "rtd" && list.checked) early.push({ option: list });
  };
  form.addEventListener("change", keepChoice);
  const keepPress = (event) => {
    const button = event.target.closest("button");
    if (button && (button.classList.contains("sign") || button.id === "ShowTable")) early.push({ button });
  };
  document.addEventListener("click", keepPress, true);
  // The boxes back at their start texts, so the face sees each kept text as a change.
  const boxes = [1, 2, 3, 4].map((n) => $(`Text${n}`));
  return {
    // Before the face is made: the build's texts taken away (the face writes them again in this
    // task), the boxes at their start texts; the control that holds the focus.
    detach() {
      form.removeEventListener("input", keepText);
      form.removeEventListener("compositionend", keepText);
      form.removeEventListener("change", keepChoice);
      document.removeEventListener("click", keepPress, true);
      const focused = document.activeElement;
      $("Combo1").replaceChildren();
      for (let n = 1; $(`Option${n}`); ++n) $(`Option${n}`).nextSibling?.remove();
      for (const box of boxes) box.value = box.defaultValue;
      return focused;
    },
    // Once the face is made and shown: what was done, again, and the focus where the user left it.
    replay(focused) {
      for (const step of early) {
        if (step.box) {
          step.box.focus(); // the model converts the text of the box that holds the focus
          step.box.value = step.value;
          step.box.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertText" }));
        } else if (step.list) {
          step.list.value = step.value;
          step.list.dispatchEvent(new Event("change", { bubbles: true }));
        } else if (step.option) {
          step.option.checked = true;
          step.option.dispatchEvent(new Event("change", { bubbles: true }));
        } else {
          step.button.click();
        }
      }
      if (focused && focused !== document.body && focused !== $("Combo1") && !$("Form1").hidden) focused.focus();
      return early.length;
    },
  };
}

// Whether the last visit's types or view, or the address's state, change the picture the build
// drew: the form then waits for the core, hidden, so that it never shows one picture and then
// another.
function startDiffers() {
  const tc = saved.get("tc");
  const rtd = saved.get("rtd");
  const rtdNames = [...document.querySelectorAll('input[name="rtd"]')].map((o) => [o.parentElement.textContent, o]);
  return [...$("Combo1").options].some((option) => option.value !== "" && option.value === tc) ||
    rtdNames.some(([name, option]) => name === rtd && !option.checked) ||
    saved.get("view") === "table" || location.hash.length > 1;
}

// After the first paint: the frame drawn, then a task.
const afterFirstPaint = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

const lacks = lacking();
if (lacks.length > 0) {
  fail(`此浏览器缺少 ${lacks.join(" 和 ")}，无法换算；请用 Chrome 或 Edge 80、Firefox 113、` +
    "Safari 16.4 或更新的版本打开本页。");
} else {
  try {
    const early = keepEarlyInput();
    new Theme($("Theme"));
    const drawn = [$("Form1"), $("Kept")];
    const waits = startDiffers();
    if (waits) for (const element of drawn) element.hidden = true;
    await afterFirstPaint();
    const core = await Core.load($("Core").textContent);
    const focused = early.detach();
    const form = new WindowView(core);
    if (waits) for (const element of drawn) element.hidden = false;
    const results = new Results(form);
    const table = tableViews(form);
    followHistory(table);
    const record = recordViews();
    $("ShowRecord").hidden = false;
    form.restore();
    $("ShowTable").hidden = false;
    form.show();
    if (saved.get("view") === "table") {
      if (history.state?.view !== "table") history.pushState({ view: "table" }, "");
      table.open();
    } else {
      whenIdle(() => table.load().catch(() => {})); // an error shows when the view is opened
    }
    whenIdle(() => record.load().catch(() => {}));
    new Recent(form, results);
    new Fragment(form, results, () => table.load()).apply();
    early.replay(focused);
    performance.mark("fendu-ready");
  } catch (error) {
    fail(`本页无法运行：${error}`);
    throw error;
  }
}
