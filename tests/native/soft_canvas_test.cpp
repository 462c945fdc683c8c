// The software canvas's own rules: what a line leaves out, how the buffer's
// edges cut it, where the current position goes, when the owner hears of a
// change. Its pixels against GDI's are checked by the Windows test
// soft_canvas_test.
#include "tests/support/soft_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <utility>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

using Pixels = std::set<std::pair<int, int>>;

Pixels Inked(const winkit::PixelBuffer& buffer) {
  Pixels inked;
  for (int y = 0; y < buffer.Height(); ++y) {
    for (int x = 0; x < buffer.Width(); ++x) {
      if (buffer.At(x, y) != kWhite)
        inked.insert({x, y});
    }
  }
  return inked;
}

Pixels Line(int width, int x0, int y0, int x1, int y1, int w = 12, int h = 12) {
  support::SoftCanvas canvas(w, h);
  winkit::PixelBuffer& buffer = canvas.Pixels();
  canvas.Pen.Width = width;
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
  return Inked(buffer);
}

TEST(SoftCanvasLines, ThinLinesLeaveTheirEndPointOut) {
  struct Case {
    int x0, y0, x1, y1;
    Pixels expected;
  };
  const Case cases[] = {
      {1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}}},
      {4, 1, 1, 1, {{4, 1}, {3, 1}, {2, 1}}},
      {2, 5, 2, 2, {{2, 5}, {2, 4}, {2, 3}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}}},
      {5, 5, 5, 5, {}},
      {5, 5, 6, 5, {{5, 5}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Line(1, c.x0, c.y0, c.x1, c.y1), c.expected)
        << "(" << c.x0 << ", " << c.y0 << ") to (" << c.x1 << ", " << c.y1 << ")";
  }
}

TEST(SoftCanvasLines, WidePensCoverBothEndsWithRoundCaps) {
  // A pen two pixels wide: a line of no length is its 2 × 2 cap, up and left
  // of the point; a level line runs from cap to cap.
  EXPECT_EQ(Line(2, 5, 5, 5, 5), (Pixels{{4, 4}, {5, 4}, {4, 5}, {5, 5}}));
  Pixels level;
  for (int x = 1; x <= 6; ++x) {
    level.insert({x, 4});
    level.insert({x, 5});
  }
  EXPECT_EQ(Line(2, 2, 5, 6, 5), level);
  // Three pixels wide: the cap is a plus sign around the point.
  EXPECT_EQ(Line(3, 5, 5, 5, 5), (Pixels{{5, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}));
  // Every pen covers both ends of a slanted line.
  for (int width = 2; width <= 6; ++width) {
    const Pixels line = Line(width, 2, 3, 9, 7);
    EXPECT_TRUE(line.count({2, 3}) && line.count({9, 7})) << "width " << width;
  }
}

// A buffer is a window onto an unbounded plane: what a line leaves on a
// small buffer is what it leaves on the same place of a large one.
TEST(SoftCanvasLines, EdgesCutLinesWithoutMovingThem) {
  constexpr int kSmallW = 23, kSmallH = 17, kLeft = 60, kTop = 70;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-40, 60);
  for (int width = 1; width <= 6; ++width) {
    for (int c = 0; c < 300; ++c) {
      const int x0 = coordinate(random), y0 = coordinate(random);
      const int x1 = coordinate(random), y1 = coordinate(random);
      support::SoftCanvas onSmall(kSmallW, kSmallH), onLarge(200, 200);
      const winkit::PixelBuffer &small = onSmall.Pixels(), &large = onLarge.Pixels();
      onSmall.Pen.Width = onLarge.Pen.Width = width;
      onSmall.MoveTo(x0, y0);
      onSmall.LineTo(x1, y1);
      onLarge.MoveTo(x0 + kLeft, y0 + kTop);
      onLarge.LineTo(x1 + kLeft, y1 + kTop);
      for (int y = 0; y < kSmallH; ++y) {
        for (int x = 0; x < kSmallW; ++x) {
          ASSERT_EQ(small.At(x, y), large.At(x + kLeft, y + kTop))
              << "width " << width << ", (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1
              << "), pixel (" << x << ", " << y << ")";
        }
      }
    }
  }
}

TEST(SoftCanvasLines, FarPointsAreCutQuickly) {
  for (int width = 1; width <= 6; ++width) {
    support::SoftCanvas canvas(16, 16);
    winkit::PixelBuffer& buffer = canvas.Pixels();
    canvas.Pen.Width = width;
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX);
    canvas.LineTo(INT_MIN, INT_MAX);
    canvas.LineTo(INT_MAX, 8);
    canvas.MoveTo(-1000000, -1000000);
    canvas.LineTo(1000000, 1000000);
    for (int i = 0; i < 16; ++i)
      EXPECT_NE(buffer.At(i, i), kWhite) << "width " << width << ", (" << i << ", " << i << ")";
  }
  // Absurd pens are drawn too, quickly.
  for (int width : {INT_MAX, INT_MIN, 1 << 20}) {
    support::SoftCanvas canvas(16, 16);
    winkit::PixelBuffer& buffer = canvas.Pixels();
    canvas.Pen.Width = width;
    canvas.MoveTo(INT_MIN, 3);
    canvas.LineTo(INT_MAX, 40);
    EXPECT_EQ(Inked(buffer).size(), 256u) << "width " << width << " covers everything";
  }
  // A level line from one end of the coordinates to the other crosses the
  // whole buffer.
  EXPECT_EQ(Line(1, INT_MIN, 3, INT_MAX, 3, 8, 8).size(), 8u);
}

TEST(SoftCanvasLines, PenColourIsRgb) {
  support::SoftCanvas canvas(4, 4);
  winkit::PixelBuffer& buffer = canvas.Pixels();
  canvas.Pen.Color = clBlue;
  canvas.MoveTo(0, 1);
  canvas.LineTo(4, 1);
  EXPECT_EQ(buffer.At(2, 1), 0x0000FFu);
  canvas.Pen.Color = static_cast<TColor>(0x563412);  // red 0x12, green 0x34, blue 0x56
  canvas.MoveTo(0, 2);
  canvas.LineTo(4, 2);
  EXPECT_EQ(buffer.At(2, 2), 0x123456u);
}

// Where the current position is, seen on a cleared buffer: a thin line on
// to (x, y) inks the pixels from it up to (x, y).
Pixels LineOnTo(support::SoftCanvas& canvas, winkit::PixelBuffer& buffer, int x, int y) {
  buffer.FillRect(0, 0, buffer.Width(), buffer.Height(), kWhite);
  canvas.LineTo(x, y);
  return Inked(buffer);
}

TEST(SoftCanvas, CurrentPositionFollowsTheDrawing) {
  support::SoftCanvas canvas(30, 10);
  winkit::PixelBuffer& buffer = canvas.Pixels();
  canvas.MoveTo(1, 1);
  canvas.LineTo(5, 1);
  canvas.LineTo(5, 4);  // from where the last line ended
  EXPECT_EQ(Inked(buffer), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}}));
  EXPECT_EQ(LineOnTo(canvas, buffer, 8, 4), (Pixels{{5, 4}, {6, 4}, {7, 4}}));

  // Text leaves the position just past its cells.
  canvas.TextOut(2, 6, "abc");
  EXPECT_EQ(LineOnTo(canvas, buffer, 5, 6), (Pixels{{2, 6}, {3, 6}, {4, 6}}))
      << "no glyphs: no width";
  canvas.Glyphs = [](winkit::PixelBuffer&, const TFont&, std::uint32_t, std::uint32_t, int, int,
                     std::string_view text) { return 7 * static_cast<int>(text.size()); };
  canvas.TextOut(2, 6, "abc");
  EXPECT_EQ(LineOnTo(canvas, buffer, 26, 6), (Pixels{{23, 6}, {24, 6}, {25, 6}}));
}

TEST(SoftCanvas, TextGoesToTheGlyphRendererInResolvedColours) {
  support::SoftCanvas canvas(10, 10, 144);
  winkit::PixelBuffer& buffer = canvas.Pixels();
  canvas.SetFontSize(18);
  canvas.Brush.Color = clBtnFace;
  std::uint32_t text = 1, cells = 1;
  int height = 0, x = -1, y = -1;
  canvas.Glyphs = [&](winkit::PixelBuffer& target, const TFont& font, std::uint32_t textColour,
                      std::uint32_t cellColour, int left, int top, std::string_view) {
    EXPECT_EQ(target.Data(), buffer.Data()) << "the glyphs land in the canvas's pixels";
    height = font.Height;
    text = textColour;
    cells = cellColour;
    x = left;
    y = top;
    return 0;
  };
  canvas.TextOut(3, 4, "y");
  EXPECT_EQ(height, -36) << "18 points at 144 pixels per inch";
  EXPECT_EQ(text, 0x000000u) << "the window text colour of the default scheme";
  EXPECT_EQ(cells, 0xD4D0C8u) << "the button face colour of the default scheme";
  EXPECT_EQ(std::pair(x, y), std::pair(3, 4));
}

TEST(SoftCanvas, EachDrawingOperationIsReportedOnce) {
  support::SoftCanvas canvas(10, 10);
  int changes = 0;
  canvas.OnChange = [&] { ++changes; };
  canvas.MoveTo(1, 1);
  canvas.SetPenWidth(3);
  canvas.SetPenColor(clBlue);
  EXPECT_EQ(changes, 0) << "nothing drawn yet";
  canvas.LineTo(5, 5);
  canvas.LineTo(50, 5);  // partly off the buffer
  EXPECT_EQ(changes, 2);
  canvas.FillRect(0, 0, 2, 2);
  canvas.TextOut(0, 0, "x");
  EXPECT_EQ(changes, 4);
}

TEST(SoftCanvas, FillRectCoversTheHalfOpenRectangleInTheBrushColour) {
  support::SoftCanvas canvas(6, 5);
  winkit::PixelBuffer& buffer = canvas.Pixels();
  canvas.Brush.Color = clBlue;
  canvas.FillRect(1, 2, 3, 4);
  EXPECT_EQ(Inked(buffer), (Pixels{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));
  EXPECT_EQ(buffer.At(1, 2), 0x0000FFu);

  canvas.Brush.Color = clBtnFace;
  canvas.FillRect(-100, -100, 100, 1);  // cut at the edges
  for (int x = 0; x < 6; ++x)
    EXPECT_EQ(buffer.At(x, 0), 0xD4D0C8u);
  EXPECT_EQ(buffer.At(0, 1), kWhite);
  canvas.FillRect(4, 4, 2, 2);  // turned round: empty
  EXPECT_EQ(buffer.At(3, 3), kWhite);
}

}  // namespace
