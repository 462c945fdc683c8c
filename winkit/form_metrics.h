// Sizes of a form that backends without the designing system's window
// frames and fonts take from its definition instead of measuring them.
#pragma once

#include "winkit/form_model.h"
#include "winkit/form_scaling.h"

namespace winkit {

// What a definition's outer Width and Height include besides the client
// area: the sizeable frame and caption bar of the system the definitions are
// designed on, at 96 pixels per inch.
inline constexpr Size kDesignedFrame{8, 27};

// The form font's text height once the font is fontHeight (negative: the
// character height in pixels): the designed text height scaled like the font.
int ProportionalTextHeight(const FormModel& form, int fontHeight);

}  // namespace winkit
