// The page's palette: the one the reader chooses in the Theme list (the window's designed
// colours, high contrast, dark), or, by default, the one the system asks for (more contrast, a
// dark page, else the designed colours). The choice is kept on the device. The palette is named
// on the root element (data-palette), where the style sheet takes its colours from; forced
// colours stay the system's over any of them. A served page's theme colour (the browser's bar,
// the installed app's title bar) follows the palette's window face.
import { saved } from "./saved.mjs";

const kPalettes = ["designed", "contrast", "dark"];
const kMoreContrast = matchMedia("(prefers-contrast: more)");
const kDarkPage = matchMedia("(prefers-color-scheme: dark)");

// The palette kept, or "" for the system's.
const chosenPalette = () => {
  const kept = saved.get("theme");
  return kPalettes.includes(kept) ? kept : "";
};

function showPalette(choice) {
  const root = document.documentElement;
  root.dataset.palette = choice || (kMoreContrast.matches ? "contrast" : kDarkPage.matches ? "dark" : "designed");
  const colour = document.querySelector('meta[name="theme-color"]');
  if (colour) colour.content = getComputedStyle(root).getPropertyValue("--window").trim();
}

// At once, before the page starts: its face is never shown in another palette first.
let paletteChoice = chosenPalette();
showPalette(paletteChoice);
for (const query of [kMoreContrast, kDarkPage]) {
  query.addEventListener("change", () => showPalette(paletteChoice));
}

export class Theme {
  constructor(list) {
    list.value = paletteChoice;
    list.addEventListener("change", () => {
      paletteChoice = list.value;
      saved.set("theme", paletteChoice); // a storage that refuses keeps it for this visit
      showPalette(paletteChoice);
    });
    list.closest(".theme-field").hidden = false;
  }
}
