#!/usr/bin/env node
// The web build in Debian's headless Chromium, from a local server, played with touch events
// as a child plays it: the title, Play, one bones customer, the coins and XP kept over a
// reload made with the server gone (the service worker serves the game), and the
// ?autoplay driver's verdict on the console of that offline page.
// usage: browser_test.js BUILD_WEB_DIR   (CURAVEL_WEB_SHOTS=DIR also writes the screenshots)
'use strict';
const fs = require('fs');
const path = require('path');
const {consoleLine} = require('./cdp');
const {Game, lobbyUp} = require('./game');
const {oneCustomer} = require('./bones');
const {runPageTest} = require('./page_run');

const shots = process.env.CURAVEL_WEB_SHOTS;

async function screenshot(page, name) {
    if (!shots) return;
    const {data} = await page.send('Page.captureScreenshot', {format: 'png'});
    fs.mkdirSync(shots, {recursive: true});
    fs.writeFileSync(path.join(shots, name), Buffer.from(data, 'base64'));
}

// The record's last commit is in the browser's storage (the copy runs after each commit).
const synced = g => g.untilPage('!(window.Module && Module.curavelStore && Module.curavelStore.busy)',
    'the record kept in the browser', 20000);
const purse = t => ({coins: t.text('mcPunctaj/txtPunctaj'), xp: t.text('mcBar/txtProcent')});

runPageTest({}, async ({server, page, url, step}) => {
    const errors = [];
    page.on('console', l => { if (l.startsWith('uncaught:')) errors.push(l); });
    const g = new Game(page);

    await g.load(url);
    await g.title();
    step('the title shows');
    await screenshot(page, 'web_title.png');

    await g.tapOn('bt_play');
    const before = await g.until(t => lobbyUp(t) && purse(t), 'the lobby after Play');
    step(`Play took a tap: the lobby, ${before.coins} coins, XP ${before.xp}`);

    await oneCustomer(g);
    const earned = await g.until(t => {
        const p = lobbyUp(t) && purse(t);
        return p && p.xp !== before.xp && p;
    }, 'the lobby paid by the customer');
    step(`one bones customer played by touch: ${earned.coins} coins, XP ${earned.xp}`);
    await screenshot(page, 'web_lobby.png');

    await consoleLine(page, /^offline: ready/, 60000);
    await synced(g);
    await server.cut();
    await g.load(url);
    await g.title();
    await g.tapOn('bt_play');
    const kept = await g.until(t => lobbyUp(t) && purse(t), 'the lobby, offline');
    if (kept.coins !== earned.coins || kept.xp !== earned.xp)
        throw new Error(`after the reload: ${kept.coins} coins, XP ${kept.xp}; before it: ${earned.coins}, ${earned.xp}`);
    step('reloaded with the server gone: the game starts and keeps the coins and XP');

    await g.load(`${url}?autoplay=1&seed=1`);
    const verdict = await consoleLine(page, /^autoplay: /, 240000);
    const m = /customers=(\d+) .*lost=(\d+)/.exec(verdict);
    if (!m || m[1] !== '1' || m[2] !== '0') throw new Error(`autoplay's verdict: ${verdict}`);
    step(`?autoplay=1 offline: ${verdict}`);
    if (errors.length) throw new Error(`the page threw: ${errors.join('; ')}`);
});
