// The page around the engine: the canvas, the keyboard, touch, the clock
// and the controls. The run itself (keys at ticks, pacing, the PC
// keyboard) is the engine's C++; this script only carries events in and
// pictures out.
//
//   index.html                          an interactive run, seeded by the clock
//   index.html?seed=N                   the same, seeded with N
//   index.html?seed=N&keys=S&ticks=T    a scripted run, as --headless runs it
//   index.html?seed=N&keys=S&play       the keys replayed at their ticks, paced
//                                       (&ticks=T: stopping after tick T)
//   index.html#DATA                     a shared session replayed, paced
//                                       (?ticks=T#DATA: stopping after tick T)
//   &pattern=KEY%3DWORDS                with any of them, as --pattern: the key
//                                       starts WORDS (repeatable, a key each)
'use strict';

(() => {
  const root = document.documentElement;
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d');
  let view = $('view');
  // The sharp fill's drawer: a GPU's WebGL 2 where the browser has one
  // (sharp_gl.js), else the engine's own fill put into a canvas 2D; both
  // mix as the desktop does, at the size shown in device pixels.
  let glSharp = null;
  let viewContext = null;
  const stage = $('stage');
  const notice = $('notice');
  const noticeText = $('notice-text');
  const toast = $('toast');
  const status = $('status');
  const picker = $('picker');
  const recordButton = $('record');
  const kScriptedSliceMs = 50;  // the page stays responsive during a scripted run
  // A scripted address without a tick limit ends only when the program quits
  // or reads with no keys left; once its keys are all in, a run that goes
  // this many ticks more without doing either never will.
  const kEndlessTicks = 1000;
  const kThumbnailMoments = [150, 600, 1500];  // ticks after the key, the first lit enough
  const kThumbnailLit = 0.06;  // of the picture not near black
  const kThumbnailShrink = 4;  // the picker's pictures, a quarter of the frame each way
  const kLongestText = 300;      // characters of a notice taken from the address
  const kLongestLink = 100000;   // characters of a link's fragment
  const kScalingKey = 'moirelight.scaling';

  let engine = null;
  let api = null;
  // The numbers the engine's calls exchange (frame size, run modes, key
  // answers, modifier bits, screens), from the engine itself once loaded.
  let facts = null;
  let kWidth = 0, kHeight = 0;
  let Mode = null, Action = null, Screen = null;
  let screenNames = [];  // data-screen's words, by the engine's number
  let mode = null;
  let running = false;
  let lastFrameMs = 0;
  let refreshMs = 1000 / 60;
  let titleUntil = 0;
  let askedSeed = null;  // the seed the address asked for, kept by "Start again"
  let askedPatterns = '';  // and the patterns it binds
  let composer = null;  // the composer (composer.js), once the engine is in
  let touch = false;
  let sharp = false;
  let sharpSize = { w: 0, h: 0, s: 1 };  // the sharp picture: device pixels, the multiple
  let wholeNext = true;  // the canvas holds another run's picture: all rows go in
  let screenBehind = false;  // it has missed pictures of this run, shown once it catches up
  let sharpBehind = true;  // the sharp picture has missed frames: all rows go up

  function setState(state) { root.dataset.state = state; }

  function wrap() {
    const c = (name, ret, args) => engine.cwrap(name, ret, args);
    return {
      input: c('ml_input', 'number', ['number']),
      open: c('ml_open', 'number', ['number', 'number', 'number']),
      facts: c('ml_facts', 'string', []),
      message: c('ml_message', 'string', []),
      runScripted: c('ml_run_scripted', 'number', ['number']),
      advance: c('ml_advance', 'number', ['number']),
      keyDown: c('ml_key_down', 'number', ['string', 'number', 'number', 'number']),
      ticks: c('ml_ticks', 'number', []),
      seed: c('ml_seed', 'number', []),
      exited: c('ml_exited', 'number', []),
      screen: c('ml_screen', 'number', []),
      takesKeys: c('ml_takes_keys', 'number', []),
      togglePause: c('ml_toggle_pause', 'number', []),
      changeRate: c('ml_change_rate', 'number', ['number']),
      rate: c('ml_rate', 'number', []),
      setRate: c('ml_set_rate', null, ['number']),
      takeOver: c('ml_take_over', null, []),
      lastScriptTick: c('ml_last_script_tick', 'number', []),
      sessionFile: c('ml_session_file', 'string', []),
      paused: c('ml_paused', 'number', []),
      touchTexts: c('ml_touch_texts', null, ['number']),
      defaultRate: c('ml_default_rate', 'number', []),
      sessionScript: c('ml_session_script', 'string', []),
      sessionLink: c('ml_session_link', 'number', []),
      linkData: c('ml_link_data', 'number', []),
      parseLink: c('ml_parse_link', 'number', []),
      frame: c('ml_frame', 'number', ['number']),
      frameRgba: c('ml_frame_rgba', 'number', []),
      changedRows: c('ml_changed_rows', 'number', []),
      frameIndices: c('ml_frame_indices', 'number', []),
      palette: c('ml_palette', 'number', []),
      sharpRgba: c('ml_sharp_rgba', 'number', ['number', 'number']),
      sharpPresent: c('ml_sharp_present', 'number', ['number', 'number', 'number']),
      sharpPixels: c('ml_sharp_pixels', 'number', []),
      sharpRects: c('ml_sharp_rects', 'number', []),
      layout: c('ml_layout', 'number', ['number', 'number', 'number']),
      fittingScaling: c('ml_fitting_scaling', 'number', ['number', 'number']),
      sharpPrescale: c('ml_sharp_prescale', 'number', ['number', 'number']),
      patternCount: c('ml_pattern_count', 'number', []),
      patternKey: c('ml_pattern_key', 'number', ['number']),
      typePattern: c('ml_type_pattern', 'number', ['number']),
      thumbnail: c('ml_thumbnail', 'number', ['number', 'number', 'number']),
      recordStart: c('ml_record_start', 'number', ['number']),
      recording: c('ml_recording', 'number', []),
      recordStop: c('ml_record_stop', 'number', []),
      recordData: c('ml_record_data', 'number', []),
      patternsFromInput: c('ml_set_patterns', 'number', []),
      linkPatterns: c('ml_link_patterns', 'string', []),
    };
  }

  // ---- what the address asks for ----

  const shorten = (text) =>
    (text.length > kLongestText ? `${text.slice(0, kLongestText)}…` : text);

  // A failure in the page's own words; any other that meets an address is
  // worded by the page before it is shown.
  class PageError extends Error {}

  // A whole number from `min` to `max`, or an error in the page's words.
  function number(params, name, min, max, why = '') {
    const text = params.get(name);
    if (!/^[0-9]+$/.test(text) || Number(text) < min || Number(text) > max)
      throw new PageError(`${name} must be a number from ${min} to ${max}${why}, not '${shorten(text)}'.`);
    return Number(text);
  }

  // Bytes for the engine to read, put in its memory (a long script or link
  // would not fit on its stack); false when no script or link is that long.
  function putInput(bytes) {
    const pointer = api.input(bytes.length);  // null for none at all, too
    if (!bytes.length) return true;
    if (!pointer) return false;
    engine.HEAPU8.set(bytes, pointer);
    return true;
  }

  // The patterns the next run binds, as KEY=WORDS lines (through the
  // engine's input, as the keys go).
  function setPatterns(lines) {
    return putInput(new TextEncoder().encode(lines)) && api.patternsFromInput();
  }

  // The clock's seconds, as the program seeds itself.
  const clockSeed = () => Math.floor(Date.now() / 1000) & facts.seedMax;

  async function request() {
    const params = new URLSearchParams(location.search);
    const run = {
      seed: params.has('seed') ? number(params, 'seed', 0, facts.seedMax) : clockSeed(),
      keys: params.get('keys') || '',
      ticks: params.has('ticks') ?
        number(params, 'ticks', 1, facts.maxTicks, ` (a day at ${facts.rateHz} ticks a second)`) : 0,
      mode: Mode.Interactive,
      patterns: composer.addressPatterns(params),
    };
    if (params.has('seed')) askedSeed = run.seed;
    askedPatterns = run.patterns;
    if (location.hash.length > 1) {
      Object.assign(run, await readLink(location.hash.slice(1)), { mode: Mode.Replay });
      askedSeed = run.seed;
      askedPatterns = run.patterns;
    } else if (params.has('play')) {
      run.mode = Mode.Replay;
    } else if (params.has('keys') || params.has('ticks')) {
      run.mode = Mode.Scripted;
    }
    return run;
  }

  // ---- share links: the session's bytes, compressed, in base64url ----

  const kCompression = 'deflate-raw';
  const compresses = (() => {
    try {
      new CompressionStream(kCompression);
      new DecompressionStream(kCompression);
      return true;
    } catch {
      return false;
    }
  })();

  function base64url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // Any failure but the page's own while reading a link means the link was
  // damaged on the way.
  class LinkError extends PageError {}
  const kDamaged = 'This link is damaged: it was cut short or changed on the way here.';

  function unbase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text))
      throw new LinkError('This link is damaged: it has characters no share link has.');
    if (text.length % 4 === 1) throw new LinkError(kDamaged);  // no base64 ends so
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }

  async function pipe(bytes, transform, limit) {
    const reader = new Blob([bytes]).stream().pipeThrough(transform).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        reader.cancel();
        throw new LinkError('This link unpacks to more than any share link holds.');
      }
      parts.push(value);
    }
    const out = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      out.set(part, at);
      at += part.length;
    }
    return out;
  }

  // "z" and deflated bytes where the browser compresses, else "r" and the bytes.
  async function shareLink() {
    const size = api.sessionLink();
    if (size < 0) throw new LinkError(`No link can replay this session: ${api.message()}.`);
    const pointer = api.linkData();
    let bytes = engine.HEAPU8.slice(pointer, pointer + size);
    let kind = 'r';
    if (compresses) {
      bytes = await pipe(bytes, new CompressionStream(kCompression), Infinity);
      kind = 'z';
    }
    const url = new URL(location.href);
    url.search = '';
    url.hash = kind + base64url(bytes);
    return url.href;
  }

  async function readLink(fragment) {
    try {
      return await decodeLink(fragment);
    } catch (error) {
      if (error instanceof LinkError) throw error;
      throw new LinkError(kDamaged);
    }
  }

  async function decodeLink(fragment) {
    if (fragment.length > kLongestLink) throw new LinkError('This link is longer than any share link.');
    if (fragment[0] !== 'z' && fragment[0] !== 'r')
      throw new LinkError('This address is not a moirelight share link: its part after # is not one.');
    let bytes = unbase64url(fragment.slice(1));
    if (fragment[0] === 'z') {
      if (!compresses)
        throw new LinkError('This browser cannot unpack the link: it has no DecompressionStream.');
      bytes = await pipe(bytes, new DecompressionStream(kCompression), facts.maxLinkBytes);
    }
    if (bytes.length > facts.maxLinkBytes || !putInput(bytes))
      throw new LinkError('This link is longer than any share link.');
    const seed = api.parseLink();
    if (seed < 0) throw new LinkError(`This link cannot be replayed: ${api.message()}.`);
    return { seed, keys: api.message(), patterns: api.linkPatterns() };
  }

  // ---- the picture ----

  // Only the rows that changed go into the canvas (and up to the GPU).
  // While the sharp fill shows a moving picture the 640 x 480 canvas is
  // hidden and left behind; it catches up once the picture stands still.
  function draw(still = false) {
    if (api.frame(still ? 1 : 0)) {
      const [first, end] = new Int32Array(engine.HEAP32.buffer, api.changedRows(), 2);
      if (sharp) drawSharp(first, end);
      else sharpBehind = true;
      if (sharp && moving()) screenBehind = true;
      else drawScreen(first, end);
    }
    root.dataset.ticks = String(api.ticks());
    root.dataset.screen = screenNames[api.screen()];
  }
  const moving = () => running && mode !== Mode.Scripted && !api.paused();

  // Rows [first, end) of the picture into the 640 x 480 canvas, or all of
  // them where it has missed some; with none given, only what it missed.
  function drawScreen(first = 0, end = 0) {
    if (wholeNext || screenBehind) [first, end, wholeNext, screenBehind] = [0, kHeight, false, false];
    if (end <= first) return;
    context.putImageData(imageAt(api.frameRgba(), kWidth, kHeight), 0, 0, 0, first, kWidth, end - first);
  }

  // RGBA pixels in the engine's memory as an ImageData, the same one while
  // they stay where they are (memory that grows moves them).
  const images = new Map();
  function imageAt(pointer, w, h) {
    const image = images.get(pointer);
    if (image && image.data.buffer === engine.HEAPU8.buffer && image.width === w && image.height === h)
      return image;
    const made = new ImageData(new Uint8ClampedArray(engine.HEAPU8.buffer, pointer, w * h * 4), w, h);
    if (images.size >= 4) images.clear();  // pictures left behind by a resize
    images.set(pointer, made);
    return made;
  }

  // The sharp picture at its size. WebGL: frame rows [first, end) go up
  // and the GPU mixes it. Canvas 2D: the engine mixes what changed and the
  // rectangles it names go into the canvas.
  function drawSharp(first = 0, end = 0) {
    const { w, h, s } = sharpSize;
    if (glSharp) {
      if (sharpBehind) [first, end] = [0, kHeight];
      sharpBehind = false;
      const at = api.frameIndices();
      glSharp.draw(engine.HEAPU8.subarray(at, at + kWidth * kHeight), first, end, w, h, s);
      return;
    }
    const resized = view.width !== w || view.height !== h;
    if (resized) [view.width, view.height] = [w, h];
    const count = api.sharpPresent(w, h, resized || sharpBehind ? 1 : 0);
    sharpBehind = false;
    if (count <= 0) return;
    const image = imageAt(api.sharpPixels(), w, h);
    const rects = new Int32Array(engine.HEAP32.buffer, api.sharpRects(), 4 * count);
    for (let i = 0; i < 4 * count; i += 4)
      viewContext.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
  }

  // A GPU's WebGL 2 where there is one, on a canvas of its own in #view's
  // place; should the browser take its context away, a new canvas carries
  // on in canvas 2D.
  function chooseSharpDrawer() {
    const palette = new Uint8Array(engine.HEAPU8.buffer, api.palette(), 64).slice();
    const glView = view.cloneNode(false);
    glSharp = moirelightSharpGl(glView, kWidth, kHeight, palette, () => {
      glSharp = null;
      useCanvas2d(view.cloneNode(false));
      if (sharp) drawSharp();
    });
    if (glSharp) {
      replaceView(glView);
      root.dataset.sharpDrawer = 'webgl2';
    } else {
      useCanvas2d(view);
    }
  }
  function useCanvas2d(fresh) {
    replaceView(fresh);
    // Opaque, as every pixel of the picture is: puts need not premultiply,
    // and the compositor blends nothing under it.
    viewContext = view.getContext('2d', { alpha: false });
    sharpBehind = true;
    root.dataset.sharpDrawer = '2d';
  }
  function replaceView(fresh) {
    if (fresh !== view) view.replaceWith(fresh);
    view = fresh;
  }

  let scalingChoice = null;  // kept here too where storage is refused
  function chosenScaling() {
    try {
      return localStorage.getItem(kScalingKey) ?? scalingChoice;
    } catch {
      return scalingChoice;
    }
  }

  // The viewport as the person sees it, less what the touch controls take:
  // the program's keys below the picture in portrait and beside it in
  // landscape, the page's controls above it or on the other side.
  function pictureArea() {
    const vv = window.visualViewport;
    const width = vv ? vv.width : window.innerWidth, height = vv ? vv.height : window.innerHeight;
    const left = vv ? vv.offsetLeft : 0, top = vv ? vv.offsetTop : 0;
    const area = { x: left, y: top, w: width, h: height };
    const strip = $('strip'), controls = $('controls');
    for (const e of [strip, controls, toast, status]) e.removeAttribute('style');
    document.body.classList.toggle('portrait', touch && height > width);
    document.body.classList.toggle('landscape', touch && height <= width);
    if (!touch || document.body.classList.contains('scripted')) return area;
    if (height > width) {
      Object.assign(controls.style, { left: `${left + 8}px`, right: 'auto', top: `${top + 8}px`,
                                      width: `${width - 16}px`, justifyContent: 'center' });
      const above = controls.offsetHeight + 16;
      Object.assign(strip.style, { left: `${left}px`, width: `${width}px`, flexDirection: 'row' });
      const below = strip.offsetHeight;
      strip.style.top = `${top + height - below}px`;
      // Notices stand above the strip: its keys stay free to tap; what
      // runs (a replay, a recording) is said below the controls.
      Object.assign(toast.style, { top: `${top + height - below - 8}px`, bottom: 'auto',
                                   transform: 'translate(-50%, -100%)' });
      Object.assign(status.style, { top: `${top + above}px`, left: `${left + 8}px`,
                                    maxWidth: `${width - 16}px` });
      return { x: left, y: top + above, w: width, h: Math.max(1, height - above - below) };
    }
    // Two columns of keys beside the picture: a phone on its side is low.
    Object.assign(strip.style, { top: `${top}px`, height: `${height}px`, display: 'grid',
                                 gridTemplateColumns: 'auto auto' });
    Object.assign(controls.style, { top: `${top + 8}px`, left: `${left + 8}px`, right: 'auto',
                                    flexDirection: 'column', alignItems: 'stretch' });
    const right = strip.offsetWidth, leftSide = controls.offsetWidth + 16;
    strip.style.left = `${left + width - right}px`;
    Object.assign(status.style, { left: `${left + leftSide}px`,
                                  maxWidth: `${width - leftSide - right - 8}px` });
    return { x: left + leftSide, y: top, w: Math.max(1, width - leftSide - right), h: height };
  }

  // The fewest device pixels that are whole CSS pixels: at a ratio p/q,
  // p device pixels are q CSS pixels. Denominators up to 8 (2.625 is 21/8)
  // keep the picture within 8 CSS pixels of the size it would have; other
  // ratios (browser zoom at 110 %) go in single device pixels.
  function pixelStep(ratio) {
    for (let q = 1; q <= 8; ++q) {
      const p = Math.round(ratio * q);
      if (p > 0 && Math.abs(p / q - ratio) < 1e-6 * ratio) return { device: p, css: q };
    }
    return { device: 1, css: 1 / ratio };
  }

  // Whole multiples or the sharp fill, counted in device pixels so that
  // every emulated pixel covers whole ones; the desktop window's rule.
  // Chromium shows a canvas unresampled only when its box falls on whole
  // CSS pixels, so sizes and corners go in steps of pixelStep().
  function place() {
    if (!api) return;
    const step = pixelStep(window.devicePixelRatio || 1);
    const area = pictureArea();
    const down = (css) => Math.floor(css / step.css) * step.device;
    const up = (css) => Math.ceil(css / step.css) * step.device;
    const px = (device) => `${device / step.device * step.css}px`;
    const x0 = up(area.x), y0 = up(area.y);
    const w = down(area.x + area.w) - x0, h = down(area.y + area.h) - y0;
    // Smaller than the frame no whole multiple shows every row: the sharp
    // fill does, whatever was chosen.
    const chosen = w < kWidth || h < kHeight ? 'sharp' : chosenScaling();
    let scaling = chosen === 'sharp' ? 1 : chosen === 'integer' ? 0 : api.fittingScaling(w, h);
    let rect = pictureRect(w, h, scaling, step.device);
    // A multiple made smaller to fall on whole CSS pixels is at most 3/4 of
    // one that filled nine tenths: left to itself the page takes the fill.
    if (rect.smaller && chosen !== 'integer') rect = pictureRect(w, h, scaling = 1, step.device);
    Object.assign(stage.style, { left: px(x0), top: px(y0), width: px(w), height: px(h) });
    const box = { left: px(rect[0]), top: px(rect[1]), width: px(rect[2]), height: px(rect[3]) };
    Object.assign(canvas.style, box);
    Object.assign(view.style, box);
    sharp = scaling === 1;
    document.body.classList.toggle('sharp', sharp);
    $('fill').textContent = sharp ? 'Size: fill' : 'Size: pixel-exact';
    root.dataset.scaling = sharp ? 'sharp' : 'integer';
    sharpSize = { w: rect[2], h: rect[3], s: rect[4] };
    if (sharp) drawSharp();
    else if (screenBehind) drawScreen();
  }

  // Where the picture goes in w x h device pixels: x, y, width, height and
  // the multiple a sharp picture is smoothed down from. The sharp fill
  // takes its 4:3 in steps (any size will do); whole multiples drop to the
  // largest multiple whose size is whole steps, if one fits (`smaller`
  // says it is not the one that fitted), and are centred on a step.
  function pictureRect(w, h, scaling, step) {
    const layout = (w, h, scaling) =>
      new Int32Array(engine.HEAP32.buffer, api.layout(w, h, scaling), 5).slice();
    if (scaling === 1) {
      const rect = layout(Math.floor(w / step), Math.floor(h / step), 1).map((n) => n * step);
      rect[4] = api.sharpPrescale(rect[2], rect[3]);
      return rect;
    }
    const rect = layout(w, h, 0);
    const fitted = rect[2] / kWidth;
    const whole = (k) => !(k * kWidth % step || k * kHeight % step);
    let k = fitted;
    while (k > 1 && !whole(k)) --k;
    if (whole(k)) [rect[2], rect[3], rect[4]] = [k * kWidth, k * kHeight, k];
    rect.smaller = rect[4] < fitted;
    rect[0] = Math.floor((w - rect[2]) / 2 / step) * step;
    rect[1] = Math.floor((h - rect[3]) / 2 / step) * step;
    return rect;
  }

  function toggleScaling() {
    scalingChoice = sharp ? 'integer' : 'sharp';
    try {
      localStorage.setItem(kScalingKey, scalingChoice);
    } catch { /* kept for this visit only */ }
    place();
  }

  // ---- runs ----

  // The last tick a script names: after it no key can come.
  function lastScriptTick(keys) {
    let last = 0;
    for (const word of keys.split(/\s+/))
      if (/^@\d+$/.test(word)) last = Math.max(last, Number(word.slice(1)));
    return last;
  }

  // Each run has a number: the slices and frames of one that was left
  // (a new address, Start again) see that they are not the run's any more.
  let runId = 0;
  let frameRequest = 0;

  // The run going on ends where it is: nothing of it runs any more.
  function leaveRun() {
    ++runId;
    running = false;
    cancelAnimationFrame(frameRequest);
    pending = null;
    skip = null;
    if (api && api.recording()) toggleRecording();
  }

  function start(run) {
    leaveRun();
    mode = run.mode;
    wholeNext = sharpBehind = true;
    screenBehind = false;
    notice.hidden = true;
    $('progress').hidden = true;
    closePicker();
    document.body.classList.toggle('scripted', mode === Mode.Scripted);
    let limit = run.ticks;
    const endlessCheck = mode === Mode.Scripted && !limit;
    if (endlessCheck) limit = Math.min(facts.maxTicks, lastScriptTick(run.keys) + kEndlessTicks);
    setPatterns(composer.patternsFor(run, mode === Mode.Scripted));
    if (!putInput(new TextEncoder().encode(run.keys)))
      return fail('The keys in this address are longer than any session.');
    if (!api.open(run.seed, mode, limit)) {
      const reason = api.message().replace(/^moirelight: (--keys: )?/, '');
      return fail(`The keys in this address cannot be played: ${shorten(reason)}.`);
    }
    if (touch && mode !== Mode.Scripted) api.touchTexts(1);
    if (mode !== Mode.Scripted) askAboutMotion();
    showPause();
    root.dataset.rate = String(api.rate());
    root.dataset.seed = String(api.seed());
    root.dataset.ticks = '0';
    root.dataset.runs = String(Number(root.dataset.runs || 0) + 1);
    setState('running');
    running = true;
    place();
    showStatus();
    if (mode === Mode.Scripted) {
      scripted(runId, performance.now(), endlessCheck ? limit : 0, limit);
    } else {
      lastFrameMs = 0;
      frameRequest = requestAnimationFrame(paced);
      if (!thumbnails.length) {
        buildPicker();
        setTimeout(() => {
          makeIcons();
          renderThumbnails();
        }, 0);
      }
    }
  }

  function fail(message, { again = false } = {}) {
    leaveRun();
    setState('error');
    root.dataset.runs = String(Number(root.dataset.runs || 0) + 1);
    $('loading').hidden = true;
    $('progress').hidden = true;
    noticeText.textContent = message;
    $('again').hidden = !again;
    $('normal').hidden = again || !api;
    notice.hidden = false;
    const button = again ? $('again') : $('normal');
    if (!button.hidden) button.focus();
  }

  // Runs `f` as soon as the page has handled what is waiting: a message to
  // itself, which setTimeout's 4 ms clamp on repeated calls does not hold up.
  const channel = new MessageChannel();
  const soonTasks = [];
  channel.port1.onmessage = () => soonTasks.shift()();
  function soon(f) {
    soonTasks.push(f);
    channel.port2.postMessage(0);
  }

  // As fast as the page allows, in slices between which the page lives,
  // showing only how far it has got (of `limit` ticks at most), with a way
  // to stop: the picture comes when it ends. When it ends, data-run-ms
  // holds how long it took. A run that reaches `endless` (0: none) would
  // never have ended, and is refused.
  function scripted(id, startMs, endless, limit) {
    if (id !== runId) return;
    const more = api.runScripted(kScriptedSliceMs);
    root.dataset.ticks = String(api.ticks());
    const progress = $('progress');
    if (more) {
      const share = limit ? ` of ${limit} (${Math.floor(100 * api.ticks() / limit)} %)` : '';
      $('progress-text').textContent = `Running the script: tick ${api.ticks()}${share}`;
      if (progress.hidden) {
        progress.hidden = false;
        $('cancel').focus();
      }
      soon(() => scripted(id, startMs, endless, limit));
      return;
    }
    running = false;
    progress.hidden = true;
    if (endless && !api.exited() && api.ticks() >= endless) {
      context.clearRect(0, 0, kWidth, kHeight);
      return fail('This address would run for ever: its keys never quit the program. ' +
                  'Add &ticks=N to stop after tick N, or &play to watch it at its pace.');
    }
    draw(true);
    root.dataset.runMs = (performance.now() - startMs).toFixed(1);
    setState('ended');
  }

  // Once per display refresh: the ticks that are due, then the picture.
  function paced(nowMs) {
    if (!running) return;
    if (lastFrameMs) refreshMs = 0.9 * refreshMs + 0.1 * Math.min(100, nowMs - lastFrameMs);
    lastFrameMs = nowMs;
    pickStep();
    // Skipping, most of each frame goes to ticks: the picture still comes.
    const more = api.advance(skip ? kSkipSliceMs : refreshMs / 2);
    if (skip && api.takesKeys()) endSkip();
    draw();
    if (titleUntil && nowMs > titleUntil) showTitle('');
    showStatus();
    if (!more) return ended();
    frameRequest = requestAnimationFrame(paced);
  }

  // ---- replays: watch, skip to the end, or take over ----

  const kSkipSliceMs = 30;
  let skip = null;  // { rate }: the pace to go back to once the keys are used up

  function skipToEnd() {
    if (!running || mode !== Mode.Replay || api.takesKeys() || skip) return;
    skip = { rate: api.rate() };
    api.setRate(0);
    showStatus();
  }

  function endSkip() {
    api.setRate(skip.rate);
    skip = null;
    say('The replay is over: your keys go to the program now.');
  }

  // A key pressed during a replay goes nowhere: say how to play.
  function replayHint() {
    if (performance.now() - (replayHint.shownMs || -1e9) < 5000) return;
    replayHint.shownMs = performance.now();
    say('This is a replay: your keys go in once it is done. ' +
        'Skip to the end, or Take over now to play from here.');
  }

  function takeOver() {
    if (!running || mode !== Mode.Replay || api.takesKeys()) return;
    if (skip) {
      api.setRate(skip.rate);
      skip = null;
    }
    api.takeOver();
    showStatus();
    say(`You have taken over at tick ${api.ticks()}: your keys go to the program now.`);
    canvas.focus();
  }

  // The program quit (a tab cannot close, so it says so) or the run
  // reached its tick limit (the picture stays).
  function ended() {
    running = false;
    if (screenBehind) drawScreen();
    if (api.recording()) toggleRecording();
    setState('ended');
    showStatus();
    if (!api.exited()) return;
    noticeText.textContent = 'moirelight has ended.';
    $('again').hidden = false;
    $('normal').hidden = true;
    notice.hidden = false;
    $('again').focus();
  }

  function startAgain() {
    start({ seed: askedSeed ?? clockSeed(), keys: '', ticks: 0, mode: Mode.Interactive,
            patterns: askedPatterns });
    canvas.focus();
  }

  // The address as it is now: on loading, and whenever a new link is put
  // into the address bar of a tab that shows the page (only its part after
  // # changes). The last address asked for wins.
  let addressId = 0;
  async function openAddress() {
    const id = ++addressId;
    leaveRun();
    setState('loading');
    let run;
    try {
      run = await request();
    } catch (error) {
      if (id !== addressId) return;
      place();
      return fail(error instanceof PageError ? error.message : kDamaged);
    }
    if (id === addressId) start(run);
  }

  function cancelScript() {
    if (mode !== Mode.Scripted || !running) return;
    leaveRun();
    draw(true);
    fail(`The script was stopped at tick ${api.ticks()}: the picture is where it had got to.`);
  }

  function startNormally() {
    history.replaceState(null, '', location.pathname);
    askedSeed = null;
    askedPatterns = '';
    startAgain();
  }

  function showTitle(extra, ms = 0) {
    document.title = extra ? `moirelight - ${extra}` : 'moirelight';
    titleUntil = ms ? performance.now() + ms : 0;
  }

  // What runs besides the picture: a recording (how long, and a way to
  // stop it) or a replay (how far, and ways to leave it).
  let statusText = '';
  function showStatus() {
    let text = '';
    if (running && api.recording()) {
      const s = Math.floor((performance.now() - recordStartMs) / 1000);
      text = `Recording a GIF ${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
    } else if (running && mode === Mode.Replay && !api.takesKeys()) {
      const last = api.lastScriptTick();
      text = skip ? `Skipping to the end of the replay: tick ${api.ticks()} of ${last}` :
        'Replaying a shared session';
    }
    if (text === statusText) return;
    // Only the words change while the same buttons stay: no button goes
    // from under a finger.
    const kind = (t) => t.split(':')[0].replace(/[0-9:]+$/, '');
    const sameKind = kind(text) === kind(statusText) && status.firstChild;
    statusText = text;
    status.hidden = !text;
    root.dataset.status = text;
    if (sameKind) {
      status.querySelector('.words').textContent = text;
      return;
    }
    status.replaceChildren();
    if (!text) return;
    const words = document.createElement('span');
    words.className = 'words';
    words.textContent = text;
    const button = (id, label, f) => {
      const b = document.createElement('button');
      b.id = id;
      b.textContent = label;
      b.addEventListener('click', () => {
        f();
        canvas.focus();
      });
      return b;
    };
    if (api.recording()) {
      const dot = document.createElement('span');
      dot.className = 'dot';
      dot.textContent = '●';
      status.append(dot, words, button('record-stop', 'Stop', toggleRecording));
    } else {
      status.append(words);
      if (!skip) status.append(button('skip', 'Skip to the end', skipToEnd));
      status.append(button('take-over', 'Take over now', takeOver));
    }
  }

  // ---- the keyboard ----

  function modifiers(e) {
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    const mod = facts.mod;
    return (e.shiftKey ? mod.shift : 0) | (e.ctrlKey && !altGr ? mod.ctrl : 0) |
        (e.altKey && !altGr ? mod.alt : 0) |
        (e.getModifierState && e.getModifierState('NumLock') ? mod.numLock : 0);
  }

  // The one character a key types, or 0.
  function character(e) {
    const chars = Array.from(e.key);
    return chars.length === 1 ? chars[0].codePointAt(0) : 0;
  }

  let printScreenDown = false;

  // The page's own keys, with Alt: no browser shortcut and no program key.
  const pageKeys = { KeyP: () => openPicker(), KeyS: () => share(), KeyZ: () => toggleScaling(),
                     KeyC: () => composer.open(), KeyK: () => openKeys() };

  function onPicture() {
    const focused = document.activeElement;
    return !focused || focused === canvas || focused === document.body;
  }

  function keyDown(e) {
    document.body.classList.add('keyboard');  // the buttons name their keys from now
    if (e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey && pageKeys[e.code] && api && running) {
      e.preventDefault();
      pageKeys[e.code]();
      return;
    }
    if (!keysPanel.hidden) {
      if (e.code === 'Escape') closeKeys();
      return;
    }
    if (!picker.hidden) {
      if (e.code === 'Escape') closePicker();
      else if (e.code.startsWith('Arrow')) movePickerFocus(e);
      return;
    }
    if (composer.isOpen()) {  // its keys are its own
      if (e.code === 'Escape') composer.close();
      return;
    }
    if (!running || mode === Mode.Scripted || e.isComposing || e.metaKey || !onPicture()) return;
    // Shift+Tab is how focus leaves the picture (Tab is the program's).
    if (e.code === 'Tab' && e.shiftKey && !e.ctrlKey && !e.altKey) return showControls();
    if (e.code === 'PrintScreen') printScreenDown = true;
    const ch = character(e);
    const answer = api.keyDown(e.code, ch, ch, modifiers(e));
    const action = answer & facts.actionBits;
    if (action !== Action.None || (answer & facts.forProgram)) e.preventDefault();
    if (action !== Action.None && !e.repeat) host(action);
    else if ((answer & facts.forProgram) && mode === Mode.Replay && !api.takesKeys()) replayHint();
  }

  // Some systems keep Print Screen's key-down for themselves and let the
  // page see only the key going up.
  function keyUp(e) {
    if (e.code !== 'PrintScreen' || !running || mode === Mode.Scripted) return;
    if (!printScreenDown) screenshot();
    printScreenDown = false;
  }

  function host(action) {
    switch (action) {
      case Action.Fullscreen: toggleFullscreen(); break;
      case Action.Pause: togglePause(); break;
      case Action.Screenshot: screenshot(); break;
      case Action.Slower:
      case Action.Faster: changeRate(action === Action.Faster); break;
      case Action.DefaultRate: changeRate(null); break;
      case Action.Record: toggleRecording(); break;
      case Action.Scaling: toggleScaling(); break;
    }
  }

  // ---- pause and speed, from the keys and the buttons alike ----

  // Where the system asks for less motion, a run starts paused and asks
  // first; the answer is kept. Slowly is a quarter of the program's pace.
  const kMotionKey = 'moirelight.motion';
  const kSlowRateHz = 15;
  let motionChoice = null;  // kept here too where storage is refused
  function askAboutMotion() {
    $('motion').hidden = true;
    if (!matchMedia('(prefers-reduced-motion: reduce)').matches) return;
    let choice = motionChoice;
    try {
      choice = localStorage.getItem(kMotionKey) ?? choice;
    } catch { /* this visit's answer only */ }
    if (choice === 'slow') return api.setRate(kSlowRateHz);
    if (choice === 'full') return;
    api.togglePause();
    $('motion').hidden = false;
    $('motion-slow').focus();
  }

  function answerMotion(choice) {
    motionChoice = choice;
    try {
      localStorage.setItem(kMotionKey, choice);
    } catch { /* kept for this visit only */ }
    $('motion').hidden = true;
    if (!running) return;
    if (choice === 'slow') api.setRate(kSlowRateHz);
    if (api.paused()) api.togglePause();
    root.dataset.rate = String(api.rate());
    showPause();
    canvas.focus();
  }

  function showPause() {
    const paused = running && api.paused();
    for (const b of document.querySelectorAll('[data-pace="pause"]')) {
      b.textContent = paused ? 'Play' : 'Pause';
      b.setAttribute('aria-pressed', String(paused));
    }
    showTitle(paused ? 'paused' : '');
  }

  function togglePause() {
    if (!running || mode === Mode.Scripted) return;
    api.togglePause();
    if (screenBehind) drawScreen();
    showPause();
  }

  // Slower (false), faster (true) or back to the program's own rate (null).
  function changeRate(faster) {
    if (!running || mode === Mode.Scripted) return;
    const rate = faster === null ? api.defaultRate() : api.changeRate(faster ? 1 : 0);
    root.dataset.rate = String(rate);
    const words = rate > 0 ? `${rate} ticks a second` : 'as fast as it goes';
    showTitle(words, 2000);
    say(`Speed: ${words}${rate === facts.rateHz ? ' (the program\'s own)' : ''}`);
  }

  const pace = { pause: togglePause, slower: () => changeRate(false), faster: () => changeRate(true) };

  // A key of the touch strip, as its key on a keyboard would go down.
  function pressKey(code) {
    if (!running || mode === Mode.Scripted) return;
    const ch = code === 'KeyY' ? 'y'.codePointAt(0) : 0;
    api.keyDown(code, ch, ch, 0);
  }

  // ---- the pattern picker ----

  const kExtendedNames = {
    60: 'F2', 61: 'F3', 62: 'F4', 63: 'F5', 64: 'F6', 65: 'F7', 66: 'F8', 67: 'F9', 68: 'F10',
    133: 'F11', 134: 'F12', 71: 'Home', 72: '↑', 73: 'PgUp', 75: '←', 77: '→', 79: 'End',
    80: '↓', 81: 'PgDn', 82: 'Ins', 83: 'Del',
  };

  function patternLabel(key) {
    const code = key & ~facts.extendedKey;
    if (key & facts.extendedKey) return kExtendedNames[code] || `#${code}`;
    if (code === 13) return 'Enter';
    if (code === 32) return 'Space';
    return String.fromCharCode(code);
  }

  function patternGroup(key) {
    const code = key & ~facts.extendedKey;
    if (key & facts.extendedKey) return code >= 71 && code <= 83 ? 'Cursor and editing keys' : 'Function keys';
    const c = String.fromCharCode(code);
    if (/[a-z]/.test(c)) return 'Letters';
    if (/[A-Z]/.test(c)) return 'Shift and a letter';
    if (/[0-9]/.test(c)) return 'Digits';
    if (code === 13 || code === 32) return 'Enter and Space';
    return 'Symbols';
  }

  const kGroups = ['Letters', 'Shift and a letter', 'Digits', 'Symbols', 'Function keys',
                   'Cursor and editing keys', 'Enter and Space'];
  const thumbnails = [];

  // Short labels first, then by code.
  function keyOrder(ka, kb) {
    const la = patternLabel(ka), lb = patternLabel(kb);
    return la.length - lb.length || (ka & ~facts.extendedKey) - (kb & ~facts.extendedKey);
  }

  // The patterns of one's own, kept by the composer, head the picker.
  function yoursChanged() {
    const shown = composer.fillYours($('picker-yours'));
    $('picker-yours-heading').hidden = !shown;
  }

  function buildPicker() {
    const lists = new Map();
    const groups = $('picker-groups');
    for (const name of kGroups) {
      const heading = document.createElement('h2');
      heading.textContent = name;
      const list = document.createElement('div');
      list.className = 'keys';
      groups.append(heading, list);
      lists.set(name, list);
    }
    yoursChanged();
    const count = api.patternCount();
    const order = [...Array(count).keys()].sort((a, b) => keyOrder(api.patternKey(a), api.patternKey(b)));
    for (const index of order) {
      const key = api.patternKey(index);
      const button = document.createElement('button');
      const label = patternLabel(key);
      button.title = `Start the pattern of the key ${label}`;
      button.dataset.pattern = String(index);
      const thumb = document.createElement('canvas');
      thumb.width = kWidth / kThumbnailShrink;
      thumb.height = kHeight / kThumbnailShrink;
      button.append(thumb, label);
      button.addEventListener('click', () => pick(index));
      lists.get(patternGroup(key)).append(button);
      thumbnails[index] = thumb;
    }
  }

  // Every pattern drawn by the engine in scripted runs of its own, a few at
  // a time so the visible run keeps its pace; data-picker-ms says how long
  // the drawing itself took.
  function renderThumbnails(from = 0, spentMs = 0) {
    const t0 = performance.now();
    let i = from;
    for (; i < thumbnails.length && performance.now() - t0 < 8; ++i) {
      const { width, height } = thumbnails[i];
      // A pattern that is still almost all black then (one that draws in
      // black, or starts small) is shown at a later moment.
      let pixels = null;
      for (const at of kThumbnailMoments) {
        const pointer = api.thumbnail(i, at, kThumbnailShrink);
        if (!pointer) break;
        pixels = new Uint8ClampedArray(engine.HEAPU8.buffer, pointer, width * height * 4).slice();
        if (litShare(pixels) >= kThumbnailLit) break;
      }
      if (pixels) thumbnails[i].getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    }
    spentMs += performance.now() - t0;
    if (i < thumbnails.length) setTimeout(() => renderThumbnails(i, spentMs), 0);
    else root.dataset.pickerMs = spentMs.toFixed(1);
  }

  // The share of an RGBA picture's pixels that are not near black.
  function litShare(pixels) {
    let lit = 0;
    for (let p = 0; p < pixels.length; p += 4)
      if (pixels[p] + pixels[p + 1] + pixels[p + 2] > 60) ++lit;
    return lit / (pixels.length / 4);
  }

  function openPicker() {
    if (!running || mode === Mode.Scripted) return;
    picker.hidden = false;
    const first = picker.querySelector('.keys button');
    if (first) first.focus();
  }

  function closePicker() {
    if (picker.hidden) return;
    picker.hidden = true;
    canvas.focus();
  }

  // Arrow keys go from tile to tile: left and right in reading order, up
  // and down to the nearest tile of the row above or below.
  function movePickerFocus(e) {
    const tiles = [...picker.querySelectorAll('.keys button')];
    const at = tiles.indexOf(document.activeElement);
    if (at < 0) return;
    e.preventDefault();
    let next = at;
    if (e.code === 'ArrowLeft') next = Math.max(0, at - 1);
    else if (e.code === 'ArrowRight') next = Math.min(tiles.length - 1, at + 1);
    else {
      const down = e.code === 'ArrowDown';
      const box = (t) => t.getBoundingClientRect();
      const here = box(tiles[at]);
      const rows = tiles.map(box).map((r, i) => ({ i, r }))
        .filter(({ r }) => (down ? r.top > here.bottom - 2 : r.bottom < here.top + 2));
      if (rows.length) {
        const nearestRow = down ? Math.min(...rows.map(({ r }) => r.top)) :
          Math.max(...rows.map(({ r }) => r.top));
        const row = rows.filter(({ r }) => Math.abs(r.top - nearestRow) < 2);
        const centre = (r) => r.left + r.width / 2;
        next = row.reduce((a, b) => (Math.abs(centre(b.r) - centre(here)) <
                                     Math.abs(centre(a.r) - centre(here)) ? b : a)).i;
      }
    }
    tiles[next].focus();
    tiles[next].scrollIntoView({ block: 'nearest' });
  }

  // ---- the keys panel ----

  const keysPanel = $('keys-panel');
  function openKeys() {
    closePicker();
    keysPanel.hidden = false;
    $('keys-close').focus();
  }
  function closeKeys() {
    if (keysPanel.hidden) return;
    keysPanel.hidden = true;
    canvas.focus();
  }

  // A pattern starts as its key starts it, through the keyboard buffer, so
  // a share link replays it. Screens where a pattern key does nothing are
  // left with Enter first, as a person would. `words`: the key starts
  // them instead of its row (null: its row), from now on; a key the run
  // has typed with another meaning needs a run of its own for that, since
  // a link binds a key for a whole run. `then` follows the key.
  let pending = null;
  function pick(index, words = null, then = null) {
    closePicker();
    if (!running || mode === Mode.Scripted) return;
    if (!api.takesKeys()) return replayHint();
    if (!composer.bind(index, words)) {
      start({ seed: clockSeed(), keys: '', ticks: 0, mode: Mode.Interactive,
              patterns: composer.newPatterns(), exact: true });
      say('A new session: this one had played that key with another pattern.');
    }
    pending = { index, enters: 0, tick: -1, then };
    pickStep();
  }

  // One more Enter only once the last has had its effect (a tick has gone
  // by since): a paused run is not handed a row of them.
  function pickStep() {
    if (!pending) return;
    const screen = api.screen();
    if (screen === Screen.Pattern) {
      api.typePattern(pending.index);
      const { then } = pending;
      pending = null;
      if (then) then();
    } else if (screen !== Screen.Start && api.ticks() > pending.tick) {
      if (pending.enters === 4) {
        pending = null;  // a screen that Enter does not leave
        return;
      }
      pressKey('Enter');
      pending.enters += 1;
      pending.tick = api.ticks();
    }
  }

  // ---- the controls ----

  function stamp() {
    const d = new Date(), two = (n) => String(n).padStart(2, '0');
    return `moirelight-${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-` +
        `${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // A short notice; `link` is shown on request, `action` ({ label, f })
  // is a button that does one more thing.
  let toastAction = null;
  function say(text, link = '', action = null) {
    $('toast-text').textContent = text;
    const shown = $('toast-link'), show = $('toast-show');
    shown.hidden = true;
    toastAction = action;
    $('toast-action').hidden = !action;
    if (action) $('toast-action').textContent = action.label;
    show.hidden = !link;
    if (link) {
      shown.href = link;
      shown.textContent = link;
    } else {
      shown.removeAttribute('href');
    }
    toast.hidden = false;
    clearTimeout(say.timer);
    say.timer = setTimeout(() => { toast.hidden = true; }, 8000);
  }

  // The canvas holds the palette's exact colours, so its PNG is the screen.
  // The picture at the size it is shown is offered after it: whole
  // multiples repeat every pixel, the sharp fill is mixed as the desktop
  // (and the page's WebGL) mixes it.
  function screenshot() {
    const name = stamp();
    if (screenBehind) drawScreen();
    canvas.toBlob((blob) => download(blob, `${name}.png`), 'image/png');
    const ratio = window.devicePixelRatio || 1;
    const w = Math.round(parseFloat(canvas.style.width) * ratio);
    const h = Math.round(parseFloat(canvas.style.height) * ratio);
    if (!(w > 0 && h > 0) || (w === kWidth && h === kHeight))
      return say(`Saved the picture, ${kWidth} × ${kHeight}.`);
    const shown = () => {
      const out = document.createElement('canvas');
      out.width = w;
      out.height = h;
      const g = out.getContext('2d');
      const pointer = sharp ? api.sharpRgba(w, h) : 0;
      if (pointer) {
        g.putImageData(new ImageData(new Uint8ClampedArray(engine.HEAPU8.buffer, pointer, w * h * 4),
                                     w, h), 0, 0);
      } else {
        g.imageSmoothingEnabled = false;
        g.drawImage(canvas, 0, 0, w, h);
      }
      out.toBlob((blob) => download(blob, `${name}-${w}x${h}.png`), 'image/png');
    };
    say(`Saved the picture, ${kWidth} × ${kHeight}.`, '',
        { label: `Save it as shown, ${w} × ${h}`, f: shown });
  }

  let recordStartMs = 0;
  function toggleRecording() {
    if (api.recording()) {
      const size = api.recordStop();
      const pointer = api.recordData();
      download(new Blob([engine.HEAPU8.slice(pointer, pointer + size)], { type: 'image/gif' }),
               `${stamp()}.gif`);
    } else if (api.recordStart(30)) {
      recordStartMs = performance.now();
    } else {
      say('This build records no GIFs.');
    }
    recordButton.classList.toggle('on', !!api.recording());
    recordButton.textContent = api.recording() ? 'Stop recording' : 'Record';
    showStatus();
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (root.requestFullscreen) root.requestFullscreen().catch(() => {});
  }

  function fullscreenChanged() {
    $('fullscreen').textContent = document.fullscreenElement ? 'Exit full screen' : 'Full screen';
    place();
  }

  async function share() {
    if (!api || mode === Mode.Scripted) return;
    root.dataset.keys = api.sessionScript();
    let link;
    try {
      link = await shareLink();
    } catch (error) {
      return say(error instanceof PageError ? error.message : 'No link could be made of this session.');
    }
    // A link to a file on this disk opens nowhere else: the session's file
    // travels instead (the desktop program plays it with --play).
    if (location.protocol === 'file:') {
      const file = () => download(new Blob([api.sessionFile()], { type: 'text/plain' }),
                                  `${stamp()}.keys`);
      return say('This link works only on this computer: it opens the page from this disk. ' +
                 'To send the session, save its file; moirelight --play FILE plays it.', link,
                 { label: 'Save the session file', f: file });
    }
    const copied = () => say('Link copied', link);
    const shown = () => {
      say('Copy this link:', link);
      $('toast-link').hidden = false;
      $('toast-show').hidden = true;
    };
    if (navigator.clipboard) navigator.clipboard.writeText(link).then(copied, shown);
    else shown();
  }

  // Shown while the mouse moves, hidden again while the pattern runs.
  function showControls() {
    document.body.classList.add('controls-shown');
    clearTimeout(showControls.timer);
    showControls.timer = setTimeout(() => document.body.classList.remove('controls-shown'), 2500);
  }

  function useTouch() {
    if (touch) return;
    touch = true;
    document.body.classList.add('touch');
    if (running && mode !== Mode.Scripted) api.touchTexts(1);
    place();
  }

  // A tap on the title screen is Enter; gestures never move the page.
  // (The stage takes them: in the sharp fill the canvas itself is hidden.)
  function wireTouch() {
    let down = null;
    stage.addEventListener('pointerdown', (e) => {
      if (e.pointerType === 'touch') useTouch();
      down = { x: e.clientX, y: e.clientY, ms: e.timeStamp };
    });
    stage.addEventListener('pointerup', (e) => {
      if (!down || e.pointerType !== 'touch') return;
      const tap = Math.hypot(e.clientX - down.x, e.clientY - down.y) < 20 &&
          e.timeStamp - down.ms < 600;
      down = null;
      if (tap && running && api.screen() === Screen.Title) pressKey('Enter');
    });
    // Only what scrolls by itself moves under a finger; two fingers
    // outside the picture zoom the page.
    document.addEventListener('touchmove', (e) => {
      if (e.touches.length > 1 && !e.target.closest('#stage')) return;
      if (!e.target.closest('#picker, #composer, #keys-panel, #notice, #toast')) e.preventDefault();
    }, { passive: false });
    if (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) useTouch();
  }

  function wire() {
    window.addEventListener('keydown', keyDown);
    window.addEventListener('keyup', keyUp);
    window.addEventListener('resize', place);
    if (window.visualViewport) visualViewport.addEventListener('resize', place);
    screen.orientation?.addEventListener?.('change', place);
    document.addEventListener('fullscreenchange', fullscreenChanged);
    document.addEventListener('mousemove', showControls);
    stage.addEventListener('dblclick', () => mode !== Mode.Scripted && toggleFullscreen());
    const click = (element, f) => element.addEventListener('click', (e) => {
      e.currentTarget.blur();  // keys go on to the program, not the button
      f();
    });
    click($('share'), share);
    click($('shot'), screenshot);
    click($('record'), toggleRecording);
    click($('fill'), toggleScaling);
    click($('fullscreen'), toggleFullscreen);
    click($('patterns'), openPicker);
    click($('strip-patterns'), openPicker);
    click($('compose'), () => composer.open());
    click($('strip-compose'), () => composer.open());
    click($('keys'), openKeys);
    $('keys-close').addEventListener('click', closeKeys);
    for (const button of document.querySelectorAll('[data-pace]'))
      click(button, pace[button.dataset.pace]);
    for (const button of document.querySelectorAll('#strip [data-key]'))
      click(button, () => pressKey(button.dataset.key));
    $('picker-close').addEventListener('click', closePicker);
    $('again').addEventListener('click', startAgain);
    $('cancel').addEventListener('click', cancelScript);
    $('motion-slow').addEventListener('click', () => answerMotion('slow'));
    $('motion-full').addEventListener('click', () => answerMotion('full'));
    $('normal').addEventListener('click', startNormally);
    $('toast-action').addEventListener('click', () => toastAction?.f());
    $('toast-show').addEventListener('click', () => {
      $('toast-link').hidden = false;
      $('toast-show').hidden = true;
    });
    wireTouch();
    canvas.focus();
  }

  // The program's own picture as the tab's and the installed page's icon:
  // the round middle of a pattern, as the desktop's icon is.
  function makeIcons() {
    const index = [...Array(api.patternCount()).keys()].find((i) => api.patternKey(i) === 72);  // H
    const pointer = api.thumbnail(index, 900, 1);
    if (!pointer) return;
    const whole = document.createElement('canvas');
    whole.width = kWidth;
    whole.height = kHeight;
    whole.getContext('2d').putImageData(new ImageData(
        new Uint8ClampedArray(engine.HEAPU8.buffer, pointer, kWidth * kHeight * 4).slice(),
        kWidth, kHeight), 0, 0);
    const icon = (size) => {
      const c = document.createElement('canvas');
      c.width = c.height = size;
      const g = c.getContext('2d');
      g.beginPath();
      g.arc(size / 2, size / 2, size / 2, 0, 2 * Math.PI);
      g.clip();
      g.imageSmoothingQuality = 'high';
      g.drawImage(whole, 90, 10, 460, 460, 0, 0, size, size);
      return c;
    };
    document.querySelector('link[rel="icon"]').href = icon(64).toDataURL('image/png');
    if (!worker) return;
    const keep = (size) => new Promise((resolve) => icon(size).toBlob(resolve)).then(
        (blob) => caches.open('moirelight-v1').then((cache) => cache.put(
            `icon-${size}.png`, new Response(blob, { headers: { 'Content-Type': 'image/png' } }))));
    // The manifest names the icons, which only the worker has: it comes
    // in once they are kept and the worker serves this page.
    Promise.all([keep(192), keep(512), worker]).then(() => {
      const manifest = () => {
        const link = document.createElement('link');
        link.rel = 'manifest';
        link.href = 'moirelight.webmanifest';
        document.head.append(link);
      };
      if (navigator.serviceWorker.controller) manifest();
      else navigator.serviceWorker.addEventListener('controllerchange', manifest, { once: true });
    }, () => {});
  }

  // The page's files come from a web server; from disk only the page in
  // one file works (the engine's own file cannot be fetched there).
  const servedWhole = document.querySelector('script[src="moirelight-engine.js"]') === null;
  const needsServer = location.protocol === 'file:' && !servedWhole;

  setState('loading');
  if (needsServer) {
    fail('This page needs a web server: a browser does not load its engine from disk. ' +
         'Open moirelight.html beside it instead (the whole page in one file), ' +
         'or serve this folder over http.');
    const whole = document.createElement('a');
    whole.href = `moirelight.html${location.search}${location.hash}`;
    whole.textContent = 'Open moirelight.html';
    whole.style.color = '#9cf';
    notice.append(whole);
    return;
  }
  // Served over http(s) as separate files: a worker keeps them for offline use.
  const worker = 'serviceWorker' in navigator && window.isSecureContext && !servedWhole &&
      location.protocol !== 'file:' ?
    navigator.serviceWorker.register('moirelight-worker.js') : null;
  if (worker) worker.catch(() => {});
  createMoirelightEngine().then(async (instance) => {
    engine = instance;
    api = wrap();
    facts = JSON.parse(api.facts());
    ({ width: kWidth, height: kHeight, mode: Mode, action: Action, screen: Screen } = facts);
    for (const [name, value] of Object.entries(Screen)) screenNames[value] = name.toLowerCase();
    canvas.width = view.width = kWidth;
    canvas.height = view.height = kHeight;
    chooseSharpDrawer();
    composer = moirelightComposer({
      engine, api, $, shorten, say, share, yoursChanged, patternLabel, patternGroup, keyOrder,
      PageError,
      play: pick, closePicker, groups: kGroups, width: kWidth, height: kHeight,
      thumbnailTicks: kThumbnailMoments[0], thumbnailShrink: kThumbnailShrink,
      interactive: () => running && mode !== Mode.Scripted,
      focusPicture: () => canvas.focus(),
    });
    $('loading').hidden = true;
    wire();
    window.addEventListener('hashchange', openAddress);
    openAddress();
  }, (error) => {
    console.error(error);
    fail('moirelight could not start its engine: this browser did not load its WebAssembly. ' +
         'A browser of the last few years runs it.');
  });
})();
