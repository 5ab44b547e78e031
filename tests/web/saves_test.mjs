// A saved game carried into the page (opened with #saves): a save made by the
// desktop game, given to "Load save" on a fresh browser profile, is what the
// game shows from then on (its gold, its levels won) and keeps across a
// reload; a damaged or foreign file is refused with a message that says so,
// and the player's progress stays as it was. Headless Chromium, offline, from
// a loopback server.
//
//   node tests/web/saves_test.mjs SITE DESKTOP_SAVE [output folder]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { GamePage } from './game_page.mjs';
import { readProgress } from './save_file.mjs';
import { serveSite } from './site_server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
if (!process.argv[3]) throw new Error('usage: node tests/web/saves_test.mjs SITE DESKTOP_SAVE [output folder]');
const desktopSave = path.resolve(process.argv[3]);
const out = path.resolve(process.argv[4] || path.join(here, '../../build/web/test-output'));
fs.mkdirSync(out, { recursive: true });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stunt-web-saves-'));
const files = fs.mkdtempSync(path.join(os.tmpdir(), 'stunt-web-uploads-'));

const menu = (name) => new RegExp(`^screen: scene "UIScene": ${name}\\b`);
const pageLoaded = /^saves: read from the browser storage$/;

async function tapTo(game, label, screen) {
  const from = game.mark();
  await game.tap(label);
  return game.waitForLine(screen, 30, from);
}
// The levels of the LEVEL ladder the level selection shows as won, and
// whether it offers the next one; then back to the main menu.
async function levelsShown(game) {
  await tapTo(game, 'PLAY', menu('garage'));
  await tapTo(game, 'PLAY', menu('mode selection'));
  await tapTo(game, 'LEVEL', menu('level selection'));
  const names = (await game.buttons()).buttons.map((b) => b.name);
  await game.shot(path.join(out, 'saves_level_selection.png'));
  await tapTo(game, 'BACK', menu('mode selection'));
  await tapTo(game, 'BACK', menu('garage'));
  await tapTo(game, 'BACK', menu('main menu'));
  return { won: names.filter((n) => n === 'LevelButton').length, next: names.includes('LevelButtonCurrent') };
}

const desktopBytes = fs.readFileSync(desktopSave);
const desktop = readProgress(desktopSave);
const desktopWon = desktop.LastUnlockedLevel - 1;  // every level below the one unlocked last is won
const { server, url } = await serveSite(site);
let game;
try {
  game = await GamePage.open(url + '#saves', profile);
  await game.waitForLine(menu('main menu'), 90);
  const newGold = Number(await game.shownGold());
  assert.ok(desktopWon >= 1, `the desktop save has a level won: ${desktop.LastUnlockedLevel}`);
  assert.notEqual(newGold, desktop.PlayerGold, 'the desktop save holds other gold than a new player has');

  // ---- the desktop game's save, loaded through the page's control: the page
  // loads again and the game goes on from that progress
  let from = game.mark();
  await game.uploadSave(desktopSave);
  await game.waitForLine(pageLoaded, 60, from);
  await game.waitForLine(menu('main menu'), 60, from);
  assert.equal(Number(await game.shownGold()), desktop.PlayerGold, 'the main menu shows the loaded save\'s gold');
  assert.deepEqual(await levelsShown(game), { won: desktopWon, next: true },
                   'the level selection shows the loaded save\'s levels won and the next one offered');
  assert.deepEqual(await game.readSave('GameState.Gd'), Array.from(desktopBytes), 'the stored save is the file given');
  await game.shot(path.join(out, 'saves_loaded.png'));
  console.log(`desktop save loaded: ${desktop.PlayerGold} gold, ${desktopWon} levels won`);

  // ---- files that are no save of the game's: refused, and nothing changes
  const refused = [
    { file: 'half/GameState.Gd', bytes: desktopBytes.subarray(0, desktopBytes.length >> 1), why: /damaged/ },
    { file: 'text/GameState.Gd', bytes: Buffer.from('my notes about the game\n'), why: /damaged or not a saved game/ },
    { file: 'empty/GameState.Gd', bytes: Buffer.alloc(0), why: /empty/ },
    { file: 'photo/track.Gd', bytes: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]),
      why: /damaged or not a saved game/ },
  ];
  for (const c of refused) {
    const file = path.join(files, c.file);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, c.bytes);
    from = game.mark();
    await game.uploadSave(file);
    const line = await game.waitForLine(/^saves: ".*" was not loaded: /, 20, from);
    const message = await game.saveMessage();
    assert.equal('saves: ' + message, line, 'the page shows the player what the console says');
    assert.match(message, new RegExp(`^"${path.basename(file).replace('.', '[.]')}" was not loaded: `));
    assert.match(message, c.why, `${c.file}: the message says why`);
    assert.match(message, /Your progress is kept as it was[.]$/, `${c.file}: the message says nothing was lost`);
    await game.sleep(300);
    assert.ok(!game.lines.slice(from).some((l) => pageLoaded.test(l)), `${c.file}: the page was not loaded again`);
    assert.deepEqual(await game.readSave('GameState.Gd'), Array.from(desktopBytes), `${c.file}: the save is untouched`);
    assert.equal(Number(await game.shownGold()), desktop.PlayerGold, `${c.file}: the gold shown is unchanged`);
    assert.match(game.screen(), menu('main menu'), `${c.file}: the game is where it was`);
  }
  await game.shot(path.join(out, 'saves_refused.png'));
  console.log(`refused ${refused.length} files that are no saved game, with a message each; nothing changed`);

  // ---- and after all that, the page loaded again: still the loaded save
  await game.close();
  game = await GamePage.open(url, profile);
  await game.waitForLine(pageLoaded, 60);
  await game.waitForLine(menu('main menu'), 60);
  assert.equal(Number(await game.shownGold()), desktop.PlayerGold, 'the loaded save\'s gold after a reload');
  assert.deepEqual(await game.readSave('GameState.Gd'), Array.from(desktopBytes), 'the stored save after a reload');
  assert.deepEqual(game.outsideRequests, [], 'nothing but the loopback server was asked for anything');
  console.log('the loaded save is still there after the page is loaded again');
} catch (e) {
  if (game) {
    await game.shot(path.join(out, 'saves_failure.png')).catch(() => {});
    console.log('last console lines:\n  ' + game.lines.slice(-25).join('\n  '));
  }
  throw e;
} finally {
  if (game) await game.close().catch(() => {});
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(files, { recursive: true, force: true });
}
