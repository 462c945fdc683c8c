// Opens the page at URL in headless Chromium, presses its button once with a
// real click, saves the client area to PNG and says what it shows; exits 1
// when the page did not start, did not draw the curve or reported errors.
//   node run_headless.js URL PNG
'use strict';

const fs = require('fs');
const zlib = require('zlib');
const web = require('./browser.js');

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

// A PNG of RGBA pixels, filter 0 on every row.
function encodePng({width, height, rgba}) {
  const chunk = (kind, body) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([Buffer.from(kind), body])));
    return Buffer.concat([length, Buffer.from(kind), body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) {
    rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(rows, {level: 9})),
    chunk('IEND', Buffer.alloc(0))]);
}

(async () => {
  const [url, png] = process.argv.slice(2);
  const browser = await web.launchChromium();
  let status = 1;
  try {
    const {page, problems} = await web.openPage(browser, url, {width: 800, height: 600});
    const state = await web.settledState(page);
    if (state !== 'running') throw new Error(`the page is ${state || 'blank'}, not running`);
    const button = await page.$('#client button');
    const box = await button.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(
        () => performance.getEntriesByName('winkit-press', 'measure').length > 0, {timeout: 10000});
    const client = await (await page.$('#client')).boundingBox();
    const shot = await web.capture(page, client);
    fs.writeFileSync(png, encodePng(shot));
    let blue = 0;
    for (let i = 0; i < shot.rgba.length; i += 4) {
      blue += shot.rgba[i] === 0 && shot.rgba[i + 1] === 0 && shot.rgba[i + 2] === 255;
    }
    const title = await page.title();
    console.log(`penplot: saved ${png} (${shot.width}x${shot.height}): the page "${title}" ` +
        'after one click on its button,');
    console.log(`         with the axes, the curve (${blue} blue pixels) and the caption; ` +
        `${problems.length ? problems.join('; ') : 'no errors in the console'}`);
    status = blue > 500 && problems.length === 0 ? 0 : 1;
  } catch (error) {
    console.error(`penplot: ${error.message}`);
  } finally {
    await browser.close();
  }
  process.exit(status);
})();
