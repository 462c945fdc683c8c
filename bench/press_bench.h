// A press measured inside one process: the program's click handler on its
// real main window against the same drawing done with plain GDI calls.
#pragma once

#include "bench/gui_objects.h"

namespace bench {

struct PressFigures {
  // Medians over the runs, per press.
  double programMicros = 0;
  double directMicros = 0;
  // What a press does beyond B's GDI calls, each timed alone: the curve's
  // sines and cosines, and the one repaint request of the picture area.
  double mathsMicros = 0;
  double repaintRequestMicros = 0;
  // Whether both leave the same pixels in their pictures.
  bool samePicture = false;
  ObjectsOverPresses objects;
};

// Makes the program's application and main window in this process, checks
// the object counts after one press and after `leakPresses`, then times
// `runs` runs of `pressesPerRun` presses each way, alternating, and the two
// parts of a press that B leaves out.
PressFigures RunPressBench(int runs, int pressesPerRun, int leakPresses);

}  // namespace bench
