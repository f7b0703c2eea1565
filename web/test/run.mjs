// The page in a real browser: Debian's chromium, headless, driven by
// puppeteer-core. Each check compares the page with the native program
// run in the same test run, so "equal" means pixel for pixel.
//
//   node test/run.mjs BUILD_WEB_DIR NATIVE_MOIRELIGHT
// The browser is $CHROMIUM, else the first chromium on PATH.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { serve } from './serve.mjs';
import { launch } from './browser.mjs';

const [webDir, native] = process.argv.slice(2);
if (!webDir || !native) {
  console.error('usage: run.mjs BUILD_WEB_DIR NATIVE_MOIRELIGHT');
  process.exit(2);
}
const work = mkdtempSync(path.join(tmpdir(), 'moirelight-web-'));

// ---- the native side ----

function nativeShot(seed, keys, ticks) {
  const file = path.join(work, `native-${seed}-${ticks}-${Math.random()}.png`);
  const args = ['--headless', '--seed', String(seed), '--keys', keys, '--screenshot', file];
  if (ticks) args.push('--ticks', String(ticks));
  execFileSync(native, args);
  const png = readFileSync(file);
  rmSync(file);
  return `data:image/png;base64,${png.toString('base64')}`;
}

// ---- the page ----

const server = await serve(webDir);
const browser = await launch();
const base = `http://127.0.0.1:${server.address().port}/index.html`;

async function open(query, viewport = { width: 800, height: 600 }) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.setViewport(viewport);
  await page.goto(`${base}${query}`);
  await page.waitForFunction(() => document.documentElement.dataset.state !== 'loading');
  return page;
}

const state = (page) => page.evaluate(() => document.documentElement.dataset.state);
const ticks = (page) => page.evaluate(() => Number(document.documentElement.dataset.ticks));
const until = (page, f, arg, timeout = 20000) => page.waitForFunction(f, { timeout }, arg);
const ended = (page) => until(page, () => document.documentElement.dataset.state !== 'running');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// How many of the canvas's pixels differ from the PNG at `url` (rows
// `skip` [from, to) left out).
function differences(page, url, skip = [0, 0]) {
  return page.evaluate(async (src, [from, to]) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    const other = new OffscreenCanvas(640, 480).getContext('2d');
    other.drawImage(image, 0, 0);
    const a = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    const b = other.getImageData(0, 0, 640, 480).data;
    let n = 0;
    for (let i = 0; i < a.length; i += 4) {
      const row = Math.floor(i / 4 / 640);
      if (row >= from && row < to) continue;
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
    }
    return n;
  }, url, skip);
}

// Text screens blink: a still screen equals the native one whenever its
// blinking cells are shown, so look a few times.
async function stillDifferences(page, url) {
  let n = 0;
  for (let i = 0; i < 8; ++i) {
    n = await differences(page, url);
    if (n === 0) return 0;
    await sleep(80);
  }
  return n;
}

// Pauses a live run, then reads the tick it stands at and its session.
async function pauseAndRead(page) {
  await page.keyboard.press('Pause');
  await sleep(100);
  const at = await ticks(page);
  await sleep(100);
  if (await ticks(page) !== at) throw new Error('Pause did not stop the ticks');
  return { at, ...await shared(page) };
}

// The page's Share link, with the seed and key script it carries.
async function shared(page) {
  await page.mouse.move(10, 10);  // the controls come up
  await page.evaluate(() => { document.getElementById('toast-link').removeAttribute('href'); });
  await page.click('#share');
  await until(page, () => document.getElementById('toast-link').href.includes('#'));
  const found = await page.evaluate(() => ({
    link: document.getElementById('toast-link').href,
    seed: Number(document.documentElement.dataset.seed),
    keys: document.documentElement.dataset.keys,
  }));
  return { url: new URL(found.link), seed: found.seed, keys: found.keys };
}

// ---- the checks ----

const checks = [];
const check = (name, f) => checks.push({ name, f });
const expect = (ok, message) => { if (!ok) throw new Error(message); };

check('the page loads without console errors and starts on the title screen', async () => {
  const page = await open('?seed=77');
  expect(await state(page) === 'running', `state ${await state(page)}`);
  await until(page, () => Number(document.documentElement.dataset.ticks) > 20);
  const { at, keys } = await pauseAndRead(page);
  expect(keys === '', `keys '${keys}' without typing`);
  // All but the edition line, which is the page's own ("WEB EDITION").
  const native = nativeShot(77, '', at), editionRows = [136, 172];
  const n = await differences(page, native, editionRows);
  expect(n === 0, `${n} pixels differ from the native title at tick ${at}`);
  const edition = await differences(page, native) - n;
  expect(edition > 100, `the edition line is the desktop's (${edition} pixels differ)`);
  expect(page.errors.length === 0, `console errors: ${page.errors.join(' | ')}`);
  await page.close();
});

// Title, patterns, auto steps, the options, exit and closing screens.
const scripts = [
  [1, '', 300],
  [2, 'Enter', 700],
  [3, '@5 Enter @40 H @90 f @150 Space', 400],
  [4, 'Enter @100 F1', 200],
  [5, 'Enter @60 Esc', 120],
  [6, 'Enter @60 Esc Y', 120],
  [7, '@3 Enter @200 PgUp @300 Q #0 #59 Enter', 2000],
];
for (const [seed, keys, n] of scripts) {
  check(`scripted seed ${seed} '${keys}' ${n} ticks equals --screenshot`, async () => {
    const page = await open(`?seed=${seed}&keys=${encodeURIComponent(keys)}&ticks=${n}`);
    await ended(page);
    expect(await state(page) === 'ended', `state ${await state(page)}`);
    const diff = await differences(page, nativeShot(seed, keys, n));
    expect(diff === 0, `${diff} pixels differ`);
    expect(page.errors.length === 0, page.errors.join(' | '));
    await page.close();
  });
}

check('a script that quits ends the page before its tick limit', async () => {
  const page = await open(`?seed=8&keys=${encodeURIComponent('Enter @50 Esc Y Y')}&ticks=5000`);
  await ended(page);
  expect(await state(page) === 'ended', `state ${await state(page)}`);
  expect(await ticks(page) === 50, `ticks ${await ticks(page)}`);
  await page.close();
});

check('a bad script shows the native reason in the page\'s words and the error state', async () => {
  const keys = 'Enter @9 Bogus';
  const page = await open(`?seed=1&keys=${encodeURIComponent(keys)}&ticks=10`);
  const run = spawnSync(native, ['--headless', '--seed', '1', '--keys', keys, '--ticks', '10']);
  const message = run.stderr.toString().trim();
  expect(run.status === 2, `native status ${run.status}`);
  expect(await state(page) === 'error', `state ${await state(page)}`);
  const shown = await page.evaluate(() => document.getElementById('notice-text').textContent);
  const reason = message.slice(message.indexOf('--keys: ') + 8);
  expect(shown.includes(reason) && !shown.includes('--'), `page says '${shown}', native '${message}'`);
  await page.close();
});

check('real keys: Enter, a letter, F1 and Enter reach the program as typed', async () => {
  const page = await open('?seed=31');
  await sleep(300);
  await page.keyboard.press('Enter');   // auto design
  await sleep(500);
  await page.keyboard.press('KeyK');    // a pattern
  await sleep(400);
  const { at, keys, seed } = await pauseAndRead(page);
  expect(/^@\d+ Enter @\d+ k$/.test(keys), `session '${keys}'`);
  let n = await differences(page, nativeShot(seed, keys, at));
  expect(n === 0, `pattern: ${n} pixels differ at tick ${at}`);
  await page.keyboard.press('Pause');
  await page.keyboard.press('F1');      // the options screen
  await sleep(300);
  const options = await pauseAndRead(page);
  expect(options.keys.endsWith('F1'), `session '${options.keys}'`);
  n = await stillDifferences(page, nativeShot(seed, options.keys, options.at));
  expect(n === 0, `options: ${n} pixels differ`);
  expect(page.errors.length === 0, page.errors.join(' | '));
  await page.close();
});

check('keys the browser would take (Tab, Backspace, Space, arrows, F5, F11) go to the program', async () => {
  const page = await open('?seed=12');
  await page.keyboard.press('Enter');
  for (const key of ['Tab', 'Backspace', 'Space', 'ArrowDown', 'F5', 'F11']) {
    await sleep(120);
    await page.keyboard.press(key);
  }
  await sleep(200);
  const { keys } = await pauseAndRead(page);
  const words = keys.split(' ').filter((w) => !w.startsWith('@'));
  const want = ['Enter', 'Tab', 'Backspace', 'Space', 'Down', 'F5', 'F11'];
  expect(words.join(' ') === want.join(' '), `session '${keys}'`);
  expect(page.url().endsWith('?seed=12'), `the page went to ${page.url()}`);
  await page.close();
});

check('Esc Y Y ends the program with a notice and a way to start again', async () => {
  const page = await open('?seed=5');
  await page.keyboard.press('Enter');
  await sleep(200);
  for (const key of ['Escape', 'KeyY']) {
    await page.keyboard.press(key);
    await sleep(200);
  }
  await sleep(1100);  // the first Y's second
  await page.keyboard.press('KeyY');
  await until(page, () => document.documentElement.dataset.state === 'ended', undefined, 5000);
  expect(await page.evaluate(() => !document.getElementById('notice').hidden), 'no notice');
  await page.click('#again');
  expect(await state(page) === 'running', 'did not start again');
  await page.close();
});

for (const [width, height, scale] of [[1400, 1000, 2], [800, 500, 1], [500, 300, 0]]) {
  check(`layout in ${width}x${height}: the right whole multiple, centred`, async () => {
    const page = await open('?seed=1', { width, height });
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    });
    const w = scale ? 640 * scale : Math.min(width, Math.floor(height * 4 / 3));
    const h = scale ? 480 * scale : Math.floor(w * 3 / 4);
    const want = { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), w, h };
    expect(JSON.stringify(box) === JSON.stringify(want),
           `canvas at ${JSON.stringify(box)}, want ${JSON.stringify(want)}`);
    const rendering = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering);
    expect(rendering === 'pixelated', `image-rendering ${rendering}`);
    await page.close();
  });
}

check('an interactive run goes at about 60 ticks a second', async () => {
  const page = await open('?seed=3');
  await page.keyboard.press('Enter');
  await sleep(500);
  const t0 = await ticks(page), s0 = Date.now();
  await sleep(2000);
  const rate = (await ticks(page) - t0) * 1000 / (Date.now() - s0);
  expect(rate > 45 && rate < 75, `${rate.toFixed(1)} ticks/s`);
  await page.close();
});

check('a shared link replays the session: same screen at the same tick, then takes keys', async () => {
  const page = await open('?seed=44');
  await sleep(200);
  await page.keyboard.press('Enter');
  await sleep(400);
  await page.keyboard.press('KeyD');
  await sleep(300);
  await page.keyboard.press('F1');
  await sleep(300);
  await page.keyboard.press('Enter');
  await sleep(300);
  await page.keyboard.down('Shift');
  await page.keyboard.press('KeyS');
  await page.keyboard.up('Shift');
  await sleep(300);
  const live = await pauseAndRead(page);
  const liveShot = await page.evaluate(() => document.getElementById('screen').toDataURL());
  expect(live.url.hash.length > 1 && !live.url.search, `link ${live.url}`);
  const n = await differences(page, nativeShot(live.seed, live.keys, live.at));
  expect(n === 0, `headless run of the session: ${n} pixels differ`);
  await page.close();

  // The same link stopped at the tick the live session stood at.
  const replay = await open(`?ticks=${live.at}${live.url.hash}`);
  await ended(replay);
  expect(await ticks(replay) === live.at, `replay stopped at ${await ticks(replay)}`);
  const m = await differences(replay, liveShot);
  expect(m === 0, `replay: ${m} pixels differ from the live session`);
  await replay.close();

  // And without a limit it hands the keyboard over once the keys are used up.
  const watch = await open(live.url.hash);
  await until(watch, (t) => Number(document.documentElement.dataset.ticks) > t, live.at);
  await watch.keyboard.press('Escape');
  await sleep(200);
  const after = await pauseAndRead(watch);
  expect(after.keys.startsWith(live.keys) && after.keys.endsWith('Esc'), `session '${after.keys}'`);
  await watch.close();
});

check('Print Screen saves the screen as a PNG, Ctrl+F7 twice a GIF', async () => {
  const page = await open('?seed=15');
  const downloads = mkdtempSync(path.join(work, 'downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.keyboard.press('Enter');
  await sleep(300);
  await page.keyboard.down('Control');
  await page.keyboard.press('F7');
  await page.keyboard.up('Control');
  await sleep(700);
  const { at, keys, seed } = await pauseAndRead(page);
  await page.keyboard.press('PrintScreen');
  await page.keyboard.down('Control');
  await page.keyboard.press('F7');
  await page.keyboard.up('Control');
  const files = async (ext) => {
    for (let i = 0; i < 50; ++i) {
      const found = readdirSync(downloads).filter((f) => f.endsWith(ext));
      if (found.length) return found;
      await sleep(100);
    }
    return [];
  };
  const pngs = await files('.png');
  expect(pngs.length === 1 && /^moirelight-\d{8}-\d{6}\.png$/.test(pngs[0]), `PNGs ${pngs}`);
  const png = `data:image/png;base64,${readFileSync(path.join(downloads, pngs[0])).toString('base64')}`;
  const other = await browser.newPage();
  await other.goto(`${base}?seed=${seed}&keys=${encodeURIComponent(keys)}&ticks=${at}`);
  await ended(other);
  const n = await differences(other, png);
  expect(n === 0, `the saved PNG differs from the run in ${n} pixels`);
  await other.close();
  const gifs = await files('.gif');
  expect(gifs.length === 1, `GIFs ${gifs}`);
  const gif = readFileSync(path.join(downloads, gifs[0]));
  expect(gif.subarray(0, 6).toString() === 'GIF89a' && gif[gif.length - 1] === 0x3b &&
         gif.length > 1000, `the GIF is ${gif.length} bytes, ${gif.subarray(0, 6)}`);
  await page.close();
});

check('Alt+Enter and a double-click take the page to full screen and back', async () => {
  const page = await open('?seed=16');
  const full = () => page.evaluate(() => !!document.fullscreenElement);
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await until(page, () => !!document.fullscreenElement, undefined, 3000);
  await page.mouse.click(400, 300, { clickCount: 2 });
  await until(page, () => !document.fullscreenElement, undefined, 3000);
  expect(!(await full()), 'still full screen');
  const { keys } = await pauseAndRead(page);
  expect(keys === '', `Alt+Enter reached the program: '${keys}'`);
  await page.close();
});

// ---- running them ----

let failed = 0;
for (const { name, f } of checks) {
  const t0 = Date.now();
  try {
    await f();
    console.log(`ok    ${name} (${Date.now() - t0} ms)`);
  } catch (error) {
    ++failed;
    console.log(`FAIL  ${name}: ${error.message}`);
  }
}
await browser.close();
server.close();
rmSync(work, { recursive: true, force: true });
console.log(failed ? `${failed} of ${checks.length} browser checks failed` : `all ${checks.length} browser checks passed`);
process.exit(failed ? 1 : 0);
