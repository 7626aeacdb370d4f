// Takes the site's screenshots (the install dialog shows them) from the built page in Chromium:
// the window on a desktop and the page on a phone, each converting K 100 ℃. Run by hand after
// the page changes; the pictures are kept in site/ beside the worker.
//
//   node web/screenshots.mjs build/web/fendu.html
import { resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { kScreenshots } from "./site.mjs";
import { launch } from "./tests/browser.mjs";

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const page = pathToFileURL(resolve(process.argv[2] ?? "build/web/fendu.html")).href;
  const out = resolve(fileURLToPath(new URL("site/", import.meta.url)));
  const browser = await launch();
  for (const { src, viewport } of kScreenshots) {
    const tab = await browser.newPage();
    await tab.setViewport(viewport);
    await tab.goto(`${page}#Combo1=K&Text1=100`);
    await tab.waitForFunction(() => document.getElementById("Text2").value === "4.095");
    await tab.evaluate(() => document.activeElement.blur());
    await tab.screenshot({ path: `${out}/${src}` });
    await tab.close();
  }
  await browser.close();
}
