/*
 * Builds the pixels first, since the canvas is constructed on them.
 */
#include "winkit/gtk/bitmap.h"

TBitmap::TBitmap(int width, int height, int pixelsPerInch)
    : pixels_(width, height, 0xFFFFFF), canvas_(pixels_, pixelsPerInch) {}
