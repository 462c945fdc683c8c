/*
 * Fills a button from its definition, shows it through a platform peer and passes presses to
 * OnClick.
 */
#include "winkit/button.h"

#include "winkit/form.h"

void TButton::Apply(const winkit::ControlModel& model) {
  TControl::Apply(model);
  Caption = model.caption;
}

void TButton::Attach(TForm& parent) {
  TControl::Attach(parent);
  peer_ = parent.Peer().CreateButton(*this, Caption, BoundsRect());
}

void TButton::Click() {
  if (OnClick)
    OnClick(this);
}
