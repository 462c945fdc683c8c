// The window icons the program hands GTK, read back from their pixels, and
// what is left of them when memory for one side cannot be had.
#include "winkit/gtk/icon.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "winkit/embedded_resources.h"
#include "winkit/gtk/gobject.h"
#include "winkit/icon_picture.h"

namespace {

// The side whose picture GdkPixbuf is to fail to make, as it does when the
// memory for it cannot be had; 0 for none.
int sideWithoutMemory = 0;

}  // namespace

// Takes the place of GdkPixbuf's own for this program, which calls it
// statically linked.
extern "C" GdkPixbuf* gdk_pixbuf_new(GdkColorspace colorspace, gboolean hasAlpha, int bitsPerSample,
                                     int width, int height) {
  using Make = GdkPixbuf* (*)(GdkColorspace, gboolean, int, int, int);
  static const auto real = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "gdk_pixbuf_new"));
  if (width == sideWithoutMemory)
    return nullptr;
  return real(colorspace, hasAlpha, bitsPerSample, width, height);
}

namespace {

using winkit::gtk::kIconSides;

using Icons = winkit::gtk::ObjectList;

std::vector<int> SidesOf(GList* icons) {
  std::vector<int> sides;
  for (GList* item = icons; item; item = item->next) {
    GdkPixbuf* pixbuf = GDK_PIXBUF(item->data);
    EXPECT_EQ(gdk_pixbuf_get_height(pixbuf), gdk_pixbuf_get_width(pixbuf));
    sides.push_back(gdk_pixbuf_get_width(pixbuf));
  }
  return sides;
}

// Each picture's pixels are the drawn icon's at its side.
void ExpectDrawnIcon(GList* icons) {
  const auto picture = icon::ParseIconSource(*winkit::FindEmbeddedResource("MAINICON"));
  for (GList* item = icons; item; item = item->next) {
    GdkPixbuf* pixbuf = GDK_PIXBUF(item->data);
    const int side = gdk_pixbuf_get_width(pixbuf);
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(pixbuf));
    const std::vector<std::uint8_t> rgba = icon::RenderRgba(picture, side);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < side; ++y) {
      EXPECT_EQ(std::memcmp(pixels + y * stride, rgba.data() + y * side * 4, side * 4u), 0)
          << "row " << y << " of the " << side << "-pixel icon";
    }
  }
}

TEST(WindowIcons, OnePictureForEachSideDrawnFromTheIconText) {
  sideWithoutMemory = 0;
  const Icons icons = winkit::gtk::LoadIcons("MAINICON");
  EXPECT_EQ(SidesOf(icons.get()), std::vector<int>(std::begin(kIconSides), std::end(kIconSides)));
  ExpectDrawnIcon(icons.get());
}

TEST(WindowIcons, ASideWithoutMemoryIsLeftOutAndTheOthersStay) {
  for (const int missing : kIconSides) {
    sideWithoutMemory = missing;
    const Icons icons = winkit::gtk::LoadIcons("MAINICON");
    std::vector<int> expected;
    for (const int side : kIconSides) {
      if (side != missing)
        expected.push_back(side);
    }
    EXPECT_EQ(SidesOf(icons.get()), expected) << "without memory for " << missing;
    ExpectDrawnIcon(icons.get());
  }
  sideWithoutMemory = 0;
}

TEST(WindowIcons, NoneWithoutAnIconText) {
  EXPECT_FALSE(winkit::gtk::LoadIcons("NOICON"));
}

}  // namespace
