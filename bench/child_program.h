// A Windows program run in its own process the way a user starts it: watched
// until its main window is on the screen, pressed, weighed, closed again.
#pragma once

#include <cstddef>
#include <string>

#include "winkit/win32/win32_api.h"

namespace bench {

class ChildProgram {
 public:
  // Starts `path`; its main window is the visible top-level window of class
  // `windowClass` that the process opens.
  ChildProgram(const std::wstring& path, std::wstring windowClass);
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;
  // Kills the process if it still runs: a failed run leaves nothing behind.
  ~ChildProgram();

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

  // Asks the main window to close and waits; kills the process after the
  // timeout. Returns whether it ended by itself.
  bool Close(double timeoutSeconds);

 private:
  HWND FindMainWindow() const;
  // When not, says why in `why` if given.
  bool Painted(HWND window, std::string* why) const;

  std::wstring windowClass_;
  std::string tag_;
  PROCESS_INFORMATION process_{};
  double created_ = 0;
  HWND window_ = nullptr;
  unsigned long unixPid_ = 0;
};

}  // namespace bench
