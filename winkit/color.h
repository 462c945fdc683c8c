// Colours as the form definitions and the canvas speak of them: red in the low
// byte, green in the second, blue in the third. A value with the top bit set
// names a colour of the desktop scheme by index and is resolved when drawn.
#pragma once

#include <cstdint>

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008);

namespace winkit {

inline constexpr bool IsSystemColor(TColor color) {
  return color < 0;
}
inline constexpr int SystemColorIndex(TColor color) {
  return color & 0xFF;
}

}  // namespace winkit
