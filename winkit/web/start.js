// The page's start, before the program has loaded. The build writes the form
// into the page as the program first shows it, so that it is on the screen
// at once; the program puts its own form in that one's place when it starts,
// and presses made meanwhile are made again on it; a start that fails takes
// it away. This script's element names the program (data-program) and its
// module's script (data-module).
(function () {
  'use strict';
  var script = document.currentScript;
  var program = script.dataset.program || 'The program';

  var standIn = {
    element: function () {
      return document.querySelector('[data-stand-in]');
    },
    presses: [],
    handOver: function (client) {
      var written = standIn.element();
      if (!written)
        return;
      written.replaceWith(client);
      var presses = standIn.presses.splice(0);
      if (presses.length) {
        setTimeout(function () {
          var buttons = client.querySelectorAll('button');
          presses.forEach(function (k) {
            if (buttons[k])
              buttons[k].click();
          });
        });
      }
    },
    drop: function () {
      var written = standIn.element();
      if (written)
        written.remove();
    },
  };
  window.winkitStandIn = standIn;
  document.addEventListener('click', function (event) {
    var written = standIn.element();
    var button = event.target instanceof Element && event.target.closest('button');
    if (written && button && written.contains(button))
      standIn.presses.push([].indexOf.call(written.querySelectorAll('button'), button));
  }, true);
  var firstButton = document.querySelector('[data-stand-in] button');
  if (firstButton)
    firstButton.focus();

  // A trap or an abort in the program leaves a message, never a dead page.
  function crashed(what) {
    if (document.body.dataset.state === 'crashed')
      return;
    document.body.dataset.state = 'crashed';
    standIn.drop();
    var crash = document.createElement('p');
    crash.id = 'crash';
    crash.textContent = program + ' stopped: ' + (what || 'an unknown error') +
        '. Reload the page to start it again.';
    (document.querySelector('main') || document.body).prepend(crash);
  }
  window.addEventListener('error', function (event) {
    crashed(event.message);
  });
  window.addEventListener('unhandledrejection', function (event) {
    crashed(String(event.reason));
  });
  window.Module = {
    onAbort: function (what) {
      crashed(String(what));
    },
  };

  // The program loads after the page's first frame, the one that shows the
  // form written into the page: its script and module would only hold that
  // frame up. A page opened out of sight has no frames: it loads at once.
  var load = function () {
    var module = document.createElement('script');
    module.src = script.dataset.module;
    document.body.appendChild(module);
  };
  if (document.visibilityState === 'visible') {
    requestAnimationFrame(function () {
      setTimeout(load);
    });
  } else {
    load();
  }

  // Once the page has loaded, its files are kept for visits without a
  // network (service-worker.js); where the browser keeps none, it works as
  // before, online.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('service-worker.js').catch(function () {});
    });
  }
})();
