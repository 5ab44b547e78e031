// The page around the game: the message where WebGL 2 is missing, the
// landscape hint on a portrait phone, and a page that neither scrolls nor
// zooms. Headless Chromium on the built page, offline, from a loopback server.
//   node tests/web/page_test.mjs [site folder]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { chromiumArgs } from './game_page.mjs';
import { serveSite } from './site_server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const { server, url } = await serveSite(site);

async function withPage(extraArgs, viewport, body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stunt-web-page-'));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: 'new', userDataDir: profile, args: [...chromiumArgs, ...extraArgs] });
  try {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.setViewport({ ...viewport, hasTouch: true, isMobile: true });
    await page.goto(url, { waitUntil: 'load' });
    await body(page, lines);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
const shown = (page, id) => page.$eval(id, (e) => getComputedStyle(e).display !== 'none');

try {
  // No WebGL at all: the message, and no game is loaded.
  await withPage(['--disable-webgl', '--disable-3d-apis'], { width: 960, height: 540, isLandscape: true }, async (page, lines) => {
    await page.waitForFunction(() => document.readyState === 'complete');
    assert.equal(await shown(page, '#no-webgl'), true, 'the WebGL 2 message is shown');
    assert.equal(await shown(page, '#loading'), false, 'no loading bar without a game to load');
    assert.ok(lines.includes('page: no WebGL 2'), 'the page says why');
    assert.equal(await page.$('script[src="game.js"]'), null, 'the game is not loaded');
  });
  console.log('no WebGL 2: the message is shown');

  // A phone held upright: the hint to turn it over the running game.
  await withPage([], { width: 400, height: 800, isLandscape: false }, async (page, lines) => {
    await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 90000 });
    assert.equal(await shown(page, '#rotate'), true, 'the landscape hint is shown in portrait');
    assert.equal(await shown(page, '#no-webgl'), false);
  });
  console.log('portrait phone: the landscape hint is shown');

  // Landscape on a screen of two device pixels to the CSS pixel: no hint; the
  // canvas fills the page with every device pixel, and the page cannot scroll or zoom.
  await withPage([], { width: 960, height: 540, isLandscape: true, deviceScaleFactor: 2 }, async (page, lines) => {
    await page.waitForFunction(() => document.getElementById('loading').classList.contains('hidden'), { timeout: 90000 });
    assert.equal(await shown(page, '#rotate'), false, 'no hint in landscape');
    const fit = await page.evaluate(() => ({
      canvas: [canvas.clientWidth, canvas.clientHeight], page: [innerWidth, innerHeight],
      buffer: [canvas.width, canvas.height],
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      touchAction: getComputedStyle(document.body).touchAction,
      viewport: document.querySelector('meta[name=viewport]').content,
    }));
    assert.deepEqual(fit.canvas, fit.page, 'the canvas fills the page');
    assert.deepEqual(fit.buffer, [1920, 1080], 'the drawing buffer has every device pixel');
    assert.deepEqual(fit.scroll, fit.page, 'nothing to scroll to');
    assert.equal(fit.touchAction, 'none', 'touches do not pan or zoom the page');
    assert.match(fit.viewport, /user-scalable=no/);
    // A swipe does not move the page.
    await page.touchscreen.touchStart(480, 400);
    await page.touchscreen.touchMove(480, 100);
    await page.touchscreen.touchEnd();
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0], 'a swipe scrolls nothing');
    // The page follows a resize: the game's drawing buffer too.
    await page.setViewport({ width: 800, height: 450, hasTouch: true, isMobile: true, isLandscape: true, deviceScaleFactor: 2 });
    await page.waitForFunction(() => canvas.width === 1600 && canvas.height === 900 && canvas.clientWidth === 800, { timeout: 20000 })
      .catch(async () => { throw new Error('the canvas did not follow the resize: ' + await page.evaluate(() => [canvas.width, canvas.height])); });
  });
  console.log('landscape: the canvas fills the page, follows a resize, has every device pixel, and the page neither scrolls nor zooms');
} finally {
  server.close();
}
