// What the web tests, `make run-web` without a display and the bench share:
// a static server for a build folder on 127.0.0.1, Debian's Chromium started
// headless through puppeteer-core, a page opened on the build with what the
// tests read from it, and PNG pictures decoded to pixels.
'use strict';

const {spawn} = require('child_process');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const kChromium = process.env.PENPLOT_CHROMIUM || '/usr/bin/chromium';

// Starts the project's static server for `folder` (tools/serve-web.py: 127.0.0.1,
// a free port, .wasm as application/wasm, the strict content security policy)
// in a process of its own. Resolves to {origin, close}; close ends that
// process by its PID.
function serveFolder(folder) {
  const script = path.join(__dirname, '..', '..', 'tools', 'serve-web.py');
  const server = spawn('python3', [script, path.resolve(folder)], {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let said = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the page's server ended (${code})`)));
    server.stdout.on('data', (data) => {
      said += data;
      const match = said.match(/^(http:\/\/127\.0\.0\.1:\d+)/);
      if (!match) return;
      resolve({
        origin: match[1],
        close: () => new Promise((done) => {
          server.removeAllListeners('exit');
          server.on('exit', done);
          process.kill(server.pid, 'SIGTERM');
        }),
      });
    });
  });
}

function launchChromium() {
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    // Scroll bars as a desktop browser shows them: a small viewport takes theirs.
    ignoreDefaultArgs: ['--hide-scrollbars'],
    args: [
      '--no-sandbox',  // the tests run as root
      '--force-color-profile=srgb',  // pixels as the page put them
      '--disable-gpu',
      '--no-first-run',
      '--no-default-browser-check',
      '--disable-extensions',
    ],
  });
}

// Runs in the page before its own scripts: keeps every WebAssembly memory
// the page makes or gets from an instance, so that its size can be read.
function keepWasmMemories() {
  const memories = (window.__penplotMemories = []);
  const keep = (instance) => {
    for (const value of Object.values(instance.exports || {})) {
      if (value instanceof WebAssembly.Memory && !memories.includes(value)) memories.push(value);
    }
  };
  const NativeMemory = WebAssembly.Memory;
  WebAssembly.Memory = function Memory(descriptor) {
    const memory = new NativeMemory(descriptor);
    memories.push(memory);
    return memory;
  };
  WebAssembly.Memory.prototype = NativeMemory.prototype;
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const native = WebAssembly[name];
    WebAssembly[name] = async function (...args) {
      const result = await native.apply(this, args);
      keep(result.instance || result);
      return result;
    };
  }
}

// Runs in the page before its own scripts: says on the console whatever the
// content security policy refused.
function reportViolations(marker) {
  document.addEventListener('securitypolicyviolation', (event) => {
    console.error(`${marker} ${event.violatedDirective} ${event.blockedURI || ''} ` +
        `${event.sourceFile || ''}:${event.lineNumber || 0}`);
  });
}
const kViolation = 'content security policy violation:';

// Opens `url` in a new page of `browser`, in a browsing context of its own (no
// cache, storage or service worker of an earlier page), at `width` × `height`
// CSS px and `ratio` device pixels per CSS px; collects what the page says is
// wrong, and apart from that what the content security policy refused.
// Requests whose address ends in `hold` wait, and the page is opened only
// as far as its document, until `release()` lets them go on.
async function openPage(browser, url, {width = 800, height = 600, ratio = 1, hold = ''} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.once('close', () => context.close().catch(() => {}));
  const held = [];
  if (hold) {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (new URL(request.url()).pathname.endsWith(hold)) held.push(request);
      else request.continue();
    });
  }
  const release = () => Promise.all(held.splice(0).map((request) => request.continue()));
  const problems = [];
  const violations = [];
  page.on('console', (message) => {
    if (message.type() === 'error' && message.text().startsWith(kViolation)) {
      violations.push(message.text());
    }
    if (message.type() === 'error') {
      const where = message.location() && message.location().url;
      problems.push(`console: ${message.text()}${where ? ' (' + where + ')' : ''}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  await page.setViewport({width, height, deviceScaleFactor: ratio});
  await page.evaluateOnNewDocument(keepWasmMemories);
  await page.evaluateOnNewDocument(reportViolations, kViolation);
  await page.goto(url, {waitUntil: hold ? 'domcontentloaded' : 'load'});
  return {page, problems, violations, release};
}

// The page's state once it has left "starting", or "starting" after `timeout` ms.
async function settledState(page, timeout = 20000) {
  try {
    await page.waitForFunction(
        () => ['running', 'failed', 'crashed'].includes(document.body && document.body.dataset.state),
        {timeout, polling: 20});
  } catch (error) {
    if (!(error instanceof puppeteer.TimeoutError)) throw error;
  }
  return page.evaluate(() => (document.body && document.body.dataset.state) || '');
}

// Bytes of every WebAssembly memory the page holds.
function wasmMemoryBytes(page) {
  return page.evaluate(() => (window.__penplotMemories || [])
      .reduce((sum, memory) => sum + memory.buffer.byteLength, 0));
}

// The page's measures of one name so far, in ms: 'winkit-press' (each
// press's handler) or 'winkit-paint' (the painting after it).
function pressMeasures(page, name = 'winkit-press') {
  return page.evaluate((name) => performance.getEntriesByName(name, 'measure')
      .map((entry) => entry.duration), name);
}

// Decodes a non-interlaced 8-bit PNG (grey, RGB, palette, grey+alpha, RGBA)
// to {width, height, rgba}.
function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let width = 0, height = 0, depth = 0, type = 0, interlace = 0;
  let palette = null, transparency = null;
  const data = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const kind = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      [depth, type] = [body[8], body[9]];
      interlace = body[12];
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'tRNS') {
      transparency = body;
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[type];
  if (depth !== 8 || interlace !== 0 || !channels) {
    throw new Error(`PNG of depth ${depth}, colour type ${type}, interlace ${interlace}`);
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? rows[y * stride + i - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const s = rows.subarray(i * channels, (i + 1) * channels);
    let pixel;
    if (type === 0) pixel = [s[0], s[0], s[0], 255];
    else if (type === 2) pixel = [s[0], s[1], s[2], 255];
    else if (type === 4) pixel = [s[0], s[0], s[0], s[1]];
    else if (type === 6) pixel = [s[0], s[1], s[2], s[3]];
    else {
      const k = s[0];
      pixel = [palette[3 * k], palette[3 * k + 1], palette[3 * k + 2],
        transparency && k < transparency.length ? transparency[k] : 255];
    }
    rgba.set(pixel, i * 4);
  }
  return {width, height, rgba};
}

// The page's pixels in `clip` (CSS px of the viewport, wherever the document
// is scrolled), at the device's density.
async function capture(page, clip) {
  const [x, y] = await page.evaluate(() => [scrollX, scrollY]);
  const png = await page.screenshot({
    clip: {...clip, x: clip.x + x, y: clip.y + y}, captureBeyondViewport: false, type: 'png'});
  return decodePng(Buffer.from(png));
}

module.exports = {
  serveFolder, launchChromium, openPage, settledState, wasmMemoryBytes, pressMeasures,
  decodePng, capture, reportViolations, kViolation,
};
