// The page around the game: checks what the browser can do, shows the loading bar, keeps the
// save in the browser's storage (IndexedDB), turns the browser's back into the game's back key,
// saves when the page is hidden, and installs the offline copy (sw.js).
'use strict';
(function () {
  const overlay = document.getElementById('overlay');
  const bar = document.querySelector('#bar > div');
  const message = document.getElementById('message');
  const again = document.getElementById('again');
  const canvas = document.getElementById('canvas');
  const SAVE_FOLDER = '/save';

  function say(text, offerAgain) {
    overlay.hidden = false;
    bar.parentElement.hidden = true;
    message.textContent = text;
    again.hidden = !offerAgain;
  }
  again.addEventListener('click', () => location.reload());

  // What the game cannot run without.
  function missing() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'This browser cannot run WebAssembly, which Bubblegrove needs. Please open it in a current browser.';
    const probe = document.createElement('canvas');
    let gl = null;
    try {
      gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
    } catch (e) {
      gl = null;
    }
    if (!gl && !probe.getContext('2d'))
      return 'This browser cannot draw on a canvas (WebGL is off or missing), which Bubblegrove needs.';
    return '';
  }
  const lacking = missing();
  if (lacking) {
    say(lacking, false);
    return;
  }

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('bubblegrove: no offline copy:', e));
    });
  }

  // The page's address may carry a run for tests and players: ?level=3, ?endless, ?seed=7,
  // ?frames=600, ?fps, ?scene=Name and ?replay=<the lines of a replay file>.
  const args = [];
  const query = new URLSearchParams(location.search);
  let replayText = null;
  for (const [key, value] of query) {
    if (key === 'replay') replayText = value;
    else if (key === 'endless' || key === 'fps') args.push('--' + key);
    else if (['level', 'seed', 'frames', 'scene'].includes(key)) args.push('--' + key, value);
    else console.warn('bubblegrove: the address asks for "' + key + '", which the game does not know; it is left out');
  }
  if (replayText !== null) args.push('--replay', '/tmp/replay.txt');

  // The save: the data folder lives on IndexedDB. The first tab holds a browser lock on it; a
  // second tab plays and saves nothing. Where the browser keeps nothing, the game says so.
  const storage = {
    inUse: false,
    blocked: false,
    syncing: false,
    again: false,
    waiting: [],
    persist() {
      if (storage.inUse || storage.blocked) return;
      if (storage.syncing) {
        storage.again = true;
        return;
      }
      storage.syncing = true;
      Module.FS.syncfs(false, (error) => {
        storage.syncing = false;
        if (error) console.warn('bubblegrove: the save could not be copied to the browser storage:', error);
        if (storage.again) {
          storage.again = false;
          storage.persist();
          return;
        }
        storage.waiting.splice(0).forEach((resolve) => resolve());
      });
    },
    // Resolves once what was saved so far is in the browser's storage.
    settled() {
      if (!storage.syncing) return Promise.resolve();
      return new Promise((resolve) => storage.waiting.push(resolve));
    },
  };

  function holdSaveLock() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks
        .request('bubblegrove-save', { ifAvailable: true }, (lock) => {
          resolve(lock !== null);
          // Held until the tab closes.
          return lock ? new Promise(() => {}) : undefined;
        })
        .catch(() => resolve(true));
    });
  }

  function openSave() {
    const FS = Module.FS;
    FS.mkdir(SAVE_FOLDER);
    Module.ENV.BUBBLEGROVE_DATA = SAVE_FOLDER;
    if (replayText !== null) FS.writeFile('/tmp/replay.txt', replayText);
    Module.addRunDependency('bubblegrove-save');
    const done = () => Module.removeRunDependency('bubblegrove-save');
    holdSaveLock().then((mine) => {
      storage.inUse = !mine;
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        storage.blocked = true;
        done();
        return;
      }
      try {
        FS.mount(Module.IDBFS, {}, SAVE_FOLDER);
        FS.syncfs(true, (error) => {
          if (error) {
            console.warn('bubblegrove: the browser storage cannot be read, nothing will be saved:', error);
            storage.blocked = true;
          }
          done();
        });
      } catch (e) {
        console.warn('bubblegrove: the browser storage is not available, nothing will be saved:', e);
        storage.blocked = true;
        done();
      }
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  let started = false;
  const errors = [];
  window.Module = {
    canvas,
    arguments: args,
    bubblegroveStorage: storage,
    preRun: [openSave],
    print: (text) => console.log(text),
    printErr: (text) => {
      errors.push(text);
      if (errors.length > 20) errors.shift();
      console.warn(text);
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) bar.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
    },
    onGameStarted: () => {
      started = true;
      window.bubblegroveStartedAt = performance.now();  // the first frame follows (tests/web/measure.mjs)
      watchVisibility();
      bar.style.width = '100%';
      overlay.hidden = true;
      canvas.focus();
    },
    onGameEnded: () => {
      storage.persist();
      if (!query.has('frames')) say('Thanks for playing. Your progress is kept.', true);
    },
    postRun: [() => {
      if (started) return;
      // The game's own line ("bubblegrove: bad value for --level: ..."), not the hint after it.
      const own = errors.filter((line) => line.startsWith('bubblegrove: ')).pop();
      say('Bubblegrove could not start: ' + (own ? own.slice('bubblegrove: '.length) : 'an unknown error') + '.', true);
    }],
    onAbort: (what) => say('Bubblegrove stopped: ' + what + '. Your progress up to the last save is kept.', true),
  };

  // The game's state as --state-out writes it (JSON text), for tests.
  window.bubblegroveState = () => (started ? Module.UTF8ToString(Module._bubblegrove_state()) : null);
  // Resolves when the save is in the browser's storage.
  window.bubblegroveSaved = () => storage.settled();

  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    say('The browser took the game\u2019s drawing surface away. Your progress is kept.', true);
  });

  // Hidden (another tab or app, the tab closing): the game pauses and saves now, since the
  // browser stops calling for frames.
  function hidden() {
    if (started && Module._bubblegrove_page_hidden) Module._bubblegrove_page_hidden();
    if (started) storage.persist();
  }
  // Listened to once the game runs, after SDL's own listener, which tells the game first.
  function watchVisibility() {
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') hidden();
    });
    window.addEventListener('pagehide', hidden);
  }

  // The browser's back (a gesture or button) is the game's back key: one history entry stands
  // in front of the page and comes back each time it is used.
  function key(type) {
    window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true }));
  }
  history.pushState({ bubblegrove: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ bubblegrove: true }, '');
    if (!started) return;
    key('keydown');
    setTimeout(() => key('keyup'), 50);
  });

  // No zoom by pinching or double tapping, no scrolling, no text selection, no menus.
  for (const type of ['touchmove', 'gesturestart', 'dblclick', 'contextmenu', 'selectstart'])
    document.addEventListener(type, (event) => event.preventDefault(), { passive: false });

  const script = document.createElement('script');
  script.src = 'bubblegrove.js';
  script.onerror = () => say('The game could not be downloaded. Check the connection and try again.', true);
  document.body.appendChild(script);
})();
