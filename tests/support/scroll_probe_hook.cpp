// The hook library the scroll probe loads into the program under test: it
// answers a query message by reading the window's scroll bars from inside.
#include <tuple>

#include "tests/support/scroll_probe_shared.h"

using wintest::probe::Answer;

extern "C" __declspec(dllexport) LRESULT CALLBACK
    ScrollProbeHook(int code, WPARAM removal, LPARAM data) {
  static const UINT query = ::RegisterWindowMessageW(wintest::probe::kQueryMessage);
  const auto* message = reinterpret_cast<const MSG*>(data);
  if (code == HC_ACTION && removal == PM_REMOVE && message->message == query) {
    const DWORD asking = static_cast<DWORD>(message->wParam);
    HANDLE mapping =
        ::OpenFileMappingW(FILE_MAP_WRITE, FALSE, wintest::probe::AnswerName(asking).c_str());
    if (mapping) {
      if (auto* answer = static_cast<Answer*>(::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0))) {
        for (auto [bar, info, got] :
             {std::tuple{SB_HORZ, &answer->horizontal, &answer->gotHorizontal},
              std::tuple{SB_VERT, &answer->vertical, &answer->gotVertical}}) {
          *info = SCROLLINFO{};
          info->cbSize = sizeof(SCROLLINFO);
          info->fMask = SIF_ALL;
          *got = ::GetScrollInfo(message->hwnd, bar, info);
        }
        ::InterlockedExchange(&answer->serial, static_cast<LONG>(message->lParam));
        ::UnmapViewOfFile(answer);
      }
      ::CloseHandle(mapping);
    }
  }
  return ::CallNextHookEx(nullptr, code, removal, data);
}
