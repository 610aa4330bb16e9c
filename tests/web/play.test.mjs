// A player on a phone, on a fresh browser profile and the player's own save: the boot to the
// menu with the age notice, real touches on its button and on the begin button, the first run's
// hint and buff cards, steering by dragging, the sideways notice, and no console error throughout.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  Finger, dumpRun, dumpUi, findPicture, hookMissing, launch, open, serve, siteMissing, tempDir, until,
} from './support.mjs';

const skip = siteMissing();

describe('a player on a phone', { skip: skip || false }, () => {
  let server, browser, page, finger, profile, missing;
  before(async () => {
    server = await serve();
    profile = tempDir('play');
    browser = await launch(profile);
    page = browser.page;
    finger = new Finger(page);
  });
  after(async () => {
    await browser?.context.close();
    await server?.stop();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
  });
  // Each step needs the ones before it; a missing hook skips them all.
  const step = (name, body) =>
    test(name, async (t) => {
      if (missing) return t.skip(missing);
      await body(t);
      assert.deepEqual(browser.errors, [], 'console errors');
    });

  test('a fresh profile loads the game and draws its first frame on the player\'s own folder', async (t) => {
    assert.equal(await open(page, server.url), 'running');
    const info = await page.evaluate(() => ({ dir: kivaro.dataDir, debug: kivaro.debug, loading: getComputedStyle(document.getElementById('loading')).display }));
    assert.deepEqual(info, { dir: '/kivaro/player', debug: false, loading: 'none' });
    missing = await hookMissing(page);
    if (missing) return t.skip(missing);
    assert.deepEqual(browser.errors, [], 'console errors');
  });

  step('the menu comes up under the age notice', async () => {
    await until('the age notice over the menu', async () => {
      const ui = await dumpUi(page);
      return findPicture(ui, 'loadingView/sure') && findPicture(ui, 'mainView/beginBtn');
    });
  });

  step('a tap on the notice\'s button dismisses it', async () => {
    await finger.tapNode(findPicture(await dumpUi(page), 'loadingView/sure'));
    await until('the notice to close', async () => !findPicture(await dumpUi(page), 'loadingView/sure'), 60000);
  });

  step('the begin button starts level 1', async () => {
    assert.equal((await dumpRun(page)).level, null);
    await finger.tapNode(findPicture(await dumpUi(page), 'mainView/beginBtn'));
    const run = await until('level 1', async () => {
      const r = await dumpRun(page);
      return r.level === 1 && r;
    }, 60000);
    assert.equal(run.stage, 1);
    assert.equal(run.step, 'normalRun');
  });

  step('the first run\'s hint and buff cards take taps, then the character runs', async () => {
    await until('the control hint', async () => findPicture(await dumpUi(page), 'mainView/finger'), 60000);
    await finger.tap(375, 300);
    // The cards' frames follow their buffs' classes, which the run draws at random.
    const card = await until('the buff cards', async () =>
      (await dumpUi(page)).find((n) => /^buffView\/(normal|golden|purple)$/.test(n.picture) && n.alpha > 0 && n.hit), 60000);
    await finger.tapNode(card);
    // The count-in, then the run.
    await until('the character to run', async () => (await dumpRun(page)).player.x > 40, 60000);
  });

  step('a drag steers: z follows the finger to either side; a second finger changes nothing', async () => {
    await finger.down(375, 800);
    // A second finger lands on the far left and drags there while the first holds the middle.
    await finger.second('touchStart', 100, 800);
    for (let x = 80; x >= 40; x -= 20) await finger.second('touchMove', x, 800);
    for (let i = 0; i < 5; i++) {
      await new Promise((r) => setTimeout(r, 100));
      const z = (await dumpRun(page)).player.z;
      assert.ok(Math.abs(z) < 1, `the second finger steered the character (z ${z})`);
    }
    await finger.second('touchEnd');
    for (let x = 400; x <= 650; x += 50) await finger.move(x, 800);
    await until('the character to go right (z below -2)', async () => (await dumpRun(page)).player.z < -2, 60000);
    for (let x = 600; x >= 100; x -= 50) await finger.move(x, 800);
    await until('the character to go left (z above 2)', async () => (await dumpRun(page)).player.z > 2, 60000);
    await finger.up();
  });

  step('sideways the page shows the notice in the game\'s language, upright the game again', async () => {
    const turn = () =>
      page.evaluate(() => {
        const el = document.getElementById('turn');
        return { shown: getComputedStyle(el).display !== 'none', text: el.textContent.trim() };
      });
    assert.deepEqual(await turn(), { shown: false, text: '请将手机竖过来玩' });
    await page.setViewportSize({ width: 960, height: 540 });
    assert.deepEqual(await turn(), { shown: true, text: '请将手机竖过来玩' });
    await page.setViewportSize({ width: 540, height: 960 });
    assert.equal((await turn()).shown, false);
  });

  step('the page never scrolls, zooms or selects under the finger, and the long-press menu stays shut', async () => {
    const r = await page.evaluate(() => {
      const s = getComputedStyle(document.body);
      const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      document.getElementById('canvas').dispatchEvent(menu);
      const viewport = document.querySelector('meta[name=viewport]').content;
      return {
        touch: s.touchAction, select: s.userSelect, overscroll: s.overscrollBehaviorY,
        menuPrevented: menu.defaultPrevented, noZoom: /user-scalable=no/.test(viewport),
        scroll: [document.scrollingElement.scrollHeight <= innerHeight, scrollY],
      };
    });
    assert.deepEqual(r, { touch: 'none', select: 'none', overscroll: 'none', menuPrevented: true, noZoom: true, scroll: [true, 0] });
  });

  step('commands that change the game are refused on the player\'s own save', async () => {
    const refused = await page.evaluate(() => {
      try {
        kivaro.command('start-level 3');
        return null;
      } catch (e) {
        return e.message;
      }
    });
    assert.match(refused || '', /start-level: only a debugging visit/);
    assert.equal((await dumpRun(page)).level, 1);
  });
});

describe('the page in English', { skip: skip || false }, () => {
  test('?lang=en turns the sideways notice into English', async () => {
    const server = await serve();
    const profile = tempDir('lang');
    const browser = await launch(profile, { width: 960, height: 540 });
    try {
      await browser.page.goto(server.url + '?lang=en');
      const text = await browser.page.evaluate(() => {
        const el = document.getElementById('turn');
        return getComputedStyle(el).display !== 'none' && el.textContent.trim();
      });
      assert.equal(text, 'Please turn your phone upright to play');
      assert.deepEqual(browser.errors, []);
    } finally {
      await browser.context.close();
      await server.stop();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });
});

describe('a bad address', { skip: skip || false }, () => {
  test('an option the game refuses is shown on the page with the parser\'s message, and nothing starts', async () => {
    const server = await serve();
    const profile = tempDir('refuse');
    const browser = await launch(profile);
    try {
      for (const [query, message] of [
        ['?seed=five', '--seed expects a non-negative integer'],
        ['?ads=loud', '--ads expects instant, demo or none'],
        ['?data-dir=/kivaro/player', '--data-dir: the page keeps saves in its own folders'],
      ]) {
        assert.equal(await open(browser.page, server.url, query), 'refused', query);
        const shown = await browser.page.evaluate(() => ({
          shown: document.getElementById('message').classList.contains('shown'),
          head: document.getElementById('message-text').textContent,
          detail: document.getElementById('message-detail').textContent,
        }));
        assert.deepEqual(shown, { shown: true, head: '无法用这个地址打开游戏：', detail: message }, query);
      }
      assert.deepEqual(browser.errors, []);
    } finally {
      await browser.context.close();
      await server.stop();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });
});
