/*
 * Makes the bitmap on the first request for a canvas and passes its changes to the peer. One
 * repaint mark stands for all changes until the peer fetches the pixels. Words go out only when
 * they differ from those told last.
 */
#include "winkit/image.h"

#include "winkit/form.h"

TCanvas& TImage::Canvas() {
  if (Picture.Empty()) {
    const int density =
        parent_ ? parent_->PixelsPerInch() : winkit::CurrentPlatform().ScreenPixelsPerInch();
    auto bitmap = std::make_unique<TBitmap>(Width, Height, density);
    bitmap->Canvas().OnChange = [this] { Invalidate(); };
    Picture.SetBitmap(std::move(bitmap));
    Invalidate();
  }
  return Picture.Bitmap()->Canvas();
}

void TImage::TellDescription() {
  // Without a peer the words just stay stored; Attach then sends them as the first telling.
  if (!peer_ || Description() == told_)
    return;
  told_ = Description();
  peer_->Describe(told_, winkit::Telling::Change);
}

void TImage::Attach(TForm& parent) {
  TControl::Attach(parent);
  peer_ = parent.Peer().CreatePicture(*this, BoundsRect());
  peer_->Describe(told_ = Description(), winkit::Telling::First);
}

void TImage::DensityChanged() {
  Picture.Clear();
  drawn_ = {};
  repaintPending_ = false;
  TellDescription();
}

const winkit::PixelBuffer* TImage::PixelsToPaint() {
  repaintPending_ = false;
  return Picture.Empty() ? nullptr : &Picture.Bitmap()->Pixels();
}

void TImage::Invalidate() {
  if (!peer_ || repaintPending_)
    return;
  peer_->Invalidate();
  repaintPending_ = true;
}
