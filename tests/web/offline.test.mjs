// The installed game: a page hidden during a run pauses it (and it stays paused when shown), the
// offline copy plays with the server stopped, and a new build is played at the next visit and
// becomes the offline copy in place of the old one.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
  ROOT, SITE, command, dumpRun, dumpUi, findPicture, hookMissing, launch, open, serve, siteMissing, tempDir, until,
} from './support.mjs';

const skip = siteMissing();

// The page as the browser reports it when the player switches away and back.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const cacheNames = (page) => page.evaluate(() => caches.keys());
const controlled = (page) =>
  until('the service worker to control the page', () => page.evaluate(() => !!navigator.serviceWorker.controller), 60000);

describe('a hidden page', { skip: skip || false }, () => {
  test('hiding the page during a run pauses it, and it is still paused when shown again', async (t) => {
    const server = await serve();
    const profile = tempDir('hide');
    const b = await launch(profile);
    try {
      await open(b.page, server.url, '?debug&seed=5');
      const missing = await hookMissing(b.page);
      if (missing) return t.skip(missing);
      // To the run as the desktop's scripts go: notice, level, first-run hint, a buff card, the
      // count-in.
      await command(b.page, 'frames 61\ntap-image loadingView/sure\nframes 2\nstart-level 1\nframes 2\ntap 375 300\nframes 2\ntap 132 667\nframes 200');
      assert.ok((await dumpRun(b.page)).player.x > 40, 'the script did not reach the run');
      const running = (await dumpRun(b.page)).player.x;
      await until('the live loop to run the character on', async () => (await dumpRun(b.page)).player.x > running + 5, 60000);
      await setHidden(b.page, true);
      await b.page.waitForTimeout(500);
      await setHidden(b.page, false);
      const x = (await dumpRun(b.page)).player.x;
      await b.page.waitForTimeout(1500);
      assert.equal((await dumpRun(b.page)).player.x, x, 'the run went on after the page came back');
      assert.ok(findPicture(await dumpUi(b.page), 'buffView/continue'), 'no pause screen');
      assert.deepEqual(b.errors, []);
    } finally {
      await b.context.close();
      await server.stop();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });
});

describe('the offline copy', { skip: skip || false }, () => {
  let server, b, profile, next;
  before(async () => {
    server = await serve();
    profile = tempDir('offline');
    b = await launch(profile);
    // The next build: the same game with one byte more, finished as `make web-site` does.
    next = tempDir('next-build');
    fs.cpSync(SITE, next, { recursive: true });
    fs.appendFileSync(path.join(next, 'kivaro.js'), '\n// the next build\n');
    execFileSync('python3', [path.join(ROOT, 'tools', 'web', 'finish_site.py'), next], { stdio: 'pipe' });
  });
  after(async () => {
    await b?.context.close();
    await server?.stop();
    for (const d of [profile, next]) if (d) fs.rmSync(d, { recursive: true, force: true });
  });
  const buildOf = (dir) => fs.readFileSync(path.join(dir, 'index.html'), 'utf8').match(/kivaro-build" content="([^"]+)"/)[1];

  test('after the first visit the game is cached under its build', async () => {
    assert.equal(await open(b.page, server.url), 'running');
    await controlled(b.page);
    await until('the offline copy', async () => (await cacheNames(b.page)).includes('kivaro-' + buildOf(SITE)), 60000);
    assert.deepEqual(await cacheNames(b.page), ['kivaro-' + buildOf(SITE)]);
    assert.deepEqual(b.errors, []);
  });

  test('with the server stopped a reload plays from the cache', async (t) => {
    await server.stop();
    try {
      assert.equal(await open(b.page, server.url, '?seed=4'), 'running');
      assert.equal(await b.page.evaluate(() => kivaro.build), buildOf(SITE));
      if (!(await hookMissing(b.page)))
        await until('the menu', async () => findPicture(await dumpUi(b.page), 'mainView/beginBtn'));
      assert.deepEqual(b.errors, []);
    } finally {
      await server.restart();
    }
  });

  test('a new build is played at the next visit and replaces the old offline copy', async () => {
    server.setRoot(next);
    assert.equal(await open(b.page, server.url), 'running');
    assert.equal(await b.page.evaluate(() => kivaro.build), buildOf(next));
    await until('the new copy alone', async () => {
      const names = await cacheNames(b.page);
      return names.length === 1 && names[0] === 'kivaro-' + buildOf(next);
    }, 60000);
    await server.stop();
    try {
      assert.equal(await open(b.page, server.url), 'running');
      assert.equal(await b.page.evaluate(() => kivaro.build), buildOf(next), 'offline, the old build came back');
    } finally {
      await server.restart();
    }
    assert.deepEqual(b.errors, []);
  });
});
