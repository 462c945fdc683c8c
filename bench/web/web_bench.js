// The page's figures, side by side with their baselines, in one headless
// Chromium: what build/web weighs compressed, navigation to the first
// painted client area against a bare page (bench/web/bare), a press timed
// inside the page against the native Linux program's press
// (bench/native/press_timer), and the WebAssembly memory after one press at
// two densities. Prints a Markdown table.
//   node web_bench.js --web DIR --bare DIR --press-native CMD... [--rounds N] [--runs N]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const web = require('../../tests/web/browser.js');

function options(argv) {
  const found = {rounds: 21, runs: 7, presses: 200};
  for (let k = 0; k < argv.length; ++k) {
    const name = argv[k].replace(/^--/, '');
    if (name === 'press-native') {
      found.pressNative = argv.slice(k + 1);
      break;
    }
    found[name] = ['rounds', 'runs', 'presses'].includes(name) ? +argv[++k] : argv[++k];
  }
  return found;
}

// Quartiles interpolated between neighbours.
function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (fraction) => {
    const position = fraction * (sorted.length - 1), below = Math.floor(position);
    const above = Math.min(below + 1, sorted.length - 1);
    return sorted[below] + (position - below) * (sorted[above] - sorted[below]);
  };
  return {median: at(0.5), iqr: at(0.75) - at(0.25)};
}
const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;

// Every file the folder serves, each compressed as a server would.
function pageWeight(folder) {
  let total = 0;
  const files = [];
  for (const name of fs.readdirSync(folder).sort()) {
    const file = path.join(folder, name);
    if (!fs.statSync(file).isFile()) continue;
    const bytes = zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
    files.push(`${name} ${(bytes / 1024).toFixed(1)}`);
    total += bytes;
  }
  return {kib: total / 1024, files};
}

// Runs at the document's start: resolves, at the first animation frame after
// the one that drew the client area with its button and canvas laid out, to
// that moment in ms since navigation began.
function watchFirstPaint() {
  window.__penplotPainted = new Promise((resolve) => {
    const check = () => {
      const client = document.getElementById('client');
      const button = client && client.querySelector('button');
      const canvas = client && client.querySelector('canvas');
      const laidOut = (element) => element && element.getBoundingClientRect().width > 0;
      if (laidOut(client) && laidOut(button) && laidOut(canvas)) {
        requestAnimationFrame(() => resolve(performance.now()));
      } else {
        requestAnimationFrame(check);
      }
    };
    requestAnimationFrame(check);
  });
  // And when the program runs: its form is on the page, and a press is
  // handled at once rather than kept for it.
  window.__penplotRunning = new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      if (document.body && document.body.dataset.state === 'running') {
        observer.disconnect();
        resolve(performance.now());
      }
    });
    observer.observe(document, {subtree: true, childList: true, attributeFilter: ['data-state']});
  });
}

async function firstPaint(browser, url) {
  // Every visit a first one: a browsing context of its own has no cache and
  // no service worker from the visits before.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  await page.evaluateOnNewDocument(watchFirstPaint);
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  const painted = await page.evaluate(() => window.__penplotPainted);
  const running = await page.evaluate(() => window.__penplotRunning);
  await context.close();
  return {painted, running};
}

async function clickButton(page) {
  const box = await (await page.$('#client button')).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// The means of `presses` presses timed by the page itself, in µs, after 20
// presses to warm up: the press's handler, and the painting after it.
async function pagePress(browser, url, presses) {
  const {page} = await web.openPage(browser, url);
  if (await web.settledState(page) !== 'running') throw new Error('the page did not start');
  for (let k = 0; k < 20 + presses; ++k) await clickButton(page);
  const measures = await web.pressMeasures(page);
  const paints = await web.pressMeasures(page, 'winkit-paint');
  await page.close();
  if (measures.length !== 20 + presses || paints.length !== measures.length) {
    throw new Error(`${measures.length} presses and ${paints.length} paints timed of ${20 + presses}`);
  }
  return {press: mean(measures.slice(20)) * 1000, paint: mean(paints.slice(20)) * 1000};
}

async function memoryAfterOnePress(browser, url, ratio) {
  const {page} = await web.openPage(browser, url, {ratio});
  if (await web.settledState(page) !== 'running') throw new Error('the page did not start');
  await clickButton(page);
  await page.waitForFunction(() => performance.getEntriesByName('winkit-press').length > 0);
  const bytes = await web.wasmMemoryBytes(page);
  await page.close();
  return bytes / 1024;
}

(async () => {
  const o = options(process.argv.slice(2));
  const weight = pageWeight(o.web);
  const browser = await web.launchChromium();
  const penplot = await web.serveFolder(o.web);
  const bare = await web.serveFolder(o.bare);
  try {
    const pageUrl = `${penplot.origin}/index.html`, bareUrl = `${bare.origin}/index.html`;
    // One of each to warm the browser up, then pairs in turn, the order
    // flipping each pair.
    await firstPaint(browser, pageUrl);
    await firstPaint(browser, bareUrl);
    const a = [], b = [], pairs = [], aRunning = [];
    for (let k = 0; k < o.rounds; ++k) {
      const [first, second] = k % 2 ? [bareUrl, pageUrl] : [pageUrl, bareUrl];
      const one = await firstPaint(browser, first), other = await firstPaint(browser, second);
      const [pageMs, bareMs] = k % 2 ? [other, one] : [one, other];
      a.push(pageMs.painted);
      b.push(bareMs.painted);
      aRunning.push(pageMs.running);
      pairs.push(pageMs.painted / bareMs.painted);
    }

    const pressA = [], pressB = [], pressRatios = [], paintA = [];
    for (let k = 0; k < o.runs; ++k) {
      const {press: inPage, paint} = await pagePress(browser, pageUrl, o.presses);
      paintA.push(paint);
      const native = +execFileSync(o.pressNative[0], [...o.pressNative.slice(1), String(o.presses)])
          .toString().trim();
      pressA.push(inPage);
      pressB.push(native);
      pressRatios.push(inPage / native);
    }
    const memory1 = await memoryAfterOnePress(browser, pageUrl, 1);
    const memory2 = await memoryAfterOnePress(browser, pageUrl, 2);

    const start = spread(a), startBare = spread(b), startPairs = spread(pairs);
    const running = spread(aRunning);
    const paint = spread(paintA);
    const press = spread(pressA), pressNative = spread(pressB), pressPairs = spread(pressRatios);
    const startRatio = start.median / startBare.median;
    const met = (yes) => (yes ? 'yes' : '**no**');
    const f1 = (x) => x.toFixed(1), f2 = (x) => x.toFixed(2);
    const rows = [
      '| Figure | A: the page | B | A/B | Goal | Met |',
      '|---|--:|--:|--:|---|---|',
      `| Page weight: everything build/web serves, gzip -9, KiB (${weight.files.join('; ')}) | ` +
          `${f1(weight.kib)} | | | ≤ 160 | ${met(weight.kib <= 160)} |`,
      `| Navigation to the first painted client area, ms: median (IQR) of ${o.rounds} pairs ` +
          '(B: a bare page with the same button and an empty canvas) | ' +
          `${f1(start.median)} (${f1(start.iqr)}) | ${f1(startBare.median)} (${f1(startBare.iqr)}) | ` +
          `${f2(startRatio)}; pairs ${f2(startPairs.median)} (IQR ${f2(startPairs.iqr)}) | ≤ 1.25 | ` +
          `${met(startRatio <= 1.25)} |`,
      '| … navigation to the program running (its form in place of the one the page ' +
          `was built with, presses handled), ms | ${f1(running.median)} (${f1(running.iqr)}) | | | | |`,
      `| A press, µs: mean of ${o.presses}, median (IQR) of ${o.runs} runs (B: the native Linux ` +
          'program\'s press, bench/native/press_timer) | ' +
          `${f1(press.median)} (${f1(press.iqr)}) | ${f1(pressNative.median)} (${f1(pressNative.iqr)}) | ` +
          `${f2(pressPairs.median)} (IQR ${f2(pressPairs.iqr)}) | ≤ 2 | ${met(pressPairs.median <= 2)} |`,
      `| … the painting after a press, µs: the picture put on the canvas (putImageData), ` +
          'mean of each run, median (IQR); the native press timer leaves its repaint untimed ' +
          `too | ${f1(paint.median)} (${f1(paint.iqr)}) | | | | |`,
      `| WebAssembly memory after one press, KiB: at ratio 1 / at ratio 2 | ` +
          `${memory1.toFixed(0)} / ${memory2.toFixed(0)} | | | | |`,
    ];
    console.log(rows.join('\n'));
  } finally {
    await browser.close();
    await penplot.close();
    await bare.close();
  }
})().catch((error) => {
  console.error(`web bench: ${error.message}`);
  process.exit(1);
});
