// The page's binding (page/core.mjs) and the tables' module after large calls, under Node: an
// answer past 32 MiB is refused with a one-line message, and the tables' memory comes back to its
// resting size after the largest table and after a refused answer or input, the window's module
// keeping its state. Needs --expose-gc, to see the old memory collected.
//
//   FENDU_WEB_WASM=build/web/web/fendu_web.wasm \
//   FENDU_WINDOW_WASM=build/web/web/fendu_window_web.wasm node --expose-gc --test module_memory.test.mjs
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { test } from "node:test";
import { gzipSync } from "node:zlib";
import { Core, TableCore } from "../page/core.mjs";
import { encodeBase85 } from "../base85.mjs";

const wasm = readFileSync(resolve(process.env.FENDU_WEB_WASM ?? "build/web/web/fendu_web.wasm"));
const windowWasm = readFileSync(
  resolve(process.env.FENDU_WINDOW_WASM ?? "build/web/web/fendu_window_web.wasm"));
const MiB = 2 ** 20;

// The modules as the page loads them.
const inlined = (bytes) => encodeBase85(gzipSync(bytes));
const loadCores = async () => ({
  window: await Core.load(inlined(windowWasm)),
  tables: await TableCore.load(inlined(wasm)),
});

// Whether the memory is collected once nothing holds it.
async function collected(reference) {
  for (let i = 0; i < 20 && reference.deref() !== undefined; ++i) {
    await new Promise((done) => setTimeout(done, 10));
    globalThis.gc();
  }
  return reference.deref() === undefined;
}

// The K box of 100 ℃, with K chosen before the large calls.
const kAt100 = (core) =>
  core.textChanged(1, "100", 1).effects.find((e) => e.kind === "write")?.text;

test("the memory comes back after large calls, and the window keeps its state", async () => {
  assert.equal(typeof globalThis.gc, "function", "run with --expose-gc");
  const { window, tables: core } = await loadCores();
  window.start();
  window.tcChosen(3, 0); // K
  assert.equal(core.table(["K"]).status, 0);
  const resting = core.exports.memory.buffer.byteLength;
  const windowMemory = window.exports.memory.buffer.byteLength;
  assert.ok(resting <= 2 * MiB, `${resting / MiB} MiB at rest`);

  const checks = Array.from({ length: 400_000 }, () => ["--check", "100=138.51"]).flat();
  const kLarge = [
    // what, arguments, status, the answer's length at least or its text
    ["the largest table", ["Pt1000", "--reverse", "--step", "0.01"], 0, 3_900_000],
    ["the largest table in CSV", ["Pt1000", "--reverse", "--step", "0.01", "--format", "csv"],
      0, 14_000_000],
    ["an answer past 32 MiB", ["Pt100", "--tolerance", "A", ...checks], 2, /^回答超过 32 MiB/],
    ["an input of 16 MiB", ["x".repeat(16 * MiB - 2)], 2, /x/],
    ["an input past 16 MiB, refused", ["x".repeat(16 * MiB)], -1, /^$/],
  ];
  for (const [what, args, status, expected] of kLarge) {
    const memory = new WeakRef(core.exports.memory);
    const answer = core.table(args);
    assert.equal(answer.status, status, what);
    if (typeof expected === "number") assert.ok(answer.text.length >= expected, what);
    else assert.match(answer.text.slice(0, 200), expected, what);
    if (status === 2 && expected.source.startsWith("^回答")) {
      assert.doesNotMatch(answer.text, /\n/, "one line");
    }
    const grown = memory.deref().buffer.byteLength;
    await core.settled();
    const now = core.exports.memory.buffer.byteLength;
    console.log(`${what}: ${grown / MiB} MiB after the call, ${now / MiB} MiB after`);
    assert.ok(now <= resting, `${what}: ${now / MiB} MiB in use, ${resting / MiB} at rest`);
    if (grown > resting) assert.ok(await collected(memory), `${what}: the old memory is kept`);
    // The fresh instance answers as the old one did, and the window's model kept its state.
    assert.deepEqual(core.table(["K", "--at", "100"]), { status: 0, text: "4.095\n" });
    assert.equal(kAt100(window), "4.095", what);
    assert.equal(window.exports.memory.buffer.byteLength, windowMemory, what);
  }
});
