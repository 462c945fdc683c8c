// TApplication: the program's one application object. It owns the forms, runs
// the message loop, reports errors that escape event handlers, and carries
// the title in a hidden window of class "TApplication", whose taskbar button
// stands for the program.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "winkit/win32/form.h"
#include "winkit/win32/window_host.h"

class TApplication : public winkit::WindowHost {
 public:
  TApplication();
  ~TApplication() override;

  std::wstring Title;

  void Initialize();
  // Creates a form owned by the application. `reference` is set before the
  // form's constructor runs, so code running during construction sees it.
  template <typename Form>
  void CreateForm(Form*& reference);
  void Run();
  void Terminate();
  void Minimize();
  // Puts the error's text in a message box titled with the title; errors
  // raised while that box is up are not shown again on top of it.
  void ShowException(const std::exception& error) noexcept;

  TForm* MainForm() const { return mainForm_; }
  HICON Icon() const { return icon_; }
  void RegisterFormClass(const wchar_t* className);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct OwnedForm {
    std::unique_ptr<TForm> form;
    std::function<void()> clearReference;
  };
  void Adopt(OwnedForm&& owned) noexcept;

  HICON icon_ = nullptr;  // shared resource icon: never destroyed
  std::vector<OwnedForm> forms_;
  TForm* mainForm_ = nullptr;
  int showCommand_ = SW_SHOWNORMAL;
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

// Runs the program's start-up with an application object in place; an error
// during start-up is reported and makes the exit code 1.
int StartProgram(const std::function<void()>& startUp);

}  // namespace winkit
