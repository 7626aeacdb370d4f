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
  event.respondWith(
    caches
      .open(kCache)
      .then((cache) => cache.match(name))
      .then((kept) => kept ?? fetch(request)),
  );
});
