#include "winkit/gtk/icon.h"

#include "winkit/embedded_resources.h"
#include "winkit/icon_picture.h"

namespace winkit::gtk {

GList* LoadIcons(std::string_view name) {
  const auto text = FindEmbeddedResource(name);
  if (!text)
    return nullptr;
  const icon::IconPicture picture = icon::ParseIconSource(*text);
  GList* icons = nullptr;
  for (const int side : kIconSides) {
    const std::vector<std::uint32_t> argb = icon::RenderArgb(picture, side);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, side, side);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const std::uint32_t from = argb[static_cast<std::size_t>(y * side + x)];
        guchar* pixel = pixels + y * stride + x * 4;
        pixel[0] = from >> 16 & 0xFF;
        pixel[1] = from >> 8 & 0xFF;
        pixel[2] = from & 0xFF;
        pixel[3] = from >> 24;
      }
    }
    icons = g_list_append(icons, pixbuf);
  }
  return icons;
}

}  // namespace winkit::gtk
