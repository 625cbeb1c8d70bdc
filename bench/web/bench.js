#!/usr/bin/env node
// The web build's figures, by hand (not in the test command): what a first load sends over
// the wire (gzip as served), the time from navigation to the first frame and to Play taking
// taps against a floor page that shows one picture, frames a second in a busy lobby, and the
// tab's memory. Headless Chromium, a local server, a fresh profile for each load.
// usage: node bench/web/bench.js [BUILD_WEB_DIR] [--runs N]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser, consoleLine} = require('../../tests/web/cdp');
const {Game} = require('../../tests/web/game');
const {serve} = require('../../tools/web-serve');

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 5;
const dir = path.resolve(args[0] || 'build-web');
const root = path.resolve(__dirname, '../..');

// Stamps, in ms from navigation start, set up before any of the page's scripts: the first
// draw into a canvas (the game's first frame; the floor's picture is drawn the same way), the
// page's line saying Play takes taps, and a count of the frames the page's own code asks for.
const PROBE = `(() => {
    const b = window.__bench = {frames: 0, firstFrame: null, titleShown: null};
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = cb => raf(t => { b.frames++; cb(t); });
    const drew = () => { if (b.firstFrame === null) raf(() => { if (b.firstFrame === null) b.firstFrame = performance.now(); }); };
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (...a) {
        const ctx = getContext.apply(this, a);
        if (ctx && !ctx.__probed) {
            ctx.__probed = true;
            for (const f of ['drawArrays', 'drawElements', 'drawImage', 'putImageData'])
                if (typeof ctx[f] === 'function') {
                    const orig = ctx[f];
                    ctx[f] = function (...x) { drew(); return orig.apply(this, x); };
                }
        }
        return ctx;
    };
    const log = console.log;
    console.log = function (...a) {
        if (b.titleShown === null && /^curavel: title shown/.test(String(a[0]))) b.titleShown = performance.now();
        return log.apply(this, a);
    };
})()`;

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mib = n => (n / 1048576).toFixed(2);

async function fresh(fn) {
    const browser = await Browser.launch({width: 1024, height: 600});
    try {
        const page = await browser.newPage({width: 1024, height: 600});
        await page.send('Page.addScriptToEvaluateOnNewDocument', {source: PROBE});
        return await fn(page, new Game(page));
    } finally {
        await browser.close();
    }
}

// Navigation to the game's first frame, and to Play taking taps.
async function startup(url) {
    return fresh(async (page) => {
        await page.send('Page.navigate', {url});
        await consoleLine(page, /^curavel: title shown/, 120000);
        return page.eval('({first: window.__bench.firstFrame, play: window.__bench.titleShown})');
    });
}

// The floor: the same picture the title opens on, drawn into a canvas once decoded.
async function floor(url) {
    return fresh(async (page) => {
        await page.send('Page.navigate', {url});
        await consoleLine(page, /^floor: shown/, 30000);
        return page.eval('window.__bench.firstFrame');
    });
}

async function main() {
    if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`${dir}/index.html: build it with tools/web.sh`);
    // The floor: one picture (the title's cover) on a page, with its first frame after decoding.
    const floorDir = fs.mkdtempSync(path.join(os.tmpdir(), 'curavel-floor-'));
    fs.copyFileSync(path.join(root, 'build/assets/art/title/cover.png'), path.join(floorDir, 'cover.png'));
    fs.writeFileSync(path.join(floorDir, 'index.html'), `<!doctype html>
<body style="margin:0;background:#12214a;display:flex;align-items:center;justify-content:center;height:100vh">
<canvas width="1024" height="600" style="width:min(100vw,calc(100vh*1024/600))"></canvas>
<script>
const img = new Image();
img.src = 'cover.png';
img.decode().then(() => {
    document.querySelector('canvas').getContext('2d').drawImage(img, 0, 0);
    requestAnimationFrame(() => requestAnimationFrame(() => console.log('floor: shown')));
});
</script>`);

    const game = await serve({dir, port: 0});
    const floorServer = await serve({dir: floorDir, port: 0});
    const url = `http://127.0.0.1:${game.address().port}/`;
    const floorUrl = `http://127.0.0.1:${floorServer.address().port}/`;

    // What a first load sends: everything up to the service worker's cache filled.
    const transfer = await fresh(async (page, g) => {
        game.stats.bytes = 0;
        game.stats.byPath.clear();
        await page.send('Page.navigate', {url});
        await g.until(t => t.find('bt_play'), 'Play', 120000);
        await consoleLine(page, /^offline: ready/, 120000);
        return {bytes: game.stats.bytes, byPath: [...game.stats.byPath].sort((a, b) => b[1] - a[1])};
    });

    const floors = [], firsts = [], plays = [];
    for (let i = 0; i < runs; i++) {
        floors.push(await floor(floorUrl));
        const s = await startup(url);
        firsts.push(s.first);
        plays.push(s.play);
    }

    // A busy lobby: after three customers, with the next ones walking in.
    const busy = await fresh(async (page, g) => {
        await page.send('Page.navigate', {url: `${url}?autoplay=3&seed=1`});
        await consoleLine(page, /^autoplay: /, 600000);
        await page.send('Performance.enable');
        const f0 = await page.eval('window.__bench.frames'), t0 = Date.now();
        await new Promise(r => setTimeout(r, 5000));
        const fps = (await page.eval('window.__bench.frames') - f0) / ((Date.now() - t0) / 1000);
        const {metrics} = await page.send('Performance.getMetrics');
        const m = Object.fromEntries(metrics.map(x => [x.name, x.value]));
        const wasm = await page.eval(`(() => { const M = window.Module; const b = M && (M.HEAPU8 || M.HEAP8); return b ? b.buffer.byteLength : null; })()`);
        return {fps, js: m.JSHeapUsedSize, wasm};
    });

    console.log(`first load, on the wire (gzip as served): ${mib(transfer.bytes)} MiB`);
    for (const [p, n] of transfer.byPath.slice(0, 6)) console.log(`  ${p}: ${mib(n)} MiB`);
    const f = median(floors);
    console.log(`navigation to the floor's picture: ${f.toFixed(0)} ms (median of ${runs})`);
    console.log(`navigation to the first frame: ${median(firsts).toFixed(0)} ms = floor + ${(median(firsts) - f).toFixed(0)} ms`);
    console.log(`navigation to Play taking taps: ${median(plays).toFixed(0)} ms = floor + ${(median(plays) - f).toFixed(0)} ms`);
    console.log(`busy lobby: ${busy.fps.toFixed(1)} frames a second`);
    console.log(`tab memory: JS heap ${mib(busy.js)} MiB + wasm memory ${busy.wasm === null ? '?' : mib(busy.wasm)} MiB`);
    await game.cut();
    await floorServer.cut();
    fs.rmSync(floorDir, {recursive: true, force: true});
}

main().catch(e => {
    console.error(`bench: ${e.stack || e}`);
    process.exit(1);
});
