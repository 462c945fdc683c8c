/*
 * Sends mouse and keyboard events through SendInput, so they reach whichever window the system
 * picks. The calls therefore depend on screen state: a window should be in front and uncovered
 * before it is clicked or typed into. Pointer moves and foreground changes are polled until they
 * have taken effect.
 */
#include "tests/support/real_input.h"

#include <vector>

#include "tests/support/polling.h"

namespace wintest {
namespace {

INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  return input;
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Absolute mouse positions are in 1/65536ths of the screen; aim at the
// middle of the pixel so rounding either way lands on it.
LONG Normalized(int pixel, int screen) {
  // Pixel 100 on a 1920 wide screen gives 6586368 / 1920 = 3430, which maps back to 100.49 and so
  // to pixel 100.
  return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + 32768) / screen);
}

}  // namespace

bool ClickAt(POINT point) {
  INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                          Normalized(point.x, ::GetSystemMetrics(SM_CXSCREEN)),
                          Normalized(point.y, ::GetSystemMetrics(SM_CYSCREEN)));
  ::SendInput(1, &move, sizeof(INPUT));
  // The button events carry no position and land wherever the pointer is, so the click waits for
  // its arrival.
  const bool arrived = WaitUntil([&] {
    POINT now{};
    ::GetCursorPos(&now);
    return now.x == point.x && now.y == point.y;
  });
  if (!arrived)
    return false;
  INPUT click[] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
  return ::SendInput(2, click, sizeof(INPUT)) == 2;
}

bool ClickCentreOf(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys)
    inputs.push_back(KeyInput(key, false));
  // Last pressed is first released, so a modifier given first stays down around the other keys.
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    inputs.push_back(KeyInput(*key, true));
  }
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool BringToFront(HWND window) {
  return WaitUntil([&] {
    if (::GetForegroundWindow() == window)
      return true;
    ::SetForegroundWindow(window);
    return false;
  });
}

}  // namespace wintest
