// The window's face on the page: it turns what the user does into the window model's events,
// with the box that holds the focus, and carries out the effects the model answers with, in
// order. The rules are the model's (fendu/window.h, through the core); the page's controls keep
// the window's control names as their ids. The types chosen are kept on the device for the next
// visit.
import { $ } from "./dom.mjs";
import { saved } from "./saved.mjs";
import { Announcer } from "./announcer.mjs";
import { Notice } from "./notice.mjs";

// What the face does for each kind of effect the model answers with, by the kind's name
// (fendu_window_web.cpp names them).
const kEffectsCarriedOut = new Map([
  ["write", (view, effect) => view.write(view.boxes[effect.box - 1], effect.text)],
  ["empty", (view, effect) => view.write(view.boxes[effect.box - 1], "")],
  ["notice", (view, effect) => view.notice.show(effect.text)],
  ["dataBlock", (view, effect) => view.showTcDataBlock(effect)],
  ["say", (view, effect) => view.announcer.say(view.boxes[effect.box - 1], effect.text)],
]);

// How the face carries out an effect of that kind; an error for a kind it does not know.
function carryingOut(kind) {
  const carry = kEffectsCarriedOut.get(kind);
  if (!carry) throw new Error(`the page cannot carry out an effect of the kind ${kind}`);
  return carry;
}

export class WindowView {
  constructor(core) {
    core.effectKinds.forEach(carryingOut); // every kind the module names, before any is needed
    this.core = core;
    this.shown = false; // before the window is shown there is no active control

    this.tcTypeList = $("Combo1");
    this.boxes = [1, 2, 3, 4].map((n) => $(`Text${n}`));
    this.notice = new Notice($("Notice"));
    this.announcer = new Announcer($("Announcer"), (box) => this.isActiveControl(box), this.notice);
    this.watchers = []; // told of each change a user makes: a box's text, a type chosen

    // The text each box's change was last reported for: a change counts when the text differs
    // from it, and the view's own writes are no change for the model, which made them.
    this.reported = new Map(this.boxes.map((box) => [box, box.value]));
    for (const box of this.boxes) {
      // An input method's text counts once it is committed, as in the window.
      box.addEventListener("input", (event) => {
        if (!event.isComposing) this.userChanged(box);
      });
      box.addEventListener("compositionend", () => this.userChanged(box));
    }
    this.tcTypeList.addEventListener("change", () => this.tcTypeChosen());
    this.boxes.forEach((box, i) => {
      const sign = $(`Sign${i + 1}`);
      // A tap leaves the focus where it is: in the box, the phone's keyboard open.
      sign.addEventListener("pointerdown", (event) => event.preventDefault());
      sign.addEventListener("click", () => this.toggleSign(box));
    });

    // Start-up: the type list with nothing chosen, then the model's start (the K data block,
    // Pt100 selected).
    const start = core.start();
    this.catalogue = start.catalogue;
    // Option1 .. Option11 in catalogue order, each captioned with its type's name.
    this.rtdTypes = this.catalogue.rtd.map((_, i) => $(`Option${i + 1}`));
    this.rtdTypes.forEach((option, type) => {
      option.after(this.catalogue.rtd[type]);
      option.addEventListener("change", () => {
        if (!option.checked) return;
        this.rtdChosen(type);
      });
    });
    for (const letter of this.catalogue.tc) this.tcTypeList.add(new Option(letter, letter));
    this.tcTypeList.selectedIndex = -1;
    this.carryOut(start);
  }

  // The types of the last visit, chosen again as a user would.
  restore() {
    const tc = saved.get("tc");
    if (this.catalogue.tc.includes(tc)) this.chooseType(tc);
    const rtd = saved.get("rtd");
    if (this.catalogue.rtd.includes(rtd) && this.catalogue.rtd.indexOf(rtd) !== this.rtd) this.chooseType(rtd);
  }

  show() {
    $("Form1").classList.remove("loading");
    this.shown = true;
    this.tcTypeList.focus();
  }

  // The chosen types' indices, or null; the selection follows the model's.
  chosenTcType() {
    return this.tc;
  }

  chosenRtdType() {
    return this.rtd;
  }

  isActiveControl(control) {
    return this.shown && document.activeElement === control;
  }

  // The number (1 .. 4) of the box that holds the focus, 0 for none.
  focusedBox() {
    return this.boxes.findIndex((box) => this.isActiveControl(box)) + 1;
  }

  userChanged(box) {
    if (box.value === this.reported.get(box)) return;
    this.reported.set(box, box.value);
    const number = this.boxes.indexOf(box) + 1;
    const answer = this.core.textChanged(number, box.value, this.focusedBox());
    this.carryOut(answer);
    this.tell({ kind: "text", box: number, answer });
  }

  // `watch(change)` is called after each change a user makes, once its effects are carried out:
  // { kind: "text", box } (1 .. 4), { kind: "tc" }, { kind: "rtd" }, each with the model's
  // `answer`.
  onChange(watch) {
    this.watchers.push(watch);
  }

  tell(change) {
    for (const watch of this.watchers) watch(change);
  }

  // A box given a text as a user gives it: focused, its text replaced, the change reported.
  enter(number, text) {
    const box = this.boxes[number - 1];
    box.focus();
    box.value = text;
    this.userChanged(box);
  }

  // A type chosen as a user chooses it, by its name; false for a name the catalogue lacks.
  chooseType(name) {
    const tc = this.catalogue.tc.indexOf(name);
    if (tc >= 0) {
      this.tcTypeList.selectedIndex = tc;
      this.tcTypeChosen();
      return true;
    }
    const rtd = this.catalogue.rtd.indexOf(name);
    if (rtd < 0) return false;
    this.rtdTypes[rtd].checked = true;
    this.rtdChosen(rtd);
    return true;
  }

  // The model writes the pair's 0 ℃ and nominal resistance; a screen reader hears both with the
  // type, as the window's user sees them.
  rtdChosen(type) {
    const answer = this.core.rtdChosen(type, this.focusedBox());
    this.carryOut(answer);
    saved.set("rtd", this.catalogue.rtd[type]);
    if (this.shown) {
      this.announcer.announce(`${this.catalogue.rtd[type]} 热电阻，${this.boxes[2].value} ℃ 时 ` +
        `${this.boxes[3].value} Ω`);
    }
    this.tell({ kind: "rtd", answer });
  }

  // The sign key: a minus put before the box's text or taken away, as typing it there would,
  // with the focus in the box.
  toggleSign(box) {
    const text = box.value.startsWith("-") ? box.value.slice(1) : `-${box.value}`;
    if (text.length > box.maxLength) return;
    box.focus();
    box.value = text;
    box.setSelectionRange(text.length, text.length);
    box.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertText", data: "-" }));
  }

  tcTypeChosen() {
    const type = this.tcTypeList.selectedIndex;
    if (type < 0 || type >= this.catalogue.tc.length) return;
    const answer = this.core.tcChosen(type, this.focusedBox());
    this.carryOut(answer);
    saved.set("tc", this.catalogue.tc[type]);
    // The window says nothing of the boxes then; the page says what the data block now shows.
    const block = answer.effects.find((effect) => effect.kind === "dataBlock");
    if (block && this.shown) {
      this.announcer.announce(`${block.letter} 型分度，${block.materials}，` +
        `${block.celsiusPhrase}，${block.emfPhrase}`);
    }
    this.tell({ kind: "tc", answer });
  }

  carryOut(answer) {
    for (const effect of answer.effects) carryingOut(effect.kind)(this, effect);
    this.tc = answer.tc;
    this.rtd = answer.rtd;
    if (answer.rtd !== null) this.rtdTypes[answer.rtd].checked = true;
  }

  write(box, text) {
    this.reported.set(box, text);
    if (box.value !== text) box.value = text;
  }

  showTcDataBlock(block) {
    $("Label18").textContent = block.letter;
    $("Label4").textContent = block.materials;
    $("Label5").textContent = block.oldName;
    $("Label6").textContent = block.celsius;
    $("Label6Phrase").textContent = block.celsiusPhrase; // as a screen reader says it
    for (const tilde of [0, 2, 3]) $(`Label8(${tilde})`).hidden = block.tilde !== tilde;
    $("Label7").textContent = block.emf;
    $("Label7Phrase").textContent = block.emfPhrase;
  }
}
