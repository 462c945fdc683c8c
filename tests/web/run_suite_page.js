// Runs a GoogleTest program built as a page (build/web-suite) in headless
// Chromium: serves its folder on 127.0.0.1, opens it, writes what it prints
// and exits with its result: 0 only when the run ended with every test passed
// and the page reported no error of its own, nor anything its content
// security policy refused.
//   node run_suite_page.js FOLDER
'use strict';

const web = require('./browser.js');

(async () => {
  const [folder] = process.argv.slice(2);
  const server = await web.serveFolder(folder);
  const browser = await web.launchChromium();
  let status = 1;
  try {
    const page = await browser.newPage();
    const lines = [];
    let finished;
    const done = new Promise((resolve) => { finished = resolve; });
    page.on('console', (message) => {
      const text = message.text();
      lines.push(text);
      console.log(text);
      if (/^\[  (PASSED|FAILED)  \]|^ \d+ FAILED TESTS?$/.test(text) && !/listed below/.test(text))
        setTimeout(finished, 500);  // the failed tests' list follows the summary
    });
    page.on('pageerror', (error) => {
      lines.push(`page error: ${error.message}`);
      console.log(`page error: ${error.message}`);
      finished();
    });
    await page.evaluateOnNewDocument(web.reportViolations, web.kViolation);
    await page.goto(`${server.origin}/index.html`, {waitUntil: 'load'});
    await Promise.race([done, new Promise((resolve) => setTimeout(resolve, 120000))]);
    const passed = lines.some((line) => /^\[  PASSED  \] \d+ tests?\.$/.test(line));
    const failed = lines.some((line) => /^\[  FAILED  \]|^page error/.test(line) ||
        line.startsWith(web.kViolation));
    status = passed && !failed ? 0 : 1;
    if (!passed && !failed) console.log('the suite did not finish');
  } catch (error) {
    console.log(`run_suite_page: ${error.message}`);
  } finally {
    await browser.close();
    await server.close();
  }
  process.exit(status);
})();
