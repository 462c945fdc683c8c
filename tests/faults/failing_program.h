// The test programs' start: the program's own start-up over the platform
// with faults around it.
#pragma once

#include <utility>

#include "app/start_up.h"
#include "tests/faults/failing_platform.h"

namespace faults {

inline int RunFailingProgram(winkit::Platform& real, StartSettings settings) {
  // Static: a page's loop outlives the start-up, and the platform with it.
  static FailingPlatform platform(real, std::move(settings));
  return winkit::StartProgram(platform, penplot::StartUp);
}

}  // namespace faults
