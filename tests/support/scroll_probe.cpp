/*
 * Reads another process's scroll bars by hooking the window's thread and sharing memory with the
 * hook. The constructor sets up the memory before the hook; each Read then posts a numbered query
 * and polls until the hook has stored that number with its answer.
 */
#include "tests/support/scroll_probe.h"

#include <stdexcept>

#include "tests/support/polling.h"
#include "tests/support/scroll_probe_shared.h"

namespace wintest {

using probe::Answer;

ScrollProbe::ScrollProbe(HWND window)
    : window_(window), query_(::RegisterWindowMessageW(probe::kQueryMessage)) {
  // The library sits beside this test program.
  library_ = ::LoadLibraryW(L"scroll_probe_hook.dll");
  const auto hook = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(::GetProcAddress(library_, "ScrollProbeHook")));
  // Backed by the paging file and zeroed when new, so the first query has serial 1 and can't match
  // the initial 0.
  mapping_ = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Answer),
                                  probe::AnswerName(::GetCurrentProcessId()).c_str());
  view_ = mapping_ ? ::MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, 0) : nullptr;
  if (!hook || !view_)
    throw std::runtime_error("the scroll probe could not be set up");
  hook_ = ::SetWindowsHookExW(WH_GETMESSAGE, hook, library_,
                              ::GetWindowThreadProcessId(window, nullptr));
  if (!hook_)
    throw std::runtime_error("SetWindowsHookEx failed");
}

// The hook goes first, since its procedure lies in the library freed last.
ScrollProbe::~ScrollProbe() {
  if (hook_)
    ::UnhookWindowsHookEx(hook_);
  if (view_)
    ::UnmapViewOfFile(view_);
  if (mapping_)
    ::CloseHandle(mapping_);
  if (library_)
    ::FreeLibrary(library_);
}

std::optional<ScrollBars> ScrollProbe::Read() {
  auto* answer = static_cast<Answer*>(view_);
  // A late answer to an earlier query carries a lower number and so isn't taken for this one.
  const LONG serial = ++answer->serialAsked;
  ::PostMessageW(window_, query_, ::GetCurrentProcessId(), serial);
  if (!WaitUntil([&] { return answer->serial == serial; }))
    return std::nullopt;
  if (!answer->gotHorizontal || !answer->gotVertical)
    return std::nullopt;
  return ScrollBars{answer->horizontal, answer->vertical, answer->painted};
}

}  // namespace wintest
