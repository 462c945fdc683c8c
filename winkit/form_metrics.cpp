/*
 * Estimates text height by proportion; a designed font height of zero cannot divide, so textHeight
 * stays.
 */
#include "winkit/form_metrics.h"

#include "winkit/graphics.h"

namespace winkit {

int ProportionalTextHeight(const FormModel& form, int fontHeight) {
  if (form.font.height == 0 || fontHeight == form.font.height)
    return form.textHeight;
  return ScaleRounded(form.textHeight, fontHeight, form.font.height);
}

}  // namespace winkit
