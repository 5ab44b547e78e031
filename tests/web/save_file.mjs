// A saved game file read as the desktop game reads it: the desktop build's
// savetool prints it as JSON, or refuses it as the game would. The tool is
// SAVETOOL, or the one a desktop build left in build/ (scripts/web_test
// builds it).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);

export function savetool() {
  if (process.env.SAVETOOL) return process.env.SAVETOOL;
  for (const preset of ['release', 'asan', 'debug']) {
    const tool = path.join(here, '../../build', preset, 'apps/savetool');
    if (fs.existsSync(tool)) return tool;
  }
  throw new Error('no savetool: build it (cmake --build --preset release --target savetool) or set SAVETOOL');
}

// The MS-NRBF frame of a file: it opens with the stream header (record 0,
// format version 1.0) and closes with the end-of-message record.
export function hasNrbfFrame(bytes) {
  const b = Buffer.from(bytes);
  return b.length > 17 && b[0] === 0 && b.readInt32LE(9) === 1 && b.readInt32LE(13) === 0 && b[b.length - 1] === 0x0b;
}

// The progress record in `file`, as the desktop game loads it.
export function readProgress(file) {
  const run = spawnSync(savetool(), [file], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`the desktop game does not read ${file}: ${run.stderr.trim()}`);
  const record = JSON.parse(run.stdout);
  if (record.$class !== 'PlayerDataSerializeable') throw new Error(`${file} holds a ${record.$class}, not progress`);
  return record;
}
