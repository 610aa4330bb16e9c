// tools/web/finish_site.py on a stand-in build folder: the build hash follows the game's files,
// the service worker carries it with the whole offline copy, and the icons come out at size.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { ROOT, tempDir } from './support.mjs';

const FINISH = path.join(ROOT, 'tools', 'web', 'finish_site.py');

function fakeBuild() {
  const dir = tempDir('site');
  fs.writeFileSync(path.join(dir, 'kivaro.js'), 'var Module;\n');
  fs.writeFileSync(path.join(dir, 'kivaro.wasm'), Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(dir, 'kivaro.data'), Buffer.alloc(4096, 7));
  return dir;
}

function finish(dir) {
  execFileSync('python3', [FINISH, dir], { stdio: 'pipe' });
  const sw = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const build = JSON.parse(sw.match(/const BUILD = ("[^"]*")/)[1]);
  const files = JSON.parse(sw.match(/const FILES = (\[.*\]);/)[1]);
  const page = fs.readFileSync(path.join(dir, 'index.html'), 'utf8').match(/name="kivaro-build" content="([^"]*)"/)[1];
  return { build, files, page };
}

function pngSize(file) {
  const b = fs.readFileSync(file);
  assert.equal(b.toString('latin1', 1, 4), 'PNG', file);
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

test('the build hash is the same for the same files, new for a new game, and on the page and its worker', () => {
  const dir = fakeBuild();
  const first = finish(dir);
  assert.match(first.build, /^[0-9a-f]{16}$/);
  assert.equal(first.page, first.build);
  assert.equal(finish(dir).build, first.build, 'finishing twice changed the hash');
  for (const game of ['kivaro.wasm', 'kivaro.data', 'kivaro.js']) {
    fs.appendFileSync(path.join(dir, game), '\n');
    const next = finish(dir);
    assert.notEqual(next.build, first.build, `${game} changed but the build did not`);
    assert.equal(next.page, next.build);
    first.build = next.build;
  }
  fs.rmSync(dir, { recursive: true });
});

test('the offline copy lists the page, the game and the icons, and not the worker itself', () => {
  const dir = fakeBuild();
  const { files } = finish(dir);
  const onDisk = fs.readdirSync(dir).filter((f) => f !== 'sw.js');
  assert.deepEqual([...files].sort(), ['./', ...onDisk].sort());
  for (const f of ['index.html', 'page.js', 'page-options.js', 'manifest.webmanifest', 'kivaro.wasm', 'kivaro.data', 'kivaro.js'])
    assert.ok(files.includes(f), f);
  const manifest = JSON.parse(fs.readFileSync(path.join(dir, 'manifest.webmanifest'), 'utf8'));
  for (const icon of manifest.icons) {
    const [w, h] = pngSize(path.join(dir, icon.src));
    assert.equal(`${w}x${h}`, icon.sizes, icon.src);
    assert.ok(files.includes(icon.src), icon.src);
  }
  assert.equal(manifest.orientation, 'portrait');
  fs.rmSync(dir, { recursive: true });
});

test('a folder without the game is refused with the step that makes it', () => {
  const dir = tempDir('site-empty');
  const r = spawnSync('python3', [FINISH, dir], { encoding: 'utf8' });
  assert.notEqual(r.status, 0);
  assert.match(r.stderr, /lacks kivaro\.js, kivaro\.wasm, kivaro\.data \(run make web first\)/);
  fs.rmSync(dir, { recursive: true });
});
