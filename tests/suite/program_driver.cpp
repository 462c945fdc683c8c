/*
 * Exact comparison is one predicate handed to the general wait, which captures afresh at each poll
 * and drops the timeout verdict, returning the last capture.
 */
#include "tests/suite/program_driver.h"

namespace suite {

Pixels WaitForScreen(ProgramDriver& driver, const Rect& area, const Pixels& expected) {
  return WaitForScreen(driver, area, [&](const Pixels& shown) { return shown == expected; });
}

Pixels WaitForScreen(ProgramDriver& driver, const Rect& area,
                     const std::function<bool(const Pixels&)>& good) {
  Pixels shown;
  WaitUntil([&] {
    shown = driver.Capture(area);
    return good(shown);
  });
  return shown;
}

}  // namespace suite
