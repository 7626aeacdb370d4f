// Runs a WASI command module (a .wasm program) under Node's WASI with the given arguments, no
// environment and no files; returns its exit code and what it wrote to standard output and to
// standard error.
import { closeSync, mkdtempSync, openSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { WASI } from "node:wasi";

export async function runWasi(program, args) {
  const dir = mkdtempSync(join(tmpdir(), "fendu-wasi-"));
  const outPath = join(dir, "stdout");
  const errPath = join(dir, "stderr");
  const out = openSync(outPath, "w");
  const err = openSync(errPath, "w");
  try {
    const wasi = new WASI({ version: "preview1", args: [program, ...args], env: {}, stdout: out,
      stderr: err, returnOnExit: true });
    const module = await WebAssembly.compile(readFileSync(program));
    const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
    const status = wasi.start(instance);
    for (const fd of [out, err]) {
      try {
        closeSync(fd);
      } catch {
        // the program closed it itself
      }
    }
    return { status, stdout: readFileSync(outPath, "utf8"), stderr: readFileSync(errPath, "utf8") };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
