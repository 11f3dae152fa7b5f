// Frames per second of the page in headless Chromium (software WebGL through SwiftShader) at
// 540 x 960 and 1280 x 720 after the game has settled, and the download's sizes.
//
//   node tests/web/bench.js [--dir build-web] [--seconds S]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {spawn} = require('child_process');
const {launch, openPage, sleep} = require('./cdp');

const root = path.resolve(__dirname, '..', '..');
const argv = process.argv.slice(2);
const opt = (name, dflt) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : dflt; };
const dir = path.resolve(opt('--dir', path.join(root, 'build-web')));
const seconds = Number(opt('--seconds', 10));

async function main() {
  let total = 0, totalGz = 0;
  for (const f of ['tidecatch.html', 'tidecatch.js', 'tidecatch.wasm', 'tidecatch.data']) {
    const bytes = fs.readFileSync(path.join(dir, f));
    const gz = zlib.gzipSync(bytes, {level: 9}).length;
    total += bytes.length;
    totalGz += gz;
    console.log(`${f.padEnd(15)} ${(bytes.length / 1048576).toFixed(2)} MiB, ${(gz / 1048576).toFixed(2)} MiB gzipped`);
  }
  console.log(`${'download'.padEnd(15)} ${(total / 1048576).toFixed(2)} MiB, ${(totalGz / 1048576).toFixed(2)} MiB gzipped`);
  const server = spawn('python3', [path.join(root, 'tools', 'serve_web.py'), '--port', '0', '--dir', dir, '--quiet'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((r) => server.stdout.on('data', (d) => {
    const m = /:(\d+)\//.exec(String(d));
    if (m) r(`http://127.0.0.1:${m[1]}/`);
  }));
  const browser = await launch();
  try {
    for (const [width, height] of [[540, 960], [1280, 720]]) {
      const page = await openPage(browser);
      await page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 1, mobile: false});
      await page.send('Page.navigate', {url});
      // Until the game is at sea, then some seconds for the first frames' work to pass.
      for (let i = 0; i < 480; i++) {
        if (await page.eval("typeof Module !== 'undefined' && Module.calledRun === true && " +
                            "JSON.parse(Module.ccall('tidecatch_state', 'string')).page !== undefined")
                .catch(() => false)) break;
        await sleep(250);
      }
      await sleep(3000);
      const frames = async () => JSON.parse(await page.eval("Module.ccall('tidecatch_state', 'string')")).page.frames;
      const before = await frames();
      const fps = await page.eval(`new Promise((r) => { let n = 0; const t0 = performance.now();
        function f() { n++; if (performance.now() - t0 >= ${seconds * 1000}) r(n * 1000 / (performance.now() - t0));
                       else requestAnimationFrame(f); }
        requestAnimationFrame(f); })`);
      const gameFps = (await frames() - before) / seconds;
      console.log(`${width}x${height}: ${gameFps.toFixed(1)} game frames per second ` +
                  `(${fps.toFixed(1)} animation frames)`);
      page.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
}
main().catch((e) => { console.error(e); process.exit(1); });
