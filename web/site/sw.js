// The site's service worker: keeps this build's files in a cache named by the build's digest and
// answers the site's own requests from it, so the page opens without a network after one visit.
// A new build comes with a new worker (its digest differs): it fetches the new files, checks each
// against its digest, takes over and deletes the caches of earlier builds of the same site. A
// page already open keeps running; the next opening shows the new build. Requests outside the
// site's files go to the network as they would without a worker.
const kBuild = {{BUILD}};

// Caches of this site (sites under other paths of the same host keep theirs) and of this build.
const kPrefix = `fendu ${self.registration.scope} `;
const kCache = kPrefix + kBuild.digest;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Every file of the build, or none: a file that is not the one this worker was built with (a
// site half copied, an old file from a cache between) fails the installation, and the worker
// before keeps serving its own build.
async function keepBuild() {
  const cache = await caches.open(kCache);
  try {
    for (const [name, digest] of Object.entries(kBuild.files)) {
      const response = await fetch(new Request(name, { cache: "reload" }));
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      if ((await sha256(await response.clone().arrayBuffer())) !== digest) {
        throw new Error(`${name} is not the file of build ${kBuild.digest}`);
      }
      await cache.put(name, response);
    }
  } catch (error) {
    await caches.delete(kCache);
    throw error;
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(keepBuild().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

// --- A new build found at an opening ---
//
// The browser looks for a new worker only once a page has settled, so an opening closed within a
// second or two would find none. Each opening therefore has this worker look at once: the
// server's worker names its build; a build other than this one is fetched, each file checked
// against its digest, and kept in the cache its own worker will use, with a note naming it
// (kept until that worker takes over and deletes every other cache). The next opening is answered
// from it, and the new worker then installs as usual. A page already open is never reloaded.
const kNext = `${kPrefix}next`;

async function fetchNewBuild() {
  const response = await fetch(new Request("sw.js", { cache: "no-store" }));
  if (!response.ok) return;
  const found = (await response.text()).match(/^const kBuild = (\{.*\});$/m);
  if (!found) return;
  const build = JSON.parse(found[1]);
  if (build.digest === kBuild.digest || (await newBuild())?.digest === build.digest) return;
  const cache = await caches.open(kPrefix + build.digest);
  for (const [name, digest] of Object.entries(build.files)) {
    const file = await fetch(new Request(name, { cache: "reload" }));
    if (!file.ok || (await sha256(await file.clone().arrayBuffer())) !== digest) {
      await caches.delete(kPrefix + build.digest);
      return;
    }
    await cache.put(name, file);
  }
  // Not once this worker's successor has taken over (it deleted this build's cache).
  if (await caches.has(kCache)) {
    await (await caches.open(kNext)).put("build", new Response(JSON.stringify(build)));
  }
}

// The build fetched and checked by an opening before, or null.
async function newBuild() {
  const note = await caches.match("build", { cacheName: kNext });
  return note ? note.json() : null;
}

// From the new build an opening fetched, else from this one (its own worker may have deleted the
// new one's cache, failing to install), else from the network.
async function answer(request, name) {
  const next = await newBuild();
  const kept = (next && (await caches.match(name, { cacheName: kPrefix + next.digest }))) ??
    (await caches.match(name, { cacheName: kCache }));
  return kept ?? fetch(request);
}

self.addEventListener("fetch", (event) => {
  const { request } = event;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = self.registration.scope;
  const path = url.origin + url.pathname;
  if (!path.startsWith(scope)) return;
  // The site's address itself is its page.
  const name = path.slice(scope.length) || "index.html";
  if (!Object.hasOwn(kBuild.files, name)) return;
  event.respondWith(answer(request, name));
  if (request.mode === "navigate") {
    event.waitUntil(fetchNewBuild().catch(() => {
      // offline, or the server gone: the kept build stays
    }));
  }
});
