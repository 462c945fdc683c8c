// How the page states a form's colours, fonts and lengths in CSS: the same
// whether the program sets them on its elements as it runs or the build
// writes them for the form the program first shows. No browser needed.
#pragma once

#include <string>

#include "winkit/color.h"

namespace winkit::web {

// A colour as CSS. A desktop scheme colour the page can follow (the face,
// the window, their text, the highlight) is `var(--scheme-N, #rrggbb)`: the
// classic scheme's value unless the page's stylesheet gives the browser's
// own for its colour scheme; any other colour is `#rrggbb`.
std::string CssColor(TColor color);

// The font family list for a form's font: its face, then the browser's sans-serif.
std::string CssFontFamily(const std::string& face);

// A length of `value` CSS pixels, as few digits as the value needs: "208px", "10.5px".
std::string CssPixels(double value);

}  // namespace winkit::web
