// The page around the game: its loading bar while the wasm and the content download, a
// save the browser refuses, and its answer to an address it cannot use.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { launchChromium } from './support/chromium.mjs';
import { assertBuilt, inspect, openGame, tap, waitForLine, waitForWidget, webDir } from './support/game_page.mjs';
import { serveStatic } from './support/static-server.mjs';

test('the page around the game', async (t) => {
  assertBuilt();
  const server = await serveStatic(webDir);
  t.after(() => server.close());
  const browser = await launchChromium();
  t.after(() => browser.close());

  await t.test('a loading bar fills while the files download and goes at the first frame', async (st) => {
    const page = await browser.newPage();
    st.after(() => page.close());
    // About 12 MB at 4 MB/s: a few seconds of loading to look at.
    await page.emulateNetworkConditions({ download: 4e6, upload: 1e6, latency: 20 });
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(`${server.url}index.html`, { waitUntil: 'domcontentloaded' });
    const seen = [];
    while (!lines.some((l) => l.startsWith('curbside-web: first frame'))) {
      seen.push(await page.evaluate(() => [document.getElementById('fill').style.width, document.getElementById('status').textContent]));
      assert.ok(seen.length < 600, `no first frame; loading showed ${JSON.stringify(seen.slice(-3))}`);
      await new Promise((r) => setTimeout(r, 100));
    }
    const widths = seen.map(([w]) => parseFloat(w) || 0);
    assert.ok(widths.some((w) => w > 5 && w < 95), `the bar never stood part way: ${widths.join(' ')}`);
    assert.ok(widths.every((w, i) => i === 0 || w >= widths[i - 1]), 'the bar never goes back');
    assert.ok(seen.some(([, text]) => /^Loading… [\d.]+ of 1\d\.\d MB$/.test(text)), JSON.stringify(seen.slice(-3)));
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none');
  });

  await t.test('a save IndexedDB refuses is an error, never shown as kept', async (st) => {
    const { page, lines } = await openGame(browser, server.url);
    st.after(() => page.close());
    await waitForWidget(page, 'Canvas/PrivacyPanel/AgreeButton', 60_000);
    // From now on every write back to IndexedDB fails, as with a full disk.
    await page.evaluate(() => {
      const sync = FS.syncfs;
      FS.syncfs = (populate, done) => (populate ? sync(populate, done) : done(new Error('quota exceeded')));
    });
    await tap(page, 'Canvas/PrivacyPanel/AgreeButton');
    await waitForLine(lines, /^error: saves: IndexedDB could not keep \/data: quota exceeded$/, 10_000);
    assert.equal(await page.evaluate(() => Module.savesState), 'failed');
    assert.equal(await inspect(page, 'pref privacy'), '1', 'the game plays on with what it stored');
  });

  const refused = [
    ['?quality=ultra', /quality must be low or high, not 'ultra'/],
    ['?play=../prefs', /no script '\.\.\/prefs'/],
    ['?script=a%20b', /no script 'a b'/],
  ];
  for (const [query, why] of refused) {
    await t.test(`the address ${query} is refused with a reason`, async (st) => {
      const { page, lines } = await openGame(browser, server.url, query);
      st.after(() => page.close());
      assert.equal(await waitForLine(lines, /^curbside-web: exit \d+$/, 60_000), 'curbside-web: exit 2');
      assert.ok(lines.some((l) => why.test(l)), lines.join('\n'));
    });
  }
});
