// The base of everything a form definition can create: a named object with a
// place and a size in its form's client area (in unscrolled coordinates).
#pragma once

#include <string>

#include "winkit/form_model.h"
#include "winkit/object.h"
#include "winkit/peer.h"

class TForm;

class TControl : public TObject {
 public:
  std::string Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;

  // Takes the properties the definition gave this control.
  virtual void Apply(const winkit::ControlModel& model);
  // Makes the control's peer inside the form's window.
  virtual void Attach(TForm& parent);
  // The form moved to another density; the control's bounds follow.
  virtual void DensityChanged();

  void SetBounds(int left, int top, int width, int height);

 protected:
  winkit::Bounds BoundsRect() const { return {Left, Top, Width, Height}; }
  // The peer the control is shown by, once attached.
  virtual winkit::ChildPeer* ChildPeer() const = 0;

  TForm* parent_ = nullptr;
};
