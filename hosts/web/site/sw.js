// Offline play: the game's files are cached on first load and served from the cache after.
const CACHE = "tovermill-exit-v1";
const FILES = ["./", "index.html", "app.js", "tovermill.js", "tovermill.wasm", "manifest.webmanifest",
  "icon.svg", "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf",
  "pages/privacy.html", "pages/walkthrough-1.html", "pages/walkthrough-2.html", "pages/walkthrough-3.html"];

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => Promise.all(FILES.map((f) => c.add(f).catch(() => null)))));
  self.skipWaiting();
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys().then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k)))));
  self.clients.claim();
});

// Network first, so a new version reaches players; the cache when offline.
self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET") return;
  e.respondWith(fetch(e.request).then((r) => {
    if (r.ok) { const copy = r.clone(); caches.open(CACHE).then((c) => c.put(e.request, copy)); }
    return r;
  }).catch(() => caches.match(e.request).then((r) => r || caches.match("index.html"))));
});
