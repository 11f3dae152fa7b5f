// A small Chrome DevTools Protocol client for the browser tests: starts Debian's chromium
// headless on a fresh profile, opens a page and sends it commands. Needs Debian's node-ws
// (NODE_PATH=/usr/share/nodejs).
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const WebSocket = require('ws');

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Extra command-line switches for chromium (a browser without WebGL, say) come in `extra`.
async function launch(extra = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tidecatch-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // WebGL through SwiftShader, asked for by name rather than as a deprecated fallback.
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    // A hidden headless window must still get animation frames and timers at full rate.
    '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
    '--disable-backgrounding-occluded-windows',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', ...extra, 'about:blank',
  ];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  // In a process group of its own, so that ending it ends its helper processes too.
  const proc = spawn(findChromium(), args, {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
  const signalAll = (signal) => { try { process.kill(-proc.pid, signal); } catch (e) { /* gone */ } };
  // However the test ends, no browser is left behind.
  process.on('exit', () => signalAll('SIGKILL'));
  let stderr = '';
  proc.stderr.on('data', (d) => { stderr += d; });
  // Chromium writes its debugging port into the profile once it listens; a slow machine may
  // take a while, a broken install never does.
  const portFile = path.join(profile, 'DevToolsActivePort');
  let port = null;
  for (const t0 = Date.now(); !port && Date.now() - t0 < 60000 && proc.exitCode === null;) {
    await sleep(100);
    try {
      port = /^(\d+)\n/.exec(fs.readFileSync(portFile, 'utf8'))?.[1] || null;
    } catch (e) { /* not yet */ }
  }
  if (!port) {
    signalAll('SIGKILL');
    throw new Error(`chromium did not start (${proc.exitCode !== null ? 'it exited ' + proc.exitCode
                                                                       : 'no port in 60 s'}): ` +
                    stderr.slice(-2000));
  }
  return {
    proc, profile, port,
    // Ends chromium (killed outright if it does not go in five seconds) and removes its
    // profile; never throws, so a test's own result is what it reports.
    async close() {
      const exited = new Promise((r) => {
        if (proc.exitCode !== null || proc.signalCode !== null) r();
        else proc.once('exit', r);
      });
      signalAll('SIGTERM');
      const timer = setTimeout(() => signalAll('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
      // Its helpers may outlive it by a moment; none may still write into the profile.
      signalAll('SIGKILL');
      try {
        fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
      } catch (e) {
        console.log(`note: could not remove chromium's profile ${profile}: ${e.message}`);
      }
    },
  };
}

function httpJson(port, method, urlPath) {
  return new Promise((resolve, reject) => {
    const req = http.request({host: '127.0.0.1', port, method, path: urlPath}, (res) => {
      let body = '';
      res.on('data', (d) => { body += d; });
      res.on('end', () => { try { resolve(JSON.parse(body)); } catch (e) { reject(e); } });
    });
    req.on('error', reject);
    req.end();
  });
}

// A page of the browser: send(method, params) and the events it reports.
async function openPage(browser) {
  const target = await httpJson(browser.port, 'PUT', '/json/new?about:blank');
  const ws = new WebSocket(target.webSocketDebuggerUrl, {perMessageDeflate: false});
  await new Promise((r, j) => { ws.once('open', r); ws.once('error', j); });
  let next = 1;
  const waiting = new Map();
  const listeners = [];
  ws.on('message', (data) => {
    const msg = JSON.parse(data);
    if (msg.id && waiting.has(msg.id)) {
      const {resolve, reject, method} = waiting.get(msg.id);
      waiting.delete(msg.id);
      if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
      else resolve(msg.result);
    } else if (msg.method) {
      for (const l of listeners) l(msg.method, msg.params);
    }
  });
  const page = {
    send(method, params = {}) {
      const id = next++;
      ws.send(JSON.stringify({id, method, params}));
      return new Promise((resolve, reject) => waiting.set(id, {resolve, reject, method}));
    },
    on(fn) { listeners.push(fn); },
    // The value of an expression in the page (awaiting a promise it gives).
    async eval(expression) {
      const r = await page.send('Runtime.evaluate',
                                {expression, returnByValue: true, awaitPromise: true});
      if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text} ` +
        JSON.stringify(r.exceptionDetails.exception && r.exceptionDetails.exception.description));
      return r.result.value;
    },
    close() { ws.close(); },
    // Closes the tab itself, as a player does: what the page holds (its locks) is let go.
    async closeTab() {
      ws.close();
      await httpJson(browser.port, 'GET', `/json/close/${target.id}`).catch(() => undefined);
    },
  };
  return page;
}

module.exports = {launch, openPage, sleep};
