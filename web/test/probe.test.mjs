// The web toolchain works end to end: the probe page (web/probe, built by
// scripts/web/build-probe) runs SDL2 with WebGL 2, ImGui, SQLite, Bullet, stb and exceptions in
// headless chromium and says so on the console.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchChromium, waitForConsoleLine } from './support/chromium.mjs';
import { serveStatic } from './support/static-server.mjs';

const probeDir =
  process.env.CURBSIDE_WEB_PROBE_DIR ?? fileURLToPath(new URL('../../build/web-probe/', import.meta.url));

// "key=value" and key="quoted value" pairs of the probe's line.
function fields(line) {
  return Object.fromEntries([...line.matchAll(/(\w+)=("[^"]*"|\S+)/g)].map(([, k, v]) => [k, v.replace(/^"|"$/g, '')]));
}

test('the probe page runs every library in the browser', async (t) => {
  assert.ok(existsSync(`${probeDir}/probe.wasm`), `no probe in ${probeDir}: run scripts/web/build-probe`);
  const server = await serveStatic(probeDir);
  t.after(() => server.close());
  const browser = await launchChromium();
  t.after(() => browser.close());
  const page = await browser.newPage();
  const line = waitForConsoleLine(page, /^curbside-probe: /, 60_000);
  await page.goto(`${server.url}index.html`);
  const text = await line;
  assert.match(text, /^curbside-probe: ok /);

  const facts = fields(text);
  assert.match(facts.gl, /WebGL 2/);
  assert.match(facts.sqlite, /^3\.\d+\.\d+$/);
  assert.ok(Math.abs(Number(facts.bullet_y) - 5.1) < 0.3, `ball at ${facts.bullet_y} m after 1 s`);
  assert.equal(facts.exceptions, 'yes');
  assert.equal(facts.png, 'ok');
  assert.equal(facts.frames, '3');
  // The clear colour (0.2, 0.4, 0.6) read back from the WebGL framebuffer.
  const pixel = facts.pixel.split(',').map(Number);
  [51, 102, 153].forEach((want, i) => assert.ok(Math.abs(pixel[i] - want) <= 2, `pixel ${facts.pixel}`));
  t.diagnostic(text);
});
