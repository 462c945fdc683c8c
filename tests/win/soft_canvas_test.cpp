// The software canvas against GDI: the same lines drawn by GDI on a DIB
// section and by SoftCanvas on a pixel buffer must leave the same pixels.
#include "tests/support/soft_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plot/function_plot.h"
#include "tests/text_pictures.h"
#include "tests/win/font_dc.h"
#include "winkit/bitmap.h"
#include "winkit/win32/drawing.h"
#include "winkit/win32/handles.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// A white 32-bit DIB section drawn on with plain GDI calls.
class GdiSurface {
 public:
  GdiSurface(int width, int height)
      : width_(width), height_(height), dc_(::CreateCompatibleDC(nullptr)) {
    const BITMAPINFO info = winkit::TopDownDibInfo(width, height);
    void* bits = nullptr;
    bitmap_.reset(::CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<std::uint32_t*>(bits);
    original_ = ::SelectObject(dc_.get(), bitmap_.get());
    Clear();
  }
  GdiSurface(const GdiSurface&) = delete;
  GdiSurface& operator=(const GdiSurface&) = delete;
  ~GdiSurface() { ::SelectObject(dc_.get(), original_); }

  void Clear() {
    ::GdiFlush();
    std::fill(bits_, bits_ + static_cast<std::size_t>(width_) * height_, kWhite);
  }

  // MoveToEx to the first point, LineTo each of the others.
  void Polyline(const std::vector<POINT>& points, int width, COLORREF colour) {
    const winkit::GdiObject<HPEN> pen(::CreatePen(PS_SOLID, width, colour));
    const HGDIOBJ previous = ::SelectObject(dc_.get(), pen.get());
    ::MoveToEx(dc_.get(), points[0].x, points[0].y, nullptr);
    for (std::size_t i = 1; i < points.size(); ++i)
      ::LineTo(dc_.get(), points[i].x, points[i].y);
    ::SelectObject(dc_.get(), previous);
  }

  std::uint32_t At(int x, int y) const {
    ::GdiFlush();
    return bits_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFF;
  }

 private:
  int width_, height_;
  winkit::MemoryDc dc_;
  winkit::GdiObject<HBITMAP> bitmap_;
  std::uint32_t* bits_ = nullptr;
  HGDIOBJ original_ = nullptr;
};

struct Difference {
  int count = 0;
  int x = -1, y = -1;
  std::uint32_t gdi = 0, soft = 0;
};

template <typename GdiPixels>
Difference Compare(const GdiPixels& gdi, const winkit::PixelBuffer& soft) {
  Difference difference;
  for (int y = 0; y < soft.Height(); ++y) {
    for (int x = 0; x < soft.Width(); ++x) {
      if (gdi.At(x, y) == soft.At(x, y))
        continue;
      if (difference.count++ == 0)
        difference = {1, x, y, gdi.At(x, y), soft.At(x, y)};
    }
  }
  return difference;
}

std::string Describe(const Difference& d) {
  std::ostringstream text;
  text << d.count << " pixels differ, the first at (" << d.x << ", " << d.y << "): GDI " << std::hex
       << d.gdi << ", SoftCanvas " << d.soft;
  return text.str();
}

// Random lines of every kind GDI tells apart: inside, across and beyond the
// edges, far off the surface, short and of no length, steep, shallow and
// exactly diagonal.
class LineMaker {
 public:
  LineMaker(unsigned seed, int width, int height, bool farOut)
      : random_(seed), width_(width), height_(height), farOut_(farOut) {}

  std::vector<POINT> Make(int points) {
    std::vector<POINT> line{Point(nullptr)};
    while (static_cast<int>(line.size()) < points)
      line.push_back(Point(&line.back()));
    return line;
  }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  POINT Point(const POINT* previous) {
    const int kinds = previous ? 7 : 3;  // the first point has nothing to be near
    int kind = Between(0, kinds - 1 + (farOut_ ? 1 : 0));
    if (kind == kinds)
      kind = 7;
    switch (kind) {
      case 0:
        return {Between(-2, width_ + 1), Between(-2, height_ + 1)};
      case 1: {  // on or next to an edge
        const int x[] = {-1, 0, 1, width_ - 2, width_ - 1, width_, width_ + 1};
        const int y[] = {-1, 0, 1, height_ - 2, height_ - 1, height_, height_ + 1};
        return {Between(0, 1) ? x[Between(0, 6)] : Between(0, width_ - 1),
                Between(0, 1) ? y[Between(0, 6)] : Between(0, height_ - 1)};
      }
      case 2:  // well off the surface
        return {Between(-20000, 20000), Between(-20000, 20000)};
      case 3:  // short, possibly of no length
        return {previous->x + Between(-3, 3), previous->y + Between(-3, 3)};
      case 4: {  // shallow or steep
        const int along = Between(-3 * width_, 3 * width_), across = Between(-2, 2);
        return Between(0, 1) ? POINT{previous->x + along, previous->y + across}
                             : POINT{previous->x + across, previous->y + along};
      }
      case 5: {  // exactly diagonal
        const int d = Between(-width_, width_);
        return {previous->x + d, previous->y + (Between(0, 1) ? d : -d)};
      }
      case 6:  // long, through the surface
        return {width_ - 1 - previous->x + Between(-3, 3), height_ - 1 - previous->y};
      default: {  // so far out that GDI scales the point down first
        const int huge = Between(0x0FFFFFF0, 0x7FFFFFFF);
        return {Between(0, 1) ? huge : -huge, Between(-huge, huge)};
      }
    }
  }

  std::mt19937 random_;
  int width_, height_;
  bool farOut_;
};

struct LineCase {
  int penWidth;
  int surfaceWidth, surfaceHeight;
};
void PrintTo(const LineCase& c, std::ostream* out) {
  *out << "pen " << c.penWidth << " on " << c.surfaceWidth << " × " << c.surfaceHeight;
}

class RandomLines : public ::testing::TestWithParam<LineCase> {};

// Each case draws one segment or one polyline (a MoveTo and LineTo after
// LineTo) both ways on white and compares every pixel.
TEST_P(RandomLines, SameAsGdi) {
  const auto [penWidth, w, h] = GetParam();
  constexpr int kCases = 2500;
  constexpr COLORREF kColour = RGB(0x12, 0x34, 0x56);
  const unsigned seed = 1000u * static_cast<unsigned>(penWidth + 10) + static_cast<unsigned>(w);
  // Points beyond 2^28 only for the thin pen: for wide pens GDI walks every
  // row between the ends, which at such distances takes minutes.
  LineMaker maker(seed, w, h, std::abs(penWidth) <= 1);
  std::mt19937 lengths(seed);
  GdiSurface gdi(w, h);
  int failures = 0;
  std::string first;
  for (int c = 0; c < kCases; ++c) {
    const int points = c % 2 ? 2 : std::uniform_int_distribution<int>(3, 8)(lengths);
    const std::vector<POINT> line = maker.Make(points);

    gdi.Clear();
    gdi.Polyline(line, penWidth, kColour);
    support::SoftCanvas canvas(w, h);
    winkit::PixelBuffer& soft = canvas.Pixels();
    canvas.Pen.Width = penWidth;
    canvas.Pen.Color = static_cast<TColor>(kColour);
    canvas.MoveTo(line[0].x, line[0].y);
    for (std::size_t i = 1; i < line.size(); ++i)
      canvas.LineTo(line[i].x, line[i].y);

    const Difference difference = Compare(gdi, soft);
    if (difference.count && failures++ == 0) {
      std::ostringstream text;
      text << "case " << c << " (seed " << seed << "), pen " << penWidth << ", points";
      for (const POINT& p : line)
        text << " (" << p.x << ", " << p.y << ")";
      first = text.str() + ": " + Describe(difference);
    }
  }
  EXPECT_EQ(failures, 0) << "of " << kCases << " cases; the first: " << first;
}

INSTANTIATE_TEST_SUITE_P(PenWidths, RandomLines,
                         ::testing::Values(LineCase{1, 61, 47}, LineCase{2, 61, 47},
                                           LineCase{3, 61, 47}, LineCase{4, 61, 47},
                                           LineCase{5, 61, 47}, LineCase{6, 61, 47},
                                           LineCase{7, 33, 20}, LineCase{8, 33, 20},
                                           LineCase{12, 40, 40}, LineCase{1, 2, 3},
                                           LineCase{2, 3, 2}, LineCase{3, 1, 1},
                                           LineCase{0, 30, 20}, LineCase{-3, 30, 20}));

// Forwards everything but text, at the density the test asks for.
template <typename Canvas>
class WithoutText : public winkit::CanvasOps {
 public:
  WithoutText(Canvas& target, int pixelsPerInch) : target_(target), ppi_(pixelsPerInch) {}

  int PixelsPerInch() const override { return ppi_; }
  void SetPenWidth(int width) override { target_.SetPenWidth(width); }
  void SetPenColor(TColor color) override { target_.SetPenColor(color); }
  void SetFontSize(int points) override { target_.SetFontSize(points); }
  void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
  void LineTo(int x, int y) override { target_.LineTo(x, y); }
  void TextOut(int, int, std::string_view) override {}

 private:
  Canvas& target_;
  int ppi_;
};

struct BitmapPixels {
  const TBitmap& bitmap;
  std::uint32_t At(int x, int y) const { return bitmap.Pixel(x, y); }
};

struct PlotCase {
  int width, height, pixelsPerInch;
};
void PrintTo(const PlotCase& c, std::ostream* out) {
  *out << c.width << " × " << c.height << " at " << c.pixelsPerInch << " ppi";
}

class WholePlot : public ::testing::TestWithParam<PlotCase> {};

// Axes and curve, drawn through TCanvas on a TBitmap and through SoftCanvas.
TEST_P(WholePlot, SameAsGdi) {
  const auto [w, h, ppi] = GetParam();
  TBitmap bitmap(w, h);
  WithoutText gdiCanvas(bitmap.Canvas(), ppi);
  plot::DrawFunctionPlot(gdiCanvas, w, h);

  support::SoftCanvas canvas(w, h, ppi);
  winkit::PixelBuffer& soft = canvas.Pixels();
  WithoutText softCanvas(canvas, ppi);
  plot::DrawFunctionPlot(softCanvas, w, h);

  const Difference difference = Compare(BitmapPixels{bitmap}, soft);
  EXPECT_EQ(difference.count, 0) << w << " × " << h << " at " << ppi
                                 << " pixels per inch: " << Describe(difference);
  int ink = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      ink += soft.At(x, y) != kWhite;
  }
  EXPECT_GT(ink, 0) << "the plot drew something";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholePlot,
                         ::testing::Values(PlotCase{536, 297, 96}, PlotCase{537, 298, 96},
                                           PlotCase{101, 77, 96}, PlotCase{3, 3, 96},
                                           PlotCase{5, 5, 96}, PlotCase{6, 2, 96},
                                           PlotCase{1500, 800, 96}, PlotCase{536, 297, 120},
                                           PlotCase{670, 371, 144}, PlotCase{1072, 594, 192}));

// GDI's text, for the native test freetype_glyphs_test to hold FreeType's
// against: the font data GDI drew the caption's font from (its size and
// fingerprint, whatever name the face goes by here), then each picture.
TEST(GdiTextPictures, Written) {
  std::ofstream out(GDI_TEXT_PICTURES_FILE, std::ios::binary);
  ASSERT_TRUE(out) << GDI_TEXT_PICTURES_FILE;

  TFont font;
  font.Height = -24;
  const wintest::FontDc probe(font);
  const DWORD bytes = ::GetFontData(probe.get(), 0, 0, nullptr, 0);
  ASSERT_NE(bytes, GDI_ERROR);
  std::string data(bytes, '\0');
  ASSERT_EQ(::GetFontData(probe.get(), 0, 0, data.data(), bytes), bytes);
  out << "bytes " << bytes << "\n";
  out << "fingerprint " << std::hex << FontFingerprint(data) << std::dec << "\n";

  for (const TextPicture& picture : TextPictures()) {
    TBitmap bitmap(picture.width, picture.height);
    DrawTextPicture(bitmap.Canvas(), picture);
    out << "picture " << picture.name << "\n";
    char hex[8];
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        std::snprintf(hex, sizeof hex, "%06x", static_cast<unsigned>(bitmap.Pixel(x, y)));
        out << hex;
      }
      out << "\n";
    }
  }
  EXPECT_TRUE(out.good());
}

}  // namespace
