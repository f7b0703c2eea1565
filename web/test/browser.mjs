// Debian's chromium (or $CHROMIUM), headless, through puppeteer-core: no
// browser is downloaded, and nothing reaches the network.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch { /* not here */ }
    }
  }
  return '/usr/bin/chromium';
}

// The browser, with a profile of its own that goes when the browser does.
export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), 'moirelight-chromium-'));
  const args = [
    '--headless=new', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-gpu', '--disable-quic',
    // Pacing is checked: a hidden or unfocused test page must not be slowed.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox does not start as root; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args });
  // A new tab now and then meets the page's service worker going away
  // ("Session with given id not found"): the browser's race, not the page's.
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async () => {
    for (let i = 0; ; ++i) {
      try {
        return await newPage();
      } catch (error) {
        if (i === 2 || !String(error.message).includes('Session with given id not found')) throw error;
      }
    }
  };
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();  // the browser has exited
    rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  };
  return browser;
}

// For page.evaluateOnNewDocument: the page's browser has no WebGL 2, as
// where it is turned off or the machine has no driver for it.
export function withoutWebGl2() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
  };
}

// For page.evaluateOnNewDocument: the page's WebGL 2 says it is a GPU's,
// so that the page draws with it even on SwiftShader (as it would with a
// GPU: the same shader, only slower).
export function withGpuWebGl2() {
  const getParameter = WebGL2RenderingContext.prototype.getParameter;
  WebGL2RenderingContext.prototype.getParameter = function (name) {
    return name === 0x9246 || name === this.RENDERER ? 'A GPU' : getParameter.call(this, name);
  };  // 0x9246: WEBGL_debug_renderer_info's UNMASKED_RENDERER_WEBGL
}

// A directory of `parent`'s where the page's downloads go from now on.
export async function downloadsOf(page, parent) {
  const dir = mkdtempSync(path.join(parent, 'downloads-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  return dir;
}
