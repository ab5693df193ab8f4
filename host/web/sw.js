// The page's service worker: keeps the page (index.html, its manifest and icons) so that a load
// without network finds it; the page keeps the game's files in the same cache as it loads them.
// The cache is named after the build (page_files.py writes VERSION and the files): a new build's
// worker drops the old caches, so two builds' files never mix. The page is asked of the network
// first, so an online load sees a new build at once; the files it names carry the build in
// their address.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'varnel-' + VERSION;
const PAGE = 'index.html';

self.addEventListener('install', function(e) {
  e.waitUntil(caches.open(CACHE).then(function(c) { return c.addAll(FILES); }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(e) {
  e.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(n) { return n.startsWith('varnel-') && n !== CACHE; })
                         .map(function(n) { return caches.delete(n); }));
  }).then(function() { return self.clients.claim(); }));
});

function pageRequest(request) {
  // The page with any address options is one file: it is kept without them.
  return fetch(request).then(function(response) {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then(function(c) { return c.put(PAGE, copy); });
    }
    return response;
  }).catch(function() {
    return caches.match(PAGE, {cacheName: CACHE}).then(function(r) { return r || caches.match(PAGE); })
      .then(function(r) { return r || Response.error(); });
  });
}

self.addEventListener('fetch', function(e) {
  const request = e.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    e.respondWith(pageRequest(request));
    return;
  }
  // A kept file from the cache; anything else (a script the address names, say) as it comes.
  e.respondWith(caches.match(request).then(function(r) { return r || fetch(request); }));
});
