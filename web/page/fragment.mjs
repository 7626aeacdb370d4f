// The page's state in its address's fragment, named by the page's ids, so that a link or a
// bookmark opens the page as it was: `#Combo1=K&Text1=100` is type K with 100 ℃ typed (and so
// 4.095 mV), `Option2` Pt100, `TableView` the table view, then its controls by their ids
// (`TableType=Pt100&TableTolerance=A`). An opened fragment is carried out as a user would: the
// types chosen, each text typed into its box, the view entered, each control set and changed;
// what the boxes then show is the window model's answer. Each change a user makes writes the
// fragment again, in place (no step in the browser's history).
import { $ } from "./dom.mjs";

// The table view's controls, in the order they are set: each one's choices follow the ones
// before it (the steps follow the direction, the classes the type).
const kTableControls = ["TableType", "TableDirection", "TableStep", "TableStandard", "TableJunction",
  "TableTolerance", "TableSheet", "TablePoints", "CheckTemperature", "CheckReading"];

export class Fragment {
  // `tables` answers a promise of the table view, made once the tables' module is there.
  constructor(form, results, tables = async () => {}) {
    this.form = form;
    this.results = results;
    this.tables = tables;
    this.applying = false;
    form.onChange(() => this.write());
    const view = $("TableView");
    for (const name of ["change", "input"]) view.addEventListener(name, () => this.write());
    // The view's buttons change the view after this runs. The browser's Back and Forward go to
    // the view's own address, whose fragment is carried out as any other fragment changed.
    for (const id of ["ShowTable", "ShowForm"]) $(id).addEventListener("click", () => setTimeout(() => this.write()));
    addEventListener("hashchange", () => this.apply());
  }

  // The fields of the fragment, decoded, in its order.
  static read(hash) {
    return [...new URLSearchParams(hash.replace(/^#/, ""))];
  }

  // What the page shows already is left as it is: no type chosen again, no text typed again.
  async apply() {
    const fields = Fragment.read(location.hash);
    if (fields.length === 0) return;
    this.applying = true;
    try {
      const named = new Map(fields);
      const tc = named.get("Combo1");
      const { catalogue } = this.form;
      if (catalogue.tc.includes(tc) && catalogue.tc.indexOf(tc) !== this.form.chosenTcType()) {
        this.form.chooseType(tc);
      }
      for (const [key] of fields) {
        const option = /^Option(\d+)$/.exec(key);
        const rtd = option ? Number(option[1]) - 1 : -1;
        if (catalogue.rtd[rtd] !== undefined && rtd !== this.form.chosenRtdType()) {
          this.form.chooseType(catalogue.rtd[rtd]);
        }
      }
      for (const [key, text] of fields) {
        const box = /^Text([1-4])$/.exec(key);
        if (box && this.form.boxes[box[1] - 1].value !== text) this.form.enter(Number(box[1]), text);
      }
      await this.applyView(named);
    } finally {
      this.applying = false;
    }
    this.write();
  }

  // The table view's controls are set once the view is made (its classes come with the tables'
  // module).
  async applyView(named) {
    const inTable = !$("TableView").hidden;
    if (!named.has("TableView")) {
      if (inTable) $("ShowForm").click();
      return;
    }
    if (!inTable) {
      // The converter's step in the history keeps the converter's fragment: Back from the table
      // view goes there, not into the table view again.
      this.replace();
      $("ShowTable").click();
    }
    await this.tables();
    for (const id of kTableControls) {
      if (!named.has(id)) continue;
      const control = $(id);
      const value = named.get(id);
      if (control.type === "checkbox") {
        if (control.checked === (value !== "0")) continue;
        control.checked = value !== "0";
      } else {
        if (control.value === value) continue;
        control.value = value;
      }
      control.dispatchEvent(new Event("change", { bubbles: true }));
    }
  }

  // The fragment of what the page shows: the types, each pair's typed entry, the view and its
  // controls that differ from their first state.
  text() {
    const fields = new URLSearchParams();
    const form = this.form;
    const tc = form.chosenTcType();
    if (tc !== null) fields.append("Combo1", form.catalogue.tc[tc]);
    const rtd = form.chosenRtdType();
    // Pt100 is the start's; another type, or an entry typed, names it.
    if (rtd !== null && (rtd !== 1 || this.results.typed[1])) fields.append(`Option${rtd + 1}`, "");
    [0, 1].forEach((pair) => {
      const box = this.results.entry[pair];
      if (this.results.typed[pair]) fields.append(`Text${box}`, form.boxes[box - 1].value);
    });
    if (!$("TableView").hidden) {
      fields.append("TableView", "");
      // Its controls once they are in the page (views.mjs puts them there with the view's script).
      for (const id of $("TableType") ? kTableControls : []) {
        const control = $(id);
        if (control.type === "checkbox") {
          if (control.checked) fields.append(id, "1");
        } else if (control.tagName === "SELECT" ? id === "TableType" || control.selectedIndex > 0 :
          control.value !== control.defaultValue) {
          fields.append(id, control.value);
        }
      }
    }
    // A field without a value is written as its name alone.
    return fields.toString().replace(/=(?=&|$)/g, "");
  }

  write() {
    if (!this.applying) this.replace();
  }

  replace() {
    const text = this.text();
    const address = `${location.href.replace(/#.*$/, "")}${text ? `#${text}` : ""}`;
    if (address !== location.href) history.replaceState(history.state, "", address);
  }
}
