#include "winkit/gtk/theme_colors.h"

#include <cmath>
#include <utility>

#include "winkit/soft_canvas.h"

namespace winkit::gtk {
namespace {

// Scheme indices (COLOR_*) and the colours GTK themes define for the same use.
constexpr std::pair<int, const char*> kThemeNames[] = {
    {5, "theme_base_color"},          // window
    {8, "theme_text_color"},          // window text
    {13, "theme_selected_bg_color"},  // highlight
    {14, "theme_selected_fg_color"},  // highlighted text
    {15, "theme_bg_color"},           // button face
    {18, "theme_fg_color"},           // button text
};

std::uint32_t Channel(double value) {
  return static_cast<std::uint32_t>(std::lround(value * 255.0)) & 0xFF;
}

}  // namespace

std::uint32_t ThemePixel(GtkWidget* widget, TColor color) {
  if (IsSystemColor(color)) {
    for (const auto& [index, name] : kThemeNames) {
      GdkRGBA rgba;
      if (index == SystemColorIndex(color) &&
          gtk_style_context_lookup_color(gtk_widget_get_style_context(widget), name, &rgba)) {
        return Channel(rgba.red) << 16 | Channel(rgba.green) << 8 | Channel(rgba.blue);
      }
    }
  }
  return ColorToPixel(color);
}

}  // namespace winkit::gtk
