// Debian's Chromium, headless, driven over its DevTools pipe (fds 3 and 4, NUL-separated
// JSON): no websocket library and nothing downloaded, as CI has only Debian's archive.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

class Session {
    constructor(browser, id) {
        this.browser = browser;
        this.id = id;
        this.listeners = new Map();
    }
    send(method, params = {}) { return this.browser.send(method, params, this.id); }
    on(method, fn) {
        if (!this.listeners.has(method)) this.listeners.set(method, []);
        this.listeners.get(method).push(fn);
    }
    // Resolves with the first event `method` whose params pass `pred`.
    once(method, pred = () => true, ms = 60000) {
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error(`no ${method} within ${ms} ms`)), ms);
            const fn = p => {
                if (!pred(p)) return;
                clearTimeout(timer);
                this.off(method, fn);
                resolve(p);
            };
            this.on(method, fn);
        });
    }
    off(method, fn) {
        const l = this.listeners.get(method) || [];
        const i = l.indexOf(fn);
        if (i >= 0) l.splice(i, 1);
    }
    emit(method, params) {
        for (const fn of [...(this.listeners.get(method) || [])]) fn(params);
    }
    // Runs an expression in the page; a thrown exception rejects with its text.
    async eval(expression) {
        const r = await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
        if (r.exceptionDetails) {
            const e = r.exceptionDetails;
            throw new Error(`page: ${(e.exception && e.exception.description) || e.text}`);
        }
        return r.result.value;
    }
}

class Browser {
    // `touchForSound`: sound waits for a touch, as in a browser as it comes.
    static async launch({width = 1280, height = 720, touchForSound = false} = {}) {
        const exe = process.env.CURAVEL_CHROMIUM || '/usr/bin/chromium';
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'curavel-chromium-'));
        const args = [
            '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
            '--no-first-run', '--no-default-browser-check', '--disable-extensions',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--mute-audio',
            `--autoplay-policy=${touchForSound ? 'document-user-activation-required' : 'no-user-gesture-required'}`,
            // A container's /dev/shm is often too small for the renderer's shared memory.
            '--disable-dev-shm-usage',
            // WebGL on the CPU: CI has no GPU.
            '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
            `--window-size=${width},${height}`,
        ];
        // Chromium's sandbox refuses to start as root; only then is it turned off.
        if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
        args.push('about:blank');
        const proc = spawn(exe, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
        const b = new Browser(proc, profile);
        await b.send('Target.setDiscoverTargets', {discover: true});
        return b;
    }

    constructor(proc, profile) {
        this.proc = proc;
        this.profile = profile;
        this.nextId = 1;
        this.pending = new Map();
        this.sessions = new Map();
        this.stderr = '';
        this.exited = false;
        let buf = '';
        proc.stdio[4].on('data', chunk => {
            buf += chunk.toString('utf8');
            let end;
            while ((end = buf.indexOf('\0')) >= 0) {
                const msg = JSON.parse(buf.slice(0, end));
                buf = buf.slice(end + 1);
                this.dispatch(msg);
            }
        });
        proc.stderr.on('data', c => { this.stderr = (this.stderr + c).slice(-4000); });
        proc.on('exit', code => {
            this.exited = true;
            for (const {reject, method} of this.pending.values())
                reject(new Error(`chromium exited (${code}) during ${method}: ${this.stderr.slice(-800)}`));
            this.pending.clear();
        });
    }

    dispatch(msg) {
        if (msg.id !== undefined) {
            const p = this.pending.get(msg.id);
            if (!p) return;
            this.pending.delete(msg.id);
            if (msg.error) p.reject(new Error(`${p.method}: ${msg.error.message}`));
            else p.resolve(msg.result);
            return;
        }
        const s = this.sessions.get(msg.sessionId || '');
        if (s) s.emit(msg.method, msg.params);
    }

    send(method, params = {}, sessionId) {
        if (this.exited) return Promise.reject(new Error(`chromium is gone (${method})`));
        const id = this.nextId++;
        const msg = {id, method, params};
        if (sessionId) msg.sessionId = sessionId;
        return new Promise((resolve, reject) => {
            this.pending.set(id, {resolve, reject, method});
            this.proc.stdio[3].write(JSON.stringify(msg) + '\0');
        });
    }

    // A new tab, attached, with the page and console domains on.
    async newPage({width = 1280, height = 720, touch = true} = {}) {
        const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
        const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
        const s = new Session(this, sessionId);
        s.targetId = targetId;
        this.sessions.set(sessionId, s);
        s.console = [];
        s.on('Runtime.consoleAPICalled', p => {
            const line = p.args.map(a => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
            s.console.push(line);
            s.emit('console', line);
        });
        s.on('Runtime.exceptionThrown', p => {
            const e = p.exceptionDetails;
            const line = `uncaught: ${(e.exception && e.exception.description) || e.text}`;
            s.console.push(line);
            s.emit('console', line);
        });
        await s.send('Page.enable');
        await s.send('Runtime.enable');
        await s.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 1, mobile: touch});
        if (touch) await s.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
        return s;
    }

    async close() {
        if (!this.exited) {
            const gone = new Promise(r => this.proc.once('exit', r));
            this.send('Browser.close').catch(() => {});
            const t = setTimeout(() => this.proc.kill('SIGKILL'), 5000);
            await gone;
            clearTimeout(t);
        }
        fs.rmSync(this.profile, {recursive: true, force: true});
    }
}

// Resolves when the console shows a line matching `re`, seen already or to come; an
// exception thrown on the page meanwhile rejects at once, naming it.
function consoleLine(s, re, ms = 60000) {
    const fail = /^uncaught: /;
    const seen = s.console.find(l => re.test(l) || fail.test(l));
    const check = l => {
        if (fail.test(l) && !re.test(l)) throw new Error(`while waiting for ${re}, the page threw: ${l}`);
        return l;
    };
    if (seen) return Promise.resolve(seen).then(check);
    return s.once('console', l => re.test(l) || fail.test(l), ms)
        .catch(() => { throw new Error(`no console line ${re} within ${ms / 1000} s`); })
        .then(check);
}

module.exports = {Browser, consoleLine};
