// The browser build played in a real headless Chromium on a phone-sized touch screen: the page
// loads and draws, a finger drag starts the run and steers it, the bot wins Level0, progress
// survives a reload, a damaged stored save starts over with a message, and browsers that lack
// something the game needs get a clear word on the page instead of a blank one; a run is
// recorded and a recording replayed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  Fingers,
  gameStatus,
  launchBrowser,
  measureSound,
  openPhonePage,
  phone,
  screenshot,
  sleep,
  startServer,
  waitForFirstFrame,
  waitForLine,
  waitForStatus,
} from './browser.mjs';

const PLAYING = 2; // the game state of a run under way

let server;
before(async () => {
  server = await startServer();
});
after(() => server && server.stop());

test('the page loads on a phone, draws its first frame and fits the screen', { timeout: 240000 }, async () => {
  const browser = await launchBrowser();
  try {
    const { page, lines } = await openPhonePage(browser, server.url);
    await waitForFirstFrame(page);
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return {
        pixelWidth: canvas.width,
        pixelHeight: canvas.height,
        cssWidth: canvas.clientWidth,
        cssHeight: canvas.clientHeight,
        scrolls: document.documentElement.scrollHeight > window.innerHeight || document.documentElement.scrollWidth > window.innerWidth,
        loadingShown: !document.getElementById('loading').classList.contains('done'),
      };
    });
    // A 3x screen is drawn at the 2x cap: 780 x 1688 pixels for 390 x 844.
    assert.equal(layout.cssWidth, phone.width);
    assert.equal(layout.cssHeight, phone.height);
    assert.equal(layout.pixelWidth, phone.width * 2);
    assert.equal(layout.pixelHeight, phone.height * 2);
    assert.equal(layout.scrolls, false);
    assert.equal(layout.loadingShown, false);
    await waitForStatus(page, (s) => s.level === 0 && s.state === 1 && s.tappable);
    assert.ok(lines.some((l) => l.includes('OpenGL ES 3.0 (WebGL 2.0')), 'WebGL 2 context: ' + lines.join('\n'));
    assert.equal(lines.filter((l) => l.startsWith('pageerror')).length, 0, lines.join('\n'));
  } finally {
    await browser.close();
  }
});

test('a finger drag starts the run and steers the way it went; a second finger is ignored', { timeout: 400000 }, async () => {
  const browser = await launchBrowser();
  try {
    // Ten frames a second, each a fixed step of a hundredth of a second (a third of the speed):
    // Chromium draws the game on the CPU here and delivers each touch event only once a frame
    // is out, so on two cores a full frame rate leaves touches waiting for seconds.
    const { page } = await openPhonePage(browser, server.url + '?dt=0.01&fps=10', { density: 1 });
    await waitForFirstFrame(page);
    await waitForStatus(page, (s) => s.state === 1 && s.tappable);
    // A phone's browser holds sound back until the first gesture. Headless Chromium counts
    // the test's navigation as one, so the page is put back in that state first.
    await page.evaluate(() => window.Module.SDL2.audioContext.suspend());
    await page.waitForFunction(() => window.bricktrack.audio === 'suspended', { timeout: 30000, polling: 100 });

    const fingers = new Fingers(page);
    let one = [{ id: 1, x: 195, y: 600 }];
    await fingers.send('touchStart', one);
    one = await fingers.drag(one, [{ x: 215, y: 600 }], 3);
    let status = await waitForStatus(page, (s) => s.state === 2, 120000);
    assert.equal(status.state, PLAYING);

    // Right: a third of the screen's width is several metres.
    one = await fingers.drag(one, [{ x: 320, y: 600 }], 3);
    await waitForStatus(page, (s) => s.offset > 1.9, 120000);
    const right = await gameStatus(page);

    // A second finger sweeping to the far left changes nothing.
    const two = { id: 2, x: 300, y: 300 };
    await fingers.send('touchStart', [...one, two]);
    await fingers.drag([...one, two], [one[0], { x: 10, y: 300 }], 3);
    await sleep(1000);
    const withSecond = await gameStatus(page);
    assert.ok(withSecond.offset > right.offset - 0.2, 'second finger ignored: ' + JSON.stringify(withSecond));
    await fingers.send('touchEnd');

    // Then left with the first finger alone.
    let again = [{ id: 3, x: 200, y: 600 }];
    await fingers.send('touchStart', again);
    again = await fingers.drag(again, [{ x: 60, y: 600 }], 3);
    const left = await waitForStatus(page, `(s) => s.offset < ${right.offset - 1.0}`, 120000);
    await fingers.send('touchEnd');
    assert.ok(left.percent > status.percent, 'the vehicle drives on');

    // The first touch started the sound.
    assert.equal(await page.evaluate(() => window.bricktrack.audio), 'running');
  } finally {
    await browser.close();
  }
});

// Marks the page hidden, as a phone does when the app goes to the background.
async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

test('the bot wins Level0 in the browser; the level won lasts across a reload; a damaged save starts over', { timeout: 480000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bricktrack-profile-'));
  let browser = await launchBrowser(profile);
  try {
    // A fresh profile starts at the first level; the bot plays it as a player would.
    const { page, lines } = await openPhonePage(browser, server.url + '?bot=1', { density: 1 });
    await waitForFirstFrame(page);
    await waitForStatus(page, (s) => s.state === 1);
    await screenshot(page, 'start');
    await waitForStatus(page, (s) => s.state === 2, 60000);
    // Two seconds into the run the first wall is coming apart.
    await waitForStatus(page, (s) => s.percent > 0.3, 60000);
    await screenshot(page, 'wall');
    // The end screen is up until the bot claims its coins, a second or two; a slow machine may
    // show it between two looks, so the next level will do as well.
    const passed = await waitForStatus(page, (s) => s.endScreen || s.level === 1, 240000);
    if (passed.endScreen) await screenshot(page, 'end');
    const line = await waitForLine(lines, /^bot: /, 240000);
    console.log('browser ' + line);
    assert.match(line, /^bot: level=0 result=won /);
    await waitForStatus(page, (s) => s.level === 1 && s.state === 1, 60000);
    await screenshot(page, 'next-level');

    // Hidden: the game saves and the page copies the save to IndexedDB.
    const flushed = await page.evaluate(() => window.bricktrack.savesFlushed);
    await hidePage(page);
    await page.waitForFunction((n) => window.bricktrack.savesFlushed > n, { timeout: 60000, polling: 100 }, flushed);
    await page.close();
    await browser.close();

    browser = await launchBrowser(profile);
    const reloaded = await openPhonePage(browser, server.url, { density: 1 });
    await waitForFirstFrame(reloaded.page);
    const status = await waitForStatus(reloaded.page, (s) => s.state === 1);
    assert.equal(status.level, 1, 'continues at the level after the one won');
    await reloaded.page.close();

    // Damage both stored copies in IndexedDB, from a page of the same site that runs no game.
    const blank = await browser.newPage();
    await blank.goto(server.url + 'no-such-page', { waitUntil: 'load' });
    await sleep(500);
    const damaged = await blank.evaluate(
      () =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open('/saves');
          open.onerror = () => reject(open.error);
          open.onsuccess = () => {
            const db = open.result;
            const tx = db.transaction('FILE_DATA', 'readwrite');
            const store = tx.objectStore('FILE_DATA');
            const names = [];
            const cursor = store.openCursor();
            cursor.onsuccess = () => {
              const c = cursor.result;
              if (!c) return;
              if (/save\.json(\.bak)?$/.test(String(c.key))) {
                const value = c.value;
                value.contents = new TextEncoder().encode('{"format":1,"generation":9,"crc":"garbage"');
                c.update(value);
                names.push(String(c.key));
              }
              c.continue();
            };
            tx.oncomplete = () => resolve(names);
            tx.onerror = () => reject(tx.error);
          };
        })
    );
    assert.ok(damaged.some((n) => n.endsWith('save.json')), 'damaged: ' + damaged);
    await blank.close();

    const restarted = await openPhonePage(browser, server.url, { density: 1 });
    await waitForFirstFrame(restarted.page);
    const fresh = await waitForStatus(restarted.page, (s) => s.state === 1);
    assert.equal(fresh.level, 0, 'a damaged save starts from the first level');
    assert.ok(
      restarted.lines.some((l) => /save file .*damaged/i.test(l)),
      'the console says the save was damaged:\n' + restarted.lines.join('\n')
    );
    await screenshot(restarted.page, 'after-damaged-save');
  } finally {
    await browser.close();
  }
});

// Where the settings panel's controls stand on a 390 x 844 phone (CSS pixels).
const SETTINGS_BUTTON = { x: 25, y: 33 };
const SOUND_SWITCH = { x: 278, y: 419 };
const MUSIC_SWITCH = { x: 278, y: 484 };
const CLOSE_SETTINGS = { x: 332, y: 258 };

test('sound plays in the browser; the settings, tapped, silence it and last across a reload', { timeout: 300000 }, async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bricktrack-profile-'));
  let browser = await launchBrowser(profile);
  try {
    let { page } = await openPhonePage(browser, server.url, { density: 1 });
    await waitForFirstFrame(page);
    await waitForStatus(page, (s) => s.state === 1 && s.tappable);
    const music = await measureSound(page, 1500);
    assert.ok(music.rms > 0.01 && music.peak <= 1.0, 'music plays: ' + JSON.stringify(music));

    const fingers = new Fingers(page);
    await fingers.tap(SETTINGS_BUTTON.x, SETTINGS_BUTTON.y);
    await waitForStatus(page, (s) => !s.tappable, 10000); // the panel is open
    await sleep(800);
    await fingers.tap(MUSIC_SWITCH.x, MUSIC_SWITCH.y);
    await sleep(500);
    await fingers.tap(SOUND_SWITCH.x, SOUND_SWITCH.y);
    await sleep(500);
    await screenshot(page, 'settings-off');
    await fingers.tap(CLOSE_SETTINGS.x, CLOSE_SETTINGS.y);
    await waitForStatus(page, (s) => s.tappable, 10000);
    const quiet = await measureSound(page, 1500);
    assert.ok(quiet.rms < 0.001, 'music and sound off: ' + JSON.stringify(quiet));

    const flushed = await page.evaluate(() => window.bricktrack.savesFlushed);
    await hidePage(page);
    await page.waitForFunction((n) => window.bricktrack.savesFlushed > n, { timeout: 60000, polling: 100 }, flushed);
    await browser.close();

    browser = await launchBrowser(profile);
    ({ page } = await openPhonePage(browser, server.url, { density: 1 }));
    await waitForFirstFrame(page);
    await waitForStatus(page, (s) => s.state === 1 && s.tappable);
    const after = await measureSound(page, 1500);
    assert.ok(after.rms < 0.001, 'still off after a reload: ' + JSON.stringify(after));
  } finally {
    await browser.close();
  }
});

test('a browser without WebGL 2 or WebAssembly is told so on the page', { timeout: 60000 }, async () => {
  const browser = await launchBrowser();
  try {
    const cases = [
      {
        name: 'no WebGL 2',
        strip: () => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
          };
        },
        expect: /WebGL 2/,
      },
      { name: 'no WebAssembly', strip: () => delete window.WebAssembly, expect: /WebAssembly/ },
    ];
    for (const c of cases) {
      const { page } = await openPhonePage(browser, server.url, { beforeLoad: c.strip, density: 1 });
      await page.waitForSelector('#message:not([hidden])', { timeout: 60000 });
      const text = await page.$eval('#message', (m) => m.textContent);
      assert.match(text, c.expect, c.name);
      await page.close();
    }
  } finally {
    await browser.close();
  }
});

test('blocked or full storage: the game runs without saving and says so', { timeout: 240000 }, async () => {
  const browser = await launchBrowser();
  try {
    const cases = [
      {
        name: 'IndexedDB blocked (private mode)',
        strip: () => {
          IDBFactory.prototype.open = function () {
            throw new DOMException('blocked', 'SecurityError');
          };
        },
        expect: /blocked|no saves/i,
      },
      {
        name: 'storage full',
        strip: () => {
          IDBObjectStore.prototype.put = function () {
            throw new DOMException('full', 'QuotaExceededError');
          };
        },
        afterStart: hidePage,
        expect: /could not be saved/i,
      },
    ];
    for (const c of cases) {
      const { page } = await openPhonePage(browser, server.url, { beforeLoad: c.strip, density: 1 });
      await waitForFirstFrame(page);
      if (c.afterStart) {
        await waitForStatus(page, (s) => s.state === 1);
        await c.afterStart(page);
      }
      await page.waitForSelector('#message:not([hidden])', { timeout: 60000 });
      const text = await page.$eval('#message', (m) => m.textContent);
      assert.match(text, c.expect, c.name);
      const framesThen = await page.evaluate(() => window.bricktrack.frames);
      await sleep(500);
      assert.ok((await page.evaluate(() => window.bricktrack.frames)) > framesThen, c.name + ': still running');
      await page.close();
    }
  } finally {
    await browser.close();
  }
});

test('a run the bot records in the browser is a run file; a native recording replays there to its result line', { timeout: 240000 }, async () => {
  const browser = await launchBrowser();
  try {
    const recorded = await openPhonePage(browser, server.url + '?bot=1&level=0&headless=1&record=1', { density: 1 });
    const line = await waitForLine(recorded.lines, /^bot: level=0 /, 180000);
    const head = await recorded.page.evaluate(() =>
      Array.from(window.Module.FS.readFile('/bricktrack.run').slice(0, 8), (b) => String.fromCharCode(b)).join(''));
    assert.equal(head, 'BRKTRUN\n', 'the recording of ' + line);

    // The browser's floats may part from the desktop's within a frame (see scripts/compare-builds),
    // but the first level ends the same.
    const replayed = await openPhonePage(browser, server.url + '?replay=runs/Level0.run&anybuild=1', { density: 1 });
    const summary = await waitForLine(replayed.lines, /^replay: /, 180000);
    assert.match(summary, /\((same as recorded|differs from the recording: it ended with state [0-9a-f]+ and the same lines)\)/);
  } finally {
    await browser.close();
  }
});
