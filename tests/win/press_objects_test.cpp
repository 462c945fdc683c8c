// The real main window pressed in this process, where its GDI and USER
// objects can be counted: a press that leaks a pen, a font or a window
// shows here as a count that grows.
#include <gtest/gtest.h>

#include "bench/bench_common.h"
#include "bench/gui_objects.h"
#include "ui/main2.h"

namespace {

TEST(PressObjects, TenThousandPressesHoldWhatOnePressHolds) {
  TApplication application;
  application.Initialize();
  application.CreateForm(Form1);
  Form1->Show(SW_SHOWNORMAL);
  ::UpdateWindow(Form1->Handle());
  bench::PumpMessages();
  // A counter that cannot move would pass any press.
  ASSERT_NO_THROW(bench::CheckGuiObjectCountsMove());

  const auto press = [] {
    Form1->Button1Click(Form1->Button1);
    bench::PumpMessages();  // the repaint each press asks for
  };
  press();
  const bench::GuiObjects afterOne = bench::CountGuiObjects();
  for (int i = 1; i < 10000; ++i)
    press();
  const bench::GuiObjects afterMany = bench::CountGuiObjects();
  EXPECT_EQ(afterMany.gdi, afterOne.gdi) << "GDI objects";
  EXPECT_EQ(afterMany.user, afterOne.user) << "USER objects";
}

}  // namespace
