// The site's server (serve.mjs) as an attacker and a flaky network would try it: paths that leave
// the folder, clients that go away mid-answer, a file it may not read, a descriptor limit, files
// replaced while they are read, revalidation, and the address it listens on. The harsh cases run
// the server as its own process, whose descriptors are counted in /proc.
//
//   node --test serve.test.mjs
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import {
  chmodSync, mkdirSync, mkdtempSync, readdirSync, renameSync, rmSync, symlinkSync, writeFileSync,
} from "node:fs";
import { Agent, request } from "node:http";
import { connect } from "node:net";
import { networkInterfaces, tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { serve } from "../serve.mjs";

const script = fileURLToPath(new URL("../serve.mjs", import.meta.url));
const scratch = mkdtempSync(join(tmpdir(), "fendu-serve-test-"));
after(() => rmSync(scratch, { recursive: true, force: true }));
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A request with its path sent as it stands (no normalisation by a URL parser); the body as bytes.
function get(base, path, { method = "GET", headers = {}, agent = false } = {}) {
  const { hostname: host, port } = new URL(base);
  return new Promise((done, failed) => {
    const sent = request({ host, port, path, method, headers, agent }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => {
        const bytes = Buffer.concat(chunks);
        done({ status: response.statusCode, headers: response.headers, bytes,
          body: bytes.toString("utf8") });
      });
      response.on("error", failed);
    });
    sent.on("error", failed);
    sent.end();
  });
}

// serve.mjs as a process of its own, through `wrapper` (prlimit, setpriv) if given: its pid
// (the wrappers exec it), its address, and whether it has exited.
async function serveApart(root, wrapper = []) {
  const command = [...wrapper, process.execPath, script, root, "0"];
  const child = spawn(command[0], command.slice(1), { stdio: ["ignore", "pipe", "pipe"] });
  let errors = "";
  child.stderr.on("data", (chunk) => {
    errors += chunk;
  });
  const url = await new Promise((done, failed) => {
    let out = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const match = out.match(/ at (http:\/\/\S+\/) /);
      if (match) done(match[1]);
    });
    child.once("exit", (code) => failed(new Error(`serve.mjs ended (${code}): ${errors}`)));
  });
  return {
    url,
    pid: child.pid,
    alive: () => child.exitCode === null && child.signalCode === null,
    errors: () => errors,
    descriptors: () => readdirSync(`/proc/${child.pid}/fd`).length,
    stop: () => child.kill(),
  };
}

// Waits until `check` holds, up to `ms`; whether it did.
async function eventually(check, ms = 5000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) {
    if (check()) return true;
  }
  return check();
}

// Clients that ask for `path` and go away after the first bytes of the body; resolves when all
// have gone, to their statuses ("reset" for a connection closed without an answer).
function abortedClients(base, path, count) {
  const { port } = new URL(base);
  return Promise.all(Array.from({ length: count }, () => new Promise((done) => {
    const sent = request({ host: "127.0.0.1", port, path, agent: false }, (response) => {
      response.once("data", () => {
        sent.destroy();
        done(response.statusCode);
      });
      response.once("end", () => done(response.statusCode));
    });
    sent.on("error", () => done("reset"));
    sent.end();
  })));
}

const kBig = Buffer.alloc(4 << 20, "0123456789abcdef");

describe("the server", () => {
  let served;
  before(async () => {
    const root = join(scratch, "server", "root");
    mkdirSync(join(root, "sub"), { recursive: true });
    writeFileSync(join(scratch, "server", "secret.txt"), "secret");
    // A folder beside the root whose name begins with the root's.
    mkdirSync(join(scratch, "server", "root-secret"));
    writeFileSync(join(scratch, "server", "root-secret", "index.html"), "secret");
    const files = { "index.html": "<p>root", "sub/index.html": "<p>sub", "app.js": "1;",
      "app.webmanifest": "{}", "logo.png": "png", "data.bin": "bin" };
    for (const [name, text] of Object.entries(files)) writeFileSync(join(root, name), text);
    symlinkSync(join(scratch, "server", "secret.txt"), join(root, "out.txt"));
    symlinkSync(join(root, "app.js"), join(root, "in.js"));
    symlinkSync(join(scratch, "server", "root-secret", "index.html"), join(root, "beside.html"));
    symlinkSync(join(scratch, "server", "root-secret"), join(root, "beside"));
    served = await serve(root);
  });
  after(() => served?.server.close());

  const kCases = [
    // path, status, type or location, body
    ["/", 200, "text/html; charset=utf-8", "<p>root"],
    ["/index.html?v=2#top", 200, "text/html; charset=utf-8", "<p>root"],
    ["/app.js", 200, "text/javascript; charset=utf-8", "1;"],
    ["/app.webmanifest", 200, "application/manifest+json", "{}"],
    ["/logo.png", 200, "image/png", "png"],
    ["/data.bin", 200, "application/octet-stream", "bin"],
    ["/in.js", 200, "text/javascript; charset=utf-8", "1;"],
    ["/sub/", 200, "text/html; charset=utf-8", "<p>sub"],
    ["//sub/", 200, "text/html; charset=utf-8", "<p>sub"],
    ["/sub", 301, "/sub/"],
    // A browser reads //sub/ as the host "sub": the new address keeps to this host.
    ["//sub", 301, "/sub/"],
    ["///sub", 301, "/sub/"],
    ["/%2Fsub", 301, "/%2Fsub/"],
    ["/../secret.txt", 404],
    ["/sub/../../secret.txt", 404],
    ["/%2e%2e/secret.txt", 404],
    ["/sub/..%2f..%2fsecret.txt", 404],
    ["/..%5csecret.txt", 404],
    ["/out.txt", 404],
    ["/beside.html", 404],
    ["/beside/", 404],
    ["/beside/index.html", 404],
    ["/missing.html", 404],
    ["/app.js%00.png", 404],
    ["/%zz", 404],
    ["secret.txt", 400],
  ];
  for (const [path, status, typeOrLocation, body] of kCases) {
    test(`GET ${path} answers ${status}`, async () => {
      const answer = await get(served.url, path);
      assert.equal(answer.status, status);
      assert.equal(answer.headers["x-content-type-options"], "nosniff");
      if (status === 200) {
        assert.equal(answer.headers["content-type"], typeOrLocation);
        assert.equal(answer.body, body);
      } else if (status === 301) {
        assert.equal(answer.headers.location, typeOrLocation);
        const asked = `${new URL(served.url).origin}${path}`;
        assert.equal(new URL(answer.headers.location, asked).host, new URL(served.url).host);
      } else {
        assert.doesNotMatch(answer.body, /secret/);
      }
    });
  }

  test("answers HEAD without a body, refuses other methods and headers too large", async () => {
    const head = await get(served.url, "/app.js", { method: "HEAD" });
    assert.deepEqual([head.status, head.headers["content-length"], head.body], [200, "2", ""]);
    const post = await get(served.url, "/app.js", { method: "POST" });
    assert.deepEqual([post.status, post.headers.allow, post.headers["x-content-type-options"]],
      [405, "GET, HEAD", "nosniff"]);
    const large = await get(served.url, "/app.js",
      { headers: { "X-Large": "x".repeat(20000) } });
    assert.deepEqual([large.status, large.headers["x-content-type-options"]], [431, "nosniff"]);
  });

  test("revalidates with ETag and Last-Modified, and a replaced file is sent again", async () => {
    const path = join(scratch, "server", "root", "data.bin");
    const first = await get(served.url, "/data.bin");
    const { etag, "last-modified": modified } = first.headers;
    assert.match(etag, /^"[^"]+"$/);
    assert.ok(Date.parse(modified) <= Date.now(), modified);
    const kRevalidations = [
      // request headers, status
      [{ "If-None-Match": etag }, 304],
      [{ "If-None-Match": `"other", W/${etag}` }, 304],
      [{ "If-None-Match": '"other"' }, 200],
      [{ "If-None-Match": "*" }, 304],
      [{ "If-Modified-Since": modified }, 304],
      [{ "If-Modified-Since": new Date(Date.parse(modified) - 1000).toUTCString() }, 200],
      [{ "If-Modified-Since": "yesterday" }, 200],
      // If-None-Match decides where it is sent.
      [{ "If-None-Match": '"other"', "If-Modified-Since": modified }, 200],
    ];
    for (const [headers, status] of kRevalidations) {
      const answer = await get(served.url, "/data.bin", { headers });
      const what = JSON.stringify(headers);
      assert.equal(answer.status, status, what);
      assert.equal(answer.headers.etag, etag, what);
      assert.equal(answer.headers["x-content-type-options"], "nosniff", what);
      assert.equal(answer.body, status === 304 ? "" : "bin", what);
    }
    writeFileSync(`${path}.new`, "nib");
    renameSync(`${path}.new`, path);
    const again = await get(served.url, "/data.bin", { headers: { "If-None-Match": etag } });
    assert.deepEqual([again.status, again.body], [200, "nib"]);
    assert.notEqual(again.headers.etag, etag);
    writeFileSync(path, "bin");
  });

  test("listens on 127.0.0.1 only, unless told", async () => {
    assert.equal(served.server.address().address, "127.0.0.1");
    assert.match(served.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    const { port } = served.server.address();
    // Any other address of this machine refuses the connection.
    const others = Object.values(networkInterfaces()).flat()
      .filter((i) => !i.internal && i.family === "IPv4").map((i) => i.address);
    for (const host of ["127.0.0.2", ...others]) {
      const refused = await new Promise((done) => {
        const socket = connect({ host, port }, () => {
          socket.destroy();
          done(false);
        });
        socket.on("error", () => done(true));
      });
      assert.ok(refused, `${host}:${port} was answered`);
    }
    const told = await serve(join(scratch, "server", "root"), 0, { host: "127.0.0.2" });
    try {
      assert.equal(told.server.address().address, "127.0.0.2");
      const base = `http://127.0.0.2:${told.server.address().port}/`;
      assert.equal((await get(base, "/")).body, "<p>root");
    } finally {
      told.server.close();
    }
  });
});

describe("the server as a process, under strain", () => {
  let root;
  before(() => {
    root = join(scratch, "apart");
    mkdirSync(root, { recursive: true });
    writeFileSync(join(root, "index.html"), "<p>root");
    writeFileSync(join(root, "big.bin"), kBig);
  });

  test("clients that go away mid-answer leave no file open", async () => {
    const server = await serveApart(root);
    try {
      assert.equal((await get(server.url, "/")).status, 200);
      await sleep(100);
      const resting = server.descriptors();
      const statuses = await abortedClients(server.url, "/big.bin", 100);
      assert.ok(statuses.every((s) => s === 200), `${statuses}`);
      const settled = await eventually(() => server.descriptors() <= resting);
      assert.ok(settled, `${server.descriptors()} descriptors open, ${resting} at rest`);
      assert.equal((await get(server.url, "/big.bin")).bytes.equals(kBig), true);
      assert.ok(server.alive(), server.errors());
    } finally {
      server.stop();
    }
  });

  test("a descriptor limit leaves it answering", async () => {
    // The limit a few descriptors above what it holds at rest, measured without one.
    const probe = await serveApart(root);
    const resting = probe.descriptors();
    probe.stop();
    const limit = resting + 6;
    const server = await serveApart(root, ["prlimit", `--nofile=${limit}:${limit}`, "--"]);
    try {
      // Clients that do not read hold their connections and files; past the limit the server
      // refuses accepts and opens.
      const { port } = new URL(server.url);
      const held = [];
      const statuses = await Promise.all(Array.from({ length: 60 }, () => new Promise((done) => {
        const sent = request({ host: "127.0.0.1", port, path: "/big.bin", agent: false },
          (response) => {
            response.pause();
            done(response.statusCode);
          });
        held.push(sent);
        sent.on("error", () => done("reset"));
        sent.setTimeout(3000, () => done("stalled"));
        sent.end();
      })));
      assert.ok(statuses.some((s) => s !== 200), `the limit was never met: ${statuses}`);
      assert.ok(statuses.every((s) => [200, 500, "reset", "stalled"].includes(s)), `${statuses}`);
      for (const sent of held) sent.destroy();
      // 250 more that go away, then ordinary requests.
      await abortedClients(server.url, "/big.bin", 250);
      assert.ok(await eventually(() => server.descriptors() <= resting + 1),
        `${server.descriptors()} descriptors open`);
      for (let i = 0; i < 5; ++i) {
        const answer = await get(server.url, "/big.bin");
        assert.equal(answer.status, 200);
        assert.ok(answer.bytes.equals(kBig));
      }
      assert.ok(server.alive(), server.errors());
    } finally {
      server.stop();
    }
  });

  test("a file it may not read is refused with 403, and it goes on serving", async (t) => {
    const folder = mkdtempSync(join(tmpdir(), "fendu-serve-unreadable-"));
    try {
      writeFileSync(join(folder, "index.html"), "<p>root");
      writeFileSync(join(folder, "locked.html"), "locked");
      chmodSync(join(folder, "locked.html"), 0o000);
      chmodSync(folder, 0o755);
      // Root reads every file: the server then runs as nobody.
      let wrapper = [];
      if (process.getuid() === 0) {
        const asNobody = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"];
        if (spawnSync(asNobody[0], [...asNobody.slice(1), "true"]).status !== 0) {
          t.skip("root, and setpriv cannot run a process as nobody");
          return;
        }
        wrapper = asNobody;
      }
      const server = await serveApart(folder, wrapper);
      try {
        for (let i = 0; i < 3; ++i) {
          const locked = await get(server.url, "/locked.html");
          assert.equal(locked.status, 403);
          assert.equal(locked.headers["x-content-type-options"], "nosniff");
          assert.doesNotMatch(locked.body, /locked/);
          assert.equal((await get(server.url, "/")).body, "<p>root");
        }
        assert.ok(server.alive(), server.errors());
      } finally {
        server.stop();
      }
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test("a file cut short while it is read ends its answer at once, not short", async () => {
    const path = join(root, "cut.bin");
    writeFileSync(path, Buffer.alloc(64 << 20, "x"));
    const server = await serveApart(root);
    const agent = new Agent({ keepAlive: true });
    try {
      const { port } = new URL(server.url);
      const ending = await new Promise((done) => {
        const sent = request({ host: "127.0.0.1", port, path: "/cut.bin", agent }, (response) => {
          let received = 0;
          response.on("data", (chunk) => {
            received += chunk.length;
          });
          response.once("data", () => {
            response.pause();
            writeFileSync(path, "x"); // the same file, cut to one byte
            setTimeout(() => response.resume(), 200);
          });
          response.on("end", () => done(`a whole answer of ${received} bytes`));
          response.on("error", () => done("ended"));
        });
        sent.on("error", () => done("ended"));
        sent.setTimeout(3000, () => done("stalled"));
        sent.end();
      });
      assert.equal(ending, "ended");
      assert.ok(server.alive(), server.errors());
    } finally {
      agent.destroy();
      server.stop();
      rmSync(path);
    }
  });

  test("files replaced by a rename while 50 clients read them give whole answers", async () => {
    // Two versions of other lengths, each written beside and renamed over, as the build does.
    const versions = [Buffer.alloc(700_000, "old version "), Buffer.alloc(900_001, "NEW ")];
    const path = join(root, "index.html");
    writeFileSync(path, versions[0]);
    const server = await serveApart(root);
    try {
      let writing = true;
      let renames = 0;
      const writer = (async () => {
        while (writing) {
          writeFileSync(`${path}.tmp`, versions[++renames % 2]);
          renameSync(`${path}.tmp`, path);
          await sleep(2);
        }
      })();
      const agent = new Agent({ keepAlive: true, maxSockets: 50 });
      const seen = [0, 0];
      const end = Date.now() + 2000;
      await Promise.all(Array.from({ length: 50 }, async () => {
        while (Date.now() < end) {
          const answer = await get(server.url, "/", { agent });
          assert.equal(answer.status, 200);
          assert.equal(Number(answer.headers["content-length"]), answer.bytes.length);
          const which = versions.findIndex((v) => v.equals(answer.bytes));
          assert.notEqual(which, -1, `an answer of ${answer.bytes.length} bytes is neither`);
          ++seen[which];
        }
      }));
      writing = false;
      await writer;
      agent.destroy();
      assert.ok(seen[0] > 0 && seen[1] > 0 && renames > 20, `${seen} answers, ${renames} renames`);
      assert.ok(server.alive(), server.errors());
    } finally {
      server.stop();
      writeFileSync(path, "<p>root");
    }
  });
});
