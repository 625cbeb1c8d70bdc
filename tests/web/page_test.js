#!/usr/bin/env node
// What the page does around the game, in Debian's headless Chromium with sound waiting for a
// touch as in any browser: the loading bar over a slow line; the sound starts at the first touch and not before; the canvas
// follows a turn to portrait and back, letterboxed at the stage's aspect, never stretched;
// two fingers spreading zoom the lobby's view.
// usage: page_test.js BUILD_WEB_DIR
'use strict';
const {consoleLine} = require('./cdp');
const {Game, STAGE_W, STAGE_H, lobbyUp} = require('./game');
const {runPageTest} = require('./page_run');

const soundState = g => g.page.eval(
    '(() => { const s = window.Module && Module.SDL2; return s && s.audio && s.audioContext ? s.audioContext.state : "no device"; })()');
const soundTrouble = l => /audio|sound|mixer/i.test(l) && /error|fail|cannot|could not|not allowed/i.test(l);

// The canvas' box on the page, its backing size and the viewport, in CSS pixels.
const canvasBox = g => g.page.eval(`(() => {
    const c = document.querySelector('canvas'), r = c.getBoundingClientRect();
    return {x: r.left, y: r.top, w: r.width, h: r.height, bw: c.width, bh: c.height, vw: innerWidth, vh: innerHeight};
})()`);

async function turnTo(g, width, height) {
    await g.page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 1, mobile: true});
    g.rect = null;
    await g.frames(3);
    const b = await canvasBox(g);
    const near = (a, e) => Math.abs(a - e) <= 1;
    const want = STAGE_W / STAGE_H;
    const problems = [];
    if (!near(b.vw, width) || !near(b.vh, height)) problems.push(`the viewport is ${b.vw} x ${b.vh}`);
    if (!(near(b.w, b.vw) && b.h <= b.vh + 1) && !(near(b.h, b.vh) && b.w <= b.vw + 1))
        problems.push('it does not fill the screen one way and fit the other');
    if (Math.abs(b.w / b.h - want) > 0.01) problems.push(`its box is not at the stage's aspect (${(b.w / b.h).toFixed(3)})`);
    if (Math.abs(b.bw / b.bh - b.w / b.h) > 0.01) problems.push(`its ${b.bw} x ${b.bh} pixels are stretched`);
    if (!near(b.x, (b.vw - b.w) / 2) || !near(b.y, (b.vh - b.h) / 2)) problems.push('it is not centred between the bars');
    if (problems.length)
        throw new Error(`at ${width} x ${height}, the canvas (${JSON.stringify(b)}): ${problems.join('; ')}`);
    return b;
}

// Two fingers from `gap` apart to `gap * spread` apart, about the stage's centre.
async function pinch(g, gap, spread) {
    const c = {x: STAGE_W / 2, y: STAGE_H / 2};
    const points = async d => [
        {...(await g.toPage({x: c.x - d / 2, y: c.y})), id: 1},
        {...(await g.toPage({x: c.x + d / 2, y: c.y})), id: 2},
    ];
    await g.page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: await points(gap)});
    await g.frame();
    for (let k = 1; k <= 12; k++) {
        await g.page.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: await points(gap * (1 + (spread - 1) * k / 12))});
        await g.frame();
    }
    await g.page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await g.frames(5);
}

// A first load over a slow line: the page's bar, sampled as it goes, only grows, and stays
// under 100 % until the wasm is in (it once counted the first pack alone).
async function slowFirstLoad(g, url) {
    await g.page.send('Network.enable');
    await g.page.send('Network.emulateNetworkConditions',
        {offline: false, latency: 20, downloadThroughput: 1.5 * 1048576, uploadThroughput: 1048576});
    await g.page.send('Page.navigate', {url});
    const seen = [];
    for (const end = Date.now() + 60000; Date.now() < end;) {
        const s = await g.page.eval(`(() => {
            const p = document.getElementById('percent');
            return p ? {p: parseInt(p.textContent, 10), wasm: !!(window.Module && Module.asm)} : {gone: true};
        })()`).catch(() => null);  // between documents
        if (s && s.gone && seen.length) break;
        if (s && !s.gone) seen.push(s);
        await new Promise(r => setTimeout(r, 15));
    }
    await g.page.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    const early = seen.find(s => s.p >= 100 && !s.wasm);
    const back = seen.find((s, i) => i > 0 && s.p < seen[i - 1].p);
    const between = seen.filter(s => s.p > 0 && s.p < 100).length;
    if (early || back || !between)
        throw new Error(`the bar over a slow line: ${seen.map(s => s.p + (s.wasm ? 'w' : '')).join(' ')}`);
    return seen;
}

runPageTest({touchForSound: true}, async ({page, url, step}) => {
    const g = new Game(page);
    const bar = await slowFirstLoad(g, url);
    step(`a slow first load: the bar went ${bar.filter((s, i) => !i || s.p !== bar[i - 1].p).map(s => s.p).join(' ')} %, ` +
         'under 100 until the wasm was in');
    // One customer played first, so that the lobby is past its guided start, which
    // holds the view still.
    await g.load(`${url}?autoplay=1&seed=1`);
    await consoleLine(page, /^autoplay: /, 240000);
    await g.untilPage('!Module.curavelStore.busy', 'the record kept in the browser', 20000);
    await g.load(url);
    await g.title();

    const before = await soundState(g);
    if (before === 'no device' || before === 'running') throw new Error(`before any touch, the sound is '${before}'`);
    await g.tapOn('bt_play');
    await g.untilPage('window.Module.SDL2.audioContext.state === "running"', 'the sound running after the first touch', 10000);
    await g.until(lobbyUp, 'the lobby after Play');
    step(`the sound was '${before}' until the first touch, 'running' from it`);

    const portrait = await turnTo(g, 600, 960);
    const zoomedOut = (await g.tree()).must('lobbyMc').box;
    await pinch(g, 80, 3);
    const zoomedIn = (await g.tree()).must('lobbyMc').box;
    if (!(zoomedIn[2] > zoomedOut[2] * 1.1))
        throw new Error(`two fingers spreading left the lobby ${zoomedOut[2]} wide, now ${zoomedIn[2]}`);
    step(`portrait 600 x 960: the canvas ${portrait.w} x ${portrait.h} at ${portrait.y} from the top; ` +
         `a pinch there took the lobby from ${zoomedOut[2].toFixed(0)} to ${zoomedIn[2].toFixed(0)} wide`);
    const landscape = await turnTo(g, 1200, 500);
    step(`landscape 1200 x 500: the canvas ${landscape.w} x ${landscape.h} at ${landscape.x} from the left`);

    const trouble = page.console.filter(l => soundTrouble(l) || l.startsWith('uncaught:'));
    if (trouble.length) throw new Error(`the console: ${trouble.join('; ')}`);
});
