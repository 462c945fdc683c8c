// The test program on Linux: its settings from the environment.
#include <cstdlib>

#include "tests/faults/failing_program.h"
#include "winkit/gtk/platform.h"

namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

int main() {
  return faults::RunFailingProgram(winkit::gtk::ThePlatform(PENPLOT_APP_ID),
                                   {Environment("WINKIT_FAIL"), Environment("WINKIT_DEFINITION")});
}
