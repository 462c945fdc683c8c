/*
 * Turns the page agent's plain-text answers into values the tests can compare, and builds the
 * click commands sent back; nothing is kept between calls, so each dialog question asks the agent
 * afresh.
 */
#include "tests/web/web_page.h"

#include <cctype>
#include <cstdio>

#include "winkit/soft_canvas.h"

namespace webtest {

std::string UrlEncoded(const std::string& text) {
  std::string encoded;
  // Unsigned because isalnum is undefined for negative values; UTF-8 is escaped byte by byte, so
  // "é" becomes %C3%A9.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == ':') {
      encoded.push_back(static_cast<char>(c));
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      encoded += escaped;
    }
  }
  return encoded;
}

std::string JsonText(const std::string& json) {
  std::string text;
  // Runs between the outer quotes, so "" gives empty text.
  for (size_t k = 1; k + 1 < json.size(); ++k) {
    if (json[k] == '\\' && k + 2 < json.size()) {
      const char escaped = json[++k];
      text.push_back(escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped);
    } else {
      text.push_back(json[k]);
    }
  }
  return text;
}

Rect ClientInView(const PageLayout& page) {
  return suite::Intersection(page.client, {0, 0, page.viewWidth, page.viewHeight});
}

std::uint32_t LinuxFaceColour() {
  return winkit::ColorToPixel(clBtnFace);
}

void ClickMiddleOf(PageAgent& agent, const Rect& area) {
  agent.Ask("click " + std::to_string((area.left + area.right) / 2) + " " +
            std::to_string((area.top + area.bottom) / 2));
}

std::optional<PageDialog> OpenDialog(PageAgent& agent) {
  const auto fields = Split(agent.Ask("dialog"), '\t');
  // Tab-separated fields: the count of open dialogs, then a title, a message and the button's
  // middle as two numbers.
  if (fields.size() != 4 || fields[0] == "0")
    return std::nullopt;
  const auto middle = Split(fields[3]);
  return PageDialog{fields[1], fields[2], std::stoi(middle.at(0)), std::stoi(middle.at(1))};
}

int DialogsOpen(PageAgent& agent) {
  return std::stoi(Split(agent.Ask("dialog"), '\t').at(0));
}

}  // namespace webtest
