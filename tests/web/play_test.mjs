// The browser build played as a new player on a phone would: first start,
// the garage, LEVEL 1 and LEVEL 2 won by touch, steering by touch, the
// progress still there after the page is loaded again, steering by tilt and
// the browser's back button pausing the run; after LEVEL 1 the saved game is
// downloaded through the page's control and read by the desktop build's
// savetool. Runs the built page (build/web/site) in headless Chromium from a
// loopback server, offline, with a fresh browser profile; writes a screenshot
// per screen and the frame rates the page reported to the output folder.
//
//   node tests/web/play_test.mjs [site folder] [output folder]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { GamePage } from './game_page.mjs';
import { hasNrbfFrame, readProgress } from './save_file.mjs';
import { serveSite } from './site_server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const out = path.resolve(process.argv[3] || path.join(here, '../../build/web/test-output'));
fs.mkdirSync(out, { recursive: true });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stunt-web-profile-'));

const started = Date.now();
const log = (what) => console.log(`[${((Date.now() - started) / 1000).toFixed(1).padStart(6)} s] ${what}`);
const menu = (name) => new RegExp(`^screen: scene "UIScene": ${name}\\b`);

// Taps `label` and waits for the screen line it leads to.
async function tapTo(game, label, screen, seconds = 30) {
  const from = game.mark();
  await game.tap(label);
  return game.waitForLine(screen, seconds, from);
}

// Holds the button down for `ms` and returns the player's inputs read meanwhile.
async function hold(game, label, ms) {
  await game.press(label);
  await game.sleep(ms);
  const inputs = await game.drive();
  await game.release();
  return inputs;
}

// Waits for the level's scene after `from`, taps START when the level waits
// for it, and runs `whileDriving` at the start line.
async function startLevel(game, level, from, whileDriving) {
  await game.waitForLine(/^screen: scene "MegaRamp.*, (before the start|driving)$/, 90, from);
  await game.shot(path.join(out, `level${level}_start.png`));
  // The level waits for START, or starts by itself after its count-down.
  const driving = /^screen: scene "MegaRamp.*, driving$/;
  const until = Date.now() + 60 * 1000;
  for (let tapped = false; !game.lines.slice(from).some((l) => driving.test(l));) {
    if (Date.now() > until) throw new Error(`LEVEL ${level} did not start: ${game.screen()}`);
    if (!tapped && (await game.buttons()).buttons.some((b) => b.name === 'Start')) {
      await game.tap('START');
      tapped = true;
    }
    await game.sleep(200);
  }
  if (whileDriving) await whileDriving();
}

// Drives the level to the finish as a player with two thumbs: the right one
// on the gas pedal (off it, and on the brake, when going too fast for the
// bend ahead), the left one on the arrow buttons to keep the road ahead
// straight in front; the reset button when the car is stuck.
async function driveToFinish(game, level) {
  const from = game.mark();
  const resultLine = () => game.lines.slice(from).find((l) => /^screen: scene "MegaRamp.*, results: /.test(l));
  const until = Date.now() + 240 * 1000;
  let steering = null, pedal = null, slowSince = null, resets = 0;
  const trace = process.env.WEB_TEST_TRACE ? [] : null;
  try {
    while (!resultLine()) {
      if (Date.now() > until) throw new Error(`LEVEL ${level} not finished in 240 s; ${game.screen()}`);
      const car = await game.drive();
      // The finish can come between reading the car and moving a finger:
      // the buttons are gone then, and the results are what counts.
      if (car.driving) try {
        if (trace) trace.push(JSON.stringify(car));
        const steer = car.road > 5 ? 'Right' : car.road < -5 ? 'Left' : null;
        if (steer !== steering) {
          await game.fingerUp(1);
          if (steer) await game.fingerDown(1, steer);
          steering = steer;
        }
        const limit = car.roadSpeed > 0 ? car.roadSpeed : 1e9;
        const foot = car.speed > limit + 12 ? 'BRAKE' : car.speed < limit ? 'GAS' : null;
        if (foot !== pedal) {
          await game.fingerUp(0);
          if (foot) await game.fingerDown(0, foot);
          pedal = foot;
        }
        slowSince = car.speed > 4 ? null : slowSince ?? Date.now();
        if (slowSince && Date.now() - slowSince > 8000) {
          await game.fingerDown(2, 'ResetButton');
          await game.sleep(120);
          await game.fingerUp(2);
          slowSince = null;
          ++resets;
        }
      } catch (e) {
        if (!resultLine()) throw e;
      }
      await game.sleep(80);
    }
  } finally {
    await game.fingerUp(1);
    await game.fingerUp(2);
    await game.fingerUp(0);
    if (trace) fs.writeFileSync(path.join(out, `level${level}_drive.txt`), trace.join('\n') + '\n');
  }
  await game.shot(path.join(out, `level${level}_results.png`));
  assert.match(resultLine(), /results: won$/, `LEVEL ${level} was not won: ${resultLine()}`);
  log(`LEVEL ${level} won (${resets} resets)`);
}

async function toLevelSelection(game) {
  await tapTo(game, 'PLAY', menu('garage'));
  await tapTo(game, 'PLAY', menu('mode selection'));
  await tapTo(game, 'LEVEL', menu('level selection'));
}

const { server, url } = await serveSite(site);
let game;
const fpsLines = [];
const outside = [];
try {
  // ---- first start
  game = await GamePage.open(url, profile);
  await game.waitForLine(/^page: first frame after \d+ ms/, 60);
  await game.waitForLine(/^saves: read from the browser storage$/, 5);
  await game.waitForLine(/^web game, offline, 960x540$/, 5);
  await game.waitForLine(menu('main menu'), 60);
  assert.equal(await game.screenAngle(), 90, 'the page is a phone held in landscape');
  await game.shot(path.join(out, 'main_menu.png'));
  assert.equal(await game.readSave('GameState.Gd') !== null, true, 'a new player has a saved record at once');
  const firstGold = Number(await game.shownGold());
  assert.ok(firstGold > 0, 'the main menu shows the new player\'s gold');
  log('first start: main menu');

  // ---- the garage, and back
  await tapTo(game, 'PLAY', menu('garage'));
  await game.shot(path.join(out, 'garage.png'));
  await tapTo(game, 'BACK', menu('main menu'));
  log('garage seen');

  // ---- LEVEL 1 with the on-screen buttons: steering by touch, then the gas to the finish
  await toLevelSelection(game);
  await game.shot(path.join(out, 'level_selection.png'));
  const wonLevels = (names) => names.filter((n) => n === 'LevelButton').length;
  const firstLevels = (await game.buttons()).buttons.map((b) => b.name);
  assert.equal(wonLevels(firstLevels), 0, `a new player has won no level: ${firstLevels}`);
  assert.ok(firstLevels.includes('LevelButtonCurrent'), 'LEVEL 1 is offered');
  let from = game.mark();
  await game.tap('LevelButtonCurrent');
  await startLevel(game, 1, from, async () => {
    const right = await hold(game, 'Right', 700);
    const left = await hold(game, 'Left', 700);
    assert.ok(right.driving && right.steer > 0.3, `holding Right steers right: ${JSON.stringify(right)}`);
    assert.ok(left.driving && left.steer < -0.3, `holding Left steers left: ${JSON.stringify(left)}`);
    const gas = await hold(game, 'GAS', 400);
    assert.ok(gas.gas > 0.3, `the gas pedal held down opens the throttle: ${JSON.stringify(gas)}`);
    log(`touch steering: Right ${right.steer}, Left ${left.steer}`);
  });
  await driveToFinish(game, 1);
  await game.sleep(500); // the results screen's save
  const level1Save = await game.readSave('GameState.Gd');

  // ---- the saved game downloaded through the page's own control: the
  // desktop game's file, holding LEVEL 1 won and its reward
  await game.showSaves();
  const download = await game.downloadSave(path.join(out, 'download'));
  await game.hideSaves();
  assert.equal(download.name, 'GameState.Gd', 'the download is named as the game names its save');
  assert.deepEqual(Array.from(download.bytes), level1Save, 'the download is the saved record, byte for byte');
  assert.ok(hasNrbfFrame(download.bytes), 'the download is an MS-NRBF stream');
  const downloaded = readProgress(path.join(out, 'download', download.name));
  assert.ok(downloaded.LastUnlockedLevel >= 2, `LEVEL 2 is unlocked in the download: ${downloaded.LastUnlockedLevel}`);
  assert.ok(downloaded.StarsList[0] > 0, `LEVEL 1 has its stars in the download: ${downloaded.StarsList}`);
  assert.ok(downloaded.PlayerGold > firstGold, `the download holds the reward: ${downloaded.PlayerGold} > ${firstGold}`);
  assert.match(game.screen(), /results: won$/, 'downloading left the results screen as it was');
  log(`save downloaded: ${download.bytes.length} bytes, LEVEL ${downloaded.LastUnlockedLevel} unlocked, ` +
      `${downloaded.PlayerGold} gold`);

  // ---- NEXT: straight on to LEVEL 2
  from = game.mark();
  await game.tap('NEXT');
  await game.waitForLine(/^screen: scene "MegaRamp.*, (before the start|driving)$/, 90, from);
  await startLevel(game, 2, from);
  await driveToFinish(game, 2);
  await game.sleep(1500); // the last save's write-out to the browser's storage
  const level2Save = await game.readSave('GameState.Gd');
  assert.notDeepEqual(level2Save, level1Save, 'winning LEVEL 2 changed the saved record');
  fpsLines.push(...game.lines.filter((l) => l.startsWith('fps ')));
  outside.push(...game.outsideRequests);
  await game.close();
  game = null;

  // ---- the page loaded again in the same browser profile: the progress is still there
  game = await GamePage.open(url, profile);
  await game.waitForLine(/^saves: read from the browser storage$/, 60);
  await game.waitForLine(menu('main menu'), 60);
  await game.shot(path.join(out, 'main_menu_after_reload.png'));
  assert.deepEqual(await game.readSave('GameState.Gd'), level2Save, 'the saved record came back whole');
  log('the saved record came back after the reload');

  // ---- tilt steering, chosen in the settings, in the level the progress now offers
  await tapTo(game, 'SETTINGS', /popup "Settings"/);
  await game.shot(path.join(out, 'settings.png'));
  await game.tap('TILT');
  await game.sleep(300);
  await tapTo(game, 'CLOSE', /^screen: scene "UIScene": main menu, history of 1$/);
  await toLevelSelection(game);
  await game.shot(path.join(out, 'level_selection_after_reload.png'));
  const levels = (await game.buttons()).buttons.map((b) => b.name);
  assert.equal(wonLevels(levels), 2, `LEVEL 1 and 2 show as won after the reload: ${levels}`);
  assert.ok(levels.includes('LevelButtonCurrent'), 'LEVEL 3 is offered');
  log(`level selection after the reload: ${levels.join(', ')}`);
  from = game.mark();
  await game.tap('LevelButtonCurrent');
  await startLevel(game, 3, from, async () => {
    const buttons = (await game.buttons()).buttons.map((b) => b.name);
    assert.ok(!buttons.includes('Left') && !buttons.includes('Right'), `tilt mode shows no steering buttons: ${buttons}`);
    await game.tilt(25); // the phone turned right, like a wheel
    await game.sleep(400);
    const right = await game.drive();
    await game.tilt(-25);
    await game.sleep(400);
    const left = await game.drive();
    await game.tilt(0);
    await game.sleep(400);
    const level = await game.drive();
    assert.ok(right.tilt > 0.3 && right.steer > 0.1, `turning the phone right steers right: ${JSON.stringify(right)}`);
    assert.ok(left.tilt < -0.3 && left.steer < -0.1, `turning it left steers left: ${JSON.stringify(left)}`);
    assert.ok(Math.abs(level.tilt) < 0.01 && Math.abs(level.steer) < 0.05, `held level, no steering: ${JSON.stringify(level)}`);
    log(`tilt steering: right ${right.steer}, left ${left.steer}, level ${level.steer}`);

    // The browser's back button in a run is the back key: it pauses (the
    // pause may bring a house advert over the pause menu, which the player
    // closes), and again resumes, on the same page.
    const address = game.page.url();
    await game.page.goBack();
    const offered = (b, name) => b.buttons.some((x) => x.name === name || x.caption === name);
    for (let until = Date.now() + 20 * 1000; !offered(await game.buttons(), 'RESUME');) {
      if (Date.now() > until) throw new Error(`a step back did not pause the run: ${game.screen()}`);
      if (offered(await game.buttons(), 'CLOSE')) await game.tap('CLOSE');
      await game.sleep(150);
    }
    await game.page.goBack();
    for (let until = Date.now() + 20 * 1000; offered(await game.buttons(), 'RESUME');) {
      if (Date.now() > until) throw new Error('the second step back did not resume the run');
      await game.sleep(150);
    }
    assert.ok(offered(await game.buttons(), 'GAS'), 'the run is driven again');
    assert.equal(game.page.url(), address, 'going back did not leave the page');
    log('the back button paused the run and resumed it');
  });
  fpsLines.push(...game.lines.filter((l) => l.startsWith('fps ')));
  outside.push(...game.outsideRequests);
} catch (e) {
  if (game) {
    await game.shot(path.join(out, 'failure.png')).catch(() => {});
    console.log('last console lines:\n  ' + game.lines.slice(-25).join('\n  '));
  }
  throw e;
} finally {
  if (game) await game.close().catch(() => {});
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.writeFileSync(path.join(out, 'fps.txt'), fpsLines.join('\n') + '\n');
}
assert.deepEqual(outside, [], 'nothing but the loopback server was asked for anything');
const rates = fpsLines.map((l) => Number(/^fps ([\d.]+)/.exec(l)[1]));
const driving = fpsLines.filter((l) => /driving$/.test(l)).map((l) => Number(/^fps ([\d.]+)/.exec(l)[1]));
const mean = (a) => (a.length ? a.reduce((x, y) => x + y, 0) / a.length : 0);
log(`frame rate reported by the page: ${mean(rates).toFixed(1)} on average, ${mean(driving).toFixed(1)} while driving ` +
    `(${rates.length} readings, in ${out}/fps.txt)`);
log('the page played from first start through LEVEL 2 by touch, kept the progress and steered by tilt');
