#include "winkit/gtk/icon.h"

#include "winkit/embedded_resources.h"
#include "winkit/icon_picture.h"

namespace winkit::gtk {

GdkPixbuf* LoadIcon(std::string_view name) {
  const auto text = FindEmbeddedResource(name);
  if (!text)
    return nullptr;
  const icon::IconPicture picture = icon::ParseIconSource(*text);
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, icon::kIconSide, icon::kIconSide);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < icon::kIconSide; ++y) {
    for (int x = 0; x < icon::kIconSide; ++x) {
      guchar* pixel = pixels + y * stride + x * 4;
      const int index = picture.At(x, y);
      const std::uint32_t rgb = index == icon::kTransparent ? 0 : icon::kStandardPalette[index];
      pixel[0] = rgb >> 16 & 0xFF;
      pixel[1] = rgb >> 8 & 0xFF;
      pixel[2] = rgb & 0xFF;
      pixel[3] = index == icon::kTransparent ? 0 : 0xFF;
    }
  }
  return pixbuf;
}

}  // namespace winkit::gtk
