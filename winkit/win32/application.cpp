#include "winkit/win32/application.h"

#include <commctrl.h>

#include "winkit/app_title.h"
#include "winkit/error_text.h"
#include "winkit/win32/win32_error.h"

TApplication* Application = nullptr;

namespace {

std::wstring ProgramTitle() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  const std::u16string title =
      winkit::TitleFromProgramPath(std::u16string(path.begin(), path.end()));
  return std::wstring(title.begin(), title.end());
}

// Error texts come from anywhere: convert leniently rather than fail again.
std::wstring LenientWide(const std::string& utf8) {
  const int size = static_cast<int>(utf8.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(length > 0 ? length : 0, L'\0');
  if (length > 0)
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

// How the program was asked to show itself: by a shortcut, a launcher or
// ShellExecute through STARTUPINFO. Each of the several minimising and
// maximising commands counts; anything else opens the window normal.
int StartupShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  ::GetStartupInfoW(&startup);
  if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
    return SW_SHOWNORMAL;
  switch (startup.wShowWindow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      return SW_SHOWMINNOACTIVE;
    case SW_SHOWMAXIMIZED:
      return SW_SHOWMAXIMIZED;
    default:
      return SW_SHOWNORMAL;
  }
}

}  // namespace

TApplication::TApplication() : Title(ProgramTitle()) {
  Application = this;
}

TApplication::~TApplication() {
  // Newest first, each form's global reference cleared as it goes.
  while (!forms_.empty()) {
    OwnedForm owned = std::move(forms_.back());
    forms_.pop_back();
    if (owned.form.get() == mainForm_)
      mainForm_ = nullptr;
    owned.form.reset();
    owned.clearReference();
  }
  DestroyHandle();
  Application = nullptr;
}

void TApplication::Initialize() {
  // Registers the themed button class the manifest asks for.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  icon_ = ::LoadIconW(::GetModuleHandleW(nullptr), L"MAINICON");
  showCommand_ = StartupShowCommand();
  RegisterHostClass(L"TApplication", icon_);
  const int x = ::GetSystemMetrics(SM_CXSCREEN) / 2, y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
  CreateHandle(0, L"TApplication", Title.c_str(),
               WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
               nullptr);
}

void TApplication::RegisterFormClass(const wchar_t* className) {
  RegisterHostClass(className, icon_, CS_DBLCLKS);
}

void TApplication::Adopt(OwnedForm&& owned) noexcept {
  if (!mainForm_)
    mainForm_ = owned.form.get();
  forms_.push_back(std::move(owned));  // room was reserved: cannot fail
}

void TApplication::Run() {
  if (!mainForm_)
    return;
  // The zero-sized application window gives the program its taskbar button.
  if (showCommand_ == SW_SHOWMINNOACTIVE) {
    ::ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
  } else {
    ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    mainForm_->Show(showCommand_);
  }
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void TApplication::Terminate() {
  ::PostQuitMessage(0);
}

void TApplication::Minimize() {
  if (mainForm_)
    ::ShowWindow(mainForm_->Handle(), SW_HIDE);
  ::ShowWindow(Handle(), SW_MINIMIZE);
}

void TApplication::ShowException(const std::exception& error) noexcept {
  // The box runs a message loop of its own; an error raised under it (a
  // paint that keeps failing, say) would stack box upon box. One is enough.
  if (showingException_)
    return;
  showingException_ = true;
  try {
    HWND owner = ::GetActiveWindow();
    if (!owner && mainForm_)
      owner = mainForm_->Handle();
    ::MessageBoxW(owner, LenientWide(winkit::ErrorBoxText(error.what())).c_str(), Title.c_str(),
                  MB_OK | MB_ICONERROR);
  } catch (...) {
    winkit::FailFast(error.what());  // no memory left even to say what went wrong
  }
  showingException_ = false;
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE && mainForm_) {
        const LRESULT result = DefaultHandling(message, wParam, lParam);
        mainForm_->Show(SW_SHOW);
        ::SetForegroundWindow(mainForm_->Handle());
        return result;
      }
      break;
    case WM_ACTIVATE:
      // Activating the taskbar button activates the main window.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && mainForm_ &&
          ::IsWindowVisible(mainForm_->Handle())) {
        ::SetActiveWindow(mainForm_->Handle());
        return 0;
      }
      break;
    case WM_CLOSE:
      if (mainForm_)
        ::PostMessageW(mainForm_->Handle(), WM_CLOSE, 0, 0);
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

namespace winkit {

int StartProgram(const std::function<void()>& startUp) {
  TApplication application;
  try {
    startUp();
    return 0;
  } catch (const std::exception& error) {
    application.ShowException(error);
    return 1;
  }
}

}  // namespace winkit
