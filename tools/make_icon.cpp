// Build-time tool: the application icon's text as a Windows .ico, or as one
// PNG image of a given side for a Linux icon theme.
//   make_icon <source.txt> <out.ico>
//   make_icon <source.txt> <out.png> <side>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/icon_png.h"
#include "tools/icon_writer.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: make_icon <source.txt> <out.ico>\n"
                 "       make_icon <source.txt> <out.png> <side>\n";
    return 2;
  }
  const std::string source_path = argv[1];
  const std::string out_path = argv[2];

  std::ifstream in(source_path, std::ios::binary);
  if (!in) {
    std::cerr << "make_icon: cannot open " << source_path << "\n";
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::vector<std::uint8_t> bytes;
  try {
    const icon::IconPicture picture = icon::ParseIconSource(text);
    if (argc == 4) {
      const int side = std::stoi(argv[3]);
      bytes = icon::EncodePng(icon::RenderRgba(picture, side), side);
    } else {
      bytes = icon::EncodeIco(picture);
    }
  } catch (const std::exception& e) {
    std::cerr << "make_icon: " << source_path << ": " << e.what() << "\n";
    return 1;
  }

  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    // Leave no half-written icon for the resource compiler to pick up.
    std::remove(out_path.c_str());
    std::cerr << "make_icon: cannot write " << out_path << "\n";
    return 1;
  }
  return 0;
}
