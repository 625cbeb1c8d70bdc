#!/usr/bin/env node
// Serves a built web folder the way a plain web host would: gzip where it pays, the right
// types (a wasm file must be application/wasm to compile while it downloads), and every file
// checked again at each use (a 304 when unchanged), so the service worker alone decides what
// is offline and filling its cache at install downloads nothing twice.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.css': 'text/css; charset=utf-8',
    '.ogg': 'audio/ogg',
    '.txt': 'text/plain; charset=utf-8',
};
// Pictures and Ogg are compressed already; gzip would only cost time.
const PACKED = new Set(['.png', '.ogg', '.jpg', '.webp']);

// Returns the server, listening; `stats` counts what went out on the wire.
function serve({dir, host = '127.0.0.1', port = 8080, quiet = true}) {
    const root = path.resolve(dir);
    const gzipped = new Map();  // path -> {mtime, body}
    const stats = {requests: 0, bytes: 0, byPath: new Map()};
    const server = http.createServer((req, res) => {
        let rel;
        try {
            rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        } catch {
            res.writeHead(400).end();
            return;
        }
        if (rel.endsWith('/')) rel += 'index.html';
        const file = path.join(root, path.normalize(rel));
        if (!file.startsWith(root + path.sep)) {
            res.writeHead(403).end();
            return;
        }
        fs.stat(file, (err, st) => {
            if (err || !st.isFile()) {
                res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
                return;
            }
            const ext = path.extname(file).toLowerCase();
            const etag = `"${st.size.toString(36)}-${Math.floor(st.mtimeMs).toString(36)}"`;
            const headers = {
                'Content-Type': TYPES[ext] || 'application/octet-stream',
                'Cache-Control': 'no-cache',
                'ETag': etag,
            };
            stats.requests++;
            if (req.headers['if-none-match'] === etag) {
                res.writeHead(304, headers).end();
                return;
            }
            let body = fs.readFileSync(file);
            const wantsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
            if (wantsGzip && !PACKED.has(ext) && body.length > 1024) {
                let z = gzipped.get(file);
                if (!z || z.mtime !== st.mtimeMs) {
                    z = {mtime: st.mtimeMs, body: zlib.gzipSync(body, {level: 9})};
                    gzipped.set(file, z);
                }
                body = z.body;
                headers['Content-Encoding'] = 'gzip';
                headers['Vary'] = 'Accept-Encoding';
            }
            headers['Content-Length'] = body.length;
            if (req.method !== 'HEAD') {
                stats.bytes += body.length;
                stats.byPath.set(rel, (stats.byPath.get(rel) || 0) + body.length);
            }
            if (!quiet) console.log(`${req.method} ${rel} ${body.length}`);
            res.writeHead(200, headers);
            res.end(req.method === 'HEAD' ? undefined : body);
        });
    });
    server.stats = stats;
    // A closed server must also drop the browser's kept-alive connections, or a "network cut"
    // would still answer on them.
    const sockets = new Set();
    server.on('connection', s => {
        sockets.add(s);
        s.on('close', () => sockets.delete(s));
    });
    server.cut = () => new Promise(done => {
        server.close(() => done());
        for (const s of sockets) s.destroy();
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => resolve(server));
    });
}

module.exports = {serve};

if (require.main === module) {
    const args = process.argv.slice(2);
    const opt = {dir: 'build-web', host: '127.0.0.1', port: 8080, quiet: false};
    for (let i = 0; i < args.length; i++) {
        const a = args[i];
        if (a === '--dir') opt.dir = args[++i];
        else if (a === '--host') opt.host = args[++i];
        else if (a === '--port') opt.port = Number(args[++i]);
        else {
            console.error(`web-serve: unknown argument '${a}' (expected --dir DIR, --host ADDR, --port N)`);
            process.exit(2);
        }
    }
    if (!fs.existsSync(path.join(opt.dir, 'index.html'))) {
        console.error(`web-serve: ${opt.dir}/index.html not found: build it first with tools/web.sh`);
        process.exit(1);
    }
    serve(opt).then(s => {
        const {port} = s.address();
        console.log(`Serving ${path.resolve(opt.dir)} on http://${opt.host}:${port}/ (Ctrl+C to stop)`);
    }, e => {
        console.error(`web-serve: cannot listen on ${opt.host}:${opt.port}: ${e.message}`);
        process.exit(1);
    });
}
