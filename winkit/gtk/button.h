// TButton: a GtkButton at the definition's place and size. GTK presses it on
// a click, and on Enter and Space while it has the focus.
#pragma once

#include "winkit/gtk/control.h"

class TButton : public TControl {
 public:
  std::string Caption;  // UTF-8
  int TabOrder = -1;
  TNotifyEvent OnClick;

  void Apply(const winkit::ControlModel& model) override;
  void Attach(winkit::gtk::ControlParent& parent) override;
  // Raises OnClick, as a press with the mouse or the keyboard does.
  void Click();

  GtkWidget* Handle() const { return widget_; }

 private:
  GtkWidget* widget_ = nullptr;  // owned by the form's window
};
