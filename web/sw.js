// The offline copy of one build. Its cache is named after the build, so a new build's worker
// fills a cache of its own at the next visit and drops the old one. Requests go to the network
// first (a new build is played as soon as it is served) and fall back to this build's copy.
const BUILD = '@BUILD@';
const CACHE = 'kivaro-' + BUILD;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('kivaro-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    // Revalidated, never a stale copy from the browser's own cache.
    // (A navigation's request cannot be copied with options: its address is fetched instead.)
    fetch(request.mode === 'navigate' ? request.url : request, { cache: 'no-cache' }).catch(() =>
      caches.open(CACHE).then((cache) =>
        // The address carries options (?seed=5): the page is the same file whatever they are.
        cache.match(request, { ignoreSearch: true }).then((hit) => hit || Promise.reject(new Error('offline: ' + request.url))),
      ),
    ),
  );
});
