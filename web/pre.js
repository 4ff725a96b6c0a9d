// Runs inside the game's script before main(): the browser's side of storage, audio and
// launch options, and the page's window into the running game (window.sidebrawl).
(function () {
  // SDL keeps the per-user data folder (settings, progress) under /libsdl. The page's
  // memory is gone on reload, so the folder lives in IndexedDB: loaded before main()
  // starts, written back after each save.
  var dataRoot = '/libsdl';
  var syncing = false, again = false;
  Module.sidebrawlSaves = 0;  // writes to IndexedDB finished; the page test waits on it

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(dataRoot);
    FS.mount(IDBFS, {}, dataRoot);
    addRunDependency('sidebrawl-storage');
    FS.syncfs(true, function (err) {
      if (err) console.warn('Sidebrawl: saved data could not be read from the browser (' + err + ')');
      removeRunDependency('sidebrawl-storage');
    });
  });

  Module.sidebrawlPersist = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('Sidebrawl: could not keep saved data in the browser (' + err + ')');
      else Module.sidebrawlSaves++;
      if (again) { again = false; Module.sidebrawlPersist(); }
    });
  };

  // Launch options from the address: ?scene=Skirmish&seed=3&autoplay. Only what makes
  // sense in a page is passed on; the rest of the command line is for the desktop.
  var flags = { scene: 1, seed: 1, fighter: 1, stage: 1, allies: 1, enemies: 1, autoplay: 0, verbose: 0 };
  if (!Module.arguments && typeof location !== 'undefined') {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      if (!(key in flags)) return;
      args.push('--' + key);
      if (flags[key]) args.push(value);
    });
    Module.arguments = args;
  }

  if (typeof document !== 'undefined') {
    Module.canvas = Module.canvas || document.getElementById('canvas');

    // Browsers start sound only from a gesture they count as one: the end of a touch or
    // a click, a key. SDL's own hook listens to touchstart, which a phone does not count,
    // so audio would stay mute on the very devices the game is for.
    var startAudio = function () {
      var ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (ctx && ctx.state === 'suspended') ctx.resume();
      if (ctx && ctx.state !== 'suspended') {
        ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
          document.removeEventListener(type, startAudio, true);
        });
      }
    };
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
      document.addEventListener(type, startAudio, true);
    });
  }

  // Time spent in each game frame, the last few hundred, for the page test's figure.
  var frameStart = 0, frameMs = [], frameGaps = [], lastStart = 0;
  Module.preMainLoop = function () {
    frameStart = performance.now();
    if (lastStart) frameGaps.push(frameStart - lastStart);
    lastStart = frameStart;
    if (frameGaps.length > 600) frameGaps.shift();
  };
  // Pictures asked for by the page, taken right after a frame is drawn: a WebGL canvas
  // keeps its picture only until the browser has shown it.
  var grabs = [];
  Module.postMainLoop = function () {
    frameMs.push(performance.now() - frameStart);
    if (frameMs.length > 600) frameMs.shift();
    if (grabs.length) grabs.splice(0).forEach(function (take) { take(); });
  };
  // The brightest channel of each column and row of the next frame, in canvas pixels:
  // where the picture ends and the black bars begin.
  var grabProfile = function () {
    var src = Module.canvas, w = src.width, h = src.height;
    var copy = document.createElement('canvas');
    copy.width = w;
    copy.height = h;
    var g = copy.getContext('2d', { willReadFrequently: true });
    g.drawImage(src, 0, 0);
    var px = g.getImageData(0, 0, w, h).data;
    var columns = new Array(w).fill(0), rows = new Array(h).fill(0);
    for (var y = 0; y < h; y++) {
      for (var x = 0; x < w; x++) {
        var i = (y * w + x) * 4, v = Math.max(px[i], px[i + 1], px[i + 2]);
        if (v > columns[x]) columns[x] = v;
        if (v > rows[y]) rows[y] = v;
      }
    }
    return { width: w, height: h, columns: columns, rows: rows };
  };
  var summary = function (list) {
    var s = list.slice().sort(function (a, b) { return a - b; });
    var sum = s.reduce(function (a, b) { return a + b; }, 0);
    return { count: s.length, mean: s.length ? sum / s.length : 0, p95: s.length ? s[Math.floor(s.length * 0.95)] : 0 };
  };

  // What the page can ask the running game: the same summary --report writes, the
  // settings store, and where a named button or panel sits on screen.
  var api = {
    ready: false,
    report: function () { return JSON.parse(Module.ccall('sidebrawl_report_json', 'string', [], [])); },
    getInt: function (key, fallback) {
      return Module.ccall('sidebrawl_settings_get_int', 'number', ['string', 'number'], [key, fallback || 0]);
    },
    setInt: function (key, value) { Module.ccall('sidebrawl_settings_set_int', null, ['string', 'number'], [key, value]); },
    // [x, y] in top-down reference pixels (1280x720), or null when no such element is up.
    element: function (name) {
      return JSON.parse(Module.ccall('sidebrawl_element_center_json', 'string', ['string'], [name]));
    },
    audioState: function () {
      var ctx = Module.SDL2 && Module.SDL2.audioContext;
      return ctx ? ctx.state : 'none';
    },
    saves: function () { return Module.sidebrawlSaves; },
    // Milliseconds in the game's frame function (work) and between frames (the rate).
    frameTimes: function () { return { work: summary(frameMs), interval: summary(frameGaps) }; },
    resetFrameTimes: function () { frameMs = []; frameGaps = []; lastStart = 0; },
    frameProfile: function () {
      return new Promise(function (resolve) { grabs.push(function () { resolve(grabProfile()); }); });
    },
  };
  Module.onRuntimeInitialized = function () { api.ready = true; };
  if (typeof window !== 'undefined') window.sidebrawl = api;
})();
