// Plays the web build in Debian's chromium as a phone: a touch screen at 390 x 844 (device
// pixel ratio 3) and at 360 x 640, fingers traced as touch events along the runes the game
// shows. Boot, the whole tutorial and its reward, the menu, a duel, its result and coins, and
// a reload that must keep the progress. Saves docs/screenshots/phone-*.png of each screen.
// Usage: node play.test.mjs <site folder> <screenshot folder>
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import assert from 'node:assert/strict';

const [siteDir, shotDir] = process.argv.slice(2).map((p) => path.resolve(p));
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream' };

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(siteDir, name);
    if (!file.startsWith(siteDir) || !fs.existsSync(file)) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Debian's chromium from PATH: the test never downloads a browser.
function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

class Phone {
  constructor(page, cdp) { this.page = page; this.cdp = cdp; }

  probe() { return this.page.evaluate(() => (window.glyphcastProbe ? window.glyphcastProbe() : null)); }
  frame() { return this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r()))); }
  async wait(ms) { await this.page.waitForTimeout(ms); }

  async until(what, test, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const state = await this.probe();
      if (state && test(state)) return state;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(state && { scene: state.scene, shown: state.objects.map((o) => o.name) })}`);
      await this.wait(100);
    }
  }

  async size() { return this.page.evaluate(() => [innerWidth, innerHeight]); }
  async toPage([x, y]) { const [w, h] = await this.size(); return { x: x * w, y: y * h }; }

  async touch(type, point) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ ...point, id: 1 }] });
  }

  async tap(object) {
    const at = await this.toPage(object.center);
    await this.touch('touchStart', at);
    await this.frame();
    await this.touch('touchEnd', at);
    await this.frame();
  }

  // A finger drag through the rune's points, a few CSS pixels per frame as a finger moves.
  async trace(rune) {
    const points = [];
    for (const p of rune) points.push(await this.toPage(p));
    await this.touch('touchStart', points[0]);
    await this.frame();
    let last = points[0];
    for (const next of points.slice(1)) {
      const steps = Math.max(1, Math.ceil(Math.hypot(next.x - last.x, next.y - last.y) / 9));
      for (let s = 1; s <= steps; s++) {
        const t = s / steps;
        await this.touch('touchMove', { x: last.x + (next.x - last.x) * t, y: last.y + (next.y - last.y) * t });
        await this.frame();
      }
      last = next;
    }
    await this.touch('touchEnd', last);
    await this.frame();
  }

  async shot(name) { await this.page.screenshot({ path: path.join(shotDir, `phone-${name}.png`), scale: 'css' }); }
}

const shown = (state, name) => state.objects.find((o) => o.name === name);
const anyShown = (names) => (s) => names.some((n) => shown(s, n));

// Every button on screen lies wholly inside the page and a tap on its middle reaches it
// (a panel slid wholly off the page is hidden, not cut off).
function assertNothingCutOffOrCovered(state, where) {
  for (const o of state.objects) {
    if (o.reachable === undefined) continue;
    const [x0, y0, x1, y1] = o.box;
    if (x1 <= 0 || y1 <= 0 || x0 >= 1 || y0 >= 1) continue;
    const slack = 0.002;
    assert.ok(x0 >= -slack && y0 >= -slack && x1 <= 1 + slack && y1 <= 1 + slack, `${where}: ${o.name} is cut off (${o.box})`);
    assert.ok(o.reachable, `${where}: ${o.name} is covered`);
  }
}

async function play(browser, url, width, height, label, figures) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const phone = new Phone(page, await context.newCDPSession(page));
  const tag = (screen) => `${label}-${screen}`;

  await page.goto(url);
  await phone.until('the boot screen', (s) => s.scene === 0, 30);
  await phone.wait(300);
  await phone.shot(tag('boot'));

  // The tutorial, traced by touch until its reward shows.
  await phone.until('the tutorial rune', (s) => s.scene === 1 && s.rune.length > 1 && shown(s, 'DrawInstruction'), 30);
  await phone.wait(1000);
  await phone.shot(tag('tutorial'));
  let strokes = 0;
  for (let state = await phone.probe(); !shown(state, 'TutorialReward'); state = await phone.probe()) {
    assert.ok(strokes < 40, 'the tutorial did not end');
    if (state.rune.length > 1) { await phone.trace(state.rune); strokes++; }
    await phone.wait(600);
  }
  let state = await phone.until('the tutorial reward', (s) => shown(s, 'TutorialReward'));
  await phone.wait(1000);
  state = await phone.probe();
  await phone.shot(tag('tutorial-reward'));
  assertNothingCutOffOrCovered(state, `${label} tutorial reward`);
  await phone.tap(shown(state, 'TutorialReward'));

  // The menu, then a duel traced by touch.
  state = await phone.until('the menu', (s) => s.scene === 2 && shown(s, 'StartFight'));
  await phone.wait(2500);
  state = await phone.probe();
  await phone.shot(tag('menu'));
  assertNothingCutOffOrCovered(state, `${label} menu`);
  // A name typed into the menu's name field the way a phone's on-screen keyboard types: the tap
  // focuses the page's input (which opens that keyboard), the text comes as an input event with
  // no key presses, and done ends the edit and lets the keyboard go.
  const keyboardFocused = () => page.evaluate(() => document.activeElement && document.activeElement.id === 'keyboard');
  // iOS opens the keyboard only for a focus made inside the touch's own handler: this listener
  // runs after the page's, in the same dispatch.
  await page.evaluate(() => document.addEventListener('touchend', () => {
    window.focusedInTouch = document.activeElement && document.activeElement.id;
  }, { once: true }));
  await phone.tap(shown(state, 'NameField'));
  assert.equal(await page.evaluate(() => window.focusedInTouch), 'keyboard', `${label}: the tap on the name field focused the page's input`);
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'keyboard', null, { timeout: 5000 });
  await page.keyboard.insertText('Ada');
  await page.keyboard.press('Enter');
  state = await phone.until('the name saved', (s) => s.profile.name.endsWith('Ada'));
  await phone.wait(200);
  assert.ok(!(await keyboardFocused()), `${label}: the keyboard stays open after the name was entered`);
  const coinsBefore = state.profile.coins;
  await phone.tap(shown(state, 'StartFight'));
  await phone.until('the duel rune', (s) => s.rune.length > 1, 30);
  strokes = 0;
  for (state = await phone.probe(); !anyShown(['WinReward', 'LoseReward'])(state); state = await phone.probe()) {
    assert.ok(strokes < 60, 'the duel did not end');
    if (state.rune.length > 1) {
      await phone.trace(state.rune);
      if (++strokes === 2) {
        await phone.wait(250);
        await phone.shot(tag('duel'));
        // A page cannot close its tab, so Escape asks nothing and the duel goes on.
        await page.keyboard.press('Escape');
        await phone.frame();
        assert.ok(!shown(await phone.probe(), 'LeaveQuestion'), `${label}: Escape in a duel asked to leave`);
      }
    }
    await phone.wait(400);
  }
  state = await phone.until('the result', anyShown(['WinReward', 'LoseReward']));
  await phone.wait(1000);
  state = await phone.probe();
  await phone.shot(tag('result'));
  assertNothingCutOffOrCovered(state, `${label} result`);
  await phone.tap(shown(state, 'WinReward') || shown(state, 'LoseReward'));
  state = await phone.until('the menu after the duel', (s) => shown(s, 'StartFight') && s.profile.coins > coinsBefore);
  await phone.wait(2500);
  const kept = (await phone.probe()).profile;

  if (figures) {
    figures.fps = await page.evaluate(() => new Promise((resolve) => {
      let frames = 0; const start = performance.now();
      const tick = () => { frames++; if (performance.now() - start < 3000) requestAnimationFrame(tick); else resolve(frames * 1000 / (performance.now() - start)); };
      requestAnimationFrame(tick);
    }));
  }

  // A reload keeps the coins, the wins and the name.
  const reloadStart = Date.now();
  await page.reload();
  await phone.until('the boot screen after the reload', (s) => s.scene === 0, 30);
  if (figures) figures.bootSeconds = (Date.now() - reloadStart) / 1000;
  state = await phone.until('the menu after the reload', (s) => s.scene === 2 && shown(s, 'StartFight'), 30);
  if (figures) figures.menuSeconds = (Date.now() - reloadStart) / 1000;
  assert.deepEqual(state.profile, kept, 'the progress after the reload');
  assert.ok(kept.coins > 0 && kept.name.endsWith('Ada'), `progress was saved: ${JSON.stringify(kept)}`);
  await phone.wait(2500);
  await phone.shot(tag('menu-after-reload'));
  assert.deepEqual(errors, [], 'page errors');
  await context.close();
  return kept;
}

// A browser that refuses storage (as private windows may): a clear notice, and the game plays.
async function playWithoutStorage(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  const page = await context.newPage();
  const phone = new Phone(page, await context.newCDPSession(page));
  await page.goto(url);
  const boot = await phone.until('the boot screen without storage', (s) => s.scene === 0, 30);
  assert.match(boot.notice, /keeps no saves/, 'the notice about storage');
  await phone.wait(500);
  await phone.shot('no-storage');
  await phone.until('the tutorial without storage', (s) => s.scene === 1 && s.rune.length > 1, 30);
  await context.close();
}

const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/?probe`;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root without it
const browser = await chromium.launch({ executablePath: chromiumOnPath(), args });
fs.mkdirSync(shotDir, { recursive: true });
let failed = false;
try {
  const figures = {};
  const tall = await play(browser, url, 390, 844, '390x844', figures);
  console.log(`390x844: progress kept across a reload ${JSON.stringify(tall)}; after the reload the game's first frame in ${figures.bootSeconds.toFixed(2)} s and the menu in ${figures.menuSeconds.toFixed(2)} s (the boot screen holds 4 s); ${figures.fps.toFixed(1)} frames/s in the menu`);
  const short = await play(browser, url, 360, 640, '360x640', null);
  console.log(`360x640: progress kept across a reload ${JSON.stringify(short)}`);
  await playWithoutStorage(browser, url);
  console.log('without storage: the notice shows and the tutorial plays');
} catch (e) {
  failed = true;
  console.error(`web play test failed: ${e.stack || e}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
