// The game's page in headless Chromium, seen as a player sees it: the
// buttons on screen come from the game (captions and where they are drawn),
// and every tap, hold and tilt goes through the browser's own touch and
// device orientation events.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Chromium draws WebGL 2 on the CPU here; nothing outside this machine is reachable.
export const chromiumArgs = [
  '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
  '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1', '--no-first-run', '--no-default-browser-check',
  '--disable-background-networking', '--autoplay-policy=no-user-gesture-required',
];

export class GamePage {
  constructor(browser, page, url) {
    this.browser = browser;
    this.page = page;
    this.url = url;
    this.lines = [];          // every console line, in order
    this.outsideRequests = []; // requests that tried to leave the machine
    this.errors = [];
    this.fingers = new Map();
    page.on('console', (m) => this.lines.push(m.text()));
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('request', (r) => {
      const u = r.url();
      if (!u.startsWith(url) && !u.startsWith('data:') && !u.startsWith('blob:')) this.outsideRequests.push(u);
    });
  }

  static async open(url, profileFolder, viewport = { width: 960, height: 540, deviceScaleFactor: 1 }) {
    const browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new',
      userDataDir: profileFolder, args: chromiumArgs,
    });
    const page = await browser.newPage();
    await page.setViewport({ deviceScaleFactor: 1, ...viewport, hasTouch: true, isMobile: true, isLandscape: true });
    const game = new GamePage(browser, page, url);
    await page.goto(url, { waitUntil: 'load' });
    return game;
  }

  async close() { await this.browser.close(); }

  // Waits for a console line matching `pattern` after line number `from`; returns it.
  async waitForLine(pattern, seconds, from = 0) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      for (let i = from; i < this.lines.length; ++i) if (pattern.test(this.lines[i])) return this.lines[i];
      if (this.errors.length) throw new Error('the page failed: ' + this.errors.join('; '));
      if (Date.now() > until) {
        throw new Error(`no console line like ${pattern} within ${seconds} s; last lines:\n  ` +
                        this.lines.slice(-12).join('\n  '));
      }
      await sleep(100);
    }
  }
  mark() { return this.lines.length; }
  // The last "screen:" line.
  screen() {
    for (let i = this.lines.length - 1; i >= 0; --i) if (this.lines[i].startsWith('screen: ')) return this.lines[i];
    return '';
  }

  async buttons() {
    return this.page.evaluate(() => JSON.parse(UTF8ToString(Module._game_web_buttons())));
  }
  async drive() {
    return this.page.evaluate(() => JSON.parse(UTF8ToString(Module._game_web_drive())));
  }

  // Where on the page (CSS pixels) a button that a tap can reach now is
  // drawn, found by caption or object name; waits for it to come up.
  async find(label, seconds = 30) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const b = await this.buttons();
      const hit = b.buttons.find((x) => x.caption === label || x.name === label);
      if (hit) {
        const vp = this.page.viewport();
        return { x: (hit.x / b.width) * vp.width, y: (1 - hit.y / b.height) * vp.height };
      }
      if (Date.now() > until) {
        throw new Error(`no button "${label}" to tap on ${this.screen()}; on screen: ` +
                        b.buttons.map((x) => x.caption || x.name).join(', '));
      }
      await sleep(150);
    }
  }
  async tap(label, seconds) {
    const at = await this.find(label, seconds);
    await this.page.touchscreen.tap(at.x, at.y);
  }
  // Fingers that stay on the screen (several at once, as when a player holds
  // the gas pedal and steers): finger `id` goes down on the button, and up.
  async fingerDown(id, label) {
    const at = await this.find(label);
    this.fingers.set(id, at);
    await this.sendFingers('touchstart', id);
  }
  async fingerUp(id) {
    const at = this.fingers.get(id);
    if (!at) return;
    this.fingers.delete(id);
    this.lifted = at;
    await this.sendFingers('touchend', id);
  }
  // Touch events on the game's canvas, made in the page as the browser makes
  // them for a real finger: `changed` the finger that went down or up,
  // `touches` every finger still on the screen.
  async sendFingers(type, changedId) {
    const all = [...this.fingers].map(([id, at]) => ({ id, x: at.x, y: at.y }));
    const changed = type === 'touchend' ? [{ id: changedId, ...this.lifted }] : all.filter((f) => f.id === changedId);
    await this.page.evaluate((type, all, changed) => {
      const canvas = document.getElementById('canvas');
      const touch = (f) => new Touch({ identifier: f.id, target: canvas, clientX: f.x, clientY: f.y,
                                       pageX: f.x, pageY: f.y, radiusX: 4, radiusY: 4, force: 1 });
      const touches = all.map(touch);
      canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches, targetTouches: touches,
                                                  changedTouches: changed.map(touch) }));
    }, type, all, changed);
  }
  // One finger held on a button until release().
  async press(label) { await this.fingerDown(0, label); }
  async release() { await this.fingerUp(0); }

  // A deviceorientation event as the phone sends it (the page is a phone
  // held in landscape: its screen is turned by 90 degrees).
  async tilt(beta, gamma = 0) {
    await this.page.evaluate((b, g) => {
      window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', { alpha: 0, beta: b, gamma: g, absolute: false }));
    }, beta, gamma);
  }
  async screenAngle() { return this.page.evaluate(() => screen.orientation ? screen.orientation.angle : -1); }

  // The gold balance the menu on screen shows, as text (null where none does).
  async shownGold() {
    return this.page.evaluate(() => JSON.parse(UTF8ToString(Module._game_web_shown_gold())).gold);
  }

  // The page as the screen shows it, in device pixels: its size and the
  // mean colour of each cell of a grid laid over it, row by row from the top.
  async picture(columns = 4, rows = 4) {
    const png = await this.page.screenshot({ encoding: 'base64' });
    return this.page.evaluate(async (data, columns, rows) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const cells = [];
      for (let r = 0; r < rows; ++r) for (let k = 0; k < columns; ++k) {
        const x0 = Math.floor(k * c.width / columns), x1 = Math.floor((k + 1) * c.width / columns);
        const y0 = Math.floor(r * c.height / rows), y1 = Math.floor((r + 1) * c.height / rows);
        const sum = [0, 0, 0];
        for (let y = y0; y < y1; ++y) for (let x = x0; x < x1; ++x)
          for (let i = 0; i < 3; ++i) sum[i] += px[(y * c.width + x) * 4 + i];
        const n = (x1 - x0) * (y1 - y0);
        cells.push(sum.map((v) => Math.round(v / n)));
      }
      return { width: c.width, height: c.height, cells };
    }, png, columns, rows);
  }

  // The picture once the screen has come to rest (two pictures in a row
  // alike): a menu's entrance takes frames, not seconds, and a busy machine
  // draws few of them.
  async settledPicture(seconds = 30) {
    const until = Date.now() + seconds * 1000;
    let last = await this.picture();
    for (;;) {
      await sleep(400);
      const now = await this.picture();
      const moved = Math.max(...now.cells.map((c, i) => Math.max(...c.map((v, k) => Math.abs(v - last.cells[i][k])))));
      if (now.width === last.width && moved <= 2) return now;
      if (Date.now() > until) throw new Error(`the screen did not come to rest in ${seconds} s`);
      last = now;
    }
  }

  // ---- the saves panel (the page with #saves at the end of its address)
  // Shown as a player shows it on the running page: by adding #saves.
  async showSaves() {
    await this.page.evaluate(() => { location.hash = '#saves'; });
    await this.page.waitForSelector('#saves:not(.hidden)', { timeout: 5000 });
  }
  async hideSaves() {
    await this.page.evaluate(() => { location.hash = ''; });
    await this.page.waitForSelector('#saves.hidden', { timeout: 5000 });
  }
  // Taps "Download save" and returns the file the browser stored in `folder`.
  async downloadSave(folder) {
    fs.rmSync(folder, { recursive: true, force: true });
    fs.mkdirSync(folder, { recursive: true });
    const cdp = await this.browser.target().createCDPSession();
    try {
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
      const finished = new Promise((resolve, reject) => {
        cdp.on('Browser.downloadWillBegin', (e) => { this.downloadName = e.suggestedFilename; });
        cdp.on('Browser.downloadProgress', (e) => {
          if (e.state === 'completed') resolve();
          else if (e.state === 'canceled') reject(new Error('the browser cancelled the download'));
        });
      });
      const timeout = sleep(20000).then(() => { throw new Error('no download within 20 s'); });
      await this.page.tap('#save-download');
      await Promise.race([finished, timeout]);
      return { name: this.downloadName, bytes: fs.readFileSync(path.join(folder, this.downloadName)) };
    } finally {
      await cdp.detach().catch(() => {});
    }
  }
  // Gives the page's "Load save" the file at `file`, as a player picks one.
  async uploadSave(file) {
    const input = await this.page.$('#save-upload');
    await input.uploadFile(file);
  }
  async saveMessage() {
    return this.page.$eval('#save-message', (e) => (e.classList.contains('hidden') ? '' : e.textContent));
  }

  async shot(path) { await this.page.screenshot({ path }); }
  async readSave(name) {
    return this.page.evaluate((n) => { const b = Module.readSave(n); return b ? Array.from(b) : null; }, name);
  }
  sleep(ms) { return sleep(ms); }
}
