// The same-pixels floor of the page: its own first picture as static HTML and CSS, no script and
// no module. It is made from the page itself, opened in the browser to its first interactive
// paint: the document as it then stands (the controls' values, choices and focus written into it
// as attributes), without its scripts, so it holds the same elements, style sheet, texts and
// pictures and shows them in the same fonts. What it lacks is all the page does to get there:
// decoding, compiling and starting the core, the script, the model's start.
import { decodePng } from "../../web/png.mjs";

// In the page at its first interactive paint: the document as static HTML.
function staticDocument() {
  const copy = document.documentElement.cloneNode(true);
  const originals = document.querySelectorAll("input, select, option");
  const copies = copy.querySelectorAll("input, select, option");
  originals.forEach((original, i) => {
    const element = copies[i];
    if (original instanceof HTMLInputElement) {
      element.setAttribute("value", original.value);
      element.toggleAttribute("checked", original.checked);
    } else if (original instanceof HTMLOptionElement) {
      element.toggleAttribute("selected", original.selected);
    } else if (original.selectedIndex < 0 && original.options.length > 0) {
      // Nothing chosen: a list shows blank, as a hidden empty choice does.
      const blank = document.createElement("option");
      blank.hidden = true;
      blank.selected = true;
      blank.setAttribute("selected", "");
      element.prepend(blank);
    }
    if (original === document.activeElement) element.setAttribute("autofocus", "");
  });
  for (const script of copy.querySelectorAll("script, noscript")) script.remove();
  return `<!doctype html>\n${copy.outerHTML}`;
}

// The same-pixels page of the page at `url`, made in a browser context of its own.
export async function samePixelsPage(browser, url, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => !document.getElementById("Form1").classList.contains("loading"));
  const html = await page.evaluate(staticDocument);
  await context.close();
  return html;
}

// The two pages' first pictures side by side: the number of pixels that differ, of how many.
export async function comparePictures(browser, pageUrl, floorUrl, viewport) {
  const pictures = [];
  for (const [url, ready] of [
    [pageUrl, () => !document.getElementById("Form1").classList.contains("loading")],
    [floorUrl, () => document.readyState === "complete"],
  ]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.goto(url);
    await page.waitForFunction(ready);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));
    pictures.push(decodePng(Buffer.from(await page.screenshot({ type: "png" })), url));
    await context.close();
  }
  const [a, b] = pictures;
  if (a.width !== b.width || a.height !== b.height) return { differ: a.width * a.height, of: a.width * a.height };
  let differ = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    if (a.pixels[i] !== b.pixels[i] || a.pixels[i + 1] !== b.pixels[i + 1] ||
        a.pixels[i + 2] !== b.pixels[i + 2] || a.pixels[i + 3] !== b.pixels[i + 3]) ++differ;
  }
  return { differ, of: a.width * a.height };
}
