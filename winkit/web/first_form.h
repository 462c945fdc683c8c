// The form a program first shows, written into its page by the build, so
// that the page shows it before the program has loaded. The program is
// started once on a platform of its own that lays the form out by the class
// layer's rules at 96 pixels per inch (a ratio of 1) and keeps what it was
// asked to show; from that come the page's markup and style for it. Runs on
// the build machine: no browser, no display.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "winkit/peer.h"

namespace winkit::web {

struct FirstControl {
  enum class Kind { Button, Picture };
  Kind kind = Kind::Button;
  std::string caption;  // a button's
  Bounds bounds;
  std::string name, description;  // a picture's words for screen readers
};

// What the main form shows when the program has started, controls in the
// order they were made (the order of the page's elements).
struct FirstForm {
  std::string title;  // the application's
  std::string caption;
  TColor color = clBtnFace;
  Size extent;
  std::string fontName;
  int fontHeight = 0;  // pixels, negative for the character height
  std::vector<FirstControl> controls;
};

// Starts the program (`startUp`) as if loaded from `modulePath` and gives
// back its main form as first shown; throws std::runtime_error with the
// program's own error text when it does not start.
FirstForm RecordFirstForm(const std::string& modulePath, const std::function<void()>& startUp);

// The form's elements as the page's markup: the client area marked as the
// stand-in the running program replaces.
std::string FirstFormMarkup(const FirstForm& form);
// The rules that size, place and colour those elements.
std::string FirstFormStyle(const FirstForm& form);

// Text for HTML, escaped for an element's content or a quoted attribute.
std::string HtmlEscaped(const std::string& text);

}  // namespace winkit::web
