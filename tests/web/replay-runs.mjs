// Replays recorded runs in the browser build, headless in Chromium, and prints what the game
// printed for each, for scripts/compare-builds to set beside the native builds' output.
//
//   node tests/web/replay-runs.mjs [--exact-hash] [--compare-dir DIR] [--objects-at F] RUN...
//
// RUN is a path under the web build's folder (runs/Level3.run, which the build copies from
// tests/data/runs). With --compare-dir each run is checked against DIR/<name>.log, a path
// under the same folder, as --compare does.
import { launchBrowser, openPhonePage, startServer, waitForLine } from './browser.mjs';

const args = process.argv.slice(2);
let compareDir = null;
let objectsAt = null;
let exact = false;
const runs = [];
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--compare-dir') compareDir = args[++i];
  else if (args[i] === '--objects-at') objectsAt = args[++i];
  else if (args[i] === '--exact-hash') exact = true;
  else runs.push(args[i]);
}

const server = await startServer();
const browser = await launchBrowser();
try {
  for (const run of runs) {
    const name = run.replace(/^.*\//, '').replace(/\.run$/, '');
    let query = `?replay=${run}&anybuild=1`;
    if (compareDir) query += `&compare=${compareDir}/${name}.log`;
    else query += '&hashevery=1';
    if (objectsAt) query += `&objectsat=${objectsAt}`;
    if (exact) query += '&exacthash=1';
    const { page, lines } = await openPhonePage(browser, server.url + query, { density: 1 });
    await waitForLine(lines, /^(replay: |compare: first difference|bricktrack: )/, 600000);
    await new Promise((r) => setTimeout(r, 300));  // the lines printed after it
    console.log(`== ${name}`);
    for (const line of lines) {
      if (/^(bot|replay|hash|object|compare|bricktrack):|^  (here|there):/.test(line)) console.log(line);
    }
    await page.close();
  }
} finally {
  await browser.close();
  server.stop();
}
