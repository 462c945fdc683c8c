#include "bench/press_bench.h"

#include <cmath>
#include <functional>
#include <string>

#include "bench/bench_common.h"
#include "bench/press_baseline.h"
#include "tests/support/messages.h"
#include "ui/main2.h"
#include "winkit/bitmap.h"
#include "winkit/win32/native.h"

namespace bench {
namespace {

constexpr int kWidth = 536, kHeight = 297;
// The baseline's window opens below the program's, so both are in sight.
constexpr int kBaselineLeft = 192, kBaselineTop = 500;

// Times a press of each of `presses` times, one after the other with the
// first of them alternating, so that whatever slows the machine for a while
// slows both alike. Messages (the repaint each press asked for) are handled
// after each press, untimed, as the program's loop would after a click.
// Returns each one's median microseconds per press.
std::vector<double> InterleavedMedians(const std::vector<std::function<void()>>& actions,
                                       int presses) {
  std::vector<std::vector<double>> micros(actions.size());
  for (int i = 0; i < presses; ++i) {
    for (size_t k = 0; k < actions.size(); ++k) {
      const size_t which = (i + k) % actions.size();
      const Clock::time_point start = Clock::now();
      actions[which]();
      micros[which].push_back(SecondsBetween(start, Clock::now()) * 1e6);
      wintest::PumpMessages();
    }
  }
  std::vector<double> medians;
  for (auto& each : micros)
    medians.push_back(SpreadOf(std::move(each)).median);
  return medians;
}

bool SamePicture(const TImage& image, const PressBaseline& baseline) {
  const TBitmap* bitmap = image.Picture.Bitmap();
  if (!bitmap || bitmap->Width() != kWidth || bitmap->Height() != kHeight)
    return false;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (bitmap->Pixel(x, y) != baseline.Pixel(x, y))
        return false;
    }
  }
  return true;
}

}  // namespace

PressFigures RunPressBench(int runs, int pressesPerRun, int leakPresses) {
  PressFigures figures;
  Progress("opening the main window");
  TApplication application;
  application.Initialize();
  application.CreateForm(Form1);
  // Shown as the program shows it, so each press invalidates a real window.
  ::ShowWindow(winkit::win32::WindowOf(application), SW_SHOWNOACTIVATE);
  ::ShowWindow(winkit::win32::WindowOf(*Form1), SW_SHOWNORMAL);
  ::UpdateWindow(winkit::win32::WindowOf(*Form1));
  wintest::PumpMessages();
  if (Form1->Image1->Width != kWidth || Form1->Image1->Height != kHeight) {
    throw BrokenMeasurement("the picture area is " + std::to_string(Form1->Image1->Width) + "x" +
                            std::to_string(Form1->Image1->Height) + ", not 536x297");
  }

  wintest::CheckGuiObjectCountsMove();
  Progress("object counts move as they should; pressing " + std::to_string(leakPresses) + " times");
  // A click as Windows tells the form of it, through its window procedure
  // to TForm1::Button1Click, as a press with the mouse or the keyboard goes.
  const HWND button = winkit::win32::WindowOf(*Form1->Button1);
  const HWND form = winkit::win32::WindowOf(*Form1);
  const WPARAM clicked = MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED);
  const auto press = [=] {
    ::SendMessageW(form, WM_COMMAND, clicked, reinterpret_cast<LPARAM>(button));
  };
  figures.objects = wintest::CountObjectsOverPresses(press, leakPresses);

  PressBaseline baseline(kBaselineLeft, kBaselineTop, kWidth, kHeight);
  wintest::PumpMessages();
  const std::vector<std::function<void()>> actions{press, [&] { baseline.Click(); }};
  Progress("timing presses: the program's and the plain Win32 one's in turn");
  for (int run = 0; run < runs; ++run) {
    const std::vector<double> medians = InterleavedMedians(actions, pressesPerRun);
    figures.programMicros.push_back(medians[0]);
    figures.baselineMicros.push_back(medians[1]);
    figures.ratios.push_back(medians[0] / medians[1]);
    if ((run + 1) % 10 == 0 || run + 1 == runs) {
      Progress("press run " + std::to_string(run + 1) + ": " +
               std::to_string(std::lround(medians[0])) + " vs " +
               std::to_string(std::lround(medians[1])) + " us");
    }
  }
  figures.samePicture = SamePicture(*Form1->Image1, baseline);
  return figures;
}

}  // namespace bench
