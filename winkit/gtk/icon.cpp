/*
 * Turns a drawing kept as text in the program into GTK pictures. The text is parsed once and
 * rendered afresh for each side; a malformed drawing leaves LoadIcons as the parser's exception,
 * not as an empty list.
 */
#include "winkit/gtk/icon.h"

#include <cstring>
#include <utility>

#include "winkit/embedded_resources.h"
#include "winkit/gtk/gobject.h"
#include "winkit/icon_picture.h"

namespace winkit::gtk {

ObjectList LoadIcons(std::string_view name) {
  const auto text = FindEmbeddedResource(name);
  if (!text)
    return nullptr;
  const icon::IconPicture picture = icon::ParseIconSource(*text);
  ObjectList icons;
  for (const int side : kIconSides) {
    // A side there is no memory for is left out; the others still serve.
    ObjectRef<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, side, side));
    if (!pixbuf)
      continue;
    const std::vector<std::uint8_t> rgba = icon::RenderRgba(picture, side);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
    const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
    const std::size_t row = static_cast<std::size_t>(side) * 4;
    // Copied row by row, since a pixbuf may pad its rows: stride can exceed the side * 4 bytes
    // packed in rgba.
    for (int y = 0; y < side; ++y)
      std::memcpy(pixels + y * stride, rgba.data() + y * row, row);
    Append(icons, std::move(pixbuf));
  }
  return icons;
}

}  // namespace winkit::gtk
