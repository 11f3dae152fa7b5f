// The page side of the browser build, run before the game's main(): the saved progress loaded
// from IndexedDB, the log routed to the console, analytics to the console, and sound unlocked by
// the first touch, click or key (browsers start audio only after one).
(function() {
  var DB_NAME = 'tidecatch';
  var STORE_NAME = 'prefs';
  // A browser that neither opens nor refuses (seen with storage blocked) must not hold the game.
  var OPEN_TIMEOUT_MS = 10000;

  function notice(text) {
    var el = document.getElementById('notice');
    if (!el) return;
    el.textContent = el.hidden ? text : el.textContent + '\n' + text;
    el.hidden = false;
  }

  function logLine(level) {
    return function(text) {
      if (text.indexOf('tidecatch: ') === 0) {
        // The game could not start (no WebGL 2, a bad option in the address): the player sees
        // why, not a page that stays on "Loading".
        console.error(text);
        notice(text.slice('tidecatch: '.length));
      } else if (text.indexOf('[error]') === 0) {
        console.error(text);
        // A phone has no console: that progress is not being kept, which the desktop says on
        // its terminal, is said on the page as well.
        if (/progress/i.test(text)) notice(text.replace('[error] ', ''));
      } else if (text.indexOf('[warning]') === 0) {
        console.warn(text);
      } else {
        console[level](text);
      }
    };
  }
  Module['print'] = logLine('log');
  Module['printErr'] = logLine('warn');

  var store = {
    db: null,
    error: null,
    entries: [],
    tx: null,
    // Writes handed to IndexedDB, writes it has committed, and how long the slowest commit took
    // from its first write: the lag between a write returning and its being durable.
    stats: {issued: 0, committed: 0, lastLagMs: 0, maxLagMs: 0, failures: 0},
    objectStore: function() {
      if (!store.db) return null;
      if (!store.tx) {
        var tx = store.db.transaction(STORE_NAME, 'readwrite');
        var started = performance.now();
        var upTo = store.stats.issued;
        tx.oncomplete = function() {
          var lag = performance.now() - started;
          store.stats.committed = Math.max(store.stats.committed, tx.upTo);
          store.stats.lastLagMs = lag;
          store.stats.maxLagMs = Math.max(store.stats.maxLagMs, lag);
        };
        tx.onabort = function() {
          store.stats.failures++;
          var why = tx.error ? tx.error.name + ': ' + tx.error.message : 'aborted';
          console.error('[error] Progress store (browser): the last writes were not kept (' + why + ')');
          notice('Progress store: the browser did not keep the last progress (' + why + ')');
        };
        tx.upTo = upTo;
        store.tx = tx;
        // Every write of this frame goes into this one transaction; the browser commits it as
        // soon as the frame returns.
        queueMicrotask(function() { if (store.tx === tx) store.tx = null; });
      }
      store.tx.upTo = ++store.stats.issued;
      return store.tx.objectStore(STORE_NAME);
    },
    put: function(key, kind, value) {
      var os = store.objectStore();
      if (!os) return false;
      os.put({kind: kind, value: value}, key);
      return true;
    },
    remove: function(key) {
      var os = store.objectStore();
      if (!os) return false;
      os.delete(key);
      return true;
    },
    clear: function() {
      var os = store.objectStore();
      if (!os) return false;
      os.clear();
      return true;
    },
    // True once everything handed over is committed.
    settled: function() { return store.stats.committed >= store.stats.issued; }
  };
  Module['tidecatchStore'] = store;

  // Two tabs of the game would each play from the progress they loaded and write it over the
  // other's at every change: the progress of one of them would be lost. A tab plays only while it
  // holds the progress lock (the desktop's data folder has its own); a second tab says why it
  // waits and starts, reading the progress then, once the first one is closed. Browsers give
  // locks only to secure pages (https, localhost): elsewhere a tab plays at once, as it did
  // before there were locks.
  var LOCK_NAME = 'tidecatch-progress';
  var WAITING_TEXT = 'Tidecatch is open in another tab or window.\nIt starts here when that one is closed.';
  function whenProgressIsOurs(start) {
    var locks = navigator.locks;
    if (!locks || typeof locks.request !== 'function') return start();
    var forever = function() { return new Promise(function() {}); };
    var granted = function() {
      if (Module.setStatus) Module.setStatus('Loading Tidecatch…');
      start();
      return forever();
    };
    locks.request(LOCK_NAME, {ifAvailable: true}, function(lock) {
      if (lock) return granted();
      console.log('Progress store (browser): the game is open in another tab; waiting for it to close');
      if (Module.setStatus) Module.setStatus(WAITING_TEXT);
      return locks.request(LOCK_NAME, granted);
    }).catch(function(e) {
      // A browser that has locks but refuses this page one: play, as without locks.
      console.warn('Progress store (browser): no lock (' + e.name + ': ' + e.message + ')');
      start();
    });
  }

  function openStore() {
    addRunDependency('tidecatch-store');
    whenProgressIsOurs(readStore);
  }

  function readStore() {
    var done = false;
    function finish(error) {
      if (done) return;
      done = true;
      if (error) store.error = error;
      removeRunDependency('tidecatch-store');
    }
    setTimeout(function() { finish('the browser did not open it within ' + OPEN_TIMEOUT_MS / 1000 + ' s'); },
               OPEN_TIMEOUT_MS);
    var request;
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) return finish('this browser has no IndexedDB');
      request = indexedDB.open(DB_NAME, 1);
    } catch (e) {
      return finish(e.name + ': ' + e.message);
    }
    request.onupgradeneeded = function() { request.result.createObjectStore(STORE_NAME); };
    request.onerror = function() {
      var e = request.error;
      finish(e ? e.name + ': ' + e.message : 'refused');
    };
    request.onblocked = function() { finish('another tab holds an older version of it open'); };
    request.onsuccess = function() {
      var db = request.result;
      try {
        var os = db.transaction(STORE_NAME, 'readonly').objectStore(STORE_NAME);
        var keys = os.getAllKeys();
        var values = os.getAll();
        values.onsuccess = function() {
          for (var i = 0; i < keys.result.length; i++) {
            var v = values.result[i];
            store.entries.push([String(keys.result[i]), v && v.kind, v && v.value]);
          }
          store.db = db;
          finish(null);
        };
        values.onerror = function() { finish('cannot read it: ' + (values.error && values.error.name)); };
      } catch (e) {
        finish(e.name + ': ' + e.message);
      }
    };
  }

  // The data folder's analytics file is the console: one design or ad event a line.
  function analyticsToConsole() {
    var dir = '/home/web_user/.local/share/tidecatch';
    FS.mkdirTree(dir);
    var bytes = [];
    FS.createDevice(dir, 'analytics.jsonl', null, function(c) {
      if (c === 10) {
        console.log('analytics: ' + new TextDecoder().decode(new Uint8Array(bytes)));
        bytes = [];
      } else if (c !== null && c !== undefined) {
        bytes.push(c);
      }
    });
  }

  function unlockSoundOnGesture() {
    var events = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
    function resume() {
      var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
      if (!ctx) return;
      if (ctx.state === 'suspended') ctx.resume();
      if (ctx.state === 'running') events.forEach(function(e) { document.removeEventListener(e, resume, true); });
    }
    events.forEach(function(e) { document.addEventListener(e, resume, true); });
  }

  // SDL's browser back end gives a mouse press the position of the last mouse move it saw over
  // the canvas. A press with no move just before it (a pen, an assistive tool's click, a test
  // driver, a pointer that came in over the notice) would land where the pointer was last seen:
  // a drag would steer from there and a tap could press another button. A move to the press
  // point, handed to SDL just before the press, puts the press where it happened.
  function pressWhereClicked() {
    var canvas = Module['canvas'];
    if (!canvas) return;
    var last = null;
    canvas.addEventListener('mousemove', function(e) { last = [e.clientX, e.clientY]; }, true);
    canvas.addEventListener('mousedown', function(e) {
      if (last && last[0] === e.clientX && last[1] === e.clientY) return;
      canvas.dispatchEvent(new MouseEvent('mousemove', {
        clientX: e.clientX, clientY: e.clientY, screenX: e.screenX, screenY: e.screenY,
        buttons: e.buttons, bubbles: true, cancelable: true
      }));
    }, true);
  }

  // The address's query: the page's own words (pixels=...), and the game's window options
  // (?--seed=5&--frames=600, or ?--show=Prefab/Art/Harbour) handed to main as its arguments.
  var pagePixels = 'auto';
  function readQuery() {
    var args = [];
    var query = location.search.replace(/^\?/, '');
    query.split('&').forEach(function(part) {
      if (!part) return;
      var word = decodeURIComponent(part.replace(/\+/g, ' '));
      var eq = word.indexOf('=');
      var name = eq < 0 ? word : word.slice(0, eq);
      if (name === 'pixels') {
        pagePixels = word.slice(eq + 1);
        return;
      }
      args.push(name);
      if (eq >= 0) args.push(word.slice(eq + 1));
    });
    return args;
  }
  Module['arguments'] = readQuery();

  // How many canvas pixels a CSS pixel gets. On a GPU, the device's own ratio: sharp on a phone.
  // A software rasteriser (SwiftShader, llvmpipe: a browser without a usable GPU) shades every
  // pixel on the CPU, so there the canvas holds at most PIXEL_BUDGET pixels, fewer than the
  // page shows, and the browser scales the picture up: a little softer, but playable. The
  // address's pixels=full asks for the device's ratio anyway, pixels=N for a budget of N
  // megapixels. SDL reads the ratio when the window opens and on every resize.
  var PIXEL_BUDGET = 0.3e6;
  var SOFTWARE_DEVICES = /swiftshader|llvmpipe|softpipe|swrast|software|basic render driver/i;
  var device = null;
  function deviceName() {
    if (device !== null) return device;
    device = '';
    try {
      var gl = document.createElement('canvas').getContext('webgl2');
      if (gl) {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        device = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
        var lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
      }
    } catch (e) { /* no WebGL: the game says so itself */ }
    return device;
  }
  Module['tidecatchPixelRatio'] = function() {
    var ratio = window.devicePixelRatio || 1;
    var budget = pagePixels === 'auto' ? (SOFTWARE_DEVICES.test(deviceName()) ? PIXEL_BUDGET : 0)
               : pagePixels === 'full' ? 0 : Number(pagePixels) * 1e6;
    var css = window.innerWidth * window.innerHeight;
    if (budget > 0 && css > 0) ratio = Math.min(ratio, Math.sqrt(budget / css));
    return ratio;
  };

  Module['preRun'] = (Module['preRun'] || []).concat([openStore, analyticsToConsole, unlockSoundOnGesture,
                                                      pressWhereClicked]);
})();
