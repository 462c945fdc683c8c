// What the web build's tests read from its page, shared by the suite's
// driver and the page's own tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tests/web/page_agent.h"

namespace webtest {

// The builds `make web` writes: the page, and the page with the fault seam.
inline constexpr char kWebBuild[] = PENPLOT_WEB_BUILD;
inline constexpr char kWebFaultsBuild[] = PENPLOT_WEB_FAULTS_BUILD;

std::string UrlEncoded(const std::string& text);
// The text of a JSON string as the agent gives it back.
std::string JsonText(const std::string& json);

// The part of the client area the viewport shows.
Rect ClientInView(const PageLayout& page);
// The face colour of the Linux program's scheme.
std::uint32_t LinuxFaceColour();
void ClickMiddleOf(PageAgent& agent, const Rect& area);

struct PageDialog {
  std::string title, message;
  int okX = 0, okY = 0;  // its button's middle in the viewport
};
// The first open <dialog>, if one is open.
std::optional<PageDialog> OpenDialog(PageAgent& agent);
int DialogsOpen(PageAgent& agent);

}  // namespace webtest
