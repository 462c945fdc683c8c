// Times TForm1::Button1Click on the program's shown main window inside this
// process, from one source for both platforms. Messages are handled between
// presses, untimed, as the loop would after a click. Prints microseconds per
// press; exits 1 when the presses did not draw the curve.
#include "bench/native/press_timer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWarmUpPresses = 20;
constexpr std::uint32_t kCurveBlue = 0x0000FF;
constexpr int kCurvePixels = 500;  // one vertex per column over 532 columns

int BluePixels(const TImage& image) {
  const TBitmap* bitmap = image.Picture.Bitmap();
  int count = 0;
  for (int y = 0; bitmap && y < bitmap->Height(); ++y) {
    for (int x = 0; x < bitmap->Width(); ++x)
      count += (bitmap->Pixel(x, y) & 0xFFFFFF) == kCurveBlue;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (presses < 1 || !bench::StartWindowSystem()) {
    std::fputs("usage: press_timer [presses], with a display\n", stderr);
    return 2;
  }
  TApplication application;
  application.Initialize();
  application.CreateForm(Form1);
  bench::ShowMainWindow(application, *Form1);

  for (int i = 0; i < kWarmUpPresses; ++i) {
    Form1->Button1Click(nullptr);
    bench::HandleMessages();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  for (int i = 0; i < presses; ++i) {
    const auto start = Clock::now();
    Form1->Button1Click(nullptr);
    total += Clock::now() - start;
    bench::HandleMessages();
  }
  if (BluePixels(*Form1->Image1) < kCurvePixels) {
    std::fputs("press_timer: the presses did not draw the curve\n", stderr);
    return 1;
  }
  std::printf("%.3f\n", std::chrono::duration<double, std::micro>(total).count() / presses);
  return 0;
}
