#include "winkit/gtk/icon.h"

#include <cstring>

#include "winkit/embedded_resources.h"
#include "winkit/icon_picture.h"

namespace winkit::gtk {

GdkPixbuf* LoadIcon(std::string_view name) {
  const auto text = FindEmbeddedResource(name);
  if (!text)
    return nullptr;
  const icon::RgbaPixels rgba = icon::ToRgba(icon::ParseIconSource(*text));
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, icon::kIconSide, icon::kIconSide);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const std::size_t row = icon::kIconSide * 4;
  for (int y = 0; y < icon::kIconSide; ++y)
    std::memcpy(pixels + y * stride, rgba.data() + y * row, row);
  return pixbuf;
}

}  // namespace winkit::gtk
