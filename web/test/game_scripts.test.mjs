// The runner in the page: `?script=NAME` plays tests/scenarios/NAME.run from the packed
// content and prints the trace to the console, line for line what `curbside run` prints on
// the desktop (CURBSIDE_BINARY, build/default/curbside), with the same exit status. Every
// scenario script is played: together they cover the simulated networks' timing (on the
// main loop in the page, on threads on the desktop), the store, the physics, the menus and
// the reward count's random steps, whose numbers once came from the standard library.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { launchChromium } from './support/chromium.mjs';
import { assertBuilt, openGame, waitForLine, webDir } from './support/game_page.mjs';
import { serveStatic } from './support/static-server.mjs';

const binary =
  process.env.CURBSIDE_BINARY ?? fileURLToPath(new URL('../../build/default/curbside', import.meta.url));
const scenarios = fileURLToPath(new URL('../../tests/scenarios/', import.meta.url));
const SCRIPTS = readdirSync(scenarios).filter((f) => f.endsWith('.run')).map((f) => f.slice(0, -4)).sort();

async function desktopRun(name) {
  try {
    const { stdout } = await promisify(execFile)(binary, ['run', `${scenarios}${name}.run`], { maxBuffer: 1 << 26 });
    return { lines: stdout.split('\n').filter((l) => l !== ''), status: 0 };
  } catch (e) {
    if (typeof e.code !== 'number') throw e;
    return { lines: e.stdout.split('\n').filter((l) => l !== ''), status: e.code };
  }
}

test('scenario scripts print the desktop trace in the page', async (t) => {
  assertBuilt();
  assert.ok(existsSync(binary), `no desktop curbside at ${binary}: build it first (make build)`);
  const server = await serveStatic(webDir);
  t.after(() => server.close());
  const browser = await launchChromium();
  t.after(() => browser.close());

  for (const name of SCRIPTS) {
    await t.test(name, async () => {
      const [{ page, lines }, desktop] = await Promise.all([openGame(browser, server.url, `?script=${name}`), desktopRun(name)]);
      const end = await waitForLine(lines, /^curbside-web: exit \d+$/, 240_000);
      await page.close();
      const trace = lines.slice(0, lines.indexOf(end)).filter((l) => /^\[\d+\.\d{3}\] /.test(l));
      assert.deepEqual(trace, desktop.lines.filter((l) => /^\[\d+\.\d{3}\] /.test(l)));
      assert.equal(Number(end.split(' ').pop()), desktop.status);
    });
  }
});
