/*
 * Gives a picture area its bitmap when a canvas is first asked for, and folds the repaint requests
 * from drawing into one until the form next paints it.
 */
#include "winkit/win32/image.h"

#include "winkit/win32/form.h"

TCanvas& TImage::Canvas() {
  if (Picture.Empty()) {
    const int density = parent_ ? parent_->PixelsPerInch() : winkit::ScreenPixelsPerInch();
    auto bitmap = std::make_unique<TBitmap>(Width, Height, density);
    bitmap->Canvas().OnChange = [this] { Invalidate(); };
    Picture.SetBitmap(std::move(bitmap));
    Invalidate();
  }
  return Picture.Bitmap()->Canvas();
}

void TImage::Paint(HDC dc, int x, int y) {
  repaintPending_ = false;
  if (!Picture.Empty())
    Picture.Bitmap()->Draw(dc, x, y);
}

void TImage::Invalidate() {
  if (!parent_ || repaintPending_)
    return;
  parent_->InvalidateControl(*this);
  // Set only after the call, so a request that throws doesn't block the next.
  repaintPending_ = true;
}

void TImage::DensityChanged(HFONT, int) {
  Picture.Clear();
  repaintPending_ = false;
}
