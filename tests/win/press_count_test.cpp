// A button pressed the ways a user presses it, with real input through the
// system's input stream: its handler runs exactly once per mouse click, per
// Enter and per Space, and not at all when the mouse button is let go off
// the button.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/polling.h"
#include "tests/support/real_input.h"
#include "winkit/application.h"
#include "winkit/button.h"
#include "winkit/image.h"
#include "winkit/win32/native.h"

namespace {

class TTestForm : public TForm {
 public:
  TImage* Picture = nullptr;
  TButton* Press = nullptr;
  int presses = 0;

  explicit TTestForm(TApplication& owner) : TForm(owner, L"TTestForm") {
    LoadDefinition(L"TGOOD", winkit::Bindings<TTestForm>(*this)
                                 .Field("Picture", &TTestForm::Picture)
                                 .Field("Press", &TTestForm::Press)
                                 .Handler("PressClick", &TTestForm::PressClick));
  }
  void PressClick(TObject*) { ++presses; }
};
TTestForm* TestForm = nullptr;

void PumpOnce() {
  MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Handles this thread's messages until `done`, or until the patience runs out.
bool PumpUntil(const std::function<bool()>& done) {
  return wintest::WaitUntil([&] {
    PumpOnce();
    return done();
  });
}

// A key no control takes, sent through the input stream as a marker.
constexpr WORD kMarkerKey = VK_F24;

// Handles messages until a marker sent through the input stream behind
// everything before it comes back: the input before it has been handled by
// then, and so have the messages that input posted, as posted messages are
// taken ahead of input. A second handler call a press might cause has had
// its chance to come.
bool PumpUntilInputHandled() {
  wintest::PressKeys({kMarkerKey});
  bool marked = false;
  return wintest::WaitUntil([&] {
    MSG message{};
    while (!marked && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      marked = message.message == WM_KEYUP && message.wParam == kMarkerKey;
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    return marked;
  });
}

void SendMouse(DWORD flags, POINT at = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // In 1/65536ths of the screen, aimed at the middle of the pixel.
    input.mi.dx = static_cast<LONG>((at.x * 65536LL + 32768) / ::GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = static_cast<LONG>((at.y * 65536LL + 32768) / ::GetSystemMetrics(SM_CYSCREEN));
  }
  ::SendInput(1, &input, sizeof(input));
}

// Moves the pointer there and waits, handling messages, until it is there.
bool PointerTo(POINT at) {
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
  return PumpUntil([&] {
    POINT now{};
    ::GetCursorPos(&now);
    return now.x == at.x && now.y == at.y;
  });
}

POINT CentreOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Mouse button down on the button, pointer moved off it, button up there.
bool PressAndLeave(HWND button) {
  RECT rect{};
  ::GetWindowRect(button, &rect);
  if (!PointerTo(CentreOf(button)))
    return false;
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  if (!PumpUntil([&] { return ::GetCapture() == button; }))
    return false;
  if (!PointerTo({rect.left - 30, (rect.top + rect.bottom) / 2}))
    return false;
  SendMouse(MOUSEEVENTF_LEFTUP);
  return PumpUntil([] { return ::GetCapture() == nullptr; });
}

class PressCount : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    application = new TApplication;
    application->Initialize();
    application->CreateForm(TestForm);
    ::ShowWindow(winkit::win32::WindowOf(*TestForm), SW_SHOWNORMAL);
    ::UpdateWindow(winkit::win32::WindowOf(*TestForm));
    PumpOnce();
  }
  static void TearDownTestSuite() { delete application; }
  static TApplication* application;
};
TApplication* PressCount::application = nullptr;

TEST_F(PressCount, HandlerRunsOncePerPress) {
  struct Case {
    const char* how;
    std::function<bool(HWND button)> press;
    int presses;
  };
  const Case cases[] = {
      {"mouse click", [](HWND button) { return wintest::ClickCentreOf(button); }, 1},
      {"Enter", [](HWND) { return wintest::PressKeys({VK_RETURN}), true; }, 1},
      {"Space", [](HWND) { return wintest::PressKeys({VK_SPACE}), true; }, 1},
      {"mouse down on the button, up off it", PressAndLeave, 0},
      {"mouse click again", [](HWND button) { return wintest::ClickCentreOf(button); }, 1},
  };
  const HWND button = winkit::win32::WindowOf(*TestForm->Press);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_TRUE(wintest::BringToFront(winkit::win32::WindowOf(*TestForm)));
    ::SetFocus(button);
    ASSERT_TRUE(PumpUntilInputHandled()) << "the marker key did not come back";
    ASSERT_EQ(::GetFocus(), button);
    TestForm->presses = 0;

    ASSERT_TRUE(c.press(button)) << "the input did not get through";
    PumpUntil([&] { return TestForm->presses >= c.presses && ::GetCapture() == nullptr; });
    ASSERT_TRUE(PumpUntilInputHandled()) << "the marker key did not come back";
    EXPECT_EQ(TestForm->presses, c.presses);
    EXPECT_EQ(::SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "left pushed";
  }
}

}  // namespace
