// GetScrollInfo only answers inside the window's own process under Wine, so
// a small hook library is loaded into the program's process to ask there.
#pragma once

#include <optional>

#include "winkit/win32/win32_api.h"

namespace wintest {

struct ScrollBars {
  SCROLLINFO horizontal{}, vertical{};
  // The union of the areas the window was asked to paint between the last
  // two reads (empty at the first).
  RECT painted{};
};

class ScrollProbe {
 public:
  // Hooks the thread that owns `window`.
  explicit ScrollProbe(HWND window);
  ScrollProbe(const ScrollProbe&) = delete;
  ScrollProbe& operator=(const ScrollProbe&) = delete;
  ~ScrollProbe();

  // Both bars' SIF_ALL information as the window's own thread sees it, and
  // what it painted since the last read; nothing when that thread did not
  // answer in time.
  std::optional<ScrollBars> Read();

 private:
  HWND window_;
  HMODULE library_ = nullptr;
  HHOOK hook_ = nullptr;
  HANDLE mapping_ = nullptr;
  void* view_ = nullptr;
  UINT query_ = 0;
};

}  // namespace wintest
