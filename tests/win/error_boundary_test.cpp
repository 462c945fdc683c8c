// A paint that keeps failing shows one error box at a time, never a stack of
// them, however often Windows asks for the paint again.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/real_input.h"
#include "tests/win/penplot_window.h"

namespace {

using namespace wintest;

// The text of a message box's message.
std::wstring MessageOf(HWND box) {
  wchar_t text[256] = {};
  ::GetDlgItemTextW(box, 0xFFFF, text, 256);
  return text;
}

TEST_F(PenplotWindow, APaintThatKeepsFailingShowsOneBoxAtATime) {
  LaunchOptions options;
  options.environment = {{L"WINKIT_FAIL", L"paint:1+"}};
  Start(ProgramFromCommandLine(1), options);
  ASSERT_TRUE(BringToFront(form_));
  ASSERT_TRUE(ClickCentreOf(button_));
  const HWND box = program_->WaitForWindow(L"#32770");
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(MessageOf(box), L"Painting failed.");

  // Every repaint fails again while the box is up. A repaint has run once the
  // form has nothing left to paint (its paint begins, then fails); a message
  // sent after it is answered once the program's thread is back in a loop, so
  // any box that paint opened is up by then.
  size_t most = 0;
  for (int k = 0; k < 20; ++k) {
    ASSERT_TRUE(::InvalidateRect(form_, nullptr, FALSE));
    RECT unpainted{};
    ASSERT_TRUE(WaitUntil([&] { return !::GetUpdateRect(form_, &unpainted, FALSE); }))
        << "repaint " << k << " never ran under the box";
    DWORD_PTR result = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                      static_cast<UINT>(kPatience.count()), &result))
        << "no answer after repaint " << k;
    most = std::max(most, program_->TopLevelWindows(L"#32770").size());
  }
  EXPECT_EQ(most, 1u) << "error boxes stacked up";
  EXPECT_TRUE(program_->Running());
}

}  // namespace
