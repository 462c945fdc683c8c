#include "winkit/scroll_layout.h"

#include <algorithm>

namespace winkit {

ScrollLayout FitScrollBars(int clientWidth, int clientHeight, int extentWidth, int extentHeight,
                           int barWidth, int barHeight) {
  ScrollLayout layout{false, false, clientWidth, clientHeight};
  // Two rounds settle it: a bar can only bring in the other one once.
  for (int round = 0; round < 2; ++round) {
    if (!layout.horizontal && extentWidth > layout.clientWidth) {
      layout.horizontal = true;
      layout.clientHeight -= barHeight;
    }
    if (!layout.vertical && extentHeight > layout.clientHeight) {
      layout.vertical = true;
      layout.clientWidth -= barWidth;
    }
  }
  return layout;
}

int ClampScrollPosition(int position, int extent, int page) {
  return std::clamp(position, 0, std::max(0, extent - page));
}

int ScrollToShow(int position, int start, int length, int page) {
  if (start + length > position + page)
    position = start + length - page;
  return std::min(position, start);
}

std::optional<std::size_t> NextInTabOrder(std::size_t count, std::optional<std::size_t> from,
                                          bool backwards,
                                          const std::function<bool(std::size_t)>& takesFocus) {
  // From none, the first step lands on the first control (or the last).
  const std::size_t at = from ? *from : backwards ? 0 : count - 1;
  for (std::size_t step = 1; step <= count; ++step) {
    const std::size_t next = (at + (backwards ? count - step : step)) % count;
    if (takesFocus(next))
      return next;
  }
  return std::nullopt;
}

}  // namespace winkit
