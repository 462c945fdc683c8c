// Runs a GoogleTest program built as a page (build/web-suite) in headless
// Chromium: serves its folder on 127.0.0.1, opens it, writes what it prints
// and exits with its result: 0 only when the run ended with every test passed
// and the page reported no error of its own, nor anything its content
// security policy refused.
//   node run_suite_page.js FOLDER
'use strict';

const web = require('./browser.js');

// Said on the console by the program's module as it exits, with the code.
const kExited = 'suite page exited with';
// Runs in the page before the program's script, which takes its module
// settings from this object: the exit is said when the program ends, after
// its output is flushed.
function sayExit(marker) {
  window.Module = {onExit: (code) => console.log(`${marker} ${code}`)};
}

(async () => {
  const [folder] = process.argv.slice(2);
  const server = await web.serveFolder(folder);
  const browser = await web.launchChromium();
  let status = 1;
  try {
    const page = await browser.newPage();
    const lines = [];
    let finished;
    let exitCode;
    const done = new Promise((resolve) => { finished = resolve; });
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith(kExited)) {
        exitCode = Number(text.slice(kExited.length));
        finished();
        return;
      }
      lines.push(text);
      console.log(text);
    });
    page.on('pageerror', (error) => {
      lines.push(`page error: ${error.message}`);
      console.log(`page error: ${error.message}`);
      finished();
    });
    await page.evaluateOnNewDocument(web.reportViolations, web.kViolation);
    await page.evaluateOnNewDocument(sayExit, kExited);
    await page.goto(`${server.origin}/index.html`, {waitUntil: 'load'});
    await Promise.race([done, new Promise((resolve) => setTimeout(resolve, 120000))]);
    const passed = lines.some((line) => /^\[  PASSED  \] \d+ tests?\.$/.test(line));
    const failed = lines.some((line) => /^\[  FAILED  \]|^page error/.test(line) ||
        line.startsWith(web.kViolation));
    if (exitCode === undefined) console.log('the suite did not finish');
    else if (exitCode !== 0) console.log(`the suite exited with ${exitCode}`);
    status = passed && !failed && exitCode === 0 ? 0 : 1;
  } catch (error) {
    console.log(`run_suite_page: ${error.message}`);
  } finally {
    await browser.close();
    await server.close();
  }
  process.exit(status);
})();
