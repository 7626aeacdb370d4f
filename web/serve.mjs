// A small static server for the site, on 127.0.0.1 unless told otherwise: the files under one
// folder, GET and HEAD, with the types browsers insist on for a manifest and a worker. A path that
// leaves the folder (.., encoded or not, or a link pointing out of it) is refused; a folder
// serves its index.html. For ./run site and the site's tests and benchmark, not for production
// (any static web server does for that).
//
// Each answer comes from one open of its file: the length, the ETag and Last-Modified are that
// open file's, and its body is streamed from it, so a file replaced by a rename while it is read
// gives the old version whole. The file is closed when the answer ends, fails or its client goes
// away. Every failure is answered (404, 403, 500) and the server goes on serving; every answer
// says nosniff.
//
//   node serve.mjs FOLDER [PORT [HOST]]   PORT 0 or none: any free port; Ctrl-C ends it
import { constants } from "node:fs";
import { open, realpath, stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, resolve, sep } from "node:path";
import { pipeline } from "node:stream";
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

// Why a file cannot be served, by the error its look-up or open failed with.
const kRefusals = { EACCES: [403, "forbidden"], EPERM: [403, "forbidden"] };
const kMissing = new Set(["ENOENT", "ENOTDIR", "ELOOP", "ENAMETOOLONG", "EISDIR"]);

class Refusal extends Error {
  constructor(status, text) {
    super(text);
    this.status = status;
  }
}

function refusalOf(error) {
  if (error instanceof Refusal) return error;
  if (kMissing.has(error.code)) return new Refusal(404, "not found");
  const [status, text] = kRefusals[error.code] ?? [500, "the server failed to read the file"];
  return new Refusal(status, text);
}

const inside = (root, path) => path.startsWith(root + sep);

// The real path of the file under `root` (a real path) that `pathname` names, or of the folder's
// index.html with `folder` true; throws a Refusal (or the look-up's error) if it names none.
async function fileFor(root, pathname) {
  let decoded;
  try {
    decoded = decodeURIComponent(pathname);
  } catch {
    throw new Refusal(404, "not found");
  }
  if (decoded.includes("\0") || decoded.includes("\\") || decoded.split("/").includes("..")) {
    throw new Refusal(404, "not found");
  }
  let path = await realpath(resolve(root, `.${decoded}`));
  if (path !== root && !inside(root, path)) throw new Refusal(404, "not found");
  const folder = (await stat(path)).isDirectory();
  if (folder) path = await realpath(join(path, "index.html"));
  if (!inside(root, path)) throw new Refusal(404, "not found");
  return { path, folder };
}

// A validator of the file as it was opened: another length, time or file (a rename) changes it.
const etagOf = (info) =>
  `"${[info.size, info.mtimeNs, info.ino].map((n) => n.toString(36)).join("-")}"`;

// Whether the client's copy is the one opened: If-None-Match decides where it is sent (weak
// comparison, as for GET), If-Modified-Since otherwise, to the second.
function notModified(request, etag, modified) {
  const tags = request.headers["if-none-match"];
  if (tags !== undefined) {
    return tags.split(",").some((tag) => {
      const bare = tag.trim().replace(/^W\//, "");
      return bare === "*" || bare === etag;
    });
  }
  const since = Date.parse(request.headers["if-modified-since"] ?? "");
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

async function answer(root, request, response) {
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
  let handle;
  try {
    const { path, folder } = await fileFor(root, pathname);
    // A folder's address without its slash: its page's relative addresses need the slash. The
    // new address has one slash in front, so no browser reads it as another host (//host/).
    if (folder && !pathname.endsWith("/")) {
      send(301, "moved", { Location: `/${pathname.replace(/^\/+/, "")}/` });
      return;
    }
    // The real path names no link; one that appears there since is not followed.
    handle = await open(path, constants.O_RDONLY | constants.O_NOFOLLOW);
    const info = await handle.stat({ bigint: true });
    if (!info.isFile()) throw new Refusal(404, "not found");
    const modified = Number(info.mtimeMs);
    const etag = etagOf(info);
    const headers = {
      "Cache-Control": "no-cache",
      ETag: etag,
      "Last-Modified": new Date(modified).toUTCString(),
    };
    if (notModified(request, etag, modified)) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    const size = Number(info.size);
    response.writeHead(200, {
      ...headers,
      "Content-Type": kTypes[extname(path).toLowerCase()] ?? "application/octet-stream",
      "Content-Length": size,
    });
    if (request.method === "HEAD" || size === 0 || response.destroyed) {
      response.end();
      return;
    }
    // The stream owns the file from here: it closes it at its end, and the pipeline destroys it
    // when the client goes away or a read fails. A file cut short while read gives no answer at
    // all rather than a short one.
    const body = handle.createReadStream({ start: 0, end: size - 1 });
    handle = undefined;
    body.on("end", () => {
      if (body.bytesRead < size) response.destroy();
    });
    pipeline(body, response, () => {});
  } catch (error) {
    const refusal = refusalOf(error);
    if (!response.headersSent) send(refusal.status, refusal.text);
    else response.destroy();
  } finally {
    await handle?.close().catch(() => {});
  }
}

// Starts serving `folder` on `host`:`port` (port 0: any free port); resolves to the server and its
// address, http://127.0.0.1:PORT/ by default. `onError` hears what the server could not do
// without a request to answer (an accept refused at the descriptor limit, say).
export async function serve(folder, port = 0, { host = "127.0.0.1", onError = () => {} } = {}) {
  const root = await realpath(folder);
  const server = createServer((request, response) => {
    response.setHeader("X-Content-Type-Options", "nosniff");
    answer(root, request, response).catch((error) => {
      onError(error);
      response.destroy();
    });
  });
  // What the parser refuses before there is a request (a path without its slash, headers too
  // large, a client too slow) is answered here, with nosniff too.
  server.on("clientError", (error, socket) => {
    const status = { HPE_HEADER_OVERFLOW: "431 Request Header Fields Too Large",
      ERR_HTTP_REQUEST_TIMEOUT: "408 Request Timeout" }[error.code] ?? "400 Bad Request";
    if (error.code === "ECONNRESET" || !socket.writable) {
      socket.destroy();
      return;
    }
    socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\nContent-Length: 0\r\n` +
      "X-Content-Type-Options: nosniff\r\n\r\n");
  });
  await new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, host, () => {
      server.off("error", failed);
      done();
    });
  });
  server.on("error", onError);
  const { address } = server.address();
  const shown = address.includes(":") ? `[${address}]` : address;
  return { server, url: `http://${shown}:${server.address().port}/` };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = "0", host = "127.0.0.1"] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port)) {
    console.error("usage: node serve.mjs FOLDER [PORT [HOST]]");
    process.exit(2);
  }
  const onError = (error) => console.error(`serve.mjs: ${error.message}`);
  const { server, url } = await serve(folder, Number(port), { host, onError });
  console.log(`serving ${resolve(folder)} at ${url} (Ctrl-C ends it)`);
  process.on("SIGINT", () => {
    server.close();
    server.closeAllConnections();
    process.exit(0);
  });
}
