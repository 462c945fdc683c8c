// Handing a thread's queued messages to their windows, as a message loop
// would between two of its turns.
#pragma once

#include "winkit/win32/win32_api.h"

namespace wintest {

// Dispatches every message queued for this thread now; a quit request is
// dropped, as the caller decides when it is done.
inline void PumpMessages() {
  MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT)
      continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

}  // namespace wintest
