// The page in headless Chromium, played as a phone player would: it loads with no console
// errors, the first tap starts the sound, a scripted touch trip (the events of
// tests/scripts/play/sea_trip.txt at their times) catches fish and sells them, the canvas
// shows a picture, a reload finds the same gold and experience, and a touch drag steers as a
// mouse drag does, two fingers do no harm, a hidden tab stands still, the game follows rotation
// and resizing, bots sail and catch, a second tab of the game waits for the first one to close,
// and a browser without WebGL 2 is told so.
//
//   node tests/web/browser_test.js [--dir build-web] [--screens DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const {spawn} = require('child_process');
const {launch, openPage, sleep} = require('./cdp');
const {decodePng} = require('./png');

const root = path.resolve(__dirname, '..', '..');
const argv = process.argv.slice(2);
const opt = (name, dflt) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : dflt; };
const dir = path.resolve(opt('--dir', path.join(root, 'build-web')));
const screens = opt('--screens', null);

let failures = 0, passes = 0;
function check(ok, what) {
  if (ok) { passes++; console.log(`ok: ${what}`); } else { failures++; console.log(`FAILED: ${what}`); }
}

function serve() {
  return new Promise((resolve, reject) => {
    const p = spawn('python3', [path.join(root, 'tools', 'serve_web.py'), '--port', '0',
                                '--dir', dir, '--quiet'], {stdio: ['ignore', 'pipe', 'inherit']});
    process.on('exit', () => p.kill());
    p.stdout.on('data', (d) => {
      const m = /http:\/\/[0-9.]+:(\d+)\//.exec(String(d));
      if (m) resolve({proc: p, url: `http://127.0.0.1:${m[1]}/`});
    });
    p.once('exit', (code) => reject(new Error(`the static server stopped (${code})`)));
  });
}

// The sea trip's events, with the script's frames read as sixtieths of a second.
function seaTrip() {
  const text = fs.readFileSync(path.join(root, 'tests', 'scripts', 'play', 'sea_trip.txt'), 'utf8');
  const events = [];
  for (const line of text.split('\n')) {
    const m = /^frame\s+(\d+)\s+(down|drag|up)\s+(\d+)\s+(\d+)/.exec(line.replace(/#.*/, ''));
    if (m) events.push({t: Number(m[1]) / 60, action: m[2], x: Number(m[3]), y: Number(m[4])});
  }
  return events;
}

async function state(page) {
  return JSON.parse(await page.eval("Module.ccall('tidecatch_state', 'string')"));
}

// Polls `probe` (an async function) every `stepMs` until it gives something truthy or `timeoutS`
// pass; gives that, or the last value it gave.
async function waitFor(probe, timeoutS, stepMs = 100) {
  let value;
  for (const t0 = Date.now(); Date.now() - t0 < timeoutS * 1000;) {
    value = await probe().catch(() => undefined);
    if (value) return value;
    await sleep(stepMs);
  }
  return value;
}

// The canvas's size for a page of `view` (CSS pixels) at the page's own pixel ratio: the
// device's, or fewer pixels on a software rasteriser (web_page.js).
async function canvasFor(page, view) {
  const ratio = await page.eval('Module.tidecatchPixelRatio()');
  return {width: Math.floor(view.width * ratio), height: Math.floor(view.height * ratio), ratio};
}

// Once the game draws at the page's size (the canvas's pixels, within one of the page's ratio
// times its CSS size, laid over the whole page), true; false after `timeoutS`.
async function drawsAt(page, view, timeoutS = 10) {
  const at = await waitFor(async () => {
    const s = await state(page);
    const want = await canvasFor(page, view);
    const [w, h, cssW, cssH] = await page.eval(
      '[Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, Module.canvas.clientHeight]');
    const near = (a, b) => Math.abs(a - b) <= 1;
    return s.page.screen[0] === w && s.page.screen[1] === h && near(w, want.width) &&
           near(h, want.height) && cssW === view.width && cssH === view.height && s.page.screen;
  }, timeoutS);
  return Boolean(at);
}

// Waits until the game has run `frames` more frames (so it has taken in what was just done).
async function framesRun(page, frames = 10, timeoutS = 30) {
  const from = (await state(page)).page.frames;
  return Boolean(await waitFor(async () => (await state(page)).page.frames >= from + frames, timeoutS));
}

async function waitForGame(page, timeoutS = 120) {
  for (let i = 0; i < timeoutS * 4; i++) {
    const ready = await page.eval(
      "!window.leftBehind && typeof Module !== 'undefined' && Module.calledRun === true && " +
      "JSON.parse(Module.ccall('tidecatch_state', 'string')).world.boat !== undefined").catch(() => false);
    if (ready) return true;
    await sleep(250);
  }
  return false;
}

// The script's screen points (540 x 960, y up from the bottom) on a page of width x height.
const toPage = (e, view) => ({x: e.x * view.width / 540, y: view.height - e.y * view.height / 960});

async function touch(page, type, p) {
  await page.send('Input.dispatchTouchEvent',
                  {type, touchPoints: type === 'touchEnd' ? [] : [{x: p.x, y: p.y, id: 1}]});
}
async function mouse(page, type, p) {
  await page.send('Input.dispatchMouseEvent',
                  {type, x: p.x, y: p.y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1,
                   clickCount: 1});
}

const turn = (a, b) => Math.abs(((a - b) % 360 + 540) % 360 - 180);

// One drag as a hand makes it: out from `from` by (dx, dy) in small moves, then held there. A
// held finger or mouse is never quite still, and the game turns the boat on the stick's moves,
// so the hold goes on trembling by a pixel until the boat heads `want` (within 10 degrees) or
// `limitS` seconds pass. Gives the heading reached and the seconds it took.
async function steer(page, kind, from, dx, dy, want, limitS = 20) {
  const [down, move, up] = kind === 'touch' ? ['touchStart', 'touchMove', 'touchEnd']
                                            : ['mousePressed', 'mouseMoved', 'mouseReleased'];
  const send = kind === 'touch' ? touch : mouse;
  const heading = async () => (await state(page)).world.boat.heading;
  const t0 = Date.now();
  await send(page, down, from);
  const out = 10;
  let at = from, h = await heading(), i = 0;
  for (; turn(h, want) >= 10 && Date.now() - t0 < limitS * 1000; i++) {
    const f = Math.min(1, (i + 1) / out);
    const tremble = i >= out ? (i % 2 ? 1 : -1) : 0;
    at = {x: from.x + dx * f + (dy ? tremble : 0), y: from.y + dy * f + (dx ? tremble : 0)};
    await send(page, move, at);
    await sleep(40);
    h = await heading();
  }
  await send(page, up, at);
  return {heading: h, seconds: (Date.now() - t0) / 1000, moves: i};
}

async function screenshotStats(page, file) {
  const shot = await page.send('Page.captureScreenshot', {format: 'png'});
  const png = Buffer.from(shot.data, 'base64');
  if (file) fs.writeFileSync(file, png);
  const {pixels} = decodePng(png);
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += 4 * 97) colours.add(pixels.readUInt32BE(i) >>> 8);
  return colours.size;
}

async function main() {
  if (!fs.existsSync(path.join(dir, 'tidecatch.html'))) {
    console.log(`no page in ${dir}: build it with scripts/web --no-serve`);
    process.exit(1);
  }
  const server = await serve();
  const browser = await launch();
  const page = await openPage(browser);
  const errors = [];
  // A page built without Recast/Detour (scripts/web-deps could not fetch its source) says so in
  // a warning; its bots then sail straight courses.
  let noNavigation = false;
  page.on((method, p) => {
    if (method === 'Runtime.consoleAPICalled') {
      const text = p.args.map((a) => a.value !== undefined ? a.value : a.description).join(' ');
      if (/has no Recast\/Detour library/.test(text)) noNavigation = true;
      if (p.type === 'error') errors.push(text);
    }
    if (method === 'Runtime.exceptionThrown') errors.push(p.exceptionDetails.text + ' ' +
      (p.exceptionDetails.exception ? p.exceptionDetails.exception.description : ''));
  });
  try {
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    // A phone held upright: 390 x 844 points, touch only.
    const phone = {width: 390, height: 844};
    await page.send('Emulation.setDeviceMetricsOverride',
                    {width: phone.width, height: phone.height, deviceScaleFactor: 1, mobile: true});
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    await page.send('Page.navigate', {url: server.url});
    check(await waitForGame(page), 'the game starts in the page');
    if (noNavigation) console.log('note: this page has no Recast/Detour (its source was not to be had): bots sail straight courses');
    // Some frames in, so what the first frames log is in.
    await framesRun(page, 30);
    check(await drawsAt(page, phone), 'the game fills the phone\'s 390 x 844 page');
    check(errors.length === 0, 'the page loads with no console errors' +
          (errors.length ? ': ' + errors.join(' | ') : ''));
    const before = await state(page);

    // Sound: held until the first touch, then running.
    const audioBefore = await page.eval("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
    await touch(page, 'touchStart', {x: 195, y: 600});
    await touch(page, 'touchEnd', {x: 195, y: 600});
    const audioAfter = await waitFor(async () => {
      const s = await page.eval("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
      return s === 'running' && s;
    }, 5) || 'not running';
    check(audioBefore !== 'running' && audioAfter === 'running',
          `sound starts on the first tap (before: ${audioBefore}, after: ${audioAfter})`);

    // The sea trip, by touch, in step with the game: the page itself hands the canvas the
    // script's touches, one a frame at most, each once the game's physics clock has run the
    // script's time since the one before. Sent from here on the wall clock they would drift on
    // a slow machine: a frame runs at most a few physics steps, so the boat covers less ground
    // per second, and the browser hands a page one touch move per animation frame while the
    // boat turns on each move the game sees, so merged moves would leave it turned short of
    // home. (The steering checks below go through the browser's own touch emulation.)
    const trip = seaTrip().map((e) => ({...e, ...toPage(e, phone)}));
    const tripClock = await page.eval(`new Promise((resolve) => {
      const events = ${JSON.stringify(trip)};
      const canvas = Module.canvas;
      const kind = {down: 'touchstart', drag: 'touchmove', up: 'touchend'};
      let next = 0, sentFrame = -1, sentAt = null, start = null;
      function fire(e) {
        const t = new Touch({identifier: 1, target: canvas, clientX: e.x, clientY: e.y, pageX: e.x,
                             pageY: e.y, screenX: e.x, screenY: e.y, radiusX: 1, radiusY: 1, force: 1});
        const down = e.action === 'up' ? [] : [t];
        canvas.dispatchEvent(new TouchEvent(kind[e.action], {touches: down, targetTouches: down,
          changedTouches: [t], bubbles: true, cancelable: true}));
      }
      (function step() {
        const frames = Module._tidecatch_frames(), clock = Module._tidecatch_physics_time();
        if (start === null) start = clock;
        const e = events[next];
        if (frames > sentFrame && (next === 0 || clock - sentAt >= e.t - events[next - 1].t - 1e-6)) {
          fire(e);
          sentFrame = frames;
          sentAt = clock;
          next++;
        }
        if (next < events.length) requestAnimationFrame(step); else resolve(start);
      })();
    })`);
    // The rest of the script's minute, on the same clock.
    await waitFor(async () => await page.eval('Module._tidecatch_physics_time()') >= tripClock + 60, 300, 100);
    const fps = await page.eval(`new Promise((r) => { let n = 0; const t0 = performance.now();
      function f() { if (++n === 60) r(60000 / (performance.now() - t0)); else requestAnimationFrame(f); }
      requestAnimationFrame(f); })`);
    const after = await state(page);
    console.log(`trip: gold ${before.gold} -> ${after.gold}, exp ${before.exp} -> ${after.exp}, ` +
                `grade ${after.grade}, cargo ${JSON.stringify(after.world.cargo)}, ${fps.toFixed(1)} fps`);
    check(Number(after.gold) > Number(before.gold), 'the touch trip sells fish for gold');
    check(after.exp > before.exp || after.grade > before.grade, 'the touch trip catches fish (experience)');

    const colours = await screenshotStats(page, screens && path.join(screens, 'web-portrait-390x844.png'));
    check(colours > 20, `the canvas shows a picture (${colours} colours in a sample)`);

    // Saved in the browser: once IndexedDB has committed, a reload plays on from there.
    await waitFor(() => page.eval('Module.tidecatchStore.settled()'), 20, 50);
    const stats = await page.eval('Module.tidecatchStore.stats');
    console.log(`store: ${stats.issued} writes, slowest commit ${stats.maxLagMs.toFixed(1)} ms, ` +
                `last ${stats.lastLagMs.toFixed(1)} ms, ${stats.failures} failed`);
    check(stats.issued > 0 && stats.committed === stats.issued && stats.failures === 0,
          'every write is committed to IndexedDB');
    // Marks the old page, so the wait below sees the new one.
    await page.eval('window.leftBehind = true');
    await page.send('Page.reload');
    check(await waitForGame(page), 'the game starts again after a reload');
    const reloaded = await state(page);
    check(reloaded.gold === after.gold && reloaded.exp === after.exp && reloaded.grade === after.grade,
          `gold and experience survive a reload (${reloaded.gold}, ${reloaded.exp})`);

    // Touch steers as the mouse does: the same drag by either turns the boat the same way.
    const landscape = {width: 844, height: 390};
    await page.send('Emulation.setDeviceMetricsOverride',
                    {width: landscape.width, height: landscape.height, deviceScaleFactor: 1, mobile: true});
    check(await drawsAt(page, landscape), 'turned to landscape, the game draws at the page\'s 844 x 390');
    const centre = {x: landscape.width / 2, y: landscape.height / 2};
    // Back and forth along x, so the boat stays clear of the fences and islands around it. A
    // drag to the right means the world's +x (heading 90), one to the left -x (heading 270).
    // Each drag after the first asks for a turn the other way: a lost touch or mouse, or one
    // taken for the drag before it, never gets there. The mouse is pressed where it was not
    // moved to first (the debugging protocol sends no move), so a press placed at the pointer's
    // last known position steers the wrong way.
    const steered = [];
    for (const [kind, dx, want] of [['mouse', 80, 90], ['touch', -80, 270], ['touch', 80, 90],
                                    ['mouse', -80, 270], ['touch', 80, 90], ['mouse', -80, 270]]) {
      const r = await steer(page, kind, centre, dx, 0, want);
      steered.push({kind, dx, want, ...r});
      await sleep(200);
    }
    console.log('steering: ' + steered.map((r) =>
      `${r.kind} ${r.dx > 0 ? 'right' : 'left'} -> ${((r.heading % 360 + 360) % 360).toFixed(0)} in ${r.seconds.toFixed(1)} s ` +
      `(${r.moves} moves)`).join(', '));
    const off = steered.filter((r) => turn(r.heading, r.want) >= 10);
    check(off.length === 0, 'a touch drag steers the boat as the same mouse drag does' +
          (off.length ? ': ' + off.map((r) => `${r.kind} ${r.dx},0 ended at ${r.heading.toFixed(0)}, ` +
                                              `not ${r.want}`).join('; ') : ''));
    await screenshotStats(page, screens && path.join(screens, 'web-landscape-844x390.png'));
    // Two fingers: the first steers, the second (down while the first is) is ignored, neither
    // zooms nor scrolls the page, and once both are up one finger steers again.
    {
      const heading = async () => (await state(page)).world.boat.heading;
      const left = {x: centre.x - 200, y: centre.y + 60};
      const fingers = (a, b) => [a && {x: a.x, y: a.y, id: 1}, b && {x: b.x, y: b.y, id: 2}]
        .filter(Boolean);
      const send = (type, a, b) => page.send('Input.dispatchTouchEvent', {type, touchPoints: fingers(a, b)});
      const want = turn(await heading(), 90) < 90 ? 270 : 90;
      const dx = want === 90 ? 80 : -80;
      await send('touchStart', centre);
      await send('touchMove', {x: centre.x + dx / 2, y: centre.y});
      await send('touchStart', {x: centre.x + dx / 2, y: centre.y}, left);
      let a = {x: centre.x + dx, y: centre.y};
      let h = await heading();
      for (let i = 0; turn(h, want) >= 10 && i < 300; i++) {
        // The second finger pulls the other way and up: were it taken, the boat would follow it.
        a = {x: centre.x + dx, y: centre.y + (i % 2 ? 1 : -1)};
        await send('touchMove', a, {x: left.x - dx - i % 40, y: left.y - 60 - i % 40});
        await sleep(40);
        h = await heading();
      }
      const withTwo = h;
      // The first finger lifts while the second stays and moves on: nothing steers now.
      await send('touchEnd', null, {x: left.x, y: left.y});
      for (let i = 0; i < 10; i++) {
        await send('touchMove', null, {x: left.x - 8 * i, y: left.y - 8 * i});
        await sleep(40);
      }
      await send('touchEnd');
      await framesRun(page, 5);
      const afterTwo = await heading();
      const view = await page.eval('[visualViewport.scale, scrollX, scrollY, innerWidth, innerHeight]');
      const again = await steer(page, 'touch', centre, -dx, 0, (want + 180) % 360);
      console.log(`two fingers: heading ${withTwo.toFixed(0)} (wanted ${want}), ` +
                  `${afterTwo.toFixed(0)} after the first lifted; page scale ${view[0]}, ` +
                  `scroll ${view[1]},${view[2]}; one finger then -> ${again.heading.toFixed(0)}`);
      check(turn(withTwo, want) < 10 && turn(afterTwo, want) < 25,
            'with two fingers down the first steers and the second is ignored');
      check(view[0] === 1 && view[1] === 0 && view[2] === 0 && view[3] === landscape.width &&
            view[4] === landscape.height, 'two fingers neither zoom nor scroll the page');
      check(turn(again.heading, (want + 180) % 360) < 10, 'after two fingers, one finger steers again');
    }

    // A hidden tab: the game's clock and frames stand still and its sound is held; shown
    // again, it plays on from where it stopped. Chromium's debugging protocol cannot hide a tab
    // of a headless browser, so the page is told it is hidden as a browser tells it (the
    // visibility state and its event); its animation frames go on, which the game must ignore.
    {
      const setHidden = (hidden) => page.eval(`(() => {
        for (const [name, value] of [['hidden', ${hidden}], ['visibilityState', '${hidden ? 'hidden' : 'visible'}']])
          Object.defineProperty(document, name, {configurable: true, get: () => value});
        document.dispatchEvent(new Event('visibilitychange'));
        return true;
      })()`);
      await setHidden(true);
      const held = await waitFor(async () => (await state(page)).page.soundPaused, 5);
      const hiddenFrom = (await state(page)).page;
      const rafs = await page.eval(`new Promise((r) => { let n = 0; const t0 = performance.now();
        (function f() { if (performance.now() - t0 > 2000) r(n); else { n++; requestAnimationFrame(f); } })(); })`);
      const hiddenTo = (await state(page)).page;
      const shownAt = Date.now();
      await setHidden(false);
      const resumed = await framesRun(page, 10);
      const shown = (await state(page)).page;
      const wall = (Date.now() - shownAt) / 1000;
      console.log(`hidden: ${rafs} animation frames in 2 s, game frames ${hiddenFrom.frames} -> ` +
                  `${hiddenTo.frames}, game clock ${hiddenFrom.gameTime.toFixed(2)} -> ` +
                  `${hiddenTo.gameTime.toFixed(2)}; shown: clock ${shown.gameTime.toFixed(2)} ` +
                  `${wall.toFixed(2)} s later, sound ${shown.soundPaused ? 'held' : 'playing'}`);
      check(held && hiddenTo.frames === hiddenFrom.frames && hiddenTo.gameTime === hiddenFrom.gameTime &&
            rafs > 10, 'while the tab is hidden the game\'s time stands still and its sound is held');
      check(resumed && !shown.soundPaused && shown.gameTime > hiddenTo.gameTime &&
            shown.gameTime - hiddenTo.gameTime <= wall + 0.25,
            'shown again, the game plays on from where it stopped, with its sound');
    }

    // A small window (a desktop browser made narrow), a big one and back: the game follows each
    // resize. This browser draws WebGL on the CPU (SwiftShader), so a big page gets a canvas of
    // at most 0.3 megapixels, scaled up by the browser, and the game draws at the canvas's size.
    for (const view of [{width: 320, height: 480}, {width: 1280, height: 720}, landscape]) {
      await page.send('Emulation.setDeviceMetricsOverride',
                      {width: view.width, height: view.height, deviceScaleFactor: 1, mobile: false});
      check(await drawsAt(page, view), `resized to ${view.width} x ${view.height}, the game draws at that size`);
      if (view.width === 1280) {
        const c = await page.eval('[Module.canvas.width, Module.canvas.height]');
        console.log(`1280 x 720 page: a canvas of ${c[0]} x ${c[1]}`);
        check(c[0] * c[1] <= 0.3e6 && c[0] * c[1] > 0.25e6 && Math.abs(c[0] / c[1] - 1280 / 720) < 0.01,
              'on a software rasteriser a big page draws at most 0.3 megapixels, in its shape');
      }
    }

    // Bots sail out to the fish and catch them, with Recast/Detour or the straight courses of
    // a page built without it: two catchers bought (as records in the browser's store), then a
    // reload.
    await page.eval(`new Promise((resolve, reject) => {
      const open = indexedDB.open('tidecatch', 1);
      open.onerror = () => reject(new Error('cannot open the store'));
      open.onsuccess = () => {
        const tx = open.result.transaction('prefs', 'readwrite');
        tx.objectStore('prefs').put({kind: 'int', value: 2}, 'Bot_101_Catchers_Lv');
        tx.oncomplete = () => resolve(true);
        tx.onabort = () => reject(new Error('the store refused the bots'));
      };
    })`);
    // Opened with a query: the page's own pixels=full (the device's ratio even here) and one of
    // the game's options, which main must take.
    await page.eval('window.leftBehind = true');
    await page.send('Page.navigate', {url: server.url + '?pixels=full&--seed=5'});
    check(await waitForGame(page), 'the game starts with two catcher bots');
    const fullAt = await page.eval('[Module.canvas.width, Module.canvas.height, Module.tidecatchPixelRatio()]');
    check(fullAt[0] === landscape.width && fullAt[1] === landscape.height && fullAt[2] === 1,
          `the address's pixels=full draws at the device's own ratio (${fullAt[0]} x ${fullAt[1]})`);
    const botsFrom = (await state(page)).world.bots.filter((b) => b.kind === 'catcher');
    const goldFrom = Number((await state(page)).gold);
    let sailed = 0, fishing = false, goldTo = goldFrom;
    for (const t0 = Date.now(); Date.now() - t0 < 60000 && !(fishing && goldTo > goldFrom);) {
      await sleep(500);
      const now = await state(page);
      goldTo = Number(now.gold);
      now.world.bots.filter((b) => b.kind === 'catcher').forEach((b, i) => {
        const from = botsFrom[i] ? botsFrom[i].position : b.position;
        sailed = Math.max(sailed, Math.hypot(b.position[0] - from[0], b.position[2] - from[2]));
        fishing = fishing || b.state === 'Fishing';
      });
    }
    console.log(`bots: ${botsFrom.length} catchers, the furthest sailed ${sailed.toFixed(1)} units, ` +
                `gold ${goldFrom} -> ${goldTo}`);
    check(botsFrom.length === 2 && sailed > 5 && fishing && goldTo > goldFrom,
          'the catcher bots sail out, fish and earn gold');
    check(errors.length === 0, 'no console errors while playing' +
          (errors.length ? ': ' + errors.join(' | ') : ''));

    // A second tab of the game waits while the first plays (both would write their own progress
    // over the other's) and starts, with the first one's progress, when the first is closed.
    const second = await openPage(browser);
    try {
      await second.send('Page.navigate', {url: server.url});
      const waits = await waitFor(() => second.eval(
        "document.getElementById('status').textContent.includes('open in another tab')"), 60, 250);
      await sleep(3000);
      const startedAnyway = await second.eval("typeof Module !== 'undefined' && Module.calledRun === true");
      // The new tab came to the front and the first one stood still meanwhile, as hidden tabs do.
      await page.send('Page.bringToFront');
      const firstPlays = await framesRun(page, 30);
      check(waits && !startedAnyway && firstPlays,
            'a second tab waits, saying why, while the first one plays' +
            (waits && !startedAnyway && firstPlays ? '' : ` (waits ${waits}, started ${startedAnyway}, first plays ${firstPlays})`));
      const last = await waitFor(async () => {
        const s = await state(page);
        return (await page.eval('Module.tidecatchStore.settled()')) && s;
      }, 30);
      await page.closeTab();
      check(await waitForGame(second, 60), 'the second tab starts once the first one is closed');
      const took = await state(second);
      // The first tab's bots may still have sold a catch after its last look: at least as far.
      check(last && Number(took.gold) >= Number(last.gold) && took.grade >= last.grade &&
            (took.grade > last.grade || took.exp >= last.exp),
            `the second tab goes on from the first one's progress (gold ${last && last.gold} -> ${took.gold})`);
    } finally {
      await second.closeTab();
    }

    // A browser without WebGL 2 (an old phone, WebGL switched off): the page says so instead of
    // staying on "Loading". The same browser serves, in a page whose canvases give no WebGL 2
    // context, as such a browser's do: one browser start less on a slow machine.
    const plain = await openPage(browser);
    try {
      // The script runs in every document the page loads only once its Page domain is on.
      await plain.send('Page.enable');
      await plain.send('Page.addScriptToEvaluateOnNewDocument', {source: `(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function(type, ...rest) {
          return /^webgl2$/i.test(type) ? null : getContext.call(this, type, ...rest);
        };
      })()`});
      await plain.send('Page.navigate', {url: server.url});
      const said = await waitFor(() => plain.eval(
        "!document.getElementById('notice').hidden && document.getElementById('notice').textContent"), 60, 250);
      console.log(`without WebGL: the page says "${said}"`);
      check(typeof said === 'string' && said.includes('no window with WebGL 2 could be opened'),
            'a browser without WebGL 2 is told so on the page');
    } finally {
      plain.close();
    }
  } finally {
    page.close();
    await browser.close();
    server.proc.kill();
  }
  console.log(`browser: ${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => { console.log(`FAILED: ${e.stack || e}`); process.exit(1); });
