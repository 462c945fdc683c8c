// The Windows platform: the loop and the hidden application window, error
// boxes, the screen and the program's resources, for the class layer's core.
#include "winkit/win32/platform.h"

#include "winkit/utf8.h"
#include "winkit/win32/dpi.h"
#include "winkit/win32/drawing.h"
#include "winkit/win32/form_window.h"
#include "winkit/win32/win32_error.h"

// After <windows.h>, which it needs.
#include <commctrl.h>

namespace winkit::win32 {
namespace {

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

int TextHeightOf(HFONT font) {
  const WindowDc screen(nullptr);
  const SelectionScope selected(screen.get(), font);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen.get(), &metrics);
  return metrics.tmHeight;
}

HICON LoadProgramIcon(int widthMetric, int heightMetric, UINT flags) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                         ::GetSystemMetrics(widthMetric),
                                         ::GetSystemMetrics(heightMetric), flags));
}

// The program's icon for its window classes. A class given no small icon
// makes its own from the large one, dozens of round trips to the window
// system under Wine, and there are two classes: the small icon is loaded once
// and kept for the program's life. Not as a shared icon: the system's shared
// copy of an icon is whichever size was loaded first.
HICON smallProgramIcon = nullptr;

ClassIcons ProgramIcons() {
  if (!smallProgramIcon)
    smallProgramIcon = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON, 0);
  return {LoadProgramIcon(SM_CXICON, SM_CYICON, LR_SHARED), smallProgramIcon};  // as LoadIcon
}

class Win32Platform final : public Platform {
 public:
  std::optional<std::string> Open() override { return std::nullopt; }
  bool LoopOutlivesStartUp() const override { return false; }
  std::unique_ptr<ApplicationPeer> CreateApplication() override {
    return std::make_unique<AppWindow>();
  }
  std::string ProgramPath() override {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
      path.resize(path.size() * 2);
    }
    path.resize(length);
    return WideToUtf8(path);
  }
  int ScreenPixelsPerInch() override { return winkit::ScreenPixelsPerInch(); }
  std::optional<int> MeasureTextHeight(const FontModel& font, int height) override {
    return TextHeightOf(CreateFormFont(font, height).get());
  }
  Size FrameAt(int pixelsPerInch) override {
    const RECT frame = winkit::FrameAt(kFormStyle, 0, pixelsPerInch);
    return {frame.right - frame.left, frame.bottom - frame.top};
  }
  std::string ResourceText(const std::string& name) override {
    const std::wstring wide = Utf8ToWide(name);
    HRSRC resource = ::FindResourceW(nullptr, wide.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL data = resource ? ::LoadResource(nullptr, resource) : nullptr;
    const void* bytes = data ? ::LockResource(data) : nullptr;
    if (!bytes)
      throw DefinitionError(name, 0, "resource not found");
    return std::string(static_cast<const char*>(bytes), ::SizeofResource(nullptr, resource));
  }
  std::unique_ptr<DrawingPeer> CreateDrawing(int width, int height) override {
    return std::make_unique<GdiDrawing>(width, height);
  }
  void FailFast(const char*, const char* what) noexcept override { EndProgramNow(what); }
};

}  // namespace

AppWindow::~AppWindow() {
  DestroyHandle();
}

void AppWindow::Initialize(const std::string& title) {
  // Registers the themed button class the manifest asks for.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  icons_ = ProgramIcons();
  showCommand_ = StartupShowCommand();
  RegisterHostClass(L"TApplication", icons_);
  const int x = ::GetSystemMetrics(SM_CXSCREEN) / 2, y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
  CreateHandle(0, L"TApplication", Utf8ToWide(title).c_str(),
               WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
               nullptr);
}

std::unique_ptr<FormPeer> AppWindow::CreateForm(FormEvents& events, const WindowRequest& request) {
  return std::make_unique<FormWindow>(*this, events, request);
}

void AppWindow::Run(FormPeer& mainForm) {
  mainForm_ = static_cast<FormWindow*>(&mainForm);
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
  mainForm_ = nullptr;
}

void AppWindow::Quit() {
  ::PostQuitMessage(0);
}

void AppWindow::Minimize() {
  if (mainForm_)
    ::ShowWindow(mainForm_->Handle(), SW_HIDE);
  ::ShowWindow(Handle(), SW_MINIMIZE);
}

void AppWindow::ShowErrorBox(FormPeer* mainForm, const std::string& title,
                             const std::string& text) {
  // If a press's handler failed, what it drew shows behind the box.
  if (FormWindow* pressing = Pressing())
    pressing->RepaintAfterPress();
  HWND owner = ::GetActiveWindow();
  if (!owner && mainForm)
    owner = static_cast<FormWindow*>(mainForm)->Handle();
  ::MessageBoxW(owner, LenientUtf8ToWide(text).c_str(), LenientUtf8ToWide(title).c_str(),
                MB_OK | MB_ICONERROR);
}

LRESULT AppWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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

Platform& ThePlatform() {
  static Win32Platform platform;
  return platform;
}

}  // namespace winkit::win32
