// What the browser tests share: the game's own server on a free port, Debian's Chromium
// driven by puppeteer-core with WebGL 2 through SwiftShader, a phone's viewport with touch,
// and helpers that wait on the game's state as the page reports it.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..');
export const appDir = process.env.BRICKTRACK_WEB_DIR || path.join(repoRoot, 'build', 'web', 'app');
export const outputDir = path.join(repoRoot, 'build', 'web', 'test-output');

// A phone held upright: 390 x 844 CSS pixels at three device pixels each.
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export function findChromium() {
  const named = process.env.CHROMIUM;
  if (named) return named;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no Chromium on PATH (set CHROMIUM to its path)');
}

// Starts scripts/serve-web on a free port; resolves to { url, stop }.
export function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(repoRoot, 'scripts', 'serve-web'), '--dir', appDir, '--port', '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('serve-web exited with ' + code)));
  });
}

// A fresh browser profile unless one is given (a reload test keeps its profile).
export async function launchBrowser(profileDir) {
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root inside its sandbox; the game's users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const userDataDir = profileDir || fs.mkdtempSync(path.join(os.tmpdir(), 'bricktrack-profile-'));
  // Calls such as a screenshot wait for a frame, which a two-core machine draws slowly.
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    userDataDir,
    protocolTimeout: 600000,
    dumpio: !!process.env.BRICKTRACK_BROWSER_LOG,
  });
}

// Opens the game in a phone-sized tab. Every console line goes to `lines`. `density` overrides
// the phone's three device pixels per CSS pixel: Chromium draws WebGL on the CPU here
// (SwiftShader), where a 2x canvas makes each frame, and every touch event Chromium aligns
// with frames, several times slower than a phone's GPU would.
export async function openPhonePage(browser, url, { beforeLoad, density } = {}) {
  const page = await browser.newPage();
  await page.setViewport(density ? { ...phone, deviceScaleFactor: density } : phone);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push('pageerror: ' + error.message));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  // At one device pixel the canvas is also drawn at half density: the game's logic and input
  // are what such a test looks at, and Chromium's CPU renderer is the slow part here.
  if (density === 1) url += (url.includes('?') ? '&' : '?') + 'scale=0.5';
  await page.goto(url, { waitUntil: 'load' });
  return { page, lines };
}

export async function waitForFirstFrame(page, timeout = 120000) {
  await page.waitForFunction(() => window.bricktrack && window.bricktrack.frames > 0, { timeout, polling: 100 });
}

export function gameStatus(page) {
  return page.evaluate(() => window.bricktrack.status());
}

// Waits until the game's status passes `test` (a function source run in the page).
export async function waitForStatus(page, test, timeout = 120000) {
  await page.waitForFunction(`(${test})(window.bricktrack.status())`, { timeout, polling: 100 });
  return gameStatus(page);
}

export async function waitForLine(lines, pattern, timeout = 120000) {
  const started = Date.now();
  for (;;) {
    const line = lines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() - started > timeout) throw new Error('no console line matched ' + pattern + '; last lines:\n' + lines.slice(-20).join('\n'));
    await new Promise((r) => setTimeout(r, 100));
  }
}

export async function screenshot(page, name) {
  fs.mkdirSync(outputDir, { recursive: true });
  const file = path.join(outputDir, name + '.png');
  await page.screenshot({ path: file });
  return file;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// One finger (or two) through the DevTools protocol, the browser's own input path, in CSS
// pixels of the viewport.
export class Fingers {
  constructor(page) {
    this.page = page;
    this.cdp = null;
  }
  // Every finger down: a new id presses, a missing one lifts. touchEnd lifts them all.
  async send(type, points) {
    if (!this.cdp) this.cdp = await this.page.createCDPSession();
    if (type === 'touchEnd') points = [];
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  // A tap of one finger: down, a tenth of a second, up.
  async tap(x, y) {
    await this.send('touchStart', [{ id: 9, x, y }]);
    await sleep(100);
    await this.send('touchEnd');
  }
  // Moves the given fingers from where they are to `to` in `steps` frames' worth of events.
  async drag(points, to, steps = 10, stepMs = 40) {
    const from = points.map((p) => ({ ...p }));
    for (let i = 1; i <= steps; ++i) {
      const now = from.map((p, k) => ({ id: p.id, x: p.x + ((to[k].x - p.x) * i) / steps, y: p.y + ((to[k].y - p.y) * i) / steps }));
      await this.send('touchMove', now);
      await sleep(stepMs);
    }
    return to.map((p, k) => ({ id: from[k].id, ...p }));
  }
}

// The sound the game's mixer sends to the browser over `ms` milliseconds: the RMS and peak of
// the left channel as SDL hands it to Web Audio.
export function measureSound(page, ms) {
  return page.evaluate(async (ms) => {
    const node = window.Module.SDL2.audio.scriptProcessorNode;
    const play = node.onaudioprocess;
    let sum = 0;
    let count = 0;
    let peak = 0;
    node.onaudioprocess = (e) => {
      play(e);
      for (const v of e.outputBuffer.getChannelData(0)) {
        sum += v * v;
        peak = Math.max(peak, Math.abs(v));
        ++count;
      }
    };
    await new Promise((r) => setTimeout(r, ms));
    node.onaudioprocess = play;
    return { rms: Math.sqrt(sum / Math.max(1, count)), peak, samples: count };
  }, ms);
}
