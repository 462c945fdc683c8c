// Fitting a window designed for one screen density to another: the font
// follows the screen, the controls follow the font's text height.
#pragma once

#include "winkit/form_model.h"

namespace winkit {

// The form font's height on a screen of screenPixelsPerInch; unchanged when
// that is the density the form was designed at.
int ScaledFontHeight(const FormModel& form, int screenPixelsPerInch);

// The text height the layout follows: the designed one at the designed
// density; elsewhere the form font's measured text height, unless that is far
// from what the designed text height becomes at this density (a stand-in font
// that measures oddly); then the density decides.
int LayoutTextHeight(const FormModel& form, int measuredTextHeight, int screenPixelsPerInch);

// Scales every control's place and size by textHeight / form.textHeight;
// nothing changes when the two are equal.
FormModel ScaleControls(const FormModel& form, int textHeight);

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// The right and bottom edges of the controls, the area scroll bars must reach.
Size ControlsExtent(const FormModel& form);

// The client size the window opens with: the designed client size scaled like
// the controls, and never smaller than what they need.
Size ScaledClientSize(Size designedClient, const FormModel& form, int textHeight);

}  // namespace winkit
