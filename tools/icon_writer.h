// Turns the application icon's text (winkit/icon_picture.h) into the bytes
// of a .ico file.
#pragma once

#include <cstdint>
#include <vector>

#include "winkit/icon_picture.h"

namespace icon {

// A complete .ico holding one 4-bit image with an AND mask.
std::vector<std::uint8_t> EncodeIco(const IconPicture& picture);

}  // namespace icon
