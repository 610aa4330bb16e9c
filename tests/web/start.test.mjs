// The page's start on a first visit: the parts of the start noted in the order they happen, the
// offline copy left until the game shows, a browser without streaming compilation, and a damaged
// download shown as one.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { launch, open, serve, siteMissing, tempDir, until } from './support.mjs';

const skip = siteMissing();

// A fresh profile on `server`, with `init` run in the page before its own scripts.
async function visit(server, tag, init) {
  const profile = tempDir(tag);
  const browser = await launch(profile);
  if (init) await browser.page.addInitScript(init);
  const state = await open(browser.page, server.url);
  return {
    ...browser,
    state,
    async close() {
      await browser.context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

describe('the page\'s start', { skip: skip || false }, () => {
  test('the parts of the start are noted in order, and the offline copy waits for the first frame', async () => {
    const server = await serve();
    // Notes the game's state whenever the page asks for its service worker.
    const b = await visit(server, 'start-order', () => {
      window.__registeredWhile = [];
      const sw = navigator.serviceWorker;
      if (!sw) return;
      const register = sw.register.bind(sw);
      sw.register = (...args) => {
        window.__registeredWhile.push(window.kivaro ? window.kivaro.state : 'no page yet');
        return register(...args);
      };
    });
    try {
      assert.equal(b.state, 'running');
      const registered = await until('the service worker asked for', () =>
        b.page.evaluate(() => (window.__registeredWhile.length ? window.__registeredWhile : null)),
      );
      const timings = await b.page.evaluate(() => window.kivaro.timings);
      // Each pair: the first part ends before the second.
      for (const [before, later] of [
        ['compiled', 'instantiated'],
        ['data', 'script'],
        ['instantiated', 'runtime'],
        ['runtime', 'main'],
        ['main', 'frame'],
      ]) {
        assert.equal(typeof timings[before], 'number', `${before} noted`);
        assert.equal(typeof timings[later], 'number', `${later} noted`);
        assert.ok(timings[before] <= timings[later], `${before} (${timings[before]}) before ${later} (${timings[later]})`);
      }
      assert.deepEqual(registered, ['running'], 'the service worker is asked for once, after the first frame');
      assert.deepEqual(b.errors, [], 'console errors');
    } finally {
      await b.close();
      await server.stop();
    }
  });

  test('a browser without streaming compilation starts the game from the downloaded bytes', async () => {
    const server = await serve();
    const b = await visit(server, 'start-nostream', () => {
      delete WebAssembly.compileStreaming;
    });
    try {
      assert.equal(b.state, 'running');
      assert.equal(await b.page.evaluate(() => typeof WebAssembly.compileStreaming), 'undefined');
      assert.deepEqual(b.errors, [], 'console errors');
    } finally {
      await b.close();
      await server.stop();
    }
  });

  test('a damaged kivaro.wasm is shown as a failed download, not a game stuck loading', async () => {
    const server = await serve(undefined, { '/kivaro.wasm': 'these are not the bytes of a WebAssembly module' });
    const b = await visit(server, 'start-damaged');
    try {
      assert.equal(b.state, 'failed');
      const shown = await b.page.evaluate(() => ({
        message: document.getElementById('message').classList.contains('shown'),
        loading: getComputedStyle(document.getElementById('loading')).display,
      }));
      assert.deepEqual(shown, { message: true, loading: 'none' });
    } finally {
      await b.close();
      await server.stop();
    }
  });
});
