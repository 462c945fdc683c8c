// The desktop scheme's colours where no desktop can be asked: the values of
// Windows' classic default scheme.
#pragma once

#include <cstdint>

#include "winkit/color.h"

namespace winkit {

// The colour of scheme element `index` (COLOR_WINDOWTEXT, COLOR_BTNFACE...)
// as an RGB value (red in the low byte), as GetSysColor answers it on a
// desktop with the default scheme; 0 for an index there is no colour for.
std::uint32_t DefaultSchemeColor(int index);

// The RGB value a colour stands for, scheme colours resolved as above.
std::uint32_t ResolveColor(TColor color);

}  // namespace winkit
