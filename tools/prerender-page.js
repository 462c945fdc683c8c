// Writes a page's index.html with its form in it as the program first shows
// it, so that the form is on the screen before the program has loaded: the
// page (index.html with penplot.js and penplot.wasm) is opened in headless
// Chromium, and the program's own client area, title and favicon are taken
// from it once it runs. The program puts its form in that one's place when
// it starts (index.html's winkitStandIn).
//   node prerender-page.js TEMPLATE FOLDER   (FOLDER holds penplot.js and .wasm)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const web = require('../tests/web/browser.js');

const kMarker = '<!--penplot:first-form-->';

function escapeText(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The page as the program first shows it, at one device pixel per CSS pixel.
async function firstForm(folder) {
  const server = await web.serveFolder(folder);
  const browser = await web.launchChromium();
  try {
    const {page, problems} = await web.openPage(browser, `${server.origin}/index.html`);
    const state = await web.settledState(page);
    if (state !== 'running') throw new Error(`the page's state is "${state}", not "running"`);
    await page.waitForFunction(() => /^data:image\/png;/.test(
        (document.querySelector('link[rel="icon"]') || {}).href || ''));
    const shown = await page.evaluate(() => {
      const client = document.getElementById('client').cloneNode(true);
      client.setAttribute('data-stand-in', '');
      return {title: document.title, icon: document.querySelector('link[rel="icon"]').href,
        client: client.outerHTML};
    });
    if (problems.length) throw new Error(problems.join('; '));
    return shown;
  } finally {
    await browser.close();
    await server.close();
  }
}

(async () => {
  const [template, folder] = process.argv.slice(2);
  const source = fs.readFileSync(template, 'utf8');
  if (!source.includes(kMarker)) throw new Error(`${template} has no ${kMarker}`);
  const stage = fs.mkdtempSync(path.join(os.tmpdir(), 'penplot-page-'));
  try {
    fs.writeFileSync(path.join(stage, 'index.html'), source);
    for (const name of ['penplot.js', 'penplot.wasm']) {
      fs.copyFileSync(path.join(folder, name), path.join(stage, name));
    }
    const shown = await firstForm(stage);
    const page = source.replace('<title></title>', `<title>${escapeText(shown.title)}</title>`)
        .replace('<link rel="icon" href="data:,">', `<link rel="icon" href="${shown.icon}">`)
        .replace(kMarker, shown.client);
    fs.writeFileSync(path.join(folder, 'index.html'), page);
  } finally {
    fs.rmSync(stage, {recursive: true, force: true});
  }
})().catch((error) => {
  console.error(`prerender-page: ${error.message}`);
  process.exit(1);
});
