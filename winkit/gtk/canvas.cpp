/*
 * Sets the platform's glyph source once the base canvas exists.
 */
#include "winkit/gtk/canvas.h"

#include "winkit/gtk/glyphs.h"

TCanvas::TCanvas(winkit::PixelBuffer& target, int pixelsPerInch)
    : FaultSeamCanvas(target, pixelsPerInch) {
  Glyphs = winkit::gtk::PlatformGlyphs();
}
