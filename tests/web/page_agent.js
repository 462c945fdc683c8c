// The web tests' hands and eyes in headless Chromium, for a test written in
// C++ (tests/web/page_agent.h): one request a line on standard input, one
// answer a line on standard output, "ok ..." or "error ...". Input reaches
// the page as the Chrome DevTools Protocol's real mouse, wheel and key events.
//   open FOLDER RATIO WIDTH HEIGHT [QUERY]  serve FOLDER, open its page  -> ok STATE
//   hold NAME    the next page opened holds back its requests of files NAME
//                (and answers its state at once); release lets them go on
//   layout       -> ok client(l t r b) button(l t r b) canvas(l t r b) view(w h) face(rrggbb) focused
//   capture X Y W H   the viewport's CSS px  -> ok W H RRGGBB...  (device pixels)
//   click X Y | key Enter|Space | wheel X Y DX DY | viewport W H RATIO
//   dialog       -> ok COUNT\tTITLE\tMESSAGE\tX Y  (the first open <dialog>, its button's middle)
//   favicon      -> ok W H RRGGBBAA...  or ok none
//   eval EXPR    -> ok JSON of the page's value
//   accessibility -> ok ROLE\x1fNAME\x1fDESCRIPTION\t... (Chromium's accessibility tree, in order)
//   scheme light|dark  the colour scheme the browser prefers, for this page
//   axe          -> ok RULE NODES\t... (axe-core's violations on the page as it is)
//   installability -> ok ERROR\t... (Chromium's reasons it cannot install the page)
//   offline      stops the page's server, waits for the page's service worker to
//                control it and reloads it from what that kept  -> ok STATE
//   kept         -> ok NAME\t... (the caches the page's origin keeps, once its
//                service worker is active and controls the page)
//   reload       -> ok STATE
//   violations   -> ok COUNT\tTEXT... (what the content security policy refused,
//                on every page opened so far)
//   measures | memory | problems | close
'use strict';

const fs = require('fs');
const readline = require('readline');
const web = require('./browser.js');

let browser = null;
let page = null;
let folderOpen = '';
let problems = [];
const violations = [];
let hold = '';
let release = async () => {};
const servers = new Map();  // folder -> server

async function serverFor(folder) {
  if (!servers.has(folder)) servers.set(folder, await web.serveFolder(folder));
  return servers.get(folder);
}

const hex = (bytes, each) => {
  const out = [];
  for (let i = 0; i < bytes.length; i += 4) {
    out.push(bytes.subarray(i, i + each).toString('hex'));
  }
  return out.join('');
};

const commands = {
  async open(folder, ratio, width, height, query = '') {
    browser = browser || await web.launchChromium();
    if (page) await page.close();
    const {origin} = await serverFor(folder);
    folderOpen = folder;
    const opened = await web.openPage(browser, `${origin}/index.html${query ? '?' + query : ''}`,
        {width: +width, height: +height, ratio: +ratio, hold});
    ({page, problems, release} = opened);
    // Kept by reference: a violation said later on this page is counted too.
    const seen = opened.violations;
    page.on('console', () => violations.push(...seen.splice(0)));
    if (hold) {
      hold = '';
      return page.evaluate(() => document.body.dataset.state);
    }
    return web.settledState(page);
  },
  async hold(name) {
    hold = name;
  },
  async release() {
    await release();
    return web.settledState(page);
  },
  async layout() {
    return page.evaluate(() => {
      const edges = (element) => {
        if (!element) return '0 0 0 0';
        const r = element.getBoundingClientRect();
        return [r.left, r.top, r.right, r.bottom].map(Math.round).join(' ');
      };
      const client = document.getElementById('client');
      const face = client ? getComputedStyle(client).backgroundColor.match(/\d+/g) : [0, 0, 0];
      const button = client && client.querySelector('button');
      const view = document.documentElement;
      return [edges(client), edges(button), edges(client && client.querySelector('canvas')),
        view.clientWidth, view.clientHeight,
        face.slice(0, 3).map((c) => (+c).toString(16).padStart(2, '0')).join(''),
        button && document.activeElement === button ? 1 : 0].join(' ');
    });
  },
  async capture(x, y, width, height) {
    const shot = await web.capture(page, {x: +x, y: +y, width: +width, height: +height});
    return `${shot.width} ${shot.height} ${hex(shot.rgba, 3)}`;
  },
  async click(x, y) {
    await page.mouse.click(+x, +y);
  },
  async key(name) {
    await page.keyboard.press(name);
  },
  async wheel(x, y, dx, dy) {
    await page.mouse.move(+x, +y);
    await page.mouse.wheel({deltaX: +dx, deltaY: +dy});
  },
  async viewport(width, height, ratio) {
    await page.setViewport({width: +width, height: +height, deviceScaleFactor: +ratio});
  },
  async dialog() {
    return page.evaluate(() => {
      const open = [...document.querySelectorAll('dialog')].filter((d) => d.open);
      const text = (d, tag) => (d && d.querySelector(tag) ? d.querySelector(tag).textContent : '');
      const ok = open[0] && open[0].querySelector('button');
      const r = ok ? ok.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
      return [open.length, text(open[0], 'h1'), text(open[0], 'p'),
        `${Math.round(r.left + r.width / 2)} ${Math.round(r.top + r.height / 2)}`]
          .join('\t').replace(/\n/g, ' ');
    });
  },
  async favicon() {
    const href = await page.evaluate(() => {
      const link = document.querySelector('link[rel~="icon"]');
      return link ? link.href : '';
    });
    const match = href.match(/^data:image\/png;base64,(.*)$/);
    if (!match) return 'none';
    const icon = web.decodePng(Buffer.from(match[1], 'base64'));
    return `${icon.width} ${icon.height} ${icon.rgba.toString('hex')}`;
  },
  async eval(...words) {
    return JSON.stringify(await page.evaluate(words.join(' ')));
  },
  async accessibility() {
    const tree = await page.accessibility.snapshot({interestingOnly: false});
    const nodes = [];
    const walk = (node) => {
      nodes.push([node.role, node.name || '', node.description || ''].join('\x1f'));
      (node.children || []).forEach(walk);
    };
    walk(tree);
    return nodes.join('\t').replace(/\n/g, ' ');
  },
  async scheme(name) {
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: name}]);
  },
  async axe() {
    const source = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    // Through the DevTools protocol, as the test's own script: the page's
    // policy is for the page's scripts.
    await page.evaluate(source);
    const found = await page.evaluate(async () => {
      const result = await window.axe.run(document);
      return result.violations.map((rule) => `${rule.id} ${rule.nodes.length}`);
    });
    return found.join('\t');
  },
  // Asked of the page opened again in the browser's own profile: Chromium
  // installs nothing from a private one.
  async installability() {
    const probe = await browser.newPage();
    try {
      await probe.goto(page.url(), {waitUntil: 'load'});
      await probe.evaluate(() => navigator.serviceWorker.ready);
      const session = await probe.createCDPSession();
      const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
      return installabilityErrors.map((error) => error.errorId).join('\t');
    } finally {
      await probe.close();
    }
  },
  async offline() {
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
        {timeout: 20000, polling: 50});
    const server = servers.get(folderOpen);
    servers.delete(folderOpen);
    await server.close();
    await page.reload({waitUntil: 'load'});
    return web.settledState(page);
  },
  async kept() {
    await page.waitForFunction(async () => navigator.serviceWorker.controller &&
        (await navigator.serviceWorker.ready).active.state === 'activated',
    {timeout: 20000, polling: 50});
    return (await page.evaluate(() => caches.keys())).join('\t');
  },
  async reload() {
    await page.reload({waitUntil: 'load'});
    return web.settledState(page);
  },
  async violations() {
    return [violations.length, ...violations.splice(0)].join('\t').replace(/\n/g, ' ');
  },
  async measures() {
    return (await web.pressMeasures(page)).join(' ');
  },
  async memory() {
    return web.wasmMemoryBytes(page);
  },
  async problems() {
    return [problems.length, ...problems].join('\t').replace(/\n/g, ' ');
  },
  async close() {
    await page.close({runBeforeUnload: true});
    page = null;
  },
};

async function quit() {
  if (browser) await browser.close();
  for (const server of servers.values()) await server.close();
  process.exit(0);
}

const lines = readline.createInterface({input: process.stdin});
let queue = Promise.resolve();
lines.on('line', (line) => {
  queue = queue.then(async () => {
    const [name, ...words] = line.split(' ');
    try {
      if (!commands[name]) throw new Error(`no command ${name}`);
      const answer = await commands[name](...words);
      process.stdout.write(`ok ${answer === undefined ? '' : answer}\n`);
    } catch (error) {
      process.stdout.write(`error ${String(error.message || error).replace(/\n/g, ' ')}\n`);
    }
  });
});
lines.on('close', () => queue.then(quit));
