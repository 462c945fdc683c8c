// Screen density per window, on Windows versions that know it (10 and later)
// and on those that do not: there the whole screen has one density.
#pragma once

#include "winkit/win32/win32_api.h"

namespace winkit {

// The density the window is shown at.
int WindowPixelsPerInch(HWND window);

// A system metric (SM_CXVSCROLL, ...) at the given density.
int SystemMetricAt(int index, int pixelsPerInch);

// The frame a window of this style has around its client area at the given
// density.
RECT FrameAt(DWORD style, DWORD exStyle, int pixelsPerInch);

}  // namespace winkit
