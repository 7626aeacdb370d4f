// fendu-table itself, for the comparisons of the page's table view and of the module's table
// export: the native program FENDU_TABLE_PROGRAM, or else its WebAssembly build FENDU_TABLE_WASM
// under Node's WASI. Under a Chinese locale, as the page speaks; the WASI build has no
// environment, so callers give --language zh first.
import { spawnSync } from "node:child_process";
import { resolve } from "node:path";
import { runWasi } from "./wasi.mjs";

// { status, stdout, stderr } of fendu-table with those arguments.
export async function runFenduTable(args) {
  if (process.env.FENDU_TABLE_PROGRAM) {
    const run = spawnSync(process.env.FENDU_TABLE_PROGRAM, args, {
      encoding: "utf8", maxBuffer: 1 << 27, env: { ...process.env, LC_ALL: "zh_CN.UTF-8" } });
    return { status: run.status, stdout: run.stdout, stderr: run.stderr };
  }
  return runWasi(resolve(process.env.FENDU_TABLE_WASM), args);
}

// What the page's core answers for the same run: the exit status, and the text printed or the
// message without the program's name.
export function expectedAnswer({ status, stdout, stderr }) {
  return { status, text: status === 2 ? stderr.replace(/^fendu-table: /, "").replace(/\n$/, "") : stdout };
}
