// Which scroll bars a window needs to show content of a given extent in its
// client area, taking into account that each bar takes room from the other
// direction.
#pragma once

namespace winkit {

struct ScrollLayout {
  bool horizontal = false, vertical = false;
  int clientWidth = 0, clientHeight = 0;  // what is left beside the bars
  bool operator==(const ScrollLayout&) const = default;
};

// clientWidth/Height are measured without any scroll bar; barWidth is a
// vertical bar's width, barHeight a horizontal bar's height.
ScrollLayout FitScrollBars(int clientWidth, int clientHeight, int extentWidth, int extentHeight,
                           int barWidth, int barHeight);

// Keeps a scroll position within [0, extent - page].
int ClampScrollPosition(int position, int extent, int page);

}  // namespace winkit
