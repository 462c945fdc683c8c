// Build-time tool: writes the page's own files around the program's module
// (penplot.js and penplot.wasm, already in FOLDER): index.html with the form
// the program first shows, its stylesheet and start script, the favicon,
// the web app manifest and its icons, and the service worker that keeps all
// of them for visits without a network, its cache named by their contents.
//   write_page <template folder> <FOLDER> <module.wasm> <icon.txt> <description>
// The program is started here once, on a platform that lays its form out
// and keeps it (winkit/web/first_form.h): no browser takes part.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "tools/icon_png.h"
#include "winkit/soft_canvas.h"
#include "winkit/web/first_form.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The icon's sides the manifest offers, and the maskable one's, whose
// drawing keeps inside the middle circle a mask may leave (four fifths of
// the side across) at half the side, on the form's face.
constexpr int kAppIconSides[] = {192, 512};
constexpr int kMaskableSide = 512;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    // Leave no half-written file for a server to hand out.
    fs::remove(path);
    throw std::runtime_error("cannot write " + path.string());
  }
}

std::string AsText(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Every `{{name}}` in `text` replaced by `value`.
std::string Filled(std::string text, const std::string& name, const std::string& value) {
  const std::string marker = "{{" + name + "}}";
  for (std::size_t at = 0; (at = text.find(marker, at)) != std::string::npos; at += value.size())
    text.replace(at, marker.size(), value);
  return text;
}

std::string Base64(const Bytes& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t k = 0; k < bytes.size(); k += 3) {
    const std::uint32_t group = bytes[k] << 16 | (k + 1 < bytes.size() ? bytes[k + 1] << 8 : 0) |
                                (k + 2 < bytes.size() ? bytes[k + 2] : 0);
    text += kDigits[group >> 18 & 63];
    text += kDigits[group >> 12 & 63];
    text += k + 1 < bytes.size() ? kDigits[group >> 6 & 63] : '=';
    text += k + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return text;
}

std::string JsonQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string Hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb));
  return text;
}

// The icon centred at `drawn` pixels a side on a `side`-pixel square of
// `background` (0xRRGGBB), its transparent pixels showing the background.
Bytes OnBackground(const icon::IconPicture& picture, int side, int drawn,
                   std::uint32_t background) {
  const std::vector<std::uint8_t> icon = icon::RenderRgba(picture, drawn);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
  const int margin = (side - drawn) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
      const std::uint32_t channels[3] = {background >> 16 & 0xFF, background >> 8 & 0xFF,
                                         background & 0xFF};
      const bool inside = x >= margin && y >= margin && x < margin + drawn && y < margin + drawn;
      const std::uint8_t* drawnPixel =
          inside ? &icon[(static_cast<std::size_t>(y - margin) * drawn + (x - margin)) * 4]
                 : nullptr;
      const unsigned alpha = drawnPixel ? drawnPixel[3] : 0;
      for (int c = 0; c < 3; ++c) {
        const unsigned over = drawnPixel ? drawnPixel[c] : 0;
        pixel[c] =
            static_cast<std::uint8_t>((over * alpha + channels[c] * (255 - alpha) + 127) / 255);
      }
      pixel[3] = 255;
    }
  }
  return icon::EncodePng(rgba, side);
}

// A 64-bit FNV-1a digest of the files' names and bytes: a new build of any
// of them is a new cache.
std::string Digest(const fs::path& folder, const std::vector<std::string>& names) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  const auto add = [&hash](const std::string& bytes) {
    for (unsigned char c : bytes) {
      hash ^= c;
      hash *= 0x100000001b3u;
    }
  };
  for (const std::string& name : names) {
    add(name);
    add(std::string(1, '\0'));
    add(ReadText(folder / name));
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void WritePage(const fs::path& templates, const fs::path& folder, const fs::path& module,
               const fs::path& iconSource, const std::string& description) {
  const winkit::web::FirstForm form =
      winkit::web::RecordFirstForm(module.string(), penplot::StartUp);
  const icon::IconPicture picture = icon::ParseIconSource(ReadText(iconSource));
  const std::uint32_t face = winkit::ColorToPixel(form.color);
  using winkit::web::HtmlEscaped;

  std::vector<std::string> files = {"index.html", "page.css", "start.js", "manifest.webmanifest"};
  std::string icons;
  for (int side : kAppIconSides) {
    const std::string name = "icon-" + std::to_string(side) + ".png";
    Write(folder / name, AsText(icon::EncodePng(icon::RenderRgba(picture, side), side)));
    files.push_back(name);
    icons += "    {\"src\": \"" + name + "\", \"sizes\": \"" + std::to_string(side) + "x" +
             std::to_string(side) + "\", \"type\": \"image/png\"},\n";
  }
  const std::string maskable = "icon-maskable.png";
  Write(folder / maskable, AsText(OnBackground(picture, kMaskableSide, kMaskableSide / 2, face)));
  files.push_back(maskable);
  icons += "    {\"src\": \"" + maskable + "\", \"sizes\": \"" + std::to_string(kMaskableSide) +
           "x" + std::to_string(kMaskableSide) + "\", \"type\": \"image/png\", " +
           "\"purpose\": \"maskable\"}\n";

  Write(folder / "manifest.webmanifest",
        "{\n  \"name\": " + JsonQuoted(form.caption) + ",\n  \"short_name\": " +
            JsonQuoted(form.title) + ",\n  \"description\": " + JsonQuoted(description) +
            ",\n  \"start_url\": \"./\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\"," +
            "\n  \"background_color\": \"" + Hex(face) + "\",\n  \"theme_color\": \"" + Hex(face) +
            "\",\n  \"icons\": [\n" + icons + "  ]\n}\n");

  Write(folder / "page.css", ReadText(templates / "page.css") +
                                 "\n/* The form as the program first shows it. */\n" +
                                 winkit::web::FirstFormStyle(form));
  Write(folder / "start.js", ReadText(templates / "start.js"));

  const std::string favicon =
      "data:image/png;base64," +
      Base64(icon::EncodePng(icon::RenderRgba(picture, icon::kIconSide), icon::kIconSide));
  std::string page = ReadText(templates / "index.html");
  page = Filled(page, "caption", HtmlEscaped(form.caption));
  page = Filled(page, "description", HtmlEscaped(description));
  page = Filled(page, "title", HtmlEscaped(form.title));
  page = Filled(page, "module",
                HtmlEscaped(fs::path(module).replace_extension(".js").filename().string()));
  page = Filled(page, "theme", Hex(face));
  page = Filled(page, "icon", favicon);
  page = Filled(page, "form", winkit::web::FirstFormMarkup(form));
  Write(folder / "index.html", page);

  // The service worker keeps the program's module too, and is named by all.
  const std::string program = module.stem().string();
  files.push_back(program + ".js");
  files.push_back(program + ".wasm");
  std::string list;
  for (const std::string& name : files)
    list += (list.empty() ? "" : ", ") + JsonQuoted(name);
  std::string worker = ReadText(templates / "service-worker.js");
  worker = Filled(worker, "version", Digest(folder, files));
  worker = Filled(worker, "files", "[" + list + "]");
  Write(folder / "service-worker.js", worker);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: write_page <template folder> <page folder> <module.wasm> <icon.txt> "
                 "<description>\n";
    return 2;
  }
  try {
    WritePage(argv[1], argv[2], fs::path(argv[2]) / fs::path(argv[3]).filename(), argv[4], argv[5]);
  } catch (const std::exception& e) {
    std::cerr << "write_page: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
