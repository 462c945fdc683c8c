// Forms built in-process on the offscreen platform: what its windows show of
// a form loaded by class and name, and how the application reports a handler
// that fails. The cases every platform shares are in
// tests/suite/form_loading_suite.cpp.
#include "tests/suite/form_loading.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "winkit/offscreen/platform.h"

namespace suite {
namespace {

winkit::offscreen::OffscreenPlatform& Offscreen() {
  static winkit::offscreen::OffscreenPlatform platform("/programs/form_loading_test");
  return platform;
}

}  // namespace

bool OpenWindowSystem() {
  winkit::UsePlatform(Offscreen());
  return true;
}

namespace {

winkit::offscreen::FormWindow& WindowOf(const TForm& form) {
  return static_cast<winkit::offscreen::FormWindow&>(form.Peer());
}

TEST_F(FormLoading, CreatesControlsByClassAndBindsThemByName) {
  TTestForm form(*application, L"TGOOD");
  ASSERT_NE(form.Picture, nullptr);
  ASSERT_NE(form.Press, nullptr);
  EXPECT_EQ(WindowOf(form).ClassName(), "TTestForm");
  EXPECT_EQ(WindowOf(form).Caption(), "Проба");
  EXPECT_EQ(form.Caption, "Проба");

  ASSERT_EQ(WindowOf(form).Buttons(), 1);
  EXPECT_EQ(WindowOf(form).ButtonCaption(0), "Нажать");
  const winkit::Bounds place = WindowOf(form).ButtonPlace(0);
  EXPECT_EQ(place.left, 150);
  EXPECT_EQ(place.top, 100);
  EXPECT_EQ(place.width, 90);
  EXPECT_EQ(place.height, 24);
  form.Show();
  EXPECT_EQ(WindowOf(form).FocusedButton(), 0)
      << "the button takes the focus when the window is active";

  WindowOf(form).Click(place.left + 1, place.top + 1);
  EXPECT_EQ(form.presses, 1);
}

// A form whose button does what the test says.
class TPressForm : public TForm {
 public:
  TImage* Picture = nullptr;
  TButton* Press = nullptr;
  std::function<void()> onPress;

  explicit TPressForm(TApplication& owner) : TForm(owner, L"TTestForm") {
    LoadDefinition(L"TGOOD", winkit::Bindings<TPressForm>(*this)
                                 .Field("Picture", &TPressForm::Picture)
                                 .Field("Press", &TPressForm::Press)
                                 .Handler("PressClick", &TPressForm::PressClick));
  }
  void PressClick(TObject*) { onPress(); }

  void ClickPress() {
    const winkit::Bounds place = WindowOf(*this).ButtonPlace(0);
    WindowOf(*this).Click(place.left + 1, place.top + 1);
  }
};

// A press that fails again while its box is up (the box's loop lets the
// next click through) leaves the first box the only one.
TEST_F(FormLoading, AFailureWhileItsErrorBoxIsUpOpensNoSecondBox) {
  TPressForm form(*application);
  form.onPress = [] { throw std::runtime_error("the press failed"); };
  form.Show();
  Offscreen().WhileTheNextErrorBoxIsUp([&form] { form.ClickPress(); });
  form.ClickPress();
  ASSERT_EQ(Offscreen().ErrorBoxes().size(), 1u);
  EXPECT_EQ(Offscreen().ErrorBoxes()[0].text, "the press failed.");
  Offscreen().AnswerErrorBox();

  form.ClickPress();  // the next failure, once answered, has its own box
  EXPECT_EQ(Offscreen().ErrorBoxes().size(), 1u);
  Offscreen().AnswerErrorBox();
}

// Not ours to understand, so not ours to carry on from: no box, the program
// ends at once and says why.
TEST_F(FormLoading, AnExceptionOfUnknownTypeEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TPressForm form(*application);
  form.onPress = [] { throw 42; };
  form.Show();
  EXPECT_DEATH(form.ClickPress(), "an exception of unknown type in an event handler");
}

}  // namespace
}  // namespace suite
