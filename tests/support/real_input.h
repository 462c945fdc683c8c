// Input as a user makes it: SendInput puts the events into the system's
// input stream, and the window under the pointer or with the focus gets them.
#pragma once

#include <initializer_list>

#include "winkit/win32/win32_api.h"

namespace wintest {

// Moves the pointer to `point` (screen coordinates) and clicks the left
// button there; false when the pointer did not get there.
bool ClickAt(POINT point);
// Clicks the middle of a window.
bool ClickCentreOf(HWND window);
// Presses the keys in order and releases them in reverse: {VK_MENU, VK_F4}.
void PressKeys(std::initializer_list<WORD> keys);
// Makes `window` the foreground window and waits until it is.
bool BringToFront(HWND window);

}  // namespace wintest
