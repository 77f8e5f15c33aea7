// The page around the game's module: loading with progress, canvas size, pointer, hover, keys,
// back gesture, visibility and leaving, Web Audio, the sound and glyph switches, the live region
// and the buttons over the game's own, the dialogs, the notice and the end card. The module
// calls into `Module.page`; the page calls the module's exported functions once its runtime is
// up. `window.hexstars` is the test hook (the state line, the page's events, the time of the
// first drawn frame).
'use strict';

(function () {
  const params = new URLSearchParams(window.location.search);
  const canvas = document.getElementById('canvas');
  const soundBoxes = Array.from(document.querySelectorAll('.sound-setting input'));
  const glyphBox = document.getElementById('glyph-switch');
  const cornerSwitch = document.getElementById('music-switch');
  const notice = document.getElementById('notice');
  const dialog = document.getElementById('message');
  const endCard = document.getElementById('end-card');
  const live = document.getElementById('live');
  const controls = document.getElementById('controls');
  const kPrefix = 'hexstars/';
  const kMusicKey = kPrefix + 'page/music';
  const kDesignWidth = 480;
  const kDesignHeight = 800;
  // The sound switch sits in the corner only where the letterbox leaves room beside the game
  // (CSS pixels); it is always in the about dialog.
  const kCornerRoom = 120;
  // The live region speaks once the screen has been still this long (ms), not every counted point.
  const kLiveSettle = 600;

  let running = false;
  let ended = false;
  let scene = 'none';

  const hook = {
    ready: false,
    firstFrameMs: null,
    // When the progress bar first showed the bytes loaded (ms since navigation).
    progressMs: null,
    events: [],
    log: [],
    effectsStarted: [],
    // The state line as the desktop player writes it, and parsed.
    stateLine() {
      return running ? UTF8ToString(Module._hexstars_state()) : 'null';
    },
    state() {
      return JSON.parse(hook.stateLine());
    },
  };
  window.hexstars = hook;

  // The page's storage: 'ok', 'full' (a write is refused for room) or 'blocked' (the browser
  // gives the page none, as with site data turned off).
  function storageState() {
    try {
      const storage = window.localStorage;
      const probe = kPrefix + 'page/probe';
      storage.setItem(probe, '1');
      storage.removeItem(probe);
      return 'ok';
    } catch (error) {
      return error && error.name === 'QuotaExceededError' ? 'full' : 'blocked';
    }
  }

  function readStored(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (error) {
      return null;
    }
  }

  function store(key, value) {
    try {
      window.localStorage.setItem(key, value);
      return true;
    } catch (error) {
      return false;
    }
  }

  // The notice sits above the game, which shrinks to make room for it, and can be dismissed.
  function showNotice(text) {
    document.getElementById('notice-text').textContent = text;
    notice.hidden = false;
    document.documentElement.style.setProperty('--notice-room', notice.offsetHeight + 'px');
    fitCanvas();
  }
  document.getElementById('notice-close').addEventListener('click', () => {
    notice.hidden = true;
    document.documentElement.style.setProperty('--notice-room', '0px');
    fitCanvas();
    canvas.focus();
  });

  function storageNotice() {
    if (storageState() === 'blocked') {
      showNotice('Storage is unavailable in this browser: the game plays, but nothing is kept once the page closes.');
    } else {
      showNotice('This browser\'s storage is full: the game goes on, but new progress may not be kept.');
    }
  }

  // The game's letterbox in the canvas: [left, top, scale] in the units of `width` x `height`.
  function letterbox(width, height) {
    const scale = Math.min(width / kDesignWidth, height / kDesignHeight);
    return [(width - kDesignWidth * scale) / 2, (height - kDesignHeight * scale) / 2, scale];
  }

  // The drawing buffer in device pixels, so the picture is sharp at any devicePixelRatio.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    placeControls();
    const gameWidth = Math.min(canvas.clientWidth, canvas.clientHeight * kDesignWidth / kDesignHeight);
    cornerSwitch.hidden = (canvas.clientWidth - gameWidth) / 2 < kCornerRoom;
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    if (running) Module._hexstars_resize(width, height);
  }

  // The game's buttons as named elements, over the game's own (design points, origin bottom
  // left, the middle of each); activating one taps the game there, as a finger would.
  const kControls = [
    { scene: 'main', name: 'New game', x: 240, y: 260, w: 200, h: 60 },
    { scene: 'main', name: 'Continue', x: 240, y: 180, w: 200, h: 60 },
    { scene: 'main', name: 'Exit', x: 240, y: 100, w: 200, h: 60 },
    { scene: 'main', name: 'More games', x: 40, y: 70, w: 70, h: 70 },
    { scene: 'main', name: 'About', x: 440, y: 70, w: 70, h: 70 },
    { scene: 'main', name: 'Sound', x: 440, y: 700, w: 44, h: 44, sound: true },
    { scene: 'game', name: 'Back to the menu, keeping the game', back: true, x: 240, y: 780, w: 60, h: 30 },
    { scene: 'game', name: 'Magic star', x: 400, y: 700, w: 60, h: 60 },
    { scene: 'game', name: 'Refresh the board', x: 400, y: 630, w: 60, h: 60 },
    { scene: 'game', name: 'Sound', x: 50, y: 610, w: 44, h: 44, sound: true },
  ];
  for (const control of kControls) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = control.name;
    button.hidden = true;
    if (control.sound) button.setAttribute('aria-pressed', 'true');
    button.addEventListener('click', () => {
      if (!running) return;
      wakeAudio();
      if (control.back) {
        Module._hexstars_back();
        return;
      }
      const [left, top, scale] = letterbox(canvas.width, canvas.height);
      const x = left + control.x * scale;
      const y = top + (kDesignHeight - control.y) * scale;
      Module._hexstars_touch(0, x, y);
      Module._hexstars_touch(2, x, y);
    });
    control.button = button;
    controls.appendChild(button);
  }

  function placeControls() {
    const box = canvas.getBoundingClientRect();
    const [left, top, scale] = letterbox(box.width, box.height);
    for (const control of kControls) {
      const style = control.button.style;
      style.left = box.left + left + (control.x - control.w / 2) * scale + 'px';
      style.top = box.top + top + (kDesignHeight - control.y - control.h / 2) * scale + 'px';
      style.width = control.w * scale + 'px';
      style.height = control.h * scale + 'px';
    }
  }

  function showControlsOf(screen) {
    for (const control of kControls) control.button.hidden = control.scene !== screen;
  }

  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  // A new device pixel ratio without a resize (the window moved to another screen) makes a new
  // drawing buffer too: the game rasterises its text at the drawing buffer's scale, so the text
  // stays sharp at the new ratio.
  function watchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      fitCanvas();
      watchPixelRatio();
    }, { once: true });
  }
  watchPixelRatio();

  // One sound switch: the page's boxes, the game's loudspeaker and the host's music setting.
  let musicOn = readStored(kMusicKey) !== 'off';
  function showSound() {
    for (const box of soundBoxes) box.checked = musicOn;
    for (const control of kControls) {
      if (control.sound) control.button.setAttribute('aria-pressed', musicOn ? 'true' : 'false');
    }
  }
  function keepSound(on) {
    musicOn = on;
    showSound();
    if (!store(kMusicKey, on ? 'on' : 'off')) storageNotice();
  }
  showSound();
  for (const box of soundBoxes) {
    box.addEventListener('change', () => {
      keepSound(box.checked);
      if (running) Module._hexstars_sound(musicOn ? 1 : 0);
    });
  }

  glyphBox.addEventListener('change', () => {
    if (running) Module._hexstars_glyphs(glyphBox.checked ? 1 : 0);
  });

  // Web Audio: the context is made and resumed on the first gesture (the autoplay rule);
  // each effect is decoded on its first play.
  let audio = null;
  const decoded = new Map();
  const playing = new Set();
  const failedEffects = new Set();

  function wakeAudio() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
    }
    if (audio.state === 'suspended') audio.resume();
  }

  function decodedEffect(path) {
    if (!decoded.has(path)) {
      const bytes = FS.readFile('/assets/' + path);
      decoded.set(path, audio.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength)));
    }
    return decoded.get(path);
  }

  function playEffect(path) {
    if (!audio || audio.state !== 'running') return;
    let effect;
    try {
      effect = decodedEffect(path);
    } catch (error) {
      effect = Promise.reject(error);
    }
    effect.then((buffer) => {
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.onended = () => playing.delete(source);
      playing.add(source);
      source.start();
      hook.effectsStarted.push(path);
    }, (error) => {
      if (failedEffects.has(path)) return;
      failedEffects.add(path);
      console.warn('hexstars: the sound ' + path + ' cannot be played (' + error + ')');
    });
  }

  function stopEffects() {
    for (const source of playing) source.stop();
    playing.clear();
  }

  // Dialogs and the end card.
  function showMessage(title, text) {
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-text').textContent = text;
    glyphBox.checked = running && Module._hexstars_glyphs_on() === 1;
    if (!dialog.open) dialog.showModal();
  }
  dialog.addEventListener('close', () => canvas.focus());

  // The game runs while the page is shown and has not ended; hidden or going away, it is saved.
  let gameShown = true;
  function updateLifecycle() {
    const shown = !document.hidden && !ended;
    if (!running || shown === gameShown) return;
    gameShown = shown;
    if (shown) {
      Module._hexstars_visibility(1);
    } else {
      Module._hexstars_leave();
    }
  }
  document.addEventListener('visibilitychange', updateLifecycle);
  window.addEventListener('pagehide', () => {
    if (!running) return;
    gameShown = false;
    Module._hexstars_leave();
  });
  window.addEventListener('pageshow', (event) => {
    if (event.persisted) updateLifecycle();
  });

  // Another tab of this page wrote the storage: its saved game, best score and props count here.
  window.addEventListener('storage', (event) => {
    if (!running || event.key === null || !event.key.startsWith(kPrefix)) return;
    if (event.key === kMusicKey) {
      musicOn = event.newValue !== 'off';
      showSound();
      Module._hexstars_sound(musicOn ? 1 : 0);
      return;
    }
    Module.ccall('hexstars_storage_changed', null, ['string'], [event.key.slice(kPrefix.length)]);
  });

  function endGame() {
    ended = true;
    endCard.hidden = false;
    updateLifecycle();
    document.getElementById('play-again').focus();
  }

  document.getElementById('play-again').addEventListener('click', () => {
    ended = false;
    endCard.hidden = true;
    armBackGesture();
    updateLifecycle();
    canvas.focus();
  });

  // The live region: the screen, and in a level its score, number and target.
  let liveTimer = null;
  function summary(text) {
    const [screen, score, level, target] = text.split('|');
    if (screen !== scene) {
      scene = screen;
      showControlsOf(screen);
    }
    let words = '';
    if (screen === 'main') {
      words = 'Main menu.';
    } else if (screen === 'intro') {
      words = 'Level ' + level + ', target ' + target + '.';
    } else if (screen === 'game') {
      words = 'Level ' + level + '. Score ' + score + ' of target ' + target + '.';
    } else if (screen === 'load') {
      words = 'Loading.';
    }
    if (!words) return;
    clearTimeout(liveTimer);
    liveTimer = setTimeout(() => {
      if (live.textContent !== words) live.textContent = words;
    }, kLiveSettle);
  }

  function pageEvent(name) {
    hook.events.push(name);
    switch (name) {
      case 'moreGame':
        showMessage('More games', 'More games are not part of this page.');
        break;
      case 'about':
        showMessage('About Hexstars', 'Hexstars: pop groups of same-coloured stars. Browser edition.');
        break;
      case 'exitGame':
        endGame();
        break;
      case 'storageFull':
        storageNotice();
        break;
      case 'noWebGL':
        showNotice('This browser gives the page no WebGL, so the game cannot be drawn.');
        break;
      case 'firstFrame':
        hook.firstFrameMs = performance.now();
        document.getElementById('loading').hidden = true;
        keepOffline();
        break;
    }
  }

  // Pointer: the first finger or the mouse is the game's one touch; others are ignored. The
  // mouse moving with no button down is the hover.
  let activePointer = null;
  function pixels(event) {
    const box = canvas.getBoundingClientRect();
    return [(event.clientX - box.left) * (canvas.width / box.width), (event.clientY - box.top) * (canvas.height / box.height)];
  }
  canvas.addEventListener('pointerdown', (event) => {
    wakeAudio();
    canvas.focus();
    if (!running || activePointer !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
    activePointer = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    const [x, y] = pixels(event);
    Module._hexstars_touch(0, x, y);
    event.preventDefault();
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!running) return;
    const [x, y] = pixels(event);
    if (event.pointerId === activePointer) {
      Module._hexstars_touch(1, x, y);
    } else if (activePointer === null && event.pointerType === 'mouse') {
      Module._hexstars_hover(1, x, y);
    }
  });
  canvas.addEventListener('pointerleave', (event) => {
    if (running && activePointer === null && event.pointerType === 'mouse') Module._hexstars_hover(0, 0, 0);
  });
  canvas.addEventListener('pointerup', (event) => {
    if (event.pointerId !== activePointer) return;
    activePointer = null;
    const [x, y] = pixels(event);
    Module._hexstars_touch(2, x, y);
  });
  canvas.addEventListener('pointercancel', (event) => {
    if (event.pointerId !== activePointer) return;
    activePointer = null;
    Module._hexstars_touch(3, 0, 0);
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The desktop's keys, as the engine codes them: arrows, Enter, Tab, Space, letters and
  // digits; a held key repeats only for the arrows. Escape and Backspace are the back key.
  const kEngineKeys = {
    ArrowLeft: 0x101, ArrowRight: 0x102, ArrowUp: 0x103, ArrowDown: 0x104, Enter: 0x105, Tab: 0x106, ' ': 0x20,
  };
  const kShift = 0x1000;
  function engineKey(event) {
    if (event.key in kEngineKeys) {
      return event.repeat && !event.key.startsWith('Arrow') ? 0 : kEngineKeys[event.key];
    }
    if (event.repeat || event.key.length !== 1 || !/[a-z0-9]/i.test(event.key)) return 0;
    // A letter with Shift held is the engine's shifted key (Shift+H: the hint that plans ahead).
    return (event.shiftKey ? kShift : 0) + event.key.toLowerCase().charCodeAt(0);
  }
  window.addEventListener('keydown', (event) => {
    wakeAudio();
    if (!running || dialog.open || ended) return;
    // Keys typed into the page's own buttons and switches are theirs.
    const target = document.activeElement;
    if (target && target !== canvas && target !== document.body) return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key === 'Escape' || event.key === 'Backspace') {
      event.preventDefault();
      if (!event.repeat) Module._hexstars_back();
      return;
    }
    const key = engineKey(event);
    if (event.key === 'Tab' && event.shiftKey) return;
    if (key !== 0 && Module._hexstars_key(key)) event.preventDefault();
  });

  // The browser's back gesture: one history entry of our own, taken back as the back key and
  // set again; after the end card the gesture leaves the page.
  function armBackGesture() {
    if (!history.state || history.state.hexstars !== 'playing') history.pushState({ hexstars: 'playing' }, '');
  }
  window.addEventListener('popstate', () => {
    if (!running || ended) return;
    if (dialog.open) {
      dialog.close();
    } else {
      Module._hexstars_back();
    }
    armBackGesture();
  });

  function logLine(text) {
    hook.log.push(text);
    console.info(text);
  }

  // Installed and offline: the service worker keeps the page's files by their content. It is
  // registered once the game is drawn, so that its downloads do not slow the first load.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((error) => logLine('web: no offline copy (' + error + ')'));
  }

  // Loading: the module and its data are fetched here, their bytes counted into the bar, and
  // handed to the engine's script, which then starts without fetching them again.
  const loadingBar = document.getElementById('loading-bar');
  const loadingText = document.getElementById('loading-text');
  const loading = document.getElementById('loading');
  function showProgress(loaded, total) {
    const share = total > 0 ? Math.min(1, loaded / total) : 0;
    loadingBar.style.width = (100 * share).toFixed(1) + '%';
    loading.setAttribute('aria-valuenow', Math.round(100 * share));
    loadingText.textContent = 'Loading ' + (loaded / 1e6).toFixed(2) + ' of ' + (total / 1e6).toFixed(2) + ' MB';
    if (hook.progressMs === null) hook.progressMs = performance.now();
  }

  async function fetchCounted(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
      onBytes(value.length);
    }
    const whole = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      whole.set(part, at);
      at += part.length;
    }
    return whole.buffer;
  }

  async function loadFiles() {
    const list = await (await fetch('files.json')).json();
    const wanted = ['hexstars.wasm', 'hexstars.data'];
    const total = wanted.reduce((sum, name) => sum + list.files[name].size, 0);
    let loaded = 0;
    showProgress(0, total);
    const counted = (bytes) => showProgress((loaded += bytes), total);
    return Promise.all(wanted.map((name) => fetchCounted(name, counted)));
  }

  const args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('test')) args.push('--test-hooks');
  if (params.has('glyphs')) args.push('--glyphs');

  function startModule(wasm, data) {
    window.Module = {
      canvas: canvas,
      arguments: args,
      // The engine's log lines are information, not page errors.
      print: logLine,
      printErr: logLine,
      page: {
        playEffect: playEffect,
        stopEffects: stopEffects,
        musicOn: () => musicOn,
        soundSwitched: keepSound,
        summary: summary,
        event: pageEvent,
      },
      preRun: [() => fitCanvas()],
      onRuntimeInitialized: () => {
        running = true;
        hook.ready = true;
        armBackGesture();
      },
    };
    if (wasm) window.Module.wasmBinary = wasm;
    if (data) window.Module.getPreloadedPackage = () => data;
    const script = document.createElement('script');
    script.src = 'hexstars.js';
    script.async = true;
    document.body.appendChild(script);
  }

  loadFiles().then(([wasm, data]) => startModule(wasm, data), (error) => {
    logLine('web: counted loading failed (' + error + '); loading without progress');
    startModule(null, null);
  });
})();
