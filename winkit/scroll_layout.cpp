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

}  // namespace winkit
