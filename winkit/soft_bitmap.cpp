/*
 * Ties a white pixel buffer to a canvas drawing on it with the platform's glyphs.
 */
#include "winkit/soft_bitmap.h"

TCanvas::TCanvas(winkit::PixelBuffer& target, int pixelsPerInch)
    : FaultSeamCanvas(target, pixelsPerInch) {
  Glyphs = winkit::PlatformGlyphs();
}

TBitmap::TBitmap(int width, int height, int pixelsPerInch)
    : pixels_(width, height, 0xFFFFFF), canvas_(pixels_, pixelsPerInch) {}
