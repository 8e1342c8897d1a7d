// The game in headless chromium, as a player meets it: the consent panel on the first
// launch, a tap on Agree (which asks for the full screen), the menus, level 1 driven with a
// key held to its complete panel, several fingers on the pedals at once, a picture of the
// level, and the saves still there after the page is reloaded and after the browser
// restarts. CURBSIDE_WEB_SHOTS names a folder for the pictures.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { launchChromium } from './support/chromium.mjs';
import {
  assertBuilt, centre, closeAd, inspect, openGame, screenshotColours, tap, waitForLine, waitForScene,
  waitForSaves, waitForWidget, waitUntil, webDir, widget,
} from './support/game_page.mjs';
import { serveStatic } from './support/static-server.mjs';

const shots = process.env.CURBSIDE_WEB_SHOTS;

test('a first session in the browser, kept across a reload and a restart', async (t) => {
  assertBuilt();
  const server = await serveStatic(webDir);
  t.after(() => server.close());
  // A profile of its own that outlives the reload, so IndexedDB is the only place a save
  // can come back from.
  const profile = await mkdtemp(join(tmpdir(), 'curbside-web-profile-'));
  t.after(() => rm(profile, { recursive: true, force: true }));
  let browser = await launchChromium({ userDataDir: profile });
  t.after(() => browser.close());
  const { page, lines } = await openGame(browser, server.url);

  await t.test('the first launch asks for consent; a tap on Agree reaches the main menu', async () => {
    await waitForLine(lines, /^curbside-web: first frame after \d+ ms$/, 60_000);
    await waitForWidget(page, 'Canvas/PrivacyPanel/AgreeButton', 30_000);
    assert.equal(await inspect(page, 'pref privacy'), '', 'nothing stored before the player agrees');
    if (shots) await screenshotColours(page, `${shots}/web-consent.png`);
    await tap(page, 'Canvas/PrivacyPanel/AgreeButton');
    // The first touch asks for the whole screen (headless chromium grants it).
    await waitForLine(lines, /^curbside-web: fullscreen$/, 5_000);
    await waitForScene(page, 'MainMenu', 30_000);
    assert.equal(await inspect(page, 'pref privacy'), '1');
  });

  await t.test('level 1, driven with the up arrow held, reaches its complete panel', async () => {
    await tap(page, 'Canvas/MainScreen/PlayButton');
    assert.match(await closeAd(page, 5_000), /^splash /, 'the first PLAY shows the splash interstitial');
    await tap(page, 'Canvas/ModeScreen/TrainingButton');
    await tap(page, 'Canvas/LevelScreen/Grid/Level1');
    await tap(page, 'Canvas/LevelScreen/PlayButton');
    await waitForScene(page, 'GamePlay', 30_000);
    await waitForWidget(page, 'Canvas/Controls/Gas', 30_000); // the countdown is over
    // The countdown's last picture still covers the pedals for a moment after they show.
    await new Promise((r) => setTimeout(r, 1_000));

    // Three fingers at once: the gas pedal and both steering buttons (which cancel, so the car
    // keeps straight on); lifting the two on steering keeps the one on the gas down.
    const at = async (name) => centre(await widget(page, `Canvas/Controls/${name}`));
    const held = async (name) => (await widget(page, `Canvas/Controls/${name}`)).held;
    const [gas, left, right] = [await at('Gas'), await at('SteerLeft'), await at('SteerRight')];
    const fingers = [];
    for (const p of [gas, left, right]) fingers.push(await page.touchscreen.touchStart(p.x, p.y));
    await waitUntil('three buttons held', async () => (await held('Gas')) && (await held('SteerLeft')) && (await held('SteerRight')), 5_000);
    await fingers[1].end();
    await fingers[2].end();
    await waitUntil('steering let go', async () => !(await held('SteerLeft')) && !(await held('SteerRight')), 5_000);
    assert.ok(await held('Gas'), 'the finger left on the gas still holds it');
    await fingers[0].end();
    await waitUntil('gas let go', async () => !(await held('Gas')), 5_000);

    await page.keyboard.down('ArrowUp');
    await new Promise((r) => setTimeout(r, 2_000));
    const colours = await screenshotColours(page, shots && `${shots}/web-level-in-play.png`);
    assert.ok(colours > 100, `a level in play shows ${colours} colours: a blank or flat picture`);
    await waitForWidget(page, 'Canvas/LevelCompletePanel', 120_000);
    await page.keyboard.up('ArrowUp');
    assert.equal(await inspect(page, 'pref Completedlevel0'), '1');
    assert.equal(await inspect(page, 'pref UnlockLevel'), '1');
  });

  await t.test('after a reload the consent and the finished level are still stored', async () => {
    await waitForSaves(page, 10_000);
    const from = lines.length;
    await page.reload();
    await waitForScene(page, 'Startup', 60_000);
    assert.equal(await inspect(page, 'pref privacy'), '1');
    assert.equal(await inspect(page, 'pref Completedlevel0'), '1');
    await waitForScene(page, 'MainMenu', 30_000);
    assert.ok(!lines.slice(from).some((l) => /^error: saves/.test(l)), 'no save failed');
    assert.deepEqual(lines.filter((l) => l.startsWith('page error:')), [], 'no script error in the page');
  });

  await t.test('after the browser restarts on the same profile they are still stored', async () => {
    await waitForSaves(page, 10_000);
    await browser.close();
    browser = await launchChromium({ userDataDir: profile });
    const again = await openGame(browser, server.url);
    await waitForScene(again.page, 'Startup', 60_000);
    assert.equal(await inspect(again.page, 'pref privacy'), '1');
    assert.equal(await inspect(again.page, 'pref Completedlevel0'), '1');
  });
});
