// Faces made for a test from a face the project installs: the same glyphs
// under a family name of their own, with cells as tall as the test needs.
// GDI measures a TrueType face's text height by its Windows ascent and
// descent, so these decide what a font of the face measures.
#pragma once

#include <windows.h>

#include <string>

namespace wintest {

// The TrueType file `face` with its family called `family` and its Windows
// ascent and descent (font units) set as given. Empty when `face` is not a
// TrueType file this understands.
std::string ReshapedFace(const std::string& face, const std::string& family, int winAscent,
                         int winDescent);

// DejaVu Sans, the face the project installs, reshaped as above.
std::string ReshapedDejaVuSans(const std::string& family, int winAscent, int winDescent);

// A face installed in the prefix's font folder for the programs started from
// now on (and for this process), removed again when this goes.
class InstalledFace {
 public:
  InstalledFace(const std::wstring& family, const std::string& file);
  InstalledFace(const InstalledFace&) = delete;
  InstalledFace& operator=(const InstalledFace&) = delete;
  ~InstalledFace();
  bool Installed() const { return installed_; }

 private:
  std::wstring path_, registryName_;
  bool installed_ = false;
};

}  // namespace wintest
