/*
 * Counts the GDI and USER objects this process holds, so that tests can tell whether repeated
 * presses leave some behind. The counts come from GetGuiResources where it answers, and otherwise
 * from trying handle values one by one. CheckGuiObjectCountsMove makes and frees known objects to
 * show that the counts follow them, and throws if they don't.
 */
#include "tests/support/gui_objects.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/messages.h"

namespace wintest {
namespace {

// Wine's handle tables: a GDI handle's low word indexes a table of 64K
// entries, and a handle with a zero high word matches the entry whatever its
// generation. USER handles are the even values from 0x20 to 0xFFEE.
constexpr std::uintptr_t kGdiHandleCount = 0x10000;
constexpr std::uintptr_t kFirstUserHandle = 0x20, kLastUserHandle = 0xFFEE;

// A GDI count of 0 is taken to mean that the system doesn't report counts. CountGuiObjects and
// GuiObjectCountMethod both ask here, so the method named is the one used.
bool SystemCounts() {
  return ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS) > 0;
}

int ProbeGdiObjects() {
  int count = 0;
  for (std::uintptr_t handle = 1; handle < kGdiHandleCount; ++handle) {
    if (::GetObjectType(reinterpret_cast<HGDIOBJ>(handle)))
      ++count;
  }
  return count;
}

// Windows of this process, menus, and icons and cursors: what USER objects
// a program like this one can hold.
int ProbeUserObjects() {
  const DWORD self = ::GetCurrentProcessId();
  int count = 0;
  for (std::uintptr_t handle = kFirstUserHandle; handle <= kLastUserHandle; handle += 2) {
    if (::IsWindow(reinterpret_cast<HWND>(handle))) {
      DWORD owner = 0;
      ::GetWindowThreadProcessId(reinterpret_cast<HWND>(handle), &owner);
      if (owner == self)
        ++count;
      // Another process's window is skipped here too, so a window handle never goes on to the menu
      // and icon tests.
      continue;
    }
    if (::IsMenu(reinterpret_cast<HMENU>(handle))) {
      ++count;
      continue;
    }
    ICONINFO icon{};
    if (::GetIconInfo(reinterpret_cast<HICON>(handle), &icon)) {
      // GetIconInfo makes new bitmaps that the caller owns. Without deleting them, each probe
      // would itself add to the GDI objects being counted.
      if (icon.hbmColor)
        ::DeleteObject(icon.hbmColor);
      if (icon.hbmMask)
        ::DeleteObject(icon.hbmMask);
      ++count;
    }
  }
  return count;
}

std::string Describe(const GuiObjects& counts) {
  return "GDI " + std::to_string(counts.gdi) + ", USER " + std::to_string(counts.user);
}

void Expect(bool holds, const std::string& what) {
  if (!holds)
    throw std::runtime_error("GUI object count self-check: " + what);
}

}  // namespace

GuiObjects CountGuiObjects() {
  // Nothing half-done may linger in the counts.
  ::GdiFlush();
  if (SystemCounts()) {
    return {static_cast<int>(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)),
            static_cast<int>(::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS))};
  }
  // Braced initialisers run left to right, so the GDI probe is done before the USER probe makes
  // its temporary bitmaps.
  return {ProbeGdiObjects(), ProbeUserObjects()};
}

ObjectsOverPresses CountObjectsOverPresses(const std::function<void()>& press, int presses) {
  ObjectsOverPresses counts;
  press();
  PumpMessages();
  // The baseline is taken after one press, so objects made once and kept don't look like growth.
  // With `presses` 5, four more follow before the second count.
  counts.afterOne = CountGuiObjects();
  for (int i = 1; i < presses; ++i) {
    press();
    PumpMessages();
  }
  counts.afterMany = CountGuiObjects();
  return counts;
}

const char* GuiObjectCountMethod() {
  return SystemCounts() ? "GetGuiResources reports them"
                        : "GetGuiResources answers 0 under Wine: live handles found by probing "
                          "all 64K GDI handle indices with GetObjectType, and all USER handle "
                          "values with IsWindow (this process's only), IsMenu and GetIconInfo";
}

void CheckGuiObjectCountsMove() {
  const GuiObjects before = CountGuiObjects();

  std::vector<HPEN> pens;
  // Each pen differs in width and colour, so no two requests are alike.
  for (int i = 0; i < 10; ++i)
    pens.push_back(::CreatePen(PS_SOLID, i + 1, RGB(i, 0, 0)));
  const GuiObjects withPens = CountGuiObjects();
  Expect(withPens.gdi == before.gdi + 10 && withPens.user == before.user,
         "10 pens took " + Describe(before) + " to " + Describe(withPens));

  std::vector<HMENU> menus;
  std::vector<HWND> windows;
  for (int i = 0; i < 10; ++i) {
    menus.push_back(::CreatePopupMenu());
    windows.push_back(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr));
  }
  const GuiObjects withUser = CountGuiObjects();
  // Ten menus and ten windows make 20 USER objects; the GDI count isn't compared at this step.
  Expect(withUser.user == withPens.user + 20,
         "10 menus and 10 windows took " + Describe(withPens) + " to " + Describe(withUser));

  for (HWND window : windows)
    ::DestroyWindow(window);
  for (HMENU menu : menus)
    ::DestroyMenu(menu);
  for (HPEN pen : pens)
    ::DeleteObject(pen);
  const GuiObjects after = CountGuiObjects();
  // Both counts must return exactly to where they began, which shows that they fall as well as
  // rise.
  Expect(after == before,
         "freeing everything left " + Describe(after) + ", not " + Describe(before));
}

}  // namespace wintest
