// The last conversions, kept on the device (the browser's local storage, never sent anywhere):
// a conversion the user typed is kept once the typing pauses, newest first, each with a button
// that copies it and one that shows it again in the window, as typing it there would. Where the
// storage is refused nothing is kept and the list is not offered.
import { saved } from "./saved.mjs";
import { $ } from "./dom.mjs";
import { conversionText, copyText } from "./results.mjs";

const kKept = 20;
const kKeepAfterMilliseconds = 1500;

export class Recent {
  constructor(form, results) {
    this.form = form;
    this.results = results;
    this.section = $("Recent");
    this.list = $("RecentList");
    this.timer = null;
    form.onChange(({ kind, box }) => {
      if (kind !== "text") return;
      clearTimeout(this.timer);
      this.timer = setTimeout(() => this.keep(box <= 2 ? 0 : 1), kKeepAfterMilliseconds);
    });
    $("ClearRecent").addEventListener("click", () => this.clear());
    // Another window of the page keeps its conversions too.
    addEventListener("storage", (event) => {
      if (saved.concerns(event, "recent")) this.show();
    });
    this.show();
  }

  kept() {
    try {
      const list = JSON.parse(saved.get("recent") ?? "[]");
      return Array.isArray(list) ? list.filter((c) => c && typeof c.text === "string") : [];
    } catch {
      return [];
    }
  }

  keep(pair) {
    const conversion = this.results.conversion(pair);
    if (!conversion || !saved.usable()) return;
    const list = this.kept();
    if (list.length > 0 && conversionText(list[0]) === conversionText(conversion)) return;
    saved.set("recent", JSON.stringify([conversion, ...list].slice(0, kKept)));
    this.show();
  }

  clear() {
    saved.remove("recent");
    this.show();
    $("Copied").textContent = "已清除最近的换算";
    this.form.tcTypeList.focus();
  }

  // The conversion again: its type chosen, its entry typed, as a user would.
  reuse({ type, box, text }) {
    if (this.form.chooseType(type)) this.form.enter(box, text);
  }

  show() {
    const list = saved.usable() ? this.kept() : [];
    this.section.hidden = list.length === 0;
    this.list.replaceChildren(...list.map((conversion, i) => {
      const item = document.createElement("li");
      const text = document.createElement("span");
      text.id = `Recent${i}`;
      text.textContent = conversionText(conversion);
      const copy = document.createElement("button");
      copy.type = "button";
      copy.textContent = "复制";
      copy.addEventListener("click", () => copyText(text.textContent));
      const reuse = document.createElement("button");
      reuse.type = "button";
      reuse.textContent = "再用";
      reuse.addEventListener("click", () => this.reuse(conversion));
      for (const button of [copy, reuse]) button.setAttribute("aria-describedby", text.id);
      item.append(text, " ", copy, " ", reuse);
      return item;
    }));
  }
}
