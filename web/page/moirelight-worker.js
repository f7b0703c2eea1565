// Keeps the page working offline once it has been visited: every file of
// the site is fetched from the network when it can be (so a new build is
// seen at once) and kept, and served from what was kept when it cannot.
// The icons the manifest names are the program's own pictures, which the
// page renders and keeps here (there is no file for them).
'use strict';

const kCache = 'moirelight-v1';
const kFiles = ['index.html', 'moirelight.js', 'composer.js', 'sharp_gl.js',
                'moirelight-engine.js', 'moirelight-engine.wasm', 'moirelight.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  if (/\/icon-\d+\.png$/.test(url.pathname)) {
    event.respondWith(caches.match(url.pathname.slice(url.pathname.lastIndexOf('/') + 1),
                                   { cacheName: kCache })
        .then((kept) => kept || new Response('', { status: 404 })));
    return;
  }
  // Kept by path alone: every address the page is opened with (?seed=…)
  // is the same file, and the cache holds one copy of each.
  const key = url.origin + url.pathname;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(key, copy));
    }
    return response;
  }, () => caches.match(key, { cacheName: kCache }).then((kept) => {
    if (kept) return kept;
    if (request.mode === 'navigate') return caches.match('index.html', { cacheName: kCache });
    return new Response('', { status: 503 });
  })));
});
