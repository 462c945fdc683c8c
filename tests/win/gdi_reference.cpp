/*
 * Draws the plot by direct GDI calls, for tests to compare a canvas's picture with. Sizes given
 * for 96 ppi are scaled first; then the axes, the curve and the caption go down in that order,
 * later ones covering earlier ones. The axes and the curve share one count of lines still allowed,
 * which lets a caller stop the drawing partway. The curve's rows are not worked out here but taken
 * from plot::CurveRow.
 */
#include "tests/win/gdi_reference.h"

#include <climits>
#include <iterator>
#include <stdexcept>

#include "plot/function_plot.h"

namespace wintest {
namespace {

// The 96-ppi composition, written out here rather than taken from the plot.
constexpr int kAxisColumn = 5, kCaptionLeft = 180, kCaptionTop = 20;
constexpr int kAxisPen = 1, kCurvePen = 2, kCaptionPoints = 18;
constexpr wchar_t kCaption[] = L"y=Sin(x)*Cos(x/6)";
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kBlue = RGB(0, 0, 255);

// v × numerator / denominator for positive values, halves rounded up.
int Scaled(int v, int numerator, int denominator) {
  // Adding half the divisor makes the truncating division round: 1 at 144/96 gives (288 + 96) /
  // 192 = 2.
  return (2 * v * numerator + denominator) / (2 * denominator);
}

void DrawLine(HDC dc, HPEN pen, POINT from, POINT to) {
  const HGDIOBJ previous = ::SelectObject(dc, pen);
  ::MoveToEx(dc, from.x, from.y, nullptr);
  ::LineTo(dc, to.x, to.y);
  ::SelectObject(dc, previous);
}

}  // namespace

Pixels GdiReferencePlot(int w, int h, int pixelsPerInch, int lines) {
  const auto at = [pixelsPerInch](int v) { return Scaled(v, pixelsPerInch, 96); };
  const int column = at(kAxisColumn), middle = h / 2;
  return Pixels::Drawn(w, h, [&](HDC dc) {
    const RECT all{0, 0, w, h};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

    HPEN axisPen = ::CreatePen(PS_SOLID, at(kAxisPen), kBlack);
    HPEN curvePen = ::CreatePen(PS_SOLID, at(kCurvePen), kBlue);
    // A negative height sets the character height without internal leading: 18 points at 96 ppi
    // give -24.
    HFONT font = ::CreateFontW(-Scaled(kCaptionPoints, pixelsPerInch, 72), 0, 0, 0, FW_NORMAL,
                               FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif");
    if (!axisPen || !curvePen || !font)
      throw std::runtime_error("cannot make the reference's pens and font");

    int left = lines < 0 ? INT_MAX : lines;  // lines still to draw
    if (left-- > 0)
      DrawLine(dc, axisPen, {0, middle}, {w, middle});
    if (left-- > 0)
      DrawLine(dc, axisPen, {column, 0}, {column, h});

    const HGDIOBJ previousPen = ::SelectObject(dc, curvePen);
    ::MoveToEx(dc, column, middle, nullptr);
    // LineTo leaves out its end pixel, so the run goes on to w, one past the last column, to fill
    // column w - 1.
    for (int i = column; i <= w && left-- > 0; ++i)
      ::LineTo(dc, i, plot::CurveRow(i, w, h));
    ::SelectObject(dc, previousPen);

    const HGDIOBJ previousFont = ::SelectObject(dc, font);
    ::SetTextColor(dc, kBlack);
    ::SetBkColor(dc, kWhite);
    ::SetBkMode(dc, OPAQUE);
    if (lines < 0) {
      ::ExtTextOutW(dc, at(kCaptionLeft), at(kCaptionTop), 0, nullptr, kCaption,
                    static_cast<UINT>(std::size(kCaption) - 1), nullptr);
    }
    ::SelectObject(dc, previousFont);

    ::DeleteObject(font);
    ::DeleteObject(curvePen);
    ::DeleteObject(axisPen);
  });
}

}  // namespace wintest
