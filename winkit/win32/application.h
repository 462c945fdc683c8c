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
  // Puts the error's text in a message box titled with the title.
  void ShowException(const std::exception& error);

  TForm* MainForm() const { return mainForm_; }
  HICON Icon() const { return icon_; }
  void RegisterFormClass(const wchar_t* className);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Adopt(TForm* form);

  HICON icon_ = nullptr;  // shared resource icon: never destroyed
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  int showCommand_ = SW_SHOWNORMAL;
};

extern TApplication* Application;

template <typename Form>
void TApplication::CreateForm(Form*& reference) {
  void* storage = ::operator new(sizeof(Form));
  reference = static_cast<Form*>(storage);
  try {
    Adopt(new (storage) Form(*this));
  } catch (...) {
    reference = nullptr;
    ::operator delete(storage);
    throw;
  }
}

namespace winkit {

// Runs the program's start-up with an application object in place; an error
// during start-up is reported and makes the exit code 1.
int StartProgram(const std::function<void()>& startUp);

}  // namespace winkit
