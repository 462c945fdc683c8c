// TImage: the picture area. Its picture starts empty; the first request for
// its canvas makes a white bitmap of the area's size, and every drawing
// through that canvas has the area repainted from the bitmap's pixels.
#pragma once

#include <memory>

#include "winkit/gtk/bitmap.h"
#include "winkit/gtk/control.h"

class TPicture {
 public:
  bool Empty() const { return !bitmap_; }
  TBitmap* Bitmap() const { return bitmap_.get(); }
  void SetBitmap(std::unique_ptr<TBitmap> bitmap) { bitmap_ = std::move(bitmap); }

 private:
  std::unique_ptr<TBitmap> bitmap_;
};

class TImage : public TControl {
 public:
  TPicture Picture;

  TCanvas& Canvas();
  void Attach(winkit::gtk::ControlParent& parent) override;

 private:
  void Paint(cairo_t* cr);
  void Invalidate();

  GtkWidget* widget_ = nullptr;  // owned by the form's window
  // The area is already marked for repainting: the next paint shows every
  // change made until then, so further marks would only cost time.
  bool repaintPending_ = false;
};
