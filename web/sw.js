// The offline copy of the game: every file of this build in one cache named after the build's
// fingerprint (written in at build time). A new build installs its own cache and removes the
// old ones when it takes over, so a player never mixes the files of two builds.
const CACHE = 'bubblegrove-@VERSION@';
const FILES = [
  './',
@FILES@];

self.addEventListener('install', (event) => {
  // From the server itself, not the browser's HTTP cache, which may hold the last build's files.
  const fresh = FILES.map((f) => new Request(f, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('bubblegrove-') && n !== CACHE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Cache first, for this build's files; anything else goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
