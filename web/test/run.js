#!/usr/bin/env node
// Plays the browser build in headless Chromium as a phone held sideways: serves
// build/web/site on a loopback port, taps through the menu (title, PLAY, the heroes,
// campaign, the first stage) to a battle, then opens the Skirmish battle, holds the stick
// to the right with one finger while another taps attack, and checks from the page's
// report that the fighter moved and landed hits; then that sound started on the first
// touch, that a saved setting survives a reload, that the picture keeps the 16:9 view
// with bars at two screen shapes, and takes screenshots. It prints the frame time in the
// battle, `web_skirmish_frame_ms=<mean>`, and last a tally of the checks.
//   node web/test/run.js           (CHROMIUM=/path overrides /usr/bin/chromium)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve.js');

const root = path.join(__dirname, '..', '..');
const site = process.env.SIDEBRAWL_WEB_SITE || path.join(root, 'build', 'web', 'site');
const out = process.env.SIDEBRAWL_WEB_OUT || path.join(root, 'build', 'web', 'test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A common phone in landscape: 844x390 CSS pixels at three device pixels each.
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const kReference = { width: 1280, height: 720 };
// Where the battle's touch controls sit, in the game's reference pixels from the top
// left: the stick's base and the attack button (game/input/PlayerControls.cpp).
const kStick = { x: 190, y: 720 - 170 };
const kAttack = { x: 1280 - 150, y: 720 - 140 };

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const failures = [];
let passed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passed++;
  else failures.push(what);
}

// Fingers on the page through the DevTools protocol: starts and moves list every finger
// down, so two can move and lift independently.
class Fingers {
  constructor(cdp, toPage) {
    this.cdp = cdp;
    this.toPage = toPage;
    this.down = new Map();
  }
  points() { return [...this.down.entries()].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 6, radiusY: 6 })); }
  async send(type) { await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: this.points() }); }
  async start(id, ref) {
    this.down.set(id, this.toPage(ref));
    await this.send('touchStart');
  }
  async move(id, ref) {
    this.down.set(id, this.toPage(ref));
    await this.send('touchMove');
  }
  // A touchEnd lifts the fingers it lists and leaves the others down.
  async end(id) {
    const p = this.down.get(id);
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ id, x: p.x, y: p.y }] });
  }
  // Held for a few of the game's frames, however slowly the page runs.
  async tap(id, ref, page) {
    const frames = () => page.evaluate(() => window.sidebrawl.report().frames);
    const until = (await frames()) + 3;
    await this.start(id, ref);
    while ((await frames()) < until) await sleep(15);
    await this.end(id);
  }
}

// The game's letterbox: the 16:9 view centred in the canvas, as large as fits.
async function referenceToPage(page) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left, y: b.top, width: b.width, height: b.height };
  });
  const s = Math.min(r.width / kReference.width, r.height / kReference.height);
  const ox = r.x + (r.width - kReference.width * s) / 2, oy = r.y + (r.height - kReference.height * s) / 2;
  return (p) => ({ x: ox + p.x * s, y: oy + p.y * s });
}

async function openGame(page, base, query, minFrames = 30) {
  await page.goto(`${base}/${query}`, { waitUntil: 'load' });
  await page.waitForFunction((n) => window.sidebrawl && window.sidebrawl.ready && window.sidebrawl.report().frames >= n,
                             { timeout: 90000, polling: 200 }, minFrames);
}

const report = (page) => page.evaluate(() => window.sidebrawl.report());

// Waits until `done(report)` holds, for at most `seconds` of game time.
async function gameWait(page, seconds, done) {
  const until = (await report(page)).seconds + seconds;
  for (;;) {
    const r = await report(page);
    if (done(r)) return r;
    if (r.seconds >= until) return null;
    await sleep(100);
  }
}

// A finger covers about 44 CSS pixels; a smaller button is easily missed.
const kFingerCss = 44;

// The buttons that take taps on screen now, with their size in CSS pixels, smallest first.
async function shownButtons(page) {
  const r = await report(page);
  const c = await page.evaluate(() => { const b = document.getElementById('canvas').getBoundingClientRect(); return [b.width, b.height]; });
  const s = Math.min(c[0] / kReference.width, c[1] / kReference.height);
  return ((r.ui || {}).buttons || [])
    .filter((b) => b.interactable && b.rect[0] >= 0 && b.rect[1] >= 0 && b.rect[0] + b.rect[2] <= kReference.width &&
                   b.rect[1] + b.rect[3] <= kReference.height)
    .map((b) => ({ name: b.name, w: b.rect[2] * s, h: b.rect[3] * s }))
    .sort((u, v) => Math.min(u.w, u.h) - Math.min(v.w, v.h));
}

// The smallest button on screen, for the log.
async function smallestTarget(page) {
  const shown = await shownButtons(page);
  if (!shown.length) return 'no buttons';
  const b = shown[0];
  const small = Math.min(b.w, b.h) < kFingerCss ? ` (under ${kFingerCss}: small for a finger)` : '';
  return `${shown.length} buttons, smallest "${b.name}" ${b.w.toFixed(0)}x${b.h.toFixed(0)} CSS px${small}`;
}

// The game's picture is its 16:9 view centred in a canvas that fills the page at the
// screen's own pixel density: black bars beside it on a wide phone, above and below it
// on a squarer screen, as on the desktop. Read from the pixels of a drawn frame.
async function checkLetterbox(page, what) {
  const p = await page.evaluate(() => window.sidebrawl.frameProfile());
  const screen = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { w: innerWidth, h: innerHeight, dpr: devicePixelRatio, cw: b.width, ch: b.height };
  });
  const lit = (list) => {
    let first = 0, last = list.length;
    while (first < last && list[first] <= 8) first++;
    while (last > first && list[last - 1] <= 8) last--;
    return [first, last];
  };
  const [x0, x1] = lit(p.columns), [y0, y1] = lit(p.rows);
  const scale = Math.min(p.width / 16, p.height / 9);
  const wx0 = (p.width - 16 * scale) / 2, wy0 = (p.height - 9 * scale) / 2;
  const tol = Math.max(2, 0.01 * Math.max(p.width, p.height));
  const near = (a, b) => Math.abs(a - b) <= tol;
  const fills = screen.cw === screen.w && screen.ch === screen.h && near(p.width, screen.w * screen.dpr) &&
                near(p.height, screen.h * screen.dpr);
  check(fills, `${what}: the canvas fills the ${screen.w}x${screen.h} page at ${screen.dpr} pixels a point ` +
               `(${screen.cw}x${screen.ch} CSS, ${p.width}x${p.height} pixels)`);
  check(near(x0, wx0) && near(x1, p.width - wx0) && near(y0, wy0) && near(y1, p.height - wy0),
        `${what}: the picture is the 16:9 view in the middle (columns ${x0}-${x1}, rows ${y0}-${y1}; ` +
        `expected ${wx0.toFixed(0)}-${(p.width - wx0).toFixed(0)}, ${wy0.toFixed(0)}-${(p.height - wy0).toFixed(0)})`);
}

// Taps the named interface element with a finger at its centre until `done(report)` holds;
// a tap during the menu's slides may land before the button takes presses.
async function tapElement(page, name, done) {
  for (let attempt = 0; attempt < 6; attempt++) {
    const at = await page.evaluate((n) => window.sidebrawl.element(n), name);
    if (at) {
      const fingers = new Fingers(await page.createCDPSession(), await referenceToPage(page));
      await fingers.tap(9, { x: at[0], y: at[1] }, page);
    }
    if (await gameWait(page, 1.5, done)) return true;
  }
  return false;
}

// A player who has finished the tutorial, through the menu by touch: PLAY on the title,
// the heroes, campaign, the first stage box; the battle it opens must be playing.
async function tapThroughMenu(page, base) {
  const saves = await page.evaluate(() => { window.sidebrawl.setInt('TutorialDone', 1); return window.sidebrawl.saves(); });
  await page.waitForFunction((n) => window.sidebrawl.saves() > n, { timeout: 10000 }, saves);
  await openGame(page, base, '', 20);
  const menu = (r) => r.menu || {};
  const shot = async (name) => {
    await page.screenshot({ path: path.join(out, name) });
    console.log(`     ${name}: ${await smallestTarget(page)}`);
  };
  // The title's duel plays before PLAY comes up.
  const playUp = (r) => ((r.ui || {}).buttons || []).some((b) => b.name === 'Play Button' && b.interactable);
  check(await gameWait(page, 15, playUp) !== null, 'the title shows PLAY');
  await gameWait(page, 0.5, () => false);
  await shot('menu-title.png');
  await checkLetterbox(page, 'the title');
  check(await tapElement(page, 'Play Button', (r) => menu(r).screen === 'SelectSide'), 'PLAY opened the side choice');
  await gameWait(page, 1.0, () => false);
  await shot('menu-side.png');
  check(await tapElement(page, 'Hero Side', (r) => menu(r).sideSelected && menu(r).side === 'hero'), 'a tap picked the heroes');
  await gameWait(page, 1.0, () => false);
  await shot('menu-mode.png');
  check(await tapElement(page, 'Campaign Button', (r) => menu(r).screen === 'ChooseStage'), 'campaign opened the stages');
  await gameWait(page, 1.0, () => false);
  await shot('menu-stages.png');
  check(await tapElement(page, 'Stage Box 1', (r) => menu(r).leaving || r.scene !== 'Menu'), 'the first stage box started the stage');
  const battle = await gameWait(page, 20, (r) => r.scene !== 'Menu' && r.player !== null);
  check(battle !== null, `the first stage opened a battle with a player (${battle ? battle.scene : 'none'})`);
  if (!battle) return;
  await gameWait(page, 3.0, () => false);
  await shot('menu-battle.png');
  const later = await report(page);
  check(later.seconds > battle.seconds && later.units.length > 1, `the battle plays (${later.units.length} units)`);
}

async function main() {
  if (!fs.existsSync(path.join(site, 'sidebrawl.wasm'))) throw new Error(`no web build in ${site}: run make web`);
  fs.mkdirSync(out, { recursive: true });
  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sidebrawl-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio',
                // As on a phone: no sound before the player touches the page.
                '--autoplay-policy=user-gesture-required',
                // WebGL on the CPU: the machine running the test may have no GPU.
                '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, protocolTimeout: 120000 });
  const consoleLog = fs.createWriteStream(path.join(out, 'console.log'));
  try {
    const page = await browser.newPage();
    await page.emulate({ userAgent: await browser.userAgent(), viewport: phone });
    const pageErrors = [];
    page.on('console', (m) => consoleLog.write(`[${m.type()}] ${m.text()}\n`));
    page.on('pageerror', (e) => { pageErrors.push(e.message); consoleLog.write(`[pageerror] ${e.message}\n`); });

    // The start screen: the menu once the game has one.
    await openGame(page, base, '', 20);
    await page.screenshot({ path: path.join(out, 'start.png') });
    const start = await report(page);
    console.log(`start scene: ${start.scene}`);
    if (start.scene === 'Menu') await tapThroughMenu(page, base);

    // The battle, played with two fingers.
    await openGame(page, base, '?scene=Skirmish&seed=1');
    const toPage = await referenceToPage(page);
    const fingers = new Fingers(await page.createCDPSession(), toPage);
    const before = await report(page);
    check(before.player !== null, 'the battle has a player fighter');
    check(before.scene === 'Skirmish', `the URL opened the Skirmish scene (${before.scene})`);
    await checkLetterbox(page, 'the battle');
    const controls = await shownButtons(page);
    const small = controls.filter((b) => Math.min(b.w, b.h) < kFingerCss);
    check(controls.length > 0 && small.length === 0,
          `the battle's ${controls.length} touch buttons are each at least ${kFingerCss} CSS px` +
          (small.length ? `: ${small.map((b) => `"${b.name}" ${b.w.toFixed(0)}x${b.h.toFixed(0)}`).join(', ')}` : ''));
    // Headless Chromium lets sound start without a gesture; a phone does not. Suspended
    // as a phone would leave it, the first touch must start it.
    const audioBefore = await page.evaluate(async () => {
      const ctx = window.Module.SDL2 && window.Module.SDL2.audioContext;
      if (ctx) await ctx.suspend();
      return window.sidebrawl.audioState();
    });

    // Heavy load slows the page's frames, so the fingers keep to the game's clock.
    const gameSeconds = async (seconds, between) => {
      const until = (await report(page)).seconds + seconds;
      while ((await report(page)).seconds < until) await (between ? between() : sleep(50));
    };
    await fingers.start(1, kStick);
    await sleep(50);
    for (let dx = 25; dx <= 100; dx += 25) {
      await fingers.move(1, { x: kStick.x + dx, y: kStick.y });
      await sleep(30);
    }
    // Up to the low wall, where the enemies come; there the stick goes back to the
    // middle (the finger stays on it) and the other finger taps attack, turning the
    // fighter first when the nearest enemy is behind. Ends with the first hits, or after
    // 25 s of game time. A foe may catch the fighter on the way and hold it up for a
    // moment, so the stick stays right until the fighter is there or 4 s have passed.
    const walkedNow = async () => (await report(page)).player.position[0] - before.player.position[0];
    const walkUntil = (await report(page)).seconds + 4;
    let walked = await walkedNow();
    while (walked <= 2 && (await report(page)).seconds < walkUntil) {
      await sleep(50);
      walked = await walkedNow();
    }
    await fingers.move(1, kStick);
    const playerFaction = (r) => {
      const me = r.units.find((u) => r.player && u.position[0] === r.player.position[0] &&
                                     u.position[1] === r.player.position[1]);
      return me ? me.faction : null;
    };
    const mine = playerFaction(before);
    let state = await report(page), facing = 1;
    const trail = [];
    while (state.seconds - before.seconds < 25 && state.hitsDealtByPlayer <= before.hitsDealtByPlayer) {
      const px = state.player.position[0];
      const foes = state.units.filter((u) => u.alive && u.faction !== mine);
      const foe = foes.sort((u, v) => Math.abs(u.position[0] - px) - Math.abs(v.position[0] - px))[0];
      const side = foe && foe.position[0] < px - 0.3 ? -1 : 1;
      if (side !== facing) {
        await fingers.move(1, { x: kStick.x + 60 * side, y: kStick.y });
        await gameSeconds(0.05);
        await fingers.move(1, kStick);
        facing = side;
      }
      await fingers.tap(2, kAttack, page);
      await gameSeconds(0.15);
      state = await report(page);
      trail.push(`${state.seconds.toFixed(1)}s x=${px.toFixed(1)} foe=${foe ? foe.position[0].toFixed(1) : '-'} face=${facing}`);
    }
    await page.screenshot({ path: path.join(out, 'battle.png') });
    await fingers.end(1);
    await sleep(200);
    const after = await report(page);
    check(walked > 2, `the stick walked the fighter right (${walked.toFixed(2)} m)`);
    if (after.hitsDealtByPlayer <= before.hitsDealtByPlayer) console.log(trail.filter((_, i) => i % 4 === 0).join('\n'));
    check(after.hitsDealtByPlayer > before.hitsDealtByPlayer,
          `the attack button landed hits (${before.hitsDealtByPlayer} -> ${after.hitsDealtByPlayer})`);
    const audioAfter = await page.evaluate(() => window.sidebrawl.audioState());
    check(audioBefore === 'suspended' && audioAfter === 'running', `sound started on the first touch (${audioBefore} -> ${audioAfter})`);

    // The settings store outlives the page.
    const value = 1000 + Math.floor(Math.random() * 9000);
    const saves = await page.evaluate((v) => { window.sidebrawl.setInt('webCheck', v); return window.sidebrawl.saves(); },
                                      value);
    await page.waitForFunction((n) => window.sidebrawl.saves() > n, { timeout: 10000 }, saves);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.sidebrawl && window.sidebrawl.ready && window.sidebrawl.report().frames > 5,
                               { timeout: 90000 });
    const kept = await page.evaluate(() => window.sidebrawl.getInt('webCheck', -1));
    check(kept === value, `a saved setting survived the reload (${value} -> ${kept})`);

    // Frame time with the whole battle fighting (the AI plays the player too).
    // Timed from its first second of game time to its tenth, by which the two sides meet.
    await openGame(page, base, '?scene=Skirmish&seed=1&autoplay');
    const gameTime = (t) => page.waitForFunction((n) => window.sidebrawl.report().seconds >= n,
                                                 { timeout: 120000, polling: 100 }, t);
    await gameTime(1);
    await page.evaluate(() => window.sidebrawl.resetFrameTimes());
    await gameTime(10);
    const times = await page.evaluate(() => window.sidebrawl.frameTimes());
    await page.screenshot({ path: path.join(out, 'battle-autoplay.png') });
    const fight = await report(page);
    check(times.work.count > 10, `the browser's animation callback ran the battle (${times.work.count} frames in 9 s of game time)`);
    check(fight.hitsDealtByPlayer + fight.hitsTakenByPlayer > 0, 'the autoplayed battle had hits');
    // A squarer screen (a tablet held sideways) while the battle runs: the canvas follows
    // the page and the bars move above and below.
    await page.setViewport({ ...phone, width: 1024, height: 768, deviceScaleFactor: 2 });
    await gameWait(page, 0.5, () => false);
    await checkLetterbox(page, 'resized to 1024x768');
    await page.screenshot({ path: path.join(out, 'battle-4x3.png') });
    check(pageErrors.length === 0, `no page errors${pageErrors.length ? ': ' + pageErrors.join(' | ') : ''}`);
    console.log(`frame work ${times.work.mean.toFixed(2)} ms mean, ${times.work.p95.toFixed(2)} ms p95; ` +
                `frame interval ${times.interval.mean.toFixed(2)} ms mean`);
    console.log(`screenshots and console log in ${out}`);
    console.log(`web_skirmish_frame_ms=${times.work.mean.toFixed(2)}`);
  } catch (e) {
    failures.push(e.message);
    throw e;
  } finally {
    console.log(`web: ${passed} passed, ${failures.length} failed`);
    consoleLog.end();
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(() => {
  if (failures.length) process.exit(1);
}, (e) => {
  console.error(`web test: ${e.message}`);
  process.exit(1);
});
