// The application icon as the PNG images a Linux desktop's icon theme holds,
// at any side, from the pixels icon::RenderRgba makes of the drawing (the
// same the window's icons are made of).
#pragma once

#include <cstdint>
#include <vector>

#include "winkit/icon_picture.h"

namespace icon {

// A complete 8-bit RGBA PNG file of a `side` × `side` image.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int side);

}  // namespace icon
