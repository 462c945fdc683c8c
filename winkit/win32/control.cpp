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
