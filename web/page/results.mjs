// The converter's results beside the window: for each pair of boxes the conversion it now shows
// ("K 100 ℃ = 4.095 mV"), with a button that copies the result, and on a touch screen a long
// press on the line that does the same. A pair shows a conversion once its result is the model's
// answer to the entry it shows: a type chosen, the entry a number in range.
import { $ } from "./dom.mjs";

const kUnits = ["℃", "mV", "℃", "Ω"];
const kLongPressMilliseconds = 500;
const kLongPressSlack = 10; // CSS px a finger may drift and still be pressing

export const partnerOf = (box) => (box % 2 === 1 ? box + 1 : box - 1);

// { type, box, text, result } as the page writes it: the entry box 1 .. 4 held `text`.
export const conversionText = ({ type, box, text, result }) =>
  `${type} ${text} ${kUnits[box - 1]} = ${result} ${kUnits[partnerOf(box) - 1]}`;

// Copies a text, and tells a screen reader it did.
export async function copyText(text, said) {
  const status = $("Copied");
  try {
    await navigator.clipboard.writeText(text);
    status.textContent = `已复制 ${said ?? text}`;
  } catch (error) {
    status.textContent = `无法复制：${error.message}`;
  }
}

// `act` when a finger rests on the element: a touch held still, not a scroll or a tap.
export function onLongPress(element, act) {
  let timer = null;
  let start = null;
  const cancel = () => {
    clearTimeout(timer);
    timer = null;
  };
  element.addEventListener("pointerdown", (event) => {
    if (event.pointerType !== "touch") return;
    start = [event.clientX, event.clientY];
    cancel();
    timer = setTimeout(() => {
      timer = null;
      act();
    }, kLongPressMilliseconds);
  });
  element.addEventListener("pointermove", (event) => {
    if (timer && Math.hypot(event.clientX - start[0], event.clientY - start[1]) > kLongPressSlack) cancel();
  });
  for (const name of ["pointerup", "pointercancel", "pointerleave"]) element.addEventListener(name, cancel);
  // The browser's own menu for a held finger would cover what was copied.
  element.addEventListener("contextmenu", (event) => event.preventDefault());
}

export class Results {
  constructor(form) {
    this.form = form;
    // Per pair (0: thermocouple, 1: resistance thermometer): the box the user last typed in,
    // whether that was since the pair's type was chosen, and whether the partner shows the
    // model's answer to it. The start shows Pt100's 0 ℃ and 100.000 Ω.
    this.entry = [1, 3];
    this.typed = [false, false];
    this.answered = [false, true];
    form.onChange((change) => this.changed(change));
    [1, 2].forEach((line) => {
      const copy = () => this.copy(line - 1);
      $(`CopyResult${line}`).addEventListener("click", copy);
      onLongPress($(`Result${line}Text`), copy);
    });
    this.show();
  }

  changed({ kind, box, answer }) {
    const writes = (n) => answer.effects.some((e) => e.kind === "write" && e.box === n);
    if (kind === "text") {
      const pair = box <= 2 ? 0 : 1;
      this.entry[pair] = box;
      this.typed[pair] = true;
      this.answered[pair] = writes(partnerOf(box)) && !answer.effects.some((e) => e.kind === "empty");
    } else if (kind === "tc") {
      // The type's conversion of the Celsius box.
      this.entry[0] = 1;
      this.answered[0] = writes(2);
    } else {
      this.entry[1] = 3;
      this.typed[1] = false;
      this.answered[1] = true;
    }
    this.show();
  }

  // The pair's conversion shown, or null.
  conversion(pair) {
    const type = pair === 0 ? this.form.catalogue.tc[this.form.chosenTcType()] :
      this.form.catalogue.rtd[this.form.chosenRtdType()];
    const box = this.entry[pair];
    const text = this.form.boxes[box - 1].value;
    const result = this.form.boxes[partnerOf(box) - 1].value;
    if (!this.answered[pair] || type === undefined || text === "" || result === "") return null;
    return { type, box, text, result };
  }

  show() {
    [0, 1].forEach((pair) => {
      const conversion = this.conversion(pair);
      $(`Result${pair + 1}`).hidden = conversion === null;
      $(`Result${pair + 1}Text`).textContent = conversion ? conversionText(conversion) : "";
    });
  }

  // The result alone, as it stands in its box.
  copy(pair) {
    const conversion = this.conversion(pair);
    if (!conversion) return;
    const unit = kUnits[partnerOf(conversion.box) - 1];
    copyText(conversion.result, `${conversion.result} ${unit}`);
  }
}
