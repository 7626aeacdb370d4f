// Writes a picture for the one-file page as small as it can be with the same pixels: an 8-bit PNG
// recompressed by zopflipng, its chunks that change how a browser draws it kept (gamma,
// chromaticities, colour profile) and the others dropped (a background colour, texts), used only
// where it decodes to the same RGBA pixels as the picture given and is smaller; any other picture
// (a JPEG, a 16-bit PNG, whose 8-bit decoding could hide a change) is written as it is.
//
//   node smaller_png.mjs --zopflipng Z --in picture.png --out smaller.png
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { decodePng } from "./png.mjs";

const { values } = parseArgs({
  options: { zopflipng: { type: "string" }, in: { type: "string" }, out: { type: "string" } },
  strict: true,
});
for (const name of ["zopflipng", "in", "out"]) {
  if (values[name] === undefined) {
    console.error(`smaller_png.mjs: --${name} is missing`);
    process.exit(2);
  }
}

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const kDrawingChunks = "gAMA,cHRM,iCCP,sRGB";

// Whether the two decode to the same pixels; a picture png.mjs does not read (interlaced, say) is
// not taken to.
function samePixels(a, b) {
  try {
    const [x, y] = [decodePng(a), decodePng(b)];
    return x.width === y.width && x.height === y.height && Buffer.from(x.pixels).equals(Buffer.from(y.pixels));
  } catch {
    return false;
  }
}

function smaller(source) {
  // The bit depth is the IHDR's 9th byte, the file's 25th.
  if (source.length < 26 || !source.subarray(0, 8).equals(kSignature) || source[24] !== 8) return source;
  const dir = mkdtempSync(join(tmpdir(), "fendu-png-"));
  try {
    const [from, to] = [join(dir, "in.png"), join(dir, "out.png")];
    writeFileSync(from, source);
    execFileSync(values.zopflipng, ["-y", `--keepchunks=${kDrawingChunks}`, from, to], { stdio: "ignore" });
    const made = readFileSync(to);
    return made.length < source.length && samePixels(source, made) ? made : source;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const source = readFileSync(values.in);
const picture = /\.png$/i.test(values.in) ? smaller(source) : source;
if (picture === source) copyFileSync(values.in, `${values.out}.tmp`);
else writeFileSync(`${values.out}.tmp`, picture);
renameSync(`${values.out}.tmp`, values.out);
