#include "winkit/web/page_style.h"

#include <array>
#include <cstdio>

#include "winkit/soft_canvas.h"

namespace winkit::web {
namespace {

// The scheme elements (COLOR_* indices) the page's stylesheet maps to the
// browser's system colours.
constexpr std::array<int, 6> kFollowedSchemeColors = {
    5,   // window
    8,   // window text
    13,  // highlight
    14,  // highlighted text
    15,  // button face
    18,  // button text
};

}  // namespace

std::string CssColor(TColor color) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(ColorToPixel(color)));
  if (IsSystemColor(color)) {
    for (int index : kFollowedSchemeColors) {
      if (index == SystemColorIndex(color))
        return "var(--scheme-" + std::to_string(index) + ", " + hex + ")";
    }
  }
  return hex;
}

std::string CssFontFamily(const std::string& face) {
  std::string quoted;
  for (char c : face) {
    if (c == '"' || c == '\\')
      quoted.push_back('\\');
    quoted.push_back(c);
  }
  return "\"" + quoted + "\", sans-serif";
}

std::string CssPixels(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6gpx", value);
  return text;
}

}  // namespace winkit::web
