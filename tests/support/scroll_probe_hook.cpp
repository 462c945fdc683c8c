// The hook library the scroll probe loads into the program under test: it
// answers a query message by reading the window's scroll bars from inside,
// and what the window was asked to paint since the last query.
#include <tuple>
#include <utility>

#include "tests/support/scroll_probe_shared.h"

using wintest::probe::Answer;

namespace {

// The one window asked about, and its update rectangles' union since.
HWND asked = nullptr;
RECT painted{};

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    ScrollProbeHook(int code, WPARAM removal, LPARAM data) {
  static const UINT query = ::RegisterWindowMessageW(wintest::probe::kQueryMessage);
  const auto* message = reinterpret_cast<const MSG*>(data);
  if (code == HC_ACTION && removal == PM_REMOVE && message->message == WM_PAINT &&
      message->hwnd == asked) {
    RECT update{};
    if (::GetUpdateRect(message->hwnd, &update, FALSE))
      ::UnionRect(&painted, &painted, &update);
  }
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
        answer->painted = std::exchange(painted, RECT{});
        asked = message->hwnd;
        ::InterlockedExchange(&answer->serial, static_cast<LONG>(message->lParam));
        ::UnmapViewOfFile(answer);
      }
      ::CloseHandle(mapping);
    }
  }
  return ::CallNextHookEx(nullptr, code, removal, data);
}
