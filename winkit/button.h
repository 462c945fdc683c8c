// TButton: the platform's push button at the definition's place and size. A
// click, and Enter or Space while it has the focus, press it.
#pragma once

#include <memory>

#include "winkit/control.h"

class TButton : public TControl, private winkit::ButtonEvents {
 public:
  std::string Caption;  // UTF-8
  TNotifyEvent OnClick;

  void Apply(const winkit::ControlModel& model) override;
  void Attach(TForm& parent) override;
  // Raises OnClick, as a press with the mouse or the keyboard does.
  void Click();

  winkit::ButtonPeer* Peer() const { return peer_.get(); }

 protected:
  winkit::ChildPeer* ChildPeer() const override { return peer_.get(); }

 private:
  void Clicked() override { Click(); }

  std::unique_ptr<winkit::ButtonPeer> peer_;
};
