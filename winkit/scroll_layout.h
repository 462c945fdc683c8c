// Which scroll bars a window needs to show content of a given extent in its
// client area, taking into account that each bar takes room from the other
// direction.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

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

// The position nearest `position` whose page of `page` shows [start, start +
// length): a control the focus moves to comes into sight, its start first
// when it is larger than the page.
int ScrollToShow(int position, int start, int length, int page);

// Which of `count` controls Tab (or Shift+Tab, `backwards`) moves the focus
// to from `from` (none: from before the first), round the end, taking only
// those `takesFocus` accepts; none when no control does.
std::optional<std::size_t> NextInTabOrder(std::size_t count, std::optional<std::size_t> from,
                                          bool backwards,
                                          const std::function<bool(std::size_t)>& takesFocus);

}  // namespace winkit
