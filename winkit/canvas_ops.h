// The drawing operations a canvas offers to code that must not depend on the
// platform. TCanvas implements them over every platform's drawing; tests
// implement them by recording each call.
#pragma once

#include <string_view>

#include "winkit/color.h"

namespace winkit {

class CanvasOps {
 public:
  virtual ~CanvasOps() = default;

  // The density, in pixels per inch, the surface is shown at: font sizes in
  // points turn into pixels by it, and drawings scale their layout with it.
  virtual int PixelsPerInch() const = 0;

  // Lines drawn afterwards are this many pixels wide / have this colour.
  virtual void SetPenWidth(int width) = 0;
  virtual void SetPenColor(TColor color) = 0;
  // Text drawn afterwards has this size in points.
  virtual void SetFontSize(int points) = 0;

  // Makes (x, y) the current position; draws nothing.
  virtual void MoveTo(int x, int y) = 0;
  // Draws from the current position to (x, y), leaving the end point out,
  // and makes (x, y) the current position.
  virtual void LineTo(int x, int y) = 0;
  // Draws one line of text with its first cell's top-left at (x, y) on
  // opaque cells of the brush colour; the current position moves past it.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
};

}  // namespace winkit
