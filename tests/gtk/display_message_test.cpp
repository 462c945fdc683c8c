// The program started where there is no display to open: it says which
// display it could not open, under its own name, and fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/gtk/launched_program.h"

namespace gtktest {
namespace {

TEST(NoDisplay, TheProgramSaysWhichDisplayItCouldNotOpen) {
  struct Case {
    std::vector<std::string> environment;
    std::vector<std::string> unset;
    const char* message;
  };
  for (const auto& [environment, unset, message] : {
           Case{{"DISPLAY=:4711"}, {"WAYLAND_DISPLAY"}, "penplot: cannot open display ':4711'\n"},
           Case{{},
                {"DISPLAY", "WAYLAND_DISPLAY"},
                "penplot: cannot open a display: no DISPLAY set\n"},
       }) {
    SCOPED_TRACE(message);
    const std::string errors =
        ::testing::TempDir() + "penplot-no-display-" + std::to_string(::getpid()) + ".stderr";
    LaunchedProgram program(PENPLOT_PROGRAM, environment,
                            {.arguments = {}, .unset = unset, .errorFile = errors});
    EXPECT_EQ(program.WaitForExit(), 1);
    EXPECT_EQ(ReadFile(errors), message);
  }
}

}  // namespace
}  // namespace gtktest
