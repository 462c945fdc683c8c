// Keeps the page's files for visits without a network. The build writes the
// list of files and a version made from their contents: a new build is a
// new cache, which replaces the old one once it holds every file.
'use strict';

const kFiles = {{files}};
const kPrefix = `page ${self.registration.scope} `;
const kCache = `${kPrefix}{{version}}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
      .then((cache) => cache.addAll(kFiles.map((name) => new Request(name, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names
          .filter((name) => name.startsWith(kPrefix) && name !== kCache)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The kept files first, the network for anything else. A visit is the page
// itself, whatever its address's query says to the program.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const navigation = request.mode === 'navigate';
  event.respondWith(caches.open(kCache)
      .then((cache) => cache.match(navigation ? 'index.html' : request, {ignoreSearch: navigation}))
      .then((kept) => kept || fetch(request)));
});
