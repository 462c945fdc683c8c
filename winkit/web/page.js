// The page's side of the web backend: the elements behind the form and its
// controls, the error dialog and the page's state, for the C++
// peers in page.cpp (an Emscripten JS library; each function is linked in
// only when the program calls it).

// The runtime's helpers that write a C string. Emscripten 3.1.6 has them in
// every build and knows no such library names; later versions link each in
// only when a library asks for it by name (and find UTF8ToString and
// getWasmTableEntry by themselves, from their calls).
var winkitStringDeps = ['$lengthBytesUTF8', '$stringToUTF8'].filter(function (name) {
  return name in LibraryManager.library;
});

mergeInto(LibraryManager.library, {
  $WinkitPage: {
    // Elements by the number the C++ side knows them by.
    nodes: [null],
    add: function (node) {
      WinkitPage.nodes.push(node);
      return WinkitPage.nodes.length - 1;
    },
    setState: function (state) {
      document.body.dataset.state = state;
      // A start that failed leaves no form behind its error, not even the
      // one written into the page (index.html's stand-in).
      if (state === 'failed' && window.winkitStandIn)
        winkitStandIn.drop();
    },
    px: function (value) {
      return value + 'px';
    },
    // Where the page's content goes: its main landmark.
    main: function () {
      var main = document.querySelector('main');
      if (!main) {
        main = document.createElement('main');
        document.body.appendChild(main);
      }
      return main;
    },
  },

  winkit_page_set_state__deps: ['$WinkitPage'],
  winkit_page_set_state: function (state) {
    WinkitPage.setState(UTF8ToString(state));
  },

  // The device pixels a CSS pixel spans now.
  winkit_page_pixel_ratio: function () {
    return window.devicePixelRatio || 1;
  },

  // Calls `entry(context)` whenever the page's pixel ratio changes (a zoom,
  // another screen), for as long as the form's element is there.
  winkit_page_watch_ratio__deps: ['$WinkitPage'],
  winkit_page_watch_ratio: function (form, entry, context) {
    var watch = function () {
      var query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
      query.addEventListener('change', function () {
        if (!WinkitPage.nodes[form])
          return;
        watch();
        getWasmTableEntry(entry)(context);
      }, {once: true});
    };
    watch();
  },

  // The URL query's value of `name`, percent-decoded, as a new C string, or
  // 0. A '+' stays a '+' (fault plans have them), not a space as in forms. A
  // pair that is no valid percent-encoding names nothing: it is passed over,
  // as an address typed by hand may have one.
  winkit_page_query__deps: ['malloc'].concat(winkitStringDeps),
  winkit_page_query: function (name) {
    var wanted = UTF8ToString(name), value = null;
    var decoded = function (text) {
      try {
        return decodeURIComponent(text);
      } catch (error) {
        return null;
      }
    };
    location.search.slice(1).split('&').forEach(function (pair) {
      var equals = pair.indexOf('=');
      var text = equals > 0 && decoded(pair.slice(0, equals)) === wanted ?
          decoded(pair.slice(equals + 1)) : null;
      if (text !== null)
        value = text;
    });
    if (value === null)
      return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    if (text)
      stringToUTF8(value, text, size);
    return text;
  },

  // The address the program's module was loaded from, as a new C string.
  winkit_page_module_path__deps: ['malloc'].concat(winkitStringDeps),
  winkit_page_module_path: function () {
    var path = new URL(wasmBinaryFile, location.href).pathname;
    var size = lengthBytesUTF8(path) + 1;
    var text = _malloc(size);
    if (text)
      stringToUTF8(path, text, size);
    return text;
  },

  // The client area: a hidden block at the page's top-left until shown.
  // The caption is the document's title and the page's one heading, which
  // only screen readers show, as the window's caption bar is not drawn.
  winkit_page_add_form__deps: ['$WinkitPage'],
  winkit_page_add_form: function (caption, color) {
    var main = WinkitPage.main();
    document.title = UTF8ToString(caption);
    var heading = main.querySelector(':scope > h1');
    if (!heading) {
      heading = document.createElement('h1');
      heading.className = 'visually-hidden';
      main.prepend(heading);
    }
    heading.textContent = document.title;
    var client = document.createElement('div');
    client.id = 'client';
    client.hidden = true;
    client.style.backgroundColor = UTF8ToString(color);
    main.appendChild(client);
    return WinkitPage.add(client);
  },

  winkit_page_show__deps: ['$WinkitPage'],
  winkit_page_show: function (form, shown) {
    var client = WinkitPage.nodes[form];
    client.hidden = !shown;
    // Shown at last, the form takes the place of the one the page was built
    // with, in the same frame.
    if (shown && window.winkitStandIn)
      winkitStandIn.handOver(client);
  },

  winkit_page_set_size__deps: ['$WinkitPage'],
  winkit_page_set_size: function (node, width, height) {
    var style = WinkitPage.nodes[node].style;
    style.width = WinkitPage.px(width);
    style.height = WinkitPage.px(height);
  },

  winkit_page_place__deps: ['$WinkitPage'],
  winkit_page_place: function (node, left, top, width, height) {
    var style = WinkitPage.nodes[node].style;
    style.left = WinkitPage.px(left);
    style.top = WinkitPage.px(top);
    style.width = WinkitPage.px(width);
    style.height = WinkitPage.px(height);
  },

  winkit_page_remove__deps: ['$WinkitPage'],
  winkit_page_remove: function (node) {
    WinkitPage.nodes[node].remove();
    WinkitPage.nodes[node] = null;
  },

  // A push button whose presses (click, Enter, Space: the browser's own
  // button) call `entry(context)`.
  winkit_page_add_button__deps: ['$WinkitPage'],
  winkit_page_add_button: function (form, caption, entry, context) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = UTF8ToString(caption);
    button.addEventListener('click', function () {
      getWasmTableEntry(entry)(context);
    });
    WinkitPage.nodes[form].appendChild(button);
    return WinkitPage.add(button);
  },

  winkit_page_set_font__deps: ['$WinkitPage'],
  winkit_page_set_font: function (node, family, size) {
    var style = WinkitPage.nodes[node].style;
    style.fontFamily = UTF8ToString(family);
    style.fontSize = WinkitPage.px(size);
  },

  winkit_page_focus__deps: ['$WinkitPage'],
  winkit_page_focus: function (node) {
    WinkitPage.nodes[node].focus();
  },

  // A canvas; transparent, so the client area's colour shows until a
  // picture is put on it.
  winkit_page_add_canvas__deps: ['$WinkitPage'],
  winkit_page_add_canvas: function (form) {
    var canvas = document.createElement('canvas');
    canvas.width = canvas.height = 0;
    WinkitPage.nodes[form].appendChild(canvas);
    return WinkitPage.add(canvas);
  },

  // Shows width × height RGBA pixels, the canvas's backing store made their
  // size first (which alone clears it).
  winkit_page_put_pixels__deps: ['$WinkitPage'],
  winkit_page_put_pixels: function (node, rgba, width, height) {
    var canvas = WinkitPage.nodes[node];
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
  },

  // What screen readers hear of the picture: an image with its name as the
  // label and its description; a change is also put into a polite live
  // region, which readers announce as it changes.
  winkit_page_describe__deps: ['$WinkitPage'],
  winkit_page_describe: function (node, name, nameLength, description, descriptionLength,
                                   announce) {
    var canvas = WinkitPage.nodes[node];
    var label = UTF8ToString(name, nameLength);
    var words = UTF8ToString(description, descriptionLength);
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', label);
    if (words)
      canvas.setAttribute('aria-description', words);
    else
      canvas.removeAttribute('aria-description');
    // The region is there, empty, from the first words on: readers announce
    // changes only of a region they already know.
    var live = document.getElementById('announcement');
    if (!live) {
      live = document.createElement('div');
      live.id = 'announcement';
      live.setAttribute('aria-live', 'polite');
      live.className = 'visually-hidden';
      WinkitPage.main().appendChild(live);
    }
    // Words set before the form shows are what it starts with, not news.
    if (!announce || canvas.parentNode.hidden)
      return;
    live.textContent = words ? label + '. ' + words : label;
  },

  winkit_page_measure: function (name, start, end) {
    performance.measure(UTF8ToString(name), {start: start, end: end});
  },

  // The error box: a modal dialog, the only one; while it is open no other
  // opens. Returns false when one was already open.
  winkit_page_error_box__deps: ['$WinkitPage'],
  winkit_page_error_box: function (title, text) {
    var dialog = document.querySelector('dialog');
    if (dialog && dialog.open)
      return false;
    if (!dialog) {
      dialog = document.createElement('dialog');
      var form = document.createElement('form');
      form.method = 'dialog';
      var ok = document.createElement('button');
      ok.textContent = 'OK';
      form.append(document.createElement('h1'), document.createElement('p'), ok);
      dialog.appendChild(form);
      WinkitPage.main().appendChild(dialog);
    }
    dialog.querySelector('h1').textContent = UTF8ToString(title);
    dialog.querySelector('p').textContent = UTF8ToString(text);
    dialog.showModal();
    return true;
  },
});
