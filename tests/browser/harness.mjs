// What the browser tests share: TAP-like checks with a closing count, and Chromium started as these machines need.
import { chromium } from 'playwright-core';

export function createChecks() {
    let failures = 0;
    let passes = 0;
    return {
        check(name, ok, detail = '') {
            if (ok) {
                passes++;
                console.log(`ok - ${name}`);
            } else {
                failures++;
                console.log(`not ok - ${name} ${detail}`);
            }
        },
        finish() {
            console.log(`${passes} passed, ${failures} failed`);
            process.exit(failures === 0 ? 0 : 1);
        },
    };
}

export function launchChromium() {
    return chromium.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--allow-file-access-from-files'],
    });
}
