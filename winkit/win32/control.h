// The base of everything a form definition can create: a named object with a
// place and a size in its form's client area (in unscrolled coordinates).
#pragma once

#include <string>

#include "winkit/form_model.h"
#include "winkit/object.h"
#include "winkit/win32/win32_api.h"

class TForm;

class TControl : public TObject {
 public:
  std::string Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;

  // Takes the properties the definition gave this control.
  virtual void Apply(const winkit::ControlModel& model);
  // Creates the control's window, if it has one, inside the form.
  virtual void Attach(TForm& parent);
  // Paints a control without a window of its own at (x, y) in the form.
  virtual void Paint(HDC dc, int x, int y);
  // Moves a control's window to its place and size, the form scrolled by
  // (dx, dy).
  virtual void Place(int dx, int dy);
  // The form moved to another density, with a new font for it.
  virtual void DensityChanged(HFONT font, int pixelsPerInch);

  void SetBounds(int left, int top, int width, int height);

  TForm* Parent() const { return parent_; }

 protected:
  TForm* parent_ = nullptr;
};
