// How the window opens when a launcher asks for a state: through STARTUPINFO
// as shortcuts and CreateProcess callers pass it, and through ShellExecuteEx.
// Minimised, the program shows only its taskbar button (its application
// window, iconic) until the user restores it.
#include <gtest/gtest.h>

#include "tests/win/penplot_window.h"

namespace {

using namespace wintest;

enum class State { Normal, Minimised, Maximised };

// With throughShell set, showCommand is passed by ShellExecuteEx instead of STARTUPINFO; expected
// is the state the windows must then reach.
struct Launch {
  const char* name;
  bool throughShell;
  WORD showCommand;
  State expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the launch's name in
// failures instead of its raw bytes.
void PrintTo(const Launch& launch, std::ostream* out) {
  *out << launch.name;
}

// PenplotWindow is already a fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class StartUpState : public PenplotWindow, public ::testing::WithParamInterface<Launch> {};

TEST_P(StartUpState, OpensAsTheLauncherAsks) {
  const Launch& launch = GetParam();
  LaunchOptions options;
  options.showCommand = launch.showCommand;
  options.throughShell = launch.throughShell;
  program_ = std::make_unique<LaunchedProgram>(ProgramFromCommandLine(0), options);

  HWND application = nullptr, form = nullptr;
  // Waits for both windows and for a sign that start-up has got far enough: a visible form or, for
  // a minimised launch, an iconic application window, since the form is then expected to stay
  // hidden. A form that shows anyway also ends the wait, so a wrong state fails in the checks
  // below rather than as a missing window.
  ASSERT_TRUE(WaitUntil([&] {
    const auto applications = program_->TopLevelWindows(L"TApplication");
    const auto forms = program_->TopLevelWindows(L"TForm1");
    application = applications.empty() ? nullptr : applications.front();
    form = forms.empty() ? nullptr : forms.front();
    return application && form &&
           (::IsWindowVisible(form) ||
            (launch.expected == State::Minimised && ::IsIconic(application)));
  })) << "no window came up";

  // Normal: not minimised, not maximised, at the stored place and size.
  const auto expectNormal = [form] {
    EXPECT_FALSE(::IsIconic(form));
    EXPECT_FALSE(::IsZoomed(form));
    RECT outer{};
    ::GetWindowRect(form, &outer);
    // A RECT holds edges, so the size is added to the corner: right 742, bottom 484.
    EXPECT_EQ(Describe(outer), Describe({192, 107, 192 + 550, 107 + 377}));
  };
  switch (launch.expected) {
    case State::Minimised: {
      EXPECT_TRUE(::IsIconic(application)) << "the taskbar button is not minimised";
      EXPECT_FALSE(::IsWindowVisible(form)) << "the window shows";
      // Restored from the taskbar, it opens at its place in its normal state.
      ASSERT_TRUE(::PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0));
      // PostMessageW returns before the program has handled the command, so the form must be
      // waited for before its place is read.
      EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(form) != FALSE; })) << "not restored";
      expectNormal();
      break;
    }
    case State::Maximised:
      // The first wait can end on visibility alone, which does not prove that the form is zoomed
      // yet.
      EXPECT_TRUE(WaitUntil([&] { return ::IsZoomed(form) != FALSE; })) << "not maximised";
      EXPECT_FALSE(::IsIconic(application));
      break;
    case State::Normal:
      EXPECT_FALSE(::IsIconic(application));
      expectNormal();
      break;
  }
}

// The launch names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    EachShowCommand, StartUpState,
    ::testing::Values(Launch{"StartupInfoShowMinNoActive", false, SW_SHOWMINNOACTIVE,
                             State::Minimised},
                      Launch{"StartupInfoShowMinimized", false, SW_SHOWMINIMIZED, State::Minimised},
                      Launch{"StartupInfoMinimize", false, SW_MINIMIZE, State::Minimised},
                      Launch{"StartupInfoShowMaximized", false, SW_SHOWMAXIMIZED, State::Maximised},
                      Launch{"StartupInfoShowNormal", false, SW_SHOWNORMAL, State::Normal},
                      Launch{"StartupInfoShowNoActivate", false, SW_SHOWNOACTIVATE, State::Normal},
                      Launch{"StartupInfoShowDefault", false, SW_SHOWDEFAULT, State::Normal},
                      Launch{"ShellShowMinNoActive", true, SW_SHOWMINNOACTIVE, State::Minimised},
                      Launch{"ShellShowMinimized", true, SW_SHOWMINIMIZED, State::Minimised},
                      Launch{"ShellMinimize", true, SW_MINIMIZE, State::Minimised},
                      Launch{"ShellShowMaximized", true, SW_SHOWMAXIMIZED, State::Maximised},
                      Launch{"ShellShowNormal", true, SW_SHOWNORMAL, State::Normal}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
