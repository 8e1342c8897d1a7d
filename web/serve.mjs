// Serves the built page (build/web/, or the folder given) on 127.0.0.1 for a person to play:
//   node web/serve.mjs [FOLDER] [--port N]      (make web-serve; PORT=N picks the port)
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveStatic } from './test/support/static-server.mjs';

const args = process.argv.slice(2);
const portAt = args.indexOf('--port');
const port = portAt >= 0 ? Number(args.splice(portAt, 2)[1]) : Number(process.env.PORT ?? 8080);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`web-serve: the port must be a number from 0 to 65535`);
  process.exit(2);
}
const folder = resolve(args[0] ?? fileURLToPath(new URL('../build/web/', import.meta.url)));
if (!existsSync(`${folder}/curbside.wasm`)) {
  console.error(`web-serve: no game in ${folder}: run make web`);
  process.exit(2);
}
const server = await serveStatic(folder, { port }).catch((e) => {
  console.error(`web-serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
  process.exit(2);
});
console.log(`web-serve: open ${server.url} (Ctrl-C stops)`);
