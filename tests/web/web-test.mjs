// The browser build end to end, in headless Chromium at a phone's size (390 x 844 CSS pixels,
// device scale 3, touch): the page loads, Play by touch opens the map, level 1 opens, a drag and
// a lift throw; a seeded replay gives the same state as the desktop build's --state-out; a won
// level 1 survives a reload and a closed tab; the page installs (manifest, a service worker that
// controls it) and starts again with the network cut; a made level downloads and a chosen file
// imports; and it draws in portrait and landscape.
//
//   node tests/web/web-test.mjs --site build/web/site --game build/default/src/bubblegrove
//        --autoplay build/default/tools/autoplay/autoplay [--screenshots DIR] [--only NAME]
//
// Every run has its own Chromium profile, HOME and data folders, all removed at the end.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const DESIGN = { w: 480, h: 800 };
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LANDSCAPE = { ...PHONE, width: 844, height: 390 };
const SEED = 7;

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const site = path.resolve(option('site', 'build/web/site'));
const desktopGame = path.resolve(option('game', 'build/default/src/bubblegrove'));
const autoplay = path.resolve(option('autoplay', 'build/default/tools/autoplay/autoplay'));
const screenshots = option('screenshots', '');
const only = option('only', '');
const chromium = option('chromium', '/usr/bin/chromium');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'bubblegrove-web-test-'));
// The desktop game's HOME must stay empty; Chromium has a home of its own.
const home = path.join(scratch, 'home');
const chromiumHome = path.join(scratch, 'chromium-home');
fs.mkdirSync(home);
fs.mkdirSync(chromiumHome);

// --- A static server for the site, which can be cut off like a network --------------------
const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};
function serve(root = site) {
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => {
      server.close(done);
      for (const s of sockets) s.destroy();
    }),
  })));
}

// --- Chromium --------------------------------------------------------------------------
async function launch() {
  const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (typeof process.geteuid === 'function' && process.geteuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromium, headless: true, args, userDataDir: profile,
    env: { ...process.env, HOME: chromiumHome, XDG_CONFIG_HOME: path.join(chromiumHome, '.config'),
      XDG_CACHE_HOME: path.join(chromiumHome, '.cache') },
  });
}

async function openPage(browser, url, viewport = PHONE, beforeLoad = null) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  page.log = log;
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function state(page) {
  const text = await page.evaluate(() => (window.bubblegroveState ? window.bubblegroveState() : null));
  return text ? JSON.parse(text) : null;
}

async function waitForState(page, what, test, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await state(page).catch(() => null);
    if (last && test(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`waited ${seconds} s for ${what}; last state: ${JSON.stringify(last)?.slice(0, 400)}\n` +
    `page log:\n${page.log.slice(-20).join('\n')}`);
}

// A design point (from the top left of the 480 x 800 play area) in the page's CSS pixels.
async function toPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const scale = Math.min(r.width / DESIGN.w, r.height / DESIGN.h);
  return {
    x: r.left + (r.width - DESIGN.w * scale) / 2 + x * scale,
    y: r.top + (r.height - DESIGN.h * scale) / 2 + y * scale,
  };
}
const centre = (rect) => ({ x: rect.x + rect.w / 2, y: rect.y + rect.h / 2 });

// Taps until the game shows it heard: a screen takes touches only once its opening has played,
// which takes many seconds of slow frames.
async function tapUntil(page, point, what, test, seconds = 90) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    await tap(page, await point());
    try {
      return await waitForState(page, what, test, 4);
    } catch (e) {
      if (Date.now() > until) throw e;
    }
  }
}

// A finger down and up again a little later, so that the game sees both even when its frames
// come slowly (software WebGL at three pixels per point draws about ten a second).
async function tap(page, design) {
  const p = await toPage(page, design.x, design.y);
  await page.touchscreen.touchStart(p.x, p.y);
  await new Promise((r) => setTimeout(r, 250));
  await page.touchscreen.touchEnd();
}

// The desktop build's state for the same run.
function desktopState(args, replayText) {
  const data = fs.mkdtempSync(path.join(scratch, 'desktop-'));
  const replay = path.join(data, 'replay.txt');
  const out = path.join(data, 'state.json');
  fs.writeFileSync(replay, replayText);
  execFileSync(desktopGame, ['--headless', ...args, '--replay', replay, '--state-out', out], {
    env: { ...process.env, HOME: home, BUBBLEGROVE_DATA: path.join(data, 'save'), SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  return JSON.parse(fs.readFileSync(out, 'utf8'));
}

// The web page's state after a seeded run given in the address, once its last frame ran.
async function webRun(browser, server, params, replayText) {
  const query = new URLSearchParams({ ...params, replay: replayText });
  const page = await openPage(browser, server.url + '?' + query);
  const frames = Number(params.frames);
  // Software WebGL at three pixels per point draws 5 to 10 frames a second on two cores.
  const s = await waitForState(page, `frame ${frames}`, (st) => st.frame >= frames, Math.max(120, frames / 2));
  return { page, state: s };
}

// A picture that is not blank: many colours, and not one of them covering nearly everything.
async function assertDrawn(page, file, what) {
  const png = await page.screenshot({ type: 'png', encoding: 'base64' });
  if (file) fs.writeFileSync(file, Buffer.from(png, 'base64'));
  const stats = await page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const c = new OffscreenCanvas(image.width, image.height).getContext('2d');
    c.drawImage(image, 0, 0);
    const px = c.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4 * 7) {
      const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    return { width: image.width, height: image.height, colours: counts.size,
      top: Math.max(...counts.values()) / (px.length / 28) };
  }, png);
  assert.ok(stats.colours > 40 && stats.top < 0.8, `${what} looks blank: ${JSON.stringify(stats)}`);
  return stats;
}

// --- The cases --------------------------------------------------------------------------
const cases = [];
const test = (name, run) => cases.push({ name, run });

test('touch: Play opens the map, level 1 opens, a drag aims and a lift throws', async ({ browser, server }) => {
  const page = await openPage(browser, server.url);
  const homeState = await waitForState(page, 'the home screen', (s) => s.scene === 'HomeScene' && s.home);
  const play = homeState.home.buttons.find((b) => b.name === 'PlayButton');
  assert.ok(play, 'the home screen has a Play button');
  await tapUntil(page, async () => centre(play), 'the map', (s) => s.scene === 'LevelSelect');
  const map = await waitForState(page, 'the map set up', (s) => s.map?.finishedSetup);
  const one = map.map.buttons.find((b) => b.level === 1);
  assert.ok(one && one.interactable, 'level 1 is open on a fresh save');
  await tapUntil(page, async () => centre(one), "level 1's dialog", (s) => s.map?.dialogPlay?.w > 0);
  await tapUntil(page, async () => centre((await state(page)).map.dialogPlay), 'level 1',
    (s) => s.scene === 'GameScene');
  const level = await waitForState(page, 'level 1 in play',
    (s) => s.scene === 'GameScene' && s.gameStarted && s.loaded !== null && !s.goalBanner && s.flying === 0);
  assert.equal(level.level, 1);
  const shots = level.shotsLeft;

  // Drag from low on the field up and to the left, then lift.
  const from = await toPage(page, 240, 500);
  const to = await toPage(page, 170, 380);
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 8; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 8, from.y + ((to.y - from.y) * i) / 8);
    await new Promise((r) => setTimeout(r, 30));
  }
  await page.touchscreen.touchEnd();
  const thrown = await waitForState(page, 'the throw to land', (s) => s.shotsLeft === shots - 1 && s.flying === 0);
  assert.equal(thrown.shotsLeft, shots - 1, 'one shot was used');

  // Another tab or app comes to the front: the game pauses (and saves).
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hidden = await state(page);
  assert.equal(hidden.paused, true, 'a hidden page pauses the game at once');
  await page.close();
});

test("the browser's back is the game's back key", async ({ browser, server }) => {
  const page = await openPage(browser, server.url + '?level=1');
  await waitForState(page, 'level 1 in play', (s) => s.gameStarted && s.loaded !== null && !s.goalBanner);
  await page.evaluate(() => history.back());
  await waitForState(page, 'the pause menu', (s) => s.paused, 10);
  await page.close();
});

test('a bad address says the game could not start', async ({ browser, server }) => {
  const page = await openPage(browser, server.url + '?level=twelve');
  await page.waitForFunction(() => !document.getElementById('overlay').hidden &&
    /could not start/.test(document.getElementById('message').textContent), { timeout: 60000 });
  assert.match(await page.$eval('#message', (m) => m.textContent), /level/);
  await page.close();
});

test('a seeded replay gives the desktop build\'s state', async ({ browser, server }) => {
  const replay = '300 down 200 420\n310 move 170 400\n312 up 170 400\n460 down 300 420\n470 up 320 380\n';
  const params = { level: '1', seed: String(SEED), frames: '700' };
  const desktop = desktopState(['--level', '1', '--seed', String(SEED), '--frames', '700'], replay);
  const { page, state: web } = await webRun(browser, server, params, replay);
  assert.deepEqual(web, desktop);
  assert.ok(web.shotsLeft < 26 || web.score > 0, 'the replay threw');
  await page.close();
});

test('a won level 1 is kept across a reload and a closed tab', async ({ server }) => {
  const replayFile = path.join(scratch, 'win.txt');
  execFileSync(autoplay, ['--level', '1', '--seeds', '1', '--first-seed', String(SEED), '--replay-out', replayFile],
    { env: { ...process.env, HOME: home, BUBBLEGROVE_DATA: path.join(scratch, 'autoplay') }, stdio: 'ignore' });
  const replay = fs.readFileSync(replayFile, 'utf8');
  const frames = Number(/# frames (\d+)/.exec(replay)[1]) + 30;
  const browser = await launch();
  try {
    const { page, state: won } = await webRun(browser, server,
      { level: '1', seed: String(SEED), frames: String(frames) }, replay);
    assert.equal(won.result, 'won');
    assert.ok(won.stars >= 1);
    await page.evaluate(() => window.bubblegroveSaved());
    // A reload of the same tab.
    await page.goto(server.url + '?scene=LevelSelect', { waitUntil: 'load' });
    const map = await waitForState(page, 'the map after a reload', (s) => s.map?.finishedSetup);
    const one = map.map.buttons.find((b) => b.level === 1);
    const two = map.map.buttons.find((b) => b.level === 2);
    assert.equal(one.stars, won.stars, "level 1's stars are kept");
    assert.ok(two.interactable, 'level 2 is unlocked');
    await page.close();
    // The tab closed, a new one opened.
    const again = await openPage(browser, server.url + '?scene=LevelSelect');
    const reopened = await waitForState(again, 'the map in a new tab', (s) => s.map?.finishedSetup);
    assert.equal(reopened.map.buttons.find((b) => b.level === 1).stars, won.stars);
    assert.ok(reopened.map.buttons.find((b) => b.level === 2).interactable);
    await again.close();
  } finally {
    await browser.close();
  }
  return frames;
});

test('a second tab plays and says it saves nothing; so does a browser that keeps no data', async ({ browser, server }) => {
  const first = await openPage(browser, server.url + '?scene=HomeScene');
  await waitForState(first, 'the first tab', (s) => s.scene === 'HomeScene' && s.frame > 10);
  const second = await openPage(browser, server.url + '?scene=HomeScene');
  const notice = await waitForState(second, "the second tab's notice", (s) => s.saveNotice !== '');
  assert.match(notice.saveNotice, /another window/);
  assert.equal((await state(first)).saveNotice, '', 'the first tab saves as usual');
  await second.close();
  await first.close();
  const closed = await openPage(browser, server.url + '?scene=HomeScene', PHONE, () => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  });
  const blocked = await waitForState(closed, 'the notice without storage', (s) => s.saveNotice !== '');
  assert.match(blocked.saveNotice, /keeps no data/);
  await closed.close();
});

test('installable, and it starts again with the network cut', async ({ browser }) => {
  const server = await serve();
  const page = await openPage(browser, server.url);
  await waitForState(page, 'the home screen', (s) => s.scene === 'HomeScene');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload({ waitUntil: 'load' });
  await waitForState(page, 'the home screen after a reload', (s) => s.scene === 'HomeScene');
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker controls the page');
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest parses');
  const installable = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installable.installabilityErrors, [], 'the browser would install the page');
  await server.close();
  await page.reload({ waitUntil: 'load' });
  await waitForState(page, 'the home screen with the network cut', (s) => s.scene === 'HomeScene');
  await page.close();
});

test('a new build replaces the offline copy', async ({ browser }) => {
  const copy = fs.mkdtempSync(path.join(scratch, 'site-'));
  fs.cpSync(site, copy, { recursive: true });
  const server = await serve(copy);
  const page = await openPage(browser, server.url);
  await waitForState(page, 'the home screen', (s) => s.scene === 'HomeScene');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const before = await page.evaluate(() => caches.keys());
  assert.equal(before.length, 1);
  // The next build: another page script and another fingerprint.
  fs.appendFileSync(path.join(copy, 'game.js'), '\n// the next build\n');
  const sw = path.join(copy, 'sw.js');
  fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(before[0], 'bubblegrove-nextbuild'));
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(async () => (await caches.keys()).join() === 'bubblegrove-nextbuild', { timeout: 30000 });
  await page.reload({ waitUntil: 'load' });
  await waitForState(page, 'the home screen of the next build', (s) => s.scene === 'HomeScene');
  assert.ok(await page.evaluate(async () => (await fetch('game.js').then((r) => r.text())).includes('the next build')),
    "the page runs the next build's files");
  await page.close();
  await server.close();
});

test('a made level downloads, and a chosen file imports into the list', async ({ browser, server }) => {
  const page = await openPage(browser, server.url + '?scene=MadeLevels');
  const downloads = fs.mkdtempSync(path.join(scratch, 'downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const list = await waitForState(page, 'the level list', (s) => s.levels?.buttons?.length > 0);
  const button = (s, name) => centre(s.buttons.find((b) => b.name === name));
  await tapUntil(page, async () => button(list.levels, 'NewButton'), 'the editor', (s) => s.editor?.buttons?.length > 0);
  const editor = (await state(page)).editor;
  await tapUntil(page, async () => button((await state(page)).editor, 'ExportButton'), 'the export',
    (s) => s.editor?.messages?.some((m) => /Downloaded/.test(m)));
  const file = path.join(downloads, editor.name + '.level');
  for (const until = Date.now() + 30000; !fs.existsSync(file) && Date.now() < until;)
    await new Promise((r) => setTimeout(r, 100));
  const text = fs.readFileSync(file, 'utf8');
  assert.match(text, /^bubblegrove-level\t/, 'the download is the level file');
  assert.match(text, new RegExp(`\\b${editor.shots}\\b`), "it holds the level's shots");

  await tapUntil(page, async () => button((await state(page)).editor, 'BackButton'), 'the list again',
    (s) => s.levels?.names?.includes(editor.name));
  // Picks a file in the browser's chooser opened by Import, and waits for the list's message.
  async function importFile(name, contents, message) {
    const chosen = path.join(scratch, name);
    fs.writeFileSync(chosen, contents);
    const opened = page.waitForFileChooser({ timeout: 90000 });
    let chooser = null;
    opened.then((c) => { chooser = c; }, () => {});
    for (const until = Date.now() + 90000; !chooser && Date.now() < until;) {
      await tap(page, button((await state(page)).levels, 'ImportButton'));
      await Promise.race([opened.catch(() => {}), new Promise((r) => setTimeout(r, 4000))]);
    }
    assert.ok(chooser, 'Import opens a file chooser');
    assert.ok(!chooser.isMultiple(), 'one file at a time');
    assert.equal(await page.$eval('input[type=file]', (i) => i.accept), '.level');
    await chooser.accept([chosen]);
    return waitForState(page, 'the import', (s) => message.test(s.levels?.message ?? ''));
  }
  const added = await importFile('From the web.level', text, /Imported: From the web 1/);
  assert.ok(added.levels.names.includes('From the web 1'), 'the chosen file is a level in the list');
  const bad = await importFile('broken.level', 'not a level\n', /Refused broken\.level: /);
  assert.equal(bad.levels.names.length, added.levels.names.length, 'a bad file adds nothing');
  // The imported level is kept in the browser's storage like the save.
  await page.evaluate(() => window.bubblegroveSaved());
  await page.goto(server.url + '?scene=MadeLevels', { waitUntil: 'load' });
  await waitForState(page, 'the list after a reload', (s) => s.levels?.names?.includes('From the web 1'));
  await page.close();
});

test('it draws in portrait and landscape', async ({ browser, server }) => {
  for (const [name, viewport] of [['web-portrait', PHONE], ['web-landscape', LANDSCAPE]]) {
    const page = await openPage(browser, server.url + '?scene=HomeScene', viewport);
    await waitForState(page, 'the home screen', (s) => s.scene === 'HomeScene' && s.frame > 90);
    const file = screenshots ? path.join(screenshots, name + '.png') : path.join(scratch, name + '.png');
    const stats = await assertDrawn(page, file, name);
    assert.equal(stats.width, viewport.width * 3, 'drawn at the device pixel ratio');
    await page.close();
  }
});

// --- Run ---------------------------------------------------------------------------------
let failed = 0;
const server = await serve();
const browser = await launch();
try {
  for (const c of cases) {
    if (only && !c.name.includes(only)) continue;
    const started = Date.now();
    try {
      await c.run({ browser, server });
      console.log(`ok   ${c.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++failed;
      console.log(`FAIL ${c.name}\n${e.stack || e}`);
    }
    // A failed case may leave its tabs open, and with them the save's lock.
    for (const page of await browser.pages()) await page.close().catch(() => {});
  }
} finally {
  await browser.close();
  await server.close();
  const left = fs.readdirSync(home);
  fs.rmSync(scratch, { recursive: true, force: true });
  if (left.length) {
    console.log('FAIL the browser wrote into HOME: ' + left.join(', '));
    failed++;
  }
}
process.exit(failed ? 1 : 0);
