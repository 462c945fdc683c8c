// TImage: the picture area. Its picture starts empty; the first request for
// its canvas makes a white bitmap of the area's size, and every drawing
// through that canvas has the area repainted from the bitmap. Screen readers
// meet it as an image with a name and a description, which whoever draws
// into it supplies.
#pragma once

#include <memory>

#include "winkit/bitmap.h"
#include "winkit/control.h"

class TPicture {
 public:
  bool Empty() const { return !bitmap_; }
  TBitmap* Bitmap() const { return bitmap_.get(); }
  void SetBitmap(std::unique_ptr<TBitmap> bitmap) { bitmap_ = std::move(bitmap); }
  void Clear() { bitmap_.reset(); }

 private:
  std::unique_ptr<TBitmap> bitmap_;
};

class TImage : public TControl, private winkit::PictureEvents {
 public:
  TPicture Picture;

  TCanvas& Canvas();
  // What the area says of itself while its picture is empty, and what its
  // picture shows once drawn; a change of what it says is announced.
  void SetEmptyDescription(winkit::AccessibleText text) {
    empty_ = text;
    TellDescription();
  }
  void SetDescription(winkit::AccessibleText text) {
    drawn_ = text;
    TellDescription();
  }
  const winkit::AccessibleText& Description() const { return Picture.Empty() ? empty_ : drawn_; }

  void Attach(TForm& parent) override;
  // The picture drawn for the old density goes; the next request for the
  // canvas makes a new one at the new size.
  void DensityChanged() override;

 protected:
  winkit::ChildPeer* ChildPeer() const override { return peer_.get(); }

 private:
  const winkit::PixelBuffer* PixelsToPaint() override;
  void Invalidate();
  void TellDescription();

  std::unique_ptr<winkit::PicturePeer> peer_;
  // The area is already marked for repainting: the next paint shows every
  // change made until then, so further marks would only cost time.
  bool repaintPending_ = false;
  winkit::AccessibleText empty_, drawn_;
  winkit::AccessibleText told_;  // what the peer was told last
};
