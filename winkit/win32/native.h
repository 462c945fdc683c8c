// The Windows handles behind the class layer's objects, for code (tests)
// that must reach the platform itself.
#pragma once

#include "winkit/application.h"
#include "winkit/button.h"
#include "winkit/form.h"
#include "winkit/win32/form_window.h"

namespace winkit::win32 {

inline HWND WindowOf(const TForm& form) {
  return static_cast<FormWindow&>(form.Peer()).Handle();
}

inline HWND WindowOf(const TButton& button) {
  return button.Peer() ? static_cast<ButtonWindow*>(button.Peer())->Handle() : nullptr;
}

inline HWND WindowOf(const TApplication& application) {
  return static_cast<AppWindow&>(application.Peer()).Handle();
}

inline HFONT FontOf(const TForm& form) {
  return static_cast<FormWindow&>(form.Peer()).FontHandle();
}

}  // namespace winkit::win32
