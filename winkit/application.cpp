#include "winkit/application.h"

#include <cstdio>
#include <cstdlib>

#include "winkit/app_title.h"
#include "winkit/error_text.h"

TApplication* Application = nullptr;

TApplication::TApplication()
    : Title(winkit::TitleFromProgramPath(winkit::CurrentPlatform().ProgramPath())),
      peer_(winkit::CurrentPlatform().CreateApplication()) {
  Application = this;
}

TApplication::~TApplication() {
  // Newest first, each form's global reference cleared as it goes.
  while (!forms_.empty()) {
    OwnedForm owned = std::move(forms_.back());
    forms_.pop_back();
    if (owned.form.get() == mainForm_)
      mainForm_ = nullptr;
    owned.form.reset();
    owned.clearReference();
  }
  peer_.reset();
  Application = nullptr;
}

void TApplication::Initialize() {
  peer_->Initialize(Title);
}

void TApplication::Adopt(OwnedForm&& owned) noexcept {
  if (!mainForm_)
    mainForm_ = owned.form.get();
  forms_.push_back(std::move(owned));  // room was reserved: cannot fail
}

void TApplication::Run() {
  if (mainForm_)
    peer_->Run(mainForm_->Peer());
}

void TApplication::Terminate() {
  peer_->Quit();
}

void TApplication::FormClosed(TForm& form) {
  form.Hide();
  if (&form == mainForm_)
    Terminate();
}

void TApplication::ShowException(const std::exception& error) noexcept {
  // The box runs a loop of its own; an error raised under it (a paint that
  // keeps failing, say) would stack box upon box. One is enough.
  if (showingException_)
    return;
  showingException_ = true;
  try {
    peer_->ShowErrorBox(mainForm_ ? &mainForm_->Peer() : nullptr, Title,
                        winkit::ErrorBoxText(error.what()));
  } catch (...) {
    winkit::FailFast(error.what());  // no memory left even to say what went wrong
  }
  showingException_ = false;
}

namespace winkit {

int StartProgram(Platform& platform, const std::function<void()>& startUp) {
  UsePlatform(platform);
  if (const auto problem = platform.Open()) {
    // No window to put it in: said on standard error. Written whole, not
    // formatted: printf would bring its formatter, floating point and all,
    // into every program.
    const std::string line = TitleFromProgramPath(platform.ProgramPath()) + ": " + *problem + "\n";
    std::fputs(line.c_str(), stderr);
    return 1;
  }
  auto application = std::make_unique<TApplication>();
  try {
    startUp();
  } catch (const std::exception& error) {
    application->ShowException(error);
    return 1;
  }
  if (platform.LoopOutlivesStartUp())
    application.release();  // lives on with the loop
  return 0;
}

void ReportError(const std::exception& error) noexcept {
  if (!Application)
    FailFast(error.what());
  Application->ShowException(error);
}

void FailFast(const char* what) noexcept {
  CurrentPlatform().FailFast(Application ? Application->Title.c_str() : nullptr, what);
  std::abort();  // should the platform's way return
}

}  // namespace winkit
