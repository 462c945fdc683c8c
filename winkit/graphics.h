// The drawing tools a canvas carries. They are plain values here; a platform's
// drawing service makes its own (GDI objects on Windows) only when it draws
// with them.
#pragma once

#include <string>

#include "winkit/color.h"

namespace winkit {

inline constexpr int kDefaultCharset = 1;  // DEFAULT_CHARSET
inline constexpr int kDesignPixelsPerInch = 96;

// Character height in pixels of a font of the given size in points, rounded
// to the nearest pixel (halves away from zero).
int PointsToPixels(int points, int pixelsPerInch);

// Scales v by numerator / denominator, rounding halves away from zero.
int ScaleRounded(int v, int numerator, int denominator);

}  // namespace winkit

struct TPen {
  int Width = 1;
  TColor Color = clBlack;

  bool operator==(const TPen&) const = default;
};

struct TBrush {
  TColor Color = clWhite;

  bool operator==(const TBrush&) const = default;
};

struct TFont {
  std::string Name = "MS Sans Serif";  // UTF-8
  int Charset = winkit::kDefaultCharset;
  TColor Color = clWindowText;
  // Negative: the character height in pixels; positive: the cell height.
  int Height = -11;
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  // The screen's density, which turns point sizes into pixels.
  int PixelsPerInch = winkit::kDesignPixelsPerInch;

  void SetSize(int points) { Height = -winkit::PointsToPixels(points, PixelsPerInch); }

  bool operator==(const TFont&) const = default;
};
