// The Windows peers: the form's top-level window, which scrolls its controls
// and paints the pictures (they have no windows of their own); the system
// push button under the class name "TButton"; the hidden "TApplication"
// window whose taskbar button stands for the program.
#pragma once

#include <string>
#include <vector>

#include "winkit/peer.h"
#include "winkit/win32/accessible.h"
#include "winkit/win32/window_host.h"

namespace winkit::win32 {

// A form's window: sizeable, with the system menu and both boxes; its
// controls are not painted over.
inline constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

class FormWindow;

// The application's hidden window, and the loop.
class AppWindow final : public ApplicationPeer, public WindowHost {
 public:
  ~AppWindow() override;

  const ClassIcons& Icons() const { return icons_; }
  FormWindow* MainForm() const { return mainForm_; }
  void Minimize();
  // The form whose button's press is being handled, if any.
  void SetPressing(FormWindow* form) { pressing_ = form; }
  FormWindow* Pressing() const { return pressing_; }

  void Initialize(const std::string& title) override;
  std::unique_ptr<FormPeer> CreateForm(FormEvents& events, const WindowRequest& request) override;
  void Run(FormPeer& mainForm) override;
  void Quit() override;
  void ShowErrorBox(FormPeer* mainForm, const std::string& title, const std::string& text) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  ClassIcons icons_;  // never destroyed
  FormWindow* mainForm_ = nullptr;
  FormWindow* pressing_ = nullptr;
  int showCommand_ = SW_SHOWNORMAL;
};

class ChildWindowPeer;

class FormWindow final : public FormPeer, public WindowHost {
 public:
  FormWindow(AppWindow& owner, FormEvents& events, const WindowRequest& request);
  ~FormWindow() override;

  HFONT FontHandle() const { return font_.get(); }
  void Show(int showCommand);
  // Puts a child at its place, the form scrolled as it is now.
  void PlaceChild(HWND child, const Bounds& bounds);
  void InvalidateArea(const Bounds& bounds);
  // Every press of a button of the form, however made (a click, Enter, a
  // screen reader's action), runs its handler here.
  void Press(ButtonWindow& button);
  // Asks for the repaint the press in progress put off, if any, and ends
  // the putting off; for the press's end and for an error box it raises.
  void RepaintAfterPress();
  void ChildFocused(HWND child, const Bounds& bounds);
  // Tab (Shift+Tab backwards) from `from`: the focus goes to the next
  // control in the tab order, round to the first, and shows it.
  void FocusNext(HWND from, bool backwards);

  // Tells screen readers that the words of picture `picture` (numbered
  // from 1) changed, as an alert.
  void Announce(LONG picture);
  // The alert's child id: past any form's children.
  static constexpr LONG kAnnouncementChild = 0x7FFF;

  void Show() override { Show(SW_SHOW); }
  void Hide() override { ::ShowWindow(Handle(), SW_HIDE); }
  void ControlsPlaced() override;
  void SetFont(const FontModel& font, int height) override;
  void SetExtent(Size extent) override { extent_ = extent; }
  std::unique_ptr<ButtonPeer> CreateButton(ButtonEvents& events, const std::string& caption,
                                           const Bounds& bounds) override;
  std::unique_ptr<PicturePeer> CreatePicture(PictureEvents& events, const Bounds& bounds) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class ClientAccessible;
  // The form's window goes before its controls' peers: it never outlives them.
  struct Child {
    HWND window;             // null for a picture
    PictureEvents* picture;  // null for a button
    const Bounds* bounds;
    ButtonWindow* button;        // the button's peer, or null
    const AccessibleText* text;  // a picture's words
  };
  const AccessibleText& PictureText(int index) const { return *children_[index].text; }
  // A child's bounds in the client area as now scrolled.
  RECT PictureInClient(int index) const;
  void ChangeDensity(int pixelsPerInch, const RECT& suggested);
  void Paint();
  void UpdateScrollBars();
  void Scroll(int bar, int request);
  void ScrollTo(int x, int y);
  void FocusFirstControl();

  AppWindow& owner_;
  FormEvents& events_;
  TColor color_;
  int pixelsPerInch_;
  Size extent_;
  GdiObject<HFONT> font_;
  std::vector<Child> children_;  // in the order they were made
  int scrollX_ = 0, scrollY_ = 0;
  bool updatingScrollBars_ = false;
  HWND focused_ = nullptr;
  // While a press's handler runs, and whether its pictures asked for a
  // repaint, which waits for its end.
  bool pressing_ = false;
  bool repaintAfterPress_ = false;
  LONG announced_ = 0;                   // the picture announced last, 0 for none
  ComPtr<ClientAccessible> accessible_;  // made when a screen reader first asks
};

class ButtonWindow final : public ButtonPeer, public WindowHost {
 public:
  ButtonWindow(FormWindow& form, ButtonEvents& events, const std::string& caption,
               const Bounds& bounds);
  ~ButtonWindow() override;
  void Place(const Bounds& bounds) override;
  void Clicked() { events_.Clicked(); }
  // A press asked for by a screen reader, made once the loop is back.
  void PressLater() { ::PostMessageW(Handle(), kPressMessage, 0, 0); }
  static constexpr UINT kPressMessage = WM_APP + 1;
  const Bounds& Where() const { return bounds_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class ClientAccessible;
  FormWindow& form_;
  ButtonEvents& events_;
  Bounds bounds_;
  ComPtr<ClientAccessible> accessible_;  // made when a screen reader first asks
};

class PictureArea final : public PicturePeer {
 public:
  // `child` is its number among the form's children, from 1; a change of its
  // words once the form shows is announced under it.
  PictureArea(FormWindow& form, const Bounds& bounds, LONG child)
      : form_(form), bounds_(bounds), child_(child) {}
  void Place(const Bounds& bounds) override { bounds_ = bounds; }
  void Invalidate() override { form_.InvalidateArea(bounds_); }
  void Describe(const AccessibleText& text, Telling telling) override;
  const Bounds& Where() const { return bounds_; }
  const AccessibleText& Text() const { return text_; }

 private:
  FormWindow& form_;
  Bounds bounds_;
  LONG child_;
  AccessibleText text_;
};

// The form's font: the definition's face at a height, for a density.
GdiObject<HFONT> CreateFormFont(const FontModel& font, int height);

}  // namespace winkit::win32
