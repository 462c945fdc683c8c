// TForm: a top-level window built from a stored definition. It owns the
// controls the definition names, paints those without windows of their own,
// and brings up scroll bars when its client area is smaller than they need.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "winkit/form_bindings.h"
#include "winkit/form_loader.h"
#include "winkit/form_scaling.h"
#include "winkit/win32/control.h"
#include "winkit/win32/window_host.h"

class TApplication;

class TForm : public TObject, public winkit::WindowHost, private winkit::ControlMaker {
 public:
  TForm(TApplication& owner, std::wstring className);
  ~TForm() override;

  std::string Caption;  // UTF-8
  TColor Color = clBtnFace;

  HFONT FontHandle() const { return font_.get(); }
  // The density the form is laid out for now.
  int PixelsPerInch() const { return pixelsPerInch_; }
  // The extent of the controls, which the scroll bars reach.
  winkit::Size ControlsExtent() const { return extent_; }
  POINT ScrollPosition() const { return {scrollX_, scrollY_}; }

  void Show(int showCommand);
  void InvalidateControl(const TControl& control);
  void ControlFocused(TControl& control);

 protected:
  // Builds the window from the definition stored as resource `resourceName`.
  void LoadDefinition(const wchar_t* resourceName, const winkit::FormBinder& binder);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The form's font and its controls' places for a density.
  struct Layout {
    winkit::GdiObject<HFONT> font;
    winkit::FormModel scaled;  // the definition with the controls scaled
    winkit::Size client;       // the client size the window opens with
  };
  Layout LayoutFor(int pixelsPerInch) const;
  // How the definition's controls are made and put in this window.
  TControl* CreateControl(const winkit::ControlModel& definition) override;
  TNotifyEvent* ClickEvent(TControl& control) override;
  void AttachControl(TControl& control) override;
  // Moves to another density: the system's suggested window rectangle, the
  // font, the controls and their pictures follow it.
  void ChangeDensity(int pixelsPerInch, const RECT& suggested);
  void Paint();
  void UpdateScrollBars();
  void Scroll(int bar, int request);
  void ScrollTo(int x, int y);
  void FocusFirstControl();

  TApplication& owner_;
  std::wstring className_;
  winkit::FormModel design_;  // as defined, for the design density
  int pixelsPerInch_ = winkit::kDesignPixelsPerInch;
  std::vector<std::unique_ptr<TControl>> controls_;
  winkit::GdiObject<HFONT> font_;
  winkit::Size extent_;
  int scrollX_ = 0, scrollY_ = 0;
  bool updatingScrollBars_ = false;
  HWND focused_ = nullptr;
};
