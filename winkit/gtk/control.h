// The base of everything a form definition can create: a named object with a
// place and a size in its form's client area (in unscrolled coordinates).
#pragma once

#include <string>

#include "winkit/form_model.h"
#include "winkit/gtk/control_parent.h"
#include "winkit/object.h"

class TControl : public TObject {
 public:
  std::string Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;

  // Takes the properties the definition gave this control.
  virtual void Apply(const winkit::ControlModel& model);
  // Creates the control's widget inside the form.
  virtual void Attach(winkit::gtk::ControlParent& parent);

 protected:
  winkit::gtk::ControlParent* parent_ = nullptr;
};
