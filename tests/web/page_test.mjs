// The page around the game: the message where WebGL 2 is missing, the
// landscape hint on a portrait phone, a page that neither scrolls nor zooms,
// a canvas that follows the page's size and the screen's pixels, and the
// browser's back button as the game's back key. Headless Chromium on the built page, offline, from a loopback server.
//   node tests/web/page_test.mjs [site folder] [output folder]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { chromiumArgs, GamePage } from './game_page.mjs';
import { serveSite } from './site_server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const out = path.resolve(process.argv[3] || path.join(here, '../../build/web/test-output'));
fs.mkdirSync(out, { recursive: true });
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
// The game's page at 960x540 CSS pixels, one device pixel each, fresh profile.
async function withGame(body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stunt-web-page-'));
  const game = await GamePage.open(url, profile);
  try {
    await body(game);
  } catch (e) {
    console.log('last console lines:\n  ' + game.lines.slice(-25).join('\n  '));
    await game.shot(path.join(out, 'page_failure.png')).catch(() => {});
    throw e;
  } finally {
    await game.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
const menu = (name) => new RegExp(`^screen: scene "UIScene": ${name}\\b`);
const colourDistance = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));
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

  // The same page at a new device pixel ratio (dragged to a screen of twice
  // the pixels, or zoomed): the drawing buffer takes every new device pixel,
  // the picture is the same picture, and a tap lands on the button drawn
  // under it. Then the browser's back button: the game's back key, the page
  // is not left, and it works again and again.
  await withGame(async (game) => {
    const { page } = game;
    await game.waitForLine(menu('main menu'), 90);
    const before = await game.settledPicture();
    assert.deepEqual([before.width, before.height], [960, 540]);
    const flat = Math.max(...before.cells.map((c, i) => colourDistance(c, before.cells[0])));
    assert.ok(flat > 30, `the main menu is a picture, not a blank: ${JSON.stringify(before.cells)}`);
    let from = game.mark();
    await page.setViewport({ width: 960, height: 540, deviceScaleFactor: 2, hasTouch: true, isMobile: true, isLandscape: true });
    await game.waitForLine(/^page: 2 device pixels to the CSS pixel$/, 20, from);
    await page.waitForFunction(() => canvas.width === 1920 && canvas.height === 1080 && canvas.clientWidth === 960,
                               { timeout: 20000 })
      .catch(async () => { throw new Error('the canvas did not follow the pixel ratio: ' + await page.evaluate(() => [canvas.width, canvas.height])); });
    const after = await game.settledPicture();
    assert.deepEqual([after.width, after.height], [1920, 1080], 'the screen shows every device pixel');
    const moved = after.cells.map((c, i) => colourDistance(c, before.cells[i]));
    assert.ok(Math.max(...moved) < 20, `the picture fills the screen as before: ${JSON.stringify(moved)}`);
    await game.shot(path.join(out, 'page_pixel_ratio_2.png'));
    from = game.mark();
    await game.tap('PLAY');
    await game.waitForLine(menu('garage'), 30, from);

    // Back from the garage: the main menu; back again: the game's leave
    // prompt, on the same page all along.
    const address = page.url();
    from = game.mark();
    await page.goBack();
    await game.waitForLine(menu('main menu'), 20, from);
    await page.goBack();
    await game.waitForLine(/^screen: scene "UIScene": main menu, .*popup "ExitMenu"/, 20, from);
    assert.equal(game.lines.slice(from).filter((l) => l === 'page: back').length, 2, 'each step back is the back key');
    assert.equal(page.url(), address, 'the page was not left');
    assert.ok(!game.lines.slice(from).some((l) => l.startsWith('saves: read')), 'the page was not loaded again');
  });
  console.log('a new pixel ratio: the canvas takes every device pixel, draws the same picture and takes taps; back is the back key');
} finally {
  server.close();
}
