// Serves a folder over HTTP on 127.0.0.1 only (a port the system picks), for the browser
// tests and for a person playing the web build. Only files under the folder are served.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';

// WebAssembly.instantiateStreaming needs application/wasm; the rest is what a browser expects.
const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
};

// Maps a request path to a file under root, or null when it would leave root.
export function resolveUnder(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(new URL(urlPath, 'http://host').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const base = resolve(root);
  const file = resolve(base, `.${path}`);
  if (file !== base && !file.startsWith(base + sep)) return null;
  return path.endsWith('/') ? join(file, 'index.html') : file;
}

// Starts serving root; resolves to { url, close() } once listening.
export function serveStatic(root, { port = 0 } = {}) {
  const server = createServer(async (request, response) => {
    const file = resolveUnder(root, request.url ?? '/');
    let info = null;
    if (file && (request.method === 'GET' || request.method === 'HEAD')) {
      info = await stat(file).catch(() => null);
    }
    if (!info || !info.isFile()) {
      response.writeHead(file ? 404 : 403, { 'Content-Type': 'text/plain' });
      response.end(file ? 'not found\n' : 'forbidden\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-store',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: bound } = server.address();
      resolve({
        url: `http://127.0.0.1:${bound}/`,
        // Also ends the browser's kept-alive connections, which would hold close() open.
        close: () =>
          new Promise((done) => {
            server.close(() => done());
            server.closeAllConnections();
          }),
      });
    });
  });
}
