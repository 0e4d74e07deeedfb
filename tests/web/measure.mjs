// A timed run of the browser build (not a test): the download's size, gzipped, the time to
// the first frame, the share of the browser's main thread the page takes on the home screen
// and in level 1, and the frames a second, at 390 x 844 CSS pixels, device scale 3 and 1.
//
//   node tests/web/measure.mjs [--site build/web/site] [--seconds 10] [--gpu]
//
// Headless Chromium has no GPU: with --disable-gpu (the tests' flags) it composites in
// software, which reads every WebGL frame back on the main thread; --gpu leaves that flag out,
// and draws with SwiftShader in Chromium's GPU process, as a phone's GPU would (only slower).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const site = path.resolve(option('site', 'build/web/site'));
const seconds = Number(option('seconds', '10'));
const gpu = process.argv.includes('--gpu');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'bubblegrove-measure-'));

// The download: every file of the site, gzipped as a server would send it.
let raw = 0, packed = 0;
for (const name of fs.readdirSync(site)) {
  const data = fs.readFileSync(path.join(site, name));
  raw += data.length;
  packed += zlib.gzipSync(data, { level: 9 }).length;
}
console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB gzipped`);

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };
const server = http.createServer((req, res) => {
  let name = new URL(req.url, 'http://x').pathname;
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

const args = ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--enable-unsafe-swiftshader'];
args.push(...(gpu ? ['--use-angle=swiftshader'] : ['--disable-gpu']));
if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args,
  userDataDir: path.join(scratch, 'profile'), env: { ...process.env, HOME: scratch } });

async function measure(scale, query, what) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  await page.goto(url + query, { waitUntil: 'load' });
  const load = await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
  await page.waitForFunction(() => window.bubblegroveStartedAt, { timeout: 60000 });
  const first = await page.evaluate(() => window.bubblegroveStartedAt);
  // Settle, then count.
  await new Promise((r) => setTimeout(r, 6000));
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const frame = async () => JSON.parse(await page.evaluate(() => window.bubblegroveState())).frame;
  const [m0, f0] = [await metrics(), await frame()];
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const [m1, f1] = [await metrics(), await frame()];
  const wall = m1.Timestamp - m0.Timestamp;
  const busy = (100 * (m1.TaskDuration - m0.TaskDuration)) / wall;
  console.log(`${what}, x${scale}: first frame ${(first / 1000).toFixed(2)} s after navigation ` +
    `(${((first - load) / 1000).toFixed(2)} s after load), main thread ${busy.toFixed(1)} %, ` +
    `${((f1 - f0) / wall).toFixed(1)} frames a second`);
  await page.close();
}

console.log(gpu ? 'Chromium drawing in its GPU process (SwiftShader)' : 'Chromium with --disable-gpu (software compositing)');
// The first visit compiles the game and fills the browser's caches; the later ones start warm.
await measure(3, '?scene=HomeScene', 'home screen, first visit');
for (const scale of [3, 1]) {
  await measure(scale, '?scene=HomeScene', 'home screen');
  await measure(scale, '?level=1', 'level 1');
}
await browser.close();
server.close();
fs.rmSync(scratch, { recursive: true, force: true });
