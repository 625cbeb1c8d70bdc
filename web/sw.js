// Keeps every file of the game on the device at install, so it starts and plays with no
// network. The build writes the list and a version drawn from the files' contents: a new
// build is a new worker, which fills a new cache and drops the old one.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = `curavel-${VERSION}`;

self.addEventListener('install', event => {
    event.waitUntil(caches.open(CACHE).then(c => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(keys => Promise.all(keys.filter(k => k.startsWith('curavel-') && k !== CACHE).map(k => caches.delete(k))))
        .then(() => self.clients.claim()));
});

// The game's own files from the cache (the page whatever its query, ?autoplay=3 say);
// anything else, the promotion server's feeds among them, from the network as usual.
self.addEventListener('fetch', event => {
    const req = event.request;
    if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
    event.respondWith(caches.open(CACHE)
        .then(c => c.match(req, {ignoreSearch: true}))
        .then(hit => hit || fetch(req)));
});
