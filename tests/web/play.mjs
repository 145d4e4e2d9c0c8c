// The web build played in headless Chromium (SwiftShader's WebGL 2), served as ./run.sh --web
// serves it: the menu, a mouse match (place, a refused move, passes to the ending), a touch match
// on a phone-sized portrait page turned to landscape, and a computer seat's reply.
//   node tests/web/play.mjs SITE_FOLDER NPM_FOLDER [CHROMIUM]
// Screens are checked by what they show (dark and bright stones, wood, changes), as the desktop
// tests do. Puppeteer comes from NPM_FOLDER (npm ci of tests/web/package.json there).
import { test, before, after } from 'node:test';
import { existsSync } from 'node:fs';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { resolve } from 'node:path';

import { startServer } from '../../web/serve.mjs';
import { around, countPixels, luma, readPng } from './Png.mjs';

const site = resolve(process.argv[2] ?? 'build/web/site');
const npm = resolve(process.argv[3] ?? 'build/web/npm');
const chromium = process.argv[4] ?? '/usr/bin/chromium';
// Skipped (exit 77) only when a tool is not there at all.
for (const [what, path] of [['Chromium', chromium], ['puppeteer-core (npm ci in build/web/npm)', `${npm}/node_modules/puppeteer-core`]]) {
  if (!existsSync(path)) {
    console.log(`skipped: no ${what} at ${path}`);
    process.exit(77);
  }
}
const puppeteer = createRequire(`${npm}/package.json`)('puppeteer-core');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const dark = (c) => luma(c) < 50;
const bright = (c) => luma(c) > 215;
const wood = (c) => c.r > 150 && c.r > c.b + 50;
const black = (c) => luma(c) < 20; // a placed black stone's core; its translucent preview is lighter

let server, browser, origin;

before(async () => {
  server = await startServer(site, 0);
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the game at `query`, with its log lines gathered; resolves once the first frame is shown.
// `cores`, when given, is the number of cores the page is told it has (its worker pool follows it).
async function openGame(query, viewport, cores) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  await page.setViewport(viewport);
  if (cores)
    await page.evaluateOnNewDocument((n) => Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', { get: () => n }), cores);
  const started = Date.now();
  await page.goto(origin + query);
  await page.waitForFunction('window.tesselFirstFrame', { timeout: 20000 });
  // TESSEL_WEB_SHOTS=DIR keeps every screenshot there, to look at.
  let shots = 0;
  const shot = async () => {
    const png = await page.screenshot();
    if (process.env.TESSEL_WEB_SHOTS)
      await writeFile(`${process.env.TESSEL_WEB_SHOTS}/${query.replace(/\W+/g, '_')}-${viewport.width}-${++shots}.png`, png);
    return readPng(png);
  };
  const waitForLog = async (text, ms = 10000) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(50))
      if (log.some((line) => line.includes(text))) return true;
    assert.fail(`no log line "${text}" within ${ms} ms; the log:\n${log.join('\n')}`);
  };
  // Screenshots until two in a row show the same (the camera has settled); returns the last.
  const settled = async (ms = 15000) => {
    let last = await shot();
    for (const end = Date.now() + ms; Date.now() < end;) {
      await sleep(200);
      const next = await shot();
      if (sameImage(last, next)) return next;
      last = next;
    }
    assert.fail('the screen did not settle');
  };
  // A finger held for a moment, as a person taps.
  const tap = async (x, y) => {
    await page.touchscreen.touchStart(x, y);
    await sleep(300);
    await page.touchscreen.touchEnd();
  };
  return { page, log, shot, settled, tap, waitForLog, firstFrameMs: Date.now() - started };
}

// Chromium's CPU seconds so far, every process of it (the page, its GPU process with SwiftShader,
// the workers), from /proc.
async function chromiumCpuSeconds() {
  const ticks = 100; // USER_HZ
  const root = browser.process().pid;
  const parents = new Map();
  const used = new Map();
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = await readFile(`/proc/${entry}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      used.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch { /* the process has gone */ }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === root) return true;
    return false;
  };
  let sum = 0;
  for (const [pid, t] of used) if (inTree(pid)) sum += t;
  return sum / ticks;
}

// What a page does over `ms` of no input: the animation frames the browser ran, how many of them
// the game drew in (WebGL draw calls seen), and the CPU time taken meanwhile.
async function idleFigures(page, ms) {
  const cpu = await chromiumCpuSeconds();
  const task = (await page.metrics()).TaskDuration;
  const frames = await page.evaluate((ms) => new Promise((done) => {
    const gl = WebGL2RenderingContext.prototype;
    const kept = { drawArrays: gl.drawArrays, drawElements: gl.drawElements };
    let draws = 0, frames = 0, drawn = 0;
    for (const name of Object.keys(kept))
      gl[name] = function (...args) { ++draws; return kept[name].apply(this, args); };
    const end = performance.now() + ms;
    const frame = (now) => {
      ++frames;
      if (draws > 0) ++drawn;
      draws = 0;
      if (now < end) return requestAnimationFrame(frame);
      Object.assign(gl, kept);
      done({ frames, drawn });
    };
    requestAnimationFrame(frame);
  }), ms);
  return { ...frames, cpuSeconds: (await chromiumCpuSeconds()) - cpu,
           pageSeconds: (await page.metrics()).TaskDuration - task };
}

function sameImage(a, b) {
  if (a.width !== b.width || a.height !== b.height) return false;
  for (let y = 0; y < a.height; y += 3)
    for (let x = 0; x < a.width; x += 3) if (Math.abs(luma(a.at(x, y)) - luma(b.at(x, y))) > 8) return false;
  return true;
}

// The darkest and brightest luma of a box.
function extremes(image, box) {
  let low = 255, high = 0;
  for (let y = box.y0; y <= box.y1; ++y)
    for (let x = box.x0; x <= box.x1; ++x) {
      const l = luma(image.at(x, y));
      low = Math.min(low, l);
      high = Math.max(high, l);
    }
  return { low, high };
}

// The board's bounding box: the rows and columns with at least 40 pixels of wood (a thin orange
// mark elsewhere on the screen does not count).
function boardExtent(image) {
  const rows = new Array(image.height).fill(0), columns = new Array(image.width).fill(0);
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x)
      if (wood(image.at(x, y))) {
        ++rows[y];
        ++columns[x];
      }
  const first = (counts) => counts.findIndex((n) => n >= 40);
  const last = (counts) => counts.length - 1 - [...counts].reverse().findIndex((n) => n >= 40);
  return { x0: first(columns), y0: first(rows), x1: last(columns), y1: last(rows) };
}

// The bounding box of the pixels that pass `test` (within `within`, by default the whole image).
function extent(image, test, within = { x0: 0, y0: 0, x1: image.width - 1, y1: image.height - 1 }) {
  const box = { x0: image.width, y0: image.height, x1: -1, y1: -1 };
  for (let y = within.y0; y <= within.y1; ++y)
    for (let x = within.x0; x <= within.x1; ++x)
      if (test(image.at(x, y))) {
        box.x0 = Math.min(box.x0, x); box.x1 = Math.max(box.x1, x);
        box.y0 = Math.min(box.y0, y); box.y1 = Math.max(box.y1, y);
      }
  return box;
}

test('the main menu shows and its New match button opens the set-up', async () => {
  const game = await openGame('', { width: 1280, height: 720 });
  const menu = await game.settled();
  assert.equal(menu.width, 1280);
  const orange = (c) => c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110;
  const button = extent(menu, orange, { x0: 0, y0: 0, x1: 479, y1: 719 }); // the board is right of it
  assert.ok(button.x1 > button.x0 + 150, 'the New match button is drawn');
  assert.ok(countPixels(menu, { x0: 640, y0: 200, x1: 1279, y1: 719 }, wood) > 20000, 'the board stands behind the menu');
  // Left alone, the menu goes idle: the browser keeps calling animation frames, the game draws in
  // a few a second (its idle rate, 2 Hz); the click below wakes it.
  await sleep(2500);
  const idle = await idleFigures(game.page, 10000);
  console.log(`idle menu over 10 s: drew in ${idle.drawn} of ${idle.frames} animation frames; Chromium's CPU ` +
              `${idle.cpuSeconds.toFixed(2)} s, the page's main thread ${idle.pageSeconds.toFixed(2)} s`);
  assert.ok(idle.drawn <= 10 * 2 + 3, `an idle page draws at the idle rate (drew in ${idle.drawn} of ${idle.frames} frames)`);
  await game.page.mouse.click((button.x0 + button.x1) / 2, (button.y0 + button.y1) / 2);
  await sleep(300);
  const setup = await game.settled();
  const right = { x0: 640, y0: 0, x1: 1279, y1: 719 };
  assert.ok(countPixels(setup, right, wood) < countPixels(menu, right, wood) / 2, 'the set-up panel covers the board');
  await game.page.close();
});

test('a mouse match: place, a refused move, two passes end it', async () => {
  const game = await openGame('?match=traditional&players=2&lines=9', { width: 1280, height: 720 });
  await game.waitForLog('A traditional match has started: 2 players, 9 lines.');
  await game.settled(); // the camera settles on the board
  const { mouse, keyboard } = game.page;
  const cx = 640, cy = 390, bx = 790;
  const placeAt = async (x, y) => {
    await mouse.move(x - 7, y);
    await sleep(250);
    await mouse.move(x, y);
    await sleep(250);
    await mouse.click(x, y);
    await sleep(400);
  };
  await placeAt(cx, cy); // black
  await placeAt(cx, cy); // white on black's stone: refused, still white's turn
  await placeAt(bx, cy); // white
  await mouse.move(5, 5);
  await sleep(600);
  const board = await game.shot();
  assert.ok(extremes(board, around(cx, cy, 30)).low < 40, "black's stone under the first click");
  assert.ok(extremes(board, around(bx, cy, 30)).high > 215, "white's stone where white went after the refused move");
  assert.ok(countPixels(board, around(bx, cy, 30), bright) > 500, 'the refused move did not hand the turn on (a white stone there)');

  // A figure, not a check: the time between animation frames of a match (the game draws one each).
  const gaps = await game.page.evaluate(() => new Promise((done) => {
    const gaps = [];
    let last = performance.now();
    const frame = (now) => {
      gaps.push(now - last);
      last = now;
      if (gaps.length < 90) requestAnimationFrame(frame);
      else done(gaps.slice(10).sort((a, b) => a - b));
    };
    requestAnimationFrame(frame);
  }));
  console.log(`match frame time: median ${gaps[gaps.length >> 1].toFixed(1)} ms, 90th percentile ` +
              `${gaps[Math.floor(gaps.length * 0.9)].toFixed(1)} ms; first frame ${game.firstFrameMs} ms after loading began`);

  await keyboard.press('p');
  await sleep(400);
  await keyboard.press('p');
  await game.waitForLog('The match has ended: every player passed in a row.');
  await game.waitForLog('Match result:');
  await sleep(800);
  const ending = await game.shot();
  let differing = 0;
  for (let y = 0; y < 720; y += 4)
    for (let x = 0; x < 1280; x += 4) differing += Math.abs(luma(ending.at(x, y)) - luma(board.at(x, y))) > 40;
  assert.ok(differing > 2000, `the ending screen covers the board (${differing} sampled pixels changed)`);
  await game.page.close();
});

test('a touch match on a phone: aim and Place in portrait, the board stays whole in landscape', async () => {
  const phone = { width: 390, height: 844, hasTouch: true, isMobile: true };
  const game = await openGame('?match=traditional&players=2&lines=9', phone);
  await game.waitForLog('A traditional match has started: 2 players, 9 lines.');
  const portrait = await game.settled();
  const boardBox = boardExtent(portrait);
  assert.ok(boardBox.x0 >= 0 && boardBox.x1 < 390 && boardBox.x1 - boardBox.x0 > 250, 'the board fits the portrait page');
  const place = extent(portrait, (c) => c.b > 150 && c.b > c.r + 60 && c.g > 90);
  assert.ok(place.x1 > place.x0 + 40, 'the Place button is shown');
  const cx = Math.round((boardBox.x0 + boardBox.x1) / 2), cy = Math.round((boardBox.y0 + boardBox.y1) / 2);
  const shaded = (c) => luma(c) < 110; // the aiming stone is translucent
  const before = countPixels(portrait, around(cx, cy, 30), shaded);
  await game.tap(cx, cy); // aims
  await sleep(500);
  const aimed = await game.shot();
  assert.ok(countPixels(aimed, around(cx, cy, 30), shaded) > before + 300, 'a finger on the board aims');
  assert.ok(countPixels(aimed, boardBox, black) < 80, 'aiming places nothing');
  await game.tap((place.x0 + place.x1) / 2, (place.y0 + place.y1) / 2);
  await sleep(600);

  await game.page.setViewport({ ...phone, width: 844, height: 390 });
  const landscape = await game.settled();
  assert.equal(landscape.width, 844);
  const turned = boardExtent(landscape);
  assert.ok(turned.x0 > 0 && turned.y0 > 0 && turned.x1 < 843 && turned.y1 < 389, 'the whole board on the landscape page');
  assert.ok(turned.x1 - turned.x0 > 250 && turned.y1 - turned.y0 > 200, 'the board relaid out for landscape');
  assert.ok(countPixels(landscape, turned, black) > 150, "Place put black's stone down");
  const scroll = await game.page.evaluate(() => [window.scrollX, window.scrollY, document.body.scrollHeight]);
  assert.deepEqual(scroll.slice(0, 2), [0, 0], 'the page does not scroll');
  await game.page.close();
});

// The hard computer searches on threads, which in a page run on the workers it starts with (a
// worker per core and two more): it replies on a small machine's page as well, on those workers.
for (const cores of [undefined, 2]) test(`a computer seat replies within 2 s${cores ? ` on a page of ${cores} cores` : ''}`, async () => {
  const game = await openGame('?match=traditional&players=2&lines=9&seats=person,hard', { width: 1280, height: 720 }, cores);
  const pool = await game.page.evaluate(() => navigator.hardwareConcurrency + 2);
  await game.waitForLog('A traditional match has started: 2 players, 9 lines.');
  await game.settled();
  const { mouse } = game.page;
  const cx = 640, cy = 390;
  await mouse.move(cx - 7, cy);
  await sleep(250);
  await mouse.move(cx, cy);
  await sleep(250);
  await mouse.click(cx, cy);
  const placed = Date.now();
  await sleep(300); // the pointer leaves once the click has been taken
  await mouse.move(5, 5);
  const boardBox = { x0: 380, y0: 150, x1: 900, y1: 700 };
  // The time a screenshot was asked for that shows the reply (Chromium captures the next frame).
  let reply = -1;
  while (Date.now() - placed < 4000) {
    const asked = Date.now() - placed;
    const png = await game.page.screenshot({ clip: { x: boardBox.x0, y: boardBox.y0, width: 520, height: 550 } });
    const image = readPng(png);
    if (countPixels(image, { x0: 0, y0: 0, x1: 519, y1: 549 }, bright) > 150) {
      reply = asked;
      break;
    }
  }
  assert.ok(reply >= 0, `no white stone within 4 s; the log:\n${game.log.join('\n')}`);
  assert.ok(reply <= 2000, `the computer replied after ${reply} ms`);
  console.log(`computer reply seen after ${reply} ms on ${pool} workers (screenshots every ~100 ms)`);
  const workers = await game.page.evaluate(() => PThread.unusedWorkers.length + PThread.runningWorkers.length);
  assert.equal(workers, pool, 'the search ran on the workers started with the page, none made later');
  await game.page.close();
});
