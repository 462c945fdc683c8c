/*
 * Stores the name and rectangle, then a non-owning parent pointer that derived controls use.
 */
#include "winkit/gtk/control.h"

void TControl::Apply(const winkit::ControlModel& model) {
  Name = model.name;
  Left = model.left;
  Top = model.top;
  Width = model.width;
  Height = model.height;
}

void TControl::Attach(winkit::gtk::ControlParent& parent) {
  parent_ = &parent;
}
