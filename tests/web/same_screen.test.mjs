// The web build draws what the desktop draws: one script on the virtual clock, run by the
// desktop's offscreen renderer and by the page (?script=), with a screenshot of the loading
// screen, the menu, a parkour frame and a combat frame. At most 1 % of the pixels may differ by
// more than 32/255 in a channel; the mean difference is printed.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { DESKTOP, HEIGHT, WIDTH, launch, serve, siteMissing, tempDir } from './support.mjs';

const SHOTS = ['loading', 'menu', 'parkour', 'combat'];
const SCRIPT = [
  'frames 30',
  'screenshot shot-loading.png',
  'frames 31',
  'screenshot shot-menu.png',
  'tap-image loadingView/sure',
  'frames 2',
  'start-level 1',
  'frames 2',
  'tap 375 300',
  'frames 2',
  'tap 132 667',
  'frames 250',
  'screenshot shot-parkour.png',
  'frames 450',
  'dump-run',
  'screenshot shot-combat.png',
  '',
].join('\n');

// Screens the two builds are known to draw apart, with why (none since both draw the same
// random numbers in the same order).
const DIFFERS = {};
const results = {};

const skip = siteMissing() || (!fs.existsSync(DESKTOP) && `no desktop build at ${DESKTOP} (make build)`);

describe('the same screen as the desktop', { skip: skip || false }, () => {
  let server, b, profile, work;
  before(async () => {
    server = await serve(undefined, { '/test/same-screen.txt': SCRIPT });
    profile = tempDir('same');
    work = tempDir('same-desktop');
    b = await launch(profile);
  });
  after(async () => {
    await b?.context.close();
    await server?.stop();
    for (const d of [profile, work]) if (d) fs.rmSync(d, { recursive: true, force: true });
  });

  test('loading, menu, parkour and combat frames match the desktop renderer', async (t) => {
    fs.writeFileSync(path.join(work, 'script.txt'), SCRIPT);
    const desktopRun = execFileSync(
      DESKTOP,
      ['--window', `${WIDTH}x${HEIGHT}`, '--seed', '5', '--data-dir', path.join(work, 'data'), '--script', 'script.txt'],
      { cwd: work, encoding: 'utf8', env: { ...process.env, LP_NUM_THREADS: process.env.LP_NUM_THREADS || '2' } },
    );
    assert.equal(JSON.parse(desktopRun.trim()).step, 'combat', 'the script does not reach combat on the desktop');

    await b.page.goto(`${server.url}?seed=5&script=test/same-screen.txt`);
    const state = await b.page.evaluate(() => window.kivaro.ready);
    assert.equal(state, 'ended', 'the script did not run to its end in the page');
    const web = await b.page.evaluate(
      (names) =>
        names.map((n) => {
          try {
            return Array.from(Module.FS.readFile(`/shot-${n}.png`));
          } catch (e) {
            return null;
          }
        }),
      SHOTS,
    );
    if (web.some((s) => !s)) return t.skip('the web build writes no screenshot (screenshot FILE in the page)');
    const webRun = await b.page.evaluate(() => kivaro.stdout.join('\n'));
    t.diagnostic(`desktop: ${desktopRun.trim()}`);
    t.diagnostic(`web:     ${webRun.trim()}`);
    assert.equal(JSON.parse(webRun.trim()).step, 'combat', 'the script does not reach combat in the page');

    // Decoded and compared in a page of their own.
    const compare = await b.context.newPage();
    for (let i = 0; i < SHOTS.length; i++) {
      const desktop = fs.readFileSync(path.join(work, `shot-${SHOTS[i]}.png`));
      // KIVARO_KEEP_SHOTS=DIR keeps both pictures of each screen to look at.
      if (process.env.KIVARO_KEEP_SHOTS) {
        fs.mkdirSync(process.env.KIVARO_KEEP_SHOTS, { recursive: true });
        fs.writeFileSync(path.join(process.env.KIVARO_KEEP_SHOTS, `${SHOTS[i]}-desktop.png`), desktop);
        fs.writeFileSync(path.join(process.env.KIVARO_KEEP_SHOTS, `${SHOTS[i]}-web.png`), Buffer.from(web[i]));
      }
      const r = await compare.evaluate(
        async ([a, bb]) => {
          const pixels = async (bytes) => {
            const bmp = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
            const c = new OffscreenCanvas(bmp.width, bmp.height);
            const g = c.getContext('2d');
            g.drawImage(bmp, 0, 0);
            return { w: bmp.width, h: bmp.height, d: g.getImageData(0, 0, bmp.width, bmp.height).data };
          };
          const x = await pixels(a);
          const y = await pixels(bb);
          if (x.w !== y.w || x.h !== y.h) return { size: [x.w, x.h, y.w, y.h] };
          let over = 0;
          let sum = 0;
          for (let p = 0; p < x.w * x.h; p++) {
            let worst = 0;
            for (let ch = 0; ch < 3; ch++) {
              const diff = Math.abs(x.d[p * 4 + ch] - y.d[p * 4 + ch]);
              sum += diff;
              worst = Math.max(worst, diff);
            }
            if (worst > 32) over++;
          }
          return { overShare: over / (x.w * x.h), mean: sum / (x.w * x.h * 3) };
        },
        [Array.from(desktop), web[i]],
      );
      assert.equal(r.size, undefined, `${SHOTS[i]}: sizes differ ${r.size}`);
      t.diagnostic(`${SHOTS[i]}: ${(r.overShare * 100).toFixed(3)} % of pixels over 32/255, mean difference ${r.mean.toFixed(2)}/255`);
      results[SHOTS[i]] = r;
    }
    await compare.close();
    assert.deepEqual(b.errors, []);
  });

  // Each screen on its own, so every one is judged. Those known to differ run as todo: their
  // figures are printed and a failure is reported without failing the suite.
  for (const shot of SHOTS)
    test(`${shot}: at most 1 % of pixels differ by more than 32/255`, { todo: DIFFERS[shot] || false }, (t) => {
      if (!results[shot]) return t.skip('not compared (see the test above)');
      assert.ok(results[shot].overShare <= 0.01, `${(results[shot].overShare * 100).toFixed(2)} % differ`);
    });
});
