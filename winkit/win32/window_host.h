// The one place window messages arrive: every window the class layer makes is
// a WindowHost, and its static procedure hands each message to the object's
// HandleMessage. An exception escaping a handler stops here and goes to the
// application's error report; Windows never sees it.
#pragma once

#include "winkit/win32/handles.h"

namespace winkit {

// A window class's icon at the two sizes windows show it at (the small one in
// the caption). Never destroyed: they live as long as the program.
struct ClassIcons {
  HICON large = nullptr;
  HICON small = nullptr;
};

class WindowHost {
 public:
  WindowHost() = default;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  virtual ~WindowHost() = default;

  HWND Handle() const { return handle_.get(); }
  // The object behind one of the class layer's windows; null for any other.
  static WindowHost* FromHandle(HWND window);

 protected:
  // Registers a class whose windows are handled by WindowHost objects.
  static void RegisterHostClass(const wchar_t* className, ClassIcons icons, UINT style = 0);
  // Registers className as a superclass of a system class (say "BUTTON"):
  // it looks and behaves as that class, with messages passing through here.
  static void RegisterSuperclass(const wchar_t* className, const wchar_t* baseClass);

  // Creates the window; `this` handles its messages from WM_NCCREATE on.
  void CreateHandle(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU id = nullptr);
  void DestroyHandle() { handle_.reset(); }

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  UniqueWindow handle_;
  WNDPROC baseProcedure_ = nullptr;  // set for superclasses
};

}  // namespace winkit
