/*
 * Keeps a control's name and bounds, and moves its peer along with them.
 */
#include "winkit/control.h"

void TControl::Apply(const winkit::ControlModel& model) {
  Name = model.name;
  SetBounds(model.left, model.top, model.width, model.height);
}

void TControl::Attach(TForm& parent) {
  parent_ = &parent;
}

void TControl::DensityChanged() {}

void TControl::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  // Before a button is attached there is no peer, and the bounds are only stored.
  if (winkit::ChildPeer* peer = ChildPeer())
    peer->Place(BoundsRect());
}
