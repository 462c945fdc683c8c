// The real main window pressed in this process, where its GDI and USER
// objects can be counted: a press that leaks a pen, a font or a window
// shows here as a count that grows.
#include <gtest/gtest.h>

#include "tests/support/gui_objects.h"
#include "tests/support/messages.h"
#include "ui/main2.h"
#include "winkit/win32/native.h"

namespace {

TEST(PressObjects, TenThousandPressesHoldWhatOnePressHolds) {
  TApplication application;
  application.Initialize();
  application.CreateForm(Form1);
  ::ShowWindow(winkit::win32::WindowOf(*Form1), SW_SHOWNORMAL);
  ::UpdateWindow(winkit::win32::WindowOf(*Form1));
  wintest::PumpMessages();
  // A counter that cannot move would pass any press.
  ASSERT_NO_THROW(wintest::CheckGuiObjectCountsMove());

  const auto counts =
      wintest::CountObjectsOverPresses([] { Form1->Button1Click(Form1->Button1); }, 10000);
  EXPECT_EQ(counts.afterMany.gdi, counts.afterOne.gdi) << "GDI objects";
  EXPECT_EQ(counts.afterMany.user, counts.afterOne.user) << "USER objects";
}

}  // namespace
