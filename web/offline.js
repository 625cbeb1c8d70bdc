// Installs the service worker that keeps the game playable offline (it needs https or
// localhost), and says on the console once everything is stored.
'use strict';
if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
        navigator.serviceWorker.register('sw.js')
            .then(() => navigator.serviceWorker.ready)
            .then(() => console.log('offline: ready'))
            .catch(e => console.log(`offline: unavailable (${e.message})`));
    });
} else {
    console.log('offline: unavailable (no service worker here: it needs https or localhost)');
}
