// Generates the demo catalogue's local site with `vendra generate` and walks it in Chromium: the frames of the
// entry page, a top-level category from the home index, an item from a category's list, the toolbar's links.
// Usage: node demo_site.mjs PATH/TO/vendra
import { createChecks, launchChromium } from './harness.mjs';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const vendra = process.argv[2];
const home = mkdtempSync(join(tmpdir(), 'vendra-browser-'));
const { check, finish } = createChecks();

const frameNamed = (page, name) => page.frames().find((f) => f.name() === name);

async function waitForFrameUrl(page, name, pattern) {
    for (let i = 0; i < 100; i++) {
        const frame = frameNamed(page, name);
        if (frame && pattern.test(frame.url())) return frame;
        await page.waitForTimeout(50);
    }
    return frameNamed(page, name);
}

let browser;
try {
    execFileSync(vendra, ['--home', join(home, 'h'), 'generate', '--catalog', 'ct_demo.mdb', '--target', 'local'], {
        env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
        stdio: ['ignore', 'ignore', 'inherit'],
    });
    const site = join(home, 'h', 'demo', 'html_loc');
    browser = await launchChromium();
    const page = await browser.newPage();
    await page.goto('file://' + join(site, 'index.htm'));
    await page.waitForLoadState('load');

    // The entry page's frames: toolbar and catsbody, and inside catsbody the selections and body frames.
    const selections = await waitForFrameUrl(page, 'selections', /home\.htm$/);
    const body = await waitForFrameUrl(page, 'body', /homebody\.htm$/);
    check('entry page shows the toolbar frame', /toolbar\.htm$/.test(frameNamed(page, 'toolbar')?.url() ?? ''));
    check('catsbody shows goto.htm', /goto\.htm$/.test(frameNamed(page, 'catsbody')?.url() ?? ''));
    check('home index in the selections frame', !!selections && /home\.htm$/.test(selections.url()));
    check('home body in the body frame', !!body && /homebody\.htm$/.test(body.url()));
    check('home index lists PRODUCTS', (await selections.textContent('body')).includes('PRODUCTS'));

    // A top-level category loads its frame page into catsbody.
    const firstCategory = selections.locator('a[href^="sub"]').first();
    const categoryPage = await firstCategory.getAttribute('href');
    await firstCategory.click();
    const catsbody = await waitForFrameUrl(page, 'catsbody', new RegExp(categoryPage.replace('.', '\\.') + '$'));
    check(`a home index link loads ${categoryPage} into catsbody`, catsbody.url().endsWith(categoryPage), catsbody.url());

    // Down the list pages to a category that lists items, then an item thumbnail.
    let list = await waitForFrameUrl(page, 'selections', /subi\d+\.htm$/);
    for (let depth = 0; depth < 4 && (await list.locator('a[href^="item"]').count()) === 0; depth++) {
        const sub = list.locator('a[href^="sub"]:not(:has-text("PREVIOUS"))').first();
        const href = await sub.getAttribute('href');
        await sub.click();
        await waitForFrameUrl(page, 'catsbody', new RegExp(href.replace('.', '\\.') + '$'));
        list = await waitForFrameUrl(page, 'selections', /subi\d+\.htm$/);
    }
    const itemLink = list.locator('a[href^="item"]').first();
    check('a category list page lists items with thumbnails', (await itemLink.locator('img').count()) > 0);
    const itemPage = await itemLink.getAttribute('href');
    await itemLink.click();
    const item = await waitForFrameUrl(page, 'body', new RegExp(itemPage.replace('.', '\\.') + '$'));
    check(`an item thumbnail shows ${itemPage} in the body frame`, item.url().endsWith(itemPage), item.url());
    check('the item page has its order form', (await item.locator('form').count()) > 0);
    check('the item page has choice lists', (await item.locator('form select option').count()) > 1);

    // Every toolbar link to a page of the site names a file that exists.
    const toolbar = frameNamed(page, 'toolbar');
    const hrefs = await toolbar.locator('a[href]').evaluateAll((as) => as.map((a) => a.href));
    const local = hrefs.filter((h) => h.startsWith('file:') && !h.includes('$cgirun'));
    check('the toolbar links to pages of the site', local.length >= 3, JSON.stringify(hrefs));
    for (const href of local) {
        const file = fileURLToPath(href.split('?')[0].split('#')[0]);
        check(`toolbar link ${href} resolves`, existsSync(file));
    }
} catch (error) {
    check('the walk through the site ran to its end', false, String(error));
} finally {
    await browser?.close();
    rmSync(home, { recursive: true, force: true });
}
finish();
