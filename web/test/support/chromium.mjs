// Launches Debian's chromium headless through puppeteer-core, with software WebGL.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.CURBSIDE_CHROMIUM ?? '/usr/bin/chromium';

// The flags, all of them: puppeteer's defaults are left out so that what runs is what is
// written here. SwiftShader gives WebGL 2 without a GPU; the sandbox needs a non-root user.
export function chromiumArgs({ root = process.getuid?.() === 0 } = {}) {
  return [
    ...(root ? ['--no-sandbox'] : []),
    '--headless',
    '--disable-gpu',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
  ];
}

// Resolves to a browser whose close() also removes its profile, unless userDataDir names
// one to keep (a profile that outlives the browser, for tests of stored values).
export async function launchChromium({ userDataDir } = {}) {
  const profile = userDataDir ?? (await mkdtemp(join(tmpdir(), 'curbside-chromium-')));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: false, // '--headless' is in the flags, as given
    ignoreDefaultArgs: true,
    args: [...chromiumArgs(), `--user-data-dir=${profile}`, 'about:blank'],
    pipe: true,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (!userDataDir) await rm(profile, { recursive: true, force: true });
  };
  return browser;
}

// Resolves to the text of the first console message on page that matches pattern, or
// rejects after timeoutMs with the messages seen so far.
export function waitForConsoleLine(page, pattern, timeoutMs) {
  const seen = [];
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      page.off('console', onMessage);
      reject(new Error(`no console line matching ${pattern} in ${timeoutMs} ms; saw:\n${seen.join('\n')}`));
    }, timeoutMs);
    function onMessage(message) {
      const text = message.text();
      seen.push(text);
      if (!pattern.test(text)) return;
      clearTimeout(timer);
      page.off('console', onMessage);
      resolve(text);
    }
    page.on('console', onMessage);
    page.on('pageerror', (error) => seen.push(`page error: ${error.message}`));
  });
}
