/*
 * Finds the font file for the canvas's text and draws from it through FreeType.
 * MakeTextFaceRenderer returns a function object whose copies share one LazyFace. The first text
 * makes that object call FindTextFace, and the outcome, opened glyphs or a failure message, is
 * kept for the texts after it. The search asks fontconfig for the wanted family first and falls
 * back to the first outlined face in its sans-serif order.
 */
#include "winkit/text_face.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "winkit/freetype_glyphs.h"

namespace winkit {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Text(const char* text) {
  return reinterpret_cast<const FcChar8*>(text);
}

// A request for the family's regular upright face, filled in by the
// configuration's rules as every program's request is.
Pattern RegularFaceOf(const char* family) {
  Pattern pattern(FcPatternCreate());
  if (!pattern)
    throw std::bad_alloc();
  FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  // Both substitutions have to come before FcFontMatch or FcFontSort, which expect a pattern
  // already completed by the configuration's rules and the defaults.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  return pattern;
}

bool HasFamily(const FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  // A font may carry several family names, for instance in different languages, so they are tried
  // until the index runs out. The comparison is exact, case included.
  for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &name) == FcResultMatch; ++k) {
    if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0)
      return true;
  }
  return false;
}

// fontconfig's best match may be another style of the family (Bold,
// Condensed) when the regular face is missing.
bool IsRegular(const FcPattern* font) {
  // A property the font doesn't state leaves its variable as set here, so it counts as regular.
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(font, FC_SLANT, 0, &slant);
  FcPatternGetInteger(font, FC_WIDTH, 0, &width);
  return weight >= FC_WEIGHT_BOOK && weight <= FC_WEIGHT_MEDIUM && slant == FC_SLANT_ROMAN &&
         width == FC_WIDTH_NORMAL;
}

// The font's file, when it has one with outlines: bitmap faces cannot be
// drawn at any size.
std::optional<TextFace> FaceOf(const FcPattern* font, bool standIn) {
  FcChar8* file = nullptr;
  FcBool outline = FcFalse;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
      FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) {
    return std::nullopt;
  }
  TextFace face;
  // The string belongs to the pattern, so the face takes a copy that outlasts it.
  face.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
    face.family = reinterpret_cast<const char*>(family);
  face.standIn = standIn;
  return face;
}

std::optional<TextFace> BestSansSerifFace() {
  const Pattern request = RegularFaceOf("sans-serif");
  FcResult result = FcResultNoMatch;
  // The set comes back best match first; FcTrue leaves out fonts that add no characters to those
  // before them.
  FcFontSet* sorted = FcFontSort(nullptr, request.get(), FcTrue, nullptr, &result);
  if (!sorted)
    return std::nullopt;
  std::optional<TextFace> face;
  for (int k = 0; k < sorted->nfont && !face; ++k)
    face = FaceOf(sorted->fonts[k], true);
  FcFontSetDestroy(sorted);
  return face;
}

// The face, looked up once, or why there is none.
class LazyFace {
 public:
  explicit LazyFace(std::function<void(const TextFace&)> onStandIn)
      : onStandIn_(std::move(onStandIn)) {}

  FreeTypeGlyphs& Glyphs(std::string_view text) {
    if (!lookedUp_)
      LookUp();
    if (!glyphs_)
      throw std::runtime_error("Cannot draw \"" + std::string(text) + "\": " + failure_);
    return *glyphs_;
  }

 private:
  void LookUp() {
    // Set before the search, so one that finds nothing isn't repeated: later texts throw with the
    // same message.
    lookedUp_ = true;
    const std::optional<TextFace> face = FindTextFace();
    if (!face) {
      failure_ = "no font was found to draw it in (fontconfig offers neither " +
                 std::string(kTextFamily) + " nor another sans-serif face)";
      return;
    }
    try {
      glyphs_ = std::make_unique<FreeTypeGlyphs>(face->file, face->index);
    } catch (const std::runtime_error& error) {
      // Kept instead of passed on, so that Glyphs can put the text it was asked for in front of
      // the reason.
      failure_ = error.what();
      return;
    }
    if (face->standIn && onStandIn_)
      onStandIn_(*face);
  }

  std::function<void(const TextFace&)> onStandIn_;
  bool lookedUp_ = false;
  std::unique_ptr<FreeTypeGlyphs> glyphs_;
  std::string failure_;
};

}  // namespace

std::optional<TextFace> FindTextFace() {
  if (!FcInit())
    return std::nullopt;
  const Pattern request = RegularFaceOf(kTextFamily);
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(nullptr, request.get(), &result));
  // fontconfig answers every request with some face: only the family itself
  // will do, or the text is drawn in other shapes than on Windows.
  if (match && HasFamily(match.get(), kTextFamily) && IsRegular(match.get())) {
    if (std::optional<TextFace> face = FaceOf(match.get(), false))
      return face;
  }
  return BestSansSerifFace();
}

GlyphRenderer MakeTextFaceRenderer(std::function<void(const TextFace&)> onStandIn) {
  // Copying a std::function copies what it captured; the shared pointer is what keeps the copies
  // on one face and one lookup.
  auto face = std::make_shared<LazyFace>(std::move(onStandIn));
  return [face](PixelBuffer& target, const TFont& font, std::uint32_t textColour,
                std::uint32_t cellColour, int x, int y, std::string_view utf8) {
    return face->Glyphs(utf8).Draw(target, font, textColour, cellColour, x, y, utf8);
  };
}

}  // namespace winkit
