// Walks a published shop in Chromium as a visitor would: from the start page through every frame, link, picture
// and form of the site's own host, and reports what is missing, plus what each item page shows.
// Usage: node walk_shop.mjs START_URL
// Prints one JSON object: {pages: [...], missing: [...], brokenPictures: [...], items: [{url, text, pictures,
// selects: [names]}]}. Links to the cart script and to other hosts are not followed.
import { chromium } from 'playwright-core';

const start = new URL(process.argv[2]);
const result = { pages: [], missing: [], brokenPictures: [], items: [] };
const isCart = (url) => /\$?cgirun|\.exe($|\?)|cgi-bin|\.cgi($|\?)|\.pl($|\?)/i.test(url.pathname);
const isPage = (url) => /\.html?$/i.test(url.pathname);

let browser;
let exitCode = 0;
try {
    browser = await chromium.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
    });
    const context = await browser.newContext();
    const page = await context.newPage();
    const queue = [start.href];
    const seen = new Set(queue);
    const checked = new Map();

    async function fetchable(url) {
        if (checked.has(url)) return checked.get(url);
        const response = await context.request.get(url, { failOnStatusCode: false, timeout: 10000 });
        const ok = response.ok() && (await response.body()).length > 0;
        checked.set(url, ok);
        return ok;
    }

    while (queue.length > 0) {
        const url = queue.shift();
        if (!(await fetchable(url))) {
            result.missing.push(url);
            continue;
        }
        result.pages.push(url);
        await page.goto(url, { waitUntil: 'load', timeout: 15000 });
        // Every address an element of the page names, resolved as the browser resolves it.
        const found = await page.evaluate(() => {
            const out = [];
            const add = (el, attr) => {
                const value = el.getAttribute(attr);
                if (value && value.trim() && !/^(javascript|mailto):/i.test(value.trim()))
                    out.push({ tag: el.tagName, attr, url: new URL(value.trim(), document.baseURI).href });
            };
            document.querySelectorAll('a[href],link[href],area[href]').forEach((el) => add(el, 'href'));
            document.querySelectorAll('img[src],frame[src],iframe[src],script[src],embed[src],input[src]')
                .forEach((el) => add(el, 'src'));
            document.querySelectorAll('[background]').forEach((el) => add(el, 'background'));
            document.querySelectorAll('form[action]').forEach((el) => add(el, 'action'));
            const broken = [...document.images].filter((img) => img.complete && img.naturalWidth === 0)
                .map((img) => img.src);
            const selects = [...document.querySelectorAll('form select')].map((s) => s.name);
            const pictures = [...document.images].filter((img) => img.naturalWidth > 0).map((img) => img.src);
            return { found: out, broken, selects, pictures, text: document.body ? document.body.innerText : '' };
        });
        result.brokenPictures.push(...found.broken.map((src) => `${src} on ${url}`));
        if (/\/item\d+\.htm$/i.test(new URL(url).pathname))
            result.items.push({ url, text: found.text, pictures: found.pictures, selects: found.selects });
        for (const link of found.found) {
            const target = new URL(link.url);
            target.hash = '';
            if (target.origin !== start.origin || isCart(target) || link.attr === 'action') continue;
            const href = target.href.split('?')[0];
            if (isPage(target)) {
                if (!seen.has(href)) {
                    seen.add(href);
                    queue.push(href);
                }
            } else if (!(await fetchable(href))) {
                result.missing.push(`${href} (${link.tag} ${link.attr} on ${url})`);
            }
        }
    }
} catch (error) {
    result.error = String(error);
    exitCode = 1;
} finally {
    await browser?.close();
}
console.log(JSON.stringify(result));
process.exit(exitCode);
