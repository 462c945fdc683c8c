// TImage: a picture area without a window of its own, painted by its form.
// Its picture starts empty; the first request for its canvas makes a white
// bitmap of the area's size, and every drawing through that canvas has the
// area repainted.
#pragma once

#include <memory>

#include "winkit/win32/bitmap.h"
#include "winkit/win32/control.h"

class TPicture {
 public:
  bool Empty() const { return !bitmap_; }
  TBitmap* Bitmap() const { return bitmap_.get(); }
  void SetBitmap(std::unique_ptr<TBitmap> bitmap) { bitmap_ = std::move(bitmap); }
  void Clear() { bitmap_.reset(); }

 private:
  std::unique_ptr<TBitmap> bitmap_;
};

class TImage : public TControl {
 public:
  TPicture Picture;

  TCanvas& Canvas();
  void Paint(HDC dc, int x, int y) override;
  // The picture drawn for the old density goes; the next request for the
  // canvas makes a new one at the new size.
  void DensityChanged(HFONT font, int pixelsPerInch) override;

 private:
  void Invalidate();

  // The area is already marked for repainting: the next paint shows every
  // change made until then, so further marks would only cost time.
  bool repaintPending_ = false;
};
