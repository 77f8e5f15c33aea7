// The page around the game's module: canvas size, pointer, keys, back gesture, visibility,
// Web Audio, the dialogs and the end card. The module calls into `Module.page`; the page
// calls the module's exported functions once its runtime is up. `window.hexstars` is the
// test hook (the state line, the page's events, the time of the first drawn frame).
'use strict';

(function () {
  const params = new URLSearchParams(window.location.search);
  const canvas = document.getElementById('canvas');
  const soundBoxes = Array.from(document.querySelectorAll('.sound-setting input'));
  const cornerSwitch = document.getElementById('music-switch');
  const notice = document.getElementById('notice');
  const dialog = document.getElementById('message');
  const endCard = document.getElementById('end-card');
  const kMusicKey = 'hexstars/page/music';
  // The sound switch sits in the corner only where the letterbox leaves room beside the game
  // (CSS pixels); it is always in the about dialog.
  const kCornerRoom = 120;

  let running = false;
  let ended = false;

  const hook = {
    ready: false,
    firstFrameMs: null,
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

  // The drawing buffer in device pixels, so the picture is sharp at any devicePixelRatio.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    if (running) Module._hexstars_resize(width, height);
    const gameWidth = Math.min(canvas.clientWidth, canvas.clientHeight * 480 / 800);
    cornerSwitch.hidden = (canvas.clientWidth - gameWidth) / 2 < kCornerRoom;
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

  // Music switch: a page setting the game reads as the host's switch.
  function readMusicSetting() {
    try {
      return window.localStorage.getItem(kMusicKey) !== 'off';
    } catch (error) {
      return true;
    }
  }
  let musicOn = readMusicSetting();
  for (const box of soundBoxes) {
    box.checked = musicOn;
    box.addEventListener('change', () => {
      musicOn = box.checked;
      for (const other of soundBoxes) other.checked = musicOn;
      try {
        window.localStorage.setItem(kMusicKey, musicOn ? 'on' : 'off');
      } catch (error) {
        showNotice('This browser does not keep the sound setting.');
      }
    });
  }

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

  // Dialogs, the end card and the notice.
  function showMessage(title, text) {
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-text').textContent = text;
    if (!dialog.open) dialog.showModal();
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // The game runs while the page is shown and has not ended.
  let gameShown = true;
  function updateLifecycle() {
    const shown = !document.hidden && !ended;
    if (!running || shown === gameShown) return;
    gameShown = shown;
    Module._hexstars_visibility(shown ? 1 : 0);
  }
  document.addEventListener('visibilitychange', updateLifecycle);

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
        showNotice('This browser\'s storage is full: the game goes on, but new progress may not be kept.');
        break;
      case 'noWebGL':
        showNotice('This browser gives the page no WebGL, so the game cannot be drawn.');
        break;
      case 'firstFrame':
        hook.firstFrameMs = performance.now();
        break;
    }
  }

  // Pointer: the first finger or the mouse is the game's one touch; others are ignored.
  let activePointer = null;
  function pixels(event) {
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / box.width;
    return [(event.clientX - box.left) * ratio, (event.clientY - box.top) * (canvas.height / box.height)];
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
    if (event.pointerId !== activePointer) return;
    const [x, y] = pixels(event);
    Module._hexstars_touch(1, x, y);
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

  // Escape and Backspace are the back key (while no dialog or end card has the keys); letters
  // and digits go to the game, which takes them only when keyboard play is on.
  window.addEventListener('keydown', (event) => {
    wakeAudio();
    if (!running || dialog.open || ended) return;
    if (event.key.length === 1 && /^[a-z0-9]$/i.test(event.key) && !event.ctrlKey && !event.altKey && !event.metaKey) {
      const character = event.key.toLowerCase().charCodeAt(0);
      if (Module._hexstars_key(character, event.shiftKey ? 1 : 0)) event.preventDefault();
      return;
    }
    if (event.key !== 'Escape' && event.key !== 'Backspace') return;
    event.preventDefault();
    Module._hexstars_back();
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

  const args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('test')) args.push('--test-hooks');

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
      event: pageEvent,
    },
    preRun: [() => fitCanvas()],
    onRuntimeInitialized: () => {
      running = true;
      hook.ready = true;
      armBackGesture();
    },
  };

  const script = document.createElement('script');
  script.src = 'hexstars.js';
  script.async = true;
  document.body.appendChild(script);
})();
