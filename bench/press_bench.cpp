#include "bench/press_bench.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_common.h"
#include "plot/function_plot.h"
#include "ui/main2.h"
#include "winkit/win32/bitmap.h"
#include "winkit/win32/canvas.h"

namespace bench {
namespace {

constexpr int kWidth = 536, kHeight = 297;

// The plot drawn straight onto a DIB section with every point worked out
// beforehand: the least a press can cost with these GDI calls.
class DirectPlot {
 public:
  DirectPlot() : dc_(::CreateCompatibleDC(nullptr)) {
    const BITMAPINFO info = winkit::TopDownDibInfo(kWidth, kHeight);
    void* bits = nullptr;
    bitmap_.reset(::CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_ || !bits)
      throw BrokenMeasurement("cannot make the baseline's DIB section");
    bits_ = static_cast<const std::uint32_t*>(bits);
    originalBitmap_ = ::SelectObject(dc_.get(), bitmap_.get());
    ::PatBlt(dc_.get(), 0, 0, kWidth, kHeight, WHITENESS);

    for (int i = plot::kAxisColumn; i <= kWidth; ++i) {
      curve_.push_back({i, plot::CurveRow(i, kWidth, kHeight)});
    }
    for (const char* c = plot::kCaption; *c; ++c)
      caption_.push_back(static_cast<wchar_t>(*c));
    fontHeight_ = -winkit::PointsToPixels(plot::kCaptionPoints, winkit::ScreenPixelsPerInch());
    textColor_ = ::GetSysColor(COLOR_WINDOWTEXT);
  }
  ~DirectPlot() { ::SelectObject(dc_.get(), originalBitmap_); }

  void Press() {
    HDC dc = dc_.get();
    const int middle = kHeight / 2;
    HPEN axisPen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ originalPen = ::SelectObject(dc, axisPen);
    ::MoveToEx(dc, 0, middle, nullptr);
    ::LineTo(dc, kWidth, middle);
    ::MoveToEx(dc, plot::kAxisColumn, 0, nullptr);
    ::LineTo(dc, plot::kAxisColumn, kHeight);

    HPEN curvePen = ::CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
    ::SelectObject(dc, curvePen);
    ::DeleteObject(axisPen);
    ::MoveToEx(dc, plot::kAxisColumn, middle, nullptr);
    for (const POINT& point : curve_)
      ::LineTo(dc, point.x, point.y);

    HFONT font = ::CreateFontW(fontHeight_, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
    HGDIOBJ originalFont = ::SelectObject(dc, font);
    ::SetTextColor(dc, textColor_);
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::SetBkMode(dc, OPAQUE);
    ::ExtTextOutW(dc, plot::kCaptionLeft, plot::kCaptionTop, 0, nullptr, caption_.c_str(),
                  static_cast<UINT>(caption_.size()), nullptr);

    ::SelectObject(dc, originalFont);
    ::SelectObject(dc, originalPen);
    ::DeleteObject(font);
    ::DeleteObject(curvePen);
  }

  std::uint32_t Pixel(int x, int y) const {
    ::GdiFlush();
    return bits_[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF;
  }

 private:
  winkit::MemoryDc dc_;
  winkit::GdiObject<HBITMAP> bitmap_;
  const std::uint32_t* bits_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  std::vector<POINT> curve_;
  std::wstring caption_;
  int fontHeight_ = 0;
  COLORREF textColor_ = 0;
};

// Times each of the given actions `presses` times, interleaved one by one
// with the starting action rotating, so that whatever slows the machine for
// a while slows them all alike. Messages are handled after each, untimed, as
// the program's loop would after a click. Returns µs per call of each.
std::vector<double> InterleavedMicros(const std::vector<std::function<void()>>& actions,
                                      int presses) {
  std::vector<double> totals(actions.size());
  for (int i = 0; i < presses; ++i) {
    for (size_t k = 0; k < actions.size(); ++k) {
      const size_t which = (i + k) % actions.size();
      const double start = NowSeconds();
      actions[which]();
      totals[which] += NowSeconds() - start;
      PumpMessages();
    }
  }
  for (double& total : totals)
    total = total / presses * 1e6;
  return totals;
}

bool SamePicture(const TImage& image, const DirectPlot& direct) {
  const TBitmap* bitmap = image.Picture.Bitmap();
  if (!bitmap || bitmap->Width() != kWidth || bitmap->Height() != kHeight)
    return false;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (bitmap->Pixel(x, y) != direct.Pixel(x, y))
        return false;
    }
  }
  return true;
}

}  // namespace

PressFigures RunPressBench(int runs, int pressesPerRun, int leakPresses) {
  PressFigures figures;
  TApplication application;
  application.Initialize();
  application.CreateForm(Form1);
  // Shown as the program shows it, so each press invalidates a real window.
  ::ShowWindow(application.Handle(), SW_SHOWNOACTIVATE);
  Form1->Show(SW_SHOWNORMAL);
  ::UpdateWindow(Form1->Handle());
  PumpMessages();
  if (Form1->Image1->Width != kWidth || Form1->Image1->Height != kHeight) {
    throw BrokenMeasurement("the picture area is " + std::to_string(Form1->Image1->Width) + "x" +
                            std::to_string(Form1->Image1->Height) + ", not 536x297");
  }

  CheckGuiObjectCountsMove();
  Progress("object counts move as they should; pressing " + std::to_string(leakPresses) + " times");
  const auto press = [] { Form1->Button1Click(nullptr); };
  figures.objects = CountObjectsOverPresses(press, leakPresses);

  DirectPlot direct;
  volatile int rowSum = 0;  // keeps the rows from being optimised away
  const auto maths = [&] {
    int sum = 0;
    for (int i = plot::kAxisColumn; i <= kWidth; ++i)
      sum += plot::CurveRow(i, kWidth, kHeight);
    rowSum = sum;
  };
  const HWND form = Form1->Handle();
  const RECT picture{Form1->Image1->Left, Form1->Image1->Top, Form1->Image1->Left + kWidth,
                     Form1->Image1->Top + kHeight};
  const std::vector<std::function<void()>> actions{
      press, [&] { direct.Press(); }, maths, [&] { ::InvalidateRect(form, &picture, FALSE); }};

  Progress("timing presses, and the parts of a press that B leaves out");
  std::vector<double> program, plain, mathsRuns, requestRuns;
  for (int run = 0; run < runs; ++run) {
    const std::vector<double> micros = InterleavedMicros(actions, pressesPerRun);
    program.push_back(micros[0]);
    plain.push_back(micros[1]);
    mathsRuns.push_back(micros[2]);
    requestRuns.push_back(micros[3]);
    Progress("press run " + std::to_string(run + 1) + ": " +
             std::to_string(std::lround(micros[0])) + " vs " +
             std::to_string(std::lround(micros[1])) + " us");
  }
  figures.programMicros = Median(program);
  figures.directMicros = Median(plain);
  figures.mathsMicros = Median(mathsRuns);
  figures.repaintRequestMicros = Median(requestRuns);
  figures.samePicture = SamePicture(*Form1->Image1, direct);
  return figures;
}

}  // namespace bench
