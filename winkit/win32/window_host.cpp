/*
 * Ties each window to a C++ object so that its messages reach a virtual method. A class is
 * registered first, either from scratch or as a copy of a system class whose own procedure is
 * remembered by name; CreateHandle then looks that procedure up and passes the object as the
 * creation parameter. Procedure stores the object in the window's user data at WM_NCCREATE and
 * cuts the link at WM_NCDESTROY. Messages given to DefaultHandling go to the remembered procedure,
 * or else to DefWindowProcW.
 */
#include "winkit/win32/window_host.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "winkit/event_guard.h"
#include "winkit/win32/win32_error.h"

namespace winkit {
namespace {

// The system procedures that superclasses pass their messages on to; a
// program has a handful of superclasses at most.
std::vector<std::pair<std::wstring, WNDPROC>>& BaseProcedures() {
  static std::vector<std::pair<std::wstring, WNDPROC>> procedures;
  return procedures;
}

WNDPROC BaseProcedureOf(const wchar_t* className) {
  for (const auto& [name, procedure] : BaseProcedures()) {
    if (name == className)
      return procedure;
  }
  return nullptr;
}

}  // namespace

void WindowHost::RegisterHostClass(const wchar_t* className, ClassIcons icons, UINT style) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // For a class already registered, the first call's icons and style stay in force.
  if (::GetClassInfoExW(::GetModuleHandleW(nullptr), className, &existing))
    return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = style;
  windowClass.lpfnWndProc = &WindowHost::Procedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hIcon = icons.large;
  windowClass.hIconSm = icons.small;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className;
  if (!::RegisterClassExW(&windowClass))
    ThrowLastError("RegisterClassEx");
}

void WindowHost::RegisterSuperclass(const wchar_t* className, const wchar_t* baseClass) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  if (::GetClassInfoExW(::GetModuleHandleW(nullptr), className, &windowClass))
    return;
  if (!::GetClassInfoExW(nullptr, baseClass, &windowClass))
    ThrowLastError("GetClassInfoEx");
  // Must come before lpfnWndProc is overwritten, or the system's procedure would be lost.
  BaseProcedures().emplace_back(className, windowClass.lpfnWndProc);
  windowClass.lpfnWndProc = &WindowHost::Procedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  windowClass.style &= ~CS_GLOBALCLASS;
  if (!::RegisterClassExW(&windowClass))
    ThrowLastError("RegisterClassEx");
}

void WindowHost::CreateHandle(DWORD exStyle, const wchar_t* className, const wchar_t* text,
                              DWORD style, int x, int y, int width, int height, HWND parent,
                              HMENU id) {
  // Set before CreateWindowExW, which already sends messages through DefaultHandling before it
  // returns.
  baseProcedure_ = BaseProcedureOf(className);
  HWND window = ::CreateWindowExW(exStyle, className, text, style, x, y, width, height, parent, id,
                                  ::GetModuleHandleW(nullptr), this);
  if (!window)
    ThrowLastError("CreateWindowEx");
  // UniqueHandle::reset closes the handle it holds even when given the same one, so without this
  // test the new window would be destroyed here.
  if (handle_.get() != window)
    handle_.reset(window);  // WM_NCCREATE already took it
}

WindowHost* WindowHost::FromHandle(HWND window) {
  // Only windows whose procedure is ours keep a WindowHost in their user data.
  if (!window || ::GetWindowLongPtrW(window, GWLP_WNDPROC) !=
                     reinterpret_cast<LONG_PTR>(&WindowHost::Procedure)) {
    return nullptr;
  }
  return reinterpret_cast<WindowHost*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT WindowHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

LRESULT WindowHost::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  if (baseProcedure_)
    return ::CallWindowProcW(baseProcedure_, Handle(), message, wParam, lParam);
  return ::DefWindowProcW(Handle(), message, wParam, lParam);
}

LRESULT CALLBACK WindowHost::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* host = reinterpret_cast<WindowHost*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!host && message == WM_NCCREATE) {
    host = static_cast<WindowHost*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
    host->handle_.reset(window);
  }
  // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE has linked the object.
  if (!host)
    return ::DefWindowProcW(window, message, wParam, lParam);

  // Nothing may unwind into Windows: an error goes to the application's
  // report and the program carries on; anything else ends it at once.
  LRESULT result = 0;
  // A handler that throws leaves result at 0, which for WM_NCCREATE makes the creation fail.
  GuardEvent([&] { result = host->HandleMessage(message, wParam, lParam); });
  // Unlinked after the handler, which can thus still use Handle(); the object must outlive its
  // handler's WM_NCDESTROY, as it is used again here.
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    host->handle_.release();  // the window is gone: nothing left to destroy
  }
  return result;
}

}  // namespace winkit
