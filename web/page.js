// The page around the game: checks the browser can run it, shows the download, keeps the
// canvas a portrait column inside the safe areas, mounts the saves on IndexedDB and copies
// them there after every save, tells the game when the page is hidden or shown (its pause),
// and starts the sound on the first touch. Page parameters become the game's command line:
//   ?bot=1&level=0   the bot plays level 0 in view and prints its result line
//   &headless=1      ... as fast as it can, with no drawing (&timing=1: its frames' times,
//                    &repeat=N: N plays, each from a fresh start)
//   &seed=N &nosteer=1 &frames=N
//   ?levels=0-29     the bot plays each of these levels headless, a line for each
//   ?dt=0.008        every frame a fixed step of that many seconds (slow motion for tests)
//   ?record=1        the run is recorded (--record); the R key downloads the recording so far
//   ?replay=runs/Level3.run   a recording fetched from the server and played back headless
//                    (&hashevery=N, &objectsat=F, &compare=FILE as --hash-every, --objects-at,
//                    --compare; &anybuild=1, &exacthash=1)
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingFill = loading.querySelector('.fill');
  const loadingStatus = loading.querySelector('.status');
  const message = document.getElementById('message');

  // What tests and the page itself read about the game.
  const state = (window.bricktrack = {
    started: performance.now(),
    running: false,
    frames: 0,
    firstFrameMs: null,
    savesLast: false,
    savesFlushed: 0,
    saveErrors: 0,
    audio: 'none',
    messages: [],
  });

  function say(text, fatal) {
    state.messages.push(text);
    message.textContent = text;
    message.className = fatal ? 'fatal' : '';
    message.hidden = false;
    (fatal ? console.error : console.warn)('bricktrack: ' + text);
  }

  function showProgress(fraction, text) {
    const percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    loadingFill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    if (text) loadingStatus.textContent = text;
  }

  // A portrait column: the whole safe area on a phone held upright, a 9:16 column elsewhere.
  function layout() {
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    const columnWidth = Math.min(width, Math.round((height * 9) / 16));
    const useWidth = width / height <= 9 / 16 ? width : columnWidth;
    canvas.style.width = useWidth + 'px';
    canvas.style.height = height + 'px';
  }
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  layout();

  // Nothing on the page scrolls, zooms or opens a menu under a finger.
  for (const type of ['touchmove', 'gesturestart', 'dblclick', 'contextmenu']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }

  function browserProblem() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'This browser cannot run Bricktrack: it has no WebAssembly. Try a current Chrome, Firefox or Safari.';
    }
    let gl = null;
    try {
      gl = document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      gl = null;
    }
    if (!gl) {
      return 'This browser cannot run Bricktrack: it has no WebGL 2. Try a current browser, or turn on hardware acceleration.';
    }
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return null;
  }

  const recordingFile = '/bricktrack.run';

  // A file the page fetches for the game (?replay=, ?compare=): a path on this server only.
  function fetched(name) {
    const value = new URLSearchParams(window.location.search).get(name);
    return value !== null && /^[A-Za-z0-9_\-\/]+\.(run|log|txt)$/.test(value) ? value : null;
  }

  function fetchFiles(Module) {
    const names = ['replay', 'compare'].filter((name) => fetched(name));
    if (names.length === 0) return;
    Module.FS.mkdir('/fetched');
    for (const name of names) {
      Module.addRunDependency('fetch-' + name);
      fetch(fetched(name))
        .then((response) => {
          if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
          return response.arrayBuffer();
        })
        .then((buffer) => Module.FS.writeFile('/fetched/' + name, new Uint8Array(buffer)))
        .catch((error) => console.warn('bricktrack: could not fetch ' + fetched(name) + ': ' + error))
        .finally(() => Module.removeRunDependency('fetch-' + name));
    }
  }

  // The page's parameters as the game's command line; anything else is ignored.
  function gameArguments() {
    const params = new URLSearchParams(window.location.search);
    const args = ['--content', '/content'];
    const number = (name) => {
      const value = params.get(name);
      return value !== null && /^[0-9]{1,9}$/.test(value) ? value : null;
    };
    const on = (name) => params.get(name) === '1';
    if (on('bot')) args.push('--bot');
    if (on('headless')) args.push('--headless');
    if (on('nosteer')) args.push('--no-steer');
    if (on('timing')) args.push('--timing');
    for (const name of ['level', 'seed', 'frames', 'repeat']) {
      const value = number(name);
      if (value !== null) args.push('--' + name, value);
    }
    const levels = params.get('levels');
    if (levels !== null && /^[0-9]{1,4}(-[0-9]{1,4})?$/.test(levels)) args.push('--levels', levels);
    const dt = params.get('dt');
    if (dt !== null && /^0\.[0-9]{1,6}$/.test(dt)) args.push('--dt', dt);
    if (on('record')) args.push('--record', recordingFile);
    if (fetched('replay')) {
      args.push('--replay', '/fetched/replay');
      if (fetched('compare')) args.push('--compare', '/fetched/compare');
      const every = number('hashevery');
      if (every !== null) args.push('--hash-every', every);
      const at = number('objectsat');
      if (at !== null) args.push('--objects-at', at);
      if (on('anybuild')) args.push('--any-build');
      if (on('exacthash')) args.push('--exact-hash');
    }
    return args;
  }

  // --- Saves: the game writes /saves/ in memory; it lasts in IndexedDB. ---
  const saveFolder = '/saves';
  let flushing = false;
  let flushAgain = false;

  function mountSaves(Module) {
    const FS = Module.FS;
    FS.mkdir(saveFolder);
    if (typeof indexedDB === 'undefined') {
      say('This browser keeps no saves here (no IndexedDB): the game runs, but progress is lost when the page closes.');
      return;
    }
    try {
      FS.mount(Module.IDBFS || FS.filesystems.IDBFS, {}, saveFolder);
    } catch (e) {
      say('Saves are unavailable (' + e + '): the game runs, but progress is lost when the page closes.');
      return;
    }
    Module.addRunDependency('saves');
    let settled = false;
    const settle = (error) => {
      if (settled) return;
      settled = true;
      if (error) {
        say('Saves are blocked in this browser (private mode?): the game runs, but progress is lost when the page closes.');
      } else {
        state.savesLast = true;
      }
      Module.removeRunDependency('saves');
    };
    // A blocked IndexedDB may never answer: start without saves rather than never.
    setTimeout(() => settle(new Error('IndexedDB did not answer')), 4000);
    FS.syncfs(true, settle);
  }

  function flushSaves(Module) {
    if (!state.savesLast) return;
    if (flushing) {
      flushAgain = true;
      return;
    }
    flushing = true;
    Module.FS.syncfs(false, (error) => {
      flushing = false;
      if (error) {
        state.saveErrors++;
        say('Progress could not be saved (the browser\'s storage is full or blocked).');
      } else {
        state.savesFlushed++;
      }
      if (flushAgain) {
        flushAgain = false;
        flushSaves(Module);
      }
    });
  }

  // --- Pause: hidden or closed counts as the app's pause, on which the game saves. ---
  function watchVisibility(Module) {
    const setPaused = (paused) => {
      if (state.running) Module._bricktrack_set_paused(paused ? 1 : 0);
    };
    document.addEventListener('visibilitychange', () => setPaused(document.visibilityState === 'hidden'));
    window.addEventListener('pagehide', () => setPaused(true));
    window.addEventListener('pageshow', (e) => {
      if (e.persisted) setPaused(false);
    });
  }

  // --- Sound: browsers start audio only from a user's gesture. ---
  function startSoundOnGesture(Module) {
    const gestures = ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown'];
    const tryStart = () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (!context) return;
      if (context.state === 'running') {
        state.audio = 'running';
        for (const type of gestures) document.removeEventListener(type, tryStart, true);
        return;
      }
      context.resume().then(() => {
        state.audio = context.state;
      });
    };
    for (const type of gestures) document.addEventListener(type, tryStart, true);
    setInterval(() => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (context) state.audio = context.state;
    }, 500);
  }

  // --- Recording (?record=1): the R key writes the run so far and downloads it. ---
  function offerRecording(Module) {
    document.addEventListener('keydown', (e) => {
      if (e.key !== 'r' && e.key !== 'R') return;
      if (!state.running) return;
      const path = Module.UTF8ToString(Module._bricktrack_save_recording());
      if (!path) return;
      const bytes = Module.FS.readFile(path);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = 'bricktrack-' + new Date().toISOString().replace(/[:.]/g, '-') + '.run';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      state.recordingsSaved = (state.recordingsSaved || 0) + 1;
    });
  }

  const problem = browserProblem();
  if (problem) {
    loading.classList.add('done');
    say(problem, true);
    return;
  }

  // ?scale=0.5: fewer pixels per CSS pixel than the game's own cap, for a slow device.
  const scale = Number(new URLSearchParams(window.location.search).get('scale'));
  // ?fps=10: fewer frames a second than the game's own, for a slow device.
  const fps = Number(new URLSearchParams(window.location.search).get('fps'));

  // The notch, rounded corners and system bars the page draws under (viewport-fit=cover), in
  // CSS pixels: a hidden element padded by the safe-area insets measures them. Side 0 to 3 is
  // top, right, bottom, left.
  function safeAreaInsets() {
    const probe = document.createElement('div');
    probe.style.cssText =
      'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
      'env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
    return (side) => {
      const style = getComputedStyle(probe);
      const sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
      return parseFloat(sides[side]) || 0;
    };
  }

  const Module = (window.Module = {
    canvas: canvas,
    bricktrackSafeInset: safeAreaInsets(),
    bricktrackRenderScale: Number.isFinite(scale) && scale > 0 ? scale : 0,
    bricktrackFrameRate: Number.isInteger(fps) && fps > 0 && fps <= 120 ? fps : 0,
    arguments: gameArguments(),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [() => mountSaves(Module), () => fetchFiles(Module)],
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) showProgress(Number(m[1]) / Number(m[2]), 'Loading…');
    },
    monitorRunDependencies: (left) => {
      if (left === 0) showProgress(1, 'Starting…');
    },
    onAbort: (what) => say('The game stopped: ' + what + '. Reload the page to play again.', true),
    bricktrackFlushSaves: () => flushSaves(Module),
    bricktrackRunning: () => {
      state.running = true;
      state.status = () => JSON.parse(Module.UTF8ToString(Module._bricktrack_status()));
    },
    bricktrackFrameDone: () => {
      state.frames++;
      if (state.frames === 1) {
        state.firstFrameMs = performance.now();
        loading.classList.add('done');
      }
    },
  });
  Object.defineProperty(Module, 'bricktrackSavesLast', { get: () => state.savesLast });
  watchVisibility(Module);
  startSoundOnGesture(Module);
  if (new URLSearchParams(window.location.search).get('record') === '1') offerRecording(Module);

  // The script is fetched with progress, so the bar moves while the largest parts arrive.
  const script = document.createElement('script');
  script.src = 'bricktrack.js';
  script.onerror = () => say('The game could not be downloaded. Check the connection and reload.', true);
  document.body.appendChild(script);
})();
