// The determinism digest of the WebAssembly build: the digest program of tests/determinism,
// compiled for wasm32-wasi, run under Node's WASI, must print the digest pinned for the native
// builds, the same texts on every record.
//
//   node digest.mjs fendu_digest.wasm tests/determinism/expected_digest.txt
import { readFileSync } from "node:fs";
import { runWasi } from "./wasi.mjs";

const [program, pinnedFile] = process.argv.slice(2);
const pinned = readFileSync(pinnedFile, "utf8")
  .split("\n")
  .find((line) => /^[0-9a-f]+ [0-9]+$/.test(line));
const { status, stdout } = await runWasi(program, []);
const digest = stdout.trim();
console.log(`fendu determinism digest under Node's WASI: ${digest}`);
if (status !== 0) {
  console.error(`${program} ended with status ${status}`);
  process.exit(1);
}
if (digest !== pinned) {
  console.error(`the digest is ${digest}, pinned is ${pinned} (${pinnedFile})`);
  process.exit(1);
}
