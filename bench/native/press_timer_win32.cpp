#include "bench/native/press_timer.h"
#include "tests/support/messages.h"
#include "winkit/win32/native.h"
#include "winkit/win32/platform.h"

namespace bench {

bool StartWindowSystem() {
  winkit::UsePlatform(winkit::win32::ThePlatform());
  return true;
}

void ShowMainWindow(TApplication& application, TForm1& form) {
  ::ShowWindow(winkit::win32::WindowOf(application), SW_SHOWNOACTIVATE);
  ::ShowWindow(winkit::win32::WindowOf(form), SW_SHOWNORMAL);
  ::UpdateWindow(winkit::win32::WindowOf(form));
  // A moment for the first paint to settle, as on the other platform.
  const DWORD settled = ::GetTickCount() + 200;
  while (static_cast<int>(settled - ::GetTickCount()) > 0) {
    HandleMessages();
    ::Sleep(1);
  }
}

void HandleMessages() {
  wintest::PumpMessages();
}

}  // namespace bench
