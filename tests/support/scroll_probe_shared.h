// What the scroll probe's hook and the test share: the query message, the
// name of the memory the answer goes into, and the answer's layout.
#pragma once

#include <string>

#include "winkit/win32/win32_api.h"

namespace wintest::probe {

inline constexpr wchar_t kQueryMessage[] = L"penplot-test-scroll-query";

// The memory is named after the asking process, given with the query.
inline std::wstring AnswerName(DWORD askingProcess) {
  return L"Local\\penplot-test-scroll-answer-" + std::to_wstring(askingProcess);
}

struct Answer {
  volatile LONG serial;  // the query's serial once the answer is complete
  LONG serialAsked;
  BOOL gotHorizontal, gotVertical;
  SCROLLINFO horizontal, vertical;
  // What the window was asked to paint since the last query: the union of
  // its update rectangles as each WM_PAINT came.
  RECT painted;
};

}  // namespace wintest::probe
