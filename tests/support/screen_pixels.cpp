/*
 * Captures, compares and saves pictures as 32-bit pixels. Screen areas and icons are both painted
 * by GDI through Pixels::Drawn, which copies the result out of a DIB section, so they end in the
 * same format and can be compared with ==. WaitForScreen repeats such captures until one passes,
 * and Difference and SaveBitmapFile help explain one that did not.
 */
#include "tests/support/screen_pixels.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "winkit/bitmap.h"
#include "winkit/win32/drawing.h"

namespace wintest {

Pixels Pixels::Drawn(int width, int height, const std::function<void(HDC)>& draw) {
  const BITMAPINFO info = winkit::TopDownDibInfo(width, height);
  void* bits = nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP dib = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc || !dib)
    throw std::runtime_error("cannot make a DIB section");
  // Kept to be selected back at the end: a bitmap can't be deleted while a device context still
  // holds it.
  HGDIOBJ previous = ::SelectObject(dc, dib);
  // GDI may batch its calls, so the flush after drawing must come before the bits are read
  // directly.
  draw(dc);
  ::GdiFlush();
  Pixels pixels(width, height);
  const auto* source = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Drawing may leave anything in the unused top byte; clearing it keeps equal colours equal
      // under ==. Rows of 32-bit pixels have no padding, so row y starts at y * width.
      pixels.Set(x, y, source[static_cast<size_t>(y) * width + x] & 0xFFFFFF);
    }
  }
  ::SelectObject(dc, previous);
  ::DeleteObject(dib);
  ::DeleteDC(dc);
  return pixels;
}

Pixels IconOn(HICON icon, int width, int height, std::uint32_t background) {
  return Pixels::Drawn(width, height, [&](HDC dc) {
    // Splits 0xRRGGBB for GDI, whose colours hold red in the low byte: 0x112233 gives red 0x11,
    // green 0x22 and blue 0x33.
    HBRUSH brush =
        ::CreateSolidBrush(RGB(background >> 16, (background >> 8) & 0xFF, background & 0xFF));
    const RECT all{0, 0, width, height};
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  });
}

Pixels::Pixels(int width, int height, std::uint32_t fill)
    : width_(width), height_(height), data_(static_cast<size_t>(width) * height, fill) {}

Pixels Pixels::FromScreen(const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  return Drawn(width, height, [&](HDC dc) {
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
  });
}

Pixels Pixels::FromBitmap(const TBitmap& bitmap) {
  Pixels pixels(bitmap.Width(), bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x)
      pixels.Set(x, y, bitmap.Pixel(x, y));
  }
  return pixels;
}

Pixels Pixels::Crop(const RECT& area) const {
  Pixels cropped(area.right - area.left, area.bottom - area.top);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      // Shifts to the crop's own origin: with left = 10, source column 12 becomes column 2.
      cropped.Set(x - area.left, y - area.top, At(x, y));
    }
  }
  return cropped;
}

int Pixels::Count(std::uint32_t color) const {
  int count = 0;
  for (std::uint32_t pixel : data_)
    count += pixel == color;
  return count;
}

std::string Difference(const Pixels& expected, const Pixels& actual) {
  std::ostringstream text;
  // Sizes must match before the loops, which use the same coordinates in both pictures.
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
    text << "size " << actual.Width() << "x" << actual.Height() << ", expected " << expected.Width()
         << "x" << expected.Height();
    return text.str();
  }
  int count = 0;
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      if (expected.At(x, y) == actual.At(x, y))
        continue;
      // Counts each differing pixel but describes only the first in row order, as in "3 pixels
      // differ, first at (4, 2): ff instead of 0".
      if (count++ == 0) {
        text << std::hex << "first at (" << std::dec << x << ", " << y << "): " << std::hex
             << actual.At(x, y) << " instead of " << expected.At(x, y) << std::dec;
      }
    }
  }
  if (count == 0)
    return {};
  return std::to_string(count) + " pixels differ, " + text.str();
}

Pixels WaitForScreen(const RECT& area, const Pixels& expected, std::chrono::milliseconds timeout) {
  // Equality covers width and height too, so a picture of another size than the area can't match.
  return WaitForScreen(
      area, [&](const Pixels& shown) { return shown == expected; }, timeout);
}

Pixels WaitForScreen(const RECT& area, const std::function<bool(const Pixels&)>& good,
                     std::chrono::milliseconds timeout) {
  Pixels last;
  // The assignment keeps the capture that was judged, so after a time-out the caller still gets
  // the latest one to report.
  WaitUntil([&] { return good(last = Pixels::FromScreen(area)); }, timeout);
  return last;
}

std::wstring SaveBitmapFile(const Pixels& pixels, const std::wstring& name) {
  wchar_t temp[MAX_PATH + 1] = {};
  ::GetTempPathW(MAX_PATH + 1, temp);
  const std::wstring path = std::wstring(temp) + name + L".bmp";
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = pixels.Width();
  // A negative height marks the rows as top first, the order in which they are written below.
  header.biHeight = -pixels.Height();
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  // Four bytes a pixel without row padding: 10 × 5 pixels take 200 bytes, and with 54 bytes of
  // headers the file has 254.
  const DWORD bytes = static_cast<DWORD>(pixels.Width() * pixels.Height() * 4);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(header);
  file.bfSize = file.bfOffBits + bytes;
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof(file));
  out.write(reinterpret_cast<const char*>(&header), sizeof(header));
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      const std::uint32_t pixel = pixels.At(x, y);
      // In little-endian memory the pixel's bytes are blue, green, red and a spare one, as a
      // 32-bit BMP stores them.
      out.write(reinterpret_cast<const char*>(&pixel), 4);
    }
  }
  return path;
}

}  // namespace wintest
