// The page's service worker: it keeps the game's files, so that the game starts again
// without a network once it has been played, and from this device's copy, at once.
// The build writes the version (a digest of every file kept) into the line below; a new
// version is fetched whole beside the one in use and waits: it takes over at the next start
// of the game (the page asks it to before the game loads), never while a child plays.
"use strict";
const VERSION = "@PLIMBO_VERSION@";
const FILES = @PLIMBO_FILES@;
const CACHE = "plimbo-" + VERSION;

self.addEventListener("install", (event) => {
  // Each file checked with the host (the browser's own copy, just fetched, when it is still
  // this version's): the copy kept is this version's.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("plimbo-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Sent by a page at its start when this version waits: no game runs on the old one then.
self.addEventListener("message", (event) => {
  if (event.data === "plimbo-take-over") self.skipWaiting();
});

// The game's threads share memory, which the browser gives only to a page that is
// cross-origin isolated. What the host sent is kept with its headers, so a start from here
// is isolated as one from the host is; a host that does not send the two headers gets them
// added here (the page, seeing itself not isolated, registers this worker at once and starts
// again under it).
const ISOLATION = { "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp" };
function isolated(response) {
  if (!response || response.type === "opaque" || response.type === "opaqueredirect" || response.status === 0) return response;
  if (Object.keys(ISOLATION).every((h) => response.headers.get(h) === ISOLATION[h])) return response;
  const headers = new Headers(response.headers);
  for (const [h, v] of Object.entries(ISOLATION)) headers.set(h, v);
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const asked = new URL(request.url);
  // The page itself, whatever its query: the kept index.html.
  const key = request.mode === "navigate" ? new URL("index.html", self.registration.scope).href : asked.origin + asked.pathname;
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(key).then((kept) => kept || fetch(request))).then(isolated));
});
