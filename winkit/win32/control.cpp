/*
 * Copies a definition's name and bounds into a control, remembers its form, and gives Paint, Place
 * and DensityChanged empty defaults.
 */
#include "winkit/win32/control.h"

void TControl::Apply(const winkit::ControlModel& model) {
  Name = model.name;
  Left = model.left;
  Top = model.top;
  Width = model.width;
  Height = model.height;
}

void TControl::Attach(TForm& parent) {
  parent_ = &parent;
}

void TControl::Paint(HDC, int, int) {}

void TControl::Place(int, int) {}

void TControl::DensityChanged(HFONT, int) {}

// Sets the fields only; a button's window follows at the next Place.
void TControl::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}
