// SPDX-License-Identifier: MIT
// Offline play and a start that never waits on the network: the game's own files are cached
// whole when this worker installs and always served from that cache. The install takes them
// from the browser's own cache where it still holds them (the page has just loaded them), so a
// first visit downloads the game once, not twice. The build stamps the
// version below from the files' contents, so a new build installs a new worker with its own
// cache; it takes over once no page of the old one is open (a page never mixes two builds).
const VERSION = "dev";
const CACHE = "tovermill-exit-" + VERSION;
// The game itself, cached all or nothing (the page once: its other name, "./", is served from
// it); then the bundled pages, each if it is there; the manifest's icons if the browser has
// fetched them already (they are not downloaded for the worker alone: they would cost a first
// visit a sixth more), else as soon as the browser fetches them.
const CORE = ["index.html", "app.js", "tovermill.js", "tovermill.wasm", "manifest.webmanifest",
  "icon.svg", "fonts/DejaVuSans.woff2", "fonts/DejaVuSans-Bold.woff2", "pages.js"];
// PAGES: the privacy policy, every room's walkthrough and the script that opens one at its
// step, listed by the build.
importScripts("pages.js");
const ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png"];
const FILES = CORE.concat(PAGES, ICONS);
// Anything else goes to the network first, but waits for it no longer than this.
const NETWORK_WAIT_MS = 3000;

const own = new Set(FILES.map((f) => new URL(f, self.registration.scope).href)
  .concat([self.registration.scope]));

// A copy the browser's cache holds is taken as it is, fresh or not; only a missing one is
// downloaded.
const fromPage = (f) => new Request(f, { cache: "force-cache" });

const ifCached = (f) => new Request(f, { cache: "only-if-cached", mode: "same-origin" });

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(CORE.map(fromPage))
    .then(() => Promise.all(PAGES.map((f) => c.add(fromPage(f)).catch(() => null))
      .concat(ICONS.map((f) => c.add(ifCached(f)).catch(() => null)))))));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("tovermill-exit-") && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function fromNetwork(request) {
  return fetch(request).then((r) => {
    if (r.ok && new URL(request.url).origin === self.location.origin) {
      const copy = r.clone();
      caches.open(CACHE).then((c) => c.put(request, copy)).catch(() => null);
    }
    return r;
  });
}

function withTimeout(promise, ms) {
  return new Promise((resolve, reject) => {
    const t = setTimeout(() => reject(new Error("network too slow")), ms);
    promise.then((v) => { clearTimeout(t); resolve(v); }, (err) => { clearTimeout(t); reject(err); });
  });
}

self.addEventListener("fetch", (e) => {
  const request = e.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  url.search = "";
  if (own.has(url.href)) {
    // The game's own files: the installed copy, whatever the network does (the game's page
    // under either of its names).
    const start = url.href === self.registration.scope;
    e.respondWith(caches.open(CACHE)
      .then((c) => c.match(start ? "index.html" : url.href))
      .then((hit) => hit || fromNetwork(request)));
    return;
  }
  if (url.origin !== self.location.origin) return;
  const network = fromNetwork(request);
  e.respondWith(withTimeout(network, NETWORK_WAIT_MS)
    .catch(() => caches.match(request).then((hit) => hit || network)));
});
