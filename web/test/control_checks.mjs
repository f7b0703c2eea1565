// The page's controls as people use them: pause and speed on screen and in
// a phone's strip, words instead of jargon, the keys panel, the picker by
// arrow keys, and the full screen button's label.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';

import { downloadsOf } from './browser.mjs';
import { filesIn, onScreen, paused, tickRate, ticks, ticksHold, ticksOn, until } from './waits.mjs';

export function controlChecks({ check, expect, open, phone, tap, work }) {
  const shownTexts = (page, selector) => page.$$eval(selector, (list) =>
    list.filter((e) => e.offsetParent).map((e) => e.innerText.trim()));

  check('a phone pauses, plays and changes speed from its strip, in words, each control once', async () => {
    const page = await open('?seed=30', phone(390, 844));
    await tap(page, '#strip [data-key="Enter"]');
    await until(page, () => document.documentElement.dataset.screen === 'pattern', undefined, 3000);
    const words = [...await shownTexts(page, '#controls button'), ...await shownTexts(page, '#strip button')];
    for (const jargon of ['PNG', 'GIF', 'Fill:', 'Esc', 'F1'])
      expect(!words.some((w) => w.includes(jargon)), `'${jargon}' in ${words.join(' | ')}`);
    expect(words.filter((w) => w === 'Patterns').length === 1, `buttons: ${words.join(' | ')}`);
    for (const want of ['Start', 'Options', 'Exit', 'Yes', 'Pause', 'Slower', 'Faster'])
      expect(words.includes(want), `no ${want} in ${words.join(' | ')}`);
    await tap(page, '#strip [data-pace="pause"]');
    expect(await paused(page), 'the title does not say paused');
    expect(await ticksHold(page, 18), 'Pause did not stop the ticks');
    expect(await page.$eval('#strip [data-pace="pause"]', (b) => b.textContent) === 'Play', 'no Play');
    await tap(page, '#strip [data-pace="pause"]');
    await tap(page, '#strip [data-pace="slower"]');
    await until(page, () => /Speed: \d+ ticks a second/.test(document.getElementById('toast-text').textContent));
    const slower = await tickRate(page, 30);
    expect(slower > 5 && slower < 58, `after Slower, ${slower.toFixed(1)} ticks a second`);
    // A keyboard plugged in: the key comes beside the action.
    await page.keyboard.press('Shift');
    const keyed = await shownTexts(page, '#strip button');
    expect(keyed.some((w) => /Exit\s*Esc/.test(w)), `with a keyboard: ${keyed.join(' | ')}`);
    expect(page.errors.length === 0, page.errors.join(' | '));
    await page.close();
  });

  check('the ? panel lists the program\'s keys, the page\'s and the browser\'s; Alt+K opens it, Esc closes it', async () => {
    const page = await open('?seed=31');
    await page.mouse.move(10, 10);
    await page.click('#keys');
    const text = await page.$eval('#keys-panel', (e) => (e.hidden ? '' : e.innerText));
    for (const want of ['Alt+P', 'Alt+S', 'Alt+Z', 'Alt+K', 'Ctrl+F11', 'Pause', 'F1', 'Esc', 'browser'])
      expect(text.includes(want), `the panel has no ${want}`);
    await page.keyboard.press('Escape');
    expect(await page.$eval('#keys-panel', (e) => e.hidden), 'Esc left the panel open');
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyK');
    await page.keyboard.up('Alt');
    expect(!await page.$eval('#keys-panel', (e) => e.hidden), 'Alt+K did not open the panel');
    await page.click('#keys-close');
    expect(await page.$eval('#keys-panel', (e) => e.hidden), 'Close left the panel open');
    await page.close();
  });

  check('the picker moves between tiles with the arrow keys, and Enter starts the pattern', async () => {
    const page = await open('?seed=32', { width: 1000, height: 700 });
    await until(page, () => document.documentElement.dataset.pickerMs !== undefined);
    await page.keyboard.press('Enter');
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyP');
    await page.keyboard.up('Alt');
    const focused = () => page.evaluate(() => {
      const e = document.activeElement, r = e.getBoundingClientRect();
      return { label: e.textContent, x: r.x + r.width / 2, y: r.y };
    });
    const first = await focused();
    await page.keyboard.press('ArrowRight');
    const right = await focused();
    expect(right.x > first.x && right.y === first.y, `ArrowRight: ${JSON.stringify([first, right])}`);
    await page.keyboard.press('ArrowDown');
    const down = await focused();
    expect(down.y > right.y && Math.abs(down.x - right.x) < 20, `ArrowDown: ${JSON.stringify([right, down])}`);
    await page.keyboard.press('ArrowUp');
    expect((await focused()).label === right.label, 'ArrowUp did not come back');
    await page.keyboard.press('Enter');
    await until(page, () => document.getElementById('picker').hidden);
    await page.close();
  });

  check('no picker thumbnail is near black; the picker hides what is behind it', async () => {
    const page = await open('?seed=34');
    await until(page, () => document.documentElement.dataset.pickerMs !== undefined);
    const found = await page.evaluate(() => {
      const dark = [];
      for (const b of document.querySelectorAll('#picker .keys button')) {
        const c = b.querySelector('canvas');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let lit = 0;
        for (let p = 0; p < d.length; p += 4) if (d[p] + d[p + 1] + d[p + 2] > 60) ++lit;
        if (lit / (d.length / 4) < 0.05) dark.push(b.textContent);
      }
      return { dark, background: getComputedStyle(document.getElementById('picker')).backgroundColor };
    });
    expect(found.dark.length === 0, `near black: ${found.dark.join(' ')}`);
    expect(found.background === 'rgb(0, 0, 0)', `the picker's background is ${found.background}`);
    await page.close();
  });

  check('Full screen says Exit full screen while the page is in full screen', async () => {
    const page = await open('?seed=33');
    await page.mouse.move(10, 10);
    await page.click('#fullscreen');
    await until(page, () => document.getElementById('fullscreen').textContent === 'Exit full screen',
                undefined, 3000);
    const shown = await page.$$eval('#controls [data-pace]', (list) => list.filter((b) => b.offsetParent).length);
    expect(shown === 3, `${shown} of pause, slower and faster shown in full screen`);
    await page.click('#fullscreen');
    await until(page, () => document.getElementById('fullscreen').textContent === 'Full screen',
                undefined, 3000);
    await page.close();
  });

  check('where less motion is asked for, the page asks first; the answer is kept', async () => {
    const less = (p) => p.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    const page = await open('?seed=35', undefined, less);
    await until(page, () => !document.getElementById('motion').hidden, undefined, 3000);
    const text = await page.$eval('#motion-text', (e) => e.textContent);
    expect(/flash/.test(text), `the question: '${text}'`);
    expect(await ticksHold(page, 18) && await ticks(page) === 0,
           `${await ticks(page)} ticks ran before the answer`);
    await page.click('#motion-slow');
    const rate = await tickRate(page, 15);
    expect(rate > 8 && rate < 22, `slowly: ${rate.toFixed(1)} ticks a second`);
    await page.reload();
    await until(page, () => Number(document.documentElement.dataset.ticks) > 3, undefined, 3000);
    expect(await page.$eval('#motion', (e) => e.hidden), 'asked again');
    expect(await page.evaluate(() => document.documentElement.dataset.rate) === '15', 'not slow again');
    await page.close();
  });

  check('pinch-zoom outside the picture; below 1x the sharp fill whatever was chosen', async () => {
    const integer = (p) => p.evaluateOnNewDocument(() => localStorage.setItem('moirelight.scaling', 'integer'));
    const page = await open('?seed=36', phone(320, 480, 2), integer);
    const found = await page.evaluate(() => ({
      body: getComputedStyle(document.body).touchAction,
      stage: getComputedStyle(document.getElementById('stage')).touchAction,
      scaling: document.documentElement.dataset.scaling,
    }));
    expect(found.body === 'pinch-zoom' && found.stage === 'none', JSON.stringify(found));
    expect(found.scaling === 'sharp', `at 320x480: ${found.scaling}`);
    await page.close();
  });

  check('Save picture offers the picture as shown: at 2x every pixel doubled', async () => {
    const page = await open('?seed=37', { width: 1400, height: 1000 });
    const downloads = await downloadsOf(page, work);
    await page.keyboard.press('Enter');
    await onScreen(page, 'pattern');
    await ticksOn(page, 18);
    await page.keyboard.press('Pause');
    await page.keyboard.press('PrintScreen');
    await until(page, () => /1280 × 960/.test(document.getElementById('toast-action').textContent));
    await page.click('#toast-action');
    const [file] = await filesIn(downloads, (f) => f.endsWith('-1280x960.png'));
    expect(file, `no 1280x960 PNG in ${readdirSync(downloads)}`);
    const url = `data:image/png;base64,${readFileSync(path.join(downloads, file)).toString('base64')}`;
    const bad = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const big = new OffscreenCanvas(1280, 960).getContext('2d');
      big.drawImage(image, 0, 0);
      const a = big.getImageData(0, 0, 1280, 960).data;
      const b = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
      let n = 0;
      for (let y = 0; y < 960; ++y)
        for (let x = 0; x < 1280; ++x) {
          const i = (y * 1280 + x) * 4, j = ((y >> 1) * 640 + (x >> 1)) * 4;
          if (a[i] !== b[j] || a[i + 1] !== b[j + 1] || a[i + 2] !== b[j + 2]) ++n;
        }
      return n;
    }, url);
    expect(bad === 0, `${bad} pixels are not their doubled screen pixel`);
    await page.close();
  });
}
