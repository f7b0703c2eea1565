// The page around the engine: the canvas, the keyboard, the clock and the
// controls. The run itself (keys at ticks, pacing, the PC keyboard) is the
// engine's C++; this script only carries events in and pictures out.
//
//   index.html                          an interactive run, seeded by the clock
//   index.html?seed=N                   the same, seeded with N
//   index.html?seed=N&keys=S&ticks=T    a scripted run, as --headless runs it
//   index.html?seed=N&keys=S&play       the keys replayed at their ticks, paced
//                                       (&ticks=T: stopping after tick T)
'use strict';

(() => {
  const root = document.documentElement;
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const toast = document.getElementById('toast');
  const recordButton = document.getElementById('record');
  const kScriptedSliceMs = 50;  // the page stays responsive during a scripted run

  let engine = null;
  let api = null;
  // The numbers the engine's calls exchange (frame size, run modes, key
  // answers, modifier bits), from the engine itself once it has loaded.
  let facts = null;
  let Mode = null;
  let Action = null;
  let mode = null;
  let running = false;
  let lastFrameMs = 0;
  let refreshMs = 1000 / 60;
  let titleUntil = 0;

  function setState(state) { root.dataset.state = state; }

  function wrap() {
    const c = (name, ret, args) => engine.cwrap(name, ret, args);
    return {
      open: c('ml_open', 'number', ['number', 'string', 'number', 'number']),
      message: c('ml_message', 'string', []),
      facts: c('ml_facts', 'string', []),
      runScripted: c('ml_run_scripted', 'number', ['number']),
      advance: c('ml_advance', 'number', ['number']),
      keyDown: c('ml_key_down', 'number', ['string', 'number', 'number', 'number']),
      ticks: c('ml_ticks', 'number', []),
      seed: c('ml_seed', 'number', []),
      exited: c('ml_exited', 'number', []),
      togglePause: c('ml_toggle_pause', 'number', []),
      changeRate: c('ml_change_rate', 'number', ['number']),
      sessionScript: c('ml_session_script', 'string', []),
      frame: c('ml_frame', 'number', []),
      layout: c('ml_layout', 'number', ['number', 'number']),
      recordStart: c('ml_record_start', 'number', ['number']),
      recording: c('ml_recording', 'number', []),
      recordStop: c('ml_record_stop', 'number', []),
      recordData: c('ml_record_data', 'number', []),
    };
  }

  // ---- what the address asks for ----

  // A whole number from `min` to `max`, or an error in the command line's words.
  function number(params, name, min, max) {
    const text = params.get(name);
    if (!/^[0-9]+$/.test(text) || Number(text) < min || Number(text) > max)
      throw new Error(`moirelight: --${name}: '${text}' is not a number from ${min} to ${max}`);
    return Number(text);
  }

  // The clock's seconds, as the program seeds itself.
  function clockSeed() { return Math.floor(Date.now() / 1000) & facts.seedMax; }

  function request() {
    const params = new URLSearchParams(location.search);
    const run = {
      seed: params.has('seed') ? number(params, 'seed', 0, facts.seedMax) : clockSeed(),
      keys: params.get('keys') || '',
      ticks: params.has('ticks') ? number(params, 'ticks', 1, 4294967295) : 0,
      mode: Mode.Interactive,
    };
    if (params.has('play')) run.mode = Mode.Replay;
    else if (params.has('keys') || params.has('ticks')) run.mode = Mode.Scripted;
    return run;
  }

  // ---- the picture ----

  function draw() {
    const pointer = api.frame();
    if (pointer) {
      const pixels =
          new Uint8ClampedArray(engine.HEAPU8.buffer, pointer, facts.width * facts.height * 4);
      context.putImageData(new ImageData(pixels, facts.width, facts.height), 0, 0);
    }
    root.dataset.ticks = String(api.ticks());
  }

  // The whole multiple that fits, in device pixels so that every emulated
  // pixel covers whole ones; the same placement as the desktop window's.
  function place() {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.floor(window.innerWidth * ratio), h = Math.floor(window.innerHeight * ratio);
    const rect = new Int32Array(engine.HEAP32.buffer, api.layout(w, h), 4);
    Object.assign(canvas.style, {
      left: `${rect[0] / ratio}px`, top: `${rect[1] / ratio}px`,
      width: `${rect[2] / ratio}px`, height: `${rect[3] / ratio}px`,
    });
  }

  // ---- runs ----

  function start(run) {
    mode = run.mode;
    notice.hidden = true;
    document.body.classList.toggle('scripted', mode === Mode.Scripted);
    if (!api.open(run.seed, run.keys, mode, run.ticks)) return fail(api.message());
    root.dataset.seed = String(api.seed());
    root.dataset.ticks = '0';
    setState('running');
    running = true;
    if (mode === Mode.Scripted) {
      scripted();
    } else {
      lastFrameMs = 0;
      requestAnimationFrame(paced);
    }
  }

  function fail(message) {
    setState('error');
    running = false;
    noticeText.textContent = message;
    document.getElementById('again').hidden = true;
    notice.hidden = false;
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

  // As fast as the page allows, in slices between which the page lives.
  // When it ends, data-run-ms holds how long it took.
  function scripted(startMs = performance.now()) {
    const more = api.runScripted(kScriptedSliceMs);
    draw();
    if (more) {
      soon(() => scripted(startMs));
    } else {
      running = false;
      root.dataset.runMs = (performance.now() - startMs).toFixed(1);
      setState('ended');
    }
  }

  // Once per display refresh: the ticks that are due, then the picture.
  function paced(nowMs) {
    if (!running) return;
    if (lastFrameMs) refreshMs = 0.9 * refreshMs + 0.1 * Math.min(100, nowMs - lastFrameMs);
    lastFrameMs = nowMs;
    const more = api.advance(refreshMs / 2);
    draw();
    if (titleUntil && nowMs > titleUntil) showTitle('');
    if (!more) return ended();
    requestAnimationFrame(paced);
  }

  // The program quit (a tab cannot close, so it says so) or the run
  // reached its tick limit (the picture stays).
  function ended() {
    running = false;
    if (api.recording()) toggleRecording();
    setState('ended');
    if (!api.exited()) return;
    noticeText.textContent = 'moirelight has ended.';
    document.getElementById('again').hidden = false;
    notice.hidden = false;
  }

  function showTitle(extra, ms = 0) {
    document.title = extra ? `moirelight - ${extra}` : 'moirelight';
    titleUntil = ms ? performance.now() + ms : 0;
  }

  // ---- the keyboard ----

  function modifiers(e) {
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    const mod = facts.mod;
    return (e.shiftKey ? mod.shift : 0) | (e.ctrlKey ? mod.ctrl : 0) |
        (e.altKey && !altGr ? mod.alt : 0) |
        (e.getModifierState && e.getModifierState('NumLock') ? mod.numLock : 0);
  }

  // The one character a key types, or 0.
  function character(e) {
    const chars = Array.from(e.key);
    return chars.length === 1 ? chars[0].codePointAt(0) : 0;
  }

  let printScreenDown = false;

  function keyDown(e) {
    if (!running || mode === Mode.Scripted || e.isComposing) return;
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

  function say(text) {
    toast.textContent = text;
    toast.hidden = false;
    clearTimeout(say.timer);
    say.timer = setTimeout(() => { toast.hidden = true; }, 6000);
  }

  // The canvas holds the palette's exact colours, so its PNG is the screen.
  function screenshot() {
    canvas.toBlob((blob) => download(blob, `${stamp()}.png`), 'image/png');
  }

  function toggleRecording() {
    if (api.recording()) {
      const size = api.recordStop();
      const pointer = api.recordData();
      download(new Blob([engine.HEAPU8.slice(pointer, pointer + size)], { type: 'image/gif' }),
               `${stamp()}.gif`);
    } else if (!api.recordStart(30)) {
      say('This build records no GIFs.');
    }
    recordButton.classList.toggle('on', !!api.recording());
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (root.requestFullscreen) root.requestFullscreen().catch(() => {});
  }

  function shareLink() {
    const url = new URL(location.href);
    url.search = `?seed=${api.seed()}&keys=${encodeURIComponent(api.sessionScript())}&play`;
    return url.href;
  }

  function share() {
    const link = shareLink();
    const shown = () => say(`Link copied: ${link}`);
    if (navigator.clipboard) navigator.clipboard.writeText(link).then(shown, () => say(link));
    else say(link);
  }

  // Shown while the mouse moves, hidden again while the pattern runs.
  function showControls() {
    document.body.classList.add('controls-shown');
    clearTimeout(showControls.timer);
    showControls.timer = setTimeout(() => document.body.classList.remove('controls-shown'), 2500);
  }

  function wire() {
    window.addEventListener('keydown', keyDown);
    window.addEventListener('keyup', keyUp);
    window.addEventListener('resize', place);
    document.addEventListener('fullscreenchange', place);
    document.addEventListener('mousemove', showControls);
    canvas.addEventListener('dblclick', () => mode !== Mode.Scripted && toggleFullscreen());
    const click = (id, f) => document.getElementById(id).addEventListener('click', (e) => {
      e.currentTarget.blur();  // keys go on to the program, not the button
      f();
    });
    click('share', share);
    click('shot', screenshot);
    click('record', toggleRecording);
    click('fullscreen', toggleFullscreen);
    click('again', () => start({ seed: clockSeed(), keys: '', ticks: 0, mode: Mode.Interactive }));
    canvas.focus();
  }

  setState('loading');
  createMoirelightEngine().then((instance) => {
    engine = instance;
    api = wrap();
    facts = JSON.parse(api.facts());
    Mode = facts.mode;
    Action = facts.action;
    canvas.width = facts.width;
    canvas.height = facts.height;
    place();
    wire();
    let run;
    try {
      run = request();
    } catch (error) {
      return fail(error.message);
    }
    start(run);
  }, (error) => fail(`moirelight: the engine did not load: ${error}`));
})();
