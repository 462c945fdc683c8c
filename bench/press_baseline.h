// A press written as a plain Win32 program would write it, without the class
// layer: a window of its own showing a DIB section, and a press that works
// out the curve's rows, draws axes, curve and caption with GDI calls and asks
// once for the picture to be repainted. Like the program's canvas it keeps
// its DC with the font and the last pen selected between presses, and makes
// new pens on each press.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "winkit/win32/handles.h"
#include "winkit/win32/win32_api.h"

namespace bench {

class PressBaseline {
 public:
  // Opens the window at (left, top) with the program's picture of
  // width × height in it, shown and painted, in this thread.
  PressBaseline(int left, int top, int width, int height);
  PressBaseline(const PressBaseline&) = delete;
  PressBaseline& operator=(const PressBaseline&) = delete;
  ~PressBaseline();

  void Press();
  // A click as Windows tells a window of it: WM_COMMAND to the window, whose
  // procedure presses.
  void Click();

  // 0x00RRGGBB of the picture.
  std::uint32_t Pixel(int x, int y) const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  // Makes a pen and selects it in place of the last one, which goes.
  void UsePen(int width, COLORREF color);

  int width_, height_;
  winkit::MemoryDc dc_;
  winkit::GdiObject<HBITMAP> bitmap_;
  HGDIOBJ originalBitmap_ = nullptr, originalPen_ = nullptr, originalFont_ = nullptr;
  const std::uint32_t* bits_ = nullptr;
  std::wstring caption_;
  winkit::GdiObject<HFONT> font_;
  winkit::GdiObject<HPEN> pen_;  // the one selected
  HWND window_ = nullptr;
};

}  // namespace bench
