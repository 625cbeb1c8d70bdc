// The game in a browser tab as a child meets it: reads the display tree through the page's
// hook (the same entries as the binary's --dump, each with its box on the stage) and touches
// the screen with the DevTools protocol's touch events at the points it shows.
'use strict';

const STAGE_W = 1024, STAGE_H = 600;

class Game {
    constructor(page) {
        this.page = page;
        this.finger = null;  // {x, y} in stage units while down
        this.last = {x: STAGE_W / 2, y: STAGE_H / 2};
    }

    // Entries by path, each with `shown`: present and visible all the way up, as a child sees.
    async tree() {
        // An empty tree until the game has started and the hook answers.
        const raw = await this.page.eval(`(() => {
            try {
                return window.curavel && curavel.tree ? curavel.tree() : '[]';
            } catch (e) {
                return '[]';
            }
        })()`);
        const list = !raw ? [] : typeof raw === 'string' ? JSON.parse(raw) : raw;
        const byPath = new Map();
        for (const e of list) {
            const cut = e.path.lastIndexOf('/');
            const parent = e.path === '' ? null : byPath.get(cut < 0 ? '' : e.path.slice(0, cut));
            e.shown = e.present && e.visible && (!parent || parent.shown);
            e.children = [];
            if (parent) parent.children.push(e);
            byPath.set(e.path, e);
        }
        return new Tree(byPath);
    }

    // Where the stage lies on the page, in CSS pixels: the canvas, letterboxed at the
    // stage's aspect.
    async stageRect() {
        if (!this.rect) {
            this.rect = await this.page.eval(`(() => {
                const c = document.querySelector('canvas').getBoundingClientRect();
                const s = Math.min(c.width / ${STAGE_W}, c.height / ${STAGE_H});
                return {left: c.left + (c.width - ${STAGE_W} * s) / 2, top: c.top + (c.height - ${STAGE_H} * s) / 2, scale: s};
            })()`);
        }
        return this.rect;
    }

    async toPage(p) {
        const r = await this.stageRect();
        return {x: r.left + p.x * r.scale, y: r.top + p.y * r.scale};
    }

    async touch(type, p, {frame = true} = {}) {
        const points = type === 'touchEnd' ? [] : [{...(await this.toPage(p)), id: 1, radiusX: 4, radiusY: 4, force: 1}];
        await this.page.send('Input.dispatchTouchEvent', {type, touchPoints: points});
        if (frame) await this.frame();
    }

    // One frame of the page goes by: the input reached the game's loop.
    frame() { return this.page.eval('new Promise(r => requestAnimationFrame(() => r(true)))'); }
    async frames(n) { for (let i = 0; i < n; i++) await this.frame(); }

    // A finger goes down only once the game takes touches: while it loads it drops them, and
    // a player waits for what it shows.
    ready() {
        return this.untilPage('!(window.curavel && curavel.loading) || !curavel.loading()', 'the game taking touches');
    }

    async press(p) {
        if (this.finger) await this.release(this.finger);
        await this.ready();
        this.finger = this.last = p;
        await this.touch('touchStart', p);
    }
    async move(p) {
        this.last = p;
        if (!this.finger) return;
        this.finger = p;
        await this.touch('touchMove', p);
    }
    async release(p = this.last) {
        if (!this.finger) return;
        if (p.x !== this.finger.x || p.y !== this.finger.y) await this.move(p);
        this.finger = null;
        await this.touch('touchEnd', p);
    }
    // Down and up before the next frame, as a quick finger: the lobby takes a press held for
    // 150 ms of the game's time as a drag, and a loaded machine can spend that on one frame.
    async tap(p) {
        if (this.finger) await this.release(this.finger);
        await this.ready();
        this.last = p;
        await this.touch('touchStart', p, {frame: false});
        await this.touch('touchEnd', p);
    }
    async glide(from, to, steps) {
        for (let i = 1; i <= steps; i++)
            await this.move({x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps});
    }

    // Taps the one object on show whose path ends in `suffix`.
    async tapOn(suffix) {
        const t = await this.tree();
        await this.tap(t.centre(t.must(suffix)));
    }

    // Polls the tree, a frame apart, until `pred(tree)` gives something truthy.
    async until(pred, what, ms = 60000) {
        const end = Date.now() + ms;
        for (;;) {
            const t = await this.tree();
            const v = pred(t);
            if (v) return v;
            if (Date.now() > end) throw new Error(`waited ${ms / 1000} s for ${what}`);
            await this.frame();
        }
    }

    // Opens `url`; the page's hooks are defined once it resolves.
    async load(url) {
        this.page.console.length = 0;
        this.rect = null;
        const loaded = this.page.once('Page.loadEventFired');
        await this.page.send('Page.navigate', {url});
        await loaded;
    }

    // Play takes taps: its button on show, and the page's hook says so.
    async title() {
        await this.until(t => t.find('bt_play'), 'the Play button', 90000);
        await this.untilPage('!(window.curavel && curavel.titleReady) || curavel.titleReady()', 'Play taking taps', 30000);
    }

    // Polls an expression in the page, a frame apart, until it is truthy.
    async untilPage(expression, what, ms = 60000) {
        const end = Date.now() + ms;
        for (;;) {
            const v = await this.page.eval(expression);
            if (v) return v;
            if (Date.now() > end) throw new Error(`waited ${ms / 1000} s for ${what}`);
            await this.frame();
        }
    }
}

class Tree {
    constructor(byPath) { this.byPath = byPath; }

    // Entries whose path ends in `suffix` made of whole names (as --tap matches), shown or not.
    all(suffix) {
        const out = [];
        for (const [p, e] of this.byPath)
            if (p === suffix || p.endsWith('/' + suffix)) out.push(e);
        return out;
    }
    // The one entry on show (drawing something) whose path ends in `suffix`, or null.
    find(suffix) {
        const hits = this.all(suffix).filter(e => e.shown && e.box);
        if (hits.length > 1) throw new Error(`'${suffix}' is ambiguous: ${hits.map(e => e.path).join(', ')}`);
        return hits[0] || null;
    }
    must(suffix) {
        const e = this.find(suffix);
        if (!e) throw new Error(`no '${suffix}' on show`);
        return e;
    }
    // Any entry (shown or not) ending in `suffix`: the first in tree order.
    at(suffix) { return this.all(suffix)[0] || null; }
    centre(e) { return {x: e.box[0] + e.box[2] / 2, y: e.box[1] + e.box[3] / 2}; }
    text(suffix) {
        const e = this.find(suffix);
        return e ? e.text : null;
    }
}

// The lobby is up: the coins and the lobby's view on show.
const lobbyUp = t => t.find('mcPunctaj/txtPunctaj') && t.find('lobbyMc');

module.exports = {Game, Tree, STAGE_W, STAGE_H, lobbyUp};
