// Errors at the edges of the program's life: start-up that fails reports
// itself and ends with exit code 1; a paint that keeps failing shows one
// error box at a time, never a stack of them.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

struct StartUpFault {
  const char* plan;  // as WINKIT_FAIL takes it
  const wchar_t* text;
};

void PrintTo(const StartUpFault& fault, std::ostream* out) {
  *out << fault.plan;
}

class FailingStartUp : public ::testing::TestWithParam<StartUpFault> {};

TEST_P(FailingStartUp, ShowsTheErrorAndEndsWithExitCodeOne) {
  const StartUpFault& fault = GetParam();
  LaunchOptions options;
  const std::string plan = fault.plan;
  options.environment = {{L"WINKIT_FAIL", std::wstring(plan.begin(), plan.end())}};
  LaunchedProgram program(ProgramFromCommandLine(1), options);
  const HWND box = program.WaitForWindow(L"#32770");
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(WindowText(box), L"penplot_faults");
  EXPECT_EQ(MessageOf(box), fault.text);
  EXPECT_EQ(program.TopLevelWindows(L"TForm1"), std::vector<HWND>{}) << "a window is left";
  ASSERT_TRUE(::PostMessageW(box, WM_COMMAND, IDOK, 0));
  const auto exitCode = program.WaitForExit();
  ASSERT_TRUE(exitCode) << "still running";
  EXPECT_EQ(*exitCode, 1u);
}

// Window 1 is the application's, window 2 the main window.
INSTANTIATE_TEST_SUITE_P(EachStep, FailingStartUp,
                         ::testing::Values(StartUpFault{"window:1", L"CreateWindowEx failed."},
                                           StartUpFault{"window:2", L"CreateWindowEx failed."},
                                           StartUpFault{"resource:1",
                                                        L"TFORM1: resource not found."}),
                         [](const auto& info) {
                           std::string name = info.param.plan;
                           name[name.find(':')] = '_';
                           return name;
                         });

TEST_F(PenplotWindow, APaintThatKeepsFailingShowsOneBoxAtATime) {
  LaunchOptions options;
  options.environment = {{L"WINKIT_FAIL", L"paint:1+"}};
  Start(ProgramFromCommandLine(1), options);
  ASSERT_TRUE(BringToFront(form_));
  ASSERT_TRUE(ClickCentreOf(button_));
  const HWND box = program_->WaitForWindow(L"#32770");
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(MessageOf(box), L"SetDIBitsToDevice failed.");

  // Every repaint fails again while the box is up.
  size_t most = 0;
  for (int k = 0; k < 20; ++k) {
    ::InvalidateRect(form_, nullptr, FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    most = std::max(most, program_->TopLevelWindows(L"#32770").size());
  }
  EXPECT_EQ(most, 1u) << "error boxes stacked up";
  EXPECT_TRUE(program_->Running());
}

}  // namespace
