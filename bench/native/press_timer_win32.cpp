#include "bench/native/press_timer.h"
#include "tests/support/messages.h"

namespace bench {

bool StartWindowSystem() {
  return true;
}

void ShowMainWindow(TApplication& application, TForm1& form) {
  ::ShowWindow(application.Handle(), SW_SHOWNOACTIVATE);
  form.Show(SW_SHOWNORMAL);
  ::UpdateWindow(form.Handle());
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
