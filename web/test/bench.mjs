// The page's figures beside the native program's, on the same machine in
// the same run (docs/benchmarks.md):
//   - headless ticks per second: the page's scripted mode in chromium
//     against `moirelight --headless` with the same seed, keys and ticks;
//   - the size of what a visitor downloads, gzipped;
//   - the CPU the browser takes for an interactive run at 60 ticks/s in
//     auto design mode, against the same browser showing a still page;
//   - on a 1366x768 laptop screen: the CPU with the sharp fill (WebGL 2,
//     and canvas 2D as where a browser has no WebGL 2) and with whole
//     multiples, beside a bare page that only puts a new 640x480 picture
//     into a canvas shown as large, 60 times a second;
//   - how long the engine takes to draw the picker's 117 thumbnails.
//
//   node test/bench.mjs BUILD_WEB_DIR NATIVE_MOIRELIGHT [REPEATS]
//   ROUNDS=N: rounds of the laptop's screen (default 8)
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';

import { serve } from './serve.mjs';
import { launch, withoutWebGl2 } from './browser.mjs';

const [webDir, native, repeatsArg] = process.argv.slice(2);
const repeats = Number(repeatsArg || 5);
const kTicks = 200000;
const keys = 'Enter';

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

function nativeRunMs() {
  const t0 = process.hrtime.bigint();
  execFileSync(native, ['--headless', '--seed', '1', '--keys', keys, '--ticks', String(kTicks)]);
  return Number(process.hrtime.bigint() - t0) / 1e6;
}

// CPU seconds (user + system) of every process of the browser.
function browserCpuSeconds(userDataDir) {
  let ticks = 0;
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(userDataDir)) continue;
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch { /* gone */ }
  }
  return ticks / 100;  // USER_HZ
}

const server = await serve(webDir);
const browser = await launch();
const userDataDir = browser.process().spawnargs.find((a) => a.startsWith('--user-data-dir=')).slice(16);
const base = `http://127.0.0.1:${server.address().port}/index.html`;

async function pageRunMs() {
  const page = await browser.newPage();
  await page.goto(`${base}?seed=1&keys=${keys}&ticks=${kTicks}`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ended', { timeout: 120000 });
  const ms = Number(await page.evaluate(() => document.documentElement.dataset.runMs));
  await page.close();
  return ms;
}

// Alternating runs, so both see the same machine.
const nativeMs = [], pageMs = [];
for (let i = 0; i < repeats; ++i) {
  nativeMs.push(nativeRunMs());
  pageMs.push(await pageRunMs());
}
const nativeRate = kTicks / (median(nativeMs) / 1000);
const pageRate = kTicks / (median(pageMs) / 1000);

async function cpuPerSecond(query, seconds) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 960 });
  await page.goto(`${base}${query}`);
  await page.waitForFunction(() => document.documentElement.dataset.state !== 'loading');
  if (query.includes('seed')) await page.keyboard.press('Enter');
  await new Promise((r) => setTimeout(r, 1000));
  const c0 = browserCpuSeconds(userDataDir), t0 = Date.now();
  const ticks0 = Number(await page.evaluate(() => document.documentElement.dataset.ticks || 0));
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const ticks1 = Number(await page.evaluate(() => document.documentElement.dataset.ticks || 0));
  const elapsed = (Date.now() - t0) / 1000;
  const cpu = (browserCpuSeconds(userDataDir) - c0) / elapsed;
  await page.close();
  return { cpuMs: cpu * 1000, rate: (ticks1 - ticks0) / elapsed };
}
const running = await cpuPerSecond('?seed=1', 10);
// The same page with the run ended at once: the picture stays, nothing ticks.
const still = await cpuPerSecond(`?seed=1&ticks=1`, 10);

// On a laptop's screen, the fill chosen beforehand (null: the page's own
// choice; 'sharp-2d': the sharp fill in a browser without WebGL 2), or the
// bare page. Every kind runs in a browser of its own, all at the same
// time, so that a load that comes and goes weighs on all alike (taking
// turns, the kinds' own figures moved by half from round to round); the
// browsers start in another order each round.
async function laptopPage(browser, scaling) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  if (scaling === 'bare') {
    await page.setContent(`<body style="margin:0;background:#000;overflow:hidden">
      <canvas width="640" height="480" style="position:absolute;left:171px;top:0;width:1024px;
        height:768px;image-rendering:pixelated"></canvas><script>
      const c = document.querySelector('canvas').getContext('2d');
      const image = new ImageData(640, 480);
      let n = 0;
      const frame = () => {
        const p = new Uint32Array(image.data.buffer);
        for (let i = 0; i < p.length; i += 7) p[i] = 0xff000000 | (n * 2654435761 + i) & 0xffffff;
        ++n;
        c.putImageData(image, 0, 0);
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);</script></body>`);
    return;
  }
  if (scaling === 'sharp-2d') await page.evaluateOnNewDocument(withoutWebGl2);
  await page.evaluateOnNewDocument((s) => localStorage.setItem('moirelight.scaling', s),
                                   scaling.replace('-2d', ''));
  await page.goto(`${base}?seed=1`);
  await page.waitForFunction(() => document.documentElement.dataset.pickerMs !== undefined);
  await page.keyboard.press('Enter');
}
async function laptopRound(kinds, round, seconds) {
  const browsers = new Array(kinds.length);
  for (let i = 0; i < kinds.length; ++i) {
    const at = (i + round) % kinds.length;
    browsers[at] = await launch();
  }
  const dirs = browsers.map((b) => b.process().spawnargs.find((a) => a.startsWith('--user-data-dir=')).slice(16));
  await Promise.all(kinds.map((kind, i) => laptopPage(browsers[i], kind)));
  await new Promise((r) => setTimeout(r, 1500));
  const c0 = dirs.map(browserCpuSeconds), t0 = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const c1 = dirs.map(browserCpuSeconds), elapsed = (Date.now() - t0) / 1000;
  await Promise.all(browsers.map((b) => b.close()));
  return kinds.map((_, i) => (c1[i] - c0[i]) / elapsed * 1000);
}
const laptop = { bare: [], sharp: [], 'sharp-2d': [], integer: [] };
const laptopLoad = [];
const rounds = Number(process.env.ROUNDS || 8);
for (let i = 0; i < rounds; ++i) {
  laptopLoad.push(Number(readFileSync('/proc/loadavg', 'utf8').split(' ')[0]));
  const cpu = await laptopRound(Object.keys(laptop), i, 8);
  Object.values(laptop).forEach((list, k) => list.push(cpu[k]));
}

async function pickerMs() {
  const page = await browser.newPage();
  await page.goto(`${base}?seed=1`);
  await page.waitForFunction(() => document.documentElement.dataset.pickerMs !== undefined,
                             { timeout: 30000 });
  const ms = Number(await page.evaluate(() => document.documentElement.dataset.pickerMs));
  await page.close();
  return ms;
}
const picker = [];
for (let i = 0; i < repeats; ++i) picker.push(await pickerMs());

const gz = (f) => gzipSync(readFileSync(path.join(webDir, f)), { level: 9 }).length;
const files = ['moirelight-engine.wasm', 'moirelight-engine.js', 'moirelight.js', 'composer.js',
               'sharp_gl.js', 'index.html'];

console.log(`headless, auto design, ${kTicks} ticks, median of ${repeats}:`);
console.log(`  native   ${Math.round(nativeRate)} ticks/s (${nativeMs.map((m) => m.toFixed(0)).join(', ')} ms)`);
console.log(`  page     ${Math.round(pageRate)} ticks/s (${pageMs.map((m) => m.toFixed(0)).join(', ')} ms)`);
console.log(`  page / native ${(pageRate / nativeRate).toFixed(2)}`);
console.log('download, gzip -9:');
for (const f of files) console.log(`  ${f.padEnd(24)} ${readFileSync(path.join(webDir, f)).length} bytes, ${gz(f)} gzipped`);
console.log(`  all                      ${files.reduce((n, f) => n + gz(f), 0)} gzipped`);
console.log('browser CPU, 1280x960 viewport, every chromium process:');
console.log(`  auto design at ${running.rate.toFixed(1)} ticks/s  ${running.cpuMs.toFixed(0)} ms CPU per second`);
console.log(`  still page                  ${still.cpuMs.toFixed(0)} ms CPU per second`);
console.log(`browser CPU, 1366x768 viewport, auto design, every chromium process (ms per second), ` +
            `${rounds} rounds side by side, load average ${Math.min(...laptopLoad)} - ${Math.max(...laptopLoad)}:`);
const range = (v) => `median ${median(v).toFixed(0)}, ${Math.min(...v).toFixed(0)} to ${Math.max(...v).toFixed(0)}`;
for (const [scaling, ms] of Object.entries(laptop))
  console.log(`  ${scaling.padEnd(8)} ${ms.map((m) => m.toFixed(0)).join(', ')} (${range(ms)})`);
for (const scaling of ['sharp', 'integer']) {
  const over = laptop[scaling].map((m, i) => m - laptop.bare[i]);
  console.log(`  ${scaling} minus bare, round by round: ${over.map((m) => m.toFixed(0)).join(', ')} (${range(over)})`);
}
console.log(`the picker's 117 thumbnails: ${picker.map((m) => m.toFixed(0)).join(', ')} ms ` +
            `(median ${median(picker).toFixed(0)})`);
const whole = 'moirelight.html';
console.log(`${whole}: ${readFileSync(path.join(webDir, whole)).length} bytes, ${gz(whole)} gzipped`);
await browser.close();
server.close();
