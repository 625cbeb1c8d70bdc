// One bones customer played with a finger on the screen: the same moves as the game's own
// solver for the level, aimed from the display tree alone.
'use strict';

const ASIDE = {x: 880, y: 120};  // touches no wound, tray or cast
const LEVEL_MS = 150000;

function scene(t, name) { return t.at(`level_bones/${name}`); }
function shown(e) { return !!(e && e.shown); }
function rowOpen(t, row) {
    const b = scene(t, `bt_${row}0`);
    return shown(b) && b.alpha === 1;
}
function resultUp(t) { return !!t.find('popUpShare/bt_cont'); }
function checking(t) {
    const m = scene(t, 'mcVerif');
    return shown(m) && m.alpha >= 1;
}
function levelLook(t) {
    const s = t.at('level_bones');
    return s ? s.look : 0;
}
function wound(t, look) {
    for (let i = 0; i < 6; i++) {
        const w = scene(t, `mcRana_${i}`);
        if (shown(w) && w.look === look) return w;
    }
    return null;
}
function child(t, e, name) { return t.byPath.get(`${e.path}/${name}`); }

// A tool lying in its place comes to the finger at a press, wherever the finger is.
async function holdTool(g) {
    if (!g.finger) await g.press(g.last);
}

// Plays from wherever the level stands to its result page and taps Continue.
async function playBones(g) {
    const end = Date.now() + LEVEL_MS;
    let wiped = null, lastAlpha = 2, still = 0, strokes = 0;
    for (;;) {
        if (Date.now() > end) {
            const t = await g.tree();
            throw new Error(`the bones level did not end in ${LEVEL_MS / 1000} s (scene look ${levelLook(t)})`);
        }
        const t = await g.tree();
        if (resultUp(t)) {
            await g.release();
            await g.tap(t.centre(t.must('popUpShare/bt_cont')));
            return;
        }
        const look = levelLook(t);
        const bt0 = scene(t, 'bt_0');
        if (look === 1 && shown(bt0) && bt0.alpha === 1) {
            await g.tap(t.centre(bt0));
            continue;
        }
        if (look === 2) {
            // The X-ray: each loose piece onto the slot its look names.
            const piece = [0, 1, 2, 3, 4, 5].map(k => scene(t, `mcDrag_${k}`)).find(shown);
            if (!piece) {
                await g.frame();
                continue;
            }
            const from = t.centre(child(t, piece, 'hitMc')), to = t.centre(scene(t, `mcOs_${piece.look - 1}`));
            await g.press(from);
            await g.glide(from, to, 40);
            await g.release(to);
            continue;
        }
        const row = [1, 2, 3, 4].find(r => rowOpen(t, r));
        if (row) {
            // Every child owns each row's first tool.
            await g.release();
            await g.tap(t.centre(scene(t, `bt_${row}0`)));
            continue;
        }
        if (look === 3) {
            const tweezers = scene(t, 'mcPenseta');
            await holdTool(g);
            const w = wound(t, 1);
            if (child(t, tweezers, 'mc').look === 2) await g.move(t.centre(scene(t, 'mcTava')));
            else if (w) await g.move(t.centre(child(t, w, 'hitMc')));
            else await g.frame();
            continue;
        }
        if (look === 4) {
            const w = wound(t, 2);
            if (!w) {
                await g.frame();
                continue;
            }
            await holdTool(g);
            const a = child(t, w, 'mcSange').alpha, at = t.centre(child(t, w, 'hitMc'));
            if (w.path !== wiped || still > 5) {
                // A new wipe starts only after the cotton left every wound.
                await g.move(ASIDE);
                await g.move(at);
                wiped = w.path;
                still = 0;
            } else {
                await g.move(at);
                still = a < lastAlpha ? 0 : still + 1;
            }
            lastAlpha = a;
            continue;
        }
        if (look === 5 && !checking(t)) {
            const rola = scene(t, 'mcRola');
            const front = rola && rola.children[0];
            if (!shown(rola) || !front || front.look !== 1) {
                await g.frame();
                continue;
            }
            const p = t.centre(child(t, front, `roll_${rola.look}`));
            const s = rola.scaleX < 0 ? -1 : 1;
            await g.press(p);
            for (let k = 1; k <= 6; k++) await g.move({x: p.x + s * 15 * k, y: p.y + s * 15 * k});
            await g.release({x: p.x + s * 90, y: p.y + s * 90});
            continue;
        }
        if (look === 6 && !checking(t)) {
            await holdTool(g);
            const b = child(t, scene(t, 'mcGhips'), 'hitMc').box;
            const half = Math.max(56, b[3] / 2 - 4);
            await g.move({x: b[0] + b[2] / 2, y: b[1] + b[3] / 2 + (strokes++ % 2 ? half : -half)});
            continue;
        }
        // Between phases (a check mark fading, a tool sliding in): the finger waits lifted.
        await g.release();
        await g.frame();
    }
}

// From the lobby: the first waiting customer to her station, her level played, her coin
// collected. Gives the station's index.
async function oneCustomer(g) {
    const chair = await g.until(t => {
        for (let i = 0; i < 5; i++) {
            const c = t.find(`lobbyMc/clientS_${i}`);
            if (c && c.alpha > 0 && t.find(`lobbyMc/clientS_${i}/bula`)) return c;
        }
        return null;
    }, 'a customer sitting down');
    const need = (await g.tree()).at(`${chair.path}/bula`).look;
    const station = need - 1;
    // She leaves her chair as soon as the station is tapped; the game's loading can still drop a
    // touch that came just as it began, and then both taps are made again.
    const sent = t => !t.find(chair.path) || shown(t.at('level_bones'));
    for (let tries = 0; ; tries++) {
        await g.tapOn(`${chair.path}/hit`);
        await g.until(t => t.find(`lobbyMc/loc_${station}`), `station ${station} in view`);
        await g.tapOn(`lobbyMc/loc_${station}`);
        await g.ready();
        if (sent(await g.tree())) break;
        if (tries === 3) throw new Error(`station ${station} did not take the customer in four tries`);
    }
    await g.until(t => shown(t.at('level_bones')), 'the bones level', 120000);
    await playBones(g);
    const coin = `lobbyMc/ban_${station}`;
    const taken = t => {
        const c = t.find(coin);
        return !c || c.look <= 1;
    };
    await g.until(t => !taken(t), 'the coin at the station');
    // It may still be coming in when first seen: tapped again until it is taken.
    for (let tries = 0; ; tries++) {
        await g.frames(10);
        const t = await g.tree();
        if (taken(t)) break;
        if (tries > 30) throw new Error('the coin was never taken');
        await g.tap(t.centre(t.find(coin)));
    }
    return station;
}

module.exports = {playBones, oneCustomer};
