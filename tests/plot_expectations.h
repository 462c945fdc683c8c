// What the plot must give at the window's picture size, shared by the native
// and the Windows tests.
#pragma once

#include <utility>

inline constexpr int kPictureWidth = 536;
inline constexpr int kPictureHeight = 297;
inline constexpr int kMiddleRow = 148;

// Curve vertices (column, row) at 536 × 297.
inline constexpr std::pair<int, int> kKnownCurvePoints[] = {
    {5, 131},   {6, 127},   {10, 114},  {67, 5},    {100, 50},  {134, 148}, {200, 253},
    {268, 148}, {300, 109}, {402, 148}, {450, 123}, {500, 107}, {536, 148}};
inline constexpr int kHighestCurveRow = 4;
inline constexpr int kLowestCurveRow = 254;
