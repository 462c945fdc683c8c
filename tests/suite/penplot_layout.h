// The program's window as designed (ui/main2.form at 96 pixels per inch), in
// its client area's coordinates, and the plot's colours.
#pragma once

#include <cstdint>

#include "plot/function_plot.h"
#include "tests/plot_expectations.h"
#include "tests/suite/pixels.h"

namespace suite {

inline constexpr char kCaption[] = "Рисование графика функции пером";
inline constexpr int kStoredLeft = 192, kStoredTop = 107;
inline constexpr int kClientWidth = 542, kClientHeight = 350;
inline constexpr Rect kPicture{4, 0, 4 + kPictureWidth, kPictureHeight};
inline constexpr Rect kButton{208, 312, 208 + 121, 312 + 25};
inline constexpr int kExtentWidth = 540, kExtentHeight = 337;  // what the controls cover
inline constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF;
inline constexpr int kAllLines =
    2 + (kPictureWidth - plot::kAxisColumn + 1);  // axes, then the curve

}  // namespace suite
