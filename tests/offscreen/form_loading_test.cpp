// Forms built in-process on the offscreen platform: what its windows show of
// a form loaded by class and name. The cases every platform shares are in
// tests/suite/form_loading_suite.cpp.
#include "tests/suite/form_loading.h"

#include <gtest/gtest.h>

#include "winkit/offscreen/platform.h"

namespace suite {

bool OpenWindowSystem() {
  static winkit::offscreen::OffscreenPlatform platform("/programs/form_loading_test");
  winkit::UsePlatform(platform);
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

}  // namespace
}  // namespace suite
