// The page server: the files of its folder with the types a browser needs, nothing outside.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { serveStatic } from './support/static-server.mjs';

test('serves the folder and only the folder', async (t) => {
  const parent = await mkdtemp(join(tmpdir(), 'curbside-serve-'));
  t.after(() => rm(parent, { recursive: true, force: true }));
  const root = join(parent, 'site');
  await mkdir(join(root, 'sub'), { recursive: true });
  await writeFile(join(root, 'index.html'), '<p>home</p>');
  await writeFile(join(root, 'game.wasm'), Buffer.from([0, 97, 115, 109]));
  await writeFile(join(root, 'sub', 'index.html'), 'sub');
  await writeFile(join(parent, 'secret.txt'), 'outside');
  const server = await serveStatic(root);
  t.after(() => server.close());
  assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);

  const cases = [
    ['/', 200, 'text/html; charset=utf-8', '<p>home</p>'],
    ['/index.html?script=level1#x', 200, 'text/html; charset=utf-8', '<p>home</p>'],
    ['/game.wasm', 200, 'application/wasm', '\0asm'],
    ['/sub/', 200, 'text/html; charset=utf-8', 'sub'],
    ['/missing.js', 404],
    ['/sub', 404], // a folder is no file
    ['/%2e%2e/secret.txt', 404], // the URL's own dot segments stay inside
    ['/..%2fsecret.txt', 403],
    ['/sub/..%2f..%2fsecret.txt', 403],
    ['/%E0%A4%A', 403], // malformed escape
  ];
  for (const [path, status, type, body] of cases) {
    const response = await fetch(server.url.slice(0, -1) + path);
    assert.equal(response.status, status, path);
    const text = await response.text();
    if (type) assert.equal(response.headers.get('content-type'), type, path);
    if (body) assert.equal(text, body, path);
    assert.notEqual(text, 'outside', path);
  }
});
