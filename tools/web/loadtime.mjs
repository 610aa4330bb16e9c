// Load time of the browser build in headless Chromium (software WebGL), served locally: every run
// opens the page in a fresh browser context (nothing cached, no service worker) and reads when
// each part of the start ended, in ms since the navigation began, from the page's own marks
// (window.kivaro.timings, web/page.js) and the browser's resource timings. Prints the median and
// the worst of each over the runs; "first frame" is the first drawn frame of the loading screen.
//
//   node tools/web/loadtime.mjs [--site build-web/site] [--runs 7] [--width 540] [--height 960]
//                               [--dpr 1] [--json FILE]
//
// playwright-core comes from tests/web/ (make web-test-deps installs it).
import os from 'node:os';
import fs from 'node:fs';
import path from 'node:path';
import { CHROMIUM, FLAGS, ROOT, chromium, serve } from '../../tests/web/support.mjs';

const opts = { site: path.join(ROOT, 'build-web', 'site'), runs: '7', width: '540', height: '960', dpr: '1', json: '' };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in opts) || process.argv[i + 1] === undefined) {
    console.error(`loadtime: unknown option ${process.argv[i]} (see the head of ${process.argv[1]})`);
    process.exit(2);
  }
  opts[key] = process.argv[i + 1];
}
const runs = Math.max(1, Number(opts.runs) || 1);

// The parts, in the order they usually end: [name, label].
const PARTS = [
  ['html', 'page downloaded'],
  ['js', 'kivaro.js downloaded'],
  ['wasm', 'kivaro.wasm downloaded'],
  ['compiled', 'kivaro.wasm compiled'],
  ['data', 'kivaro.data downloaded'],
  ['script', 'kivaro.js run'],
  ['instantiated', 'instance made'],
  ['runtime', 'runtime ready (main starts)'],
  ['main', 'main returned'],
  ['frame', 'first frame'],
];

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

const server = await serve(opts.site);
const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: FLAGS });
const version = browser.version();
const samples = [];
try {
  for (let r = 0; r < runs; r++) {
    const context = await browser.newContext({
      viewport: { width: Number(opts.width), height: Number(opts.height) },
      deviceScaleFactor: Number(opts.dpr),
      hasTouch: true,
      isMobile: true,
    });
    const page = await context.newPage();
    page.on('console', (m) => {
      if (m.type() === 'error') console.error(`console: ${m.text()}`);
    });
    await page.goto(server.url);
    const state = await page.evaluate(() => window.kivaro.ready);
    if (state !== 'running') throw new Error(`the page did not start: ${state}`);
    const t = await page.evaluate(() => {
      const ends = { ...window.kivaro.timings };
      const nav = performance.getEntriesByType('navigation')[0];
      if (nav) ends.html = nav.responseEnd;
      for (const e of performance.getEntriesByType('resource')) {
        const name = e.name.split('/').pop();
        if (name === 'kivaro.js') ends.js = e.responseEnd;
        if (name === 'kivaro.wasm') ends.wasm = e.responseEnd;
      }
      return ends;
    });
    samples.push(t);
    await context.close();
  }
} finally {
  await browser.close();
  await server.stop();
}

const sizes = Object.fromEntries(
  ['kivaro.js', 'kivaro.wasm', 'kivaro.data'].map((f) => [f, fs.statSync(path.join(opts.site, f)).size]),
);
const result = {
  machine: { cores: os.cpus().length, loadavg: os.loadavg().map((v) => Math.round(v * 100) / 100) },
  chromium: version,
  size: `${opts.width}x${opts.height}@${opts.dpr}`,
  runs,
  bytes: sizes,
  parts: {},
  samples,
};
console.log(
  `loadtime: ${result.size}, ${runs} runs, ${result.machine.cores} cores, load ${result.machine.loadavg.join(' ')}, chromium ${result.chromium}`,
);
console.log(
  `  ${Object.entries(sizes)
    .map(([f, n]) => `${f} ${(n / 1024).toFixed(0)} KB`)
    .join(', ')}`,
);
console.log('  ms since navigation:        median    worst');
for (const [name, label] of PARTS) {
  const values = samples.map((s) => s[name]).filter((v) => typeof v === 'number');
  if (!values.length) continue;
  const part = { median: Math.round(median(values)), worst: Math.round(Math.max(...values)) };
  result.parts[name] = part;
  console.log(`  ${label.padEnd(28)} ${String(part.median).padStart(6)}   ${String(part.worst).padStart(6)}`);
}
if (opts.json) fs.writeFileSync(opts.json, JSON.stringify(result, null, 2) + '\n');
