#include "winkit/win32/application.h"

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

int StartupShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  ::GetStartupInfoW(&startup);
  if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
    return SW_SHOWNORMAL;
  switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
    case SW_SHOWMINNOACTIVE:
      return startup.wShowWindow;
    default:
      return SW_SHOWNORMAL;
  }
}

}  // namespace

TApplication::TApplication() : Title(ProgramTitle()) {
  Application = this;
}

TApplication::~TApplication() {
  forms_.clear();
  DestroyHandle();
  Application = nullptr;
}

void TApplication::Initialize() {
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

void TApplication::Adopt(TForm* form) {
  forms_.emplace_back(form);
  if (!mainForm_)
    mainForm_ = form;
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

void TApplication::ShowException(const std::exception& error) {
  HWND owner = ::GetActiveWindow();
  if (!owner && mainForm_)
    owner = mainForm_->Handle();
  ::MessageBoxW(owner, LenientWide(winkit::ErrorBoxText(error.what())).c_str(), Title.c_str(),
                MB_OK | MB_ICONERROR);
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
