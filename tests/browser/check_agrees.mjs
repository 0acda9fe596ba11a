// Generates the demo catalogue's local site (with thumbnails) and walks it twice: in Chromium, loading every page
// of the site that a loaded page names in a frame, link, form or refresh line, as the browser resolves it; and with
// `vendra check`. Both must reach the same pages, and the check must find the site clean.
// Usage: node check_agrees.mjs PATH/TO/vendra
import { createChecks, launchChromium } from './harness.mjs';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const vendra = process.argv[2];
const home = mkdtempSync(join(tmpdir(), 'vendra-check-'));
const { check, finish } = createChecks();

const env = { ...process.env, QT_QPA_PLATFORM: 'offscreen' };
let browser;
try {
    const h = join(home, 'h');
    execFileSync(vendra, ['--home', h, 'generate', '--catalog', 'ct_demo.mdb', '--target', 'local', '--thumbs'], {
        env,
        stdio: ['ignore', 'ignore', 'inherit'],
    });
    const site = join(h, 'demo', 'html_loc');
    const ran = spawnSync(vendra, ['--home', h, 'check', '--catalog', 'ct_demo.mdb', '--target', 'local',
        '--format', 'json'], { env, encoding: 'utf8' });
    check('vendra check finds the demo site clean', ran.status === 0, ran.stdout + ran.stderr);
    const report = JSON.parse(ran.stdout);
    const checked = [...report.pages_reached].sort();

    browser = await launchChromium();
    const page = await browser.newPage();
    const isSitePage = (url) => {
        if (!url.startsWith('file:')) return false;
        const file = fileURLToPath(url.split('?')[0].split('#')[0]);
        return file.startsWith(site + '/') && /\.html?$/i.test(file) && existsSync(file) && statSync(file).isFile();
    };
    const start = pathToFileURL(join(site, 'index.htm')).href;
    const reached = new Set([start]);
    const queue = [start];
    while (queue.length > 0) {
        const url = queue.shift();
        await page.goto(url);
        // What the browser itself resolved: the addresses of frames, links, forms and refresh lines of the page.
        const named = await page.evaluate(() => {
            const out = [];
            for (const e of document.querySelectorAll('frame[src], iframe[src]')) out.push(e.src);
            for (const e of document.querySelectorAll('a[href], area[href]')) out.push(e.href);
            for (const e of document.querySelectorAll('form[action]')) out.push(e.action);
            for (const e of document.querySelectorAll('meta[http-equiv]')) {
                const m = /url\s*=\s*(.*)$/i.exec(e.content || '');
                if (e.httpEquiv.toLowerCase() === 'refresh' && m) out.push(new URL(m[1].trim(), document.baseURI).href);
            }
            return out;
        });
        for (const n of named) {
            const clean = n.split('#')[0];
            if (isSitePage(clean) && !reached.has(clean)) {
                reached.add(clean);
                queue.push(clean);
            }
        }
    }
    const walked = [...reached].map((u) => relative(site, fileURLToPath(u))).sort();
    check('chromium reaches the start page, the home pages and item pages',
        walked.includes('index.htm') && walked.includes('homebody.htm') && walked.some((p) => /^item\d+\.htm$/.test(p)),
        JSON.stringify(walked));
    const onlyChromium = walked.filter((p) => !checked.includes(p));
    const onlyCheck = checked.filter((p) => !walked.includes(p));
    check(`chromium and the check reach the same ${walked.length} pages`, onlyChromium.length === 0 && onlyCheck.length === 0,
        `only chromium: ${JSON.stringify(onlyChromium)} only the check: ${JSON.stringify(onlyCheck)}`);
} catch (error) {
    check('the walk through the site ran to its end', false, String(error));
} finally {
    await browser?.close();
    rmSync(home, { recursive: true, force: true });
}
finish();
