/*
 * Makes a system push button inside a form and steers its messages. Apply must come before Attach,
 * which reads the caption and bounds to create the window; afterwards Place and DensityChanged
 * pass on new positions and fonts. Enter is handled here, focus is reported to the form, and the
 * system's button does the rest.
 */
#include "winkit/win32/button.h"

#include "winkit/win32/form.h"
#include "winkit/win32/text_convert.h"

void TButton::Apply(const winkit::ControlModel& model) {
  TControl::Apply(model);
  Caption = model.caption;
  TabOrder = model.tabOrder;
}

void TButton::Attach(TForm& parent) {
  TControl::Attach(parent);
  RegisterSuperclass(L"TButton", L"BUTTON");
  CreateHandle(0, L"TButton", winkit::ToWide(Caption).c_str(),
               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, Left, Top, Width, Height,
               parent.Handle());
  ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(parent.FontHandle()), FALSE);
}

// The bounds are unscrolled: with Top 100 and dy 30 the window lands at 70.
void TButton::Place(int dx, int dy) {
  ::SetWindowPos(Handle(), nullptr, Left - dx, Top - dy, Width, Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TButton::DensityChanged(HFONT font, int) {
  ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TButton::Click() {
  if (OnClick)
    OnClick(this);
}

LRESULT TButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Asks a dialog manager to leave Enter to the button, keeping the system's other flags.
      return DefaultHandling(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      // Space is the push button's own; Enter on the focused button presses it too.
      if (wParam == VK_RETURN) {
        Click();
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (parent_)
        parent_->ControlFocused(*this);
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}
