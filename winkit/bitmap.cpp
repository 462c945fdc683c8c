#include "winkit/bitmap.h"

TBitmap::TBitmap(int width, int height, int pixelsPerInch)
    : drawing_(winkit::CurrentPlatform().CreateDrawing(width, height)), canvas_(*drawing_) {
  canvas_.Font.PixelsPerInch = pixelsPerInch;
  // The picture's own palette: a white ground and black type, whatever the
  // desktop's colour scheme makes of window text.
  canvas_.Font.Color = clBlack;
  canvas_.FillRect(0, 0, Width(), Height());
}
