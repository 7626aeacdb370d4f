// Debian's Chromium, headless, for the page's tests and benchmark: found as $FENDU_CHROMIUM, else
// as chromium or chromium-browser on PATH. Started with a fresh profile and nothing of its own
// that reaches the network; --no-sandbox only when running as root, where it will not start
// otherwise.
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import puppeteer from "puppeteer-core";

export function findChromium() {
  if (process.env.FENDU_CHROMIUM) return process.env.FENDU_CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not here
      }
    }
  }
  throw new Error("no chromium on PATH; set FENDU_CHROMIUM to the browser's program");
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "fendu-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic", `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), args, headless: true });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  };
  return browser;
}
