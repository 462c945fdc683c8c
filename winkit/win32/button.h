// TButton: the system push button under a class name of its own, so it looks,
// takes the focus and reads to accessibility tools as any push button does.
#pragma once

#include "winkit/win32/control.h"
#include "winkit/win32/window_host.h"

class TButton : public TControl, public winkit::WindowHost {
 public:
  std::string Caption;  // UTF-8
  int TabOrder = -1;
  TNotifyEvent OnClick;

  void Apply(const winkit::ControlModel& model) override;
  void Attach(TForm& parent) override;
  void Place(int dx, int dy) override;
  void DensityChanged(HFONT font, int pixelsPerInch) override;
  // Raises OnClick, as a press with the mouse or the keyboard does.
  void Click();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
