// The game's first start follows the browser's language: English for a browser in English,
// Chinese for one in Chinese, and the address's ?lang= over either. Each visit is a debugging
// one on a fresh profile, so the quit question can be asked and read.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { command, hookMissing, launch, open, serve, siteMissing, tempDir } from './support.mjs';

const skip = siteMissing();

// The quit question as the game shows it after the back key, on a fresh profile.
async function quitQuestion(locale, query) {
  const server = await serve();
  const profile = tempDir('lang');
  const browser = await launch(profile, { locale });
  try {
    assert.equal(await open(browser.page, server.url, query), 'running');
    const missing = await hookMissing(browser.page);
    if (missing) return { missing };
    const out = await command(browser.page, 'key back\nframes 2\ndump-ui');
    const texts = out.split('\n').filter(Boolean).map((l) => JSON.parse(l)).map((n) => n.text).filter(Boolean);
    assert.deepEqual(browser.errors, [], 'console errors');
    return { texts };
  } finally {
    await browser.context.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

describe('the language of a first start', { skip: skip || false }, () => {
  const cases = [
    { locale: 'en-US', query: '?debug', question: 'Quit the game?' },
    { locale: 'en-GB', query: '?debug', question: 'Quit the game?' },
    { locale: 'zh-CN', query: '?debug', question: '确定退出游戏吗？' },
    { locale: 'de-DE', query: '?debug', question: '确定退出游戏吗？' },
    { locale: 'zh-CN', query: '?debug&lang=en', question: 'Quit the game?' },
  ];
  for (const c of cases)
    test(`a browser in ${c.locale} at ${c.query}`, async (t) => {
      const { missing, texts } = await quitQuestion(c.locale, c.query);
      if (missing) return t.skip(missing);
      assert.ok(texts.includes(c.question), `"${c.question}" among ${JSON.stringify(texts)}`);
    });
});
