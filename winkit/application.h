// TApplication: the program's one application object. It owns the forms, runs
// the platform's loop and puts errors that escape event handlers before the
// user, one box at a time, titled with the application's title.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "winkit/event_guard.h"
#include "winkit/form.h"
#include "winkit/peer.h"

class TApplication {
 public:
  TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  virtual ~TApplication();

  std::string Title;  // UTF-8

  void Initialize();
  // Creates a form owned by the application. `reference` is set before the
  // form's constructor runs, so code running during construction sees it.
  template <typename Form>
  void CreateForm(Form*& reference);
  void Run();
  void Terminate();
  // Puts the error's text in a modal message box titled with the title;
  // errors raised while that box is up are not shown again on top of it.
  void ShowException(const std::exception& error) noexcept;

  TForm* MainForm() const { return mainForm_; }

  // The form's window was closed by the user.
  void FormClosed(TForm& form);
  winkit::ApplicationPeer& Peer() const { return *peer_; }

 private:
  struct OwnedForm {
    std::unique_ptr<TForm> form;
    std::function<void()> clearReference;
  };
  void Adopt(OwnedForm&& owned) noexcept;

  std::unique_ptr<winkit::ApplicationPeer> peer_;
  std::vector<OwnedForm> forms_;
  TForm* mainForm_ = nullptr;
  bool showingException_ = false;
};

extern TApplication* Application;

template <typename Form>
void TApplication::CreateForm(Form*& reference) {
  // Everything that can fail apart from the constructor happens first, so
  // that a built form always ends up owned, and its reference cleared when
  // the application lets it go.
  OwnedForm owned{nullptr, [&reference] { reference = nullptr; }};
  forms_.reserve(forms_.size() + 1);
  void* storage = ::operator new(sizeof(Form));
  reference = static_cast<Form*>(storage);
  try {
    owned.form.reset(new (storage) Form(*this));
  } catch (...) {
    // The constructor has undone whatever part of the form it had built.
    reference = nullptr;
    ::operator delete(storage);
    throw;
  }
  Adopt(std::move(owned));
}

namespace winkit {

// Runs the program's start-up on `platform` with an application object in
// place; an error during start-up is reported and makes the exit code 1.
int StartProgram(Platform& platform, const std::function<void()>& startUp);

}  // namespace winkit
