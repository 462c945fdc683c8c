#include "winkit/image.h"

#include "winkit/form.h"

TCanvas& TImage::Canvas() {
  if (Picture.Empty()) {
    auto bitmap = std::make_unique<TBitmap>(Width, Height);
    bitmap->Canvas().OnChange = [this] { Invalidate(); };
    Picture.SetBitmap(std::move(bitmap));
    Invalidate();
  }
  return Picture.Bitmap()->Canvas();
}

void TImage::Paint(HDC dc, int x, int y) {
  if (!Picture.Empty())
    Picture.Bitmap()->Draw(dc, x, y);
}

void TImage::Invalidate() {
  if (parent_)
    parent_->InvalidateControl(*this);
}
