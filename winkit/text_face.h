// The face the software canvas draws text in on Linux: DejaVu Sans, the face
// GDI under Wine draws the program's font in, found wherever the system keeps
// it by asking fontconfig, as every program on the platform finds its fonts.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "winkit/soft_canvas.h"

namespace winkit {

inline constexpr char kTextFamily[] = "DejaVu Sans";

struct TextFace {
  std::string file;
  int index = 0;  // the face's number in its file (a collection holds several)
  std::string family;
  // Not DejaVu Sans but fontconfig's best sans-serif face, which draws the
  // text in other shapes.
  bool standIn = false;
};

// Asks fontconfig's current configuration for DejaVu Sans, regular, and
// takes the answer only when it is that face; otherwise its best sans-serif
// face with outlines. nullopt when fontconfig offers no such file at all.
std::optional<TextFace> FindTextFace();

// A GlyphRenderer, one face for all its copies, that looks the face up at the
// first text it draws rather than at start-up. `onStandIn` hears once when
// the face is a stand-in. Each text throws std::runtime_error, saying why,
// when no face was found or FreeType cannot open the one found.
GlyphRenderer MakeTextFaceRenderer(std::function<void(const TextFace&)> onStandIn = {});

}  // namespace winkit
