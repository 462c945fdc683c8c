// TApplication: the program's one application object. It owns the forms,
// runs the GTK main loop and puts errors that escape event handlers before
// the user in a message dialog titled with the application's title.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "winkit/gtk/control_parent.h"
#include "winkit/gtk/form.h"

class TApplication : public winkit::gtk::FormOwner {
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
  // Puts the error's text in a modal message dialog titled with the title.
  void ShowException(const std::exception& error);

  TForm* MainForm() const { return mainForm_; }

  // FormOwner
  void FormClosed(TForm& form) override;
  void ReportError(const std::exception& error) override { ShowException(error); }

 private:
  void Adopt(TForm* form);

  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool running_ = false;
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
