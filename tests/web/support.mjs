// What the browser tests share: a static server they can stop and point elsewhere, Debian's
// chromium through playwright-core on a profile folder of the test's own, the page's hook, touch
// input in stage units, and the console watched for errors.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export { chromium };

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = process.env.KIVARO_SITE || path.join(ROOT, 'build-web', 'site');
export const DESKTOP = process.env.KIVARO_DESKTOP || path.join(ROOT, 'build', 'kivaro');
export const CHROMIUM = process.env.KIVARO_CHROMIUM || '/usr/bin/chromium';
export const WIDTH = 540;
export const HEIGHT = 960;
export const STAGE_RATIO = WIDTH / 750; // CSS pixels per stage unit at 540 wide

export const FLAGS = [
  '--use-gl=angle',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--autoplay-policy=no-user-gesture-required',
];

// Why the browser tests cannot run here, or null: the site must hold a whole web build.
export function siteMissing() {
  for (const f of ['kivaro.js', 'kivaro.wasm', 'kivaro.data', 'index.html', 'sw.js'])
    if (!fs.existsSync(path.join(SITE, f))) return `the web build is not there (${path.join(SITE, f)}; make web-site)`;
  if (!fs.existsSync(CHROMIUM)) return `no browser at ${CHROMIUM} (scripts/install-web-test-deps)`;
  return null;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server on a free port of 127.0.0.1. `extra` maps paths to texts served beside the
// site (scripts for ?script=). stop() closes it (and every open connection).
export async function serve(root = SITE, extra = {}) {
  const sockets = new Set();
  const state = { root, extra };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const headers = { 'Cache-Control': 'no-cache' };
    if (Object.prototype.hasOwnProperty.call(state.extra, rel)) {
      res.writeHead(200, { ...headers, 'Content-Type': TYPES[path.extname(rel)] || 'text/plain' });
      res.end(state.extra[rel]);
      return;
    }
    const file = path.join(state.root, path.normalize(rel));
    if (!file.startsWith(state.root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, headers);
      res.end('not found');
      return;
    }
    const body = fs.readFileSync(file);
    res.writeHead(200, { ...headers, 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Content-Length': body.length });
    res.end(body);
  });
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const port = server.address().port;
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    setRoot(dir) {
      state.root = dir;
    },
    async stop() {
      for (const s of sockets) s.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
    // Serves again on the same port (the same origin, so the same storage and service worker).
    async restart() {
      await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', resolve);
      });
    },
  };
}

export function tempDir(tag) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `kivaro-web-${tag}-`));
}

// A browser on its own profile folder (kept between launches: saves, caches and the service
// worker survive a browser restart), a phone-shaped touch screen, every console error noted.
// `locale` sets the browser's language (navigator.language): Chinese unless a test asks for
// another, so the tests read the game's texts in Chinese whatever the machine's language.
export async function launch(profile, { width = WIDTH, height = HEIGHT, locale = 'zh-CN' } = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: FLAGS,
    viewport: { width, height },
    deviceScaleFactor: 1,
    hasTouch: true,
    isMobile: true,
    ...(locale ? { locale } : {}),
  });
  const errors = [];
  const watch = (page) => {
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(`console: ${m.text()}`);
    });
    page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
  };
  context.pages().forEach(watch);
  context.on('page', watch);
  const page = context.pages()[0] || (await context.newPage());
  return { context, page, errors };
}

// Opens the game and waits for its first frame (or its refusal); returns the page's state.
export async function open(page, base, query = '') {
  await page.goto(base + query);
  return page.evaluate(() => window.kivaro.ready);
}

// Why a feature of the build is missing in this page, or null.
export async function hookMissing(page) {
  return page.evaluate(() =>
    typeof Module === 'undefined' || typeof Module._kivaro_command !== 'function'
      ? 'the web build does not export _kivaro_command yet (EXPORTED_FUNCTIONS)'
      : null,
  );
}

export function command(page, lines) {
  return page.evaluate((l) => window.kivaro.command(l), lines);
}

export async function dumpUi(page) {
  const out = await command(page, 'dump-ui');
  return out.split('\n').filter(Boolean).map((l) => JSON.parse(l));
}

export async function dumpRun(page) {
  return JSON.parse((await command(page, 'dump-run')).trim());
}

export async function dumpSave(page) {
  return JSON.parse((await command(page, 'dump-save')).trim());
}

// The topmost visible node showing `picture`, or undefined.
export function findPicture(ui, picture) {
  return ui.filter((n) => n.picture === picture && n.alpha > 0).pop();
}

// Waits until `probe` (async, on the page's state) returns something true; fails after `ms`.
export async function until(what, probe, ms = 60000, step = 100) {
  const end = Date.now() + ms;
  let last;
  for (;;) {
    last = await probe();
    if (last) return last;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, step));
  }
}

// A finger on the touch screen, in stage units (750 across, y down from the top).
export class Finger {
  constructor(page) {
    this.page = page;
    this.cdp = null;
  }
  async send(type, x, y) {
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    const points = type === 'touchEnd' ? [] : [{ x: x * STAGE_RATIO, y: y * STAGE_RATIO, id: 1 }];
    this.points = points;
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
  // A second finger while the first holds where it is: down, move, then up (the first stays).
  async second(type, x = 0, y = 0) {
    const other = type === 'touchEnd' ? [] : [{ x: x * STAGE_RATIO, y: y * STAGE_RATIO, id: 2 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [...this.points, ...other] });
  }
  down(x, y) {
    return this.send('touchStart', x, y);
  }
  move(x, y) {
    return this.send('touchMove', x, y);
  }
  up() {
    return this.send('touchEnd', 0, 0);
  }
  async tap(x, y) {
    await this.down(x, y);
    await new Promise((r) => setTimeout(r, 60));
    await this.up();
  }
  // Taps the middle of a dump-ui node.
  tapNode(n) {
    return this.tap(n.x + n.w / 2, n.y + n.h / 2);
  }
}

// Per-channel comparison of two RGBA images of one size: the share of pixels where some channel
// differs by more than `threshold`, and the mean difference over every channel.
export function compareRgba(a, b, width, height, threshold = 32) {
  let over = 0;
  let sum = 0;
  for (let i = 0; i < width * height; i++) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a[i * 4 + c] - b[i * 4 + c]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst > threshold) over++;
  }
  return { overShare: over / (width * height), mean: sum / (width * height * 3) };
}
