// Frame times of the browser build in headless Chromium on software WebGL (SwiftShader): the
// built-in player plays level 1 from the menu through the end of its first combat while the page
// times every animation frame (the interval between frames, and the game's own work in each).
//
//   node tools/web/frametime.mjs [--site build-web/site] [--vsync on|off] [--level 1]
//                                [--width 540] [--height 960] [--seed 1] [--json FILE]
//                                [--through combat|level]
//
// --vsync off adds --disable-gpu-vsync --disable-frame-rate-limit (frames as fast as they come).
// --through level goes on after the first combat until the built-in player ends the level (the
// frames are those of the first combat either way). At the end it prints the page's memory: the
// game's WebAssembly memory and the JavaScript heap in use.
// playwright-core comes from tests/web/ (make web-test-deps installs it).
import os from 'node:os';
import fs from 'node:fs';
import path from 'node:path';
import { CHROMIUM, FLAGS, ROOT, chromium, serve } from '../../tests/web/support.mjs';

const opts = { site: path.join(ROOT, 'build-web', 'site'), vsync: 'on', level: '1', width: '540', height: '960', seed: '1', json: '', through: 'combat' };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in opts) || process.argv[i + 1] === undefined) {
    console.error(`frametime: unknown option ${process.argv[i]} (see the head of ${process.argv[1]})`);
    process.exit(2);
  }
  opts[key] = process.argv[i + 1];
}

if (!['combat', 'level'].includes(opts.through)) {
  console.error(`frametime: --through takes combat or level, not ${opts.through}`);
  process.exit(2);
}
const flags = [...FLAGS];
if (opts.vsync === 'off') flags.push('--disable-gpu-vsync', '--disable-frame-rate-limit');
const width = Number(opts.width);
const height = Number(opts.height);

function stats(values) {
  const s = [...values].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return {
    frames: s.length,
    median: at(0.5),
    p95: at(0.95),
    p99: at(0.99),
    max: s[s.length - 1],
    over16_7: s.filter((v) => v > 16.7).length / s.length,
  };
}
const round = (o) => Object.fromEntries(Object.entries(o).map(([k, v]) => [k, Math.round(v * 1000) / 1000]));

const server = await serve(opts.site);
const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: flags });
const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
const page = await context.newPage();
page.on('console', (m) => {
  if (m.type() === 'error') console.error(`console: ${m.text()}`);
});
try {
  await page.goto(`${server.url}?debug&seed=${opts.seed}`);
  const state = await page.evaluate(() => window.kivaro.ready);
  if (state !== 'running') throw new Error(`the page did not start: ${state}`);
  const cmd = (l) => page.evaluate((x) => window.kivaro.command(x), l);
  const run = async () => JSON.parse((await cmd('dump-run')).trim());
  await cmd('frames 61\ntap-image loadingView/sure\nframes 2');
  await page.evaluate(() => window.kivaro.measureFrames(true));
  const started = Date.now();
  await cmd(`autoplay ${opts.level}`);
  // Through the first combat: measured until the run leaves it (the buff pickup, or the end).
  let seenCombat = false;
  for (;;) {
    await page.waitForTimeout(500);
    const r = await run();
    if (r.step === 'combat') seenCombat = true;
    else if (seenCombat) break;
    if (Date.now() - started > 15 * 60 * 1000) throw new Error(`the first combat did not end in 15 minutes (${r.step})`);
  }
  const frames = await page.evaluate(() => window.kivaro.measureFrames(false));
  if (opts.through === 'level') {
    while (!(await cmd('autoplay-result')).trim()) {
      await page.waitForTimeout(500);
      if (Date.now() - started > 30 * 60 * 1000) throw new Error('the level did not end in 30 minutes');
    }
  }
  await cmd('autoplay stop');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const metric = (name) => (metrics.find((m) => m.name === name) || {}).value || 0;
  const memory = {
    wasmMb: (await page.evaluate(() => (typeof wasmMemory === 'object' ? wasmMemory.buffer.byteLength : 0))) / 1048576,
    jsHeapUsedMb: metric('JSHeapUsedSize') / 1048576,
    jsHeapTotalMb: metric('JSHeapTotalSize') / 1048576,
  };
  const intervals = frames.map((f) => f.interval).filter((v) => v > 0);
  const work = frames.map((f) => f.work);
  const result = {
    machine: { cores: os.cpus().length, loadavg: os.loadavg().map((v) => Math.round(v * 100) / 100) },
    chromium: browser.version(),
    flags,
    size: `${width}x${height}`,
    level: Number(opts.level),
    seed: Number(opts.seed),
    wallSeconds: Math.round((Date.now() - started) / 100) / 10,
    interval: round(stats(intervals)),
    work: round(stats(work)),
    through: opts.through,
    memory: round(memory),
  };
  const show = (name, s) =>
    `${name}: median ${s.median.toFixed(1)} ms, p95 ${s.p95.toFixed(1)}, p99 ${s.p99.toFixed(1)}, max ${s.max.toFixed(1)}, ` +
    `over 16.7 ms ${(s.over16_7 * 100).toFixed(1)} % of ${s.frames}`;
  console.log(`frametime: ${result.size}, ${result.machine.cores} cores, vsync ${opts.vsync}, chromium ${result.chromium}, level ${result.level} seed ${result.seed} to the end of its ${opts.through === 'level' ? 'level (frames: its first combat)' : 'first combat'} (${result.wallSeconds} s)`);
  console.log('  ' + show('frame interval', result.interval));
  console.log('  ' + show('game work per frame', result.work));
  console.log(`  memory after the ${opts.through === 'level' ? 'level' : 'first combat'}: WebAssembly ${memory.wasmMb.toFixed(1)} MB, ` +
    `JavaScript heap ${memory.jsHeapUsedMb.toFixed(1)} MB used of ${memory.jsHeapTotalMb.toFixed(1)} MB, ` +
    `${(memory.wasmMb + memory.jsHeapTotalMb).toFixed(1)} MB in all`);
  if (opts.json) fs.writeFileSync(opts.json, JSON.stringify(result, null, 2) + '\n');
} finally {
  await browser.close();
  await server.stop();
}
