// Lines as GDI draws them on a 32-bit DIB section with a solid pen in copy
// mode, so that a picture drawn without GDI has GDI's pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "winkit/pixel_buffer.h"

namespace winkit {

struct LinePoint {
  int x, y;
};

// Draws what LineTo from `from` to `to` draws with CreatePen(PS_SOLID,
// width, ...). Width 1 (or 0, -1): one pixel wide, the end point left out.
// Wider (the sign does not count): a band of that width with a round cap on
// each end, the end point included; a line of no length leaves one cap.
// Clipped to the buffer. Widths beyond 65536 are drawn 65536 wide.
void DrawGdiLine(PixelBuffer& target, LinePoint from, LinePoint to, int width, std::uint32_t pixel);

// The round cap of a pen `width` pixels wide (at least 2) centred on (0, 0):
// for each row from -(width / 2) down, the columns [left, right) it covers.
struct CapRow {
  int left, right;
};
std::vector<CapRow> RoundCap(int width);

}  // namespace winkit
