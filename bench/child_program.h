// A program started the way a user starts it and measured from outside:
// how long until its main window is painted, how much memory it holds.
#pragma once

#include <cstddef>
#include <string>

#include "tests/support/launched_program.h"
#include "winkit/win32/win32_api.h"

namespace bench {

class ChildProgram {
 public:
  // Starts `path`; its main window is the visible top-level window of class
  // `windowClass` that the process opens.
  // It is killed when this object goes: a program closed properly takes
  // seconds to end under Wine, and how it ends is not measured.
  ChildProgram(const std::wstring& path, std::wstring windowClass);

  // Seconds from just before the process was created until its main window,
  // and each window inside it, shows painted pixels on the screen.
  double WaitUntilPainted(double timeoutSeconds);
  // Clicks the first button of the main window and waits until the plot's
  // blue curve is on the screen.
  void PressAndWaitForCurve(double timeoutSeconds);

  // The working set as Windows reports it for another process.
  std::size_t WorkingSetBytes() const;
  // VmRSS of the Linux process Wine runs the program in, or 0 when it cannot
  // be found; the cross-check for WorkingSetBytes.
  std::size_t ResidentBytesFromProc();

 private:
  HWND FindMainWindow() const;
  // When not, says why in `why` if given.
  bool Painted(HWND window, std::string* why) const;

  std::wstring windowClass_;
  std::string tag_;
  wintest::LaunchedProgram program_;
  HWND window_ = nullptr;
  unsigned long unixPid_ = 0;
};

}  // namespace bench
