// Saves in the browser's storage: kept through a reload and a browser restart on the same
// profile, a damaged one put aside for a fresh start, a refused write keeping the previous save
// with the game's message shown once, and debugging visits never touching the player's folder.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  Finger, command, dumpSave, dumpUi, findPicture, hookMissing, launch, open, serve, siteMissing, tempDir, until,
} from './support.mjs';

const skip = siteMissing();
const STORAGE_FULL = '浏览器存储已满，进度未能保存';

// The menu with the age notice dismissed by a tap, then the begin button: the save now holds
// the stamina spent and the first-run flag.
async function spendStamina(page) {
  const finger = new Finger(page);
  const sure = await until('the age notice', async () => findPicture(await dumpUi(page), 'loadingView/sure'));
  await finger.tapNode(sure);
  await until('the notice to close', async () => !findPicture(await dumpUi(page), 'loadingView/sure'), 60000);
  await finger.tapNode(findPicture(await dumpUi(page), 'mainView/beginBtn'));
  return until('the stamina spent', async () => {
    const s = await dumpSave(page);
    return s.phyNum < 30 && s.hasShowNovice && s;
  }, 60000);
}

// Time for the copy of the folder into the browser's storage, which runs after each write.
function settle(page) {
  return page.waitForTimeout(1000);
}

async function readFile(page, file) {
  return page.evaluate((f) => {
    try {
      return new TextDecoder().decode(Module.FS.readFile(f));
    } catch (e) {
      return null;
    }
  }, file);
}

describe('saves in the browser', { skip: skip || false }, () => {
  let server;
  const profiles = [];
  before(async () => {
    server = await serve();
  });
  after(async () => {
    await server?.stop();
    for (const p of profiles) fs.rmSync(p, { recursive: true, force: true });
  });
  const profile = (tag) => {
    const p = tempDir(tag);
    profiles.push(p);
    return p;
  };

  test('a save survives a reload and a browser restart on the same profile', async (t) => {
    const dir = profile('keep');
    let saved;
    let b = await launch(dir);
    try {
      await open(b.page, server.url);
      const missing = await hookMissing(b.page);
      if (missing) return t.skip(missing);
      saved = await spendStamina(b.page);
      await settle(b.page);
      await open(b.page, server.url);
      assert.deepEqual(await dumpSave(b.page), saved, 'after a reload');
      assert.deepEqual(b.errors, []);
    } finally {
      await b.context.close();
    }
    b = await launch(dir);
    try {
      await open(b.page, server.url);
      assert.deepEqual(await dumpSave(b.page), saved, 'after a browser restart');
      assert.deepEqual(b.errors, []);
    } finally {
      await b.context.close();
    }
  });

  test('a damaged save is kept aside and the game starts afresh', async (t) => {
    const b = await launch(profile('bad'));
    try {
      await open(b.page, server.url);
      const missing = await hookMissing(b.page);
      if (missing) return t.skip(missing);
      await spendStamina(b.page);
      await settle(b.page);
      // Damaged in the browser's storage, as a crash of the browser or a full disk could leave it.
      await b.page.evaluate(
        () =>
          new Promise((resolve, reject) => {
            Module.FS.writeFile('/kivaro/player/save', '{"level": 3, "coinNum": ');
            Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
          }),
      );
      await open(b.page, server.url);
      const fresh = await dumpSave(b.page);
      assert.equal(fresh.phyNum, 30);
      assert.equal(fresh.hasShowNovice, false);
      assert.equal(await readFile(b.page, '/kivaro/player/save.corrupt'), '{"level": 3, "coinNum": ');
      assert.deepEqual(b.errors, []);
    } finally {
      await b.context.close();
    }
  });

  test('a write the browser refuses keeps the previous save and tells the player once', async (t) => {
    const b = await launch(profile('full'));
    try {
      await open(b.page, server.url);
      const missing = await hookMissing(b.page);
      if (missing) return t.skip(missing);
      const finger = new Finger(b.page);
      const sure = await until('the age notice', async () => findPicture(await dumpUi(b.page), 'loadingView/sure'));
      await finger.tapNode(sure);
      await until('the notice to close', async () => !findPicture(await dumpUi(b.page), 'loadingView/sure'), 60000);
      await finger.tapNode(findPicture(await dumpUi(b.page), 'mainView/settingBtn'));
      await until('the settings', async () => findPicture(await dumpUi(b.page), 'settingView/sound1'), 60000);
      // A save the browser takes: the music off.
      await finger.tapNode(findPicture(await dumpUi(b.page), 'settingView/music1'));
      await until('the music off', async () => !(await dumpSave(b.page)).musicEnable, 60000);
      await settle(b.page);
      const before = await dumpSave(b.page);
      // From now on the browser's storage is full.
      await b.page.evaluate(() => {
        const full = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
        IDBObjectStore.prototype.put = full;
        IDBObjectStore.prototype.add = full;
      });
      const tips = async () => (await dumpUi(b.page)).filter((n) => n.text === STORAGE_FULL && n.alpha > 0).length;
      const soundSwitch = async () => (await dumpUi(b.page)).find((n) => /^settingView\/sound[01]$/.test(n.picture) && n.hit);
      await finger.tapNode(await soundSwitch());
      await until('the storage-full message', async () => (await tips()) === 1, 60000);
      await until('the message to go', async () => (await tips()) === 0, 60000);
      // A second refused write says nothing more.
      await finger.tapNode(await soundSwitch());
      await until('the sound back on', async () => (await dumpSave(b.page)).soundEnable, 60000);
      for (let i = 0; i < 20; i++) {
        assert.equal(await tips(), 0, 'the message came again');
        await b.page.waitForTimeout(100);
      }
      // One more refused write with another value, so a reload cannot pass by luck.
      await finger.tapNode(await soundSwitch());
      await until('the sound off', async () => !(await dumpSave(b.page)).soundEnable, 60000);
      await settle(b.page);
      await open(b.page, server.url);
      assert.deepEqual(await dumpSave(b.page), before, 'the save after a reload');
      // The refusals may be logged by the browser; the game itself must raise no other error.
      assert.deepEqual(b.errors.filter((e) => !/quota/i.test(e)), []);
    } finally {
      await b.context.close();
    }
  });

  test('a debugging visit plays on its own folder and leaves the player\'s save alone', async (t) => {
    const b = await launch(profile('debug'));
    try {
      await open(b.page, server.url);
      const missing = await hookMissing(b.page);
      if (missing) return t.skip(missing);
      const player = await spendStamina(b.page);
      await settle(b.page);
      for (const query of ['?debug', '?debug=1&seed=3&ads=demo']) {
        await open(b.page, server.url, query);
        assert.equal(await b.page.evaluate(() => kivaro.dataDir), '/kivaro/debug', query);
        // Plays the way the desktop's scripts do: the begin button takes stamina, here from the
        // debug folder's save.
        await command(b.page, 'frames 61\ntap-image loadingView/sure\nframes 2\ntap-image mainView/beginBtn\nframes 5');
        assert.ok((await dumpSave(b.page)).phyNum < 30, query);
        await settle(b.page);
      }
      await open(b.page, server.url);
      assert.deepEqual(await dumpSave(b.page), player);
      assert.deepEqual(b.errors, []);
    } finally {
      await b.context.close();
    }
  });
});
