// The X display seen from outside the program under test: its windows, the
// pixels on the screen, and real input through the XTEST extension, as a
// user's mouse and keyboard would give it.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/suite/pixels.h"

namespace gtktest {

using suite::Describe;
using suite::Difference;
using suite::Pixels;
using suite::Rect;
using suite::SavePicture;
using suite::WaitUntil;

class XDisplay {
 public:
  XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  ~XDisplay();

  // The shown top-level windows of process `pid`, of WM_WINDOW_ROLE `role`
  // (where the program names its form's class) when one is given.
  std::vector<Window> WindowsOf(pid_t pid, const std::string& role = "");
  // Waits for the first such window; 0 when none came.
  Window WaitForWindow(pid_t pid, const std::string& role,
                       std::chrono::milliseconds timeout = std::chrono::seconds(15));
  std::string Title(Window window);
  // WM_CLASS: the instance's name and the class's.
  std::pair<std::string, std::string> ClassHint(Window window);
  // Whether some client owns the selection (_XSETTINGS_S0, say).
  bool SelectionOwned(const char* selection);
  // A property of 32-bit items (CARDINAL and the like), empty when absent.
  std::vector<unsigned long> Cardinals(Window window, const char* name);
  // The window's area on the screen (no window manager: client = window).
  Rect OnScreen(Window window);
  Pixels Capture(const Rect& onScreen);

  void MoveMouse(int x, int y);
  void ClickAt(int x, int y, unsigned button = 1);
  // Gives the window the keyboard focus, as a window manager would on a click.
  void Focus(Window window);
  void PressKey(unsigned long keysym);
  // Presses `keysym` while `held` is held down, as a chord (Insert+KP_Begin).
  void PressKeyWith(unsigned long held, unsigned long keysym);
  // Asks the window to close, as its close box does.
  void Close(Window window);
  void Resize(Window window, int width, int height);
  void Move(Window window, int x, int y);
  void Sync();

 private:
  // A property of 8-bit text, empty when absent.
  std::string Text(Window window, const char* name, Atom type);

  Display* display_;
};

// Waits for the area to show `expected` and returns what it shows then (or
// at the time-out).
Pixels WaitForScreen(XDisplay& display, const Rect& area, const Pixels& expected);
Pixels WaitForScreen(XDisplay& display, const Rect& area,
                     const std::function<bool(const Pixels&)>& done);

}  // namespace gtktest
