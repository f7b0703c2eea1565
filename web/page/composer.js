// The composer: patterns of one's own, made from the 83 elements, each off,
// coloured or black, with a line style and the two steps; written as the
// words --pattern takes ("E1-E8 E52:black style=5"), bound to a key, kept
// in the browser and played in the visible run, whose share links carry
// them. The engine reads and writes the words and draws every picture;
// this script holds the choices and the panel.
'use strict';

// `page`: what the page around the engine lends the composer (see
// moirelight.js, where it is made).
// eslint-disable-next-line no-unused-vars
function moirelightComposer(page) {
  const { engine, $ } = page;
  const c = (name, ret, args) => engine.cwrap(name, ret, args);
  const api = {
    elements: c('ml_elements', 'string', []),
    patternWords: c('ml_pattern_words', 'string', ['number']),
    patternName: c('ml_pattern_name', 'string', ['number']),
    readWords: c('ml_read_words', 'string', ['string']),
    wordsProblem: c('ml_words_problem', 'string', []),
    writeWords: c('ml_write_words', 'string', ['string']),
    readBinding: c('ml_read_binding', 'number', ['string']),
    bindingText: c('ml_binding_text', 'string', []),
    wordsPicture: c('ml_words_picture', 'number', ['string', 'number', 'number']),
    liveOpen: c('ml_live_open', 'number', ['number', 'string']),
    liveFrame: c('ml_live_frame', 'number', ['number', 'number', 'number']),
    bindKey: c('ml_bind_key', 'number', ['number', 'string']),
    keyTyped: c('ml_key_typed', 'number', ['number']),
  };
  const kStoreKey = 'moirelight.patterns';
  const kPreviewRun = 0, kElementRun = 1;
  const kElementTicks = 150;
  const kElementShrink = 4;
  const kLongestName = 40;
  const kLongestWords = 1000;  // characters of one pattern's words in the address or kept
  // The families of the catalogue, in its order.
  const kFamilies = [
    ['Circles', 'E1', 'E8'], ['Concentric diamonds', 'E9', 'E16'],
    ['Single lines', 'E17', 'E22'], ['Random crosses and points', 'X1', 'X2'],
    ['Rotating lines', 'X3', 'X3'], ['Spiral and circle stars', 'X4', 'X7'],
    ['Corner sweep', 'X8', 'X8'], ['Octagons', 'E23', 'E30'],
    ['Eight-point stars', 'E31', 'E38'], ['Quadrant figures', 'E39', 'E43'],
    ['Crossing lines', 'E44', 'E51'], ['Squares', 'E52', 'E59'],
    ['Twelve-point stars', 'E60', 'E67'], ['Sixteen-point stars', 'E68', 'E75'],
  ];
  const kSettings = [
    { id: 'style', label: 'Line style', choices: [[0, 'solid'], [2, '2'], [3, '3'], [4, '4'], [5, '5'], [6, '6']] },
    { id: 'e44', label: 'E44 step', choices: [[1, '1'], [0, '2'], [4, '4']] },
    { id: 'x3', label: 'X3 step', choices: [[1, '1'], [0, '2'], [4, '4'], [8, '8']] },
  ];
  const kOff = 0, kBlack = 1, kColoured = 2;
  const kStateNames = ['off', 'black', 'coloured'];

  const elements = JSON.parse(api.elements());
  const keyCount = page.api.patternCount();
  const keyNames = [...Array(keyCount).keys()].map((i) => api.patternName(i));
  const panel = $('composer');
  const preview = $('composer-preview');
  const previewContext = preview.getContext('2d');
  const wordsInput = $('composer-words');
  const nameInput = $('composer-name');
  const chooser = $('composer-keys');

  // The choices: a request for each element, the three settings.
  const chosen = { element: new Array(elements.length).fill(kOff), style: 0, e44: 0, x3: 0 };
  let boundKey = keyNames.indexOf('F8');
  let shownWords = '';
  let live = null;           // the tile whose element moves
  let choosing = null;       // what the key chooser is for: 'base' or 'bind'
  let runPatterns = new Map();  // key -> words, as the visible run has them now
  let opened = false;
  const tiles = [];

  // ---- words ----

  const digits = () => chosen.element.join('') + chosen.style + chosen.e44 + chosen.x3;
  const words = () => api.writeWords(digits());

  // Sets the choices to `text`'s; false (nothing changed) for bad words.
  function takeWords(text) {
    const read = api.readWords(text);
    if (!read) return false;
    for (let i = 0; i < elements.length; ++i) chosen.element[i] = Number(read[i]);
    const at = elements.length;
    chosen.style = Number(read[at]);
    chosen.e44 = Number(read[at + 1]) === 2 ? 0 : Number(read[at + 1]);
    chosen.x3 = Number(read[at + 2]) === 2 ? 0 : Number(read[at + 2]);
    return true;
  }

  // "KEY=WORDS" as the address and the kept list give it: [key, words],
  // or an Error in the page's words.
  function binding(text, where) {
    const key = text.length > kLongestWords ? -1 : api.readBinding(text);
    if (key < 0) {
      const why = text.length > kLongestWords ? 'it is longer than any pattern' : api.wordsProblem();
      return new Error(`The pattern ${where} cannot be played: ${page.shorten(why)}.`);
    }
    const line = api.bindingText();
    return [key, line.slice(line.indexOf('=', 1) + 1)];
  }

  const lineOf = (key, text) => `${keyNames[key]}=${text}`;
  const linesOf = (map) => [...map].sort((a, b) => a[0] - b[0])
      .map(([key, text]) => lineOf(key, text)).join('\n');

  // ---- kept patterns: one a key, each named ----

  function kept() {
    let list = [];
    try {
      list = JSON.parse(localStorage.getItem(kStoreKey) || '[]');
    } catch { /* none kept, or none readable */ }
    if (!Array.isArray(list)) return [];
    const seen = new Set();
    return list.flatMap((entry) => {
      if (!entry || typeof entry.name !== 'string' || typeof entry.key !== 'string' ||
          typeof entry.words !== 'string') return [];
      const read = binding(`${entry.key}=${entry.words}`, 'kept');
      if (read instanceof Error || seen.has(read[0])) return [];
      seen.add(read[0]);
      return [{ name: entry.name.slice(0, kLongestName), key: read[0], words: read[1] }];
    });
  }

  function keep(list) {
    try {
      localStorage.setItem(kStoreKey, JSON.stringify(
          list.map((p) => ({ name: p.name, key: keyNames[p.key], words: p.words }))));
      return true;
    } catch {
      page.say('This browser keeps nothing for this page: the pattern is not kept.');
      return false;
    }
  }

  // ---- the visible run's patterns ----

  // The `pattern` values of the address as lines for the run; an Error
  // for the first bad one.
  function addressPatterns(params) {
    const map = new Map();
    for (const text of params.getAll('pattern')) {
      const read = binding(text, 'in this address');
      if (read instanceof Error) throw read;
      if (map.has(read[0]))
        throw new Error(`The patterns in this address cannot be played: a second pattern for the key ${keyNames[read[0]]}.`);
      map.set(read[0], read[1]);
    }
    return linesOf(map);
  }

  // What a run starts with: its own patterns (the address's or a link's)
  // and, unless it is scripted or `exact`, the kept ones for the other keys.
  function patternsFor(run, scripted) {
    const map = new Map();
    if (!scripted && !run.exact) for (const p of kept()) map.set(p.key, p.words);
    for (const line of (run.patterns || '').split('\n').filter(Boolean)) {
      const read = binding(line, 'of this run');
      if (!(read instanceof Error)) map.set(read[0], read[1]);
    }
    runPatterns = map;
    return linesOf(map);
  }

  // Key `key` starts `text` in the visible run from now on (null: its
  // row). True when the run took it; false when the run has typed that key
  // already, so that a link could not replay both: the caller starts a new
  // run with newPatterns().
  let nextPatterns = null;
  function bind(key, text) {
    const now = runPatterns.get(key) ?? null;
    if (now === text) return true;
    const next = new Map(runPatterns);
    if (text === null) next.delete(key);
    else next.set(key, text);
    if (api.keyTyped(key)) {
      nextPatterns = linesOf(next);
      return false;
    }
    if (!api.bindKey(key, text ?? '')) return false;
    runPatterns = next;
    return true;
  }
  const newPatterns = () => nextPatterns ?? linesOf(runPatterns);

  // ---- pictures ----

  function put(canvas, pointer) {
    const { width, height } = canvas;
    const pixels = new Uint8ClampedArray(engine.HEAPU8.buffer, pointer, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
  }

  function stillOf(tile) {
    const pointer = api.wordsPicture(tile.name, kElementTicks, kElementShrink);
    if (pointer) put(tile.canvas, pointer);
    tile.drawn = true;
  }

  // The elements' pictures a few at a time, so the visible run keeps its pace.
  function drawStills(from = 0) {
    const t0 = performance.now();
    let i = from;
    for (; i < tiles.length && performance.now() - t0 < 8; ++i)
      if (!tiles[i].drawn) stillOf(tiles[i]);
    if (i < tiles.length) setTimeout(() => drawStills(i), 0);
    else panel.dataset.stills = 'drawn';
  }

  // The preview starts again from a black screen with the words as they are.
  function restartPreview() {
    const text = words();
    shownWords = text;
    previewContext.fillStyle = '#000';
    previewContext.fillRect(0, 0, preview.width, preview.height);
    $('composer-empty').hidden = !!text;
    if (text) api.liveOpen(kPreviewRun, text);
    else api.liveOpen(kPreviewRun, '');
    panel.dataset.words = text;
  }

  function animate() {
    if (!opened) return;
    const frame = api.liveFrame(kPreviewRun, 4, 1);
    if (frame) put(preview, frame);
    if (live) {
      const moving = api.liveFrame(kElementRun, 2, kElementShrink);
      if (moving) put(live.canvas, moving);
    }
    requestAnimationFrame(animate);
  }

  // The element under the pointer or the focus moves in its tile.
  function moveTile(tile) {
    if (live === tile) return;
    if (live) stillOf(live);
    live = tile;
    api.liveOpen(kElementRun, tile ? tile.name : '');
  }

  // ---- the panel ----

  function showChoices() {
    for (const tile of tiles) {
      const state = chosen.element[tile.index];
      const said = tile.colour ? kStateNames[state] : state ? 'on' : 'off';
      tile.button.dataset.state = said;
      tile.stateText.textContent = said;
      tile.button.setAttribute('aria-label', `${tile.name}: ${said}`);
    }
    for (const setting of kSettings)
      for (const button of panel.querySelectorAll(`[data-setting="${setting.id}"]`))
        button.setAttribute('aria-pressed', String(Number(button.dataset.value) === chosen[setting.id]));
    const text = words();
    if (document.activeElement !== wordsInput) wordsInput.value = text;
    $('composer-problem').textContent = '';
    $('composer-key').textContent = `Key: ${page.patternLabel(page.api.patternKey(boundKey))}`;
    const isKept = kept().some((p) => p.name === nameInput.value.trim());
    $('composer-forget').hidden = !isKept;
    for (const id of ['composer-keep', 'composer-play', 'composer-share']) $(id).disabled = !text;
    if (text !== shownWords) restartPreview();
  }

  // A tap, a click, Enter or Space: off, coloured, black, off again (on
  // and off for the elements that take no colour, whose every request
  // just switches them on: the words read them back as black's).
  function cycle(tile) {
    const state = chosen.element[tile.index];
    chosen.element[tile.index] = !tile.colour ? (state ? kOff : kBlack)
        : state === kOff ? kColoured : state === kColoured ? kBlack : kOff;
    moveTile(tile);
    showChoices();
  }

  function buildElements() {
    const holder = $('composer-elements');
    const byName = new Map(elements.map((e, i) => [e.name, i]));
    for (const [family, first, last] of kFamilies) {
      const heading = document.createElement('h3');
      heading.textContent = `${family} (${first === last ? first : `${first}–${last}`})`;
      const list = document.createElement('div');
      list.className = 'elements';
      for (let i = byName.get(first); i <= byName.get(last); ++i) {
        const button = document.createElement('button');
        const canvas = document.createElement('canvas');
        canvas.width = page.width / kElementShrink;
        canvas.height = page.height / kElementShrink;
        const name = document.createElement('span');
        name.textContent = elements[i].name;
        const stateText = document.createElement('span');
        stateText.className = 'state';
        button.append(canvas, name, stateText);
        button.dataset.element = elements[i].name;
        const tile = { index: i, name: elements[i].name, colour: !!elements[i].colour,
                       button, canvas, stateText, drawn: false };
        button.addEventListener('click', () => cycle(tile));
        button.addEventListener('pointerenter', () => moveTile(tile));
        button.addEventListener('focus', () => moveTile(tile));
        list.append(button);
        tiles.push(tile);
      }
      holder.append(heading, list);
    }
    holder.addEventListener('pointerleave', (e) => {
      if (e.pointerType === 'mouse') moveTile(null);
    });
  }

  function buildSettings() {
    const holder = $('composer-settings');
    for (const setting of kSettings) {
      const group = document.createElement('div');
      group.className = 'setting';
      group.setAttribute('role', 'group');
      group.setAttribute('aria-label', setting.label);
      const label = document.createElement('span');
      label.textContent = setting.label;
      group.append(label);
      for (const [value, text] of setting.choices) {
        const button = document.createElement('button');
        button.textContent = text;
        button.dataset.setting = setting.id;
        button.dataset.value = String(value);
        button.addEventListener('click', () => {
          chosen[setting.id] = value;
          showChoices();
        });
        group.append(button);
      }
      holder.append(group);
    }
  }

  // The key chooser: every pattern key, and for a base the kept patterns too.
  function openChooser(purpose) {
    choosing = purpose;
    const list = $('composer-key-list');
    list.replaceChildren();
    $('composer-keys-title').textContent =
        purpose === 'base' ? 'Start from the pattern of a key' : 'The key that plays it';
    const add = (heading, entries) => {
      if (!entries.length) return;
      const h = document.createElement('h3');
      h.textContent = heading;
      const keys = document.createElement('div');
      keys.className = 'chooser-keys';
      for (const [label, title, f, mine] of entries) {
        const button = document.createElement('button');
        button.textContent = label;
        button.title = title;
        button.classList.toggle('taken', !!mine);
        button.addEventListener('click', () => {
          closeChooser();
          f();
        });
        keys.append(button);
      }
      list.append(h, keys);
    };
    if (purpose === 'base')
      add('Yours', kept().map((p) => [p.name, `${p.name} on ${keyNames[p.key]}`, () => edit(p)]));
    const order = [...Array(keyCount).keys()].sort(
        (a, b) => page.keyOrder(page.api.patternKey(a), page.api.patternKey(b)));
    const taken = new Map(kept().map((p) => [p.key, p.name]));
    for (const group of page.groups) {
      add(group, order.filter((i) => page.patternGroup(page.api.patternKey(i)) === group).map((i) => {
        const label = page.patternLabel(page.api.patternKey(i));
        const mine = taken.get(i);
        return [label, purpose === 'base' ? `The pattern of the key ${keyNames[i]}` :
          mine ? `${keyNames[i]}, which plays your ${mine}` : `The key ${keyNames[i]}`, () => {
          if (purpose === 'base') {
            takeWords(api.patternWords(i));
            boundKey = i;
          } else {
            boundKey = i;
          }
          showChoices();
        }, purpose === 'bind' && mine];
      }));
    }
    chooser.hidden = false;
    const first = list.querySelector('button');
    if (first) first.focus();
  }

  function closeChooser() {
    if (chooser.hidden) return;
    chooser.hidden = true;
    $(choosing === 'base' ? 'composer-base' : 'composer-key').focus();
    choosing = null;
  }

  function nextFreeName() {
    const names = new Set(kept().map((p) => p.name));
    for (let n = 1; ; ++n) if (!names.has(`Mine ${n}`)) return `Mine ${n}`;
  }

  // Kept under its name on its key: one pattern a key, one a name.
  function keepChosen() {
    const text = words();
    if (!text) return;
    const name = nameInput.value.trim().slice(0, kLongestName) || nameInput.placeholder;
    nameInput.value = name;
    const list = kept().filter((p) => p.name !== name && p.key !== boundKey);
    const replaced = kept().filter((p) => p.name !== name && p.key === boundKey);
    list.push({ name, key: boundKey, words: text });
    if (!keep(list)) return;
    const bound = bind(boundKey, text);
    page.yoursChanged();
    const label = keyNames[boundKey];
    page.say(`Kept “${name}” on the key ${label}` +
             (replaced.length ? ` in place of “${replaced[0].name}”` : '') +
             (bound ? '.' : `: it plays from your next session (Play starts one now).`));
    showChoices();
  }

  function forget() {
    const name = nameInput.value.trim();
    const gone = kept().find((p) => p.name === name);
    if (!gone) return;
    keep(kept().filter((p) => p.name !== name));
    bind(gone.key, null);
    page.yoursChanged();
    page.say(`“${name}” is forgotten.`);
    showChoices();
  }

  function playChosen(then) {
    const text = words();
    if (!text) return;
    close();
    page.play(boundKey, text, then);
  }

  function edit(p) {
    takeWords(p.words);
    boundKey = p.key;
    nameInput.value = p.name;
    open();
  }

  function open() {
    if (!page.interactive()) return;
    if (!tiles.length) {
      buildSettings();
      buildElements();
      drawStills();
    }
    nameInput.placeholder = nextFreeName();  // the name when none is typed
    panel.hidden = false;
    opened = true;
    shownWords = null;
    showChoices();
    requestAnimationFrame(animate);
    $('composer-base').focus();
  }

  function close() {
    if (!opened) return;
    opened = false;
    panel.hidden = true;
    chooser.hidden = true;
    moveTile(null);
    api.liveOpen(kPreviewRun, '');
    page.focusPicture();
  }

  // The kept patterns in the picker, under "Yours", before the 117.
  function fillYours(list) {
    list.replaceChildren();
    for (const p of kept()) {
      const tile = document.createElement('div');
      tile.className = 'yours';
      const button = document.createElement('button');
      button.title = `Start your “${p.name}”, on the key ${keyNames[p.key]}`;
      button.dataset.yours = p.name;
      const canvas = document.createElement('canvas');
      canvas.width = page.width / page.thumbnailShrink;
      canvas.height = page.height / page.thumbnailShrink;
      const pointer = api.wordsPicture(p.words, page.thumbnailTicks, page.thumbnailShrink);
      if (pointer) put(canvas, pointer);
      const label = document.createElement('span');
      label.textContent = `${p.name} · ${page.patternLabel(page.api.patternKey(p.key))}`;
      button.append(canvas, label);
      button.addEventListener('click', () => page.play(p.key, p.words));
      const change = document.createElement('button');
      change.textContent = 'Edit';
      change.title = `Change “${p.name}” in the composer`;
      change.addEventListener('click', () => {
        page.closePicker();
        edit(p);
      });
      tile.append(button, change);
      list.append(tile);
    }
    return kept().length;
  }

  // ---- wiring ----

  $('composer-close').addEventListener('click', close);
  $('composer-base').addEventListener('click', () => openChooser('base'));
  $('composer-key').addEventListener('click', () => openChooser('bind'));
  $('composer-keys-close').addEventListener('click', closeChooser);
  $('composer-clear').addEventListener('click', () => {
    chosen.element.fill(kOff);
    chosen.style = chosen.e44 = chosen.x3 = 0;
    showChoices();
  });
  $('composer-keep').addEventListener('click', keepChosen);
  $('composer-forget').addEventListener('click', forget);
  $('composer-play').addEventListener('click', () => playChosen());
  $('composer-share').addEventListener('click', () => playChosen(() => page.share()));
  nameInput.maxLength = kLongestName;
  nameInput.addEventListener('input', () => {
    $('composer-forget').hidden = !kept().some((p) => p.name === nameInput.value.trim());
  });
  wordsInput.maxLength = kLongestWords;
  wordsInput.addEventListener('input', () => {
    if (!wordsInput.value.trim()) return;
    if (takeWords(wordsInput.value)) showChoices();
    else $('composer-problem').textContent = api.wordsProblem();
  });
  wordsInput.addEventListener('change', () => {
    if (takeWords(wordsInput.value) || !wordsInput.value.trim()) wordsInput.value = words();
  });
  // Keys in the panel are the panel's: none reaches the program.
  panel.addEventListener('keydown', (e) => {
    e.stopPropagation();
    if (e.code !== 'Escape') return;
    e.preventDefault();
    if (!chooser.hidden) closeChooser();
    else close();
  });

  return {
    open, close, fillYours, addressPatterns, patternsFor, bind, newPatterns,
    isOpen: () => opened,
  };
}
