// The web page's figures for the README: its download size (as served, and gzip-compressed
// as a web server would send it), the time to its first frame, and its frame rate in
// headless chromium's software renderer (SwiftShader) with level 1 and level 39 in play,
// at both qualities. Run after `make web`:
//   node bench/web/measure.mjs [--seconds N]        (prints a Markdown table)
// CURBSIDE_WEB_DIR moves the page; the core count is printed beside the figures.
import { readFileSync, statSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { gzipSync } from 'node:zlib';
import { launchChromium } from '../../web/test/support/chromium.mjs';
import { assertBuilt, openGame, waitForLine, webDir } from '../../web/test/support/game_page.mjs';
import { serveStatic } from '../../web/test/support/static-server.mjs';

const at = process.argv.indexOf('--seconds');
const seconds = at > 0 ? Number(process.argv[at + 1]) : 10;
assertBuilt();

const files = ['index.html', 'curbside.js', 'curbside.wasm', 'curbside.data'];
const mb = (n) => (n / 1048576).toFixed(1);
let raw = 0;
let gzip = 0;
for (const f of files) {
  raw += statSync(`${webDir}/${f}`).size;
  gzip += gzipSync(readFileSync(`${webDir}/${f}`), { level: 6 }).length;
}
const wasm = statSync(`${webDir}/curbside.wasm`).size;
const wasmGzip = gzipSync(readFileSync(`${webDir}/curbside.wasm`)).length;

const server = await serveStatic(webDir);
const browser = await launchChromium();
const rows = [];
try {
  // A fresh profile: nothing cached, the first launch's consent panel is the first frame.
  const first = await openGame(browser, server.url);
  const line = await waitForLine(first.lines, /^curbside-web: first frame after \d+ ms$/, 120_000);
  const firstFrameMs = Number(line.match(/(\d+) ms/)[1]);
  await first.page.close();

  for (const [level, script] of [[1, 'web_level01'], [39, 'web_level39']]) {
    for (const quality of ['low', 'high']) {
      const { page, lines } = await openGame(browser, server.url, `?play=${script}&quality=${quality}`);
      await waitForLine(lines, /^curbside-web: playing$/, 120_000);
      await new Promise((r) => setTimeout(r, 7_000)); // the countdown, then drive
      await page.keyboard.down('ArrowUp');
      await new Promise((r) => setTimeout(r, 1_000));
      const start = await page.evaluate(() => [Module.framesShown, performance.now()]);
      await new Promise((r) => setTimeout(r, seconds * 1000));
      const end = await page.evaluate(() => [Module.framesShown, performance.now()]);
      await page.keyboard.up('ArrowUp');
      await page.close();
      rows.push([level, quality, ((end[0] - start[0]) * 1000) / (end[1] - start[1])]);
    }
  }
  console.log(`| figure | value |`);
  console.log(`|---|---|`);
  console.log(`| download (page, script, wasm, content) | ${mb(raw)} MB; ${mb(gzip)} MB gzip-compressed |`);
  console.log(`| of which the wasm | ${mb(wasm)} MB; ${mb(wasmGzip)} MB gzip-compressed |`);
  console.log(`| time to the first frame (served from 127.0.0.1, fresh profile) | ${firstFrameMs} ms |`);
  for (const [level, quality, fps] of rows)
    console.log(`| frames per second, level ${level} in play, ${quality} quality, 1280×720 | ${fps.toFixed(1)} |`);
  console.log(`\n(${availableParallelism()} cores, headless chromium with SwiftShader, ${seconds} s of driving each)`);
} finally {
  await browser.close();
  await server.close();
}
