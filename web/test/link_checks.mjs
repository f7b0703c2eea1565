// Links and replays as people meet them: damaged or crafted links, a link
// pasted into a tab that already runs, replays to skip or take over,
// scripts to cancel, and Share from a page opened from disk.
import { deflateRawSync } from 'node:zlib';

import { state, tickRate, ticks, ticksHold, ticksOn, until } from './waits.mjs';

// A share link's fragment made here as the page makes it: the seed, then
// for each key its ticks since the last and its character, as varints,
// deflated, in base64url.
function varints(values) {
  const out = [];
  for (let v of values) {
    while (v >= 0x80) {
      out.push((v % 0x80) | 0x80);
      v = Math.floor(v / 0x80);
    }
    out.push(v);
  }
  return out;
}
function linkBytes(seed, keys) {
  const out = varints([seed]);
  let tick = 0;
  for (const [at, ch] of keys) {
    out.push(...varints([at - tick]), ch);
    tick = at;
  }
  return Buffer.from(out);
}
export const fragment = (seed, keys) => `z${deflateRawSync(linkBytes(seed, keys)).toString('base64url')}`;

// A generator of its own, so a failure comes back on every run.
function randomFrom(seed) {
  let state = seed;
  return (n) => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return Math.floor((state / 2147483648) * n);
  };
}

// The notice shown, and whether it is the page's own words.
const noticeText = (page) => page.evaluate(() =>
  (document.getElementById('notice').hidden ? '' : document.getElementById('notice-text').textContent));
const raw = /Failed to execute|atob|RuntimeError|TypeError|undefined|null|\[object/;

export function linkChecks({ check, expect, open, shared, webDir, phone }) {
  // Goes to `hash` in the tab and waits for the page to have dealt with it.
  async function visit(page, hash, timeout = 3000) {
    const runs = await page.evaluate(() => Number(document.documentElement.dataset.runs || 0));
    const t0 = Date.now();
    await page.evaluate((h) => { location.hash = h; }, hash);
    await until(page, (n) => Number(document.documentElement.dataset.runs || 0) > n &&
                document.documentElement.dataset.state !== 'loading', runs, timeout);
    return Date.now() - t0;
  }

  check('crafted links each get the page\'s own notice, and the page takes the next link', async () => {
    const many = [];
    for (let i = 0; i < 250000; ++i) many.push([i * 5, 97 + (i % 26)]);
    const valid = fragment(9, [[5, 13], [40, 72], [90, 102], [150, 32], [301, 0], [301, 60], [999, 27]]);
    expect(valid.length > 24, `the link to cut is ${valid.length} characters`);
    const cases = [
      [fragment(1, many), /more than 172800 keys/],
      [fragment(1, [[5, 13], [4000000000, 97]]), /more than a day/],
      [valid.slice(0, 18), /damaged/],
      [`${valid.slice(0, -3)}A`, /damaged/],
      ['q1234', /not a moirelight share link/],
      [`z${Buffer.alloc(3000000).toString('base64url').slice(0, 99990)}`, /damaged|more than any/],
      [`z${deflateRawSync(Buffer.alloc(1 << 24)).toString('base64url')}`, /unpacks to more/],
      ['z%%%', /characters no share link has/],
    ];
    const page = await open('?seed=3');
    for (const [hash, want] of cases) {
      const ms = await visit(page, hash, 5000);
      const text = await noticeText(page);
      expect(await state(page) === 'error', `${hash.slice(0, 30)}: state ${await state(page)}`);
      expect(want.test(text) && !raw.test(text), `${hash.slice(0, 30)}: '${text}' (${ms} ms)`);
    }
    // The tab is not stuck: the next link replays.
    await visit(page, valid);
    expect(await state(page) === 'running', `after the bad links: ${await state(page)}`);
    expect(await page.evaluate(() => document.documentElement.dataset.seed) === '9', 'not the link\'s seed');
    expect(page.errors.length === 0, page.errors.join(' | '));
    await page.close();
  });

  check('200 random, cut and changed links: each a replay or a notice within 3 s, no page error', async () => {
    const random = randomFrom(34);
    const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
    const sessions = [];
    for (let s = 0; s < 5; ++s) {
      const keys = [];
      let tick = random(20);
      for (let i = 0, n = random(40); i < n; ++i) keys.push([tick += random(300), random(256)]);
      sessions.push(fragment(random(65536), keys));
    }
    const links = new Set();
    while (links.size < 200) {
      const base = sessions[random(sessions.length)];
      switch (links.size % 4) {
        case 0: {  // random bytes, deflated or raw
          const bytes = Buffer.from(Array.from({ length: 1 + random(60) }, () => random(256)));
          links.add(`${random(2) ? 'z' : 'r'}${bytes.toString('base64url')}`);
          break;
        }
        case 1: links.add(base.slice(0, 1 + random(base.length - 1))); break;  // cut short
        case 2: {  // a character changed
          const at = 1 + random(base.length - 1);
          links.add(base.slice(0, at) + alphabet[random(64)] + base.slice(at + 1));
          break;
        }
        default: {  // a bit of the deflated bytes flipped
          const bytes = Buffer.from(base.slice(1), 'base64url');
          bytes[random(bytes.length)] ^= 1 << random(8);
          links.add(`z${bytes.toString('base64url')}`);
        }
      }
    }
    const page = await open('?seed=5');
    let replays = 0, notices = 0, slowest = 0;
    for (const link of links) {
      slowest = Math.max(slowest, await visit(page, link));
      const s = await state(page), text = await noticeText(page);
      if (s === 'error') {
        ++notices;
        expect(/^This (link|address)/.test(text) && !raw.test(text), `#${link}: '${text}'`);
      } else {
        ++replays;
        expect(s === 'running' || s === 'ended', `#${link}: state ${s}`);
      }
    }
    expect(page.errors.length === 0, page.errors.join(' | '));
    expect(replays > 10 && notices > 10, `${replays} replays, ${notices} notices`);
    console.log(`      ${replays} replays, ${notices} notices, the slowest in ${slowest} ms`);
    await page.close();
  });

  check('a link pasted into a tab that runs starts its session; Skip to the end hands the keys over', async () => {
    const page = await open('?seed=3');
    await page.keyboard.press('Enter');
    await visit(page, fragment(41, [[5, 13], [60, 104], [20000, 70]]));
    expect(await page.evaluate(() => document.documentElement.dataset.seed) === '41', 'the old run goes on');
    await until(page, () => /^Replaying/.test(document.documentElement.dataset.status));
    await page.keyboard.press('KeyQ');  // during the replay: a hint, not a key
    await until(page, () => /Take over now/.test(document.getElementById('toast-text').textContent));
    await page.click('#skip');
    await until(page, () => !document.documentElement.dataset.status, undefined, 10000);
    const at = await ticks(page);
    expect(at >= 20000, `the keys came back at tick ${at}`);
    const rate = await tickRate(page, 30);
    expect(rate < 90, `after skipping, ${rate.toFixed(1)} ticks/s`);
    await page.keyboard.press('KeyK');
    await ticksOn(page, 12);
    const { keys } = await shared(page);
    expect(/^@5 Enter @60 h @20000 F @\d+ k$/.test(keys), `session '${keys}'`);
    await page.close();
  });

  check('Take over now: the replay\'s later keys are dropped and real keys go in at once', async () => {
    const page = await open(fragment(42, [[5, 13], [60, 104], [4000000, 70]]).replace(/^/, '#'));
    await until(page, () => Number(document.documentElement.dataset.ticks) > 70);
    await page.click('#take-over');
    expect(await page.evaluate(() => !document.documentElement.dataset.status), 'still replaying');
    await page.keyboard.press('KeyK');
    await ticksOn(page, 12);
    const { keys } = await shared(page);
    expect(/^@5 Enter @60 h @\d+ k$/.test(keys), `session '${keys}'`);
    await page.close();
  });

  check('a long scripted address shows its progress with Cancel; ticks beyond a day are refused', async () => {
    const page = await open('?seed=1&keys=Enter&ticks=5184000');
    await until(page, () => !document.getElementById('progress').hidden, undefined, 5000);
    const text = await page.$eval('#progress-text', (e) => e.textContent);
    expect(/of 5184000/.test(text), `progress '${text}'`);
    await page.click('#cancel');
    expect(await state(page) === 'error', `after Cancel: ${await state(page)}`);
    expect(await ticksHold(page, 18), 'the script goes on after Cancel');
    expect(/stopped at tick/.test(await noticeText(page)), await noticeText(page));
    await page.close();
    const endless = await open('?seed=1&keys=Enter&ticks=4294967295');
    const notice = await noticeText(endless);
    expect(await state(endless) === 'error' && /from 1 to 5184000 \(a day/.test(notice), notice);
    await endless.close();
  });

  check('Share from the page opened from disk says where the link works and offers the session file', async () => {
    const page = await open(`file://${webDir}/moirelight.html?seed=6`, phone(390, 844));
    await page.evaluate(() => document.getElementById('share').click());
    await until(page, () => !document.getElementById('toast').hidden);
    const text = await page.$eval('#toast-text', (e) => e.textContent);
    expect(/only on this computer/.test(text), `'${text}'`);
    const file = await page.$eval('#toast-action', (b) => (b.hidden ? '' : b.textContent));
    expect(/session file/.test(file), 'no session file offered');
    await page.close();
  });
}
