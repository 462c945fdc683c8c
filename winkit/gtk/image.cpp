#include "winkit/gtk/image.h"

TCanvas& TImage::Canvas() {
  if (Picture.Empty()) {
    const int density = parent_ ? parent_->PixelsPerInch() : winkit::kDesignPixelsPerInch;
    auto bitmap = std::make_unique<TBitmap>(Width, Height, density);
    bitmap->Canvas().OnChange = [this] { Invalidate(); };
    Picture.SetBitmap(std::move(bitmap));
    Invalidate();
  }
  return Picture.Bitmap()->Canvas();
}

void TImage::Attach(winkit::gtk::ControlParent& parent) {
  TControl::Attach(parent);
  // No window of its own: the form's face colour shows while it is empty.
  widget_ = gtk_drawing_area_new();
  gtk_widget_set_has_window(widget_, FALSE);
  gtk_widget_set_size_request(widget_, Width, Height);
  g_signal_connect(widget_, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cr, gpointer self) {
                     static_cast<TImage*>(self)->Paint(cr);
                     return FALSE;
                   }),
                   this);
  parent.PutWidget(widget_, Left, Top);
}

void TImage::Paint(cairo_t* cr) {
  repaintPending_ = false;
  if (Picture.Empty())
    return;
  const winkit::PixelBuffer& pixels = Picture.Bitmap()->Pixels();
  // The buffer's 0x00RRGGBB words are cairo's RGB24 pixels: shown in place.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels.Data())),
      CAIRO_FORMAT_RGB24, pixels.Width(), pixels.Height(), pixels.Width() * 4);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surface, 0, 0);
  // On a screen with a GDK scale above 1 each pixel becomes a square block,
  // not a smudge.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, pixels.Width(), pixels.Height());
  cairo_fill(cr);
  cairo_surface_destroy(surface);
}

void TImage::Invalidate() {
  if (!widget_ || repaintPending_)
    return;
  gtk_widget_queue_draw(widget_);
  repaintPending_ = true;
}
