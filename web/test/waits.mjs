// Waits on what the page shows, never on the clock alone: a loaded machine
// (ctest -j, a two-core CI runner) slows the page, and a check that slept
// for a fixed time would then look at a run that had not got there yet.
// The page says where it stands on <html>: data-state, data-screen,
// data-ticks, data-status, and "paused" in its title.
import { readdirSync } from 'node:fs';

export const state = (page) => page.evaluate(() => document.documentElement.dataset.state);
export const ticks = (page) => page.evaluate(() => Number(document.documentElement.dataset.ticks));

// Resolves once f(arg) holds in the page; throws after `timeout` ms.
export const until = (page, f, arg, timeout = 20000) => page.waitForFunction(f, { timeout }, arg);

// Whether f(arg) comes to hold in the page within `timeout` ms, for a check
// that says what went wrong itself.
export async function within(page, f, arg, timeout = 3000) {
  try {
    await until(page, f, arg, timeout);
    return true;
  } catch (error) {
    if (error.name !== 'TimeoutError') throw error;
    return false;
  }
}

export const ended = (page) => until(page, () => document.documentElement.dataset.state !== 'running');

export const onScreen = (page, screen, timeout = 5000) =>
  until(page, (s) => document.documentElement.dataset.screen === s, screen, timeout);

// Until the run stands at tick `n` or later; the tick it stands at.
export async function ticksPast(page, n, timeout = 20000) {
  await until(page, (t) => Number(document.documentElement.dataset.ticks) >= t, n, timeout);
  return ticks(page);
}

// Until the run has gone `n` ticks further: the time a person takes
// between keys, counted in the program's own ticks.
export async function ticksOn(page, n, timeout = 20000) {
  return ticksPast(page, await ticks(page) + n, timeout);
}

// The rate the run goes at, in ticks a second, measured over the wall time
// its next `n` ticks take: here the passing time is what is measured.
export async function tickRate(page, n, timeout = 20000) {
  const t0 = await ticks(page), s0 = Date.now();
  const t1 = await ticksPast(page, t0 + n, timeout);
  return (t1 - t0) * 1000 / (Date.now() - s0);
}

// Until the page has drawn `n` more frames: a run that was not stopped
// would have gone on in them, however slowly the machine runs.
export const frames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

// Whether the run's tick stays where it is for `n` frames.
export async function ticksHold(page, n = 12) {
  const at = await ticks(page);
  await frames(page, n);
  return await ticks(page) === at;
}

// Until the title says the run is paused.
export const paused = (page, timeout = 5000) => within(page, () => /paused$/.test(document.title),
                                                       undefined, timeout);

// Polls `f` in this process until it gives something truthy, which it
// returns, or until `timeout` ms have gone, when it returns what f gave.
export async function poll(f, timeout = 5000, everyMs = 20) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const found = await f();
    if (found || Date.now() > deadline) return found;
    await new Promise((resolve) => setTimeout(resolve, everyMs));
  }
}

// The names of the files in `dir` that `test` takes, once there is one.
export const filesIn = (dir, test, timeout = 5000) =>
  poll(() => { const found = readdirSync(dir).filter(test); return found.length ? found : null; }, timeout)
    .then((found) => found || []);

// Scrolls `selector` into the middle of the view and waits until it stands
// still there (a smooth scroll moves it over a few frames).
export const scrolledTo = (page, selector) => page.$eval(selector, async (e) => {
  e.scrollIntoView({ block: 'center' });
  let last = null;
  for (let i = 0; i < 120; ++i) {
    await new Promise(requestAnimationFrame);
    const r = e.getBoundingClientRect();
    if (last && r.top === last.top && r.left === last.left) return;
    last = r;
  }
});
