// The browser build's figures in headless Chromium (CPU-drawn WebGL 2):
// the time from asking for the page to the first frame of the main menu, and
// the frames per second the page reports while LEVEL 1 is driven (gas held).
// Each is the page's own report; the machine's load average is printed
// beside them, since a busy machine slows both.
//   node bench/web_page.mjs [site folder] [seconds of driving]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { GamePage } from '../tests/web/game_page.mjs';
import { serveSite } from '../tests/web/site_server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const site = path.resolve(process.argv[2] || path.join(here, '../build/web/site'));
const driveSeconds = Number(process.argv[3] || 20);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stunt-web-bench-'));
const { server, url } = await serveSite(site);
let game;
try {
  const asked = Date.now();
  game = await GamePage.open(url, profile);
  await game.waitForLine(/^screen: scene "UIScene": main menu/, 120);
  const toMenu = Date.now() - asked;
  const firstFrame = Number(/(\d+) ms/.exec(await game.waitForLine(/^page: first frame after/, 1))[1]);
  for (const [label, screen] of [['PLAY', /garage/], ['PLAY', /mode selection/], ['LEVEL', /level selection/],
                                 ['LevelButtonCurrent', /before the start|driving/]]) {
    const from = game.mark();
    await game.tap(label);
    await game.waitForLine(new RegExp('^screen: .*' + screen.source), 90, from);
  }
  if ((await game.buttons()).buttons.some((b) => b.name === 'Start')) await game.tap('START');
  const from = game.mark();
  await game.press('GAS');
  await game.sleep(driveSeconds * 1000);
  await game.release();
  const rates = game.lines.slice(from).filter((l) => /^fps .*driving$/.test(l)).map((l) => Number(l.split(' ')[1]));
  const mean = rates.length ? rates.reduce((a, b) => a + b, 0) / rates.length : NaN;
  console.log(`web.page_to_main_menu_ms ${toMenu}`);
  console.log(`web.script_to_first_frame_ms ${firstFrame}`);
  console.log(`web.level1_fps ${mean.toFixed(1)}  (${rates.length} readings of 2 s: ${rates.join(' ')})`);
  console.log(`load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')} on ${os.cpus().length} cores`);
} finally {
  if (game) await game.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
