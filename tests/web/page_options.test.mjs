// The page's reading of its address, without a browser: what reaches the game's parser, which
// visits move to the debug folder, and what the hook refuses on the player's own save.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';
import { ROOT } from './support.mjs';

const require = createRequire(import.meta.url);
const { readAddress, refusedCommand, PLAYER_DIR, DEBUG_DIR } = require(path.join(ROOT, 'web', 'page-options.js'));
const BASE = 'https://game.example/kivaro/index.html';

test('address options become the game command line, and any that can change the game uses the debug folder', () => {
  const cases = [
    ['', [], PLAYER_DIR],
    ['?seed=5&ads=demo', ['--seed', '5', '--ads', 'demo'], PLAYER_DIR],
    ['?verbose&lang=en', ['--verbose'], PLAYER_DIR],
    ['?window=540x960&help', ['--window', '540x960', '--help'], PLAYER_DIR],
    ['?debug', [], DEBUG_DIR],
    ['?debug=1&seed=2', ['--seed', '2'], DEBUG_DIR],
    ['?debug=0&seed=2', ['--seed', '2'], PLAYER_DIR],
    ['?autoplay=1', ['--autoplay', '1'], DEBUG_DIR],
    ['?gallery', ['--gallery'], DEBUG_DIR],
    ['?frames=10', ['--frames', '10'], DEBUG_DIR],
    ['?record=run.jsonl', ['--record', 'run.jsonl'], DEBUG_DIR],
    // Unknown options go to the game's parser, which refuses them; they never touch the save.
    ['?bogus=3', ['--bogus', '3'], DEBUG_DIR],
    ['?script=s/menu.txt', ['--script', '/tmp/kivaro-script'], DEBUG_DIR],
  ];
  for (const [search, args, dir] of cases) {
    const r = readAddress(search, BASE);
    assert.equal(r.error, null, search);
    assert.deepEqual(r.args, [...args, '--data-dir', dir], search);
    assert.equal(r.dataDir, dir, search);
  }
});

test('the page answers lang and debug itself and fetches script files from its own site only', () => {
  const r = readAddress('?lang=en&debug&script=tests/a.txt&replay=/r.jsonl', BASE);
  assert.equal(r.lang, 'en');
  assert.equal(r.debug, true);
  assert.deepEqual(r.fetches, [
    { url: 'https://game.example/kivaro/tests/a.txt', path: '/tmp/kivaro-script' },
    { url: 'https://game.example/r.jsonl', path: '/tmp/kivaro-replay' },
  ]);
  assert.equal(readAddress('?seed=1', BASE).debug, false);
});

test('options the browser cannot honour and files from elsewhere are refused with a message', () => {
  const cases = [
    ['?data-dir=/kivaro/player', /--data-dir/],
    ['?headless', /--headless/],
    ['?clock=5', /--clock/],
    ['?script=https://other.example/s.txt', /only files of this site/],
    ['?script=//other.example/s.txt', /only files of this site/],
    ['?replay=http://[::1', /no address/],
    ['?--seed=5', /unknown option/],
    ['?Seed=5', /unknown option/],
  ];
  for (const [search, message] of cases) {
    const r = readAddress(search, BASE);
    assert.match(r.error || '', message, search);
  }
});

test('a plain visit takes only the commands that read; a debugging one takes every command', () => {
  const cases = [
    ['dump-run', null],
    ['dump-save\ndump-ui\n# just looking\n\nautoplay-result', null],
    ['dump-run # where is it', null],
    ['tap 375 600', 'tap'],
    ['dump-run\n  start-level 3', 'start-level'],
    ['autoplay 1', 'autoplay'],
    ['frames 10', 'frames'],
    ['key back', 'key'],
  ];
  for (const [lines, refused] of cases) {
    assert.equal(refusedCommand(lines, false), refused, lines);
    assert.equal(refusedCommand(lines, true), null, lines);
  }
});
