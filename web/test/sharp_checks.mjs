// The sharp fill as the page shows it: drawn by a GPU's WebGL 2 or by the
// engine into a canvas 2D, what reaches the screen must be the desktop's
// sharp fill pixel for pixel, after a run of presents that each redrew
// only what changed. The reference is the page's "Save it as shown",
// which the engine mixes whole with the desktop's own code.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';

import { downloadsOf, withGpuWebGl2, withoutWebGl2 } from './browser.mjs';
import { filesIn, frames, paused, until } from './waits.mjs';

export function sharpChecks({ check, expect, open, phone, work }) {
  // (A phone's viewport reloads about:blank first, which has no storage.)
  const choose = (scaling) => `location.protocol === 'about:' ||
      localStorage.setItem('moirelight.scaling', '${scaling}')`;
  const chooseSharp = choose('sharp');

  // The picture saved as shown, as a data URL, with its size.
  async function savedAsShown(page, downloads) {
    await page.keyboard.press('PrintScreen');
    await until(page, () => /as shown/.test(document.getElementById('toast-action').textContent));
    const label = await page.$eval('#toast-action', (b) => b.textContent);
    const [w, h] = label.match(/(\d+) × (\d+)/).slice(1).map(Number);
    await page.click('#toast-action');
    const [file] = await filesIn(downloads, (f) => f.endsWith(`-${w}x${h}.png`));
    expect(file, `no ${w}x${h} PNG in ${readdirSync(downloads)}`);
    return `data:image/png;base64,${readFileSync(path.join(downloads, file)).toString('base64')}`;
  }

  // How many of the picture's pixels on the screen differ from `saved`
  // (what the compositor shows, in device pixels), and the largest
  // difference of a channel.
  async function shownAgainst(page, shot, saved) {
    return page.evaluate(async (screenUrl, savedUrl) => {
      const pixels = async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const g = new OffscreenCanvas(image.width, image.height).getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height);
      };
      const screen = await pixels(screenUrl), want = await pixels(savedUrl);
      const ratio = window.devicePixelRatio;
      const shown = document.body.classList.contains('sharp') ? 'view' : 'screen';
      const r = document.getElementById(shown).getBoundingClientRect();
      const x0 = Math.round(r.left * ratio), y0 = Math.round(r.top * ratio);
      let differ = 0, most = 0;
      for (let y = 0; y < want.height; ++y)
        for (let x = 0; x < want.width; ++x) {
          const i = ((y0 + y) * screen.width + x0 + x) * 4, j = (y * want.width + x) * 4;
          let d = 0;
          for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(screen.data[i + c] - want.data[j + c]));
          if (d) ++differ;
          most = Math.max(most, d);
        }
      return { differ, most, size: `${want.width}x${want.height}` };
    }, shot, saved);
  }

  // A live run some 40 presents in (auto design changes a little of the
  // picture each tick), paused, then the screen against the saved picture.
  async function expectSavedShown(page, work, what) {
    const downloads = await downloadsOf(page, work);
    const at = Number(await page.evaluate(() => document.documentElement.dataset.ticks));
    await page.keyboard.press('Enter');
    await until(page, (t) => Number(document.documentElement.dataset.ticks) > t + 40, at);
    await page.keyboard.press('Pause');
    await paused(page);
    await frames(page, 3);  // the last picture reaches the screen
    const shot = `data:image/png;base64,${await page.screenshot({ encoding: 'base64' })}`;
    const found = await shownAgainst(page, shot, await savedAsShown(page, downloads));
    expect(found.differ === 0, `${what} at ${found.size}: ${found.differ} pixels differ from ` +
           'the picture saved as shown, by up to ' + found.most);
  }

  async function expectDesktopFill(page, work, drawer) {
    expect(await page.evaluate(() => document.documentElement.dataset.sharpDrawer) === drawer,
           `drawn by ${await page.evaluate(() => document.documentElement.dataset.sharpDrawer)}`);
    await expectSavedShown(page, work, `the sharp fill by ${drawer}`);
  }

  // Above 1x the picture is sized and placed on whole CSS pixels, which
  // chromium shows unresampled: at a ratio p/q in steps of p device pixels
  // (laptops at 1.25x, 1.5x, 1.75x; phones at 2.625x, tablets at 4/3x).
  const laptop = (width, height, deviceScaleFactor) => ({ width, height, deviceScaleFactor });
  const sizes = [
    ['1366x768', { width: 1366, height: 768 }],
    ['1920x1080', { width: 1920, height: 1080 }],
    ['320x480, below 1x', { width: 320, height: 480 }],
    ['390x844 at 3x', phone(390, 844, 3)],
    ['412x915 at 2x', phone(412, 915, 2)],
    ['1536x864 at 1.25x', laptop(1536, 864, 1.25)],
    ['1536x730 at 1.25x (a window)', laptop(1536, 730, 1.25)],
    ['1280x720 at 1.5x', laptop(1280, 720, 1.5)],
    ['1504x1003 at 1.5x', laptop(1504, 1003, 1.5)],
    ['1097x617 at 1.75x', laptop(1097, 617, 1.75)],
    ['412x915 at 2.625x', phone(412, 915, 2.625)],
    ['600x960 at 4/3x', phone(600, 960, 4 / 3)],  // which chromium holds as a float
  ];
  for (const [name, view] of sizes) {
    for (const [drawer, setUp] of [['2d', withoutWebGl2], ['webgl2', withGpuWebGl2]]) {
      check(`sharp fill at ${name} by ${drawer}: the screen shows the desktop's mix`, async () => {
        const page = await open('?seed=41', view, async (p) => {
          await p.evaluateOnNewDocument(setUp);
          await p.evaluateOnNewDocument(chooseSharp);
        });
        await expectDesktopFill(page, work, drawer);
        expect(page.errors.length === 0, page.errors.join(' | '));
        await page.close();
      });
    }
  }

  // Whole multiples repeat each pixel k times in device pixels; above 1x
  // only where 640k and 480k are whole CSS pixels (3x and 1.5x drop to a
  // multiple of 3 if one fits), on a corner that is whole pixels of both.
  const wholeSizes = [
    ['1024x768 at 2x', phone(1024, 768, 2), 2],
    ['1000x720 at 3x', laptop(1000, 720, 3), 3],
    ['1536x864 at 1.25x', laptop(1536, 864, 1.25), 2],
    ['1805x1203 at 1.25x', laptop(1805, 1203, 1.25), 3],
    ['1707x1067 at 1.5x', laptop(1707, 1067, 1.5), 3],
  ];
  for (const [name, view, k] of wholeSizes) {
    check(`whole multiples at ${name}: the screen shows every pixel ${k} times`, async () => {
      const page = await open('?seed=43', view, (p) => p.evaluateOnNewDocument(choose('integer')));
      const box = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
      const ratio = view.deviceScaleFactor;
      expect(box.width * ratio === 640 * k && box.height * ratio === 480 * k &&
             [box.left, box.top, box.left * ratio, box.top * ratio].every(Number.isInteger),
             `shown at ${JSON.stringify(box)}`);
      await expectSavedShown(page, work, 'whole multiples');
      expect(page.errors.length === 0, page.errors.join(' | '));
      await page.close();
    });
  }

  check('whole multiples at 867x640 at 3x, 4 made 3 for CSS pixels: unchosen, the fill is shown', async () => {
    const page = await open('?seed=44', { width: 867, height: 640, deviceScaleFactor: 3 }, (p) =>
      p.evaluateOnNewDocument(() => localStorage.removeItem('moirelight.scaling')));
    const scaling = await page.evaluate(() => document.documentElement.dataset.scaling);
    expect(scaling === 'sharp', `shown as ${scaling}`);
    await page.close();
  });

  check('sharp fill: a software WebGL is left for canvas 2D; a lost GPU context carries on in 2D', async () => {
    const software = await open('?seed=42', { width: 1366, height: 768 },
                                (p) => p.evaluateOnNewDocument(chooseSharp));
    const drawer = await software.evaluate(() => document.documentElement.dataset.sharpDrawer);
    expect(drawer === '2d', `SwiftShader's WebGL drew the sharp fill (${drawer})`);
    await software.close();
    const page = await open('?seed=42', { width: 1366, height: 768 }, async (p) => {
      await p.evaluateOnNewDocument(withGpuWebGl2);
      await p.evaluateOnNewDocument(chooseSharp);
    });
    await page.evaluate(() => document.getElementById('view').getContext('webgl2')
        .getExtension('WEBGL_lose_context').loseContext());
    await until(page, () => document.documentElement.dataset.sharpDrawer === '2d', undefined, 3000);
    await expectDesktopFill(page, work, '2d');
    expect(page.errors.length === 0, page.errors.join(' | '));
    await page.close();
  });
}
