// Forms built in-process from the stored test definitions (tests/suite/forms):
// the form class they bind to and a fixture holding one application object.
// Each backend's form-loading test adds what only its windows can show.
#pragma once

#include <gtest/gtest.h>

#include "winkit/application.h"
#include "winkit/button.h"
#include "winkit/image.h"

namespace suite {

class TTestForm : public TForm {
 public:
  TImage* Picture = nullptr;
  TButton* Press = nullptr;
  int presses = 0;

  TTestForm(TApplication& owner, const wchar_t* resource) : TForm(owner, L"TTestForm") {
    LoadDefinition(resource, winkit::Bindings<TTestForm>(*this)
                                 .Field("Picture", &TTestForm::Picture)
                                 .Field("Press", &TTestForm::Press)
                                 .Handler("PressClick", &TTestForm::PressClick));
  }
  void PressClick(TObject* sender) {
    EXPECT_EQ(sender, Press);
    ++presses;
  }
};

// Readies the backend's window system; false when it cannot be had (GTK with
// no display). Each backend's test defines it.
bool OpenWindowSystem();

class FormLoading : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(OpenWindowSystem()) << "no window system";
    application = new TApplication;
    application->Initialize();
  }
  static void TearDownTestSuite() { delete application; }
  static inline TApplication* application = nullptr;
};

}  // namespace suite
