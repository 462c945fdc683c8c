// One start of a program watched from outside on the X display: the time
// from just before it is spawned until its window shows the face colour and
// a drawn button, a real click on that button, and its memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/gtk/x_display.h"

namespace nativebench {

class WatchedLaunch {
 public:
  // Spawns `argv` (looked up on PATH) with the environment as it is.
  WatchedLaunch(gtktest::XDisplay& display, const std::vector<std::string>& argv);
  WatchedLaunch(const WatchedLaunch&) = delete;
  WatchedLaunch& operator=(const WatchedLaunch&) = delete;
  // Closes the window as its close box would; kills what is left after 5 s.
  ~WatchedLaunch();

  pid_t Pid() const { return pid_; }
  // Milliseconds from the spawn until the window's client area shows `face`
  // in two opposite corners and the button shows at least three colours.
  double WaitUntilPainted(std::uint32_t face);
  // The colour the window's corners settle on once it is drawn: what
  // WaitUntilPainted is to wait for.
  std::uint32_t SettledFace();
  // Clicks the button with the mouse and waits for the curve on the screen.
  void PressAndWaitForCurve();

 private:
  bool FindWindow();
  void ThrowIfEnded(const std::string& waitingFor);

  gtktest::XDisplay& display_;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::chrono::steady_clock::time_point spawned_;
  Window window_ = 0;
  gtktest::Rect client_;
};

// Resident memory of one process, KiB (VmRSS).
double ResidentKiB(pid_t pid);
// Its proportional share of memory, KiB (Pss): shared pages divided among
// the processes that map them, so that processes' figures can be added.
double ProportionalKiB(pid_t pid);
// The process's command line, its arguments joined by spaces.
std::string CommandLine(pid_t pid);

// Every process started for the Wine prefix `prefix` (wineserver, the
// services, explorer, the program): the sum of their Pss.
struct StackMemory {
  double proportionalKiB = 0;
  std::vector<std::string> processes;  // their names
};
StackMemory WineStackMemory(const std::string& prefix);

}  // namespace nativebench
