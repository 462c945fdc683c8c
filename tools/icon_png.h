// The application icon as the PNG images a Linux desktop's icon theme holds,
// at any side: the 32-pixel drawing enlarged by whole pixels where the side
// is a multiple of 32, and otherwise each pixel the average of the drawing's
// pixels it covers, weighted by how much of them it covers.
#pragma once

#include <cstdint>
#include <vector>

#include "winkit/icon_picture.h"

namespace icon {

// Straight (not premultiplied) RGBA, rows top-down.
std::vector<std::uint8_t> RenderRgba(const IconPicture& picture, int side);

// A complete 8-bit RGBA PNG file of a `side` × `side` image.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int side);

}  // namespace icon
