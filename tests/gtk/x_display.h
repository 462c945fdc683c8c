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
#include <vector>

namespace gtktest {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  bool operator==(const Rect&) const = default;
};
std::string Describe(const Rect& rect);

// Pixels as 0x00RRGGBB, rows top-down.
class Pixels {
 public:
  Pixels(int width, int height) : width_(width), height_(height), pixels_(width * height) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const { return pixels_[y * width_ + x]; }
  void Set(int x, int y, std::uint32_t pixel) { pixels_[y * width_ + x] = pixel; }
  Pixels Crop(const Rect& part) const;
  bool operator==(const Pixels&) const = default;

 private:
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
};

// "" when equal; otherwise how many pixels differ and where the first is.
std::string Difference(const Pixels& expected, const Pixels& shown);
// Writes a binary PPM for a look after a failure; returns its path.
std::string SavePicture(const Pixels& pixels, const std::string& name);

bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

class XDisplay {
 public:
  XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  ~XDisplay();

  // The shown top-level windows of process `pid`, of WM_CLASS class
  // `className` when one is given.
  std::vector<Window> WindowsOf(pid_t pid, const std::string& className = "");
  // Waits for the first such window; 0 when none came.
  Window WaitForWindow(pid_t pid, const std::string& className,
                       std::chrono::milliseconds timeout = std::chrono::seconds(15));
  std::string Title(Window window);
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
  // Asks the window to close, as its close box does.
  void Close(Window window);
  void Resize(Window window, int width, int height);
  void Sync();

 private:
  Display* display_;
};

// Waits for the area to show `expected` and returns what it shows then (or
// at the time-out).
Pixels WaitForScreen(XDisplay& display, const Rect& area, const Pixels& expected);
Pixels WaitForScreen(XDisplay& display, const Rect& area,
                     const std::function<bool(const Pixels&)>& done);

}  // namespace gtktest
