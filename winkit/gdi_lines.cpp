#include "winkit/gdi_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace winkit {
namespace {

using i64 = std::int64_t;

struct Point {
  i64 x, y;
};

// Division rounding toward minus infinity; the divisor is positive.
i64 FloorDiv(i64 a, i64 b) {
  const i64 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// ceil(a * k / d) for d > 0 without overflow for any coordinates a line can
// have (the product may exceed 64 bits when the points are far apart).
i64 MulCeilDiv(i64 a, i64 k, i64 d) {
  constexpr i64 kSmall = i64{1} << 31;
  if (a > -kSmall && a < kSmall && k > -kSmall && k < kSmall)
    return -FloorDiv(-a * k, d);  // the usual case: the product fits
#ifdef __SIZEOF_INT128__
  const __int128 product = static_cast<__int128>(a) * k;
  __int128 q = product / d;
  if (product % d != 0 && product > 0)
    ++q;
  return static_cast<i64>(q);
#else
  return static_cast<i64>(std::ceil(static_cast<long double>(a) * k / d));
#endif
}

// ---- Lines one pixel wide ----

// GDI scales points this far out down by eight before it steps along a
// slanted line, to keep its arithmetic in 32 bits.
Point Cropped(Point p) {
  constexpr i64 kLimit = 0x10000000;
  if (std::llabs(p.x) >= kLimit || std::llabs(p.y) >= kLimit)
    return {p.x / 8, p.y / 8};
  return p;
}

// Steps along the major axis from `start`: pixel i (0 <= i < major) lies i
// steps along it and n(i) steps along the minor axis, where
//   n(i) = floor((2·i·minor + major + bias − 1) / (2·major)),
// Bresenham's choices in closed form. GDI breaks ties away from the end
// point for some directions, toward it for others: that is the bias.
struct SlantedLine {
  i64 major, minor;
  int bias;
  bool xMajor;
  int majorStep, minorStep;  // +1 or -1

  i64 MinorSteps(i64 i) const { return FloorDiv(2 * i * minor + major + bias - 1, 2 * major); }
  // The first i with MinorSteps(i) >= n.
  i64 FirstWithMinorSteps(i64 n) const {
    if (n <= 0)
      return 0;
    if (minor == 0)
      return major;  // never
    return FloorDiv(2 * major * (n - 1) - bias + major, 2 * minor) + 1;
  }
};

SlantedLine Slanted(i64 dx, i64 dy) {
  const i64 adx = std::llabs(dx), ady = std::llabs(dy);
  SlantedLine line{};
  line.xMajor = adx > ady;
  line.major = line.xMajor ? adx : ady;
  line.minor = line.xMajor ? ady : adx;
  const int xStep = dx > 0 || (dx == 0 && dy <= 0) ? 1 : -1;
  const int yStep = dy > 0 ? 1 : -1;
  line.majorStep = line.xMajor ? xStep : yStep;
  line.minorStep = line.xMajor ? yStep : xStep;
  // GDI's octants 3, 5, 6 and 8 (clockwise from +x, y down): down-left
  // steep, up-left shallow, up-left steep, up-right shallow.
  const bool downLeftSteep = dy > 0 && dx <= 0 && !line.xMajor;
  const bool upLeft = dy <= 0 && dx < 0;
  const bool upRightShallow = dy <= 0 && dx >= 0 && line.xMajor;
  line.bias = downLeftSteep || upLeft || upRightShallow ? 1 : 0;
  return line;
}

// The steps i with start + step·i inside [0, size).
void Restrict(i64 start, int step, i64 size, i64& first, i64& last) {
  if (step > 0) {
    first = std::max(first, -start);
    last = std::min(last, size - 1 - start);
  } else {
    first = std::max(first, start - (size - 1));
    last = std::min(last, start);
  }
}

void DrawThinLine(PixelBuffer& target, Point a, Point b, std::uint32_t pixel) {
  // Level and upright lines are filled as a rectangle: the start pixel in,
  // the end pixel out.
  if (a.y == b.y) {
    const i64 left = a.x <= b.x ? a.x : b.x + 1, right = a.x <= b.x ? b.x : a.x + 1;
    target.FillRect(left, a.y, right, a.y + 1, pixel);
    return;
  }
  if (a.x == b.x) {
    const i64 top = a.y <= b.y ? a.y : b.y + 1, bottom = a.y <= b.y ? b.y : a.y + 1;
    target.FillRect(a.x, top, a.x + 1, bottom, pixel);
    return;
  }
  a = Cropped(a);
  b = Cropped(b);
  const SlantedLine line = Slanted(b.x - a.x, b.y - a.y);
  const i64 majorStart = line.xMajor ? a.x : a.y, minorStart = line.xMajor ? a.y : a.x;
  const i64 majorSize = line.xMajor ? target.Width() : target.Height();
  const i64 minorSize = line.xMajor ? target.Height() : target.Width();

  i64 first = 0, last = line.major - 1;  // the end point is left out
  Restrict(majorStart, line.majorStep, majorSize, first, last);
  i64 minorFirst = 0, minorLast = line.minor;
  Restrict(minorStart, line.minorStep, minorSize, minorFirst, minorLast);
  if (first > last || minorFirst > minorLast)
    return;
  first = std::max(first, line.FirstWithMinorSteps(minorFirst));
  last = std::min(last, line.FirstWithMinorSteps(minorLast + 1) - 1);

  for (i64 i = first; i <= last; ++i) {
    const i64 major = majorStart + line.majorStep * i;
    const i64 minor = minorStart + line.minorStep * line.MinorSteps(i);
    if (line.xMajor)
      target.Set(static_cast<int>(major), static_cast<int>(minor), pixel);
    else
      target.Set(static_cast<int>(minor), static_cast<int>(major), pixel);
  }
}

// ---- Wide lines ----

void FillCap(PixelBuffer& target, const std::vector<CapRow>& cap, int width, Point at,
             std::uint32_t pixel) {
  const i64 top = at.y - width / 2;
  for (std::size_t i = 0; i < cap.size(); ++i) {
    const i64 y = top + static_cast<i64>(i);
    target.FillRect(at.x + cap[i].left, y, at.x + cap[i].right, y + 1, pixel);
  }
}

// GDI's polygon fill (even-odd): on row y an edge from `top` to `bottom`
// (top.y <= y < bottom.y) stands at top.x + ceil((bottom.x − top.x)·(y − top.y)
// / (bottom.y − top.y)); each pair of edges, sorted, covers [x0, x1).
void FillPolygon(PixelBuffer& target, const Point (&corners)[4], std::uint32_t pixel) {
  struct Edge {
    Point top, bottom;
  };
  Edge edges[4];
  int count = 0;
  i64 yMin = corners[0].y, yMax = corners[0].y;
  for (int i = 0; i < 4; ++i) {
    const Point& p = corners[(i + 3) % 4];
    const Point& q = corners[i];
    yMin = std::min(yMin, q.y);
    yMax = std::max(yMax, q.y);
    if (p.y != q.y)
      edges[count++] = p.y < q.y ? Edge{p, q} : Edge{q, p};
  }
  yMin = std::max<i64>(yMin, 0);
  yMax = std::min<i64>(yMax, target.Height());
  for (i64 y = yMin; y < yMax; ++y) {
    i64 xs[4];
    int crossings = 0;
    for (int e = 0; e < count; ++e) {
      const Edge& edge = edges[e];
      if (edge.top.y <= y && y < edge.bottom.y) {
        xs[crossings++] = edge.top.x + MulCeilDiv(edge.bottom.x - edge.top.x, y - edge.top.y,
                                                  edge.bottom.y - edge.top.y);
      }
    }
    for (int i = 1; i < crossings; ++i) {  // at most four: insertion sort
      for (int j = i; j > 0 && xs[j - 1] > xs[j]; --j)
        std::swap(xs[j - 1], xs[j]);
    }
    for (int c = 0; c + 1 < crossings; c += 2)
      target.FillRect(xs[c], y, xs[c + 1], y + 1, pixel);
  }
}

i64 RoundHalfAway(double v) {
  return static_cast<i64>(v > 0 ? v + 0.5 : v - 0.5);
}

// The band between the two ends, without the caps.
void FillBand(PixelBuffer& target, Point a, Point b, int width, std::uint32_t pixel) {
  const i64 dx = b.x - a.x, dy = b.y - a.y;
  if (dx == 0 && dy == 0)
    return;
  if (dy == 0) {
    const i64 top = a.y - width / 2;
    target.FillRect(std::min(a.x, b.x), top, std::max(a.x, b.x), top + width, pixel);
    return;
  }
  if (dx == 0) {
    const i64 left = a.x - width / 2;
    target.FillRect(left, std::min(a.y, b.y), left + width, std::max(a.y, b.y), pixel);
    return;
  }
  // A parallelogram whose sides stand off the line by half the width each
  // way, the halves rounded as GDI rounds them: the wider half on the
  // line's left.
  const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
  const double widthX = static_cast<double>(width * std::llabs(dy)) / length;
  const double widthY = static_cast<double>(width * std::llabs(dx)) / length;
  Point narrow{RoundHalfAway(widthX / 2), RoundHalfAway(widthY / 2)};
  Point wide{RoundHalfAway((widthX + 1) / 2), RoundHalfAway((widthY + 1) / 2)};
  if (dx < 0) {
    wide.y = -wide.y;
    narrow.y = -narrow.y;
  }
  if (dy < 0) {
    std::swap(narrow, wide);
    wide.x = -wide.x;
    narrow.x = -narrow.x;
  }
  const Point corners[4] = {{a.x - narrow.x, a.y + narrow.y},
                            {a.x + wide.x, a.y - wide.y},
                            {b.x + wide.x, b.y - wide.y},
                            {b.x - narrow.x, b.y + narrow.y}};
  // GDI leaves the band out when this box, taken from the corners by the
  // line's direction, misses the surface.
  const int box[4][4] = {{0, 1, 2, 3}, {1, 2, 3, 0}, {3, 0, 1, 2}, {2, 3, 0, 1}};
  const int* pick = box[dx > 0 ? (dy > 0 ? 0 : 1) : (dy > 0 ? 2 : 3)];
  const i64 left = std::max<i64>(corners[pick[0]].x, 0);
  const i64 top = std::max<i64>(corners[pick[1]].y, 0);
  const i64 right = std::min<i64>(corners[pick[2]].x, target.Width());
  const i64 bottom = std::min<i64>(corners[pick[3]].y, target.Height());
  if (left >= right || top >= bottom)
    return;
  FillPolygon(target, corners, pixel);
}

}  // namespace

std::vector<CapRow> RoundCap(int width) {
  // GDI's elliptic region for the box (-(w/2), -(w/2)) to ((w+1)/2 + 1,
  // (w+1)/2 + 1), whose last row and column regions leave out: a w × w
  // ellipse traced with Zingl's integer algorithm.
  const int left = -(width / 2), right = (width + 1) / 2;
  const int size = width;
  const i64 a = size - 1, b = size - 1;
  const i64 aSquared8 = 8 * a * a, bSquared8 = 8 * b * b;
  i64 stepX = 4 * b * b * (1 - a);
  i64 stepY = 4 * a * a * (1 + b % 2);
  i64 error = stepX + stepY + a * a * (b % 2);

  std::vector<CapRow> rows(static_cast<std::size_t>(size) + 1, CapRow{left, right});
  int x = 0, y = size / 2;
  while (x <= size / 2) {
    const i64 doubled = 2 * error;
    if (doubled >= stepX) {
      ++x;
      stepX += bSquared8;
      error += stepX;
    }
    if (doubled <= stepY) {
      ++y;
      stepY += aSquared8;
      error += stepY;
      if (y < static_cast<int>(rows.size()))
        rows[static_cast<std::size_t>(y)] = {left + x, right - x};
    }
  }
  rows.resize(static_cast<std::size_t>(size));
  for (int i = 0; i < size / 2; ++i)
    rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(b - i)];
  return rows;
}

void DrawGdiLine(PixelBuffer& target, LinePoint from, LinePoint to, int width,
                 std::uint32_t pixel) {
  const Point a{from.x, from.y}, b{to.x, to.y};
  // GDI takes the width as a length: its sign does not count.
  const i64 length = std::llabs(i64{width});
  if (length <= 1) {
    DrawThinLine(target, a, b, pixel);
    return;
  }
  // Past this GDI takes seconds a line; the guard keeps the arithmetic and
  // the cap's rows small.
  constexpr i64 kWidest = 1 << 16;
  width = static_cast<int>(std::min(length, kWidest));
  // Lines come in runs of one width: keep the last cap.
  thread_local int capWidth = 0;
  thread_local std::vector<CapRow> cap;
  if (capWidth != width) {
    cap = RoundCap(width);
    capWidth = width;
  }
  FillCap(target, cap, width, a, pixel);
  FillCap(target, cap, width, b, pixel);
  FillBand(target, a, b, width, pixel);
}

}  // namespace winkit
