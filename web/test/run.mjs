// The page in a real browser: Debian's chromium, headless, driven by
// puppeteer-core. Each check compares the page with the native program
// run in the same test run, so "equal" means pixel for pixel.
//
//   node test/run.mjs BUILD_WEB_DIR NATIVE_MOIRELIGHT
//   CHECKS=REGEX node test/run.mjs ...     only the checks whose names match
// The browser is $CHROMIUM, else the first chromium on PATH.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, realpathSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { inflateRawSync } from 'node:zlib';

import { serve } from './serve.mjs';
import { downloadsOf, launch } from './browser.mjs';
import { ended, filesIn, frames, onScreen, paused, poll, scrolledTo, state, tickRate, ticks, ticksHold, ticksOn,
         ticksPast, until, within } from './waits.mjs';
import { linkChecks } from './link_checks.mjs';
import { controlChecks } from './control_checks.mjs';
import { sharpChecks } from './sharp_checks.mjs';

const [webDir, native] = process.argv.slice(2);
if (!webDir || !native) {
  console.error('usage: run.mjs BUILD_WEB_DIR NATIVE_MOIRELIGHT');
  process.exit(2);
}
const work = mkdtempSync(path.join(tmpdir(), 'moirelight-web-'));

// ---- the native side ----

function nativeShot(seed, keys, ticks, patterns = []) {
  const file = path.join(work, `native-${seed}-${ticks}-${Math.random()}.png`);
  const args = ['--headless', '--seed', String(seed), '--keys', keys, '--screenshot', file];
  if (ticks) args.push('--ticks', String(ticks));
  for (const pattern of patterns) args.push('--pattern', pattern);
  execFileSync(native, args);
  const png = readFileSync(file);
  rmSync(file);
  return `data:image/png;base64,${png.toString('base64')}`;
}

// ---- the page ----

const server = await serve(webDir);
const browser = await launch();
const base = `http://127.0.0.1:${server.address().port}/index.html`;

async function open(query, viewport = { width: 800, height: 600 }, setUp = async () => {}) {
  const page = await browser.newPage();
  await setUp(page);
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.setViewport(viewport);
  await page.goto(query.includes('://') ? query : `${base}${query}`);
  await page.waitForFunction(() => document.documentElement.dataset.state !== 'loading');
  return page;
}

const phone = (width, height, deviceScaleFactor = 3) =>
  ({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });
const screenName = (page) => page.evaluate(() => document.documentElement.dataset.screen);
// The middle of an element, for a tap.
async function middle(page, selector) {
  const r = await page.$eval(selector, (e) => {
    const b = e.getBoundingClientRect();
    return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
  });
  return r;
}
async function tap(page, selector) {
  const { x, y } = await middle(page, selector);
  await page.touchscreen.tap(x, y);
}
// Ctrl+F12 until the run is unpaced: a long replay in a moment.
async function unpace(page) {
  for (let i = 0; i < 16; ++i) {
    if (await page.evaluate(() => document.documentElement.dataset.rate === '0')) return;
    await page.keyboard.down('Control');
    await page.keyboard.press('F12');
    await page.keyboard.up('Control');
  }
  throw new Error('Ctrl+F12 never made the run unpaced');
}

// How many of the canvas's pixels (or those of the PNG at `saved`) differ
// from the PNG at `url` (rows `skip` [from, to) left out).
function differences(page, url, skip = [0, 0], saved = null) {
  return page.evaluate(async (src, [from, to], savedSrc) => {
    const pixels = async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      const other = new OffscreenCanvas(640, 480).getContext('2d');
      other.drawImage(image, 0, 0);
      return other.getImageData(0, 0, 640, 480).data;
    };
    const a = savedSrc ? await pixels(savedSrc)
                       : document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    const b = await pixels(src);
    let n = 0;
    for (let i = 0; i < a.length; i += 4) {
      const row = Math.floor(i / 4 / 640);
      if (row >= from && row < to) continue;
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
    }
    return n;
  }, url, skip, saved);
}

// Text screens blink: a still screen equals the native one whenever its
// blinking cells are shown, so look again at each frame for a while.
async function stillDifferences(page, url) {
  const deadline = Date.now() + 2000;
  for (;;) {
    const n = await differences(page, url);
    if (n === 0 || Date.now() > deadline) return n;
    await frames(page, 1);
  }
}

// Pauses a live run, then reads the tick it stands at and its session.
async function pauseAndRead(page) {
  await page.keyboard.press('Pause');
  if (!await paused(page)) throw new Error(`Pause did not pause the run (title '${await page.title()}')`);
  const at = await ticks(page);
  if (!await ticksHold(page, 6)) throw new Error('Pause did not stop the ticks');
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

// Patterns of one's own in the address, as --pattern takes them: one no
// key has, a key's row with an element changed, an extended key's.
const patternRuns = [
  [9, '@5 Enter @40 H', ['H=E1-E8 E52:black style=5'], 300],
  [10, 'Enter @30 #0 #60 @200 Space', ['F2=E23-E30 X3 E52:black x3=8',
                                        'Space=E40-E43 E17-E20:black e44=1'], 420],
  [11, 'Enter @10 0 @80 k', ['0=E10-E16 E9:black E44 style=3', 'k=X5-X7'], 160],
];
for (const [seed, keys, patterns, n] of patternRuns) {
  check(`?pattern= ${patterns.join(' ')} with '${keys}' equals --headless --pattern`, async () => {
    const query = patterns.map((p) => `&pattern=${encodeURIComponent(p)}`).join('');
    const page = await open(`?seed=${seed}&keys=${encodeURIComponent(keys)}&ticks=${n}${query}`);
    await ended(page);
    expect(await state(page) === 'ended', `state ${await state(page)}`);
    const diff = await differences(page, nativeShot(seed, keys, n, patterns));
    expect(diff === 0, `${diff} pixels differ`);
    const rows = await differences(page, nativeShot(seed, keys, n));
    expect(rows > 1000, `the patterns changed nothing (${rows} pixels differ from the rows)`);
    expect(page.errors.length === 0, page.errors.join(' | '));
    await page.close();
  });
}

check('bad patterns in the address: the native reason in the page\'s words', async () => {
  for (const patterns of [['H=E1 E99'], ['F1=E1'], ['H E1'], ['Q=E1', 'Q=E2'], ['a=E1 style=7']]) {
    const query = patterns.map((p) => `&pattern=${encodeURIComponent(p)}`).join('');
    const page = await open(`?seed=1&keys=Enter&ticks=10${query}`);
    const args = ['--headless', '--seed', '1', '--keys', 'Enter', '--ticks', '10'];
    const run = spawnSync(native, [...args, ...patterns.flatMap((p) => ['--pattern', p])]);
    const message = run.stderr.toString().trim();
    expect(run.status === 2, `${patterns}: native status ${run.status}`);
    expect(await state(page) === 'error', `${patterns}: state ${await state(page)}`);
    const shown = await page.evaluate(() => document.getElementById('notice-text').textContent);
    const reason = message.slice(message.indexOf('--pattern: ') + 11).replace(/ \(see --help\)$/, '')
        .replace(/^'[^']*=[^']*': /, '');
    expect(shown.includes(reason) && !shown.includes('--') && /pattern/.test(shown),
           `page says '${shown}', native '${message}'`);
    await page.close();
  }
});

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

check('a 100 KB bad token: the notice stays inside the page and offers to start normally', async () => {
  const page = await open(`?seed=1&keys=${'x'.repeat(100000)}&ticks=10`);
  expect(await state(page) === 'error', `state ${await state(page)}`);
  const box = await page.$eval('#notice', (e) => e.getBoundingClientRect().toJSON());
  expect(box.left >= 0 && box.right <= 800 && box.bottom <= 600, `notice at ${JSON.stringify(box)}`);
  await page.click('#normal');
  expect(await state(page) === 'running' && page.url().endsWith('/index.html'), 'no normal start');
  await page.close();
});

check('real keys: Enter, a letter, F1 and Enter reach the program as typed', async () => {
  const page = await open('?seed=31');
  await ticksPast(page, 18);
  await page.keyboard.press('Enter');   // auto design
  await onScreen(page, 'pattern');
  await ticksOn(page, 30);
  await page.keyboard.press('KeyK');    // a pattern
  await ticksOn(page, 24);
  const { at, keys, seed } = await pauseAndRead(page);
  expect(/^@\d+ Enter @\d+ k$/.test(keys), `session '${keys}'`);
  let n = await differences(page, nativeShot(seed, keys, at));
  expect(n === 0, `pattern: ${n} pixels differ at tick ${at}`);
  await page.keyboard.press('Pause');
  await page.keyboard.press('F1');      // the options screen
  await onScreen(page, 'options');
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
  // Tab makes the program wait for the next key, with no tick meanwhile:
  // the time between keys is counted in the page's frames.
  for (const key of ['Tab', 'Backspace', 'Space', 'ArrowDown', 'F5', 'F11']) {
    await frames(page, 7);
    await page.keyboard.press(key);
  }
  await ticksOn(page, 12);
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
  await onScreen(page, 'pattern');
  await page.keyboard.press('Escape');
  await onScreen(page, 'exit');
  await page.keyboard.press('KeyY');
  await onScreen(page, 'closing');  // after the first Y's second
  await page.keyboard.press('KeyY');
  await until(page, () => document.documentElement.dataset.state === 'ended', undefined, 5000);
  expect(await page.evaluate(() => !document.getElementById('notice').hidden), 'no notice');
  expect(await page.evaluate(() => document.activeElement.id) === 'again', 'focus not on Start again');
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
  await onScreen(page, 'pattern');
  await ticksOn(page, 30);
  const rate = await tickRate(page, 120);  // two seconds' worth
  expect(rate > 45 && rate < 75, `${rate.toFixed(1)} ticks/s`);
  await page.close();
});

// The sharp fill leaves the hidden 640x480 canvas behind while the picture
// moves: a picture saved meanwhile, and the canvas once paused, must still
// be the run's own.
check('the sharp fill running: Save picture and the paused canvas are the native run\'s', async () => {
  const page = await open('?seed=45', { width: 1366, height: 768 },
                          (p) => p.evaluateOnNewDocument(() => localStorage.setItem('moirelight.scaling', 'sharp')));
  const downloads = await downloadsOf(page, work);
  await page.keyboard.press('Enter');
  await onScreen(page, 'pattern');
  await ticksOn(page, 30);
  // The tick of the picture shown, and the save in the same task.
  const savedAt = await page.evaluate(() => {
    const at = Number(document.documentElement.dataset.ticks);
    document.getElementById('shot').click();
    return at;
  });
  const [file] = await filesIn(downloads, (f) => f.endsWith('.png'));
  const saved = `data:image/png;base64,${readFileSync(path.join(downloads, file)).toString('base64')}`;
  await ticksOn(page, 30);
  const live = await pauseAndRead(page);
  const m = await differences(page, nativeShot(live.seed, live.keys, savedAt), [0, 0], saved);
  expect(m === 0, `saved at tick ${savedAt}: ${m} pixels differ from the native run`);
  const n = await differences(page, nativeShot(live.seed, live.keys, live.at));
  expect(n === 0, `paused at tick ${live.at}: ${n} pixels differ from the native run`);
  expect(page.errors.length === 0, page.errors.join(' | '));
  await page.close();
});

check('a shared link replays the session: same screen at the same tick, then takes keys', async () => {
  const page = await open('?seed=44');
  await ticksPast(page, 12);
  await page.keyboard.press('Enter');
  await onScreen(page, 'pattern');
  await ticksOn(page, 18);
  await page.keyboard.press('KeyD');
  await ticksOn(page, 18);
  await page.keyboard.press('F1');
  await onScreen(page, 'options');
  await page.keyboard.press('Enter');
  await onScreen(page, 'pattern');
  await ticksOn(page, 18);
  await page.keyboard.down('Shift');
  await page.keyboard.press('KeyS');
  await page.keyboard.up('Shift');
  await ticksOn(page, 18);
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
  await onScreen(watch, 'exit');
  const after = await pauseAndRead(watch);
  expect(after.keys.startsWith(live.keys) && after.keys.endsWith('Esc'), `session '${after.keys}'`);
  await watch.close();
});

check('Print Screen saves the screen as a PNG, Ctrl+F7 twice a GIF', async () => {
  const page = await open('?seed=15');
  const downloads = await downloadsOf(page, work);
  await page.keyboard.press('Enter');
  await onScreen(page, 'pattern');
  await page.keyboard.down('Control');
  await page.keyboard.press('F7');
  await page.keyboard.up('Control');
  await until(page, () => /^Recording/.test(document.documentElement.dataset.status), undefined, 3000);
  await ticksOn(page, 42);  // a GIF of some frames
  const { at, keys, seed } = await pauseAndRead(page);
  await page.keyboard.press('PrintScreen');
  await page.keyboard.down('Control');
  await page.keyboard.press('F7');
  await page.keyboard.up('Control');
  const files = (ext) => filesIn(downloads, (f) => f.endsWith(ext));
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

// ---- people: touch, phones, laptops, the keyboard, links, one file ----

for (const [width, height, ratio] of [[390, 844, 3], [800, 600, 1.25], [640, 480, 1]]) {
  check(`touch at ${width}x${height}, ratio ${ratio}: a tap on the title screen starts the program`, async () => {
    const page = await open('?seed=21', phone(width, height, ratio));
    await until(page, () => document.documentElement.dataset.screen === 'title');
    await tap(page, '#stage');
    await until(page, () => document.documentElement.dataset.screen === 'pattern', undefined, 3000);
    const { keys } = await pauseAndRead(page);
    expect(/^@\d+ Enter$/.test(keys), `session '${keys}'`);
    expect(page.errors.length === 0, page.errors.join(' | '));
    await page.close();
  });
}

check('touch only: a pattern from the picker, and its Share link replays to the same pixels', async () => {
  const page = await open('?seed=23', phone(390, 844));
  await until(page, () => document.documentElement.dataset.pickerMs !== undefined);
  await tap(page, '#strip-patterns');
  const index = await page.$eval('#picker button[title$=" k"]', (b) => b.dataset.pattern);
  await tap(page, `#picker button[data-pattern="${index}"]`);
  await until(page, () => document.documentElement.dataset.screen === 'pattern', undefined, 3000);
  await ticksOn(page, 24);
  const live = await pauseAndRead(page);
  expect(/^@\d+ Enter @\d+ k$/.test(live.keys), `session '${live.keys}'`);
  const n = await differences(page, nativeShot(live.seed, live.keys, live.at));
  expect(n === 0, `the picked pattern: ${n} pixels differ from the native run`);
  const shot = await page.evaluate(() => document.getElementById('screen').toDataURL());
  await page.close();
  const replay = await open(`?ticks=${live.at}${live.url.hash}`, phone(390, 844));
  await ended(replay);
  const m = await differences(replay, shot);
  expect(m === 0, `the link's replay: ${m} pixels differ`);
  await replay.close();
});

for (const [width, height] of [[390, 844], [844, 390]]) {
  check(`touch at ${width}x${height}: Share's notice leaves the key strip free to tap`, async () => {
    const page = await open('?seed=4', phone(width, height));
    await tap(page, '#strip [data-key="Enter"]');
    await until(page, () => document.documentElement.dataset.screen === 'pattern', undefined, 3000);
    await tap(page, '#share');
    await until(page, () => !document.getElementById('toast').hidden);
    const covered = await page.evaluate(() => {
      const t = document.getElementById('toast').getBoundingClientRect();
      return [...document.querySelectorAll('#strip button')].filter((b) => {
        const r = b.getBoundingClientRect();
        return r.left < t.right && t.left < r.right && r.top < t.bottom && t.top < r.bottom;
      }).map((b) => b.textContent);
    });
    expect(covered.length === 0, `the notice covers ${covered.join(', ')}`);
    await tap(page, '#strip [data-key="Escape"]');
    await until(page, () => document.documentElement.dataset.screen === 'exit', undefined, 3000);
    await page.close();
  });
}

for (const [screen, keys] of [['exit', ['Enter', 'Escape']], ['options', ['F1']]]) {
  check(`the picker on the ${screen} screen leaves it with Enter, as a person would, then starts the pattern`, async () => {
    const page = await open('?seed=28');
    await until(page, () => document.documentElement.dataset.pickerMs !== undefined);
    for (const key of keys) {
      const before = await screenName(page);
      await page.keyboard.press(key);
      await until(page, (s) => document.documentElement.dataset.screen !== s, before, 3000);
    }
    await until(page, (s) => document.documentElement.dataset.screen === s, screen, 3000);
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyP');
    await page.keyboard.up('Alt');
    const index = await page.$eval('#picker button[title$=" F"]', (b) => b.dataset.pattern);
    await page.click(`#picker button[data-pattern="${index}"]`);
    await until(page, () => document.documentElement.dataset.screen === 'pattern', undefined, 3000);
    await ticksOn(page, 18);
    const live = await pauseAndRead(page);
    expect(/(Enter @\d+ )+F$/.test(live.keys), `session '${live.keys}'`);
    const n = await differences(page, nativeShot(live.seed, live.keys, live.at));
    expect(n === 0, `${n} pixels differ from the native run`);
    await page.close();
  });
}

// Taps on the composer's buttons, each scrolled into sight first.
async function tapIn(page, selector) {
  await scrolledTo(page, selector);
  await tap(page, selector);
}

check('the composer by touch alone at 390x844: makes, keeps, plays and shares a pattern', async () => {
  // One kept already, bound in the session but never played.
  const page = await open('?seed=29', phone(390, 844), (p) => p.evaluateOnNewDocument(() =>
    localStorage.setItem('moirelight.patterns', '[{"name":"Other","key":"q","words":"E75"}]')));
  await until(page, () => document.documentElement.dataset.pickerMs !== undefined);
  await tap(page, '#strip-compose');
  await until(page, () => document.getElementById('composer').dataset.stills === 'drawn');
  const words = () => page.evaluate(() => document.getElementById('composer').dataset.words);
  // A key's row as the base, then one element more, one black, a line style and a step.
  await tapIn(page, '#composer-base');
  await tapIn(page, '#composer-keys button[title="The pattern of the key G"]');
  const base = await words();
  expect(base.length > 0, 'the base has no words');
  const stateOf = (name) => page.$eval(`[data-element="${name}"]`, (b) => b.dataset.state);
  for (const [name, want] of [['E2', 'coloured'], ['E52', 'black'], ['X4', 'on']])
    for (let i = 0; i < 3 && await stateOf(name) !== want; ++i) await tapIn(page, `[data-element="${name}"]`);
  await tapIn(page, '[data-setting="style"][data-value="4"]');
  await tapIn(page, '[data-setting="x3"][data-value="8"]');
  const composed = await words();
  expect(composed !== base && /E52:black/.test(composed) && /style=4/.test(composed) &&
         /x3=8/.test(composed) && /X4/.test(composed), `composed '${composed}' from '${base}'`);
  // The preview runs it from a black screen.
  await until(page, () => {
    const c = document.getElementById('composer-preview').getContext('2d');
    return c.getImageData(0, 0, 640, 480).data.some((v, i) => i % 4 !== 3 && v > 0);
  });
  await tapIn(page, '#composer-key');
  await tapIn(page, '#composer-keys button[title="The key F9"]');
  await tapIn(page, '#composer-name');
  await page.keyboard.type('Rings');  // the phone's own keyboard
  await tapIn(page, '#composer-keep');
  const keptList = await page.evaluate(() => localStorage.getItem('moirelight.patterns'));
  expect(keptList.includes('"Rings"') && keptList.includes('"F9"'), `kept ${keptList}`);
  // Share plays it on its key, then gives the session's link.
  await page.evaluate(() => { document.getElementById('toast-link').removeAttribute('href'); });
  await tapIn(page, '#composer-share');
  await until(page, () => document.getElementById('toast-link').href.includes('#'));
  expect(await page.$eval('#composer', (e) => e.hidden), 'the composer stayed open');
  await ticksOn(page, 30);
  const live = await pauseAndRead(page);
  expect(/^@\d+ Enter @\d+ F9$/.test(live.keys), `session '${live.keys}'`);
  const binding = `F9=${composed}`;
  let n = await differences(page, nativeShot(live.seed, live.keys, live.at, [binding]));
  expect(n === 0, `the played pattern: ${n} pixels differ from --pattern '${binding}'`);
  const shot = await page.evaluate(() => document.getElementById('screen').toDataURL());
  await page.close();
  // The link carries the played key's pattern, not the kept one never played.
  const fragment = live.url.hash.slice(1);
  const bytes = fragment[0] === 'z' ? inflateRawSync(Buffer.from(fragment.slice(1), 'base64url'))
                                    : Buffer.from(fragment.slice(1), 'base64url');
  expect(bytes.includes(binding) && !bytes.includes('q=E75'), `the link holds '${bytes.toString('latin1')}'`);

  // Kept: a new visit finds it under Yours, and a tap plays it.
  const again = await open('?seed=30', phone(390, 844));
  await tap(again, '#strip-patterns');
  await tapIn(again, '#picker button[data-yours="Rings"]');
  await until(again, () => document.documentElement.dataset.screen === 'pattern', undefined, 3000);
  await ticksOn(again, 18);
  const played = await pauseAndRead(again);
  expect(/^@\d+ Enter @\d+ F9$/.test(played.keys), `session '${played.keys}'`);
  n = await differences(again, nativeShot(played.seed, played.keys, played.at, [binding]));
  expect(n === 0, `from Yours: ${n} pixels differ`);
  expect(again.errors.length === 0, again.errors.join(' | '));
  await again.evaluate(() => localStorage.removeItem('moirelight.patterns'));
  await again.close();

  // The link replays it where nothing is kept.
  const replay = await open(`?ticks=${live.at}${live.url.hash}`, phone(390, 844));
  await ended(replay);
  n = await differences(replay, shot);
  expect(n === 0, `the link's replay: ${n} pixels differ`);
  await replay.close();
});

check('the composer by keyboard and mouse: a key the session has played starts a new session', async () => {
  const page = await open('?seed=32');
  await page.keyboard.press('Enter');
  await onScreen(page, 'pattern');
  await page.keyboard.press('KeyK');
  await ticksOn(page, 12);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Alt');
  await until(page, () => !document.getElementById('composer').hidden);
  await page.keyboard.press('KeyQ');  // the panel's, not the program's
  await page.click('#composer-words', { clickCount: 3 });
  await page.keyboard.type('e1-e8 E52:BLACK x3=4');
  await page.click('#composer-key');
  await page.click('#composer-keys button[title="The key k"]');
  const words = await page.evaluate(() => document.getElementById('composer').dataset.words);
  expect(words === 'E1-E8 E52:black x3=4', `words '${words}'`);
  await page.focus('#composer-play');
  await page.keyboard.press('Enter');
  await until(page, () => document.documentElement.dataset.screen === 'pattern', undefined, 3000);
  await within(page, () => /new session/.test(document.getElementById('toast-text').textContent));
  await ticksOn(page, 18);
  const said = await page.evaluate(() => document.getElementById('toast-text').textContent);
  expect(/new session/.test(said), `the page said '${said}'`);
  const live = await pauseAndRead(page);
  expect(/^@\d+ Enter @\d+ k$/.test(live.keys), `session '${live.keys}': not a new one`);
  const n = await differences(page, nativeShot(live.seed, live.keys, live.at, [`k=${words}`]));
  expect(n === 0, `${n} pixels differ from --pattern 'k=${words}'`);
  expect(page.errors.length === 0, page.errors.join(' | '));
  await page.close();
});

// Full screen on a 1366x768 laptop, a 1920x1080 one at 125 %, a phone both ways.
const layouts = [
  { view: { width: 1366, height: 768 }, share: ['height', 0.95] },
  { view: { width: 1536, height: 730, deviceScaleFactor: 1.25 }, share: ['height', 0.95] },
  { view: phone(390, 844), share: ['width', 0.95] },
  { view: phone(844, 390), share: ['height', 0.95] },
];
for (const { view, share: [side, least] } of layouts) {
  check(`layout at ${view.width}x${view.height}: in view, at least ${least * 100} % of the ${side}`, async () => {
    const page = await open('?seed=1', view);
    const found = await page.evaluate(() => {
      const box = (e) => e.getBoundingClientRect().toJSON();
      const shown = [...document.querySelectorAll('button')].filter((b) => b.offsetParent);
      return { picture: box(document.getElementById('screen')), buttons: shown.map(box),
               small: shown.filter((b) => document.body.classList.contains('touch') &&
                                          (b.offsetHeight < 44 || b.offsetWidth < 44)).length,
               page: document.documentElement.clientWidth };
    });
    const inside = (r) => r.left >= 0 && r.top >= 0 && r.right <= view.width + 0.01 &&
        r.bottom <= view.height + 0.01;
    expect(inside(found.picture), `picture at ${JSON.stringify(found.picture)}`);
    expect(found.buttons.every(inside), 'a control is off-screen');
    expect(found.small === 0, `${found.small} touch targets under 44 px`);
    expect(found.page === view.width, `the page is ${found.page} px wide`);
    const got = found.picture[side] / view[side];
    expect(got >= least, `the picture takes ${(got * 100).toFixed(1)} % of the ${side}`);
    await page.close();
  });
}

check('browser shortcuts reach the browser, the program\'s keys do not', async () => {
  const seen = [];
  const page = await open('?seed=24', undefined, (p) => p.exposeFunction('seen', (e) => seen.push(e)));
  await page.evaluate(() => window.addEventListener('keydown', (e) => seen(
      { key: `${e.ctrlKey ? 'Ctrl+' : ''}${e.altKey ? 'Alt+' : ''}${e.code}`, prevented: e.defaultPrevented })));
  // Each key waits for its event to have come back from the page.
  const back = (key) => poll(() => seen.some((e) => e.key === key), 3000);
  await page.keyboard.press('Enter');
  await back('Enter');
  await onScreen(page, 'pattern');
  const combo = async (mod, key) => {
    if (mod) await page.keyboard.down(mod);
    await page.keyboard.press(key);
    if (mod) await page.keyboard.up(mod);
    await back(`${{ Control: 'Ctrl+', Alt: 'Alt+', '': '' }[mod]}${key}`);
  };
  for (const key of ['KeyK', 'F2', 'Tab', 'ArrowUp']) await combo('', key);
  await combo('Control', 'Equal');
  await combo('Alt', 'ArrowLeft');
  await combo('', 'F12');
  await combo('Control', 'KeyL');
  await combo('Control', 'KeyR');
  const prevented = Object.fromEntries(seen.map((e) => [e.key, e.prevented]));
  for (const key of ['Enter', 'KeyK', 'F2', 'Tab', 'ArrowUp'])
    expect(prevented[key] === true, `${key} went to the browser too`);
  for (const key of ['Ctrl+Equal', 'Alt+ArrowLeft', 'F12', 'Ctrl+KeyL', 'Ctrl+KeyR'])
    expect(prevented[key] === false, `${key}: ${prevented[key] === undefined ? 'not seen' : 'kept from the browser'}`);
  await page.close();
});

check('without a mouse: Shift+Tab reaches the controls, Tab comes back, Alt+S shares', async () => {
  const page = await open('?seed=25');
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
  expect(await focused() === 'screen', `focus starts on ${await focused()}`);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  const control = await focused();
  await within(page, () => getComputedStyle(document.activeElement.parentElement).opacity > 0.5);  // the fade
  expect(await page.$eval(`#${control}`, (e) => e.parentElement.id === 'controls' &&
                                           getComputedStyle(e.parentElement).opacity > 0.5),
         `Shift+Tab went to ${control}`);
  await page.keyboard.press('Tab');
  expect(await focused() === 'screen', `Tab went to ${await focused()}`);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyS');
  await page.keyboard.up('Alt');
  await until(page, () => document.getElementById('toast-link').href.includes('#'), undefined, 3000);
  const { keys } = await pauseAndRead(page);
  expect(keys === '', `keys reached the program: '${keys}'`);
  await page.close();
});

check('a 600-keystroke session: its Share link is at most 2,000 characters and replays exactly', async () => {
  let state = 12345;
  const random = (n) => ((state = (state * 1103515245 + 12345) % 2147483648) % n);
  const letters = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789';
  let tick = 10;
  const words = ['@5 Enter'];
  for (let i = 0; i < 599; ++i) {
    tick += 5 + random(50);
    words.push(`@${tick} ${letters[random(letters.length)]}`);
  }
  const script = words.join(' ');
  const page = await open(`?seed=26&keys=${encodeURIComponent(script)}&play`);
  await unpace(page);
  await until(page, (t) => Number(document.documentElement.dataset.ticks) > t, tick + 10);
  const { url, keys } = await shared(page);
  expect(keys === script, 'the session is not the script replayed');
  expect(url.href.length <= 2000, `the link is ${url.href.length} characters`);
  await page.close();
  const replay = await open(`?ticks=${tick + 20}${url.hash}`);
  await unpace(replay);
  await ended(replay);
  const again = await shared(replay);
  expect(again.keys === script, 'the link replays other keys');
  const n = await differences(replay, nativeShot(26, script, tick + 20));
  expect(n === 0, `${n} pixels differ from the native run`);
  await replay.close();
});

check('a scripted run draws once, at its end; an endless address is refused, then starts normally', async () => {
  const count = (p) => p.evaluateOnNewDocument(() => {
    window.puts = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (this.canvas.id === 'screen') ++window.puts;  // the sharp fill's puts follow it
      return put.apply(this, args);
    };
  });
  const puts = (p) => p.evaluate(() => window.puts);
  const page = await open('?seed=2&keys=Enter&ticks=100000', undefined, count);
  await ended(page);
  expect(await puts(page) === 1, `drawn ${await puts(page)} times`);
  await page.close();
  for (const query of ['?keys=Enter', `?seed=3&keys=${encodeURIComponent('@5 Enter @90 H')}`]) {
    const endless = await open(query, undefined, count);
    await until(endless, () => document.documentElement.dataset.state !== 'running', undefined, 5000);
    expect(await state(endless) === 'error', `${query}: state ${await state(endless)}`);
    const text = await endless.evaluate(() => document.getElementById('notice-text').textContent);
    expect(/for ever/.test(text) && /ticks=/.test(text), `${query}: '${text}'`);
    expect(await puts(endless) === 0, `${query}: drawn ${await puts(endless)} times`);
    await endless.click('#normal');
    expect(await state(endless) === 'running' && !endless.url().includes('?'), 'no normal start');
    await endless.close();
  }
  const scripted = await open(`?seed=4&keys=${encodeURIComponent('Enter @50 Esc Y Y')}`);
  await ended(scripted);
  expect(await state(scripted) === 'ended' && await ticks(scripted) === 50, 'a quitting script was refused');
  await scripted.close();
});

check('from disk: moirelight.html runs and equals native; index.html says it needs a server', async () => {
  const dir = realpathSync(webDir);
  const keys = '@5 Enter @40 H @90 f';
  const page = await open(`file://${dir}/moirelight.html?seed=3&keys=${encodeURIComponent(keys)}&ticks=300`);
  await ended(page);
  const n = await differences(page, nativeShot(3, keys, 300));
  expect(n === 0, `${n} pixels differ`);
  expect(page.errors.length === 0, page.errors.join(' | '));
  await page.close();
  const live = await open(`file://${dir}/moirelight.html?seed=3`);
  await until(live, () => Number(document.documentElement.dataset.pickerMs) > 0);
  await live.keyboard.press('Enter');
  await until(live, () => document.documentElement.dataset.screen === 'pattern', undefined, 3000);
  expect(live.errors.length === 0, `interactive from disk: ${live.errors.join(' | ')}`);
  await live.close();
  const split = await open(`file://${dir}/index.html`);
  const text = await split.evaluate(() => document.getElementById('notice-text').textContent);
  expect(await state(split) === 'error' && /web server/.test(text) && /moirelight\.html/.test(text),
         `index.html from disk: '${text}'`);
  await split.close();
});

check('once its worker is in, the page reloads with no server and runs', async () => {
  const own = await serve(webDir);
  const page = await open(`http://127.0.0.1:${own.address().port}/index.html?seed=27`);
  await until(page, () => navigator.serviceWorker.controller !== null, undefined, 10000);
  await new Promise((resolve) => own.close(resolve));
  own.closeAllConnections?.();
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.state === 'running', { timeout: 10000 });
  await until(page, () => Number(document.documentElement.dataset.ticks) > 30);
  await page.close();
});

linkChecks({ check, expect, open, shared, phone,
             webDir: realpathSync(webDir) });
controlChecks({ check, expect, open, phone, tap, work });
sharpChecks({ check, expect, open, phone, work });

// ---- running them ----

// CHECKS=REGEX runs only the checks whose names match.
const only = process.env.CHECKS ? new RegExp(process.env.CHECKS) : null;
const chosen = checks.filter((c) => !only || only.test(c.name));
let failed = 0;
for (const { name, f } of chosen) {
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
console.log(failed ? `${failed} of ${chosen.length} browser checks failed` : `all ${chosen.length} browser checks passed`);
process.exit(failed ? 1 : 0);
