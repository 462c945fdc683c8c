// The page agent (tests/web/page_agent.js) seen from a C++ test: a node
// process of the test's own, talking to a headless Chromium, asked one line
// at a time. It ends with the test: its standard input closes, it closes the
// browser and its server; one that hangs is ended by its PID.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/suite/pixels.h"

namespace webtest {

using suite::Pixels;
using suite::Rect;

// What the DOM says about the page, in CSS px of the viewport.
struct PageLayout {
  Rect client, button, canvas;
  int viewWidth = 0, viewHeight = 0;  // the viewport less its scroll bars
  std::uint32_t face = 0;             // the client area's background
  bool buttonFocused = false;
};

class PageAgent {
 public:
  PageAgent();
  PageAgent(const PageAgent&) = delete;
  PageAgent& operator=(const PageAgent&) = delete;
  ~PageAgent();

  // Serves `folder` and opens its page at `width` × `height` CSS px and
  // `ratio` device pixels to the CSS px; the page's state once it settled.
  std::string Open(const std::string& folder, double ratio, int width, int height,
                   const std::string& query = "");
  PageLayout Layout();
  // The viewport's pixels in `area` (CSS px), at the device's density.
  Pixels Capture(const Rect& area);
  // A JavaScript expression's value in the page, as JSON.
  std::string Eval(const std::string& expression);

  // The request's answer after "ok "; throws when the agent answers an error.
  std::string Ask(const std::string& request);

 private:
  pid_t pid_ = -1;
  std::FILE* requests_ = nullptr;
  std::FILE* answers_ = nullptr;
};

// The words of `text` between spaces (or `separator`).
std::vector<std::string> Split(const std::string& text, char separator = ' ');
// "ddd..." as 0xRRGGBB pixels of `bytes` bytes each (3, or 4 with alpha last).
std::vector<std::uint32_t> FromHex(const std::string& hex, int bytes);

}  // namespace webtest
