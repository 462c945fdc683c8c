// The offscreen application: no loop of its own (its input comes as calls),
// error boxes kept until answered.
#pragma once

#include "winkit/peer.h"

namespace winkit::offscreen {

class OffscreenPlatform;

class Application final : public ApplicationPeer {
 public:
  explicit Application(OffscreenPlatform& platform) : platform_(platform) {}

  void Initialize(const std::string&) override {}
  std::unique_ptr<FormPeer> CreateForm(FormEvents& events, const WindowRequest& request) override;
  // Shows the main form; the input that follows is the loop.
  void Run(FormPeer& mainForm) override { mainForm.Show(); }
  void Quit() override;
  // The box stays up until answered; its loop delivers what the platform
  // was given to arrive meanwhile, then returns.
  void ShowErrorBox(FormPeer* mainForm, const std::string& title, const std::string& text) override;

 private:
  OffscreenPlatform& platform_;
};

}  // namespace winkit::offscreen
