// The built game page (build/web/, or CURBSIDE_WEB_DIR) in headless chromium: opening it,
// asking the running game what it shows (src/app/web/page_inspection.h), tapping its widgets.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';

export const webDir =
  process.env.CURBSIDE_WEB_DIR ?? fileURLToPath(new URL('../../../build/web/', import.meta.url));

export function assertBuilt() {
  assert.ok(existsSync(`${webDir}/curbside.wasm`), `no game in ${webDir}: run make web`);
}

// Opens the page at `query` ("?script=NAME", "") in a new tab of `browser`; resolves to the
// tab and the console lines it printed so far (the array keeps filling).
export async function openGame(browser, url, query = '', { width = 1280, height = 720 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: true });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  await page.goto(`${url}index.html${query}`);
  return { page, lines };
}

// Resolves once a console line matches `pattern` (returning it), or fails after timeoutMs
// with what the page printed.
export async function waitForLine(lines, pattern, timeoutMs, from = 0) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const line = lines.slice(from).find((l) => pattern.test(l));
    if (line !== undefined) return line;
    if (Date.now() > end) {
      throw new Error(`no console line matching ${pattern} in ${timeoutMs} ms; saw:\n${lines.slice(-40).join('\n')}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

export function inspect(page, question) {
  return page.evaluate((q) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return '{"error":"the page is loading"}';
    return Module.ccall('curbside_web_inspect', 'string', ['string'], [q]);
  }, question);
}

// Resolves once every change to the saves has reached IndexedDB.
export function waitForSaves(page, timeoutMs) {
  return waitUntil('the saves kept', () => page.evaluate(() => Module.savesState === 'kept'), timeoutMs);
}

export async function widget(page, path) {
  return JSON.parse(await inspect(page, `widget ${path}`));
}

// Resolves once `check()` resolves to something truthy (returning it), or fails after
// timeoutMs saying what was waited for.
export async function waitUntil(what, check, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    last = await check();
    if (last) return last;
    if (Date.now() > end) throw new Error(`${what} did not happen in ${timeoutMs} ms (last: ${JSON.stringify(last)})`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

export async function waitForWidget(page, path, timeoutMs) {
  return waitUntil(`${path} shown`, async () => {
    const w = await widget(page, path);
    return w.active ? w : null;
  }, timeoutMs);
}

export async function waitForScene(page, scene, timeoutMs) {
  return waitUntil(`scene ${scene}`, async () => (await inspect(page, 'scene')) === scene, timeoutMs);
}

export const centre = (w) => ({ x: w.x + w.w / 2, y: w.y + w.h / 2 });

// The full-screen ad card's "Close" button, where the window draws it: 250×64 reference
// pixels, the first of three 30 apart along a line 150 above the bottom, scaled as the
// widgets are (the smaller of the canvas's ratios to 1280×720).
function adCloseButton(width, height) {
  const s = Math.min(width / 1280, height / 720);
  return { x: width / 2 - 1.5 * 250 * s - 30 * s + 125 * s, y: height - 150 * s + 32 * s };
}

// Closes the full-screen ad if one shows within waitMs, with the mouse as a player would
// (pressed over the button for a few frames: the card's buttons are ImGui's).
export async function closeAd(page, waitMs) {
  const shown = await waitUntil('an ad', async () => (await inspect(page, 'ad')) || null, waitMs).catch(() => null);
  if (!shown) return null;
  const { width, height } = page.viewport();
  const { x, y } = adCloseButton(width, height);
  await page.mouse.move(x, y);
  await new Promise((r) => setTimeout(r, 200));
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 200));
  await page.mouse.up();
  await waitUntil(`the ad ${shown} closed`, async () => (await inspect(page, 'ad')) === '', 10_000);
  return shown;
}

// A finger's tap on the widget at `path`, once it is shown.
export async function tap(page, path, timeoutMs = 10_000) {
  const { x, y } = centre(await waitForWidget(page, path, timeoutMs));
  await page.touchscreen.tap(x, y);
}

// Distinct colours (at 5 bits a channel) in a screenshot of the page: a blank or flat
// picture has a handful.
export async function screenshotColours(page, path) {
  const png = await page.screenshot({ encoding: 'base64' });
  if (path) await writeFile(path, Buffer.from(png, 'base64'));
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 37) seen.add(((px[i] >> 3) << 10) | ((px[i + 1] >> 3) << 5) | (px[i + 2] >> 3));
    return seen.size;
  }, png);
}
