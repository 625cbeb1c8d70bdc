// The frame every page test runs in: skipped when the build is not there, a local server and
// a browser for it, each step timed on the log, the page's last console lines on a failure,
// and the server and the browser closed whatever happens.
'use strict';
const fs = require('fs');
const path = require('path');
const {Browser} = require('./cdp');
const {serve} = require('../../tools/web-serve');

const SKIP = 77;

async function inBrowser(launch, body) {
    const dir = path.resolve(process.argv[2] || 'build-web');
    if (!fs.existsSync(path.join(dir, 'index.html'))) {
        console.log(`skipped: ${dir}/index.html is not built (tools/web.sh builds it)`);
        return SKIP;
    }
    const server = await serve({dir, port: 0});
    // Wider than the stage's aspect: the touches must land through the letterbox.
    const browser = await Browser.launch({width: 1280, height: 720, ...launch});
    const started = Date.now();
    const run = {
        server, browser, page: null,
        url: `http://127.0.0.1:${server.address().port}/`,
        step: what => console.log(`ok (${((Date.now() - started) / 1000).toFixed(1)} s): ${what}`),
    };
    try {
        run.page = await browser.newPage({width: 1280, height: 720});
        await body(run);
        return 0;
    } catch (e) {
        if (run.page) console.error(`the page's last console lines:\n  ${run.page.console.slice(-25).join('\n  ')}`);
        throw e;
    } finally {
        await browser.close();
        await server.cut();
    }
}

// Runs `body(run)` in the frame and ends the process with its verdict.
function runPageTest(launch, body) {
    inBrowser(launch, body).then(code => process.exit(code), e => {
        console.error(`FAILED: ${e.stack || e}`);
        process.exit(1);
    });
}

module.exports = {runPageTest};
