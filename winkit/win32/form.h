// TForm: a top-level window built from a stored definition. It owns the
// controls the definition names, paints those without windows of their own,
// and brings up scroll bars when its client area is smaller than they need.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "winkit/form_bindings.h"
#include "winkit/form_scaling.h"
#include "winkit/win32/control.h"
#include "winkit/win32/window_host.h"

class TApplication;

class TForm : public TObject, public winkit::WindowHost {
 public:
  TForm(TApplication& owner, std::wstring className);
  ~TForm() override;

  std::string Caption;  // UTF-8
  TColor Color = clBtnFace;

  HFONT FontHandle() const { return font_.get(); }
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
  void CreateControls(const winkit::FormModel& model, const winkit::FormBinder& binder,
                      const std::string& resource);
  void Paint();
  void UpdateScrollBars();
  void Scroll(int bar, int request);
  void ScrollTo(int x, int y);
  void FocusFirstControl();

  TApplication& owner_;
  std::wstring className_;
  std::vector<std::unique_ptr<TControl>> controls_;
  winkit::GdiObject<HFONT> font_;
  winkit::Size extent_;
  int scrollX_ = 0, scrollY_ = 0;
  bool updatingScrollBars_ = false;
  HWND focused_ = nullptr;
};
