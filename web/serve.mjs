// A small static server for the site, on 127.0.0.1 only: the files under one folder, GET and HEAD,
// with the types browsers insist on for a manifest and a worker. A path that leaves the folder
// (.., encoded or not, or a link pointing out of it) is refused; a folder serves its index.html.
// For ./run site and the site's tests and benchmark, not for production (any static web server
// does for that).
//
//   node serve.mjs FOLDER [PORT]     PORT 0 or none: any free port; Ctrl-C ends it
import { createReadStream } from "node:fs";
import { realpath, stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

export const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".wasm": "application/wasm",
  ".txt": "text/plain; charset=utf-8",
};

// The file under `root` (a real path) that `pathname` names, or null if it names none.
async function fileFor(root, pathname) {
  let decoded;
  try {
    decoded = decodeURIComponent(pathname);
  } catch {
    return null;
  }
  if (decoded.includes("\0") || decoded.includes("\\")) return null;
  const parts = decoded.split("/");
  if (parts.some((part) => part === "..")) return null;
  let path = resolve(root, `.${decoded}`);
  try {
    if ((await stat(path)).isDirectory()) path = join(path, "index.html");
    path = await realpath(path);
    if (!path.startsWith(root + sep) || !(await stat(path)).isFile()) return null;
  } catch {
    return null;
  }
  return path;
}

// Starts serving `folder` on 127.0.0.1:`port` (0: any free port); resolves to the server and
// its address, http://127.0.0.1:PORT/.
export async function serve(folder, port = 0) {
  const root = await realpath(folder);
  const server = createServer(async (request, response) => {
    const send = (status, text, headers = {}) => {
      response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", ...headers });
      response.end(request.method === "HEAD" ? undefined : `${text}\n`);
    };
    if (request.method !== "GET" && request.method !== "HEAD") {
      send(405, "method not allowed", { Allow: "GET, HEAD" });
      return;
    }
    const pathname = (request.url ?? "").split(/[?#]/)[0];
    if (!pathname.startsWith("/")) {
      send(400, "bad request");
      return;
    }
    const path = await fileFor(root, pathname);
    if (!path) {
      send(404, "not found");
      return;
    }
    // A folder's address without its slash: its page's relative addresses need the slash.
    const folder = path.endsWith(`${sep}index.html`) && !pathname.endsWith("index.html");
    if (folder && !pathname.endsWith("/")) {
      send(301, "moved", { Location: `${pathname}/` });
      return;
    }
    response.writeHead(200, {
      "Content-Type": kTypes[extname(path).toLowerCase()] ?? "application/octet-stream",
      "Content-Length": (await stat(path)).size,
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
    });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(path).pipe(response);
  });
  await new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", done);
  });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = "0"] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port)) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const { server, url } = await serve(folder, Number(port));
  console.log(`serving ${resolve(folder)} at ${url} (Ctrl-C ends it)`);
  process.on("SIGINT", () => {
    server.close();
    server.closeAllConnections();
    process.exit(0);
  });
}
