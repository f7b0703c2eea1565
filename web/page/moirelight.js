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
  const view = $('view');
  const viewContext = view.getContext('2d');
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
  const kThumbnailTicks = 150;
  const kThumbnailShrink = 4;  // the picker's pictures, a quarter of the frame each way
  const kLongestText = 300;      // characters of a notice taken from the address
  const kLongestLink = 100000;   // characters of a link's fragment
  const kLargestLink = 1 << 22;  // bytes a link's fragment may unpack to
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

  function setState(state) { root.dataset.state = state; }

  function wrap() {
    const c = (name, ret, args) => engine.cwrap(name, ret, args);
    return {
      open: c('ml_open', 'number', ['number', 'string', 'number', 'number']),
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
      sessionScript: c('ml_session_script', 'string', []),
      sessionLink: c('ml_session_link', 'number', []),
      linkData: c('ml_link_data', 'number', ['number']),
      parseLink: c('ml_parse_link', 'number', []),
      frame: c('ml_frame', 'number', ['number']),
      layout: c('ml_layout', 'number', ['number', 'number', 'number']),
      fittingScaling: c('ml_fitting_scaling', 'number', ['number', 'number']),
      patternCount: c('ml_pattern_count', 'number', []),
      patternKey: c('ml_pattern_key', 'number', ['number']),
      typePattern: c('ml_type_pattern', 'number', ['number']),
      thumbnail: c('ml_thumbnail', 'number', ['number', 'number', 'number']),
      recordStart: c('ml_record_start', 'number', ['number']),
      recording: c('ml_recording', 'number', []),
      recordStop: c('ml_record_stop', 'number', []),
      recordData: c('ml_record_data', 'number', []),
      setPatterns: c('ml_set_patterns', 'number', ['string']),
      linkPatterns: c('ml_link_patterns', 'string', []),
    };
  }

  // ---- what the address asks for ----

  const shorten = (text) =>
    (text.length > kLongestText ? `${text.slice(0, kLongestText)}…` : text);

  // A whole number from `min` to `max`, or an error in the page's words.
  function number(params, name, min, max) {
    const text = params.get(name);
    if (!/^[0-9]+$/.test(text) || Number(text) < min || Number(text) > max)
      throw new Error(`${name} must be a number from ${min} to ${max}, not '${shorten(text)}'.`);
    return Number(text);
  }

  // The clock's seconds, as the program seeds itself.
  const clockSeed = () => Math.floor(Date.now() / 1000) & facts.seedMax;

  async function request() {
    const params = new URLSearchParams(location.search);
    const run = {
      seed: params.has('seed') ? number(params, 'seed', 0, facts.seedMax) : clockSeed(),
      keys: params.get('keys') || '',
      ticks: params.has('ticks') ? number(params, 'ticks', 1, 4294967295) : 0,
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

  function unbase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text))
      throw new Error('This link is damaged: it has characters no share link has.');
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
        throw new Error('This link unpacks to more than any session could be.');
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
    const pointer = api.linkData(size);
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
    if (fragment.length > kLongestLink) throw new Error('This link is longer than any share link.');
    let bytes = unbase64url(fragment.slice(1));
    if (fragment[0] === 'z') {
      if (!compresses)
        throw new Error('This browser cannot unpack the link: it has no DecompressionStream.');
      try {
        bytes = await pipe(bytes, new DecompressionStream(kCompression), kLargestLink);
      } catch (error) {
        const own = error.message.startsWith('This link');
        throw new Error(own ? error.message : 'This link is damaged.');
      }
    } else if (fragment[0] !== 'r') {
      throw new Error('This link is not a moirelight share link.');
    }
    if (bytes.length > kLargestLink) throw new Error('This link is longer than any share link.');
    engine.HEAPU8.set(bytes, api.linkData(bytes.length));
    const seed = api.parseLink();
    if (seed < 0) throw new Error(`This link is damaged: ${api.message()}.`);
    return { seed, keys: api.message(), patterns: api.linkPatterns() };
  }

  // ---- the picture ----

  function draw(still = false) {
    const pointer = api.frame(still ? 1 : 0);
    if (pointer) {
      const pixels = new Uint8ClampedArray(engine.HEAPU8.buffer, pointer, kWidth * kHeight * 4);
      context.putImageData(new ImageData(pixels, kWidth, kHeight), 0, 0);
      if (sharp) drawSharp();
    }
    root.dataset.ticks = String(api.ticks());
    root.dataset.screen = screenNames[api.screen()];
  }

  // Pixels repeated up to the whole multiple at or above the picture's
  // size; the browser smooths that down to the picture's size as it shows
  // it: crisp, and no column wider than another.
  function drawSharp() {
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(canvas, 0, 0, view.width, view.height);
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
    for (const e of [strip, controls, toast]) e.removeAttribute('style');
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
      // Notices stand above the strip: its keys stay free to tap.
      Object.assign(toast.style, { top: `${top + height - below - 8}px`, bottom: 'auto',
                                   transform: 'translate(-50%, -100%)' });
      return { x: left, y: top + above, w: width, h: Math.max(1, height - above - below) };
    }
    Object.assign(strip.style, { top: `${top}px`, height: `${height}px`, flexDirection: 'column' });
    Object.assign(controls.style, { top: `${top + 8}px`, left: `${left + 8}px`, right: 'auto',
                                    flexDirection: 'column', alignItems: 'stretch' });
    const right = strip.offsetWidth, leftSide = controls.offsetWidth + 16;
    strip.style.left = `${left + width - right}px`;
    return { x: left + leftSide, y: top, w: Math.max(1, width - leftSide - right), h: height };
  }

  // Whole multiples or the sharp fill, counted in device pixels so that
  // every emulated pixel covers whole ones; the desktop window's rule.
  function place() {
    if (!api) return;
    const ratio = window.devicePixelRatio || 1;
    const area = pictureArea();
    // The area's corner on a device pixel, so the picture's pixels are whole.
    const x0 = Math.ceil(area.x * ratio), y0 = Math.ceil(area.y * ratio);
    const w = Math.floor((area.x + area.w) * ratio) - x0;
    const h = Math.floor((area.y + area.h) * ratio) - y0;
    const chosen = chosenScaling();
    const scaling = chosen === 'sharp' ? 1 : chosen === 'integer' ? 0 : api.fittingScaling(w, h);
    const rect = new Int32Array(engine.HEAP32.buffer, api.layout(w, h, scaling), 5).slice();
    Object.assign(stage.style, { left: `${x0 / ratio}px`, top: `${y0 / ratio}px`,
                                 width: `${w / ratio}px`, height: `${h / ratio}px` });
    const box = { left: `${rect[0] / ratio}px`, top: `${rect[1] / ratio}px`,
                  width: `${rect[2] / ratio}px`, height: `${rect[3] / ratio}px` };
    Object.assign(canvas.style, box);
    Object.assign(view.style, box);
    sharp = scaling === 1;
    document.body.classList.toggle('sharp', sharp);
    $('fill').textContent = sharp ? 'Fill: sharp' : 'Fill: whole';
    root.dataset.scaling = sharp ? 'sharp' : 'integer';
    if (sharp) {
      if (view.width !== kWidth * rect[4]) {
        view.width = kWidth * rect[4];
        view.height = kHeight * rect[4];
      }
      drawSharp();
    }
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

  function start(run) {
    mode = run.mode;
    notice.hidden = true;
    closePicker();
    document.body.classList.toggle('scripted', mode === Mode.Scripted);
    let limit = run.ticks;
    const endlessCheck = mode === Mode.Scripted && !limit;
    if (endlessCheck) limit = Math.min(4294967295, lastScriptTick(run.keys) + kEndlessTicks);
    api.setPatterns(composer.patternsFor(run, mode === Mode.Scripted));
    if (!api.open(run.seed, run.keys, mode, limit)) {
      const reason = api.message().replace(/^moirelight: --keys: /, '');
      return fail(`The keys in this address cannot be played: ${shorten(reason)}.`);
    }
    root.dataset.seed = String(api.seed());
    root.dataset.ticks = '0';
    setState('running');
    running = true;
    place();
    showStatus();
    if (mode === Mode.Scripted) {
      scripted(performance.now(), endlessCheck ? limit : 0);
    } else {
      lastFrameMs = 0;
      requestAnimationFrame(paced);
    }
  }

  function fail(message, { again = false } = {}) {
    setState('error');
    running = false;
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
  let soonTask = null;
  channel.port1.onmessage = () => soonTask();
  function soon(f) {
    soonTask = f;
    channel.port2.postMessage(0);
  }

  // As fast as the page allows, in slices between which the page lives,
  // showing only how far it has got: the picture comes when it ends. When
  // it ends, data-run-ms holds how long it took. A run that reaches
  // `endless` (0: none) would never have ended, and is refused.
  function scripted(startMs, endless) {
    const more = api.runScripted(kScriptedSliceMs);
    root.dataset.ticks = String(api.ticks());
    const progress = $('progress');
    if (more) {
      progress.textContent = `Running the script: tick ${api.ticks()}`;
      progress.hidden = false;
      soon(() => scripted(startMs, endless));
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
    const more = api.advance(refreshMs / 2);
    draw();
    if (titleUntil && nowMs > titleUntil) showTitle('');
    showStatus();
    if (!more) return ended();
    requestAnimationFrame(paced);
  }

  // The program quit (a tab cannot close, so it says so) or the run
  // reached its tick limit (the picture stays).
  function ended() {
    running = false;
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
  // stop it) or a replay (keys take over when it is done).
  let statusText = '';
  function showStatus() {
    let text = '';
    if (running && api.recording()) {
      const s = Math.floor((performance.now() - recordStartMs) / 1000);
      text = `rec ${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
    } else if (running && mode === Mode.Replay && !api.takesKeys()) {
      text = 'replay';
    }
    if (text === statusText) return;
    statusText = text;
    status.hidden = !text;
    status.replaceChildren();
    if (text.startsWith('rec')) {
      const dot = document.createElement('span');
      dot.className = 'dot';
      dot.textContent = '●';
      const stop = document.createElement('button');
      stop.textContent = 'Stop';
      stop.addEventListener('click', () => { toggleRecording(); canvas.focus(); });
      status.append(dot, `Recording a GIF ${text.slice(4)}`, stop);
    } else if (text) {
      status.append('Replaying a shared session: your keys take over when it is done');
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
                     KeyC: () => composer.open() };

  function onPicture() {
    const focused = document.activeElement;
    return !focused || focused === canvas || focused === document.body;
  }

  function keyDown(e) {
    if (e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey && pageKeys[e.code] && api && running) {
      e.preventDefault();
      pageKeys[e.code]();
      return;
    }
    if (!picker.hidden) {
      if (e.code === 'Escape') closePicker();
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
      case Action.Pause: showTitle(api.togglePause() ? 'paused' : ''); break;
      case Action.Screenshot: screenshot(); break;
      case Action.Slower:
      case Action.Faster: {
        const rate = api.changeRate(action === Action.Faster ? 1 : 0);
        showTitle(rate > 0 ? `${rate} ticks/s` : 'unpaced', 2000);
        break;
      }
      case Action.Record: toggleRecording(); break;
    }
  }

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
      const pointer = api.thumbnail(i, kThumbnailTicks, kThumbnailShrink);
      if (!pointer) continue;
      const { width, height } = thumbnails[i];
      const pixels = new Uint8ClampedArray(engine.HEAPU8.buffer, pointer, width * height * 4);
      thumbnails[i].getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    }
    spentMs += performance.now() - t0;
    if (i < thumbnails.length) setTimeout(() => renderThumbnails(i, spentMs), 0);
    else root.dataset.pickerMs = spentMs.toFixed(1);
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
    if (!api.takesKeys())
      return say('The replay is still running: your keys take over when it is done.');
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

  function say(text, link = '') {
    $('toast-text').textContent = text;
    const shown = $('toast-link'), show = $('toast-show');
    shown.hidden = true;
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
  function screenshot() {
    canvas.toBlob((blob) => download(blob, `${stamp()}.png`), 'image/png');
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
    recordButton.textContent = api.recording() ? 'Stop GIF' : 'GIF';
    showStatus();
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (root.requestFullscreen) root.requestFullscreen().catch(() => {});
  }

  async function share() {
    if (!api || mode === Mode.Scripted) return;
    root.dataset.keys = api.sessionScript();
    const link = await shareLink();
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
    // Only what scrolls by itself moves under a finger.
    document.addEventListener('touchmove', (e) => {
      if (!e.target.closest('#picker, #composer, #notice, #toast')) e.preventDefault();
    }, { passive: false });
    if (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) useTouch();
  }

  function wire() {
    window.addEventListener('keydown', keyDown);
    window.addEventListener('keyup', keyUp);
    window.addEventListener('resize', place);
    if (window.visualViewport) visualViewport.addEventListener('resize', place);
    screen.orientation?.addEventListener?.('change', place);
    document.addEventListener('fullscreenchange', place);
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
    for (const button of document.querySelectorAll('#strip [data-key]'))
      click(button, () => pressKey(button.dataset.key));
    $('picker-close').addEventListener('click', closePicker);
    $('again').addEventListener('click', startAgain);
    $('normal').addEventListener('click', startNormally);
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
    composer = moirelightComposer({
      engine, api, $, shorten, say, share, yoursChanged, patternLabel, patternGroup, keyOrder,
      play: pick, closePicker, groups: kGroups, width: kWidth, height: kHeight,
      thumbnailTicks: kThumbnailTicks, thumbnailShrink: kThumbnailShrink,
      interactive: () => running && mode !== Mode.Scripted,
      focusPicture: () => canvas.focus(),
    });
    $('loading').hidden = true;
    wire();
    let run;
    try {
      run = await request();
    } catch (error) {
      place();
      return fail(error.message);
    }
    start(run);
    if (mode !== Mode.Scripted) {
      buildPicker();
      setTimeout(() => {
        makeIcons();
        renderThumbnails();
      }, 0);
    }
  }, (error) => fail(`moirelight did not load: ${error}`));
})();
