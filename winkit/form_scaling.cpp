#include "winkit/form_scaling.h"

#include <algorithm>

#include "winkit/graphics.h"

namespace winkit {

int ScaledFontHeight(const FormModel& form, int screenPixelsPerInch) {
  if (screenPixelsPerInch == form.pixelsPerInch)
    return form.font.height;
  return ScaleRounded(form.font.height, screenPixelsPerInch, form.pixelsPerInch);
}

int LayoutTextHeight(const FormModel& form, int measuredTextHeight, int screenPixelsPerInch) {
  // On the screen it was designed for, the form keeps its stored sizes: the
  // face its font name stands for differs from machine to machine.
  if (screenPixelsPerInch == form.pixelsPerInch)
    return form.textHeight;
  const int expected = ScaleRounded(form.textHeight, screenPixelsPerInch, form.pixelsPerInch);
  // A quarter either way covers the faces a font name may stand for; a
  // font that measures beyond that would blow the layout up (or shrink it).
  const bool plausible =
      measuredTextHeight * 4 >= expected * 3 && measuredTextHeight * 4 <= expected * 5;
  return plausible ? measuredTextHeight : expected;
}

FormModel ScaleControls(const FormModel& form, int textHeight) {
  FormModel scaled = form;
  if (textHeight == form.textHeight)
    return scaled;
  for (ControlModel& control : scaled.controls) {
    for (int* v : {&control.left, &control.top, &control.width, &control.height}) {
      *v = ScaleRounded(*v, textHeight, form.textHeight);
    }
  }
  return scaled;
}

Size ControlsExtent(const FormModel& form) {
  Size extent;
  for (const ControlModel& control : form.controls) {
    extent.width = std::max(extent.width, control.left + control.width);
    extent.height = std::max(extent.height, control.top + control.height);
  }
  return extent;
}

Size ScaledClientSize(Size designedClient, const FormModel& form, int textHeight) {
  if (textHeight == form.textHeight)
    return designedClient;
  const Size needed = ControlsExtent(ScaleControls(form, textHeight));
  return {
      std::max(ScaleRounded(designedClient.width, textHeight, form.textHeight), needed.width),
      std::max(ScaleRounded(designedClient.height, textHeight, form.textHeight), needed.height)};
}

}  // namespace winkit
