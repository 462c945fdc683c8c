// The application icon lives in the repository as text, so it can be reviewed
// and diffed: this reads that text into a picture, for the program (which
// shows it) and for the build's icon writer (which turns it into a .ico).
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace icon {

inline constexpr int kIconSide = 32;
inline constexpr int kPaletteSize = 16;
// Pixel value of '.': the mask lets whatever is behind the icon show through.
inline constexpr int kTransparent = -1;

// The 16-colour Windows palette as 0xRRGGBB, in the order the digits index it.
inline constexpr std::array<std::uint32_t, kPaletteSize> kStandardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

struct IconPicture {
  // Top row first; each entry is a palette index or kTransparent.
  std::array<std::int8_t, kIconSide * kIconSide> pixels{};

  int At(int x, int y) const { return pixels[y * kIconSide + x]; }
};

// Malformed source text; line() counts from 1 and what() begins with it.
class IconSourceError : public std::runtime_error {
 public:
  IconSourceError(int line, const std::string& message);
  int line() const { return line_; }

 private:
  int line_;
};

// Accepts '#' comment lines and blank lines before and after the picture,
// which is exactly kIconSide rows of kIconSide characters from "0-9a-f.".
// Windows line endings are tolerated so a CRLF checkout still builds.
IconPicture ParseIconSource(std::string_view text);

// The picture as a `side` × `side` image of straight (not premultiplied) RGBA
// bytes, rows top-down: the drawing enlarged by whole pixels where the side
// is a multiple of kIconSide, and otherwise each pixel the average of the
// drawing's pixels it covers, weighted by how much of them it covers.
std::vector<std::uint8_t> RenderRgba(const IconPicture& picture, int side);

}  // namespace icon
