#include "winkit/gtk/icon.h"

#include <cstring>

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
    const std::vector<std::uint8_t> rgba = icon::RenderRgba(picture, side);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, side, side);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const std::size_t row = static_cast<std::size_t>(side) * 4;
    for (int y = 0; y < side; ++y)
      std::memcpy(pixels + y * stride, rgba.data() + y * row, row);
    icons = g_list_append(icons, pixbuf);
  }
  return icons;
}

}  // namespace winkit::gtk
