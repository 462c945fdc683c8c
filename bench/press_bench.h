// A press measured inside one process: the program's click handler on its
// real, shown main window against the same press written as a plain Win32
// program on a shown window of its own.
#pragma once

#include <vector>

#include "bench/statistics.h"
#include "tests/support/gui_objects.h"

namespace bench {

struct PressFigures {
  // Per run, the median microseconds of a press: A the program's, B the
  // baseline's, and A/B within the run.
  std::vector<double> programMicros, baselineMicros, ratios;
  // Whether both leave the same pixels in their pictures.
  bool samePicture = false;
  wintest::ObjectsOverPresses objects;
};

// Makes the program's application and main window in this process, checks
// the object counts after one press and after `leakPresses`, then times
// `runs` runs of `pressesPerRun` presses of each, A and B taking turns.
PressFigures RunPressBench(int runs, int pressesPerRun, int leakPresses);

}  // namespace bench
