// Runs a WASI command module (a .wasm program) under Node's WASI with the given arguments, no
// environment and no files; returns its exit code and what it wrote to standard output.
import { closeSync, mkdtempSync, openSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { WASI } from "node:wasi";

export async function runWasi(program, args) {
  const dir = mkdtempSync(join(tmpdir(), "fendu-wasi-"));
  const outPath = join(dir, "stdout");
  const out = openSync(outPath, "w");
  try {
    const wasi = new WASI({ version: "preview1", args: [program, ...args], env: {}, stdout: out,
      returnOnExit: true });
    const module = await WebAssembly.compile(readFileSync(program));
    const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
    const status = wasi.start(instance);
    try {
      closeSync(out);
    } catch {
      // the program closed its standard output itself
    }
    return { status, stdout: readFileSync(outPath, "utf8") };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
